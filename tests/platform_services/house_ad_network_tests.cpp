/*
 * Drives the house ad network by hand: seconds pass only through update calls, and each callback
 * is written to a shared list that the tests compare in order. The network and the presenter have
 * separate clocks, so a card on screen ages through the presenter, and what happened to it is
 * heard at the next network update. Tests change the settings before they build the network from
 * them, and most use the start helpers to reach a known state with an empty list.
 */
#include <gtest/gtest.h>

#include "platform/services/house_ad_network.hpp"
#include "service_fixtures.hpp"

namespace {

// Every callback of the network, written down as it arrives.
class HouseAdNetworkTest : public ::testing::Test {
  protected:
    LogCapture log;
    SeededRandom random{7};
    // Networks hold a pointer to this, so it lives in the fixture and outlasts the ones built
    // inside a test body.
    HeadlessAdPresenter presenter;
    HouseAdSettings settings = quickSettings();
    std::vector<std::string> heard;

    // With no jitter a load is answered after exactly 1 second of updates, which lets tests probe
    // both sides of the moment. The fill rate keeps its default.
    static HouseAdSettings quickSettings() {
        HouseAdSettings s;
        s.startLatency = 0.5f;
        s.loadLatency = 1.0f;
        s.loadJitter = 0;
        return s;
    }

    // The callbacks capture the fixture and write into its list, so updating several networks in
    // one test would mix their lines.
    void listen(HouseAdNetwork& network) {
        network.setGdprApplicableCallback(
            [this](bool applicable) { note("gdpr ", applicable ? "yes" : "no"); });
        // Filled by position: ready, load failed, shown, clicked, dismissed, show failed. Swapping
        // two of the same signature would still compile and mislabel what is heard.
        network.setInterstitialCallbacks({
            [this](const std::string& name, double) { note("inter ready ", name); },
            [this](const std::string& error) { note("inter fail ", error); },
            [this] { note("inter shown"); },
            [this](const std::string& name) { note("inter clicked ", name); },
            [this] { note("inter dismissed"); },
            [this](const std::string& error) { note("inter show failed ", error); },
        });
        // Same order as the interstitial set, with completed added between dismissed and show
        // failed.
        network.setRewardedCallbacks({
            [this](const std::string& name, double) { note("video ready ", name); },
            [this](const std::string& error) { note("video fail ", error); },
            [this] { note("video shown"); },
            [this](const std::string& name) { note("video clicked ", name); },
            [this] { note("video dismissed"); },
            [this] { note("video completed"); },
            [this](const std::string& error) { note("video show failed ", error); },
        });
    }

    // A network that has started (and told its GDPR flag), with nothing heard yet.
    void startQuietly(HouseAdNetwork& network) {
        network.start({"app-a", "app-i", "inter-a", "inter-i", "video-a", "video-i", "1"});
        listen(network);
        // One second covers the 0.5 second start latency. The flag is told only at the update
        // after the one that completes the start, hence the second call with 0; without it the
        // gdpr line would turn up in the caller's expectations.
        network.update(1);
        network.update(0);
        heard.clear();
    }

    // The same with both slots loaded.
    void startLoaded(HouseAdNetwork& network) {
        startQuietly(network);
        network.loadInterstitial();
        network.loadRewarded();
        // Both loads run side by side, so a single second answers the two of them.
        network.update(1);
        heard.clear();
    }

