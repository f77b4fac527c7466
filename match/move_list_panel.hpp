#pragma once
// The match's moves in PDN, opened from the pause panel or from the end panel: the
// move pairs numbered from White's side in two columns a page, every line of a page
// in one size, the latest page first, EARLIER and LATER for the others of a longer
// game; each move is a thumb-sized target of its own, and tapping it shows the
// position after it in the review; COPY puts the whole game as PDN text on the clipboard, with its
// result once the match is over, and says whether the device took it; REVIEW plays the game over on
// the board (game_review.hpp), from its end; BACK returns to the panel it was opened from. The
// match stands still throughout: that panel set showingUI, and only its own buttons clear it.

#include <array>
#include <string>
#include <vector>

#include "match/match_pdn.hpp"
#include "platform/engine/button.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/text_label.hpp"

class GameLogic;
class GameReview;

class MoveListPanel : public engine::Controller {
  public:
    static constexpr int kColumns = 2;
    // A line a thumb high: as many as the column holds on the shorter one of a
    // screen higher than wide and one wider than high.
    static constexpr int kLinesPerColumn = 4;
    static constexpr int kLinesPerPage = kColumns * kLinesPerColumn;

    // A line of the list: its two moves, tappable, the first after the line's number.
    struct Row {
        std::array<engine::TextLabel*, 2> moves{};
    };

    GameLogic* match = nullptr;
    std::array<std::array<Row, kLinesPerColumn>, kColumns> rows{};
    engine::TextLabel* noMovesText = nullptr;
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
    // The move in `slot` (0 the first of its pair) of the page's `line`-th line.
    void MoveClick(int line, int slot);
    void BackClick();

    int page() const { return page_; }
    int pageCount() const;

  private:
    PdnGame game() const;
    void showPage();
    void showLine(const Row& row, const MoveListLine* line);
    void reviewFrom(size_t turn);
    std::vector<MoveListLine> lines_;
    int page_ = 0;
    engine::GameObject* openedFrom_ = nullptr;
};
