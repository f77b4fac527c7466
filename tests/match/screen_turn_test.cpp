// The match screen following a rotation or a resized window at once: laid out as a
// match opened on the new screen would be, with the match going on as it was.

#include <string>

#include "match/move_list_panel.hpp"
#include "match_fixture.hpp"

namespace {

struct Screen {
    const char* name;
    int width, height;
};
constexpr Screen kPhone{"phone", 1080, 1920};
constexpr Screen kTurnedPhone{"phone on its side", 2532, 1170};
constexpr Screen kTablet{"tablet", 1536, 2048};
constexpr Screen kSmallPhone{"small phone", 360, 640};

MatchHarness::Options on(const Screen& screen) {
    MatchHarness::Options options;
    options.width = screen.width;
    options.height = screen.height;
    return options;
}

struct Turn {
    Screen from, to;
};
// Turned over and back, and on to a screen of another size and back to a phone's.
constexpr Turn kTurns[] = {{kPhone, kTurnedPhone},
                           {kTurnedPhone, kPhone},
                           {kTurnedPhone, kTablet},
                           {kTablet, kSmallPhone}};

std::string label(const Turn& t) {
    return std::string(t.from.name) + " to " + t.to.name;
}

// The human (white) about to capture (3, 3) from (2, 2), with more to capture later.
const std::vector<Placed> kBeforeACapture = {{Side::Human, 0, {2, 2}},
                                             {Side::Human, 1, {0, 0}},
                                             {Side::Computer, 0, {3, 3}},
                                             {Side::Computer, 1, {7, 7}},
                                             {Side::Computer, 2, {5, 7}}};

// What the screen's layout comes to, in screen pixels: the parts a player sees
// first and the view of the world.
struct Shown {
    engine::Rect undo, menu, playerBar, opponentBar, board;
    float halfHeight = 0, backgroundScale = 0;
};

engine::Rect rectOf(MatchHarness& rig, const char* name) {
    engine::GameObject* object = rig.engine().find(name);
    return object && object->rect() ? object->rect()->screenRect() : engine::Rect{};
}

Shown shownOn(MatchHarness& rig) {
    GameLogic& m = rig.match();
    const engine::Vec2 low = m.cam->worldToScreenPoint({-4, -4, 0});
    const engine::Vec2 high = m.cam->worldToScreenPoint({4, 4, 0});
    return {rectOf(rig, "UndoButton"),
            rectOf(rig, "MenuButton"),
            rectOf(rig, "PlayerBar"),
            rectOf(rig, "OpponentBar"),
            engine::Rect::fromMinMax(low, high),
            m.cam->orthographicSize,
            m.backgroundImage->localScale.x};
}

// Within `outer`, give or take half a pixel.
bool inside(const engine::Rect& r, const engine::Rect& outer) {
    return r.x >= outer.x - 0.5f && r.y >= outer.y - 0.5f && r.xMax() <= outer.xMax() + 0.5f &&
           r.yMax() <= outer.yMax() + 0.5f;
}

// Overlapping by more than half a pixel.
bool overlap(const engine::Rect& a, const engine::Rect& b) {
    const engine::Rect both = a.intersect(b);
    return both.width > 0.5f && both.height > 0.5f;
}

void expectSameRect(const engine::Rect& a, const engine::Rect& b, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, 0.5f) << what;
    EXPECT_NEAR(a.y, b.y, 0.5f) << what;
    EXPECT_NEAR(a.width, b.width, 0.5f) << what;
    EXPECT_NEAR(a.height, b.height, 0.5f) << what;
}

// What a match opened on the screen shows (one match is alive at a time).
Shown shownOnAFreshMatch(const Screen& screen) {
    MatchHarness fresh(on(screen));
    fresh.resume(positionOf(kBeforeACapture, false), false);
    fresh.step();
    return shownOn(fresh);
}

// A match on one screen, about to turn to another.
class TurningMatch {
  public:
    explicit TurningMatch(const Screen& screen) : rig_(on(screen)) {
        rig_.resume(positionOf(kBeforeACapture, false), false);
        rig_.stepUntilHumanChooses();
    }
    MatchHarness& rig() { return rig_; }
    GameLogic& m() { return rig_.match(); }
    const Stone& human(int32_t stone) { return m().menInfo[m().player][stone]; }

    // The screen turns; one frame later it shows `want`, what a match opened on it
    // shows.
    void turnTo(const Screen& screen, const Shown& want, const std::string& why) {
        rig_.driver().setScreenSize(screen.width, screen.height);
        rig_.step();
        const Shown got = shownOn(rig_);
        expectSameRect(got.undo, want.undo, why + ": UNDO");
        expectSameRect(got.menu, want.menu, why + ": the menu button");
        expectSameRect(got.playerBar, want.playerBar, why + ": the player's bar");
        expectSameRect(got.opponentBar, want.opponentBar, why + ": the opponent's bar");
        expectSameRect(got.board, want.board, why + ": the board");
        EXPECT_NEAR(got.backgroundScale, want.backgroundScale, 1e-4f) << why << ": background";
        expectBoardWholeAndClear(screen, why);
    }

