#include "screens/statistics_panel.hpp"

#include <array>
#include <string>
#include <vector>

#include "content/texts.hpp"
#include "match/two_player_match.hpp"
#include "profile/ultimate_script.hpp"
#include "screens/screen_kit.hpp"

namespace {

namespace ui = engine::ui;

// A counter the store does not have (a shorter array than the panel's row)
// shows as none counted yet. Grouped as the player's language groups digits.
std::string counterText(const std::vector<int32_t>& counters, size_t i) {
    return texts::number(i < counters.size() ? counters[i] : 0);
}

void show(const std::vector<engine::TextLabel*>& labels, size_t i,
          const std::vector<int32_t>& counters) {
    if (i < labels.size() && labels[i]) labels[i]->text = counterText(counters, i);
}

}  // namespace

void StatsController::OnEnable() {
    TwoPlayerMatch::ensureLoaded();
    if (TwoPlayerGames) TwoPlayerGames->text = texts::number(TwoPlayerMatch::gamesPlayed);
    const UltimateScript* store = UltimateScript::Instance();
    if (!store) return;
    for (size_t i = 0; i < TotalStats.size(); ++i) show(TotalStats, i, store->TotalStats);
    for (size_t i = 0; i < EasyStats.size(); ++i) {
        show(EasyStats, i, store->EasyStats);
        show(MediumStats, i, store->MediumStats);
        show(HardStats, i, store->HardStats);
        show(ExpertStats, i, store->ExpertStats);
    }
}

engine::GameObject* statisticsPanelRoot(StatsController* panel) {
    return panel ? panel->gameObject() : nullptr;
}

void openStatisticsPanel(StatsController* panel) {
    if (panel) panel->gameObject()->setActive(true);
}

void closeStatisticsPanel(StatsController* panel) {
    if (panel) panel->gameObject()->setActive(false);
}

// --- Layout -------------------------------------------------------------------
// A 1000 x 1180 pop-up, nearly the screen's width so that a language's longer
// words fit: four tiles with the totals across the top, then a table with a row
// per tier and a column per outcome. On a screen wider than high the pop-up is
// wide and low, the tiles on its left and the table on its right.

