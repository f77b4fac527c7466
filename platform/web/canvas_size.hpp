#pragma once
// The canvas's pixels are the screen's own under it, measured by the page. SDL
// left to itself sizes the canvas on each window resize to its CSS size times
// the pixel ratio, truncated (a canvas 446.984 CSS pixels wide at ratio 1 gets
// 446 pixels, which the browser stretches by 0.2 %, a blur), and its software
// renderer, where the browser has no WebGL, draws a picture of the CSS size
// only, into the canvas's top left corner. So the page (web/page.js) measures
// the screen pixels that the canvas's box covers and wakes the game when they
// change, and the game sizes its window, and with it the canvas, to them.

namespace web {

struct PixelSize {
    int width = 0;
    int height = 0;
};

// Takes the canvas's size away from SDL, whose window must be open: SDL's
// handler of the page's resizes is removed.
void takeCanvasSizing();

// The screen pixels under the canvas as the page measures them; zero while it
// has no measure.
PixelSize canvasScreenPixels();

}  // namespace web
