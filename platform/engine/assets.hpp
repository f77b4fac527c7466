#pragma once
// The pictures and sounds of the game, looked up by name. Content fills it at
// start-up; layouts take pointers from it, which stay valid for the registry's
// life (adding a picture under a name already there replaces it in place and
// bumps the generation, so a renderer knows to upload it again). A missing name
// is a logged line and a stand-in, never a crash: a magenta picture, a silent
// clip.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/image.hpp"
#include "platform/sound_clip.hpp"

namespace engine {

class Assets {
  public:
    Assets();
    const Image* addPicture(Image picture);
    const SoundClip* addSound(SoundClip clip);
    // Frees the pixels of one of this registry's pictures, keeping its name and
    // size (all that layouts read): a window's renderer calls it once the
    // picture is a texture, so the game does not hold every picture twice.
    // Pictures the registry does not own are left alone.
    void releasePixels(const Image* picture);

    const Image* picture(std::string_view name) const;
    const SoundClip* sound(std::string_view name) const;
    bool hasPicture(std::string_view name) const;
    bool hasSound(std::string_view name) const;
    std::vector<std::string> pictureNames() const;
    std::vector<std::string> soundNames() const;

    uint64_t generation() const { return generation_; }

  private:
    template <class T>
    using Table = std::unordered_map<std::string, std::unique_ptr<T>>;
    Table<Image> pictures_;
    Table<SoundClip> sounds_;
    Image missingPicture_;
    SoundClip missingSound_;
    mutable std::unordered_set<std::string> reported_;
    uint64_t generation_ = 0;
};

}  // namespace engine
