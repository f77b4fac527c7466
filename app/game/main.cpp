// The game. Without options it opens the window; --tour writes screenshots
// headless instead; --help says how to run and play it.
//
//   checkers [--data-dir DIR] [--seed N] [--lang CODE] [--tour DIR] [--help]

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/game/game_session.hpp"
#include "app/game/tour.hpp"
#include "content/texts.hpp"
#include "platform/save_writer.hpp"
#include "platform/sdl/preference_path.hpp"
#include "platform/sdl/sdl_app.hpp"
#include "platform/storage.hpp"
#include "screens/game_language.hpp"

namespace {

// Turns the command line into one of three runs: the help text, the headless tour or the game in a
// window. main lets the storage layer take out --data-dir, parse fills Options from what is left,
// and the language, data path and log are set up before the tour or the window starts. Bad options
// and a language without a table end with status 2, a window that does not open with 1.
struct Options {
    std::string tourDir;
    // Empty when --seed is absent, which is not the same as --seed 0: the window then draws a
    // fresh seed, while the tour uses 0.
    std::optional<uint64_t> seed;
    std::string language;
    bool help = false;
};

constexpr const char* kUsage =
    "usage: checkers [--data-dir DIR] [--seed N] [--lang CODE] [--tour DIR] [--help]\n";

constexpr const char* kHelp =
    "Checkers: 8x8 English draughts against the computer, in a window.\n"
    "\n"
    "  --data-dir DIR  keep the profile, progress and logs in DIR\n"
    "                  (default: ~/.local/share/checkers, or CHECKERS_DATA_DIR)\n"
    "  --seed N        repeat the computer's choices exactly from run to run\n"
    "  --lang CODE     speak this language for this run (en, de, pt-BR ...), whatever\n"
    "                  the player chose or the desktop prefers\n"
    "  --tour DIR      no window: play through every screen and write a PNG of each to DIR\n"
    "  --help          this text\n"
    "\n"
    "Needs a display; sound is optional. Click or tap to play; Esc is back;\n"
    "S saves a screenshot into the data folder.\n";

void usage() {
    std::fputs(kUsage, stderr);
}

// The run's language, said plainly when the game has no table for it.
bool speakLanguage(const std::string& code) {
    // The session language is set only after the table is accepted, so a refused code never
    // reaches it.
    if (texts::setLanguage(code)) {
        setSessionLanguage(code);
        return true;
    }
    std::string offered;
    // Each code brings its own leading space: en and de give " en de", so the message has none
    // before its last %s.
    for (std::string_view c : texts::offeredLanguages()) offered += " " + std::string(c);
    std::fprintf(stderr, "checkers: --lang %s: the game does not speak it; it speaks%s\n",
                 code.c_str(), offered.c_str());
    return false;
}

// The options left once --data-dir has been taken out by the storage layer.
bool parse(const std::vector<std::string>& args, Options& o) {
    for (size_t i = 0; i < args.size(); ++i) {
        // A --seed in last place has no value to take, so it ends in the final else and is refused
        // like an unknown option.
        const bool hasValue = i + 1 < args.size();
        if (args[i] == "--help" || args[i] == "-h") {
            o.help = true;
        } else if (args[i] == "--tour" && hasValue) {
            o.tourDir = args[++i];
        } else if (args[i] == "--lang" && hasValue) {
            o.language = args[++i];
        } else if (args[i] == "--seed" && hasValue) {
            try {
                // Text that does not begin with a number and a number too large for the type both
                // throw, and the handler below catches either.
                o.seed = std::stoull(args[++i]);
            } catch (const std::exception&) {
                std::fprintf(stderr, "checkers: --seed needs a whole number\n");
                return false;
            }
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    Options options;
    // The order matters: parse does not know --data-dir and would refuse it.
    if (!storage::applyDataDirOption(args) || !parse(args, options)) {
        usage();
        return 2;
    }
    if (options.help) {
        std::fputs(kUsage, stdout);
        std::fputs(kHelp, stdout);
        return 0;
    }
    if (!options.language.empty() && !speakLanguage(options.language)) return 2;
    sdl::usePreferencePath();
    storage::startLogFile();
    if (!options.tourDir.empty()) return tour::run(options.tourDir, options.seed.value_or(0));

    // The window's frames never wait for the disk.
    savewriter::setMode(savewriter::Mode::Background);
    GameSession game(options.seed);
    // The app works on the session's engine, so the session is declared first and destroyed last.
    sdl::SdlApp app(game.engine());
    if (!app.open()) return 1;
    app.run();
    return 0;
}
