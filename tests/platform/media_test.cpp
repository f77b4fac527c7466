// Sounds, pictures by name and animated switch pictures.

#include <future>

#include "engine_fixture.hpp"

namespace enginetest {
namespace {

using engine::GameObject;

// Makes a silent clip of the given length: seconds times the sample rate, cut to a whole number.
// Zero seconds gives no samples at all, which serves below as the clip known only by name.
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
    // A one-shot sounds beside the source's own clip and does not replace it, so the mixer has two
    // entries.
    source->playOneShot(step);
    engine::HeadlessMixer& mixer = eng().headlessMixer();
    // played() is the record of everything started and keeps its entries, while playingCount()
    // tells what sounds now. The size is asserted because the next lines index into the record.
    ASSERT_EQ(mixer.played().size(), 2u);
    EXPECT_EQ(mixer.played()[0].clip, "music");
    EXPECT_TRUE(mixer.played()[0].loop);
    driver.step(45);  // 0.75 s: the step is over, the music goes on
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(mixer.playingCount(), 1u);
    source->stop();
    EXPECT_FALSE(source->isPlaying());

    // Started again so that there is something to silence when the object goes; after the stop
    // above, a count of 0 would prove nothing.
    source->play();
    eng().destroy(o);
    driver.step();
    EXPECT_EQ(mixer.playingCount(), 0u);
}

TEST_F(EngineTest, AControllerAddedAfterAPlayOnAwakeSourceCanSilenceItAtOnce) {
    struct MusicOff : engine::Controller {
        // The source sits on the same object and was added first, so its play-on-awake has already
        // happened when this runs.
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
    // One sound started and none left playing: together the two counts show that the music began
    // and was stopped, not that it never began.
    EXPECT_EQ(eng().headlessMixer().played().size(), 1u);
    EXPECT_EQ(eng().headlessMixer().playingCount(), 0u);
}

// Made after the first frame: the music and an effect, each known by name at
// once, filled in place; a source asked to play a sound still to come starts
// it once it arrives, and one stopped meanwhile stays silent.
TEST_F(EngineTest, SoundsStillToComeAreKnownAtOnceAndPlayOnceTheyArrive) {
    engine::Assets& assets = eng().assets();
    // Counts the groups whose making has actually run.
    int made = 0;
    // A deferred future does its work only when its result is asked for, so made shows exactly
    // when the engine asks. The clips are captured by value, because the parameter is gone by the
    // time the work runs.
    const auto later = [&made](std::vector<SoundClip> clips) {
        return std::async(std::launch::deferred, [&made, clips] {
            ++made;
            return clips;
        });
    };
    // The first list gives the names with empty clips to stand for them, the second brings the
    // samples. Equal names tie the two together.
    assets.addSoundsLater({clip("music", 0)}, later({clip("music", 2)}));
    assets.addSoundsLater({clip("step", 0)}, later({clip("step", 0.5f)}));
    // Taken before the samples exist. Sources keep these pointers, so the arriving sound has to be
    // filled in behind the same address.
    const SoundClip* music = assets.sound("music");
    const SoundClip* step = assets.sound("step");
    ASSERT_TRUE(assets.hasSound("music") && assets.hasSound("step"));
    EXPECT_TRUE(assets.isComing(music));
    GameObject* o = eng().createObject("AudioManager");
    auto* source = o->add<engine::SoundPlayer>();
    source->clip = music;
    source->loop = true;
    source->play();
    auto* effects = o->add<engine::SoundPlayer>();
    effects->clip = step;
    effects->play();
    // Nothing sounds yet, so this must cancel the waiting start. Otherwise the step would be heard
    // when it arrives.
    effects->stop();
    engine::HeadlessMixer& mixer = eng().headlessMixer();

    driver.step();
    EXPECT_EQ(made, 0) << "nothing is made before the first frame";
    EXPECT_TRUE(mixer.played().empty()) << "a sound played before it was made";

    // One frame would not show both groups arriving; three more leave room for them to join in
    // separate frames.
    driver.step(3);
    EXPECT_EQ(made, 2);
    EXPECT_EQ(assets.sound("music"), music) << "filled in place";
    EXPECT_FALSE(assets.isComing(music));
    EXPECT_EQ(music->samples.size(), 2u * static_cast<size_t>(music->sampleRate));
    ASSERT_EQ(mixer.played().size(), 1u) << "the stopped effect stays silent";
    EXPECT_EQ(mixer.played()[0].clip, "music");
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(EngineTest, MissingPicturesAndSoundsAreStandInsNotCrashes) {
    engine::Assets& assets = eng().assets();
    const Image* board = assets.addPicture(Image("board_0", 2, 2));
    EXPECT_EQ(assets.picture("board_0"), board);
    // An unknown name gives a usable picture with a real width, never null. hasPicture is the way
    // to tell it from a registered one.
    const Image* missing = assets.picture("board_9");
    ASSERT_NE(missing, nullptr);
    EXPECT_GT(missing->width, 0);
    EXPECT_FALSE(assets.hasPicture("board_9"));
    ASSERT_NE(assets.sound("nothing"), nullptr);

    // Replacing keeps the pointer that layouts hold and tells renderers.
    const uint64_t generation = assets.generation();
    // The image is replaced behind the same address: the old pointer now reads width 4 where it
    // had 2. The raised generation is how a renderer learns that its texture is out of date.
    EXPECT_EQ(assets.addPicture(Image("board_0", 4, 4)), board);
    EXPECT_EQ(board->width, 4);
    EXPECT_GT(assets.generation(), generation);
}

// Two pictures drawn together, each a solid colour; the recipe counts its runs
// and can be told to draw one of them at another size.
struct PairOfPictures {
    // Counts every run, including the one a test makes itself to get the pictures it registers.
    int drawings = 0;
    // Changing it after registration makes the recipe disagree with the size the registry holds.
    int dotSize = 2;

    std::vector<Image> draw() {
        ++drawings;
        return {Image("dot", dotSize, dotSize, {255, 0, 0, 255}),
                Image("bar", 3, 1, {0, 0, 255, 255})};
    }
    // The recipe keeps a pointer to this object, so the pair must still exist whenever the recipe
    // is run.
    engine::PictureRecipe recipe() {
        return [this] { return draw(); };
    }
};

TEST_F(EngineTest, PicturesWithARecipeAreReleasedAndDrawnAgainAsAGroup) {
    engine::Assets& assets = eng().assets();
    PairOfPictures pair;
    assets.addPictures(pair.draw(), pair.recipe());
    const Image* dot = assets.picture("dot");
    const Image* bar = assets.picture("bar");
    // Copies, because the release below empties the originals and there would be nothing left to
    // compare with.
    const std::vector<Rgba> dotPixels = dot->pixels, barPixels = bar->pixels;

    assets.releaseRemakeablePixels();
    EXPECT_TRUE(dot->pixels.empty());
    EXPECT_TRUE(bar->pixels.empty());
    EXPECT_EQ(dot->width, 2) << "layouts still read the size";
    EXPECT_EQ(bar->height, 1);

    // Asking for the bar runs the shared recipe, which returns both pictures, so the dot is filled
    // as well.
    EXPECT_TRUE(assets.makePixels(bar));
    EXPECT_EQ(bar->pixels, barPixels);
    EXPECT_EQ(dot->pixels, dotPixels) << "the whole group comes back from one drawing";
    // The dot already has its pixels, so this succeeds without running the recipe and the count
    // stays at 2.
    EXPECT_TRUE(assets.makePixels(dot));
    EXPECT_EQ(pair.drawings, 2) << "the first drawing, and one more for the group";

    assets.releaseRemakeablePixels();
    EXPECT_EQ(assets.picture("dot"), dot) << "layouts keep their pointers";
}

TEST_F(EngineTest, APictureNothingCanDrawAgainKeepsItsPixels) {
    engine::Assets& assets = eng().assets();
    PairOfPictures pair;
    assets.addPictures(pair.draw(), pair.recipe());
    const Image* plain = assets.addPicture(Image("plain", 2, 2, {0, 255, 0, 255}));
    // Replaced without a recipe, the bar has none any more.
    const Image* bar = assets.addPicture(Image("bar", 3, 1, {9, 9, 9, 255}));

    assets.releaseRemakeablePixels();
    EXPECT_EQ(plain->pixels.size(), 4u);
    EXPECT_EQ(bar->pixels.size(), 3u);
    EXPECT_TRUE(assets.picture("dot")->pixels.empty());
    // Succeeds although there is no recipe, since the pixels were never released.
    EXPECT_TRUE(assets.makePixels(plain));
    // This runs the pair's recipe, which also yields a blue bar. That one must be dropped, as the
    // bar now registered no longer belongs to the group.
    EXPECT_TRUE(assets.makePixels(assets.picture("dot")));
    EXPECT_EQ(bar->pixels, std::vector<Rgba>(3, Rgba{9, 9, 9, 255}))
        << "the group's recipe no longer draws over the replaced picture";
}

TEST_F(EngineTest, APictureThatCannotBeDrawnAgainIsReportedNotFaked) {
    engine::Assets& assets = eng().assets();
    PairOfPictures pair;
    assets.addPictures(pair.draw(), pair.recipe());
    assets.releaseRemakeablePixels();
    // The registered dot is 2 by 2, and the recipe now gives 3 by 3. Layouts rely on the
    // registered size, so such a result is refused.
    pair.dotSize = 3;
    EXPECT_FALSE(assets.makePixels(assets.picture("dot"))) << "drawn at another size";
    EXPECT_TRUE(assets.picture("dot")->pixels.empty());
    EXPECT_EQ(assets.picture("bar")->pixels.size(), 3u) << "its sibling came out right";

    // Same name and size as the registered dot, but another object: pictures are matched by
    // address, not by name.
    const Image stranger("dot", 2, 2);
    EXPECT_FALSE(assets.makePixels(&stranger)) << "not the registry's own picture";
    EXPECT_FALSE(assets.makePixels(assets.picture("no such picture")));
}

// A group still to come, not yet begun: it is drawn when it joins.
std::future<std::vector<Image>> notBegun(PairOfPictures& pair) {
    // The drawing runs when the future is asked for its result. The pair is held by reference, so
    // it must live until then.
    return std::async(std::launch::deferred, [&pair] { return pair.draw(); });
}

TEST_F(EngineTest, GroupsStillToComeJoinOneAFrameAfterTheFirstAndAllBeforeTheNextScene) {
    engine::Assets& assets = eng().assets();
    const Image* dot = assets.addPicture(Image("shown", 2, 2));
    // Compared after the first group only. The later groups bring the same names again and so
    // replace pictures, which does raise the generation.
    const uint64_t generation = assets.generation();
    PairOfPictures first, second, third;
    for (PairOfPictures* pair : {&first, &second, &third})
        assets.addPicturesLater(notBegun(*pair), pair->recipe(),
                                engine::Assets::AfterJoining::ReleasePixels);
    int built = 0;
    eng().addScene(0, "First", [&](engine::Scene&) { ++built; });
    eng().addScene(1, "Next", [&](engine::Scene&) {
        // Checked inside the builder, because the rule is about the moment before the scene is
        // built; after the step it would be too late to tell.
        EXPECT_FALSE(assets.groupsToCome()) << "the next screen may show any picture";
        ++built;
    });
    eng().loadScene(0);

    driver.step();
    EXPECT_EQ(built, 1);
    EXPECT_EQ(first.drawings + second.drawings + third.drawings, 0)
        << "nothing still to come is drawn before the first frame";
    // A picture still to come is not known by name, unlike a sound, which is known at once.
    EXPECT_FALSE(assets.hasPicture("dot"));
    EXPECT_EQ(eng().nextFrameIn(), engine::kMoving) << "no sleep while pictures are to come";

    driver.step();
    EXPECT_EQ(first.drawings, 1) << "one group a frame";
    EXPECT_EQ(second.drawings + third.drawings, 0);
    ASSERT_TRUE(assets.hasPicture("dot"));
    EXPECT_TRUE(assets.picture("dot")->pixels.empty()) << "released after joining";
    EXPECT_EQ(assets.generation(), generation)
        << "a new picture leaves the textures uploaded so far as they are";
    EXPECT_EQ(assets.picture("shown"), dot);

    // At one group a frame, two more frames would be needed. The scene change makes both remaining
    // groups join within a single step.
    eng().loadScene(1);
    driver.step();
    EXPECT_EQ(built, 2);
    EXPECT_EQ(second.drawings + third.drawings, 2);
    EXPECT_FALSE(assets.groupsToCome());
}

TEST_F(EngineTest, GroupsDrawnElsewhereJoinAsSoonAsTheyAreReady) {
    engine::Assets& assets = eng().assets();
    PairOfPictures ready, waiting;
    std::promise<std::vector<Image>> drawnElsewhere;
    // The result is set before the future is handed over, so this group is ready from the start.
    drawnElsewhere.set_value(ready.draw());
    std::promise<std::vector<Image>> stillDrawing;
    // Queued ahead of the ready group on purpose, to show that the order of the queue does not
    // hold up a finished one.
    assets.addPicturesLater(stillDrawing.get_future(), waiting.recipe(),
                            engine::Assets::AfterJoining::KeepPixels);
    assets.addPicturesLater(drawnElsewhere.get_future(), ready.recipe(),
                            engine::Assets::AfterJoining::KeepPixels);

    assets.joinReadyGroups();
    ASSERT_TRUE(assets.hasPicture("dot")) << "a ready group does not wait behind one still drawing";
    EXPECT_EQ(assets.picture("dot")->pixels.size(), 4u) << "kept";
    EXPECT_TRUE(assets.groupsToCome());

    // Must come before joinAllGroups, which waits for every group: nothing else in this test could
    // deliver the result. What joins is the delivered picture; the recipe, which would give a dot
    // and a bar, is not run for it.
    stillDrawing.set_value({Image("late", 1, 1)});
    assets.joinAllGroups();
    EXPECT_TRUE(assets.hasPicture("late"));
    EXPECT_FALSE(assets.groupsToCome());
}

TEST_F(EngineTest, AnimatedSwitchesPlayTheirNamedStates) {
    // These live on the stack and the states hold their addresses, so they have to outlast every
    // step below.
    Image on("on", 1, 1), mid("mid", 1, 1), off("off", 1, 1);
    GameObject* o = eng().createObject("MusicToggle");
    auto* image = o->add<engine::UiImage>();
    auto* toggle = o->add<engine::AnimatedPicture>();
    // The pictures in order, then 10 of them a second, and no looping.
    toggle->addState({"Toggle_Enabled", {&off, &mid, &on}, 10, false});
    toggle->addState({"Toggle_Disabled", {&on, &mid, &off}, 10, false});
    toggle->addState({"Toggle_Disabled_Idle", {&off}, 10, false});

    // A state with one picture shows it at once, with no step, and counts as finished.
    toggle->play("Toggle_Disabled_Idle");
    EXPECT_EQ(image->picture, &off);
    EXPECT_FALSE(toggle->isPlaying());

    // At 10 pictures a second, one frame of 0.1 s moves on by exactly one picture.
    driver.setFrameTime(0.1f);
    toggle->play("Toggle_Enabled");
    EXPECT_TRUE(toggle->isPlaying());
    driver.step(1);
    EXPECT_EQ(image->picture, &mid);
    // Far more time than the one picture left needs, so this would show a wrap back to the start.
    driver.step(5);
    EXPECT_EQ(image->picture, &on) << "a state that does not loop holds its last frame";
    EXPECT_FALSE(toggle->isPlaying());

    // An unknown state is ignored, and the finished one stays current.
    toggle->play("Toggle_Sideways");
    EXPECT_EQ(toggle->currentState(), "Toggle_Enabled");
}

}  // namespace
}  // namespace enginetest
