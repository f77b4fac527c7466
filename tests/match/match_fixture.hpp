#pragma once
// A match screen driven headless, with a position and a profile set up in one line:
// the position is stored as the unfinished match and resumed, so the human moves
// first from it. Pieces not listed count as captured before the match was left.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "content/content.hpp"
#include "match/game_logic.hpp"
#include "match/match_harness.hpp"
#include "platform/log.hpp"
#include "profile/player_controller.hpp"
#include "profile/ultimate_script.hpp"
#include "rules/invariants.hpp"
#include "rules/position.hpp"

class MatchTest : public ::testing::Test {
  protected:
    // The match's sounds as short silent clips, so the mixer's record names them.
    void SetUp() override {
        engine::Assets& assets = rig.engine().assets();
        for (const char* name : {"pick", "step", "jump", "refuse", "win", "lose"})
            assets.addSound(SoundClip{name, 44100, 1, std::vector<int16_t>(441)});
        // Pictures that tell men, kings and stars apart.
        for (int theme = 0; theme < 4; ++theme)
            for (bool black : {false, true})
                for (bool king : {false, true})
                    assets.addPicture(Image(content::pieceName(theme, black, king), 1, 1));
        for (const char* name : {"star_lit", "star_unlit"}) assets.addPicture(Image(name, 1, 1));
    }

    struct QuietLog {
        QuietLog() { debuglog::setQuiet(true); }
    } quietLog;
    MatchHarness rig;

    GameLogic& m() { return rig.match(); }

    // Stores the position (and history) as the unfinished match and opens it; the
    // profile is that of a player past the first match.
    void resume(const std::vector<Placed>& pieces, bool humanBlack = false,
                MoveHistory history = {}) {
        rig.resume(positionOf(pieces, humanBlack), humanBlack, std::move(history));
    }

    const Stone& human(int32_t stone) { return m().menInfo[m().player][stone]; }
    const Stone& computer(int32_t stone) { return m().menInfo[m().opponent][stone]; }
    engine::GameObject* shownHuman(int32_t stone) { return m().menList[m().player][stone]; }
    engine::GameObject* shownComputer(int32_t stone) { return m().menList[m().opponent][stone]; }
    const Image* pictureOf(const engine::GameObject* object) {
        return object ? object->get<engine::Sprite>()->picture : nullptr;
    }

    bool glowing(CellCoord square) { return m().glows[square.x][square.y]->activeSelf(); }

    // Plays one human move by two taps and lets the slide (and a forced chain) land.
    void play(CellCoord from, CellCoord to) {
        ASSERT_TRUE(rig.stepUntilHumanChooses());
        rig.tapSquare(from);
        rig.tapSquare(to);
    }
    // Steps until the computer has finished and the human is to choose again.
    void untilHumanTurn() { ASSERT_TRUE(rig.stepUntilHumanChooses(4000)); }

    void expectSound(const std::string& clip, int times) {
        int heard = 0;
        for (const auto& played : rig.engine().headlessMixer().played())
            heard += played.clip == clip;
        EXPECT_EQ(heard, times) << clip;
    }

    std::vector<std::string> designEvents() { return rig.services().analytics.designNames(); }
    bool sent(const std::string& name) {
        const auto names = designEvents();
        return std::find(names.begin(), names.end(), name) != names.end();
    }
    void expectConsistent() {
        EXPECT_EQ(findBrokenInvariant(m().board, m().menInfo, m().sides()), std::nullopt);
    }
};
