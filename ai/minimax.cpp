#include "ai/minimax.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <limits>
#include <memory>
#include <stdexcept>
#include <utility>

#include "rules/bitboard_moves.hpp"

namespace {

constexpr int32_t kScoreMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kScoreMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kWinScore = 2147483646;
constexpr int32_t kLossScore = -2147483647;

// A line holds at most one move per turn searched plus one per capture, and no game has
// more than 24 captures.
constexpr int kMaxLine = kMaxSearchDepth + 1 + kTeamCount * kStonesPerTeam;

int32_t signFor(const Sides& sides, int32_t team) {
    return team == sides.opponent ? 1 : -1;
}

// How many of the human's pieces are on the board and the sum of their squares, kept up
// to date move by move so that the approach bonus does not have to visit the pieces.
struct HumanSpread {
    int32_t count = 0;
    int32_t sumX = 0;
    int32_t sumY = 0;
};

HumanSpread spreadOf(const BitBoard& bb, int32_t human) {
    HumanSpread spread;
    for (SquareMask squares = bb.side[human]; squares != 0; squares &= squares - 1) {
        const CellCoord square = coordOf(std::countr_zero(squares));
        ++spread.count;
        spread.sumX += square.x;
        spread.sumY += square.y;
    }
    return spread;
}

// A computer move that brings its piece closer to the human's pieces, summed over them
// all, earns one point: it makes the computer press forward when nothing else differs.
// Summed over the human pieces p, |p - d|^2 - |p - o|^2 = n(|d|^2 - |o|^2) - 2(d - o).S,
// with n the number of pieces and S the sum of their squares; integers, so exact.
[[gnu::always_inline]] inline int32_t approachBonus(const HumanSpread& humans, CellCoord origin,
                                                   CellCoord destination) {
    const int32_t squares = destination.x * destination.x + destination.y * destination.y -
                            origin.x * origin.x - origin.y * origin.y;
    const int32_t towards =
        (destination.x - origin.x) * humans.sumX + (destination.y - origin.y) * humans.sumY;
    return humans.count * squares - 2 * towards < 0 ? 1 : 0;
}

// kProjectionAtMost[k][b + 15]: the squares o with o.d <= b, d step direction k.
constexpr std::array<std::array<SquareMask, 30>, 4> kProjectionAtMost = [] {
    std::array<std::array<SquareMask, 30>, 4> masks{};
    for (int k = 0; k < 4; ++k) {
        for (int square = 0; square < kSquares; ++square) {
            const int projection =
                columnOf(square) * movesInt[0][k] + rowOf(square) * movesInt[1][k];
            for (int bound = projection; bound <= 14; ++bound) masks[k][bound + 15] |= bitOf(square);
        }
    }
    return masks;
}();

// The largest m with n * m < t, for 0 < n <= 12 and |t| <= 168 (a spread of at most
// twelve pieces on the board): a floor division of t - 1, made non-negative by adding
// 169 n and done as a multiplication by a rounded-up reciprocal, which is exact for
// numerators this small. The search needs four of these at every computer leaf.
constexpr std::array<uint32_t, kStonesPerTeam + 1> kReciprocals = [] {
    std::array<uint32_t, kStonesPerTeam + 1> reciprocals{};
    for (uint32_t n = 1; n <= kStonesPerTeam; ++n) reciprocals[n] = ((1u << 20) + n - 1) / n;
    return reciprocals;
}();

constexpr int32_t largestBelow(int32_t t, int32_t n) {
    const auto shifted = static_cast<uint32_t>(t - 1 + 169 * n);
    return static_cast<int32_t>((shifted * kReciprocals[n]) >> 20) - 169;
}

static_assert([] {
    for (int32_t n = 1; n <= kStonesPerTeam; ++n) {
        for (int32_t t = -168; t <= 168; ++t) {
            const int32_t m = largestBelow(t, n);
            if (!(n * m < t && n * (m + 1) >= t)) return false;
        }
    }
    return true;
}());

// The squares from which a computer step in each direction d earns the approach bonus.
// With o the origin, the destination is o + d and |d|^2 = 2, so the bonus's test reads
// n(o.d + 1) < d.S: a bound on o.d, whose squares are a table's.
[[gnu::always_inline]] inline std::array<SquareMask, 4> approachOrigins(const HumanSpread& humans) {
    std::array<SquareMask, 4> origins{};
    if (humans.count == 0) return origins;
    for (int k = 0; k < 4; ++k) {
        const int32_t towards = movesInt[0][k] * humans.sumX + movesInt[1][k] * humans.sumY;
        const int32_t bound = std::clamp(largestBelow(towards, humans.count) - 1, -15, 14);
        origins[k] = kProjectionAtMost[k][bound + 15];
    }
    return origins;
}

// The value of a step: crowning, or the step of a man; a king's step is worth nothing.
[[gnu::always_inline]] inline int32_t stepValue(const Sides& sides, const HumanSpread& humans,
                                               int32_t team, bool wasKing, bool crowns,
                                               CellCoord origin, CellCoord destination) {
    const int32_t sign = signFor(sides, team);
    int32_t value = crowns ? 2000 * sign : wasKing ? 0 : 2 * sign;
    if (team == sides.opponent) value += approachBonus(humans, origin, destination);
    return value;
}

[[gnu::always_inline]] inline bool movedAKing(const BitMove& move) {
    return (move.kingFlips & bitOf(move.from)) != 0;
}

[[gnu::always_inline]] inline bool tookAKing(const BitMove& move) {
    return (move.kingFlips & move.captured) != 0;
}

[[gnu::always_inline]] inline int32_t stepValue(const Sides& sides, const HumanSpread& humans,
                                               const BitMove& move) {
    return stepValue(sides, humans, move.team, movedAKing(move), move.crowns, coordOf(move.from),
                     coordOf(move.to));
}

// The value of a jump over a king or a man. `humans` counts the human's pieces once the
// jumped piece is gone.
[[gnu::always_inline]] inline int32_t jumpValue(const Sides& sides, const HumanSpread& humans,
                                               const BitMove& move) {
    const bool byComputer = move.team == sides.opponent;
    const int32_t sign = byComputer ? 1 : -1;
    int32_t value = move.crowns ? 2000 * sign : 0;
    if (tookAKing(move)) {
        value += 3000 * sign;
    } else {
        value += (byComputer ? 2000 : -2700) + rowOf(move.over);
    }
    if (byComputer) value += approachBonus(humans, coordOf(move.from), coordOf(move.to));
    return value;
}

// The human pieces as they stand after `move` (sign 1) or before it again (sign -1).
[[gnu::always_inline]] inline void shiftHumans(const Sides& sides, HumanSpread& humans,
                                              const BitMove& move, int32_t sign) {
    if (move.team == sides.player) {
        humans.sumX += sign * (columnOf(move.to) - columnOf(move.from));
        humans.sumY += sign * (rowOf(move.to) - rowOf(move.from));
    } else if (move.isJump()) {
        humans.count -= sign;
        humans.sumX -= sign * columnOf(move.over);
        humans.sumY -= sign * rowOf(move.over);
    }
}

// Four masks in the lanes of one vector register, so that four can be tested at once.
using FourMasks = SquareMask __attribute__((vector_size(16)));

// A mask per piece number of one team, twelve and four spare.
constexpr int kPieceMaskEntries = 16;

struct TeamMasks {
    alignas(16) std::array<SquareMask, kPieceMaskEntries> of;
    SquareMask operator[](int stone) const { return of[stone]; }
    void flip(int stone, SquareMask squares) { of[stone] ^= squares; }
    // Pieces 4q to 4q + 3.
    FourMasks quad(int q) const {
        FourMasks masks;
        std::memcpy(&masks, &of[4 * q], sizeof masks);
        return masks;
    }
};

// The working memory of a root search: one bitboard of the position, on which every move
// is played and taken back again. Which moves a side has is worked out from the masks
// where it is needed, in the game's order (pieces by number, directions ascending). The
// line being searched is one array used as a stack; the best line below each node is
// kept in a triangular table, row n holding the moves from index n on, so a node copies
// its child's line only when the child improves on it.
class Search {
  public:
    AIact root(const Board& liveBoard, const MenInfo& liveMen, const Sides& sides, int32_t maxDepth,
               RandomSource& random) {
        sides_ = sides;
        maxDepth_ = maxDepth;
        bb_ = toBitBoard(liveBoard, liveMen, sides);
        humans_ = spreadOf(bb_, sides_.player);
        pieceMasks_ = {};
        for (SquareMask squares = bb_.occupied(); squares != 0; squares &= squares - 1) {
            const int square = std::countr_zero(squares);
            const int32_t team = (bb_.side[0] & bitOf(square)) != 0 ? 0 : 1;
            pieceMasks_[team].flip(bb_.pieceOn[square], bitOf(square));
        }
        const int32_t computer = sides_.opponent;
        const DirectionMasks jumps = jumpsOf(bb_, computer);
        const bool capturing = jumps.any() != 0;
        const DirectionMasks moves = capturing ? jumps : stepsOf(bb_, computer);
        const int firstDirection = capturing ? kFirstJumpDirection : 0;
        std::array<int32_t, kStonesPerTeam> order;
        for (int32_t i = 0; i < kStonesPerTeam; ++i) order[i] = i;
        for (int32_t i = 0; i < kStonesPerTeam; ++i)
            std::swap(order[i], order[randomInt(random, i, kStonesPerTeam - 1)]);
        const bool descending = random.value() < 0.5f;

        int32_t best = kScoreMin;
        int32_t alpha = kScoreMin;
        const int32_t beta = kScoreMax;
        AIact result;
        lineLength_[0] = 0;
        const PiecesInOrder pieces = piecesOn(bb_, moves.any());
        for (const int32_t stone : order) {
            if (!(pieces.numbers >> stone & 1)) continue;
            const int square = pieces.squareOf[stone];
            const unsigned directions = moves.directionsOf(square);
            for (int i = 0; i < 4; ++i) {
                const int direction = descending ? 3 - i : i;
                if (!(directions >> direction & 1)) continue;
                line_[0] = bitMoveIn(bb_, computer, square, firstDirection + direction);
                const int32_t score = visit(1, alpha, beta, 0, 0);
                if (score > best) {
                    best = score;
                    result.score = score;
                    takeChildLine(0);
                }
                alpha = std::max(alpha, best);
                if (alpha >= beta) break;
            }
            if (alpha >= beta) break;
        }
        result.moves.reserve(static_cast<size_t>(lineLength_[0]));
        for (int i = 0; i < lineLength_[0]; ++i) result.moves.push_back(toMove(best_[0][i]));
        return result;
    }

