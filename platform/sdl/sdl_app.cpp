#include "platform/sdl/sdl_app.hpp"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

#include "platform/device.hpp"
#include "platform/engine/frame_pacing.hpp"
#include "platform/engine/game_fonts.hpp"
#include "platform/log.hpp"
#include "platform/sdl/display_check.hpp"
#include "platform/sdl/draw_list_renderer.hpp"
#include "platform/sdl/png_file.hpp"
#include "platform/sdl/sdl_audio_mixer.hpp"
#include "platform/storage.hpp"

namespace sdl {

namespace {

// The device as the desktop window sees it.
class SdlDevice final : public Device {
  public:
    SDL_Renderer* renderer = nullptr;
    bool quitRequested = false;
    int frameRate = 60;

    uint64_t localTicks() override { return localClockTicks(); }
    std::string version() override { return buildVersion(); }
    // Only fixed addresses from the build's settings reach this.
    void openUrl(const std::string& url) override {
        if (SDL_OpenURL(url.c_str()) != 0)
            debuglog::line("device: cannot open " + url + ": " + SDL_GetError());
    }
    bool copyText(const std::string& text) override {
        if (SDL_SetClipboardText(text.c_str()) == 0) return true;
        debuglog::line(std::string("device: the clipboard refused the text: ") + SDL_GetError());
        return false;
    }
    // An empty clipboard reads as an empty text, which the game tells apart itself.
    std::optional<std::string> pastedText() override {
        char* text = SDL_GetClipboardText();
        if (text == nullptr) {
            debuglog::line(std::string("device: the clipboard cannot be read: ") + SDL_GetError());
            return std::nullopt;
        }
        std::string pasted(text);
        SDL_free(text);
        return pasted;
    }
    void quit() override { quitRequested = true; }
    void setTargetFrameRate(int fps) override { frameRate = fps > 0 ? fps : 60; }
    void keepScreenAwake(bool awake) override {
        awake ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
    }
    SafeArea safeArea() override {
        return {0, 0, static_cast<float>(screenWidth()), static_cast<float>(screenHeight())};
    }
    int screenWidth() override { return outputSize().first; }
    int screenHeight() override { return outputSize().second; }
    // The desktop's locale settings; in the browser, the page's navigator.languages.
    std::vector<std::string> preferredLanguages() override {
        std::vector<std::string> tags;
        SDL_Locale* locales = SDL_GetPreferredLocales();
        if (locales == nullptr) return tags;
        for (const SDL_Locale* l = locales; l->language != nullptr; ++l)
            tags.push_back(std::string(l->language) +
                           (l->country != nullptr ? std::string("-") + l->country : ""));
        SDL_free(locales);
        return tags;
    }

  private:
    std::pair<int, int> outputSize() const {
        int w = 0, h = 0;
        if (renderer != nullptr) SDL_GetRendererOutputSize(renderer, &w, &h);
        return {w, h};
    }
};

// Whether the machine has a graphics processor to draw with. On Linux every
// GPU driver offers a DRM render node; without one SDL's "accelerated"
// renderer is Mesa's llvmpipe drawing on the processor after all, which maps
// some 60 MB of LLVM and starts a thread a core for what the software renderer
// does with none.
bool hasGpu() {
#if defined(__linux__) && !defined(__ANDROID__)
    std::error_code error;
    for (std::filesystem::directory_iterator it("/dev/dri", error), end; !error && it != end;
         it.increment(error)) {
        if (it->path().filename().string().rfind("renderD", 0) == 0) return true;
    }
    return false;
#else
    return true;
#endif
}

// Software drawing, when the player asks for it (SDL_RENDER_DRIVER=software)
// or the machine has no GPU; a renderer the player names otherwise is theirs.
bool wantsSoftware() {
    const char* chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (chosen != nullptr && *chosen != '\0') return SDL_strcasecmp(chosen, "software") == 0;
    if (hasGpu()) return false;
    debuglog::line("window: no GPU found, drawing in software");
    return true;
}

// Left to itself, SDL keeps the software renderer's window picture in an
// OpenGL texture, bringing back the GL driver the software renderer avoids.
// Video drivers with a framebuffer of their own (X11's shared memory, the
// offscreen driver's surface) are told to use it; Wayland has none.
SDL_Renderer* createSoftwareRenderer(SDL_Window* window) {
    const char* video = SDL_GetCurrentVideoDriver();
    if (video != nullptr && (SDL_strcmp(video, "x11") == 0 || SDL_strcmp(video, "offscreen") == 0))
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

// SDL fell back to a driver that shows nothing although nobody asked for it.
bool noVisibleDisplay() {
    const char* current = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (!windowWouldBeInvisible(current ? current : "", asked ? asked : "")) return false;
    debuglog::line(
        "no display: there is no screen to open the game's window on (SDL found only its " +
        std::string(current ? current : "no") +
        " video driver). Run the game on a desktop, or set SDL_VIDEODRIVER=offscreen to run it "
        "unseen.");
    return true;
}

engine::Key toKey(SDL_Keycode code) {
    using engine::Key;
    if (code >= SDLK_a && code <= SDLK_z)
        return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
    if (code >= SDLK_0 && code <= SDLK_9)
        return static_cast<Key>(static_cast<int>(Key::Num0) + (code - SDLK_0));
    if (code >= SDLK_F1 && code <= SDLK_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDLK_F1));
    switch (code) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return Key::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Return;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_DELETE:
            return Key::Delete;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_HOME:
            return Key::Home;
        case SDLK_END:
            return Key::End;
        default:
            return Key::Unknown;
    }
}

}  // namespace

