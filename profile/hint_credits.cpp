/*
 * Keeps one static count in step with a small versioned JSON file: starting a match resets and
 * writes it, and loading takes over the stored number.
 */
#include "profile/hint_credits.hpp"

#include "platform/json_file.hpp"
#include "platform/storage.hpp"

namespace {
constexpr int kFileVersion = 1;
}  // namespace

int32_t HintCredits::hints = HintCredits::kPerMatch;

std::string HintCredits::filePath() {
    return storage::join(storage::folder(), kFileName);
}

void HintCredits::startMatch() {
    hints = kPerMatch;
    Save();
}

bool HintCredits::Load() {
    // Set before any reading, so a missing file, a wrong version or a field that throws leaves
    // this default standing.
    hints = kPerMatch;
    const std::string path = filePath();
    const std::optional<jsonfile::Json> file = jsonfile::read(path, kMaxFileBytes);
    if (!file) return false;
    try {
        jsonfile::checkVersion(*file, kFileVersion);
        hints = static_cast<int32_t>(jsonfile::integer(*file, "hints", 0, kMost));
    } catch (const jsonfile::Json::exception& e) {
        jsonfile::setAsideDamaged(path, jsonfile::reason(e));
        return false;
    }
    return true;
}

void HintCredits::Save() {
    jsonfile::write(filePath(), jsonfile::Json{{"version", kFileVersion}, {"hints", hints}});
}
