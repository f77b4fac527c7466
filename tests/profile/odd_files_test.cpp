// What the storage folder may hold besides good save files: the temporary files
// of saves that were interrupted, and something that is not a file where a save
// file belongs. The game starts normally either way and its saves work.

#include <sys/stat.h>

#include <fstream>
#include <functional>

#include "profile_fixture.hpp"

namespace {

using PC = PlayerController;

// One of the three save files, and the file the game writes in its place.
struct SaveFile {
    const char* name;
    const char* written;
    std::function<void()> save;
};

class OddFilesTest : public ProfileTest {
  protected:
    void TearDown() override {
        store.reset();
        ProfileTest::TearDown();
    }
    // Starts the game's side of the files as a launch does: the progress store,
    // then the profile.
    void start() {
        store.reset();
        store = std::make_unique<UltimateScript>();
        ASSERT_TRUE(store->Awake());
        PC::assignDefaults();
        PC::LoadPlayer();
    }
    std::vector<SaveFile> saveFiles() {
        return {
            {"playerInfo.dat", "playerInfo.dat", [this] { store->Save(); }},
            {"playerV1.dat", "playerV1.dat", [] { PC::SavePlayer(); }},
            {"player.dat", "playerV1.dat", [] { PC::SavePlayer(); }},
        };
    }
    size_t logLines() const {
        const std::string log = logText();
        return static_cast<size_t>(std::count(log.begin(), log.end(), '\n'));
    }

    std::unique_ptr<UltimateScript> store;
};

TEST_F(OddFilesTest, TemporariesOfInterruptedSavesAreRemovedAtStart) {
    PC::money = 1234;
    PC::SavePlayer();
    for (const char* name : {"playerInfo.dat.tmp", "playerV1.dat.tmp", "player.dat.tmp"})
        write(name, {1, 2, 3});
    start();
    EXPECT_EQ(filesInFolder(), std::vector<std::string>{"playerV1.dat"});
    EXPECT_EQ(PC::money, 1234u) << "the file beside its temporary is read";
    EXPECT_EQ(logLines(), 3u) << logText();
    EXPECT_NE(logText().find("removed " + file("playerV1.dat.tmp")), std::string::npos)
        << logText();
}

// A folder (or a pipe, or a broken link) where a save file belongs is set aside
// like an unreadable file, with one line, and the next save writes the file.
TEST_F(OddFilesTest, SomethingThatIsNotAFileIsSetAsideAndSavingWorks) {
    using Make = std::function<void(const std::string&)>;
    const std::pair<const char*, Make> kinds[] = {
        {"it is a folder",
         [](const std::string& path) {
             std::filesystem::create_directory(path);
             std::ofstream(path + "/inside") << "kept";
         }},
        {"it is a pipe", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }},
        {"it is a link to nothing readable",
         [](const std::string& path) { std::filesystem::create_symlink(path + ".gone", path); }},
    };
    for (const SaveFile& saveFile : saveFiles()) {
        for (const auto& [kind, make] : kinds) {
            SCOPED_TRACE(std::string(saveFile.name) + ": " + kind);
            const std::string path = file(saveFile.name);
            make(path);
            std::filesystem::resize_file(logPath(), 0);
            start();
            EXPECT_EQ(PC::money, 500u);
            EXPECT_EQ(store->PlayerLevel, 1);
            EXPECT_EQ(logLines(), 1u) << logText();
            EXPECT_NE(logText().find(std::string(kind) + ", not a file); kept as " + path +
                                     ".unreadable"),
                      std::string::npos)
                << logText();
            EXPECT_TRUE(storage::occupied(path + ".unreadable"));
            EXPECT_FALSE(storage::occupied(path));

            saveFile.save();
            EXPECT_TRUE(storage::exists(file(saveFile.written)));
            std::error_code ec;
            std::filesystem::remove_all(path + ".unreadable", ec);
            for (const char* name : {"playerInfo.dat", "playerV1.dat", "player.dat"})
                storage::remove(file(name));
        }
    }
    const std::string folderPath = file("playerV1.dat");
    std::filesystem::create_directory(folderPath);
    start();
    PC::money = 4321;
    PC::SavePlayer();
    start();
    EXPECT_EQ(PC::money, 4321u) << "the save after the folder was set aside reads back";
}

// A copy kept aside earlier is never replaced by a later one, whatever its kind.
TEST_F(OddFilesTest, SettingAsideNeverReplacesAnEarlierCopy) {
    std::filesystem::create_directory(file("playerV1.dat.unreadable"));
    write("playerV1.dat", {9, 9, 9});
    start();
    EXPECT_TRUE(std::filesystem::is_directory(file("playerV1.dat.unreadable")));
    EXPECT_EQ(bytesOf("playerV1.dat.unreadable-2"), (std::vector<uint8_t>{9, 9, 9}));
}

}  // namespace
