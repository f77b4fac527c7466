// The pause panel's move list: the match's moves numbered from White's side, a page
// at a time, and COPY putting the whole game on the clipboard as PDN that replays,
// move by move by the rules, to the position on the board.

#include "match/game_review.hpp"
#include "match/move_list_panel.hpp"
#include "match_fixture.hpp"
#include "platform/device.hpp"
#include "platform/engine/game_fonts.hpp"
#include "platform/engine/text_fit.hpp"
#include "rules/notation.hpp"
#include "rules/pdn_game.hpp"
#include "rules/pdn_replay.hpp"

namespace {

// 2026-12-24 10:00 local time, in ticks since 0001-01-01.
constexpr uint64_t kChristmasEve = 639'337'032'000'000'000ULL;

class MoveListTest : public MatchTest {
  protected:
    void SetUp() override {
        MatchTest::SetUp();
        headlessDevice().ticks = kChristmasEve;
        headlessDevice().clipboard.clear();
        PlayerController::playerName = "Ann";
        PlayerController::opponentName = "Bob";
    }
    void TearDown() override {
        headlessDevice().ticks = 0;
        headlessDevice().clipboard.clear();
    }

    MoveListPanel& list() { return *rig.engine().find("MovesPanel")->get<MoveListPanel>(); }
    // A column as the player reads it: its lines top to bottom, each line's two
    // moves with a space between.
    std::string column(int c) {
        if (c == 0 && list().noMovesText->gameObject()->activeSelf())
            return list().noMovesText->text;
        std::string text;
        for (const MoveListPanel::Row& row : list().rows[static_cast<size_t>(c)]) {
            std::string line;
            for (const engine::TextLabel* label : row.moves)
                if (label->gameObject()->activeSelf())
                    line += (line.empty() ? "" : " ") + label->text;
            if (!line.empty()) text += (text.empty() ? "" : "\n") + line;
        }
        return text;
    }
    void toFirstPage() {
        while (list().page() > 0) ASSERT_TRUE(rig.tapButton("EarlierButton"));
    }
    void openList() {
        ASSERT_TRUE(rig.stepUntilHumanChooses());
        ASSERT_TRUE(rig.tapButton("MenuButton"));
        ASSERT_TRUE(rig.tapButton("MovesButton"));
    }