namespace {

constexpr engine::Vec2 kPanelSize{1000, 1320};
// On its side the table rises to the top of the right half, and the tiles come
// down level with its rows; the pop-up stands low enough for its close button
// to keep clear of the controls in a screen's upper corner.
constexpr engine::Vec2 kSidewaysPanelSize{1740, 880};
constexpr float kSidewaysPanelDown = 95;
constexpr float kSidewaysTableUp = 300;
constexpr float kSidewaysTilesDown = 160;
// The tiles take less of the width than the table, whose columns hold a
// language's longer words.
constexpr float kSidewaysSplit = 0.4f;
constexpr float kTileWidth = 212;
constexpr float kTileHeight = 230;
constexpr float kTileGap = 8;
// On its side the two-player games' band stands under the tiles' two rows.
constexpr float kSidewaysTwoPlayersTop = -60 - 2 * (kTileHeight + kTileGap) - 24;
constexpr float kRowHeight = 130;
constexpr float kTableTop = -470;
constexpr float kNameColumn = 240;  // width of the tier names
// The tiles are too small for a panel's inset: their texts keep this much from the rim.
constexpr float kTileInset = 12;
// A count keeps clear of its neighbours and of the band's end.
constexpr float kCountGap = 24;

struct Tier {
    const char* name;
    const char* captionKey;
    engine::Color colour;
};
// The difficulty buttons' colours, so a tier reads the same everywhere.
constexpr std::array<Tier, 4> kTiers = {
    {{"Easy", "difficulty.easy", {0.30f, 0.69f, 0.31f, 1}},
     {"Medium", "difficulty.medium", {0.16f, 0.45f, 0.78f, 1}},
     {"Hard", "difficulty.hard", {0.93f, 0.52f, 0.16f, 1}},
     {"Expert", "difficulty.expert", {0.80f, 0.22f, 0.20f, 1}}}};
// The objects' names, and the keys of their captions' texts.
constexpr std::array<const char*, 4> kTotalCaptions = {"PLAYED", "WON", "LOST", "DRAWN"};
constexpr std::array<const char*, 4> kTotalCaptionKeys = {"stats.played", "stats.won", "stats.lost",
                                                          "stats.drawn"};
constexpr std::array<const char*, 3> kOutcomeCaptions = {"WON", "LOST", "DRAWN"};
constexpr std::array<const char*, 3> kOutcomeCaptionKeys = {"stats.won", "stats.lost",
                                                            "stats.drawn"};

engine::TextLabel* number(engine::GameObject* parent, std::string name,
                          const ui::Placement& where) {
    return kit::text(parent, std::move(name), where, "0", kit::Style::Number);
}

// The tiles share their span; a language with a longer word for one outcome
// ("ПОРАЖЕНИЯ") widens that tile at the others' cost (kit::shareRow).
void layoutTotals(engine::GameObject* body, StatsController* stats) {
    const float span = 4 * kTileWidth + 3 * kTileGap;
    std::vector<float> needs;
    for (const char* key : kTotalCaptionKeys)
        needs.push_back(kit::captionNeed(texts::text(key), false, kTileInset));
    const std::vector<kit::RowBox> boxes = kit::rowBoxes(needs, span, kTileGap);
    // As shares of the span, so the tiles narrow with the room they have on a
    // screen wider than high, beside the table.
    for (size_t i = 0; i < kTotalCaptions.size(); ++i) {
        const float from = boxes[i].left / span;
        const float to = (boxes[i].left + boxes[i].width) / span;
        kit::Panel tile =
            kit::panel(body, std::string("Total") + kTotalCaptions[i],
                       ui::corners({from, 1}, {to, 1}, {0, -60 - kTileHeight}, {0, -60}), {}, true);
        // Beside the table the tiles stand two by two, each half the room wide.
        const float column = static_cast<float>(i % 2) * 0.5f;
        const float top = -60 - static_cast<float>(i / 2) * (kTileHeight + kTileGap);
        ui::sideways(tile.root,
                     ui::corners({column, 1}, {column + 0.5f, 1}, {kTileGap / 2, top - kTileHeight},
                                 {-kTileGap / 2, top}));
        stats->TotalStats.push_back(
            kit::text(tile.root, "Count",
                      ui::corners({0, 0.35f}, {1, 1}, {kTileInset, 0}, {-kTileInset, -kTileInset}),
                      "0", kit::Style::Number));
        stats->TotalStats.back()->color = kit::kGold;
        stats->TotalStats.back()->wrap = false;
        engine::TextLabel* caption =
            kit::text(tile.root, "Caption",
                      ui::corners({0, 0}, {1, 0.4f}, {kTileInset, kTileInset}, {-kTileInset, 0}),
                      texts::text(kTotalCaptionKeys[i]), kit::Style::OnDark);
        caption->fontSize = 36;
        caption->wrap = false;
    }
}

// The outcome columns share the room right of the tier names as the tiles share
// theirs: as shares of that room, so they follow the table's width on either side.
struct ColumnShare {
    float from;  // share of the room where the column starts
    float to;
};
std::array<ColumnShare, 3> outcomeColumns() {
    const float room = kPanelSize.x - 2 * 64 - kNameColumn;
    std::vector<float> needs;
    for (const char* key : kOutcomeCaptionKeys)
        needs.push_back(kit::captionNeed(texts::text(key), true, kCountGap / 2));
    const std::vector<kit::RowBox> boxes = kit::rowBoxes(needs, room, 0);
    std::array<ColumnShare, 3> columns{};
    for (size_t c = 0; c < columns.size(); ++c)
        columns[c] = {boxes[c].left / room, (boxes[c].left + boxes[c].width) / room};
    return columns;
}

// A box in a column, `inset` in from its sides, between heights yMin and yMax of
// anchors at height `anchorY`.
ui::Placement inColumn(const ColumnShare& column, float anchorY, float yMin, float yMax,
                       float inset = 0) {
    // At share f of the room the box's edge is kNameColumn + f * (width - kNameColumn).
    return ui::corners({column.from, anchorY}, {column.to, anchorY},
                       {kNameColumn * (1 - column.from) + inset, yMin},
                       {kNameColumn * (1 - column.to) - inset, yMax});
}

void layoutTierTable(engine::GameObject* body, StatsController* stats) {
    const std::array<ColumnShare, 3> columns = outcomeColumns();
    for (size_t c = 0; c < kOutcomeCaptions.size(); ++c) {
        kit::text(body, std::string("Header") + kOutcomeCaptions[c],
                  inColumn(columns[c], 1, kTableTop + 10, kTableTop + 70),
                  texts::text(kOutcomeCaptionKeys[c]), kit::Style::Caption)
            ->bold = true;
    }
    std::array<std::vector<engine::TextLabel*>*, 4> rows = {&stats->EasyStats, &stats->MediumStats,
                                                            &stats->HardStats, &stats->ExpertStats};
    for (size_t r = 0; r < kTiers.size(); ++r) {
        const float y = kTableTop - static_cast<float>(r) * (kRowHeight + 12);
        engine::UiImage* band =
            ui::image(body, std::string(kTiers[r].name) + "Row",
                      ui::corners({0, 1}, {1, 1}, {0, y - kRowHeight}, {0, y}), nullptr,
                      {kTiers[r].colour.r, kTiers[r].colour.g, kTiers[r].colour.b, 0.16f});
        band->raycastTarget = false;
        engine::TextLabel* name = kit::text(band->gameObject(), "Tier",
                                            ui::corners({0, 0}, {0, 1}, {24, 0}, {kNameColumn, 0}),
                                            texts::text(kTiers[r].captionKey), kit::Style::Heading);
        name->horizontal = engine::HAlign::Left;
        name->color = kTiers[r].colour;
        name->fontSize = 46;
        name->wrap = false;
        for (size_t c = 0; c < kOutcomeCaptions.size(); ++c) {
            engine::TextLabel* count =
                number(band->gameObject(), kOutcomeCaptions[c],
                       inColumn(columns[c], 0, 0, kRowHeight, kCountGap / 2));
            count->fontSize = 60;
            count->wrap = false;
            rows[r]->push_back(count);
        }
    }
}

// Under the tiers (on its side under the totals), a band of its own: games between two players earn
// no tier.
void layoutTwoPlayerRow(engine::GameObject* body, StatsController* stats) {
    const float y = kTableTop - static_cast<float>(kTiers.size()) * (kRowHeight + 12);
    engine::UiImage* band =
        ui::image(body, "TwoPlayersRow", ui::corners({0, 1}, {1, 1}, {0, y - kRowHeight}, {0, y}),
                  nullptr, {kit::kChocolate.r, kit::kChocolate.g, kit::kChocolate.b, 0.10f});
    // On its side under the tiles, the tiers' table filling the other half.
    ui::sideways(band->gameObject(),
                 ui::corners({0, 1}, {1, 1}, {0, kSidewaysTwoPlayersTop - kRowHeight},
                             {0, kSidewaysTwoPlayersTop}));
    band->raycastTarget = false;
    engine::TextLabel* name =
        kit::text(band->gameObject(), "Caption", ui::corners({0, 0}, {0.7f, 1}, {24, 0}, {0, 0}),
                  texts::text("stats.two_players"), kit::Style::Heading);
    name->horizontal = engine::HAlign::Left;
    name->fontSize = 46;
    name->wrap = false;
    stats->TwoPlayerGames = number(band->gameObject(), "Count",
                                   ui::corners({0.7f, 0}, {1, 1}, {0, 0}, {-kCountGap, 0}));
    stats->TwoPlayerGames->fontSize = 60;
    stats->TwoPlayerGames->wrap = false;
}

}  // namespace

