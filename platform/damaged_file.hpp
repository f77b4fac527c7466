#pragma once
// A file of the data folder that cannot be read is set aside, renamed rather than
// deleted, so that the next save does not overwrite what a later version or a
// person could still recover: PATH.unreadable, then PATH.unreadable-2, and so on.
// Every file the game reads with care (the save files, the small JSON files, the
// pending reminders) goes through here, so they all look alike beside each other.

#include <optional>
#include <string>

namespace damagedfile {

// The first free name of the form PATH.unreadable, PATH.unreadable-2, ... up to
// PATH.unreadable-999; once all are taken, PATH.unreadable again (the oldest copy
// goes), so a file damaged at every start cannot fill the folder.
std::string setAsideName(const std::string& path);

// Looks at a file's path before it is read: waits until the save writer
// (platform/save_writer.hpp) has written what it was given, removes the
// temporary file of an interrupted save beside it, and sets aside anything
// there that is not a regular file (a folder, a device, a broken link), which
// would otherwise make every save fail. True when a regular file is there to read.
bool readyToLoad(const std::string& path);

// Renames the file at path to setAsideName(path) and logs one line naming the
// file, the reason and where it went. Returns the new name, or nothing when the
// file could not be moved (it stays where it was).
std::optional<std::string> setAside(const std::string& path, const std::string& reason);

}  // namespace damagedfile
