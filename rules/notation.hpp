#pragma once
// Checkers notation for tools and tests: FEN positions and PDN moves over the standard
// square numbers 1-32. Square 1 is (1, 7) at the top left, 32 is (6, 0) at the bottom
// right. White is the human's side at the bottom (team 0, men move up), Black the
// computer's at the top (team 1), so the game's board is the standard diagram.

#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "rules/position.hpp"

constexpr int32_t kWhite = 0;
constexpr int32_t kBlack = 1;
constexpr Sides kNotationSides{kWhite, kBlack};

// Raised for text that is not valid notation; the message quotes the offending text.
class NotationError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Text from outside (a file, the command line) in single quotes, as a message may
// show it: every byte outside printable ASCII as \xNN, so a NUL cannot cut the
// message short nor a raw byte reach the terminal, and a text longer than
// kQuotedLength shown characters cut there, with "..." and its whole length in bytes.
constexpr size_t kQuotedLength = 80;
std::string quotedText(std::string_view text);
// The same without the quotes, for text a message shows bare ("illegal move 3. 16-20").
std::string shownText(std::string_view text);

// The square of a standard number 1..32, and back (0 for a square that has no number).
CellCoord squareCoord(int number);
int squareNumber(CellCoord square);

// A square of a match's board in the standard diagram's coordinates. The match keeps
// `bottomTeam`'s men starting on rows 0 to 2 whatever its colour; when that is Black
// the board is seen from the other side, (x, y) standing at (7 - x, 7 - y).
CellCoord standardSquare(CellCoord square, int32_t bottomTeam);

struct FenPosition {
    Position position;
    int32_t sideToMove = kBlack;
};

// Reads "B:W21-32:B1-12" and the like: side to move, then each side's squares, K marking
// kings, a-b for an ascending range. Each side's pieces are numbered 0, 1, 2, ... in the
// order listed, and every piece's moves are computed. Throws NotationError, also for a
// man on the row where his side is crowned: no game reaches that, a man is crowned there.
FenPosition parseFen(std::string_view fen);

// The position as FEN, each side's squares in ascending order, K before a king:
// "W:W18,21,K30:B1,5". parseFen reads it back to the same squares.
std::string formatFen(const Position& position, int32_t sideToMove);

// A whole turn in PDN: "9-14" for a step, "11x18x25" for a jump chain.
std::string formatTurn(std::span<const Move> turn);

// A line of single moves as PDN turns, a new turn wherever the moving team changes.
std::vector<std::string> formatTurns(std::span<const Move> line);
