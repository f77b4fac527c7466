#pragma once
// The readers of the data folder's files are fuzzed through the folder itself:
// each input becomes the file, alone in a private folder that the storage points
// at. The folder is on a memory file system where there is one, as every save is
// flushed to disk and a run saves thousands of times.

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>

#include "fuzz/fuzz_check.hpp"
#include "platform/log.hpp"
#include "platform/storage.hpp"

class FuzzDataFolder {
  public:
    FuzzDataFolder() {
        std::error_code ec;
        const std::filesystem::path memory = "/dev/shm";
        const std::filesystem::path base = std::filesystem::is_directory(memory, ec)
                                               ? memory
                                               : std::filesystem::temp_directory_path();
        std::string pattern = (base / "checkers-fuzz-XXXXXX").string();
        expect(mkdtemp(pattern.data()) != nullptr, "a private data folder can be made");
        path_ = pattern;
        storage::overrideFolder(path_);
        debuglog::setQuiet(true);
    }
    ~FuzzDataFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    FuzzDataFolder(const FuzzDataFolder&) = delete;
    FuzzDataFolder& operator=(const FuzzDataFolder&) = delete;

    // Empties the folder and writes the bytes as the file `name` ("/preferences.json").
    std::string holdOnly(const char* name, std::span<const uint8_t> bytes) const {
        for (const auto& entry : std::filesystem::directory_iterator(path_))
            std::filesystem::remove_all(entry.path());
        const std::string file = storage::join(path_, name);
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return file;
    }

    // A file that was not read is kept byte for byte under another name.
    bool keptAside(const std::string& file, std::span<const uint8_t> bytes) const {
        for (const auto& entry : std::filesystem::directory_iterator(path_)) {
            if (entry.path() == file) continue;
            const auto kept = storage::readAll(entry.path().string());
            if (kept && std::equal(kept->begin(), kept->end(), bytes.begin(), bytes.end()))
                return true;
        }
        return false;
    }

  private:
    std::string path_;
};
