#pragma once
// Everything the game shows and plays, made by code at start-up, and looked up
// by name. The pictures (sizes in pixels):
//
//   board_wood, board_marble, board_tournament, board_midnight   660 x 660
//       the four themes' boards in theme order: eight 80-pixel squares and a
//       10-pixel frame, so 8.25 world units across (kBoardWorldSize)
//   white_man_<i>, black_man_<i>, white_king_<i>, black_king_<i>   128 x 128
//       the pieces of theme i, one world unit across
//   highlight_square          80 x 80, one square (the move highlights)
//   highlight_capture         128 x 128, the fading glow on a captured piece
//   highlight_selected        96 x 96, the ring round the selected piece
//   highlight_must_capture    80 x 80, the pieces that must capture
//   mark_last_move, mark_taken  80 x 80, white marks of a side's last turn
//   star_lit, star_unlit      96 x 96
//   avatar_0 .. avatar_11     256 x 256 round portraits; even numbers are men
//   avatar_neutral            256 x 256 a plain figure, for a player the game does not know
//   gold_0 .. gold_6          256 x 256 gold piles, each bigger than the last
//   store_0 .. store_3        384 x 384 store cards, one per theme
//   button_green, button_orange, button_blue, button_red, button_purple,
//   button_grey               360 x 128 (slice kButtonSlice)
//   button_round              128 x 128
//   button_ring               360 x 128, white, to ring a chosen button (slice kButtonSlice)
//   panel, panel_dark         256 x 256 (slice kPanelSlice); panel_shade 8 x 8
//   toggle_enabled, toggle_disabled, toggle_disabled_idle   480 x 280, twice the
//       switch's press area, the switch in its middle
//   bar_back, bar_fill        512 x 48 (the level bar; slice kBarSlice)
//   icon_arrow_left, icon_arrow_right, icon_close, icon_tick, icon_menu,
//   icon_undo, icon_gear, icon_speed, icon_globe, icon_lock (white, to be tinted),
//   icon_coin   96 x 96
//   background_match          432 x 768, 10.8 x 19.2 world units
//   background_menu           432 x 768, the same size for the other screens
//
// The sounds: pick, step, jump, refuse, win, lose (44.1 kHz mono) and music (a loop,
// 22.05 kHz mono).

#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/assets.hpp"
#include "platform/image.hpp"
#include "platform/sound_clip.hpp"

namespace content {

inline constexpr int kAvatarCount = 12;
inline constexpr int kGoldPileCount = 7;
inline constexpr float kBoardWorldSize = 8.25f;
inline constexpr float kBackgroundWorldWidth = 10.8f;
inline constexpr float kBackgroundWorldHeight = 19.2f;
// Unstretched borders, in picture pixels, for pictures drawn at any size.
inline constexpr float kButtonSlice = 44;
inline constexpr float kPanelSlice = 56;
inline constexpr float kBarSlice = 24;
inline constexpr float kBarHeight = 48;
// The game's one switch, in reference pixels: the level bar's dark pill, its
// gold fill up to the knob, a white man as the knob, in a press area a thumb
// can hit. The settings build it from the bar's pictures; the pause panel's
// toggle pictures are painted to the same measures, press area and all.
inline constexpr float kSwitchWidth = 190;
inline constexpr float kSwitchHeight = 86;
inline constexpr float kSwitchKnob = 82;
inline constexpr float kSwitchPressWidth = 240;
inline constexpr float kSwitchPressHeight = 140;
// The two sound switches are on the settings screen and on the pause panel,
// and a player looking for one should find it under the same name in both:
// the keys of their captions' texts.
inline constexpr const char* kEffectsSwitchCaption = "settings.effects";
inline constexpr const char* kMusicSwitchCaption = "settings.music";
// The fill keeps this far inside the pill, and its slices are drawn a little
// smaller than the pill's, so its ends stay inside the pill's.
inline constexpr float kSwitchFillInset = 4;
inline constexpr float kSwitchFillSliceShare = 0.9f;
// How far past the knob's middle the fill's rectangle reaches: far enough that
// it is never narrower than its two rounded ends, not so far that its end shows
// beside the knob. So the knob hides the fill whole when off.
inline constexpr float kSwitchFillReach =
    2 * kBarSlice * (kSwitchHeight / kBarHeight) * kSwitchFillSliceShare -
    (kSwitchHeight / 2 - kSwitchFillInset);

class GameContent {
  public:
    // Null when no picture or sound has that name.
    const Image* picture(std::string_view name) const;
    const SoundClip* sound(std::string_view name) const;

    const Image* board(int theme) const;
    const Image* piece(int theme, bool black, bool king) const;
    const Image* avatar(int index) const;

    const std::vector<std::unique_ptr<Image>>& pictures() const { return pictures_; }
    // Hands every picture and sound over to the engine's registry; this
    // content is empty afterwards.
    void moveInto(engine::Assets& assets);
    const std::vector<std::unique_ptr<SoundClip>>& sounds() const { return sounds_; }

    // A group of pictures and the recipe that draws them again.
    void addPictures(std::vector<Image> group, const engine::PictureRecipe& recipe);
    void addSound(SoundClip clip);

  private:
    // Held by pointer so the addresses handed to sprites and sound players stay
    // put however the tables grow.
    std::vector<std::unique_ptr<Image>> pictures_;
    std::vector<std::unique_ptr<SoundClip>> sounds_;
    std::unordered_map<std::string, const Image*> pictureByName_;
    std::unordered_map<std::string, const SoundClip*> soundByName_;
    // The pictures in groups, in order: how many, and the recipe that draws them again.
    std::vector<std::pair<size_t, engine::PictureRecipe>> groups_;
};

// Draws every picture and synthesises every sound. Start-up must stay quick,
// so by default the independent groups of pictures and sounds are made at the
// same time on threads of their own; std::launch::deferred makes them one after
// the other on the calling thread, for a build without threads.
GameContent buildContent(std::launch drawing = std::launch::async);
// What the registry keeps of the pictures: all their pixels (the tour, the
// tests), or only their names and sizes, each group drawn again by its recipe
// when a picture of it is to be shown (a window, which keeps what it shows as
// textures).
enum class PictureMemory { Kept, DrawnWhenShown };

// When the pictures reach the registry: all before loadContent returns (the
// tour, the tests), or only those the loading screen needs, so the first frame
// comes sooner. Then, for a window, the groups whose names and sizes are known
// without drawing are registered by those alone and drawn when first shown;
// the others join between the frames that follow, all before any other screen
// is built (engine::Assets::addPicturesLater). The sounds, which no screen
// plays before its first frame, then join the same way, known by name from the
// start (engine::Assets::addSoundsLater).
enum class Arrival { AllAtOnce, FirstScreenFirst };

// Builds the content straight into the engine's registry, every picture with
// the recipe that draws it again, and gives the engine the game's fonts.
void loadContent(engine::Assets& assets, std::launch drawing = std::launch::async,
                 PictureMemory memory = PictureMemory::Kept, Arrival arrival = Arrival::AllAtOnce);

// Names of the pictures by number, for layouts that pick them at run time.
std::string boardName(int theme);
std::string pieceName(int theme, bool black, bool king);
std::string avatarName(int index);
// The plain figure of a side nobody on this phone plays (a pasted game's).
inline constexpr const char* kNeutralAvatarName = "avatar_neutral";
std::string goldName(int index);
std::string storeName(int theme);
// Whether avatar `index` shows a man (the opponent's first name follows it);
// false outside 0..kAvatarCount-1.
bool avatarIsMale(int index);

}  // namespace content
