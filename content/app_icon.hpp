#pragma once
// The app's icon for the home screen and the browser: a crowned piece of the
// classic theme on a corner of its board, under the menu's warm light. It fills
// the whole square, so a phone may cut it to its own shape: the piece stays
// inside the middle circle that every mask keeps.

#include "platform/image.hpp"

namespace content {

Image drawAppIcon(int size);

}  // namespace content
