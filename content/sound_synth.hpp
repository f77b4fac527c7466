#pragma once
// The game's sounds, synthesised at start-up (for a window, in the frames just after its
// first): pick, step, jump, refuse, win, lose and a calm music loop whose end joins its
// start without a click.

#include <vector>

#include "platform/sound_clip.hpp"

namespace content {

inline constexpr int kSampleRate = 44100;
// The music's highest partial is near 3 kHz, far below half this rate, so it
// sounds the same as at the effects' rate in half the memory; the knocks'
// clicks of the effects need the full rate.
inline constexpr int kMusicSampleRate = 22050;

// pick, step, jump, refuse (a tap the board turns down), win and lose.
std::vector<SoundClip> synthesiseEffects();
SoundClip synthesiseMusic();
// The same clips' names, rates and channel counts without their samples, known
// without synthesising them.
std::vector<SoundClip> effectOutlines();
SoundClip musicOutline();

}  // namespace content
