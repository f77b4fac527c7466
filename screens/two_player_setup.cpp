/*
 * Builds and drives the pop-up that starts or resumes a game between two people. The choices live
 * in TwoPlayerMatch's static members, not in the panel: the handlers write the names, the board
 * turning and the resume flag there, save, and load the game scene, which replaces the menu. Open
 * refills the fields and captions from that shared state and the profile on each showing, so edits
 * left in a closed panel are dropped.
 */
#include "screens/two_player_setup.hpp"

#include "content/content.hpp"
#include "content/texts.hpp"
#include "match/game_scene.hpp"
#include "match/two_player_match.hpp"
#include "profile/player_controller.hpp"
#include "screens/player_name.hpp"
#include "screens/screen_kit.hpp"
#include "services/analytics_controller.hpp"

namespace {

namespace ui = engine::ui;

constexpr engine::Vec2 kPanelSize{900, 1040};
constexpr engine::Vec2 kSidewaysPanelSize{1300, 840};

// Side 1 has a fixed default; the other side takes the profile's name made safe, or a fixed text
// when that comes out empty.
std::string defaultName(int side) {
    if (side == 1) return texts::text("two.second_player");
    const std::string own = safePlayerName(PlayerController::playerName);
    return own.empty() ? texts::text("two.first_player") : own;
}

std::string turnBoardWords() {
    return texts::text(TwoPlayerMatch::turnBoard ? "two.turn_board.on" : "two.turn_board.off");
}

void fill(engine::InputField* field, const std::string& name) {
    if (!field) return;
    field->text = name;
    field->applyText();
}

}  // namespace

void TwoPlayerSetup::Open() {
    sendDesignEventToSdk("OpenTwoPlayers");
    fill(firstName, defaultName(0));
    fill(secondName, defaultName(1));
    kit::setShown(continueButton, TwoPlayerMatch::hasUnfinished());
    if (turnBoardCaption) turnBoardCaption->text = turnBoardWords();
    // Activated last, so the panel appears with its names, captions and CONTINUE button already up
    // to date.
    gameObject()->setActive(true);
}

void TwoPlayerSetup::Close() {
    gameObject()->setActive(false);
}

void TwoPlayerSetup::takeNames() {
    const engine::InputField* fields[] = {firstName, secondName};
    for (int side = 0; side < 2; ++side) {
        // A missing field counts as an empty name. The emptiness test comes after safePlayerName,
        // so a name it reduces to nothing also falls back to the default.
        std::string name = fields[side] ? safePlayerName(fields[side]->text) : std::string{};
        TwoPlayerMatch::names[side] = name.empty() ? defaultName(side) : name;
    }
}

// A new game gives up the one left unfinished; CONTINUE keeps that game's names.
void TwoPlayerSetup::StartClick() {
    // Only stores the names in TwoPlayerMatch; the save happens in openMatch.
    takeNames();
    if (TwoPlayerMatch::hasUnfinished()) TwoPlayerMatch::forgetUnfinished();
    openMatch(false);
}

// The name fields are not read here, so anything typed before pressing CONTINUE has no effect.
void TwoPlayerSetup::ContinueClick() {
    openMatch(true);
}

void TwoPlayerSetup::TurnBoardClick() {
    TwoPlayerMatch::turnBoard = !TwoPlayerMatch::turnBoard;
    if (turnBoardCaption) turnBoardCaption->text = turnBoardWords();
    // Saved at once, so the choice is kept even if the panel is closed without starting a game.
    TwoPlayerMatch::save();
}

// Both flags are set before the save and the scene load, so `resume` already tells a new game from
// a continued one when the scene opens.
void TwoPlayerSetup::openMatch(bool resume) {
    TwoPlayerMatch::chosen = true;
    TwoPlayerMatch::resume = resume;
    TwoPlayerMatch::save();
    loadScene(kGameSceneName);
}

engine::GameObject* twoPlayerSetupRoot(TwoPlayerSetup* setup) {
    return setup ? setup->gameObject() : nullptr;
}

