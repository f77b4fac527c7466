#pragma once
// A private folder per test and a way to read what a test wrote to the debug log.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/log.hpp"
#include "temp_folder.hpp"

// Sends the debug log to a file of its own for the life of the object and keeps
// standard error quiet.
class LogCapture {
  public:
    LogCapture() : file_(folder_.file("log.txt")) {
        debuglog::setQuiet(true);
        debuglog::setFile(file_);
    }
    ~LogCapture() {
        debuglog::setFile("");
        debuglog::setQuiet(false);
    }
    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        std::ifstream in(file_);
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }

  private:
    TempFolder folder_;
    std::string file_;
};

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}
