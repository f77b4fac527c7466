#pragma once
// The match's moves in PDN, opened from the pause panel or from the end panel: the
// move pairs numbered from White's side in two columns a page, every line of a page
// in one size, the latest page first, EARLIER and LATER for the others of a longer
// game; COPY puts the whole game as PDN text on the clipboard, with its result once
// the match is over, and says whether the device took it; REVIEW plays the game over
// on the board (game_review.hpp), from its end; BACK returns to the panel it was
// opened from.
// The match stands still throughout: that panel set showingUI, and only its own
// buttons clear it.

#include <array>
#include <string>
#include <vector>

#include "platform/engine/button.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/text_label.hpp"

class GameLogic;
class GameReview;
struct PdnGame;

class MoveListPanel : public engine::Controller {
  public:
    static constexpr int kColumns = 2;
    static constexpr int kLinesPerColumn = 12;
    static constexpr int kLinesPerPage = kColumns * kLinesPerColumn;

    GameLogic* match = nullptr;
    std::array<engine::TextLabel*, kColumns> columns{};
    engine::TextLabel* pageText = nullptr;
    engine::Button* earlierButton = nullptr;
    engine::Button* laterButton = nullptr;
    engine::TextLabel* copyNote = nullptr;
    GameReview* review = nullptr;

    // Opens in place of `from`, which BACK shows again.
    void open(engine::GameObject* from);
    void EarlierClick();
    void LaterClick();
    void CopyClick();
    void ReviewClick();
    void BackClick();

    int page() const { return page_; }
    int pageCount() const;

  private:
    PdnGame game() const;
    void showPage();
    std::vector<std::string> lines_;
    int page_ = 0;
    engine::GameObject* openedFrom_ = nullptr;
};