// --- Layout ---------------------------------------------------------------------
// A pop-up with a name field for each side, the bottom one first, and the two
// ways in along its foot; on a screen wider than high the fields stand side by side.

namespace {

engine::InputField* nameField(engine::GameObject* body, const char* name, int side,
                              const ui::Placement& where, const ui::Placement& sideways) {
    engine::InputField* field = kit::nameField(body, name, where, defaultName(side));
    ui::sideways(field->gameObject(), sideways);
    return field;
}

}  // namespace

// The button actions capture the controller, so it is added to the pop-up's root before any of
// them is made. Each element gets an upright placement first and then a second one for screens
// wider than high.
TwoPlayerSetup* buildTwoPlayerSetup(engine::GameObject* canvas) {
    kit::Popup popup = kit::popup(canvas, "TwoPlayersPopUp", kPanelSize, texts::text("two.title"));
    auto* setup = popup.root->add<TwoPlayerSetup>();
    ui::sideways(popup.panel.root, ui::at({0.5f, 0.5f}, {0, -100}, kSidewaysPanelSize));
    engine::GameObject* body = popup.panel.body;
    kit::text(body, "Names", ui::at({0.5f, 1}, {0, -80}, {700, 70}), texts::text("two.names"),
              kit::Style::Heading);
    kit::text(body, "BottomCaption", ui::at({0.5f, 1}, {0, -155}, {640, 50}),
              texts::text("two.bottom"), kit::Style::Caption)
        ->bold = true;
    // Found again by name, so this string must match the one given to the caption above.
    ui::sideways(body->findChild("BottomCaption"), ui::at({0.5f, 1}, {-300, -170}, {520, 50}));
    // Upright, the two fields share a column at -270 and -490. Sideways they share a row at x -300
    // and 300; being 520 wide, they leave 80 units between them.
    setup->firstName =
        nameField(body, "FirstNameInput", 0, ui::at({0.5f, 1}, {0, -270}, {640, 136}),
                  ui::at({0.5f, 1}, {-300, -300}, {520, 136}));
    kit::text(body, "TopCaption", ui::at({0.5f, 1}, {0, -375}, {640, 50}), texts::text("two.top"),
              kit::Style::Caption)
        ->bold = true;
    ui::sideways(body->findChild("TopCaption"), ui::at({0.5f, 1}, {300, -170}, {520, 50}));
    setup->secondName =
        nameField(body, "SecondNameInput", 1, ui::at({0.5f, 1}, {0, -490}, {640, 136}),
                  ui::at({0.5f, 1}, {300, -300}, {520, 136}));
    engine::Button* turn =
        kit::button(body, "TurnBoardButton", ui::at({0.5f, 1}, {0, -660}, {640, 140}),
                    turnBoardWords(), kit::Tone::Blue, [setup] { setup->TurnBoardClick(); });
    ui::sideways(turn->gameObject(), ui::at({0.5f, 1}, {0, -470}, {760, 140}));
    // The caption is the button's child named "Text"; keeping it lets TurnBoardClick and Open
    // rewrite the words.
    setup->turnBoardCaption = turn->gameObject()->findChild("Text")->get<engine::TextLabel>();
    setup->continueButton =
        kit::button(body, "ContinueTwoButton", ui::at({0.5f, 0}, {-190, 70}, {340, 150}),
                    texts::text("menu.unfinished.continue"), kit::Tone::Orange,
                    [setup] { setup->ContinueClick(); })
            ->gameObject();
    // Both foot buttons keep a gap of 40 either way: 380 apart and 340 wide upright, 400 apart and
    // 360 wide sideways.
    ui::sideways(setup->continueButton, ui::at({0.5f, 0}, {-200, 70}, {360, 150}));
    engine::Button* start =
        kit::button(body, "StartTwoButton", ui::at({0.5f, 0}, {190, 70}, {340, 150}),
                    texts::text("two.start"), kit::Tone::Green, [setup] { setup->StartClick(); });
    ui::sideways(start->gameObject(), ui::at({0.5f, 0}, {200, 70}, {360, 150}));
    kit::closeButton(popup.panel, [setup] { setup->Close(); });
    return setup;
}
