// A PDN file as `checkers-cli replay` reads it, every game of it in turn. Text
// that is not PDN is refused with a one-line message; a game read writes to text
// that reads back to the same game; a game played by the rules ends in a
// position whose FEN reads back to it, and stops only at an illegal move.
#include <string_view>

#include "fuzz/fen_round_trip.hpp"
#include "rules/pdn_game.hpp"
#include "rules/pdn_replay.hpp"

namespace {

bool sameGame(const PdnGame& a, const PdnGame& b) {
    return a.event == b.event && a.date == b.date && a.white == b.white && a.black == b.black &&
           a.result == b.result && a.fen == b.fen && a.otherTags == b.otherTags &&
           a.moves == b.moves;
}

bool setUpPositionReads(const PdnGame& game) {
    try {
        game.firstMover();
        return true;
    } catch (const NotationError& e) {
        expect(isOneLine(e.what()), "a FEN tag's error is one line");
        return false;
    }
}

void checkWrittenGameReadsBack(const PdnGame& game) {
    const std::string text = writePdn(game);
    PdnGame again;
    try {
        again = readPdn(text);
    } catch (const PdnError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        expect(false, "a written game reads");
    }
    expect(sameGame(again, game), "a written game reads back to the same game");
}

void checkReplay(const PdnGame& game) {
    const PdnReplay replay = replayPdn(game);
    expect(replay.movesPlayed >= 0 && size_t(replay.movesPlayed) <= game.moves.size(),
           "a replay plays at most the game's moves");
    expect(replay.illegal.has_value() == (size_t(replay.movesPlayed) < game.moves.size()),
           "a replay stops only at an illegal move");
    if (replay.illegal) expect(isOneLine(replay.illegal->reason), "the reason is one line");
    checkFenRoundTrip(replay.final);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        readPdnGames(std::string_view(reinterpret_cast<const char*>(data), size),
                     [](const PdnGame& game, int) {
                         if (!setUpPositionReads(game)) return;
                         checkWrittenGameReadsBack(game);
                         checkReplay(game);
                     });
    } catch (const PdnError& e) {
        expect(isOneLine(e.what()), "a PDN error is one line");
    }
    return 0;
}
