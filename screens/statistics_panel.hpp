#pragma once
// The statistics panel: the player's match counts from the progress store,
// the totals (played, won, lost, drawn) and, per difficulty tier, the wins,
// losses and draws. It keeps nothing of its own and refreshes its labels each
// time it is shown, so counts that changed while it was hidden appear the
// next time it opens. Both the main menu and the settings screen carry one.
//
//   StatsController* stats = buildStatisticsPanel(canvas);       // hidden
//   kit::button(canvas, "StatisticsButton", ..., [stats] { openStatisticsPanel(stats); });
//   menu->statisticsPanel = statisticsPanelRoot(stats);          // or show/hide this object
//
// The panel is a pop-up over a dim backdrop with a close button ("CloseButton"
// on the panel); while it is up nothing beneath it reacts to taps.

#include <vector>

#include "platform/engine/component.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/text_label.hpp"

class StatsController : public engine::Controller {
  public:
    // Each list may hold fewer labels than the store has counters (those are
    // then not shown); the number of Easy labels sets how many of every tier
    // row are filled.
    std::vector<engine::TextLabel*> TotalStats;  // played, won, lost, drawn
    std::vector<engine::TextLabel*> EasyStats;   // won, lost, drawn
    std::vector<engine::TextLabel*> MediumStats;
    std::vector<engine::TextLabel*> HardStats;
    std::vector<engine::TextLabel*> ExpertStats;
    // Games between two players on this phone, counted apart from the matches.
    engine::TextLabel* TwoPlayerGames = nullptr;

    // The show step: the panel became active on screen.
    void OnEnable() override;
};

// Builds the statistics pop-up, hidden, on `canvas` (a screen's canvas
// object); its controller sits on the pop-up's root, which it returns.
StatsController* buildStatisticsPanel(engine::GameObject* canvas);
engine::GameObject* statisticsPanelRoot(StatsController* panel);
// Showing the panel runs its show step, so it always opens with fresh counts.
void openStatisticsPanel(StatsController* panel);
void closeStatisticsPanel(StatsController* panel);
