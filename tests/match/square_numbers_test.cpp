// The squares' numbers on the board: off unless the settings ask for them; read as
// the player sees the board, upright, each square with its standard number for a
// player of White and of Black alike, the same numbers the move list writes; and
// each on its own square, however the screen is shaped or turned.

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "match_fixture.hpp"
#include "profile/preferences.hpp"
#include "rules/notation.hpp"
#include "rules/pdn_game.hpp"

namespace {

struct DrawnNumber {
    int number = 0;
    engine::Rect tag;  // screen pixels, origin top left
    CellCoord square;  // the board square under the tag's upper left corner
};

class SquareNumbersTest : public MatchTest {
  protected:
    void SetUp() override {
        MatchTest::SetUp();
        Preferences::assignDefaults();
    }
    void TearDown() override { Preferences::assignDefaults(); }

    // The match opened with the numbers on and the human to choose, as a player of
    // White or of Black.
    void startWithNumbers(bool humanBlack) {
        PlayerController::playerChoosesBlack = humanBlack;
        Preferences::squareNumbers = true;
        rig.start();
        ASSERT_TRUE(rig.stepUntilHumanChooses());
    }

    // The world square under a screen point of the draw list (origin top left).
    CellCoord squareAt(engine::Vec2 pixel) {
        const float height = rig.engine().screenSize().y;
        const engine::Vec3 world = m().cam->screenToWorldPoint({pixel.x, height - pixel.y});
        return {static_cast<int32_t>(std::floor(world.x + 4)),
                static_cast<int32_t>(std::floor(world.y + 4))};
    }

    // The numbers as the frame draws them, read back from the draw list.
    std::vector<DrawnNumber> drawnNumbers() {
        std::vector<DrawnNumber> drawn;
        const engine::GameObject* layer = rig.engine().find("SquareNumbers");
        for (const engine::DrawCommand& d : rig.driver().drawList().commands) {
            if (d.kind != engine::DrawCommand::Kind::Text || !d.object) continue;
            const engine::GameObject* tag = d.object->parent();
            if (!tag || tag->parent() != layer) continue;
            drawn.push_back({std::stoi(d.text), d.rect, squareAt({d.rect.x + 1, d.rect.y + 1})});
        }
        return drawn;
    }

    // The number drawn on each square, by (x, y).
    std::map<std::pair<int32_t, int32_t>, int> numberBySquare() {
        std::map<std::pair<int32_t, int32_t>, int> shown;
        for (const DrawnNumber& n : drawnNumbers()) shown[{n.square.x, n.square.y}] = n.number;
        return shown;
    }

    // The screen rectangle of a board square (origin top left).
    engine::Rect squareOnScreen(CellCoord square) {
        const float height = rig.engine().screenSize().y;
        const engine::Vec2 centre = GameLogic::squareCentre(square);
        const engine::Vec2 low = m().cam->worldToScreenPoint({centre.x - 0.5f, centre.y - 0.5f, 0});
        const engine::Vec2 high =
            m().cam->worldToScreenPoint({centre.x + 0.5f, centre.y + 0.5f, 0});
        return {low.x, height - high.y, high.x - low.x, high.y - low.y};
    }

    // Every tag lies inside its own dark square, in its upper left corner.
    void expectEachTagInItsSquare() {
        for (const DrawnNumber& n : drawnNumbers()) {
            SCOPED_TRACE(n.number);
            EXPECT_NE(squareNumber(n.square), 0) << "a dark square";
            const engine::Rect square = squareOnScreen(n.square);
            EXPECT_NEAR(n.tag.x, square.x, 1);
            EXPECT_NEAR(n.tag.y, square.y, 1);
            EXPECT_LE(n.tag.xMax(), square.xMax());
            EXPECT_LE(n.tag.yMax(), square.yMax());
        }
    }
};

TEST_F(SquareNumbersTest, ANewPlayerSeesNoNumbers) {
    PlayerController::playerChoosesBlack = false;
    rig.start();
    ASSERT_TRUE(rig.stepUntilHumanChooses());
    EXPECT_TRUE(drawnNumbers().empty());
}

// Read as the player reads the board, row by row from the top left, the numbers
// run 1 to 32 for White and 32 down to 1 for Black: the board is seen from Black's
// side, and no number is drawn upside down or on a square of its own choosing.
TEST_F(SquareNumbersTest, EachSideReadsTheStandardNumbersFromItsOwnSide) {
    for (const bool black : {false, true}) {
        SCOPED_TRACE(black ? "Black" : "White");
        startWithNumbers(black);
        std::vector<DrawnNumber> drawn = drawnNumbers();
        ASSERT_EQ(drawn.size(), 32u);
        std::sort(drawn.begin(), drawn.end(), [](const DrawnNumber& a, const DrawnNumber& b) {
            return std::tie(a.tag.y, a.tag.x) < std::tie(b.tag.y, b.tag.x);
        });
        for (size_t i = 0; i < drawn.size(); ++i) {
            const int expected = black ? 32 - static_cast<int>(i) : static_cast<int>(i) + 1;
            EXPECT_EQ(drawn[i].number, expected) << "reading place " << i;
        }
        expectEachTagInItsSquare();
    }
}

// The human's first move, and the squares it left and reached as the board numbers
// them, are the move the move list writes.
TEST_F(SquareNumbersTest, TheNumbersOnTheBoardAreTheMoveListsNumbers) {
    for (const bool black : {false, true}) {
        SCOPED_TRACE(black ? "Black" : "White");
        startWithNumbers(black);
        auto shown = numberBySquare();
        play({2, 2}, {3, 3});
        const auto humanTurn = [&] {
            for (const Turn& turn : m().record.turns)
                if (turn.front().team == m().player) return std::vector<Move>(turn);
            return std::vector<Move>{};
        };
        ASSERT_TRUE(rig.stepUntil([&] { return !humanTurn().empty(); }, 600));
        const std::vector<Move> human = humanTurn();
        const std::string written = pdnTurns(human, m().player).front();
        EXPECT_EQ(written, std::to_string(shown[{2, 2}]) + "-" + std::to_string(shown[{3, 3}]));
    }
}

// A screen turned on its side or resized moves the board and may change its size;
// the numbers go with their squares.
TEST_F(SquareNumbersTest, TheNumbersFollowTheBoardWhenTheScreenTurns) {
    startWithNumbers(true);
    const auto upright = numberBySquare();
    const std::pair<int, int> shapes[] = {{2532, 1170}, {1600, 1200}, {1200, 1600}, {1080, 1920}};
    for (const auto& [width, height] : shapes) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        rig.driver().setScreenSize(width, height);
        rig.step(2);
        EXPECT_EQ(numberBySquare(), upright);
        expectEachTagInItsSquare();
    }
}

}  // namespace
