/*
 * Resolves the data folder, then reads, replaces and removes files in it. An override beats the
 * environment, which beats the platform's default; the choice is made afresh at each folder()
 * call, so a change affects later calls only. A replaced or removed file is announced through the
 * commit hook, which a mutex guards because setting and calling may happen on different threads.
 */
#include "platform/storage.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <system_error>
#include <utility>

#include "platform/log.hpp"

namespace storage {
namespace {

std::string& overridden() {
    static std::string path;
    return path;
}

std::string& platformDefault() {
    static std::string path;
    return path;
}

// An environment variable that is set but empty counts as unset. The last resort is relative to
// the working directory.
std::string defaultFolder() {
    if (const char* env = std::getenv("CHECKERS_DATA_DIR"); env && *env) return env;
    if (!platformDefault().empty()) return platformDefault();
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return join(xdg, "checkers");
    if (const char* home = std::getenv("HOME"); home && *home)
        return join(join(home, ".local/share"), "checkers");
    return "checkers-data";
}

// The hook is set on the main thread and may be called on the save writer's.
struct Hook {
    std::mutex mutex;
    CommitHook call;
};

Hook& commitHook() {
    static Hook hook;
    return hook;
}

void committed(const std::string& path) {
    CommitHook call;
    {
        // Only the copy is made under the lock. A hook that itself writes a file or sets another
        // hook would otherwise lock the same mutex twice.
        std::lock_guard lock(commitHook().mutex);
        call = commitHook().call;
    }
    if (call) call(path);
}

// The root "/" keeps its one character; "data//" becomes "data".
std::string withoutTrailingSeparator(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// One write may take fewer bytes than offered: if 4 of 10 go out, the next starts at offset 4 with
// 6 left. Empty input succeeds at once.
bool writeAll(int fd, const std::vector<uint8_t>& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

std::string folder() {
    std::string dir =
        withoutTrailingSeparator(overridden().empty() ? defaultFolder() : overridden());
    std::error_code ec;
    // With an error code the call does not throw; the path is returned even if the folder could
    // not be made, and a later open then fails.
    std::filesystem::create_directories(dir, ec);
    return dir;
}

void overrideFolder(const std::string& path) {
    overridden() = path;
}

void setPlatformDefault(const std::string& path) {
    platformDefault() = path;
}

// Handles the first occurrence only and returns; without the option the arguments stay as they are
// and the result is true.
bool applyDataDirOption(std::vector<std::string>& args) {
    static const std::string option = "--data-dir";
    for (size_t i = 0; i < args.size(); ++i) {
        std::string value;
        size_t taken = 1;
        if (args[i] == option) {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                debuglog::line("storage: --data-dir needs a folder");
                args.erase(args.begin() + static_cast<std::ptrdiff_t>(i));
                return false;
            }
            value = args[i + 1];
            taken = 2;
        } else if (args[i].rfind(option + "=", 0) == 0) {
            // Skips the option's 10 characters and the equals sign, so "--data-dir=/tmp/x" yields
            // "/tmp/x".
            value = args[i].substr(option.size() + 1);
            if (value.empty()) {
                debuglog::line("storage: --data-dir needs a folder");
                args.erase(args.begin() + static_cast<std::ptrdiff_t>(i));
                return false;
            }
        } else {
            continue;
        }
        overrideFolder(value);
        args.erase(args.begin() + static_cast<std::ptrdiff_t>(i),
                   args.begin() + static_cast<std::ptrdiff_t>(i + taken));
        return true;
    }
    return true;
}

void startLogFile() {
    debuglog::setFile(join(folder(), "checkers.log"));
}

// With "/a/" and "/b" the result is "/a/b"; an empty folder gives the relative "b", and an empty
// name gives the bare folder.
std::string join(const std::string& dir, const std::string& name) {
    size_t start = name.find_first_not_of('/');
    std::string rest = start == std::string::npos ? std::string() : name.substr(start);
    if (dir.empty()) return rest;
    std::string base = withoutTrailingSeparator(dir);
    if (base == "/") return "/" + rest;
    return rest.empty() ? base : base + "/" + rest;
}

bool exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

bool occupied(const std::string& path) {
    std::error_code ec;
    // The link itself is examined, not its target, which is why a broken one still counts.
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

bool remove(const std::string& path) {
    std::error_code ec;
    const bool removed = std::filesystem::remove(path, ec);
    // A path where nothing was removed does not reach the hook.
    if (removed) committed(path);
    return removed;
}

std::optional<std::vector<uint8_t>> readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    // The extra parentheses keep this from being parsed as a function declaration.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    // Tells a read error from a normal end; an empty file gives an empty vector, not nullopt.
    if (in.bad()) return std::nullopt;
    return bytes;
}

std::string temporaryOf(const std::string& path) {
    return path + ".tmp";
}

void removeLeftoverTemporary(const std::string& path) {
    const std::string temp = temporaryOf(path);
    if (!exists(temp) || !remove(temp)) return;
    debuglog::line("storage: removed " + temp + ", left by a save that was interrupted");
}

bool writeAtomically(const std::string& path, const std::vector<uint8_t>& bytes) {
    const std::string temp = temporaryOf(path);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        debuglog::line("storage: cannot create " + temp);
        return false;
    }
    // The data must be on disk before the rename, or a crash could leave the new name on
    // incomplete contents.
    bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
    // Close comes first in the expression so that it runs even after a failed write.
    ok = (::close(fd) == 0) && ok;
    if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) {
        debuglog::line("storage: cannot write " + path);
        ::unlink(temp.c_str());
        return false;
    }
    // Make the rename itself durable.
    std::string dir = std::filesystem::path(path).parent_path().string();
    // A bare file name has no parent, hence ".". Failing to open or flush the folder does not fail
    // the save, since the target is already replaced.
    int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    committed(path);
    return true;
}

void setCommitHook(CommitHook hook) {
    std::lock_guard lock(commitHook().mutex);
    // A commit that copied the previous hook just before this may still call it afterwards.
    commitHook().call = std::move(hook);
}

}  // namespace storage
