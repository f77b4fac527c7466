/*
 * Searches checkers moves by minimax with alpha-beta cutoffs, scoring from the side of
 * sides.opponent, the computer. minimaxOracleRoot passes a null move list, which leads to
 * rootCall; that shuffles the computer's pieces and sends each candidate back through
 * minimaxOracle. There the last move of the list is applied to private copies and scored, and the
 * search goes on with the rest of a jump chain or the other side's replies. The list is the path
 * from the root, and a leaf returns it as the best line. Random numbers are drawn in rootCall
 * only.
 */
#include "ai/minimax_oracle.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

namespace {

// Both ends are included: min 3, max 11 and a draw of 0.5 give 3 + floor(4.5) = 7. A draw of
// exactly 1 would give 12, one past the end, so it is caught first.
int32_t oracleRandomInt(RandomSource& random, int32_t min, int32_t max) {
    const float v = random.value();
    if (v == 1.0f) return max;
    return min + static_cast<int32_t>(std::floor(static_cast<double>(v) * (max - min + 1)));
}

// The player's men advance towards row 7, the computer's towards row 0.
int32_t crowningRowOf(const Sides& sides, int32_t team) {
    return team == sides.player ? 7 : 0;
}

AIact rootCall(Board& board, MenInfo& menInfo, int32_t alpha, int32_t beta, int32_t InitialScore,
               int32_t currentDepth, int32_t maxDepth, const Sides& sides, RandomSource& random) {
    const int32_t computer = sides.opponent;
    // 1. Capture rule.
    bool jumps = false;
    // Bits 0 to 3 of moves are steps and bits 4 to 7 are jumps, so 16 or more means a jump exists.
    // One such piece limits the whole side to jumps.
    for (int s = 0; s < 12; ++s) {
        if (menInfo[computer][s].moves >= 16) jumps = true;
    }
    // 2. Piece order.
    int32_t order[12];
    for (int i = 0; i < 12; ++i) order[i] = i;
    // The last round can only pick 11 but still draws a number. Skipping it would shift every
    // later draw, and a seeded search would no longer replay.
    for (int i = 0; i < 12; ++i) {
        const int32_t j = oracleRandomInt(random, i, 11);
        std::swap(order[i], order[j]);
    }
    // 3. Direction order.
    const float v = random.value();
    std::vector<int> directions =
        jumps ? std::vector<int>{4, 5, 6, 7} : std::vector<int>{0, 1, 2, 3};
    // One draw serves all pieces: below 0.5 the steps are tried as 3, 2, 1, 0.
    if (v < 0.5f) std::reverse(directions.begin(), directions.end());
    // 4. Best so far.
    int32_t best = -2147483647 - 1;
    AIact result;
    result.score = 0;
    // 5., 6.
    bool stop = false;
    for (int i = 0; i < 12 && !stop; ++i) {
        const int32_t piece = order[i];
        const Stone stone = menInfo[computer][piece];
        for (int d : directions) {
            if (!(stone.moves & (1 << d))) continue;
            Move candidate;
            candidate.team = computer;
            candidate.stone = piece;
            candidate.origin = {stone.x, stone.y};
            candidate.destination = {stone.x + movesInt[0][d], stone.y + movesInt[1][d]};
            // The jumped piece stands midway: from (2,5) to (4,3) it is on (3,4).
            candidate.stoneTaken = d >= 4
                                       ? board[(candidate.origin.x + candidate.destination.x) / 2]
                                              [(candidate.origin.y + candidate.destination.y) / 2]
                                                  .stone
                                       : -1;
            // The root move is the computer's, so its crowning row is 0.
            candidate.becameKing = candidate.destination.y == 0 && !stone.isKing;
            auto list = std::make_unique<std::vector<Move>>();
            list->push_back(candidate);
            AIact child = minimaxOracle(board, menInfo, list.get(), alpha, beta, InitialScore,
                                        currentDepth, maxDepth, sides, random);
            // Only a strictly better score replaces the best, so among equal moves the shuffled
            // order decides.
            if (child.score > best) {
                best = child.score;
                result.score = child.score;
                result.moves = std::move(child.moves);
            }
            alpha = std::max(alpha, best);
            if (alpha >= beta) {
                stop = true;
                break;
            }
        }
    }
    return result;
}

}  // namespace

