// The hints file, whatever it holds: loading never throws; a file that is not read
// leaves the match its one hint and is kept aside whole; a count that was read is
// one the game can hold, and is saved and read back the same.
#include "fuzz/fuzz_data_folder.hpp"
#include "profile/hint_credits.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const FuzzDataFolder folder;
    const std::span<const uint8_t> bytes(data, size);
    const std::string file = folder.holdOnly(HintCredits::kFileName, bytes);
    if (!HintCredits::Load()) {
        expect(HintCredits::hints == HintCredits::kPerMatch,
               "a file not read leaves the match its hint");
        expect(folder.keptAside(file, bytes), "a file not read is kept aside whole");
        return 0;
    }
    const int32_t hints = HintCredits::hints;
    expect(hints >= 0 && hints <= HintCredits::kMost, "the count read is one the game holds");
    HintCredits::Save();
    expect(HintCredits::Load(), "a saved count reads");
    expect(HintCredits::hints == hints, "a saved count reads back the same");
    return 0;
}
