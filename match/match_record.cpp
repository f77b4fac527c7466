/*
 * Holds a match as a first position and a list of turns, and works out the rest by replaying them.
 * Each replay passes every move through fits before applyMove, so a record that contradicts itself
 * gives no position and no draw. The record is stored as JSON; load checks shapes and ranges only,
 * and whether the moves follow from one another shows at the first replay. Turns in the list are
 * never empty, which the calls to front() depend on.
 */
#include "match/match_record.hpp"

#include <cstdlib>

#include "platform/log.hpp"
#include "platform/save_writer.hpp"
#include "platform/storage.hpp"
#include "profile/json_file.hpp"

namespace {

using jsonfile::Json;

constexpr int kFileVersion = 1;
// A year of play: more is a damaged file, and the end panel's clock needs a bound.
constexpr double kMaxPlayedSeconds = 365.0 * 24 * 3600;
// The last tick of the year 9999, the last date the tick clock counts to.
constexpr uint64_t kLastTick = 3'155'378'975'999'999'999ULL;

// One move checked against the position before it is applied: its piece stands on
// its origin, the destination is free one or two squares away on a diagonal, and a
// jump takes the named piece of the other side from the square between.
bool fits(const Position& p, const Move& move) {
    if (!isTeam(move.team) || !isStoneNumber(move.stone)) return false;
    const CellCoord o = move.origin, d = move.destination;
    // This must come before the board lookups below, which use the coordinates as indexes.
    if (!onBoard(o.x, o.y) || !onBoard(d.x, d.y)) return false;
    const int32_t distance = std::abs(d.x - o.x);
    // Equal distances on both axes make a diagonal. From {2,3} to {4,5} the distance is 2, which
    // passes only for a jump; a plain step must have distance 1.
    if (std::abs(d.y - o.y) != distance || distance != (isJump(move) ? 2 : 1)) return false;
    if (p.board[o.x][o.y] != BoardCell{move.team, move.stone} || p.board[d.x][d.y] != BoardCell{})
        return false;
    if (!isJump(move)) return true;
    const CellCoord m = jumpedSquare(move);
    return isStoneNumber(move.stoneTaken) &&
           p.board[m.x][m.y] == BoardCell{otherTeam(move.team), move.stoneTaken};
}

// The order of the elements is the file format: readMove takes them by index, so the two must
// change together.
Json moveJson(const Move& m) {
    return Json::array({m.team, m.stone, m.stoneTaken, m.origin.x, m.origin.y, m.destination.x,
                        m.destination.y, m.becameKing});
}

int32_t element(const Json& list, size_t i, int32_t min, int32_t max) {
    const Json& v = list.at(i);
    // The range is tested on the 64-bit value before the cast, so 4294967297 is refused instead of
    // narrowing to 1.
    if (!v.is_number_integer() || v.get<int64_t>() < min || v.get<int64_t>() > max)
        throw Json::out_of_range::create(406, "a number of the record is out of range", &v);
    return static_cast<int32_t>(v.get<int64_t>());
}

bool elementFlag(const Json& list, size_t i) {
    const Json& v = list.at(i);
    if (!v.is_boolean())
        throw Json::type_error::create(302, "a flag of the record is not true or false", &v);
    return v.get<bool>();
}

Move readMove(const Json& j) {
    if (!j.is_array() || j.size() != 8)
        throw Json::type_error::create(302, "a move is not a list of eight", &j);
    Move m;
    m.team = element(j, 0, 0, 1);
    m.stone = element(j, 1, 0, kStonesPerTeam - 1);
    // Unlike the piece's own number, this one may be kNone, for a move that takes nothing.
    m.stoneTaken = element(j, 2, kNone, kStonesPerTeam - 1);
    m.origin = {element(j, 3, 0, 7), element(j, 4, 0, 7)};
    m.destination = {element(j, 5, 0, 7), element(j, 6, 0, 7)};
    m.becameKing = elementFlag(j, 7);
    return m;
}

Json piecesJson(const Position& p) {
    Json pieces = Json::array();
    for (int32_t t = 0; t < kTeamCount; ++t)
        for (int32_t s = 0; s < kStonesPerTeam; ++s) {
            const Stone& piece = p.menInfo[t][s];
            // A captured piece has no square and is not written; readPieces leaves a piece that is
            // not listed at its empty Stone, so it reads back as captured.
            if (piece.x != kNone)
                pieces.push_back(Json::array({t, s, piece.x, piece.y, piece.isKing}));
        }
    return pieces;
}

Position readPieces(const Json& list, const Sides& sides) {
    Position p;
    // Both grids start empty, so the test for duplicates below sees only pieces of this list.
    for (auto& column : p.board) column.fill(BoardCell{});
    for (auto& team : p.menInfo) team.fill(Stone{});
    for (const Json& j : list) {
        if (!j.is_array() || j.size() != 5)
            throw Json::type_error::create(302, "a piece is not a list of five", &j);
        const int32_t t = element(j, 0, 0, 1), s = element(j, 1, 0, kStonesPerTeam - 1);
        const CellCoord at{element(j, 2, 0, 7), element(j, 3, 0, 7)};
        // [0,3,2,2,false] followed by [0,3,4,4,false] names piece 3 of team 0 twice and is
        // refused, as are two pieces on one square.
        if (p.board[at.x][at.y] != BoardCell{} || p.menInfo[t][s].x != kNone)
            throw Json::out_of_range::create(406, "two pieces share a square or a number", &j);
        placeStone(p, t, s, at, elementFlag(j, 4));
    }
    // The moves depend on the whole board, so they are computed once the last piece is placed.
    computeAllMoves(p, sides);
    return p;
}

}  // namespace