    void note(const std::string& what, const std::string& detail = {}) {
        heard.push_back(what + detail);
    }
    using Heard = std::vector<std::string>;
};

TEST_F(HouseAdNetworkTest, StartCompletesAfterItsLatencyAndThenTellsTheGdprFlag) {
    settings.gdprApplicable = true;
    HouseAdNetwork network(random, &presenter, settings);
    network.start({"app-a", "app-i", "inter-a", "inter-i", "video-a", "video-i", "0"});
    listen(network);
    EXPECT_FALSE(network.isInitialized());
    network.update(0.4f);
    EXPECT_FALSE(network.isInitialized());
    // 0.4 + 0.1 reaches the 0.5 second latency. The start is complete here, but its flag waits for
    // the next update, and one of 0 seconds is enough.
    network.update(0.1f);
    EXPECT_TRUE(network.isInitialized());
    EXPECT_TRUE(heard.empty());
    network.update(0);
    EXPECT_EQ(heard, Heard{"gdpr yes"});
    EXPECT_EQ(network.config(),
              (AdConfig{"app-a", "app-i", "inter-a", "inter-i", "video-a", "video-i", "0"}));
}

TEST_F(HouseAdNetworkTest, StartWithoutLatencyCompletesAtOnce) {
    settings.startLatency = 0;
    HouseAdNetwork network(random, &presenter, settings);
    // No update is needed when the latency is 0.
    network.start({"app-a", "app-i", "inter-a", "inter-i", "video-a", "video-i", "1"});
    EXPECT_TRUE(network.isInitialized());
}

TEST_F(HouseAdNetworkTest, AStartThatNeverCompletesStaysUninitialisedThroughRetries) {
    settings.startNeverCompletes = true;
    HouseAdNetwork network(random, &presenter, settings);
    listen(network);
    // Each round waits 2 seconds, four times the normal latency, and starting again does not
    // unstick the network.
    for (int attempt = 0; attempt < 6; ++attempt) {
        network.start({"app-a", "app-i", "inter-a", "inter-i", "video-a", "video-i", "1"});
        network.update(2);
    }
    EXPECT_FALSE(network.isInitialized());
    EXPECT_TRUE(heard.empty());
}

TEST_F(HouseAdNetworkTest, LoadsAnswerOnlyAfterTheirLatency) {
    HouseAdNetwork network(random, &presenter, settings);
    startQuietly(network);
    network.loadInterstitial();
    network.loadRewarded();
    EXPECT_TRUE(heard.empty());
    // 0.9 seconds is just short of the latency; the next 0.1 completes it and both answers arrive
    // in the order of the requests.
    network.update(0.9f);
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(network.isInterstitialReady());
    network.update(0.1f);
    EXPECT_EQ(heard, (Heard{"inter ready house", "video ready house"}));
    EXPECT_TRUE(network.isInterstitialReady());
    EXPECT_TRUE(network.isRewardedReady());
}

TEST_F(HouseAdNetworkTest, TheFillRateDecidesEachLoad) {
    struct Case {
        float fillRate;
        std::vector<float> draws;  // one per load
        Heard expected;
    };
    // A load is filled when its draw is below the rate: at 0.5, a draw of 0.49 fills and 0.5 does
    // not. Rates of 0 and 1 are settled without a draw, so their scripts are empty.
    const Case cases[] = {
        {0, {}, {"inter fail no fill"}},
        {1, {}, {"inter ready house"}},
        {0.5f, {0.49f}, {"inter ready house"}},
        {0.5f, {0.5f}, {"inter fail no fill"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fillRate);
        ScriptedRandom draws(c.draws);
        settings.fillRate = c.fillRate;
        HouseAdNetwork network(draws, &presenter, settings);
        startQuietly(network);
        network.loadInterstitial();
        network.update(1);
        EXPECT_EQ(heard, c.expected);
        EXPECT_EQ(network.isInterstitialReady(), c.expected[0] == "inter ready house");
        // Proves that no extra number is taken, neither for a certain fill rate nor for a jitter
        // of 0.
        EXPECT_EQ(draws.used(), c.draws.size());
    }
}

TEST_F(HouseAdNetworkTest, LoadJitterIsDrawnFromTheRandomSource) {
    ScriptedRandom draws({0.5f});
    settings.loadJitter = 2;
    HouseAdNetwork network(draws, &presenter, settings);
    startQuietly(network);
    network.loadRewarded();
    // The wait is latency plus draw times jitter: 1 + 0.5 * 2 = 2 seconds, so 1.9 is still silent.
    network.update(1.9f);
    EXPECT_TRUE(heard.empty());
    network.update(0.1f);
    EXPECT_EQ(heard, Heard{"video ready house"});
}

TEST_F(HouseAdNetworkTest, LoadsBeforeTheStartFailAndOneRequestIsAnsweredOnce) {
    HouseAdNetwork network(random, &presenter, settings);
    listen(network);
    network.loadInterstitial();
    // The second request joins the one still waiting, so a single failure is heard for both.
    network.loadInterstitial();
    network.update(1);
    EXPECT_EQ(heard, Heard{"inter fail not initialised"});
}

TEST_F(HouseAdNetworkTest, ShowingWhatIsNotLoadedFailsBeforeShowReturns) {
    HouseAdNetwork network(random, &presenter, settings);
    startQuietly(network);
    network.showInterstitial();
    EXPECT_EQ(heard, Heard{"inter show failed no interstitial loaded"});
    network.showRewarded();
    EXPECT_EQ(heard.back(), "video show failed no rewarded video loaded");
    // Ten more seconds bring no late repeat of the failures.
    network.update(10);
    EXPECT_EQ(heard.size(), 2u);
    EXPECT_FALSE(presenter.showing());
}

TEST_F(HouseAdNetworkTest, ShowFailuresKeepTheLoadedAdvert) {
    settings.showsFail = true;
    HouseAdNetwork network(random, &presenter, settings);
    startLoaded(network);
    network.showInterstitial();
    // The first "show failed" is the prefix from the listener, the second is the network's own
    // error text.
    EXPECT_EQ(heard, Heard{"inter show failed show failed"});
    EXPECT_TRUE(network.isInterstitialReady());

    // Takes fresh settings, since the fixture's now make every show fail, and this case must fail
    // for lack of a presenter.
    HouseAdNetwork noScreen(random, nullptr, quickSettings());
    startLoaded(noScreen);
    noScreen.showRewarded();
    EXPECT_EQ(heard, Heard{"video show failed nowhere to show the advert card"});
}

TEST_F(HouseAdNetworkTest, AnInterstitialCardClosesAfterAFewSecondsAndIsUsedUp) {
    HouseAdNetwork network(random, &presenter, settings);
    startLoaded(network);
    network.showInterstitial();
    ASSERT_TRUE(presenter.showing());
    EXPECT_EQ(presenter.current().card(), (AdCard{AdKind::Interstitial, "house", 6, 3}));
    // The advert is spent as soon as it is shown, not when it is dismissed.
    EXPECT_FALSE(network.isInterstitialReady());
    network.update(0);
    EXPECT_EQ(heard, Heard{"inter shown"});

    // After 1 second closing is refused; after 1 + 2 = 3, the last number of the card, it is
    // accepted. Pressing the advert in between counts as a click and leaves the card open.
    presenter.update(1);
    EXPECT_FALSE(presenter.pressClose());
    presenter.pressAdvert();
    presenter.update(2);
    EXPECT_TRUE(presenter.pressClose());
    network.update(0);
    EXPECT_EQ(heard, (Heard{"inter shown", "inter clicked house", "inter dismissed"}));
}

TEST_F(HouseAdNetworkTest, ARewardedVideoCompletesOnlyAfterItsCountdown) {
    HouseAdNetwork network(random, &presenter, settings);
    startLoaded(network);
    network.showRewarded();
    network.update(0);
    presenter.update(14.9f);
    network.update(0);
    EXPECT_EQ(heard, Heard{"video shown"});
    // 14.9 + 0.1 reaches 15 seconds, where the video ends without a press. Completion is told
    // before dismissal, so a listener knows of the reward by the time the advert goes.
    presenter.update(0.1f);
    network.update(0);
    EXPECT_EQ(heard, (Heard{"video shown", "video completed", "video dismissed"}));
}

TEST_F(HouseAdNetworkTest, ARewardedVideoClosedEarlyGrantsNothing) {
    HouseAdNetwork network(random, &presenter, settings);
    startLoaded(network);
    network.showRewarded();
    presenter.update(10);
    ASSERT_TRUE(presenter.pressClose());
    network.update(0);
    // 10 + 10 seconds would pass the 15 second countdown if it still ran after the close.
    presenter.update(10);
    network.update(10);
    EXPECT_EQ(heard, (Heard{"video shown", "video dismissed"}));
    EXPECT_FALSE(network.isRewardedReady());
}

TEST_F(HouseAdNetworkTest, TheDismissCallbackMayReloadAndReplaceTheCallbacks) {
    HouseAdNetwork network(random, &presenter, settings);
    startLoaded(network);
    network.setInterstitialCallbacks({
        .ready = [this](const std::string&, double) { note("next ready"); },
        .dismissed =
            [&] {
                // Runs inside the very callback set it replaces, so the network must survive
                // losing that set during the call. The load's answer goes to the callbacks in
                // place when it arrives, not to those set when it was requested.
                network.loadInterstitial();
                network.setInterstitialCallbacks(
                    {.ready = [this](const std::string&, double) { note("replaced ready"); }});
            },
    });
    network.showInterstitial();
    // At 6 seconds the interstitial closes by itself. The update of 0 then runs the dismiss
    // callback, and the next second answers the reload.
    presenter.update(6);
    network.update(0);
    network.update(1);
    EXPECT_EQ(heard, Heard{"replaced ready"});
    EXPECT_TRUE(network.isInterstitialReady());
}

TEST_F(HouseAdNetworkTest, TheNetworkStandsStillWhileTheAppIsPaused) {
    HouseAdNetwork network(random, &presenter, settings);
    network.start({"app-a", "app-i", "inter-a", "inter-i", "video-a", "video-i", "1"});
    network.onPause();
    network.onStop();
    network.update(5);
    EXPECT_FALSE(network.isInitialized());
    // Starting again is not enough: time counts only after onResume, and neither 5 second update
    // is made up for.
    network.onStart();
    network.update(5);
    EXPECT_FALSE(network.isInitialized());
    network.onResume();
    network.update(0.5f);
    EXPECT_TRUE(network.isInitialized());
}

TEST_F(HouseAdNetworkTest, DestroyDropsEverythingInFlight) {
    HouseAdNetwork network(random, &presenter, settings);
    startLoaded(network);
    network.showRewarded();
    // At this point a video is on screen, an interstitial is loaded and another request is
    // waiting. The 15 and 5 seconds that follow would finish the video and answer the load, yet
    // nothing is heard and the loaded advert is gone too.
    network.loadInterstitial();
    network.onDestroy();
    presenter.update(15);
    network.update(5);
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(network.isInitialized());
    EXPECT_FALSE(network.isInterstitialReady());
}

}  // namespace
