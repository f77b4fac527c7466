#pragma once
// Carries the progress store (UltimateScript) on a persistent object of the
// engine. The store itself knows nothing of the engine; this component gives
// it the engine's life cycle: its creation is the component's Awake (a surplus
// copy destroys its object at once, before it loads anything), and every pause
// or resume of the app writes the file. The loading screen carries the first
// copy, so the store lives from the first screen to the end of the process.

#include "platform/engine/component.hpp"
#include "profile/ultimate_script.hpp"

class ProgressStoreObject : public engine::Controller {
  public:
    UltimateScript store;

    void Awake() override;
    void OnApplicationPause(bool paused) override { store.OnApplicationPause(paused); }
};
