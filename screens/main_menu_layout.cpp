// The main menu screen, laid out for a portrait phone (1080 x 1920 canvas):
// the player's card at the top (avatar, name, level and level bar), the game's
// title, the new-match panel (or, in its place, the unfinished-match warning),
// a row of ways to the other screens, and the pop-ups: difficulty choice, help,
// rating prompt and, on a canvas above everything, the privacy consent panel;
// the back key closes them. On a screen wider than high the player's card and
// the title stand on the left, the new-match panel and the ways on the right.

#include <string>
#include <vector>

#include "content/content.hpp"
#include "content/texts.hpp"
#include "screens/main_menu_controller.hpp"
#include "screens/privacy_policy.hpp"
#include "screens/scene_list.hpp"
#include "screens/screen_kit.hpp"
#include "screens/screenshot_taker.hpp"
#include "screens/statistics_panel.hpp"
#include "screens/two_player_setup.hpp"
#include "screens/version_displayer.hpp"

namespace {

namespace ui = engine::ui;

// On a screen wider than high the player's card is wider than the other
// screens' and keeps clear of the left edge.
constexpr float kLeftHalf = -450;
using kit::kRightHalf;
constexpr float kSidewaysNewGameX = 500;
constexpr float kSidewaysNewGameWidth = 880;
// The row of the two ways in on its side, the gap between them included.
constexpr float kSidewaysWaysRow = 750;
constexpr float kSidewaysWaysGap = 20;

// Used for the policy link's text on the consent panel.
constexpr engine::Color kLinkBlue{0.16f, 0.45f, 0.78f, 1};

void layoutPlayerCard(engine::GameObject* canvas, MainMenuController* menu) {
    kit::Panel card =
        kit::panel(canvas, "PlayerCard", ui::at({0.5f, 1}, {0, -40}, {1000, 330}, {0.5f, 1}));
    ui::sideways(card.root, ui::at({0.5f, 1}, {kLeftHalf, -40}, {1000, 330}, {0.5f, 1}));
    engine::Button* avatar =
        ui::button(card.body, "AvatarButton", ui::at({0, 0.5f}, {110, 0}, {220, 220}), nullptr,
                   [menu] { menu->OpenProfileSetup(); });
    menu->profilePicture = avatar->get<engine::UiImage>();
    menu->profilePicture->preserveAspect = true;
    menu->playerName =
        kit::text(card.body, "PlayerName", ui::at({0, 1}, {260, -20}, {440, 80}, {0, 1}), "",
                  kit::Style::Heading);
    menu->playerName->horizontal = engine::HAlign::Left;
    menu->playerName->wrap = false;
    kit::text(card.body, "LevelCaption", ui::at({1, 1}, {-10, 0}, {200, 50}, {1, 1}),
              texts::text("menu.level"), kit::Style::Caption)
        ->horizontal = engine::HAlign::Right;
    menu->LevelText =
        kit::text(card.body, "LevelText", ui::at({1, 1}, {-10, -62}, {200, 100}, {1, 1}), "1",
                  kit::Style::Number);
    menu->LevelText->horizontal = engine::HAlign::Right;
    menu->LevelText->wrap = false;
    engine::Assets& assets = canvas->engine().assets();
    engine::UiImage* bar =
        ui::image(card.body, "LevelBar", ui::at({0, 0}, {260, 30}, {380, 56}, {0, 0}),
                  assets.picture("bar_back"));
    bar->slice = {content::kBarSlice, content::kBarSlice, content::kBarSlice, content::kBarSlice};
    bar->raycastTarget = false;
    menu->LevelProgess =
        ui::image(bar->gameObject(), "LevelProgess", ui::stretch(), assets.picture("bar_fill"));
    menu->LevelProgess->raycastTarget = false;
    menu->LevelProgess->fillAmount = 0;
}

void layoutTitle(engine::GameObject* canvas) {
    // Small enough to leave room under it for REVIEW A GAME.
    engine::UiImage* logo = ui::image(canvas, "Logo", ui::at({0.5f, 1}, {0, -700}, {200, 200}),
                                      canvas->engine().assets().picture("store_0"));
    logo->preserveAspect = true;
    logo->raycastTarget = false;
    ui::sideways(logo->gameObject(), ui::at({0.5f, 1}, {kLeftHalf, -540}, {240, 240}));
    engine::TextLabel* title = kit::text(canvas, "Title", ui::at({0.5f, 1}, {0, -480}, {1000, 140}),
                                         texts::text("menu.title"), kit::Style::Number);
    ui::sideways(title->gameObject(), ui::at({0.5f, 1}, {kLeftHalf, -760}, {900, 140}));
    // No wider than the banners of the menu's pop-ups, which cover it.
    title->fontSize = 104;
    title->color = kit::kCream;
}

void layoutNewGame(engine::GameObject* canvas, MainMenuController* menu) {
    kit::Panel newGame =
        kit::panel(canvas, "NewGameContent", ui::at({0.5f, 0.5f}, {0, -220}, {1000, 420}));
    menu->newGameBetContent = newGame.root;
    // On its side it keeps clear of the player's card and of the screen's edge.
    ui::sideways(newGame.root, ui::at({0.5f, 1}, {kSidewaysNewGameX, -40},
                                      {kSidewaysNewGameWidth, 420}, {0.5f, 1}));
    kit::text(newGame.body, "Hint", ui::at({0.5f, 1}, {0, -40}, {700, 80}),
              texts::text("menu.ready"), kit::Style::Heading);
    // On its side a little lower, clear of the close button of a pop-up over it.
    engine::Button* play = kit::button(
        newGame.body, "PlayButton", ui::at({0.5f, 0}, {-225, 85}, {420, 160}),
        texts::text("menu.play"), kit::Tone::Green, [menu] { menu->PlayButtonCheck(); });

    engine::Button* two = kit::button(
        newGame.body, "TwoPlayersButton", ui::at({0.5f, 0}, {225, 85}, {420, 160}),
        texts::text("menu.two_players"), kit::Tone::Blue, [menu] { menu->OpenTwoPlayers(); });
    // On its side the card is narrower: the two ways in share its row by their words.
    const std::vector<kit::RowBox> ways =
        kit::rowBoxes({kit::captionNeed(texts::text("menu.play"), true, 40),
                       kit::captionNeed(texts::text("menu.two_players"), true, 40)},
                      kSidewaysWaysRow, kSidewaysWaysGap);
    ui::sideways(
        play->gameObject(),
        ui::at({0.5f, 0}, {-kSidewaysWaysRow / 2 + ways[0].centre(), 65}, {ways[0].width, 140}));
    ui::sideways(
        two->gameObject(),
        ui::at({0.5f, 0}, {-kSidewaysWaysRow / 2 + ways[1].centre(), 65}, {ways[1].width, 140}));

    kit::Panel warning =
        kit::panel(canvas, "PreviousGameWarning", ui::at({0.5f, 0.5f}, {0, -220}, {900, 440}),
                   texts::text("menu.unfinished.title"));
    menu->previousGameWarning = warning.root;
    // Low enough for its ribbon to stay on the screen.
    ui::sideways(warning.root, ui::at({0.5f, 1}, {kRightHalf, -95}, {900, 440}, {0.5f, 1}));
    // Clear of the close button on the panel's corner.
    kit::text(warning.body, "Message", ui::at({0.5f, 1}, {-20, -90}, {680, 150}),
              texts::text("menu.unfinished.message"), kit::Style::Body);
    kit::button(warning.body, "ContinueButton", ui::at({0.5f, 0}, {-190, 70}, {340, 140}),
                texts::text("menu.unfinished.continue"), kit::Tone::Green,
                [menu] { menu->ContinuePreviousGame(); });
    kit::button(warning.body, "GiveUpButton", ui::at({0.5f, 0}, {190, 70}, {340, 140}),
                texts::text("menu.unfinished.give_up"), kit::Tone::Red,
                [menu] { menu->StartNewGame(); });
    kit::closeButton(warning, [menu] { menu->CloseWarning(); });
}

// The ways to the other screens, along the bottom; on a screen wider than high
// under the new-match panel, and the gear under the title.
void layoutScreenButtons(engine::GameObject* canvas, MainMenuController* menu) {
    struct Way {
        const char* name;
        const char* caption;  // the key of its text
        kit::Tone tone;
        engine::Vec2 spot;
        void (MainMenuController::*open)();
    };
    static constexpr Way kWays[] = {
        {"DailyRewardButton",
         "menu.daily_gift",
         kit::Tone::Orange,
         {-250, 420},
         &MainMenuController::ChangeToDailyRewardScene},
        {"StoreButton",
         "menu.boards",
         kit::Tone::Purple,
         {250, 420},
         &MainMenuController::ChangeToStoreScene},
        {"StatisticsButton",
         "menu.statistics",
         kit::Tone::Blue,
         {-250, 240},
         &MainMenuController::OpenStatistics},
        {"HelpButton",
         "menu.how_to_play",
         kit::Tone::Blue,
         {250, 240},
         &MainMenuController::HelpButtonCheck},
    };
    constexpr engine::Vec2 kWaySize{460, 150};
    constexpr engine::Vec2 kSidewaysWaySize{440, 150};
    constexpr float kSidewaysWaysRise = 40;
    for (const Way& way : kWays) {
        engine::Button* button = kit::button(
            canvas, way.name, ui::at({0.5f, 0}, way.spot, kWaySize), texts::text(way.caption),
            way.tone, [menu, open = way.open] { (menu->*open)(); });
        const engine::Vec2 sideways{kRightHalf + (way.spot.x < 0 ? -232.0f : 232.0f),
                                    way.spot.y + kSidewaysWaysRise};
        ui::sideways(button->gameObject(), ui::at({0.5f, 0}, sideways, kSidewaysWaySize));
    }
    engine::Button* gear =
        kit::iconButton(canvas, "SettingsButton", ui::at({0.5f, 0}, {0, 90}, {140, 140}),
                        "icon_gear", [menu] { menu->ChangeToSettingsScene(); });
    ui::sideways(gear->gameObject(), ui::at({0.5f, 0}, {kLeftHalf - 250, 110}, {140, 140}));
}

// REVIEW A GAME between the title's picture and the new-match panel; on its side
// beside the gear, under the title.
void layoutReviewAGame(engine::GameObject* canvas, MainMenuController* menu) {
    engine::Button* review =
        kit::button(canvas, "ReviewAGameButton", ui::at({0.5f, 0.5f}, {0, 78}, {600, 140}),
                    texts::text("paste.review_a_game"), kit::Tone::Purple,
                    [menu] { menu->ReviewPastedGame(); });
    ui::sideways(review->gameObject(), ui::at({0.5f, 0}, {kLeftHalf + 110, 110}, {520, 140}));
    menu->reviewAGameButton = review->gameObject();

    kit::Popup problem = kit::popup(canvas, "PasteProblem", {860, 620}, texts::text("paste.title"));
    menu->pasteProblem = problem.root;
    menu->pasteProblemText =
        kit::text(problem.panel.body, "Message", ui::at({0.5f, 1}, {0, -220}, {740, 240}), "",
                  kit::Style::Body);
    kit::button(problem.panel.body, "PasteOkButton", ui::at({0.5f, 0}, {0, 90}, {400, 140}),
                texts::text("paste.ok"), kit::Tone::Green, [menu] { menu->ClosePasteProblem(); });
    kit::closeButton(problem.panel, [menu] { menu->ClosePasteProblem(); });
}

void layoutDifficultyChoice(engine::GameObject* canvas, MainMenuController* menu) {
    kit::Popup choice =
        kit::popup(canvas, "DifficultyPopUp", {880, 980}, texts::text("menu.difficulty"));
    // On a screen wider than high the four choices stand two by two.
    ui::sideways(choice.panel.root, ui::at({0.5f, 0.5f}, {0, 0}, {1300, 640}));
    menu->DifficultyPopUp = choice.root;
    struct Choice {
        const char* name;
        const char* caption;
        kit::Tone tone;
    };
    static constexpr Choice kChoices[] = {{"EasyButton", "difficulty.easy", kit::Tone::Green},
                                          {"MediumButton", "difficulty.medium", kit::Tone::Blue},
                                          {"HardButton", "difficulty.hard", kit::Tone::Orange},
                                          {"ExpertButton", "difficulty.expert", kit::Tone::Red}};
    for (size_t i = 0; i < MainMenuController::kDifficultyChoices.size(); ++i) {
        const int32_t level = MainMenuController::kDifficultyChoices[i];
        const float y = -150 - 200 * static_cast<float>(i);
        engine::Button* button =
            kit::button(choice.panel.body, kChoices[i].name, ui::at({0.5f, 1}, {0, y}, {560, 160}),
                        texts::text(kChoices[i].caption), kChoices[i].tone,
                        [menu, level] { menu->SetDifficultyFirstTime(level); });
        const engine::Vec2 sideways{i % 2 == 0 ? -300.0f : 300.0f, i < 2 ? -150.0f : -350.0f};
        ui::sideways(button->gameObject(), ui::at({0.5f, 1}, sideways, {560, 160}));
    }
    kit::closeButton(choice.panel, [menu] { menu->CloseDifficultyPopUp(); });
}

void layoutHelp(engine::GameObject* canvas, MainMenuController* menu) {
    // Taller than the English needs, for the languages that take more words to say it;
    // the text stands in the middle of the room.
    kit::Popup help = kit::popup(canvas, "HelpPopUp", {920, 1400}, texts::text("help.title"));
    // On its side the panel keeps below the new-match card's hint, which a longer
    // wording fills from end to end, so its close button hides none of it; it
    // takes the width it gives up in height.
    ui::sideways(help.panel.root, ui::at({0.5f, 0.5f}, {0, -100}, {1880, 860}));
    menu->helpPopUp = help.root;
    engine::TextLabel* rules =
        kit::text(help.panel.body, "HelpText", ui::corners({0, 0}, {1, 1}, {20, 40}, {-20, -120}),
                  texts::text("help.text"), kit::Style::Body);
    ui::sideways(rules->gameObject(), ui::corners({0, 0}, {1, 1}, {20, 10}, {-20, -90}));
    kit::closeButton(help.panel, [menu] { menu->CloseHelpPopUp(); });
}

void layoutRatingPrompt(engine::GameObject* canvas, MainMenuController* menu) {
    kit::Popup prompt =
        kit::popup(canvas, "FeedbackPrompt", {900, 980}, texts::text("feedback.title"));
    menu->feedbackPrompt = prompt.root;
    kit::text(prompt.panel.body, "Message", ui::at({0.5f, 1}, {0, -200}, {760, 180}),
              texts::text("feedback.message"), kit::Style::Body);
    kit::button(prompt.panel.body, "RateNowButton", ui::at({0.5f, 0}, {0, 420}, {560, 150}),
                texts::text("feedback.rate_now"), kit::Tone::Green,
                [menu] { menu->GiveFeedbackNow(); });
    kit::button(prompt.panel.body, "LaterButton", ui::at({0.5f, 0}, {0, 250}, {560, 150}),
                texts::text("feedback.later"), kit::Tone::Blue,
                [menu] { menu->GiveFeedbackLater(); });
    kit::button(prompt.panel.body, "NeverButton", ui::at({0.5f, 0}, {0, 80}, {560, 150}),
                texts::text("feedback.never"), kit::Tone::Grey,
                [menu] { menu->NeverGiveFeedback(); });
}

// Above every other panel of the menu, so it is answered first.
engine::GameObject* layoutPrivacyConsent(engine::Scene& scene) {
    engine::GameObject* canvas = scene.createCanvas("ConsentCanvas", 10);
    canvas->get<engine::Canvas>()->turnsSideways = true;
    auto* policy = scene.create("PrivacyPolicy")->add<PrivacyPolicy>();
    kit::Popup consent =
        kit::popup(canvas, "PrivacyPolicyScreen", {920, 1080}, texts::text("privacy.title"));
    ui::sideways(consent.panel.root, ui::at({0.5f, 0.5f}, {0, 0}, {1300, 900}));
    policy->PrivacyPolicyScreen = consent.root;
    engine::GameObject* panelRoot = consent.root;
    engine::TextLabel* message =
        kit::text(consent.panel.body, "Message", ui::at({0.5f, 1}, {0, -260}, {780, 300}),
                  texts::text("privacy.message"), kit::Style::Body);
    ui::sideways(message->gameObject(), ui::at({0.5f, 1}, {0, -230}, {1080, 240}));
    engine::Button* link =
        ui::button(consent.panel.body, "PolicyLinkButton", ui::at({0.5f, 0}, {0, 440}, {600, 140}),
                   nullptr, [policy] { policy->OnPolicyWebsite(); });
    ui::sideways(link->gameObject(), ui::at({0.5f, 0}, {0, 290}, {600, 140}));
    link->get<engine::UiImage>()->color = {1, 1, 1, 0};
    kit::text(link->gameObject(), "Text", ui::stretch(), texts::text("privacy.policy_link"),
              kit::Style::Body)
        ->color = kLinkBlue;
    kit::button(consent.panel.body, "AcceptButton", ui::at({0.5f, 0}, {-190, 120}, {340, 150}),
                texts::text("privacy.accept"), kit::Tone::Green, [policy, panelRoot] {
                    policy->OnPolicyAccepted();
                    panelRoot->setActive(false);
                });
    kit::button(consent.panel.body, "DeclineButton", ui::at({0.5f, 0}, {190, 120}, {340, 150}),
                texts::text("privacy.decline"), kit::Tone::Grey, [policy, panelRoot] {
                    policy->OnPolicyDeclined();
                    panelRoot->setActive(false);
                });
    return panelRoot;
}

void layoutCorner(engine::Scene& scene, engine::GameObject* canvas) {
    engine::TextLabel* version = kit::text(
        canvas, "Version", ui::at({1, 0}, {-30, 30}, {300, 50}, {1, 0}), "", kit::Style::Caption);
    version->horizontal = engine::HAlign::Right;
    version->color = kit::kCream;
    version->gameObject()->add<VersionDisplayer>();
    scene.create("ScreenshotTaker")->add<ScreenshotTaker>();
}

// The back key closes the panels from the top down, as their own controls do;
// the rating prompt, which has no close control, takes it for "later". Put
// away unanswered, the consent panel asks again at the next launch. With no
// panel open the back key quits.
void bindBackKey(engine::Scene& scene, MainMenuController* menu, engine::GameObject* consent) {
    engine::BackSteps* back = kit::backKey(scene);
    back->panel(consent, [consent] { consent->setActive(false); });
    back->panel(menu->pasteProblem, [menu] { menu->ClosePasteProblem(); });
    back->panel(menu->feedbackPrompt, [menu] { menu->GiveFeedbackLater(); });
    back->panel(menu->twoPlayersPopUp, [menu] { kit::setShown(menu->twoPlayersPopUp, false); });
    back->panel(menu->statisticsPanel, [menu] { kit::setShown(menu->statisticsPanel, false); });
    back->panel(menu->helpPopUp, [menu] { menu->CloseHelpPopUp(); });
    back->panel(menu->DifficultyPopUp, [menu] { menu->CloseDifficultyPopUp(); });
    back->panel(menu->previousGameWarning, [menu] { menu->CloseWarning(); });
}

}  // namespace

void layoutMainMenu(engine::Scene& scene) {
    engine::GameObject* canvas = kit::screenCanvas(scene);
    auto* menu = scene.create("MainMenuController")->add<MainMenuController>();
    layoutPlayerCard(canvas, menu);
    layoutTitle(canvas);
    layoutNewGame(canvas, menu);
    layoutScreenButtons(canvas, menu);
    layoutReviewAGame(canvas, menu);
    layoutCorner(scene, canvas);
    layoutDifficultyChoice(canvas, menu);
    layoutHelp(canvas, menu);
    menu->statisticsPanel = statisticsPanelRoot(buildStatisticsPanel(canvas));
    menu->twoPlayerSetup = buildTwoPlayerSetup(canvas);
    menu->twoPlayersPopUp = twoPlayerSetupRoot(menu->twoPlayerSetup);
    layoutRatingPrompt(canvas, menu);
    engine::GameObject* consent = layoutPrivacyConsent(scene);
    bindBackKey(scene, menu, consent);
}
