// The save records' bytes held against files written once and kept beside this
// test in golden/: the encoder must still write each of them byte for byte, and
// the decoders must still read each as the record it was written from. A round
// trip alone passes a change that both directions share (two members of a list
// in another order, a member renamed), and .NET or an older version of the game
// would then read our files differently. The older shapes are files earlier
// versions wrote, which this encoder no longer writes but every version must
// go on reading; their bytes are only read.
//
// After a deliberate change of the file format, rewrite the files and review
// what changed in them before committing:
//   CHECKERS_REWRITE_GOLDEN=1 build/tests/nrbf/nrbf_tests --gtest_filter='GoldenRecords.*'

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "graph_edit.hpp"
#include "platform/nrbf/nrbf_writer.hpp"
#include "profile/save_records.hpp"
#include "sample_records.hpp"

namespace {

const std::filesystem::path kGoldenFolder = CHECKERS_GOLDEN_DIR;

struct GoldenFile {
    const char* name;
    // The file's bytes as this build makes them: the encoder's, or for an older
    // shape the encoder's with the members that version lacked taken out.
    std::function<Bytes()> make;
    bool olderShape;
    // The decoder's complaint about the file, empty when it reads as its record.
    std::function<std::string(const Bytes&)> misread;
};

template <class Record>
std::function<std::string(const Bytes&)> readsAs(Record expected) {
    return [expected](const Bytes& bytes) -> std::string {
        const DecodeResult<Record> decoded = decodeAs<Record>(bytes);
        if (!decoded) return decoded.error;
        return *decoded.value == expected ? "" : "it reads as a record with other values";
    };
}

template <class Record>
GoldenFile writtenFile(const char* name, Record record) {
    return {name, [record] { return encode(record); }, false, readsAs(record)};
}

GoldenFile olderProgressFile(const char* name, std::vector<std::string_view> missing,
                             PlayerSaveData readsAsRecord) {
    return {name,
            [missing] { return nrbf::writeStream(progressWithout(missing), saveLibraryName()); },
            true, readsAs(readsAsRecord)};
}

PlayerDataV1 newPlayer() {
    PlayerDataV1 r = samplePlayerV1();
    r.playerName.reset();
    r.opponentName.reset();
    r.prevGameMoveHist.clear();
    r.moveHistCount = 0;
    r.recLevel.clear();
    r.recLevelCount = 0;
    return r;
}

PlayerSaveData progressWithoutStatistics() {
    PlayerSaveData r = sampleProgress();
    for (auto* stats : {&r.TotalStats, &r.EasyStats, &r.MediumStats, &r.HardStats, &r.ExpertStats})
        stats->reset();
    r.CurrentDifficulty.reset();
    return r;
}

PlayerSaveData withoutLevels(PlayerSaveData r) {
    r.PlayerLevel = r.CurrentExp = r.MaxExpThisLevel = 0;
    return r;
}

std::vector<std::string_view> levelsAndStatistics() {
    std::vector<std::string_view> members = kLevelMembers;
    members.insert(members.end(), kStatisticsMembers.begin(), kStatisticsMembers.end());
    return members;
}

std::vector<GoldenFile> goldenFiles() {
    return {
        writtenFile("PlayerDataV1.dat", samplePlayerV1()),
        writtenFile("PlayerDataV1-new-player.dat", newPlayer()),
        writtenFile("PlayerData.dat", samplePlayerV0()),
        writtenFile("PlayerSaveData.dat", sampleProgress()),
        writtenFile("PlayerSaveData-before-statistics.dat", progressWithoutStatistics()),
        olderProgressFile("PlayerSaveData-before-levels.dat", kLevelMembers,
                          withoutLevels(sampleProgress())),
        olderProgressFile("PlayerSaveData-before-both.dat", levelsAndStatistics(),
                          withoutLevels(progressWithoutStatistics())),
    };
}

Bytes readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.good()) << "cannot write " << path;
}

std::string firstDifference(const Bytes& golden, const Bytes& made) {
    const auto [g, m] = std::mismatch(golden.begin(), golden.end(), made.begin(), made.end());
    return "the bytes differ from offset " + std::to_string(g - golden.begin()) +
           " (the file has " + std::to_string(golden.size()) + " bytes, this build makes " +
           std::to_string(made.size()) + ")";
}

TEST(GoldenRecords, EachRecordIsWrittenAndReadAsItsGoldenFile) {
    const bool rewrite = std::getenv("CHECKERS_REWRITE_GOLDEN") != nullptr;
    for (const GoldenFile& file : goldenFiles()) {
        SCOPED_TRACE(file.name);
        const std::filesystem::path path = kGoldenFolder / file.name;
        if (rewrite) writeFile(path, file.make());
        ASSERT_TRUE(std::filesystem::exists(path)) << path << " is missing";
        const Bytes golden = readFile(path);
        if (!file.olderShape) {
            const Bytes made = file.make();
            EXPECT_TRUE(golden == made) << firstDifference(golden, made);
        }
        EXPECT_EQ(file.misread(golden), "");
    }
}

}  // namespace
