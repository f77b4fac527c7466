// checkers-cli selfplay: whole matches headless through the real match screen, the
// human's side tapped by a scripted player; non-zero exit when any match failed.

#include <charconv>
#include <iostream>
#include <string>

#include "app/cli/command_registry.hpp"
#include "match/selfplay.hpp"
#include "platform/log.hpp"

namespace {

template <class T>
bool parseNumber(const std::string& text, T& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

int selfplayCommand(const CliArgs& args) {
    SelfplayOptions options;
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
            std::cerr << "selfplay: bad option \"" << option
                      << "\" (usage: selfplay --matches N [--seed S] [--level L])\n";
            return 2;
        }
    }
    debuglog::setQuiet(true);
    const SelfplayReport report = runSelfplay(options);
    printSelfplayReport(options, report, std::cout);
    return report.failed == 0 ? 0 : 1;
}

const CliCommand selfplay(
    "selfplay",
    "selfplay --matches N [--seed S] [--level L]  whole matches through the match screen, "
    "checked frame by frame",
    selfplayCommand);

}  // namespace
