#include "match/move_list_panel.hpp"

#include <algorithm>

#include "content/texts.hpp"
#include "match/game_logic.hpp"
#include "match/game_review.hpp"
#include "match/match_pdn.hpp"
#include "match/two_player_match.hpp"
#include "platform/device.hpp"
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
    return std::max<int>(1, static_cast<int>((lines_.size() + kLinesPerPage - 1) / kLinesPerPage));
}

// The latest moves are what a player pausing wants to read first.
void MoveListPanel::open(engine::GameObject* from) {
    if (!match) return;
    openedFrom_ = from;
    lines_ = moveListLines(game());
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

// The list hides while the board shows the game; the review's MOVES brings it back
// as it was, and leaving the review goes back to the panel the list was opened from.
void MoveListPanel::ReviewClick() {
    if (!match || !review) return;
    const PdnReplay replay = replayPdn(game());
    gameObject()->setActive(false);
    review->open(
        replay, match->player, replay.turns.size(),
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
    for (size_t c = 0; c < columns.size(); ++c) {
        if (!columns[c]) continue;
        std::string text;
        for (size_t i = first + c * kLinesPerColumn;
             i < std::min(first + (c + 1) * kLinesPerColumn, lines_.size()); ++i)
            text += (text.empty() ? "" : "\n") + lines_[i];
        columns[c]->text = text;
    }
    if (lines_.empty() && columns[0]) columns[0]->text = texts::text("moves.none");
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
