#include "platform/services/ad_card.hpp"

#include <cmath>
#include <utility>

namespace {

// Frame times summed over a countdown carry rounding; a countdown of 15 s run at
// 60 frames a second must end on its 900th frame, not the 901st.
constexpr double kTimeSlack = 1e-4;

}  // namespace

bool AdCardCountdown::advance(float dt) {
    const bool wasFinished = finished();
    if (dt > 0) elapsed_ += dt;
    return !wasFinished && finished();
}

bool AdCardCountdown::finished() const {
    return elapsed_ + kTimeSlack >= card_.seconds;
}

bool AdCardCountdown::canClose() const {
    return finished() || elapsed_ + kTimeSlack >= card_.closableAfter;
}

int AdCardCountdown::secondsLeft() const {
    if (finished()) return 0;
    return static_cast<int>(std::ceil(card_.seconds - elapsed_ - kTimeSlack));
}

bool HeadlessAdPresenter::showCard(const AdCard& card, AdCardReports reports) {
    if (showing_) return false;
    showing_ = true;
    countdown_ = AdCardCountdown(card);
    reports_ = std::move(reports);
    shown_.push_back(card);
    return true;
}

void HeadlessAdPresenter::update(float dt) {
    if (showing_ && countdown_.advance(dt)) end(AdCardEnd::CountdownDone);
}

bool HeadlessAdPresenter::pressClose() {
    if (!showing_ || !countdown_.canClose()) return false;
    end(countdown_.finished() ? AdCardEnd::CountdownDone : AdCardEnd::ClosedEarly);
    return true;
}

void HeadlessAdPresenter::pressAdvert() {
    if (showing_ && reports_.clicked) reports_.clicked();
}

// The card is down before anyone hears of it, so the report may show the next one.
void HeadlessAdPresenter::end(AdCardEnd how) {
    showing_ = false;
    AdCardReports reports = std::move(reports_);
    reports_ = {};
    if (reports.ended) reports.ended(how);
}
