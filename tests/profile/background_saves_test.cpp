// The two save files written by the writer thread, as the window's game writes
// them: a load waits for the saves still on their way, and the first player
// file goes once, after the migrated file is on disk, and never again.

#include <chrono>

#include "platform/save_writer.hpp"
#include "profile/save_records.hpp"
#include "profile_fixture.hpp"
#include "save_writer_hold.hpp"

namespace {

using PC = PlayerController;

class BackgroundSavesTest : public ProfileTest {
  protected:
    void SetUp() override {
        ProfileTest::SetUp();
        savewriter::setMode(savewriter::Mode::Background);
    }
    void TearDown() override {
        savewriter::setMode(savewriter::Mode::Synchronous);
        ProfileTest::TearDown();
    }
    void writeFirstVersion(uint32_t money) {
        PlayerData record;
        record.version = 1;
        record.money = money;
        record.themePrices = {0, 15000, 30000, 100000};
        record.themeCount = 4;
        write("player.dat", masked(encode(record)));
    }
};

// The saves wait behind a slow write when the files are read again: the reads
// must see them, not the files from before (nor none at all).
TEST_F(BackgroundSavesTest, ALoadReadsWhatTheWriterStillHadToWrite) {
    UltimateScript store;
    ASSERT_TRUE(store.Awake());
    {
        WriterHold hold(file("busy.dat"));
        PC::money = 4321;
        PC::SavePlayer();
        store.PlayerLevel = 7;
        store.Save();
        hold.releaseAfter(std::chrono::milliseconds(20));

        PC::assignDefaults();
        EXPECT_TRUE(PC::LoadPlayer());
        EXPECT_EQ(PC::money, 4321u);
        UltimateScript reread;
        reread.Load();
        EXPECT_EQ(reread.PlayerLevel, 7);
    }
    EXPECT_EQ(filesInFolder(),
              (std::vector<std::string>{"busy.dat", "playerInfo.dat", "playerV1.dat"}))
        << "no temporary file left, nothing set aside";
}

TEST_F(BackgroundSavesTest, TheFirstPlayerFileGoesOnceTheMigratedFileIsWritten) {
    writeFirstVersion(3210);
    ASSERT_TRUE(PC::LoadPlayer());
    savewriter::waitForSaves();
    EXPECT_FALSE(storage::exists(file("player.dat")));
    PC::assignDefaults();
    ASSERT_TRUE(PC::LoadPlayer());
    EXPECT_EQ(PC::money, 3210u);

    // A first-version file that turns up later in the same process is not the
    // migrated one: later saves leave it alone, as they do saving synchronously.
    writeFirstVersion(1);
    PC::SavePlayer();
    PC::SavePlayer();
    savewriter::waitForSaves();
    EXPECT_TRUE(storage::exists(file("player.dat")));
}

}  // namespace
