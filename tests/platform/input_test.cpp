// Raw input as the board reads it: touch phases frame by frame, mouse buttons
// this frame, keys this frame.

#include "engine_fixture.hpp"

namespace enginetest {
namespace {

using engine::Input;
using engine::Key;
using engine::TouchPhase;

// Events wait until `beginFrame`, which turns them into the state that the rest of the frame
// reads. Each check therefore follows a `beginFrame`.
TEST(InputTest, ATouchBeginsMovesAndEndsFrameByFrame) {
    Input in;
    in.touchBegan(3, {10, 20});
    in.beginFrame();
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Began);
    EXPECT_EQ(in.touch(0).fingerId, 3);
    // With no new event the finger is still down, so the touch stays listed and its phase changes
    // from Began to Stationary.
    in.beginFrame();
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Stationary);
    in.touchMoved(3, {15, 25});
    in.beginFrame();
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(in.touch(0).position, (engine::Vec2{15, 25}));
    in.touchEnded(3, {16, 26});
    in.beginFrame();
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Ended);
    // The ended touch was listed for one frame, so that a reader could see it end; this frame
    // drops it.
    in.beginFrame();
    EXPECT_EQ(in.touchCount(), 0);
}

TEST(InputTest, ATouchThatEndsBeforeItsFirstFrameIsStillSeenBeginning) {
    Input in;
    in.touchBegan(0, {10, 20});
    in.touchMoved(0, {12, 22});
    in.touchEnded(0, {12, 22});
    // All three events arrived before this frame, but a touch shows one phase per frame. The end
    // is held back to the next one, so a quick tap isn't lost, and the first frame reports (10,
    // 20), not the later (12, 22).
    in.beginFrame();
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Began);
    EXPECT_EQ(in.touch(0).position, (engine::Vec2{10, 20}))
        << "the tap lands where the finger landed";
    in.beginFrame();
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Ended);
}

TEST(InputTest, TwoFingersAreTwoTouches) {
    Input in;
    in.touchBegan(0, {1, 1});
    in.touchBegan(1, {2, 2});
    in.beginFrame();
    EXPECT_EQ(in.touchCount(), 2);
}

TEST(InputTest, MouseButtonsAndKeysCountOnlyInTheFrameTheyWentDown) {
    Input in;
    in.mousePressed(0, {5, 6});
    // The pointer moves on before the frame begins, so the place of the press and the current
    // place must be kept apart.
    in.mouseMoved({50, 60});
    in.keyPressed(Key::Escape);
    in.beginFrame();
    EXPECT_TRUE(in.mouseButtonDown(0));
    EXPECT_TRUE(in.mouseButton(0));
    EXPECT_FALSE(in.mouseButtonDown(1));
    EXPECT_EQ(in.mouseDownPosition(), (engine::Vec2{5, 6}));
    EXPECT_EQ(in.mousePosition(), (engine::Vec2{50, 60}));
    EXPECT_TRUE(in.backPressed());
    in.keyPressed(Key::Escape, true);  // held down: a repeat is no new press
    in.beginFrame();
    EXPECT_FALSE(in.mouseButtonDown(0));
    // Down is true in the frame of the press alone, while held lasts until the release; the same
    // split holds for keys.
    EXPECT_TRUE(in.mouseButton(0));
    EXPECT_FALSE(in.keyDown(Key::Escape));
    EXPECT_TRUE(in.key(Key::Escape));
    in.mouseReleased(0, {50, 60});
    in.beginFrame();
    EXPECT_TRUE(in.mouseButtonUp(0));
    EXPECT_FALSE(in.mouseButton(0));
    EXPECT_FALSE(in.mouseButtonDown(7)) << "buttons out of range are simply up";
}

TEST(InputTest, TypedTextIsKeptInOrderWithTheKeys) {
    Input in;
    in.textEntered("ab");
    in.keyPressed(Key::Backspace);
    in.textEntered("c");
    in.beginFrame();
    // `textTyped` joins the text and does not apply the Backspace, which would have given "ac". A
    // reader that edits text has to go through `keyStrokes`, where the Backspace stands between
    // "ab" and "c".
    EXPECT_EQ(in.textTyped(), "abc");
    ASSERT_EQ(in.keyStrokes().size(), 3u);
    EXPECT_EQ(in.keyStrokes()[1].key, Key::Backspace);
    EXPECT_EQ(in.keyStrokes()[2].text, "c");
}

}  // namespace
}  // namespace enginetest
