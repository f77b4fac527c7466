/*
 * Claims the single music slot on waking and silences its source if music is off.
 */
#include "services/audio_manager.hpp"

#include "platform/engine/game_object.hpp"
#include "profile/player_controller.hpp"

void AudioManager::Awake() {
    // A rejected copy leaves before it touches any source.
    if (!keepFirstInstance(instance)) return;
    if (!audioSource) audioSource = get<engine::SoundPlayer>();
    if (PlayerController::musicON || !audioSource) return;
    audioSource->playOnAwake = false;
    audioSource->stop();
}
