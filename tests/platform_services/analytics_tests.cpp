/*
 * Checks how game events become lines of JSON and come back. The first tests take single lines
 * through analyticsLine() and parseAnalyticsLine(), including names that would upset the format
 * and lines that have to be refused. The next ones let a sink append to a real file, with a clock
 * the test sets, and read the whole log back. The last one feeds a recorder that keeps events in
 * memory and drops malformed ones.
 */
#include <gtest/gtest.h>

#include "platform/services/analytics_json_lines.hpp"
#include "platform/services/analytics_recorder.hpp"
#include "service_fixtures.hpp"

namespace {

// One tick is 100 nanoseconds, so the seven decimals of the written time hold it exactly. Ticks
// count from the start of year 1.
constexpr uint64_t kTicksPerSecond = 10'000'000;

// 2024-05-01 21:04:05.1234567 local time.
constexpr uint64_t kMayEvening =
    ((739006ULL * 86400 + 21 * 3600 + 4 * 60 + 5) * kTicksPerSecond) + 1234567;

// One of each kind and shape the game sends or may send.
const std::vector<AnalyticsEvent> kEveryShape = {
    DesignEvent{"START", std::nullopt},
    DesignEvent{"Day Reward Taken", 0.0f},
    DesignEvent{"PlayerNameChange:Length", 0.1f},
    ProgressionEvent{ProgressionStatus::Start, {"Normal Game"}, std::nullopt},
    ProgressionEvent{ProgressionStatus::Complete, {"Normal Game", "Difficulty_11"}, std::nullopt},
    ProgressionEvent{ProgressionStatus::Fail, {"a", "", "c"}, 0},
    ProgressionEvent{ProgressionStatus::Fail, {"a"}, -2147483647 - 1},
    BusinessEvent{"USD", 199, "theme", "theme_3", "store"},
    ResourceEvent{ResourceFlow::Sink, "gold", 12.5f, "undo", "undo_1"},
    ResourceEvent{ResourceFlow::Source, "gold", 3e38f, "daily", "day_7"},
    ErrorEvent{ErrorSeverity::Critical, "save file unreadable"},
};

TEST(AnalyticsLine, EveryShapeReadsBackAsItWasWritten) {
    uint64_t ticks = kMayEvening;
    for (const AnalyticsEvent& event : kEveryShape) {
        // Each event gets its own tick, so a line that lost or rounded its time would not compare
        // equal.
        const TimedAnalyticsEvent timed{ticks++, event};
        const std::string line = analyticsLine(timed);
        // Equality is exact, also for 0.1f, for 3e38f near the top of the float range and for the
        // lowest int. An absent value must not come back as 0 either.
        EXPECT_EQ(parseAnalyticsLine(line), timed) << line;
    }
}

TEST(AnalyticsLine, AbsentValueAndScoreAreLeftOutNotWrittenAsNumbers) {
    EXPECT_EQ(analyticsJson(DesignEvent{"START", std::nullopt}),
              R"({"kind":"design","name":"START"})");
    // A value of 0 is still a value and is written, unlike the absent one above.
    EXPECT_EQ(analyticsJson(DesignEvent{"Day Reward Taken", 0.0f}),
              R"({"kind":"design","name":"Day Reward Taken","value":0.0})");
    EXPECT_EQ(analyticsJson(
                  ProgressionEvent{ProgressionStatus::Start, {"Normal Game", "Difficulty_3"}, {}}),
              R"({"kind":"progression","status":"start","parts":["Normal Game","Difficulty_3"]})");
    // Written with the shortest digits that give the same float. Widened to double first, it would
    // read 0.10000000149011612.
    EXPECT_EQ(analyticsJson(DesignEvent{"x", 0.1f}), R"({"kind":"design","name":"x","value":0.1})");
}

TEST(AnalyticsLine, TimeIsWrittenAsLocalDateAndTicks) {
    struct Case {
        uint64_t ticks;
        const char* text;
    };
    // The zero tick, a time with a fraction, and the last second of a leap day in a year divisible
    // by 400.
    const Case cases[] = {
        {0, "0001-01-01T00:00:00.0000000"},
        {kMayEvening, "2024-05-01T21:04:05.1234567"},
        {(730178ULL * 86400 + 86399) * kTicksPerSecond, "2000-02-29T23:59:59.0000000"},
    };
    for (const Case& c : cases) {
        const std::string line = analyticsLine({c.ticks, DesignEvent{"START", {}}});
        // Searching backwards from position 0 can match only at the start, so this asks whether
        // the line begins with the text. The rest of the line is left to the other tests.
        EXPECT_EQ(line.rfind(std::string(R"({"time":")") + c.text + R"(","ticks":)" +
                                 std::to_string(c.ticks),
                             0),
                  0u)
            << line;
    }
}

TEST(AnalyticsLine, NamesAreDataAndNeverBreakTheLine) {
    const std::string names[] = {
        "quote \" and backslash \\",
        "line\nbreak\r\tand\x01control",
        R"(x"},{"kind":"design","name":"FORGED)",
        "Level_Up:12 \xC3\xA9\xE2\x9C\x93",  // é ✓
        "",
    };
    // The third name holds the very characters that would close this object and open another one.
    // They have to come back as part of the name.
    for (const std::string& name : names) {
        const TimedAnalyticsEvent timed{1, DesignEvent{name, std::nullopt}};
        const std::string line = analyticsLine(timed);
        // The log holds one event per line, so a raw line break inside a name would cut the event
        // in two. It has to be written as an escape.
        EXPECT_EQ(line.find('\n'), std::string::npos);
        EXPECT_EQ(line.find('\r'), std::string::npos);
        EXPECT_EQ(parseAnalyticsLine(line), timed) << line;
    }
}

TEST(AnalyticsLine, BytesThatAreNotUtf8BecomeReplacementCharacters) {
    // FF cannot occur in UTF-8, and C3 starts a two-byte character that the following space does
    // not complete. Each bad byte becomes its own U+FFFD, and the text around them stays.
    const std::string line = analyticsLine({1, DesignEvent{"bad \xFF\xC3 name", std::nullopt}});
    auto back = parseAnalyticsLine(line);
    ASSERT_TRUE(back);
    EXPECT_EQ(std::get<DesignEvent>(back->event).name, "bad \xEF\xBF\xBD\xEF\xBF\xBD name");
}

TEST(AnalyticsLine, LinesThisSinkDoesNotWriteAreRejected) {
    const char* lines[] = {
        "",
        "not json",
        "[1,2]",
        R"({"ticks":1,"name":"START"})",
        R"({"ticks":1,"kind":"purchase","name":"START"})",
        R"({"ticks":-1,"kind":"design","name":"START"})",
        R"({"ticks":1,"kind":"design","name":7})",
        R"({"ticks":1,"kind":"design","name":"x","value":"1"})",
        R"({"ticks":1,"kind":"design","name":"x","value":1e300})",
        R"({"ticks":1,"kind":"progression","status":"start","parts":[]})",
        R"({"ticks":1,"kind":"progression","status":"start","parts":["a","b","c","d"]})",
        R"({"ticks":1,"kind":"progression","status":"paused","parts":["a"]})",
        R"({"ticks":1,"kind":"progression","status":"start","parts":["a"],"score":1.5})",
        R"({"ticks":1,"kind":"progression","status":"start","parts":["a"],"score":4294967296})",
        R"({"ticks":1,"kind":"business","currency":"USD","amount":1})",
        R"({"ticks":1,"kind":"resource","flow":"up","currency":"g","amount":1,"itemType":"a","itemId":"b"})",
        R"({"ticks":1,"kind":"error","severity":"error"})",
    };
    // Besides missing fields and unknown words, the list covers numbers that do not fit: negative
    // ticks, 1e300 for a float, a fractional score, and 4294967296, which would wrap to 0 in 32
    // bits. A progression takes one to three parts, so none and four are both refused.
    for (const char* line : lines) EXPECT_FALSE(parseAnalyticsLine(line)) << line;
}

class JsonLinesAnalyticsTest : public ::testing::Test {
  protected:
    TempFolder folder;
    LogCapture log;
    uint64_t now = kMayEvening;
    // Reads now at the moment of each call, so a test moves time simply by changing now, even
    // after the sink was built.
    JsonLinesAnalytics::Clock clock() {
        return [this] { return now; };
    }
};

TEST_F(JsonLinesAnalyticsTest, EachSendAppendsOneTimedLine) {
    const std::string path = folder.file("analytics.jsonl");
    {
        // Lives in its own block so that it is gone before the second sink opens the same file.
        JsonLinesAnalytics sink(path, clock());
        sink.initialize();
        sink.designEvent("START");
        now += kTicksPerSecond;
        sink.progressionEvent(ProgressionStatus::Complete, {"Normal Game", "Difficulty_4"});
    }
    {
        // A second run appends instead of starting the file over.
        JsonLinesAnalytics sink(path, clock());
        now += kTicksPerSecond;
        // Sent without initialize() on this second sink, and still written.
        sink.designEvent("Day Reward Taken", 3);
    }
    const std::vector<TimedAnalyticsEvent> expected = {
        {kMayEvening, DesignEvent{"START", {}}},
        {kMayEvening + kTicksPerSecond,
         ProgressionEvent{ProgressionStatus::Complete, {"Normal Game", "Difficulty_4"}, {}}},
        {kMayEvening + 2 * kTicksPerSecond, DesignEvent{"Day Reward Taken", 3.0f}},
    };
    EXPECT_EQ(readAnalyticsLog(path), expected);
    const std::string text = readFile(path);
    // Three line ends for three events: the last line is finished too, so the next run starts on a
    // fresh one.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3);
}

TEST_F(JsonLinesAnalyticsTest, UnreadableLinesOfALogAreSkippedAndCounted) {
    const std::string path = folder.file("analytics.jsonl");
    // Between the two good lines stand a torn one and an empty one. The report counts 1, so empty
    // lines are passed over without being counted.
    writeFile(path, analyticsLine({5, DesignEvent{"START", {}}}) + "\n{torn\n\n" +
                        analyticsLine({6, ErrorEvent{ErrorSeverity::Info, "m"}}) + "\n");
    const std::vector<TimedAnalyticsEvent> expected = {{5, DesignEvent{"START", {}}},
                                                       {6, ErrorEvent{ErrorSeverity::Info, "m"}}};
    EXPECT_EQ(readAnalyticsLog(path), expected);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("skipped 1 unreadable"), std::string::npos);
}

TEST_F(JsonLinesAnalyticsTest, AFolderThatCannotBeWrittenCostsOneLogLineAndNoCrash) {
    // The folder "missing" does not exist, so the file cannot be opened.
    JsonLinesAnalytics sink(folder.file("missing/analytics.jsonl"), clock());
    sink.initialize();
    sink.designEvent("START");
    sink.designEvent("OpenHelp");
    // One line for initialize() and both sends together: the failure is reported once and not per
    // event.
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST(AnalyticsRecorder, KeepsEveryWellFormedEventInOrder) {
    // Created before the recorder is used, so that it catches the complaints about the refused
    // events.
    LogCapture log;
    AnalyticsRecorder recorder;
    recorder.initialize();
    recorder.designEvent("START");
    recorder.progressionEvent(ProgressionStatus::Start, {"Normal Game", "Difficulty_0"});
    recorder.progressionEvent(ProgressionStatus::Start, {});
    recorder.progressionEvent(ProgressionStatus::Start, {"a", "b", "c", "d"});
    // An empty part in the middle is kept; what counts is the number of parts, from one to three.
    recorder.progressionEvent(ProgressionStatus::Fail, {"a", "", "c"}, 7);
    recorder.designEvent("Day Reward Taken", 2);
    recorder.businessEvent("USD", 99, "theme", "t1", "store");
    recorder.resourceEvent(ResourceFlow::Source, "gold", 50, "daily", "day_2");
    recorder.errorEvent(ErrorSeverity::Warning, "late");

    const std::vector<AnalyticsEvent> expected = {
        DesignEvent{"START", {}},
        ProgressionEvent{ProgressionStatus::Start, {"Normal Game", "Difficulty_0"}, {}},
        ProgressionEvent{ProgressionStatus::Fail, {"a", "", "c"}, 7},
        DesignEvent{"Day Reward Taken", 2.0f},
        BusinessEvent{"USD", 99, "theme", "t1", "store"},
        ResourceEvent{ResourceFlow::Source, "gold", 50, "daily", "day_2"},
        ErrorEvent{ErrorSeverity::Warning, "late"},
    };
    EXPECT_EQ(recorder.events(), expected);
    // Lists the design events alone, in the order they were sent; the other kinds are left out.
    EXPECT_EQ(recorder.designNames(), (std::vector<std::string>{"START", "Day Reward Taken"}));
    EXPECT_EQ(recorder.initializeCount(), 1);
    EXPECT_EQ(log.lines().size(), 2u);  // the two malformed progression events
}

}  // namespace
