#pragma once
// A position that was read or reached, written as FEN and read back: the same
// pieces on the same squares with the same side to move, and both sound.

#include "fuzz/fuzz_check.hpp"
#include "rules/invariants.hpp"
#include "rules/notation.hpp"

inline bool samePieces(const Position& a, const Position& b) {
    for (int32_t x = 0; x < kBoardSize; ++x)
        for (int32_t y = 0; y < kBoardSize; ++y) {
            const BoardCell p = a.board[x][y], q = b.board[x][y];
            if (p.team != q.team) return false;
            if (isTeam(p.team) &&
                a.menInfo[p.team][p.stone].isKing != b.menInfo[q.team][q.stone].isKing)
                return false;
        }
    return true;
}

inline void checkFenRoundTrip(const FenPosition& fen) {
    expect(!findBrokenInvariant(fen.position.board, fen.position.menInfo, kNotationSides),
           "a position read or reached is sound");
    const std::string text = formatFen(fen.position, fen.sideToMove);
    FenPosition again;
    try {
        again = parseFen(text);
    } catch (const NotationError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        expect(false, "a written FEN reads");
    }
    expect(again.sideToMove == fen.sideToMove, "a written FEN keeps the side to move");
    expect(samePieces(again.position, fen.position), "a written FEN keeps every piece");
    expect(!findBrokenInvariant(again.position.board, again.position.menInfo, kNotationSides),
           "a written FEN reads to a sound position");
}