  private:
    // One move played on the bitboard, with the human pieces' spread moved along, and
    // taken back when it goes out of scope.
    class PlayedMove {
      public:
        [[gnu::always_inline]] PlayedMove(Search& search, const BitMove& move)
            : search_(search), move_(move) {
            play(search.bb_, move);
            search.movePieceMasks(move);
            shiftHumans(search.sides_, search.humans_, move, 1);
        }
        PlayedMove(const PlayedMove&) = delete;
        PlayedMove& operator=(const PlayedMove&) = delete;
        [[gnu::always_inline]] ~PlayedMove() {
            takeBack(search_.bb_, move_);
            search_.movePieceMasks(move_);
            shiftHumans(search_.sides_, search_.humans_, move_, -1);
        }

        // The value the move adds to the line's score.
        int32_t value() const {
            const Search& s = search_;
            return move_.isJump() ? jumpValue(s.sides_, s.humans_, move_)
                                  : stepValue(s.sides_, s.humans_, move_);
        }

      private:
        Search& search_;
        const BitMove& move_;
    };

    // The further jumps of the piece that has just made `move`, a jump: none once it was
    // crowned.
    DirectionMasks chainOf(const BitMove& move) const {
        if (move.crowns) return {};
        return jumpsOf(bb_, move.team, bitOf(move.to));
    }

