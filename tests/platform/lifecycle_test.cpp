// Scenes, objects and the lifecycle calls: what runs when, in which order, and
// what survives a scene switch.

#include <utility>

#include "engine_fixture.hpp"

namespace enginetest {
namespace {

using engine::Controller;
using engine::GameObject;
using engine::Scene;

// A single persistent object in the manner of the game's music player.
class Single : public Controller {
  public:
    // Static, so the value outlives the engine of any one test. Tests that check it set it to null
    // first, since a pointer left by an earlier test would make the first copy behave like a
    // second.
    static Single* instance;
    explicit Single(Journal* journal) : journal_(journal) {}
    void Awake() override {
        // A false result means that another copy already holds the slot. Returning here is what
        // keeps ".kept" out of the journal for the copy that goes.
        if (!keepFirstInstance(instance)) {
            journal_->push_back(gameObject()->name() + ".destroyed itself");
            return;
        }
        journal_->push_back(gameObject()->name() + ".kept");
    }
    void Start() override { journal_->push_back(gameObject()->name() + ".Start"); }

  private:
    Journal* journal_;
};
Single* Single::instance = nullptr;

// Opens a scene from its Update when told to, as a button handler or a timer would.
class Switcher : public Controller {
  public:
    // Negative means that nothing is asked for, because scene indices start at 0.
    int goTo = -1;
    void Update(float) override {
        // The exchange puts -1 back before loadScene gets the old value, so one request opens one
        // scene. With goTo = 1 the call is loadScene(1), and a later Update finds -1 and does
        // nothing.
        if (goTo >= 0) loadScene(std::exchange(goTo, -1));
    }
};

class LifecycleTest : public EngineTest {
  protected:
    // Filled by the builder of scene 0, so it is null until that scene has been built. The object
    // is not persistent: do not use the pointer after the switch to scene 1.
    Switcher* switcher = nullptr;
    // Only registers the two builders; each runs when its scene is loaded. They capture this, so
    // what they create writes to the journal of the running test.
    void addScenes() {
        eng().addScene(0, "First", [this](Scene& s) {
            // Created before A, because updates run in creation order: the request to switch must
            // come before A's Update for the first test to prove that A still gets its turn.
            switcher = s.create("Switcher")->add<Switcher>();
            s.create("A")->add<Recorder>(&journal, "A");
            GameObject* keep = s.create("Keeper");
            keep->add<Recorder>(&journal, "Keeper");
            // Keeper is marked persistent by the builder. Single1 is not, yet it survives the
            // switch too, through the keepFirstInstance call in its Awake.
            s.engine().dontDestroyOnLoad(keep);
            s.create("Single1")->add<Single>(&journal);
        });
        eng().addScene(1, "Second", [this](Scene& s) {
            s.create("B")->add<Recorder>(&journal, "B");
            s.create("Single2")->add<Single>(&journal);
        });
    }
};

TEST_F(LifecycleTest, SceneSwitchEndsTheOldSceneAtTheEndOfTheFrameAndKeepsPersistentObjects) {
    addScenes();
    eng().loadScene("First");
    driver.step();
    ASSERT_EQ(eng().sceneName(), "First");
    EXPECT_EQ(only("A."), (Journal{"A.Awake", "A.OnEnable", "A.Start"}));

    // A controller asks for the next scene from its Update, before A's: the
    // frame finishes with the old scene intact, then it goes.
    switcher->goTo = 1;
    // Looked up before the step, while A still exists. The step destroys it, so the pointer is not
    // used afterwards.
    auto* a = eng().find("A")->get<Recorder>();
    a->noteUpdates = true;
    journal.clear();
    driver.step();
    EXPECT_EQ(only("A.Update"), (Journal{"A.Update"}))
        << "the switch waits for the end of the frame";
    EXPECT_EQ(eng().sceneName(), "Second");
    EXPECT_EQ(eng().sceneIndex(), 1);
    EXPECT_EQ(eng().find("A"), nullptr);
    EXPECT_NE(eng().find("Keeper"), nullptr);
    // The filter "A.OnD" takes in OnDisable and OnDestroy but not OnEnable, so this checks both
    // that the two calls came and that OnDisable was first.
    EXPECT_EQ(only("A.OnD"), (Journal{"A.OnDisable", "A.OnDestroy"}));
    EXPECT_TRUE(only("Keeper.").empty()) << "a persistent object sees no goodbye";
    EXPECT_EQ(only("B."), (Journal{"B.Awake", "B.OnEnable"}))
        << "the new scene starts in the next frame";

    journal.clear();
    driver.step();
    EXPECT_EQ(only("B."), (Journal{"B.Start"}));
}

TEST_F(LifecycleTest, TheSecondCopyOfASingleObjectDestroysItselfAndTheFirstStays) {
    // Without this reset, a pointer left by another test could make Single1 the copy that destroys
    // itself.
    Single::instance = nullptr;
    addScenes();
    eng().loadScene(0);
    driver.step();
    Single* first = Single::instance;
    ASSERT_NE(first, nullptr);
    switcher->goTo = 1;
    // The first frame carries out the switch and wakes Single2. The second is there to give
    // Single2 a chance to start: only then does the missing "Single2.Start" prove anything.
    driver.step(2);
    EXPECT_EQ(Single::instance, first);
    EXPECT_NE(eng().find("Single1"), nullptr);
    EXPECT_EQ(eng().find("Single2"), nullptr);
    EXPECT_EQ(only("Single"),
              (Journal{"Single1.kept", "Single1.Start", "Single2.destroyed itself"}))
        << "the copy never starts";
}

TEST_F(LifecycleTest, DestroyingTheKeptCopyClearsTheInstance) {
    Single::instance = nullptr;
    addScenes();
    eng().loadScene(0);
    driver.step();
    // Destruction is carried out at the end of a frame, so the step below is needed before the
    // instance can be checked.
    eng().destroy(eng().find("Single1"));
    driver.step();
    // Single has no code that writes null. The clearing must come from the engine's side, for the
    // variable that was handed to keepFirstInstance.
    EXPECT_EQ(Single::instance, nullptr);
}

TEST_F(LifecycleTest, UnknownScenesAreIgnoredAndTheGameGoesOn) {
    addScenes();
    eng().loadScene(0);
    driver.step();
    // One unknown name and one unknown index, since they are separate ways in. Neither may replace
    // the running scene or stop the next frame.
    eng().loadScene("Nowhere");
    eng().loadScene(42);
    driver.step();
    EXPECT_EQ(eng().sceneName(), "First");
}

TEST_F(EngineTest, UpdatesReachEveryLiveControllerInCreationOrderWithTheFrameTime) {
    struct Timed : Controller {
        Timed(Journal* j, std::string n) : journal(j), name(std::move(n)) {}
        void Update(float dt) override {
            journal->push_back(name);
            lastDt = dt;
        }
        Journal* journal;
        std::string name;
        float lastDt = 0;
    };
    Timed* first = nullptr;
    eng().addScene(0, "S", [&](Scene& s) {
        first = s.create("1")->add<Timed>(&journal, "1");
        GameObject* hidden = s.create("hidden");
        // Two ways of being left out of updates follow: this object is inactive as a whole, while
        // "2" is active and only its controller is disabled.
        hidden->add<Timed>(&journal, "hidden");
        hidden->setActive(false);
        s.create("2")->add<Timed>(&journal, "2")->setEnabled(false);
        s.create("3")->add<Timed>(&journal, "3");
    });
    driver.setFrameTime(0.25f);
    eng().loadScene(0);
    driver.step(2);
    // Two frames with the same pair each. Updates already run in the frame in which the scene
    // first appears, otherwise there would be one pair only.
    EXPECT_EQ(journal, (Journal{"1", "3", "1", "3"}));
    EXPECT_FLOAT_EQ(first->lastDt, 0.25f);
}

TEST_F(EngineTest, AwakeWaitsForTheWholeLayoutAndForTheObjectToBeShown) {
    struct NeedsReference : Controller {
        GameObject* target = nullptr;
        bool sawTarget = false;
        // Remembers the state at the moment of waking. Checking target after the step would pass
        // even if Awake had run too early.
        void Awake() override { sawTarget = target != nullptr; }
    };
    NeedsReference* c = nullptr;
    Recorder* panel = nullptr;
    eng().addScene(0, "S", [&](Scene& s) {
        c = s.create("Controller")->add<NeedsReference>();
        GameObject* p = s.create("Panel");
        panel = p->add<Recorder>(&journal, "Panel");
        // Hidden while the scene is still being built. Awake is held back until the builder has
        // returned, so adding the Recorder before this line does not wake it.
        p->setActive(false);
        c->target = p;  // set after the component was added, as layouts do
    });
    eng().loadScene(0);
    driver.step();
    EXPECT_TRUE(c->sawTarget);
    EXPECT_TRUE(journal.empty()) << "a hidden panel does not wake";
    // Outside a builder, showing the object wakes it within the call, with no step between. Start
    // still waits for the next frame.
    c->target->setActive(true);
    EXPECT_EQ(journal, (Journal{"Panel.Awake", "Panel.OnEnable"}));
    driver.step();
    EXPECT_EQ(only("Panel.Start"), (Journal{"Panel.Start"}));
    // Hiding and showing again repeats OnEnable but not Awake, so the last journal entry must be
    // OnEnable.
    c->target->setActive(false);
    c->target->setActive(true);
    EXPECT_EQ(journal.back(), "Panel.OnEnable");
    // The first frame ran with the panel hidden and the second with it shown, which makes one
    // update. Toggling the object adds none.
    EXPECT_EQ(panel->updates, 1);
}

TEST_F(EngineTest, PauseResumeAndQuitAreDeliveredInOrderToEveryAwakeController) {
    eng().addScene(0, "S", [&](Scene& s) {
        s.create("A")->add<Recorder>(&journal, "A");
        // Disabled, but its object is active, so it has still been awakened. That is enough to
        // hear pause, resume and quit, unlike Update.
        s.create("B")->add<Recorder>(&journal, "B")->setEnabled(false);
    });
    eng().loadScene(0);
    driver.step();
    journal.clear();
    driver.pause();
    driver.resume();
    // Closing pauses once more before it quits, hence the second pair of Pause entries ahead of
    // the Quit pair.
    driver.close();
    EXPECT_EQ(journal, (Journal{"A.Pause", "B.Pause", "A.Resume", "B.Resume", "A.Pause", "B.Pause",
                                "A.Quit", "B.Quit"}));
}

// A new screen size is heard once, before the frame's Start pass, by every awake
// controller on a shown object: a scene built on the new screen hears nothing.
TEST_F(EngineTest, AResizeIsDeliveredOnceAtTheStartOfTheNextFrame) {
    eng().addScene(0, "S", [&](Scene& s) {
        s.create("A")->add<Recorder>(&journal, "A");
        engine::GameObject* hidden = s.create("Hidden");
        hidden->setActive(false);
        // B is active itself but sits under a hidden parent, so it never wakes and must not hear
        // of the new size.
        s.create("B", hidden)->add<Recorder>(&journal, "B");
    });
    eng().loadScene(0);
    driver.step();
    journal.clear();
    driver.setScreenSize(2532, 1170);
    EXPECT_EQ(eng().nextFrameIn(), engine::kMoving) << "a sleeping loop wakes for it";
    EXPECT_TRUE(journal.empty()) << "nothing before the frame";
    // The first frame delivers the new size; the second shows that it is not delivered again.
    driver.step(2);
    EXPECT_EQ(journal, (Journal{"A.Resize"}));
    driver.setScreenSize(2532, 1170);
    driver.step();
    EXPECT_EQ(journal, (Journal{"A.Resize"})) << "the same size again is no resize";
}

TEST_F(EngineTest, DestroyWaitsForTheEndOfTheFrameAndTakesTheSubtree) {
    struct SelfDestruct : Controller {
        int updates = 0;
        void Update(float) override {
            // The count is raised before the comparison, so the request comes in the second frame,
            // from inside the object's own Update. The object stays valid until that frame ends.
            if (++updates == 2) destroy(gameObject());
        }
    };
    SelfDestruct* bomb = nullptr;
    eng().addScene(0, "S", [&](Scene& s) {
        GameObject* parent = s.create("Bomb");
        bomb = parent->add<SelfDestruct>();
        s.create("Child", parent)->add<Recorder>(&journal, "Child");
    });
    eng().loadScene(0);
    driver.step(2);
    EXPECT_EQ(eng().find("Bomb"), nullptr);
    EXPECT_EQ(eng().find("Child"), nullptr);
    // Only the parent was named in the call. The child gets its full goodbye all the same,
    // OnDisable before OnDestroy.
    EXPECT_EQ(only("Child.OnD"), (Journal{"Child.OnDisable", "Child.OnDestroy"}));
    EXPECT_EQ(eng().objectCount(), 0u);
}

TEST_F(EngineTest, ClonesCopyTheTemplateUnderTheParentAndPointIntoTheirOwnSubtree) {
    GameObject* tmpl = nullptr;
    GameObject* board = nullptr;
    eng().addScene(0, "S", [&](Scene& s) {
        board = s.create("Board");
        board->localPosition = {1, 1, 0};
        tmpl = s.createTemplate("Man");
        tmpl->add<engine::Sprite>()->order = 3;
        tmpl->add<Recorder>(&journal, "Man");
        engine::GameObject* bar = s.create("Bar", tmpl);
        bar->add<engine::RectTransform>();
        auto* slider = tmpl->add<engine::Slider>();
        // Points at the template's own bar. A plain copy of this pointer would leave each clone
        // driving the template's bar instead of its own.
        slider->fillRect = bar->rect();
    });
    eng().loadScene(0);
    driver.step();
    EXPECT_TRUE(journal.empty()) << "templates never wake";
    EXPECT_EQ(eng().find("Man"), nullptr) << "templates are not found";

    // The position given is in world space, although the clone goes under board. Its local
    // position follows from that: 2.5 - 1 = 1.5 and -3.5 - 1 = -4.5.
    GameObject* clone = eng().instantiate(*tmpl, {2.5f, -3.5f, 0}, board);
    EXPECT_EQ(journal, (Journal{"Man.Awake", "Man.OnEnable"})) << "a clone wakes at once";
    EXPECT_EQ(clone->parent(), board);
    EXPECT_EQ(clone->position(), (engine::Vec3{2.5f, -3.5f, 0}));
    EXPECT_EQ(clone->localPosition, (engine::Vec3{1.5f, -4.5f, 0}));
    EXPECT_EQ(clone->get<engine::Sprite>()->order, 3);
    ASSERT_NE(clone->findChild("Bar"), nullptr);
    EXPECT_EQ(clone->get<engine::Slider>()->fillRect, clone->findChild("Bar")->rect());
    // The clone keeps the template's name. The same search found nothing before, as the template
    // itself stays out of it.
    EXPECT_EQ(eng().find("Man"), clone);
}

TEST_F(EngineTest, PositionsAndScalesComposeDownTheTree) {
    GameObject* parent = eng().createObject("P");
    parent->localPosition = {1, 2, 0};
    parent->localScale = {2, 2, 2};
    GameObject* child = eng().createObject("C", parent);
    child->localPosition = {1, 1, 0};
    // The parent's scale applies to the child's offset before the parent's position is added: 1 +
    // 2 * 1 = 3 and 2 + 2 * 1 = 4.
    EXPECT_EQ(child->position(), (engine::Vec3{3, 4, 0}));
    EXPECT_EQ(child->scale(), (engine::Vec3{2, 2, 2}));
    // With true the child keeps its place in the world, so without a parent its local position
    // becomes the former world position, (3, 4, 0).
    child->setParent(nullptr, true);
    EXPECT_EQ(child->localPosition, (engine::Vec3{3, 4, 0}));
    EXPECT_EQ(parent->findChild("C"), nullptr);
}

TEST_F(EngineTest, FindSeesOnlyActiveObjectsAndFindChildSeesAll) {
    GameObject* canvas = eng().createObject("Canvas");
    GameObject* panel = eng().createObject("Panel", canvas);
    // Close is never hidden itself; the inactive panel above it is what keeps find from seeing it.
    eng().createObject("Close", panel);
    panel->setActive(false);
    EXPECT_EQ(eng().find("Canvas"), canvas);
    EXPECT_EQ(eng().find("Panel"), nullptr);
    EXPECT_EQ(eng().find("Close"), nullptr);
    // The slash steps down one level per name, here through the hidden panel.
    EXPECT_EQ(canvas->findChild("Panel/Close")->name(), "Close");
}

TEST_F(EngineTest, TheEngineDestroysEverythingWhenItGoes) {
    {
        // An engine of its own, which ends with the block. The journal belongs to the fixture and
        // so can still be read afterwards.
        engine::Engine local;
        GameObject* keep = local.createObject("Keep");
        keep->add<Recorder>(&journal, "Keep");
        local.dontDestroyOnLoad(keep);
    }
    // Being persistent protects the object from scene switches only. When the engine ends it gets
    // the same two closing calls as any other.
    EXPECT_EQ(journal,
              (Journal{"Keep.Awake", "Keep.OnEnable", "Keep.OnDisable", "Keep.OnDestroy"}));
}

}  // namespace
}  // namespace enginetest
