#pragma once
// The game's type: DejaVu Sans and DejaVu Sans Bold, built into the program
// and handed to the engine, which lays text out and rasterises it.

namespace content {

// Gives the engine both faces; loading the content does it too.
void provideFonts();

}  // namespace content
