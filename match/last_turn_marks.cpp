/*
 * Keeps, for each team, a list of marks that pairs a spawned sprite with its square and the time
 * it has been fading. Marking a move adds entries in the team's tint, fading only raises a flag,
 * and the frame update turns elapsed time into opacity. The tints must be assigned before the
 * first mark, because each sprite copies its colour when it is created.
 */
#include "match/last_turn_marks.hpp"

#include <algorithm>

#include "platform/engine/game_object.hpp"
#include "rules/move_rules.hpp"

namespace {

// Squares are one unit wide around the origin, so column 0 lies at -3.5 and column 7 at 3.5.
engine::Vec3 centreOf(CellCoord square) {
    return {static_cast<float>(square.x) - 3.5f, static_cast<float>(square.y) - 3.5f, 0};
}

}  // namespace

void LastTurnMarks::assignTeams(int32_t humanTeam) {
    const bool humanWhite = humanTeam == 0;
    tints_ = {humanWhite ? humanTint : computerTint, humanWhite ? computerTint : humanTint};
}

void LastTurnMarks::mark(int32_t team, CellCoord square, bool taken) {
    if (!enabled || !isTeam(team)) return;
    engine::GameObject* original = taken ? takenTemplate : markTemplate;
    if (!original) return;
    engine::GameObject* shown = instantiate(*original, centreOf(square));
    if (auto* sprite = shown->get<engine::Sprite>()) sprite->color = tints_[team];
    marks_[team].push_back({shown, square, taken, 0});
}

void LastTurnMarks::markMove(const Move& move, bool firstOfTurn) {
    // Later jumps of a turn start where the previous one landed, which is already marked.
    if (firstOfTurn) mark(move.team, move.origin, false);
    mark(move.team, move.destination, false);
    if (isJump(move)) mark(move.team, jumpedSquare(move), true);
}

void LastTurnMarks::clear(int32_t team) {
    if (!isTeam(team)) return;
    for (const Mark& m : marks_[team])
        if (m.shown) destroy(m.shown);
    marks_[team].clear();
    // Without this reset the next turn's marks would begin fading as soon as they were placed.
    fading_[team] = false;
}

void LastTurnMarks::fade(int32_t team) {
    if (isTeam(team)) fading_[team] = true;
}

void LastTurnMarks::clearAll() {
    for (int32_t team = 0; team < kTeamCount; ++team) clear(team);
}

void LastTurnMarks::setShown(bool shown) {
    for (const auto& team : marks_)
        for (const Mark& m : team)
            if (m.shown) m.shown->setActive(shown);
}

std::vector<CellCoord> LastTurnMarks::marked(int32_t team, bool taken) const {
    std::vector<CellCoord> squares;
    if (!isTeam(team)) return squares;
    for (const Mark& m : marks_[team])
        if (m.taken == taken) squares.push_back(m.square);
    return squares;
}

float LastTurnMarks::opacity(int32_t team) const {
    if (!isTeam(team) || marks_[team].empty()) return 0;
    const auto* sprite =
        marks_[team].back().shown ? marks_[team].back().shown->get<engine::Sprite>() : nullptr;
    return sprite ? sprite->color.a : 0;
}

// Reports movement until each fading mark has used up fadeSeconds; marks waiting at full strength
// count as still.
double LastTurnMarks::nextChangeIn() const {
    for (int32_t team = 0; team < kTeamCount; ++team) {
        if (!fading_[team]) continue;
        for (const Mark& m : marks_[team])
            if (m.shown && m.secondsFading < fadeSeconds) return engine::kMoving;
    }
    return engine::kStill;
}

void LastTurnMarks::Update(float dt) {
    for (int32_t team = 0; team < kTeamCount; ++team) {
        for (Mark& m : marks_[team]) {
            if (fading_[team]) m.secondsFading += dt;
            // With 2.5 seconds and a resting level of 0.45, 1.25 seconds of fading gives fresh 0.5
            // and opacity 0.725 times the tint's alpha. A zero fadeSeconds avoids the division and
            // goes straight to the resting level.
            const float fresh =
                fadeSeconds > 0 ? std::max(0.0f, 1 - m.secondsFading / fadeSeconds) : 0;
            if (auto* sprite = m.shown ? m.shown->get<engine::Sprite>() : nullptr)
                sprite->color.a = tints_[team].a * (restingOpacity + (1 - restingOpacity) * fresh);
        }
    }
}
