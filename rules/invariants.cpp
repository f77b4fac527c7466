/*
 * Checks a position in stages and returns text about the first fault it meets. The board is
 * compared with the piece records, then the records with the board, and last the stored moves
 * bitmasks with freshly computed ones. The order matters: the moves stage indexes menInfo with the
 * numbers found in the cells, so these must have passed the first stage.
 */
#include "rules/invariants.hpp"

namespace {

std::string describe(int32_t team, int32_t stone) {
    return "piece (" + std::to_string(team) + ", " + std::to_string(stone) + ")";
}

std::string describe(CellCoord square) {
    return "square (" + std::to_string(square.x) + ", " + std::to_string(square.y) + ")";
}

std::optional<std::string> checkSquares(const Board& board, const MenInfo& menInfo) {
    for (int32_t x = 0; x < kBoardSize; ++x) {
        for (int32_t y = 0; y < kBoardSize; ++y) {
            const BoardCell cell = board[x][y];
            const std::string where = describe({x, y});
            if (cell.team == kNoTeam) {
                if (cell.stone != kNone)
                    return where + " has no team but stone " + std::to_string(cell.stone);
                continue;
            }
            // This test has to precede the lookup in menInfo below, which uses both numbers as
            // indexes.
            if (cell.team < 0 || cell.team >= kTeamCount || cell.stone < 0 ||
                cell.stone >= kStonesPerTeam) {
                return where + " holds an impossible " + describe(cell.team, cell.stone);
            }
            if ((x + y) % 2 != 0) return where + " is not a playing square but holds a piece";
            const Stone& piece = menInfo[cell.team][cell.stone];
            // A piece record has one position, so a piece entered in two cells fails here at one
            // of them.
            if (piece.x != x || piece.y != y) {
                return where + " holds " + describe(cell.team, cell.stone) +
                       ", which says it is on " + describe({piece.x, piece.y});
            }
        }
    }
    return std::nullopt;
}

// The opposite direction to checkSquares, which looks only at occupied cells and so cannot notice
// a piece that claims an empty square.
std::optional<std::string> checkPieces(const Board& board, const MenInfo& menInfo) {
    for (int32_t t = 0; t < kTeamCount; ++t) {
        for (int32_t s = 0; s < kStonesPerTeam; ++s) {
            const Stone& piece = menInfo[t][s];
            const std::string who = describe(t, s);
            // Both coordinates at kNone mean a captured piece; with only one of them set, the
            // piece goes on to the tests below.
            if (piece.x == kNone && piece.y == kNone) continue;
            if (!onBoard(piece.x, piece.y))
                return who + " is off the board at " + describe({piece.x, piece.y});
            const BoardCell cell = board[piece.x][piece.y];
            if (cell.team != t || cell.stone != s) {
                return who + " says it is on " + describe({piece.x, piece.y}) + ", which holds " +
                       describe(cell.team, cell.stone);
            }
        }
    }
    return std::nullopt;
}

std::optional<std::string> checkCapturedHaveNoMoves(const MenInfo& menInfo) {
    for (int32_t t = 0; t < kTeamCount; ++t) {
        for (int32_t s = 0; s < kStonesPerTeam; ++s) {
            const Stone& piece = menInfo[t][s];
            if (piece.x == kNone && piece.moves != 0)
                return "captured " + describe(t, s) + " has moves " + std::to_string(piece.moves);
        }
    }
    return std::nullopt;
}

std::optional<std::string> checkMoves(const Board& board, const MenInfo& menInfo,
                                      const Sides& sides) {
    // Captured pieces stand on no square, so the loop below never recomputes them. Stale bits
    // would be copied into recomputed and compare equal, which is why they are tested separately
    // first.
    if (auto broken = checkCapturedHaveNoMoves(menInfo)) return broken;
    // setMoves writes into the grids it is given, so it works on copies and the position under
    // test stays as it was.
    Board fresh = board;
    MenInfo recomputed = menInfo;
    for (int32_t x = 0; x < kBoardSize; ++x) {
        for (int32_t y = 0; y < kBoardSize; ++y) setMoves(fresh, recomputed, sides, x, y);
    }
    for (int32_t t = 0; t < kTeamCount; ++t) {
        for (int32_t s = 0; s < kStonesPerTeam; ++s) {
            if (recomputed[t][s].moves != menInfo[t][s].moves) {
                return describe(t, s) + " has moves " + std::to_string(menInfo[t][s].moves) +
                       " but setMoves gives " + std::to_string(recomputed[t][s].moves);
            }
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> findBrokenPlacement(const Board& board, const MenInfo& menInfo) {
    if (auto broken = checkSquares(board, menInfo)) return broken;
    return checkPieces(board, menInfo);
}

std::optional<std::string> findBrokenInvariant(const Board& board, const MenInfo& menInfo,
                                               const Sides& sides) {
    if (auto broken = findBrokenPlacement(board, menInfo)) return broken;
    return checkMoves(board, menInfo, sides);
}
