#pragma once
// The player file's byte mask, shared by the profile that writes the file and the
// tool that reads it. Setting aside a file that cannot be decoded is the data
// folder's own (platform/damaged_file.hpp).

#include <cstdint>
#include <vector>

namespace savefile {

// Every byte xor-ed with key; applying it twice gives the bytes back.
void applyMask(std::vector<uint8_t>& bytes, uint8_t key);

}  // namespace savefile
