/*
 * Edits the player's profile in place: an arrow, a colour or a confirmed name is written straight
 * to PlayerController's static fields. startForm has to run first, as it copies the old values
 * that the send functions compare with on leaving and reads the slot offsets that the slides
 * travel between. An arrow tap sets the slots' next pictures, spawns two clones and raises
 * updateAvatar; updateCarousel, fed the frame time, lowers it once updateTime has passed. While
 * that flag is up, further arrow taps are dropped.
 */
#include "screens/settings_form.hpp"

#include <string>

#include "content/texts.hpp"
#include "platform/engine/rect_transform.hpp"
#include "platform/engine/ui_image.hpp"
#include "profile/player_controller.hpp"
#include "screens/avatar_slider.hpp"
#include "screens/player_name.hpp"
#include "screens/screen_kit.hpp"
#include "services/analytics_controller.hpp"

namespace {

using PC = PlayerController;

uint32_t avatarCount() {
    return static_cast<uint32_t>(PC::avatars.size());
}

// The carousel's neighbours of the current avatar.
bool hasPrevious() {
    return PC::avatarIndex > 0;
}
// Adding one to the index, not taking one from the count, keeps an empty table right: 0 + 1 < 0 is
// false, while an unsigned 0 - 1 would be 4294967295.
bool hasNext() {
    return PC::avatarIndex + 1 < avatarCount();
}

void offsetsOf(const engine::GameObject* slot, engine::Vec2& min, engine::Vec2& max) {
    if (!slot || !slot->rect()) return;
    min = slot->rect()->offsetMin;
    max = slot->rect()->offsetMax;
}

}  // namespace

int utf16Length(const std::string& utf8) {
    engine::InputField counter;
    counter.text = utf8;
    return counter.length();
}

void SettingsForm::startForm() {
    previousAvatarIndex = PC::avatarIndex;
    prevEffectsON = PC::effectsON;
    prevMusicON = PC::musicON;
    prevStoneChoice = PC::stoneChoice;
    prevName = PC::playerName;

    updateAvatar = false;
    avatarTimer = 0;
    offsetsOf(CurrentAvatar, currentMin, currentMax);
    offsetsOf(PreviousAvatar, previousMin, previousMax);
    offsetsOf(NextAvatar, nextMin, nextMax);

    showTick(PC::stoneChoice);
    fillSlots();

    // A name from an old file may hold control characters or run past the
    // field; it is shown (and, once confirmed, kept) in the field's own form.
    const std::string shown = safePlayerName(PC::playerName);
    if (nameInput) {
        nameInput->text = shown;
        nameInput->applyText();
    }
    if (inputText) inputText->text = shown;
    if (placeHolderText)
        placeHolderText->text = shown.empty() ? texts::text("profile.name_placeholder") : shown;
}

void SettingsForm::fillSlots() {
    // At index 0 of 5 the left slot is hidden with its old picture, the centre shows 0 and the
    // right shows 1.
    if (hasPrevious()) showPicture(PreviousAvatar, PC::avatarIndex - 1);
    kit::setShown(PreviousAvatar, hasPrevious());
    showPicture(CurrentAvatar, PC::avatarIndex);
    if (hasNext()) showPicture(NextAvatar, PC::avatarIndex + 1);
    kit::setShown(NextAvatar, hasNext());
}

// An index past the table (there is none before the loading screen has run)
// shows an empty slot instead of reading outside it.
void SettingsForm::showPicture(engine::GameObject* slot, uint32_t index) const {
    // Slide returns null when the template or Canvas is missing, and slidePicture passes that
    // straight on.
    if (!slot) return;
    if (auto* image = slot->get<engine::UiImage>())
        image->picture = index < avatarCount() ? PC::avatars[index] : nullptr;
}

void SettingsForm::updateCarousel(float dt) {
    if (!updateAvatar) return;
    // With updateTime at 0.25 and frames of 0.1 seconds the sums are 0.1, 0.2 and 0.3, so the
    // third call brings the slots back.
    avatarTimer += dt;
    if (avatarTimer < updateTime) return;
    updateAvatar = false;
    avatarTimer = 0;
    showSlotsAtRest();
}

void SettingsForm::showSlotsAtRest() {
    kit::setShown(PreviousAvatar, hasPrevious());
    kit::setShown(NextAvatar, hasNext());
    kit::setShown(CurrentAvatar, true);
}

void SettingsForm::hideSlots() {
    kit::setShown(PreviousAvatar, false);
    kit::setShown(CurrentAvatar, false);
    kit::setShown(NextAvatar, false);
}

void SettingsForm::startCarousel() {
    hideSlots();
    avatarTimer = 0;
    updateAvatar = true;
}

void SettingsForm::NextAvatarButtonCheck() {
    if (updateAvatar) return;
    if (hasNext()) {
        // The slots and both slides count from the old index, so the increment must come last.
        // From 2 of 5: left gets 2, centre 3, right 4, and then avatarIndex becomes 3.
        showPicture(PreviousAvatar, PC::avatarIndex);
        showPicture(CurrentAvatar, PC::avatarIndex + 1);
        SlideLeft();
        SlideFromRight();
        // Stepping from 3 to 4 of 5 there is no avatar 5; the right slot keeps its picture and
        // hasNext hides it at rest.
        if (PC::avatarIndex + 2 < avatarCount()) showPicture(NextAvatar, PC::avatarIndex + 2);
        ++PC::avatarIndex;
    }
    startCarousel();
}

