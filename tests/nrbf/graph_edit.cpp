/*
 * Turns encoded saves into object graphs that tests can edit and write back, and finds and
 * overwrites raw bytes for damage a graph cannot express. graphOf parses a stream and copies its
 * root through the two toGraph overloads, which call each other to put the target in place of each
 * reference. progressWithout edits such a copy of the sample progress record.
 */
#include "graph_edit.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "platform/nrbf/nrbf_reader.hpp"
#include "profile/save_records.hpp"
#include "sample_records.hpp"

namespace {

nrbf::Value toGraph(const nrbf::Document& doc, const nrbf::Value& value);

nrbf::ClassObject toGraph(const nrbf::Document& doc, const nrbf::ClassObject& object) {
    nrbf::ClassObject copy{object.className, {}};
    for (const nrbf::Member& m : object.members)
        copy.members.push_back({m.name, m.type, toGraph(doc, m.value)});
    return copy;
}

// An object referenced twice is copied twice, so editing one copy leaves the other alone. The
// graph must have no cycles, or the recursion would not end.
nrbf::Value toGraph(const nrbf::Document& doc, const nrbf::Value& value) {
    const nrbf::Value& target = *doc.resolve(value);
    if (const auto* object = std::get_if<nrbf::ClassObject>(&target.v))
        return {toGraph(doc, *object)};
    if (const auto* array = std::get_if<nrbf::ClassArray>(&target.v)) {
        nrbf::ClassArray copy{array->elementType, array->lengths, {}};
        for (const nrbf::Value& e : array->elements) copy.elements.push_back(toGraph(doc, e));
        return {std::move(copy)};
    }
    return target;
}

}  // namespace

nrbf::ClassObject graphOf(std::span<const uint8_t> bytes) {
    nrbf::ReadResult read = nrbf::readStream(bytes);
    if (!read.document) throw std::runtime_error("graphOf needs a valid stream: " + read.error);
    return toGraph(*read.document, read.document->root());
}

nrbf::Member& memberOf(nrbf::ClassObject& object, std::string_view name) {
    for (nrbf::Member& m : object.members) {
        if (m.name == name) return m;
    }
    throw std::runtime_error("no member " + std::string(name));
}

Bytes bytesOf(std::string_view text) {
    return {text.begin(), text.end()};
}

Bytes le32(int32_t value) {
    const auto v = static_cast<uint32_t>(value);
    return {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
}

// A missing pattern fails the test without stopping it; the result is then 0.
size_t find(const Bytes& haystack, const Bytes& pattern) {
    auto it = std::search(haystack.begin(), haystack.end(), pattern.begin(), pattern.end());
    EXPECT_NE(it, haystack.end()) << "pattern not in the encoding";
    return it == haystack.end() ? 0 : size_t(it - haystack.begin());
}

// Overwrites without inserting, so the new bytes must fit before the end.
void patch(Bytes& bytes, size_t at, const Bytes& with) {
    std::copy(with.begin(), with.end(), bytes.begin() + at);
}

// A name the record does not have is ignored, and an empty list gives the full record.
nrbf::ClassObject progressWithout(const std::vector<std::string_view>& members) {
    nrbf::ClassObject root = graphOf(encode(sampleProgress()));
    for (std::string_view name : members)
        std::erase_if(root.members, [&](auto& m) { return m.name == name; });
    return root;
}
