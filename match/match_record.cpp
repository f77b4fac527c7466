#include "match/match_record.hpp"

#include <cstdlib>

#include "platform/json_file.hpp"
#include "platform/log.hpp"
#include "platform/save_writer.hpp"
#include "platform/storage.hpp"
#include "rules/invariants.hpp"

namespace {

using jsonfile::Json;

constexpr int kFileVersion = 1;
// A year of play: more is a damaged file, and the end panel's clock needs a bound.
constexpr double kMaxPlayedSeconds = 365.0 * 24 * 3600;
// The last tick of the year 9999, the last date the tick clock counts to.
constexpr int64_t kLastTick = 3'155'378'975'999'999'999LL;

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
    return static_cast<int32_t>(
        jsonfile::integerOf(list.at(i), "a number of the record", min, max));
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
    if (list.size() > MatchRecord::kPieces)
        throw Json::out_of_range::create(406, "more pieces than a match has", &list);
    Position p;
    for (auto& column : p.board) column.fill(BoardCell{});
    for (auto& team : p.menInfo) team.fill(Stone{});
    for (const Json& j : list) {
        if (!j.is_array() || j.size() != 5)
            throw Json::type_error::create(302, "a piece is not a list of five", &j);
        const int32_t t = element(j, 0, 0, 1), s = element(j, 1, 0, kStonesPerTeam - 1);
        const CellCoord at{element(j, 2, 0, 7), element(j, 3, 0, 7)};
        if (p.board[at.x][at.y] != BoardCell{} || p.menInfo[t][s].x != kNone)
            throw Json::out_of_range::create(406, "two pieces share a square or a number", &j);
        placeStone(p, t, s, at, elementFlag(j, 4));
    }
    if (const std::optional<std::string> broken = findBrokenPlacement(p.board, p.menInfo))
        throw Json::out_of_range::create(406, "the start position is broken: " + *broken, &list);
    computeAllMoves(p, sides);
    return p;
}

Turn readTurn(const Json& j) {
    if (!j.is_array() || j.empty())
        throw Json::type_error::create(302, "a turn is not a list of moves", &j);
    // Every move of a turn but a lone step takes a piece of the other side.
    if (j.size() > static_cast<size_t>(kMaxTurnMoves))
        throw Json::out_of_range::create(406, "a turn has more moves than any turn can", &j);
    Turn moves;
    for (const Json& m : j) moves.push_back(readMove(m));
    return moves;
}

// The record as the file gives it, every value within its range; the rules come after.
MatchRecord readRecord(const Json& file) {
    jsonfile::checkVersion(file, kFileVersion);
    MatchRecord r;
    r.humanTeam = static_cast<int32_t>(jsonfile::integer(file, "humanTeam", 0, 1));
    r.firstTeam = static_cast<int32_t>(jsonfile::integer(file, "firstTeam", 0, 1));
    r.startTicks = static_cast<uint64_t>(jsonfile::integer(file, "startTicks", 0, kLastTick));
    const Json& seconds = file.at("playedSeconds");
    if (!seconds.is_number() ||
        !(seconds.get<double>() >= 0 && seconds.get<double>() <= kMaxPlayedSeconds))
        throw Json::type_error::create(302, "playedSeconds is not a duration", &seconds);
    r.playedSeconds = seconds.get<double>();
    r.start = readPieces(jsonfile::list(file, "start"), r.sides());
    const Json& turns = jsonfile::list(file, "turns");
    if (turns.size() > MatchRecord::kMaxTurns)
        throw Json::out_of_range::create(406, "more turns than a match can have", &turns);
    for (const Json& turn : turns) r.turns.push_back(readTurn(turn));
    return r;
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

Json MatchRecord::toJson() const {
    Json turnList = Json::array();
    for (const Turn& turn : turns) {
        Json moves = Json::array();
        for (const Move& m : turn) moves.push_back(moveJson(m));
        turnList.push_back(std::move(moves));
    }
    return Json{{"version", kFileVersion},        {"humanTeam", humanTeam},
                {"firstTeam", firstTeam},         {"startTicks", startTicks},
                {"playedSeconds", playedSeconds}, {"start", piecesJson(start)},
                {"turns", std::move(turnList)}};
}

void MatchRecord::store() const {
    jsonfile::write(filePath(), toJson());
}

MatchRecordReading MatchRecord::fromJson(const Json& file) {
    try {
        MatchRecord record = readRecord(file);
        if (std::optional<std::string> broken = record.brokenRule()) return {std::nullopt, *broken};
        return {std::move(record), {}};
    } catch (const Json::exception& e) {
        return {std::nullopt, jsonfile::reason(e)};
    }
}

std::optional<MatchRecord> MatchRecord::load() {
    const std::optional<Json> file = jsonfile::read(filePath(), kMaxFileBytes);
    if (!file) return std::nullopt;
    MatchRecordReading reading = fromJson(*file);
    if (!reading.record) setAside(reading.fault);
    return std::move(reading.record);
}

// The stored match is resumed with the human to move, so a record whose last turn is
// the human's whole turn would have the human move twice; a chain stopped half-way is
// the human's to go on with.
std::optional<std::string> MatchRecord::misfit(const Position& stored, int32_t human) const {
    if (humanTeam != human) return "it is of a match played with the other colour";
    const std::optional<Position> end = endPosition();
    if (!end || !samePlacement(*end, stored))
        return "it does not lead to the stored match's position";
    if (!turns.empty() && turns.back().front().team == human &&
        !chainContinues(end->menInfo, turns.back().back()))
        return "it ends with the human's turn, and the stored match has the human to move";
    return std::nullopt;
}

void MatchRecord::setAside(const std::string& reason) {
    jsonfile::setAsideDamaged(filePath(), reason);
}

// A save of the record still waiting would bring the file back after its removal.
void MatchRecord::forget() {
    savewriter::waitForSaves();
    const std::string path = filePath();
    if (storage::exists(path)) storage::remove(path);
}

// The other files of the data folder lose theirs when they are read at start-up; the
// record is read only when a stored match is continued, so its own would stay.
void MatchRecord::removeInterruptedSave() {
    savewriter::waitForSaves();
    storage::removeLeftoverTemporary(filePath());
}
