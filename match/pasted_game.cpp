/*
 * Turns clipboard text into a game ready for review or into a refusal: missing and blank text are
 * ruled out first, the rest is parsed and replayed, and the first failure decides the answer.
 */
#include "match/pasted_game.hpp"

#include "rules/pdn_game.hpp"

std::optional<PastedGame> PastedGame::pending;

namespace {

PasteReading refused(const char* key, std::string why) {
    return {std::nullopt, key, "review: the pasted text is no game: " + std::move(why)};
}

bool blank(const std::string& text) {
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

}  // namespace

PasteReading readPastedGame(const std::optional<std::string>& clipboard) {
    if (!clipboard) return refused("paste.unreadable", "the clipboard cannot be read here");
    if (blank(*clipboard)) return refused("paste.empty", "the clipboard is empty");
    PastedGame pasted;
    try {
        const PdnGame game = readPdn(*clipboard);
        pasted.replay = replayPdn(game);
        pasted.names = {game.white, game.black};
    } catch (const NotationError& e) {
        return refused("paste.not_a_game", e.what());
    }
    // A move that breaks the rules comes back inside the replay, not as a NotationError, so it
    // needs this check after the try block.
    if (const auto& illegal = pasted.replay.illegal)
        return refused("paste.illegal", "illegal move " + illegal->number + " " + illegal->move +
                                            ": " + illegal->reason);
    return {std::move(pasted), "", ""};
}
