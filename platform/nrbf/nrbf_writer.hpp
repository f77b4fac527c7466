#pragma once
// Writes an object graph as a .NET binary formatter does: header, the library,
// the root class record with its members, then every array it refers to in the
// order met (first in, first out), then the end record. Structs and enums take
// negative ids and are written inline; the first object of a class carries the
// member names and types, later ones point back to it. Every class belongs to
// the one library named.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/nrbf/nrbf_value.hpp"

namespace nrbf {

// Throws std::invalid_argument for a graph the format cannot hold as given:
// a Reference (writers hold values, not ids), a null element in an array of
// structs, or two objects of one class with different members (a later object
// is written with the first one's layout).
std::vector<uint8_t> writeStream(const ClassObject& root, std::string_view library);

}  // namespace nrbf
