#include "match/game_scene.hpp"

#include <string>

#include "content/content.hpp"
#include "content/texts.hpp"
#include "match/board_message.hpp"
#include "match/game_logic.hpp"
#include "match/last_turn_marks.hpp"
#include "match/move_list_panel.hpp"
#include "match/pause_menu_controller.hpp"
#include "match/removed_stone_highlight.hpp"
#include "platform/engine/back_steps.hpp"
#include "platform/engine/engine.hpp"
#include "services/ad_reward_controller.hpp"

using engine::Button;
using engine::Color;
using engine::GameObject;
using engine::TextLabel;
using engine::UiImage;
using engine::Vec2;
namespace ui = engine::ui;

namespace {

constexpr int kThemeCount = 4;
constexpr int kStarCount = 5;

constexpr Color rgb(unsigned hex, float alpha = 1) {
    return {static_cast<float>((hex >> 16) & 0xFF) / 255.0f,
            static_cast<float>((hex >> 8) & 0xFF) / 255.0f, static_cast<float>(hex & 0xFF) / 255.0f,
            alpha};
}

constexpr Color kCream = rgb(0xFFF3DC);
constexpr Color kChocolate = rgb(0x4A2A18);
constexpr Color kGold = rgb(0xFFC83D);
constexpr Color kShade = rgb(0x1A0E08, 0.62f);
using ui::kThumb;
constexpr Vec2 kButtonSize{600, kThumb};
// A caption's room inside its button: the ends are rounded.
constexpr float kCaptionSide = 32;
constexpr float kCaptionSideShare = 0.15f;
constexpr float kCaptionInset = 8;
// UNDO is a fat pill beside the player's bar, wide enough for "WATCH" when the
// undos have run out, and for the longer words of other languages ("ZURÜCK");
// its words keep clear of its rounded ends.
constexpr Vec2 kUndoSize{240, 176};
constexpr float kUndoTextWidth = kUndoSize.x - 2 * 30;

// Where the player's bar lies, along the bottom beside UNDO.
ui::Placement playerBarPlace() {
    return ui::at({0.5f, 0}, {-112, 125}, {776, 190});
}

// Builds the screen's objects with the assets at hand; each part of the screen is
// one function so the layout reads top to bottom like the screen.
class GameSceneBuilder {
  public:
    GameSceneBuilder(engine::Scene& scene, GameLogic& logic)
        : scene_(scene), logic_(logic), assets_(scene.engine().assets()) {}

    void build() {
        buildWorld();
        buildTemplates();
        canvas_ = scene_.createCanvas("Canvas");
        buildOpponentBar();
        buildPlayerBar();
        buildMoveList();
        buildPausePanel();
        buildDrawPanels();
        buildSurrenderConfirm();
        buildRewardedPrompt();
        buildBoardMessage();
        buildResultPanel();
        buildBackSteps();
    }

  private:
    const Image* picture(const std::string& name) const { return assets_.picture(name); }

    void buildWorld() {
        logic_.cam = scene_.createCamera("Main Camera", 7.4f, {0, 0, -10});
        logic_.cam->background = rgb(0x2B1A10);
        GameObject* background = scene_.create("Background");
        auto* backdrop = background->add<engine::Sprite>();
        backdrop->picture = picture("background_match");
        backdrop->size = {content::kBackgroundWorldWidth, content::kBackgroundWorldHeight};
        backdrop->order = -10;
        logic_.backgroundImage = background;

        auto* board = scene_.create("Board")->add<engine::Sprite>();
        board->size = {content::kBoardWorldSize, content::kBoardWorldSize};
        board->order = -5;
        logic_.boardRenderer = board;
        for (int theme = 0; theme < kThemeCount; ++theme)
            logic_.boardSprite.push_back(picture(content::boardName(theme)));
        board->picture = logic_.boardSprite.front();
    }

    GameObject* spriteTemplate(const std::string& name, const std::string& pictureName, float size,
                               int order) {
        GameObject* object = scene_.createTemplate(name);
        auto* sprite = object->add<engine::Sprite>();
        sprite->picture = picture(pictureName);
        sprite->size = {size, size};
        sprite->order = order;
        return object;
    }

