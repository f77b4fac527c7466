/*
 * Shows one theme at a time and lets the player equip it. The arrows set itemIndex and start a
 * slide, which Update then advances frame by frame; the button follows itemIndex at once, the
 * picture only at mid-slide. Start has to run before the first slide, because it records the
 * resting offsets every shift is measured from. Equipping writes the index into the profile's
 * currentBoard and saves.
 */
#include "screens/store_controller.hpp"

#include <string>

#include "content/texts.hpp"
#include "platform/engine/game_object.hpp"
#include "profile/ultimate_script.hpp"
#include "screens/player_name.hpp"
#include "services/analytics_controller.hpp"

namespace {

using PC = PlayerController;

void setShown(engine::TextLabel* label, bool shown) {
    if (label) label->gameObject()->setActive(shown);
}

// Without a progress store (a screen built on its own) the player is a new one.
constexpr int32_t kNewPlayerLevel = 1;

int32_t playerLevel() {
    const UltimateScript* store = UltimateScript::Instance();
    return store ? store->PlayerLevel : kNewPlayerLevel;
}

}  // namespace

// `theme` indexes both tables directly, so it must be below kThemes. Reaching the gate is enough:
// with a non-zero price and a gate of 5, level 4 is locked and level 5 is open. Widening to
// int64_t keeps a negative level from comparing as a huge unsigned one.
bool StoreController::isLocked(uint32_t theme) {
    return PC::themePrices[theme] != 0 && int64_t{playerLevel()} < int64_t{PC::themeLevels[theme]};
}

void StoreController::Start() {
    changeTimer = 0;
    changingItem = false;
    changed = false;
    if (const engine::RectTransform* rect = ItemImage ? ItemImage->gameObject()->rect() : nullptr) {
        itemOffsetMin = rect->offsetMin;
        itemOffsetMax = rect->offsetMax;
    }
    engine::GameObject* canvas = find("Canvas");
    CanvasRect = canvas ? canvas->rect() : nullptr;

    // Every visit opens on the first theme, whichever is equipped.
    itemIndex = 0;
    showItem();
    updateStoreBuyButton();

    if (playerMoney)
        playerMoney->text =
            texts::text("store.player_level", {{"level", texts::number(playerLevel())}});
    if (PlayerName) PlayerName->text = safePlayerName(PC::playerName);
    // An avatar index past the end of the list shows no picture.
    if (profilePicture)
        profilePicture->picture =
            PC::avatarIndex < PC::avatars.size() ? PC::avatars[PC::avatarIndex] : nullptr;
}

void StoreController::Update(float dt) {
    if (changingItem) advanceSlide(dt);
}

double StoreController::nextChangeIn() const {
    return changingItem ? engine::kMoving : engine::kStill;
}

void StoreController::updateStoreBuyButton() {
    const uint32_t i = itemIndex;
    // The lock is tested before the equipped state, so a locked theme shows its level even when it
    // is the current board.
    if (isLocked(i)) {
        if (BuyButton) BuyButton->interactable = false;
        if (StoreBuyImage) StoreBuyImage->picture = buyImage;
        if (priceText)
            priceText->text =
                texts::text("store.needs_level", {{"level", texts::number(PC::themeLevels[i])}});
        setShown(priceText, true);
        setShown(useText, false);
        return;
    }
    setShown(priceText, false);
    setShown(useText, true);
    if (BuyButton) BuyButton->interactable = true;
    if (i == PC::currentBoard) {
        showEquipped();
        return;
    }
    if (StoreBuyImage) StoreBuyImage->picture = buyImage;
    if (useText) useText->text = texts::text("store.use");
}

// Checks the lock itself instead of relying on the disabled button, and sets currentBoard before
// saving.
void StoreController::CheckBuyButton() {
    if (isLocked(itemIndex)) return;
    sendDesignEventToSdk("Item " + std::to_string(itemIndex) + " Equipped");
    PC::currentBoard = itemIndex;
    showEquipped();
    PC::SavePlayer();
}

void StoreController::showEquipped() {
    if (StoreBuyImage) StoreBuyImage->picture = useImage;
    if (useText) useText->text = texts::text("store.equipped");
}

void StoreController::nextItem() {
    if (changingItem) return;
    startSlide(itemIndex + 1 == kThemes ? 0 : itemIndex + 1, true);
}

void StoreController::previousItem() {
    if (changingItem) return;
    // The index is unsigned, so zero is caught before subtracting and wraps to the last theme.
    startSlide(itemIndex == 0 ? kThemes - 1 : itemIndex - 1, false);
}

// The timer is not reset here: Start and the end of each slide leave it at zero, and presses
// during a slide are ignored.
void StoreController::startSlide(uint32_t index, bool forward) {
    itemIndex = index;
    next = forward;
    changingItem = true;
    updateStoreBuyButton();
}

void StoreController::LoadMainMenu() {
    sendDesignEventToSdk("ChangeToMenuFromStore");
    loadScene("MainMenu");
}

void StoreController::showItem() {
    if (ItemImage) ItemImage->picture = items[itemIndex];
}

// Both offsets move by the same amount, so the picture keeps its size.
void StoreController::placeItem(float shift) {
    engine::RectTransform* rect = ItemImage ? ItemImage->gameObject()->rect() : nullptr;
    if (!rect) return;
    rect->offsetMin = itemOffsetMin + engine::Vec2{shift, 0};
    rect->offsetMax = itemOffsetMax + engine::Vec2{shift, 0};
}

// The picture leaves over the first half (to the left when paging forward)
// and comes back from the other edge over the second, showing the new theme.
// A frame long enough to skip the second half still swaps the picture at the
// end, so it never disagrees with the button.
void StoreController::advanceSlide(float dt) {
    changeTimer += dt;
    const float D = changeDuration;
    const float h = D * 0.5f;
    const float t = changeTimer;
    const float s = next ? 1.0f : -1.0f;
    // With a width of 1080 and a duration of 0.5, paging forward gives a shift of -540 at 0.125 s,
    // jumps to +1080 at 0.25 s and is back to +540 at 0.375 s. Without a canvas the width is 0 and
    // the picture changes in place.
    const float W = CanvasRect ? CanvasRect->width() : 0;
    if (t < h) {
        changed = false;
        placeItem(-s * W * t / h);
    } else if (t < D) {
        placeItem(s * W * (1 - (t - h) / h));
        if (!changed) {
            changed = true;
            showItem();
        }
    } else {
        placeItem(0);
        if (!changed) showItem();
        changed = false;
        changingItem = false;
        changeTimer = 0;
    }
}
