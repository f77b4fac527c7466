/*
 * Saves profiles and loads them back, checking the stored records as well as the resulting static
 * PlayerController, and covers the conversion of the older player.dat. fillProfile sets the
 * profile, recordOfProfile turns it into a record through a temporary save, and writeCurrent and
 * writeFirstVersion encode and mask a record into the file a load reads. The round-trip tests
 * change the profile between save and load, so that a matching value must have come from the file.
 * twoTurnHistory serves several tests, because its moves can be regrouped in just one way once the
 * player's team is known.
 */
#include <cmath>

#include "profile/save_records.hpp"
#include "profile_fixture.hpp"

namespace {

using PC = PlayerController;

Move step(int32_t team, int32_t stone, CellCoord from, CellCoord to) {
    return {team, stone, kNone, from, to, false};
}
// One leg of a capture, with taken as the opposing stone it removes. A multiple jump is several of
// these, each starting where the one before landed, as (4, 2) to (6, 4) to (4, 6).
Move jump(int32_t team, int32_t stone, int32_t taken, CellCoord from, CellCoord to,
          bool crowns = false) {
    return {team, stone, taken, from, to, crowns};
}

// Two player turns with the player on black (team 1): a double jump answered by
// two computer steps, then a step the computer has not answered yet.
MoveHistory twoTurnHistory() {
    return {
        {jump(1, 10, 9, {4, 2}, {6, 4}), jump(1, 10, 5, {6, 4}, {4, 6}), step(0, 4, {6, 6}, {5, 5}),
         step(0, 5, {4, 6}, {3, 5})},
        {step(1, 8, {0, 2}, {1, 3})},
    };
}

// Holds writers for both file formats because the migration tests derive from it too.
class PlayerSaveFileTest : public ProfileTest {
  protected:
    // The record the profile saves as, without touching the profile's own files.
    PlayerDataV1 recordOfProfile() {
        const std::string realPath = PC::path;
        const bool deleted = PC::deletedPreviousVersionFiles;
        // The save goes wherever the static path points, so the path is turned to a scratch file
        // and put back at once. The flag is set for the same time, so that this save leaves a
        // player.dat alone.
        PC::path = file("snapshot.dat");
        PC::deletedPreviousVersionFiles = true;
        PC::SavePlayer();
        PC::path = realPath;
        PC::deletedPreviousVersionFiles = deleted;
        auto bytes = masked(bytesOf("snapshot.dat"));
        // Removed again so that the folder holds just the files a test put there.
        storage::remove(file("snapshot.dat"));
        return *decodePlayerDataV1(bytes).value;
    }
    void writeCurrent(const PlayerDataV1& record) { write("playerV1.dat", masked(encode(record))); }
    void writeFirstVersion(const PlayerData& record) {
        write("player.dat", masked(encode(record)));
    }

