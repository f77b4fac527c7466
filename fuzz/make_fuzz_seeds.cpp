// Writes the seed corpora, one folder per fuzz target under DIR: save files of
// every shape our encoder produces, the data folder's JSON files as the game's
// own writers write them, FEN and PDN as the game writes them and as the tests
// and other programs give them.

#include <filesystem>
#include <fstream>
#include <iostream>

#include "match/match_record.hpp"
#include "platform/log.hpp"
#include "platform/services/desktop_notification_service.hpp"
#include "platform/storage.hpp"
#include "profile/hint_credits.hpp"
#include "profile/preferences.hpp"
#include "rules/pdn_game.hpp"
#include "rules/turns.hpp"
#include "sample_records.hpp"

namespace fs = std::filesystem;

namespace {

void writeSeed(const fs::path& dir, const std::string& name, const std::vector<uint8_t>& bytes) {
    fs::create_directories(dir);
    std::ofstream(dir / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

void writeSeed(const fs::path& dir, const std::string& name, std::string_view text) {
    writeSeed(dir, name, std::vector<uint8_t>(text.begin(), text.end()));
}

template <class Shapes>
void writeSeeds(const fs::path& dir, const std::string& prefix, const Shapes& shapes) {
    int n = 0;
    for (const auto& shape : shapes)
        writeSeed(dir, prefix + std::to_string(n++), encode(shape.second));
}

void writeSaveFileSeeds(const fs::path& root) {
    auto v1 = playerShapes(samplePlayerV1());
    v1.erase(v1.begin() + 4);  // the 600-move history: large and adds no new structure
    writeSeeds(root / "fuzz_player_file", "v1-", v1);
    writeSeeds(root / "fuzz_player_file", "v0-", playerShapes(samplePlayerV0()));
    writeSeeds(root / "fuzz_progress_file", "progress-", progressShapes());
    // A record of the version before the statistics: the group left out whole.
    PlayerSaveData older = sampleProgress();
    for (auto* stats : {&older.TotalStats, &older.EasyStats, &older.MediumStats, &older.HardStats,
                        &older.ExpertStats})
        stats->reset();
    older.CurrentDifficulty.reset();
    writeSeed(root / "fuzz_progress_file", "progress-before-statistics", encode(older));
}

// Positions of the tests, sound and refused: ranges, kings, either side to move.
constexpr const char* kFens[] = {
    "B:W21-32:B1-12",
    "W:W22,K30:B13,17",
    "B:W18,19,26,27:BK15",
    "W:W10:B7,8",
    "B:W1-4,9:BK32",
    "B:W20:B17,29-32",
    "B:WK3:BK30,1",
    "W:W21:B9,30",
    "W:WK30,9,14:B12,K1-3",
    "B:W:B18",
    " B : W 9 , 14 : B 5 .",
    "B:W33:B1",
    "B:W9-4:B20",
    "B:W5,5:B1",
    "B:W9:B1:W3",
    "B:Wx7:B1",
};

// Games as other programs and the old books write them.
constexpr const char* kPdnTexts[] = {
    "[Event \"Club \\\"night\\\"\"]\n[Site \"Leeds\"]\n[White \"Bo\"]\n[Black \"Al\"]\n"
    "[Date \"1999.01.02\"][FEN \"W:W22:B13\"]\n\n1... 22-18 *",
    "1. 11-15 {the [Single] Corner;\n opening} 22-18 ; 22-17 would lose\n"
    "2. 15x22 (2. 9-14 (2. 10-14) {x)} 25x18) 25x18! 3. 8-11?! $14 29-25 1/2-1/2",
    "% from the archive\n1.11-15 1...22-18 2.15-22 25-18 3.12-16 2-0\n\n"
    "[Event \"b\"]\n[Result \"0-1\"]\n9-14 22-18 5-9 24-19 *",
    "[FEN \"B:W18,19,26,27:BK15\"]\n1. 15x24x31x22x15 *",
    "[FEN \"B:W18,26:B15\"] 1. 15x31 *\n[FEN \"W:W10:B7,8\"] 1... 10x3 *",
    "1. 11-15 22-18 2. 15x22 25x18 3. 16-20 *",
};

// A game the rules play from the start: each side takes the turn a fixed stride
// through its legal turns, as far as the game goes or kLength turns.
struct SampleGame {
    std::vector<Turn> turns;
    std::vector<FenPosition> positions;  // before each turn, and the last
};

SampleGame playSampleGame() {
    constexpr size_t kLength = 40;
    SampleGame game;
    FenPosition at{startingPosition(kNotationSides), kBlack};
    for (size_t i = 0; i < kLength; ++i) {
        game.positions.push_back(at);
        const std::vector<Turn> turns =
            legalTurns(at.position.board, at.position.menInfo, kNotationSides, at.sideToMove);
        if (turns.empty()) break;
        const Turn& turn = turns[(i * 7) % turns.size()];
        for (const Move& move : turn)
            applyMove(at.position.board, at.position.menInfo, kNotationSides, move);
        at.sideToMove = otherTeam(at.sideToMove);
        game.turns.push_back(turn);
    }
    game.positions.push_back(at);
    return game;
}

void writeNotationSeeds(const fs::path& root, const SampleGame& sample) {
    int n = 0;
    for (const char* fen : kFens) writeSeed(root / "fuzz_fen", "test-" + std::to_string(n++), fen);
    for (size_t i = 0; i < sample.positions.size(); i += 8) {
        const FenPosition& p = sample.positions[i];
        writeSeed(root / "fuzz_fen", "game-" + std::to_string(i),
                  formatFen(p.position, p.sideToMove));
    }

    n = 0;
    for (const char* text : kPdnTexts)
        writeSeed(root / "fuzz_pdn", "other-" + std::to_string(n++), text);
    PdnGame game;
    game.event = "Checkers";
    game.date = "2026.12.24";
    game.white = "Ann";
    game.black = "Computer";
    for (const Turn& turn : sample.turns) game.moves.push_back(formatTurn(turn));
    writeSeed(root / "fuzz_pdn", "game-whole", writePdn(game));
    // The same game taken up half-way, as the game writes a match whose record
    // begins elsewhere than at the usual start.
    const size_t half = sample.turns.size() / 2;
    const FenPosition& middle = sample.positions[half];
    game.fen = formatFen(middle.position, middle.sideToMove);
    game.moves.erase(game.moves.begin(), game.moves.begin() + std::ptrdiff_t(half));
    game.result = pdnResult(kWhite);
    game.otherTags = {{"Round", "3"}};
    writeSeed(root / "fuzz_pdn", "game-set-up", writePdn(game));
}

// The data folder's files, each written by its owner into a folder of its own
// and kept under the seed's name.
void keepAs(const std::string& written, const fs::path& dir, const std::string& name) {
    fs::create_directories(dir);
    fs::rename(written, dir / name);
}

void writePreferenceSeeds(const fs::path& root) {
    const fs::path dir = root / "fuzz_preferences";
    const std::pair<GameSpeed, bool> choices[] = {
        {GameSpeed::Normal, true}, {GameSpeed::Fast, false}, {GameSpeed::VeryFast, true}};
    for (const auto& [speed, marker] : choices) {
        Preferences::gameSpeed = speed;
        Preferences::lastMoveMarker = marker;
        Preferences::Save();
        keepAs(Preferences::filePath(), dir,
               std::string(speedCaption(speed)) + (marker ? "-marked" : ""));
    }
}

void writeHintCreditSeeds(const fs::path& root) {
    const fs::path dir = root / "fuzz_hint_credits";
    for (int32_t hints = 0; hints <= HintCredits::kMost; ++hints) {
        HintCredits::hints = hints;
        HintCredits::Save();
        keepAs(HintCredits::filePath(), dir, "hints-" + std::to_string(hints));
    }
}

void writeNotificationSeeds(const fs::path& root) {
    const fs::path dir = root / "fuzz_notifications";
    const std::string file = storage::join(storage::folder(), kNotificationsFileName);
    {
        DesktopNotificationService service(file);
        service.cancelAll();
    }
    keepAs(file, dir, "empty");
    DesktopNotificationService service(file);
    service.registerChannel({.id = "channel_id",
                             .name = "Default Channel",
                             .description = "Generic notifications",
                             .canShowBadge = true,
                             .enableVibration = true,
                             .vibrationPattern = {0, 250, 250, 250}});
    // The three reminders of a menu start, in the game's order.
    constexpr uint64_t kHour = 36'000'000'000ULL;
    constexpr uint64_t kMenuStart = 639'000'000'000'000'000ULL;
    const std::pair<const char*, uint64_t> reminders[] = {
        {"Long time no see...", 48}, {"Are you bored?", 3}, {"Long time no see...", 24}};
    for (const auto& [title, hours] : reminders)
        service.send(
            {title, "Come and play Checkers!", "icon_1", "icon_0", kMenuStart + hours * kHour},
            "channel_id");
    fs::copy_file(file, dir / "reminders");
    // A day later two are delivered: the next reminder's number is past those left.
    service.deliverDue(kMenuStart + 24 * kHour);
    keepAs(file, dir, "a-day-later");
}

void writeMatchRecordSeeds(const fs::path& root, const SampleGame& sample) {
    const fs::path dir = root / "fuzz_match_record";
    MatchRecord record;
    record.begin(sample.positions.front().position, kWhite, kBlack, 638'000'000'000'000'000ULL);
    for (size_t i = 0; i < sample.turns.size(); ++i) {
        record.addTurn(sample.turns[i]);
        record.playedSeconds += 2.5;
        if (i == 2 || i + 1 == sample.turns.size()) {
            record.store();
            keepAs(MatchRecord::filePath(), dir, "turns-" + std::to_string(i + 1));
        }
    }
    const FenPosition kings = parseFen("W:W22,K30:BK13,17");
    record.begin(kings.position, kWhite, kings.sideToMove, 638'000'000'000'000'001ULL);
    record.store();
    keepAs(MatchRecord::filePath(), dir, "set-up-no-turns");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_fuzz_seeds DIR\n";
        return 2;
    }
    const fs::path root = argv[1];
    writeSaveFileSeeds(root);
    const SampleGame sample = playSampleGame();
    writeNotationSeeds(root, sample);

    const fs::path data = root / "data-folder";
    fs::create_directories(data);
    storage::overrideFolder(data.string());
    debuglog::setQuiet(true);
    writePreferenceSeeds(root);
    writeHintCreditSeeds(root);
    writeNotificationSeeds(root);
    writeMatchRecordSeeds(root, sample);
    fs::remove_all(data);
    return 0;
}
