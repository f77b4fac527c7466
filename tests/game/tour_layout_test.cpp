#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

#include "app/game/tour.hpp"
#include "content/content.hpp"
#include "content/texts.hpp"
#include "content/theme_art.hpp"
#include "platform/engine/headless_driver.hpp"
#include "platform/engine/sprite.hpp"
#include "platform/engine/ui_audit.hpp"
#include "platform/log.hpp"
#include "platform/sdl/fallback_font.hpp"
#include "screens/game_language.hpp"
#include "temp_folder.hpp"

namespace {

// Every state of the tour, for the first launch's player and for the players
// with the longest names and the largest numbers, read by the layout rules; the
// first launch's texts are all drawn whole.
TEST(TourLayout, EveryScreenOfTheTourPassesTheLayoutRules) {
    debuglog::setQuiet(true);
    engine::Assets assets;
    content::loadContent(assets);
    sdl::provideSystemFallbackFont();
    TempFolder scratch;
    std::vector<std::string> findings;
    for (const tour::TourPlayer& player : tour::tourPlayers()) {
        std::vector<engine::UiRule> rules = engine::standardUiRules();
        if (player.name.empty()) rules.push_back(engine::textsCutShort());
        int states = 0;
        tour::walk(
            assets, 0, player, scratch.file("data"),
            [&](const std::string& name, engine::HeadlessDriver& driver) {
                ++states;
                for (const engine::UiFinding& f : engine::auditFrame(driver.drawList(), rules))
                    findings.push_back(player.label + " / " + name + ": " + f.rule + ": " +
                                       f.detail);
            });
        EXPECT_GT(states, 30) << player.label << ": the walk reached every state";
    }
    std::string all;
    for (const std::string& f : findings) all += f + "\n";
    EXPECT_TRUE(findings.empty()) << findings.size() << " findings:\n" << all;
    debuglog::setQuiet(false);
}

// The first launch's tour in each language the game speaks but English (the
// test above walks English): every text drawn whole, inside its box, clear of
// the others, as the standard rules ask of English.
class TourInEveryLanguage : public ::testing::TestWithParam<std::string_view> {
  protected:
    void TearDown() override {
        setSessionLanguage({});
        texts::setLanguage(texts::kEnglish);
    }
};

TEST_P(TourInEveryLanguage, EveryScreenPassesTheLayoutRulesWithEveryTextWhole) {
    debuglog::setQuiet(true);
    const std::string code(GetParam());
    setSessionLanguage(code);
    ASSERT_TRUE(texts::setLanguage(code));
    engine::Assets assets;
    content::loadContent(assets);
    sdl::provideSystemFallbackFont();
    TempFolder scratch;
    std::vector<engine::UiRule> rules = engine::standardUiRules();
    rules.push_back(engine::textsCutShort());
    std::vector<std::string> findings;
    // Every screen shape, with the players whose own texts are all the game's: a name a
    // player typed may still be cut short.
    for (const tour::TourPlayer& player : tour::tourPlayers()) {
        if (!player.name.empty()) continue;
        tour::walk(
            assets, 0, player, scratch.file("data"),
            [&](const std::string& name, engine::HeadlessDriver& driver) {
                EXPECT_EQ(texts::language().code, code) << name << " is in the run's language";
                for (const engine::UiFinding& f : engine::auditFrame(driver.drawList(), rules))
                    findings.push_back(player.label + " / " + name + ": " + f.rule + ": " +
                                       f.detail);
            });
    }
    std::string all;
    for (const std::string& f : findings) all += f + "\n";
    EXPECT_TRUE(findings.empty()) << code << ", " << findings.size() << " findings:\n" << all;
    debuglog::setQuiet(false);
}

std::vector<std::string_view> languagesButEnglish() {
    std::vector<std::string_view> codes = texts::offeredLanguages();
    std::erase(codes, texts::kEnglish);
    return codes;
}

GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(TourInEveryLanguage);
INSTANTIATE_TEST_SUITE_P(Languages, TourInEveryLanguage, ::testing::ValuesIn(languagesButEnglish()),
                         [](const ::testing::TestParamInfo<std::string_view>& language) {
                             std::string name(language.param);
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

// How far apart a board's two kinds of square must stand in lightness for a
// player to tell them apart at a glance: 3 : 1, what the web's accessibility
// guidelines ask of the parts of a picture a person needs to make out.
constexpr float kSquareContrast = 3.0f;

// The mean colours of a board picture's two kinds of square, lighter first:
// eight by eight squares inside a frame of `content::kBoardFrameUnits` of a
// square, read over the middle of each square (where no frame shadow falls).
std::array<engine::Color, 2> squareColours(const Image& board) {
    const float cell = static_cast<float>(board.width) / (8 + 2 * content::kBoardFrameUnits);
    const float frame = cell * content::kBoardFrameUnits;
    std::array<engine::Color, 2> sums{};
    std::array<float, 2> counts{};
    for (int row = 0; row < 8; ++row) {
        for (int col = 0; col < 8; ++col) {
            const size_t kind = static_cast<size_t>((row + col) % 2);
            for (float v = 0.2f; v < 0.8f; v += 0.05f) {
                for (float u = 0.2f; u < 0.8f; u += 0.05f) {
                    const Rgba& p =
                        board.at(static_cast<int>(frame + cell * (static_cast<float>(col) + u)),
                                 static_cast<int>(frame + cell * (static_cast<float>(row) + v)));
                    sums[kind] = {sums[kind].r + p.r / 255.0f, sums[kind].g + p.g / 255.0f,
                                  sums[kind].b + p.b / 255.0f, 1};
                    ++counts[kind];
                }
            }
        }
    }
    std::array<engine::Color, 2> means{};
    for (size_t k = 0; k < 2; ++k)
        means[k] = {sums[k].r / counts[k], sums[k].g / counts[k], sums[k].b / counts[k], 1};
    return means;
}

// Every board the tour shows, one for each theme.
TEST(TourLayout, EveryThemesSquaresStandApartInLightness) {
    debuglog::setQuiet(true);
    engine::Assets assets;
    content::loadContent(assets);
    sdl::provideSystemFallbackFont();
    TempFolder scratch;
    std::map<std::string, float> contrastOf;
    tour::walk(assets, 0, tour::tourPlayers().front(), scratch.file("data"),
               [&](const std::string&, engine::HeadlessDriver& driver) {
                   const engine::GameObject* board = driver.engine().find("Board");
                   const engine::Sprite* sprite = board ? board->get<engine::Sprite>() : nullptr;
                   if (sprite == nullptr || sprite->picture == nullptr) return;
                   const std::array<engine::Color, 2> squares = squareColours(*sprite->picture);
                   contrastOf[sprite->picture->name] =
                       engine::contrastRatio(squares[0], squares[1]);
               });
    EXPECT_EQ(contrastOf.size(), 4u) << "the walk shows every theme's board";
    for (const auto& [name, contrast] : contrastOf)
        EXPECT_GE(contrast, kSquareContrast) << name << ": its two kinds of square are too alike";
    debuglog::setQuiet(false);
}

}  // namespace
