// What the game makes before its first frame: only what the loading screen
// shows or hands on, so a slow phone sees the game soon; the other pictures
// while that screen shows, and every one of them before any other screen.

#include <gtest/gtest.h>

#include <fstream>
#include <future>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "app/game/game_session.hpp"
#include "content/content.hpp"
#include "platform/log.hpp"
#include "platform/storage.hpp"
#include "temp_folder.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

std::set<std::string> namesIn(const engine::Assets& assets) {
    const std::vector<std::string> names = assets.pictureNames();
    return {names.begin(), names.end()};
}

// The pictures that hold pixels: those drawn and not yet released.
std::set<std::string> drawnIn(const engine::Assets& assets) {
    std::set<std::string> drawn;
    for (const std::string& name : assets.pictureNames())
        if (assets.picture(name)->hasPixels()) drawn.insert(name);
    return drawn;
}

// The logo is the first theme's store card (painted from that theme's board and
// pieces, which are not kept for it); and the background.
std::set<std::string> shownOnTheLoadingScreen() {
    return {content::storeName(0), "background_menu"};
}

std::set<std::string> everyPicture() {
    engine::Assets all;
    content::loadContent(all, std::launch::deferred);
    return namesIn(all);
}

std::string fileText(const std::string& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Threads on the desktop, one after the other in the browser.
class FirstFrameTest : public ::testing::TestWithParam<std::launch> {
  protected:
    void SetUp() override {
        ASSERT_FALSE(folder.path().empty()) << "no temporary folder";
        storage::overrideFolder(folder.path());
        debuglog::setQuiet(true);
        debuglog::setFile(folder.file("log.txt"));
    }
    void TearDown() override {
        debuglog::setFile("");
        debuglog::setQuiet(false);
        storage::overrideFolder("");
    }
    TempFolder folder;
};

TEST_P(FirstFrameTest, OnlyTheLoadingScreensPicturesAreDrawnBeforeTheFirstFrame) {
    GameSession session(7, GetParam());
    engine::Engine& engine = session.engine();
    // Drawn and kept for the first frame to upload; everything else is known
    // by name and size, drawn when shown, or still to come.
    EXPECT_EQ(drawnIn(engine.assets()), shownOnTheLoadingScreen());
    for (int i = 0; i < content::kAvatarCount; ++i)
        EXPECT_TRUE(engine.assets().hasPicture(content::avatarName(i))) << "the loader hands it on";

    engine.frame(kFrame);
    ASSERT_EQ(engine.sceneIndex(), 0);
    EXPECT_EQ(drawnIn(engine.assets()), shownOnTheLoadingScreen())
        << "the loading screen's first frame waits for nothing else";

    for (int frame = 0; frame < 600 && engine.sceneIndex() == 0; ++frame) engine.frame(kFrame);
    ASSERT_NE(engine.sceneIndex(), 0) << "the loading screen never ended";
    EXPECT_FALSE(engine.assets().groupsToCome());
    EXPECT_EQ(namesIn(engine.assets()), everyPicture());
    EXPECT_EQ(fileText(folder.file("log.txt")).find("no picture named"), std::string::npos)
        << "a screen asked for a picture before it was made:\n"
        << fileText(folder.file("log.txt"));
}

std::set<std::string> soundsWithSamples(const engine::Assets& assets) {
    std::set<std::string> made;
    for (const std::string& name : assets.soundNames())
        if (!assets.sound(name)->samples.empty()) made.insert(name);
    return made;
}

// No sound is made before the first frame: each is known by name, and all are
// made before the next screen; the loading screen's music, asked for when that
// screen was built, starts once it is made.
TEST_P(FirstFrameTest, TheSoundsAreMadeAfterTheFirstFrameAndTheLoadersMusicStartsWithThem) {
    GameSession session(7, GetParam());
    engine::Engine& engine = session.engine();
    const std::vector<std::string> names = engine.assets().soundNames();
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()),
              (std::set<std::string>{"jump", "lose", "music", "pick", "refuse", "step", "win"}));
    engine.frame(kFrame);
    EXPECT_EQ(soundsWithSamples(engine.assets()), std::set<std::string>{})
        << "a sound was made before the first frame";
    EXPECT_TRUE(engine.headlessMixer().played().empty()) << "a sound played before it was made";

    for (int frame = 0; frame < 600 && engine.sceneIndex() == 0; ++frame) engine.frame(kFrame);
    ASSERT_NE(engine.sceneIndex(), 0) << "the loading screen never ended";
    EXPECT_EQ(soundsWithSamples(engine.assets()).size(), names.size());
    // Sounds still being made when the loading screen ended join as the next
    // screen is built, and a source waiting for one starts it in the next frame.
    engine.frame(kFrame);
    const auto& played = engine.headlessMixer().played();
    EXPECT_TRUE(!played.empty() && played.front().clip == "music");
}

// Drawn one after the other, what the loading screen does without has joined
// in the frames just after its first, a group or a sound a frame (the screens'
// pieces come in six groups, a pasted game's plain figure in one more), not only
// when its second is over; the sounds too.
TEST(FirstFrameDeferredTest, TheOtherPicturesJoinInTheFramesAfterTheFirst) {
    TempFolder folder;
    storage::overrideFolder(folder.path());
    debuglog::setQuiet(true);
    {
        GameSession session(7, std::launch::deferred);
        engine::Engine& engine = session.engine();
        for (int frame = 0; frame < 10; ++frame) engine.frame(kFrame);
        EXPECT_EQ(engine.sceneIndex(), 0);
        EXPECT_FALSE(engine.assets().groupsToCome());
        EXPECT_EQ(namesIn(engine.assets()), everyPicture());
        EXPECT_EQ(soundsWithSamples(engine.assets()).size(), engine.assets().soundNames().size());
    }
    debuglog::setQuiet(false);
    storage::overrideFolder("");
}

INSTANTIATE_TEST_SUITE_P(Drawing, FirstFrameTest,
                         ::testing::Values(std::launch::deferred, std::launch::async));

}  // namespace
