/*
 * Turns FEN text into a position, and positions or moves back into text. parseFen splits the text
 * into three fields, then expands the two piece lists into squares that are checked and placed one
 * by one. The first thing that cannot be read throws NotationError through fail, so a caller gets
 * a complete position or none. Reading and writing share the numbering of squareCoord and
 * squareNumber.
 */
#include "rules/notation.hpp"

#include <charconv>
#include <cstdio>
#include <utility>

#include "rules/move_rules.hpp"

namespace {

struct FenPiece {
    int square;
    bool isKing;
};

// Full stops go from the end as well, so a FEN written as "B:W21-32:B1-12." reads the same as
// without one. The result is a view into the caller's text.
std::string_view trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '.')) {
        text.remove_suffix(1);
    }
    return text;
}

// Empty parts are kept: "1,,2" gives "1", "" and "2", and an empty text gives one empty part.
// parseSquare can therefore refuse a missing square instead of it vanishing here.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        const size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

// The text with every byte outside printable ASCII as \xNN, cut after
// kQuotedLength shown characters; true when it was cut.
std::pair<std::string, bool> escapedStart(std::string_view text) {
    std::string shown;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        char escaped[5] = {c, 0};
        if (byte < 0x20 || byte > 0x7e) std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
        const std::string_view piece(escaped);
        // The limit counts what is shown, and an escape goes in whole or not at all: twenty NUL
        // bytes fill the 80 characters and the twenty-first causes the cut.
        if (shown.size() + piece.size() > kQuotedLength) return {shown, true};
        shown += piece;
    }
    return {shown, false};
}

std::string wholeLength(std::string_view text) {
    return " (" + std::to_string(text.size()) + " bytes)";
}

[[noreturn]] void fail(const std::string& what, std::string_view text, std::string_view fen) {
    throw NotationError("bad FEN: " + what + " " + quotedText(text) + " in " + quotedText(fen));
}

const char* colourName(int32_t team) {
    return team == kWhite ? "White" : "Black";
}

// A man stands on his crowning row only in a position no game can reach.
void refuseUncrownedManOnCrowningRow(int32_t team, const FenPiece& piece, std::string_view fen) {
    if (piece.isKing || squareCoord(piece.square).y != crowningRow(kNotationSides, team)) return;
    fail(std::string("a ") + colourName(team) + " man on the row where " + colourName(team) +
             " is crowned (a king there is written K" + std::to_string(piece.square) + "): square",
         std::to_string(piece.square), fen);
}

int parseSquare(std::string_view text, std::string_view fen) {
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // from_chars stops at the first character that is no digit, so "12a" would pass as 12 without
    // the check that the end was reached.
    if (text.empty() || error != std::errc{} || end != text.data() + text.size())
        fail("not a square", text, fen);
    if (number < 1 || number > 32) fail("square out of 1-32", text, fen);
    return number;
}

// One comma-separated entry: "17", "K17" or "21-32" (a range may carry K too).
void parseEntry(std::string_view entry, std::string_view fen, std::vector<FenPiece>& pieces) {
    std::string_view squares = trim(entry);
    const bool isKing = !squares.empty() && squares.front() == 'K';
    if (isKing) squares.remove_prefix(1);
    const size_t dash = squares.find('-');
    if (dash == std::string_view::npos) {
        pieces.push_back({parseSquare(squares, fen), isKing});
        return;
    }
    const int first = parseSquare(squares.substr(0, dash), fen);
    const int last = parseSquare(squares.substr(dash + 1), fen);
    if (last < first) fail("descending range", entry, fen);
    for (int n = first; n <= last; ++n) pieces.push_back({n, isKing});
}

std::vector<FenPiece> parseSide(std::string_view list, std::string_view fen) {
    std::vector<FenPiece> pieces;
    // A side without pieces is valid, as in "B:W:B1-12". Without this return, split would yield
    // one empty entry and parseSquare would refuse it.
    if (trim(list).empty()) return pieces;
    for (std::string_view entry : split(list, ',')) parseEntry(entry, fen, pieces);
    return pieces;
}

int32_t parseColour(std::string_view text, std::string_view fen) {
    if (text == "W") return kWhite;
    if (text == "B") return kBlack;
    fail("expected W or B, got", text, fen);
}

}  // namespace

std::string shownText(std::string_view text) {
    const auto [shown, cut] = escapedStart(text);
    return cut ? shown + "..." + wholeLength(text) : shown;
}

