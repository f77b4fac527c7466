// The settings screen, laid out for a portrait phone (1080 x 1920 canvas):
// the back arrow and the title at the top, then two cards (the profile:
// avatar carousel, name and colour; the sound and reminder switches), the row
// of difficulty buttons and, along the bottom, the ways to the statistics
// panel and back to the menu, with a way to install the game where the device
// offers one. The statistics panel pops up over everything;
// the back key closes it, then the match options, then leaves. On a screen
// wider than high the profile card and the row stand on the left, the sound
// card and the tiers, two by two, on the right.

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "content/content.hpp"
#include "content/texts.hpp"
#include "screens/install_offer_view.hpp"
#include "screens/language_choice.hpp"
#include "screens/match_options.hpp"
#include "screens/scene_list.hpp"
#include "screens/screen_kit.hpp"
#include "screens/settings_form_layout.hpp"
#include "screens/settings_logic.hpp"
#include "screens/statistics_panel.hpp"

namespace {

namespace ui = engine::ui;

constexpr float kCardWidth = 1000;
constexpr float kCardInset = 64;  // the kit's panel body inset
constexpr float kProfileTop = -220;
// The title keeps clear of the back arrow and the language's globe beside it, and
// of the match options' button: a long word ("EINSTELLUNGEN") is drawn smaller
// rather than under them.
constexpr float kTitleWidth = 380;
constexpr float kSoundTop = -1008;
constexpr float kDifficultyHeadingY = -1518;
constexpr float kDifficultyRowY = -1636;
constexpr float kDifficultyGap = 16;
constexpr float kDifficultyCaptionSide = 30;
// The bottom row, and the line over it that says how an iPhone installs the game.
constexpr float kBottomRowY = 90;
constexpr float kRowGap = 40;
// What a caption keeps from a bottom-row button's rounded ends.
constexpr float kBottomRowCaptionSide = 40;
constexpr float kHomeScreenLineY = 187;
// On a screen wider than high: the profile card on the left with the row of
// buttons under it, the sound card and the tiers on the right, all a little
// higher, under the title; the tiers two by two.
constexpr float kSidewaysTitleY = -75;
constexpr float kSidewaysTop = -195;
constexpr float kSidewaysLeft = -460;
constexpr float kSidewaysRight = 510;
constexpr float kSidewaysRightWidth = 900;
constexpr float kSidewaysDifficultyHeadingY = -690;
constexpr float kSidewaysDifficultyRowY = -795;
constexpr float kSidewaysDifficultyRowPitch = 150;
constexpr float kSidewaysBottomRowY = 85;
constexpr float kSidewaysHomeScreenLineY = 40;

struct DifficultyChoice {
    const char* name;
    const char* caption;  // the key of its text
    kit::Tone tone;
};

// The four tiers share the row; a language with a longer word for one tier
// ("DIFFICILE") gives that button the room it needs (kit::shareRow).
std::vector<kit::RowBox> difficultyBoxes(const std::array<DifficultyChoice, 4>& choices) {
    std::vector<float> needs;
    for (const DifficultyChoice& choice : choices)
        needs.push_back(
            kit::captionNeed(texts::text(choice.caption), true, kDifficultyCaptionSide));
    return kit::rowBoxes(needs, kCardWidth, kDifficultyGap);
}
using ui::kThumb;

// A switch: a dark pill with a gold fill up to the knob. The slider is
// only drawn; a clear button laid over it takes the tap (a slider, even one
// that is not interactable, would keep the tap to itself). The pill is drawn
// small, but the button is of a thumb's size, so rows of switches stand a
// thumb apart; the first and last rows' press areas reach into the card's rim.
constexpr engine::Vec2 kSwitchSize{content::kSwitchWidth, content::kSwitchHeight};
constexpr engine::Vec2 kSwitchPressSize{content::kSwitchPressWidth, content::kSwitchPressHeight};
constexpr float kSwitchRowPitch = content::kSwitchPressHeight;
constexpr float kFirstSwitchRow = -40;
constexpr float kSoundHeight = -kFirstSwitchRow + 2 * kSwitchRowPitch + 20 + 2 * kCardInset;

engine::Slider* switchControl(engine::GameObject* row, const std::string& name,
                              std::function<void()> onClick) {
    engine::Assets& assets = row->engine().assets();
    const ui::Placement where = ui::at({1, 0.5f}, {-kSwitchSize.x / 2, 0}, kSwitchSize);
    engine::UiImage* track = ui::image(row, name + "Track", where, assets.picture("bar_back"));
    track->slice = {content::kBarSlice, content::kBarSlice, content::kBarSlice, content::kBarSlice};
    track->sliceScale = kSwitchSize.y / content::kBarHeight;
    const float radius = kSwitchSize.y / 2;
    engine::GameObject* travel = ui::element(
        track->gameObject(), "Slider", ui::corners({0, 0}, {1, 1}, {radius, 0}, {-radius, 0}));
    auto* slider = travel->add<engine::Slider>();
    slider->interactable = false;
    // The fill reaches just past the knob's middle, so the knob always hides its
    // end, and off it is hidden whole.
    constexpr float inset = content::kSwitchFillInset;
    engine::UiImage* fill = ui::image(
        travel, "Fill",
        ui::corners({0, 0}, {0, 1}, {-radius + inset, inset}, {content::kSwitchFillReach, -inset}),
        assets.picture("bar_fill"));
    fill->slice = track->slice;
    fill->sliceScale = track->sliceScale * content::kSwitchFillSliceShare;
    fill->raycastTarget = false;
    // The knob is a white man of the wooden set, so the switch belongs to the game.
    engine::UiImage* knob = ui::image(
        travel, "Handle", ui::at({0, 0.5f}, {0, 0}, {content::kSwitchKnob, content::kSwitchKnob}),
        assets.picture(content::pieceName(0, false, false)));
    knob->preserveAspect = true;
    knob->raycastTarget = false;
    slider->fillRect = fill->gameObject()->rect();
    slider->handleRect = knob->gameObject()->rect();
    engine::Button* press =
        ui::button(row, name, ui::at({1, 0.5f}, {-kSwitchSize.x / 2, 0}, kSwitchPressSize), nullptr,
                   std::move(onClick));
    press->get<engine::UiImage>()->color = {1, 1, 1, 0};
    return slider;
}

engine::Slider* switchRow(engine::GameObject* body, std::string name, float y,
                          const std::string& caption, std::function<void()> onClick) {
    engine::GameObject* row =
        ui::element(body, name + "Row", ui::corners({0, 1}, {1, 1}, {20, y - 40}, {-20, y + 40}));
    engine::TextLabel* label =
        kit::text(row, "Caption", ui::corners({0, 0}, {0.7f, 1}), caption, kit::Style::Body);
    label->horizontal = engine::HAlign::Left;
    return switchControl(row, name + "Switch", std::move(onClick));
}

void layoutSound(engine::GameObject* canvas, SettingsLogic* settings) {
    kit::Panel card =
        kit::panel(canvas, "SoundCard",
                   ui::at({0.5f, 1}, {0, kSoundTop}, {kCardWidth, kSoundHeight}, {0.5f, 1}),
                   texts::text("settings.sound"));
    ui::sideways(card.root, ui::at({0.5f, 1}, {kSidewaysRight, kSidewaysTop},
                                   {kSidewaysRightWidth, kSoundHeight}, {0.5f, 1}));
    settings->EffectsSlider = switchRow(card.body, "Effects", kFirstSwitchRow,
                                        texts::text(content::kEffectsSwitchCaption),
                                        [settings] { settings->EffectsButtonCheck(); });
    settings->MusicSlider = switchRow(card.body, "Music", kFirstSwitchRow - kSwitchRowPitch,
                                      texts::text(content::kMusicSwitchCaption),
                                      [settings] { settings->MusicButtonCheck(); });
    settings->NotificationsSlider = switchRow(
        card.body, "Notifications", kFirstSwitchRow - 2 * kSwitchRowPitch,
        texts::text("settings.reminders"), [settings] { settings->NotificationButtonCheck(); });
}

// The four tiers in a row across the screen, each in its own colour; the
// chosen one wears a gold ring (and takes no tap), the others take a tap.
void layoutDifficulty(engine::GameObject* canvas, SettingsLogic* settings) {
    engine::TextLabel* heading = kit::text(
        canvas, "DifficultyHeading", ui::at({0.5f, 1}, {0, kDifficultyHeadingY}, {kCardWidth, 70}),
        texts::text("settings.difficulty"), kit::Style::Heading);
    heading->color = kit::kCream;
    ui::sideways(heading->gameObject(),
                 ui::at({0.5f, 1}, {kSidewaysRight, kSidewaysDifficultyHeadingY},
                        {kSidewaysRightWidth, 70}));
    static constexpr std::array<DifficultyChoice, 4> kChoices = {
        {{"EasyButton", "difficulty.easy", kit::Tone::Green},
         {"MediumButton", "difficulty.medium", kit::Tone::Blue},
         {"HardButton", "difficulty.hard", kit::Tone::Orange},
         {"ExpertButton", "difficulty.expert", kit::Tone::Red}}};
    const std::vector<kit::RowBox> boxes = difficultyBoxes(kChoices);
    const float sidewaysWidth = (kSidewaysRightWidth - kDifficultyGap) / 2;
    engine::Assets& assets = canvas->engine().assets();
    for (int i = 0; i < 4; ++i) {
        const float width = boxes[static_cast<size_t>(i)].width;
        const float x = -kCardWidth / 2 + boxes[static_cast<size_t>(i)].centre();
        const int32_t level = SettingsLogic::kDifficultyLevels[i];
        engine::Button* button = kit::button(
            canvas, kChoices[i].name, ui::at({0.5f, 1}, {x, kDifficultyRowY}, {width, kThumb}),
            texts::text(kChoices[i].caption), kChoices[i].tone, [settings, level, i] {
                settings->SetDifficulty(level);
                settings->HandleButtonConditions(i);
            });
        // A quarter of the row is narrow for a long word ("SCHWER"): the caption
        // may come nearer the button's rounded ends than the kit's wide buttons.
        engine::GameObject* caption = button->gameObject()->findChild("Text");
        caption->get<engine::TextLabel>()->fontSize = 40;
        caption->rect()->offsetMin.x = kDifficultyCaptionSide;
        caption->rect()->offsetMax.x = -kDifficultyCaptionSide;
        const float sidewaysX = kSidewaysRight - kSidewaysRightWidth / 2 + sidewaysWidth / 2 +
                                static_cast<float>(i % 2) * (sidewaysWidth + kDifficultyGap);
        const float sidewaysY =
            kSidewaysDifficultyRowY - static_cast<float>(i / 2) * kSidewaysDifficultyRowPitch;
        ui::sideways(button->gameObject(),
                     ui::at({0.5f, 1}, {sidewaysX, sidewaysY}, {sidewaysWidth, kThumb}));
        button->disabledTint = {1, 1, 1, 1};
        button->disabledCaptionTint = {1, 1, 1, 1};
        engine::UiImage* ring =
            ui::image(button->gameObject(), SettingsLogic::kChosenMarkName, ui::stretch(-10),
                      assets.picture("button_ring"), kit::kGold);
        ring->slice = {content::kButtonSlice, content::kButtonSlice, content::kButtonSlice,
                       content::kButtonSlice};
        ring->sliceScale = 1.1f;
        ring->raycastTarget = false;
        ring->gameObject()->setActive(false);
        settings->DifficultyButtons[i] = button;
    }
}

// How a match plays, in a pop-up opened by the button at the upper right, which
// bears the pop-up's name beside the speed icon: the game speed (a button that
// goes round the three), the last-turn marks and the squares' numbers.
MatchOptions* layoutMatchOptions(engine::GameObject* canvas, engine::Scene& scene) {
    const std::string title = texts::text("settings.match");
    auto* options = scene.create("MatchOptions")->add<MatchOptions>();
    engine::Button* opener =
        kit::button(canvas, "MatchOptionsButton", ui::at({1, 1}, {-160, -88}, {280, kThumb}), title,
                    kit::Tone::Purple, [options] { options->OpenMatchOptions(); });
    // The caption keeps to the right of the icon.
    engine::RectTransform* caption = opener->gameObject()->findChild("Text")->rect();
    caption->offsetMin = {96, 16};
    caption->offsetMax = {-34, -16};
    ui::image(opener->gameObject(), "Icon", ui::at({0, 0.5f}, {58, 4}, {64, 64}),
              canvas->engine().assets().picture("icon_speed"))
        ->raycastTarget = false;
    kit::Popup popup = kit::popup(canvas, "MatchOptionsPopUp", {920, 830}, title);
    // On a screen wider than high the pop-up stands left of the middle, so that its
    // switches and close button lie over no caption of the sound card beside it.
    ui::sideways(popup.panel.root, ui::at({0.5f, 0.5f}, {-250, 0}, {920, 830}));
    options->popUp = popup.root;
    engine::GameObject* body = popup.panel.body;
    engine::GameObject* speedRow =
        ui::element(body, "SpeedRow", ui::corners({0, 1}, {1, 1}, {20, -200}, {-20, -70}));
    kit::text(speedRow, "Caption", ui::corners({0, 0}, {0.45f, 1}),
              texts::text("settings.game_speed"), kit::Style::Body)
        ->horizontal = engine::HAlign::Left;
    engine::Button* speed = kit::button(
        speedRow, "SpeedButton", ui::at({1, 0.5f}, {-200, 0}, {400, kThumb}),
        texts::text("speed.normal"), kit::Tone::Purple, [options] { options->SpeedButtonCheck(); });
    options->speedText = speed->gameObject()->findChild("Text")->get<engine::TextLabel>();
    options->MarkerSlider = switchRow(body, "Marker", -290, texts::text("settings.mark_last_turns"),
                                      [options] { options->MarkerButtonCheck(); });
    options->NumbersSlider =
        switchRow(body, "Numbers", -430, texts::text("settings.square_numbers"),
                  [options] { options->NumbersButtonCheck(); });
    kit::button(body, "MatchOptionsDoneButton", ui::at({0.5f, 0}, {0, 90}, {400, kThumb}),
                texts::text("settings.done"), kit::Tone::Green,
                [options] { options->CloseMatchOptions(); });
    kit::closeButton(popup.panel, [options] { options->CloseMatchOptions(); });
    return options;
}

// The captions of the bottom row, left to right: STATISTICS, INSTALL where the
// browser offers it, DONE.
std::vector<std::string> bottomRowCaptions(int count) {
    if (count == 3)
        return {texts::text("settings.statistics"), texts::text("settings.install"),
                texts::text("settings.done")};
    return {texts::text("settings.statistics"), texts::text("settings.done")};
}

// The i-th of `count` buttons spread over the card's width along the bottom, a
// longer word taking more of the row (kit::shareRow); on a screen wider than
// high, under the profile card.
ui::Placement bottomRowPlace(int i, int count, bool sideways = false) {
    std::vector<float> needs;
    for (const std::string& caption : bottomRowCaptions(count))
        needs.push_back(kit::captionNeed(caption, true, kBottomRowCaptionSide));
    const kit::RowBox box = kit::rowBoxes(needs, kCardWidth, kRowGap)[static_cast<size_t>(i)];
    const float x = (sideways ? kSidewaysLeft : 0) - kCardWidth / 2 + box.centre();
    return ui::at({0.5f, 0}, {x, sideways ? kSidewaysBottomRowY : kBottomRowY},
                  {box.width, kThumb});
}

// STATISTICS and DONE, with INSTALL between them where the browser offers its
// prompt; the line of how to add the game on an iPhone stands over the row.
void layoutBottomRow(engine::Scene& scene, engine::GameObject* canvas, SettingsLogic* settings,
                     StatsController* stats) {
    engine::Button* statistics = kit::button(canvas, "StatisticsButton", bottomRowPlace(0, 2),
                                             texts::text("settings.statistics"), kit::Tone::Blue,
                                             [stats] { openStatisticsPanel(stats); });
    auto* offer = scene.create("InstallOfferView")->add<InstallOfferView>();
    engine::Button* install =
        kit::button(canvas, "InstallButton", bottomRowPlace(1, 3), texts::text("settings.install"),
                    kit::Tone::Purple, [offer] { offer->InstallButtonCheck(); });
    engine::Button* done =
        kit::button(canvas, "OKButton", bottomRowPlace(1, 2), texts::text("settings.done"),
                    kit::Tone::Green, [settings] { settings->LoadMainMenu(); });
    offer->installButton = install->gameObject();
    offer->installButton->setActive(false);
    offer->homeScreenLine = kit::text(canvas, "HomeScreenLine",
                                      ui::at({0.5f, 0}, {0, kHomeScreenLineY}, {kCardWidth, 40}),
                                      texts::text("settings.install_steps"), kit::Style::OnDark)
                                ->gameObject();
    ui::sideways(
        offer->homeScreenLine,
        ui::at({0.5f, 0}, {kSidewaysRight, kSidewaysHomeScreenLineY}, {kSidewaysRightWidth, 40}));
    offer->homeScreenLine->setActive(false);
    offer->arrangeRow = [statistics, install, done](bool withButton) {
        const int count = withButton ? 3 : 2;
        const bool sideways = done->engine().screenIsSideways();
        ui::place(*statistics->gameObject()->rect(), bottomRowPlace(0, count, sideways));
        ui::place(*install->gameObject()->rect(), bottomRowPlace(1, 3, sideways));
        ui::place(*done->gameObject()->rect(), bottomRowPlace(count - 1, count, sideways));
    };
}

}  // namespace

