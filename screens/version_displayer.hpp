#pragma once
// Writes "v" and the app's version string, as the device reports it, into the
// text label on its own object when it is created.

#include "platform/engine/component.hpp"
#include "platform/engine/text_label.hpp"

class VersionDisplayer : public engine::Controller {
  public:
    void Awake() override;

  private:
    engine::TextLabel* _versionText = nullptr;
};
