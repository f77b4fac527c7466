#pragma once
// A game the player pasted in the main menu (REVIEW A GAME), waiting for the match
// screen to show it in its review. The first game of the clipboard's PDN is played
// by the rules; a text that holds no game, or one whose moves break the rules, is
// turned away with the text key of what the player is told. Nothing of it is ever
// stored: the match screen opened for it starts no match and resumes none.

#include <array>
#include <optional>
#include <string>

#include "rules/pdn_replay.hpp"

struct PastedGame {
    PdnReplay replay;
    int32_t bottomTeam = kWhite;       // PDN numbers the board from White's side
    std::array<std::string, 2> names;  // White's, then Black's; empty when untold

    // The game the next match screen reviews in place of a match; it takes it.
    static std::optional<PastedGame> pending;
};

struct PasteReading {
    std::optional<PastedGame> game;
    std::string problemKey;  // the text shown when there is no game
    std::string logLine;     // what went wrong, for the log
};

// `clipboard` is nothing when the device could not read its clipboard.
PasteReading readPastedGame(const std::optional<std::string>& clipboard);
