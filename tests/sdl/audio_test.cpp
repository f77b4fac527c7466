#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/log.hpp"
#include "platform/sdl/sdl_app.hpp"
#include "platform/sdl/sdl_audio_mixer.hpp"
#include "temp_folder.hpp"

namespace {

// With every sample equal, the expected output does not depend on the position within the clip.
SoundClip constantClip(int16_t value, int frames) {
    SoundClip clip;
    clip.name = "tone";
    clip.sampleRate = 44100;
    clip.samples.assign(static_cast<size_t>(frames), value);
    return clip;
}

// No usable sound driver: the mixer must say so once in the log and go on in
// silence, with voices that still end on time. The log goes to a folder of
// its own, so a run beside this one cannot write into it or delete it.
TEST(SdlAudio, NoDeviceIsOneLogLineAndSilence) {
    const TempFolder folder;
    const std::string log = folder.file("audio.log");
    debuglog::setQuiet(true);
    debuglog::setFile(log);
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
        sdl::SdlAudioMixer mixer;
        EXPECT_FALSE(mixer.hasDevice());
        const SoundClip clip = constantClip(1000, 44100 / 2);
        const engine::Voice once = mixer.play(clip, 1, false);
        const engine::Voice looped = mixer.play(clip, 1, true);
        EXPECT_TRUE(mixer.isPlaying(once));
        mixer.advance(0.3f);
        EXPECT_TRUE(mixer.isPlaying(once));
        mixer.advance(0.3f);
        EXPECT_FALSE(mixer.isPlaying(once));
        EXPECT_TRUE(mixer.isPlaying(looped));
        mixer.stop(looped);
        EXPECT_FALSE(mixer.isPlaying(looped));
    }
    unsetenv("SDL_AUDIODRIVER");
    debuglog::setFile("");
    debuglog::setQuiet(false);
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    const std::string s = text.str();
    EXPECT_NE(s.find("audio: no sound device"), std::string::npos) << s;
    EXPECT_EQ(s.find("audio:"), s.rfind("audio:")) << "one line";
}

TEST(SdlAudio, MixesVoicesAtTheirVolumeAndLoopsMusic) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    sdl::SdlAudioMixer mixer;
    unsetenv("SDL_AUDIODRIVER");
    const SoundClip a = constantClip(16384, 100);  // half scale
    const SoundClip b = constantClip(8192, 10);
    mixer.play(a, 0.5f, true);
    const engine::Voice shortVoice = mixer.play(b, 1.0f, false);
    // Two floats per frame, left then right. The 300 frames run three times through the looped
    // clip and well past the 10 frames of the short one.
    std::vector<float> out(2 * 300, 0.0f);
    mixer.mix(out.data(), 300);
    EXPECT_NEAR(out[0], 0.25f + 0.25f, 1e-3) << "both voices, both channels";
    EXPECT_NEAR(out[1], out[0], 1e-6);
    EXPECT_NEAR(out[2 * 200], 0.25f, 1e-3) << "the loop goes on past its length";
    EXPECT_FALSE(mixer.isPlaying(shortVoice)) << "a clip played once ends";
}

TEST(SdlAudio, LoudVoicesAreClampedNotWrapped) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    sdl::SdlAudioMixer mixer;
    unsetenv("SDL_AUDIODRIVER");
    const SoundClip loud = constantClip(30000, 50);
    // Each voice is about 0.916 of full scale, so four add up to about 3.66, which must come out
    // as 1.
    for (int i = 0; i < 4; ++i) mixer.play(loud, 1, false);
    std::vector<float> out(2 * 10, 0.0f);
    mixer.mix(out.data(), 10);
    EXPECT_FLOAT_EQ(out[0], 1.0f);
}

// A window given a mixer plays through it and leaves SDL's audio closed (the
// browser's page plays through its own); given none, it plays through SDL's.
TEST(SdlAudio, AWindowPlaysThroughTheMixerItIsGivenOrElseThroughSdl) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    debuglog::setQuiet(true);
    engine::HeadlessMixer given;
    const std::vector<engine::AudioMixer*> mixers = {&given, nullptr};
    for (engine::AudioMixer* sound : mixers) {
        SCOPED_TRACE(sound != nullptr ? "given a mixer" : "given none");
        engine::Engine engine;
        {
            sdl::SdlApp app(engine, {.width = 100, .height = 100, .sound = sound});
            ASSERT_TRUE(app.open());
            EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO) != 0, sound == nullptr);
            if (sound != nullptr)
                EXPECT_EQ(&engine.mixer(), sound);
            else
                EXPECT_NE(dynamic_cast<sdl::SdlAudioMixer*>(&engine.mixer()), nullptr);
        }
        EXPECT_EQ(&engine.mixer(), &engine.headlessMixer()) << "the closed window still plays";
    }
    debuglog::setQuiet(false);
}

}  // namespace
