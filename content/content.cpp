#include "content/content.hpp"

#include <future>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "content/avatar_art.hpp"
#include "content/fonts.hpp"
#include "content/sound_synth.hpp"
#include "content/theme_art.hpp"
#include "content/ui_art.hpp"

namespace content {

namespace {
// Indexed by theme number, so theme 2 means board_tournament. An entry must match the name its
// drawn board carries, or board() finds nothing.
const char* const kThemeNames[kThemeCount] = {"wood", "marble", "tournament", "midnight"};
}

const Image* GameContent::picture(std::string_view name) const {
    // The map's default string hash takes no string_view, so each lookup builds a temporary
    // string.
    const auto it = pictureByName_.find(std::string(name));
    return it == pictureByName_.end() ? nullptr : it->second;
}

const SoundClip* GameContent::sound(std::string_view name) const {
    const auto it = soundByName_.find(std::string(name));
    return it == soundByName_.end() ? nullptr : it->second;
}

std::string boardName(int theme) {
    return theme >= 0 && theme < kThemeCount ? std::string("board_") + kThemeNames[theme]
                                             : std::string();
}
std::string pieceName(int theme, bool black, bool king) {
    return std::string(black ? "black_" : "white_") + (king ? "king_" : "man_") +
           std::to_string(theme);
}
std::string avatarName(int index) {
    return "avatar_" + std::to_string(index);
}
std::string goldName(int index) {
    return "gold_" + std::to_string(index);
}
std::string storeName(int theme) {
    return "store_" + std::to_string(theme);
}

const Image* GameContent::board(int theme) const {
    return picture(boardName(theme));
}
const Image* GameContent::piece(int theme, bool black, bool king) const {
    return picture(pieceName(theme, black, king));
}
const Image* GameContent::avatar(int index) const {
    return picture(avatarName(index));
}

void GameContent::moveInto(engine::Assets& assets) {
    size_t next = 0;
    for (const auto& [count, recipe] : groups_) {
        std::vector<Image> group;
        for (size_t i = 0; i < count; ++i) group.push_back(std::move(*pictures_[next++]));
        assets.addPictures(std::move(group), recipe);
    }
    for (auto& s : sounds_) assets.addSound(std::move(*s));
    pictures_.clear();
    sounds_.clear();
    groups_.clear();
    pictureByName_.clear();
    soundByName_.clear();
}

bool avatarIsMale(int index) {
    return index >= 0 && index < kAvatarCount && avatarLookIsMale(index);
}

void GameContent::addPictures(std::vector<Image> group, const engine::PictureRecipe& recipe) {
    groups_.emplace_back(group.size(), recipe);
    for (Image& image : group) {
        pictures_.push_back(std::make_unique<Image>(std::move(image)));
        pictureByName_[pictures_.back()->name] = pictures_.back().get();
    }
}

void GameContent::addSound(SoundClip clip) {
    sounds_.push_back(std::make_unique<SoundClip>(std::move(clip)));
    soundByName_[sounds_.back()->name] = sounds_.back().get();
}

namespace {

// The pictures a match of one theme shows: its board and four pieces.
std::vector<Image> drawThemeSet(int theme) {
    std::vector<Image> images;
    images.push_back(drawBoard(theme));
    for (bool black : {false, true}) {
        for (bool king : {false, true}) images.push_back(drawPiece(theme, black, king));
    }
    return images;
}

// A theme's store card alone, painted from a board and pieces that go once it
// is: the loading screen and the menu show a card without the board behind it.
std::vector<Image> drawThemeCard(int theme) {
    const std::vector<Image> set = drawThemeSet(theme);
    return {drawStoreCard(theme, set[0], set[1], set[3], set[2])};
}

std::vector<Image> drawBoardMarks() {
    return {drawSquareHighlight(),   drawCaptureHighlight(),
            drawSelectionRing(),     drawMustCaptureHighlight(),
            drawLastMoveMark(false), drawLastMoveMark(true),
            drawStar(true),          drawStar(false)};
}

std::vector<Image> drawGold() {
    std::vector<Image> images;
    for (int k = 0; k < kGoldPileCount; ++k) images.push_back(drawGoldPile(k));
    return images;
}

std::vector<Image> drawAvatarRange(int first, int count) {
    std::vector<Image> avatars;
    for (int i = first; i < first + count; ++i) avatars.push_back(drawAvatar(i).image);
    return avatars;
}

// What the loading screen wants of a group: nothing, its pictures to show (the
// logo, the background), or only their names and sizes to hand on (the
// avatars, to the profile).
enum class FirstScreen { Later, Shows, HandsOn };

// Pictures drawn together, at start-up and again whenever one of them is
// wanted after its pixels were released.
struct PictureGroup {
    engine::PictureRecipe draw;
    FirstScreen firstScreen = FirstScreen::Later;
    // The names and sizes without pixels, where they are known without drawing
    // (Image::outline).
    engine::PictureRecipe outline = nullptr;
};

// Every picture, in groups; each recipe is small enough to run within a frame.
std::vector<PictureGroup> pictureGroups() {
    static_assert(kAvatarCount == kAvatarLooks && kGoldPileCount == kGoldPiles);
    std::vector<PictureGroup> groups;
    for (int theme = 0; theme < kThemeCount; ++theme) {
        groups.push_back({[theme] { return drawThemeSet(theme); }, FirstScreen::Later,
                          [theme] { return themeSetOutlines(theme); }});
        groups.push_back({[theme] { return drawThemeCard(theme); },
                          theme == 0 ? FirstScreen::Shows : FirstScreen::Later,
                          [theme] { return std::vector<Image>{storeCardOutline(theme)}; }});
    }
    for (int first = 0; first < kAvatarCount; first += 4) {
        groups.push_back({[first] { return drawAvatarRange(first, 4); }, FirstScreen::HandsOn,
                          [first] { return avatarOutlines(first, 4); }});
    }
    // The plain figure of a pasted game's sides, wanted by nothing else.
    groups.push_back({[] { return std::vector<Image>{drawNeutralAvatar()}; }});
    groups.push_back({drawGold, FirstScreen::Later, goldOutlines});
    // The pieces of the screens come in groups of their own, each drawn when a
    // screen shows one of it, so no more than a few stand in memory at once.
    for (const engine::PictureRecipe& draw :
         {engine::PictureRecipe(drawBoardMarks), engine::PictureRecipe(drawButtons),
          engine::PictureRecipe(drawPanels), engine::PictureRecipe(drawSwitches),
          engine::PictureRecipe(drawBars), engine::PictureRecipe(drawIcons)})
        groups.push_back({draw});
    groups.push_back({[] { return std::vector<Image>{drawMatchBackground()}; }, FirstScreen::Later,
                      [] { return std::vector<Image>{matchBackgroundOutline()}; }});
    groups.push_back({[] { return std::vector<Image>{drawMenuBackground()}; }, FirstScreen::Shows});
    return groups;
}

// Draws every group and synthesises every sound, handing each over in a fixed
// order as it is ready: `takePictures(group, recipe)`, `takeSound(clip)`.
template <class TakePictures, class TakeSound>
void makeContent(std::launch drawing, TakePictures&& takePictures, TakeSound&& takeSound) {
    const std::vector<PictureGroup> groups = pictureGroups();
    std::vector<std::future<std::vector<Image>>> drawn;
    for (const PictureGroup& group : groups) drawn.push_back(std::async(drawing, group.draw));
    auto effects = std::async(drawing, synthesiseEffects);
    auto music = std::async(drawing, synthesiseMusic);
    for (size_t i = 0; i < groups.size(); ++i) takePictures(drawn[i].get(), groups[i].draw);
    for (SoundClip& clip : effects.get()) takeSound(std::move(clip));
    takeSound(music.get());
}

}  // namespace

GameContent buildContent(std::launch drawing) {
    GameContent c;
    makeContent(
        drawing,
        [&c](std::vector<Image> group, const engine::PictureRecipe& recipe) {
            c.addPictures(std::move(group), recipe);
        },
        [&c](SoundClip clip) { c.addSound(std::move(clip)); });
    return c;
}

// Drawing passes through large float canvases on several threads; the C
// library keeps such freed memory in its per-thread pools, which would leave
// the idle game holding several times what it uses. Hand it back at once.
// Left to itself, the C library also learns from the first large block freed
// to keep later ones in its pools, where a freed block at the top of a
// thread's pool is never given back; a fixed threshold keeps every canvas and
// picture of some size in memory of its own, returned as soon as it is freed.
void loadContent(engine::Assets& assets, std::launch drawing, PictureMemory memory,
                 Arrival arrival) {
#if defined(__GLIBC__)
    constexpr int kOwnMemoryFrom = 128 * 1024;
    mallopt(M_MMAP_THRESHOLD, kOwnMemoryFrom);
#endif
    provideFonts();
    const bool window = memory == PictureMemory::DrawnWhenShown;
    const bool firstScreenFirst = arrival == Arrival::FirstScreenFirst;
    // A window needs no more than the names and sizes of a picture not yet
    // shown; its renderer has the recipe draw it when it is.
    const auto outlineOnly = [&](const PictureGroup& group) {
        return window && firstScreenFirst && group.outline &&
               group.firstScreen != FirstScreen::Shows;
    };
    const std::vector<PictureGroup> groups = pictureGroups();
    std::vector<std::future<std::vector<Image>>> drawn;
    for (const PictureGroup& group : groups) {
        drawn.push_back(outlineOnly(group) ? std::future<std::vector<Image>>()
                                           : std::async(drawing, group.draw));
    }
    auto effects = std::async(drawing, synthesiseEffects);
    auto music = std::async(drawing, [] { return std::vector<SoundClip>{synthesiseMusic()}; });
    std::vector<size_t> shownFirst;
    for (size_t i = 0; i < groups.size(); ++i) {
        const PictureGroup& group = groups[i];
        if (outlineOnly(group)) {
            assets.addPictures(group.outline(), group.draw);
        } else if (firstScreenFirst && group.firstScreen == FirstScreen::Later) {
            assets.addPicturesLater(std::move(drawn[i]), group.draw,
                                    window ? engine::Assets::AfterJoining::ReleasePixels
                                           : engine::Assets::AfterJoining::KeepPixels);
        } else if (firstScreenFirst && window && group.firstScreen == FirstScreen::Shows) {
            shownFirst.push_back(i);
        } else {
            assets.addPictures(drawn[i].get(), group.draw);
            // One group at a time: drawn one after the other, the pictures
            // never all stand in memory together.
            if (window) assets.releaseRemakeablePixels();
        }
    }
    if (firstScreenFirst) {
        // No screen plays a sound before its first frame is drawn: the sounds
        // join in the frames after it, the music one frame, the effects another.
        assets.addSoundsLater(effectOutlines(), std::move(effects));
        assets.addSoundsLater({musicOutline()}, std::move(music));
    } else {
        for (auto* made : {&effects, &music})
            for (SoundClip& clip : made->get()) assets.addSound(std::move(clip));
    }
    // Added last, after every release: the first frame uploads these pictures
    // as they are, and the window's renderer releases them once it has.
    for (size_t i : shownFirst) assets.addPictures(drawn[i].get(), groups[i].draw);
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace content
