// The music player: one for the whole app, silent from its creation when music
// is off, and a later copy removes itself without interrupting the music.

#include "services_fixture.hpp"

namespace {

using AudioManagerTest = ServicesTest;

TEST_F(AudioManagerTest, TheFirstPlayerKeepsPlayingWhenALaterScreenBringsASecond) {
    open("Loader");
    AudioManager* first = AudioManager::instance;
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->audioSource->isPlaying());

    open("Screen");
    driver->step();
    EXPECT_EQ(AudioManager::instance, first);
    EXPECT_EQ(driver->engine().findComponents<AudioManager>().size(), 1u);
    EXPECT_TRUE(first->audioSource->isPlaying());
    EXPECT_EQ(driver->engine().headlessMixer().played().size(), 1u)
        << "the copy never started its music";
}

TEST_F(AudioManagerTest, WithMusicOffAtLaunchThePlayerIsSilentFromItsCreation) {
    PlayerController::musicON = false;
    open("Loader");
    ASSERT_NE(AudioManager::instance, nullptr);
    EXPECT_FALSE(AudioManager::instance->audioSource->isPlaying());
    EXPECT_TRUE(driver->engine().headlessMixer().played().empty());
}

}  // namespace