void SettingsForm::PreviousAvatarButtonCheck() {
    if (updateAvatar) return;
    if (hasPrevious()) {
        showPicture(NextAvatar, PC::avatarIndex);
        showPicture(CurrentAvatar, PC::avatarIndex - 1);
        SlideRight();
        SlideFromLeft();
        // At index 1 the unsigned 1 - 2 would wrap, so the left slot is left alone; the index
        // becomes 0 and hasPrevious hides it.
        if (PC::avatarIndex >= 2) showPicture(PreviousAvatar, PC::avatarIndex - 2);
        --PC::avatarIndex;
    }
    startCarousel();
}

engine::GameObject* SettingsForm::Slide(engine::Vec2 orgOffsetMin, engine::Vec2 orgOffsetMax,
                                        engine::Vec2 dstOffsetMin, engine::Vec2 dstOffsetMax) {
    if (!slideTemplate || !Canvas) return nullptr;
    engine::GameObject* clone = instantiate(*slideTemplate, Canvas);
    if (auto* slider = clone->get<AvatarSlider>()) {
        slider->orgOffsetMin = orgOffsetMin;
        slider->orgOffsetMax = orgOffsetMax;
        slider->dstOffsetMin = dstOffsetMin;
        slider->dstOffsetMax = dstOffsetMax;
        // The same time the slots stay hidden, so the slide ends as they return.
        slider->moveTime = updateTime;
    }
    // The slider takes its start offsets when it starts, next frame; placing
    // the clone there now keeps it from showing at the template's place once.
    if (engine::RectTransform* rect = clone->rect()) {
        // The slots' offsets are measured from the middle of Canvas, so the clone's anchors must
        // sit there too; with other anchors the same offsets would mean another spot.
        rect->anchorMin = rect->anchorMax = rect->pivot = {0.5f, 0.5f};
        rect->offsetMin = orgOffsetMin;
        rect->offsetMax = orgOffsetMax;
    }
    return clone;
}

void SettingsForm::slidePicture(uint32_t index, engine::Vec2 orgMin, engine::Vec2 orgMax,
                                engine::Vec2 dstMin, engine::Vec2 dstMax) {
    engine::GameObject* clone = Slide(orgMin, orgMax, dstMin, dstMax);
    showPicture(clone, index);
}

void SettingsForm::SlideLeft() {
    slidePicture(PC::avatarIndex, currentMin, currentMax, previousMin, previousMax);
}

void SettingsForm::SlideRight() {
    slidePicture(PC::avatarIndex, currentMin, currentMax, nextMin, nextMax);
}

// Needs a previous avatar: at index 0 the unsigned subtraction wraps, and showPicture would give
// the clone no picture. PreviousAvatarButtonCheck asks hasPrevious first.
void SettingsForm::SlideFromLeft() {
    slidePicture(PC::avatarIndex - 1, previousMin, previousMax, currentMin, currentMax);
}

void SettingsForm::SlideFromRight() {
    slidePicture(PC::avatarIndex + 1, nextMin, nextMax, currentMin, currentMax);
}

void SettingsForm::ChoiceButtonCheck(int32_t index) {
    // Checked before the cast: 256 would narrow to 0 and choose white.
    if (index < 0 || index >= static_cast<int32_t>(colorTicks.size())) return;
    PC::stoneChoice = static_cast<uint8_t>(index);
    showTick(PC::stoneChoice);
}

void SettingsForm::showTick(uint8_t choice) {
    for (engine::GameObject* tick : colorTicks) kit::setShown(tick, false);
    if (choice < colorTicks.size()) kit::setShown(colorTicks[choice], true);
}

void SettingsForm::GetPlayerName() {
    const std::string name = safePlayerName(nameInput   ? nameInput->text
                                            : inputText ? inputText->text
                                                        : "");
    if (name.empty()) return;
    PC::playerName = name;
    if (placeHolderText) placeHolderText->text = name;
}

// Has to come before sendNameEventIfChanged, which looks at the profile's name and not at the
// field; otherwise a name still being typed goes unreported.
void SettingsForm::takeUnconfirmedName() {
    if (nameInput && nameInput->focused()) nameInput->confirm();
}

// Only the first and last values count: going from 2 to 3 and back to 2 sends nothing unless
// `always` is set.
void SettingsForm::sendAvatarEvent(bool always) const {
    if (always || PC::avatarIndex != previousAvatarIndex)
        sendDesignEventToSdk("AvatarChange:" + std::to_string(PC::avatarIndex));
}

void SettingsForm::sendEffectsEvent(bool always) const {
    if (always || PC::effectsON != prevEffectsON)
        sendDesignEventToSdk(PC::effectsON ? "EffectsON" : "EffectsOFF");
}

void SettingsForm::sendMusicEvent(bool always) const {
    if (always || PC::musicON != prevMusicON)
        sendDesignEventToSdk(PC::musicON ? "MusicON" : "MusicOFF");
}

void SettingsForm::sendStoneChoiceEvent(bool always) const {
    if (!always && PC::stoneChoice == prevStoneChoice) return;
    switch (PC::stoneChoice) {
        case 0:
            sendDesignEventToSdk("WhiteStoneChoice");
            break;
        case 1:
            sendDesignEventToSdk("BlackStoneChoice");
            break;
        case 2:
            sendDesignEventToSdk("RandomStoneChoice");
            break;
        default:
            break;
    }
}

void SettingsForm::sendNameEventIfChanged() const {
    // prevName is the name as stored, not as cleaned for the field, so confirming a cleaned form
    // that differs counts as a change.
    if (PC::playerName == prevName) return;
    sendDesignEventToSdk("PlayerNameChange:Length",
                         static_cast<float>(utf16Length(PC::playerName)));
}
