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
const char* const kThemeNames[kThemeCount] = {"wood", "marble", "tournament", "midnight"};
}

const Image* GameContent::picture(std::string_view name) const {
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
    for (auto& p : pictures_) assets.addPicture(std::move(*p));
    for (auto& s : sounds_) assets.addSound(std::move(*s));
    pictures_.clear();
    sounds_.clear();
    pictureByName_.clear();
    soundByName_.clear();
}

// Drawing passes through large float canvases on several threads; the C
// library keeps such freed memory in its per-thread pools, which would leave
// the idle game holding several times what it uses. Hand it back at once.
void loadContent(engine::Assets& assets, std::launch drawing) {
    provideFonts();
    buildContent(drawing).moveInto(assets);
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

bool avatarIsMale(int index) {
    return index >= 0 && index < kAvatarCount && avatarLookIsMale(index);
}

void GameContent::addPicture(Image image) {
    pictures_.push_back(std::make_unique<Image>(std::move(image)));
    pictureByName_[pictures_.back()->name] = pictures_.back().get();
}

void GameContent::addSound(SoundClip clip) {
    sounds_.push_back(std::make_unique<SoundClip>(std::move(clip)));
    soundByName_[sounds_.back()->name] = sounds_.back().get();
}

namespace {

// The pictures of one theme: its board, four pieces and its store card.
std::vector<Image> drawTheme(int theme) {
    std::vector<Image> images;
    images.push_back(drawBoard(theme));
    for (bool black : {false, true}) {
        for (bool king : {false, true}) images.push_back(drawPiece(theme, black, king));
    }
    images.push_back(drawStoreCard(theme, images[0], images[1], images[3], images[2]));
    return images;
}

std::vector<Image> drawScreenPieces() {
    std::vector<Image> images = {drawSquareHighlight(),   drawCaptureHighlight(),
                                 drawSelectionRing(),     drawMustCaptureHighlight(),
                                 drawLastMoveMark(false), drawLastMoveMark(true),
                                 drawStar(true),          drawStar(false)};
    for (std::vector<Image> group :
         {drawButtons(), drawPanels(), drawSwitches(), drawBars(), drawIcons()}) {
        for (Image& image : group) images.push_back(std::move(image));
    }
    return images;
}

std::vector<Image> drawGold() {
    std::vector<Image> images;
    for (int k = 0; k < kGoldPileCount; ++k) images.push_back(drawGoldPile(k));
    return images;
}

std::vector<AvatarPicture> drawAvatarRange(int first, int count) {
    std::vector<AvatarPicture> avatars;
    for (int i = first; i < first + count; ++i) avatars.push_back(drawAvatar(i));
    return avatars;
}

}  // namespace

GameContent buildContent(std::launch drawing) {
    static_assert(kAvatarCount == kAvatarLooks && kGoldPileCount == kGoldPiles);
    std::vector<std::future<std::vector<Image>>> themes;
    for (int theme = 0; theme < kThemeCount; ++theme) {
        themes.push_back(std::async(drawing, [theme] { return drawTheme(theme); }));
    }
    std::vector<std::future<std::vector<AvatarPicture>>> avatars;
    for (int first = 0; first < kAvatarCount; first += 4) {
        avatars.push_back(std::async(drawing, [first] { return drawAvatarRange(first, 4); }));
    }
    auto gold = std::async(drawing, drawGold);
    auto screen = std::async(drawing, drawScreenPieces);
    auto match = std::async(drawing, drawMatchBackground);
    auto menu = std::async(drawing, drawMenuBackground);
    auto effects = std::async(drawing, synthesiseEffects);
    auto music = std::async(drawing, synthesiseMusic);

    GameContent c;
    for (int theme = 0; theme < kThemeCount; ++theme) {
        for (Image& image : themes[static_cast<size_t>(theme)].get())
            c.addPicture(std::move(image));
    }
    for (auto& group : avatars) {
        for (AvatarPicture& a : group.get()) {
            c.addPicture(std::move(a.image));
        }
    }
    for (Image& image : gold.get()) c.addPicture(std::move(image));
    for (Image& image : screen.get()) c.addPicture(std::move(image));
    c.addPicture(match.get());
    c.addPicture(menu.get());
    for (SoundClip& clip : effects.get()) c.addSound(std::move(clip));
    c.addSound(music.get());
    return c;
}

}  // namespace content
