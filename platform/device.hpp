#pragma once
// What the game asks of the device: the clock, the version, a web page, quitting,
// the frame rate, keeping the screen awake, the safe area, the back key's reach
// and installing the game as an app. The storage folder is in storage.hpp. A
// headless device is in force until a backend installs its own, so every layer
// and every test can call these without a window.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct SafeArea {
    float x = 0, y = 0, width = 0, height = 0;  // pixels, origin at the bottom left
};

// How the game can be added to the device's home screen as an app of its own.
enum class InstallOffer {
    None,             // no way, or none needed: the desktop, or the game runs installed
    Prompt,           // the browser has a prompt of its own, opened by openInstallPrompt
    HomeScreenSteps,  // an iPhone: no prompt; the player adds it from the Share menu
};

// The moments the game asks for leave to show its reminders while it is closed.
enum class ReminderLeave {
    RemindersTurnedOn,  // the player turned reminders on in the settings
    AfterMatch,         // a finished match's end panel was left (asked once, ever)
};

class Device {
  public:
    virtual ~Device() = default;
    // Local date and time in 100-ns ticks since 0001-01-01 00:00.
    virtual uint64_t localTicks() = 0;
    virtual std::string version() = 0;
    // Only fixed addresses from build settings are ever passed here.
    virtual void openUrl(const std::string& url) = 0;
    // Puts the text on the system clipboard, for the player to paste elsewhere;
    // false when the device has none or refuses it at once.
    virtual bool copyText(const std::string& text) = 0;
    // The text on the system clipboard, pasted by the player; nothing when the device
    // cannot read its clipboard (a browser page may not without asking).
    virtual std::optional<std::string> pastedText() { return std::nullopt; }
    // The same, for a clipboard that answers later (a browser's asks for leave and
    // reads behind a promise): `answer` is called once, perhaps after this returns,
    // between two frames. A device that can answer at once does so here.
    using PasteAnswer = std::function<void(std::optional<std::string>)>;
    virtual void readPastedText(PasteAnswer answer) { answer(pastedText()); }
    virtual void quit() = 0;
    virtual void setTargetFrameRate(int fps) = 0;
    virtual void keepScreenAwake(bool awake) = 0;
    virtual SafeArea safeArea() = 0;
    virtual int screenWidth() = 0;
    virtual int screenHeight() = 0;

    // Whether the back key would now take a step inside the game (close a panel,
    // go back a screen) rather than leave it; told after every frame. A browser
    // page keeps a history entry for that step while there is one, so that the
    // phone's back gesture reaches the game and leaves it only from where the
    // desktop's back key quits. The desktop's window needs nothing.
    virtual void setCanStepBack(bool /*canStepBack*/) {}
    // A browser may offer its prompt at any time and withdraws it once used; the
    // desktop offers nothing.
    virtual InstallOffer installOffer() { return InstallOffer::None; }
    virtual void openInstallPrompt() {}
    // A browser raises the reminders of a closed game only with the player's
    // leave, asked at the moments above and never at load, and only where it
    // can wake the game's service worker for them; the desktop asks nothing.
    virtual void askReminderLeave(ReminderLeave /*moment*/) {}
    // The languages the player set the device to, most wanted first, as BCP 47
    // tags or locale names ("de-AT", "pt_BR"); none when the device does not say.
    virtual std::vector<std::string> preferredLanguages() { return {}; }
    // The language the game now speaks, and the one the player chose (empty: the
    // device's), for a page around the game to speak it too.
    virtual void tellLanguage(const std::string& /*inForce*/, const std::string& /*chosen*/) {}
};

// The version string of this build (the project version in CMake).
std::string buildVersion();

// The device without a screen: a settable clock, and every request recorded so
// tests can read it back.
class HeadlessDevice : public Device {
  public:
    uint64_t ticks = 0;  // 0 means "use the real local clock"
    std::string versionString = buildVersion();
    std::string lastUrl;
    std::string clipboard;  // what copyText put there last, and what pastedText reads
    bool clipboardReadable = true;
    // Readings held back until answerPasteReadings, as a browser's come later.
    bool clipboardAnswersLater = false;
    std::vector<PasteAnswer> pasteReadings;  // the readings not yet answered
    bool quitRequested = false;
    int targetFrameRate = -1;
    bool screenAwake = false;
    int width = 1080;
    int height = 1920;
    SafeArea area{0, 0, 1080, 1920};
    bool canStepBack = false;
    InstallOffer install = InstallOffer::None;
    int installPrompts = 0;  // how often openInstallPrompt was called
    std::vector<ReminderLeave> reminderLeaveAsked;
    std::vector<std::string> languages;            // the device's preferred languages
    std::string toldLanguage, toldChosenLanguage;  // what tellLanguage heard last

    uint64_t localTicks() override;
    std::string version() override { return versionString; }
    void openUrl(const std::string& url) override { lastUrl = url; }
    bool copyText(const std::string& text) override {
        clipboard = text;
        return true;
    }
    std::optional<std::string> pastedText() override {
        if (!clipboardReadable) return std::nullopt;
        return clipboard;
    }
    void readPastedText(PasteAnswer answer) override;
    // Answers every reading held back, with what pastedText reads now.
    void answerPasteReadings();
    void quit() override { quitRequested = true; }
    void setTargetFrameRate(int fps) override { targetFrameRate = fps; }
    void keepScreenAwake(bool awake) override { screenAwake = awake; }
    SafeArea safeArea() override { return area; }
    int screenWidth() override { return width; }
    int screenHeight() override { return height; }
    void setCanStepBack(bool can) override { canStepBack = can; }
    InstallOffer installOffer() override { return install; }
    void openInstallPrompt() override { ++installPrompts; }
    void askReminderLeave(ReminderLeave moment) override { reminderLeaveAsked.push_back(moment); }
    std::vector<std::string> preferredLanguages() override { return languages; }
    void tellLanguage(const std::string& inForce, const std::string& chosen) override {
        toldLanguage = inForce;
        toldChosenLanguage = chosen;
    }
};

// The device in force; never null.
Device& device();
// Installs another device (a backend, a test); null restores the headless one.
void setDevice(Device* d);
// The headless device itself, for tests that set its clock or read its requests.
HeadlessDevice& headlessDevice();

// Ticks of the local wall clock now.
uint64_t localClockTicks();
