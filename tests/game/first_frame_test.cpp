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

// The logo is the first theme's store card, drawn from that theme's board and
// pieces; the background; the avatars the loader gives the profile.
std::set<std::string> loadingScreenPictures() {
    std::set<std::string> names = {content::boardName(0), content::storeName(0), "background_menu"};
    for (bool black : {false, true})
        for (bool king : {false, true}) names.insert(content::pieceName(0, black, king));
    for (int i = 0; i < content::kAvatarCount; ++i) names.insert(content::avatarName(i));
    return names;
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

TEST_P(FirstFrameTest, OnlyTheLoadingScreensPicturesComeBeforeTheFirstFrame) {
    GameSession session(7, GetParam());
    engine::Engine& engine = session.engine();
    EXPECT_EQ(namesIn(engine.assets()), loadingScreenPictures());

    for (int i = 0; i < content::kAvatarCount; ++i) {
        EXPECT_TRUE(engine.assets().picture(content::avatarName(i))->pixels.empty())
            << "the avatars are only handed on: nothing draws them before they are shown";
    }
    EXPECT_FALSE(engine.assets().picture(content::storeName(0))->pixels.empty())
        << "the logo waits for the first frame to upload it, not to be drawn again";

    engine.frame(kFrame);
    ASSERT_EQ(engine.sceneIndex(), 0);
    EXPECT_EQ(namesIn(engine.assets()), loadingScreenPictures())
        << "the loading screen's first frame waits for nothing else";
    EXPECT_TRUE(engine.assets().picturesToCome());

    for (int frame = 0; frame < 600 && engine.sceneIndex() == 0; ++frame) engine.frame(kFrame);
    ASSERT_NE(engine.sceneIndex(), 0) << "the loading screen never ended";
    EXPECT_FALSE(engine.assets().picturesToCome());
    EXPECT_EQ(namesIn(engine.assets()), everyPicture());
    EXPECT_EQ(fileText(folder.file("log.txt")).find("no picture named"), std::string::npos)
        << "a screen asked for a picture before it was made:\n"
        << fileText(folder.file("log.txt"));
}

TEST(FirstFrameDeferredTest, TheOtherPicturesComeOneGroupAFrame) {
    TempFolder folder;
    storage::overrideFolder(folder.path());
    debuglog::setQuiet(true);
    {
        GameSession session(7, std::launch::deferred);
        engine::Engine& engine = session.engine();
        engine.frame(kFrame);
        const size_t before = namesIn(engine.assets()).size();
        engine.frame(kFrame);
        const size_t after = namesIn(engine.assets()).size();
        EXPECT_GT(after, before);
        EXPECT_TRUE(engine.assets().picturesToCome()) << "one group, not all of them, in a frame";
    }
    debuglog::setQuiet(false);
    storage::overrideFolder("");
}

INSTANTIATE_TEST_SUITE_P(Drawing, FirstFrameTest,
                         ::testing::Values(std::launch::deferred, std::launch::async));

}  // namespace
