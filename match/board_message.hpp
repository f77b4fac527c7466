#pragma once
// A short message by the board when it turns a tap down ("You must capture"): a
// dark pill with a line of text that shows for showSeconds and then fades out over
// fadeSeconds. A new message replaces the one showing and starts the clock afresh.

#include <string>

#include "platform/engine/component.hpp"
#include "platform/engine/text_label.hpp"
#include "platform/engine/ui_image.hpp"

class BoardMessage : public engine::Controller {
  public:
    // The keys of the messages' texts.
    static constexpr const char* kMustCapture = "board.must_capture";
    static constexpr const char* kCannotMove = "board.cannot_move";
    static constexpr const char* kCannotGoThere = "board.cannot_move_there";

    engine::GameObject* pill = nullptr;  // shown while a message is up
    engine::UiImage* background = nullptr;
    engine::TextLabel* text = nullptr;
    float showSeconds = 1.4f;
    float fadeSeconds = 0.4f;

    void Start() override;
    void Update(float dt) override;
    double nextChangeIn() const override { return showing() ? engine::kMoving : engine::kStill; }
    void show(const std::string& words);
    void hide();
    bool showing() const { return age_ >= 0; }
    const std::string& words() const;

  private:
    void setOpacity(float opacity);
    float age_ = -1;  // seconds since the message showed; -1 when none shows
    float backgroundAlpha_ = 1;
};
