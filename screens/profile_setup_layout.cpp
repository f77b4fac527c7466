// The profile setup screen, laid out for a portrait phone (1080 x 1920
// canvas): a greeting, one card with the avatar carousel, the name and the
// colour choice, and a button back to the menu. On a screen wider than high the
// greeting and the button stand on the left, the card on the right.

#include "content/texts.hpp"
#include "screens/profile_setup.hpp"
#include "screens/scene_list.hpp"
#include "screens/screen_kit.hpp"
#include "screens/settings_form_layout.hpp"

namespace {

namespace ui = engine::ui;

constexpr float kCardWidth = 1000;
constexpr float kCardHeight = kProfileFormHeight + 2 * 64 + 10;
// Beside the greeting on a screen wider than high, clear of the right edge.
constexpr float kSidewaysCardX = 455;

}  // namespace

void layoutProfileSetup(engine::Scene& scene) {
    engine::GameObject* canvas = kit::screenCanvas(scene);
    auto* setup = scene.create("ProfileSetup")->add<ProfileSetup>();
    kit::backButton(canvas, [setup] { setup->LoadMainMenu(); });
    engine::TextLabel* title = kit::text(canvas, "Title", ui::at({0.5f, 1}, {0, -112}, {600, 110}),
                                         texts::text("profile.title"), kit::Style::Title);
    ui::sideways(title->gameObject(), ui::at({0.5f, 1}, {kit::kLeftHalf, -330}, {600, 110}));
    engine::TextLabel* hint = kit::text(canvas, "Hint", ui::at({0.5f, 1}, {0, -330}, {900, 150}),
                                        texts::text("profile.hint"), kit::Style::OnDark);
    ui::sideways(hint->gameObject(), ui::at({0.5f, 1}, {kit::kLeftHalf, -500}, {800, 150}));

    kit::Panel card =
        kit::panel(canvas, "ProfileCard", ui::at({0.5f, 0.5f}, {0, 40}, {kCardWidth, kCardHeight}),
                   texts::text("profile.card"));
    ui::sideways(card.root, ui::at({0.5f, 0.5f}, {kSidewaysCardX, -40}, {kCardWidth, kCardHeight}));
    layoutProfileForm(scene, card.body, setup);

    engine::Button* done = kit::button(canvas, "OKButton", ui::at({0.5f, 0}, {0, 260}, {560, 150}),
                                       texts::text("profile.done"), kit::Tone::Green,
                                       [setup] { setup->LoadMainMenu(); });
    ui::sideways(done->gameObject(), ui::at({0.5f, 0}, {kit::kLeftHalf, 200}, {560, 150}));
    kit::backKey(scene, [setup] { setup->LoadMainMenu(); });
}