    // Plays line_[ply - 1], searches on from there and takes the move back. Returns the
    // score of the best line below; that line is left in row ply of best_.
    int32_t visit(int ply, int32_t alpha, int32_t beta, int32_t initialScore,
                  int32_t currentDepth) {
        const BitMove& move = line_[ply - 1];
        lineLength_[ply] = ply;
        if (currentDepth + 1 > maxDepth_)
            return horizon(ply, alpha, beta, initialScore, currentDepth);

        const PlayedMove played(*this, move);
        const int32_t score = initialScore + played.value();
        // A capturing piece goes on jumping within the same turn and the same depth.
        if (move.isJump()) {
            const DirectionMasks chain = chainOf(move);
            if (chain.any() != 0) {
                return children<true>(ply, move.team, chain, alpha, beta, score, currentDepth);
            }
        }
        const int32_t next = move.team ^ 1;
        const DirectionMasks jumps = jumpsOf(bb_, next);
        if (jumps.any() != 0) {
            return children<true>(ply, next, jumps, alpha, beta, score, currentDepth + 1);
        }
        const DirectionMasks steps = stepsOf(bb_, next);
        if (steps.any() != 0)
            return children<false>(ply, next, steps, alpha, beta, score, currentDepth + 1);
        return endScore(next, currentDepth);
    }

