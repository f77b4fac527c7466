/*
 * Runs the perft, divide, bestmove and hint commands: turns the argument list into a position, a
 * depth and, for the two searches, a random source, then prints move counts or a line of play.
 * Input faults found on the way are thrown as UsageError, and reportingErrors, wrapped around each
 * command, turns them into a message on err and exit status 2. The searches share searchArgs for
 * their input and printSearch for their output, so both accept the same options and answer in the
 * same form.
 */
#include "app/cli/board_commands.hpp"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "ai/hint.hpp"
#include "rules/grid_turns.hpp"
#include "rules/notation.hpp"
#include "rules/turns.hpp"

namespace {

// A bad command line or position: reported with the offending text, exit status 2.
class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

constexpr int kUsageStatus = 2;
constexpr int kMaxPerftDepth = 20;
// Must stay at or below kMaxSearchDepth: minimax throws std::invalid_argument above that, which
// neither printSearch nor reportingErrors catches.
constexpr int kMaxBestmoveDepth = 10;

// Positional arguments, --name value options and --name flags, in any order.
struct ParsedArgs {
    std::vector<std::string> positional;
    std::map<std::string, std::string> options;
    std::set<std::string> flags;
};

// Sorts each argument by its first two characters: without a leading "--" it is positional, so
// "-1" is too and gets as far as the depth check. Names outside the two lists are refused, and so
// is a repeated one.
ParsedArgs parseArgs(const CliArgs& args, std::initializer_list<const char*> known,
                     std::initializer_list<const char*> knownFlags = {}) {
    ParsedArgs parsed;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg.rfind("--", 0) != 0) {
            parsed.positional.push_back(arg);
            continue;
        }
        if (std::find_if(knownFlags.begin(), knownFlags.end(),
                         [&](const char* k) { return arg == k; }) != knownFlags.end()) {
            if (!parsed.flags.insert(arg).second)
                throw UsageError("option " + quotedText(arg) + " given twice");
            continue;
        }
        if (std::find_if(known.begin(), known.end(), [&](const char* k) { return arg == k; }) ==
            known.end()) {
            throw UsageError("unknown option " + quotedText(arg));
        }
        if (i + 1 >= args.size()) throw UsageError("option " + quotedText(arg) + " needs a value");
        // The increment steps over the value, which is taken as it stands even if it begins with
        // "--"; emplace fails on a name that is already there.
        if (!parsed.options.emplace(arg, args[++i]).second)
            throw UsageError("option " + quotedText(arg) + " given twice");
    }
    return parsed;
}

// Accepts the text only if from_chars consumes all of it: "3x" stops early at the x, "+3" and " 3"
// don't start a number, and a value too big for Number sets error. An unsigned Number also refuses
// "-1".
template <class Number>
Number parseNumber(const std::string& text, const std::string& what) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) {
        throw UsageError(what + " must be a number, got " + quotedText(text));
    }
    return value;
}

int parseDepth(const std::string& text, int min, int max) {
    const int depth = parseNumber<int>(text, "depth");
    if (depth < min || depth > max) {
        throw UsageError("depth must be " + std::to_string(min) + " to " + std::to_string(max) +
                         ", got " + quotedText(text));
    }
    return depth;
}

// The position of --fen, or the starting position of a new match (Black to move).
FenPosition readPosition(const ParsedArgs& args) {
    const auto fen = args.options.find("--fen");
    if (fen == args.options.end()) return {startingPosition(kNotationSides), kBlack};
    try {
        return parseFen(fen->second);
    } catch (const NotationError& error) {
        // reportingErrors catches only UsageError, so a bad FEN has to change type here to end as
        // exit status 2.
        throw UsageError(error.what());
    }
}

int depthArgument(const ParsedArgs& args) {
    if (args.positional.size() != 1) throw UsageError("expected one DEPTH argument");
    return parseDepth(args.positional[0], 1, kMaxPerftDepth);
}

std::vector<float> parseFloats(const std::string& text) {
    std::vector<float> values;
    size_t start = 0;
    // The bound includes the size itself, so that the empty item after a trailing comma is still
    // read and refused. For "0.5,1" the items begin at 0 and 4, and start then becomes 6, past the
    // size of 5.
    while (start <= text.size()) {
        const size_t comma = std::min(text.find(',', start), text.size());
        const std::string item = text.substr(start, comma - start);
        const float v = parseNumber<float>(item, "each of --floats");
        // Written as a negated range so that NaN, which from_chars can parse and which fails both
        // comparisons, is refused too.
        if (!(v >= 0.0f && v <= 1.0f))
            throw UsageError("random floats lie in [0, 1], got " + quotedText(item));
        values.push_back(v);
        start = comma + 1;
    }
    return values;
}

std::unique_ptr<RandomSource> randomSource(const ParsedArgs& args) {
    const auto seed = args.options.find("--seed");
    const auto floats = args.options.find("--floats");
    if (seed != args.options.end() && floats != args.options.end()) {
        throw UsageError("give --seed or --floats, not both");
    }
    if (floats != args.options.end())
        return std::make_unique<ScriptedRandom>(parseFloats(floats->second));
    // Without a seed the tool still answers the same way every time.
    const uint64_t s = seed == args.options.end() ? 1 : parseNumber<uint64_t>(seed->second, "seed");
    return std::make_unique<SeededRandom>(s);
}

