#include "match/game_scene.hpp"

#include <string>

#include "content/content.hpp"
#include "content/texts.hpp"
#include "match/board_message.hpp"
#include "match/game_logic.hpp"
#include "match/game_review.hpp"
#include "match/last_turn_marks.hpp"
#include "match/match_hint.hpp"
#include "match/move_list_panel.hpp"
#include "match/pause_menu_controller.hpp"
#include "match/removed_stone_highlight.hpp"
#include "match/square_numbers.hpp"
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

// Themes are numbered from 0, and the board and piece lists in GameLogic are filled in that order,
// so an index means the same theme in each list. Raising the count needs a board and four piece
// pictures for the new number.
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
// The squares' numbers, a little quiet, light on their dark tags.
constexpr Color kSquareTag = rgb(0x1A0E08, 0.7f);
constexpr Color kSquareNumber = rgb(0xFFF3DC, 0.92f);
using ui::kThumb;
constexpr Vec2 kButtonSize{600, kThumb};
// A caption's room inside its button: the ends are rounded.
constexpr float kCaptionSide = 32;
constexpr float kCaptionSideShare = 0.15f;
constexpr float kCaptionInset = 8;
// UNDO is a fat pill beside the player's bar, wide enough for "WATCH" when the
// undos have run out, and for the longer words of other languages ("DESHACER",
// "СМОТРЕТЬ") at the smallest readable size; its words keep clear of its rounded
// ends.
constexpr Vec2 kUndoSize{290, 176};
constexpr float kUndoTextWidth = kUndoSize.x - 2 * 30;
// HINT stands between the player's bar and UNDO, as tall as UNDO: a light bulb over
// the hints left, or over a video's sign once they are gone, so no word has to fit its
// narrow face.
constexpr Vec2 kHintSize{150, kUndoSize.y};
constexpr float kBottomGap = 12;
constexpr float kBottomMargin = 20;
// The bottom row from the left: the player's bar, HINT, UNDO.
constexpr float kPlayerBarWidth =
    1080 - 2 * kBottomMargin - kUndoSize.x - kHintSize.x - 2 * kBottomGap;
// The bar's name and caption take what its avatar and counter leave.
constexpr float kPlayerTextRoom = kPlayerBarWidth - 200 - 110;

// Where the player's bar lies, along the bottom beside HINT and UNDO.
ui::Placement playerBarPlace() {
    return ui::at({0, 0}, {kBottomMargin, 125}, {kPlayerBarWidth, 190}, {0, 0.5f});
}

// On a screen wider than high the board takes the whole height, and each side's bar
// stands in the room beside it, taller than wide: the opponent's on the left under
// the menu button, the player's on the right over UNDO, each with its side area of
// captured pieces towards the middle of the height (GameLogic::sideArea).
constexpr Vec2 kSideBarSize{420, 320};
// The review's top row gives a named bottom side its left half, the turn the rest.
constexpr float kReviewSideWidth = 520;
// The end panel on its side: the result's half and the summary's, from the middle.
constexpr float kResultLeft = -420;
constexpr float kResultRight = 420;
constexpr float kResultHalf = 760;
ui::Placement sidewaysPlayerBarPlace() {
    return ui::at({1, 0}, {-226, 216}, kSideBarSize, {0.5f, 0});
}

// Builds the screen's objects with the assets at hand; each part of the screen is
// one function so the layout reads top to bottom like the screen.
class GameSceneBuilder {
  public:
    // Holds references only, so the scene and the logic must outlive the builder. The assets come
    // from the engine that owns the scene, which spares callers a third argument.
    GameSceneBuilder(engine::Scene& scene, GameLogic& logic)
        : scene_(scene), logic_(logic), assets_(scene.engine().assets()) {}

    void build() {
        buildWorld();
        buildTemplates();
        canvas_ = scene_.createCanvas("Canvas");
        canvas_->get<engine::Canvas>()->turnsSideways = true;
        buildSquareNumbers();
        buildOpponentBar();
        buildPlayerBar();
        buildMoveList();
        buildReview();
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
        // Sprite orders on this screen run from back to front: background -10, board -5, last-turn
        // marks -2, square glow -1, pieces 0, selection ring 1, capture glow 40. A new layer has
        // to fit into this sequence.
        backdrop->order = -10;
        logic_.backgroundImage = background;

        auto* board = scene_.create("Board")->add<engine::Sprite>();
        board->size = {content::kBoardWorldSize, content::kBoardWorldSize};
        board->order = -5;
        logic_.boardRenderer = board;
        for (int theme = 0; theme < kThemeCount; ++theme)
            logic_.boardSprite.push_back(picture(content::boardName(theme)));
        // Theme 0 is the starting look. front() needs a non-empty list, which holds as long as
        // kThemeCount is above zero.
        board->picture = logic_.boardSprite.front();
    }

