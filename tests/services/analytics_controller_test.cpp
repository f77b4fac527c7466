// AnalyticsController: "START" from every analytics object, the two sentinels,
// the progression part rules and the event kinds passed through as sent, against
// the event recorder.

#include <functional>

#include "services_fixture.hpp"

namespace {

// Drives the controller through a real scene and compares what the recorder took down. A test
// calls analytics() once, which opens "Loader" and hands back the live controller with an emptied
// record; it then sends events and checks events() as a whole list, so an extra, missing or
// reordered event fails too. The table tests share one controller and clear the record before each
// row. The first and last tests differ: they look at the moment the controller comes to life, so
// they open the scene themselves or check the state before it.
class AnalyticsTest : public ServicesTest {
  protected:
    const std::vector<AnalyticsEvent>& events() const { return services.analytics.events(); }
    AnalyticsController& analytics() {
        open("Loader");
        // Opening the scene has already recorded a "START"; dropping it here lets the expected
        // lists name just the events a test sends.
        services.analytics.clear();
        return *AnalyticsController::Instance();
    }
};

TEST_F(AnalyticsTest, EveryAnalyticsObjectThatStartsInitialisesAndSendsStartAlsoACopyThatGoes) {
    open("Loader");
    AnalyticsController* first = AnalyticsController::Instance();
    EXPECT_EQ(services.analytics.designNames(), std::vector<std::string>{"START"});
    EXPECT_EQ(services.analytics.initializeCount(), 1);

    open("Screen");
    // open() has already stepped one frame. This second frame passes before the counts are read,
    // so they would also show a "START" repeated later.
    driver->step();
    EXPECT_EQ(services.analytics.designNames(), (std::vector<std::string>{"START", "START"}));
    EXPECT_EQ(services.analytics.initializeCount(), 2);
    // The copy sent its "START" and initialised, yet the instance is still the first object and
    // one component remains.
    EXPECT_EQ(AnalyticsController::Instance(), first);
    EXPECT_EQ(driver->engine().findComponents<AnalyticsController>().size(), 1u);
}

TEST_F(AnalyticsTest, ADesignValueOfMinusOneMeansNoValue) {
    AnalyticsController& a = analytics();
    a.SendDesignEvent("PrivacyPolicy:Accepted", -1);
    a.SendDesignEvent("Day Reward Taken", 0);
    a.SendDesignEvent("PlayerNameChange:Length", 7);
    // An empty optional and one holding 0.0f compare unequal, so the middle event fails if 0 is
    // ever taken for "no value" along with -1.
    const std::vector<AnalyticsEvent> expected = {
        DesignEvent{"PrivacyPolicy:Accepted", std::nullopt}, DesignEvent{"Day Reward Taken", 0.0f},
        DesignEvent{"PlayerNameChange:Length", 7.0f}};
    EXPECT_EQ(events(), expected);
}

TEST_F(AnalyticsTest, ProgressionPartsAndScore) {
    struct Case {
        std::string prog1, prog2, prog3;
        int32_t score;
        ProgressionEvent sent;
    };
    const auto Complete = ProgressionStatus::Complete;
    // Empty parts are dropped from the end, but kept when a later part is filled: "Normal Game",
    // "", "Round" stays three parts, so "Round" keeps its third place. A score of -1 becomes no
    // score, while 0 and -2 are sent as they are.
    const std::vector<Case> cases = {
        {"Normal Game",
         "Difficulty_3",
         "",
         -1,
         {Complete, {"Normal Game", "Difficulty_3"}, std::nullopt}},
        {"Normal Game", "", "", -1, {Complete, {"Normal Game"}, std::nullopt}},
        {"Normal Game", "", "Round", -1, {Complete, {"Normal Game", "", "Round"}, std::nullopt}},
        {"a", "b", "c", 0, {Complete, {"a", "b", "c"}, 0}},
        {"a", "b", "", 12, {Complete, {"a", "b"}, 12}},
        {"a", "", "", -2, {Complete, {"a"}, -2}},
    };
    AnalyticsController& a = analytics();
    for (const Case& c : cases) {
        services.analytics.clear();
        a.SendProgressionEvent(Complete, c.prog1, c.prog2, c.prog3, c.score);
        EXPECT_EQ(events(), std::vector<AnalyticsEvent>{c.sent})
            << c.prog1 << "|" << c.prog2 << "|" << c.prog3;
    }
}

// No screen sends these kinds yet; each must still reach the sink field for field,
// with no sentinel read into its values.
TEST_F(AnalyticsTest, BusinessResourceAndErrorEventsPassThroughUnchanged) {
    struct Case {
        const char* what;
        // The three kinds have senders with different parameters, so each row wraps its own call
        // and is given the controller when the loop runs.
        std::function<void(AnalyticsController&)> send;
        AnalyticsEvent sent;
    };
    // The rows with -1 and with empty strings matter most: unlike a design value or a score, an
    // amount of -1 must arrive as -1, and an empty text must stay an empty field.
    const std::vector<Case> cases = {
        {"business",
         [](AnalyticsController& a) {
             a.SendBusinessEvent("USD", 199, "theme", "theme_3", "store");
         },
         BusinessEvent{"USD", 199, "theme", "theme_3", "store"}},
        {"business, amount -1",
         [](AnalyticsController& a) { a.SendBusinessEvent("gold", -1, "", "undo", ""); },
         BusinessEvent{"gold", -1, "", "undo", ""}},
        {"resource sink",
         [](AnalyticsController& a) {
             a.SendResourcesEvent(ResourceFlow::Sink, "gold", 12.5f, "undo", "undo_1");
         },
         ResourceEvent{ResourceFlow::Sink, "gold", 12.5f, "undo", "undo_1"}},
        {"resource source, amount -1",
         [](AnalyticsController& a) {
             a.SendResourcesEvent(ResourceFlow::Source, "gold", -1.0f, "daily", "day_7");
         },
         ResourceEvent{ResourceFlow::Source, "gold", -1.0f, "daily", "day_7"}},
        {"error",
         [](AnalyticsController& a) {
             a.SendErrorEvent(ErrorSeverity::Critical, "save file unreadable");
         },
         ErrorEvent{ErrorSeverity::Critical, "save file unreadable"}},
        {"error, empty message",
         [](AnalyticsController& a) { a.SendErrorEvent(ErrorSeverity::Debug, ""); },
         ErrorEvent{ErrorSeverity::Debug, ""}},
    };
    AnalyticsController& a = analytics();
    for (const Case& c : cases) {
        services.analytics.clear();
        c.send(a);
        EXPECT_EQ(events(), std::vector<AnalyticsEvent>{c.sent}) << c.what;
    }
}

TEST_F(AnalyticsTest, DirectSendersReachTheSdkOfTheInstanceAndNothingWithoutOne) {
    // The fixture registers its scenes but loads none, so no controller exists yet. This check has
    // to come before analytics().
    EXPECT_EQ(AnalyticsController::Sdk(), nullptr);
    analytics();
    // Stops the test here on null, since the next line dereferences the pointer.
    ASSERT_NE(AnalyticsController::Sdk(), nullptr);
    AnalyticsController::Sdk()->designEvent("Undone");
    EXPECT_EQ(events(), (std::vector<AnalyticsEvent>{DesignEvent{"Undone", std::nullopt}}));
}

}  // namespace
