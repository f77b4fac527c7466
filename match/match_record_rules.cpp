// A stored record is replayed by the rules before it is believed, so that the move
// list, the copied game and the drawn-game rules only ever see turns that a match of
// this game can have played.
//
// What a match writes: the sides take turns, the first one by the side that moved
// first; each turn is one of the whole turns the rules give the side in its position
// (a step, or a jump and the rest of its chain, which a crowning ends). One thing
// more comes from leaving a match: the human can leave in the middle of a capture
// chain, when the next jump is theirs to choose, and on return plays on from there
// with any piece that can capture; the record joins what comes next to the turn left
// half-way. So a turn may be a chain stopped where it could go on, followed by a
// whole turn from there, and the last turn of a stored record may be a chain of the
// human's stopped half-way. And no turn follows a position in which the drawn-game
// rules ended the match.

#include <algorithm>

#include "match/match_record.hpp"

namespace {

std::string turnName(size_t index) {
    return "turn " + std::to_string(index + 1);
}

// How many leading moves of a turn are a legal turn's first moves, and whether they
// make that whole turn.
struct LegalStart {
    size_t length = 0;
    bool whole = false;
};

LegalStart longestLegalStart(const Position& p, const Sides& sides, int32_t team,
                             std::span<const Move> moves) {
    LegalStart best;
    for (const Turn& legal : legalTurns(p.board, p.menInfo, sides, team)) {
        const size_t n = std::min(legal.size(), moves.size());
        const size_t same = static_cast<size_t>(
            std::mismatch(legal.begin(), legal.begin() + n, moves.begin()).first - legal.begin());
        if (same > best.length) best = {same, same == legal.size()};
    }
    return best;
}

}  // namespace

std::optional<std::string> MatchRecord::brokenRule() const {
    Position p = start;
    computeAllMoves(p, sides());
    int32_t team = firstTeam;
    DrawWatch watch;
    watch.start(positionKey(p.board, p.menInfo, team));
    for (size_t i = 0; i < turns.size(); ++i) {
        if (watch.reason() != DrawReason::None)
            return turnName(i) + " is played after the drawn-game rules ended the match";
        const Turn& turn = turns[i];
        if (turn.front().team != team)
            return turnName(i) + " is played by the side that has just moved";
        const bool irreversible = irreversibleTurn(p.menInfo, turn);
        // Each part of the turn is a legal turn's start in the position it is played in;
        // only a chain stopped half-way is followed by more.
        LegalStart part;
        for (size_t at = 0; at < turn.size(); at += part.length) {
            part = longestLegalStart(p, sides(), team, std::span(turn).subspan(at));
            if (part.length == 0) return turnName(i) + " holds a move the rules do not allow there";
            for (size_t k = at; k < at + part.length; ++k)
                applyMove(p.board, p.menInfo, sides(), turn[k]);
            if (part.whole && at + part.length < turn.size())
                return turnName(i) + " goes on after the turn is over";
        }
        const bool storedHalfWay = i + 1 == turns.size() && team == humanTeam;
        if (!part.whole && !storedHalfWay) return turnName(i) + " stops in the middle of a capture";
        watch.afterTurn(positionKey(p.board, p.menInfo, otherTeam(team)), irreversible);
        team = otherTeam(team);
    }
    return std::nullopt;
}
