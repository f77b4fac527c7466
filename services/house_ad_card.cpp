#include "services/house_ad_card.hpp"

#include <string>
#include <utility>

#include "content/content.hpp"
#include "content/texts.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/layout.hpp"
#include "platform/log.hpp"

namespace {

using engine::Color;
namespace ui = engine::ui;

// With an alpha of 0.86 the screen beneath still shows through at 14 percent.
const Color kShade{0.05f, 0.04f, 0.08f, 0.86f};
const Color kCardColor{0.98f, 0.93f, 0.82f, 1};
const Color kInk{0.25f, 0.16f, 0.10f, 1};
const Color kAccent{0.85f, 0.45f, 0.12f, 1};

std::string countdownLine(const AdCardCountdown& countdown) {
    const long long seconds = countdown.secondsLeft();
    if (countdown.card().kind == AdKind::Rewarded) {
        if (countdown.finished()) return texts::text("ad.reward_earned");
        return texts::counted("ad.reward_in", seconds);
    }
    if (countdown.canClose()) return texts::counted("ad.closes_in", seconds);
    return texts::counted("ad.closable_in", static_cast<int>(countdown.card().closableAfter));
}

}  // namespace

void HouseAdCard::Awake() {
    // A surplus copy stops here, before it can take the presenter's place from the first one.
    if (!keepFirstInstance(instance)) return;
    if (cardRoot) cardRoot->setActive(false);
    if (network) network->setPresenter(this);
}

// A card that is up when its canvas goes can no longer be answered from the
// screen; the network hears that it closed early, so no reward is given for it.
void HouseAdCard::OnDestroy() {
    // A surplus copy never registered, so its going must not clear the presenter set by the kept
    // card.
    if (instance != this) return;
    // Unregistering comes before end, so a network that answers the report with another card does
    // not turn to this dying one.
    if (network) network->setPresenter(nullptr);
    if (showing_) end(AdCardEnd::ClosedEarly);
}

bool HouseAdCard::showCard(const AdCard& card, AdCardReports reports) {
    if (showing_ || !cardRoot) return false;
    showing_ = true;
    countdown_ = AdCardCountdown(card);
    reports_ = std::move(reports);
    if (title)
        title->text =
            texts::text(card.kind == AdKind::Rewarded ? "ad.rewarded.title" : "ad.house.title");
    if (message)
        message->text = card.kind == AdKind::Rewarded ? texts::text("ad.rewarded.message")
                                                      : texts::text("ad.house.message");
    takePictures();
    cardRoot->setActive(true);
    refresh();
    return true;
}

// The card is above every screen, so while it is up the back key is its own:
// it works as the close control does, and the screen beneath never sees it.
void HouseAdCard::Update(float dt) {
    if (paused_) return;
    if (showing_ && input().backPressed()) {
        input().swallowKey(engine::Key::Escape);
        PressClose();
    }
    if (showing_ && countdown_.advance(dt)) end(AdCardEnd::CountdownDone);
    if (showing_) refresh();
    if (network) network->update(engine().sinceLastFrame());
}

double HouseAdCard::nextChangeIn() const {
    if (paused_) return engine::kStill;
    if (showing_) return engine::kMoving;
    return network ? network->nextDueIn() : engine::kStill;
}

void HouseAdCard::PressClose() {
    if (!showing_ || !countdown_.canClose()) return;
    end(countdown_.finished() ? AdCardEnd::CountdownDone : AdCardEnd::ClosedEarly);
}

void HouseAdCard::PressAdvert() {
    // A click leaves the card up and its countdown running.
    if (showing_ && reports_.clicked) reports_.clicked();
}

void HouseAdCard::refresh() {
    if (countdownText) countdownText->text = countdownLine(countdown_);
    if (closeButton) closeButton->gameObject()->setActive(countdown_.canClose());
}