    void buildTemplates() {
        for (int theme = 0; theme < kThemeCount; ++theme) {
            const std::string n = std::to_string(theme);
            const auto piece = [&](const char* name, bool black, bool king) {
                return spriteTemplate(name + n, content::pieceName(theme, black, king), 0.92f, 0);
            };
            logic_.whiteMan.push_back(piece("WhiteMan", false, false));
            logic_.blackMan.push_back(piece("BlackMan", true, false));
            logic_.whiteKing.push_back(piece("WhiteKing", false, true));
            logic_.blackKing.push_back(piece("BlackKing", true, true));
        }
        // Square highlights lie under the pieces; the capture glow over them.
        logic_.glowEffect = spriteTemplate("Glow", "highlight_square", 1.0f, -1);
        logic_.removedStoneHighlight =
            spriteTemplate("RemovedStoneGlow", "highlight_capture", 1.35f, 40);
        logic_.removedStoneHighlight->add<RemovedStoneHighlight>();
        buildBoardFeedback();

        // The side areas just above and below the board.
        logic_.houseLeftX = -3.4f;
        logic_.houseRightX = 3.4f;
        logic_.pHouseBotY = -5.0f;
        logic_.pHouseTopY = -4.65f;
        logic_.oHouseBotY = 4.65f;
        logic_.oHouseTopY = 5.0f;

        GameObject* controller = logic_.gameObject();
        controller->add<engine::SoundPlayer>();
        logic_.moveSound = assets_.sound("step");
        logic_.pickSound = assets_.sound("pick");
        logic_.jumpSound = assets_.sound("jump");
        logic_.winSound = assets_.sound("win");
        logic_.loseSound = assets_.sound("lose");
    }

    // The selected piece's ring over the pieces, the must-capture glow, and the last
    // turns' marks under everything else on the board: the computer's warm, the
    // human's cool.
    void buildBoardFeedback() {
        logic_.squareGlow = picture("highlight_square");
        logic_.mustCaptureGlow = picture("highlight_must_capture");
        auto* ring = scene_.create("SelectionRing")->add<engine::Sprite>();
        ring->picture = picture("highlight_selected");
        ring->size = {1.12f, 1.12f};
        ring->order = 1;
        logic_.selectionRing = ring->gameObject();
        auto* marks = scene_.create("LastTurnMarks")->add<LastTurnMarks>();
        marks->markTemplate = spriteTemplate("LastMoveMark", "mark_last_move", 1.0f, -2);
        marks->takenTemplate = spriteTemplate("TakenMark", "mark_taken", 1.0f, -2);
        marks->humanTint = rgb(0x9FDCFF, 0.9f);
        marks->computerTint = rgb(0xFFB25E, 0.95f);
        logic_.lastTurnMarks = marks;
        logic_.refuseSound = assets_.sound("refuse");
    }

    UiImage* panel(GameObject* parent, const std::string& name, const ui::Placement& where,
                   const char* art = "panel") {
        UiImage* image = ui::image(parent, name, where, picture(art));
        image->slice = {content::kPanelSlice, content::kPanelSlice, content::kPanelSlice,
                        content::kPanelSlice};
        image->sliceScale = 0.75f;
        return image;
    }

    TextLabel* text(GameObject* parent, const std::string& name, const ui::Placement& where,
                    std::string words, float size, Color color = kChocolate, bool bold = false) {
        TextLabel* label = ui::label(parent, name, where, std::move(words), size, color);
        label->bold = bold;
        return label;
    }

    Button* textButton(GameObject* parent, const std::string& name, const ui::Placement& where,
                       const char* art, std::string caption, std::function<void()> onClick) {
        Button* button = ui::button(parent, name, where, picture(art), std::move(onClick));
        auto* image = button->get<UiImage>();
        image->slice = {content::kButtonSlice, content::kButtonSlice, content::kButtonSlice,
                        content::kButtonSlice};
        image->sliceScale = 0.8f;
        // Captions are shown in capitals, as on every screen's buttons, and keep
        // clear of the button's rounded ends: a long word is drawn smaller first.
        const float side =
            std::min(kCaptionSide, kCaptionSideShare * button->gameObject()->rect()->sizeDelta().x);
        text(button->gameObject(), "Caption",
             ui::corners({0, 0}, {1, 1}, {side, kCaptionInset}, {-side, -kCaptionInset}),
             std::move(caption), 50, kCream, true)
            ->upperCase = true;
        return button;
    }

