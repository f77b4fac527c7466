// Damaged and out-of-range player files: the profile ends up holding either the
// file's values, repaired field by field, or the defaults, and nothing the
// player earned is overwritten.

#include <cmath>
#include <functional>

#include "platform/device.hpp"
#include "profile/save_records.hpp"
#include "profile_fixture.hpp"

namespace {

using PC = PlayerController;

// Damages a stored player file, loads it and checks what the static PlayerController then holds.
// SetUp saves a filled-in profile, decodes that file into base, the sound record the tests damage
// copies of, then resets the profile and keeps its saved bytes as defaults. A decodable file has
// its bad values repaired or its stored match dropped while money stays 777; an undecodable one is
// moved aside and changes nothing. The profile is static, so it has to be back at its defaults
// before a load, or values from an earlier load could pass for the file's.
constexpr uint64_t kNow = 638700000000000000ull;

class PlayerFileFaultTest : public ProfileTest {
  protected:
    void SetUp() override {
        ProfileTest::SetUp();
        // Four pictures make 0 to 3 the valid indices, so the 4 used in the avatarIndex case is
        // the first value out of range.
        installAvatars({true, false, true, false});
        PC::money = 777;  // a value of the file's, not a default
        PC::leftPreviousGame = true;
        const StoredPosition p = openingPosition(0, true);
        PC::previousGameBoard = p.board;
        PC::previousGameMenInfo = p.men;
        PC::continuePreviousGame = true;
        PC::prevGameMoveHist = {{Move{0, 8, kNone, {0, 2}, {1, 3}, false}}};
        PC::SavePlayer();
        // Decoding a real save gives base the counts a save writes, such as moveHistCount, so a
        // case that changes one value leaves the rest of the record consistent.
        base = *decodePlayerDataV1(masked(bytesOf("playerV1.dat"))).value;
        // Must follow the decoding: defaults has to hold the bytes of an untouched profile, and
        // the tests start from that state.
        PC::assignDefaults();
        defaults = snapshot();
    }
    // The whole saved state of the profile, as bytes to compare.
    std::vector<uint8_t> snapshot() {
        const std::string realPath = PC::path;
        const bool deleted = PC::deletedPreviousVersionFiles;
        // The path lies beside the test folder, not in it, so the extra save cannot overwrite the
        // playerV1.dat under test. Path and flag are static and are put back before anything else
        // uses them.
        PC::path = folder + ".snapshot";
        PC::deletedPreviousVersionFiles = true;
        PC::SavePlayer();
        PC::path = realPath;
        PC::deletedPreviousVersionFiles = deleted;
        auto bytes = *storage::readAll(folder + ".snapshot");
        storage::remove(folder + ".snapshot");
        return bytes;
    }
    void writeCurrent(const PlayerDataV1& record) { write("playerV1.dat", masked(encode(record))); }

