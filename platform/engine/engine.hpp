#pragma once
// The engine layer: the small game engine the screens run on, headless by
// itself. A backend (platform/sdl/) or the headless driver owns the loop:
//
//   feed input events -> engine.frame(dt) -> render(engine.buildDrawList())
//
// How the pieces fit:
// - Scenes are registered by number and name with a layout function (scene.hpp);
//   loadScene() ends the open scene at the end of the frame (its objects are
//   destroyed, persistent ones stay) and builds the next with its layout.
// - Objects (game_object.hpp) form a tree; components (component.hpp) attach to
//   them. Controllers are components with the game's logic; sprites, cameras,
//   widgets and sound players are the engine's own components.
// - One frame, in this order: a new screen size is told to every component
//   (OnScreenResize); input events become this frame's Input; Start runs
//   for components enabled since the last frame; the UI delivers taps (Button
//   onClick, Slider, InputField focus and typing); Update(dt) runs on every live
//   component; timers that fell due run; destroyed objects go (OnDisable,
//   OnDestroy); a requested scene switch happens. Every step visits components
//   in creation order. Raw input stays readable in Update whatever the UI did.
// - buildDrawList() turns the world (through the cameras) and the canvases into
//   screen-pixel quads and text runs (draw_list.hpp) for a renderer.
// - Pictures and sounds come from the Assets by name; sounds go to an AudioMixer
//   (headless: a recorder); random numbers from the engine's RandomSource; the
//   clock, screen size and quitting from device() (platform/device.hpp).
//
// A scene is a layout and its controllers, e.g.:
//
//   class Loader : public engine::Controller {
//   public:
//       engine::TextLabel* status = nullptr;        // set by the layout
//       void Start() override {
//           status->text = "Loading";
//           invoke("LoadMenu", 1.0f, [this] { LoadMenu(); });
//       }
//       void LoadMenu() { loadScene("MainMenu"); }
//   };
//
//   void layoutLoader(engine::Scene& scene) {
//       auto* canvas = scene.createCanvas();
//       auto* loader = scene.create("Loader")->add<Loader>();
//       loader->status = engine::ui::label(canvas, "Status", engine::ui::stretch(), "", 60);
//   }
//   engine.addScene(0, "Loader", layoutLoader);  engine.loadScene(0);

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/animated_picture.hpp"
#include "platform/engine/arrangement.hpp"
#include "platform/engine/assets.hpp"
#include "platform/engine/audio_mixer.hpp"
#include "platform/engine/button.hpp"
#include "platform/engine/camera.hpp"
#include "platform/engine/canvas.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/draw_list.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/input.hpp"
#include "platform/engine/input_field.hpp"
#include "platform/engine/layout.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/rect_transform.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/slider.hpp"
#include "platform/engine/sound_player.hpp"
#include "platform/engine/sprite.hpp"
#include "platform/engine/text_fit.hpp"
#include "platform/engine/text_label.hpp"
#include "platform/engine/timers.hpp"
#include "platform/engine/ui_image.hpp"
#include "platform/random.hpp"

namespace engine {

class Engine {
  public:
    Engine();
    // Destroys every object (OnDisable, OnDestroy), persistent ones included.
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine most recently made and still alive, for code that is not a
    // component (services, the app). Components use their own engine().
    static Engine& current();
    // Whether an engine is alive at all: a page's call can come before the game
    // has made one or after it ended.
    static bool hasCurrent();

    // --- Scenes --------------------------------------------------------------
    void addScene(int index, std::string name, Layout layout);
    bool hasScene(std::string_view name) const;
    // Asked during a frame: takes effect at the end of it. Asked between
    // frames: at the start of the next. An unknown scene is a logged line.
    void loadScene(std::string_view name);
    void loadScene(int index);
    const std::string& sceneName() const { return sceneName_; }
    int sceneIndex() const { return sceneIndex_; }  // -1 before the first scene
    // The open scene's controllers have had their Start pass. A switch asked for
    // during a frame builds the next scene at its end and starts it in the next
    // frame; in between its objects stand as laid out, not yet as the screen
    // shows them, so nothing of it is drawn or reported until then.
    bool sceneStarted() const { return sceneStarted_; }

