#include "platform/log.hpp"

#include <cstdio>
#include <fstream>
#include <iostream>

namespace debuglog {
namespace {

struct Sink {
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
    if (!s.quiet) std::cerr << text << '\n';
    if (s.file.is_open()) {
        s.file << text << '\n';
        s.file.flush();
    }
}

void setFile(const std::string& path) {
    Sink& s = sink();
    if (s.file.is_open()) s.file.close();
    if (!path.empty()) s.file.open(path, std::ios::app);
}

void setQuiet(bool quiet) { sink().quiet = quiet; }

}  // namespace debuglog
