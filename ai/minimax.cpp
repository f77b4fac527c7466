#include "ai/minimax.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <limits>
#include <memory>
#include <stdexcept>

#include "rules/turns.hpp"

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

// A computer move that brings its piece closer to the human's pieces, summed over them
// all, earns one point: it makes the computer press forward when nothing else differs.
int32_t approachBonus(const MenInfo& menInfo, const Sides& sides, const Move& move) {
    int32_t sum = 0;
    for (const Stone& p : menInfo[sides.player]) {
        if (p.x == kNone) continue;
        const int32_t dx = p.x - move.destination.x, dy = p.y - move.destination.y;
        const int32_t ox = p.x - move.origin.x, oy = p.y - move.origin.y;
        sum += dx * dx + dy * dy - ox * ox - oy * oy;
    }
    return sum < 0 ? 1 : 0;
}

// What one move adds to the line's score. `pieces` holds the other side's pieces as they
// are once the move is on the board (the jumped piece removed); for a step that is also
// the position before it. `captured` is what the move took.
int32_t moveValue(const MenInfo& pieces, const Sides& sides, const Move& move,
                  const std::optional<CapturedStone>& captured) {
    const int32_t sign = signFor(sides, move.team);
    const bool kingAfter = pieces[move.team][move.stone].isKing || move.becameKing;
    int32_t value = 0;
    if (move.becameKing) value += 2000 * sign;
    if (!captured && !kingAfter) value += 2 * sign;
    if (captured) {
        if (captured->wasKing) {
            value += 3000 * sign;
        } else {
            value += (move.team == sides.opponent ? 2000 : -2700) + captured->square.y;
        }
    }
    if (move.team == sides.opponent) value += approachBonus(pieces, sides, move);
    return value;
}

// The value of a position where `toMove` has no legal move: a loss for it when the other
// side can still move or has pieces left while it has none; otherwise nothing.
int32_t endScore(const MenInfo& menInfo, const Sides& sides, int32_t toMove, int32_t currentDepth) {
    const int32_t mover = otherTeam(toMove);
    bool lost = canMove(menInfo, mover);
    if (!lost) {
        const auto gone = [&](int32_t team) {
            return std::count_if(menInfo[team].begin(), menInfo[team].end(),
                                 [](const Stone& p) { return p.x == kNone; });
        };
        lost = gone(toMove) == kStonesPerTeam && gone(mover) != kStonesPerTeam;
    }
    if (!lost) return 0;
    return toMove == sides.player ? kWinScore - currentDepth : kLossScore + currentDepth;
}

// What playing one move changes on the grids, so it can be taken back: the three squares
// it touches, the moving and the jumped piece, and every bitmask (updateMoves may refresh
// any of them).
class PlayedMove {
  public:
    PlayedMove(Board& board, MenInfo& menInfo, const Move& move)
        : board_(board),
          menInfo_(menInfo),
          move_(move),
          mid_{(move.origin.x + move.destination.x) / 2, (move.origin.y + move.destination.y) / 2},
          origin_(board[move.origin.x][move.origin.y]),
          destination_(board[move.destination.x][move.destination.y]),
          jumped_(board[mid_.x][mid_.y]),
          mover_(menInfo[move.team][move.stone]) {
        if (isJump(move)) taken_ = menInfo[otherTeam(move.team)][move.stoneTaken];
        for (int32_t t = 0; t < kTeamCount; ++t) {
            for (int32_t s = 0; s < kStonesPerTeam; ++s) moves_[t][s] = menInfo[t][s].moves;
        }
    }
    PlayedMove(const PlayedMove&) = delete;
    PlayedMove& operator=(const PlayedMove&) = delete;
    ~PlayedMove() {
        for (int32_t t = 0; t < kTeamCount; ++t) {
            for (int32_t s = 0; s < kStonesPerTeam; ++s) menInfo_[t][s].moves = moves_[t][s];
        }
        if (isJump(move_)) menInfo_[otherTeam(move_.team)][move_.stoneTaken] = taken_;
        menInfo_[move_.team][move_.stone] = mover_;
        board_[mid_.x][mid_.y] = jumped_;
        board_[move_.destination.x][move_.destination.y] = destination_;
        board_[move_.origin.x][move_.origin.y] = origin_;
    }

  private:
    Board& board_;
    MenInfo& menInfo_;
    const Move move_;
    const CellCoord mid_;
    const BoardCell origin_, destination_, jumped_;
    const Stone mover_;
    Stone taken_;
    std::array<std::array<uint8_t, kStonesPerTeam>, kTeamCount> moves_;
};

