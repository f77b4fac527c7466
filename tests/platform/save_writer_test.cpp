// The save writer: in the background it applies saves in order, lets a newer
// save of a file replace a waiting one, and waitForSaves (which a pause and quit
// call) returns only once everything is on disk; synchronously, each save is on
// disk when the call returns.

#include "platform/save_writer.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <thread>

#include "engine_fixture.hpp"
#include "platform/storage.hpp"
#include "save_writer_hold.hpp"
#include "temp_folder.hpp"

namespace {

using Bytes = std::vector<uint8_t>;

class SaveWriterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        debuglog::setQuiet(true);
        savewriter::setMode(savewriter::Mode::Background);
    }
    void TearDown() override {
        savewriter::setMode(savewriter::Mode::Synchronous);
        debuglog::setQuiet(false);
    }
    std::string path(const std::string& name) const { return folder.file(name); }
    Bytes contents(const std::string& name) const {
        return storage::readAll(path(name)).value_or(Bytes{});
    }

    // Names the after-steps in the order they run (on the writer's thread).
    savewriter::AfterSave noting(std::string what) {
        return [this, what](bool written) {
            std::lock_guard lock(mutex);
            order.push_back(what + (written ? "" : " failed"));
        };
    }

    TempFolder folder;
    std::mutex mutex;
    std::vector<std::string> order;
};

TEST_F(SaveWriterTest, SavesApplyInOrderAndANewerOneReplacesTheWaitingOne) {
    {
        WriterHold hold(path("busy.dat"));
        savewriter::save(path("a.dat"), {1}, noting("a1"));
        savewriter::save(path("b.dat"), {2}, noting("b"));
        savewriter::save(path("a.dat"), {3}, noting("a2"));
        EXPECT_FALSE(storage::exists(path("a.dat"))) << "nothing written while the writer is held";
    }
    savewriter::waitForSaves();
    EXPECT_EQ(contents("a.dat"), Bytes{3});
    EXPECT_EQ(contents("b.dat"), Bytes{2});
    // a2 took a1's place in the queue: one write of a, before b.
    EXPECT_EQ(order, (std::vector<std::string>{"a1", "a2", "b"}));
}

TEST_F(SaveWriterTest, WaitForSavesReturnsOnceEveryFileIsOnDisk) {
    for (int i = 0; i < 40; ++i)
        savewriter::save(path("f" + std::to_string(i)), Bytes(1000, uint8_t(i)));
    savewriter::waitForSaves();
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(contents("f" + std::to_string(i)), Bytes(1000, uint8_t(i))) << i;
}

TEST_F(SaveWriterTest, AFailedWriteIsLoggedAndReported) {
    const std::string logFile = folder.file("log.txt");
    debuglog::setFile(logFile);
    savewriter::save(path("missing-folder/x.dat"), {1}, noting("x"));
    savewriter::waitForSaves();
    debuglog::setFile("");
    EXPECT_EQ(order, std::vector<std::string>{"x failed"});
    const Bytes log = storage::readAll(logFile).value_or(Bytes{});
    EXPECT_NE(std::string(log.begin(), log.end())
                  .find("storage: cannot create " + path("missing-folder/x.dat.tmp")),
              std::string::npos);
}

TEST_F(SaveWriterTest, GoingSynchronousFinishesTheQueueAndThenWritesWithinTheCall) {
    {
        WriterHold hold(path("busy.dat"));
        savewriter::save(path("queued.dat"), {5});
        hold.releaseAfter(std::chrono::milliseconds(20));
        savewriter::setMode(savewriter::Mode::Synchronous);
        EXPECT_EQ(contents("queued.dat"), Bytes{5});
    }
    std::thread::id ranOn;
    savewriter::save(path("now.dat"), {6}, [&ranOn](bool) { ranOn = std::this_thread::get_id(); });
    EXPECT_EQ(contents("now.dat"), Bytes{6});
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

// What a pause or quit asks to save is on disk when the engine's call returns.
class SavesOnPause : public engine::Controller {
  public:
    explicit SavesOnPause(std::string path) : path_(std::move(path)) {}
    void OnApplicationPause(bool paused) override {
        if (paused) savewriter::save(path_ + ".pause", {7});
    }
    void OnApplicationQuit() override { savewriter::save(path_ + ".quit", {8}); }

  private:
    std::string path_;
};

TEST_F(SaveWriterTest, PauseAndQuitWaitUntilTheWriterIsDone) {
    engine::HeadlessDriver driver;
    driver.engine().addScene(
        0, "Only", [this](engine::Scene& s) { s.create("Saver")->add<SavesOnPause>(path("s")); });
    driver.engine().loadScene(0);
    driver.step();
    for (const bool quit : {false, true}) {
        WriterHold hold(path("busy.dat"));
        hold.releaseAfter(std::chrono::milliseconds(20));
        if (quit) {
            driver.engine().applicationQuit();
            EXPECT_EQ(contents("s.quit"), Bytes{8});
        } else {
            driver.engine().applicationPause(true);
            EXPECT_EQ(contents("s.pause"), Bytes{7});
        }
    }
}

}  // namespace
