#pragma once
// A finished or paused game played over on the board, a turn at a time: START,
// BACK, FORWARD and END step through the turns, each position shown with the marks
// of the turn that led to it; MOVES opens the list, where tapping a move shows the
// position after it; the close button goes back to where the player was.
// The review draws pieces and marks of its own and hides the match's while it is
// open, so the match in progress, its side areas, its marks and its save are just
// as they were when it closes.

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/button.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/text_label.hpp"
#include "platform/engine/ui_image.hpp"
#include "rules/pdn_replay.hpp"

class GameLogic;
class LastTurnMarks;

class GameReview : public engine::Controller {
  public:
    GameLogic* match = nullptr;  // its piece pictures, theme and display objects
    LastTurnMarks* marks = nullptr;
    engine::TextLabel* turnText = nullptr;
    engine::Button* startButton = nullptr;
    engine::Button* backButton = nullptr;
    engine::Button* forwardButton = nullptr;
    engine::Button* endButton = nullptr;
    engine::Button* movesButton = nullptr;  // shown only where there is a list to open
    // The bottom side of a game that is not the player's, named where the player's
    // bar stood: beside the turn on the review's top row, or on a screen wider than
    // high on a backing of its own above the review.
    engine::GameObject* bottomSide = nullptr;
    engine::UiImage* bottomSideBacking = nullptr;  // the side's own, drawn only on its side
    engine::UiImage* bottomAvatar = nullptr;
    engine::TextLabel* bottomName = nullptr;

    // Shows `game` on the board at `turn` (0 the start, turns().size() its end),
    // turned so that `bottomTeam` sits at the bottom, as the match has the
    // player's side. onList opens the list again; onLeave goes back to where the
    // player was. Without onList there is no list: MOVES is hidden, and the back key
    // leaves as the close button does.
    void open(const PdnReplay& replay, int32_t bottomTeam, size_t turn,
              std::function<void()> onList, std::function<void()> onLeave);
    bool isOpen() const;
    // Shows the bottom side's name and avatar until the review is opened again.
    void nameBottomSide(const std::string& name, const Image* avatar);
    void OnScreenResize() override { layBottomSide(); }

    void StartClick() { show(0); }
    void BackClick() { show(shown_ > 0 ? shown_ - 1 : 0); }
    void ForwardClick() { show(shown_ + 1); }
    void EndClick() { show(replay_.turns.size()); }
    void MovesClick();
    void CloseClick();
    // Gives the board back to the match without going anywhere (the list's BACK).
    void handBack();
    // Shows the position after `turn` turns, kept within the game.
    void show(size_t turn);

    size_t shownTurn() const { return shown_; }
    size_t turnCount() const { return replay_.turns.size(); }
    // The position on the board now, in the game's own square numbers.
    const Position& shownPosition() const;

  private:
    CellCoord onBoard(CellCoord square) const;
    void placePieces(const Position& position);
    void markTurn(const Turn& turn);
    void hideMatch(bool hide);
    void clearPieces();
    void layBottomSide();

    bool boardTaken_ = false;  // the match's objects are hidden, the review's shown
    PdnReplay replay_;
    int32_t bottomTeam_ = 0;
    size_t shown_ = 0;
    std::vector<engine::GameObject*> pieces_;
    // The match's display objects hidden while the review is open, to show again.
    std::vector<engine::GameObject*> hiddenObjects_;
    std::function<void()> onList_;
    std::function<void()> onLeave_;
};
