/*
 * Builds a series of named match states and hands the finished screen of each to a visitor. A
 * state is a function that drives a MatchHarness: it may set static profile or two-player values,
 * then starts or resumes a match, taps squares and buttons, and steps until the wanted moment. The
 * small helpers hold the openings and endings that several states share, and matchShots() gathers
 * all the states into one list. walkMatchShots() gives each entry its own harness and scratch
 * folder, applies the player's values, runs the function and calls the visitor before both are
 * gone.
 */
#include "app/game/match_tour.hpp"

#include <filesystem>
#include <functional>
#include <iterator>
#include <vector>

#include "match/game_logic.hpp"
#include "match/match_harness.hpp"
#include "match/match_hint.hpp"
#include "match/match_record.hpp"
#include "match/move_list_panel.hpp"
#include "match/two_player_match.hpp"
#include "profile/hint_credits.hpp"
#include "profile/player_controller.hpp"
#include "profile/preferences.hpp"

namespace tour {

namespace {

using Arrange = std::function<void(MatchHarness&)>;

// The name goes to the visitor, and run() makes the picture's file name from it, so two shots of
// one name would write to the same path. The arrangement runs later, on a harness that is already
// built but has no match yet.
struct MatchShot {
    std::string name;
    Arrange arrange;
};

// The colour and the opponent are static profile values, not arguments of the match, so they are
// put in place before start(). Returns without waiting: a caller that means to tap the board has
// to step until the human chooses.
void newMatch(MatchHarness& rig, bool humanBlack) {
    PlayerController::playerChoosesBlack = humanBlack;
    PlayerController::ChangeOpponent();
    rig.start();
}

// Three turns of the player's, and the computer's replies, from the start.
void threeOpeningTurns(MatchHarness& rig, bool humanBlack) {
    newMatch(rig, humanBlack);
    for (int turn = 0; turn < 3; ++turn) {
        // Waiting before the taps, not after them, serves both colours: if the computer has the
        // first turn, it is played out before the script's first tap.
        rig.stepUntilHumanChooses();
        const CellCoord from[] = {{2, 2}, {1, 1}, {4, 2}};
        const CellCoord to[] = {{3, 3}, {2, 2}, {5, 3}};
        // A move is two taps, the piece and then its target. The turns run (2, 2) to (3, 3), then
        // (1, 1) to the (2, 2) just left empty, then (4, 2) to (5, 3), so the second depends on
        // the first and the tables' order matters.
        rig.tapSquare(from[turn]);
        rig.tapSquare(to[turn]);
    }
    // Lets the computer's third reply finish, so that the record holds full turns when a caller
    // opens the menu.
    rig.stepUntilHumanChooses();
}

// The review of those turns from the pause panel's list, at the third turn.
void reviewAtAMiddleTurn(MatchHarness& rig, bool humanBlack) {
    threeOpeningTurns(rig, humanBlack);
    rig.tapButton("MenuButton");
    rig.tapButton("MovesButton");
    rig.tapButton("ReviewButton");
    // Going to the start first makes the three steps forward count from a known place, wherever
    // the review opens. Three turns of either side are then shown out of the six or more that were
    // played.
    rig.tapButton("ReviewStartButton");
    for (int turn = 0; turn < 3; ++turn) rig.tapButton("ReviewForwardButton");
}

// Seven pieces a side in their home rows: five taken on each side.
std::vector<Placed> quietEndgame() {
    const CellCoord human[] = {{1, 1}, {0, 0}, {2, 0}, {4, 0}, {6, 0}, {3, 1}, {5, 1}};
    const CellCoord computer[] = {{1, 7}, {3, 7}, {5, 7}, {7, 7}, {0, 6}, {2, 6}, {4, 6}};
    std::vector<Placed> pieces;
    // The index is both the piece's slot and its place in the tables, so slots 0 to 6 are used
    // once on each side. Rows 2 to 5 stay empty: no piece can capture, and a quiet step such as
    // (1, 1) to (2, 2) is open.
    for (int32_t s = 0; s < 7; ++s) {
        pieces.push_back({Side::Human, s, human[s]});
        pieces.push_back({Side::Computer, s, computer[s]});
    }
    return pieces;
}

// A middle game with a man of each side crowned and a capture waiting.
std::vector<Placed> middleGame() {
    // The fields are side, slot, square and, where given, crowned. The human can capture in three
    // ways: (4, 2) over (5, 3) to (6, 4), (6, 2) over the same man to (4, 4), and the king on (3,
    // 5) over (2, 6) to (1, 7).
    return {
        {Side::Human, 0, {0, 0}},    {Side::Human, 1, {2, 0}},    {Side::Human, 2, {4, 2}},
        {Side::Human, 3, {6, 2}},    {Side::Human, 4, {1, 3}},    {Side::Human, 5, {3, 5}, true},
        {Side::Computer, 0, {5, 7}}, {Side::Computer, 1, {7, 7}}, {Side::Computer, 2, {2, 6}},
        {Side::Computer, 3, {4, 6}}, {Side::Computer, 4, {5, 3}}, {Side::Computer, 5, {0, 4}, true},
        {Side::Computer, 6, {6, 6}}};
}

// A game between two players, Ann at the bottom with white: from the start, or
// from these pieces with `first` to move.
void twoPlayers(MatchHarness& rig, const std::vector<Placed>& pieces, int32_t first) {
    // The names, the mode and the stone choice are static, so they are set before start(), as is
    // the stored match below.
    TwoPlayerMatch::names = {"Ann", "Ben"};
    TwoPlayerMatch::chosen = true;
    PlayerController::stoneChoice = 0;
    // With no pieces nothing is stored and `first` has no effect. Otherwise the position goes in
    // as an unfinished match to resume, with 0 for the bottom to move and 1 for the top.
    if (!pieces.empty()) {
        MatchRecord stored;
        stored.begin(positionOf(pieces, false), 0, first, 0);
        // 754 seconds is 12 minutes 34 seconds, so the resumed match has a playing time that is
        // not zero.
        stored.playedSeconds = 754;
        TwoPlayerMatch::storeUnfinished(stored);
        TwoPlayerMatch::resume = true;
    }
    rig.start();
    rig.stepUntilHumanChooses();
}

// The top's last man, on (1, 7), walled in: the bottom's step from (6, 0) wins.
const std::vector<Placed> kTopWalledIn = {{Side::Human, 0, {0, 6}},
                                          {Side::Human, 1, {2, 6}},
                                          {Side::Human, 2, {3, 5}},
                                          {Side::Human, 3, {6, 0}},
                                          {Side::Computer, 0, {1, 7}}};

// Returns with the human to choose, so a caller can tap a square at once. The pieces replace the
// usual opening rows, and no earlier turns are recorded here.
void resumeAndWait(MatchHarness& rig, const std::vector<Placed>& pieces) {
    PlayerController::ChangeOpponent();
    rig.resume(positionOf(pieces, false), false);
    rig.stepUntilHumanChooses();
}

// With `humanSteps` the pieces must leave (6, 0) to (7, 1) open to the human, as those two squares
// are tapped. Without it the position itself has to end the match, since nothing is played.
void endWith(MatchHarness& rig, const std::vector<Placed>& pieces, bool humanSteps) {
    resumeAndWait(rig, pieces);
    if (humanSteps) {
        rig.tapSquare({6, 0});
        rig.tapSquare({7, 1});
    }
    // The end is reached when the match is settled and gameEnd is down again, so both are tested
    // together. The bound of 600 is ten seconds at sixty steps a second.
    rig.stepUntil([&rig] { return rig.match().matchSettled && !rig.match().gameEnd; }, 600);
}

// A king each going to and fro, the human's between (2, 2), (3, 3) and (4, 2), the
// computer's between (6, 6) and (7, 7), stored with the match: the human's step to
// (3, 3) brings the same position about a third time.
void repeatAThirdTime(MatchHarness& rig) {
    const std::vector<Placed> start = {{Side::Human, 0, {2, 2}, true},
                                       {Side::Computer, 0, {6, 6}, true}};
    // Five squares make four steps, and each is answered by the computer's king, so eight turns
    // are stored. The human's king stands on (3, 3) with the other on (6, 6) after the first and
    // the third of its steps, which makes two of the three times needed.
    const CellCoord human[] = {{2, 2}, {3, 3}, {4, 2}, {3, 3}, {2, 2}};
    MatchRecord record;
    record.begin(positionOf(start, false), 0, 0, 0);
    record.playedSeconds = 312;
    for (int k = 0; k < 4; ++k) {
        record.addTurn({Move{0, 0, kNone, human[k], human[k + 1], false}});
        // The computer's king leaves (6, 6) on even k and returns on odd k. After k = 3 both kings
        // are back where they started with the human to move, so the tapped step to (3, 3) is the
        // third time and not the second.
        const bool out = k % 2 == 0;
        record.addTurn({Move{1, 0, kNone, out ? CellCoord{6, 6} : CellCoord{7, 7},
                             out ? CellCoord{7, 7} : CellCoord{6, 6}, false}});
    }
    // The match is resumed from a bare position, which says nothing of the turns before it, so the
    // record that holds them is stored first.
    record.store();
    PlayerController::ChangeOpponent();
    // endPosition() is dereferenced, so the turns added above must lead to a position that it can
    // give. The same holds in longCaptureFirst().
    rig.resume(*record.endPosition(), false);
    rig.stepUntilHumanChooses();
    rig.tapSquare({2, 2});
    rig.tapSquare({3, 3});
    rig.stepUntil([&rig] { return rig.match().matchSettled && !rig.match().gameEnd; }, 600);
}

// The computer's king opens by taking four men, the longest line of the move list,
// then goes to and fro while the human's king walks up the left edge and back down
// through the middle: sixteen lines over both columns, stored with the match.
void longCaptureFirst(MatchHarness& rig) {
    std::vector<Placed> start = {{Side::Human, 0, {0, 0}, true}, {Side::Computer, 0, {6, 2}, true}};
    const CellCoord men[] = {{5, 1}, {3, 1}, {3, 3}, {5, 5}};
    // Slot 0 is the human's king, so the men take slots 1 to 4, the same numbers that the captures
    // below name as taken.
    for (int32_t s = 0; s < 4; ++s) start.push_back({Side::Human, s + 1, men[s]});
    // Each landing is two squares from the last with a man between: (6, 2) over (5, 1) to (4, 0),
    // over (3, 1) to (2, 2), over (3, 3) to (4, 4), over (5, 5) to (6, 6). Changing a man's square
    // means changing the landings on both sides of it.
    const CellCoord landings[] = {{4, 0}, {2, 2}, {4, 4}, {6, 6}};
    // Sixteen different squares give fifteen steps. As the human's king never stands on a square
    // twice, no position comes about again and the game is not drawn by repetition before it can
    // be shown.
    const CellCoord walk[] = {{0, 0}, {1, 1}, {0, 2}, {1, 3}, {0, 4}, {1, 5}, {0, 6}, {1, 7},
                              {2, 6}, {3, 5}, {2, 4}, {3, 3}, {4, 4}, {5, 3}, {4, 2}, {3, 1}};
    MatchRecord record;
    // The third argument is the side to move first: 1 here, as the computer opens with its
    // capture.
    record.begin(positionOf(start, false), 0, 1, 0);
    record.playedSeconds = 184;
    CellCoord from{6, 2};
    for (int32_t s = 0; s < 4; ++s) {
        // The third field is the slot of the piece taken, with kNone for a plain step. `from`
        // follows the king from hop to hop and leaves the loop at (6, 6), where the going to and
        // fro starts.
        record.addTurn({Move{1, 0, s + 1, from, landings[s], false}});
        from = landings[s];
    }
    for (size_t k = 1; k < std::size(walk); ++k) {
        record.addTurn({Move{0, 0, kNone, walk[k - 1], walk[k], false}});
        // The king goes to whichever of the two corner squares it is not on: (7, 7) after the
        // first step of the walk, (6, 6) after the second, and (7, 7) again after the fifteenth.
        const CellCoord to = from == CellCoord{6, 6} ? CellCoord{7, 7} : CellCoord{6, 6};
        record.addTurn({Move{1, 0, kNone, from, to, false}});
        from = to;
    }
    record.store();
    PlayerController::ChangeOpponent();
    rig.resume(*record.endPosition(), false);
    rig.stepUntilHumanChooses();
}

// A new match seen on a screen of another shape than the phone's 9:16.
MatchShot onScreen(std::string name, int width, int height) {
    // Width and height are captured by value because the function runs long after this call has
    // returned.
    return {std::move(name), [width, height](MatchHarness& rig) {
                // Overrides the player's own screen size, and does so before the match starts so
                // that it is laid out for the new shape from its first step.
                rig.driver().setScreenSize(width, height);
                newMatch(rig, true);
            }};
}

// Nothing is played while the list is built; the functions wait for a harness. The list's order is
// the order of the visits, and an arrangement may stop in the middle of a turn if that is the
// state to show.
std::vector<MatchShot> matchShots() {
    std::vector<MatchShot> shots = {
        {"match_opening_white", [](MatchHarness& rig) { newMatch(rig, false); }},
        {"match_opening_black", [](MatchHarness& rig) { newMatch(rig, true); }},
        {"match_selected_piece",
         [](MatchHarness& rig) {
             newMatch(rig, true);
             rig.stepUntilHumanChooses();
             rig.tapSquare({2, 2});
         }},
        {"match_computer_thinking",
         [](MatchHarness& rig) {
             newMatch(rig, true);
             rig.stepUntilHumanChooses();
             rig.tapSquare({2, 2});
             rig.tapSquare({3, 3});
             // Stops as soon as the turn has passed to the computer, then goes ten steps into it,
             // so that the picture falls before the reply and not after it.
             rig.stepUntil([&rig] { return rig.match().opponentTurn; }, 200);
             rig.step(10);
         }},
        {"match_last_turns_marked",
         [](MatchHarness& rig) {
             newMatch(rig, true);
             rig.stepUntilHumanChooses();
             rig.tapSquare({2, 2});
             rig.tapSquare({3, 3});
             rig.stepUntilHumanChooses();
             rig.step(600);  // ten seconds on: the computer's reply is as plain as ever
         }},
        {"match_must_capture_message",
         [](MatchHarness& rig) {
             resumeAndWait(rig, middleGame());
             // The man on (0, 0) could step but has nothing to capture, while other pieces must,
             // so choosing it is what brings the message.
             rig.tapSquare({0, 0});
         }},
        {"match_forced_capture_and_kings",
         [](MatchHarness& rig) { resumeAndWait(rig, middleGame()); }},
        {"match_chain_choice",
         [](MatchHarness& rig) {
             // After (0, 0) takes (1, 1) and lands on (2, 2), the chain can go on over (3, 3) to
             // (4, 4) or over (1, 3) to (0, 4). With two ways open the human has to choose again,
             // and that is where the last wait stops.
             resumeAndWait(rig, {{Side::Human, 0, {0, 0}},
                                 {Side::Human, 1, {6, 0}},
                                 {Side::Human, 2, {4, 0}},
                                 {Side::Computer, 0, {1, 1}},
                                 {Side::Computer, 1, {3, 3}},
                                 {Side::Computer, 2, {1, 3}},
                                 {Side::Computer, 3, {7, 7}},
                                 {Side::Computer, 4, {5, 7}}});
             rig.tapSquare({0, 0});
             rig.tapSquare({2, 2});
             rig.stepUntilHumanChooses();
         }},
        {"match_side_areas",
         [](MatchHarness& rig) {
             // Here the chain has a single way on: (0, 0) to (2, 2), (4, 4) and (6, 6), taking
             // three men. The man on (7, 7) can then take back over (6, 6) to the emptied (5, 5),
             // so both sides have pieces taken.
             resumeAndWait(rig, {{Side::Human, 0, {0, 0}},
                                 {Side::Human, 1, {6, 0}},
                                 {Side::Human, 2, {2, 0}},
                                 {Side::Computer, 0, {1, 1}},
                                 {Side::Computer, 1, {3, 3}},
                                 {Side::Computer, 2, {5, 5}},
                                 {Side::Computer, 3, {7, 7}},
                                 {Side::Computer, 4, {3, 7}}});
             rig.tapSquare({0, 0});
             rig.tapSquare({2, 2});
             // The longer bound leaves time for a chain of captures and the computer's reply.
             rig.stepUntilHumanChooses(1500);
         }},
        {"match_pause_panel",
         [](MatchHarness& rig) {
             newMatch(rig, true);
             rig.stepUntilHumanChooses();
             rig.tapButton("MenuButton");
         }},
        {"match_pause_panel_effects_off",
         [](MatchHarness& rig) {
             newMatch(rig, true);
             rig.stepUntilHumanChooses();
             rig.tapButton("MenuButton");
             rig.tapButton("EffectsToggle");
             rig.step(30);
         }},
        {"match_move_list",
         [](MatchHarness& rig) {
             threeOpeningTurns(rig, true);
             rig.tapButton("MenuButton");
             rig.tapButton("MovesButton");
             rig.tapButton("CopyButton");
         }},
        {"match_review_black", [](MatchHarness& rig) { reviewAtAMiddleTurn(rig, true); }},
        {"match_review_white", [](MatchHarness& rig) { reviewAtAMiddleTurn(rig, false); }},
        {"match_move_list_long_capture",
         [](MatchHarness& rig) {
             longCaptureFirst(rig);
             rig.tapButton("MenuButton");
             rig.tapButton("MovesButton");
             // The long capture opens the game, on the first page.
             const auto* list = rig.engine().find("MovesPanel")->get<MoveListPanel>();
             // The tap turns the page, so the body is empty. A tap that fails also ends the loop,
             // which keeps it from running forever if the page cannot change.
             while (list->page() > 0 && rig.tapButton("EarlierButton")) {
             }
         }},
        {"match_review_of_a_tapped_move",
         [](MatchHarness& rig) {
             threeOpeningTurns(rig, false);
             rig.tapButton("MenuButton");
             rig.tapButton("MovesButton");
             rig.tapButton("MoveLine0Move1");
         }},
        {"match_computer_offers_draw",
         [](MatchHarness& rig) {
             resumeAndWait(rig, quietEndgame());
             rig.tapSquare({1, 1});
             rig.tapSquare({2, 2});
             rig.stepUntil([&rig] { return rig.match().opponentTurn; }, 120);
             // Puts the count at its limit at once instead of playing that many turns. It is done
             // after the human's step, when the computer has the turn, so that the computer is the
             // one to offer.
             rig.match().emptyTurnCount = rig.match().tieMoveCount;
             rig.stepUntil([&rig] { return rig.match().showingUI; }, 60);
         }},
        {"match_draw_refused",
         [](MatchHarness& rig) {
             resumeAndWait(rig, quietEndgame());
             rig.tapButton("MenuButton");
             rig.tapButton("OfferTieButton");
         }},
        {"match_pause_panel_draw_refused",
         [](MatchHarness& rig) {
             resumeAndWait(rig, quietEndgame());
             rig.tapButton("MenuButton");
             rig.tapButton("OfferTieButton");
             rig.tapButton("RejectOkButton");
             // The refusal is closed and play is back with the human before the menu is opened
             // again, so the panel shows how it looks after a refused offer.
             rig.stepUntilHumanChooses();
             rig.tapButton("MenuButton");
         }},
        {"match_hint_on_board",
         [](MatchHarness& rig) {
             resumeAndWait(rig, middleGame());
             rig.tapButton("HintButton");
             rig.step(2);
         }},
        {"match_hint_black",
         [](MatchHarness& rig) {
             newMatch(rig, true);
             rig.stepUntilHumanChooses();
             rig.tapButton("HintButton");
             rig.step(2);
         }},
        {"match_out_of_hints",
         [](MatchHarness& rig) {
             resumeAndWait(rig, quietEndgame());
             // The count changes while the match is already running, so UpdateHint() is called for
             // the match to take it in before the prompt opens.
             HintCredits::hints = 0;
             rig.match().hint->UpdateHint();
             rig.match().hint->OpenHintPrompt();
         }},
        {"match_rewarded_prompt",
         [](MatchHarness& rig) {
             // Set before the match is resumed, so it starts with no undoes left.
             PlayerController::undoes = 0;
             resumeAndWait(rig, quietEndgame());
             rig.match().OpenRewardedPrompt();
         }},
        {"match_end_win",
         [](MatchHarness& rig) {
             endWith(rig,
                     {{Side::Human, 0, {0, 6}},
                      {Side::Human, 1, {2, 6}},
                      {Side::Human, 2, {3, 5}},
                      {Side::Human, 3, {6, 0}},
                      {Side::Computer, 0, {1, 7}}},
                     true);
         }},
        {"match_end_loss",
         [](MatchHarness& rig) {
             // The human's one man on (6, 0) cannot move: (7, 1) and (5, 1) are taken, a jump over
             // the first leaves the board, and the landing square of the other, (4, 2), is
             // occupied. The match is lost without a step.
             endWith(rig,
                     {{Side::Human, 0, {6, 0}},
                      {Side::Computer, 0, {7, 1}},
                      {Side::Computer, 1, {5, 1}},
                      {Side::Computer, 2, {4, 2}}},
                     false);
         }},
        {"match_end_draw", [](MatchHarness& rig) { endWith(rig, interlockedRows(), false); }},
        {"match_end_draw_by_repetition", repeatAThirdTime},
        {"match_end_board_seen",
         [](MatchHarness& rig) {
             repeatAThirdTime(rig);
             rig.tapButton("LookAtBoardButton");
         }},
        {"match_end_review",
         [](MatchHarness& rig) {
             repeatAThirdTime(rig);
             rig.tapButton("EndMovesButton");
             rig.tapButton("ReviewButton");
             rig.tapButton("ReviewBackButton");
             rig.tapButton("ReviewBackButton");
         }},
        {"match_end_move_list",
         [](MatchHarness& rig) {
             repeatAThirdTime(rig);
             rig.tapButton("EndMovesButton");
             rig.tapButton("CopyButton");
         }},
        {"match_surrender_question",
         [](MatchHarness& rig) {
             newMatch(rig, true);
             rig.stepUntilHumanChooses();
             rig.tapButton("MenuButton");
             rig.tapButton("SurrenderButton");
         }},
        {"two_players_opening", [](MatchHarness& rig) { twoPlayers(rig, {}, 1); }},
        {"two_players_bottom_turn",
         [](MatchHarness& rig) {
             twoPlayers(rig, {}, 1);
             rig.stepUntilHumanChooses();
             // From the opening rows the top moves first, so this step goes down the board, from
             // row 5 to row 4. The bottom's choice of (2, 2) comes after the wait that follows.
             rig.tapSquare({3, 5});
             rig.tapSquare({4, 4});
             rig.stepUntilHumanChooses();
             rig.tapSquare({2, 2});
         }},
        {"two_players_turned_board",
         [](MatchHarness& rig) {
             // Set before the match starts. The top has the first turn, so the man chosen is one
             // of its own, on (1, 5).
             TwoPlayerMatch::turnBoard = true;
             twoPlayers(rig, {}, 1);
             rig.tapSquare({1, 5});
         }},
        {"two_players_draw_offer",
         [](MatchHarness& rig) {
             twoPlayers(rig, quietEndgame(), 0);
             rig.stepUntilHumanChooses();
             rig.tapButton("MenuButton");
             rig.tapButton("OfferTieButton");
         }},
        {"two_players_end_win",
         [](MatchHarness& rig) {
             twoPlayers(rig, kTopWalledIn, 0);
             rig.tapSquare({6, 0});
             rig.tapSquare({7, 1});
             rig.stepUntil([&rig] { return rig.match().matchSettled && !rig.match().gameEnd; },
                           600);
         }},
        {"two_players_end_draw",
         [](MatchHarness& rig) {
             twoPlayers(rig, quietEndgame(), 0);
             rig.tapButton("MenuButton");
             rig.tapButton("OfferTieButton");
             // Between two players the offer is answered on the same screen, so the script taps
             // the answer as well.
             rig.tapButton("AcceptTieButton");
             rig.stepUntil([&rig] { return rig.match().matchSettled && !rig.match().gameEnd; },
                           600);
         }},
        onScreen("match_tall_screen", 1080, 2340),
        onScreen("match_wide_screen", 1200, 1600),
    };
    // The index is the board's number in the profile and the word goes into the picture's name
    // alone, as in match_theme_0_wood. A new theme needs its word here and a higher bound in both
    // loops.
    const char* themes[] = {"wood", "marble", "tournament", "midnight"};
    for (uint32_t t = 0; t < 4; ++t) {
        shots.push_back({std::string("match_theme_") + std::to_string(t) + "_" + themes[t],
                         [t](MatchHarness& rig) {
                             // `t` is captured by value, as the loop is over by the time this
                             // runs.
                             PlayerController::currentBoard = t;
                             newMatch(rig, true);
                         }});
    }
    // The squares' numbers on every theme, read by a player of White and of Black,
    // with the human's first choice made so that a piece's targets glow beneath them.
    for (uint32_t t = 0; t < 4; ++t) {
        // Even themes are read by White and odd ones by Black, so four shots cover both colours:
        // wood and tournament for White, marble and midnight for Black.
        const bool black = t % 2 == 1;
        shots.push_back({std::string("match_numbers_") + (black ? "black_" : "white_") + themes[t],
                         [t, black](MatchHarness& rig) {
                             Preferences::squareNumbers = true;
                             PlayerController::currentBoard = t;
                             newMatch(rig, black);
                             rig.stepUntilHumanChooses();
                             rig.tapSquare({2, 2});
                         }});
    }
    return shots;
}

}  // namespace

void walkMatchShots(engine::Assets& assets, uint64_t seed, const TourPlayer& player,
                    const std::string& scratchFolder, const ShotVisitor& visit) {
    // The seed, the assets and the player are the same for each shot, while the harness and its
    // folder are made anew, so a match stored by one shot is not found in the folder by the next.
    for (const MatchShot& shot : matchShots()) {
        MatchHarness::Options options;
        options.seed = seed;
        options.assets = &assets;
        options.storageFolder = scratchFolder;
        options.width = player.screenWidth;
        options.height = player.screenHeight;
        std::filesystem::create_directories(options.storageFolder);
        {
            // The inner block ends the harness before its folder is removed. The visitor's driver
            // belongs to this harness, so a visitor must not keep it after the call.
            MatchHarness rig(options);
            // Applied to the live profile and progress once the harness exists and before the
            // arrangement, which may still change single values such as the undoes.
            becomePlayer(player, rig.progress());
            shot.arrange(rig);
            // One more step lets the last tap or change reach the screen before the visitor sees
            // it.
            rig.step();
            visit(shot.name, rig.driver());
        }
        // Removes the folder with all it holds, so the caller must pass one that contains nothing
        // to keep.
        std::filesystem::remove_all(options.storageFolder);
    }
}

}  // namespace tour
