#pragma once
// What the settings screen (SettingsLogic) and the profile setup screen
// (ProfileSetup) share: the avatar carousel, the stone colour choice and the
// name input, together with the copies of the profile taken when the screen
// starts and the design events that report a changed value on leaving.
//
// The carousel shows three slots (left, centre, right). An arrow changes
// avatarIndex at once, hides the slots and sends two sliding pictures (clones
// of slideTemplate, under Canvas) from slot to slot; when updateTime has
// passed the slots show again with their new pictures. At either end the
// arrow only blinks the slots: the carousel stops there, it does not wrap.
//
// Every reference is set by the screen's layout; Canvas is the parent of the
// three slots as well, so the slots' offsets are the sliding pictures' too.

#include <array>
#include <cstdint>
#include <string>

#include "platform/engine/component.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/input_field.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/text_label.hpp"

class SettingsForm : public engine::Controller {
  public:
    float updateTime = 0.25f;                      // seconds of every switch and carousel animation
    engine::GameObject* PreviousAvatar = nullptr;  // the slots, each with a UiImage
    engine::GameObject* CurrentAvatar = nullptr;
    engine::GameObject* NextAvatar = nullptr;
    std::array<engine::GameObject*, 3> colorTicks{};  // 0 white, 1 black, 2 random
    engine::GameObject* Canvas = nullptr;
    engine::GameObject* slideTemplate = nullptr;  // a template with an AvatarSlider and a UiImage
    engine::TextLabel* inputText = nullptr;
    engine::TextLabel* placeHolderText = nullptr;
    // The name field whose text inputText shows.
    engine::InputField* nameInput = nullptr;

    engine::Vec2 currentMin, currentMax;
    engine::Vec2 previousMin, previousMax;
    engine::Vec2 nextMin, nextMax;
    bool updateAvatar = false;
    float avatarTimer = 0;

    uint32_t previousAvatarIndex = 0;
    bool prevEffectsON = true;
    bool prevMusicON = true;
    uint8_t prevStoneChoice = 0;
    std::string prevName;

    void NextAvatarButtonCheck();
    void PreviousAvatarButtonCheck();
    void ChoiceButtonCheck(int32_t index);
    // Takes a non-empty name from the field; an empty one keeps the old name.
    void GetPlayerName();

    // A sliding picture from one pair of offsets to another; the caller gives
    // it its picture.
    engine::GameObject* Slide(engine::Vec2 orgOffsetMin, engine::Vec2 orgOffsetMax,
                              engine::Vec2 dstOffsetMin, engine::Vec2 dstOffsetMax);
    void SlideLeft();       // the current avatar, centre to left
    void SlideRight();      // the current avatar, centre to right
    void SlideFromLeft();   // the previous avatar, left to centre
    void SlideFromRight();  // the next avatar, right to centre

  protected:
    // The start steps both screens share: the copies of the profile, the
    // carousel at rest with its slots filled, the colour tick and the name.
    void startForm();
    void updateCarousel(float dt);
    // The carousel's slots stay hidden while its pictures slide.
    double carouselChangeIn() const { return updateAvatar ? engine::kMoving : engine::kStill; }
    // A name being typed when the player leaves is taken as if confirmed.
    void takeUnconfirmedName();

    // The design events of leaving; `always` sends them without comparing.
    void sendAvatarEvent(bool always) const;
    void sendEffectsEvent(bool always) const;
    void sendMusicEvent(bool always) const;
    void sendStoneChoiceEvent(bool always) const;
    void sendNameEventIfChanged() const;

  private:
    void showPicture(engine::GameObject* slot, uint32_t index) const;
    void fillSlots();
    void showSlotsAtRest();
    void hideSlots();
    void startCarousel();
    void slidePicture(uint32_t index, engine::Vec2 orgMin, engine::Vec2 orgMax, engine::Vec2 dstMin,
                      engine::Vec2 dstMax);
    void showTick(uint8_t choice);
};

// The number of 16-bit text units the UTF-8 text takes, as the name event counts it.
int utf16Length(const std::string& utf8);
