#pragma once
// What the two save files share on disk: reading one in full, the player file's
// byte mask, and setting aside a file that cannot be decoded so that the next
// save does not overwrite progress a later version or a person could recover.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace savefile {

// Every byte xor-ed with key; applying it twice gives the bytes back.
void applyMask(std::vector<uint8_t>& bytes, uint8_t key);

// The first free name of the form PATH.unreadable, PATH.unreadable-2, ...
std::string setAsideName(const std::string& path);

// Looks at a save file's path before it is read: waits until the save writer
// (platform/save_writer.hpp) has written what it was given, removes the
// temporary file of an interrupted save beside it, and sets aside anything
// there that is not a regular file (a folder, a device, a broken link), which
// would otherwise make every save fail. True when a regular file is there to read.
bool readyToLoad(const std::string& path);

// Renames the file at path to setAsideName(path) and logs one line naming the
// file, the reason and where it went. Returns the new name, or nothing when the
// file could not be moved (it stays where it was).
std::optional<std::string> setAside(const std::string& path, const std::string& reason);

}  // namespace savefile
