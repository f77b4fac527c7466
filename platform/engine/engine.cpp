/*
 * Owns the scene's objects, keeps flat registries of their components and drives them frame by
 * frame. A frame opens a requested scene, then runs starts, input events, updates, timers and
 * sound, and finally frees what was destroyed. Scene loads and destruction are only noted when
 * asked for and carried out at fixed points, so callbacks may request either at any moment. While
 * a layout or a clone is being built, a counter holds back all waking until the tree is complete.
 * Between frames the engine can tell how long the screen will stay unchanged.
 */
#include "platform/engine/engine.hpp"

#include <algorithm>

#include "platform/device.hpp"
#include "platform/engine/draw_list_builder.hpp"
#include "platform/engine/ui_events.hpp"
#include "platform/engine/ui_geometry.hpp"
#include "platform/log.hpp"
#include "platform/save_writer.hpp"

namespace engine {
namespace {

// Engines alive, most recent last. Tests make several one after another.
std::vector<Engine*>& liveEngines() {
    static std::vector<Engine*> engines;
    return engines;
}

// A scene whose start asks for another scene, over and over, must not hang the
// frame; past this many switches in one frame the rest wait for the next.
constexpr int kMaxSwitchesPerFrame = 8;

}  // namespace

Engine::Engine() {
    liveEngines().push_back(this);
}

Engine::~Engine() {
    // Marking the roots is enough, since the mark spreads to their children. The engine leaves the
    // live list only after the goodbyes, so components can still reach it through current() while
    // they say them.
    for (auto& object : objects_)
        if (!object->parent_) markDying(object.get());
    destroyPending();
    std::erase(liveEngines(), this);
}

Engine& Engine::current() {
    if (liveEngines().empty()) {
        debuglog::line("engine: asked for the current engine while none exists");
        std::abort();
    }
    return *liveEngines().back();
}

bool Engine::hasCurrent() {
    return !liveEngines().empty();
}

// --- Scenes -----------------------------------------------------------------

void Engine::addScene(int index, std::string name, Layout layout) {
    // Removes entries that match either key: adding number 2 as "Menu" drops both the old number 2
    // and any other scene called "Menu". Lookups by number and by name therefore find at most one
    // scene.
    std::erase_if(scenes_, [&](const SceneEntry& e) { return e.index == index || e.name == name; });
    scenes_.push_back({index, std::move(name), std::move(layout)});
}

bool Engine::hasScene(std::string_view name) const {
    return sceneByName(name) != nullptr;
}

const Engine::SceneEntry* Engine::sceneByName(std::string_view name) const {
    for (const auto& e : scenes_)
        if (e.name == name) return &e;
    return nullptr;
}

const Engine::SceneEntry* Engine::sceneByIndex(int index) const {
    for (const auto& e : scenes_)
        if (e.index == index) return &e;
    return nullptr;
}

void Engine::loadScene(std::string_view name) {
    const SceneEntry* entry = sceneByName(name);
    if (!entry) debuglog::line("engine: there is no scene named \"" + std::string(name) + "\"");
    requestScene(entry);
}

void Engine::loadScene(int index) {
    const SceneEntry* entry = sceneByIndex(index);
    if (!entry) debuglog::line("engine: there is no scene number " + std::to_string(index));
    requestScene(entry);
}

void Engine::requestScene(const SceneEntry* entry) {
    // An unknown scene leaves an earlier request standing, and of several valid requests the last
    // one wins.
    if (entry) pendingScene_ = entry;
}

// Ends the open scene (everything but the persistent objects) and builds the
// requested one. Its components wake once the layout has finished.
void Engine::switchScene() {
    // Cleared before anything else runs, so a scene requested by a goodbye, the layout or an Awake
    // is a new request and is not lost.
    const SceneEntry* entry = std::exchange(pendingScene_, nullptr);
    // Persistence is read on roots only; everything under a persistent root survives with it.
    for (auto& object : objects_)
        if (!object->parent_ && !object->persistent_) markDying(object.get());
    destroyPending();

    // The first screen is built with the pictures made for it; every later one
    // may show any picture, so the rest must have joined by then.
    if (sceneIndex_ >= 0) assets_->joinAllGroups();
    sceneName_ = entry->name;
    sceneIndex_ = entry->index;
    sceneStarted_ = false;
    Scene scene(*this, entry->index, entry->name);
    // Taken after destroyPending, which compacts the registry; an index taken earlier could point
    // past the new scene's first components.
    const size_t first = components_.size();
    ++building_;
    entry->layout(scene);
    --building_;
    wakeFrom(first);
    destroyPending();
}

// --- Running ----------------------------------------------------------------

void Engine::frame(float dt, double sinceLastFrame) {
    inFrame_ = true;
    // Cleared at the start, so a request made during this frame asks for the next one.
    frameRequested_ = false;
    deltaTime_ = dt;
    // Timers and sound advance by the larger of the two times, while Update receives dt. With dt
    // 0.1 after a gap of 2 seconds, timers move on by 2 and components by 0.1.
    sinceLastFrame_ = std::max<double>(sinceLastFrame, dt);
    // After the first frame was drawn: the pictures still to come, a slice at a time.
    if (frameCount_ > 0) assets_->joinReadyGroups();
    if (pendingScene_) switchScene();
    noticeScreenResize();
    input_.beginFrame();
    runStarts();
    UiEvents(*this).deliver();
    runUpdates(dt);
    timers_.advance(sinceLastFrame_);
    mixer_->advance(static_cast<float>(sinceLastFrame_));
    destroyPending();
    // The switch at the top of the frame is not counted, so one frame can open up to nine scenes.
    // A request still left keeps nextFrameIn at kMoving.
    for (int switches = 0; pendingScene_ && switches < kMaxSwitchesPerFrame; ++switches)
        switchScene();
    ++frameCount_;
    inFrame_ = false;
}

void Engine::runStarts() {
    // The count is fixed first, so components added by a Start wait for the next frame. Access by
    // index stays valid when the vector grows.
    const size_t count = components_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        if (!c || !c->live_ || c->started_ || c->object_->dying_) continue;
        // Set before the call, so Start runs once even if it leads back here.
        c->started_ = true;
        c->Start();
    }
    sceneStarted_ = sceneIndex_ >= 0;
}

