// A save interrupted at any moment (the process killed mid-write) leaves either
// the previous file or the new one, never a torn mix; and a first player file
// being migrated is never lost, whenever the migration is cut short.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <thread>

#include "platform/save_writer.hpp"
#include "profile/profile_fixture.hpp"
#include "profile/save_records.hpp"

namespace {

using PC = PlayerController;
using Clock = std::chrono::steady_clock;

// Two profiles that differ everywhere the file is long: a long move history.
void becomeProfile(int which) {
    PC::money = which == 0 ? 1000 : 2000;
    PC::playerName = which == 0 ? "first" : "second";
    PC::prevGameMoveHist.assign(100, {Move{0, 8, kNone, {0, 2}, {1, 3}, false},
                                      Move{1, which, kNone, {7, 5}, {6, 4}, which == 1}});
}

// Two states of the progress store that differ in every value.
void becomeProgress(UltimateScript& store, int which) {
    store.PlayerLevel = which == 0 ? 3 : 4;
    store.MaxExpThisLevel = which == 0 ? 140 : 210;
    store.TotalStats =
        which == 0 ? std::vector<int32_t>{10, 5, 4, 1} : std::vector<int32_t>{20, 10, 8, 2};
    store.Difficulty = which == 0 ? 2 : 9;
}

// Each case runs in both ways of saving: the window's game saves from a writer
// thread, the browser within the frame.
class SaveKillTest : public ProfileTest, public ::testing::WithParamInterface<savewriter::Mode> {
  protected:
    // Runs work in a child that saves in the case's mode and is killed somewhere
    // within `window` after it starts, `rounds` times; after each kill, check()
    // sees what is on disk.
    void killRepeatedly(int rounds, std::chrono::microseconds window,
                        const std::function<void()>& before, const std::function<void()>& work,
                        const std::function<void(int)>& check) {
        SeededRandom timing(2024);
        for (int round = 0; round < rounds; ++round) {
            before();
            int ready[2];
            ASSERT_EQ(pipe(ready), 0);
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                savewriter::setMode(GetParam());
                close(ready[0]);
                const char go = 1;
                if (::write(ready[1], &go, 1) != 1) _exit(1);
                work();
                for (;;) pause();
            }
            close(ready[1]);
            char go = 0;
            ASSERT_EQ(::read(ready[0], &go, 1), 1);
            close(ready[0]);
            std::this_thread::sleep_for(
                std::chrono::microseconds(timing.range(0, static_cast<int>(window.count()) + 1)));
            ASSERT_EQ(kill(child, SIGKILL), 0);
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            check(round);
            if (HasFatalFailure()) return;
        }
    }

    template <class F>
    static std::chrono::microseconds timeOf(F f) {
        const auto started = Clock::now();
        f();
        return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - started);
    }
};

// The child tells the parent once it is saving in a loop; the parent then kills
// it somewhere within the next two saves, as long as a save takes here.
TEST_P(SaveKillTest, AKilledSaveLeavesTheOldOrTheNewPlayerFile) {
    becomeProfile(0);
    PC::SavePlayer();
    const std::vector<uint8_t> first = bytesOf("playerV1.dat");
    becomeProfile(1);
    const auto saveMicros = timeOf([] { PC::SavePlayer(); });
    const std::vector<uint8_t> second = bytesOf("playerV1.dat");
    ASSERT_NE(first, second);
    int killedMidWrite = 0;
    killRepeatedly(
        250, 2 * saveMicros, [] {},
        [] {
            for (int i = 0;; ++i) {
                becomeProfile(i % 2);
                PC::SavePlayer();
            }
        },
        [&](int round) {
            killedMidWrite += storage::exists(file("playerV1.dat.tmp"));
            const std::vector<uint8_t> now = bytesOf("playerV1.dat");
            ASSERT_TRUE(now == first || now == second) << "torn file after round " << round;
        });
    RecordProperty("save_micros", static_cast<int>(saveMicros.count()));
    RecordProperty("killed_mid_write", killedMidWrite);
    PC::assignDefaults();
    EXPECT_TRUE(PC::LoadPlayer());
    EXPECT_TRUE(PC::money == 1000 || PC::money == 2000);
}

