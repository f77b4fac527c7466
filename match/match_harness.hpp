#pragma once
// The match screen without a window, for tests, the selfplay tool, the bench and the
// tour: a headless driver with a fixed frame time and seed, the scripted advert SDK
// and an analytics recorder behind the real service objects, a progress store, a
// fresh profile, and "GameScene" (number 2) with a bare "MainMenu" (number 1) to
// leave to. Every random draw of the match, the difficulty and the profile comes from
// the engine's seeded source, so a seed replays a match exactly.
//
//   MatchHarness rig({.seed = 7});
//   PlayerController::playerChoosesBlack = true;   // set the profile up, then
//   rig.start();                                  // the match's first frame
//   rig.tapSquare({2, 2}); rig.tapSquare({3, 3}); rig.step(70);

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/headless_driver.hpp"
#include "rules/position.hpp"
#include "services/service_objects.hpp"

class GameLogic;
class UltimateScript;

// A piece of a hand-written position, named by side rather than colour.
enum class Side { Human, Computer };
struct Placed {
    Side side;
    int32_t stone;
    CellCoord square;  // {-1, -1}: captured
    bool king = false;
};

// The position with these pieces and every piece's moves; pieces not listed are
// captured.
Position positionOf(const std::vector<Placed>& pieces, bool humanBlack);

// Two interlocked rows of eight: no piece of either side can step or jump, a
// match that ends in a draw with pieces on the board.
std::vector<Placed> interlockedRows();

class MatchHarness {
  public:
    struct Options {
        uint64_t seed = 1;
        float frameTime = 1.0f / 60.0f;
        int width = 1080;
        int height = 1920;
        // The real pictures and sounds: a registry filled elsewhere and shared, or
        // none, and then every picture is the engine's stand-in, which the match
        // does not mind.
        engine::Assets* assets = nullptr;
        // The storage folder; empty: a fresh temporary folder, removed afterwards.
        std::string storageFolder;
    };

    explicit MatchHarness(Options options);
    MatchHarness() : MatchHarness(Options{}) {}
    ~MatchHarness();
    MatchHarness(const MatchHarness&) = delete;
    MatchHarness& operator=(const MatchHarness&) = delete;

    engine::HeadlessDriver& driver() { return driver_; }
    engine::Engine& engine() { return driver_.engine(); }
    ScriptedServices& services() { return *services_; }
    UltimateScript& progress() { return *progress_; }
    // The live match controller; null before start() and after the match left.
    GameLogic* logic();
    GameLogic& match();

    // Opens the match screen and runs its first frame (start-up).
    void start();
    void step(int frames = 1) { driver_.step(frames); }
    bool stepUntil(const std::function<bool()>& done, int maxFrames) {
        return driver_.stepUntil(done, maxFrames);
    }
    // Runs until the turn loop waits for the human (a piece or a chain's next jump).
    bool stepUntilHumanChooses(int maxFrames = 2000);
    // Taps (mouse, down then up a frame later) the centre of a board square, or of
    // an active UI element by name; then steps until the gesture is over.
    void tapSquare(CellCoord square);
    bool tapButton(std::string_view name);
    engine::Vec2 screenPointOf(CellCoord square);

    // Stores a position as the unfinished match and opens it, as the main menu's
    // "continue" does: the human moves next.
    void resume(const Position& position, bool humanBlack, MoveHistory history = {});
    // Opens the unfinished match the profile holds (one left through SAVE & LEAVE),
    // as the main menu's "continue" does.
    void continueStoredMatch();

  private:
    // The backends and the store outlive the engine, whose objects use them to the end.
    Options options_;
    std::unique_ptr<ScriptedServices> services_;
    std::unique_ptr<UltimateScript> progress_;
    engine::HeadlessDriver driver_;
    std::string ownFolder_;
    RandomSource* savedProfileRandom_ = nullptr;
    RandomSource* savedDifficultyRandom_ = nullptr;
};