    // A profile with every saved field away from its default.
    void fillProfile() {
        // Six pictures, because opponentAvatarIndex 5 below must be valid; a load resets an index
        // past the pictures to 0.
        installAvatars({true, false, true, false, true, false});
        PC::feedbackGameCount = 2;
        PC::willGiveFeedback = false;
        // These letters take two and three bytes in UTF-8, so a length counted in characters would
        // cut the name short.
        PC::playerName = "Zoë 棋手";
        PC::avatarIndex = 3;
        PC::musicON = false;
        PC::effectsON = false;
        PC::stoneChoice = 1;
        PC::opponentAvatarIndex = 5;
        PC::opponentName = "Marion";
        PC::lastChestOpen = 638400000000000000ull;
        PC::rewardDay = 6;
        // The largest 32-bit value; read as signed it would come back as -1.
        PC::money = 4294967295u;
        PC::experience = 77;
        PC::currentBoard = 2;
        PC::playerChoosesBlack = true;
        PC::betAmount = 50;
        PC::themePrices = {0, 1, 0, 7};
        PC::leftPreviousGame = true;
        // The player must be team 1 to agree with previousGamePlayerChoseBlack and with the moves
        // of twoTurnHistory, or the history would be regrouped differently. The captured piece
        // takes a stone with no square through the file as well.
        const StoredPosition p = openingPosition(1, true);
        PC::previousGameBoard = p.board;
        PC::previousGameMenInfo = p.men;
        PC::previousGamePlayerChoseBlack = true;
        PC::previousGameBet = 40;
        PC::continuePreviousGame = true;
        PC::AIdepth = 4;
        PC::recLevel = {2.0f, 3.5f, 4.0f, 6.0f};
        PC::prevGameMoveHist = twoTurnHistory();
        PC::undoes = 1;
    }
};

TEST_F(PlayerSaveFileTest, SaveThenLoadRestoresEverySavedField) {
    fillProfile();
    const StoredPosition p = openingPosition(1, true);
    PC::SavePlayer();
    // Without this the checks below would pass even if the load did nothing.
    PC::assignDefaults();
    PC::themeLevels = {9, 9, 9, 9};  // not saved: loading leaves it alone
    ASSERT_TRUE(PC::LoadPlayer());

    EXPECT_EQ(PC::feedbackGameCount, 2u);
    EXPECT_FALSE(PC::willGiveFeedback);
    EXPECT_EQ(PC::playerName, "Zoë 棋手");
    EXPECT_EQ(PC::avatarIndex, 3u);
    EXPECT_FALSE(PC::musicON);
    EXPECT_FALSE(PC::effectsON);
    EXPECT_EQ(PC::stoneChoice, 1);
    EXPECT_EQ(PC::opponentAvatarIndex, 5u);
    EXPECT_EQ(PC::opponentName, std::optional<std::string>("Marion"));
    EXPECT_EQ(PC::lastChestOpen, 638400000000000000ull);
    EXPECT_EQ(PC::rewardDay, 6);
    EXPECT_EQ(PC::money, 4294967295u);
    EXPECT_EQ(PC::experience, 77u);
    EXPECT_EQ(PC::currentBoard, 2u);
    EXPECT_TRUE(PC::playerChoosesBlack);
    EXPECT_EQ(PC::betAmount, 50u);
    EXPECT_EQ(PC::themePrices, (std::array<uint32_t, 4>{0, 1, 0, 7}));
    EXPECT_EQ(PC::themeLevels, (std::array<uint32_t, 4>{9, 9, 9, 9}));
    EXPECT_TRUE(PC::leftPreviousGame);
    EXPECT_EQ(PC::previousGameBoard, p.board);
    EXPECT_EQ(PC::previousGameMenInfo, p.men);
    EXPECT_TRUE(PC::previousGamePlayerChoseBlack);
    EXPECT_EQ(PC::previousGameBet, 40u);
    EXPECT_TRUE(PC::continuePreviousGame);
    EXPECT_EQ(PC::AIdepth, 4);
    EXPECT_EQ(PC::recLevel, (std::array<float, 4>{2.0f, 3.5f, 4.0f, 6.0f}));
    EXPECT_EQ(PC::prevGameMoveHist, twoTurnHistory());
    EXPECT_EQ(PC::undoes, 1);
    EXPECT_EQ(logText(), "");  // nothing needed repair
}

TEST_F(PlayerSaveFileTest, EmptyHistoryAndAbsentOpponentNameRoundTrip) {
    // Saved first so that the file holds a move; the second save must then replace it with an
    // empty history, not leave the old one.
    PC::prevGameMoveHist = {{step(0, 8, {0, 2}, {1, 3})}};
    PC::SavePlayer();
    PC::prevGameMoveHist.clear();
    PC::SavePlayer();
    const PlayerDataV1 saved = *decodePlayerDataV1(masked(bytesOf("playerV1.dat"))).value;
    EXPECT_TRUE(saved.prevGameMoveHist.empty());
    EXPECT_EQ(saved.moveHistCount, 0);
    EXPECT_FALSE(saved.opponentName.has_value());
    // Both values are set before loading to show that a load clears what the file holds as absent
    // or empty.
    PC::opponentName = "Tracy";
    PC::prevGameMoveHist = twoTurnHistory();
    ASSERT_TRUE(PC::LoadPlayer());
    EXPECT_FALSE(PC::opponentName.has_value());
    EXPECT_TRUE(PC::prevGameMoveHist.empty());
}

TEST_F(PlayerSaveFileTest, MoveHistoryIsFlattenedAndRegroupedByPlayerTurn) {
    // Tells the load that team 1 is the player. The flat list has no turn marks, so the teams are
    // all it can group by.
    PC::previousGamePlayerChoseBlack = true;
    PC::prevGameMoveHist = twoTurnHistory();
    PC::SavePlayer();
    const PlayerDataV1 saved = *decodePlayerDataV1(masked(bytesOf("playerV1.dat"))).value;
    ASSERT_EQ(saved.prevGameMoveHist.size(), 5u);
    EXPECT_EQ(saved.moveHistCount, 5);
    // The second leg of the double jump: the stored form spreads the two cells into four numbers,
    // from x, from y, to x, to y.
    EXPECT_EQ(saved.prevGameMoveHist[1], (CMove{1, 10, 5, 6, 4, 4, 6, false}));
    EXPECT_EQ(saved.prevGameMoveHist[4], (CMove{1, 8, kNone, 0, 2, 1, 3, false}));

    PC::prevGameMoveHist.clear();
    ASSERT_TRUE(PC::LoadPlayer());
    // The teams in file order are 1, 1, 0, 0, 1. A turn starts where a player move follows a
    // computer move, so the second jump stays in the first turn and the last step opens another:
    // four moves and one.
    ASSERT_EQ(PC::prevGameMoveHist.size(), 2u);
    EXPECT_EQ(PC::prevGameMoveHist[0].size(), 4u);
    EXPECT_EQ(PC::prevGameMoveHist[1].size(), 1u);
    EXPECT_EQ(PC::prevGameMoveHist, twoTurnHistory());
}

TEST_F(PlayerSaveFileTest, AStoredMatchIsOnlyCopiedWhenOneWasLeft) {
    PlayerDataV1 record = recordOfProfile();
    // A sound position, so the cleared leftPreviousGame is the reason it is not copied.
    const StoredPosition p = openingPosition(0);
    record.previousGameBoard = p.board;
    record.previousGameMenInfo = p.men;
    record.leftPreviousGame = false;
    writeCurrent(record);
    ASSERT_TRUE(PC::LoadPlayer());
    EXPECT_FALSE(PC::leftPreviousGame);
    EXPECT_EQ(PC::previousGameBoard, zeroedBoard());
    EXPECT_EQ(PC::previousGameMenInfo, zeroedMenInfo());
}

TEST_F(PlayerSaveFileTest, AShorterRecLevelWindowIsPaddedWithItsMean) {
    struct Case {
        std::vector<float> saved;
        std::array<float, 4> loaded;
    };
    // Missing entries take the mean of the saved ones: 1 and 3 are followed by 2 and 2. An empty
    // list gives zeros, with no division by a count of 0, and of six entries the first four are
    // kept.
    const Case cases[] = {
        {{1.0f, 3.0f}, {1.0f, 3.0f, 2.0f, 2.0f}},
        {{}, {0.0f, 0.0f, 0.0f, 0.0f}},
        {{4.0f}, {4.0f, 4.0f, 4.0f, 4.0f}},
        {{1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f}, {1.0f, 2.0f, 3.0f, 4.0f}},
    };
    PlayerDataV1 record = recordOfProfile();
    for (const auto& c : cases) {
        record.recLevel = c.saved;
        // Kept equal to the list's size, since a count that disagrees is itself damage a load
        // repairs.
        record.recLevelCount = static_cast<int32_t>(c.saved.size());
        writeCurrent(record);
        ASSERT_TRUE(PC::LoadPlayer());
        EXPECT_EQ(PC::recLevel, c.loaded) << c.saved.size();
    }
}

TEST_F(PlayerSaveFileTest, EveryByteIsMaskedWithTheKey) {
    fillProfile();
    PC::SavePlayer();
    const std::vector<uint8_t> stored = bytesOf("playerV1.dat");
    // Masking is its own inverse, so the helper that masks a file also unmasks it.
    const std::vector<uint8_t> plain = masked(stored);
    auto decoded = decodePlayerDataV1(plain);
    ASSERT_TRUE(decoded) << decoded.error;
    // Encoding the decoded record again must give the same bytes, which rules out leftover bytes
    // and fields the decoder drops.
    EXPECT_EQ(encode(*decoded.value), plain);  // the unmasked bytes are exactly the encoding
    EXPECT_FALSE(decodePlayerDataV1(stored));
    EXPECT_EQ(stored.front(), PC::key);  // the stream starts with a zero record type
}

// Copies what the two formats share and leaves out feedbackGameCount and willGiveFeedback, which
// the older one does not have. A field added to both formats needs a line here, or the migration
// test compares it with a default.
PlayerData firstVersionOf(const PlayerDataV1& r) {
    PlayerData v0;
    v0.version = r.version;
    v0.playerName = r.playerName;
    v0.avatarIndex = r.avatarIndex;
    v0.musicON = r.musicON;
    v0.effectsON = r.effectsON;
    v0.stoneChoice = r.stoneChoice;
    v0.opponentAvatarIndex = r.opponentAvatarIndex;
    v0.opponentName = r.opponentName;
    v0.lastChestOpen = r.lastChestOpen;
    v0.rewardDay = r.rewardDay;
    v0.money = r.money;
    v0.experience = r.experience;
    v0.currentBoard = r.currentBoard;
    v0.playerChoosesBlack = r.playerChoosesBlack;
    v0.betAmount = r.betAmount;
    v0.themePrices = r.themePrices;
    v0.themeCount = r.themeCount;
    v0.leftPreviousGame = r.leftPreviousGame;
    v0.previousGameBoard = r.previousGameBoard;
    v0.previousGameMenInfo = r.previousGameMenInfo;
    v0.previousGamePlayerChoseBlack = r.previousGamePlayerChoseBlack;
    v0.previousGameBet = r.previousGameBet;
    v0.continuePreviousGame = r.continuePreviousGame;
    v0.AIdepth = r.AIdepth;
    v0.recLevel = r.recLevel;
    v0.recLevelCount = r.recLevelCount;
    v0.prevGameMoveHist = r.prevGameMoveHist;
    v0.moveHistCount = r.moveHistCount;
    v0.undoes = r.undoes;
    return v0;
}

// The parameter tells whether a playerV1.dat lies beside the player.dat.
class FirstVersionMigrationTest : public PlayerSaveFileTest,
                                  public ::testing::WithParamInterface<bool> {};

TEST_P(FirstVersionMigrationTest, IsReadOnceRewrittenAndDeleted) {
    const bool currentFileToo = GetParam();
    fillProfile();
    // Taken while the profile is still filled, as the source of both files and of the expected
    // result.
    const PlayerDataV1 full = recordOfProfile();
    if (currentFileToo) {
        PlayerDataV1 other = full;
        // Differs from the first-version file on purpose: money 1 or feedbackGameCount 3 after the
        // load would mean that the current file was used or mixed in.
        other.money = 1;
        other.feedbackGameCount = 3;
        writeCurrent(other);
    }
    writeFirstVersion(firstVersionOf(full));
    PC::assignDefaults();
    installAvatars({true, false, true, false, true, false});

    ASSERT_TRUE(PC::LoadPlayer());
    EXPECT_FALSE(storage::exists(file("player.dat")));
    EXPECT_TRUE(storage::exists(file("playerV1.dat")));
    EXPECT_TRUE(PC::deletedPreviousVersionFiles);
    // The first version knows nothing of the rating prompt: its defaults stay.
    EXPECT_EQ(PC::feedbackGameCount, 0u);
    EXPECT_TRUE(PC::willGiveFeedback);
    EXPECT_EQ(PC::money, 4294967295u);
    EXPECT_EQ(PC::prevGameMoveHist, twoTurnHistory());

    // The rewritten file must equal the old values in all fields but the two the older format
    // lacks, so the whole record is compared.
    PlayerDataV1 expected = full;
    expected.feedbackGameCount = 0;
    expected.willGiveFeedback = true;
    EXPECT_EQ(*decodePlayerDataV1(masked(bytesOf("playerV1.dat"))).value, expected);
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutCurrentFile, FirstVersionMigrationTest, ::testing::Bool());

// The first save comes before player.dat exists; from then on saves leave such a file in place.
// recordOfProfile puts the flag back as it found it, so it does not disturb this.
TEST_F(PlayerSaveFileTest, LaterSavesOfTheProcessLeaveAFirstVersionFileAlone) {
    PC::SavePlayer();
    writeFirstVersion(firstVersionOf(recordOfProfile()));
    PC::SavePlayer();
    EXPECT_TRUE(storage::exists(file("player.dat")));
}

}  // namespace
