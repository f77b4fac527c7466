#pragma once
// The game's type: DejaVu Sans and DejaVu Sans Bold, cut at build time to the
// Latin, Greek and Cyrillic scripts the game writes in (content/CMakeLists.txt),
// built into the program and handed to the engine, which lays text out and
// rasterises it. Other characters come from the backend's fallback fonts.

namespace content {

// Gives the engine both faces; loading the content does it too.
void provideFonts();

}  // namespace content
