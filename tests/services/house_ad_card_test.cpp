// The desktop's adverts end to end: AdsController over the house network, its
// cards on the engine's UI, tapped through the headless driver.

#include "services/house_ad_card.hpp"

#include "services_fixture.hpp"

namespace {

class HouseAdsTest : public ServicesTest {
  protected:
    // Fixes every delay before a screen opens. With no jitter a load takes exactly 1 s, so the
    // tests can step to just before and just after each limit.
    HouseAdsTest() {
        HouseAdSettings& s = house.ads.settings();
        s.startLatency = 0.5f;
        s.loadLatency = 1.0f;
        s.loadJitter = 0;
        s.interstitialSeconds = 6;
        s.interstitialClosableAfter = 3;
        s.rewardedSeconds = 15;
        s.rewardedClosableAfter = 5;
    }
    // `house` and `random` are destroyed before the base class's members, while objects in the
    // engine still hold backends from `house`. The engine therefore has to go here, first.
    ~HouseAdsTest() override { driver.reset(); }

    // The base constructor only stores the scene builders; this is called when a screen is opened,
    // by which time the override and `house` exist.
    ServiceBackends backends() override { return house.backends(); }

    // Through the loader to a screen with advert buttons, both adverts loaded.
    void startWithAdvertsLoaded() {
        open("Loader");
        open("Screen");
        ASSERT_TRUE(driver->stepUntil(
            [this] { return house.ads.isInterstitialReady() && house.ads.isRewardedReady(); },
            60 * 10));
    }
    HouseAdCard& card() { return *HouseAdCard::instance; }
    bool cardUp() const { return driver->engine().find("AdCard") != nullptr; }
    bool closeUp() const { return driver->engine().find("AdCloseButton") != nullptr; }

