// The progress file decoder on arbitrary bytes.
#include "fuzz/fuzz_check.hpp"
#include "profile/save_records.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    checkDecoder(std::span<const uint8_t>(data, size), decodePlayerSaveData);
    return 0;
}
