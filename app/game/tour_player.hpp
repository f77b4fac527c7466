#pragma once
// Who plays the tour: the first launch's player, or a player whose save files
// hold the longest name the name field takes and the largest numbers the files
// can hold, to see that every screen still reads well for them.

#include <string>
#include <vector>

class UltimateScript;

namespace tour {

struct TourPlayer {
    std::string label;       // for messages: "first launch", "twenty W"
    std::string name;        // empty: the game's default name
    bool largestNumbers = false;
};

// The first launch, the two longest names with the largest numbers, and a
// name in scripts the game's own font lacks.
std::vector<TourPlayer> tourPlayers();

// Writes the player's two save files into the storage folder, as the game
// would have saved them; the profile is left at its defaults for the loader.
void writeSaveFiles(const TourPlayer& player);
// Gives the live profile and this progress store the player's values.
void becomePlayer(const TourPlayer& player, UltimateScript& progress);

}  // namespace tour
