// The exact bytes of a small graph that uses every kind of member the save
// records use, checked by hand against the format: ids from one counter, structs
// and enums inline with negative ids, the second enum value pointing back to the
// first one's metadata, arrays after the root in the order met.

#include "platform/nrbf/nrbf_writer.hpp"

#include <gtest/gtest.h>

#include "graph_edit.hpp"
#include "platform/nrbf/nrbf_reader.hpp"

namespace {

using nrbf::MemberType;
using nrbf::PrimitiveType;

// An enum is modelled as an object with one Int32 field, value__. The cast to uint32_t keeps a
// negative value within its 32 bits instead of extending the sign over the upper half.
nrbf::ClassObject enumValue(int32_t v) {
    return {"E",
            {{"value__",
              MemberType::ofPrimitive(PrimitiveType::Int32),
              {nrbf::Primitive{PrimitiveType::Int32, uint32_t(v)}}}}};
}

// The expected bytes below are written out for this exact graph, so a change here must be repeated
// there. The two E members and the two C elements are there to show the second object of a class
// reusing the metadata of the first, and the two-byte string shows that lengths count bytes, not
// characters.
nrbf::ClassObject smallGraph() {
    // The length 2 must match the number of elements the loop adds.
    nrbf::ClassArray cells{MemberType::ofClass("C"), {2}, {}};
    for (uint64_t v : {9, 10}) {
        cells.elements.push_back(
            {nrbf::ClassObject{"C",
                               {{"v",
                                 MemberType::ofPrimitive(PrimitiveType::Byte),
                                 {nrbf::Primitive{PrimitiveType::Byte, v}}}}}});
    }
    return {"R",
            {{"a",
              MemberType::ofPrimitive(PrimitiveType::Int32),
              {nrbf::Primitive{PrimitiveType::Int32, 5}}},
             {"s", MemberType::ofString(), {std::string("\xC3\xA9")}},
             {"n", MemberType::ofString(), {nrbf::Null{}}},
             {"e", MemberType::ofClass("E"), {enumValue(2)}},
             {"f", MemberType::ofClass("E"), {enumValue(3)}},
             {"arr",
              MemberType::ofPrimitiveArray(PrimitiveType::Int32),
              {nrbf::PrimitiveArray{PrimitiveType::Int32, {1, 0, 0, 0, 2, 0, 0, 0}}}},
             {"cells", MemberType::ofClass("C[]"), {std::move(cells)}}}};
}

// The ids follow one counter: root 1, library 2, string 3, then e and f take 4 and 5, the arrays 6
// and 7, and the cells 8 and 9. Inline structs and enums store theirs negated, so FC FF FF FF is
// -4 and F7 FF FF FF is -9. The null member takes no id.
TEST(NrbfWriter, WritesTheLayoutOfABinaryFormatter) {
    // clang-format off
    const Bytes expected = {
        0x00, 1,0,0,0, 0xFF,0xFF,0xFF,0xFF, 1,0,0,0, 0,0,0,0,           // header: root 1, version 1.0
        0x0C, 2,0,0,0, 1,'L',                                           // library 2
        0x05, 1,0,0,0, 1,'R', 7,0,0,0,                                  // root class, 7 members
        1,'a', 1,'s', 1,'n', 1,'e', 1,'f', 3,'a','r','r', 5,'c','e','l','l','s',
        0, 1, 1, 4, 4, 7, 4,                                            // binary types
        8, 1,'E',2,0,0,0, 1,'E',2,0,0,0, 8, 3,'C','[',']',2,0,0,0,      // additional infos
        2,0,0,0,                                                        // library of R
        5,0,0,0,                                                        // a
        0x06, 3,0,0,0, 2,0xC3,0xA9,                                     // s, string id 3
        0x0A,                                                           // n
        0x05, 0xFC,0xFF,0xFF,0xFF, 1,'E', 1,0,0,0, 7,'v','a','l','u','e','_','_', 0, 8, 2,0,0,0, 2,0,0,0,
        0x01, 0xFB,0xFF,0xFF,0xFF, 0xFC,0xFF,0xFF,0xFF, 3,0,0,0,        // f reuses E's metadata
        0x09, 6,0,0,0,                                                  // arr
        0x09, 7,0,0,0,                                                  // cells
        0x0F, 6,0,0,0, 2,0,0,0, 8, 1,0,0,0, 2,0,0,0,
        0x07, 7,0,0,0, 0, 1,0,0,0, 2,0,0,0, 4, 1,'C', 2,0,0,0,
        0x05, 0xF8,0xFF,0xFF,0xFF, 1,'C', 1,0,0,0, 1,'v', 0, 2, 2,0,0,0, 9,
        0x01, 0xF7,0xFF,0xFF,0xFF, 0xF8,0xFF,0xFF,0xFF, 10,
        0x0B,
    };
    // clang-format on
    EXPECT_EQ(nrbf::writeStream(smallGraph(), "L"), expected);
}

TEST(NrbfWriter, LengthPrefixesAreSevenBitVarints) {
    // 130 is too large for one seven-bit group: its low bits, 2, are written with the continuation
    // bit as 82, then 01 follows, and 2 + 1 * 128 = 130.
    const std::string name(130, 'x');
    nrbf::ClassObject root{"R", {{"s", MemberType::ofString(), {name}}}};
    const Bytes bytes = nrbf::writeStream(root, "L");
    // The explicit length 7 is needed because the literal contains zero bytes, which would
    // otherwise end it after 03.
    const std::string stringRecord = std::string("\x06\x03\x00\x00\x00\x82\x01", 7) + name;
    // The check is the EXPECT inside find, which reports a missing record; the offset itself is
    // not used.
    EXPECT_NO_FATAL_FAILURE(find(bytes, bytesOf(stringRecord)));
    ASSERT_TRUE(nrbf::readStream(bytes).document);
}

TEST(NrbfWriter, WhatItWritesReadsBackAsTheSameGraph) {
    const Bytes bytes = nrbf::writeStream(smallGraph(), "L");
    // Comparing the two encodings covers names, types, values and order at once. graphOf has to
    // replace the references first, since the writer refuses them.
    EXPECT_EQ(nrbf::writeStream(graphOf(bytes), "L"), bytes);
}

TEST(NrbfWriter, RefusesGraphsItCannotWriteFaithfully) {
    nrbf::ClassObject withReference{"R", {{"s", MemberType::ofString(), {nrbf::Reference{3}}}}};
    EXPECT_THROW(nrbf::writeStream(withReference, "L"), std::invalid_argument);
    // The array has the right length, but its one element is null, which the writer does not
    // accept in a class array.
    nrbf::ClassArray holes{MemberType::ofClass("C"), {1}, {{nrbf::Null{}}}};
    nrbf::ClassObject withHoles{"R", {{"c", MemberType::ofClass("C[]"), {std::move(holes)}}}};
    EXPECT_THROW(nrbf::writeStream(withHoles, "L"), std::invalid_argument);
    nrbf::ClassObject mixed = smallGraph();
    // The second E now has no members while the first has value__, so a record pointing back to
    // the first one's metadata would describe it wrongly.
    memberOf(mixed, "f").value = {nrbf::ClassObject{"E", {}}};
    EXPECT_THROW(nrbf::writeStream(mixed, "L"), std::invalid_argument);
}

}  // namespace
