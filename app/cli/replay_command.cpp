#include "app/cli/replay_command.hpp"

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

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

// One game of the file played by the rules, or why its set-up position was refused.
struct GameOutcome {
    int line = 0;  // where the game begins in the file
    PdnReplay replay;
    std::string refused;  // the FEN tag's fault; empty when the game was played
};

GameOutcome playGame(const PdnGame& game, int line) {
    GameOutcome outcome{line, {}, {}};
    try {
        outcome.replay = replayPdn(game);
    } catch (const NotationError& e) {
        outcome.refused = e.what();
    }
    return outcome;
}

// A set-up position the rules refuse is as wrong as an illegal move, and a bad FEN
// is exit status 2 wherever the tool reads one.
int statusOf(const GameOutcome& game) {
    return !game.refused.empty() || game.replay.illegal ? kIllegalStatus : 0;
}

std::string finalFen(const PdnReplay& replay) {
    return formatFen(replay.final.position, replay.final.sideToMove);
}

std::string illegalMove(const PdnReplay& replay) {
    const IllegalPdnMove& m = *replay.illegal;
    return "illegal move " + m.number + " " + shownText(m.move) + ": " + m.reason;
}

// A file of one game: its final position, or its illegal move and then the
// position that move was tried in on a line of their own.
int reportOneGame(const GameOutcome& game, const std::string& path, std::ostream& out,
                  std::ostream& err) {
    if (!game.refused.empty())
        err << "replay: " << quotedText(path) << ": " << game.refused << "\n";
    else if (game.replay.illegal)
        out << illegalMove(game.replay) << "\nposition " << finalFen(game.replay) << "\n";
    else
        out << finalFen(game.replay) << "\n";
    return statusOf(game);
}

// A file of several games: a line for each, "game 2 (line 9): ...". The status is
// the first failed game's.
int reportEachGame(const std::vector<GameOutcome>& games, std::ostream& out) {
    int status = 0;
    for (size_t i = 0; i < games.size(); ++i) {
        const GameOutcome& game = games[i];
        out << "game " << i + 1 << " (line " << game.line << "): ";
        if (!game.refused.empty())
            out << game.refused;
        else if (game.replay.illegal)
            out << illegalMove(game.replay) << "; position " << finalFen(game.replay);
        else
            out << finalFen(game.replay);
        out << "\n";
        if (status == 0) status = statusOf(game);
    }
    return status;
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
        err << "replay: cannot read " << quotedText(path) << "\n";
        return kUnreadableStatus;
    }
    std::vector<GameOutcome> games;
    std::optional<std::string> notPdn;
    try {
        readPdnGames(*text, [&games](const PdnGame& game, int line) {
            games.push_back(playGame(game, line));
        });
    } catch (const PdnError& e) {
        notPdn = e.what();
    }
    int status = 0;
    if (games.size() == 1 && !notPdn)
        status = reportOneGame(games.front(), path, out, err);
    else if (!games.empty())
        status = reportEachGame(games, out);
    if (notPdn) {
        err << "replay: " << quotedText(path) << ": " << *notPdn << "\n";
        return kUnreadableStatus;
    }
    return status;
}
