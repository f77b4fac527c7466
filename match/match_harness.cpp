/*
 * Builds a playable match without a window and drives it frame by frame. Construction points
 * storage at one folder, resets the static profile state, lends the engine's random source to the
 * profile and the difficulty, and registers the two scenes. Because the constructor assigns those
 * defaults, a caller changes the profile after it and before start(), resume() or
 * continueStoredMatch() loads the game scene. Taps are then turned into screen points and followed
 * by enough frames to finish them.
 */
#include "match/match_harness.hpp"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "ai/difficulty_setter.hpp"
#include "content/content.hpp"
#include "match/game_logic.hpp"
#include "match/game_scene.hpp"
#include "match/two_player_match.hpp"
#include "platform/storage.hpp"
#include "profile/player_controller.hpp"
#include "profile/preferences.hpp"
#include "profile/ultimate_script.hpp"

namespace {

std::string makeTemporaryFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "checkers-match-XXXXXX").string();
    // mkdtemp creates the folder and writes its real name over the X's in place, so the same
    // string is returned.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary storage folder");
    return pattern;
}

}  // namespace

// driver_ reads options_, not the moved-from argument, which works because options_ is declared
// first in the class.
MatchHarness::MatchHarness(Options options)
    : options_(std::move(options)), driver_(options_.width, options_.height, options_.frameTime) {
    if (options_.storageFolder.empty()) {
        // ownFolder_ is filled only here, so the destructor never deletes a folder the caller
        // named.
        ownFolder_ = makeTemporaryFolder();
        options_.storageFolder = ownFolder_;
    }
    storage::overrideFolder(options_.storageFolder);
    driver_.seed(options_.seed);
    if (options_.assets) engine().useAssets(options_.assets);

    PlayerController::assignDefaults();
    Preferences::assignDefaults();
    TwoPlayerMatch::reset();
    // These lists are static, so a second harness would otherwise append to the first one's. Both
    // are filled by the same index and must stay the same length.
    PlayerController::avatars.clear();
    PlayerController::isMale.clear();
    for (int i = 0; i < content::kAvatarCount; ++i) {
        PlayerController::avatars.push_back(engine().assets().picture(content::avatarName(i)));
        PlayerController::isMale.push_back(content::avatarIsMale(i));
    }
    // Kept so the destructor can put them back: the new pointers lead into this engine and would
    // dangle after it.
    savedProfileRandom_ = PlayerController::random;
    savedDifficultyRandom_ = DifficultySetter::random;
    PlayerController::random = &engine().random();
    DifficultySetter::random = &engine().random();

    progress_ = std::make_unique<UltimateScript>();
    if (!progress_->Awake()) throw std::logic_error("a progress store is already alive");

    services_ = std::make_unique<ScriptedServices>(
        storage::join(options_.storageFolder, "/notifications.json"));
    // The scene builders run later, when a scene loads, so they capture a copy of this local.
    const ServiceBackends backends = services_->backends();
    engine().addScene(GameLogic::kMainMenuScene, "MainMenu",
                      [backends](engine::Scene& scene) { addServiceObjects(scene, backends); });
    engine().addScene(kGameSceneIndex, kGameSceneName, [backends](engine::Scene& scene) {
        addServiceObjects(scene, backends);
        layoutGameScene(scene);
    });
}

MatchHarness::~MatchHarness() {
    PlayerController::random = savedProfileRandom_;
    DifficultySetter::random = savedDifficultyRandom_;
    storage::overrideFolder("");
    if (!ownFolder_.empty()) {
        // With an error code, a folder that cannot be removed does not throw out of the
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(ownFolder_, ignored);
    }
}

GameLogic* MatchHarness::logic() {
    return engine().findComponent<GameLogic>();
}

GameLogic& MatchHarness::match() {
    GameLogic* live = logic();
    if (!live) throw std::logic_error("no match is open");
    return *live;
}

void MatchHarness::start() {
    engine().loadScene(kGameSceneName);
    step();
}

std::vector<Placed> interlockedRows() {
    std::vector<Placed> pieces;
    // The man on (2, 4) faces (1, 5) and (3, 5), and the squares behind them, (0, 6) and (4, 6),
    // are filled too. The block depends on every piece being a man.
    for (int32_t i = 0; i < 4; ++i) {
        pieces.push_back({Side::Human, i, {2 * i, 4}});
        pieces.push_back({Side::Human, 4 + i, {2 * i + 1, 3}});
        pieces.push_back({Side::Computer, i, {2 * i + 1, 5}});
        pieces.push_back({Side::Computer, 4 + i, {2 * i, 6}});
    }
    return pieces;
}

Position positionOf(const std::vector<Placed>& pieces, bool humanBlack) {
    const Sides sides{humanBlack ? 1 : 0, humanBlack ? 0 : 1};
    Position p;
    for (auto& column : p.board) column.fill(BoardCell{});
    for (auto& team : p.menInfo) team.fill(Stone{});
    for (const Placed& piece : pieces) {
        const int32_t team = piece.side == Side::Human ? sides.player : sides.opponent;
        // A captured piece has no square, so it is written to menInfo alone and the board is left
        // untouched.
        if (piece.square.x == kNone)
            p.menInfo[team][piece.stone] = Stone{kNone, kNone, piece.king, 0};
        else
            placeStone(p, team, piece.stone, piece.square, piece.king);
    }
    // Moves depend on the neighbours, so they are computed once all pieces stand.
    computeAllMoves(p, sides);
    return p;
}

void MatchHarness::resume(const Position& position, bool humanBlack, MoveHistory history) {
    PlayerController::previousGameBoard = position.board;
    PlayerController::previousGameMenInfo = position.menInfo;
    PlayerController::prevGameMoveHist = std::move(history);
    PlayerController::previousGamePlayerChoseBlack = humanBlack;
    PlayerController::leftPreviousGame = true;
    progress_->isFirstTimePlaying = false;
    continueStoredMatch();
}

void MatchHarness::continueStoredMatch() {
    PlayerController::playerChoosesBlack = PlayerController::previousGamePlayerChoseBlack;
    PlayerController::continuePreviousGame = true;
    start();
}

bool MatchHarness::stepUntilHumanChooses(int maxFrames) {
    return stepUntil(
        [this] {
            // Looked up afresh on every check, since the controller can appear or go while frames
            // run; null counts as not ready.
            const GameLogic* m = logic();
            return m && m->tappingTurn() && !m->showingUI && !m->waiting &&
                   (m->choosingStone || m->multipleJumping);
        },
        maxFrames);
}

engine::Vec2 MatchHarness::screenPointOf(CellCoord square) {
    const GameLogic& m = match();
    const engine::Vec2 centre = GameLogic::squareCentre(square);
    return m.cam->worldToScreenPoint({centre.x, centre.y, 0});
}

void MatchHarness::tapSquare(CellCoord square) {
    driver_.tap(screenPointOf(square));
    // One frame for the press and one for the release.
    step(2);
}

bool MatchHarness::tapButton(std::string_view name) {
    engine::GameObject* object = engine().find(name);
    // False means nothing was tapped; true says only that the tap was sent, not that the button
    // reacted.
    if (!object || !object->rect()) return false;
    driver_.tapOn(*object->rect());
    step(2);
    return true;
}