  private:
    // The board whole on the screen, at the full height of a screen wider than
    // high, and neither bar nor a button over it.
    void expectBoardWholeAndClear(const Screen& screen, const std::string& why) {
        const Shown s = shownOn(rig_);
        const engine::Rect whole{0, 0, static_cast<float>(screen.width),
                                 static_cast<float>(screen.height)};
        EXPECT_TRUE(inside(s.board, whole)) << why << ": the board is cut";
        if (screen.width > screen.height) {
            EXPECT_GT(s.board.height, 0.9f * static_cast<float>(screen.height))
                << why << ": the board takes the height";
        }
        for (const engine::Rect& control : {s.undo, s.menu, s.playerBar, s.opponentBar}) {
            EXPECT_TRUE(inside(control, whole)) << why << ": a control off the screen";
            EXPECT_FALSE(overlap(control, s.board)) << why << ": a control over the board";
        }
    }

    MatchHarness rig_;
};

struct QuietLog {
    QuietLog() { debuglog::setQuiet(true); }
};

// A slide under way goes on to its square; a chosen piece stays chosen, and a tap
// on its square of the new screen moves it there.
TEST(MatchScreenTurn, APlayUnderWayGoesOnAcrossATurn) {
    QuietLog quiet;
    for (const Turn& t : kTurns) {
        for (bool midSlide : {true, false}) {
            SCOPED_TRACE(label(t) + (midSlide ? ", mid-slide" : ", a piece chosen"));
            const Shown want = shownOnAFreshMatch(t.to);
            TurningMatch match(t.from);
            match.rig().tapSquare({2, 2});
            if (midSlide) {
                match.rig().tapSquare({4, 4});
                ASSERT_TRUE(match.m().movingStone);
            }
            match.turnTo(t.to, want, label(t));
            if (midSlide) {
                EXPECT_TRUE(match.m().movingStone) << "the slide goes on";
            } else {
                EXPECT_TRUE(match.m().choosingCell) << "the piece stays chosen";
                EXPECT_EQ(match.m().originInt, (CellCoord{2, 2}));
                EXPECT_TRUE(match.m().selectionRing->activeSelf());
                match.rig().tapSquare({4, 4});
            }
            match.rig().stepUntil([&] { return !match.m().movingStone; }, 200);
            EXPECT_EQ(match.human(0).x, 4) << "the piece reached its square";
            EXPECT_EQ(match.human(0).y, 4);
            const engine::Vec3 at = match.m().menList[match.m().player][0]->position();
            EXPECT_NEAR(at.x, 0.5f, 1e-3f);
            EXPECT_NEAR(at.y, 0.5f, 1e-3f);
        }
    }
}

// A captured piece keeps its spot in its side area, which lies on the screen clear
// of the board and of both bars whichever way the screen is held.
TEST(MatchScreenTurn, CapturedPiecesMoveWithTheirSideAreas) {
    QuietLog quiet;
    for (const Turn& t : kTurns) {
        SCOPED_TRACE(label(t));
        TurningMatch match(t.from);
        match.rig().tapSquare({2, 2});
        match.rig().tapSquare({4, 4});
        match.rig().stepUntil([&] { return !match.m().movingStone; }, 200);
        const auto expectInItsArea = [&](const Screen& screen, const std::string& when) {
            GameLogic& m = match.m();
            const engine::GameObject* taken = m.menList[m.opponent][0];
            ASSERT_NE(taken, nullptr);
            const engine::Vec3 at = taken->position();
            const engine::Rect area = m.sideArea(true);
            EXPECT_TRUE(inside({at.x, at.y, 0, 0}, area)) << when << ": in the human's side area";
            const engine::Vec2 low = m.cam->worldToScreenPoint({at.x - 0.46f, at.y - 0.46f, 0});
            const engine::Vec2 high = m.cam->worldToScreenPoint({at.x + 0.46f, at.y + 0.46f, 0});
            const engine::Rect piece = engine::Rect::fromMinMax(low, high);
            const Shown s = shownOn(match.rig());
            const engine::Rect whole{0, 0, static_cast<float>(screen.width),
                                     static_cast<float>(screen.height)};
            EXPECT_TRUE(inside(piece, whole)) << when << ": on the screen";
            for (const engine::Rect& other : {s.board, s.playerBar, s.opponentBar, s.undo, s.menu})
                EXPECT_FALSE(overlap(piece, other)) << when << ": clear of the board and bars";
        };
        expectInItsArea(t.from, "before the turn");
        match.rig().driver().setScreenSize(t.to.width, t.to.height);
        match.rig().step();
        expectInItsArea(t.to, "after the turn");
    }
}

}  // namespace
