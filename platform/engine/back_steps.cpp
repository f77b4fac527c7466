/*
 * Turns the back key into one action per press: the first active panel in the order added closes,
 * else screenBack runs, else the device is asked to quit.
 */
#include "platform/engine/back_steps.hpp"

#include "platform/device.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/input.hpp"

namespace engine {

void BackSteps::panel(GameObject* panel, std::function<void()> close) {
    if (panel) panels_.push_back({panel, std::move(close)});
}

const BackSteps::Panel* BackSteps::openPanel() const {
    for (const Panel& p : panels_)
        if (p.object->activeInHierarchy()) return &p;
    return nullptr;
}

void BackSteps::stepBack() {
    if (const Panel* open = openPanel()) {
        open->close();
        return;
    }
    if (screenBack) {
        screenBack();
        return;
    }
    device().quit();
}

bool BackSteps::canStepBack() const {
    return openPanel() != nullptr || static_cast<bool>(screenBack);
}

void BackSteps::Update(float) {
    if (input().backPressed()) stepBack();
    // Asked after stepBack, because closing a panel may have changed the answer.
    device().setCanStepBack(canStepBack());
}

}  // namespace engine
