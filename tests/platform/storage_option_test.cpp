// The --data-dir option: taken out of the arguments, and wins over the default.

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/log.hpp"
#include "platform/storage.hpp"

namespace {

struct OptionCase {
    // "@" stands for the chosen folder, whose full path is known only at run time.
    std::vector<std::string> args;
    bool ok;
    std::string folder;  // empty: unchanged
    // What must be left of the arguments. The option is taken out even when its value is missing.
    std::vector<std::string> rest;
};

class DataDirOptionTest : public ::testing::TestWithParam<OptionCase> {
  protected:
    void SetUp() override { debuglog::setQuiet(true); }
    void TearDown() override {
        storage::overrideFolder("");
        debuglog::setQuiet(false);
    }
};

TEST_P(DataDirOptionTest, TakesTheOptionOutAndPointsTheFolderThere) {
    const OptionCase& c = GetParam();
    const std::string base = ::testing::TempDir() + "checkers-option";
    // A known starting folder, so that a case that changes nothing can be told from one that does.
    storage::overrideFolder(base + "/before");
    std::vector<std::string> args;
    // Puts the real path in for "@", both as a separate argument and after the equals sign; other
    // arguments pass through as they are.
    for (const auto& a : c.args)
        args.push_back(a == "@"              ? base + "/chosen"
                       : a == "--data-dir=@" ? "--data-dir=" + base + "/chosen"
                                             : a);
    EXPECT_EQ(storage::applyDataDirOption(args), c.ok);
    EXPECT_EQ(args, c.rest);
    EXPECT_EQ(storage::folder(), base + (c.folder.empty() ? "/before" : c.folder));
}

// Both spellings, no option at all, and each spelling without a value. The last two fail and leave
// the folder at "/before".
INSTANTIATE_TEST_SUITE_P(
    Arguments, DataDirOptionTest,
    ::testing::Values(OptionCase{{"checkers", "--data-dir", "@", "--tour", "x"},
                                 true,
                                 "/chosen",
                                 {"checkers", "--tour", "x"}},
                      OptionCase{{"checkers", "--data-dir=@"}, true, "/chosen", {"checkers"}},
                      OptionCase{
                          {"checkers", "--tour", "x"}, true, "", {"checkers", "--tour", "x"}},
                      OptionCase{{"checkers", "--data-dir"}, false, "", {"checkers"}},
                      OptionCase{{"checkers", "--data-dir="}, false, "", {"checkers"}}));

// The backend's folder (SDL's pref path) stands behind the option and the
// environment variable.
TEST(StorageFolderTest, TheOptionAndTheEnvironmentComeBeforeThePlatformDefault) {
    const char* saved = std::getenv("CHECKERS_DATA_DIR");
    // Copied at once, since changing the environment may invalidate what getenv returned. From
    // here on, saved serves only to tell an unset variable from an empty one.
    const std::string savedValue = saved ? saved : "";
    const std::string base = ::testing::TempDir() + "checkers-precedence";
    storage::setPlatformDefault(base + "/platform");
    // A value set outside the test would win over the platform default checked next.
    unsetenv("CHECKERS_DATA_DIR");
    EXPECT_EQ(storage::folder(), base + "/platform");
    setenv("CHECKERS_DATA_DIR", (base + "/env").c_str(), 1);
    EXPECT_EQ(storage::folder(), base + "/env");
    // The environment variable is still set here, so this shows the option winning over it.
    storage::overrideFolder(base + "/option");
    EXPECT_EQ(storage::folder(), base + "/option");

    // The override and the default are shared by the whole process, so they are emptied for the
    // tests that follow.
    storage::overrideFolder("");
    storage::setPlatformDefault("");
    if (saved)
        setenv("CHECKERS_DATA_DIR", savedValue.c_str(), 1);
    else
        unsetenv("CHECKERS_DATA_DIR");
}

}  // namespace
