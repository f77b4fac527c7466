#pragma once
// window.checkersDebug: a read-only hook for the browser tests and the web
// benchmark, installed once the game runs. It reports the scene, the frames
// drawn and their timing, where named objects and board squares are on the
// page (CSS pixels from the top left), and the state of the save folder.
// Of a scene just opened it reports nothing (no scene, no objects, no side)
// until the scene has started and been drawn:
//
//   scene() framesDrawn() firstFrameMs() frameStats() resetFrameStats()
//   centreOf(name) squareCentre(n) syncCount() storageMode() playerSide()

class BrowserGame;

namespace debughook {

void attach(BrowserGame& game);

}  // namespace debughook
