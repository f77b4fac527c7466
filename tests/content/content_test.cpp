/*
 * Tests the pictures and sounds that content makes, mostly by comparing them with one shared
 * build. A first group of tests reads that build directly and checks names, sizes, colours,
 * loudness and the music's loop. The later ones make content again by another route (moved into an
 * engine registry, drawn again on demand, or made with deferred launches) and expect the same
 * result as the shared build. Since that build is the reference, tests read it through a const
 * accessor, and a test that has to give content away makes its own.
 */
#include "content/content.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <future>
#include <set>
#include <string>

#include "content/sound_synth.hpp"

namespace {

// Drawing everything takes a moment, so the suite shares one build.
class ContentTest : public ::testing::Test {
  protected:
    // GoogleTest runs this once before the suite's first test and the teardown once after its
    // last, so c() may be called only from inside a test. A pointer lets the build wait until then
    // instead of happening during static initialisation.
    static void SetUpTestSuite() { content_ = new content::GameContent(content::buildContent()); }
    static void TearDownTestSuite() {
        delete content_;
        content_ = nullptr;
    }
    static const content::GameContent& c() { return *content_; }
    static content::GameContent* content_;

    // Expects a registry whose groups have all been joined and whose pictures nobody has drawn
    // yet. An ASSERT that fails here leaves this helper only, so the calling test goes on to its
    // next round.
    void expectEveryPictureDrawnAgainAsItFirstWas(engine::Assets& assets) {
        ASSERT_EQ(assets.pictureNames().size(), c().pictures().size());
        for (const std::string& name : assets.pictureNames()) {
            const Image* picture = assets.picture(name);
            EXPECT_TRUE(picture->pixels.empty()) << name << " stayed in memory";
        }
        // A second loop is needed: drawing one picture may bring others of its group back, and the
        // check for empty pixels above would then fail on those.
        for (const std::string& name : assets.pictureNames()) {
            const Image* picture = assets.picture(name);
            ASSERT_TRUE(assets.makePixels(picture)) << name;
            const Image* first = c().picture(name);
            ASSERT_NE(first, nullptr) << name;
            EXPECT_EQ(picture->width, first->width) << name;
            // Equal widths and equal pixel counts settle the height too. Comparing inside
            // EXPECT_TRUE keeps a failure from printing the pixel values.
            EXPECT_TRUE(picture->pixels == first->pixels) << name;
        }
    }
};
content::GameContent* ContentTest::content_ = nullptr;

// One row of the size table: the name to look up and the size in pixels it must have.
struct Expected {
    std::string name;
    int width, height;
};

// Builds the table from fixed names plus the names content derives from an index. The test looks
// up each entry and does not notice pictures the table lacks, so a new picture is checked for size
// only once it is added here.
std::vector<Expected> expectedPictures() {
    std::vector<Expected> all = {{"highlight_square", 80, 80},  {"highlight_capture", 128, 128},
                                 {"star_lit", 96, 96},          {"star_unlit", 96, 96},
                                 {"button_green", 360, 128},    {"button_grey", 360, 128},
                                 {"button_round", 128, 128},    {"panel", 256, 256},
                                 {"panel_dark", 256, 256},      {"toggle_enabled", 480, 280},
                                 {"toggle_disabled", 480, 280}, {"toggle_disabled_idle", 480, 280},
                                 {"bar_back", 512, 48},         {"bar_fill", 512, 48},
                                 {"icon_coin", 96, 96},         {"background_match", 432, 768},
                                 {"background_menu", 432, 768}};
    for (int t = 0; t < 4; ++t) {
        all.push_back({content::boardName(t), 660, 660});
        all.push_back({content::storeName(t), 384, 384});
        // Two colours times man or king give four pieces, so with its board and store picture each
        // theme adds six entries.
        for (bool black : {false, true})
            for (bool king : {false, true})
                all.push_back({content::pieceName(t, black, king), 128, 128});
    }
    for (int i = 0; i < content::kAvatarCount; ++i)
        all.push_back({content::avatarName(i), 256, 256});
    for (int i = 0; i < content::kGoldPileCount; ++i)
        all.push_back({content::goldName(i), 256, 256});
    return all;
}

// Counts the pixels that are more than about half opaque. Alpha 129 counts and 128 does not, so
// faint glows and soft edges add nothing, and a picture without pixels gives 0.
int opaquePixels(const Image& image) {
    int n = 0;
    for (const Rgba& p : image.pixels) n += p.a > 128 ? 1 : 0;
    return n;
}

TEST_F(ContentTest, EveryNamedPictureExistsWithItsSizeAndIsNotBlank) {
    for (const Expected& e : expectedPictures()) {
        const Image* image = c().picture(e.name);
        ASSERT_NE(image, nullptr) << e.name;
        EXPECT_EQ(image->width, e.width) << e.name;
        EXPECT_EQ(image->height, e.height) << e.name;
        // The cast makes the product a size_t, the type size() returns. A board needs 660 x 660 =
        // 435600 pixels.
        EXPECT_EQ(image->pixels.size(), static_cast<size_t>(e.width) * e.height) << e.name;
        EXPECT_GT(opaquePixels(*image), 0) << e.name;
    }
    // An unknown name must give null, which is what the null checks in the other tests rely on.
    EXPECT_EQ(c().picture("no_such_picture"), nullptr);
}

TEST_F(ContentTest, BackgroundKeepsTheProportionsOfItsWorldSize) {
    const Image* bg = c().picture("background_match");
    // 432 / 768 is 0.5625. One pixel more in width would move the ratio by 1/768, about 0.0013,
    // which is already beyond the tolerance.
    EXPECT_NEAR(static_cast<float>(bg->width) / static_cast<float>(bg->height),
                content::kBackgroundWorldWidth / content::kBackgroundWorldHeight, 1e-3);
}

TEST_F(ContentTest, PiecesAreRoundWithTransparentCorners) {
    for (int t = 0; t < 4; ++t) {
        const Image& piece = *c().piece(t, true, false);
        // The corner must be fully clear and a point four pixels off the middle of the 128 pixel
        // picture fully solid.
        EXPECT_EQ(piece.at(0, 0).a, 0);
        EXPECT_EQ(piece.at(64, 60).a, 255);
    }
}

TEST_F(ContentTest, ThemesLookDifferent) {
    // The centre of a dark square (the square at the picture's row 1, column 0)
    // and a white man's face differ from theme to theme.
    std::set<std::tuple<int, int, int>> squares, men;
    for (int t = 0; t < 4; ++t) {
        // The first argument is x, the second y. A 10 pixel border and 80 pixel squares fill the
        // 660 pixels (10 + 8 x 80 + 10), so x = 50 is the middle of column 0 and y = 130 the
        // middle of row 1.
        const Rgba s = c().board(t)->at(10 + 40, 10 + 80 + 40);
        // Dividing by 16 leaves 16 steps for each channel, so small differences mostly vanish: 200
        // and 207 both become 12. A set drops duplicates, and it reaches four entries only if no
        // two themes share a colour.
        squares.insert({s.r / 16, s.g / 16, s.b / 16});
        const Rgba m = c().piece(t, false, false)->at(64, 60);
        const Rgba b = c().piece(t, true, false)->at(64, 60);
        // The set takes the black man's colour; the white man's serves only for the brightness
        // comparison below.
        men.insert({b.r / 16, b.g / 16, b.b / 16});
        EXPECT_GT(m.r + m.g + m.b, b.r + b.g + b.b) << "white is the lighter side in theme " << t;
    }
    EXPECT_EQ(squares.size(), 4u);
    EXPECT_EQ(men.size(), 4u);
}

// The mean colour of a picture's visible pixels, each weighed by its opacity.
std::array<float, 3> meanColour(const Image& image) {
    std::array<float, 3> sum{};
    // The sum of the opacities is the divisor, so the picture needs at least one pixel that is not
    // fully clear. A solid pixel with red 255 and one of alpha 51 with red 0 give 1.0 / 1.2, about
    // 0.83.
    float weight = 0;
    for (const Rgba& p : image.pixels) {
        const float a = p.a / 255.0f;
        sum[0] += a * p.r / 255.0f;
        sum[1] += a * p.g / 255.0f;
        sum[2] += a * p.b / 255.0f;
        weight += a;
    }
    for (float& channel : sum) channel /= weight;
    return sum;
}

// Red on the board says a piece must capture; the flash on a piece just taken,
// landing among the captured pieces, must not say it too.
TEST_F(ContentTest, TheFlashOnATakenPieceIsNotTheMustCaptureRed) {
    const std::array<float, 3> taken = meanColour(*c().picture("highlight_capture"));
    const std::array<float, 3> mustCapture = meanColour(*c().picture("highlight_must_capture"));
    float distance = 0;
    for (size_t i = 0; i < 3; ++i)
        distance += (taken[i] - mustCapture[i]) * (taken[i] - mustCapture[i]);
    // This is the straight distance between the two mean colours, with channels from 0 to 1. A
    // difference of 0.3 in one channel alone is too little, while 0.3 in two channels gives about
    // 0.42 and passes.
    EXPECT_GT(std::sqrt(distance), 0.35f) << "the two glows share a colour";
}

TEST_F(ContentTest, KingsDifferFromMen) {
    for (int t = 0; t < 4; ++t) {
        for (bool black : {false, true}) {
            EXPECT_NE(c().piece(t, black, true)->pixels, c().piece(t, black, false)->pixels);
        }
    }
}

TEST_F(ContentTest, GoldPilesGrow) {
    // Starting from 0 makes the first pile prove that it has visible pixels. Each later one must
    // cover strictly more than the one before, so the index order is the order of size.
    int previous = 0;
    for (int i = 0; i < content::kGoldPileCount; ++i) {
        const int area = opaquePixels(*c().picture(content::goldName(i)));
        EXPECT_GT(area, previous) << "gold_" << i;
        previous = area;
    }
}

TEST_F(ContentTest, AvatarsAreSixMenAndSixWomenAllDifferent) {
    int men = 0;
    for (int i = 0; i < content::kAvatarCount; ++i) {
        men += content::avatarIsMale(i) ? 1 : 0;
        EXPECT_EQ(content::avatarIsMale(i), i % 2 == 0);
        // Taking only j below i compares each pair once and never an avatar with itself.
        for (int j = 0; j < i; ++j) EXPECT_NE(c().avatar(i)->pixels, c().avatar(j)->pixels);
    }
    EXPECT_EQ(men, 6);
    // An index outside the range answers false, the same as a woman's, so the answer alone does
    // not tell a caller that the index is valid.
    EXPECT_FALSE(content::avatarIsMale(-1));
    EXPECT_FALSE(content::avatarIsMale(content::kAvatarCount));
}

TEST_F(ContentTest, SoundsExistAndAreAudible) {
    for (const char* name : {"pick", "step", "jump", "win", "lose", "music"}) {
        const SoundClip* clip = c().sound(name);
        ASSERT_NE(clip, nullptr) << name;
        // The name becomes a std::string because comparing two char pointers would compare
        // addresses, not text.
        EXPECT_EQ(clip->sampleRate, std::string(name) == "music" ? 22050 : 44100) << name;
        EXPECT_GT(clip->seconds(), 0.05f) << name;
        int peak = 0;
        // As an int, a sample of -32768 gives a peak of 32768, which the clipping check then
        // rejects; 16 bits cannot hold that value.
        for (int16_t s : clip->samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
        EXPECT_GT(peak, 8000) << name;
        EXPECT_LT(peak, 32767) << name << " must not clip";
    }
    EXPECT_GT(c().sound("music")->seconds(), 4.0f);
}

// Screens take the sounds by their outlines before the sounds are made: each
// outline is the made clip's name, rate and channels.
TEST_F(ContentTest, EachSoundsOutlineIsTheMadeClipWithoutItsSamples) {
    std::vector<SoundClip> outlines = content::effectOutlines();
    outlines.push_back(content::musicOutline());
    // The counts catch a sound made without an outline, and the lookup below an outline without a
    // sound.
    ASSERT_EQ(outlines.size(), c().sounds().size());
    for (const SoundClip& outline : outlines) {
        const SoundClip* made = c().sound(outline.name);
        ASSERT_NE(made, nullptr) << outline.name;
        EXPECT_EQ(outline.sampleRate, made->sampleRate) << outline.name;
        EXPECT_EQ(outline.channels, made->channels) << outline.name;
        EXPECT_TRUE(outline.samples.empty()) << outline.name;
    }
}

TEST_F(ContentTest, MusicLoopJoinsWithoutAJump) {
    // The step across the seam is no larger than the steps inside the loop.
    const std::vector<int16_t>& s = c().sound("music")->samples;
    int largest = 0;
    // The loop starts at 1 because each sample is compared with the one before. Samples are
    // promoted to int, so even a step of 65535 does not overflow.
    for (size_t i = 1; i < s.size(); ++i) largest = std::max(largest, std::abs(s[i] - s[i - 1]));
    EXPECT_LE(std::abs(s.front() - s.back()), largest);
    // Silence at both ends would also pass the seam check, so the first sample must not be zero.
    EXPECT_GT(std::abs(static_cast<int>(s.front())), 0)
        << "the last chord rings on into the first bar";
}

TEST_F(ContentTest, MovingIntoTheRegistryKeepsEveryName) {
    engine::Assets assets;
    // moveInto takes the content away, so this test builds its own and leaves the shared one
    // whole. The count is read before the move for the same reason.
    content::GameContent copy = content::buildContent();
    const size_t pictures = copy.pictures().size();
    copy.moveInto(assets);
    EXPECT_EQ(assets.pictureNames().size(), pictures);
    EXPECT_EQ(assets.picture("board_midnight")->width, 660);
    EXPECT_TRUE(assets.hasSound("music"));
}

// A window keeps only the pictures' sizes and draws each again when it is to
// be shown: every recipe must draw its pictures as they first were, to the pixel,
// and at the size given for a group known by names and sizes before it is drawn.
TEST_F(ContentTest, EveryPictureDrawnAgainIsAsItFirstWas) {
    for (const content::Arrival arrival :
         {content::Arrival::AllAtOnce, content::Arrival::FirstScreenFirst}) {
        // The trace names the way of arrival in each failure message, including those from the
        // helper.
        SCOPED_TRACE(arrival == content::Arrival::AllAtOnce ? "all at once" : "first screen first");
        engine::Assets assets;
        content::loadContent(assets, std::launch::async, content::PictureMemory::DrawnWhenShown,
                             arrival);
        // Groups may still be in the making on other threads; the helper compares the full count
        // of names, so all of them must have arrived first.
        assets.joinAllGroups();
        expectEveryPictureDrawnAgainAsItFirstWas(assets);
    }
}
// Drawn again to be shown, a piece of a screen brings back its own kind only:
// a button does not hold the switches, panels and icons in memory with it.
TEST_F(ContentTest, APieceOfAScreenDrawnAgainBringsBackItsOwnKindOnly) {
    struct Case {
        std::string shown;
        std::vector<std::string> notWithIt;
    };
    // A picture that a list leaves out is not checked either way: the case for panel says nothing
    // of bar_back.
    const std::vector<Case> cases = {
        {"button_green", {"toggle_enabled", "panel", "icon_coin", "bar_back", "highlight_square"}},
        {"toggle_enabled", {"button_green", "panel", "icon_coin", "bar_back"}},
        {"panel", {"button_green", "toggle_enabled", "icon_coin"}},
        {"highlight_square", {"button_green", "toggle_enabled", "panel", "icon_coin"}},
    };
    engine::Assets assets;
    content::loadContent(assets, std::launch::deferred, content::PictureMemory::DrawnWhenShown,
                         content::Arrival::AllAtOnce);
    for (const Case& c : cases) {
        // Each case must start with nothing drawn. Otherwise button_green, brought back by the
        // first case, would still hold its pixels when the second expects it to have none. Inside
        // this loop c is the case and hides the fixture's c().
        assets.releaseRemakeablePixels();
        ASSERT_TRUE(assets.makePixels(assets.picture(c.shown))) << c.shown;
        for (const std::string& other : c.notWithIt)
            EXPECT_FALSE(assets.picture(other)->hasPixels())
                << other << " came back with " << c.shown;
    }
}

// A build without threads (the browser's) makes the groups one after the other
// on the calling thread: the same pictures and sounds, sample for sample.
TEST_F(ContentTest, MadeOneAfterAnotherEverythingIsTheSame) {
    // A deferred launch starts no thread: the work runs on the thread that asks for its result.
    const content::GameContent one = content::buildContent(std::launch::deferred);
    ASSERT_EQ(one.pictures().size(), c().pictures().size());
    for (const auto& picture : one.pictures()) {
        const Image* atOnce = c().picture(picture->name);
        ASSERT_NE(atOnce, nullptr) << picture->name;
        EXPECT_TRUE(picture->pixels == atOnce->pixels) << picture->name;
    }
    ASSERT_EQ(one.sounds().size(), c().sounds().size());
    for (const auto& sound : one.sounds()) {
        const SoundClip* atOnce = c().sound(sound->name);
        ASSERT_NE(atOnce, nullptr) << sound->name;
        EXPECT_TRUE(sound->samples == atOnce->samples) << sound->name;
    }
}

}  // namespace