    // The value of a position where `toMove` has no legal move: a loss for it when the
    // other side can still move or has pieces left while it has none; otherwise nothing.
    int32_t endScore(int32_t toMove, int32_t currentDepth) const {
        const int32_t mover = toMove ^ 1;
        const bool moverCanMove = jumpsOf(bb_, mover).any() != 0 || stepsOf(bb_, mover).any() != 0;
        const bool lost = moverCanMove || (bb_.side[toMove] == 0 && bb_.side[mover] != 0);
        if (!lost) return 0;
        return toMove == sides_.player ? kWinScore - currentDepth : kLossScore + currentDepth;
    }

    // A move at the last depth: the line ends with it unless it is a jump whose chain goes
    // on. Steps and crowning jumps, which always end the chain, are scored without being
    // played. Steps at the last depth are scored by leafSteps without a call, but for the
    // root's.
    int32_t horizon(int ply, int32_t alpha, int32_t beta, int32_t initialScore,
                    int32_t currentDepth) {
        const BitMove& move = line_[ply - 1];
        if (!move.isJump()) return initialScore + stepValue(sides_, humans_, move);
        if (move.crowns) {
            HumanSpread after = humans_;
            shiftHumans(sides_, after, move, 1);
            return initialScore + jumpValue(sides_, after, move);
        }
        const PlayedMove played(*this, move);
        const int32_t score = initialScore + played.value();
        const DirectionMasks chain = chainOf(move);
        if (chain.any() == 0) return score;
        return children<true>(ply, move.team, chain, alpha, beta, score, currentDepth);
    }

    // Tries every move in `moves` (jumps, or steps) of `team`, pieces by number and
    // directions ascending; the computer maximises, the human minimises.
    template <bool Jumps>
    int32_t children(int ply, int32_t team, const DirectionMasks& moves, int32_t alpha,
                     int32_t beta, int32_t score, int32_t childDepth) {
        if (!Jumps && childDepth + 1 > maxDepth_)
            return leafSteps(ply, team, moves, alpha, beta, score, humans_);
        if (!Jumps && childDepth + 1 == maxDepth_)
            return stepsAboveLeaves(ply, team, moves, alpha, beta, score, childDepth);
        const bool maximising = team == sides_.opponent;
        int32_t best = maximising ? kScoreMin : kScoreMax;
        int32_t result = score;
        for (unsigned p = numbersOn(team, moves.any()); p != 0; p &= p - 1) {
            const int square = std::countr_zero(pieceMasks_[team][std::countr_zero(p)]);
            for (unsigned d = moves.directionsOf(square); d != 0; d &= d - 1) {
                const int direction = std::countr_zero(d);
                const int to = neighbour(square, direction);
                line_[ply] = Jumps ? bitJump(bb_, team, square, to, neighbour(to, direction))
                                   : bitStep(bb_, team, square, to);
                const int32_t childScore = visit(ply + 1, alpha, beta, score, childDepth);
                if (maximising ? childScore > best : childScore < best) {
                    best = childScore;
                    result = childScore;
                    takeChildLine(ply);
                }
                if (maximising) {
                    alpha = std::max(alpha, best);
                } else {
                    beta = std::min(beta, best);
                }
                if (beta <= alpha) return result;
            }
        }
        return result;
    }

