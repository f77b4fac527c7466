#pragma once
// The game's colours: warm cream, caramel and chocolate around bright, friendly
// accents. Every picture takes its colours from here so the screens match.

#include "content/paint.hpp"

namespace content::palette {

inline constexpr paint::Color kCream = paint::hex(0xFFF3DC);
inline constexpr paint::Color kCaramel = paint::hex(0xD98B3A);
inline constexpr paint::Color kChocolate = paint::hex(0x4A2A18);
inline constexpr paint::Color kGold = paint::hex(0xFFC83D);
inline constexpr paint::Color kGreen = paint::hex(0x4CB85C);
inline constexpr paint::Color kOrange = paint::hex(0xF28C28);
inline constexpr paint::Color kBlue = paint::hex(0x3A8FD9);
inline constexpr paint::Color kRed = paint::hex(0xE0533D);
inline constexpr paint::Color kPurple = paint::hex(0x8E5BD0);
inline constexpr paint::Color kGrey = paint::hex(0x9A8F86);
inline constexpr paint::Color kHighlight = paint::hex(0xFFE066);
inline constexpr paint::Color kCapture = paint::hex(0xFF5A3C);
// The flash on a piece just taken, as it lands among its side's captured
// pieces: a pale silver, since red on the board means a piece must capture.
inline constexpr paint::Color kTaken = paint::hex(0xE8F1FF);

}  // namespace content::palette
