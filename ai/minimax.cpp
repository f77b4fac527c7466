#include "ai/minimax.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

#include "rules/bitboard_moves.hpp"

namespace {

constexpr int32_t kScoreMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kScoreMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kWinScore = 2147483646;
constexpr int32_t kLossScore = -2147483647;

// What one move adds to a line's score, counted for the computer: its own moves add, the
// human's take away the same, except that the computer weighs a man it loses more than
// one it takes. Taking a man adds the row it stood on as well, for either side; only the
// computer earns the approach bonus.
constexpr int32_t kCrowningValue = 2000;
constexpr int32_t kManStepValue = 2;
constexpr int32_t kKingStepValue = 0;
constexpr int32_t kKingTakenValue = 3000;
constexpr int32_t kManTakenByComputerValue = 2000;
constexpr int32_t kManTakenByHumanValue = 2700;
constexpr int32_t kApproachBonus = 1;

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
// all, earns the approach bonus: it makes the computer press forward when nothing else differs.
// Summed over the human pieces p, |p - d|^2 - |p - o|^2 = n(|d|^2 - |o|^2) - 2(d - o).S,
// with n the number of pieces and S the sum of their squares; integers, so exact.
[[gnu::always_inline]] inline int32_t approachBonus(const HumanSpread& humans, CellCoord origin,
                                                    CellCoord destination) {
    const int32_t squares = destination.x * destination.x + destination.y * destination.y -
                            origin.x * origin.x - origin.y * origin.y;
    const int32_t towards =
        (destination.x - origin.x) * humans.sumX + (destination.y - origin.y) * humans.sumY;
    return humans.count * squares - 2 * towards < 0 ? kApproachBonus : 0;
}

// kProjectionAtMost[k][b + 15]: the squares o with o.d <= b, d step direction k.
constexpr std::array<std::array<SquareMask, 30>, 4> kProjectionAtMost = [] {
    std::array<std::array<SquareMask, 30>, 4> masks{};
    for (int k = 0; k < 4; ++k) {
        for (int square = 0; square < kSquares; ++square) {
            const int projection =
                columnOf(square) * movesInt[0][k] + rowOf(square) * movesInt[1][k];
            for (int bound = projection; bound <= 14; ++bound)
                masks[k][bound + 15] |= bitOf(square);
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
[[gnu::always_inline]] inline SquareMask approachOrigins(const HumanSpread& humans, int k) {
    if (humans.count == 0) return 0;
    const int32_t towards = movesInt[0][k] * humans.sumX + movesInt[1][k] * humans.sumY;
    const int32_t bound = std::clamp(largestBelow(towards, humans.count) - 1, -15, 14);
    return kProjectionAtMost[k][bound + 15];
}

// kLandsCrowned[r][k]: the squares from which a step in direction k lands on the top row
// (r = 0) or the bottom row (r = 1).
constexpr std::array<std::array<SquareMask, 4>, 2> kLandsCrowned = [] {
    std::array<std::array<SquareMask, 4>, 2> masks{};
    const std::array<SquareMask, 2> rows = {kTopRow, kBottomRow};
    for (int r = 0; r < 2; ++r) {
        masks[r] = {stepAll<2>(rows[r]), stepAll<3>(rows[r]), stepAll<0>(rows[r]),
                    stepAll<1>(rows[r])};
    }
    return masks;
}();

// The value of a step: crowning, or the step of a man; a king's step is worth nothing.
[[gnu::always_inline]] inline int32_t stepValue(const Sides& sides, const HumanSpread& humans,
                                                int32_t team, bool wasKing, bool crowns,
                                                CellCoord origin, CellCoord destination) {
    const int32_t sign = signFor(sides, team);
    int32_t value = crowns    ? kCrowningValue * sign
                    : wasKing ? kKingStepValue * sign
                              : kManStepValue * sign;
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
    int32_t value = move.crowns ? kCrowningValue * sign : 0;
    if (tookAKing(move)) {
        value += kKingTakenValue * sign;
    } else {
        value +=
            (byComputer ? kManTakenByComputerValue : -kManTakenByHumanValue) + rowOf(move.over);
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

// What a step is worth to its side by its kind (see Search::stepKinds): crowning, a man's
// step, a king's step.
constexpr std::array<int32_t, 3> kStepValueOfKind = {kCrowningValue, kManStepValue, kKingStepValue};

// The order in which the game tries a side's moves: pieces by number, then directions
// ascending. The search may try them in any order it likes, but where two moves are worth
// the same it must keep the one the game's order tries first, so each move carries its
// place in that order.
[[gnu::always_inline]] inline int orderKey(const BitBoard& bb, int square, int direction) {
    return bb.pieceOn[square] * 4 + direction;
}

// The choice at one node of the search: the best value so far, the move it belongs to
// and the window its children are searched in. Its children may come in any order. A
// child that comes before the best move in the game's order replaces it also when it is
// only as good, so it is searched with its window widened by one to tell that apart;
// values are integers. The computer maximises, the human minimises.
class Choice {
  public:
    Choice(bool maximising, int32_t alpha, int32_t beta)
        : maximising_(maximising),
          alphaIn_(alpha),
          betaIn_(beta),
          alpha_(alpha),
          beta_(beta),
          best_(maximising ? kScoreMin : kScoreMax) {}

    int32_t alphaFor(int key) const {
        return maximising_ && key < bestKey_ ? std::max(alphaIn_, best_ - 1) : alpha_;
    }
    int32_t betaFor(int key) const {
        return !maximising_ && key < bestKey_ ? std::min(betaIn_, best_ + 1) : beta_;
    }

    // Whether a child worth `value` becomes the node's best; if so it is taken.
    bool offer(int key, int32_t value) {
        const bool earlier = key < bestKey_;
        const bool better = maximising_ ? (earlier ? value >= best_ : value > best_)
                                        : (earlier ? value <= best_ : value < best_);
        if (!better) return false;
        best_ = value;
        bestKey_ = key;
        if (maximising_) {
            alpha_ = std::max(alpha_, value);
        } else {
            beta_ = std::min(beta_, value);
        }
        return true;
    }

    // Whether a child known to be worth at most `bound` (the computer's) or at least (the
    // human's) could still change the node: one that cannot is passed over unsearched.
    bool mayChange(int key, int32_t bound) const {
        return maximising_ ? bound > alphaFor(key) : bound < betaFor(key);
    }

    // No remaining child can change what the node is worth to the nodes above it.
    bool cutOff() const { return beta_ <= alpha_; }
    int32_t best() const { return best_; }

  private:
    bool maximising_;
    int32_t alphaIn_, betaIn_, alpha_, beta_;
    int32_t best_;
    int bestKey_ = -1;
};

// A move remembered as its piece's square and its direction.
struct SquareAndDirection {
    int8_t square = -1;
    int8_t direction = 0;
};

// The working memory of a root search: one bitboard of the position, on which every move
// is played and taken back again. Which moves a side has is worked out from the masks
// where it is needed. A node tries first the move that cut off the last node searched at
// its ply (it often does again), then the others, steps the better kinds first (crowning,
// a man's, a king's); see Choice for how the result stays what the game's order gives.
// Above the last depth, lines that cannot reach the window are passed over by bounds on
// what the last depth can add, without being searched. The line being searched
// is one array used as a stack; the best line below each node is kept in a triangular
// table, row n holding the moves from index n on, so a node copies its child's line only
// when the child improves on it.
class Search {
  public:
    AIact root(const Board& liveBoard, const MenInfo& liveMen, const Sides& sides, int32_t maxDepth,
               RandomSource& random) {
        sides_ = sides;
        maxDepth_ = maxDepth;
        bb_ = toBitBoard(liveBoard, liveMen, sides);
        humans_ = spreadOf(bb_, sides_.player);
        cutters_.fill({});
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

        // The candidates, in the game's order, are searched those first that leave the
        // human no capture: the best move is usually among them, and the sooner it is
        // found the narrower the window of the rest.
        std::array<BitMove, kStonesPerTeam * 4> candidates;
        int count = 0;
        const PiecesInOrder pieces = piecesOn(bb_, moves.any());
        for (const int32_t stone : order) {
            if (!(pieces.numbers >> stone & 1)) continue;
            const int square = pieces.squareOf[stone];
            const unsigned directions = moves.directionsOf(square);
            for (int i = 0; i < 4; ++i) {
                const int direction = descending ? 3 - i : i;
                if (directions >> direction & 1)
                    candidates[count++] =
                        bitMoveIn(bb_, computer, square, firstDirection + direction);
            }
        }
        std::array<int, kStonesPerTeam * 4> searchOrder;
        int safe = 0;
        int unsafe = count;
        for (int key = count - 1; key >= 0; --key) {
            flipMasks(bb_, candidates[key]);
            if (jumpsOf(bb_, sides_.player).any() == 0) {
                searchOrder[safe++] = key;
            } else {
                searchOrder[--unsafe] = key;
            }
            flipMasks(bb_, candidates[key]);
        }
        std::reverse(searchOrder.begin(), searchOrder.begin() + safe);
        Choice choice(true, kScoreMin, kScoreMax);
        AIact result;
        lineLength_[0] = 0;
        for (int i = 0; i < count; ++i) {
            const int key = searchOrder[i];
            line_[0] = candidates[key];
            const int32_t score = visit(1, choice.alphaFor(key), kScoreMax, 0, 0);
            if (choice.offer(key, score)) {
                result.score = score;
                takeChildLine(0);
            }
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
            shiftHumans(search.sides_, search.humans_, move, 1);
        }
        PlayedMove(const PlayedMove&) = delete;
        PlayedMove& operator=(const PlayedMove&) = delete;
        [[gnu::always_inline]] ~PlayedMove() {
            takeBack(search_.bb_, move_);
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
    // played. Only the root's moves come here when they end the line: below it, the last
    // depth's steps are scored by leafSteps and its jumps by leafJumps without a call.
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

    // Calls `consider(square, direction, group)` for every move in `groups`, the move
    // that last cut off at this ply first, then group by group, each in the game's order,
    // until one returns true (a cut-off), which is then remembered for the next node at
    // this ply.
    template <size_t Groups, class Consider>
    [[gnu::always_inline]] void eachMove(int ply, const std::array<DirectionMasks, Groups>& groups,
                                         Consider consider) {
        const SquareAndDirection cutter = cutters_[ply];
        int cutterGroup = -1;
        if (cutter.square >= 0) {
            for (size_t g = 0; g < Groups; ++g) {
                if (groups[g].of[cutter.direction] & bitOf(cutter.square))
                    cutterGroup = static_cast<int>(g);
            }
        }
        if (cutterGroup >= 0 && consider(cutter.square, cutter.direction, cutterGroup)) return;
        for (size_t g = 0; g < Groups; ++g) {
            const DirectionMasks& moves = groups[g];
            const PiecesInOrder pieces = piecesOn(bb_, moves.any());
            for (unsigned p = pieces.numbers; p != 0; p &= p - 1) {
                const int square = pieces.squareOf[std::countr_zero(p)];
                for (unsigned d = moves.directionsOf(square); d != 0; d &= d - 1) {
                    const int direction = std::countr_zero(d);
                    if (square == cutter.square && direction == cutter.direction) continue;
                    if (consider(square, direction, static_cast<int>(g))) {
                        cutters_[ply] = {static_cast<int8_t>(square),
                                         static_cast<int8_t>(direction)};
                        return;
                    }
                }
            }
        }
    }

    // Tries every move in `moves` (jumps, or steps) of `team`.
    template <bool Jumps>
    int32_t children(int ply, int32_t team, const DirectionMasks& moves, int32_t alpha,
                     int32_t beta, int32_t score, int32_t childDepth) {
        if (!Jumps && childDepth + 1 > maxDepth_)
            return leafSteps(ply, team, moves, score, humans_);
        if (!Jumps && childDepth + 1 == maxDepth_)
            return stepsAboveLeaves(ply, team, moves, alpha, beta, score, childDepth);
        if (Jumps && childDepth + 1 > maxDepth_)
            return leafJumps(ply, team, moves, alpha, beta, score, childDepth);
        Choice choice(team == sides_.opponent, alpha, beta);
        eachMove(ply, std::array{moves}, [&](int square, int direction, int) {
            const int key = orderKey(bb_, square, direction);
            const int to = neighbour(square, direction);
            line_[ply] = Jumps ? bitJump(bb_, team, square, to, neighbour(to, direction))
                               : bitStep(bb_, team, square, to);
            const int32_t childScore =
                visit(ply + 1, choice.alphaFor(key), choice.betaFor(key), score, childDepth);
            if (choice.offer(key, childScore)) takeChildLine(ply);
            return choice.cutOff();
        });
        return choice.best();
    }

    // children<true> at the last depth: a jump ends the line unless its piece can jump
    // on, so only those are played and visited; the others are scored from the masks.
    int32_t leafJumps(int ply, int32_t team, const DirectionMasks& jumps, int32_t alpha,
                      int32_t beta, int32_t score, int32_t childDepth) {
        Choice choice(team == sides_.opponent, alpha, beta);
        eachMove(ply, std::array{jumps}, [&](int square, int direction, int) {
            const int key = orderKey(bb_, square, direction);
            const int over = neighbour(square, direction);
            const BitMove jump = bitJump(bb_, team, square, over, neighbour(over, direction));
            if (jumpsOn(jump)) {
                line_[ply] = jump;
                const int32_t childScore =
                    visit(ply + 1, choice.alphaFor(key), choice.betaFor(key), score, childDepth);
                if (choice.offer(key, childScore)) takeChildLine(ply);
            } else {
                HumanSpread after = humans_;
                shiftHumans(sides_, after, jump, 1);
                if (choice.offer(key, score + jumpValue(sides_, after, jump))) {
                    best_[ply][ply] = jump;
                    lineLength_[ply] = ply + 1;
                }
            }
            return choice.cutOff();
        });
        return choice.best();
    }

    // Whether the piece that makes `jump` can jump again once it has: never once it is
    // crowned. Looked at on the masks alone, the jump made and taken back.
    bool jumpsOn(const BitMove& jump) {
        if (jump.crowns) return false;
        flipMasks(bb_, jump);
        const bool again = jumpsOf(bb_, jump.team, bitOf(jump.to)).any() != 0;
        flipMasks(bb_, jump);
        return again;
    }

    // children<false> when the answers to these steps are at the last depth. A step
    // leaves the other side's pieces and crowns as they were, and moves the human's spread
    // by the step alone, so when the other side can then only step, the value of its best
    // answer comes from the masks of the position after the step, worked out without
    // making it, and which answer it is is only worked out for the step the node keeps.
    // The step is made, and visited as children does, only when the answer must be a jump
    // or there is none.
    int32_t stepsAboveLeaves(int ply, int32_t team, const DirectionMasks& steps, int32_t alpha,
                             int32_t beta, int32_t score, int32_t childDepth) {
        const int32_t other = team ^ 1;
        const bool maximising = team == sides_.opponent;
        const SquareMask up = goingUp(bb_, other);
        const SquareMask down = goingDown(bb_, other);
        const SquareMask empty = bb_.empty();
        const SquareMask movers = bb_.side[team];
        const std::optional<int32_t> answerBound = surelyAnswered(other);
        const int32_t sign = signFor(sides_, team);
        const std::array<DirectionMasks, 3> kinds = stepKinds(team, steps);
        // When no step can bring the line into the window, the node is not searched.
        if (answerBound.has_value()) {
            int kind = 0;
            while (kinds[kind].any() == 0) ++kind;
            const int32_t reach = score + sign * kStepValueOfKind[kind] +
                                  (maximising ? kApproachBonus : 0) + *answerBound;
            if (maximising ? reach <= alpha : reach >= beta) return reach;
        }
        Choice choice(maximising, alpha, beta);
        // The kept step when its answer is still to be worked out.
        SquareAndDirection pending;
        eachMove(ply, kinds, [&](int square, int direction, int kind) {
            const int key = orderKey(bb_, square, direction);
            const int to = neighbour(square, direction);
            int32_t stepScore = score + sign * kStepValueOfKind[kind];
            if (maximising) stepScore += approachBonus(humans_, coordOf(square), coordOf(to));
            if (answerBound.has_value() && !choice.mayChange(key, stepScore + *answerBound))
                return false;
            const SquareMask path = bitOf(square) | bitOf(to);
            const SquareMask emptyAfter = empty ^ path;
            const DirectionMasks answers = stepsFrom(up, down, emptyAfter);
            const bool captured = jumpsFrom(up, down, movers ^ path, emptyAfter).any() != 0;
            if (captured && !choice.mayChange(key, stepScore + leastCapture(other))) return false;
            if (!captured && answers.any() != 0) {
                const int32_t childScore =
                    stepScore + leafChoice(other, answers, humansAfterStep(team, square, to)).value;
                if (choice.offer(key, childScore))
                    pending = {static_cast<int8_t>(square), static_cast<int8_t>(direction)};
            } else {
                line_[ply] = bitStep(bb_, team, square, to);
                const int32_t childScore =
                    visit(ply + 1, choice.alphaFor(key), choice.betaFor(key), score, childDepth);
                if (choice.offer(key, childScore)) {
                    pending = {};
                    takeChildLine(ply);
                }
            }
            return choice.cutOff();
        });
        if (pending.square >= 0 && !choice.cutOff()) {
            const int to = neighbour(pending.square, pending.direction);
            const SquareMask emptyAfter = empty ^ bitOf(pending.square) ^ bitOf(to);
            best_[ply][ply] = bitStep(bb_, team, pending.square, to);
            const HumanSpread humans = humansAfterStep(team, pending.square, to);
            best_[ply][ply + 1] = firstInOrder(
                other, leafChoice(other, stepsFrom(up, down, emptyAfter), humans).steps);
            lineLength_[ply] = ply + 2;
        }
        return choice.best();
    }

    // The least a capture at the last depth is worth to `team`, negative for the human:
    // the computer takes at least a man, on a row other than the first, and the human at
    // least a man, on a row other than the last; crowning and further jumps add to it.
    int32_t leastCapture(int32_t team) const {
        return team == sides_.opponent ? kManTakenByComputerValue + 1
                                       : -kManTakenByHumanValue + (kBoardSize - 2);
    }

    static bool twoOrMore(SquareMask squares) { return (squares & (squares - 1)) != 0; }

    // The human's spread once `team` has stepped from `from` to `to`.
    HumanSpread humansAfterStep(int32_t team, int from, int to) const {
        if (team != sides_.player) return humans_;
        return {humans_.count, humans_.sumX + columnOf(to) - columnOf(from),
                humans_.sumY + rowOf(to) - rowOf(from)};
    }

    // The steps of `team` by kind, the best for the side first: those that crown, the
    // other steps of men, the steps of kings.
    std::array<DirectionMasks, 3> stepKinds(int32_t team, const DirectionMasks& steps) const {
        const std::array<SquareMask, 4>& landsCrowned =
            kLandsCrowned[team == sides_.player ? 0 : 1];
        std::array<DirectionMasks, 3> kinds;
        for (int k = 0; k < 4; ++k) {
            const SquareMask men = steps.of[k] & ~bb_.kings;
            kinds[0].of[k] = men & landsCrowned[k];
            kinds[1].of[k] = men & ~landsCrowned[k];
            kinds[2].of[k] = steps.of[k] & bb_.kings;
        }
        return kinds;
    }

    // When `team` is sure to have a move at the last depth whatever step the other side
    // makes first, the least its answer adds for it: an answer at the last depth is a
    // step worth kStepValueOfKind for its side (and a computer's bonus), or a jump, worth
    // more; with a man to step it is worth a man's step at least. A step of the other side
    // takes one empty square and gives none back that `team` could lose, so two squares
    // to step to are enough. Negative for the human, whose values count against the
    // computer.
    std::optional<int32_t> surelyAnswered(int32_t team) const {
        const DirectionMasks steps = stepsOf(bb_, team);
        const SquareMask menTargets =
            stepAll<0>(steps.of[0] & ~bb_.kings) | stepAll<1>(steps.of[1] & ~bb_.kings) |
            stepAll<2>(steps.of[2] & ~bb_.kings) | stepAll<3>(steps.of[3] & ~bb_.kings);
        const SquareMask targets = stepAll<0>(steps.of[0]) | stepAll<1>(steps.of[1]) |
                                   stepAll<2>(steps.of[2]) | stepAll<3>(steps.of[3]);
        const int32_t sign = signFor(sides_, team);
        if (twoOrMore(menTargets)) return kManStepValue * sign;
        if (twoOrMore(targets)) return kKingStepValue * sign;
        return std::nullopt;
    }

    // The best steps there are among `steps` of `team` at the last depth, and what each
    // of them is worth: the best kind there is (see stepKinds) and for the computer, when
    // some of those earn the approach bonus, those. `humans` is the human's spread in the
    // position of these steps.
    struct LeafBest {
        DirectionMasks steps;
        int32_t value;
    };

    LeafBest leafChoice(int32_t team, const DirectionMasks& steps,
                        const HumanSpread& humans) const {
        const std::array<DirectionMasks, 3> kinds = stepKinds(team, steps);
        int kind = 0;
        while (kind < 2 && kinds[kind].any() == 0) ++kind;
        if (team == sides_.player) return {kinds[kind], -kStepValueOfKind[kind]};
        DirectionMasks bonus;
        for (int k = 0; k < 4; ++k) {
            if (kinds[kind].of[k] != 0)
                bonus.of[k] = kinds[kind].of[k] & approachOrigins(humans, k);
        }
        if (bonus.any() != 0) return {bonus, kStepValueOfKind[kind] + kApproachBonus};
        return {kinds[kind], kStepValueOfKind[kind]};
    }

    // The step of `team` among `best` that the game's order tries first.
    BitMove firstInOrder(int32_t team, const DirectionMasks& best) const {
        int firstKey = std::numeric_limits<int>::max();
        int square = 0, direction = 0;
        for (int k = 0; k < 4; ++k) {
            for (SquareMask s = best.of[k]; s != 0; s &= s - 1) {
                const int from = std::countr_zero(s);
                const int key = orderKey(bb_, from, k);
                if (key < firstKey) {
                    firstKey = key;
                    square = from;
                    direction = k;
                }
            }
        }
        return bitStep(bb_, team, square, neighbour(square, direction));
    }

    // children for a side that can only step, at the last depth, without a scan: each
    // step ends its line, so the best value comes from the masks, and the step is the
    // first of the best in the game's order.
    int32_t leafSteps(int ply, int32_t team, const DirectionMasks& steps, int32_t score,
                      const HumanSpread& humans) {
        const LeafBest best = leafChoice(team, steps, humans);
        best_[ply][ply] = firstInOrder(team, best.steps);
        lineLength_[ply] = ply + 1;
        return score + best.value;
    }

    // The child at line_[ply] improved on the node: its line becomes the node's best.
    void takeChildLine(int ply) {
        best_[ply][ply] = line_[ply];
        const int length = lineLength_[ply + 1];
        std::copy(best_[ply + 1].begin() + ply + 1, best_[ply + 1].begin() + length,
                  best_[ply].begin() + ply + 1);
        lineLength_[ply] = length;
    }

    Sides sides_;
    int32_t maxDepth_ = 0;
    BitBoard bb_;
    HumanSpread humans_;
    std::array<BitMove, kMaxLine> line_;
    std::array<std::array<BitMove, kMaxLine>, kMaxLine + 1> best_;
    std::array<int, kMaxLine + 1> lineLength_{};
    // Per ply, the move that cut off the last node searched there.
    std::array<SquareAndDirection, kMaxLine + 1> cutters_{};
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