    // A caption for a button of half the panel's width.
    static Button* smallCaption(Button* button) {
        button->gameObject()->findChild("Caption")->get<TextLabel>()->fontSize = 44;
        return button;
    }

    Button* iconButton(GameObject* parent, const std::string& name, const ui::Placement& where,
                       const char* icon, std::function<void()> onClick) {
        Button* button =
            ui::button(parent, name, where, picture("button_round"), std::move(onClick));
        ui::image(button->gameObject(), "Icon", ui::stretch(28), picture(icon))->raycastTarget =
            false;
        return button;
    }

    // A bar: a dark rounded strip with a round avatar, a name and a capture counter.
    GameObject* playerStrip(const std::string& name, const ui::Placement& where, UiImage*& avatar,
                            TextLabel*& nameLabel, TextLabel*& counter) {
        GameObject* strip = panel(canvas_, name, where, "panel_dark")->gameObject();
        avatar = ui::image(strip, "Avatar", ui::at({0, 0.5f}, {100, 0}, {150, 150}),
                           picture(content::avatarName(0)));
        nameLabel = text(strip, "Name", ui::at({0, 0.5f}, {200, 28}, {380, 70}, {0, 0.5f}), "", 46,
                         kCream, true);
        nameLabel->horizontal = engine::HAlign::Left;
        nameLabel->wrap = false;
        counter =
            text(strip, "Captures", ui::at({1, 0.5f}, {-65, 0}, {90, 90}), "0", 60, kGold, true);
        return strip;
    }

    // Whose turn it is, quietly, on the second line of the side's bar.
    GameObject* turnText(GameObject* strip, std::string words) {
        TextLabel* label =
            text(strip, "TurnText", ui::at({1, 0.5f}, {-130, -38}, {200, 50}, {1, 0.5f}),
                 std::move(words), 36, rgb(0xFFE6A8));
        label->horizontal = engine::HAlign::Right;
        label->gameObject()->setActive(false);
        return label->gameObject();
    }

    void buildOpponentBar() {
        iconButton(canvas_, "MenuButton", ui::at({0, 1}, {95, -125}, {140, 140}), "icon_menu",
                   [l = &logic_] { l->MenuButtonClick(); });
        UiImage* avatar = nullptr;
        GameObject* strip = playerStrip("OpponentBar", ui::at({0.5f, 1}, {75, -125}, {840, 190}),
                                        avatar, logic_.opponentName, logic_.opponentPointsText);
        logic_.opponentPicture = avatar;
        logic_.opponentThinkingText = turnText(strip, texts::text("match.thinking"));
        for (int i = 0; i < kStarCount; ++i) {
            UiImage* star =
                ui::image(strip, "Star" + std::to_string(i),
                          ui::at({0, 0.5f}, {225 + 62 * static_cast<float>(i), -38}, {56, 56}),
                          picture("star_unlit"));
            star->raycastTarget = false;
            logic_.OpponentStars.push_back(star);
        }
        logic_.StarSprite = picture("star_lit");
    }

    void buildPlayerBar() {
        UiImage* avatar = nullptr;
        GameObject* strip = playerStrip("PlayerBar", playerBarPlace(), avatar, logic_.playerName,
                                        logic_.playerPointText);
        logic_.profilePicture = avatar;
        logic_.playerTurnText = turnText(strip, texts::text("match.your_turn"));
        text(strip, "Caption", ui::at({0, 0.5f}, {200, -38}, {380, 50}, {0, 0.5f}),
             texts::text("match.captured"), 36, kCream)
            ->horizontal = engine::HAlign::Left;

        Button* undo = ui::button(
            canvas_, "UndoButton", ui::at({1, 0}, {-20 - kUndoSize.x / 2, 125}, kUndoSize),
            picture("button_orange"), [l = &logic_] { l->UndoButtonClick(); });
        auto* face = undo->get<UiImage>();
        face->slice = {content::kButtonSlice, content::kButtonSlice, content::kButtonSlice,
                       content::kButtonSlice};
        face->sliceScale = 1.2f;
        logic_.undoButton = undo;
        logic_.undoText = text(undo->gameObject(), "UndoText",
                               ui::at({0.5f, 0.5f}, {0, 32}, {kUndoTextWidth, 50}),
                               texts::text("match.undo"), 36, kChocolate, true);
        logic_.undoNText =
            text(undo->gameObject(), "UndoNText",
                 ui::at({0.5f, 0.5f}, {0, -24}, {kUndoTextWidth, 64}), "1", 56, kChocolate, true);
    }

