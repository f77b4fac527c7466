// The way into the game: the loading screen, the persistent objects, the
// consent panel and the small screen helpers.

#include <gmock/gmock.h>

#include "screen_fixture.hpp"
#include "screens/initial_screen.hpp"
#include "screens/loader.hpp"
#include "screens/safe_area_setter.hpp"
#include "screens/screenshot_taker.hpp"
#include "screens/web_addresses.hpp"
#include "services/ads_controller.hpp"
#include "services/analytics_controller.hpp"
#include "services/audio_manager.hpp"
#include "services/notification_controller.hpp"

namespace {

using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::StartsWith;

// What the menu found when it started: the persistent objects must exist by then.
struct MenuStartProbe : engine::Controller {
    // Static, so the test can read it without reaching for the probe's object. It also outlives
    // each scene, which is why the test sets it back to false before loading.
    static inline bool sawEveryService = false;
    // Only records what it finds; the test does the checking once the menu has started. One absent
    // service is enough to make the result false.
    void Start() override {
        sawEveryService = UltimateScript::Instance() && AudioManager::instance &&
                          AdsController::Instance() && AnalyticsController::Instance() &&
                          NotificationController::Instance();
    }
};

TEST_F(ScreenTest, LoaderOpensTheMenuOneSecondLaterWithTheProfileLoaded) {
    PlayerController::playerName = "Saved Name";
    PlayerController::money = 1234;
    PlayerController::SavePlayer();
    // A new process starts from the default values, so the name and money checked below can only
    // have come from the saved file.
    newProcess();
    // Scene 1 is the one the loader opens. It gets the usual menu layout plus the probe, and this
    // must be in place before the loader's second is over.
    engine().addScene(1, "MainMenu", [](engine::Scene& scene) {
        layoutMainMenu(scene);
        scene.create("Probe")->add<MenuStartProbe>();
    });
    MenuStartProbe::sawEveryService = false;

    engine().loadScene(0);
    // Two frames short of the second, the loader is still on screen but the profile is already
    // loaded. The four frames further down carry the count past the second, and the menu opens.
    driver->step(kOneSecond - 2);
    EXPECT_EQ(engine().sceneName(), "Loader");
    EXPECT_EQ(PlayerController::playerName, "Saved Name");
    EXPECT_EQ(PlayerController::money, 1234u);
    // Asserted rather than expected, because picture 3 is read by index on the next line.
    ASSERT_EQ(PlayerController::avatars.size(), static_cast<size_t>(content::kAvatarCount));
    EXPECT_EQ(PlayerController::avatars[3], sharedAssets().picture("avatar_3"));
    // Looks at the first four flags only, copied into a vector of their own so that ElementsAre
    // can match them exactly.
    EXPECT_THAT(
        std::vector<bool>(PlayerController::isMale.begin(), PlayerController::isMale.begin() + 4),
        ElementsAre(true, false, true, false));

    driver->step(4);
    EXPECT_EQ(engine().sceneName(), "MainMenu");
    // One more frame lets the menu's components start, and with them the probe.
    driver->step();
    EXPECT_TRUE(MenuStartProbe::sawEveryService);
    EXPECT_EQ(countOf("START"), 1);
}

// A save killed mid-write leaves its temporary file beside the real one; a launch
// removes every such file of the data folder, also the match record's, which is
// otherwise read only when a stored match is continued.
TEST_F(ScreenTest, LoaderRemovesTheTemporariesOfInterruptedSaves) {
    // Two of these belong to the profile and two to other parts of the game, so a clean-up that
    // knew only the profile's files would fail.
    const std::vector<std::string> names = {"matchRecord.json", "preferences.json", "playerV1.dat",
                                            "playerInfo.dat"};
    // The two bytes are mere filler: the temporaries have to be removed, not read. The assertion
    // makes sure each was really there before the launch.
    for (const std::string& name : names)
        ASSERT_TRUE(storage::writeAtomically(storage::join(folder, "/" + name + ".tmp"), {1, 2}));
    newProcess();
    engine().loadScene(0);
    driver->step(2);
    for (const std::string& name : names)
        EXPECT_FALSE(storage::exists(storage::join(folder, "/" + name + ".tmp"))) << name;
}

// The switch is read from the player's file on disk by a fresh start of the game,
// as a player who turned the music off and came back would have it.
TEST_F(ScreenTest, MusicTurnedOffInTheSavedProfileStaysSilentFromLaunch) {
    // The run with music on is the control: it shows that the silence of the first run comes from
    // the stored switch and not from a mixer that plays nothing at all.
    for (bool on : {false, true}) {
        SCOPED_TRACE(on);
        PlayerController::musicON = on;
        PlayerController::SavePlayer();
        newProcess();
        // With the switch saved as off, this proves the value in memory was reset. Otherwise the
        // later check could pass without the file being read.
        ASSERT_TRUE(PlayerController::musicON) << "a fresh start begins from the default";
        startAtMenu();
        driver->step(kOneSecond);
        EXPECT_EQ(PlayerController::musicON, on);
        EXPECT_EQ(AudioManager::instance->audioSource->isPlaying(), on);
        // The source's state tells only of this moment. The mixer's list of played clips also
        // catches music that started and was then stopped.
        const auto& played = engine().headlessMixer().played();
        const bool musicStarted = std::any_of(played.begin(), played.end(),
                                              [](const auto& p) { return p.clip == "music"; });
        EXPECT_EQ(musicStarted, on);
    }
}

TEST_F(ScreenTest, PersistentObjectsOutliveEveryScreenChange) {
    startAtMenu();
    // The addresses are kept to compare after two scene changes: an object destroyed and built
    // anew would normally show up as a different pointer.
    UltimateScript* progress = UltimateScript::Instance();
    AudioManager* music = AudioManager::instance;
    engine().loadScene("Store");
    driver->step(2);
    engine().loadScene(1);
    driver->step(2);
    EXPECT_EQ(UltimateScript::Instance(), progress);
    EXPECT_EQ(AudioManager::instance, music);
    EXPECT_NE(engine().find("UltimateScript"), nullptr);
}

TEST_F(ScreenTest, LoaderWithFewerMaleFlagsThanAvatarsCountsTheRestAsWomen) {
    const Image* picture = sharedAssets().picture("avatar_0");
    // The picture pointer is captured by value, since the scene is built later, when loadScene
    // runs this function. Three avatars get a single flag here.
    engine().addScene(9, "ShortFlags", [picture](engine::Scene& scene) {
        auto* loader = scene.create("Loader")->add<Loader>();
        loader->avatarsToLoad = {picture, picture, picture};
        loader->isMale = {true};
    });
    engine().loadScene("ShortFlags");
    driver->step();
    // The list is filled up with false to the number of avatars, so an index valid for avatars is
    // valid for isMale too.
    EXPECT_THAT(PlayerController::isMale, ElementsAre(true, false, false));
}

TEST_F(ScreenTest, InitialScreenGoesStraightToTheMenu) {
    engine().addScene(9, "Initial",
                      [](engine::Scene& scene) { scene.create("Initial")->add<InitialScreen>(); });
    engine().loadScene("Initial");
    // Two frames are enough, where the loader waits a whole second.
    driver->step(2);
    EXPECT_EQ(engine().sceneName(), "MainMenu");
}

TEST_F(ScreenTest, ConsentPanelShowsUntilAnsweredInAnyLaterLaunch) {
    struct Case {
        const char* button;
        const char* event;
        bool accepted;
    };
    for (const Case& c : {Case{"AcceptButton", "PrivacyPolicy:Accepted", true},
                          Case{"DeclineButton", "PrivacyPolicy:Declined", false}}) {
        SCOPED_TRACE(c.button);
        // Removes the answer kept by the previous round, so each round starts undecided. On a
        // first round with no file, remove simply returns false.
        std::filesystem::remove(UltimateScript::filePath());
        newProcess();
        startAtMenu();
        ASSERT_TRUE(shown("PrivacyPolicyScreen"));
        tap(c.button);
        EXPECT_EQ(countOf(c.event), 1);
        EXPECT_FALSE(shown("PrivacyPolicyScreen"));
        EXPECT_TRUE(store().PrivacyPolicyDecided);
        EXPECT_EQ(store().PrivacyPolicyAccepted, c.accepted);
        EXPECT_EQ(store().ShowPersonalizedAds, c.accepted);

        // The game is paused and then started as a new process, so the answer can't come from
        // memory. A refusal has to last as an acceptance does: the panel stays away, and the ads
        // setting keeps the chosen value.
        driver->pause();
        newProcess();
        startAtMenu();
        EXPECT_FALSE(shown("PrivacyPolicyScreen"));
        EXPECT_EQ(store().ShowPersonalizedAds, c.accepted);
    }
}

TEST_F(ScreenTest, PrivacyLinkOpensTheFixedPolicyPage) {
    startAtMenu();
    tap("PolicyLinkButton");
    EXPECT_EQ(headlessDevice().lastUrl, webaddress::privacyPolicy());
    EXPECT_THAT(headlessDevice().lastUrl, StartsWith("https://"));
    EXPECT_THAT(headlessDevice().lastUrl, EndsWith("/privacy"));
    EXPECT_TRUE(shown("PrivacyPolicyScreen")) << "reading the policy is not an answer";
    EXPECT_FALSE(store().PrivacyPolicyDecided);
}

TEST_F(ScreenTest, ScreenshotKeyNamesEachPictureByItsCount) {
    startAtMenu();
    // Takes and drops requests made so far, so that the list below holds only those of the two key
    // presses.
    engine().takeScreenshotRequests();
    driver->pressKey(engine::Key::S);
    driver->pressKey(engine::Key::S);
    driver->step(4);
    EXPECT_THAT(engine().takeScreenshotRequests(), ElementsAre("screen_0.png", "screen_1.png"));

    // The count names the picture as it stands: at 41 the next file is screen_41, not screen_42.
    engine().findComponent<ScreenshotTaker>()->screenCount = 41;
    driver->pressKey(engine::Key::S);
    driver->step(2);
    EXPECT_THAT(engine().takeScreenshotRequests(), ElementsAre("screen_41.png"));
}

TEST_F(ScreenTest, VersionLabelReadsVAndTheVersion) {
    startAtMenu();
    EXPECT_EQ(engine().find("Version")->get<engine::TextLabel>()->text, "v1.4.2");
}

TEST_F(ScreenTest, SafeAreaFitPullsTheTopDownOnlyUnderANotch) {
    startAtMenu();
    engine::GameObject* object = engine().createObject("SafeArea");
    auto* setter = object->add<SafeAreaSetter>();
    auto* rect = engine().createObject("Rect")->add<engine::RectTransform>();
    auto* camera = engine().createObject("Camera")->add<engine::Camera>();
    // The setter works on the lists it is given, so one bare rectangle and one camera are enough
    // to see both effects.
    setter->CanvasObjects = {rect};
    setter->SceneCameras = {camera};

    // With nothing to avoid, both keep the values they were created with: the anchor at its middle
    // and the viewport over the whole screen.
    setter->fitToSafeArea();  // the whole screen is safe
    EXPECT_EQ(rect->anchorMax, (engine::Vec2{0.5f, 0.5f}));
    EXPECT_EQ(camera->viewport, (engine::Rect{0, 0, 1, 1}));

    // The safe area now ends 120 pixels below the top of a screen 1920 high. 1800 / 1920 is
    // 0.9375, and kTopMargin is added to that. The anchor's x goes from 0.5 to 1, so the full
    // width is kept, and the camera's height gets the same figure as the anchor's top.
    headlessDevice().area = {0, 0, 1080, 1800};
    setter->fitToSafeArea();
    const float top = 1800.0f / 1920.0f + SafeAreaSetter::kTopMargin;
    EXPECT_FLOAT_EQ(rect->anchorMax.y, top);
    EXPECT_FLOAT_EQ(rect->anchorMax.x, 1);
    EXPECT_FLOAT_EQ(camera->viewport.height, top);
}

}  // namespace
