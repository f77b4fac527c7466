#pragma once
// A small hand-built position for rules tests: pieces are put where a case needs them and
// every piece's moves is computed, as the match would have it.

#include "rules/position.hpp"

struct BoardFixture {
    Sides sides{0, 1};
    Position position;
    int32_t next[kTeamCount] = {0, 0};

    // Puts a piece of `team` on (x, y) with the next free number and returns that number.
    int32_t put(int32_t team, int32_t x, int32_t y, bool isKing = false) {
        const int32_t stone = next[team]++;
        placeStone(position, team, stone, {x, y}, isKing);
        return stone;
    }
    int32_t human(int32_t x, int32_t y, bool isKing = false) {
        return put(sides.player, x, y, isKing);
    }
    int32_t computer(int32_t x, int32_t y, bool isKing = false) {
        return put(sides.opponent, x, y, isKing);
    }

    Position& ready() {
        computeAllMoves(position, sides);
        return position;
    }
    const Stone& at(int32_t x, int32_t y) const {
        const BoardCell cell = position.board[x][y];
        return position.menInfo[cell.team][cell.stone];
    }
};
