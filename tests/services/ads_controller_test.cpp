// AdsController over the scripted SDK: starting with the consent, the 2-second
// checks and the bounded retries, the possibility draw, the callbacks of both
// kinds of advert and the life cycle.

#include <functional>

#include "platform/random.hpp"
#include "platform/services/ad_account.hpp"
#include "services_fixture.hpp"

namespace {

// Plays the advert SDK by hand: a test opens scenes, fires the SDK's callbacks, steps the clock
// and then compares recorded calls, log lines, rewards and button states. Opening a screen with
// advert buttons makes a start attempt, a started SDK is asked for one advert of each kind, and
// ready, failed and closed adverts lead to buttons, retries and callbacks. The scripted SDK's
// record of calls grows through a test, so the expected counts are totals since its beginning,
// unless the test clears the record first.
class AdsTest : public ServicesTest {
  protected:
    // The loader, then a screen with advert buttons, whose Init makes the first
    // start attempt; the SDK starts at once unless the test says otherwise.
    void startAds(bool startsAtOnce = true) {
        // Set before any scene opens, because the second one already makes the start attempt that
        // reads it.
        services.ads.startCompletesAtOnce = startsAtOnce;
        open("Loader");
        open("Screen");
    }
    // The record belongs to the fixture's services and outlasts a relaunch: the consent test finds
    // the starts of both launches in it.
    ScriptedAdMediation& sdk() { return services.ads; }
};

TEST_F(AdsTest, TheFirstInitStartsTheSdkAndLoadsBothKinds) {
    startAds();
    EXPECT_EQ(sdk().count("start"), 1);
    EXPECT_EQ(sdk().count("loadInterstitial"), 1);
    EXPECT_EQ(sdk().count("loadRewarded"), 1);
    EXPECT_EQ(sandbox.logCount("Beginning of Initilize False"), 1);
    EXPECT_EQ(sandbox.logCount("Inside of Initilize IF Condition True"), 1);
}

// A privacy decision taken after the start reaches the SDK at the next launch.
TEST_F(AdsTest, TheConsentIsReadOnlyByAStartAttempt) {
    startAds();
    // The choice changes after the SDK has started. Opening the screen again makes no second
    // start, so the one recorded configuration still holds consent "0"; only the start after the
    // relaunch carries "1".
    live.store.ShowPersonalizedAds = true;
    open("Screen");
    ASSERT_EQ(sdk().starts().size(), 1u);
    EXPECT_EQ(sdk().starts()[0].userConsent, "0");
    EXPECT_EQ(sdk().starts()[0], buildAdConfig("0")) << "the build's account";

    relaunch();
    startAds();
    ASSERT_EQ(sdk().starts().size(), 2u);
    EXPECT_EQ(sdk().starts()[1].userConsent, "1");
}

// The attempt by Init counts as the first of the six, so five checks may follow it. The steps of
// 1.9 and 0.2 seconds put the first check between 1.9 and 2.1 seconds.
TEST_F(AdsTest, AnUnfinishedStartIsCheckedEveryTwoSecondsSixAttemptsInAllUntilInit) {
    startAds(/*startsAtOnce=*/false);
    EXPECT_EQ(sdk().count("start"), 1);
    EXPECT_EQ(sandbox.logCount("Beginning of Initilize False"), 1);
    stepSeconds(1.9f);
    EXPECT_EQ(sdk().count("start"), 1);
    stepSeconds(0.2f);
    EXPECT_EQ(sdk().count("start"), 2);
    EXPECT_EQ(sandbox.logCount("Checking init"), 1);
    // Long enough for 15 checks at one every two seconds, so a total of 6 shows the limit and not
    // a lack of time.
    stepSeconds(30);
    EXPECT_EQ(sdk().count("start"), 6);
    EXPECT_EQ(sdk().count("loadInterstitial"), 0);

    open("Screen");  // a screen with advert buttons resets the count
    EXPECT_EQ(sdk().count("start"), 7);
}

// The check that notices the finished start calls start once more, which makes the total 2. The
// further ten seconds would raise it if the checks went on after the adverts were requested.
TEST_F(AdsTest, AStartThatFinishesLateIsNoticedByTheNextCheck) {
    startAds(/*startsAtOnce=*/false);
    sdk().completeStart();
    stepSeconds(2.1f);
    EXPECT_EQ(sdk().count("loadInterstitial"), 1);
    EXPECT_EQ(sdk().count("loadRewarded"), 1);
    stepSeconds(10);
    EXPECT_EQ(sdk().count("start"), 2);
}

// Each kind: five failed requests in a row, then silence until Init.
struct RetryCase {
    // Becomes the suffix of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    // The name under which the scripted SDK records this kind's request, as passed to count().
    const char* loadCall;
    std::function<void(ScriptedAdMediation&)> fail;
    std::function<void(ScriptedAdMediation&)> ready;
};

class AdsRetryTest : public AdsTest, public ::testing::WithParamInterface<RetryCase> {};

// Init makes request 1 and each of the first four failures leads to another about two seconds
// later, giving 5. The fifth failure leads to none: the count stays at 5 through the next ten
// seconds, and opening a screen with buttons brings the sixth.
TEST_P(AdsRetryTest, FiveFailedLoadsInARowStopRequestsUntilInitResetsTheCount) {
    const RetryCase& c = GetParam();
    startAds();
    for (int request = 1; request <= 5; ++request) {
        EXPECT_EQ(sdk().count(c.loadCall), request);
        c.fail(sdk());
        stepSeconds(1.9f);
        EXPECT_EQ(sdk().count(c.loadCall), request);
        stepSeconds(0.2f);
    }
    stepSeconds(10);
    EXPECT_EQ(sdk().count(c.loadCall), 5);

    open("Screen");
    EXPECT_EQ(sdk().count(c.loadCall), 6);
}

// Four failures use up all but one of the five allowed. Had the ready advert not cleared them, the
// failure after it would be the fifth in a row and the count would stay at 5 instead of reaching
// 6.
TEST_P(AdsRetryTest, AReadyAdvertStartsTheCountAfresh) {
    const RetryCase& c = GetParam();
    startAds();
    for (int i = 0; i < 4; ++i) {
        c.fail(sdk());
        stepSeconds(2.1f);
    }
    c.ready(sdk());  // the fifth request succeeded
    EXPECT_EQ(sdk().count(c.loadCall), 5);
    c.fail(sdk());  // a later failure (as after a show) is retried again
    stepSeconds(2.1f);
    EXPECT_EQ(sdk().count(c.loadCall), 6);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, AdsRetryTest,
    ::testing::Values(RetryCase{"Interstitial", "loadInterstitial",
                                [](ScriptedAdMediation& s) { s.fireInterstitialFail("no fill"); },
                                [](ScriptedAdMediation& s) { s.fireInterstitialReady(); }},
                      RetryCase{"Rewarded", "loadRewarded",
                                [](ScriptedAdMediation& s) { s.fireRewardedFail("no fill"); },
                                [](ScriptedAdMediation& s) { s.fireRewardedReady(); }}),
    [](const auto& param) { return std::string(param.param.name); });

// r = floor(value * 100), drawn only when an interstitial is ready.
struct PossibilityCase {
    int possibility;
    float draw;
    bool shown;
};

class ShowInterTest : public AdsTest, public ::testing::WithParamInterface<PossibilityCase> {};

// A shown advert leaves the callback count at 0 because the test never closes it; a skipped one
// has run the callback by the time ShowInter returns.
TEST_P(ShowInterTest, ShowsAReadyInterstitialWhenTheDrawIsAtMostThePossibility) {
    const PossibilityCase& c = GetParam();
    startAds();
    sdk().fireInterstitialReady();
    // Holds a single value and is installed after the start, so nothing drawn while the scenes
    // open can use it up.
    ScriptedRandom random({c.draw});
    driver->engine().setRandom(&random);

    int callbacks = 0;
    ads().ShowInter(c.possibility, [&] { ++callbacks; });
    EXPECT_EQ(random.used(), 1u);
    EXPECT_EQ(sdk().count("showInterstitial"), c.shown ? 1 : 0);
    EXPECT_EQ(callbacks, c.shown ? 0 : 1) << "a skipped advert lets the player go on at once";
    EXPECT_EQ(sandbox.logCount(c.shown ? "ShowInterstitial Inter loaded"
                                       : "ShowInterstitial Inter loaded but not poss"),
              1);
    // The engine holds a pointer to a local object, so it is taken back before that object goes
    // out of scope. The checks above are EXPECT, not ASSERT, so that a failed one still reaches
    // this line.
    driver->engine().setRandom(nullptr);
}

// With possibility 50, a draw of 0.505 gives 50 and shows the advert, while 0.515 gives 51 and
// skips it. Possibility 0 still shows on a draw of 0, and only a negative one refuses even that.
// The row of 99 with 1.0 expects a show, so the top of the range must not come out above 99.
INSTANTIATE_TEST_SUITE_P(
    Draws, ShowInterTest,
    ::testing::Values(PossibilityCase{100, 0.995f, true}, PossibilityCase{100, 1.0f, true},
                      PossibilityCase{99, 1.0f, true}, PossibilityCase{0, 0.0f, true},
                      PossibilityCase{0, 0.015f, false}, PossibilityCase{50, 0.505f, true},
                      PossibilityCase{50, 0.515f, false}, PossibilityCase{-1, 0.0f, false}));

TEST_F(AdsTest, WithNoInterstitialReadyTheCallbackRunsAtOnceWithoutADraw) {
    startAds();
    ScriptedRandom noDraws({});
    driver->engine().setRandom(&noDraws);
    int callbacks = 0;
    // A possibility of 100 lets every draw pass, so the callback can only come from the advert not
    // being ready.
    ads().ShowInter(100, [&] { ++callbacks; });
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(sdk().count("showInterstitial"), 0);
    EXPECT_EQ(sandbox.logCount("inter not ready"), 1);
    driver->engine().setRandom(nullptr);
}

TEST_F(AdsTest, AClosedInterstitialRunsItsCallbackOnceAfterRequestingTheNext) {
    startAds();
    sdk().fireInterstitialReady();
    int callbacks = 0;
    // Holds the number of requests at the moment of the callback, with -1 meaning it never ran. A
    // value of 2, Init's request and the one made on closing, proves that the next advert was
    // requested first.
    int loadsWhenCalledBack = -1;
    ads().ShowInter(100, [&] {
        ++callbacks;
        loadsWhenCalledBack = sdk().count("loadInterstitial");
    });
    sdk().fireInterstitialShown();
    stepSeconds(1);
    EXPECT_EQ(callbacks, 0);
    sdk().fireInterstitialDismissed();
    stepSeconds(1);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(loadsWhenCalledBack, 2);
}

// The buttons stay enabled after the video closes even though the next one has only been
// requested. Closing early, in the next test, disables them.
TEST_F(AdsTest, AWatchedUndoVideoCreditsOnceKeepsTheButtonsAndRequestsTheNext) {
    startAds();
    EXPECT_FALSE(anyButtonInteractable());
    sdk().fireRewardedReady();
    EXPECT_TRUE(buttonsInteractable());

    driver->tapOn("WatchButton");
    driver->step(2);
    EXPECT_EQ(sdk().count("showRewarded"), 1);
    sdk().fireRewardedShown();
    sdk().fireRewardedCompleted();
    EXPECT_EQ(receiver.rewards, 1) << "the reward comes on complete";
    sdk().fireRewardedDismissed();
    EXPECT_EQ(receiver.rewards, 1);
    EXPECT_TRUE(buttonsInteractable());
    EXPECT_EQ(sdk().count("loadRewarded"), 2);
    EXPECT_EQ(sandbox.logCount("DisableButtons"), 0);
}

TEST_F(AdsTest, AnUndoVideoClosedEarlyGrantsNothingAndDisablesTheButtonsUntilTheNextIsReady) {
    startAds();
    sdk().fireRewardedReady();
    // Calls the button's handler directly; the tap itself is covered by the test above.
    reward->UndoRewardedPressed();
    sdk().fireRewardedShown();
    sdk().fireRewardedDismissed();
    EXPECT_EQ(receiver.rewards, 0);
    EXPECT_FALSE(anyButtonInteractable());
    EXPECT_EQ(sdk().count("loadRewarded"), 2);

    sdk().fireRewardedReady();
    EXPECT_TRUE(buttonsInteractable());
}

TEST_F(AdsTest, PressingWithNoVideoReadyDoesNothing) {
    startAds();
    // The buttons are not interactable before a video is ready, so the handler is called directly
    // to get past them.
    reward->UndoRewardedPressed();
    EXPECT_EQ(sdk().count("showRewarded"), 0);
    EXPECT_EQ(receiver.rewards, 0);
}

// The match screen has ended (its controller is gone) when a late completion
// arrives: nothing is credited and nothing crashes.
TEST_F(AdsTest, AVideoThatCompletesAfterItsScreenEndedCreditsNothing) {
    startAds();
    sdk().fireRewardedReady();
    reward->UndoRewardedPressed();
    // Ends the screen that reward belongs to, so reward must not be used from here on. Only the
    // receiver is still read.
    open("Loader");
    sdk().fireRewardedCompleted();
    sdk().fireRewardedDismissed();
    EXPECT_EQ(receiver.rewards, 0);
}

// No ready callback fires after the new screen opens, so it has to ask for the present state. Both
// request counts stay at 1 because an advert that is ready is not requested again.
TEST_F(AdsTest, AButtonScreenStartingFindsAReadyVideoAndEnablesItsButtons) {
    startAds();
    sdk().fireRewardedReady();
    sdk().fireInterstitialReady();
    open("Screen");
    EXPECT_TRUE(buttonsInteractable());
    EXPECT_EQ(sdk().count("loadRewarded"), 1);
    EXPECT_EQ(sdk().count("loadInterstitial"), 1);
}

TEST_F(AdsTest, ASecondAdsControllerIsDestroyedAndTheFirstKeepsItsState) {
    startAds();
    AdsController* first = AdsController::Instance();
    sdk().fireRewardedReady();
    open("Screen");
    EXPECT_EQ(AdsController::Instance(), first);
    EXPECT_EQ(driver->engine().findComponents<AdsController>().size(), 1u);
    EXPECT_EQ(sdk().count("start"), 1) << "the kept controller is started already";
    // A subscription left behind by the ended screen would make this 2.
    EXPECT_EQ(first->EnableButtons.size(), 1u) << "only the live screen is subscribed";
    EXPECT_TRUE(buttonsInteractable());
}

// One event of the application's life, the SDK's state before it and the exact calls expected, in
// order.
struct LifeCycleCase {
    bool initialised;
    std::function<void(engine::HeadlessDriver&)> act;
    std::vector<std::string> calls;
};

// Pause and resume first ask whether the SDK is started and go no further if it is not; quitting
// passes on onDestroy without asking.
TEST_F(AdsTest, TheLifeCycleReachesAStartedSdk) {
    const std::vector<LifeCycleCase> cases = {
        {true,
         [](engine::HeadlessDriver& d) { d.pause(); },
         {"isInitialized", "onPause", "onStop"}},
        {true,
         [](engine::HeadlessDriver& d) { d.resume(); },
         {"isInitialized", "onStart", "onResume"}},
        {false, [](engine::HeadlessDriver& d) { d.pause(); }, {"isInitialized"}},
        {false, [](engine::HeadlessDriver& d) { d.resume(); }, {"isInitialized"}},
        {false, [](engine::HeadlessDriver& d) { d.engine().applicationQuit(); }, {"onDestroy"}},
    };
    open("Loader");
    for (const LifeCycleCase& c : cases) {
        // The cases share one controller and one SDK, so each sets the state it needs: onDestroy
        // takes the SDK back to not started after the earlier cases.
        if (c.initialised)
            sdk().completeStart();
        else
            sdk().onDestroy();
        // Setting the state is itself recorded, so the record is emptied just before the event
        // under test.
        sdk().clearCalls();
        c.act(*driver);
        EXPECT_EQ(sdk().calls(), c.calls);
    }
}

// Time is not stepped after the two failures, so no retry falls due and the request lines appear
// once each.
TEST_F(AdsTest, SdkCallbacksWriteTheirLogLines) {
    startAds();
    sdk().fireGdprApplicable(true);
    sdk().fireInterstitialFail("timeout");
    sdk().fireRewardedFail("no fill");
    sdk().fireInterstitialReady("house");
    sdk().fireRewardedReady("house");
    for (const char* line :
         {"isGDPRApplicable True", "OnInterstitialFail: timeout", "OnVideoFail:no fill",
          "OnInterstitialReady NETWORK:house", "OnVideoReady NETWORK:house", "EnableButtons",
          "LoadInter", "LoadRewarded", "Beginning of Initilize False"})
        EXPECT_EQ(sandbox.logCount(line), 1) << line;
}

// A click on a showing advert is only logged: the advert stays up, nothing is
// requested and the player's way on waits for the advert to close.
TEST_F(AdsTest, AClickOnEitherAdvertIsOnlyLogged) {
    startAds();
    sdk().fireInterstitialReady("house");
    sdk().fireRewardedReady("house");
    int interstitialCallbacks = 0;
    ads().ShowInter(100, [&] { ++interstitialCallbacks; });
    sdk().fireInterstitialShown();
    // Drops the calls made by starting and showing, so that anything recorded afterwards would
    // come from the clicks.
    sdk().clearCalls();
    sdk().fireInterstitialClicked("house");
    sdk().fireRewardedClicked("house");
    // Longer than the two-second retry delay, so a request put off by a click would show up too.
    stepSeconds(3);
    EXPECT_EQ(sandbox.logCount("OnInterstitialClick"), 1);
    EXPECT_EQ(sandbox.logCount("OnVideoClick"), 1);
    EXPECT_EQ(sdk().calls(), std::vector<std::string>{});
    EXPECT_EQ(interstitialCallbacks, 0);
    sdk().fireInterstitialDismissed();
    EXPECT_EQ(interstitialCallbacks, 1);
}

}  // namespace