// The card is made with the loading screen, which comes before most pictures
// are made; it takes its own when it is first shown.
void HouseAdCard::takePictures() {
    engine::Assets& assets = engine().assets();
    if (advertButton)
        advertButton->gameObject()->get<engine::UiImage>()->picture = assets.picture("panel");
    if (closeButton)
        closeButton->gameObject()->get<engine::UiImage>()->picture = assets.picture("icon_close");
}

// The card is down before the network hears of it, so its answer may show the next one.
void HouseAdCard::end(AdCardEnd how) {
    showing_ = false;
    if (cardRoot && !cardRoot->isBeingDestroyed()) cardRoot->setActive(false);
    // ended may call showCard, which fills reports_ again; working from a local keeps the running
    // callback alive and the new ones intact.
    AdCardReports reports = std::move(reports_);
    reports_ = {};
    if (reports.ended) reports.ended(how);
}

HouseAdCard* buildHouseAdCard(engine::Scene& scene, HouseAdNetwork& network) {
    engine::Assets& assets = scene.engine().assets();
    engine::GameObject* canvas = scene.createCanvas("AdCardCanvas", HouseAdCard::kSortOrder);
    canvas->get<engine::Canvas>()->turnsSideways = true;
    auto* card = canvas->add<HouseAdCard>();
    card->network = &network;

    // The shade catches every tap, so nothing beneath the card can be pressed.
    engine::UiImage* shade = ui::image(canvas, "AdCard", ui::stretch(), nullptr, kShade);
    card->cardRoot = shade->gameObject();

    engine::Button* advert =
        ui::button(card->cardRoot, "AdvertButton", ui::at({0.5f, 0.5f}, {0, 0}, {900, 1200}),
                   nullptr, [card] { card->PressAdvert(); });
    advert->gameObject()->get<engine::UiImage>()->color = kCardColor;
    advert->gameObject()->get<engine::UiImage>()->slice = {
        content::kPanelSlice, content::kPanelSlice, content::kPanelSlice, content::kPanelSlice};
    advert->pressedTint = advert->normalTint;
    card->advertButton = advert;
    engine::GameObject* body = advert->gameObject();
    // On a screen wider than high the card is wide and low: the picture on the
    // left, the message and the countdown on the right.
    ui::sideways(body, ui::at({0.5f, 0.5f}, {0, 0}, {1500, 940}));

    engine::TextLabel* sponsor = ui::label(body, "Sponsor", ui::at({0.5f, 1}, {0, -90}, {800, 70}),
                                           texts::text("ad.sponsor"), 40, kAccent);
    sponsor->bold = true;
    ui::sideways(sponsor->gameObject(), ui::at({0.5f, 1}, {0, -80}, {800, 70}));
    card->title = ui::label(body, "Title", ui::at({0.5f, 1}, {0, -230}, {820, 140}), "", 72, kInk);
    card->title->bold = true;
    ui::sideways(card->title->gameObject(), ui::at({0.5f, 1}, {0, -200}, {1300, 120}));
    engine::UiImage* picture = ui::image(body, "Picture", ui::at({0.5f, 0.5f}, {0, 60}, {460, 460}),
                                         assets.picture("store_0"));
    picture->preserveAspect = true;
    ui::sideways(picture->gameObject(), ui::at({0.5f, 0.5f}, {-400, -90}, {440, 440}));
    card->message =
        ui::label(body, "Message", ui::at({0.5f, 0}, {0, 330}, {820, 160}), "", 46, kInk);
    ui::sideways(card->message->gameObject(), ui::at({0.5f, 0.5f}, {280, -20}, {780, 200}));
    card->countdownText =
        ui::label(body, "Countdown", ui::at({0.5f, 0}, {0, 140}, {820, 100}), "", 56, kAccent);
    ui::sideways(card->countdownText->gameObject(), ui::at({0.5f, 0}, {280, 120}, {780, 100}));

    card->closeButton =
        ui::button(card->cardRoot, "AdCloseButton", ui::at({1, 1}, {-120, -140}, {140, 140}),
                   nullptr, [card] { card->PressClose(); });
    return card;
}