    // The copied text read back and replayed: it reaches the position on the board,
    // with the human to move (or the computer, after the human's last move).
    PdnGame expectCopyReplaysToTheBoard(bool humanToMove = true) {
        EXPECT_TRUE(rig.tapButton("CopyButton"));
        const std::string& text = headlessDevice().clipboard;
        const PdnGame game = readPdn(text);
        const PdnReplay replay = replayPdn(game);
        EXPECT_FALSE(replay.illegal) << text;
        EXPECT_EQ(formatFen(replay.final.position, replay.final.sideToMove),
                  pdnFen(Position{m().board, m().menInfo}, humanToMove ? m().player : m().opponent,
                         m().player))
            << text;
        EXPECT_EQ(rig.engine().find("CopyNote")->get<engine::TextLabel>()->text,
                  "The game is on the clipboard");
        return game;
    }
};

// The human plays Black from the bottom and moves first: its step from (2, 2) is
// the classic 11-15, numbered 1., and White's reply shares the line.
TEST_F(MoveListTest, TheMovesAreNumberedFromWhitesSide) {
    PlayerController::playerChoosesBlack = true;
    rig.start();
    play({2, 2}, {3, 3});
    openList();
    EXPECT_FALSE(m().pausePopUp->activeSelf());
    EXPECT_EQ(column(0).rfind("1. 11-15 ", 0), 0u) << column(0);
    EXPECT_EQ(column(0).find('\n'), std::string::npos) << "one pair, one line";
    EXPECT_EQ(list().pageCount(), 1);

    const PdnGame game = expectCopyReplaysToTheBoard();
    EXPECT_EQ(game.event, "Checkers");
    EXPECT_EQ(game.date, "2026.12.24");
    EXPECT_EQ(game.white, "Bob");
    EXPECT_EQ(game.black, "Ann");
    EXPECT_EQ(game.result, "*");
    EXPECT_TRUE(game.fen.empty()) << "the usual start needs no FEN tag";
    EXPECT_EQ(game.moves.size(), 2u);

    ASSERT_TRUE(rig.tapButton("MovesBackButton"));
    EXPECT_TRUE(m().pausePopUp->activeSelf());
    EXPECT_TRUE(m().showingUI) << "the match stays paused";
}

// Playing White, the computer opens; the human's reply from (2, 2) is read
// from White's own side, so the board is not turned round.
TEST_F(MoveListTest, AHumanPlayingWhiteRepliesToBlacksOpening) {
    PlayerController::playerChoosesBlack = false;
    rig.start();
    ASSERT_TRUE(rig.stepUntilHumanChooses());
    play({2, 2}, {3, 3});
    openList();
    const PdnGame game = expectCopyReplaysToTheBoard();
    EXPECT_EQ(game.white, "Ann");
    EXPECT_EQ(game.black, "Bob");
    ASSERT_GE(game.moves.size(), 2u);
    EXPECT_EQ(game.moves[1], "22-18") << "(2, 2) to (3, 3) from White's side";
}

// 79 turns from a set-up endgame: the list opens at its last page, EARLIER and
// LATER go through the pages, and the copy carries the set-up position as a FEN tag.
TEST_F(MoveListTest, ALongGamePagesAndASetUpStartIsTagged) {
    const std::vector<CellCoord> walk = kingWalk();
    const std::vector<CellCoord> recorded(walk.begin(), walk.begin() + 40);
    resumeAfter({{Side::Human, 0, walk[0], true}, {Side::Computer, 0, {6, 6}, true}}, kComputer,
                toAndFroBesideWalk({6, 6}, {7, 7}, 40, recorded));
    openList();
    // Black (the computer) moved first: 40 pairs, the last one Black's turn alone.
    ASSERT_EQ(list().pageCount(), 5);
    EXPECT_EQ(list().page(), 4);
    EXPECT_EQ(column(0).rfind("33. ", 0), 0u) << column(0);
    EXPECT_EQ(column(1).rfind("37. ", 0), 0u) << column(1);
    EXPECT_EQ(column(1).substr(column(1).rfind('\n') + 1).find(' ', 5), std::string::npos)
        << "the last line holds Black's turn alone: " << column(1);
    EXPECT_FALSE(list().laterButton->interactable);
    ASSERT_TRUE(rig.tapButton("EarlierButton"));
    EXPECT_EQ(list().page(), 3);
    EXPECT_EQ(column(0).rfind("25. ", 0), 0u) << column(0);
    toFirstPage();
    EXPECT_EQ(column(0).rfind("1. ", 0), 0u);
    EXPECT_EQ(column(1).rfind("5. ", 0), 0u);
    EXPECT_FALSE(list().earlierButton->interactable);
    ASSERT_TRUE(rig.tapButton("LaterButton"));
    EXPECT_EQ(list().page(), 1);

    const PdnGame game = expectCopyReplaysToTheBoard();
    EXPECT_EQ(game.fen, "B:WK29:BK8") << "the kings on (0, 0) and (6, 6), Black to move";
    EXPECT_EQ(game.moves.size(), 79u);
}

// A move tapped on any page opens the review at the position after it, as the
// rules' replay of the copied game reaches it: in a game Black opened, and in one
// White opened, whose first line has White's move alone.
TEST_F(MoveListTest, TappingAMoveOnAnyPageShowsThePositionAfterIt) {
    struct Tap {
        int page;
        int line;  // on the page, down the first column and on down the second
        int slot;  // 0 the line's first move, 1 its reply
        size_t turn;
    };
    struct Case {
        const char* name;
        int32_t first;
        std::vector<Tap> taps;
    };
    const Case cases[] = {
        {"Black opened", kComputer, {{3, 5, 1, 60}, {0, 0, 0, 1}, {4, 7, 0, 79}, {2, 2, 1, 38}}},
        {"White opened", kHuman, {{0, 0, 1, 1}, {0, 3, 0, 6}, {2, 4, 0, 40}, {1, 0, 1, 17}}},
    };
    const std::vector<CellCoord> walk = kingWalk();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Move> moves =
            toAndFroBesideWalk({6, 6}, {7, 7}, 40, {walk.begin(), walk.begin() + 40});
        if (c.first == kHuman) {
            moves = {step(kHuman, walk[0], walk[1])};
            const std::vector<CellCoord> rest(walk.begin() + 1, walk.begin() + 21);
            for (const Move& move : toAndFroBesideWalk({6, 6}, {7, 7}, 20, rest))
                moves.push_back(move);
        }
        resumeAfter({{Side::Human, 0, walk[0], true}, {Side::Computer, 0, {6, 6}, true}}, c.first,
                    moves);
        openList();
        // Found while the list shows; the review hides it.
        MoveListPanel& panel = list();
        ASSERT_TRUE(rig.tapButton("CopyButton"));
        const PdnReplay replay = replayPdn(readPdn(headlessDevice().clipboard));
        ASSERT_FALSE(replay.illegal);
        for (const Tap& t : c.taps) {
            while (panel.page() > t.page) ASSERT_TRUE(rig.tapButton("EarlierButton"));
            while (panel.page() < t.page) ASSERT_TRUE(rig.tapButton("LaterButton"));
            if (c.first == kHuman && t.page == 0) {
                EXPECT_FALSE(panel.rows[0][0].moves[0]->gameObject()->activeSelf())
                    << "White's opening line has no first move";
            }
            const std::string name =
                "MoveLine" + std::to_string(t.line) + "Move" + std::to_string(t.slot);
            const std::string& words =
                panel
                    .rows[static_cast<size_t>(t.line / MoveListPanel::kLinesPerColumn)]
                         [static_cast<size_t>(t.line % MoveListPanel::kLinesPerColumn)]
                    .moves[static_cast<size_t>(t.slot)]
                    ->text;
            EXPECT_TRUE(words.ends_with(replay.turns[t.turn - 1].move)) << name << ": " << words;
            ASSERT_TRUE(rig.tapButton(name)) << name;
            const GameReview& review = *panel.review;
            EXPECT_EQ(review.shownTurn(), t.turn) << name << " on page " << t.page;
            EXPECT_EQ(formatFen(review.shownPosition(), kWhite),
                      formatFen(replay.turns[t.turn - 1].after, kWhite))
                << name << " on page " << t.page;
            ASSERT_TRUE(rig.tapButton("ReviewMovesButton"));
            EXPECT_EQ(panel.page(), t.page) << "the list comes back at the page it was on";
        }
        ASSERT_TRUE(rig.tapButton("MovesBackButton"));
        ASSERT_TRUE(rig.tapButton("ResumeButton"));
    }
}

