/*
 * Builds one scene showing a themed board with its pieces and a panel of widgets, then keeps it
 * live. The layout function creates the objects and hands their pointers to the controller,
 * leaving board, pieces and theme label blank until the controller's start applies a theme. After
 * that the button callbacks change the theme or the music, and the per-frame update refits the
 * camera and copies the slider's value to the music. The piece and king lists run in parallel, so
 * the order in which the layout fills them decides what picture each piece gets.
 */
#include "app/game/demo_scene.hpp"

#include <algorithm>
#include <string>

#include "content/content.hpp"
#include "platform/device.hpp"

namespace demo {

namespace {

// Indexed directly by the theme number, so a new theme needs a title here and a larger wrap in
// NextThemeClick.
constexpr const char* kThemeTitles[] = {"Classic Wood", "Marble", "Tournament", "Midnight"};
// The match's camera fit: the board and a margin stay in view on every screen.
constexpr float kExpectedRatio = 0.5625f;
// Half the world width that must stay visible. At the expected ratio it gives a camera size of
// 4.1625 / 0.5625 = 7.4, the value the layout creates the camera with.
constexpr float kHalfWidth = 4.1625f;

// The board is centred on the world's origin with squares one unit wide, so (0, 0) lands at (-3.5,
// -3.5) and (7, 7) at (3.5, 3.5).
engine::Vec3 squareCentre(int x, int y) { return {static_cast<float>(x) - 3.5f, static_cast<float>(y) - 3.5f, 0}; }

}  // namespace

// The theme is applied even though theme_ has not changed, because this first call is what gives
// the board, the pieces and the label their content.
void DemoController::Start() {
    setTheme(theme_);
    if (music) music->play();
}

// The slider is polled each frame, so it needs no callback. Without a slider the music plays at
// full volume; the effects player's volume is not touched here.
void DemoController::Update(float) {
    fitCamera();
    if (music) music->volume = volume ? volume->value : 1.0f;
    if (input().backPressed()) device().quit();
}

void DemoController::fitCamera() {
    const float aspect = cam->aspect();
    cam->orthographicSize = kHalfWidth / std::min(aspect, kExpectedRatio);
    const float h = 2 * cam->orthographicSize;
    // Narrow screens stretch the background to the view's height and wide ones to its width. The
    // divisors must match the sprite size set in the layout, since the scale is relative to it.
    const float s = aspect <= kExpectedRatio ? h / content::kBackgroundWorldHeight : h * aspect / content::kBackgroundWorldWidth;
    background->localScale = {s, s, s};
}

// Expects a theme from 0 to 3. It swaps pictures on the existing sprites, so positions and kings
// survive a change.
void DemoController::setTheme(int theme) {
    theme_ = theme;
    engine::Assets& assets = engine().assets();
    board->picture = assets.picture(content::boardName(theme));
    // Indices 0 to 11 are white and 12 to 23 black; kings must hold an entry for each piece.
    for (size_t i = 0; i < pieces.size(); ++i) {
        pieces[i]->picture = assets.picture(content::pieceName(theme, i >= 12, kings[i]));
    }
    themeLabel->text = kThemeTitles[theme];
}

void DemoController::NextThemeClick() {
    setTheme((theme_ + 1) % 4);
    if (effects) effects->playOneShot(engine().assets().sound("step"));
}

// The flag is flipped first, so the picture and the player both follow the new state. The click
// sound goes through the other player and is heard even when the music stops.
void DemoController::MusicSwitchClick() {
    musicOn_ = !musicOn_;
    musicSwitch->play(musicOn_ ? "Toggle_Enabled" : "Toggle_Disabled");
    if (music) musicOn_ ? music->play() : music->stop();
    if (effects) effects->playOneShot(engine().assets().sound("pick"));
}

namespace {

void layoutDemo(engine::Scene& scene) {
    using namespace engine;
    Assets& assets = scene.engine().assets();
    auto* logic = scene.create("Demo")->add<DemoController>();

    // The world: camera, background, board, highlights and pieces.
    logic->cam = scene.createCamera("Main Camera", 7.4f);
    logic->cam->background = {0.16f, 0.09f, 0.05f, 1};
    logic->background = scene.create("Background");
    auto* bg = logic->background->add<Sprite>();
    bg->picture = assets.picture("background_match");
    bg->size = {content::kBackgroundWorldWidth, content::kBackgroundWorldHeight};
    bg->order = -10;
    auto* boardObject = scene.create("Board");
    logic->board = boardObject->add<Sprite>();
    logic->board->size = {content::kBoardWorldSize, content::kBoardWorldSize};
    logic->board->order = -5;
    // The orders stack the scene from back to front: background -10, board -5, these highlights
    // -1.
    for (auto [x, y] : {std::pair{1, 3}, std::pair{3, 3}}) {
        auto* glow = scene.create("Glow");
        glow->localPosition = squareCentre(x, y);
        auto* sprite = glow->add<Sprite>();
        sprite->picture = assets.picture("highlight_square");
        sprite->order = -1;
    }
    for (int team = 0; team < 2; ++team) {
        for (int j = 0; j < 4; ++j) {
            for (int row = 0; row < 3; ++row) {
                // Odd rows shift by one square, so each piece stands where x + y is even. Black is
                // white's layout turned half round: j = 3, row = 1 gives (7, 1) for white and (0,
                // 6) for black.
                const int x = team == 0 ? 2 * j + row % 2 : 7 - 2 * j - row % 2;
                const int y = team == 0 ? row : 7 - row;
                auto* piece = scene.create(team == 0 ? "WhitePiece" : "BlackPiece");
                piece->localPosition = squareCentre(x, y);
                logic->pieces.push_back(piece->add<Sprite>());
                // One king on each side shows the crowns.
                logic->kings.push_back(row == 0 && j == 1);
            }
        }
    }

    // The UI.
    GameObject* canvas = scene.createCanvas();
    const Color cream{1.0f, 0.95f, 0.86f, 1};
    auto* title = ui::label(canvas, "Title", ui::at({0.5f, 1}, {0, -100}, {1000, 120}), "Checkers", 96, cream);
    title->bold = true;
    logic->themeLabel = ui::label(canvas, "ThemeName", ui::at({0.5f, 1}, {0, -185}, {1000, 70}), "", 48, cream);

    auto* player = ui::image(canvas, "PlayerAvatar", ui::at({0, 1}, {130, -320}, {170, 170}), assets.picture("avatar_0"));
    ui::label(player->gameObject(), "Name", ui::at({0.5f, 0}, {0, -40}, {320, 60}), "Player", 40, cream);
    auto* opponent = ui::image(canvas, "OpponentAvatar", ui::at({1, 1}, {-130, -320}, {170, 170}), assets.picture("avatar_3"));
    ui::label(opponent->gameObject(), "Name", ui::at({0.5f, 0}, {0, -40}, {320, 60}), "Zoë", 40, cream);
    for (int i = 0; i < 4; ++i) {
        ui::image(canvas, "Star", ui::at({0.5f, 1}, {-128 + 85.0f * static_cast<float>(i), -320}, {80, 80}),
                  assets.picture(i < 3 ? "star_lit" : "star_unlit"));
    }

    auto* next = ui::button(canvas, "NextThemeButton", ui::at({1, 0}, {-200, 210}, {330, 140}), assets.picture("button_green"),
                            [logic] { logic->NextThemeClick(); });
    next->get<UiImage>()->slice = {content::kButtonSlice, content::kButtonSlice, content::kButtonSlice, content::kButtonSlice};
    auto* caption = ui::label(next->gameObject(), "Caption", ui::stretch(), "Next theme", 40, {1, 1, 1, 1});
    caption->bold = true;

    auto* panel = ui::image(canvas, "Panel", ui::at({0, 0}, {350, 210}, {660, 320}), assets.picture("panel_dark"));
    panel->slice = {content::kPanelSlice, content::kPanelSlice, content::kPanelSlice, content::kPanelSlice};
    ui::label(panel->gameObject(), "VolumeLabel", ui::at({0, 1}, {150, -90}, {220, 70}), "Volume", 44, cream);
    logic->volume = ui::slider(panel->gameObject(), "VolumeSlider", ui::at({0, 1}, {440, -90}, {320, 44}),
                               assets.picture("bar_back"), assets.picture("bar_fill"), 0.8f);
    ui::label(panel->gameObject(), "MusicLabel", ui::at({0, 0}, {150, 90}, {220, 70}), "Music", 44, cream);
    auto* toggle = ui::button(panel->gameObject(), "MusicSwitch", ui::at({0, 0}, {440, 90}, {192, 96}),
                              assets.picture("toggle_enabled"), [logic] { logic->MusicSwitchClick(); });
    // The initial state, musicOn_ and the music started in Start all begin as on; change them
    // together or the switch will show the opposite of what is heard.
    logic->musicSwitch = toggle->gameObject()->add<AnimatedPicture>();
    logic->musicSwitch->addState({"Toggle_Enabled", {assets.picture("toggle_enabled")}});
    logic->musicSwitch->addState({"Toggle_Disabled", {assets.picture("toggle_disabled"), assets.picture("toggle_disabled_idle")}, 4});
    logic->musicSwitch->addState({"Toggle_Disabled_Idle", {assets.picture("toggle_disabled_idle")}});
    logic->musicSwitch->initialState = "Toggle_Enabled";

    // Sound.
    auto* sound = scene.create("Sound");
    logic->music = sound->add<SoundPlayer>();
    logic->music->clip = assets.sound("music");
    logic->music->loop = true;
    logic->effects = sound->add<SoundPlayer>();
}

}  // namespace

void registerDemo(engine::Engine& engine) { engine.addScene(0, "Demo", layoutDemo); }

}  // namespace demo