    // A full-screen shade that catches every tap, with a rounded panel in the middle.
    GameObject* modal(const std::string& name, Vec2 size, GameObject*& box, float lower = 0) {
        GameObject* shade = ui::image(canvas_, name, ui::stretch(), nullptr, kShade)->gameObject();
        box = panel(shade, "Box", ui::at({0.5f, 0.5f}, {0, -lower}, size))->gameObject();
        return shade;
    }

    GameObject* toggleSwitch(GameObject* parent, const std::string& name, float y,
                             const std::string& caption, engine::AnimatedPicture*& animation,
                             std::function<void()> onClick) {
        text(parent, name + "Label", ui::at({0.5f, 1}, {-160, y}, {400, 90}), caption, 48,
             kChocolate, true);
        Button* button = ui::button(
            parent, name,
            ui::at({0.5f, 1}, {190, y}, {content::kSwitchPressWidth, content::kSwitchPressHeight}),
            picture("toggle_enabled"), std::move(onClick));
        animation = button->gameObject()->add<engine::AnimatedPicture>();
        const Image* on = picture("toggle_enabled");
        const Image* off = picture("toggle_disabled");
        const Image* idle = picture("toggle_disabled_idle");
        animation->addState({"Toggle_Enabled", {idle, off, on}, 12, false});
        animation->addState({"Toggle_Disabled", {on, off, idle}, 12, false});
        animation->addState({"Toggle_Disabled_Idle", {idle}, 12, false});
        return button->gameObject();
    }

    // The panel grows downwards from where its top has always been, so RESUME stays
    // under the thumb that opened it.
    void buildPausePanel() {
        GameObject* box = nullptr;
        GameObject* pause = modal("PausePopUp", {820, 1470}, box, 160);
        logic_.pausePopUp = pause;
        text(box, "Title", ui::at({0.5f, 1}, {0, -95}, {700, 110}), texts::text("pause.title"), 84,
             kChocolate, true);
        auto* switches = pause->add<PauseMenuController>();
        switches->match = &logic_;
        toggleSwitch(box, "MusicToggle", -230, texts::text(content::kMusicSwitchCaption),
                     switches->ToggleAnimations[0],
                     [switches] { switches->OnSoundButtonPressed(); });
        toggleSwitch(box, "EffectsToggle", -370, texts::text(content::kEffectsSwitchCaption),
                     switches->ToggleAnimations[1],
                     [switches] { switches->OnEffectsButtonPressed(); });
        GameLogic* l = &logic_;
        textButton(box, "ResumeButton", ui::at({0.5f, 1}, {0, -530}, kButtonSize), "button_green",
                   texts::text("pause.resume"), [l] { l->PopUpResumeButtonClick(); });
        Button* speed = textButton(
            box, "SpeedButton", ui::at({0.5f, 1}, {0, -690}, kButtonSize), "button_purple",
            texts::text("pause.speed", {{"speed", texts::text("speed.normal")}}),
            [switches] { switches->OnSpeedButtonPressed(); });
        switches->speedText = speed->gameObject()->findChild("Caption")->get<TextLabel>();
        switches->speedText->fontSize = 44;
        logic_.offerTieButton = textButton(
            box, "OfferTieButton", ui::at({0.5f, 1}, {0, -850}, kButtonSize), "button_blue",
            texts::text("pause.offer_draw"), [l] { l->PlayerOfferTie(); });
        textButton(box, "SurrenderButton", ui::at({0.5f, 1}, {0, -1010}, kButtonSize), "button_red",
                   texts::text("pause.surrender"), [l] { l->SurrenderButtonClick(); });
        textButton(box, "MovesButton", ui::at({0.5f, 1}, {0, -1170}, kButtonSize), "button_purple",
                   texts::text("pause.moves"), [list = moveList_, pause] { list->open(pause); });
        textButton(box, "LeaveButton", ui::at({0.5f, 1}, {0, -1330}, kButtonSize), "button_orange",
                   texts::text("pause.save_and_leave"), [l] { l->SaveAndChangeToMenuScene(); });
    }

