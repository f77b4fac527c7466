#pragma once
// A match screen driven headless, with a position and a profile set up in one line:
// the position is stored as the unfinished match and resumed, so the human moves
// first from it. Pieces not listed count as captured before the match was left.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "content/content.hpp"
#include "match/game_logic.hpp"
#include "match/match_harness.hpp"
#include "match/match_record.hpp"
#include "platform/log.hpp"
#include "profile/player_controller.hpp"
#include "profile/ultimate_script.hpp"
#include "rules/invariants.hpp"
#include "rules/position.hpp"

constexpr int32_t kHuman = 0;  // the human plays white in a position from positionOf(.., false)
constexpr int32_t kComputer = 1;

// A step of piece 0 of the team.
inline Move step(int32_t team, CellCoord from, CellCoord to) {
    return Move{team, 0, kNone, from, to, false};
}

// A king's walk of 40 steps up the left edge, down through the middle to the bottom
// edge and back part of the way: no square is stood on more than twice, so beside a
// king of the other side going to and fro no position comes about a third time.
inline std::vector<CellCoord> kingWalk() {
    const std::vector<CellCoord> path = {
        {0, 0}, {1, 1}, {0, 2}, {1, 3}, {0, 4}, {1, 5}, {0, 6}, {1, 7}, {2, 6}, {3, 5}, {2, 4},
        {3, 3}, {4, 4}, {5, 3}, {4, 2}, {3, 1}, {4, 0}, {5, 1}, {6, 0}, {7, 1}, {6, 2}, {7, 3}};
    std::vector<CellCoord> walk = path;
    for (size_t i = path.size() - 1; i-- > 2;) walk.push_back(path[i]);
    return walk;
}

// The computer's king going back and forth between two squares, `count` moves
// from `from`, each followed by the human's next step of `walk` while it lasts.
inline std::vector<Move> toAndFroBesideWalk(CellCoord from, CellCoord to, size_t count,
                                            const std::vector<CellCoord>& walk) {
    std::vector<Move> moves;
    CellCoord at = from;
    for (size_t k = 0; k < count; ++k) {
        const CellCoord next = at == from ? to : from;
        moves.push_back(step(kComputer, at, next));
        at = next;
        if (k + 1 < walk.size()) moves.push_back(step(kHuman, walk[k], walk[k + 1]));
    }
    return moves;
}

// The computer's last man, on (1, 7), is walled in by the human's men; the human
// still moves, and a step such as (6, 0) to (7, 1) leaves the computer without a
// move: the human wins. Eleven computer pieces and eight human ones count as taken.
inline const std::vector<Placed> kComputerWalledIn = {{Side::Human, 0, {0, 6}},
                                                      {Side::Human, 1, {2, 6}},
                                                      {Side::Human, 2, {3, 5}},
                                                      {Side::Human, 3, {6, 0}},
                                                      {Side::Computer, 0, {1, 7}}};

// The human's last man, on (6, 0), is walled in by the computer's men: the human
// cannot move and has lost.
inline const std::vector<Placed> kHumanWalledIn = {{Side::Human, 0, {6, 0}},
                                                   {Side::Computer, 0, {7, 1}},
                                                   {Side::Computer, 1, {5, 1}},
                                                   {Side::Computer, 2, {4, 2}}};

class MatchTest : public ::testing::Test {
  protected:
    // The match's sounds as short silent clips, so the mixer's record names them.
    void SetUp() override {
        engine::Assets& assets = rig.engine().assets();
        for (const char* name : {"pick", "step", "jump", "refuse", "win", "lose"})
            assets.addSound(SoundClip{name, 44100, 1, std::vector<int16_t>(441)});
        // Pictures that tell men, kings and stars apart.
        for (int theme = 0; theme < 4; ++theme)
            for (bool black : {false, true})
                for (bool king : {false, true})
                    assets.addPicture(Image(content::pieceName(theme, black, king), 1, 1));
        for (const char* name : {"star_lit", "star_unlit"}) assets.addPicture(Image(name, 1, 1));
    }

    struct QuietLog {
        QuietLog() { debuglog::setQuiet(true); }
    } quietLog;
    MatchHarness rig;

    GameLogic& m() { return rig.match(); }

    // Stores the position (and history) as the unfinished match and opens it; the
    // profile is that of a player past the first match.
    void resume(const std::vector<Placed>& pieces, bool humanBlack = false,
                MoveHistory history = {}) {
        rig.resume(positionOf(pieces, humanBlack), humanBlack, std::move(history));
    }

    // Stores a record of these moves from the position `start` (`first` moved first;
    // a side's moves in a row make one turn) and resumes the match where they lead.
    void resumeAfter(const std::vector<Placed>& start, int32_t first,
                     const std::vector<Move>& moves) {
        MatchRecord record;
        record.begin(positionOf(start, false), kHuman, first, 0);
        for (const Move& move : moves) record.addTurn({move});
        record.store();
        const std::optional<Position> end = record.endPosition();
        ASSERT_TRUE(end) << "every move fits the position it is played in";
        rig.resume(*end, false);
        ASSERT_EQ(m().record.turns.size(), record.turns.size())
            << "the record is taken up on resume";
    }

    const Stone& human(int32_t stone) { return m().menInfo[m().player][stone]; }
    const Stone& computer(int32_t stone) { return m().menInfo[m().opponent][stone]; }
    engine::GameObject* shownHuman(int32_t stone) { return m().menList[m().player][stone]; }
    engine::GameObject* shownComputer(int32_t stone) { return m().menList[m().opponent][stone]; }
    const Image* pictureOf(const engine::GameObject* object) {
        return object ? object->get<engine::Sprite>()->picture : nullptr;
    }

    bool glowing(CellCoord square) { return m().glows[square.x][square.y]->activeSelf(); }

    // Plays one human move by two taps and lets the slide (and a forced chain) land.
    void play(CellCoord from, CellCoord to) {
        ASSERT_TRUE(rig.stepUntilHumanChooses());
        rig.tapSquare(from);
        rig.tapSquare(to);
    }
    // Steps until the computer has finished and the human is to choose again.
    void untilHumanTurn() { ASSERT_TRUE(rig.stepUntilHumanChooses(4000)); }

    void expectSound(const std::string& clip, int times) {
        int heard = 0;
        for (const auto& played : rig.engine().headlessMixer().played())
            heard += played.clip == clip;
        EXPECT_EQ(heard, times) << clip;
    }

    std::vector<std::string> designEvents() { return rig.services().analytics.designNames(); }
    bool sent(const std::string& name) {
        const auto names = designEvents();
        return std::find(names.begin(), names.end(), name) != names.end();
    }
    void expectConsistent() {
        EXPECT_EQ(findBrokenInvariant(m().board, m().menInfo, m().sides()), std::nullopt);
    }
};
