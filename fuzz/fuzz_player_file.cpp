// The player file decoders, current and first version, on arbitrary bytes.
#include "fuzz/fuzz_check.hpp"
#include "profile/save_records.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    checkDecoder(bytes, decodePlayerDataV1);
    checkDecoder(bytes, decodePlayerData);
    return 0;
}