void Engine::runUpdates(float dt) {
    const size_t count = components_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        // Starts run earlier in the same frame, so a component gets its first Update in the frame
        // that started it. One added since then has not started and is passed over.
        if (!c || !c->live_ || !c->started_ || c->object_->dying_) continue;
        c->Update(dt);
    }
}

void Engine::noticeScreenResize() {
    const Vec2 size = screenSize();
    // screenSize never goes below 1, so a recorded width of 0 means nothing has been measured yet
    // and the first measurement is not reported as a resize.
    const bool resized =
        lastScreenSize_.x > 0 && (size.x != lastScreenSize_.x || size.y != lastScreenSize_.y);
    lastScreenSize_ = size;
    if (!resized) return;
    const size_t count = components_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        // Asks for awake_ and not live_, so a disabled component on an active object hears of the
        // resize too.
        if (c && c->awake_ && !c->object_->dying_ && c->object_->activeInHierarchy())
            c->OnScreenResize();
    }
}

// Takes the earliest of the next timer, each live component's next change and the caret's next
// turn. Anything that needs a frame at once returns kMoving early: a new screen size, a pending
// scene, waiting input or a component that has not started.
double Engine::nextFrameIn() const {
    const Vec2 size = screenSize();
    if (size.x != lastScreenSize_.x || size.y != lastScreenSize_.y) return kMoving;
    if (frameRequested_ || pendingScene_ || !sceneStarted_ || input_.needsFrame() ||
        !screenshots_.empty() || assets_->groupsToCome())
        return kMoving;
    double soonest = timers_.nextDueIn();
    for (const Component* c : components_) {
        if (!c || !c->live_ || c->object_->dying_) continue;
        if (!c->started_) return kMoving;
        soonest = std::min(soonest, c->nextChangeIn());
        if (soonest <= kMoving) return kMoving;
    }
    if (focused_) soonest = std::min(soonest, DrawListBuilder::nextCaretChangeIn(time()));
    return soonest;
}