    // Declared before `house`, which is constructed from it.
    SeededRandom random{7};
    DesktopServices house{random};
};

TEST_F(HouseAdsTest, AnInterstitialCanBeClosedAfterItsWaitAndThenLetsThePlayerGoOnOnce) {
    startWithAdvertsLoaded();
    int wentOn = 0;
    ads().ShowInter(100, [&] { ++wentOn; });
    driver->step();
    ASSERT_TRUE(cardUp());
    EXPECT_FALSE(closeUp());

    driver->tapOn("AdvertButton");  // a tap on the advert is a click, not a close
    stepSeconds(2.5f);
    EXPECT_FALSE(closeUp());
    EXPECT_TRUE(cardUp());
    stepSeconds(0.6f);
    ASSERT_TRUE(closeUp());
    driver->tapOn("AdCloseButton");
    driver->step(3);
    EXPECT_FALSE(cardUp());
    EXPECT_EQ(wentOn, 1);
    EXPECT_EQ(sandbox.logCount("OnInterstitialClick"), 1);
    EXPECT_EQ(sandbox.logCount("OnInterstitialShow"), 1);

    ASSERT_TRUE(driver->stepUntil([this] { return house.ads.isInterstitialReady(); }, 120))
        << "the next is loaded";
    EXPECT_EQ(wentOn, 1);
}

// The card is made with the loading screen, before most pictures are made: it
// must show the ones made since, not the stand-ins of its making.
TEST_F(HouseAdsTest, TheCardShowsPicturesMadeAfterItWasBuilt) {
    startWithAdvertsLoaded();
    engine::Assets& assets = driver->engine().assets();
    const Image* panel = assets.addPicture(Image("panel", 4, 4));
    const Image* close = assets.addPicture(Image("icon_close", 2, 2));
    ads().ShowInter(100, [] {});
    stepSeconds(3.1f);
    ASSERT_TRUE(closeUp());
    EXPECT_EQ(driver->engine().find("AdvertButton")->get<engine::UiImage>()->picture, panel);
    EXPECT_EQ(driver->engine().find("AdCloseButton")->get<engine::UiImage>()->picture, close);
}

TEST_F(HouseAdsTest, AnInterstitialLeftAloneClosesItselfWhenItsCountdownEnds) {
    startWithAdvertsLoaded();
    int wentOn = 0;
    ads().ShowInter(100, [&] { ++wentOn; });
    stepSeconds(6.1f);
    EXPECT_FALSE(cardUp());
    EXPECT_EQ(wentOn, 1);
}

TEST_F(HouseAdsTest, ARewardedVideoWatchedToItsEndCreditsOnceAndKeepsTheButtons) {
    startWithAdvertsLoaded();
    ASSERT_TRUE(buttonsInteractable());
    driver->tapOn("WatchButton");
    driver->step(3);
    ASSERT_TRUE(cardUp());
    EXPECT_EQ(card().countdown().card().kind, AdKind::Rewarded);
    // Stops short of the 15 s length to show that nothing is credited early; the next 0.6 s
    // crosses it, and the card closes without a tap.
    stepSeconds(14.5f);
    EXPECT_EQ(receiver.rewards, 0);
    stepSeconds(0.6f);
    EXPECT_FALSE(cardUp());
    EXPECT_EQ(receiver.rewards, 1);
    EXPECT_TRUE(buttonsInteractable());
}

TEST_F(HouseAdsTest, ARewardedVideoClosedEarlyGrantsNothingAndDisablesTheButtonsUntilTheNext) {
    startWithAdvertsLoaded();
    reward->UndoRewardedPressed();
    stepSeconds(5.1f);
    ASSERT_TRUE(closeUp());
    driver->tapOn("AdCloseButton");
    driver->step(3);
    EXPECT_FALSE(cardUp());
    EXPECT_EQ(receiver.rewards, 0);
    EXPECT_FALSE(anyButtonInteractable());

    stepSeconds(1.1f);  // the next video loads
    EXPECT_TRUE(buttonsInteractable());
}

TEST_F(HouseAdsTest, TheCardShieldsTheScreenBeneathIt) {
    startWithAdvertsLoaded();
    reward->UndoRewardedPressed();
    driver->step();
    // Aims at the place of a button under the card. One "ShowRewarded" line, from the press above,
    // means the tap did not reach it.
    driver->tapOn(*reward->AdButtons[0]->gameObject()->rect());
    driver->step(3);
    EXPECT_EQ(sandbox.logCount("ShowRewarded"), 1);
}

// Over a card the back key is the card's close control, and the screen beneath
// (the match, which would leave again) never hears of it.
TEST_F(HouseAdsTest, TheBackKeyClosesTheCardOnceItMayAndNeverReachesTheScreen) {
    startWithAdvertsLoaded();
    int wentOn = 0;
    ads().ShowInter(100, [&] { ++wentOn; });
    driver->step();
    driver->pressKey(engine::Key::Escape);
    driver->step(2);
    EXPECT_TRUE(cardUp()) << "not before it may be closed";
    stepSeconds(3.1f);
    driver->pressKey(engine::Key::Escape);
    driver->step(2);
    EXPECT_FALSE(cardUp());
    EXPECT_EQ(wentOn, 1);
    EXPECT_EQ(screenBacks, 0);

    driver->pressKey(engine::Key::Escape);
    driver->step(2);
    EXPECT_EQ(screenBacks, 1) << "with the card down the key is the screen's again";
}

// An advert that cannot be shown must not keep the player in the match.
TEST_F(HouseAdsTest, AnInterstitialThatFailsToShowStillLetsThePlayerGoOn) {
    startWithAdvertsLoaded();
    house.ads.settings().showsFail = true;
    int wentOn = 0;
    ads().ShowInter(100, [&] { ++wentOn; });
    // Checked without a step in between: a failed show must run the callback within the call
    // itself.
    EXPECT_EQ(wentOn, 1);
    EXPECT_FALSE(cardUp());
}

TEST_F(HouseAdsTest, WhilePausedTheCardsCountdownStandsStill) {
    startWithAdvertsLoaded();
    reward->UndoRewardedPressed();
    driver->step();
    driver->pause();
    // Longer than the whole 15 s video, so a countdown that kept running would have finished and
    // removed the card.
    stepSeconds(20);
    EXPECT_TRUE(cardUp());
    driver->resume();
    stepSeconds(15.1f);
    EXPECT_EQ(receiver.rewards, 1);
}

}  // namespace
