#include "rules/pdn_replay.hpp"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <vector>

#include "rules/turns.hpp"

namespace {

// A turn as PDN names it: the squares it passes, and whether it jumps.
struct WrittenTurn {
    std::vector<int> squares;
    bool jumps = false;
};

// Two squares diagonally next to each other: the only move a dash names for certain.
bool isStep(int from, int to) {
    const CellCoord a = squareCoord(from);
    const CellCoord b = squareCoord(to);
    return std::abs(a.x - b.x) == 1 && std::abs(a.y - b.y) == 1;
}

// "x" names a jump; so do dashes, in the old books' style, between squares that
// are not one step apart ("15-22", "9-18-27").
std::optional<WrittenTurn> readWrittenTurn(const std::string& text) {
    WrittenTurn turn;
    const char* at = text.data();
    const char* end = text.data() + text.size();
    while (at < end) {
        int square = 0;
        const auto [next, error] = std::from_chars(at, end, square);
        if (error != std::errc{} || square < 1 || square > 32) return std::nullopt;
        turn.squares.push_back(square);
        at = next;
        if (at < end) ++at;  // the separator
    }
    if (turn.squares.size() < 2) return std::nullopt;
    turn.jumps = text.find_first_of("xX") != std::string::npos || turn.squares.size() > 2 ||
                 !isStep(turn.squares[0], turn.squares[1]);
    return turn;
}

// A legal turn with the position it leads to.
struct Candidate {
    WrittenTurn written;
    Turn turn;
    Position after;
};

std::vector<Candidate> candidatesOf(const Position& position, int32_t side) {
    std::vector<Candidate> candidates;
    for (const Turn& turn : legalTurns(position.board, position.menInfo, kNotationSides, side)) {
        Candidate c{{{squareNumber(turn.front().origin)}, isJump(turn.front())}, turn, position};
        for (const Move& move : turn) {
            c.written.squares.push_back(squareNumber(move.destination));
            applyMove(c.after.board, c.after.menInfo, kNotationSides, move);
        }
        candidates.push_back(std::move(c));
    }
    return candidates;
}

// The written squares name this turn: the same start and end, and every square
// written in between passed in that order.
bool names(const WrittenTurn& written, const WrittenTurn& legal) {
    if (written.jumps != legal.jumps || written.squares.front() != legal.squares.front() ||
        written.squares.back() != legal.squares.back())
        return false;
    auto at = legal.squares.begin();
    for (int square : written.squares) {
        // Each search resumes after the last match, which keeps the order: 11, 25 fits the legal
        // 11, 18, 25 by skipping 18, while 11, 22, 25 fails at 22.
        at = std::find(at, legal.squares.end(), square);
        if (at == legal.squares.end()) return false;
        ++at;
    }
    return true;
}

// The written jumps are where a longer legal chain begins: it stopped too soon.
bool stopsShort(const WrittenTurn& written, const WrittenTurn& legal) {
    // The length test must come first, because std::equal reads as many legal squares as were
    // written. "11x18" stops short of 11, 18, 25.
    return written.jumps && legal.jumps && written.squares.size() < legal.squares.size() &&
           std::equal(written.squares.begin(), written.squares.end(), legal.squares.begin());
}

std::string whyIllegal(const WrittenTurn& written, const std::vector<Candidate>& candidates) {
    const bool mustJump = std::any_of(candidates.begin(), candidates.end(),
                                      [](const Candidate& c) { return c.written.jumps; });
    if (mustJump && !written.jumps) return "a capture is compulsory";
    for (const Candidate& c : candidates)
        if (stopsShort(written, c.written))
            return "the jump is not complete: the piece must jump on";
    return "not a legal move in this position";
}

}  // namespace

PdnReplay replayPdn(const PdnGame& game) {
    PdnReplay replay;
    replay.final = game.fen.empty() ? FenPosition{startingPosition(kNotationSides), kBlack}
                                    : parseFen(game.fen);
    replay.start = replay.final;
    const std::vector<NumberedMove> moves = numberedMoves(game.moves, replay.final.sideToMove);
    for (const NumberedMove& move : moves) {
        const std::vector<Candidate> candidates =
            candidatesOf(replay.final.position, replay.final.sideToMove);
        const auto illegal = [&](std::string reason) {
            replay.illegal = IllegalPdnMove{move.number, move.move, std::move(reason)};
        };
        const std::optional<WrittenTurn> written = readWrittenTurn(move.move);
        if (!written) {
            illegal("not a move: squares are numbered 1 to 32");
            break;
        }
        if (candidates.empty()) {
            illegal(std::string(replay.final.sideToMove == kWhite ? "White" : "Black") +
                    " has no move left: the game is over");
            break;
        }
        std::vector<const Candidate*> named;
        for (const Candidate& c : candidates)
            if (names(*written, c.written)) named.push_back(&c);
        if (named.size() > 1) {
            illegal("more than one jump goes that way: write every landing square");
            break;
        }
        if (named.empty()) {
            illegal(whyIllegal(*written, candidates));
            break;
        }
        replay.final.position = named.front()->after;
        replay.turns.push_back(
            {move.number, move.move, named.front()->turn, replay.final.position});
        replay.final.sideToMove = otherTeam(replay.final.sideToMove);
        ++replay.movesPlayed;
    }
    return replay;
}
