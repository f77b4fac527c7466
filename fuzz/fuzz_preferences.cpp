// The preferences file, whatever it holds: loading never throws; a file that is
// not read leaves the defaults and is kept aside whole; what was read is saved
// and read back to the same values.
#include <algorithm>

#include "fuzz/fuzz_data_folder.hpp"
#include "profile/preferences.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const FuzzDataFolder folder;
    const std::span<const uint8_t> bytes(data, size);
    const std::string file = folder.holdOnly(Preferences::kFileName, bytes);
    if (!Preferences::Load()) {
        expect(Preferences::gameSpeed == GameSpeed::Normal && Preferences::lastMoveMarker,
               "a file not read leaves the defaults");
        expect(folder.keptAside(file, bytes), "a file not read is kept aside whole");
        return 0;
    }
    const GameSpeed speed = Preferences::gameSpeed;
    const bool marker = Preferences::lastMoveMarker;
    expect(std::find(kGameSpeeds.begin(), kGameSpeeds.end(), speed) != kGameSpeeds.end(),
           "the speed read is one of the game's");
    Preferences::Save();
    expect(Preferences::Load(), "saved preferences read");
    expect(Preferences::gameSpeed == speed && Preferences::lastMoveMarker == marker,
           "saved preferences read back to the same values");
    return 0;
}
