#pragma once
// The drawn game of English draughts, beside the rules of play: a match is drawn when
// the same position with the same side to move comes about for the third time, or
// when each side has made 40 moves in a row without a capture and without moving a
// man. Both counts start afresh after a capture or a man's move, which no later
// position can undo; so only the positions since then need to be remembered.

#include <array>
#include <cstdint>
#include <vector>

#include "rules/records.hpp"

enum class DrawReason { None, Repetition, FortyMoves };

// A position as the rules compare it: what stands on each dark square and who moves.
// The pieces' numbers do not matter, two men of one side are alike.
struct PositionKey {
    std::array<int8_t, 32> squares{};  // 0 empty, 1 + team for a man, 3 + team for a king
    int32_t sideToMove = kNoTeam;
    bool operator==(const PositionKey&) const = default;
};
PositionKey positionKey(const Board& board, const MenInfo& menInfo, int32_t sideToMove);

// Whether a turn that leaves the board as it is can be undone by later turns: a
// turn that captured or moved a man cannot.
bool irreversibleTurn(const MenInfo& before, const std::vector<Move>& turn);

class DrawWatch {
  public:
    static constexpr int kQuietTurnsForDraw = 80;  // 40 moves by each side
    static constexpr int kRepetitionsForDraw = 3;

    // The position play starts from (or resumes at without a record of earlier turns).
    void start(const PositionKey& position);
    // After a whole turn: the position it left, and whether it captured or moved a man.
    void afterTurn(const PositionKey& position, bool irreversible);
    DrawReason reason() const;
    int quietTurns() const { return quietTurns_; }

  private:
    std::vector<PositionKey> sinceIrreversible_;
    int quietTurns_ = 0;
};