    // Makes a square sprite through createTemplate rather than create, as a pattern to be copied
    // and not an object of the scene itself. Callers may add further components to the returned
    // object, as the capture glow does.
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
            // Adds the theme number to the object name, so theme 2 yields WhiteMan2, BlackMan2 and
            // so on. At 0.92 a piece is slightly smaller than the 1.0 glow beneath it, which
            // leaves a rim of the glow showing when both are centred on a square. The lambda
            // captures by reference and is used only within its own loop pass.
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
        // Larger than a piece, 1.35 against 0.92, so the glow spreads beyond its edges. The
        // behaviour is added to the template, next to its sprite.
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
        // The sound player sits on the same object as GameLogic, while the clips themselves are
        // kept in GameLogic's own fields.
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
        GameObject* markTemplate = spriteTemplate("LastMoveMark", "mark_last_move", 1.0f, -2);
        GameObject* takenTemplate = spriteTemplate("TakenMark", "mark_taken", 1.0f, -2);
        const auto turnMarks = [&](const char* name) {
            auto* marks = scene_.create(name)->add<LastTurnMarks>();
            marks->markTemplate = markTemplate;
            marks->takenTemplate = takenTemplate;
            marks->humanTint = rgb(0x9FDCFF, 0.9f);
            marks->computerTint = rgb(0xFFB25E, 0.95f);
            return marks;
        };
        logic_.lastTurnMarks = turnMarks("LastTurnMarks");
        // The review marks the turn it shows whatever the marks' setting: that
        // turn is what the player asked to see.
        reviewMarks_ = turnMarks("ReviewMarks");
        logic_.refuseSound = assets_.sound("refuse");
    }

    // The squares' numbers lie on the canvas first, under every bar and panel.
    void buildSquareNumbers() {
        GameObject* layer = ui::element(canvas_, "SquareNumbers", ui::stretch());
        auto* numbers = layer->add<SquareNumbers>();
        numbers->build(layer, canvas_->get<engine::Canvas>(), kSquareTag, kSquareNumber);
        logic_.squareNumbers = numbers;
    }

    // The picture is cut with an equal border on each side, so the rounded corners keep their
    // shape at whatever size the caller asks for. Art passed here must have been drawn with a
    // kPanelSlice border.
    UiImage* panel(GameObject* parent, const std::string& name, const ui::Placement& where,
                   const char* art = "panel") {
        UiImage* image = ui::image(parent, name, where, picture(art));
        image->slice = {content::kPanelSlice, content::kPanelSlice, content::kPanelSlice,
                        content::kPanelSlice};
        image->sliceScale = 0.75f;
        return image;
    }

    // Shared by the labels of the whole screen. Font, wrapping and alignment stay at the label's
    // defaults, so callers that need something else set it on the returned pointer.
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
        // The icon lies over the button, so it is taken out of hit testing; otherwise a tap in the
        // middle could land on the picture instead of the button.
        ui::image(button->gameObject(), "Icon", ui::stretch(28), picture(icon))->raycastTarget =
            false;
        return button;
    }

    // A bar: a dark rounded strip with a round avatar, a name and a capture counter.
    GameObject* playerStrip(const std::string& name, const ui::Placement& where,
                            const ui::Placement& namePlace, UiImage*& avatar, TextLabel*& nameLabel,
                            TextLabel*& counter) {
        GameObject* strip = panel(canvas_, name, where, "panel_dark")->gameObject();
        avatar = ui::image(strip, "Avatar", ui::at({0, 0.5f}, {100, 0}, {150, 150}),
                           picture(content::avatarName(0)));
        ui::sideways(avatar->gameObject(), ui::at({0, 1}, {84, -84}, {124, 124}));
        nameLabel = text(strip, "Name", namePlace, "", 46, kCream, true);
        ui::sideways(nameLabel->gameObject(), ui::at({0, 1}, {24, -185}, {372, 64}, {0, 0.5f}));
        nameLabel->horizontal = engine::HAlign::Left;
        nameLabel->wrap = false;
        counter =
            text(strip, "Captures", ui::at({1, 0.5f}, {-65, 0}, {90, 90}), "0", 60, kGold, true);
        ui::sideways(counter->gameObject(), ui::at({1, 1}, {-60, -262}, {90, 90}));
        return strip;
    }

    // Whose turn it is, quietly, on the second line of the side's bar.
    GameObject* turnText(GameObject* strip, std::string words, const ui::Placement& upright,
                         engine::HAlign alignment) {
        TextLabel* label = text(strip, "TurnText", upright, std::move(words), 36, rgb(0xFFE6A8));
        label->horizontal = alignment;
        ui::sideways(label->gameObject(), ui::at({1, 1}, {-24, -84}, {200, 50}, {1, 0.5f}));
        label->gameObject()->setActive(false);
        return label->gameObject();
    }

    void buildOpponentBar() {
        Button* menu = iconButton(canvas_, "MenuButton", ui::at({0, 1}, {95, -125}, {140, 140}),
                                  "icon_menu", [l = &logic_] { l->MenuButtonClick(); });
        ui::sideways(menu->gameObject(), ui::at({0, 1}, {86, -86}, {kThumb, kThumb}));
        UiImage* avatar = nullptr;
        GameObject* strip = playerStrip("OpponentBar", ui::at({0.5f, 1}, {75, -125}, {840, 190}),
                                        ui::at({0, 0.5f}, {200, 28}, {380, 70}, {0, 0.5f}), avatar,
                                        logic_.opponentName, logic_.opponentPointsText);
        ui::sideways(strip, ui::at({0, 1}, {226, -180}, kSideBarSize, {0.5f, 1}));
        logic_.opponentPicture = avatar;
        logic_.opponentThinkingText =
            turnText(strip, texts::text("match.thinking"),
                     ui::at({1, 0.5f}, {-130, -38}, {200, 50}, {1, 0.5f}), engine::HAlign::Right);
        for (int i = 0; i < kStarCount; ++i) {
            UiImage* star =
                ui::image(strip, "Star" + std::to_string(i),
                          ui::at({0, 0.5f}, {225 + 62 * static_cast<float>(i), -38}, {56, 56}),
                          picture("star_unlit"));
            ui::sideways(star->gameObject(),
                         ui::at({0, 1}, {52 + 58 * static_cast<float>(i), -262}, {56, 56}));
            star->raycastTarget = false;
            logic_.OpponentStars.push_back(star);
        }
        logic_.StarSprite = picture("star_lit");
    }

    void buildPlayerBar() {
        UiImage* avatar = nullptr;
        // Narrower than the opponent's, the bar gives its name, caption and turn a line
        // each, up to the counter.
        GameObject* strip =
            playerStrip("PlayerBar", playerBarPlace(),
                        ui::at({0, 0.5f}, {200, 50}, {kPlayerTextRoom, 62}, {0, 0.5f}), avatar,
                        logic_.playerName, logic_.playerPointText);
        ui::sideways(strip, sidewaysPlayerBarPlace());
        logic_.profilePicture = avatar;
        logic_.playerTurnText = turnText(
            strip, texts::text("match.your_turn"),
            ui::at({0, 0.5f}, {200, -54}, {kPlayerTextRoom, 44}, {0, 0.5f}), engine::HAlign::Left);
        TextLabel* caption =
            text(strip, "Caption", ui::at({0, 0.5f}, {200, -8}, {kPlayerTextRoom, 44}, {0, 0.5f}),
                 texts::text("match.captured"), 36, kCream);
        caption->horizontal = engine::HAlign::Left;
        ui::sideways(caption->gameObject(), ui::at({0, 1}, {24, -262}, {220, 50}, {0, 0.5f}));

        Button* undo = ui::button(
            canvas_, "UndoButton", ui::at({1, 0}, {-20 - kUndoSize.x / 2, 125}, kUndoSize),
            picture("button_orange"), [l = &logic_] { l->UndoButtonClick(); });
        auto* face = undo->get<UiImage>();
        face->slice = {content::kButtonSlice, content::kButtonSlice, content::kButtonSlice,
                       content::kButtonSlice};
        face->sliceScale = 1.2f;
        ui::sideways(undo->gameObject(),
                     ui::at({1, 0}, {-16 - kUndoSize.x / 2, 16 + kUndoSize.y / 2}, kUndoSize));
        logic_.undoButton = undo;
        logic_.undoText = text(undo->gameObject(), "UndoText",
                               ui::at({0.5f, 0.5f}, {0, 32}, {kUndoTextWidth, 50}),
                               texts::text("match.undo"), 36, kChocolate, true);
        logic_.undoNText =
            text(undo->gameObject(), "UndoNText",
                 ui::at({0.5f, 0.5f}, {0, -24}, {kUndoTextWidth, 64}), "1", 56, kChocolate, true);
        buildHintButton();
    }

    // HINT, just left of UNDO in both arrangements, and the hint's marks on the board:
    // green, apart from the last turns' blue and orange and the pieces' gold glow.
    void buildHintButton() {
        auto* hint = scene_.create("MatchHint")->add<MatchHint>();
        hint->match = &logic_;
        logic_.hint = hint;
        Button* button = ui::button(
            canvas_, "HintButton",
            ui::at({1, 0}, {-kBottomMargin - kUndoSize.x - kBottomGap - kHintSize.x / 2, 125},
                   kHintSize),
            picture("button_green"), [hint] { hint->HintButtonClick(); });
        auto* face = button->get<UiImage>();
        face->slice = {content::kButtonSlice, content::kButtonSlice, content::kButtonSlice,
                       content::kButtonSlice};
        face->sliceScale = 1.2f;
        ui::sideways(
            button->gameObject(),
            ui::at({1, 0}, {-16 - kUndoSize.x - kBottomGap - kHintSize.x / 2, 16 + kUndoSize.y / 2},
                   kHintSize));
        hint->hintButton = button;
        UiImage* icon =
            ui::image(button->gameObject(), "HintIcon", ui::at({0.5f, 0.5f}, {0, 30}, {72, 72}),
                      picture("icon_hint"), kCream);
        icon->raycastTarget = false;
        hint->hintNText = text(button->gameObject(), "HintNText",
                               ui::at({0.5f, 0.5f}, {0, -36}, {110, 64}), "1", 56, kCream, true);
        UiImage* video =
            ui::image(button->gameObject(), "VideoIcon", ui::at({0.5f, 0.5f}, {0, -36}, {64, 64}),
                      picture("icon_video"), kCream);
        video->raycastTarget = false;
        hint->videoIcon = video->gameObject();
        hint->pieceTemplate = spriteTemplate("HintPiece", "highlight_selected", 1.12f, 2);
        hint->landingTemplate = spriteTemplate("HintLanding", "mark_last_move", 1.0f, 2);
        hint->tint = rgb(0x5CF07A);
    }

    // A full-screen shade that catches every tap, with a rounded panel in the middle.
    GameObject* modal(const std::string& name, Vec2 size, GameObject*& box, float lower = 0) {
        GameObject* shade = ui::image(canvas_, name, ui::stretch(), nullptr, kShade)->gameObject();
        box = panel(shade, "Box", ui::at({0.5f, 0.5f}, {0, -lower}, size))->gameObject();
        return shade;
    }

    // A switch with its caption to its left; on a screen wider than high the pair
    // stands at `sideways` from the panel's top middle.
    GameObject* toggleSwitch(GameObject* parent, const std::string& name, float y, Vec2 sideways,
                             const std::string& caption, engine::AnimatedPicture*& animation,
                             std::function<void()> onClick) {
        constexpr Vec2 kLabelSize{400, 90};
        constexpr Vec2 kSwitchSize{content::kSwitchPressWidth, content::kSwitchPressHeight};
        TextLabel* label = text(parent, name + "Label", ui::at({0.5f, 1}, {-160, y}, kLabelSize),
                                caption, 48, kChocolate, true);
        ui::sideways(label->gameObject(),
                     ui::at({0.5f, 1}, {sideways.x - 160, sideways.y}, kLabelSize));
        Button* button = ui::button(parent, name, ui::at({0.5f, 1}, {190, y}, kSwitchSize),
                                    picture("toggle_enabled"), std::move(onClick));
        ui::sideways(button->gameObject(),
                     ui::at({0.5f, 1}, {sideways.x + 190, sideways.y}, kSwitchSize));
        animation = button->gameObject()->add<engine::AnimatedPicture>();
        const Image* on = picture("toggle_enabled");
        const Image* off = picture("toggle_disabled");
        const Image* idle = picture("toggle_disabled_idle");
        animation->addState({"Toggle_Enabled", {idle, off, on}, 12, false});
        animation->addState({"Toggle_Disabled", {on, off, idle}, 12, false});
        animation->addState({"Toggle_Disabled_Idle", {idle}, 12, false});
        return button->gameObject();
    }

    // A pause panel button, one under another; on a screen wider than high they
    // stand in two columns, at `sideways` from the panel's top middle.
    Button* pauseButton(GameObject* box, const std::string& name, float y, Vec2 sideways,
                        const char* art, std::string caption, std::function<void()> onClick) {
        Button* button = textButton(box, name, ui::at({0.5f, 1}, {0, y}, kButtonSize), art,
                                    std::move(caption), std::move(onClick));
        ui::sideways(button->gameObject(), ui::at({0.5f, 1}, sideways, kButtonSize));
        return button;
    }

    // The panel grows downwards from where its top has always been, so RESUME stays
    // under the thumb that opened it. On a screen wider than high it is wide and
    // low: the switches, RESUME and the speed on the left, the rest on the right.
    void buildPausePanel() {
        constexpr float kLeft = -340;
        constexpr float kRight = 340;
        GameObject* box = nullptr;
        GameObject* pause = modal("PausePopUp", {820, 1470}, box, 160);
        ui::sideways(box, ui::at({0.5f, 0.5f}, {0, 0}, {1400, 900}));
        logic_.pausePopUp = pause;
        text(box, "Title", ui::at({0.5f, 1}, {0, -95}, {700, 110}), texts::text("pause.title"), 84,
             kChocolate, true);
        auto* switches = pause->add<PauseMenuController>();
        switches->match = &logic_;
        toggleSwitch(box, "MusicToggle", -230, {kLeft, -250},
                     texts::text(content::kMusicSwitchCaption), switches->ToggleAnimations[0],
                     [switches] { switches->OnSoundButtonPressed(); });
        toggleSwitch(box, "EffectsToggle", -370, {kLeft, -390},
                     texts::text(content::kEffectsSwitchCaption), switches->ToggleAnimations[1],
                     [switches] { switches->OnEffectsButtonPressed(); });
        GameLogic* l = &logic_;
        pauseButton(box, "ResumeButton", -530, {kLeft, -570}, "button_green",
                    texts::text("pause.resume"), [l] { l->PopUpResumeButtonClick(); });
        Button* speed =
            pauseButton(box, "SpeedButton", -690, {kLeft, -730}, "button_purple",
                        texts::text("pause.speed", {{"speed", texts::text("speed.normal")}}),
                        [switches] { switches->OnSpeedButtonPressed(); });
        switches->speedText = speed->gameObject()->findChild("Caption")->get<TextLabel>();
        switches->speedText->fontSize = 44;
        logic_.offerTieButton =
            pauseButton(box, "OfferTieButton", -850, {kRight, -250}, "button_blue",
                        texts::text("pause.offer_draw"), [l] { l->PlayerOfferTie(); });
        pauseButton(box, "SurrenderButton", -1010, {kRight, -410}, "button_red",
                    texts::text("pause.surrender"), [l] { l->SurrenderButtonClick(); });
        pauseButton(box, "MovesButton", -1170, {kRight, -570}, "button_purple",
                    texts::text("pause.moves"), [list = moveList_, pause] { list->open(pause); });
        pauseButton(box, "LeaveButton", -1330, {kRight, -730}, "button_orange",
                    texts::text("pause.save_and_leave"), [l] { l->SaveAndChangeToMenuScene(); });
    }

    // The match's moves in two columns of pairs, a page at a time, with COPY. The
    // panel takes nearly the screen's width so that a long capture chain still fits
    // its column at a readable size.
    void buildMoveList() {
        GameObject* box = nullptr;
        GameObject* shade = modal("MovesPanel", {1040, 1500}, box);
        // On a screen wider than high: wide columns side by side, one row of buttons.
        ui::sideways(box, ui::at({0.5f, 0.5f}, {0, 0}, {1800, 1040}));
        auto* list = shade->add<MoveListPanel>();
        list->match = &logic_;
        text(box, "Title", ui::at({0.5f, 1}, {0, -95}, {700, 110}), texts::text("moves.title"), 84,
             kChocolate, true);
        for (int c = 0; c < MoveListPanel::kColumns; ++c) {
            GameObject* column =
                ui::element(box, "Column" + std::to_string(c),
                            ui::at({0.5f, 1}, {c == 0 ? -250.0f : 250.0f, -580}, {490, 740}));
            ui::sideways(column, ui::at({0.5f, 1}, {c == 0 ? -420.0f : 420.0f, -465}, {800, 600}));
            for (int r = 0; r < MoveListPanel::kLinesPerColumn; ++r)
                moveListRow(column, list, c * MoveListPanel::kLinesPerColumn + r,
                            list->rows[static_cast<size_t>(c)][static_cast<size_t>(r)]);
        }
        list->noMovesText = text(box->findChild("Column0"), "NoMoves",
                                 ui::corners({0, 0.75f}, {1, 1}), texts::text("moves.none"), 42);
        list->noMovesText->horizontal = engine::HAlign::Left;
        // The page buttons' captions are the list's longest words in some languages.
        constexpr Vec2 kPageButton{360, kThumb};
        constexpr Vec2 kSidewaysPageButton{340, kThumb};
        list->earlierButton = smallCaption(textButton(
            box, "EarlierButton", ui::at({0.5f, 1}, {-285, -1040}, kPageButton), "button_blue",
            texts::text("moves.earlier"), [list] { list->EarlierClick(); }));
        ui::sideways(list->earlierButton->gameObject(),
                     ui::at({0.5f, 0}, {-720, 120}, kSidewaysPageButton));
        list->pageText = text(box, "PageText", ui::at({0.5f, 1}, {0, -1040}, {180, 90}),
                              texts::text("moves.page", {{"page", "1"}, {"pages", "1"}}), 44);
        ui::sideways(list->pageText->gameObject(), ui::at({0.5f, 0}, {-460, 120}, {180, 90}));
        list->laterButton = smallCaption(
            textButton(box, "LaterButton", ui::at({0.5f, 1}, {285, -1040}, kPageButton),
                       "button_blue", texts::text("moves.later"), [list] { list->LaterClick(); }));
        ui::sideways(list->laterButton->gameObject(),
                     ui::at({0.5f, 0}, {-200, 120}, kSidewaysPageButton));
        list->copyNote = text(box, "CopyNote", ui::at({0.5f, 0}, {0, 250}, {800, 70}), "", 38);
        ui::sideways(list->copyNote->gameObject(), ui::at({0.5f, 0}, {0, 235}, {800, 70}));
        list->copyNote->gameObject()->setActive(false);
        // COPY, REVIEW and BACK share the bottom row; on a screen wider than high
        // they follow the page buttons.
        constexpr Vec2 kRowButton{336, kThumb};
        constexpr Vec2 kSidewaysRowButton{290, kThumb};
        const auto rowButton = [&](const char* name, float x, float sidewaysX, const char* art,
                                   std::string caption, std::function<void()> onClick) {
            Button* button =
                smallCaption(textButton(box, name, ui::at({0.5f, 0}, {x, 120}, kRowButton), art,
                                        std::move(caption), std::move(onClick)));
            ui::sideways(button->gameObject(),
                         ui::at({0.5f, 0}, {sidewaysX, 120}, kSidewaysRowButton));
        };
        rowButton("CopyButton", -346, 120, "button_orange", texts::text("moves.copy"),
                  [list] { list->CopyClick(); });
        rowButton("ReviewButton", 0, 425, "button_blue", texts::text("moves.review"),
                  [list] { list->ReviewClick(); });
        rowButton("MovesBackButton", 346, 730, "button_green", texts::text("moves.back"),
                  [list] { list->BackClick(); });
        shade->setActive(false);
        moveList_ = list;
    }

    // A line of the list, a thumb high at least on every screen: its two moves,
    // each tapped to see the position after it. A long line shrinks
    // the whole page, not its own line.
    void moveListRow(GameObject* column, MoveListPanel* list, int line, MoveListPanel::Row& row) {
        const float top = 1 - static_cast<float>(line % MoveListPanel::kLinesPerColumn) /
                                  MoveListPanel::kLinesPerColumn;
        const float bottom = top - 1.0f / MoveListPanel::kLinesPerColumn;
        const std::string name = "MoveLine" + std::to_string(line);
        const auto cell = [&](const std::string& part) {
            TextLabel* label =
                text(column, name + part, ui::corners({0, bottom}, {1, top}), "", 42);
            label->horizontal = engine::HAlign::Left;
            label->wrap = false;
            label->sizeGroup = list;
            return label;
        };
        for (int slot = 0; slot < 2; ++slot) {
            TextLabel* move = cell("Move" + std::to_string(slot));
            move->raycastTarget = true;
            move->gameObject()->add<Button>()->onClick = [list, line, slot] {
                list->MoveClick(line, slot);
            };
            row.moves[static_cast<size_t>(slot)] = move;
        }
    }

    // The review's controls in place of the player's bar and UNDO: the turn shown,
    // the four steps, the list and the way back. On a screen wider than high they
    // stand in the right-hand column, the steps two by two.
    void buildReview() {
        UiImage* bar =
            panel(canvas_, "ReviewBar", ui::at({0.5f, 0}, {0, 175}, {1040, 320}), "panel_dark");
        ui::sideways(bar->gameObject(), ui::at({1, 0}, {-226, 16}, {420, 660}, {0.5f, 0}));
        auto* review = bar->gameObject()->add<GameReview>();
        review->match = &logic_;
        review->marks = reviewMarks_;
        GameObject* b = bar->gameObject();
        review->turnText =
            text(b, "ReviewTurnText", ui::at({0.5f, 1}, {0, -60}, {960, 80}), "", 44, kCream, true);
        ui::sideways(review->turnText->gameObject(), ui::at({0.5f, 1}, {0, -90}, {380, 140}));
        buildReviewBottomSide(*review);
        constexpr Vec2 kStep{136, kThumb};
        constexpr Vec2 kSidewaysStep{180, kThumb};
        const auto step = [&](const char* name, const char* symbol, float x, Vec2 sideways,
                              void (GameReview::*click)()) {
            Button* button = textButton(b, name, ui::at({0.5f, 0}, {x, 100}, kStep), "button_blue",
                                        symbol, [review, click] { (review->*click)(); });
            ui::sideways(button->gameObject(), ui::at({0.5f, 0}, sideways, kSidewaysStep));
            return button;
        };
        review->startButton =
            step("ReviewStartButton", "«", -157, {-95, 390}, &GameReview::StartClick);
        review->backButton = step("ReviewBackButton", "‹", -11, {95, 390}, &GameReview::BackClick);
        review->forwardButton =
            step("ReviewForwardButton", "›", 135, {-95, 238}, &GameReview::ForwardClick);
        review->endButton = step("ReviewEndButton", "»", 281, {95, 238}, &GameReview::EndClick);
        Button* moves = smallCaption(textButton(
            b, "ReviewMovesButton", ui::at({0, 0}, {145, 100}, {250, kThumb}), "button_purple",
            texts::text("review.moves"), [review] { review->MovesClick(); }));
        ui::sideways(moves->gameObject(), ui::at({0.5f, 0}, {-80, 86}, {240, kThumb}));
        Button* close =
            iconButton(b, "ReviewCloseButton", ui::at({1, 0}, {-90, 100}, {kThumb, kThumb}),
                       "icon_close", [review] { review->CloseClick(); });
        ui::sideways(close->gameObject(), ui::at({0.5f, 0}, {130, 86}, {kThumb, kThumb}));
        b->setActive(false);
        review->movesButton = moves;
        moveList_->review = review;
        logic_.review = review;
        review_ = review;
    }

    // Laid out as a bar's avatar and name, upright and on its side.
    void buildReviewBottomSide(GameReview& review) {
        UiImage* backing =
            panel(review.gameObject(), "ReviewBottomSide",
                  ui::at({0, 1}, {40, -60}, {kReviewSideWidth, 90}, {0, 0.5f}), "panel_dark");
        GameObject* side = backing->gameObject();
        ui::sideways(side, ui::at({0.5f, 1}, {0, 20}, {kSideBarSize.x, 250}, {0.5f, 0}));
        review.bottomSideBacking = backing;
        review.bottomAvatar = ui::image(side, "Avatar", ui::at({0, 0.5f}, {45, 0}, {90, 90}),
                                        picture(content::kNeutralAvatarName));
        ui::sideways(review.bottomAvatar->gameObject(), ui::at({0, 1}, {84, -84}, {124, 124}));
        review.bottomName =
            text(side, "Name", ui::at({0, 0.5f}, {110, 0}, {kReviewSideWidth - 110, 70}, {0, 0.5f}),
                 "", 44, kCream, true);
        ui::sideways(review.bottomName->gameObject(),
                     ui::at({0, 1}, {24, -185}, {372, 64}, {0, 0.5f}));
        review.bottomName->horizontal = engine::HAlign::Left;
        review.bottomName->wrap = false;
        review.bottomSide = side;
        side->setActive(false);
    }

    void buildDrawPanels() {
        GameLogic* l = &logic_;
        GameObject* box = nullptr;
        logic_.opponentOfferedDraw = modal("OpponentOfferedDraw", {820, 640}, box);
        text(box, "Title", ui::at({0.5f, 1}, {0, -100}, {720, 100}),
             texts::text("draw_offer.title"), 80, kChocolate, true);
        logic_.drawOfferMessage = text(box, "Message", ui::at({0.5f, 1}, {0, -250}, {700, 170}),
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
        buildHintPrompt(*reward);
    }

    // Out of hints, HINT offers a video in a prompt like UNDO's; its button is one of
    // the advert buttons, usable while a video is ready.
    void buildHintPrompt(AdRewardController& reward) {
        MatchHint* hint = logic_.hint;
        GameObject* box = nullptr;
        hint->hintPrompt = modal("HintPrompt", {820, 700}, box);
        text(box, "Title", ui::at({0.5f, 1}, {-20, -100}, {560, 100}),
             texts::text("out_of_hints.title"), 72, kChocolate, true);
        text(box, "Message", ui::at({0.5f, 1}, {0, -265}, {700, 190}),
             texts::text("out_of_hints.message"), 50);
        iconButton(box, "CloseHintPromptButton", ui::at({1, 1}, {-70, -70}, {kThumb, kThumb}),
                   "icon_close", [hint] { hint->CloseHintPrompt(); });
        Button* watch = textButton(
            box, "WatchHintAdButton", ui::at({0.5f, 0}, {0, 125}, {520, 140}), "button_purple",
            texts::text("out_of_undos.watch"), [hint] { hint->WatchVideoClick(); });
        reward.AdButtons.push_back(watch);
        hint->hintPrompt->setActive(false);
    }

    GameObject* resultPicture(GameObject* box, const std::string& name, const std::string& title,
                              Color color, int litStars) {
        GameObject* group = ui::element(box, name, ui::stretch());
        TextLabel* heading =
            text(group, "Title", ui::at({0.5f, 1}, {0, -130}, {800, 140}), title, 110, color, true);
        ui::sideways(heading->gameObject(),
                     ui::at({0.5f, 1}, {kResultLeft, -130}, {kResultHalf, 140}));
        for (int i = 0; i < 3; ++i) {
            const float dx = 190.0f * static_cast<float>(i - 1);
            const float size = i == 1 ? 190.0f : 150.0f;
            const Vec2 spot{dx, i == 1 ? -330.0f : -350.0f};
            UiImage* star = ui::image(
                group, "Star" + std::to_string(i), ui::at({0.5f, 1}, spot, {size, size}),
                picture(i < litStars || (litStars == 1 && i == 1) ? "star_lit" : "star_unlit"));
            star->raycastTarget = false;
            ui::sideways(star->gameObject(),
                         ui::at({0.5f, 1}, {spot.x + kResultLeft, spot.y}, {size, size}));
        }
        return group;
    }

    // The message by the board for a refused tap, just above the player's bar.
    void buildBoardMessage() {
        auto* message = ui::element(canvas_, "BoardMessage", ui::stretch())->add<BoardMessage>();
        UiImage* pill = panel(message->gameObject(), "MessagePill",
                              ui::at({0.5f, 0}, {0, 290}, {760, 100}), "panel_dark");
        pill->raycastTarget = false;
        // On a screen wider than high, over the foot of the board.
        ui::sideways(pill->gameObject(), ui::at({0.5f, 0}, {0, 70}, {760, 100}));
        message->pill = pill->gameObject();
        message->background = pill;
        message->text =
            text(pill->gameObject(), "MessageText", ui::stretch(12), "", 44, kCream, true);
        logic_.boardMessage = message;
    }

    // The end panel: the result with its stars, why the match ended, the experience
    // earned and a new level, a short summary, and the ways on: a new match, the
    // menu, or a look at the final board (a button then brings the panel back). The
    // box slides within a frame that the screen's shape places: upright it is tall,
    // on a screen wider than high the result stands on the left and the summary and
    // the buttons on the right.
    void buildResultPanel() {
        GameLogic* l = &logic_;
        UiImage* backdrop = ui::image(canvas_, "Result", ui::stretch(), nullptr, {0, 0, 0, 0});
        logic_.result = backdrop->gameObject();
        GameObject* frame =
            ui::element(logic_.result, "ResultFrame", ui::at({0.5f, 0.5f}, {0, 0}, {880, 1460}));
        ui::sideways(frame, ui::at({0.5f, 0.5f}, {0, 0}, {2 * kResultRight + 880, 1000}));
        UiImage* box = panel(frame, "ResultBox", ui::stretch());
        logic_.resultBox = box->gameObject()->rect();
        GameObject* b = box->gameObject();
        logic_.winImage = resultPicture(b, "WinImage", texts::text("end.win"), rgb(0x3E9B4F), 3);
        logic_.loseImage = resultPicture(b, "LoseImage", texts::text("end.lose"), rgb(0xC8432F), 0);
        logic_.tieImage = resultPicture(b, "TieImage", texts::text("end.draw"), rgb(0x3A7FC2), 1);
        const auto resultText = [&](const char* name, float y, Vec2 size, Vec2 sideways,
                                    std::string words, float fontSize, Color color, bool bold) {
            TextLabel* label = text(b, name, ui::at({0.5f, 1}, {0, y}, size), std::move(words),
                                    fontSize, color, bold);
            ui::sideways(label->gameObject(), ui::at({0.5f, 1}, sideways, {kResultHalf, size.y}));
            return label;
        };
        logic_.resultReasonText = resultText("ResultReasonText", -490, {780, 100},
                                             {kResultLeft, -490}, "", 40, kChocolate, false);
        logic_.resultReasonText->gameObject()->setActive(false);
        logic_.ExpEarnedText =
            resultText("ExpEarnedText", -610, {700, 110}, {kResultLeft, -610},
                       texts::text("end.experience", {{"xp", "0"}}), 84, rgb(0xD98B3A), true);
        logic_.LevelUpText = resultText("LevelUpText", -720, {760, 90}, {kResultLeft, -720},
                                        texts::text("end.level_up"), 56, rgb(0x8E5BD0), true)
                                 ->gameObject();
        logic_.LevelUpText->setActive(false);
        logic_.summaryText = resultText("SummaryText", -880, {760, 190}, {kResultRight, -250}, "",
                                        40, kChocolate, false);
        const auto endButton = [&](const char* name, Vec2 spot, Vec2 sideways, const char* art,
                                   std::string caption, std::function<void()> onClick) {
            Button* button =
                smallCaption(textButton(b, name, ui::at({0.5f, 0}, spot, {390, kThumb}), art,
                                        std::move(caption), std::move(onClick)));
            ui::sideways(button->gameObject(), ui::at({0.5f, 0}, sideways, {390, kThumb}));
            return button;
        };
        endButton("LookAtBoardButton", {-200, 320}, {kResultRight - 200, 320}, "button_blue",
                  texts::text("end.view_board"), [l] { l->LookAtBoardClick(); });
        endButton("EndMovesButton", {200, 320}, {kResultRight + 200, 320}, "button_purple",
                  texts::text("end.moves"), [list = moveList_, l] { list->open(l->result); });
        endButton("PlayAgainButton", {-200, 140}, {kResultRight - 200, 140}, "button_orange",
                  texts::text("end.play_again"), [l] { l->PlayAgainClick(); });
        logic_.resultButton =
            endButton("ResultButton", {200, 140}, {kResultRight + 200, 140}, "button_green",
                      texts::text("end.continue"), [l] { l->ResultContinueClick(); });
        // While the player looks at the final board, SHOW RESULT stands over the
        // player's own bar, clear of the board and of both sides' captured pieces.
        logic_.showResultButton =
            textButton(canvas_, "ShowResultButton", playerBarPlace(), "button_green",
                       texts::text("end.show_result"), [l] { l->ShowResultClick(); })
                ->gameObject();
        ui::sideways(logic_.showResultButton,
                     ui::at({1, 0}, {-226, 216 + kSideBarSize.y / 2}, {420, kThumb}));
        // A caption that keeps clear of the narrower button's rounded ends.
        ui::sideways(logic_.showResultButton->findChild("Caption"),
                     ui::corners({0, 0}, {1, 1}, {40, 8}, {-40, -8}));
        logic_.showResultButton->setActive(false);
    }

    // The back key closes the open panel, top one first, as its own control does (the
    // computer's draw offer is refused); with none open it leaves as SAVE & LEAVE
    // does, at the moments the pause button works: the player's turn, nothing
    // sliding. Over the end panel it goes on as CONTINUE does.
    void buildBackSteps() {
        GameLogic* l = &logic_;
        auto* back = scene_.create("BackSteps")->add<engine::BackSteps>();
        back->panel(review_->gameObject(), [review = review_] { review->MovesClick(); });
        back->panel(moveList_->gameObject(), [list = moveList_] { list->BackClick(); });
        back->panel(logic_.surrenderConfirm, [l] { l->CancelSurrenderClick(); });
        back->panel(logic_.opponentRejectedTie, [l] { l->OpponentRejectOK(); });
        back->panel(logic_.opponentOfferedDraw, [l] { l->PlayerRejectTie(); });
        back->panel(logic_.rewardedPrompt, [l] { l->CloseRewardedPrompt(); });
        back->panel(logic_.hint->hintPrompt, [hint = logic_.hint] { hint->CloseHintPrompt(); });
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
    GameReview* review_ = nullptr;
    LastTurnMarks* reviewMarks_ = nullptr;
};

}  // namespace

// GameLogic is created first, since the builder fills its fields and the callbacks store its
// address. The builder is a temporary that ends with the statement, and the returned pointer gives
// callers access to the finished match.
GameLogic* layoutGameScene(engine::Scene& scene) {
    auto* logic = scene.create("GameLogic")->add<GameLogic>();
    GameSceneBuilder(scene, *logic).build();
    return logic;
}