    // --- Running -------------------------------------------------------------
    // One frame: `dt` moves animations on (a loop waking from a sleep gives one
    // frame's worth, so nothing jumps); `sinceLastFrame` is the clock time since
    // the last frame, the sleep included, for timers and what counts time.
    void frame(float dt) { frame(dt, dt); }
    void frame(float dt, double sinceLastFrame);
    // Delivered at once to every awake component on an active object, in
    // creation order. The desktop pauses on focus loss or minimising and
    // closes with a pause followed by a quit.
    void applicationPause(bool paused);
    void applicationQuit();
    // The draw list of the current state; valid until the next call.
    const DrawList& buildDrawList();

    uint64_t frameCount() const { return frameCount_; }
    double time() const { return timers_.now(); }  // seconds of frame time
    float deltaTime() const { return deltaTime_; }
    double sinceLastFrame() const { return sinceLastFrame_; }

    // --- Frames on demand ------------------------------------------------------
    // Seconds until the engine next needs a frame, asked between frames: kMoving
    // while anything moves or has a step waiting (a scene to build, a Start to
    // run, input to answer, a frame asked for), else the time to the earliest
    // due timer or component change, or kStill when only input can change
    // anything. The loop sleeps that long, or until input arrives.
    double nextFrameIn() const;
    // One more frame although nothing moves: for a change made between frames
    // (the life cycle, a page's text box) that the screen must show.
    void requestFrame() { frameRequested_ = true; }
    bool inFrame() const { return inFrame_; }
    // Screen size in pixels, as the device reports it.
    Vec2 screenSize() const;
    // Wider than high: a phone turned on its side, a desktop window, a tablet
    // held landscape. Screens have an arrangement for it (arrangement.hpp).
    bool screenIsSideways() const;

    // --- Objects -------------------------------------------------------------
    GameObject* createObject(std::string name, GameObject* parent = nullptr);
    GameObject* createTemplate(std::string name);
    // A deep copy of `original` and its subtree (components copied, references
    // into the subtree remapped, active flags kept), under `parent` (the root if
    // null). Its components wake at once.
    GameObject* instantiate(const GameObject& original, GameObject* parent = nullptr);
    GameObject* instantiate(const GameObject& original, Vec3 position,
                            GameObject* parent = nullptr);
    // At the end of the frame, with its subtree.
    void destroy(GameObject* object);
    // Keeps the object (moved to the root) across scene switches.
    void dontDestroyOnLoad(GameObject* object);
    // The first active, non-template object of that name, in creation order.
    GameObject* find(std::string_view name) const;
    // The first live component of type T on an active object, or all of them.
    template <class T>
    T* findComponent() const;
    template <class T>
    std::vector<T*> findComponents() const;
    size_t objectCount() const { return objects_.size(); }
    // The active camera with the lowest depth (first created on ties), or null.
    Camera* mainCamera() const;

    // --- Services ------------------------------------------------------------
    Input& input() { return input_; }
    const Input& input() const { return input_; }
    Timers& timers() { return timers_; }
    Assets& assets() { return *assets_; }
    // Shares a registry filled elsewhere (tests fill one for many engines);
    // null returns to the engine's own.
    void useAssets(Assets* assets);
    AudioMixer& mixer() { return *mixer_; }
    // A backend's mixer; null returns to the headless recorder.
    void setMixer(AudioMixer* mixer);
    HeadlessMixer& headlessMixer() { return headlessMixer_; }
    RandomSource& random() { return *random_; }
    // A scripted or shared source; null returns to the engine's seeded one.
    void setRandom(RandomSource* source);
    void seedRandom(uint64_t seed);