struct SdlApp::Impl {
    engine::Engine& engine;
    WindowOptions options;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<DrawListRenderer> drawer;
    std::unique_ptr<SdlAudioMixer> mixer;
    SdlDevice device;
    bool paused = false;
    bool textInput = false;
    bool running = false;
    engine::DrawList shown;  // the frame on screen now
    bool mustRedraw = true;  // the window lost what it showed
    uint64_t shownGeneration = 0;
    uint64_t shownFonts = 0;  // engine::fontGeneration() of the frame on screen
    uint64_t framesDrawn = 0;
    uint64_t loopPasses = 0;
    // The screenshot key's pictures are encoded and written off the frame.
    PngWriter screenshots{1, 4};

    // Told of each event as SDL queues it (onEventArrived).
    std::function<void()> eventArrived;

    Impl(engine::Engine& e, WindowOptions o) : engine(e), options(std::move(o)) {}

    ~Impl() {
        if (eventArrived) SDL_DelEventWatch(announceEvent, this);
        engine.setMixer(nullptr);
        setDevice(nullptr);
        drawer.reset();
        mixer.reset();
        if (renderer != nullptr) SDL_DestroyRenderer(renderer);
        if (window != nullptr) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }

    static int announceEvent(void* impl, SDL_Event*) {
        static_cast<Impl*>(impl)->eventArrived();
        return 0;
    }

    // Window coordinates (top left, in window points) to screen pixels (bottom
    // left, in renderer pixels): on a high-DPI screen the two differ.
    engine::Vec2 toScreen(float x, float y) const {
        int ww = 1, wh = 1, pw = 1, ph = 1;
        SDL_GetWindowSize(window, &ww, &wh);
        SDL_GetRendererOutputSize(renderer, &pw, &ph);
        const float sx = static_cast<float>(pw) / static_cast<float>(std::max(ww, 1));
        const float sy = static_cast<float>(ph) / static_cast<float>(std::max(wh, 1));
        return {x * sx, static_cast<float>(ph) - y * sy};
    }
    engine::Vec2 fingerToScreen(float nx, float ny) const {
        int pw = 1, ph = 1;
        SDL_GetRendererOutputSize(renderer, &pw, &ph);
        return {nx * static_cast<float>(pw), (1.0f - ny) * static_cast<float>(ph)};
    }

    void presentIfChanged() {
        const engine::DrawList& list = engine.buildDrawList();
        const uint64_t generation = engine.assets().generation();
        const std::vector<std::string> shots = engine.takeScreenshotRequests();
        if (!mustRedraw && shots.empty() && generation == shownGeneration &&
            shownFonts == engine::fontGeneration() && sameFrame(list, shown))
            return;
        drawer->draw(list, generation);
        saveScreenshots(shots);
        SDL_RenderPresent(renderer);
        shown = list;
        shownGeneration = generation;
        shownFonts = engine::fontGeneration();
        mustRedraw = false;
        ++framesDrawn;
    }

