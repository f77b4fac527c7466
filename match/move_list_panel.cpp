#include "match/move_list_panel.hpp"

#include <algorithm>
#include <limits>

#include "content/texts.hpp"
#include "match/game_logic.hpp"
#include "match/game_review.hpp"
#include "match/match_pdn.hpp"
#include "match/two_player_match.hpp"
#include "platform/device.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/rect_transform.hpp"
#include "profile/player_controller.hpp"

// Between two players the record's human side is the one at the bottom.
PdnGame MoveListPanel::game() const {
    const MatchPlayers players =
        match->twoPlayers ? MatchPlayers{TwoPlayerMatch::names[0], TwoPlayerMatch::names[1]}
                          : MatchPlayers{PlayerController::playerName,
                                         PlayerController::opponentName.value_or("Computer")};
    return matchPdn(match->record, players, match->pdnResult());
}

int MoveListPanel::pageCount() const {
    // Rounds up, with at least one page: 24 lines fill one page, 25 need two, and an empty list
    // still has page 1 to show.
    return std::max<int>(1, static_cast<int>((lines_.size() + kLinesPerPage - 1) / kLinesPerPage));
}

// The latest moves are what a player pausing wants to read first.
void MoveListPanel::open(engine::GameObject* from) {
    if (!match) return;
    openedFrom_ = from;
    lines_ = moveListLines(game());
    // The page is counted from lines_, so the lines must be set first.
    page_ = pageCount() - 1;
    if (copyNote) copyNote->gameObject()->setActive(false);
    if (openedFrom_) openedFrom_->setActive(false);
    gameObject()->setActive(true);
    showPage();
}

void MoveListPanel::EarlierClick() {
    page_ = std::max(page_ - 1, 0);
    showPage();
}

void MoveListPanel::LaterClick() {
    page_ = std::min(page_ + 1, pageCount() - 1);
    showPage();
}

void MoveListPanel::CopyClick() {
    if (!match) return;
    const bool copied = device().copyText(writePdn(game()));
    if (!copyNote) return;
    copyNote->text = texts::text(copied ? "moves.copied" : "moves.not_copied");
    copyNote->gameObject()->setActive(true);
}

void MoveListPanel::ReviewClick() {
    // The review keeps the turn asked for within the game: this is its end.
    reviewFrom(std::numeric_limits<size_t>::max());
}

void MoveListPanel::MoveClick(int line, int slot) {
    const size_t index = static_cast<size_t>(page_ * kLinesPerPage + line);
    if (index >= lines_.size() || lines_[index].moves[static_cast<size_t>(slot)].empty()) return;
    reviewFrom(lines_[index].turns[static_cast<size_t>(slot)] + 1);
}

// The list hides while the board shows the game; the review's MOVES brings it back
// as it was, and leaving the review goes back to the panel the list was opened from.
void MoveListPanel::reviewFrom(size_t turn) {
    if (!match || !review) return;
    const PdnReplay replay = replayPdn(game());
    gameObject()->setActive(false);
    review->open(
        replay, match->player, turn,
        [this] {
            gameObject()->setActive(true);
            showPage();
        },
        [this] {
            if (openedFrom_) openedFrom_->setActive(true);
        });
}

void MoveListPanel::BackClick() {
    if (review) review->handBack();
    gameObject()->setActive(false);
    if (openedFrom_) openedFrom_->setActive(true);
}

void MoveListPanel::showPage() {
    const size_t first = static_cast<size_t>(page_) * kLinesPerPage;
    for (size_t c = 0; c < rows.size(); ++c)
        for (size_t r = 0; r < rows[c].size(); ++r) {
            const size_t index = first + c * kLinesPerColumn + r;
            showLine(rows[c][r], index < lines_.size() ? &lines_[index] : nullptr);
        }
    if (noMovesText) noMovesText->gameObject()->setActive(lines_.empty());
    // The page row shows only for a game longer than a page.
    const bool paged = pageCount() > 1;
    if (pageText) {
        pageText->text = texts::text("moves.page", {{"page", texts::number(page_ + 1)},
                                                    {"pages", texts::number(pageCount())}});
        pageText->gameObject()->setActive(paged);
    }
    for (engine::Button* button : {earlierButton, laterButton})
        if (button) button->gameObject()->setActive(paged);
    if (earlierButton) earlierButton->interactable = page_ > 0;
    if (laterButton) laterButton->interactable = page_ + 1 < pageCount();
}

// The first move takes about the room its words need, so that the reply follows it
// as in a written line, and a long capture chain gets the room it needs; each move
// keeps a thumb's width at least. The number leads the first move, or the reply of
// a line that has no first move.
void MoveListPanel::showLine(const Row& row, const MoveListLine* line) {
    constexpr float kLeastShare = 0.3f;
    constexpr float kCharactersAcross = 20;  // of a line's words at the page's usual size
    std::array<std::string, 2> words;
    if (line) {
        const bool hasFirst = !line->moves[0].empty();
        if (hasFirst) words[0] = line->number + " " + line->moves[0];
        if (!line->moves[1].empty())
            words[1] = (hasFirst ? "" : line->number + " ") + line->moves[1];
    }
    const float share = std::clamp((static_cast<float>(words[0].size()) + 1) / kCharactersAcross,
                                   kLeastShare, 1 - kLeastShare);
    const float edges[] = {0, share, 1};
    for (size_t slot = 0; slot < row.moves.size(); ++slot) {
        engine::TextLabel* label = row.moves[slot];
        if (!label) continue;
        label->gameObject()->setActive(!words[slot].empty());
        label->text = words[slot];
        engine::RectTransform* rect = label->gameObject()->rect();
        rect->anchorMin.x = edges[slot];
        rect->anchorMax.x = edges[slot + 1];
    }
}
