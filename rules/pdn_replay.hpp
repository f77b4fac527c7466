#pragma once
// Plays a PDN game by the rules, whole turn by whole turn: a capture is
// compulsory, a jump goes on while the jumping piece can take again (a man that
// is crowned stops), and a move must name a turn the side to move has. A jump
// may be written with every landing square ("11x18x25") or only its first and
// last ("11x25"), as long as that names one turn alone, and with dashes as the
// old books write it ("11-18-25", "11-25"): squares that are not one step apart.

#include <optional>
#include <string>
#include <vector>

#include "rules/notation.hpp"
#include "rules/pdn_game.hpp"
#include "rules/turns.hpp"

struct IllegalPdnMove {
    std::string number;  // "12." or "12...", as numberedMoves gives it
    std::string move;    // as the game wrote it
    std::string reason;  // "a capture is compulsory", ...
};

// One turn as it was played, with the position it led to: what a review of the
// game steps through.
struct ReplayedTurn {
    std::string number;  // "12." or "12..."
    std::string move;    // as the game wrote it
    Turn played;         // its moves, in notation coordinates
    Position after;
};

struct PdnReplay {
    FenPosition start;  // the position the game began from, and whose turn it was
    FenPosition final;  // the position after the last legal move, and whose turn it is
    int movesPlayed = 0;
    std::vector<ReplayedTurn> turns;        // the legal turns, movesPlayed of them
    std::optional<IllegalPdnMove> illegal;  // the first move that breaks the rules
};

// Throws NotationError for a FEN tag that does not read.
PdnReplay replayPdn(const PdnGame& game);
