// The avatar carousel of the settings screen (the profile setup screen runs
// the same one): the slots at rest, the two sliding pictures of an arrow, the
// stop at either end, and a press while it moves.

#include "settings_fixture.hpp"

namespace {

using ::testing::IsEmpty;
using ::testing::SizeIs;

// Tests share one pattern: openWith fixes the table size and the chosen index, a press goes either
// straight to the form or through a tap, and expectAtRest compares all three slots with the index.
// Between a press and the rest that follows it no slot is shown, and the sliding pictures stand in
// for them.
class CarouselTest : public SettingsScreenTest {
  protected:
    // Only the first `count` avatar pictures, from index `start`.
    void openWith(size_t count, uint32_t start) {
        // The order matters: the table and the index are set once the menu runs and before the
        // screen loads, so the screen starts from these values. The longer frames come last,
        // because startAtMenu counts its time limit in frames of 1/60 s.
        startAtMenu();
        PlayerController::avatars.resize(count);
        PlayerController::avatarIndex = start;
        engine().loadScene("Settings");
        driver->step();
        driver->setFrameTime(kFrame);
    }
    // Works only for an index inside the table, because avatar() reads with at() and throws past
    // the end.
    void expectAtRest(uint32_t index) {
        const size_t count = PlayerController::avatars.size();
        EXPECT_EQ(PlayerController::avatarIndex, index);
        EXPECT_EQ(shown("PreviousAvatar"), index > 0);
        EXPECT_TRUE(shown("CurrentAvatar"));
        // Adding to the index rather than subtracting from the count keeps the unsigned sum from
        // wrapping on an empty table. With 12 pictures, index 11 gives 12 < 12, so the last one
        // has no next slot.
        EXPECT_EQ(shown("NextAvatar"), index + 1 < count);
        EXPECT_EQ(slotPicture("CurrentAvatar"), avatar(index));
        // At index 0 the unsigned index - 1 would wrap to a huge number and at() would throw.
        if (index > 0) {
            EXPECT_EQ(slotPicture("PreviousAvatar"), avatar(index - 1));
        }
        if (index + 1 < count) {
            EXPECT_EQ(slotPicture("NextAvatar"), avatar(index + 1));
        }
    }
    bool anySlotShown() {
        return shown("PreviousAvatar") || shown("CurrentAvatar") || shown("NextAvatar");
    }
    static engine::Vec2 lerp(engine::Vec2 a, engine::Vec2 b, float t) { return a + t * (b - a); }
};

TEST_F(CarouselTest, NextSlidesTwoPicturesAndShowsTheNewSlotsAfterUpdateTime) {
    openWith(12, 3);
    expectAtRest(3);
    const SettingsForm& f = form();
    // Called directly, since a tap would run two frames before the first check could look at the
    // index and the slots.
    form().NextAvatarButtonCheck();
    EXPECT_EQ(PlayerController::avatarIndex, 4u) << "the index changes at once";
    EXPECT_FALSE(anySlotShown());
    ASSERT_THAT(slides(), SizeIs(2));

    // The current picture leaves to the left while the next comes in from the right.
    driver->step();
    std::vector<AvatarSlider*> s = slides();
    ASSERT_THAT(s, SizeIs(2));
    EXPECT_EQ(s[0]->get<engine::UiImage>()->picture, avatar(3));
    EXPECT_EQ(s[1]->get<engine::UiImage>()->picture, avatar(4));
    // One frame has already run, so frame 1 is checked at t = 0.25, then 0.5 and 0.75. These
    // fractions are exact in binary, which lets the offsets be compared with EXPECT_EQ. The step
    // after the third check is the fourth frame and ends the slide.
    for (int frame = 1; frame < kAnimationFrames; ++frame) {
        const float t = static_cast<float>(frame) / kAnimationFrames;
        const engine::RectTransform* leaving = s[0]->gameObject()->rect();
        const engine::RectTransform* coming = s[1]->gameObject()->rect();
        EXPECT_EQ(leaving->offsetMin, lerp(f.currentMin, f.previousMin, t)) << "frame " << frame;
        EXPECT_EQ(leaving->offsetMax, lerp(f.currentMax, f.previousMax, t));
        EXPECT_EQ(coming->offsetMin, lerp(f.nextMin, f.currentMin, t));
        EXPECT_EQ(coming->offsetMax, lerp(f.nextMax, f.currentMax, t));
        EXPECT_EQ(leaving->anchorMin, (engine::Vec2{0.5f, 0.5f}));
        EXPECT_FALSE(anySlotShown());
        driver->step();
    }
    expectAtRest(4);
    // The slots are back after four frames, but the sliding pictures are only required to be gone
    // one frame later.
    driver->step();
    EXPECT_THAT(slides(), IsEmpty()) << "sliding pictures remove themselves";
}

TEST_F(CarouselTest, PreviousMirrorsNext) {
    openWith(12, 3);
    form().PreviousAvatarButtonCheck();
    EXPECT_EQ(PlayerController::avatarIndex, 2u);
    driver->step();
    std::vector<AvatarSlider*> s = slides();
    ASSERT_THAT(s, SizeIs(2));
    EXPECT_EQ(s[0]->get<engine::UiImage>()->picture, avatar(3));
    // The old picture moves right, into the place of the next slot, while the new one starts from
    // the place of the previous slot.
    EXPECT_EQ(s[0]->dstOffsetMin, form().nextMin);
    EXPECT_EQ(s[1]->get<engine::UiImage>()->picture, avatar(2));
    EXPECT_EQ(s[1]->orgOffsetMin, form().previousMin);
    driver->step(kAnimationFrames);
    expectAtRest(2);
}

// One press from `start` in a table of `count` pictures. `end` is the index expected afterwards,
// and `slidesMade` is 2 for a real move or 0 when the press is stopped at an end.
struct EdgeCase {
    const char* name;
    size_t count;
    uint32_t start;
    bool next;
    uint32_t end;
    size_t slidesMade;
};

class CarouselEdgeTest : public CarouselTest, public ::testing::WithParamInterface<EdgeCase> {};

// The carousel stops at both ends: an arrow there only blinks the slots.
TEST_P(CarouselEdgeTest, StopsAtTheEnds) {
    const EdgeCase& c = GetParam();
    openWith(c.count, c.start);
    expectAtRest(c.start);
    c.next ? form().NextAvatarButtonCheck() : form().PreviousAvatarButtonCheck();
    EXPECT_EQ(PlayerController::avatarIndex, c.end);
    EXPECT_THAT(slides(), SizeIs(c.slidesMade));
    // Three frames make 3/16 s, still short of 0.25 s; the fourth reaches it exactly. The wait is
    // the same whether or not anything slides.
    driver->step(kAnimationFrames - 1);
    EXPECT_FALSE(anySlotShown()) << "the slots stay off for the whole of updateTime";
    driver->step();
    expectAtRest(c.end);
}

// Each end is tried from the end itself and from one step before it: with 12 pictures, next from
// 11 stays at 11, while next from 10 moves to 11. A single picture is both ends at once.
INSTANTIATE_TEST_SUITE_P(Edges, CarouselEdgeTest,
                         ::testing::Values(EdgeCase{"PreviousAtFirst", 12, 0, false, 0, 0},
                                           EdgeCase{"NextAtLast", 12, 11, true, 11, 0},
                                           EdgeCase{"NextIntoLast", 12, 10, true, 11, 2},
                                           EdgeCase{"PreviousIntoFirst", 12, 1, false, 0, 2},
                                           EdgeCase{"NextWithOneAvatar", 1, 0, true, 0, 0},
                                           EdgeCase{"PreviousWithOneAvatar", 1, 0, false, 0, 0}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(CarouselTest, ArrowsAreIgnoredWhileItMoves) {
    openWith(12, 3);
    tap("NextAvatarButton");
    tap("PreviousAvatarButton");  // two frames into the slide
    // A press that was taken or queued would have brought the index back to 3.
    EXPECT_EQ(PlayerController::avatarIndex, 4u);
    driver->step(kAnimationFrames);
    expectAtRest(4);
    tap("NextAvatarButton");
    EXPECT_EQ(PlayerController::avatarIndex, 5u);
}

TEST_F(CarouselTest, AnIndexPastTheTableShowsAnEmptyCentre) {
    // expectAtRest cannot be used here, because avatar(7) would throw with only three pictures.
    openWith(3, 7);
    EXPECT_EQ(slotPicture("CurrentAvatar"), nullptr);
    EXPECT_FALSE(shown("NextAvatar"));
}

TEST_F(CarouselTest, ChosenAvatarIsSavedOnLeaving) {
    openWith(12, 0);
    tap("NextAvatarButton");
    // The slide has to finish before the second tap, or that tap would be ignored and the index
    // would stay at 1.
    driver->step(kAnimationFrames);
    tap("NextAvatarButton");
    driver->step(kAnimationFrames);
    leaveBy("BackButton");
    // The profile goes back to its defaults before the file is read, so the 2 below comes from
    // what leaving saved.
    reloadProfile();
    EXPECT_EQ(PlayerController::avatarIndex, 2u);
}

}  // namespace
