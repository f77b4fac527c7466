/*
 * Checks the scripted ad mediation, a test double that records the calls made to it by name and
 * answers only when a test tells it to. A test registers callbacks, makes the calls the game would
 * make, then fires the answers by hand; no time passes and no update is needed.
 */
#include <gtest/gtest.h>

#include "platform/services/scripted_ad_mediation.hpp"

namespace {

using Calls = std::vector<std::string>;

TEST(ScriptedAdMediation, RecordsEveryCallInOrder) {
    ScriptedAdMediation sdk;
    sdk.start({"app-a", "app-i", "inter-a", "inter-i", "video-a", "video-i", "1"});
    // Queries are recorded as well, so this check adds its own entry to the expected list.
    EXPECT_FALSE(sdk.isInitialized());
    sdk.setInterstitialCallbacks({});
    sdk.loadInterstitial();
    sdk.onPause();
    sdk.onStop();
    EXPECT_EQ(sdk.calls(), (Calls{"start", "isInitialized", "setInterstitialCallbacks",
                                  "loadInterstitial", "onPause", "onStop"}));
    EXPECT_EQ(sdk.count("loadInterstitial"), 1);
    EXPECT_EQ(sdk.starts(), std::vector<AdConfig>{(AdConfig{"app-a", "app-i", "inter-a", "inter-i",
                                                            "video-a", "video-i", "1"})});
}

TEST(ScriptedAdMediation, TheTestDecidesWhenTheStartCompletes) {
    ScriptedAdMediation later;
    later.start({});
    EXPECT_FALSE(later.isInitialized());
    later.completeStart();
    EXPECT_TRUE(later.isInitialized());

    ScriptedAdMediation atOnce;
    // Has to be set before start, which reads it to decide whether to complete within the call.
    atOnce.startCompletesAtOnce = true;
    atOnce.start({});
    EXPECT_TRUE(atOnce.isInitialized());
}

TEST(ScriptedAdMediation, FiredCallbacksReachTheGameAndMoveTheReadyFlags) {
    ScriptedAdMediation sdk;
    std::vector<std::string> heard;
    RewardedCallbacks callbacks;
    callbacks.ready = [&](const std::string& name, double) { heard.push_back("ready " + name); };
    callbacks.completed = [&] { heard.push_back("completed"); };
    callbacks.dismissed = [&] { heard.push_back("dismissed"); };
    callbacks.showFailed = [&](const std::string&) { heard.push_back("show failed"); };
    sdk.setRewardedCallbacks(callbacks);

    // Nothing is ready yet, so this show fails at once. Firing ready raises the flag, and the
    // second show lowers it again without a failure.
    sdk.showRewarded();
    sdk.fireRewardedReady();
    EXPECT_TRUE(sdk.isRewardedReady());
    sdk.showRewarded();
    EXPECT_FALSE(sdk.isRewardedReady());
    sdk.fireRewardedCompleted();
    sdk.fireRewardedDismissed();
    EXPECT_EQ(heard, (Calls{"show failed", "ready scripted", "completed", "dismissed"}));
}

TEST(ScriptedAdMediation, FiringACallbackThatWasNeverRegisteredThrows) {
    ScriptedAdMediation sdk;
    EXPECT_THROW(sdk.fireInterstitialReady(), std::logic_error);
    EXPECT_THROW(sdk.fireGdprApplicable(true), std::logic_error);
    // Registering an empty set is not enough: the single callback being fired must be filled in,
    // or firing it throws.
    sdk.setRewardedCallbacks({});
    EXPECT_THROW(sdk.fireRewardedShown(), std::logic_error);
}

}  // namespace
