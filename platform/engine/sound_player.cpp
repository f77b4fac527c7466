/*
 * Tracks the mixer voices this source has started, the clip's in main_ and the one-shots in a
 * list, so that stop() can silence them all.
 */
#include "platform/engine/sound_player.hpp"

#include <algorithm>

#include "platform/engine/engine.hpp"

namespace engine {

AudioMixer& SoundPlayer::mixer() const {
    return engine().mixer();
}

void SoundPlayer::play() {
    if (main_ != kNoVoice) mixer().stop(main_);
    main_ = kNoVoice;
    // A clip still loading gets no voice yet; Update() calls play() again once it has arrived,
    // which also clears this flag.
    waitingForClip_ = clip && engine().assets().isComing(clip);
    if (clip && !waitingForClip_) main_ = mixer().play(*clip, volume, loop);
}

void SoundPlayer::playOneShot(const SoundClip* oneShot, float volumeScale) {
    if (!oneShot) return;
    AudioMixer& m = mixer();
    // Finished voices are dropped here, so the list does not grow with every shot.
    std::erase_if(oneShots_, [&m](Voice v) { return !m.isPlaying(v); });
    const Voice voice = m.play(*oneShot, volume * volumeScale, false);
    if (voice != kNoVoice) oneShots_.push_back(voice);
}

void SoundPlayer::stop() {
    AudioMixer& m = mixer();
    if (main_ != kNoVoice) m.stop(main_);
    main_ = kNoVoice;
    // Without this, Update() would start the awaited clip after the stop.
    waitingForClip_ = false;
    for (Voice v : oneShots_) m.stop(v);
    oneShots_.clear();
}

bool SoundPlayer::isPlaying() const {
    return main_ != kNoVoice && mixer().isPlaying(main_);
}

void SoundPlayer::Awake() {
    if (playOnAwake) play();
}

void SoundPlayer::Update(float) {
    if (waitingForClip_ && !engine().assets().isComing(clip)) play();
}

}  // namespace engine
