// The profile setup screen, laid out for a portrait phone (1080 x 1920
// canvas): a greeting, one card with the avatar carousel, the name and the
// colour choice, and a button back to the menu.

#include "content/texts.hpp"
#include "screens/profile_setup.hpp"
#include "screens/scene_list.hpp"
#include "screens/screen_kit.hpp"
#include "screens/settings_form_layout.hpp"

namespace {

namespace ui = engine::ui;

constexpr float kCardWidth = 1000;
constexpr float kCardHeight = kProfileFormHeight + 2 * 64 + 10;

}  // namespace

void layoutProfileSetup(engine::Scene& scene) {
    engine::GameObject* canvas = kit::screenCanvas(scene);
    auto* setup = scene.create("ProfileSetup")->add<ProfileSetup>();
    kit::backButton(canvas, [setup] { setup->LoadMainMenu(); });
    kit::text(canvas, "Title", ui::at({0.5f, 1}, {0, -112}, {600, 110}),
              texts::text("profile.title"), kit::Style::Title);
    kit::text(canvas, "Hint", ui::at({0.5f, 1}, {0, -330}, {900, 150}), texts::text("profile.hint"),
              kit::Style::OnDark);

    kit::Panel card =
        kit::panel(canvas, "ProfileCard", ui::at({0.5f, 0.5f}, {0, 40}, {kCardWidth, kCardHeight}),
                   texts::text("profile.card"));
    layoutProfileForm(scene, card.body, setup);

    kit::button(canvas, "OKButton", ui::at({0.5f, 0}, {0, 260}, {560, 150}),
                texts::text("profile.done"), kit::Tone::Green, [setup] { setup->LoadMainMenu(); });
    kit::backKey(scene, [setup] { setup->LoadMainMenu(); });
}
