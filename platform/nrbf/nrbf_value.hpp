#pragma once
// The object graph the serializer writes and the reader returns: class instances
// with named, typed members, primitive arrays and arrays of class instances.
//
// Writing, a ClassObject held in a member or an array element is a value type
// (struct or enum) and is written inline; arrays are written by reference after
// the root. Reading, strings and arrays appear as References into the Document,
// inline class records as ClassObjects.

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "platform/nrbf/nrbf_format.hpp"

namespace nrbf {

// The declared type of a member or of an array's elements. `primitive` is set for
// Primitive and PrimitiveArray, `className` for Class (e.g. "BoardCell[,]").
struct MemberType {
    BinaryType binaryType = BinaryType::Primitive;
    PrimitiveType primitive = PrimitiveType::Int32;
    std::string className;

    static MemberType ofPrimitive(PrimitiveType t) { return {BinaryType::Primitive, t, {}}; }
    static MemberType ofString() { return {BinaryType::String, PrimitiveType::Int32, {}}; }
    static MemberType ofPrimitiveArray(PrimitiveType t) {
        return {BinaryType::PrimitiveArray, t, {}};
    }
    static MemberType ofClass(std::string name) {
        return {BinaryType::Class, PrimitiveType::Int32, std::move(name)};
    }
    bool operator==(const MemberType&) const = default;
};

struct Null {
    bool operator==(const Null&) const = default;
};

// A primitive value: its little-endian bytes in the low end of `bits`.
struct Primitive {
    PrimitiveType type = PrimitiveType::Int32;
    uint64_t bits = 0;
    bool operator==(const Primitive&) const = default;
};

struct Reference {
    int32_t id = 0;
    bool operator==(const Reference&) const = default;
};

struct Member;

struct ClassObject {
    std::string className;
    std::vector<Member> members;

    // The member of that name, or nullptr.
    const Member* find(std::string_view name) const;
};

struct PrimitiveArray {
    PrimitiveType type = PrimitiveType::Int32;
    std::vector<uint8_t> packed;  // the elements, little-endian, back to back

    size_t length() const;
};

struct Value;

// Elements in row-major order (last index fastest), lengths.size() is the rank.
struct ClassArray {
    MemberType elementType;
    std::vector<int32_t> lengths;
    std::vector<Value> elements;
};

struct Value {
    std::variant<Null, Primitive, std::string, Reference, ClassObject, PrimitiveArray, ClassArray>
        v;
};

struct Member {
    std::string name;
    MemberType type;
    Value value;
};

// A decoded stream: every object that has an id of its own (strings and arrays
// and class objects written by reference), with the root among them.
struct Document {
    int32_t rootId = 0;
    std::map<int32_t, Value> objects;
    std::vector<std::string> libraries;

    const ClassObject& root() const;
    // The object `value` stands for: itself, or the target of a reference
    // (nullptr when it is a reference that does not resolve).
    const Value* resolve(const Value& value) const;
};

}  // namespace nrbf
