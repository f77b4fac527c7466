#pragma once
// The desktop's per-user data folder as SDL names it for this platform
// (~/.local/share/checkers on Linux), made the storage folder's default.

namespace sdl {

// Leaves the default alone, with a log line, when SDL cannot name the folder.
void usePreferencePath();

}  // namespace sdl
