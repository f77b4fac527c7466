#pragma once
// The hint of the match: HINT beside UNDO shows the move the computer's own search
// would pick in the human's place (ai/hint.hpp), at the deepest depth the current
// difficulty searches: a ring round the piece and a mark on every square it lands on
// in the turn, in a colour of their own, until the human moves (or an undo takes the
// position back; a new hint then needs a new tap). A match has one hint; out of hints,
// the button offers a rewarded video through a prompt of its own, like UNDO's, and a
// watched video gives another (HintCredits keeps the count).
// The search draws from a random source of the hint's own, so asking for a hint never
// moves the computer's draws: a seeded match plays the same with hints or without.

#include <memory>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/random.hpp"
#include "rules/records.hpp"

class GameLogic;

class MatchHint : public engine::Controller {
  public:
    // --- Set by the layout ------------------------------------------------------------
    GameLogic* match = nullptr;
    engine::Button* hintButton = nullptr;
    engine::TextLabel* hintNText = nullptr;         // the hints left
    engine::GameObject* videoIcon = nullptr;        // in its place once they are gone
    engine::GameObject* hintPrompt = nullptr;       // out of hints: the video's offer
    engine::GameObject* pieceTemplate = nullptr;    // a sprite round the hinted piece, white
    engine::GameObject* landingTemplate = nullptr;  // a sprite on each landing square, white
    engine::Color tint{1, 1, 1, 1};

    void Start() override;
    void OnDestroy() override;

    void HintButtonClick();
    // The button: usable with a hint left, or out of hints while a video is ready.
    void UpdateHint();
    void OpenHintPrompt();
    void CloseHintPrompt();
    // The prompt's WATCH VIDEO: a video watched to its end gives a hint.
    void WatchVideoClick();
    void HintAdsReward();
    // The hint leaves the board: the human moved, or the position was taken back.
    void clear();
    // The match is settled: the hint and its prompt go.
    void endOfMatch();

    // The hinted piece's square and the squares it lands on, in order; empty when no
    // hint is on the board (tests, tour).
    CellCoord hintedPiece() const { return piece_; }
    const std::vector<CellCoord>& hintedLandings() const { return landings_; }
    bool showing() const { return !shown_.empty(); }

  private:
    bool canHint() const;
    void show(const std::vector<Move>& turn);
    engine::GameObject* markAt(const engine::GameObject& original, CellCoord square);

    // The hint's draws, seeded from the clock: never the engine's, which the computer
    // draws from.
    SeededRandom random_;
    std::vector<engine::GameObject*> shown_;
    CellCoord piece_{kNone, kNone};
    std::vector<CellCoord> landings_;
    // Cleared when the screen goes, so a video that ends later gives nothing to it.
    std::shared_ptr<MatchHint*> self_;
};
