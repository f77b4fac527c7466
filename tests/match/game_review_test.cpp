// The review of a game from the move list: the board shows each turn's position as
// the rules' replay of the game reaches it, with that turn marked, and leaving gives
// the match back exactly as it was, paused where the player left it.

#include "match/game_review.hpp"

#include "match/last_turn_marks.hpp"
#include "match/move_list_panel.hpp"
#include "match_fixture.hpp"
#include "platform/device.hpp"
#include "rules/notation.hpp"
#include "rules/pdn_game.hpp"
#include "rules/pdn_replay.hpp"

namespace {

class GameReviewTest : public MatchTest, public ::testing::WithParamInterface<bool> {
  protected:
    void SetUp() override {
        MatchTest::SetUp();
        headlessDevice().clipboard.clear();
        PlayerController::playerChoosesBlack = GetParam();
        rig.start();
        // A few turns of each side, whoever opens.
        for (const auto& [from, to] : {std::pair<CellCoord, CellCoord>{{2, 2}, {3, 3}},
                                       {{1, 1}, {2, 2}},
                                       {{6, 2}, {7, 3}}}) {
            play(from, to);
            untilHumanTurn();
        }
        ASSERT_TRUE(rig.tapButton("MenuButton"));
        ASSERT_TRUE(rig.tapButton("MovesButton"));
        list = rig.engine().find("MovesPanel")->get<MoveListPanel>();
        // The rules' own replay of the game, to compare the board with.
        ASSERT_TRUE(rig.tapButton("CopyButton"));
        replay = replayPdn(readPdn(headlessDevice().clipboard));
        ASSERT_FALSE(replay.illegal);
        ASSERT_GE(replay.turns.size(), 5u);
    }
    void TearDown() override { headlessDevice().clipboard.clear(); }

    GameReview& review() { return *list->review; }

    // What the board shows, as FEN: every drawn piece found on its square, the
    // squares read from White's side as the game's numbers are.
    std::string drawnPosition() {
        rig.step();
        Position shown{};
        std::array<int32_t, kTeamCount> count{};
        for (int n = 1; n <= 32; ++n) {
            const CellCoord square = squareCoord(n);
            const CellCoord onBoard =
                m().player == kWhite ? square : CellCoord{7 - square.x, 7 - square.y};
            // Taps count from the bottom of the screen, drawing from its top.
            const engine::Vec2 tap = rig.screenPointOf(onBoard);
            const engine::Vec2 at{tap.x, rig.engine().screenSize().y - tap.y};
            for (const engine::DrawCommand& d : rig.driver().drawList().commands) {
                if (d.kind != engine::DrawCommand::Kind::Quad || !d.rect.contains(at)) continue;
                for (int32_t team = 0; team < kTeamCount; ++team) {
                    const bool players = team == m().player;
                    const Image* man = pictureOf(players ? m().playerMan : m().opponentMan);
                    const Image* king = pictureOf(players ? m().playerKing : m().opponentKing);
                    if (d.picture != man && d.picture != king) continue;
                    placeStone(shown, team, count[team]++, square, d.picture == king);
                }
            }
        }
        return formatFen(shown, kWhite).substr(1);
    }
    std::string expectedAt(size_t turn) {
        const Position& p = turn == 0 ? replay.start.position : replay.turns[turn - 1].after;
        return formatFen(p, kWhite).substr(1);
    }