    // The match's moves in two columns of pairs, a page at a time, with COPY. The
    // panel takes nearly the screen's width so that a long capture chain still fits
    // its column at a readable size.
    void buildMoveList() {
        GameObject* box = nullptr;
        GameObject* shade = modal("MovesPanel", {1040, 1500}, box);
        auto* list = shade->add<MoveListPanel>();
        list->match = &logic_;
        text(box, "Title", ui::at({0.5f, 1}, {0, -95}, {700, 110}), texts::text("moves.title"), 84,
             kChocolate, true);
        for (int c = 0; c < MoveListPanel::kColumns; ++c) {
            TextLabel* column =
                text(box, "Column" + std::to_string(c),
                     ui::at({0.5f, 1}, {c == 0 ? -250.0f : 250.0f, -580}, {490, 740}), "", 42);
            column->horizontal = engine::HAlign::Left;
            column->vertical = engine::VAlign::Top;
            column->wrap = false;
            column->sizeGroup = list;  // a long line shrinks the whole page, not its column
            list->columns[static_cast<size_t>(c)] = column;
        }
        list->earlierButton = textButton(
            box, "EarlierButton", ui::at({0.5f, 1}, {-250, -1040}, {300, kThumb}), "button_blue",
            texts::text("moves.earlier"), [list] { list->EarlierClick(); });
        list->pageText = text(box, "PageText", ui::at({0.5f, 1}, {0, -1040}, {180, 90}),
                              texts::text("moves.page", {{"page", "1"}, {"pages", "1"}}), 44);
        list->laterButton =
            textButton(box, "LaterButton", ui::at({0.5f, 1}, {250, -1040}, {300, kThumb}),
                       "button_blue", texts::text("moves.later"), [list] { list->LaterClick(); });
        list->copyNote = text(box, "CopyNote", ui::at({0.5f, 0}, {0, 250}, {800, 70}), "", 38);
        list->copyNote->gameObject()->setActive(false);
        textButton(box, "CopyButton", ui::at({0.5f, 0}, {-200, 120}, {360, kThumb}),
                   "button_orange", texts::text("moves.copy"), [list] { list->CopyClick(); });
        textButton(box, "MovesBackButton", ui::at({0.5f, 0}, {200, 120}, {360, kThumb}),
                   "button_green", texts::text("moves.back"), [list] { list->BackClick(); });
        shade->setActive(false);
        moveList_ = list;
    }

    void buildDrawPanels() {
        GameLogic* l = &logic_;
        GameObject* box = nullptr;
        logic_.opponentOfferedDraw = modal("OpponentOfferedDraw", {820, 640}, box);
        text(box, "Title", ui::at({0.5f, 1}, {0, -100}, {720, 100}),
             texts::text("draw_offer.title"), 80, kChocolate, true);
        text(box, "Message", ui::at({0.5f, 1}, {0, -250}, {700, 170}),
             texts::text("draw_offer.message"), 50);
        textButton(box, "AcceptTieButton", ui::at({0.5f, 0}, {-175, 120}, {320, kThumb}),
                   "button_green", texts::text("draw_offer.accept"), [l] { l->PlayerAcceptTie(); });
        textButton(box, "RejectTieButton", ui::at({0.5f, 0}, {175, 120}, {320, kThumb}),
                   "button_red", texts::text("draw_offer.refuse"), [l] { l->PlayerRejectTie(); });

        logic_.opponentRejectedTie = modal("OpponentRejectedTie", {820, 600}, box);
        text(box, "Title", ui::at({0.5f, 1}, {0, -100}, {720, 100}),
             texts::text("draw_refused.title"), 80, kChocolate, true);
        text(box, "Message", ui::at({0.5f, 1}, {0, -245}, {700, 170}),
             texts::text("draw_refused.message"), 50);
        textButton(box, "RejectOkButton", ui::at({0.5f, 0}, {0, 115}, {400, kThumb}), "button_blue",
                   texts::text("draw_refused.ok"), [l] { l->OpponentRejectOK(); });
    }

