// Sounds, pictures by name and animated switch pictures.

#include "engine_fixture.hpp"

namespace enginetest {
namespace {

using engine::GameObject;

// The clip is silent, and only its length matters: seconds times the clip's own default sample
// rate, cut to a whole number of samples. The mixer tests rely on that length, so 0.5 gives a clip
// that ends during the test and 2 one that would outlast it.
SoundClip clip(const std::string& name, float seconds) {
    SoundClip c;
    c.name = name;
    c.samples.assign(static_cast<size_t>(seconds * static_cast<float>(c.sampleRate)), 0);
    return c;
}

TEST_F(EngineTest, SoundPlayersPlayOnceLoopMusicAndFallSilentWithTheirObject) {
    const SoundClip* step = eng().assets().addSound(clip("step", 0.5f));
    const SoundClip* music = eng().assets().addSound(clip("music", 2));
    GameObject* o = eng().createObject("AudioManager");
    auto* source = o->add<engine::SoundPlayer>();
    source->clip = music;
    source->loop = true;
    source->play();
    source->playOneShot(step);
    engine::HeadlessMixer& mixer = eng().headlessMixer();
    // The mixer lists the starts in call order, so the looping music is entry 0 and the one-shot
    // entry 1. An entry stays after its sound has ended, while playingCount() covers just what
    // still sounds.
    ASSERT_EQ(mixer.played().size(), 2u);
    EXPECT_EQ(mixer.played()[0].clip, "music");
    EXPECT_TRUE(mixer.played()[0].loop);
    driver.step(45);  // 0.75 s: the step is over, the music goes on
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(mixer.playingCount(), 1u);
    source->stop();
    EXPECT_FALSE(source->isPlaying());

    // Started again because stop() left the mixer silent; otherwise the count of 0 below would
    // prove nothing about destroying the object.
    source->play();
    eng().destroy(o);
    driver.step();
    EXPECT_EQ(mixer.playingCount(), 0u);
}

TEST_F(EngineTest, AControllerAddedAfterAPlayOnAwakeSourceCanSilenceItAtOnce) {
    struct MusicOff : engine::Controller {
        // The lookup goes to the controller's own object, so the sound player has to be added
        // before this controller.
        void Awake() override { get<engine::SoundPlayer>()->stop(); }
    };
    const SoundClip* music = eng().assets().addSound(clip("music", 2));
    eng().addScene(0, "S", [&](engine::Scene& s) {
        GameObject* o = s.create("AudioManager");
        auto* source = o->add<engine::SoundPlayer>();
        source->clip = music;
        source->playOnAwake = true;
        o->add<MusicOff>();
    });
    eng().loadScene(0);
    driver.step();
    // One recorded start and nothing playing belong together: the source did start on awake and
    // was then stopped, rather than never having started.
    EXPECT_EQ(eng().headlessMixer().played().size(), 1u);
    EXPECT_EQ(eng().headlessMixer().playingCount(), 0u);
}

TEST_F(EngineTest, MissingPicturesAndSoundsAreStandInsNotCrashes) {
    engine::Assets& assets = eng().assets();
    const Image* board = assets.addPicture(Image("board_0", 2, 2));
    EXPECT_EQ(assets.picture("board_0"), board);
    const Image* missing = assets.picture("board_9");
    ASSERT_NE(missing, nullptr);
    EXPECT_GT(missing->width, 0);
    EXPECT_FALSE(assets.hasPicture("board_9"));
    ASSERT_NE(assets.sound("nothing"), nullptr);

    // Replacing keeps the pointer that layouts hold and tells renderers.
    const uint64_t generation = assets.generation();
    EXPECT_EQ(assets.addPicture(Image("board_0", 4, 4)), board);
    // Read through the pointer taken before the replacement: the object stays at its address and
    // its content changes from 2 to 4 wide.
    EXPECT_EQ(board->width, 4);
    EXPECT_GT(assets.generation(), generation);
}

TEST_F(EngineTest, AnimatedSwitchesPlayTheirNamedStates) {
    Image on("on", 1, 1), mid("mid", 1, 1), off("off", 1, 1);
    GameObject* o = eng().createObject("MusicToggle");
    auto* image = o->add<engine::UiImage>();
    auto* toggle = o->add<engine::AnimatedPicture>();
    // The three pictures play at 10 a second and do not loop, so the state passes through off and
    // mid and ends on on.
    toggle->addState({"Toggle_Enabled", {&off, &mid, &on}, 10, false});
    toggle->addState({"Toggle_Disabled", {&on, &mid, &off}, 10, false});
    toggle->addState({"Toggle_Disabled_Idle", {&off}, 10, false});

    // A state with a single picture that does not loop has nothing left to show, so it counts as
    // finished at once, without a frame being run.
    toggle->play("Toggle_Disabled_Idle");
    EXPECT_EQ(image->picture, &off);
    EXPECT_FALSE(toggle->isPlaying());

    // A frame of 0.1 s is exactly one picture at 10 a second: one step reaches mid, and the five
    // after it run well past the third picture.
    driver.setFrameTime(0.1f);
    toggle->play("Toggle_Enabled");
    EXPECT_TRUE(toggle->isPlaying());
    driver.step(1);
    EXPECT_EQ(image->picture, &mid);
    driver.step(5);
    EXPECT_EQ(image->picture, &on) << "a state that does not loop holds its last frame";
    EXPECT_FALSE(toggle->isPlaying());

    // An unknown state name leaves the current state as it was, even though that state has already
    // finished.
    toggle->play("Toggle_Sideways");
    EXPECT_EQ(toggle->currentState(), "Toggle_Enabled");
}

}  // namespace
}  // namespace enginetest