StatsController* buildStatisticsPanel(engine::GameObject* canvas) {
    kit::Popup popup =
        kit::popup(canvas, "StatisticsPanel", kPanelSize, texts::text("stats.title"));
    auto* stats = popup.root->add<StatsController>();
    ui::sideways(popup.panel.root,
                 ui::at({0.5f, 0.5f}, {0, -kSidewaysPanelDown}, kSidewaysPanelSize));
    engine::GameObject* totals = ui::element(popup.panel.body, "Totals", ui::stretch());
    ui::sideways(totals,
                 ui::corners({0, 0}, {kSidewaysSplit, 1}, {0, 0}, {0, -kSidewaysTilesDown}));
    layoutTotals(totals, stats);
    engine::GameObject* byTier = ui::element(popup.panel.body, "ByTier", ui::stretch());
    ui::sideways(byTier, ui::corners({kSidewaysSplit, 0}, {1, 1}, {0, 0}, {0, kSidewaysTableUp}));
    kit::text(byTier, "ByDifficulty", ui::at({0.5f, 1}, {0, -340}, {760, 70}),
              texts::text("stats.by_difficulty"), kit::Style::Heading);
    layoutTierTable(byTier, stats);
    layoutTwoPlayerRow(totals, stats);
    kit::closeButton(popup.panel, [stats] { closeStatisticsPanel(stats); });
    return stats;
}