void Engine::applicationPause(bool paused) {
    frameRequested_ = true;
    const size_t count = components_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        if (c && c->awake_ && !c->object_->dying_ && c->object_->activeInHierarchy())
            c->OnApplicationPause(paused);
    }
    // What the pause saved must be on disk before the app may be closed.
    if (paused) savewriter::waitForSaves();
}

void Engine::applicationQuit() {
    const size_t count = components_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        if (c && c->awake_ && !c->object_->dying_ && c->object_->activeInHierarchy())
            c->OnApplicationQuit();
    }
    // Waits after the callbacks, so saves they begin are finished before the method returns.
    savewriter::waitForSaves();
}

Vec2 Engine::screenSize() const {
    // Each side is at least 1 even if the device reports 0, so callers can divide by it.
    Device& d = device();
    return {static_cast<float>(std::max(1, d.screenWidth())),
            static_cast<float>(std::max(1, d.screenHeight()))};
}

bool Engine::screenIsSideways() const {
    const Vec2 size = screenSize();
    return size.x > size.y;
}

// --- Objects ----------------------------------------------------------------

GameObject* Engine::newObject(std::string name, GameObject* parent) {
    std::unique_ptr<GameObject> object(new GameObject(*this, std::move(name)));
    GameObject* raw = object.get();
    raw->sequence_ = nextSequence_++;
    if (parent) {
        raw->parent_ = parent;
        // The template mark is copied only at creation, so a child made under a template sleeps
        // with it.
        raw->template_ = parent->template_;
        parent->children_.push_back(raw);
    }
    objects_.push_back(std::move(object));
    return raw;
}

GameObject* Engine::createObject(std::string name, GameObject* parent) {
    return newObject(std::move(name), parent);
}

GameObject* Engine::createTemplate(std::string name) {
    GameObject* object = newObject(std::move(name), nullptr);
    object->template_ = true;
    return object;
}

GameObject* Engine::cloneTree(const GameObject& original, GameObject* parent, CloneMap& map) {
    // The copy takes its template mark from the new parent and not from the original, which is how
    // a clone of a template comes to life.
    GameObject* copy = newObject(original.name_, parent);
    copy->active_ = original.active_;
    copy->localPosition = original.localPosition;
    copy->localScale = original.localScale;
    map.add(&original, copy);
    for (const auto& component : original.components_) {
        if (!component->cloner_) {
            debuglog::line("engine: a component of " + original.name_ +
                           " cannot be copied; the clone goes without it");
            continue;
        }
        std::unique_ptr<Component> c = component->cloner_(*component);
        c->cloner_ = component->cloner_;
        // Original and copy are paired here so that references can be redirected once the whole
        // tree exists.
        map.add(component.get(), c.get());
        copy->attach(std::move(c));
    }
    // The children list can grow while cloning under the original itself.
    const std::vector<GameObject*> children = original.children_;
    for (const GameObject* child : children) cloneTree(*child, copy, map);
    return copy;
}

GameObject* Engine::instantiate(const GameObject& original, GameObject* parent) {
    return cloneAndWake(original, parent, nullptr);
}

GameObject* Engine::instantiate(const GameObject& original, Vec3 position, GameObject* parent) {
    return cloneAndWake(original, parent, &position);
}

// Copies first, remaps every reference into the copied subtree, and only then
// wakes the copies, so no Awake sees a half-made clone.
GameObject* Engine::cloneAndWake(const GameObject& original, GameObject* parent,
                                 const Vec3* position) {
    const size_t first = components_.size();
    CloneMap map;
    ++building_;
    GameObject* copy = cloneTree(original, parent, map);
    if (position) copy->setPosition(*position);
    // A component may refer to an object cloned after it, so remapping waits until the map is
    // complete.
    for (size_t i = first; i < components_.size(); ++i) components_[i]->remapReferences(map);
    --building_;
    wakeFrom(first);
    return copy;
}

