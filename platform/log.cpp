/*
 * Sends each debug line to standard error, unless silenced, and to a log file when one is open,
 * with one mutex around the shared sink so that lines logged from different threads stay whole.
 */
#include "platform/log.hpp"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <mutex>

namespace debuglog {
namespace {

// Lines come from the main thread and from the save writer's.
struct Sink {
    std::mutex mutex;
    std::ofstream file;
    bool quiet = false;
};

Sink& sink() {
    static Sink s;
    return s;
}

}  // namespace

void line(std::string_view text) {
    Sink& s = sink();
    std::lock_guard lock(s.mutex);
    if (!s.quiet) std::cerr << text << '\n';
    if (s.file.is_open()) {
        s.file << text << '\n';
        s.file.flush();
    }
}

void setFile(const std::string& path) {
    Sink& s = sink();
    std::lock_guard lock(s.mutex);
    // Opening a stream that is already open fails, so the earlier file is closed first.
    if (s.file.is_open()) s.file.close();
    if (!path.empty()) s.file.open(path, std::ios::app);
}

void setQuiet(bool quiet) {
    Sink& s = sink();
    std::lock_guard lock(s.mutex);
    s.quiet = quiet;
}

}  // namespace debuglog