    void buildSurrenderConfirm() {
        GameLogic* l = &logic_;
        GameObject* box = nullptr;
        logic_.surrenderConfirm = modal("SurrenderConfirm", {820, 640}, box);
        text(box, "Title", ui::at({0.5f, 1}, {0, -100}, {720, 100}), texts::text("surrender.title"),
             80, kChocolate, true);
        text(box, "Message", ui::at({0.5f, 1}, {0, -250}, {700, 170}),
             texts::text("surrender.message"), 50);
        textButton(box, "ConfirmSurrenderButton", ui::at({0.5f, 0}, {-175, 120}, {320, kThumb}),
                   "button_red", texts::text("surrender.give_up"), [l] { l->SurrenderGame(); });
        textButton(box, "CancelSurrenderButton", ui::at({0.5f, 0}, {175, 120}, {320, kThumb}),
                   "button_green", texts::text("surrender.play_on"),
                   [l] { l->CancelSurrenderClick(); });
        logic_.surrenderConfirm->setActive(false);
    }

    void buildRewardedPrompt() {
        GameObject* box = nullptr;
        logic_.rewardedPrompt = modal("RewardedPrompt", {820, 700}, box);
        text(box, "Title", ui::at({0.5f, 1}, {-20, -100}, {560, 100}),
             texts::text("out_of_undos.title"), 72, kChocolate, true);
        text(box, "Message", ui::at({0.5f, 1}, {0, -265}, {700, 190}),
             texts::text("out_of_undos.message"), 50);
        iconButton(box, "CloseRewardedButton", ui::at({1, 1}, {-70, -70}, {kThumb, kThumb}),
                   "icon_close", [l = &logic_] { l->CloseRewardedPrompt(); });
        auto* reward = scene_.create("AdRewardController")->add<AdRewardController>();
        reward->MainCont = &logic_;
        Button* watch = textButton(box, "WatchAdButton", ui::at({0.5f, 0}, {0, 125}, {520, 140}),
                                   "button_purple", texts::text("out_of_undos.watch"),
                                   [reward] { reward->UndoRewardedPressed(); });
        reward->AdButtons = {watch};
    }

    GameObject* resultPicture(GameObject* box, const std::string& name, const std::string& title,
                              Color color, int litStars) {
        GameObject* group = ui::element(box, name, ui::stretch());
        text(group, "Title", ui::at({0.5f, 1}, {0, -130}, {800, 140}), title, 110, color, true);
        for (int i = 0; i < 3; ++i) {
            const float dx = 190.0f * static_cast<float>(i - 1);
            const float size = i == 1 ? 190.0f : 150.0f;
            ui::image(
                group, "Star" + std::to_string(i),
                ui::at({0.5f, 1}, {dx, i == 1 ? -330.0f : -350.0f}, {size, size}),
                picture(i < litStars || (litStars == 1 && i == 1) ? "star_lit" : "star_unlit"))
                ->raycastTarget = false;
        }
        return group;
    }

    // The message by the board for a refused tap, just above the player's bar.
    void buildBoardMessage() {
        auto* message = ui::element(canvas_, "BoardMessage", ui::stretch())->add<BoardMessage>();
        UiImage* pill = panel(message->gameObject(), "MessagePill",
                              ui::at({0.5f, 0}, {0, 290}, {760, 100}), "panel_dark");
        pill->raycastTarget = false;
        message->pill = pill->gameObject();
        message->background = pill;
        message->text =
            text(pill->gameObject(), "MessageText", ui::stretch(12), "", 44, kCream, true);
        logic_.boardMessage = message;
    }

