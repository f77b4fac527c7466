#pragma once
// The app's private storage folder and the few file operations the game needs.
// The folder is the per-user data folder of the desktop unless CHECKERS_DATA_DIR
// (or an explicit override, set by --data-dir) points elsewhere.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace storage {

// The folder, created on first use; never ends with a separator.
std::string folder();
// Points the folder elsewhere (command-line option, tests). Empty restores the default.
void overrideFolder(const std::string& path);
// The platform's own per-user folder (the SDL backend passes its pref path);
// used when neither an override nor CHECKERS_DATA_DIR is set.
void setPlatformDefault(const std::string& path);
// Takes "--data-dir DIR" or "--data-dir=DIR" out of the program's arguments and
// points the folder there; the option wins over CHECKERS_DATA_DIR. False, with a
// logged line, when the option lacks its folder.
bool applyDataDirOption(std::vector<std::string>& args);
// Copies the debug log to "checkers.log" in the storage folder from now on.
void startLogFile();

// Joins a folder and a name with exactly one separator, whether or not the name
// starts with one (the game's file names are written "/playerV1.dat").
std::string join(const std::string& dir, const std::string& name);

// True for a regular file, or a link to one.
bool exists(const std::string& path);
// Something is at path, of whatever kind (a folder, a device, a broken link).
bool occupied(const std::string& path);
bool remove(const std::string& path);
std::optional<std::vector<uint8_t>> readAll(const std::string& path);
// Writes to a temporary file beside the target, flushes it to disk and renames it
// over the target, so a crash leaves either the old or the new file.
bool writeAtomically(const std::string& path, const std::vector<uint8_t>& bytes);
// The temporary file writeAtomically uses for path.
std::string temporaryOf(const std::string& path);
// Removes the temporary file a save of path left when it was interrupted; the
// owner of a file calls it before the file's first read, when nothing of this
// process can be writing it yet. Logs one line when there was one.
void removeLeftoverTemporary(const std::string& path);

// Told the path of every file that writeAtomically committed or remove took
// away, once the change is complete. The browser's files live in memory and
// reach IndexedDB only when copied, which it does from here. One hook at a
// time; an empty one removes it. It runs on the thread that made the change:
// the save writer's in its background mode (platform/save_writer.hpp), which
// the browser does not use, so there it runs on the main thread.
using CommitHook = std::function<void(const std::string& path)>;
void setCommitHook(CommitHook hook);

}  // namespace storage
