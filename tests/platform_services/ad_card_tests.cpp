/*
 * Drives an ad card's countdown by itself and then through a presenter that draws nothing, with
 * time passed in by hand so that no test waits. A card is shown together with two reports, one for
 * a press on the advert and one for its end. Updates move the countdown on until the card is
 * closed or runs out, and either way the end is reported once.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/services/ad_card.hpp"

namespace {

// Runs for 15 seconds and can be closed after 5.
const AdCard kRewarded{AdKind::Rewarded, "house", 15, 5};

TEST(AdCardCountdown, CountsWholeSecondsDownAndEndsOnItsLastFrame) {
    AdCardCountdown countdown(kRewarded);
    EXPECT_EQ(countdown.secondsLeft(), 15);
    int frames = 0;
    // The call that ends the countdown leaves the loop uncounted, hence frames + 1 below: 15 * 60
    // = 900.
    while (!countdown.advance(1.0f / 60)) {
        ++frames;
        if (frames == 59) {
            // Part seconds round up: 14.02 left still reads 15.
            EXPECT_EQ(countdown.secondsLeft(), 15);
        }
        if (frames == 60) {
            EXPECT_EQ(countdown.secondsLeft(), 14);
        }
        if (frames == 299) {
            EXPECT_FALSE(countdown.canClose());
        }
        if (frames == 300) {
            EXPECT_TRUE(countdown.canClose());
        }
        // Stops a countdown that does not end from hanging the test.
        ASSERT_LT(frames, 1000);
    }
    EXPECT_EQ(frames + 1, 900);
    EXPECT_EQ(countdown.secondsLeft(), 0);
    EXPECT_FALSE(countdown.advance(1.0f / 60));  // ends once
}

class HeadlessPresenterTest : public ::testing::Test {
  protected:
    HeadlessAdPresenter presenter;
    std::vector<AdCardEnd> ends;
    int clicks = 0;
    AdCardReports reports() {
        return {[this] { ++clicks; }, [this](AdCardEnd how) { ends.push_back(how); }};
    }
};

TEST_F(HeadlessPresenterTest, CloseWorksOnlyOnceTheCloseControlIsUp) {
    ASSERT_TRUE(presenter.showCard(kRewarded, reports()));
    presenter.update(4.9f);
    EXPECT_FALSE(presenter.pressClose());
    EXPECT_TRUE(ends.empty());
    presenter.update(0.1f);
    EXPECT_TRUE(presenter.pressClose());
    EXPECT_EQ(ends, std::vector<AdCardEnd>{AdCardEnd::ClosedEarly});
    EXPECT_FALSE(presenter.showing());
}

TEST_F(HeadlessPresenterTest, TheCardClosesItselfWhenTheCountdownRunsOut) {
    ASSERT_TRUE(presenter.showCard(kRewarded, reports()));
    presenter.pressAdvert();
    presenter.update(16);
    // A further update after the end must not report it twice.
    presenter.update(1);
    EXPECT_EQ(ends, std::vector<AdCardEnd>{AdCardEnd::CountdownDone});
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(presenter.pressClose());
}

TEST_F(HeadlessPresenterTest, OneCardAtATime) {
    ASSERT_TRUE(presenter.showCard(kRewarded, reports()));
    EXPECT_FALSE(presenter.showCard(kRewarded, reports()));
    EXPECT_EQ(presenter.shownCards().size(), 1u);
}

TEST_F(HeadlessPresenterTest, TheEndReportMayPutUpTheNextCard) {
    // The end report shows a card from inside the callback, so the presenter has to be free before
    // it reports. This first end is not recorded in ends.
    AdCardReports chained{
        {}, [this](AdCardEnd) { ASSERT_TRUE(presenter.showCard(kRewarded, reports())); }};
    ASSERT_TRUE(presenter.showCard(kRewarded, chained));
    presenter.update(15);
    EXPECT_TRUE(presenter.showing());
    presenter.update(15);
    EXPECT_EQ(ends, std::vector<AdCardEnd>{AdCardEnd::CountdownDone});
}

}  // namespace
