#include "screens/language_choice.hpp"

#include "content/texts.hpp"
#include "platform/engine/scene.hpp"
#include "screens/game_language.hpp"
#include "screens/screen_kit.hpp"

namespace {

namespace ui = engine::ui;

// Two columns of buttons, as many rows as there are languages.
constexpr float kColumnWidth = 380;
constexpr float kColumnGap = 32;
constexpr float kRowPitch = 156;
constexpr float kFirstRowY = -150;
constexpr float kPanelWidth = 920;
// The panel's rim, ribbon and close button above the first row and below the last.
constexpr float kPanelFrame = 190;
// Beside the back arrow (150 across, its middle 112 from the corner), a little
// apart from it.
const ui::Placement kGlobePlace = ui::at({0, 1}, {282, -112}, {ui::kThumb, ui::kThumb});

engine::Vec2 panelSize(size_t languages) {
    const float rows = static_cast<float>((languages + 1) / 2);
    return {kPanelWidth, kPanelFrame + rows * kRowPitch};
}

void layoutLanguageButtons(engine::GameObject* body, LanguageChoice* choice) {
    const std::vector<std::string_view> offered = texts::offeredLanguages();
    for (size_t i = 0; i < offered.size(); ++i) {
        const texts::Language& language = *texts::findLanguage(offered[i]);
        const float x = (i % 2 == 0 ? -1.0f : 1.0f) * (kColumnWidth + kColumnGap) / 2;
        const float y = kFirstRowY - kRowPitch * static_cast<float>(i / 2);
        const bool inForce = language.code == texts::language().code;
        engine::Button* button =
            kit::button(body, "Language_" + std::string(language.code),
                        ui::at({0.5f, 1}, {x, y}, {kColumnWidth, ui::kThumb}),
                        std::string(language.ownName), inForce ? kit::Tone::Green : kit::Tone::Blue,
                        [choice, code = language.code] { choice->ChooseLanguage(code); });
        // A long name ("Bahasa Indonesia") takes two lines rather than a smaller size.
        engine::TextLabel* name = button->gameObject()->findChild("Text")->get<engine::TextLabel>();
        name->fontSize = 44;
        name->wrap = true;
    }
}

}  // namespace

void LanguageChoice::OpenLanguageChoice() {
    kit::setShown(popUp, true);
}

void LanguageChoice::CloseLanguageChoice() {
    kit::setShown(popUp, false);
}

void LanguageChoice::ChooseLanguage(std::string_view code) {
    const bool changed = code != texts::language().code;
    choosePlayerLanguage(code);
    CloseLanguageChoice();
    if (changed && reopenScreen) reopenScreen();
}

LanguageChoice* layoutLanguageChoice(engine::Scene& scene, engine::GameObject* canvas) {
    auto* choice = scene.create("LanguageChoice")->add<LanguageChoice>();
    kit::iconButton(canvas, "LanguageButton", kGlobePlace, "icon_globe",
                    [choice] { choice->OpenLanguageChoice(); });
    kit::Popup popup =
        kit::popup(canvas, "LanguagePopUp", panelSize(texts::offeredLanguages().size()),
                   texts::text("settings.language"));
    choice->popUp = popup.root;
    layoutLanguageButtons(popup.panel.body, choice);
    kit::closeButton(popup.panel, [choice] { choice->CloseLanguageChoice(); });
    return choice;
}
