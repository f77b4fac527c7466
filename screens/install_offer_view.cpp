/*
 * Polls the device's install offer and rearranges the row only when the offer changes.
 */
#include "screens/install_offer_view.hpp"

#include "screens/screen_kit.hpp"

void InstallOfferView::follow() {
    const InstallOffer offer = device().installOffer();
    // An empty shown_ equals no offer, so the first call and a resize get through.
    if (shown_ == offer) return;
    shown_ = offer;
    const bool withButton = offer == InstallOffer::Prompt;
    kit::setShown(installButton, withButton);
    kit::setShown(homeScreenLine, offer == InstallOffer::HomeScreenSteps);
    if (arrangeRow) arrangeRow(withButton);
}

void InstallOfferView::InstallButtonCheck() {
    if (device().installOffer() == InstallOffer::Prompt) device().openInstallPrompt();
}
