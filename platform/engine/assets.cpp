#include "platform/engine/assets.hpp"

#include <algorithm>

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

const Image* Assets::addPicture(Image picture) {
    ++generation_;
    auto& slot = pictures_[picture.name];
    if (slot)
        *slot = std::move(picture);
    else
        slot = std::make_unique<Image>(std::move(picture));
    return slot.get();
}

const SoundClip* Assets::addSound(SoundClip clip) {
    auto& slot = sounds_[clip.name];
    if (slot)
        *slot = std::move(clip);
    else
        slot = std::make_unique<SoundClip>(std::move(clip));
    return slot.get();
}

void Assets::releasePixels(const Image* picture) {
    if (picture == nullptr) return;
    const auto it = pictures_.find(picture->name);
    if (it == pictures_.end() || it->second.get() != picture) return;
    std::vector<Rgba>().swap(it->second->pixels);
}

const Image* Assets::picture(std::string_view name) const {
    if (auto it = pictures_.find(std::string(name)); it != pictures_.end()) return it->second.get();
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