void layoutSettings(engine::Scene& scene) {
    engine::GameObject* canvas = kit::screenCanvas(scene);
    auto* settings = scene.create("SettingsLogic")->add<SettingsLogic>();
    kit::backButton(canvas, [settings] { settings->LoadMainMenu(); });
    engine::TextLabel* title =
        kit::text(canvas, "Title", ui::at({0.5f, 1}, {0, -112}, {kTitleWidth, 110}),
                  texts::text("settings.title"), kit::Style::Title);
    ui::sideways(title->gameObject(), ui::at({0.5f, 1}, {0, kSidewaysTitleY}, {kTitleWidth, 110}));

    kit::Panel profile =
        kit::panel(canvas, "ProfileCard",
                   ui::at({0.5f, 1}, {0, kProfileTop},
                          {kCardWidth, kProfileFormHeight + 2 * kCardInset}, {0.5f, 1}),
                   texts::text("profile.card"));
    ui::sideways(profile.root,
                 ui::at({0.5f, 1}, {kSidewaysLeft, kSidewaysTop},
                        {kCardWidth, kProfileFormHeight + 2 * kCardInset}, {0.5f, 1}));
    layoutProfileForm(scene, profile.body, settings);
    layoutSound(canvas, settings);
    layoutDifficulty(canvas, settings);

    StatsController* stats = buildStatisticsPanel(canvas);
    layoutBottomRow(scene, canvas, settings, stats);
    LanguageChoice* language = layoutLanguageChoice(scene, canvas);
    language->reopenScreen = [settings] { settings->OpenAgain(); };
    MatchOptions* options = layoutMatchOptions(canvas, scene);
    // The pop-up goes last among the canvas's children, so it covers the row and
    // the match options' button too.
    statisticsPanelRoot(stats)->setAsLastSibling();
    language->popUp->setAsLastSibling();

    engine::BackSteps* back = kit::backKey(scene, [settings] { settings->LoadMainMenu(); });
    back->panel(statisticsPanelRoot(stats), [stats] { closeStatisticsPanel(stats); });
    back->panel(options->popUp, [options] { options->CloseMatchOptions(); });
    back->panel(language->popUp, [language] { language->CloseLanguageChoice(); });
}