    // children<false> when the answers to these steps are at the last depth. A step
    // leaves the other side's pieces and crowns as they were, and moves the human's spread
    // by the step alone, so when the other side can then only step, its answer is chosen
    // from the masks of the position after the step, worked out without making it; the
    // step is made, and visited as children does, only when the answer must be a jump or
    // there is none. Same order, same comparisons and same cut-offs as children.
    int32_t stepsAboveLeaves(int ply, int32_t team, const DirectionMasks& steps, int32_t alpha,
                             int32_t beta, int32_t score, int32_t childDepth) {
        const int32_t other = team ^ 1;
        const bool maximising = team == sides_.opponent;
        const SquareMask up = goingUp(bb_, other);
        const SquareMask down = goingDown(bb_, other);
        const SquareMask empty = bb_.empty();
        const SquareMask movers = bb_.side[team];
        const SquareMask crowningRow = bb_.crowningRow[team];
        int32_t best = maximising ? kScoreMin : kScoreMax;
        int32_t result = score;
        for (unsigned p = numbersOn(team, steps.any()); p != 0; p &= p - 1) {
            const int square = std::countr_zero(pieceMasks_[team][std::countr_zero(p)]);
            const bool isKing = (bb_.kings & bitOf(square)) != 0;
            const CellCoord origin = coordOf(square);
            for (unsigned d = steps.directionsOf(square); d != 0; d &= d - 1) {
                const int to = neighbour(square, std::countr_zero(d));
                const SquareMask path = bitOf(square) | bitOf(to);
                const SquareMask emptyAfter = empty ^ path;
                const DirectionMasks answers = stepsFrom(up, down, emptyAfter);
                int32_t childScore;
                if (jumpsFrom(up, down, movers ^ path, emptyAfter).any() == 0 &&
                    answers.any() != 0) {
                    const CellCoord destination = coordOf(to);
                    const bool crowns = !isKing && (crowningRow & bitOf(to)) != 0;
                    const int32_t stepScore = score + stepValue(sides_, humans_, team, isKing,
                                                                crowns, origin, destination);
                    const HumanSpread after =
                        maximising ? humans_
                                   : HumanSpread{humans_.count, humans_.sumX + destination.x - origin.x,
                                                 humans_.sumY + destination.y - origin.y};
                    childScore = leafSteps(ply + 1, other, answers, alpha, beta, stepScore, after);
                } else {
                    line_[ply] = bitStep(bb_, team, square, to);
                    childScore = visit(ply + 1, alpha, beta, score, childDepth);
                }
                if (maximising ? childScore > best : childScore < best) {
                    best = childScore;
                    result = childScore;
                    line_[ply] = bitStep(bb_, team, square, to);
                    takeChildLine(ply);
                }
                if (maximising) {
                    alpha = std::max(alpha, best);
                } else {
                    beta = std::min(beta, best);
                }
                if (beta <= alpha) return result;
            }
        }
        return result;
    }

    // children for a side that can only step, at the last depth, without a scan. Each
    // step ends its line and is worth what its class is worth: a crowning, a man's step or
    // a king's step, and for the computer whether it earns the approach bonus. The scan
    // children would make keeps the first step of the best value and stops at the first
    // step good enough for a cut-off (the human's at alpha or less, the computer's at beta
    // or more), which is then the best; so the answer is the first step in the scan's
    // order among the classes good enough, or failing that among the best class there is,
    // and the classes are masks. `humans` is the human's spread in the position of these
    // steps.
    int32_t leafSteps(int ply, int32_t team, const DirectionMasks& steps, int32_t alpha,
                      int32_t beta, int32_t score, const HumanSpread& humans) {
        const SquareMask crowningRow = bb_.crowningRow[team];
        const std::array<SquareMask, 4> landsCrowned = {
            stepAll<2>(crowningRow), stepAll<3>(crowningRow), stepAll<0>(crowningRow),
            stepAll<1>(crowningRow)};
        std::array<DirectionMasks, 3> kinds;  // crowning, a man's step, a king's step
        for (int k = 0; k < 4; ++k) {
            const SquareMask men = steps.of[k] & ~bb_.kings;
            kinds[0].of[k] = men & landsCrowned[k];
            kinds[1].of[k] = men & ~landsCrowned[k];
            kinds[2].of[k] = steps.of[k] & bb_.kings;
        }
        if (team == sides_.player) {
            return chooseLeafStep<3>(ply, team, kinds, {-2000, -2, 0}, score,
                                     [&](int32_t value) { return score + value <= alpha; });
        }
        const std::array<SquareMask, 4> approaching = approachOrigins(humans);
        std::array<DirectionMasks, 6> classes;  // each kind with the bonus, then without
        for (int kind = 0; kind < 3; ++kind) {
            for (int k = 0; k < 4; ++k) {
                classes[2 * kind].of[k] = kinds[kind].of[k] & approaching[k];
                classes[2 * kind + 1].of[k] = kinds[kind].of[k] & ~approaching[k];
            }
        }
        return chooseLeafStep<6>(ply, team, classes, {2001, 2000, 3, 2, 1, 0}, score,
                                 [&](int32_t value) { return score + value >= beta; });
    }

