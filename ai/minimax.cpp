#include "ai/minimax.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <limits>
#include <memory>
#include <stdexcept>
#include <utility>

namespace {

constexpr int32_t kScoreMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kScoreMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kWinScore = 2147483646;
constexpr int32_t kLossScore = -2147483647;

// A line holds at most one move per turn searched plus one per capture, and no game has
// more than 24 captures.
constexpr int kMaxLine = kMaxSearchDepth + 1 + kTeamCount * kStonesPerTeam;

// The move bits of every piece, one byte per piece as setMoves computed it. The search
// reads its bits from here rather than from menInfo, so that a node can keep the bits of
// its position in 24 bytes and leave its parent's untouched.
using TeamBits = std::array<uint8_t, kStonesPerTeam>;
using SideBits = std::array<TeamBits, kTeamCount>;

// Every bit any piece of the team has.
uint8_t unionOf(const TeamBits& bits) {
    static_assert(kStonesPerTeam == 12);
    uint64_t low = 0;
    uint32_t high = 0;
    std::memcpy(&low, bits.data(), sizeof low);
    std::memcpy(&high, bits.data() + sizeof low, sizeof high);
    uint64_t all = low | high;
    all |= all >> 32;
    all |= all >> 16;
    all |= all >> 8;
    return static_cast<uint8_t>(all);
}

// One bit per byte of `v` that is not zero, byte i giving bit i.
unsigned nonZeroBytes(uint64_t v) {
    constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
    const uint64_t highBits = (((v & kLow7) + kLow7) | v) & ~kLow7;
    return static_cast<unsigned>(((highBits >> 7) * 0x0102040810204080ull) >> 56);
}

// One bit per piece of the team whose bits include any of `wanted`, piece s giving bit s,
// so that a loop over the pieces can skip those that have nothing to play.
unsigned piecesWith(const TeamBits& bits, uint8_t wanted) {
    uint64_t low = 0;
    uint32_t high = 0;
    std::memcpy(&low, bits.data(), sizeof low);
    std::memcpy(&high, bits.data() + sizeof low, sizeof high);
    const uint64_t spread = 0x0101010101010101ull * wanted;
    return nonZeroBytes(low & spread) | nonZeroBytes(high & spread) << sizeof low;
}

// The four bits of the candidates from firstDirection on: the steps (0) or the jumps (4).
constexpr uint8_t candidateBits(int firstDirection) {
    return static_cast<uint8_t>(0xFu << firstDirection);
}

// A square as one index, x * 8 + y.
constexpr unsigned squareIndex(int32_t x, int32_t y) {
    return static_cast<unsigned>(x * kBoardSize + y);
}

constexpr uint64_t squareBit(int32_t x, int32_t y) {
    return uint64_t{1} << squareIndex(x, y);
}

// The squares updateMoves visits after a move from one square in one direction, as a
// set of square bits, taken from the rules' own pattern once at start-up. setMoves on one
// square reads the board and writes only that square's piece, so the order of the visits
// does not matter and a set is enough.
using PatternTable = std::array<std::array<uint64_t, 8>, kBoardSize * kBoardSize>;

PatternTable buildUpdatePatterns() {
    PatternTable table{};
    for (int32_t x = 0; x < kBoardSize; ++x) {
        for (int32_t y = 0; y < kBoardSize; ++y) {
            for (int k = 0; k < 8; ++k) {
                uint64_t& pattern = table[squareIndex(x, y)][k];
                forEachUpdatedSquare({x, y}, {x + movesInt[0][k], y + movesInt[1][k]},
                                     [&](int32_t sx, int32_t sy) {
                                         if (onBoard(sx, sy)) pattern |= squareBit(sx, sy);
                                     });
            }
        }
    }
    return table;
}

const PatternTable kUpdatePatterns = buildUpdatePatterns();

// A man looks only ahead: its bits depend on the squares one and two steps away along
// its forward diagonals. readersAhead[forward][square] holds the squares from which a
// man whose forward is up (forward 0) or down (forward 1) looks at `square`: those one
// and two steps behind it.
using ReaderTable = std::array<std::array<uint64_t, kBoardSize * kBoardSize>, 2>;

ReaderTable buildReadersAhead() {
    ReaderTable table{};
    for (int32_t x = 0; x < kBoardSize; ++x) {
        for (int32_t y = 0; y < kBoardSize; ++y) {
            for (int k = 0; k < 8; ++k) {
                const int32_t rx = x - movesInt[0][k], ry = y - movesInt[1][k];
                if (!onBoard(rx, ry)) continue;
                table[movesInt[1][k] > 0 ? 0 : 1][squareIndex(x, y)] |= squareBit(rx, ry);
            }
        }
    }
    return table;
}

const ReaderTable kReadersAhead = buildReadersAhead();

// The direction k of movesInt that takes the move's origin to its destination.
int directionOf(const Move& move) {
    const bool down = move.destination.y < move.origin.y;
    const bool left = move.destination.x < move.origin.x;
    return (down ? 2 : 0) + (left != down ? 1 : 0) + (isJump(move) ? kFirstJumpDirection : 0);
}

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

HumanSpread spreadOf(const MenInfo& menInfo, int32_t human) {
    HumanSpread spread;
    for (const Stone& p : menInfo[human]) {
        if (p.x == kNone) continue;
        ++spread.count;
        spread.sumX += p.x;
        spread.sumY += p.y;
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

// The value of a step: crowning, or the step of a man; a king's step is worth nothing.
// `isKing` may already include the crowning, which counts first.
[[gnu::always_inline]] inline int32_t stepValue(const Sides& sides, const HumanSpread& humans,
                                               int32_t team, bool isKing, bool becameKing,
                                               CellCoord origin, CellCoord destination) {
    const int32_t sign = signFor(sides, team);
    int32_t value = becameKing ? 2000 * sign : isKing ? 0 : 2 * sign;
    if (team == sides.opponent) value += approachBonus(humans, origin, destination);
    return value;
}

// The value of a jump over a king or a man. `humans` counts the human's pieces once the
// jumped piece is gone.
int32_t jumpValue(const Sides& sides, const HumanSpread& humans, const Move& move,
                  bool takenIsKing) {
    const bool byComputer = move.team == sides.opponent;
    const int32_t sign = byComputer ? 1 : -1;
    int32_t value = move.becameKing ? 2000 * sign : 0;
    if (takenIsKing) {
        value += 3000 * sign;
    } else {
        value += (byComputer ? 2000 : -2700) + (move.origin.y + move.destination.y) / 2;
    }
    if (byComputer) value += approachBonus(humans, move.origin, move.destination);
    return value;
}

// The human pieces once a jump by `team` has taken the piece on `square`.
HumanSpread afterJump(const Sides& sides, HumanSpread humans, int32_t team, CellCoord square) {
    if (team == sides.opponent) {
        --humans.count;
        humans.sumX -= square.x;
        humans.sumY -= square.y;
    }
    return humans;
}

CellCoord jumpedSquare(const Move& move) {
    return {(move.origin.x + move.destination.x) / 2, (move.origin.y + move.destination.y) / 2};
}

// The value of a position where `toMove` has no legal move: a loss for it when the other
// side can still move or has pieces left while it has none; otherwise nothing.
int32_t endScore(const MenInfo& menInfo, const SideBits& bits, const Sides& sides, int32_t toMove,
                 int32_t currentDepth) {
    const int32_t mover = otherTeam(toMove);
    bool lost = unionOf(bits[mover]) != 0;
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

// The working memory of a root search: one copy of the grids, on which every move is
// played and taken back again. The line being searched is one array used as a stack; the
// best line below each node is kept in a triangular table, row n holding the moves from
// index n on, so a node copies its child's line only when the child improves on it.
//
// The move bits are the rules' own: a played move calls setMoves on the pieces of the
// squares updateMoves would visit and keeps what it computed in the node's row of bits_
// (row n for the position after line_[n - 1]). setMoves reads only the board, so every
// piece it is called on gets exactly the bits a full updateMoves would give it. Near the
// horizon some pieces are left out because nothing beyond reads them (see visit and
// horizon).
class Search {
    // The squares each team's pieces and the kings of both stand on, one bit per square.
    struct Occupancy {
        std::array<uint64_t, kTeamCount> pieces{};
        uint64_t kings = 0;
    };

  public:
    AIact root(const Board& liveBoard, const MenInfo& liveMen, const Sides& sides, int32_t maxDepth,
               RandomSource& random) {
        sides_ = sides;
        maxDepth_ = maxDepth;
        board_ = liveBoard;
        menInfo_ = liveMen;
        humans_ = spreadOf(menInfo_, sides_.player);
        occupied_ = {};
        for (int32_t t = 0; t < kTeamCount; ++t) {
            for (const Stone& p : menInfo_[t]) {
                if (p.x == kNone) continue;
                occupied_.pieces[t] |= squareBit(p.x, p.y);
                if (p.isKing) occupied_.kings |= squareBit(p.x, p.y);
            }
        }
        for (int32_t t = 0; t < kTeamCount; ++t) {
            for (int32_t s = 0; s < kStonesPerTeam; ++s) bits_[0][t][s] = menInfo_[t][s].moves;
        }
        const int32_t computer = sides_.opponent;
        const TeamBits& computerBits = bits_[0][computer];
        const int firstDirection =
            (unionOf(computerBits) & kJumpBits) ? kFirstJumpDirection : 0;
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
        const unsigned movable = piecesWith(computerBits, candidateBits(firstDirection));
        for (const int32_t stone : order) {
            if (!(movable >> stone & 1)) continue;
            for (int i = 0; i < 4; ++i) {
                const int direction = firstDirection + (descending ? 3 - i : i);
                if (!(computerBits[stone] & (1u << direction))) continue;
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
    // One move played on the working grids as the match plays it (origin emptied, piece
    // put on the destination, jumped piece taken with removeStone, crowning), without the
    // refresh of the bits, and taken back when it goes out of scope. Taking back writes
    // the fields the move changed from what the move itself says, so nothing but the
    // jumped piece's crown needs keeping; the moves fields of menInfo are only where
    // setMoves leaves its result (the search reads bits_), so they are not put back.
    class PlayedMove {
      public:
        [[gnu::always_inline]] PlayedMove(Search& search, const Move& move)
            : search_(search), move_(move) {
            Board& board = search.board_;
            MenInfo& menInfo = search.menInfo_;
            Occupancy& occupied = search.occupied_;
            const uint64_t from = squareBit(move.origin.x, move.origin.y);
            const uint64_t to = squareBit(move.destination.x, move.destination.y);
            board[move.origin.x][move.origin.y] = BoardCell{};
            board[move.destination.x][move.destination.y] = {move.team, move.stone};
            Stone& mover = menInfo[move.team][move.stone];
            mover.x = move.destination.x;
            mover.y = move.destination.y;
            occupied.pieces[move.team] ^= from | to;
            if (isJump(move)) {
                const CellCoord mid = jumpedSquare(move);
                takenWasKing_ = menInfo[otherTeam(move.team)][move.stoneTaken].isKing;
                removeStone(board, menInfo, mid.x, mid.y);
                const uint64_t jumped = ~squareBit(mid.x, mid.y);
                occupied.pieces[otherTeam(move.team)] &= jumped;
                occupied.kings &= jumped;
            }
            if (move.becameKing) mover.isKing = true;
            if (mover.isKing) occupied.kings = (occupied.kings & ~from) | to;
            shiftHumans(1);
        }
        PlayedMove(const PlayedMove&) = delete;
        PlayedMove& operator=(const PlayedMove&) = delete;
        [[gnu::always_inline]] ~PlayedMove() {
            Board& board = search_.board_;
            MenInfo& menInfo = search_.menInfo_;
            Occupancy& occupied = search_.occupied_;
            const uint64_t from = squareBit(move_.origin.x, move_.origin.y);
            const uint64_t to = squareBit(move_.destination.x, move_.destination.y);
            board[move_.origin.x][move_.origin.y] = {move_.team, move_.stone};
            board[move_.destination.x][move_.destination.y] = BoardCell{};
            Stone& mover = menInfo[move_.team][move_.stone];
            mover.x = move_.origin.x;
            mover.y = move_.origin.y;
            occupied.pieces[move_.team] ^= from | to;
            if (mover.isKing) occupied.kings = (occupied.kings & ~to) | from;
            if (move_.becameKing) {
                mover.isKing = false;
                occupied.kings &= ~from;
            }
            if (isJump(move_)) {
                const CellCoord mid = jumpedSquare(move_);
                const int32_t other = otherTeam(move_.team);
                board[mid.x][mid.y] = {other, move_.stoneTaken};
                Stone& taken = menInfo[other][move_.stoneTaken];
                taken.x = mid.x;
                taken.y = mid.y;
                occupied.pieces[other] |= squareBit(mid.x, mid.y);
                if (takenWasKing_) occupied.kings |= squareBit(mid.x, mid.y);
            }
            shiftHumans(-1);
        }

        // The value the move adds to the line's score.
        int32_t value() const {
            const Search& s = search_;
            if (!isJump(move_)) {
                return stepValue(s.sides_, s.humans_, move_.team,
                                 s.menInfo_[move_.team][move_.stone].isKing, move_.becameKing,
                                 move_.origin, move_.destination);
            }
            return jumpValue(s.sides_, s.humans_, move_, takenWasKing_);
        }

      private:
        // Moves the human pieces' count and sum along with the move (sign 1) or back
        // (sign -1).
        void shiftHumans(int32_t sign) {
            HumanSpread& humans = search_.humans_;
            if (move_.team == search_.sides_.player) {
                humans.sumX += sign * (move_.destination.x - move_.origin.x);
                humans.sumY += sign * (move_.destination.y - move_.origin.y);
            } else if (isJump(move_)) {
                const CellCoord mid = jumpedSquare(move_);
                humans.count -= sign;
                humans.sumX -= sign * mid.x;
                humans.sumY -= sign * mid.y;
            }
        }

        Search& search_;
        const Move& move_;
        bool takenWasKing_ = false;
    };

    // Recomputes, with the rules' setMoves, the piece on `square` into `bits`.
    void refresh(SideBits& bits, BoardCell cell, unsigned square) {
        setMoves(board_, menInfo_, sides_, static_cast<int32_t>(square / kBoardSize),
                 static_cast<int32_t>(square % kBoardSize));
        bits[cell.team][cell.stone] = menInfo_[cell.team][cell.stone].moves;
    }

    // The bits of the position after `move`, which has been played: the parent's, with
    // the jumped piece's cleared (removeStone clears them) and the pieces on the squares
    // updateMoves visits recomputed where the move can have changed them. With
    // `skipTeam` set, that side's pieces are left out, but for the moving piece when its
    // chain may go on. The other pieces keep the parent's bits, which are exact: every
    // node that leaves a side out has only leaves and its own chain below it.
    void refreshAround(int ply, const Move& move, int32_t skipTeam) {
        SideBits& bits = bits_[ply];
        bits = bits_[ply - 1];
        if (isJump(move)) bits[otherTeam(move.team)][move.stoneTaken] = 0;
        const uint64_t pattern =
            kUpdatePatterns[squareIndex(move.origin.x, move.origin.y)][directionOf(move)];
        // Of the pieces on those squares, only the kings, the men that look at one of the
        // squares the move changed, and the moving piece can have new bits.
        const std::array<uint64_t, kTeamCount>& pieces = occupied_.pieces;
        const CellCoord mid = jumpedSquare(move);
        const unsigned changed[3] = {squareIndex(move.origin.x, move.origin.y),
                                     squareIndex(mid.x, mid.y),
                                     squareIndex(move.destination.x, move.destination.y)};
        uint64_t affected = 0;
        for (int32_t team = 0; team < kTeamCount; ++team) {
            if (team == skipTeam) continue;
            const auto& readers = kReadersAhead[team == sides_.player ? 0 : 1];
            const uint64_t men = readers[changed[0]] | readers[changed[1]] | readers[changed[2]];
            affected |= pieces[team] & (men | occupied_.kings);
        }
        if (skipTeam != move.team) affected |= uint64_t{1} << changed[2];
        for (uint64_t squares = pattern & affected; squares != 0; squares &= squares - 1) {
            const unsigned square = static_cast<unsigned>(std::countr_zero(squares));
            refresh(bits, board_[square / kBoardSize][square % kBoardSize], square);
        }
        if (skipTeam == move.team && isJump(move) && !move.becameKing) {
            refresh(bits, {move.team, move.stone},
                    squareIndex(move.destination.x, move.destination.y));
        }
    }

    // Every piece of the side recomputed, for a side whose last refreshes were left out.
    void refreshSide(SideBits& bits, int32_t team) {
        for (int32_t stone = 0; stone < kStonesPerTeam; ++stone) {
            const Stone& p = menInfo_[team][stone];
            if (p.x != kNone) refresh(bits, {team, stone}, squareIndex(p.x, p.y));
        }
    }

    // A jump that did not crown and leaves the piece able to capture again goes on.
    static bool chainContinues(const SideBits& bits, const Move& move) {
        return isJump(move) && !move.becameKing && bits[move.team][move.stone] >= 16;
    }

    // Plays line_[ply - 1], searches on from there and takes the move back. Returns the
    // score of the best line below; that line is left in row ply of best_.
    int32_t visit(int ply, int32_t alpha, int32_t beta, int32_t initialScore,
                  int32_t currentDepth) {
        const Move& move = line_[ply - 1];
        lineLength_[ply] = ply;
        if (currentDepth + 1 > maxDepth_)
            return horizon(ply, alpha, beta, initialScore, currentDepth);

        // At the last depth with replies, the replies are leaves: they read the bits of
        // the side to move and of their own jumping piece, never the bits of this move's
        // side, so those are left alone (but the moving piece's, for its chain). An end
        // test, which does read them, brings them all up to date first.
        const bool repliesAreLeaves = currentDepth + 2 > maxDepth_;
        const int32_t next = otherTeam(move.team);
        const PlayedMove played(*this, move);
        refreshAround(ply, move, repliesAreLeaves ? move.team : kNoTeam);
        const int32_t score = initialScore + played.value();
        SideBits& bits = bits_[ply];

        // A capturing piece goes on jumping within the same turn and the same depth.
        if (chainContinues(bits, move)) {
            return children(ply, move.team, move.stone, move.stone + 1, kFirstJumpDirection, alpha,
                            beta, score, currentDepth);
        }
        const uint8_t nextMoves = unionOf(bits[next]);
        if (nextMoves == 0) {
            if (repliesAreLeaves) refreshSide(bits, move.team);
            return endScore(menInfo_, bits, sides_, next, currentDepth);
        }
        const int firstDirection = (nextMoves & kJumpBits) ? kFirstJumpDirection : 0;
        return children(ply, next, 0, kStonesPerTeam, firstDirection, alpha, beta, score,
                        currentDepth + 1);
    }

    // A jump at the last depth: the line ends with it unless its chain goes on. Nothing
    // beyond reads any bitmask but the jumping piece's own, so only that piece is
    // refreshed, and a crowning jump, which always ends the chain, is not played at all.
    // Steps at the last depth are scored by leafSteps without a call, but for the root's.
    int32_t horizon(int ply, int32_t alpha, int32_t beta, int32_t initialScore,
                    int32_t currentDepth) {
        const Move& move = line_[ply - 1];
        if (!isJump(move)) {
            return initialScore + stepValue(sides_, humans_, move.team,
                                            menInfo_[move.team][move.stone].isKing,
                                            move.becameKing, move.origin, move.destination);
        }
        if (move.becameKing) {
            const CellCoord mid = jumpedSquare(move);
            return initialScore +
                   jumpValue(sides_, afterJump(sides_, humans_, move.team, mid), move,
                             menInfo_[otherTeam(move.team)][move.stoneTaken].isKing);
        }
        const PlayedMove played(*this, move);
        SideBits& bits = bits_[ply];
        bits[move.team] = bits_[ply - 1][move.team];
        refresh(bits, {move.team, move.stone},
                squareIndex(move.destination.x, move.destination.y));
        const int32_t score = initialScore + played.value();
        if (!chainContinues(bits, move)) return score;
        return children(ply, move.team, move.stone, move.stone + 1, kFirstJumpDirection, alpha,
                        beta, score, currentDepth);
    }

    // Tries every move of `team` by pieces firstStone..lastStone-1 in the four directions
    // from firstDirection, ascending; the computer maximises, the human minimises.
    int32_t children(int ply, int32_t team, int32_t firstStone, int32_t lastStone,
                     int firstDirection, int32_t alpha, int32_t beta, int32_t score,
                     int32_t childDepth) {
        if (firstDirection == 0 && childDepth + 1 > maxDepth_)
            return leafSteps(ply, team, alpha, beta, score);
        const TeamBits& bitsOfTeam = bits_[ply][team];
        const bool maximising = team == sides_.opponent;
        int32_t best = maximising ? kScoreMin : kScoreMax;
        int32_t result = score;
        const unsigned inRange = (1u << lastStone) - (1u << firstStone);
        for (unsigned pieces = piecesWith(bitsOfTeam, candidateBits(firstDirection)) & inRange;
             pieces != 0; pieces &= pieces - 1) {
            const int32_t stone = std::countr_zero(pieces);
            // The piece's usable directions, lowest first.
            for (unsigned bits = (bitsOfTeam[stone] >> firstDirection) & 0xFu; bits != 0;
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

    // children for a side that can only step, at the last depth: each step ends its line,
    // so it is scored where it stands and written into the line only when it is the best
    // so far. Same order, same comparisons and same cut-offs as children.
    int32_t leafSteps(int ply, int32_t team, int32_t alpha, int32_t beta, int32_t score) {
        const TeamBits& bitsOfTeam = bits_[ply][team];
        const bool maximising = team == sides_.opponent;
        const int32_t crowning = crowningRow(sides_, team);
        int32_t best = maximising ? kScoreMin : kScoreMax;
        int32_t result = score;
        for (unsigned pieces = piecesWith(bitsOfTeam, candidateBits(0)); pieces != 0;
             pieces &= pieces - 1) {
            const int32_t stone = std::countr_zero(pieces);
            const Stone& piece = menInfo_[team][stone];
            for (unsigned bits = bitsOfTeam[stone] & 0xFu; bits != 0; bits &= bits - 1) {
                const int direction = std::countr_zero(bits);
                const CellCoord origin{piece.x, piece.y};
                const CellCoord destination{piece.x + movesInt[0][direction],
                                            piece.y + movesInt[1][direction]};
                const bool crowns = destination.y == crowning && !piece.isKing;
                const int32_t childScore =
                    score + stepValue(sides_, humans_, team, piece.isKing, crowns, origin,
                                      destination);
                if (maximising ? childScore > best : childScore < best) {
                    best = childScore;
                    result = childScore;
                    best_[ply][ply] = {team, stone, kNone, origin, destination, crowns};
                    lineLength_[ply] = ply + 1;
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
    HumanSpread humans_;
    Occupancy occupied_{};
    std::array<SideBits, kMaxLine + 1> bits_;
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
