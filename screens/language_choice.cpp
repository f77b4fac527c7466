#include "screens/language_choice.hpp"

#include "content/texts.hpp"
#include "platform/engine/scene.hpp"
#include "screens/game_language.hpp"
#include "screens/screen_kit.hpp"

namespace {

namespace ui = engine::ui;

// Upright the buttons stand in two columns; on a screen wider than high, too
// short for the rows of two, in three.
constexpr size_t kUprightColumns = 2;
constexpr size_t kSidewaysColumns = 3;
constexpr float kColumnWidth = 380;
constexpr float kColumnGap = 32;
constexpr float kRowPitch = 156;
constexpr float kFirstRowY = -150;
// The panel's rim either side of the columns.
constexpr float kPanelSides = 128;
// The panel's rim, ribbon and close button above the first row and below the last.
constexpr float kPanelFrame = 190;
// Beside the back arrow (150 across, its middle 112 from the corner), a little
// apart from it.
const ui::Placement kGlobePlace = ui::at({0, 1}, {282, -112}, {ui::kThumb, ui::kThumb});

engine::Vec2 panelSize(size_t languages, size_t columns) {
    const float across = static_cast<float>(columns);
    const float rows = static_cast<float>((languages + columns - 1) / columns);
    return {kPanelSides + across * kColumnWidth + (across - 1) * kColumnGap,
            kPanelFrame + rows * kRowPitch};
}

// Where the `i`th language's button stands in rows of `columns`, left to right.
ui::Placement buttonPlace(size_t i, size_t columns) {
    const float column = static_cast<float>(i % columns);
    const float middle = static_cast<float>(columns - 1) / 2;
    const float x = (column - middle) * (kColumnWidth + kColumnGap);
    const float y = kFirstRowY - kRowPitch * static_cast<float>(i / columns);
    return ui::at({0.5f, 1}, {x, y}, {kColumnWidth, ui::kThumb});
}

void layoutLanguageButtons(engine::GameObject* body, LanguageChoice* choice) {
    const std::vector<std::string_view> offered = texts::offeredLanguages();
    for (size_t i = 0; i < offered.size(); ++i) {
        const texts::Language& language = *texts::findLanguage(offered[i]);
        const bool inForce = language.code == texts::language().code;
        engine::Button* button = kit::button(
            body, "Language_" + std::string(language.code), buttonPlace(i, kUprightColumns),
            std::string(language.ownName), inForce ? kit::Tone::Green : kit::Tone::Blue,
            [choice, code = language.code] { choice->ChooseLanguage(code); });
        ui::sideways(button->gameObject(), buttonPlace(i, kSidewaysColumns));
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
    const size_t languages = texts::offeredLanguages().size();
    kit::Popup popup = kit::popup(canvas, "LanguagePopUp", panelSize(languages, kUprightColumns),
                                  texts::text("settings.language"));
    ui::sideways(popup.panel.root,
                 ui::at({0.5f, 0.5f}, {0, 0}, panelSize(languages, kSidewaysColumns)));
    choice->popUp = popup.root;
    layoutLanguageButtons(popup.panel.body, choice);
    kit::closeButton(popup.panel, [choice] { choice->CloseLanguageChoice(); });
    return choice;
}
