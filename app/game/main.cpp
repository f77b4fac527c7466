// The game. Without options it opens the window; --tour writes screenshots
// headless instead.
//
//   checkers [--data-dir DIR] [--seed N] [--tour DIR]

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "app/game/game_session.hpp"
#include "app/game/tour.hpp"
#include "platform/log.hpp"
#include "platform/sdl/sdl_app.hpp"
#include "platform/storage.hpp"

namespace {

struct Options {
    std::string dataDir;
    std::string tourDir;
    uint64_t seed = 0;
    bool seeded = false;
};

void usage() { std::fprintf(stderr, "usage: checkers [--data-dir DIR] [--seed N] [--tour DIR]\n"); }

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--data-dir" && hasValue) {
            o.dataDir = argv[++i];
        } else if (arg == "--tour" && hasValue) {
            o.tourDir = argv[++i];
        } else if (arg == "--seed" && hasValue) {
            try {
                o.seed = std::stoull(argv[++i]);
                o.seeded = true;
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
    Options options;
    if (!parse(argc, argv, options)) {
        usage();
        return 2;
    }
    if (!options.dataDir.empty()) storage::overrideFolder(options.dataDir);
    debuglog::setFile(storage::join(storage::folder(), "checkers.log"));
    if (!options.tourDir.empty()) return tour::run(options.tourDir, options.seed);

    GameSession game(options.seeded ? std::optional<uint64_t>(options.seed) : std::nullopt);
    sdl::SdlApp app(game.engine());
    if (!app.open()) return 1;
    app.run();
    return 0;
}