    bool makeRenderer() {
        // A 2D renderer has no use for a depth buffer, which SDL would ask for
        // by default: at a phone's pixel ratio it is megabytes of GPU memory.
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        if (wantsSoftware()) {
            renderer = createSoftwareRenderer(window);
        } else {
            renderer = SDL_CreateRenderer(window, -1,
                                          SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
            if (renderer == nullptr) {
                debuglog::line(std::string("window: no GPU renderer (") + SDL_GetError() +
                               "), drawing in software");
                renderer = createSoftwareRenderer(window);
            }
        }
        if (renderer == nullptr) {
            debuglog::line(std::string("window: no renderer at all (") + SDL_GetError() + ")");
            return false;
        }
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer, &info);
        debuglog::line(std::string("window: renderer ") + info.name);
        device.renderer = renderer;
        drawer = std::make_unique<DrawListRenderer>(renderer, &engine.assets());
        mustRedraw = true;
        return true;
    }

    // The graphics device lost everything it held (a browser's WebGL context
    // lost and given back, a GPU reset): a renderer made afresh uploads every
    // picture again, the registry drawing those it had released.
    void remakeRenderer() {
        debuglog::line("window: the graphics device was reset; drawing every picture again");
        drawer.reset();
        SDL_DestroyRenderer(renderer);
        renderer = nullptr;
        device.renderer = nullptr;
        if (!makeRenderer()) running = false;
    }

    void setPaused(bool pause) {
        if (pause == paused) return;
        paused = pause;
        engine.applicationPause(pause);
    }

    void close() {
        setPaused(true);
        engine.applicationQuit();
        screenshots.wait();
        running = false;
    }

    void handle(const SDL_Event& e) {
        engine::Input& in = engine.input();
        switch (e.type) {
            case SDL_QUIT:
            case SDL_APP_TERMINATING:
                close();
                break;
            case SDL_RENDER_DEVICE_RESET:
                remakeRenderer();
                break;
            case SDL_RENDER_TARGETS_RESET:
                mustRedraw = true;
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                setPaused(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                setPaused(false);
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                    case SDL_WINDOWEVENT_MINIMIZED:
                        setPaused(true);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                    case SDL_WINDOWEVENT_RESTORED:
                        setPaused(false);
                        break;
                    case SDL_WINDOWEVENT_CLOSE:
                        close();
                        break;
                    case SDL_WINDOWEVENT_EXPOSED:
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        mustRedraw = true;
                        break;
                    default:
                        break;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                // Touches arrive as finger events; SDL's mouse copies of them are skipped.
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                const int button = e.button.button == SDL_BUTTON_LEFT    ? 0
                                   : e.button.button == SDL_BUTTON_RIGHT ? 1
                                                                         : 2;
                const engine::Vec2 at =
                    toScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
                if (e.type == SDL_MOUSEBUTTONDOWN)
                    in.mousePressed(button, at);
                else
                    in.mouseReleased(button, at);
                break;
            }
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID)
                    in.mouseMoved(
                        toScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
                break;
            case SDL_FINGERDOWN:
                in.touchBegan(static_cast<int>(e.tfinger.fingerId),
                              fingerToScreen(e.tfinger.x, e.tfinger.y));
                break;
            case SDL_FINGERMOTION:
                in.touchMoved(static_cast<int>(e.tfinger.fingerId),
                              fingerToScreen(e.tfinger.x, e.tfinger.y));
                break;
            case SDL_FINGERUP:
                in.touchEnded(static_cast<int>(e.tfinger.fingerId),
                              fingerToScreen(e.tfinger.x, e.tfinger.y));
                break;
            case SDL_KEYDOWN:
                in.keyPressed(toKey(e.key.keysym.sym), e.key.repeat != 0);
                break;
            case SDL_KEYUP:
                in.keyReleased(toKey(e.key.keysym.sym));
                break;
            case SDL_TEXTINPUT:
                in.textEntered(e.text.text);
                break;
            default:
                break;
        }
    }

    // SDL types text only while a text field has the keyboard (on a phone this
    // is what raises the on-screen keyboard).
    void syncTextInput() {
        const bool wanted = engine.wantsTextInput();
        if (wanted == textInput) return;
        textInput = wanted;
        wanted ? SDL_StartTextInput() : SDL_StopTextInput();
    }

    void saveScreenshots(const std::vector<std::string>& names) {
        for (const std::string& name : names) {
            int w = 0, h = 0;
            SDL_GetRendererOutputSize(renderer, &w, &h);
            Image shot(name, w, h);
            if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot.pixels.data(),
                                     w * 4) != 0) {
                debuglog::line(std::string("screenshot: cannot read the frame: ") + SDL_GetError());
                continue;
            }
            for (Rgba& p : shot.pixels) p.a = 255;
            const std::string path = storage::join(storage::folder(), name);
            screenshots.write(std::move(shot), path, [path](bool written) {
                if (written) debuglog::line("screenshot: " + path);
            });
        }
    }
};

