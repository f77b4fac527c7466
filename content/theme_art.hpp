#pragma once
// The pictures of the four board themes: the board, the men and kings of both
// colours, and the store card that shows a theme. Themes are numbered as the
// store pages them: 0 classic wood, 1 marble, 2 tournament green, 3 midnight.

#include <string>
#include <vector>

#include "content/paint.hpp"
#include "platform/image.hpp"

namespace content {

inline constexpr int kThemeCount = 4;
// World pictures are drawn at these densities; one world unit is one square.
inline constexpr int kBoardPixelsPerUnit = 80;
inline constexpr int kPiecePixelsPerUnit = 128;
// The board picture spans the eight squares and a frame of this width, in units.
inline constexpr float kBoardFrameUnits = 0.125f;
inline constexpr int kBoardPixels =
    8 * kBoardPixelsPerUnit + 2 * static_cast<int>(kBoardFrameUnits * kBoardPixelsPerUnit);
inline constexpr int kStoreCardPixels = 384;

// `bandRows`: the rows painted at a time (see paint::Canvas::paintInBands); the
// picture is the same whatever it is.
Image drawBoard(int theme, int bandRows = paint::kBandRows);
// `size` pixels square: the board's pieces at kPiecePixelsPerUnit, larger for the app's icon.
Image drawPiece(int theme, bool black, bool king, int size = kPiecePixelsPerUnit);
// A card for the store: a corner of the board with a few pieces on it.
Image drawStoreCard(int theme, const Image& board, const Image& whiteMan, const Image& blackMan,
                    const Image& whiteKing, int bandRows = paint::kBandRows);
// A theme's pictures by name and size only: its board and its four pieces at
// kPiecePixelsPerUnit (white man, white king, black man, black king); its store card.
std::vector<Image> themeSetOutlines(int theme);
Image storeCardOutline(int theme);

}  // namespace content