    // The end panel: the result with its stars, why the match ended, the experience
    // earned and a new level, a short summary, and the ways on: a new match, the
    // menu, or a look at the final board (a button then brings the panel back).
    void buildResultPanel() {
        GameLogic* l = &logic_;
        UiImage* backdrop = ui::image(canvas_, "Result", ui::stretch(), nullptr, {0, 0, 0, 0});
        logic_.result = backdrop->gameObject();
        UiImage* box = panel(logic_.result, "ResultBox", ui::at({0.5f, 0.5f}, {0, 0}, {880, 1460}));
        logic_.resultBox = box->gameObject()->rect();
        GameObject* b = box->gameObject();
        logic_.winImage = resultPicture(b, "WinImage", texts::text("end.win"), rgb(0x3E9B4F), 3);
        logic_.loseImage = resultPicture(b, "LoseImage", texts::text("end.lose"), rgb(0xC8432F), 0);
        logic_.tieImage = resultPicture(b, "TieImage", texts::text("end.draw"), rgb(0x3A7FC2), 1);
        logic_.resultReasonText = text(
            b, "ResultReasonText", ui::at({0.5f, 1}, {0, -490}, {780, 100}), "", 40, kChocolate);
        logic_.resultReasonText->gameObject()->setActive(false);
        logic_.ExpEarnedText =
            text(b, "ExpEarnedText", ui::at({0.5f, 1}, {0, -610}, {700, 110}),
                 texts::text("end.experience", {{"xp", "0"}}), 84, rgb(0xD98B3A), true);
        TextLabel* levelUp = text(b, "LevelUpText", ui::at({0.5f, 1}, {0, -720}, {760, 90}),
                                  texts::text("end.level_up"), 56, rgb(0x8E5BD0), true);
        logic_.LevelUpText = levelUp->gameObject();
        logic_.LevelUpText->setActive(false);
        logic_.summaryText =
            text(b, "SummaryText", ui::at({0.5f, 1}, {0, -880}, {760, 190}), "", 40, kChocolate);
        smallCaption(textButton(b, "LookAtBoardButton",
                                ui::at({0.5f, 0}, {-200, 320}, {390, kThumb}), "button_blue",
                                texts::text("end.view_board"), [l] { l->LookAtBoardClick(); }));
        smallCaption(textButton(b, "EndMovesButton", ui::at({0.5f, 0}, {200, 320}, {390, kThumb}),
                                "button_purple", texts::text("end.moves"),
                                [list = moveList_, l] { list->open(l->result); }));
        smallCaption(textButton(b, "PlayAgainButton", ui::at({0.5f, 0}, {-200, 140}, {390, 140}),
                                "button_orange", texts::text("end.play_again"),
                                [l] { l->PlayAgainClick(); }));
        logic_.resultButton = smallCaption(
            textButton(b, "ResultButton", ui::at({0.5f, 0}, {200, 140}, {390, 140}), "button_green",
                       texts::text("end.continue"), [l] { l->ResultContinueClick(); }));
        // While the player looks at the final board, SHOW RESULT stands over the
        // player's own bar, clear of the board and of both sides' captured pieces.
        logic_.showResultButton =
            textButton(canvas_, "ShowResultButton", playerBarPlace(), "button_green",
                       texts::text("end.show_result"), [l] { l->ShowResultClick(); })
                ->gameObject();
        logic_.showResultButton->setActive(false);
    }

    // The back key closes the open panel, top one first, as its own control does (the
    // computer's draw offer is refused); with none open it leaves as SAVE & LEAVE
    // does, at the moments the pause button works: the player's turn, nothing
    // sliding. Over the end panel it goes on as CONTINUE does.
    void buildBackSteps() {
        GameLogic* l = &logic_;
        auto* back = scene_.create("BackSteps")->add<engine::BackSteps>();
        back->panel(moveList_->gameObject(), [list = moveList_] { list->BackClick(); });
        back->panel(logic_.surrenderConfirm, [l] { l->CancelSurrenderClick(); });
        back->panel(logic_.opponentRejectedTie, [l] { l->OpponentRejectOK(); });
        back->panel(logic_.opponentOfferedDraw, [l] { l->PlayerRejectTie(); });
        back->panel(logic_.rewardedPrompt, [l] { l->CloseRewardedPrompt(); });
        back->panel(logic_.pausePopUp, [l] { l->PopUpResumeButtonClick(); });
        back->panel(logic_.showResultButton, [l] { l->ShowResultClick(); });
        back->panel(logic_.result, [l] { l->ResultContinueClick(); });
        back->screenBack = [l] {
            if (l->canPause()) l->SaveAndChangeToMenuScene();
        };
    }

    engine::Scene& scene_;
    GameLogic& logic_;
    engine::Assets& assets_;
    GameObject* canvas_ = nullptr;
    MoveListPanel* moveList_ = nullptr;
};

}  // namespace

GameLogic* layoutGameScene(engine::Scene& scene) {
    auto* logic = scene.create("GameLogic")->add<GameLogic>();
    GameSceneBuilder(scene, *logic).build();
    return logic;
}
