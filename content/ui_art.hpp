#pragma once
// The pictures around the board: highlights, stars, buttons, panels, switches,
// the level bar, icons and the match background.

#include <vector>

#include "content/paint.hpp"
#include "platform/image.hpp"

namespace content {

// The backgrounds span 10.8 x 19.2 world units at this density; they are soft
// gradients, so a modest density looks the same when stretched.
inline constexpr int kBackgroundPixelsPerUnit = 40;
inline constexpr int kBackgroundPixelsWide = static_cast<int>(10.8f * kBackgroundPixelsPerUnit);
inline constexpr int kBackgroundPixelsHigh = static_cast<int>(19.2f * kBackgroundPixelsPerUnit);

Image drawSquareHighlight();
Image drawCaptureHighlight();
Image drawSelectionRing();
Image drawMustCaptureHighlight();
Image drawLastMoveMark(bool taken);
Image drawStar(bool lit);
// Every button colour (button_green, ...) and the round button.
std::vector<Image> drawButtons();
// The light panel, the dark panel and the shade behind pop-ups.
std::vector<Image> drawPanels();
// toggle_enabled, toggle_disabled, toggle_disabled_idle.
std::vector<Image> drawSwitches();
// bar_back and bar_fill.
std::vector<Image> drawBars();
// White icons, tinted by whoever draws them.
std::vector<Image> drawIcons();
// The backgrounds are painted `bandRows` rows at a time (see
// paint::Canvas::paintInBands); the picture is the same whatever it is.
Image drawMatchBackground(int bandRows = paint::kBandRows);
// The match background by name and size only.
Image matchBackgroundOutline();
Image drawMenuBackground(int bandRows = paint::kBandRows);

}  // namespace content