// The computer's king opens by taking four men, the one long line of the game, and
// the kings then go to and fro for 24 moves more. The first page draws both its
// columns at the one size that line fits at; the last page, of short lines only,
// at the full size.
TEST_F(MoveListTest, EveryLineOfAPageHasOneSize) {
    const std::vector<CellCoord> walk = kingWalk();
    std::vector<Move> moves = {
        Move{kComputer, 0, 1, {6, 2}, {4, 0}, false}, Move{kComputer, 0, 2, {4, 0}, {2, 2}, false},
        Move{kComputer, 0, 3, {2, 2}, {4, 4}, false}, Move{kComputer, 0, 4, {4, 4}, {6, 6}, false},
        step(kHuman, walk[0], walk[1])};
    const std::vector<CellCoord> rest(walk.begin() + 1, walk.begin() + 25);
    for (const Move& move : toAndFroBesideWalk({6, 6}, {7, 7}, 24, rest)) moves.push_back(move);
    resumeAfter({{Side::Human, 0, walk[0], true},
                 {Side::Human, 1, {5, 1}},
                 {Side::Human, 2, {3, 1}},
                 {Side::Human, 3, {3, 3}},
                 {Side::Human, 4, {5, 5}},
                 {Side::Computer, 0, {6, 2}, true}},
                kComputer, moves);
    openList();
    ASSERT_EQ(list().pageCount(), 4);
    const auto drawn = [&](const engine::TextLabel* label) {
        for (const engine::DrawCommand& d : rig.driver().drawList().commands)
            if (d.kind == engine::DrawCommand::Kind::Text && d.object == label->gameObject())
                return d;
        ADD_FAILURE() << label->gameObject()->name() << " is not drawn";
        return engine::DrawCommand{};
    };
    const auto& rows = list().rows;
    const float full = drawn(rows[0][0].moves[0]).fontSize;
    toFirstPage();
    rig.step();
    ASSERT_EQ(column(0).find("1. 24x31x22x15x8 29-25\n"), 0u) << column(0);
    const engine::DrawCommand chain = drawn(rows[0][0].moves[0]);
    EXPECT_LT(chain.fontSize, full) << "the long line needs a smaller size";
    for (const engine::TextLabel* other :
         {rows[0][0].moves[1], rows[0][3].moves[0], rows[0][3].moves[1], rows[1][0].moves[0],
          rows[1][3].moves[1]}) {
        const engine::DrawCommand d = drawn(other);
        EXPECT_EQ(d.fontSize, chain.fontSize) << other->gameObject()->name();
        EXPECT_EQ(d.text, other->text) << "nothing cut";
    }
    EXPECT_EQ(chain.text, "1. 24x31x22x15x8") << "nothing cut";
    const engine::FittedText alone =
        engine::fitText(engine::gameFont(engine::FontFace::Regular), chain.text, full, chain.rect,
                        {chain.horizontal, chain.vertical, chain.wrap});
    EXPECT_EQ(chain.fontSize, static_cast<float>(alone.pixelSize))
        << "the largest size the long line fits at";
}

