#pragma once
// The game as the desktop runs it, without its window: the service backends,
// the engine with every picture and sound loaded, the fonts (and the system's
// fallback font, read when a name needs it) and every scene registered,
// opened at the loading screen. The program puts it in a window; the idle
// memory benchmark runs the same game in an offscreen one.

#include <cstdint>
#include <future>
#include <optional>

#include "platform/engine/engine.hpp"
#include "platform/random.hpp"
#include "services/service_objects.hpp"

class GameSession {
  public:
    // With a seed, the game's and the adverts' randomness repeat from run to run.
    // `contentDrawing` is how the pictures and sounds are made (content::buildContent).
    // `reminderRelay` raises the reminders while the game is closed, where
    // something can (it must outlive the session).
    explicit GameSession(std::optional<uint64_t> seed = std::nullopt,
                         std::launch contentDrawing = std::launch::async,
                         NotificationRelay* reminderRelay = nullptr);
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    ~GameSession();

    engine::Engine& engine() { return engine_; }

  private:
    // In this order: the engine's objects use the backends until it is gone.
    SeededRandom advertRandom_;
    DesktopServices services_;
    // The sources the profile and the difficulty drew from before the game
    // pointed them at its engine, given back when it ends.
    RandomSource* profileRandom_;
    RandomSource* difficultyRandom_;
    engine::Engine engine_;
};
