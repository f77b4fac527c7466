#include "profile/save_file.hpp"

#include <filesystem>
#include <system_error>

#include "platform/log.hpp"
#include "platform/storage.hpp"

namespace savefile {
namespace {
// Enough for years of damaged files; beyond it the oldest name is reused.
constexpr int kMaxSetAsideCopies = 1000;
}  // namespace

void applyMask(std::vector<uint8_t>& bytes, uint8_t key) {
    for (auto& b : bytes) b = static_cast<uint8_t>(b ^ key);
}

std::string setAsideName(const std::string& path) {
    const std::string base = path + ".unreadable";
    if (!storage::exists(base)) return base;
    for (int n = 2; n < kMaxSetAsideCopies; ++n) {
        std::string candidate = base + "-" + std::to_string(n);
        if (!storage::exists(candidate)) return candidate;
    }
    return base;
}

std::optional<std::string> setAside(const std::string& path, const std::string& reason) {
    const std::string target = setAsideName(path);
    std::error_code ec;
    std::filesystem::rename(path, target, ec);
    if (ec) {
        debuglog::line("save: " + path + " cannot be read (" + reason + ") nor moved aside (" + ec.message() +
                       "); starting from defaults");
        return std::nullopt;
    }
    debuglog::line("save: " + path + " cannot be read (" + reason + "); kept as " + target +
                   ", starting from defaults");
    return target;
}

}  // namespace savefile
