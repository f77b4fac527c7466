#include "match/match_hint.hpp"

#include "ai/difficulty_setter.hpp"
#include "ai/hint.hpp"
#include "content/texts.hpp"
#include "match/game_logic.hpp"
#include "platform/device.hpp"
#include "platform/log.hpp"
#include "profile/hint_credits.hpp"
#include "services/ad_reward_controller.hpp"
#include "services/ads_controller.hpp"
#include "services/analytics_controller.hpp"

void MatchHint::Start() {
    self_ = std::make_shared<MatchHint*>(this);
    random_.seed(device().localTicks());
    if (hintPrompt) hintPrompt->setActive(false);
    UpdateHint();
}

void MatchHint::OnDestroy() {
    if (self_) *self_ = nullptr;
}

// Only the human's turn at rest, before its first move: a capture chain half-way has
// its piece bound, and the search plans whole turns. No panel is open (the button
// asks first).
bool MatchHint::canHint() const {
    return !match->twoPlayers && !match->matchSettled && match->playerTurn && !match->movingStone &&
           !match->multipleJumping;
}

void MatchHint::HintButtonClick() {
    if (!match || match->showingUI) return;
    if (HintCredits::hints == 0) {
        OpenHintPrompt();
        return;
    }
    if (showing() || !canHint()) return;
    const AIact line =
        hintFor(match->menInfo, match->sides(), DifficultySetter::GetDeepestDepth(), random_);
    std::vector<Move> turn;
    for (const Move& move : line.moves) {
        if (move.team != match->player) break;
        turn.push_back(move);
    }
    if (turn.empty()) {
        debuglog::line("match: the search found no hint for a side that can move");
        return;
    }
    show(turn);
    --HintCredits::hints;
    HintCredits::Save();
    sendDesignEventToSdk("Hint Used");
    UpdateHint();
}

engine::GameObject* MatchHint::markAt(const engine::GameObject& original, CellCoord square) {
    const engine::Vec2 centre = GameLogic::squareCentre(square);
    engine::GameObject* mark = instantiate(original, engine::Vec3{centre.x, centre.y, 0});
    if (auto* sprite = mark->get<engine::Sprite>()) sprite->color = tint;
    shown_.push_back(mark);
    return mark;
}

void MatchHint::show(const std::vector<Move>& turn) {
    clear();
    piece_ = turn.front().origin;
    if (pieceTemplate) markAt(*pieceTemplate, piece_);
    for (const Move& move : turn) {
        landings_.push_back(move.destination);
        if (landingTemplate) markAt(*landingTemplate, move.destination);
    }
}

void MatchHint::clear() {
    for (engine::GameObject* mark : shown_) destroy(mark);
    shown_.clear();
    landings_.clear();
    piece_ = {kNone, kNone};
}

void MatchHint::endOfMatch() {
    clear();
    if (hintPrompt) hintPrompt->setActive(false);
}

void MatchHint::UpdateHint() {
    // Two people at one board have each other to ask: the hint is the computer
    // match's alone.
    if (hintButton && match)
        hintButton->gameObject()->setActive(!match->twoPlayers && !match->reviewingPasted);
    const int32_t left = HintCredits::hints;
    if (hintNText) {
        hintNText->gameObject()->setActive(left > 0);
        hintNText->text = texts::number(left);
    }
    if (videoIcon) videoIcon->setActive(left == 0);
    const AdsController* ads = AdsController::Instance();
    if (hintButton) hintButton->interactable = left > 0 || (ads && ads->RewardedReady());
}

void MatchHint::OpenHintPrompt() {
    if (!match) return;
    match->showingUI = true;
    if (hintPrompt) hintPrompt->setActive(true);
}

void MatchHint::CloseHintPrompt() {
    if (hintPrompt) hintPrompt->setActive(false);
    if (match) match->resumeTurnLoop();
    UpdateHint();
}

void MatchHint::WatchVideoClick() {
    AdsController* ads = AdsController::Instance();
    if (!ads) return;
    std::shared_ptr<MatchHint*> self = self_;
    ads->ShowRewarded(
        [self] {
            if (self && *self) (*self)->HintAdsReward();
        },
        AdRewardController::noAction());
}

// A watched video sets the count (it does not add), as it does the undo credits, and
// the count is written at once so a reload keeps it.
void MatchHint::HintAdsReward() {
    HintCredits::hints = HintCredits::kMost;
    HintCredits::Save();
    sendDesignEventToSdk("Hint Bought");
    UpdateHint();
}
