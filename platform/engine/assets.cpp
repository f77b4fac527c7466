/*
 * Keeps pictures and sounds in tables keyed by name, each value behind its own unique_ptr, so
 * pointers handed out survive rehashing and in-place replacement. Groups still being made wait as
 * futures in toCome_ until joinReadyGroups or joinAllGroups passes them through join to
 * addPictures or addSound. For pictures with a recipe, releaseRemakeablePixels drops the pixels
 * and makePixels brings them back; recipes_ tells which pictures qualify.
 */
#include "platform/engine/assets.hpp"

#include <algorithm>
#include <chrono>

#include "platform/log.hpp"

namespace engine {
namespace {

// Loud enough to be noticed on screen, harmless to the game.
Image makeMissingPicture() {
    Image image("missing", 8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            image.at(x, y) =
                ((x / 4 + y / 4) % 2 == 0) ? Rgba{255, 0, 255, 255} : Rgba{0, 0, 0, 255};
    return image;
}

template <class Table>
std::vector<std::string> sortedNames(const Table& table) {
    std::vector<std::string> names;
    names.reserve(table.size());
    for (const auto& [name, value] : table) names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

Assets::Assets() : missingPicture_(makeMissingPicture()) {
    missingSound_.name = "missing";
}

// Only a replaced picture makes renderers upload again: a new one has a
// texture of its own to come, and the ones uploaded so far stay as they are.
const Image* Assets::addPicture(Image picture) {
    // A picture added alone has no recipe, so one left from an earlier picture of that name must
    // go; otherwise a release would drop the new pixels and makePixels would draw the old picture.
    recipes_.erase(picture.name);
    auto& slot = pictures_[picture.name];
    if (slot) {
        ++generation_;
        *slot = std::move(picture);
    } else {
        slot = std::make_unique<Image>(std::move(picture));
    }
    return slot.get();
}

void Assets::addPictures(std::vector<Image> group, const PictureRecipe& recipe) {
    // One shared object per call, so that makePixels can tell the members of a group by comparing
    // pointers.
    const auto shared = std::make_shared<const PictureRecipe>(recipe);
    for (Image& picture : group) {
        // Taken before the move, which may leave picture.name empty. The recipe is stored after
        // addPicture, since that erases the name's entry.
        const std::string name = picture.name;
        addPicture(std::move(picture));
        recipes_[name] = shared;
    }
    remakeableHeld_ = true;
}

const SoundClip* Assets::addSound(SoundClip clip) {
    auto& slot = sounds_[clip.name];
    if (slot)
        *slot = std::move(clip);
    else
        slot = std::make_unique<SoundClip>(std::move(clip));
    comingSounds_.erase(slot.get());
    return slot.get();
}

bool Assets::makePixels(const Image* picture) {
    if (picture == nullptr) return false;
    const auto it = pictures_.find(picture->name);
    if (it == pictures_.end() || it->second.get() != picture) return false;
    Image& held = *it->second;
    if (held.hasPixels()) return true;
    const auto recipe = recipes_.find(held.name);
    if (recipe == recipes_.end()) return false;
    // The whole group comes out of its recipe: its other pictures keep their
    // pixels until the next release, as a screen often shows several of them.
    const std::shared_ptr<const PictureRecipe> group = recipe->second;
    for (Image& drawn : (*group)()) {
        const auto same = pictures_.find(drawn.name);
        const auto sameRecipe = recipes_.find(drawn.name);
        // Skips pictures since replaced under another recipe or none, and ones still holding
        // pixels.
        if (same == pictures_.end() || sameRecipe == recipes_.end() ||
            sameRecipe->second != group || same->second->hasPixels())
            continue;
        if (drawn.width != same->second->width || drawn.height != same->second->height ||
            !drawn.hasPixels()) {
            debuglog::line("assets: picture \"" + drawn.name +
                           "\" was drawn again at another size");
            continue;
        }
        same->second->pixels = std::move(drawn.pixels);
    }
    remakeableHeld_ = true;
    return held.hasPixels();
}

void Assets::releaseRemakeablePixels() {
    if (!remakeableHeld_) return;
    for (const auto& [name, recipe] : recipes_) {
        // Swapping with an empty vector gives the memory back, where clear() would keep the
        // capacity.
        if (const auto it = pictures_.find(name); it != pictures_.end())
            std::vector<Rgba>().swap(it->second->pixels);
    }
    remakeableHeld_ = false;
}

void Assets::addPicturesLater(std::future<std::vector<Image>> drawing, const PictureRecipe& recipe,
                              AfterJoining after) {
    toCome_.push_back({std::move(drawing), recipe, after});
}

void Assets::addSoundsLater(std::vector<SoundClip> outlines,
                            std::future<std::vector<SoundClip>> making) {
    for (SoundClip& outline : outlines) {
        outline.samples.clear();
        // Inserted after addSound, because addSound erases the clip from comingSounds_.
        comingSounds_.insert(addSound(std::move(outline)));
    }
    toCome_.push_back({std::move(making), nullptr});
}

bool Assets::isComing(const SoundClip* clip) const {
    return comingSounds_.count(clip) != 0;
}

// get() waits for a running group, runs a deferred one on this thread and rethrows what the making
// threw. It works once per future, so the callers drop the group afterwards.
void Assets::join(GroupToCome& group) {
    if (auto* pictures = std::get_if<std::future<std::vector<Image>>>(&group.making)) {
        addPictures(pictures->get(), group.recipe);
        if (group.after == AfterJoining::ReleasePixels) releaseRemakeablePixels();
        return;
    }
    for (SoundClip& made : std::get<std::future<std::vector<SoundClip>>>(group.making).get())
        addSound(std::move(made));
}

void Assets::joinReadyGroups() {
    bool madeOne = false;
    for (auto it = toCome_.begin(); it != toCome_.end();) {
        const std::future_status status =
            std::visit([](const auto& making) { return making.wait_for(std::chrono::seconds(0)); },
                       it->making);
        const bool makeHere = status == std::future_status::deferred;
        // At most one deferred group is run per call, as running it takes time from this thread.
        // With ready, deferred, deferred and still running groups in the list, the first two join
        // and the last two stay.
        if (status == std::future_status::timeout || (makeHere && madeOne)) {
            ++it;
            continue;
        }
        madeOne = madeOne || makeHere;
        join(*it);
        it = toCome_.erase(it);
    }
}

void Assets::joinAllGroups() {
    for (GroupToCome& group : toCome_) join(group);
    toCome_.clear();
}

const Image* Assets::picture(std::string_view name) const {
    if (auto it = pictures_.find(std::string(name)); it != pictures_.end()) return it->second.get();
    // insert reports true only for a new key, so each missing name is logged once, however often
    // it is asked for; the prefix keeps a picture and a sound of the same name apart.
    if (reported_.insert("picture:" + std::string(name)).second)
        debuglog::line("assets: no picture named \"" + std::string(name) +
                       "\"; showing a stand-in");
    return &missingPicture_;
}

const SoundClip* Assets::sound(std::string_view name) const {
    if (auto it = sounds_.find(std::string(name)); it != sounds_.end()) return it->second.get();
    if (reported_.insert("sound:" + std::string(name)).second)
        debuglog::line("assets: no sound named \"" + std::string(name) + "\"; staying silent");
    return &missingSound_;
}

bool Assets::hasPicture(std::string_view name) const {
    return pictures_.count(std::string(name)) != 0;
}
bool Assets::hasSound(std::string_view name) const {
    return sounds_.count(std::string(name)) != 0;
}
std::vector<std::string> Assets::pictureNames() const {
    return sortedNames(pictures_);
}
std::vector<std::string> Assets::soundNames() const {
    return sortedNames(sounds_);
}

}  // namespace engine