std::string quotedText(std::string_view text) {
    const auto [shown, cut] = escapedStart(text);
    return "'" + shown + (cut ? "...'" + wholeLength(text) : "'");
}

CellCoord squareCoord(int number) {
    // Rows run down from y = 7, four squares to a row, and odd rows start one column to the right:
    // 18 gives index 17, y = 7 - 4 = 3, x = 2 * 1 + 1 = 3.
    const int index = number - 1;
    const int32_t y = 7 - index / 4;
    const int32_t x = 2 * (index % 4) + (y % 2);
    return {x, y};
}

int squareNumber(CellCoord square) {
    // Numbered squares have an even x + y. For (3, 3) the sum below is 4 * 4 + 1 + 1 = 18; x / 2
    // drops the shift of the odd rows.
    if (!onBoard(square.x, square.y) || (square.x + square.y) % 2 != 0) return 0;
    return (7 - square.y) * 4 + square.x / 2 + 1;
}

CellCoord standardSquare(CellCoord square, int32_t bottomTeam) {
    if (bottomTeam == kWhite) return square;
    // A half turn of the board: applying it twice gives the square back, and an even x + y stays
    // even, so a numbered square stays numbered.
    return {kBoardSize - 1 - square.x, kBoardSize - 1 - square.y};
}

FenPosition parseFen(std::string_view fenText) {
    const std::string_view fen = trim(fenText);
    const std::vector<std::string_view> fields = split(fen, ':');
    if (fields.size() != 3) fail("expected TURN:W...:B..., got", fen, fen);
    FenPosition result;
    result.sideToMove = parseColour(trim(fields[0]), fen);
    bool seen[kTeamCount] = {false, false};
    for (size_t i = 1; i < fields.size(); ++i) {
        const std::string_view field = trim(fields[i]);
        if (field.empty()) fail("empty side", fields[i], fen);
        const int32_t team = parseColour(field.substr(0, 1), fen);
        // With exactly three fields, refusing a repeated colour also guarantees that both sides
        // are given, in either order.
        if (seen[team]) fail("side given twice", field, fen);
        seen[team] = true;
        const std::vector<FenPiece> pieces = parseSide(field.substr(1), fen);
        // Checked before placing, since s becomes the piece number and must stay below
        // kStonesPerTeam.
        if (pieces.size() > static_cast<size_t>(kStonesPerTeam))
            fail("more than 12 pieces", field, fen);
        for (size_t s = 0; s < pieces.size(); ++s) {
            const CellCoord square = squareCoord(pieces[s].square);
            if (result.position.board[square.x][square.y].team != kNoTeam) {
                fail("two pieces on square", std::to_string(pieces[s].square), fen);
            }
            refuseUncrownedManOnCrowningRow(team, pieces[s], fen);
            placeStone(result.position, team, static_cast<int32_t>(s), square, pieces[s].isKing);
        }
    }
    // A piece's moves depend on its neighbours, so they wait until both sides stand on the board.
    computeAllMoves(result.position, kNotationSides);
    return result;
}

std::string formatFen(const Position& position, int32_t sideToMove) {
    std::string sides[kTeamCount];
    for (int number = 1; number <= 32; ++number) {
        const CellCoord square = squareCoord(number);
        const BoardCell cell = position.board[square.x][square.y];
        if (cell.team != kWhite && cell.team != kBlack) continue;
        std::string& list = sides[cell.team];
        if (!list.empty()) list += ',';
        if (position.menInfo[cell.team][cell.stone].isKing) list += 'K';
        list += std::to_string(number);
    }
    return std::string(sideToMove == kWhite ? "W" : "B") + ":W" + sides[kWhite] + ":B" +
           sides[kBlack];
}

std::string formatTurn(std::span<const Move> turn) {
    if (turn.empty()) return {};
    const char separator = isJump(turn.front()) ? 'x' : '-';
    std::string text = std::to_string(squareNumber(turn.front().origin));
    for (const Move& move : turn) {
        text += separator;
        text += std::to_string(squareNumber(move.destination));
    }
    return text;
}

std::vector<std::string> formatTurns(std::span<const Move> line) {
    std::vector<std::string> turns;
    size_t start = 0;
    // The index runs one past the end so that the last turn is closed too. Teams 1, 0, 0, 1 give
    // three turns of one, two and one moves; an empty line gives none.
    for (size_t i = 1; i <= line.size(); ++i) {
        if (i == line.size() || line[i].team != line[start].team) {
            turns.push_back(formatTurn(line.subspan(start, i - start)));
            start = i;
        }
    }
    return turns;
}
