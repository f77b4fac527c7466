#pragma once
// The house network's advert card on the engine's UI: a canvas above every
// screen (sort order kSortOrder) that covers the whole screen while a card is up,
// with a countdown and a close control. An interstitial can be closed once
// `closableAfter` seconds have passed and closes itself when its countdown runs
// out; a rewarded video completes when its countdown runs out, and closing it
// earlier grants nothing (the network decides that from how the card ended).
// Tapping the advert itself reports a click. While a card is up the back key
// is the close control's, and no screen beneath sees it.
//
// The canvas runs the network each frame (after its own countdown, so an ending
// card is answered in the same frame) on the clock time between frames, so the
// network's answers fall due while the loop sleeps; the card's clock stands still
// while the app is paused. It lives on a persistent object made by addServiceObjects.

#include "platform/engine/button.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/text_label.hpp"
#include "platform/services/ad_card.hpp"
#include "platform/services/house_ad_network.hpp"

namespace engine {
class Scene;
}

class HouseAdCard : public engine::Controller, public AdCardPresenter {
  public:
    static constexpr int kSortOrder = 1000;
    static inline HouseAdCard* instance = nullptr;

    // Set by buildHouseAdCard.
    HouseAdNetwork* network = nullptr;
    engine::GameObject* cardRoot = nullptr;  // shown while a card is up
    engine::TextLabel* title = nullptr;
    engine::TextLabel* message = nullptr;
    engine::TextLabel* countdownText = nullptr;
    engine::Button* advertButton = nullptr;
    engine::Button* closeButton = nullptr;

    bool showCard(const AdCard& card, AdCardReports reports) override;
    bool showing() const { return showing_; }
    const AdCardCountdown& countdown() const { return countdown_; }

    void PressClose();
    void PressAdvert();

    void Awake() override;
    void Update(float dt) override;
    // A card on screen counts down; otherwise the network's next answer is due.
    double nextChangeIn() const override;
    void OnApplicationPause(bool paused) override { paused_ = paused; }
    void OnDestroy() override;

  private:
    void takePictures();
    void refresh();
    void end(AdCardEnd how);

    bool showing_ = false;
    bool paused_ = false;
    AdCardCountdown countdown_{AdCard{}};
    AdCardReports reports_;
};

// Lays out the card's canvas in the scene and hands it the network.
HouseAdCard* buildHouseAdCard(engine::Scene& scene, HouseAdNetwork& network);