    // The step leafSteps chooses among `classes`, the best for the side first, worth
    // `values`; it writes the step into the line and returns the line's score.
    template <size_t Classes, class GoodEnough>
    int32_t chooseLeafStep(int ply, int32_t team, const std::array<DirectionMasks, Classes>& classes,
                           const std::array<int32_t, Classes>& values, int32_t score,
                           GoodEnough goodEnough) {
        DirectionMasks wanted;
        size_t bestClass = Classes;
        for (size_t c = 0; c < Classes; ++c) {
            if (classes[c].any() == 0) continue;
            if (bestClass == Classes) bestClass = c;
            if (goodEnough(values[c])) {
                for (int k = 0; k < 4; ++k) wanted.of[k] |= classes[c].of[k];
            }
        }
        if (wanted.any() == 0) wanted = classes[bestClass];
        const int stone = std::countr_zero(numbersOn(team, wanted.any()));
        const int square = std::countr_zero(pieceMasks_[team][stone]);
        const int direction = std::countr_zero(wanted.directionsOf(square));
        size_t c = 0;
        while (!(classes[c].of[direction] & bitOf(square))) ++c;
        best_[ply][ply] = bitStep(bb_, team, square, neighbour(square, direction));
        lineLength_[ply] = ply + 1;
        return score + values[c];
    }

    // The child at line_[ply] improved on the node: its line becomes the node's best.
    void takeChildLine(int ply) {
        best_[ply][ply] = line_[ply];
        const int length = lineLength_[ply + 1];
        std::copy(best_[ply + 1].begin() + ply + 1, best_[ply + 1].begin() + length,
                  best_[ply].begin() + ply + 1);
        lineLength_[ply] = length;
    }

    // The pieces of `team` standing on `squares`, piece s as bit s: four pieces at a time
    // in vector lanes, without a branch.
    [[gnu::always_inline]] unsigned numbersOn(int32_t team, SquareMask squares) const {
        const TeamMasks& masks = pieceMasks_[team];
        const FourMasks kBits = {1, 2, 4, 8};
        const FourMasks lanes = (on(masks.quad(0), squares) & kBits) |
                                (on(masks.quad(1), squares) & (kBits << 4)) |
                                (on(masks.quad(2), squares) & (kBits << 8));
        return lanes[0] | lanes[1] | lanes[2] | lanes[3];
    }

    // All ones in the lanes whose mask meets `squares`, zero in the others.
    [[gnu::always_inline]] static FourMasks on(FourMasks masks, SquareMask squares) {
        return __builtin_convertvector((masks & squares) != 0, FourMasks);
    }

    // Moves the piece of `move` in pieceMasks_ and takes the jumped one off, or puts them
    // back: the same XOR either way. A step's taken is -1, which lands in the spare
    // entries past the pieces with nothing to flip.
    [[gnu::always_inline]] void movePieceMasks(const BitMove& move) {
        pieceMasks_[move.team].flip(move.stone, move.path);
        pieceMasks_[move.team ^ 1].flip(move.taken & (kPieceMaskEntries - 1), move.captured);
    }

    Sides sides_;
    int32_t maxDepth_ = 0;
    BitBoard bb_;
    // Where each piece stands, by team and piece number, as a mask of its square; 0 once
    // taken. The order in which the search tries pieces is their numbers' order, and
    // these give it for any set of squares without a walk over the squares.
    std::array<TeamMasks, kTeamCount> pieceMasks_{};
    HumanSpread humans_;
    std::array<BitMove, kMaxLine> line_;
    std::array<std::array<BitMove, kMaxLine>, kMaxLine + 1> best_;
    std::array<int, kMaxLine + 1> lineLength_{};
};

}  // namespace

AIact minimax(const Board& board, const MenInfo& menInfo, const Sides& sides, int32_t maxDepth,
              RandomSource& random) {
    if (maxDepth > kMaxSearchDepth)
        throw std::invalid_argument("search depth above the supported maximum");
    if (maxDepth < 0) return {};
    // The working memory is made once per thread and reused: a search allocates nothing
    // but the line it returns. Nothing in it carries over from one search to the next.
    thread_local const std::unique_ptr<Search> search = std::make_unique<Search>();
    return search->root(board, menInfo, sides, maxDepth, random);
}
