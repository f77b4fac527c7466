#pragma once
// The marks of each side's last turn on the board: a dot on the square the piece
// started from and on every square it landed on, a cross where each taken piece
// stood. Each side's marks are tinted in a colour of their own and appear at full
// strength, which they keep until the other side's reply is under way, however long
// that takes: a player who looked away still sees what the computer did. Then they
// fade within fadeSeconds to a quiet restingOpacity, where they stay until that
// side moves again. The match adds a side's marks move by move, clears them when
// its next turn begins and fades them when the other side's begins.

#include <array>
#include <vector>

#include "platform/engine/component.hpp"
#include "platform/engine/sprite.hpp"
#include "rules/records.hpp"

class LastTurnMarks : public engine::Controller {
  public:
    engine::GameObject* markTemplate = nullptr;   // a sprite, white
    engine::GameObject* takenTemplate = nullptr;  // a sprite, white
    engine::Color humanTint{1, 1, 1, 1};
    engine::Color computerTint{1, 1, 1, 1};
    float fadeSeconds = 2.5f;
    float restingOpacity = 0.45f;
    // Off: nothing is marked (the settings' switch).
    bool enabled = true;

    // The team numbers of this match's sides, for their tints.
    void assignTeams(int32_t humanTeam);
    void Update(float dt) override;
    double nextChangeIn() const override;
    void clear(int32_t team);
    void clearAll();
    // Hides the marks while something else is shown on the board, and shows them again.
    void setShown(bool shown);
    // The team's marks start fading, down to the resting level; clearing them ends it.
    void fade(int32_t team);
    // Marks a square where a piece of the team stood or landed, or where a piece was taken.
    void mark(int32_t team, CellCoord square, bool taken);
    // Marks one move of a turn: where the piece landed and, for a jump, where the
    // taken piece stood; the turn's first move also marks where the piece started.
    void markMove(const Move& move, bool firstOfTurn);
    // The squares marked for a team now, in the order they were marked (tests, tour).
    std::vector<CellCoord> marked(int32_t team, bool taken) const;
    // The opacity of the team's newest mark; 0 when it has none.
    float opacity(int32_t team) const;

  private:
    struct Mark {
        engine::GameObject* shown = nullptr;
        CellCoord square;
        bool taken = false;
        float secondsFading = 0;
    };
    std::array<std::vector<Mark>, kTeamCount> marks_;
    std::array<engine::Color, kTeamCount> tints_{};  // by team
    std::array<bool, kTeamCount> fading_{};
};