AIact minimaxOracle(Board& board, MenInfo& menInfo, const std::vector<Move>* moveList,
                    int32_t alpha, int32_t beta, int32_t InitialScore, int32_t currentDepth,
                    int32_t maxDepth, const Sides& sides, RandomSource& random) {
    if (currentDepth > maxDepth) return AIact{0, {}};
    if (moveList == nullptr) {
        return rootCall(board, menInfo, alpha, beta, InitialScore, currentDepth, maxDepth, sides,
                        random);
    }
    // 1. Private copies.
    auto list = std::make_unique<std::vector<Move>>(*moveList);
    // All changes go to these copies, so the caller's position stays as it was and no move has to
    // be undone.
    auto newBoard = std::make_unique<Board>();
    auto newMen = std::make_unique<MenInfo>();
    for (int x = 0; x < 8; ++x) {
        for (int y = 0; y < 8; ++y) (*newBoard)[x][y] = board[x][y];
    }
    for (int t = 0; t < 2; ++t) {
        for (int s = 0; s < 12; ++s) (*newMen)[t][s] = menInfo[t][s];
    }
    Board& b = *newBoard;
    MenInfo& m = *newMen;
    // 2. Apply the last move.
    const Move M = list->back();
    const int32_t T = M.team;
    const int32_t s = M.stone;
    const bool byComputer = T == sides.opponent;
    b[M.origin.x][M.origin.y].team = -1;
    b[M.origin.x][M.origin.y].stone = -1;
    b[M.destination.x][M.destination.y].team = T;
    b[M.destination.x][M.destination.y].stone = s;
    m[T][s].x = M.destination.x;
    m[T][s].y = M.destination.y;
    // 3. Score.
    int32_t score = InitialScore;
    if (M.becameKing) {
        score += byComputer ? 2000 : -2000;
        m[T][s].isKing = true;
    }
    // isKing is already set for a man crowned by this move, so a crowning step earns 2000, not
    // 2002.
    if (M.stoneTaken == -1 && !m[T][s].isKing) score += byComputer ? 2 : -2;
    if (M.stoneTaken != -1) {
        const int32_t jx = (M.origin.x + M.destination.x) / 2;
        const int32_t jy = (M.origin.y + M.destination.y) / 2;
        // Copied before the removal, because the team and stone number are needed afterwards.
        const BoardCell jumped = b[jx][jy];
        removeStone(b, m, jx, jy);
        if (m[jumped.team][jumped.stone].isKing) {
            score += byComputer ? 3000 : -3000;
        } else {
            // The row is added for both sides: the computer gains 2006 for a man on row 6 and
            // loses 2699 for its own on row 1. Men close to crowning thus weigh more either way.
            score += (byComputer ? 2000 : -2700) + jy;
        }
    }
    if (byComputer) {
        // Sums the change in squared distance to each player's piece still on the board; x is -1
        // for a taken one. Moving from (2,5) to (3,4) with a piece on (4,1) gives 10 - 20 = -10,
        // closer, so 1 point.
        int32_t sum = 0;
        for (int p = 0; p < 12; ++p) {
            const Stone& h = m[sides.player][p];
            if (h.x == -1) continue;
            sum += (h.x - M.destination.x) * (h.x - M.destination.x) +
                   (h.y - M.destination.y) * (h.y - M.destination.y) -
                   (h.x - M.origin.x) * (h.x - M.origin.x) -
                   (h.y - M.origin.y) * (h.y - M.origin.y);
        }
        if (sum < 0) score += 1;
    }
    // 4. Refresh the move bits.
    updateMoves(b, m, sides, M.origin, M.destination);
    // 5. Jump chain.
    if (M.stoneTaken != -1 && !M.becameKing && m[T][s].moves >= 16) {
        // The same piece must jump on, unless it was just crowned, which ends its turn.
        int32_t best = byComputer ? -2147483647 - 1 : 2147483647;
        AIact result{score, {}};
        bool improved = false;
        for (int d = 4; d <= 7; ++d) {
            if (!(m[T][s].moves & (1 << d))) continue;
            Move chained;
            chained.team = T;
            chained.stone = s;
            chained.origin = M.destination;
            chained.destination = {chained.origin.x + movesInt[0][d],
                                   chained.origin.y + movesInt[1][d]};
            chained.stoneTaken = b[(chained.origin.x + chained.destination.x) / 2]
                                  [(chained.origin.y + chained.destination.y) / 2]
                                      .stone;
            chained.becameKing =
                chained.destination.y == crowningRowOf(sides, T) && !m[T][s].isKing;
            const size_t index = list->size();
            list->push_back(chained);
            // currentDepth stays the same because a chain is one turn, and score is passed on so
            // that the gains of its jumps add up.
            AIact child = minimaxOracle(b, m, list.get(), alpha, beta, score, currentDepth,
                                        maxDepth, sides, random);
            // The child worked on its own copy of the list; erasing the added move restores the
            // path for the next direction.
            list->erase(list->begin() + static_cast<std::ptrdiff_t>(index));
            if (byComputer) {
                if (child.score > best) {
                    best = child.score;
                    result = std::move(child);
                    improved = true;
                }
                alpha = std::max(alpha, best);
            } else {
                if (child.score < best) {
                    best = child.score;
                    result = std::move(child);
                    improved = true;
                }
                beta = std::min(beta, best);
            }
            if (beta <= alpha) break;
        }
        // With no better child, the result keeps this position's score and takes the path so far.
        if (!improved) result.moves = std::move(*list);
        return result;
    }
    // 6. The other side moves.
    const int32_t N = T == 0 ? 1 : 0;
    // The depth limit is tested after the chain, so a search never stops between two jumps of one
    // capture.
    if (currentDepth + 1 > maxDepth) return AIact{score, std::move(*list)};
    bool nCanMove = false;
    for (int p = 0; p < 12; ++p) {
        if (m[N][p].moves != 0) nCanMove = true;
    }
    if (!nCanMove) {
        bool tCanMove = false;
        for (int p = 0; p < 12; ++p) {
            if (m[T][p].moves != 0) tCanMove = true;
        }
        bool nLost = tCanMove;
        // When neither side can move, N loses only if all its pieces are gone and the other side
        // still has some; otherwise the game is a draw worth 0.
        if (!nLost) {
            int nGone = 0, tGone = 0;
            for (int p = 0; p < 12; ++p) {
                if (m[N][p].x == -1) ++nGone;
                if (m[T][p].x == -1) ++tGone;
            }
            nLost = nGone == 12 && tGone != 12;
        }
        if (!nLost) return AIact{0, std::move(*list)};
        // The depth makes a quick win better and a late loss less bad: a win at depth 1 scores
        // 2147483645, at depth 3 only 2147483643.
        return AIact{N == sides.player ? 2147483646 - currentDepth : -2147483647 + currentDepth,
                     std::move(*list)};
    }
    bool jumps = false;
    for (int p = 0; p < 12; ++p) {
        if (m[N][p].moves >= 16) jumps = true;
    }
    const bool maximising = N == sides.opponent;
    int32_t best = maximising ? -2147483647 - 1 : 2147483647;
    AIact result{score, {}};
    bool improved = false;
    // With a jump available the directions are 4 to 7, otherwise 0 to 3.
    const int first = jumps ? 4 : 0;
    for (int p = 0; p < 12; ++p) {
        const Stone stone = m[N][p];
        bool stop = false;
        for (int d = first; d < first + 4; ++d) {
            if (!(stone.moves & (1 << d))) continue;
            Move reply;
            reply.team = N;
            reply.stone = p;
            reply.origin = {stone.x, stone.y};
            reply.destination = {stone.x + movesInt[0][d], stone.y + movesInt[1][d]};
            reply.stoneTaken = d >= 4 ? b[(reply.origin.x + reply.destination.x) / 2]
                                         [(reply.origin.y + reply.destination.y) / 2]
                                             .stone
                                      : -1;
            reply.becameKing = reply.destination.y == crowningRowOf(sides, N) && !stone.isKing;
            const size_t index = list->size();
            list->push_back(reply);
            // The turn passes to the other side, so the depth grows by one here.
            AIact child = minimaxOracle(b, m, list.get(), alpha, beta, score, currentDepth + 1,
                                        maxDepth, sides, random);
            list->erase(list->begin() + static_cast<std::ptrdiff_t>(index));
            if (maximising) {
                if (child.score > best) {
                    best = child.score;
                    result = std::move(child);
                    improved = true;
                }
                alpha = std::max(alpha, best);
            } else {
                if (child.score < best) {
                    best = child.score;
                    result = std::move(child);
                    improved = true;
                }
                beta = std::min(beta, best);
            }
            // The side that moved before already has something at least as good elsewhere, so the
            // remaining replies cannot change the choice; stop carries the exit to the outer loop.
            if (beta <= alpha) {
                stop = true;
                break;
            }
        }
        if (stop) break;
    }
    if (!improved) result.moves = std::move(*list);
    return result;
}

AIact minimaxOracleRoot(Board& board, MenInfo& menInfo, int32_t maxDepth, const Sides& sides,
                        RandomSource& random) {
    // The null list marks the root, and the window starts fully open. With an initial score of 0,
    // results measure the change from the starting position, not the material on the board.
    return minimaxOracle(board, menInfo, nullptr, -2147483647 - 1, 2147483647, 0, 0, maxDepth,
                         sides, random);
}