void Engine::destroy(GameObject* object) {
    if (object && !object->dying_) markDying(object);
}

// The object stays allocated and only carries a flag until destroyPending runs, so pointers to it
// hold for the rest of the callback that destroyed it.
void Engine::markDying(GameObject* object) {
    object->dying_ = true;
    dying_.push_back(object);
    for (GameObject* child : object->children_)
        if (!child->dying_) markDying(child);
}

// Says goodbye to every component of the dying objects (OnDisable, OnDestroy, in
// creation order), then frees them. Goodbyes may destroy more; those go too.
void Engine::destroyPending() {
    while (!dying_.empty()) {
        // The list only signals that there is work; the dying objects are found by their flag. If
        // A's OnDestroy destroys B, the list is filled again and another pass says B's goodbyes
        // before either is freed.
        dying_.clear();
        const size_t count = components_.size();
        for (size_t i = 0; i < count; ++i) {
            Component* c = components_[i];
            if (!c || !c->object_->dying_) continue;
            if (c->live_) {
                // Cleared before the callback, so a refresh caused by OnDisable does not call it a
                // second time.
                c->live_ = false;
                c->OnDisable();
            }
            if (c->awake_) c->OnDestroy();
            for (auto& hook : c->onDestroyed_) hook();
            timers_.cancelAll(c);
            std::erase_if(captures_, [c](const PointerCapture& p) { return p.handler == c; });
            // An empty slot keeps the other indexes steady during the pass and keeps a later pass
            // from repeating these goodbyes.
            components_[i] = nullptr;
        }
        if (!dying_.empty()) continue;  // goodbyes destroyed more: say goodbye to those first
        std::erase(components_, nullptr);
        // The registries are cleaned while the objects still exist, because these tests read the
        // flag through each component's object.
        std::erase_if(sprites_, [](Sprite* s) { return s->gameObject()->dying_; });
        std::erase_if(cameras_, [](Camera* c) { return c->gameObject()->dying_; });
        std::erase_if(canvases_, [](Canvas* c) { return c->gameObject()->dying_; });
        // Only the top of a dying subtree has a living parent to be taken from; anything deeper
        // goes together with its own parent.
        for (auto& object : objects_)
            if (object->dying_ && object->parent_ && !object->parent_->dying_)
                std::erase(object->parent_->children_, object.get());
        std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->dying_; });
    }
}

void Engine::dontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // Moved to the top level because switchScene looks at the persistent mark on roots only.
    if (object->parent_) object->setParent(nullptr, true);
    object->persistent_ = true;
}

GameObject* Engine::find(std::string_view name) const {
    for (const auto& object : objects_)
        if (!object->template_ && !object->dying_ && object->name_ == name &&
            object->activeInHierarchy())
            return object.get();
    return nullptr;
}

Camera* Engine::mainCamera() const {
    Camera* best = nullptr;
    for (Camera* c : cameras_)
        if (c->isActiveAndEnabled() && (!best || c->depth < best->depth)) best = c;
    return best;
}

// --- Lifecycle bookkeeping ----------------------------------------------------

void Engine::registerComponent(Component* component) {
    component->sequence_ = nextSequence_++;
    components_.push_back(component);
    if (auto* s = dynamic_cast<Sprite*>(component)) sprites_.push_back(s);
    if (auto* c = dynamic_cast<Camera*>(component)) cameras_.push_back(c);
    if (auto* c = dynamic_cast<Canvas*>(component)) canvases_.push_back(c);
    if (!building_) refreshComponent(component);
}

void Engine::wakeFrom(size_t firstComponent) {
    // A clone made inside a layout returns here without waking; the outer build's own call covers
    // it, since its first index is no higher.
    if (building_) return;
    // The size is read again on each step, so components added by an Awake are visited too.
    // Refreshing one already in line changes nothing.
    for (size_t i = firstComponent; i < components_.size(); ++i)
        if (components_[i]) refreshComponent(components_[i]);
}