bool samePlacement(const Position& a, const Position& b) {
    // Both keys are taken with kNoTeam, so the side to move plays no part in the comparison.
    return positionKey(a.board, a.menInfo, kNoTeam) == positionKey(b.board, b.menInfo, kNoTeam);
}

void MatchRecord::begin(const Position& position, int32_t human, int32_t first, uint64_t ticks) {
    start = position;
    humanTeam = human;
    firstTeam = first;
    turns.clear();
    startTicks = ticks;
    playedSeconds = 0;
}

void MatchRecord::addTurn(const Turn& turn) {
    // An empty turn has no front() to take a team from, here or in drawReason.
    if (turn.empty()) return;
    if (!turns.empty() && turns.back().front().team == turn.front().team) {
        turns.back().insert(turns.back().end(), turn.begin(), turn.end());
        return;
    }
    turns.push_back(turn);
}

std::optional<Position> MatchRecord::positionAfter(size_t count) const {
    Position p = start;
    // A count beyond the last turn gives the final position. The replay starts from the first
    // position on each call, so its cost grows with the match.
    for (size_t i = 0; i < count && i < turns.size(); ++i) {
        for (const Move& move : turns[i]) {
            if (!fits(p, move)) return std::nullopt;
            applyMove(p.board, p.menInfo, sides(), move);
        }
    }
    return p;
}

DrawReason MatchRecord::drawReason() const {
    DrawWatch watch;
    Position p = start;
    // The key includes the side to move. It comes from the first recorded turn, and from firstTeam
    // only while there is none.
    watch.start(
        positionKey(p.board, p.menInfo, turns.empty() ? firstTeam : turns.front().front().team));
    for (const Turn& turn : turns) {
        // This has to be asked before the loop below applies the moves, because it judges the turn
        // by the pieces as they stood before it.
        const bool irreversible = irreversibleTurn(p.menInfo, turn);
        for (const Move& move : turn) {
            if (!fits(p, move)) return DrawReason::None;
            applyMove(p.board, p.menInfo, sides(), move);
        }
        // Positions are counted once a turn, with the other side to move, so the squares passed
        // within a capture chain do not count as positions.
        watch.afterTurn(positionKey(p.board, p.menInfo, otherTeam(turn.front().team)),
                        irreversible);
    }
    return watch.reason();
}

