#pragma once
// The theme store, scene "Store": the player pages through the board themes,
// one picture at a time with two arrows, and equips one with the action
// button. A theme is open when its price entry is zero or the player level has
// reached its gate in themeLevels; a locked one shows the level it needs on a
// disabled button. Equipping sets the profile's currentBoard (the next match's
// board and pieces) and saves the profile. No gold changes hands: only whether
// a price entry is zero matters, and the store never touches the gold.
//
// Paging starts a slide: the picture leaves to one side over the first half
// and comes back from the other over the second, swapped for the new theme in
// between; the button shows the new theme's state at once. The back key
// returns to the main menu at once, without the back arrow's report (bound in
// the layout).
//
// Every reference is set by the layout (store_layout.cpp).

#include <array>
#include <cstdint>

#include "platform/engine/button.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/rect_transform.hpp"
#include "platform/engine/text_label.hpp"
#include "platform/engine/ui_image.hpp"
#include "platform/image.hpp"
#include "profile/player_controller.hpp"

class StoreController : public engine::Controller {
  public:
    // One picture per theme: the index also addresses the profile's theme tables.
    static constexpr uint32_t kThemes = PlayerController::kThemeTableSize;

    engine::TextLabel* playerMoney = nullptr;  // "Level " and the player level
    engine::TextLabel* PlayerName = nullptr;
    engine::UiImage* ItemImage = nullptr;
    std::array<const Image*, kThemes> items{};
    engine::UiImage* StoreBuyImage = nullptr;
    engine::TextLabel* priceText = nullptr;
    engine::Button* BuyButton = nullptr;
    engine::TextLabel* useText = nullptr;
    const Image* buyImage = nullptr;
    const Image* useImage = nullptr;
    engine::UiImage* profilePicture = nullptr;
    float changeDuration = 0.5f;  // the whole slide

    uint32_t itemIndex = 0;
    bool changingItem = false;
    float changeTimer = 0;
    engine::Vec2 itemOffsetMin, itemOffsetMax;
    bool changed = false;
    bool next = false;
    engine::RectTransform* CanvasRect = nullptr;

    // Theme i is locked while it has a price and the player level is below its gate.
    static bool isLocked(uint32_t theme);

    void Start() override;
    void Update(float dt) override;
    double nextChangeIn() const override;

    void nextItem();
    void previousItem();
    void updateStoreBuyButton();
    void CheckBuyButton();
    void LoadMainMenu();

  private:
    void startSlide(uint32_t index, bool forward);
    void advanceSlide(float dt);
    void placeItem(float shift);
    void showItem();
    void showEquipped();
};