// The working memory of a root search: one copy of the grids, on which every move is
// played and taken back again. The line being searched is one array used as a stack; the
// best line below each node is kept in a triangular table, row n holding the moves from
// index n on, so a node copies its child's line only when the child improves on it.
class Search {
  public:
    AIact root(const Board& liveBoard, const MenInfo& liveMen, const Sides& sides, int32_t maxDepth,
               RandomSource& random) {
        sides_ = sides;
        maxDepth_ = maxDepth;
        board_ = liveBoard;
        menInfo_ = liveMen;
        const int32_t computer = sides_.opponent;
        const int firstDirection = mustCapture(menInfo_, computer) ? kFirstJumpDirection : 0;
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
        for (const int32_t stone : order) {
            for (int i = 0; i < 4; ++i) {
                const int direction = firstDirection + (descending ? 3 - i : i);
                if (!(menInfo_[computer][stone].moves & (1u << direction))) continue;
                line_[0] = makeMove(board_, menInfo_, sides_, computer, stone, direction);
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
        result.moves.assign(best_[0].begin(), best_[0].begin() + lineLength_[0]);
        return result;
    }

  private:
    // Plays line_[ply - 1], searches on from there and takes the move back. Returns the
    // score of the best line below; that line is left in row ply of best_.
    int32_t visit(int ply, int32_t alpha, int32_t beta, int32_t initialScore,
                  int32_t currentDepth) {
        const Move& move = line_[ply - 1];
        lineLength_[ply] = ply;
        if (currentDepth + 1 > maxDepth_)
            return horizon(ply, alpha, beta, initialScore, currentDepth);

        const PlayedMove played(board_, menInfo_, move);
        const std::optional<CapturedStone> captured = applyMove(board_, menInfo_, sides_, move);
        const int32_t score = initialScore + moveValue(menInfo_, sides_, move, captured);

        // A capturing piece goes on jumping within the same turn and the same depth.
        if (chainContinues(menInfo_, move)) {
            return children(ply, move.team, move.stone, move.stone + 1, kFirstJumpDirection, alpha,
                            beta, score, currentDepth);
        }
        const int32_t next = otherTeam(move.team);
        const uint8_t nextMoves = movesOfSide(menInfo_, next);
        if (nextMoves == 0) return endScore(menInfo_, sides_, next, currentDepth);
        const int firstDirection = (nextMoves & kJumpBits) ? kFirstJumpDirection : 0;
        return children(ply, next, 0, kStonesPerTeam, firstDirection, alpha, beta, score,
                        currentDepth + 1);
    }

    // A move at the last depth: the line ends with it unless it is a jump whose chain goes
    // on. Nothing beyond reads any bitmask but the jumping piece's own, so a step is scored
    // without being played and a jump refreshes only the piece that made it; the result is
    // what the full update would give.
    int32_t horizon(int ply, int32_t alpha, int32_t beta, int32_t initialScore,
                    int32_t currentDepth) {
        const Move& move = line_[ply - 1];
        if (!isJump(move)) return initialScore + moveValue(menInfo_, sides_, move, std::nullopt);
        const PlayedMove played(board_, menInfo_, move);
        const std::optional<CapturedStone> captured = moveStone(board_, menInfo_, move);
        setMoves(board_, menInfo_, sides_, move.destination.x, move.destination.y);
        const int32_t score = initialScore + moveValue(menInfo_, sides_, move, captured);
        if (!chainContinues(menInfo_, move)) return score;
        return children(ply, move.team, move.stone, move.stone + 1, kFirstJumpDirection, alpha,
                        beta, score, currentDepth);
    }

    // Tries every move of `team` by pieces firstStone..lastStone-1 in the four directions
    // from firstDirection, ascending; the computer maximises, the human minimises.
    int32_t children(int ply, int32_t team, int32_t firstStone, int32_t lastStone,
                     int firstDirection, int32_t alpha, int32_t beta, int32_t score,
                     int32_t childDepth) {
        const bool maximising = team == sides_.opponent;
        int32_t best = maximising ? kScoreMin : kScoreMax;
        int32_t result = score;
        for (int32_t stone = firstStone; stone < lastStone; ++stone) {
            // The piece's usable directions, lowest first.
            for (unsigned bits = (menInfo_[team][stone].moves >> firstDirection) & 0xFu; bits != 0;
                 bits &= bits - 1) {
                const int direction = firstDirection + std::countr_zero(bits);
                line_[ply] = makeMove(board_, menInfo_, sides_, team, stone, direction);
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
    Board board_;
    MenInfo menInfo_;
    std::array<Move, kMaxLine> line_;
    std::array<std::array<Move, kMaxLine>, kMaxLine + 1> best_;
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