TEST_P(SaveKillTest, AKilledSaveLeavesTheOldOrTheNewProgressFile) {
    UltimateScript store;
    ASSERT_TRUE(store.Awake());
    becomeProgress(store, 0);
    store.Save();
    const std::vector<uint8_t> first = bytesOf("playerInfo.dat");
    becomeProgress(store, 1);
    const auto saveMicros = timeOf([&store] { store.Save(); });
    const std::vector<uint8_t> second = bytesOf("playerInfo.dat");
    ASSERT_NE(first, second);
    killRepeatedly(
        250, 2 * saveMicros, [] {},
        [&store] {
            for (int i = 0;; ++i) {
                becomeProgress(store, i % 2);
                store.Save();
            }
        },
        [&](int round) {
            const std::vector<uint8_t> now = bytesOf("playerInfo.dat");
            ASSERT_TRUE(now == first || now == second) << "torn file after round " << round;
        });
    UltimateScript::_instance = nullptr;
    UltimateScript again;
    ASSERT_TRUE(again.Awake());
    EXPECT_TRUE(again.PlayerLevel == 3 || again.PlayerLevel == 4);
    UltimateScript::_instance = &store;
}

// The migration writes the current file and only then deletes the first one, so
// a kill anywhere in it leaves the first file whole, or the migrated file and
// no first one; the next start loads the migrated profile either way. The
// window is wider than the migration took here, since its write happens later,
// on the writer's thread.
TEST_P(SaveKillTest, AKilledMigrationNeverLosesTheFirstPlayerFile) {
    PlayerData firstVersion;
    firstVersion.version = 1;
    firstVersion.playerName = "Jo";
    firstVersion.money = 3210;
    firstVersion.themePrices = {0, 15000, 30000, 100000};
    firstVersion.themeCount = 4;
    firstVersion.rewardDay = 1;
    const std::vector<uint8_t> firstBytes = masked(encode(firstVersion));
    becomeProfile(1);
    PC::SavePlayer();
    const std::vector<uint8_t> olderCurrent = bytesOf("playerV1.dat");

    auto restore = [&] {
        write("player.dat", firstBytes);
        write("playerV1.dat", olderCurrent);
    };
    restore();
    const auto migrationMicros = timeOf([] {
        PC::assignDefaults();
        PC::LoadPlayer();
    });
    ASSERT_FALSE(storage::exists(file("player.dat")));
    const std::vector<uint8_t> migrated = bytesOf("playerV1.dat");
    ASSERT_NE(migrated, olderCurrent);

    int cutShort = 0;
    killRepeatedly(
        250, 4 * migrationMicros, restore,
        [] {
            PC::assignDefaults();
            PC::LoadPlayer();
        },
        [&](int round) {
            const bool firstLeft = storage::exists(file("player.dat"));
            cutShort += firstLeft;
            if (firstLeft) {
                ASSERT_EQ(bytesOf("player.dat"), firstBytes) << "round " << round;
                const std::vector<uint8_t> now = bytesOf("playerV1.dat");
                ASSERT_TRUE(now == olderCurrent || now == migrated)
                    << "torn file after round " << round;
            } else {
                ASSERT_EQ(bytesOf("playerV1.dat"), migrated) << "round " << round;
            }
            PC::assignDefaults();
            ASSERT_TRUE(PC::LoadPlayer());
            ASSERT_EQ(PC::money, 3210u) << "round " << round;
            ASSERT_EQ(PC::playerName, "Jo") << "round " << round;
        });
    RecordProperty("migrations_cut_short", cutShort);
}

INSTANTIATE_TEST_SUITE_P(BothModes, SaveKillTest,
                         ::testing::Values(savewriter::Mode::Background,
                                           savewriter::Mode::Synchronous),
                         [](const auto& param) {
                             return param.param == savewriter::Mode::Background ? "Background"
                                                                                : "Synchronous";
                         });

}  // namespace