void MatchRecord::rewindTo(const Position& position, int32_t sideToMove) {
    // Drops the last turn until the replay ends in the wanted position. With three turns and an
    // undo back to the end of the first, the third and second go and the first stays. A record
    // that does not replay also loses turns from its end until it does.
    while (!turns.empty()) {
        const std::optional<Position> end = endPosition();
        if (end && samePlacement(*end, position)) return;
        turns.pop_back();
    }
    // With all turns gone, a matching first position keeps the record as it is. Otherwise it
    // begins anew with the same date but with playedSeconds at 0.
    if (!samePlacement(start, position)) begin(position, humanTeam, sideToMove, startTicks);
}

std::string MatchRecord::filePath() {
    return storage::join(storage::folder(), kFileName);
}

void MatchRecord::store() const {
    Json turnList = Json::array();
    for (const Turn& turn : turns) {
        Json moves = Json::array();
        for (const Move& m : turn) moves.push_back(moveJson(m));
        turnList.push_back(std::move(moves));
    }
    jsonfile::write(filePath(), Json{{"version", kFileVersion},
                                     {"humanTeam", humanTeam},
                                     {"firstTeam", firstTeam},
                                     {"startTicks", startTicks},
                                     {"playedSeconds", playedSeconds},
                                     {"start", piecesJson(start)},
                                     {"turns", std::move(turnList)}});
}

std::optional<MatchRecord> MatchRecord::load() {
    const std::string path = filePath();
    const std::optional<Json> file = jsonfile::read(path);
    if (!file) return std::nullopt;
    // Every JSON exception from the helpers or from at() and get() ends in the one handler below,
    // which sets the file aside, so a record is returned whole or not at all.
    try {
        MatchRecord r;
        // humanTeam must be read before the pieces, since sides() is derived from it and
        // readPieces computes the moves with those sides.
        r.humanTeam = static_cast<int32_t>(jsonfile::integer(*file, "humanTeam", 0, 1));
        r.firstTeam = static_cast<int32_t>(jsonfile::integer(*file, "firstTeam", 0, 1));
        const Json& ticks = file->at("startTicks");
        // The parser keeps a non-negative integer as unsigned, so this one test refuses negative
        // numbers, fractions and text.
        if (!ticks.is_number_unsigned() || ticks.get<uint64_t>() > kLastTick)
            throw Json::type_error::create(302, "startTicks is not a tick count", &ticks);
        r.startTicks = ticks.get<uint64_t>();
        const Json& seconds = file->at("playedSeconds");
        if (!seconds.is_number() ||
            !(seconds.get<double>() >= 0 && seconds.get<double>() <= kMaxPlayedSeconds))
            throw Json::type_error::create(302, "playedSeconds is not a duration", &seconds);
        r.playedSeconds = seconds.get<double>();
        r.start = readPieces(jsonfile::list(*file, "start"), r.sides());
        for (const Json& turn : jsonfile::list(*file, "turns")) {
            // An empty turn is refused because addTurn and drawReason read the first move of a
            // turn without asking.
            if (!turn.is_array() || turn.empty())
                throw Json::type_error::create(302, "a turn is not a list of moves", &turn);
            Turn moves;
            for (const Json& m : turn) moves.push_back(readMove(m));
            r.turns.push_back(std::move(moves));
        }
        return r;
    } catch (const Json::exception& e) {
        jsonfile::setAsideDamaged(path, e.what());
        return std::nullopt;
    }
}

// A save of the record still waiting would bring the file back after its removal.
void MatchRecord::forget() {
    savewriter::waitForSaves();
    const std::string path = filePath();
    if (storage::exists(path)) storage::remove(path);
}
