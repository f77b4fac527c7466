/*
 * Finds a hint by giving minimax a position in which the human's pieces carry the computer's team
 * number, then translating the resulting line back to the real board.
 */
#include "ai/hint.hpp"

namespace {

constexpr int32_t kLastIndex = kBoardSize - 1;

// Its own inverse, so it serves both ways: (2, 5) becomes (5, 2) and then (2, 5) again.
CellCoord turnedSquare(CellCoord square) {
    return {kLastIndex - square.x, kLastIndex - square.y};
}

}  // namespace

TurnedPosition turnedRound(const MenInfo& menInfo, const Sides& sides) {
    TurnedPosition turned{};
    for (auto& column : turned.board) column.fill(BoardCell{});
    for (int32_t team = 0; team < kTeamCount; ++team) {
        for (int32_t stone = 0; stone < kStonesPerTeam; ++stone) {
            const Stone& piece = menInfo[team][stone];
            Stone& twin = turned.menInfo[otherTeam(team)][stone];
            // A taken piece stays off the board, keeping its crown as removeStone leaves it.
            twin = {kNone, kNone, piece.isKing, 0};
            if (!onBoard(piece.x, piece.y)) continue;
            const CellCoord square = turnedSquare({piece.x, piece.y});
            twin.x = square.x;
            twin.y = square.y;
            turned.board[square.x][square.y] = {otherTeam(team), stone};
        }
    }
    // A second pass, because a piece's moves depend on the squares around it: all pieces must be
    // placed first.
    for (int32_t x = 0; x < kBoardSize; ++x) {
        for (int32_t y = 0; y < kBoardSize; ++y)
            setMoves(turned.board, turned.menInfo, sides, x, y);
    }
    return turned;
}

std::vector<Move> turnedBack(const std::vector<Move>& moves) {
    std::vector<Move> back;
    back.reserve(moves.size());
    for (const Move& move : moves) {
        // Piece numbers pass through unchanged, since the turn kept them.
        back.push_back({otherTeam(move.team), move.stone, move.stoneTaken,
                        turnedSquare(move.origin), turnedSquare(move.destination),
                        move.becameKing});
    }
    return back;
}

AIact hintFor(const MenInfo& menInfo, const Sides& sides, int32_t maxDepth, RandomSource& random) {
    const TurnedPosition turned = turnedRound(menInfo, sides);
    // sides goes in unswapped: the human's pieces now belong to sides.opponent, the team the
    // search maximises, so a higher score favours the human.
    AIact line = minimax(turned.board, turned.menInfo, sides, maxDepth, random);
    line.moves = turnedBack(line.moves);
    return line;
}
