#pragma once
// The pictures and sounds of the game, looked up by name. Content fills it at
// start-up; layouts take pointers from it, which stay valid for the registry's
// life (adding a picture under a name already there replaces it in place and
// bumps the generation, so a renderer knows to upload it again). A missing name
// is a logged line and a stand-in, never a crash: a magenta picture, a silent
// clip.
//
// Pictures added with a recipe need not stay in memory: their pixels can be
// released, keeping only the name and size (all that layouts read), and are
// drawn again by the recipe when a renderer wants them, to upload them the
// first time or again after the graphics device lost its textures. A picture
// without a recipe keeps its pixels, as nothing could make them again.
//
// Groups can also come later: still being drawn (on a thread, or not begun
// at all) when the first screen is built, they join between frames, so the
// first frame need not wait for pictures only later screens show. Sounds can
// come later the same way: known by name at once, their samples join later.

#include <cstdint>
#include <functional>
#include <future>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <variant>
#include <vector>

#include "platform/image.hpp"
#include "platform/sound_clip.hpp"

namespace engine {

// Draws a group of pictures again, exactly as they were first drawn: the same
// names, sizes and pixels.
using PictureRecipe = std::function<std::vector<Image>()>;

class Assets {
  public:
    Assets();
    const Image* addPicture(Image picture);
    // Adds (or replaces) pictures that `recipe` draws again as a group.
    void addPictures(std::vector<Image> group, const PictureRecipe& recipe);
    const SoundClip* addSound(SoundClip clip);

    // Whether `picture` holds its pixels now, drawing its group again if they
    // were released. False for a picture the registry does not own, or one
    // whose recipe no longer draws it at its size (logged).
    bool makePixels(const Image* picture);
    // Frees the pixels of every picture a recipe can draw again.
    void releaseRemakeablePixels();

    // A group that joins later, once `drawing` has it; `recipe` draws it again.
    // Until then its names are unknown here.
    enum class AfterJoining { KeepPixels, ReleasePixels };
    void addPicturesLater(std::future<std::vector<Image>> drawing, const PictureRecipe& recipe,
                          AfterJoining after);
    // Sounds whose samples join later, once `making` has them: `outlines` (each
    // name, rate and channel count, without samples) are registered now, so a
    // screen can take a sound before it is made; it is filled in place.
    void addSoundsLater(std::vector<SoundClip> outlines,
                        std::future<std::vector<SoundClip>> making);
    // Whether `clip` is one of those, its samples not yet made.
    bool isComing(const SoundClip* clip) const;
    // Between frames: every group drawn or made by now joins; if none was, the
    // next one not yet begun is made here, so that no frame waits for more than one.
    void joinReadyGroups();
    // Every group still to come joins, made or waited for.
    void joinAllGroups();
    bool groupsToCome() const { return !toCome_.empty(); }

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
    // By picture name; the pictures of one group share their recipe.
    std::unordered_map<std::string, std::shared_ptr<const PictureRecipe>> recipes_;
    bool remakeableHeld_ = false;  // a picture with a recipe holds pixels
    struct GroupToCome {
        std::variant<std::future<std::vector<Image>>, std::future<std::vector<SoundClip>>> making;
        PictureRecipe recipe;  // pictures only
        AfterJoining after = AfterJoining::KeepPixels;
    };
    void join(GroupToCome& group);
    std::list<GroupToCome> toCome_;
    Table<SoundClip> sounds_;
    std::unordered_set<const SoundClip*> comingSounds_;
    Image missingPicture_;
    SoundClip missingSound_;
    mutable std::unordered_set<std::string> reported_;
    uint64_t generation_ = 0;
};

}  // namespace engine
