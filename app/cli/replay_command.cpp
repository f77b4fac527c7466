/*
 * Reads a whole PDN file into memory, replays it through the rules and reports the final position
 * or the first illegal move, with an exit status for each outcome.
 */
#include "app/cli/replay_command.hpp"

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "rules/pdn_game.hpp"
#include "rules/pdn_replay.hpp"

namespace {

constexpr int kUnreadableStatus = 1;
constexpr int kIllegalStatus = 2;
constexpr int kUsageStatus = 2;

std::optional<std::string> readFile(const std::string& path) {
    std::error_code error;
    // The error_code overload returns false for a missing path instead of throwing; directories
    // are refused here too.
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::ostringstream text;
    text << file.rdbuf();
    if (file.bad()) return std::nullopt;
    return text.str();
}

}  // namespace

int replayCommand(const CliArgs& args, std::ostream& out, std::ostream& err) {
    if (args.size() != 1) {
        err << "replay: usage: replay FILE\n";
        return kUsageStatus;
    }
    const std::string& path = args[0];
    const std::optional<std::string> text = readFile(path);
    if (!text) {
        err << "replay: cannot read '" << path << "'\n";
        return kUnreadableStatus;
    }
    PdnReplay replay;
    try {
        // Parsing and replaying share one handler, so a NotationError from either gives status 1.
        // An illegal move arrives as data in replay.illegal instead, and is printed to out as a
        // result.
        replay = replayPdn(readPdn(*text));
    } catch (const NotationError& e) {
        err << "replay: '" << path << "': " << e.what() << "\n";
        return kUnreadableStatus;
    }
    if (replay.illegal) {
        const IllegalPdnMove& m = *replay.illegal;
        out << "illegal move " << m.number << " " << m.move << ": " << m.reason << "\n";
        out << "position " << formatFen(replay.final.position, replay.final.sideToMove) << "\n";
        return kIllegalStatus;
    }
    out << formatFen(replay.final.position, replay.final.sideToMove) << "\n";
    return 0;
}
