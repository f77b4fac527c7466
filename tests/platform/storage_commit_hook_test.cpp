// The commit hook: told of every complete change to a stored file, and of
// nothing that failed or never reached the disk.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/log.hpp"
#include "platform/save_writer.hpp"
#include "platform/storage.hpp"
#include "temp_folder.hpp"

namespace {

class StorageCommitHookTest : public ::testing::Test {
  protected:
    void SetUp() override {
        debuglog::setQuiet(true);
        // The hook captures the fixture, so TearDown has to take it out before the fixture is
        // gone.
        storage::setCommitHook([this](const std::string& path) { committed.push_back(path); });
    }
    void TearDown() override {
        storage::setCommitHook({});
        debuglog::setQuiet(false);
    }

    TempFolder folder;
    std::vector<std::string> committed;
};

TEST_F(StorageCommitHookTest, ToldOfEachWriteOnceItIsInPlace) {
    const std::string path = folder.file("playerV1.dat");
    // Takes the place of the fixture's hook. The checks sit inside it because they concern the
    // moment of the call: the new bytes must be readable and the temporary file gone by then, not
    // merely once the write returns.
    storage::setCommitHook([&](const std::string& p) {
        committed.push_back(p);
        EXPECT_EQ(storage::readAll(p), std::vector<uint8_t>({1, 2, 3}));  // already the new file
        EXPECT_FALSE(storage::exists(p + ".tmp"));
    });
    ASSERT_TRUE(storage::writeAtomically(path, {1, 2, 3}));
    EXPECT_EQ(committed, std::vector<std::string>({path}));
}

TEST_F(StorageCommitHookTest, ToldOfARemovedFileButNotOfOneThatWasNotThere) {
    const std::string path = folder.file("notifications.json");
    ASSERT_TRUE(storage::writeAtomically(path, {7}));
    // Drops the entry from the write above, so that what is left can come only from the removals.
    committed.clear();
    EXPECT_TRUE(storage::remove(path));
    // The second call finds no file: it returns false and adds no entry.
    EXPECT_FALSE(storage::remove(path));
    EXPECT_EQ(committed, std::vector<std::string>({path}));
}

TEST_F(StorageCommitHookTest, SilentWhenTheWriteFails) {
    EXPECT_FALSE(storage::writeAtomically(folder.file("no-such-folder/playerV1.dat"), {1}));
    EXPECT_TRUE(committed.empty());
}

TEST_F(StorageCommitHookTest, ToldOfEachWriteOfTheSaveWriterOnceItIsInPlace) {
    const std::string path = folder.file("playerInfo.dat");
    savewriter::setMode(savewriter::Mode::Background);
    savewriter::save(path, {4});
    // In the background mode the write happens after save returns. The list may be read only once
    // this wait is over.
    savewriter::waitForSaves();
    savewriter::setMode(savewriter::Mode::Synchronous);
    EXPECT_EQ(committed, std::vector<std::string>({path}));
    // Now synchronous, so the hook has already been called when save returns and no wait is
    // needed.
    savewriter::save(path, {5});
    EXPECT_EQ(committed, std::vector<std::string>({path, path}));
}

TEST_F(StorageCommitHookTest, AnEmptyHookStopsTheCalls) {
    // An empty function takes out the hook that SetUp installed.
    storage::setCommitHook({});
    ASSERT_TRUE(storage::writeAtomically(folder.file("a.dat"), {1}));
    EXPECT_TRUE(committed.empty());
}

}  // namespace
