/*
 * Masks a byte buffer in place, leaving its length unchanged.
 */
#include "profile/save_file.hpp"

namespace savefile {

void applyMask(std::vector<uint8_t>& bytes, uint8_t key) {
    for (auto& b : bytes) b = static_cast<uint8_t>(b ^ key);
}

}  // namespace savefile
