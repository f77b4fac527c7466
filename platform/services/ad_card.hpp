#pragma once
// The full-screen card the house advert network shows in place of a real advert.
// The network decides what to show; a presenter puts the card on screen (the
// engine's UI in the game, HeadlessAdPresenter in tests) and reports back how it
// ended. The card's rules live in AdCardCountdown so that every presenter keeps
// them alike: the card closes itself when its countdown runs out, and its close
// control works only once `closableAfter` seconds have passed.

#include <functional>
#include <string>
#include <vector>

enum class AdKind { Interstitial, Rewarded };

struct AdCard {
    AdKind kind = AdKind::Interstitial;
    std::string networkName;
    float seconds = 5;        // length of the countdown
    float closableAfter = 3;  // the close control appears after this long
    bool operator==(const AdCard&) const = default;
};

enum class AdCardEnd { ClosedEarly, CountdownDone };

// How a presenter reports back. `ended` is called exactly once per card.
struct AdCardReports {
    std::function<void()> clicked;
    std::function<void(AdCardEnd)> ended;
};

class AdCardPresenter {
  public:
    virtual ~AdCardPresenter() = default;
    // Puts the card over everything; false when it cannot (a card is up already).
    virtual bool showCard(const AdCard& card, AdCardReports reports) = 0;
};

// The clock of one card, advanced by frame time.
class AdCardCountdown {
  public:
    explicit AdCardCountdown(AdCard card) : card_(std::move(card)) {}

    // True in the step in which the countdown runs out.
    bool advance(float dt);
    bool finished() const;
    bool canClose() const;
    // Whole seconds left, rounded up, for the card's label ("5", "4", ... "1", "0").
    int secondsLeft() const;
    const AdCard& card() const { return card_; }

  private:
    AdCard card_;
    double elapsed_ = 0;
};

// A presenter without a screen: the countdown runs on update(dt), and a test
// presses the card's close control or the advert itself.
class HeadlessAdPresenter final : public AdCardPresenter {
  public:
    bool showCard(const AdCard& card, AdCardReports reports) override;

    void update(float dt);
    // Closes the card if its close control is up; false (and nothing happens) if not.
    bool pressClose();
    void pressAdvert();

    bool showing() const { return showing_; }
    // The card on screen; only while showing().
    const AdCardCountdown& current() const { return countdown_; }
    // Every card shown so far, oldest first.
    const std::vector<AdCard>& shownCards() const { return shown_; }

  private:
    void end(AdCardEnd how);

    bool showing_ = false;
    AdCardCountdown countdown_{AdCard{}};
    AdCardReports reports_;
    std::vector<AdCard> shown_;
};