void Engine::refresh(GameObject* object) {
    if (building_) return;
    for (size_t i = 0; i < object->components_.size(); ++i)
        refreshComponent(object->components_[i].get());
    // Walks a copy, because the callbacks may add or move children.
    const std::vector<GameObject*> children = object->children_;
    for (GameObject* child : children) refresh(child);
}

// Brings one component's state in line with its object: wakes it the first time
// its object is active, and enables or disables it as flags change.
void Engine::refreshComponent(Component* c) {
    GameObject* object = c->object_;
    if (object->template_ || building_) return;
    if (object->dying_) return;  // destroyPending says the goodbyes
    const bool active = object->activeInHierarchy();
    if (active && !c->awake_) {
        c->awake_ = true;
        c->Awake();
    }
    // Asked afresh because Awake may have disabled the component, deactivated its object or
    // destroyed it; OnEnable is then not called.
    const bool want = c->awake_ && c->enabled_ && !object->dying_ && object->activeInHierarchy();
    if (want && !c->live_) {
        // Set before OnEnable, so a refresh from inside it does not enable the component twice.
        c->live_ = true;
        c->OnEnable();
    } else if (!want && c->live_) {
        c->live_ = false;
        c->OnDisable();
    }
}

// --- Services ---------------------------------------------------------------

void Engine::useAssets(Assets* assets) {
    // Null returns to the engine's own assets, so assets_ stays usable without a check; the mixer
    // and random source below follow the same rule.
    assets_ = assets ? assets : &ownAssets_;
}

void Engine::setMixer(AudioMixer* mixer) {
    mixer_ = mixer ? mixer : &headlessMixer_;
}

void Engine::setRandom(RandomSource* source) {
    random_ = source ? source : &ownRandom_;
}

void Engine::seedRandom(uint64_t seed) {
    ownRandom_.seed(seed);
    // Seeding also drops a source given to setRandom, so the numbers that follow come from this
    // seed.
    random_ = &ownRandom_;
}

const DrawList& Engine::buildDrawList() {
    // The returned list is a member that the next call clears and fills again, so a caller that
    // keeps it must copy it.
    DrawListBuilder(*this, drawList_).build();
    return drawList_;
}

void Engine::setFocus(InputField* field) {
    if (focused_ == field) return;
    frameRequested_ = true;
    // The old field is detached before it confirms, so code run by confirm() no longer finds it as
    // the focused one.
    if (InputField* old = std::exchange(focused_, nullptr)) old->confirm();
    focused_ = field;
    if (field) field->focused_ = true;
}

}  // namespace engine

namespace engine {

// --- Drawing order ------------------------------------------------------------

std::vector<Camera*> Engine::camerasInOrder() const {
    std::vector<Camera*> cameras;
    for (Camera* c : cameras_)
        if (c->isActiveAndEnabled()) cameras.push_back(c);
    // Lower depths come first and are painted over by higher ones; equal depths keep their
    // registration order.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return cameras;
}

// Sprites stay in creation order in the registry, so a stable sort by order
// leaves equal orders in creation order.
std::vector<Sprite*> Engine::spritesInOrder() const {
    std::vector<Sprite*> sprites;
    sprites.reserve(sprites_.size());
    for (Sprite* s : sprites_)
        if (s->isActiveAndEnabled()) sprites.push_back(s);
    std::stable_sort(sprites.begin(), sprites.end(),
                     [](const Sprite* a, const Sprite* b) { return a->order < b->order; });
    return sprites;
}

std::vector<Canvas*> Engine::rootCanvasesInOrder() const {
    std::vector<Canvas*> canvases;
    // Canvases that are not roots are left out, so they do not start a walk of their own.
    for (Canvas* c : canvases_)
        if (c->isActiveAndEnabled() && isRootCanvas(*c->gameObject())) canvases.push_back(c);
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    return canvases;
}

}  // namespace engine