TEST_F(MoveListTest, ANewMatchHasNoMovesYet) {
    PlayerController::playerChoosesBlack = true;
    rig.start();
    openList();
    EXPECT_EQ(column(0), "No moves yet");
    EXPECT_EQ(list().pageCount(), 1);
    EXPECT_FALSE(list().earlierButton->gameObject()->activeSelf()) << "one page needs no paging";
    EXPECT_FALSE(list().laterButton->gameObject()->activeSelf());
}

// The human, playing Black, walls the computer's last man in: 1-0 would be White's
// win, so Black's is 0-1. The end panel's MOVES opens the list in its place, the
// copy carries the result, and BACK brings the end panel back.
TEST_F(MoveListTest, AfterTheMatchTheCopyCarriesItsResult) {
    rig.resume(positionOf(kComputerWalledIn, true), true);
    play({6, 0}, {7, 1});
    ASSERT_TRUE(rig.stepUntil([&] { return m().matchSettled && !m().gameEnd; }, 400));
    ASSERT_TRUE(m().winImage->activeSelf());
    ASSERT_TRUE(rig.tapButton("EndMovesButton"));
    EXPECT_FALSE(m().result->activeSelf());
    EXPECT_EQ(column(0), "1. 1-5") << "the winning move, from White's side";
    const PdnGame game = expectCopyReplaysToTheBoard(false);
    EXPECT_EQ(game.result, "0-1");
    EXPECT_EQ(game.black, "Ann");
    ASSERT_TRUE(rig.tapButton("MovesBackButton"));
    EXPECT_TRUE(m().result->activeSelf());
    EXPECT_FALSE(m().pausePopUp->activeSelf()) << "the end panel, not the pause panel";
}

}  // namespace
