#pragma once
// Fits screen rectangles and cameras under a notch or a rounded corner: it
// pulls their upper edge down to the top of the device's safe area. The canvas
// and the cameras already keep the game's content on screen, so nothing runs
// the fit by itself (creation does nothing); a layout for a device with a
// notch calls fitToSafeArea once its screen is built.

#include <vector>

#include "platform/engine/camera.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/rect_transform.hpp"

class SafeAreaSetter : public engine::Controller {
  public:
    // Added to the safe top so the content keeps a little clear of the edge.
    static constexpr float kTopMargin = 0.015f;

    std::vector<engine::RectTransform*> CanvasObjects;
    std::vector<engine::Camera*> SceneCameras;

    void Awake() override {}
    // The top of the safe area as a fraction of the screen height; when it is
    // below the screen's top, every rectangle's upper anchor and every camera's
    // viewport height move down to it (plus the margin).
    void fitToSafeArea();
};
