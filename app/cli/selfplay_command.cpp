// checkers-cli selfplay: whole matches headless through the real match screen, the
// human's side tapped by a scripted player; non-zero exit when any match failed.
// The report goes to standard output; a long run says how far it has got on
// standard error, at most once a second.

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "app/cli/command_registry.hpp"
#include "match/selfplay.hpp"
#include "platform/log.hpp"
#include "platform/storage.hpp"
#include "rules/notation.hpp"

namespace {

constexpr const char* kUsage = "selfplay --matches N [--seed S] [--level L] [--data-dir DIR]";

template <class T>
bool parseNumber(const std::string& text, T& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

bool parseOptions(const CliArgs& args, SelfplayOptions& options) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& option = args[i];
        const bool hasValue = i + 1 < args.size();
        bool ok = hasValue;
        if (ok && option == "--matches") {
            ok = parseNumber(args[++i], options.matches) && options.matches >= 0;
        } else if (ok && option == "--seed") {
            ok = parseNumber(args[++i], options.seed);
        } else if (ok && option == "--level") {
            int32_t level = 0;
            ok = parseNumber(args[++i], level) && level >= 0 && level <= 11;
            options.level = level;
        } else {
            ok = false;
        }
        if (!ok) {
            std::cerr << "selfplay: bad option " << quotedText(option) << " (usage: " << kUsage
                      << ")\n";
            return false;
        }
    }
    return true;
}

// What selfplay writes into a folder it keeps a run's files in, so that a later
// run knows the folder for its own.
constexpr const char* kMarkerName = "selfplay-folder.txt";
constexpr const char* kMarkerText =
    "checkers-cli selfplay keeps a run's files here; a later run replaces them.\n";
constexpr size_t kNamesShown = 4;

// "playerInfo.dat, playerV1.dat, ..." : a few of the names in a folder, in order.
std::string someNamesIn(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(dir, error))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    std::string list;
    for (size_t i = 0; i < names.size() && i < kNamesShown; ++i)
        list += (i ? ", " : "") + shownText(names[i]);
    return names.size() > kNamesShown ? list + ", ..." : list;
}

// Why the run may not keep its files in dir; empty when it may: a new or empty
// folder, or one an earlier run marked. A run starts with a new player and no
// stored match, so in a folder of the game's a player's profile and unfinished
// match would be lost.
std::string refusalOf(const std::string& dir) {
    std::error_code error;
    if (!std::filesystem::is_directory(dir, error)) return "it is not a folder";
    if (storage::exists(storage::join(dir, kMarkerName))) return {};
    const bool empty = std::filesystem::is_empty(dir, error);
    if (error) return "it cannot be read (" + error.message() + ")";
    if (empty) return {};
    return "it holds files no earlier selfplay made (" + someNamesIn(dir) +
           "), and a run would write a new player over them and clear the stored match";
}

// The run's save files go to a temporary folder that goes with the run, or to the
// folder of --data-dir to be looked at afterwards. CHECKERS_DATA_DIR is not read:
// it names the game's own folder, the player's.
bool chooseDataDir(CliArgs& args, SelfplayOptions& options) {
    const size_t before = args.size();
    if (!storage::applyDataDirOption(args)) {
        std::cerr << "selfplay: --data-dir needs a folder (usage: " << kUsage << ")\n";
        return false;
    }
    if (args.size() == before) return true;
    const std::string dir = storage::folder();
    const std::string refusal = refusalOf(dir);
    if (!refusal.empty()) {
        std::cerr << "selfplay: will not use the folder " << quotedText(dir) << ": " << refusal
                  << ". Give a new or empty folder, or one an earlier selfplay used; nothing "
                     "was changed.\n";
        return false;
    }
    if (!storage::writeAtomically(
            storage::join(dir, kMarkerName),
            std::vector<uint8_t>(kMarkerText, kMarkerText + std::strlen(kMarkerText)))) {
        std::cerr << "selfplay: cannot write in the folder " << quotedText(dir) << "\n";
        return false;
    }
    options.dataDir = dir;
    return true;
}

// "selfplay: 120 of 1000 matches, 0 failed" on standard error, at most once a second.
class ProgressLine {
  public:
    explicit ProgressLine(int matches) : matches_(matches) {}

    void update(const SelfplayReport& report) {
        const auto now = std::chrono::steady_clock::now();
        if (now - last_ < std::chrono::seconds(1)) return;
        last_ = now;
        std::cerr << "selfplay: " << report.passed + report.failed << " of " << matches_
                  << " matches, " << report.failed << " failed" << std::endl;
    }

  private:
    int matches_;
    std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
};

int selfplayCommand(const CliArgs& rawArgs) {
    SelfplayOptions options;
    CliArgs args = rawArgs;
    if (!chooseDataDir(args, options) || !parseOptions(args, options)) return 2;
    debuglog::setQuiet(true);
    ProgressLine progress(options.matches);
    const SelfplayReport report =
        runSelfplay(options, [&progress](const SelfplayReport& sofar) { progress.update(sofar); });
    printSelfplayReport(options, report, std::cout);
    return report.failed == 0 ? 0 : 1;
}

const CliCommand selfplay("selfplay",
                          std::string(kUsage) +
                              "  whole matches through the match screen, checked frame by frame",
                          selfplayCommand);

}  // namespace
