// Every field of the three records survives encode then decode, in the shapes a
// real profile takes; the decoders leave values as stored for the loader to judge.

#include "profile/save_records.hpp"

#include <gtest/gtest.h>

#include "sample_records.hpp"

namespace {

// `Record` picks the decoder at compile time, and the result is compared as a whole record. A
// fatal failure leaves this helper but not the loop that called it, so the remaining shapes still
// run and `what` tells which one broke.
template <class Record>
void expectRoundTrip(const Record& record, const char* what) {
    const auto decoded = decodeAs<Record>(encode(record));
    // Has to be fatal: after a failed decode there is no record to dereference in the comparison
    // below.
    ASSERT_TRUE(decoded) << what << ": " << decoded.error;
    EXPECT_TRUE(*decoded.value == record) << what;
}

TEST(SaveRecords, PlayerFileV1RoundTripsEveryField) {
    for (const auto& [what, record] : playerShapes(samplePlayerV1())) expectRoundTrip(record, what);
}

TEST(SaveRecords, FirstPlayerFileRoundTripsEveryField) {
    for (const auto& [what, record] : playerShapes(samplePlayerV0())) expectRoundTrip(record, what);
}

TEST(SaveRecords, ProgressFileRoundTripsEveryField) {
    for (const auto& [what, record] : progressShapes()) expectRoundTrip(record, what);
    PlayerSaveData r = sampleProgress();
    r.DailyBonusTime.kind = DateTimeKind::LocalAmbiguousDst;
    for (auto* stats : {&r.TotalStats, &r.EasyStats, &r.MediumStats, &r.HardStats, &r.ExpertStats})
        stats->reset();
    r.CurrentDifficulty.reset();
    expectRoundTrip(r, "local date in an ambiguous hour, written before the statistics");
}

TEST(SaveRecords, DecodersKeepOutOfRangeValuesForTheLoaderToRepair) {
    PlayerSaveData progress = sampleProgress();
    progress.Difficulty = 57;
    progress.CurrentDifficulty = static_cast<Difficulty>(-9);
    progress.TotalStats = std::vector<int32_t>{1};
    expectRoundTrip(progress, "tier and level out of range");

    PlayerDataV1 player = samplePlayerV1();
    player.stoneChoice = 200;
    player.previousGameBoard[3][3] = {5, 99};
    player.previousGameMenInfo[1][11] = {-7, 42, true, 255};
    player.prevGameMoveHist.push_back({3, 30, 31, -4, 9, 100, -100, true});
    // The count now disagrees with the list, which has just grown by one move. It is stored on its
    // own, so it has to come back as -1 and not be worked out from the list.
    player.moveHistCount = -1;
    player.themeCount = 1000;
    expectRoundTrip(player, "values that break the game's rules");
}

TEST(SaveRecords, DateTimeKeepsTicksAndKindApart) {
    const DateTimeStamp local{637253334000000000ULL, DateTimeKind::Local};
    // The kind takes the top two bits and the ticks the 62 below: Local is 2, which sets bit 63,
    // and Utc is 1, which sets bit 62.
    EXPECT_EQ(local.raw(), 637253334000000000ULL | (2ULL << 62));
    EXPECT_EQ(DateTimeStamp::fromRaw(local.raw()), local);
    EXPECT_EQ(DateTimeStamp::fromRaw(1ULL << 62).kind, DateTimeKind::Utc);
}

}  // namespace
