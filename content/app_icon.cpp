#include "content/app_icon.hpp"

#include <algorithm>
#include <string>

#include "content/paint.hpp"
#include "content/theme_art.hpp"

namespace content {

using namespace paint;

Image drawAppIcon(int size) {
    const float s = static_cast<float>(size);
    const Vec2 mid{s / 2, s / 2};
    Canvas canvas(size, size);

    // The board's classic wood, four squares to a side, seen in warm light.
    const Image board = drawBoard(0);
    const float frame = kBoardFrameUnits * static_cast<float>(kBoardPixelsPerUnit);
    const float square = static_cast<float>(kBoardPixelsPerUnit);
    // The board's top-left corner without its frame: 4 x 4 squares scaled over the icon.
    Image corner("icon_board", static_cast<int>(square * 4), static_cast<int>(square * 4));
    for (int y = 0; y < corner.height; ++y)
        for (int x = 0; x < corner.width; ++x)
            corner.at(x, y) = board.at(x + static_cast<int>(frame), y + static_cast<int>(frame));
    canvas.drawImage(corner, {0, 0, s, s});
    canvas.fillAll(
        Radial{{mid.x, mid.y * 0.8f}, s * 0.75f, hex(0xFFE0B0, 0.10f), hex(0x1A0C04, 0.55f)});

    // The piece, large, with room around it for the mask and its shadow.
    const int pieceSize = std::max(16, static_cast<int>(s * 0.78f));
    const Image piece = drawPiece(0, false, true, pieceSize);
    const float half = static_cast<float>(pieceSize) / 2;
    canvas.drawImage(
        piece, {mid.x - half, mid.y - half + s * 0.02f, mid.x + half, mid.y + half + s * 0.02f});

    return canvas.toImage("app_icon_" + std::to_string(size));
}

}  // namespace content
