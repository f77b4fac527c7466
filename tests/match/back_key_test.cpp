// The back key over the match: each panel closes as its own control closes it,
// the move list and the surrender question going back to the pause panel they
// came from; with no panel open it leaves as SAVE & LEAVE does, but only when the
// pause button would work; over the end panel it goes on as CONTINUE does.

#include <functional>
#include <vector>

#include "match/match_hint.hpp"
#include "match_fixture.hpp"
#include "platform/device.hpp"

namespace {

class MatchBackKeyTest : public MatchTest {
  protected:
    void startOnHumanTurn() {
        PlayerController::playerChoosesBlack = true;
        rig.start();
        ASSERT_TRUE(rig.stepUntilHumanChooses());
    }
    void pressBack() {
        rig.driver().pressKey(engine::Key::Escape);
        rig.step(2);
    }
    bool shown(const char* name) {
        const engine::GameObject* object = rig.engine().find(name);
        return object && object->activeInHierarchy();
    }
    bool inMatch() { return rig.engine().sceneName() == "GameScene"; }
};

struct PanelCase {
    const char* panel;
    std::function<void(MatchHarness&)> open;
    const char* shownAfter;  // the panel the back key returns to; null: none
};

TEST_F(MatchBackKeyTest, ThePanelOnTopClosesAsItsOwnControlClosesIt) {
    const auto tapAll = [](std::vector<const char*> buttons) {
        return [buttons](MatchHarness& match) {
            for (const char* button : buttons) ASSERT_TRUE(match.tapButton(button)) << button;
        };
    };
    const PanelCase cases[] = {
        {"PausePopUp", tapAll({"MenuButton"}), nullptr},
        {"MovesPanel", tapAll({"MenuButton", "MovesButton"}), "PausePopUp"},
        {"SurrenderConfirm", tapAll({"MenuButton", "SurrenderButton"}), "PausePopUp"},
        {"OpponentRejectedTie", tapAll({"MenuButton", "OfferTieButton"}), nullptr},
        {"OpponentOfferedDraw", [](MatchHarness& match) { match.match().opponentOffersDraw(); },
         nullptr},
        {"RewardedPrompt", [](MatchHarness& match) { match.match().OpenRewardedPrompt(); },
         nullptr},
        {"HintPrompt", [](MatchHarness& match) { match.match().hint->OpenHintPrompt(); }, nullptr},
    };
    for (const PanelCase& c : cases) {
        SCOPED_TRACE(c.panel);
        rig.resume(positionOf(kComputerWalledIn, false), false);
        ASSERT_TRUE(rig.stepUntilHumanChooses());
        c.open(rig);
        rig.step();
        ASSERT_TRUE(shown(c.panel));
        EXPECT_TRUE(headlessDevice().canStepBack);

        pressBack();
        EXPECT_FALSE(shown(c.panel));
        EXPECT_TRUE(inMatch());
        EXPECT_FALSE(m().matchSettled);
        if (c.shownAfter != nullptr) {
            EXPECT_TRUE(shown(c.shownAfter));
            continue;
        }
        EXPECT_FALSE(m().showingUI) << "the match plays on";
        rig.tapSquare({6, 0});
        EXPECT_TRUE(m().choosingCell) << "the board takes taps again";
    }
}

TEST_F(MatchBackKeyTest, TheComputersDrawOfferIsRefused) {
    startOnHumanTurn();
    m().opponentOffersDraw();
    rig.step();
    pressBack();
    EXPECT_TRUE(sent("PlayerRejectTie"));
    EXPECT_FALSE(sent("PlayerAcceptTie"));
}

TEST_F(MatchBackKeyTest, WithNoPanelOpenItSavesAndLeavesAsSaveAndLeaveDoes) {
    startOnHumanTurn();
    play({2, 2}, {3, 3});
    untilHumanTurn();
    const Board left = m().board;
    EXPECT_TRUE(headlessDevice().canStepBack);
    pressBack();
    EXPECT_TRUE(sent("LeaveGame"));
    EXPECT_TRUE(PlayerController::leftPreviousGame);
    EXPECT_EQ(PlayerController::previousGameBoard, left);
    ASSERT_TRUE(rig.stepUntil([&] { return rig.engine().sceneName() == "MainMenu"; }, 5));
    ASSERT_TRUE(PlayerController::LoadPlayer());
    EXPECT_EQ(PlayerController::prevGameMoveHist.size(), 1u);
}

// While the computer thinks or a piece slides the pause button does nothing, and
// neither does the back key: the position would be stored half-way.
TEST_F(MatchBackKeyTest, ItWaitsForThePlayersTurnToLeave) {
    startOnHumanTurn();
    play({2, 2}, {3, 3});
    ASSERT_TRUE(m().movingStone || !m().playerTurn);
    pressBack();
    EXPECT_TRUE(inMatch());
    EXPECT_FALSE(sent("LeaveGame"));
}

TEST_F(MatchBackKeyTest, OverTheEndPanelItGoesOnAsContinueDoes) {
    resume(kComputerWalledIn);
    play({6, 0}, {7, 1});
    ASSERT_TRUE(rig.stepUntil([&] { return m().matchSettled && !m().gameEnd; }, 400));
    ASSERT_TRUE(rig.tapButton("LookAtBoardButton"));
    pressBack();
    EXPECT_TRUE(shown("Result")) << "the panel put aside comes back first";
    EXPECT_FALSE(shown("ShowResultButton"));
    pressBack();
    ASSERT_TRUE(rig.stepUntil([&] { return rig.engine().sceneName() == "MainMenu"; }, 5));
    EXPECT_FALSE(PlayerController::leftPreviousGame) << "a settled match is not stored";
}

}  // namespace
