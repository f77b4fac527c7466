#pragma once
// Who plays the tour: the first launch's player, or a player whose save files
// hold the longest name the name field takes and the largest numbers the files
// can hold, to see that every screen still reads well for them; and on which
// screen, since a small phone shows every screen smaller.

#include <string>
#include <vector>

class UltimateScript;

namespace tour {

struct TourPlayer {
    std::string label;  // for messages: "first launch", "twenty W"
    std::string name;   // empty: the game's default name
    bool largestNumbers = false;
    int screenWidth = 1080;  // pixels
    int screenHeight = 1920;
};

// The first launch, the two longest names with the largest numbers, a name in
// scripts the game's own font lacks, and the first launch on a phone of 360 x
// 640 pixels, where every control and text is at its smallest; on a phone held
// on its side (844 x 390 points at three pixels a point), where the screens take
// their arrangement for a screen wider than high; and on a tablet (768 x 1024
// points at two pixels a point), where the upright screens have room to spare.
std::vector<TourPlayer> tourPlayers();

// Writes the player's two save files into the storage folder, as the game
// would have saved them; the profile is left at its defaults for the loader.
void writeSaveFiles(const TourPlayer& player);
// Gives the live profile and this progress store the player's values.
void becomePlayer(const TourPlayer& player, UltimateScript& progress);

}  // namespace tour
