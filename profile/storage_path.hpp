#pragma once
// A file in the storage folder whose full path is built the first time it is
// read, so the folder in force then (chosen on the command line, by the
// environment or by a test) is the one used. Reads like a string.

#include <optional>
#include <string>
#include <utility>

#include "platform/storage.hpp"

class StoragePath {
  public:
    explicit StoragePath(std::string fileName) : fileName_(std::move(fileName)) {}

    const std::string& str() const {
        if (!full_) full_ = storage::join(storage::folder(), fileName_);
        return *full_;
    }
    operator const std::string&() const { return str(); }

    // Points the path at a file of the caller's choice.
    StoragePath& operator=(std::string fullPath) {
        full_ = std::move(fullPath);
        return *this;
    }
    // Forgets the built path; the next read builds it again from the folder.
    void rebuildOnNextUse() { full_.reset(); }

  private:
    std::string fileName_;
    mutable std::optional<std::string> full_;
};
