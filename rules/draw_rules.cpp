/*
 * Reduces positions to comparable keys and keeps the run of keys from which a draw is declared.
 * After a turn, the caller passes afterTurn the key of the new position and the verdict of
 * irreversibleTurn, then asks reason. An irreversible turn makes the new position the only one in
 * the run.
 */
#include "rules/draw_rules.hpp"

#include <algorithm>

PositionKey positionKey(const Board& board, const MenInfo& menInfo, int32_t sideToMove) {
    PositionKey key;
    key.sideToMove = sideToMove;
    for (int32_t y = 0; y < kBoardSize; ++y) {
        for (int32_t x = 0; x < kBoardSize; ++x) {
            if ((x + y) % 2 != 0) continue;  // pieces stand on the dark squares only
            const BoardCell& cell = board[x][y];
            int8_t code = 0;
            if (cell.team >= 0 && cell.team < kTeamCount && cell.stone >= 0 &&
                cell.stone < kStonesPerTeam) {
                const bool king = menInfo[cell.team][cell.stone].isKing;
                code = static_cast<int8_t>((king ? 3 : 1) + cell.team);
            }
            // Halving packs the dark squares without gaps: (6, 0) gives 3 and (1, 1) gives 9 / 2 =
            // 4.
            key.squares[(y * kBoardSize + x) / 2] = code;
        }
    }
    return key;
}

bool irreversibleTurn(const MenInfo& before, const std::vector<Move>& turn) {
    for (const Move& move : turn) {
        if (move.stoneTaken != kNone) return true;
        if (move.team < 0 || move.team >= kTeamCount || move.stone < 0 ||
            move.stone >= kStonesPerTeam)
            return true;
        // The pieces are those from before the turn, so a man crowned by this turn still counts as
        // a man.
        if (!before[move.team][move.stone].isKing) return true;
    }
    return false;
}

void DrawWatch::start(const PositionKey& position) {
    sinceIrreversible_.assign(1, position);
    quietTurns_ = 0;
}

void DrawWatch::afterTurn(const PositionKey& position, bool irreversible) {
    if (irreversible) {
        start(position);
        return;
    }
    sinceIrreversible_.push_back(position);
    ++quietTurns_;
}

DrawReason DrawWatch::reason() const {
    if (sinceIrreversible_.empty()) return DrawReason::None;
    const PositionKey& now = sinceIrreversible_.back();
    // The count includes the newest entry itself, so two earlier equals are enough.
    if (std::count(sinceIrreversible_.begin(), sinceIrreversible_.end(), now) >=
        kRepetitionsForDraw)
        return DrawReason::Repetition;
    if (quietTurns_ >= kQuietTurnsForDraw) return DrawReason::FortyMoves;
    return DrawReason::None;
}
