// The game. Without options it opens the window; --tour writes screenshots
// headless instead.
//
//   checkers [--data-dir DIR] [--seed N] [--tour DIR]

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/game/game_session.hpp"
#include "app/game/tour.hpp"
#include "platform/sdl/preference_path.hpp"
#include "platform/sdl/sdl_app.hpp"
#include "platform/storage.hpp"

namespace {

struct Options {
    std::string tourDir;
    std::optional<uint64_t> seed;
};

void usage() { std::fprintf(stderr, "usage: checkers [--data-dir DIR] [--seed N] [--tour DIR]\n"); }

// The options left once --data-dir has been taken out by the storage layer.
bool parse(const std::vector<std::string>& args, Options& o) {
    for (size_t i = 0; i < args.size(); ++i) {
        const bool hasValue = i + 1 < args.size();
        if (args[i] == "--tour" && hasValue) {
            o.tourDir = args[++i];
        } else if (args[i] == "--seed" && hasValue) {
            try {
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
    if (!storage::applyDataDirOption(args) || !parse(args, options)) {
        usage();
        return 2;
    }
    sdl::usePreferencePath();
    storage::startLogFile();
    if (!options.tourDir.empty()) return tour::run(options.tourDir, options.seed.value_or(0));

    GameSession game(options.seed);
    sdl::SdlApp app(game.engine());
    if (!app.open()) return 1;
    app.run();
    return 0;
}