SdlApp::SdlApp(engine::Engine& engine, WindowOptions options)
    : impl_(std::make_unique<Impl>(engine, std::move(options))) {}

SdlApp::~SdlApp() = default;

bool SdlApp::open() {
    Impl& s = *impl_;
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        debuglog::line(std::string("window: no display (") + SDL_GetError() + ")");
        return false;
    }
    if (noVisibleDisplay()) return false;
    const Uint32 scaling = s.options.highDpi ? SDL_WINDOW_ALLOW_HIGHDPI : 0;
    s.window =
        SDL_CreateWindow(s.options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         s.options.width, s.options.height, SDL_WINDOW_RESIZABLE | scaling);
    if (s.window == nullptr) {
        debuglog::line(std::string("window: cannot open (") + SDL_GetError() + ")");
        return false;
    }
    if (!s.makeRenderer()) return false;
    SDL_StopTextInput();  // SDL starts with text input on; the game asks for it
    s.device.frameRate = s.options.frameRate;
    setDevice(&s.device);
    if (s.options.sound == nullptr) s.mixer = std::make_unique<SdlAudioMixer>();
    s.engine.setMixer(s.options.sound != nullptr ? s.options.sound : s.mixer.get());
    s.running = true;
    return true;
}

bool SdlApp::frame(float dt, double sinceLastFrame) {
    Impl& s = *impl_;
    if (s.renderer == nullptr) return false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) s.handle(e);
    if (!s.running) return false;
    s.engine.frame(dt, sinceLastFrame);
    s.syncTextInput();
    // A scene opened at the end of this frame starts in the next: until then the
    // window keeps the last picture rather than the new screen half set up.
    if (s.engine.sceneStarted()) s.presentIfChanged();
    if (s.device.quitRequested) {
        s.close();
        return false;
    }
    return true;
}

void SdlApp::run() {
    Impl& s = *impl_;
    using Clock = std::chrono::steady_clock;
    Clock::time_point last = Clock::now();
    bool slept = false;
    for (;;) {
        ++s.loopPasses;
        const Clock::time_point start = Clock::now();
        const double since = std::chrono::duration<double>(start - last).count();
        last = start;
        const double frameTime = 1.0 / (s.paused ? 10 : s.device.frameRate);
        if (!frame(engine::frameStep(since, frameTime, slept), since)) break;
        const double wait = s.engine.nextFrameIn();
        const double spent = std::chrono::duration<double>(Clock::now() - start).count();
        slept = wait > frameTime;
        if (slept) {
            SDL_Event e;
            if (SDL_WaitEventTimeout(&e, engine::sleepMilliseconds(wait - spent)) != 0) s.handle(e);
        } else if (spent < frameTime) {
            // Vsync paces most screens; the sleep covers the rest.
            std::this_thread::sleep_for(std::chrono::duration<double>(frameTime - spent));
        }
    }
}

uint64_t SdlApp::loopPasses() const {
    return impl_->loopPasses;
}

uint64_t SdlApp::framesDrawn() const {
    return impl_->framesDrawn;
}

void SdlApp::waitForScreenshots() {
    impl_->screenshots.wait();
}

void SdlApp::setPaused(bool paused) {
    impl_->setPaused(paused);
}

void SdlApp::onEventArrived(std::function<void()> arrived) {
    Impl& s = *impl_;
    if (s.eventArrived) SDL_DelEventWatch(Impl::announceEvent, &s);
    s.eventArrived = std::move(arrived);
    if (s.eventArrived) SDL_AddEventWatch(Impl::announceEvent, &s);
}

void SdlApp::setPixelSize(int width, int height) {
    SDL_Window* window = impl_->window;
    if (window == nullptr || width <= 0 || height <= 0) return;
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    // The window's new size arrives as a size change, which redraws it.
    if (w != width || h != height) SDL_SetWindowSize(window, width, height);
}

Device& SdlApp::device() {
    return impl_->device;
}

void SdlApp::graphicsReset() {
    if (impl_->renderer != nullptr) impl_->remakeRenderer();
}

TextureMemory SdlApp::rendererMemory() const {
    return impl_->drawer ? impl_->drawer->memoryUse() : TextureMemory{};
}

}  // namespace sdl
