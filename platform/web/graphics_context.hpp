#pragma once
// A phone drops a page's WebGL context under memory pressure or in the
// background, and gives it back later with nothing in it: no texture, no
// shader. The page keeps the right to get it back (the browser restores a
// lost context only for a page that asks), and says when it is back, so the
// game can make its renderer again and upload every picture.

#include <functional>

namespace web {

// Watches the canvas's WebGL context; `restored` runs (between frames) each
// time a lost context is given back.
void watchGraphicsContext(std::function<void()> restored);

}  // namespace web
