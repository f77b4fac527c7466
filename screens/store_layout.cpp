// The theme store, laid out for a portrait phone (1080 x 1920 canvas): the back
// arrow and the player's card (avatar, name, level) at the top, the title, the
// showcase with the theme's card between two arrows, and the action button
// ("Use", "Equipped", or the level a locked theme needs beside a padlock).
// The card slides inside the showcase's clipped window, so it slips away under
// the showcase's edges. On a screen wider than high the showcase takes the right
// half and the arrows flank the button on the left.

#include "content/content.hpp"
#include "content/texts.hpp"
#include "screens/scene_list.hpp"
#include "screens/screen_kit.hpp"
#include "screens/screenshot_taker.hpp"
#include "screens/store_controller.hpp"
#include "screens/store_player_card.hpp"

namespace {

namespace ui = engine::ui;

constexpr float kShowcaseTop = -540;
constexpr float kShowcaseHeight = 860;
constexpr float kArrowSize = 150;
// On a screen wider than high: the row of the button and the arrows.
constexpr float kBuyRowY = 300;

void layoutShowcase(engine::GameObject* canvas, StoreController* store) {
    kit::Panel showcase =
        kit::panel(canvas, "Showcase",
                   ui::at({0.5f, 1}, {0, kShowcaseTop}, {1000, kShowcaseHeight}, {0.5f, 1}));
    ui::sideways(showcase.root, ui::at({0.5f, 0.5f}, {kit::kRightHalf, 0}, {860, 860}));
    engine::GameObject* window = ui::element(showcase.body, "ItemWindow", ui::stretch());
    window->rect()->clipChildren = true;
    store->ItemImage =
        ui::image(window, "ItemImage", ui::at({0.5f, 0.5f}, {0, 0}, {700, 700}), nullptr);
    store->ItemImage->preserveAspect = true;
    store->ItemImage->raycastTarget = false;
    engine::Assets& assets = canvas->engine().assets();
    for (uint32_t i = 0; i < StoreController::kThemes; ++i)
        store->items[i] = assets.picture(content::storeName(static_cast<int>(i)));

    const float middle = kShowcaseTop - kShowcaseHeight / 2;
    engine::Button* previous =
        kit::iconButton(canvas, "PreviousButton",
                        ui::at({0, 1}, {kArrowSize * 0.6f, middle}, {kArrowSize, kArrowSize}),
                        "icon_arrow_left", [store] { store->previousItem(); });
    ui::sideways(previous->gameObject(),
                 ui::at({0.5f, 0}, {kit::kLeftHalf - 400, kBuyRowY}, {kArrowSize, kArrowSize}));
    engine::Button* next =
        kit::iconButton(canvas, "NextButton",
                        ui::at({1, 1}, {-kArrowSize * 0.6f, middle}, {kArrowSize, kArrowSize}),
                        "icon_arrow_right", [store] { store->nextItem(); });
    ui::sideways(next->gameObject(),
                 ui::at({0.5f, 0}, {kit::kLeftHalf + 400, kBuyRowY}, {kArrowSize, kArrowSize}));
}

// One button, three faces: "Use" and "Equipped" on the caption the kit gives
// it, and a locked theme's level beside a padlock, which hides with it.
void layoutBuyButton(engine::GameObject* canvas, StoreController* store) {
    engine::Assets& assets = canvas->engine().assets();
    store->buyImage = assets.picture("button_orange");
    store->useImage = assets.picture("button_green");
    store->BuyButton = kit::button(canvas, "BuyButton", ui::at({0.5f, 1}, {0, -1530}, {600, 180}),
                                   texts::text("store.use"), kit::Tone::Orange,
                                   [store] { store->CheckBuyButton(); });
    ui::sideways(store->BuyButton->gameObject(),
                 ui::at({0.5f, 0}, {kit::kLeftHalf, kBuyRowY}, {600, 180}));
    // A locked theme's button stays readable: it tells the player what to reach,
    // in a white caption on its darkened face.
    store->BuyButton->disabledTint = {0.6f, 0.6f, 0.6f, 1};
    store->BuyButton->disabledCaptionTint = {1, 1, 1, 1};
    store->StoreBuyImage = store->BuyButton->get<engine::UiImage>();
    store->useText = store->BuyButton->gameObject()->findChild("Text")->get<engine::TextLabel>();
    store->priceText =
        kit::text(store->BuyButton->gameObject(), "PriceText",
                  ui::corners({0, 0}, {1, 1}, {90, 16}, {-16, -16}), "", kit::Style::Button);
    store->priceText->wrap = false;
    engine::UiImage* padlock =
        ui::image(store->priceText->gameObject(), "Padlock", ui::at({0, 0.5f}, {0, 0}, {84, 84}),
                  assets.picture("icon_lock"));
    padlock->preserveAspect = true;
    padlock->raycastTarget = false;
    engine::TextLabel* hint = kit::text(canvas, "LevelHint", ui::at({0.5f, 0}, {0, 220}, {960, 70}),
                                        texts::text("store.level_hint"), kit::Style::OnDark);
    ui::sideways(hint->gameObject(), ui::at({0.5f, 0}, {kit::kLeftHalf, 110}, {900, 70}));
}

}  // namespace

void layoutStore(engine::Scene& scene) {
    engine::GameObject* canvas = kit::screenCanvas(scene);
    auto* store = scene.create("StoreController")->add<StoreController>();

    kit::backButton(canvas, [store] { store->LoadMainMenu(); });
    const StorePlayerCard card = storePlayerCard(canvas, "star_lit");
    store->profilePicture = card.avatar;
    store->PlayerName = card.name;
    store->playerMoney = card.figure;
    store->playerMoney->color = kit::kWhite;

    kit::screenHeading(canvas, texts::text("store.title"), texts::text("store.hint"));
    layoutShowcase(canvas, store);
    layoutBuyButton(canvas, store);
    scene.create("ScreenshotTaker")->add<ScreenshotTaker>();
    kit::backKey(scene, [store] { store->loadScene("MainMenu"); });
}