    // The text field that has the keyboard, if any; a backend starts its text
    // input while there is one.
    InputField* focusedField() const { return focused_; }
    bool wantsTextInput() const { return focused_ != nullptr; }
    // Gives the keyboard to `field` (null: to nobody); the field that had it
    // confirms its text.
    void setFocus(InputField* field);

    // The screenshot key's request: a backend renders the frame to this file
    // name (in a folder of its choosing) after drawing it.
    void requestScreenshot(std::string fileName) { screenshots_.push_back(std::move(fileName)); }
    std::vector<std::string> takeScreenshotRequests() { return std::exchange(screenshots_, {}); }

  private:
    friend class GameObject;
    friend class Component;
    friend class UiEvents;
    friend class DrawListBuilder;
    struct SceneEntry {
        int index;
        std::string name;
        Layout layout;
    };

    const SceneEntry* sceneByName(std::string_view name) const;
    const SceneEntry* sceneByIndex(int index) const;
    void requestScene(const SceneEntry* entry);
    void switchScene();
    GameObject* newObject(std::string name, GameObject* parent);
    GameObject* cloneTree(const GameObject& original, GameObject* parent, CloneMap& map);
    GameObject* cloneAndWake(const GameObject& original, GameObject* parent, const Vec3* position);
    void registerComponent(Component* component);
    void wakeFrom(size_t firstComponent);
    void refresh(GameObject* object);
    void refreshComponent(Component* component);
    void markDying(GameObject* object);
    void destroyPending();
    void runStarts();
    void runUpdates(float dt);
    // A rotation, a split screen or a resized window: every awake component
    // hears of it before the frame's Start pass, so a scene built this frame
    // and one long open are laid out for the same screen.
    void noticeScreenResize();
    // What is drawn and tapped, in drawing order.
    std::vector<Camera*> camerasInOrder() const;
    std::vector<Sprite*> spritesInOrder() const;
    std::vector<Canvas*> rootCanvasesInOrder() const;

    std::vector<SceneEntry> scenes_;
    const SceneEntry* pendingScene_ = nullptr;
    std::string sceneName_;
    int sceneIndex_ = -1;
    bool sceneStarted_ = false;

    std::vector<std::unique_ptr<GameObject>> objects_;  // creation order
    std::vector<Component*> components_;                // creation order; null once gone
    std::vector<GameObject*> dying_;
    uint64_t nextSequence_ = 1;
    int building_ = 0;  // a layout is running: wake nothing yet
    // Pointers held down on a widget, until released.
    struct PointerCapture {
        int pointer;
        Component* handler;
    };
    std::vector<PointerCapture> captures_;
    // The engine's own kinds of component, for the draw list and the UI.
    std::vector<Sprite*> sprites_;
    std::vector<Camera*> cameras_;
    std::vector<Canvas*> canvases_;

    Input input_;
    Timers timers_;
    Assets ownAssets_;
    Assets* assets_ = &ownAssets_;
    HeadlessMixer headlessMixer_;
    AudioMixer* mixer_ = &headlessMixer_;
    SeededRandom ownRandom_;
    RandomSource* random_ = &ownRandom_;
    InputField* focused_ = nullptr;
    std::vector<std::string> screenshots_;
    DrawList drawList_;
    TextFitCache textFits_;
    TextFitCache groupSizeFits_;  // labels fitted again at the size of their group

    uint64_t frameCount_ = 0;
    float deltaTime_ = 0;
    double sinceLastFrame_ = 0;
    bool inFrame_ = false;
    bool frameRequested_ = false;
    Vec2 lastScreenSize_{};  // as the last frame saw it; zero before the first
    Engine* previous_ = nullptr;
};

template <class T>
T* Engine::findComponent() const {
    for (Component* c : components_)
        if (c && c->isActiveAndEnabled())
            if (auto* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> Engine::findComponents() const {
    std::vector<T*> found;
    for (Component* c : components_)
        if (c && c->isActiveAndEnabled())
            if (auto* t = dynamic_cast<T*>(c)) found.push_back(t);
    return found;
}

}  // namespace engine