    PdnReplay replay;
    MoveListPanel* list = nullptr;
};

TEST_P(GameReviewTest, StepsThroughTheTurnsAsTheRulesReplayThem) {
    ASSERT_TRUE(rig.tapButton("ReviewButton"));
    const size_t last = replay.turns.size();
    EXPECT_FALSE(list->gameObject()->activeSelf());
    EXPECT_EQ(review().shownTurn(), last) << "the review opens at the end";
    EXPECT_FALSE(review().bottomSide->activeSelf()) << "the player's own game names no side";
    EXPECT_EQ(drawnPosition(), expectedAt(last));

    struct Step {
        const char* button;
        size_t turn;
    };
    const Step steps[] = {{"ReviewStartButton", 0},   {"ReviewForwardButton", 1},
                          {"ReviewForwardButton", 2}, {"ReviewBackButton", 1},
                          {"ReviewEndButton", last},  {"ReviewBackButton", last - 1}};
    for (const Step& s : steps) {
        ASSERT_TRUE(rig.tapButton(s.button)) << s.button;
        EXPECT_EQ(review().shownTurn(), s.turn) << s.button;
        EXPECT_EQ(drawnPosition(), expectedAt(s.turn)) << s.button << " to turn " << s.turn;
    }
    ASSERT_TRUE(rig.tapButton("ReviewStartButton"));
    EXPECT_FALSE(review().backButton->interactable) << "nothing before the start";
    ASSERT_TRUE(rig.tapButton("ReviewEndButton"));
    EXPECT_FALSE(review().forwardButton->interactable) << "nothing after the end";
}

// Each move of the list opens the review at the position after it: the lines are
// move pairs, Black's turn then White's, and each is a target of its own.
TEST_P(GameReviewTest, TappingAMoveShowsThePositionAfterIt) {
    struct Tap {
        int line;
        int slot;
        size_t turn;  // the turns played up to and with the move tapped
    };
    const Tap taps[] = {{0, 0, 1}, {0, 1, 2}, {1, 0, 3}, {2, 0, 5}, {1, 1, 4}};
    for (const Tap& t : taps) {
        const std::string name =
            "MoveLine" + std::to_string(t.line) + "Move" + std::to_string(t.slot);
        const auto* label = rig.engine().find(name)->get<engine::TextLabel>();
        EXPECT_TRUE(label->text.ends_with(replay.turns[t.turn - 1].move))
            << name << " " << label->text;
        ASSERT_TRUE(rig.tapButton(name)) << name;
        EXPECT_FALSE(list->gameObject()->activeSelf());
        EXPECT_EQ(review().shownTurn(), t.turn) << name;
        EXPECT_EQ(drawnPosition(), expectedAt(t.turn)) << name;
        ASSERT_TRUE(rig.tapButton("ReviewMovesButton"));
    }
}

// The turn shown is marked: where its piece started and landed, on the board as seen.
TEST_P(GameReviewTest, MarksTheTurnShown) {
    ASSERT_TRUE(rig.tapButton("ReviewButton"));
    ASSERT_TRUE(rig.tapButton("ReviewStartButton"));
    ASSERT_TRUE(rig.tapButton("ReviewForwardButton"));
    const auto* marks = rig.engine().find("ReviewMarks")->get<LastTurnMarks>();
    const Move& first = replay.turns[0].played.front();
    const auto seen = [&](CellCoord c) {
        return m().player == kWhite ? c : CellCoord{7 - c.x, 7 - c.y};
    };
    EXPECT_EQ(marks->marked(first.team, false),
              (std::vector<CellCoord>{seen(first.origin), seen(first.destination)}));
    ASSERT_TRUE(rig.tapButton("ReviewStartButton"));
    EXPECT_TRUE(marks->marked(kWhite, false).empty() && marks->marked(kBlack, false).empty())
        << "no turn before the start";
}

// Leaving, by the close button or by the list's BACK, gives back the match as it
// was: its position, record, pieces on the board and marks, paused on its panel.
TEST_P(GameReviewTest, LeavingGivesTheMatchBackAsItWas) {
    const Board board = m().board;
    const MenInfo menInfo = m().menInfo;
    const size_t turns = m().record.turns.size();
    const std::string before = drawnPosition();
    const auto humanMarks = m().lastTurnMarks->marked(m().player, false);
    const std::string topCount = m().opponentPointsText->text;
    for (const char* leave : {"ReviewCloseButton", "MovesBackButton"}) {
        ASSERT_TRUE(rig.tapButton("ReviewButton"));
        ASSERT_TRUE(rig.tapButton("ReviewStartButton"));
        if (std::string(leave) == "MovesBackButton") {
            ASSERT_TRUE(rig.tapButton("ReviewMovesButton"));
        }
        ASSERT_TRUE(rig.tapButton(leave)) << leave;
        EXPECT_FALSE(review().gameObject()->activeSelf());
        EXPECT_TRUE(m().pausePopUp->activeSelf()) << leave;
        EXPECT_TRUE(m().showingUI) << "the match stays paused";
        EXPECT_EQ(m().board, board);
        EXPECT_EQ(m().menInfo, menInfo);
        EXPECT_EQ(m().record.turns.size(), turns);
        EXPECT_EQ(m().opponentPointsText->text, topCount) << "the top bar counts the match again";
        EXPECT_EQ(m().lastTurnMarks->marked(m().player, false), humanMarks);
        ASSERT_TRUE(rig.tapButton("ResumeButton"));
        EXPECT_EQ(drawnPosition(), before) << "the match's own pieces are back, after " << leave;
        ASSERT_TRUE(rig.tapButton("MenuButton"));
        ASSERT_TRUE(rig.tapButton("MovesButton"));
    }
}

INSTANTIATE_TEST_SUITE_P(Colours, GameReviewTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& colour) {
                             return colour.param ? "PlayingBlack" : "PlayingWhite";
                         });

}  // namespace
