#pragma once
// Reads an MS-NRBF stream into a Document without trusting it: no type is made
// from a name in the file, nesting is walked with an explicit stack of bounded
// depth, every count and length is checked against the limits and against the
// bytes left before anything is allocated, strings must be strict UTF-8, member
// names and ids may not repeat, every reference must resolve to an object of the
// kind its member declares, the header must be version 1.0 and the stream must
// end with MessageEnd and nothing after it.
//
// Only the records a binary formatter writes for classes of primitives, strings,
// structs, enums, primitive arrays and arrays of structs are accepted.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/nrbf/nrbf_value.hpp"

namespace nrbf {

struct ReadLimits {
    size_t maxBytes = 1 << 24;        // the whole stream
    size_t maxValues = 1 << 17;       // member values and array elements, in all
    size_t maxArrayLength = 1 << 16;  // elements of one array
    size_t maxDepth = 16;             // class records nested inside one another
    size_t maxStringBytes = 1 << 16;  // one string or name
    size_t maxMembers = 256;          // members of one class
    size_t maxRank = 8;               // dimensions of one array
};

struct ReadResult {
    std::optional<Document> document;
    std::string error;  // one line, with the byte offset, when document is empty
};

ReadResult readStream(std::span<const uint8_t> bytes, const ReadLimits& limits = {});

// The class name of the stream's root object, read from the stream's head alone, so
// that a stream damaged further on still tells what it holds; nothing when the head
// does not read.
std::optional<std::string> rootClassName(std::span<const uint8_t> bytes,
                                         const ReadLimits& limits = {});

// A name taken from a file, fit for a one-line message: control characters as
// \xNN and at most 64 bytes.
std::string printable(std::string_view name);

}  // namespace nrbf
