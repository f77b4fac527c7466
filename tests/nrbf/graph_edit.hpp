#pragma once
// Test helpers: turn a valid encoding back into a graph the writer takes, so a
// test can change one thing in a record's structure and write it again, and find
// or patch byte patterns in an encoding; and the sample progress record as the
// older versions, which lacked some of its members, wrote it.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/nrbf/nrbf_value.hpp"

using Bytes = std::vector<uint8_t>;

// Reads `bytes` (which must be valid) and follows every reference.
nrbf::ClassObject graphOf(std::span<const uint8_t> bytes);
nrbf::Member& memberOf(nrbf::ClassObject& object, std::string_view name);

Bytes bytesOf(std::string_view text);
Bytes le32(int32_t value);
// Offset of the first occurrence of `pattern`; fails the test when absent.
size_t find(const Bytes& haystack, const Bytes& pattern);
void patch(Bytes& bytes, size_t at, const Bytes& with);

// The members each later version of the progress record added, as a group.
inline const std::vector<std::string_view> kLevelMembers{"PlayerLevel", "CurrentExp",
                                                         "MaxExpThisLevel"};
inline const std::vector<std::string_view> kStatisticsMembers{
    "TotalStats", "EasyStats", "MediumStats", "HardStats", "ExpertStats", "CurrentDifficulty"};

// The graph of sampleProgress() without `members`.
nrbf::ClassObject progressWithout(const std::vector<std::string_view>& members);
