// A save interrupted at any moment (the process killed mid-write) leaves either
// the previous file or the new one, never a torn mix.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "profile/save_records.hpp"
#include "profile/profile_fixture.hpp"

namespace {

using PC = PlayerController;

// Two profiles that differ everywhere the file is long: a long move history.
void becomeProfile(int which) {
    PC::money = which == 0 ? 1000 : 2000;
    PC::playerName = which == 0 ? "first" : "second";
    PC::prevGameMoveHist.assign(100, {Move{0, 8, kNone, {0, 2}, {1, 3}, false},
                                      Move{1, which, kNone, {7, 5}, {6, 4}, which == 1}});
}

class SaveKillTest : public ProfileTest {
protected:
    std::vector<uint8_t> fileOfProfile(int which) {
        becomeProfile(which);
        PC::SavePlayer();
        return bytesOf("playerV1.dat");
    }
};

// The child tells the parent once it is saving in a loop; the parent then kills
// it somewhere within the next two saves, as long as a save takes here.
TEST_F(SaveKillTest, AKilledSaveLeavesTheOldOrTheNewFile) {
    const std::vector<uint8_t> first = fileOfProfile(0);
    const auto started = std::chrono::steady_clock::now();
    const std::vector<uint8_t> second = fileOfProfile(1);
    const auto saveMicros = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);
    ASSERT_NE(first, second);
    SeededRandom timing(2024);
    int killedMidWrite = 0;
    for (int round = 0; round < 250; ++round) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ready[0]);
            const char go = 1;
            if (::write(ready[1], &go, 1) != 1) _exit(1);
            for (int i = 0;; ++i) {
                becomeProfile(i % 2);
                PC::SavePlayer();
            }
        }
        close(ready[1]);
        char go = 0;
        ASSERT_EQ(::read(ready[0], &go, 1), 1);
        close(ready[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(timing.range(0, 2 * static_cast<int>(saveMicros.count()) + 1)));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        killedMidWrite += storage::exists(file("playerV1.dat.tmp"));

        const std::vector<uint8_t> now = bytesOf("playerV1.dat");
        ASSERT_TRUE(now == first || now == second) << "torn file after round " << round;
    }
    RecordProperty("save_micros", static_cast<int>(saveMicros.count()));
    RecordProperty("killed_mid_write", killedMidWrite);
    PC::assignDefaults();
    EXPECT_TRUE(PC::LoadPlayer());
    EXPECT_TRUE(PC::money == 1000 || PC::money == 2000);
}

}  // namespace
