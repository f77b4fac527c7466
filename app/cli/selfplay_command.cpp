// checkers-cli selfplay: whole matches headless through the real match screen, the
// human's side tapped by a scripted player; non-zero exit when any match failed.
// The report goes to standard output; a long run says how far it has got on
// standard error, at most once a second.

#include <charconv>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <string>

#include "app/cli/command_registry.hpp"
#include "match/selfplay.hpp"
#include "platform/log.hpp"
#include "platform/storage.hpp"

namespace {

constexpr const char* kUsage =
    "selfplay --matches N [--seed S] [--level L] [--data-dir DIR]";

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
            std::cerr << "selfplay: bad option \"" << option << "\" (usage: " << kUsage << ")\n";
            return false;
        }
    }
    return true;
}

// The run's save files stay where the player points the game's data folder
// (--data-dir, or CHECKERS_DATA_DIR); otherwise they go to a temporary folder.
bool chooseDataDir(CliArgs& args, SelfplayOptions& options) {
    const size_t before = args.size();
    if (!storage::applyDataDirOption(args)) {
        std::cerr << "selfplay: --data-dir needs a folder (usage: " << kUsage << ")\n";
        return false;
    }
    const char* environment = std::getenv("CHECKERS_DATA_DIR");
    if (args.size() != before || (environment && *environment)) options.dataDir = storage::folder();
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