// --grid counts with the game's grid functions instead of the bitboard, to check one
// against the other and to compare their speed.
int runPerft(const CliArgs& rawArgs, std::ostream& out) {
    const ParsedArgs args = parseArgs(rawArgs, {"--fen"}, {"--grid"});
    const int depth = depthArgument(args);
    const FenPosition start = readPosition(args);
    const bool grid = args.flags.contains("--grid");
    const auto begin = std::chrono::steady_clock::now();
    uint64_t total = 0;
    // Each depth is counted afresh from the start position; the rate printed at the end divides
    // the sum of these counts by the time of the whole loop.
    for (int d = 1; d <= depth; ++d) {
        const Position& p = start.position;
        const uint64_t count =
            grid ? gridPerft(p.board, p.menInfo, kNotationSides, start.sideToMove, d)
                 : perft(p.board, p.menInfo, kNotationSides, start.sideToMove, d);
        total += count;
        out << "perft(" << d << ") = " << count << '\n';
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    out << "time " << seconds << " s, "
        << static_cast<uint64_t>(seconds > 0 ? static_cast<double>(total) / seconds : 0.0)
        << " moves/s\n";
    return 0;
}

int runDivide(const CliArgs& rawArgs, std::ostream& out) {
    const ParsedArgs args = parseArgs(rawArgs, {"--fen"});
    const int depth = depthArgument(args);
    const FenPosition start = readPosition(args);
    uint64_t total = 0;
    BitBoard bb = toBitBoard(start.position.board, start.position.menInfo, kNotationSides);
    // The first turn uses up one of the depth turns and passes the move to the other team, so
    // divide 3 counts 2 further turns below each line it prints.
    forEachTurn(bb, start.sideToMove, [&](BitBoard& after, std::span<const BitMove> turn) {
        const uint64_t count = perft(after, otherTeam(start.sideToMove), depth - 1);
        total += count;
        out << formatTurn(toTurn(turn)) << ' ' << count << '\n';
    });
    out << "total " << total << '\n';
    return 0;
}

// The search's answer for `side`, in one form for both commands: the first turn, the
// score and the whole line.
void printSearch(const FenPosition& start, int depth, RandomSource& random, std::ostream& out) {
    const Position& p = start.position;
    // A side without a move gets its answer here, before a search runs or a random float is drawn.
    if (!canMove(p.menInfo, start.sideToMove)) {
        out << "bestmove none\n";
        return;
    }
    AIact result;
    try {
        // The search plays Black, whose men move down the board; White's best move is the
        // hint the game gives the human, who stands where White stands here.
        result = start.sideToMove == kBlack
                     ? minimax(p.board, p.menInfo, kNotationSides, depth, random)
                     : hintFor(p.menInfo, kNotationSides, depth, random);
    } catch (const std::out_of_range&) {
        // Nothing has been written to out yet, so a --floats list that runs short leaves only the
        // error message.
        throw UsageError("the search needs more random floats than --floats gives");
    }
    const std::vector<std::string> turns = formatTurns(result.moves);
    // The line repeats the first turn. An empty one prints none, since front() needs an element.
    out << "bestmove " << (turns.empty() ? std::string("none") : turns.front()) << " score "
        << result.score << " line";
    for (const std::string& turn : turns) out << ' ' << turn;
    out << '\n';
}

struct SearchArgs {
    FenPosition start;
    int depth = 0;
    // Not null once searchArgs has returned: randomSource gives a source or throws, so the
    // commands dereference it unchecked.
    std::unique_ptr<RandomSource> random;
};

SearchArgs searchArgs(const CliArgs& rawArgs) {
    const ParsedArgs args = parseArgs(rawArgs, {"--fen", "--depth", "--seed", "--floats"});
    if (!args.positional.empty())
        throw UsageError("unexpected argument " + quotedText(args.positional[0]));
    const auto depthText = args.options.find("--depth");
    if (depthText == args.options.end()) throw UsageError("--depth D is required");
    // Depth 0 is allowed here, unlike for perft, because minimax at depth k looks k + 1 turns
    // ahead: 0 still examines one turn.
    const int depth = parseDepth(depthText->second, 0, kMaxBestmoveDepth);
    FenPosition start = readPosition(args);
    return {std::move(start), depth, randomSource(args)};
}

int runBestmove(const CliArgs& rawArgs, std::ostream& out) {
    const SearchArgs search = searchArgs(rawArgs);
    if (search.start.sideToMove != kBlack)
        throw UsageError("the search plays Black (the computer); this position has White to move");
    printSearch(search.start, search.depth, *search.random, out);
    return 0;
}

// Takes either side to move; with Black to move it runs the same search as bestmove.
int runHint(const CliArgs& rawArgs, std::ostream& out) {
    const SearchArgs search = searchArgs(rawArgs);
    printSearch(search.start, search.depth, *search.random, out);
    return 0;
}

// Exceptions of other types pass through to the caller, and lines already written to out stay
// there.
template <class Run>
int reportingErrors(const char* name, const CliArgs& args, std::ostream& out, std::ostream& err,
                    Run run) {
    try {
        return run(args, out);
    } catch (const UsageError& error) {
        err << "checkers-cli " << name << ": " << error.what() << '\n';
        return kUsageStatus;
    }
}

}  // namespace

int perftCommand(const CliArgs& args, std::ostream& out, std::ostream& err) {
    return reportingErrors("perft", args, out, err, runPerft);
}

int divideCommand(const CliArgs& args, std::ostream& out, std::ostream& err) {
    return reportingErrors("divide", args, out, err, runDivide);
}

int bestmoveCommand(const CliArgs& args, std::ostream& out, std::ostream& err) {
    return reportingErrors("bestmove", args, out, err, runBestmove);
}

int hintCommand(const CliArgs& args, std::ostream& out, std::ostream& err) {
    return reportingErrors("hint", args, out, err, runHint);
}