    PlayerDataV1 base;
    std::vector<uint8_t> defaults;
};

// One kind of damage and its outcome. damage edits a copy of base before it is written; repaired
// takes no argument because the result lies in the static profile.
struct RepairCase {
    const char* what;
    std::function<void(PlayerDataV1&)> damage;
    std::function<bool()> repaired;
};

TEST_F(PlayerFileFaultTest, OutOfRangeValuesAreRepairedFieldByField) {
    // Fixes the current time, so that kNow + 1 is one tick in the future and is brought back to
    // kNow. The fixture does not reset this clock, hence the 0 at the end of the test.
    headlessDevice().ticks = kNow;
    const RepairCase cases[] = {
        {"absent playerName", [](auto& r) { r.playerName.reset(); },
         [] { return PC::playerName == "Player2804"; }},
        {"avatarIndex past the pictures", [](auto& r) { r.avatarIndex = 4; },
         [] { return PC::avatarIndex == 0; }},
        {"opponentAvatarIndex past the pictures", [](auto& r) { r.opponentAvatarIndex = 99; },
         [] { return PC::opponentAvatarIndex == 0; }},
        {"stoneChoice above 2", [](auto& r) { r.stoneChoice = 7; },
         [] { return PC::stoneChoice == 2; }},
        {"rewardDay below 1", [](auto& r) { r.rewardDay = -5; }, [] { return PC::rewardDay == 1; }},
        {"rewardDay past any streak", [](auto& r) { r.rewardDay = 2147483647; },
         [] { return PC::rewardDay == 3652059; }},
        {"lastChestOpen in the future", [](auto& r) { r.lastChestOpen = kNow + 1; },
         [] { return PC::lastChestOpen == kNow; }},
        {"currentBoard past the themes", [](auto& r) { r.currentBoard = 4; },
         [] { return PC::currentBoard == 0; }},
        {"themeCount beyond the stored prices",
         [](auto& r) {
             // Two prices are stored but nine are claimed: the stored 0 and 5 are used, and the
             // two themes without a price keep the defaults 30000 and 100000.
             r.themePrices = {0, 5};
             r.themeCount = 9;
         },
         [] {
             return PC::themePrices == std::array<uint32_t, 4>{0, 5, 30000, 100000};
         }},
        {"recLevelCount beyond the stored entries",
         [](auto& r) {
             // The two missing entries take the mean of the stored ones, (2 + 4) / 2 = 3.
             r.recLevel = {2.0f, 4.0f};
             r.recLevelCount = 7;
         },
         [] {
             return PC::recLevel == std::array<float, 4>{2.0f, 4.0f, 3.0f, 3.0f};
         }},
        {"negative recLevelCount", [](auto& r) { r.recLevelCount = -1; },
         [] {
             return PC::recLevel == std::array<float, 4>{0, 0, 0, 0};
         }},
        {"recLevel not a number or above 6",
         [](auto& r) {
             // A NaN compares false with any bound, so a plain range check would let it through.
             // Here NaN and -1 become 0, 9 becomes 6 and 2 stays, which gives getRecLevel (0 + 6 +
             // 0 + 2) / 4 = 2.
             r.recLevel = {std::nanf(""), 9.0f, -1.0f, 2.0f};
         },
         [] {
             return PC::recLevel == std::array<float, 4>{0.0f, 6.0f, 0.0f, 2.0f} &&
                    PC::getRecLevel() == 2;
         }},
        {"moveHistCount beyond the stored moves", [](auto& r) { r.moveHistCount = 40; },
         [] { return PC::prevGameMoveHist.size() == 1 && PC::prevGameMoveHist[0].size() == 1; }},
        {"a history move off the board",
         [](auto& r) {
             // The target (0, 8) is one past the last row, 7. A single bad move empties the whole
             // history, but the match itself stays.
             r.prevGameMoveHist.push_back({1, 3, kNone, 1, 7, 0, 8, false});
             // Raised to agree with the two stored moves, so that the move is the sole thing
             // wrong.
             r.moveHistCount = 2;
         },
         [] { return PC::prevGameMoveHist.empty() && PC::leftPreviousGame; }},
        {"a history move of no piece",
         [](auto& r) {
             // Stones are numbered 0 to 11 in each team, so 12 is the first that names no piece.
             r.prevGameMoveHist.push_back({1, 12, kNone, 1, 7, 0, 6, false});
             r.moveHistCount = 2;
         },
         [] { return PC::prevGameMoveHist.empty() && PC::leftPreviousGame; }},
        {"a history that starts with a computer move",
         [](auto& r) {
             // The player is team 0 here. A turn begins with a player move, so a leading computer
             // move has none to join and forms a group of its own, which gives two groups.
             r.prevGameMoveHist.insert(r.prevGameMoveHist.begin(),
                                       {1, 8, kNone, 0, 6, 1, 5, false});
             r.moveHistCount = 2;
         },
         [] { return PC::prevGameMoveHist.size() == 2 && PC::prevGameMoveHist[0][0].team == 1; }},
        {"moves bitmasks that disagree with the board",
         [](auto& r) {
             // The moves masks follow from the position, so a load computes them anew instead of
             // dropping the match; the result equals openingPosition again, captured stone 9
             // included.
             r.previousGameMenInfo[0][0].moves = 0xFF;  // boxed in at (0, 0)
             r.previousGameMenInfo[1][9].moves = 3;     // captured
         },
         [] {
             return PC::leftPreviousGame && PC::previousGameMenInfo == openingPosition(0, true).men;
         }},
    };
    for (const auto& c : cases) {
        // A fresh copy, so that damage from one case does not carry over into the next.
        PlayerDataV1 record = base;
        c.damage(record);
        writeCurrent(record);
        PC::assignDefaults();
        // Emptied for each case, so that a "save: " line found below was written by this load.
        std::filesystem::resize_file(logPath(), 0);
        ASSERT_TRUE(PC::LoadPlayer()) << c.what;
        EXPECT_TRUE(c.repaired()) << c.what;
        // 777 is not the default, so it shows that the file was used and not given up for the
        // defaults.
        EXPECT_EQ(PC::money, 777u) << c.what << ": the rest of the profile is kept";
        EXPECT_NE(logText().find("save: "), std::string::npos)
            << c.what << ": the repair is logged";
    }
    headlessDevice().ticks = 0;
}

// The board and the men state the same position twice, and a load keeps a match when the two
// agree. When they do not, board, history and both flags go together, since a part of a match
// could not be continued.
TEST_F(PlayerFileFaultTest, AStoredMatchThatBreaksTheBoardIsDroppedAlone) {
    const std::pair<const char*, std::function<void(PlayerDataV1&)>> cases[] = {
        {"a square names a piece that stands elsewhere",
         [](auto& r) {
             // Stone 0 of team 0 stands on (0, 0), so a second square naming it contradicts its
             // coordinates.
             r.previousGameBoard[3][3] = {0, 0};
         }},
        {"a piece stands off the board",
         [](auto& r) {
             r.previousGameMenInfo[1][2] = {9, 1, false, 0};
         }},
        {"a piece is missing from its square", [](auto& r) { r.previousGameBoard[0][0] = {}; }},
        {"an empty square names a piece",
         [](auto& r) {
             // An empty square has neither team nor stone; half a value counts as damage.
             r.previousGameBoard[1][3] = {kNoTeam, 4};
         }},
        {"a square names team 5",
         [](auto& r) {
             r.previousGameBoard[0][0] = {5, 0};
         }},
        {"a piece on a light square",
         [](auto& r) {
             // Board and men are changed alike and still agree, so what gives this away is the
             // colour: pieces stand where x + y is even, and 1 + 0 is odd.
             r.previousGameBoard[0][0] = {};
             r.previousGameBoard[1][0] = {0, 0};
             r.previousGameMenInfo[0][0] = {1, 0, false, 0};
         }},
        {"only one coordinate captured", [](auto& r) { r.previousGameMenInfo[0][0].x = kNone; }},
    };
    for (const auto& [what, damage] : cases) {
        PlayerDataV1 record = base;
        damage(record);
        writeCurrent(record);
        PC::assignDefaults();
        ASSERT_TRUE(PC::LoadPlayer()) << what;
        EXPECT_FALSE(PC::leftPreviousGame) << what;
        EXPECT_FALSE(PC::continuePreviousGame) << what;
        EXPECT_TRUE(PC::prevGameMoveHist.empty()) << what;
        EXPECT_EQ(PC::previousGameBoard, zeroedBoard()) << what;
        EXPECT_EQ(PC::money, 777u) << what;
    }
    EXPECT_NE(logText().find("stored match dropped"), std::string::npos);
}

// Takes its bytes by value, so good stays usable for the other cases. The exclusive or is sure to
// change the byte; at must lie inside the vector.
std::vector<uint8_t> flipped(std::vector<uint8_t> bytes, size_t at) {
    bytes[at] ^= 0x10;
    return bytes;
}

TEST_F(PlayerFileFaultTest, AnUndecodableFileLeavesDefaultsAndIsKeptAside) {
    const std::vector<uint8_t> good = masked(encode(base));
    // A well-formed record of the other kind, masked like a player file, so it is its kind that
    // has to be refused.
    PlayerSaveData progress;
    progress.TotalStats = std::vector<int32_t>(4, 0);
    progress.CurrentDifficulty = Difficulty::Easy;
    const std::pair<const char*, std::vector<uint8_t>> cases[] = {
        {"empty", {}},
        {"truncated", std::vector<uint8_t>(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(
                                                                            good.size() / 2))},
        {"record kind flipped", flipped(good, 0)},
        {"another record", masked(encode(progress))},
        {"unmasked", encode(base)},
        {"absurd lengths", masked({0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0xFF, 0xFF, 0x7F})},
    };
    // Counts the copies already set aside. They stay in the folder, so the names run .unreadable,
    // .unreadable-2, .unreadable-3 and no earlier copy is overwritten.
    int n = 0;
    for (const auto& [what, bytes] : cases) {
        write("playerV1.dat", bytes);
        PC::assignDefaults();
        std::filesystem::resize_file(logPath(), 0);
        EXPECT_FALSE(PC::LoadPlayer()) << what;
        // Compares the whole saved state, so a load that had set a few fields before failing would
        // show here.
        EXPECT_EQ(snapshot(), defaults) << what << ": nothing in between";
        const std::string aside =
            n == 0 ? "playerV1.dat.unreadable" : "playerV1.dat.unreadable-" + std::to_string(n + 1);
        ASSERT_TRUE(storage::exists(file(aside))) << what;
        EXPECT_EQ(bytesOf(aside), bytes) << what;
        EXPECT_FALSE(storage::exists(file("playerV1.dat"))) << what;
        const std::string log = logText();
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << what << ": one line\n" << log;
        EXPECT_NE(log.find("kept as " + file(aside)), std::string::npos) << log;
        ++n;
    }
    PC::SavePlayer();  // the next save writes beside the kept copies
    EXPECT_TRUE(storage::exists(file("playerV1.dat")));
    EXPECT_TRUE(storage::exists(file("playerV1.dat.unreadable")));
}

// A load turns to player.dat first. When that cannot be decoded it is set aside, and the load goes
// on to playerV1.dat and still succeeds.
TEST_F(PlayerFileFaultTest, AnUndecodableFirstVersionFallsBackToTheCurrentFile) {
    writeCurrent(base);
    write("player.dat", {1, 2, 3});
    EXPECT_TRUE(PC::LoadPlayer());
    EXPECT_EQ(PC::money, 777u);
    EXPECT_TRUE(storage::exists(file("player.dat.unreadable")));
    EXPECT_FALSE(storage::exists(file("player.dat")));
}

}  // namespace
