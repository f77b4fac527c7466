/*
 * Gets a data file's path ready to be read and moves what cannot be read out of the way.
 * readyToLoad settles pending saves and leftovers first, then answers whether a regular file is
 * there; anything else goes through setAside, which takes its new name from setAsideName. No state
 * is kept here: free names are found by probing the disk each time.
 */
#include "platform/damaged_file.hpp"

#include <filesystem>
#include <system_error>

#include "platform/log.hpp"
#include "platform/save_writer.hpp"
#include "platform/storage.hpp"

namespace damagedfile {
namespace {
// Enough for years of damaged files; beyond it the oldest name is reused.
constexpr int kMaxSetAsideCopies = 1000;

// symlink_status does not follow a link, so a link is reported as such and not as its target. With
// the error code a failed query does not throw; it ends in the default case.
std::string kindOf(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    switch (fs::symlink_status(path, ec).type()) {
        case fs::file_type::directory:
            return "it is a folder";
        case fs::file_type::symlink:
            return "it is a link to nothing readable";
        case fs::file_type::fifo:
            return "it is a pipe";
        case fs::file_type::socket:
            return "it is a socket";
        case fs::file_type::block:
        case fs::file_type::character:
            return "it is a device";
        default:
            return "it is of an unknown kind";
    }
}
}  // namespace

std::string setAsideName(const std::string& path) {
    const std::string base = path + ".unreadable";
    if (!storage::occupied(base)) return base;
    // The bare name counts as the first copy, so numbering starts at 2 and the last name tried
    // ends in -999. If that is taken too, the bare name is returned although occupied, and the
    // rename replaces the file there.
    for (int n = 2; n < kMaxSetAsideCopies; ++n) {
        std::string candidate = base + "-" + std::to_string(n);
        if (!storage::occupied(candidate)) return candidate;
    }
    return base;
}

bool readyToLoad(const std::string& path) {
    // A save still waiting or being written would be missed by the read, and
    // its temporary file taken for the remains of an interrupted one.
    savewriter::waitForSaves();
    storage::removeLeftoverTemporary(path);
    if (storage::exists(path)) return true;
    // The answer is false even if the move fails, so the caller must not read the path in either
    // case.
    if (storage::occupied(path)) setAside(path, kindOf(path) + ", not a file");
    return false;
}

std::optional<std::string> setAside(const std::string& path, const std::string& reason) {
    const std::string target = setAsideName(path);
    std::error_code ec;
    std::filesystem::rename(path, target, ec);
    if (ec) {
        debuglog::line("save: " + path + " cannot be read (" + reason + ") nor moved aside (" +
                       ec.message() + "); starting from defaults");
        return std::nullopt;
    }
    debuglog::line("save: " + path + " cannot be read (" + reason + "); kept as " + target +
                   ", starting from defaults");
    return target;
}

}  // namespace damagedfile
