/*
 * Reads and writes PDN game records. PdnReader keeps its place in the text in at_ and line_, which
 * its methods move forward together: read() sorts what it meets into tags, move texts and a
 * result, and stops after the result or before the next game's tags, so repeated calls walk
 * through a file of games. Moves stay text, checked for shape and not played. On the way out,
 * pdnTurns and pdnFen turn the board when Black is at the bottom, and writePdn numbers the moves
 * and wraps the lines.
 */
#include "rules/pdn_game.hpp"

#include <algorithm>
#include <array>
#include <cctype>

namespace {

constexpr size_t kLineWidth = 80;

constexpr std::array<std::string_view, 7> kResults = {"1-0", "0-1", "1/2-1/2", "*",
                                                      "2-0", "0-2", "1-1"};

bool isResult(std::string_view word) {
    return std::find(kResults.begin(), kResults.end(), word) != kResults.end();
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// "9-14", "11x18x25", "11X25": numbers joined by one kind of separator.
bool isMoveText(std::string_view word) {
    // With digits at both ends, a separator can only stand between two numbers. The range of the
    // squares is not looked at: "40-50" has the shape of a move.
    if (word.empty() || !isDigit(word.front()) || !isDigit(word.back())) return false;
    char separator = 0;
    bool afterSeparator = false;  // two in a row leave a square out, "11xX18" too
    for (char c : word) {
        if (isDigit(c)) {
            afterSeparator = false;
            continue;
        }
        const char kind = c == 'X' ? 'x' : c;
        if (kind != '-' && kind != 'x') return false;
        if (afterSeparator || (separator != 0 && separator != kind)) return false;
        separator = kind;
        afterSeparator = true;
    }
    return separator != 0;
}

std::string quoted(std::string_view value) {
    // Quotes and backslashes get a backslash, which readQuoted takes off again.
    std::string text = "\"";
    for (char c : value) {
        if (c == '"' || c == '\\') text += '\\';
        text += c;
    }
    return text + '"';
}

std::string tagLine(std::string_view name, std::string_view value) {
    return "[" + std::string(name) + " " + quoted(value) + "]\n";
}

// Reads PDN text word by word, skipping what carries no move, and keeps the line
// for messages.
class PdnReader {
  public:
    // Only a view is kept, so the text must outlive the reader.
    explicit PdnReader(std::string_view text) : text_(text) {}

    // The next game: its tags, its moves up to its result or the next game's tags.
    PdnGame read() {
        // Skipped first so that startLine_ is the line of the game's first tag or move, not of
        // blank lines or comments before it.
        skipSpaceAndComments();
        startLine_ = line_;
        PdnGame game;
        bool sawTagOrMove = false;
        std::optional<std::string> resultTag;
        while (skipSpaceAndComments()) {
            const char c = text_[at_];
            if (c == '[') {
                // Tags after the moves begin the next game.
                if (!game.moves.empty()) break;
                readTag(game, resultTag);
                sawTagOrMove = true;
                continue;
            }
            const std::string word = readWord();
            // A result joined to a move number or an annotation ("23.1-0", "1-1!")
            // is still the result: as a move it would name square 0 or one square twice.
            const std::string_view rest = withoutAnnotation(withoutMoveNumber(word));
            // Tested before isMoveText, because "1-0" has the shape of a move as well.
            if (isResult(rest)) {
                game.result = rest;
                return finish(game, sawTagOrMove || !game.moves.empty(), resultTag, true);
            }
            if (rest.empty()) continue;  // a move number alone, or an annotation
            if (!isMoveText(rest)) fail(quotedText(word) + " is not a move");
            std::string move(rest);
            std::replace(move.begin(), move.end(), 'X', 'x');
            game.moves.push_back(std::move(move));
            sawTagOrMove = true;
        }
        return finish(game, sawTagOrMove, resultTag, false);
    }

    // The line the game last read begins on.
    int startLine() const { return startLine_; }

    // Something besides white space and comments is left: another game.
    bool moreText() { return skipSpaceAndComments(); }

  private:
    PdnGame finish(PdnGame& game, bool sawGame, const std::optional<std::string>& resultTag,
                   bool resultWritten) {
        if (!sawGame) fail("no game in the text");
        // A result written after the moves wins over the Result tag. With neither, the game keeps
        // the result it was created with.
        if (!resultWritten && resultTag) game.result = *resultTag;
        return std::move(game);
    }

    [[noreturn]] void fail(const std::string& what) const {
        throw PdnError("bad PDN, line " + std::to_string(line_) + ": " + what);
    }

    // Past white space, {comments}, ; comments, (variations), $NAGs and %escape
    // lines; false at the end of the text.
    bool skipSpaceAndComments() {
        // A ; comment stops in front of its newline, so the newline branch counts the line. A %
        // opens an escape only as the first character of a line; elsewhere it is left to readWord.
        while (at_ < text_.size()) {
            const char c = text_[at_];
            if (c == '\n') {
                ++line_;
                ++at_;
            } else if (std::isspace(static_cast<unsigned char>(c))) {
                ++at_;
            } else if (c == '{') {
                skipPast('}', "a comment");
            } else if (c == ';' || (c == '%' && (at_ == 0 || text_[at_ - 1] == '\n'))) {
                while (at_ < text_.size() && text_[at_] != '\n') ++at_;
            } else if (c == '(') {
                skipVariation();
            } else if (c == '$') {
                ++at_;
                while (at_ < text_.size() && isDigit(text_[at_])) ++at_;
            } else {
                return true;
            }
        }
        return false;
    }

    void skipPast(char end, const char* what) {
        // at_ stands on the opening character, and the first closing one ends the comment, as
        // braces do not nest. The starting line is kept so that an unclosed comment is reported
        // where it opens, not at the end of the text.
        const int startLine = line_;
        for (++at_; at_ < text_.size(); ++at_) {
            if (text_[at_] == '\n') ++line_;
            if (text_[at_] == end) {
                ++at_;
                return;
            }
        }
        line_ = startLine;
        fail(std::string(what) + " is not closed");
    }

    void skipVariation() {
        const int startLine = line_;
        // Variations nest: "(9-14 (10-15) 11-16)" takes depth through 1, 2, 1 and ends at 0.
        int depth = 0;
        while (at_ < text_.size()) {
            const char c = text_[at_];
            if (c == '{') {
                // Parentheses inside a comment must not count towards the depth.
                skipPast('}', "a comment");
                continue;
            }
            if (c == '\n') ++line_;
            if (c == '(') ++depth;
            if (c == ')' && --depth == 0) {
                ++at_;
                return;
            }
            ++at_;
        }
        line_ = startLine;
        fail("a variation is not closed");
    }

    std::string readWord() {
        const size_t start = at_;
        while (at_ < text_.size()) {
            const char c = text_[at_];
            if (std::isspace(static_cast<unsigned char>(c)) || c == '{' || c == '}' || c == ';' ||
                c == '(' || c == ')' || c == '[' || c == ']')
                break;
            ++at_;
        }
        // A stray "}", ")" or "]" ends the word before it begins. Returning an empty word would
        // leave at_ in place and read() would loop without end.
        if (at_ == start) fail("unexpected " + quotedText(text_.substr(at_, 1)));
        return std::string(text_.substr(start, at_ - start));
    }

    // "12." or "12..." before a move, written apart or joined to it.
    static std::string_view withoutMoveNumber(std::string_view word) {
        size_t digits = 0;
        while (digits < word.size() && isDigit(word[digits])) ++digits;
        // Digits count as a move number only with a full stop right behind them: "9-14" comes back
        // whole, "12.9-14" becomes "9-14", and "12." becomes empty, which read() skips.
        if (digits == 0 || digits == word.size() || word[digits] != '.') return word;
        size_t end = digits;
        while (end < word.size() && word[end] == '.') ++end;
        return word.substr(end);
    }

    // "!", "?", "!?" and the like after a move, or standing alone.
    static std::string_view withoutAnnotation(std::string_view word) {
        while (!word.empty() && (word.back() == '!' || word.back() == '?')) word.remove_suffix(1);
        return word;
    }

    void readTag(PdnGame& game, std::optional<std::string>& resultTag) {
        ++at_;
        const size_t nameStart = at_;
        while (at_ < text_.size() &&
               (std::isalnum(static_cast<unsigned char>(text_[at_])) || text_[at_] == '_'))
            ++at_;
        const std::string name(text_.substr(nameStart, at_ - nameStart));
        if (name.empty()) fail("a tag without a name");
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t')) ++at_;
        if (at_ >= text_.size() || text_[at_] != '"')
            fail("tag " + quotedText(name) + " has no quoted value");
        const std::string value = readQuoted(name);
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t')) ++at_;
        if (at_ >= text_.size() || text_[at_] != ']')
            fail("tag " + quotedText(name) + " is not closed");
        ++at_;
        storeTag(game, name, value, resultTag);
    }

    std::string readQuoted(const std::string& name) {
        std::string value;
        for (++at_; at_ < text_.size(); ++at_) {
            char c = text_[at_];
            if (c == '\n') break;
            if (c == '"') {
                ++at_;
                return value;
            }
            // A tag is one line: a backslash escapes within it, never its end.
            if (c == '\\' && at_ + 1 < text_.size() && text_[at_ + 1] != '\n') c = text_[++at_];
            value += c;
        }
        fail("the value of tag " + quotedText(name) + " is not closed");
    }

    static void storeTag(PdnGame& game, const std::string& name, const std::string& value,
                         std::optional<std::string>& resultTag) {
        // A second Event or FEN tag replaces the first, while tags without a field collect in the
        // order read, repeats included.
        if (name == "Event")
            game.event = value;
        else if (name == "Date")
            game.date = value;
        else if (name == "White")
            game.white = value;
        else if (name == "Black")
            game.black = value;
        else if (name == "Result") {
            // A value naming none of the results ("White wins") could not end the
            // moves when the game is written again: the result stays unknown.
            if (isResult(value)) resultTag = value;
        } else if (name == "FEN")
            game.fen = value;
        else
            game.otherTags.emplace_back(name, value);
    }

    std::string_view text_;
    size_t at_ = 0;
    int line_ = 1;
    int startLine_ = 1;
};

// Turns counted from Black's first: White's first turn is the second.
size_t halfMove(size_t turn, int32_t firstMover) {
    return turn + (firstMover == kWhite ? 1 : 0);
}

}  // namespace

int32_t PdnGame::firstMover() const {
    // Without a FEN, Black begins. A FEN that cannot be read throws NotationError here, and
    // writePdn passes that on to its caller.
    return fen.empty() ? kBlack : parseFen(fen).sideToMove;
}

std::string pdnResult(std::optional<int32_t> winner) {
    if (!winner) return "1/2-1/2";
    return *winner == kWhite ? "1-0" : "0-1";
}

std::vector<NumberedMove> numberedMoves(std::span<const std::string> moves, int32_t firstMover) {
    std::vector<NumberedMove> numbered;
    for (size_t i = 0; i < moves.size(); ++i) {
        const size_t half = halfMove(i, firstMover);
        // Two turns share a number. With Black first, turns 0, 1, 2 become "1.", "1...", "2.";
        // with White first, half starts at 1 and they become "1...", "2.", "2...".
        const std::string number = std::to_string(half / 2 + 1) + (half % 2 == 0 ? "." : "...");
        numbered.push_back({number, moves[i]});
    }
    return numbered;
}

size_t lastMoveNumber(size_t turns, int32_t firstMover) {
    // Zero turns is handled apart because turns - 1 would wrap around. Three turns with Black
    // first give half 2 and number 2.
    return turns == 0 ? 0 : halfMove(turns - 1, firstMover) / 2 + 1;
}

std::string writePdn(const PdnGame& game) {
    std::string text = tagLine("Event", game.event) + tagLine("Date", game.date) +
                       tagLine("White", game.white) + tagLine("Black", game.black) +
                       tagLine("Result", game.result);
    if (!game.fen.empty()) text += tagLine("FEN", game.fen);
    for (const auto& [name, value] : game.otherTags) text += tagLine(name, value);
    text += '\n';

    // A pair is written "N. black white"; only a game that opens with White's
    // turn shows a "N..." number.
    std::vector<std::string> words;
    for (const NumberedMove& m : numberedMoves(game.moves, game.firstMover())) {
        // words is empty only before the first move, so White's opening turn shows its number and
        // later White turns follow Black's without one: "1... 22-18 2. 9-14 18x9".
        const bool opensWithWhite = words.empty() && m.number.ends_with("...");
        if (!m.number.ends_with("...") || opensWithWhite) words.push_back(m.number);
        words.push_back(m.move);
    }
    words.push_back(game.result);

    std::string line;
    for (const std::string& word : words) {
        // The 1 is the joining space. A number and its move are separate words and may land on
        // different lines, which read() accepts; a word longer than the width gets a line to
        // itself.
        if (!line.empty() && line.size() + 1 + word.size() > kLineWidth) {
            text += line + '\n';
            line.clear();
        }
        if (!line.empty()) line += ' ';
        line += word;
    }
    return text + line + '\n';
}

PdnGame readPdn(std::string_view text) {
    // Reads the first game only; text after it is not looked at.
    return PdnReader(text).read();
}

void readPdnGames(std::string_view text,
                  const std::function<void(const PdnGame& game, int line)>& onGame) {
    PdnReader reader(text);
    // The first read() runs unconditionally, so a text without a game throws rather than passing
    // quietly. Each game is handed over before the next is read, so an error further on leaves the
    // earlier games delivered.
    do {
        const PdnGame game = reader.read();
        onGame(game, reader.startLine());
    } while (reader.moreText());
}

std::vector<std::string> pdnTurns(std::span<const Move> moves, int32_t bottomTeam) {
    if (bottomTeam == kWhite) return formatTurns(moves);
    // The caller's moves are const, so a copy is turned. Origin and destination suffice, as
    // formatTurns reads no other square from a move.
    std::vector<Move> turned(moves.begin(), moves.end());
    for (Move& move : turned) {
        move.origin = standardSquare(move.origin, bottomTeam);
        move.destination = standardSquare(move.destination, bottomTeam);
    }
    return formatTurns(turned);
}

std::vector<std::string> pdnTurns(const MoveHistory& history, int32_t bottomTeam) {
    std::vector<Move> line;
    for (const std::vector<Move>& group : history)
        line.insert(line.end(), group.begin(), group.end());
    return pdnTurns(line, bottomTeam);
}

std::string pdnFen(const Position& position, int32_t sideToMove, int32_t bottomTeam) {
    if (bottomTeam == kWhite) return formatFen(position, sideToMove);
    Position turned;
    // formatFen looks at all 32 squares, so those placeStone does not fill need a known cell
    // first.
    for (auto& column : turned.board) column.fill(BoardCell{});
    for (int32_t t = 0; t < kTeamCount; ++t)
        for (int32_t s = 0; s < kStonesPerTeam; ++s) {
            const Stone& piece = position.menInfo[t][s];
            // Pieces whose coordinates lie off the board have no square and are left out.
            if (onBoard(piece.x, piece.y))
                placeStone(turned, t, s, standardSquare({piece.x, piece.y}, bottomTeam),
                           piece.isKing);
        }
    return formatFen(turned, sideToMove);
}
