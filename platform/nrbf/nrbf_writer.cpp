/*
 * Turns a tree of ClassObjects into an MS-NRBF byte stream. The header, the library and the root
 * come first, with structs written inline, while each array is replaced by a reference and queued;
 * the queue is then emptied behind the root. The first object of a class carries the full member
 * list, and later ones point back to that record. The queue and the layout table hold pointers
 * into the caller's tree, which must stay unchanged until the write is done.
 */
#include "platform/nrbf/nrbf_writer.hpp"

#include <algorithm>
#include <deque>
#include <stdexcept>
#include <string>
#include <unordered_map>

namespace nrbf {
namespace {

class StreamWriter {
  public:
    explicit StreamWriter(std::string_view library) : library_(library) {}

    std::vector<uint8_t> write(const ClassObject& root) {
        // The root gets id 1 and the library id 2, so the first value that needs an id gets 3.
        const int32_t rootId = ++lastId_;
        libraryId_ = ++lastId_;
        writeHeader(rootId);
        byte(RecordType::BinaryLibrary);
        i32(libraryId_);
        lps(library_);
        writeClass(root, rootId);
        // Structs in a queued array may hold arrays themselves and add to the queue, so the loop
        // runs until it is empty.
        while (!queue_.empty()) {
            auto [id, value] = queue_.front();
            queue_.pop_front();
            writeQueued(id, *value);
        }
        byte(RecordType::MessageEnd);
        return std::move(out_);
    }

  private:
    void writeHeader(int32_t rootId) {
        byte(RecordType::SerializedStreamHeader);
        i32(rootId);
        // Our reader skips the -1; the 1 and 0 after it are the major and minor version it insists
        // on.
        i32(-1);
        i32(1);
        i32(0);
    }

    void writeClass(const ClassObject& object, int32_t id) {
        auto known = layouts_.find(object.className);
        if (known != layouts_.end()) {
            // Layouts are looked up by class name alone. An object with other members under the
            // same name would be read back with the wrong types, so it is refused.
            if (!sameLayout(*known->second.first, object)) {
                throw std::invalid_argument("nrbf writer: objects of class " + object.className +
                                            " differ in members");
            }
            byte(RecordType::ClassWithId);
            i32(id);
            i32(known->second.second);
        } else {
            // Entered before the members are written, so that a struct of the same class nested in
            // this one already finds the layout.
            layouts_.emplace(object.className, std::pair{&object, id});
            writeClassMetadata(object, id);
        }
        for (const Member& m : object.members) writeValue(m.value);
    }

    static bool sameLayout(const ClassObject& a, const ClassObject& b) {
        // Compares names and declared types in order, not values; a different number of members
        // also counts as unequal.
        return std::equal(
            a.members.begin(), a.members.end(), b.members.begin(), b.members.end(),
            [](const Member& x, const Member& y) { return x.name == y.name && x.type == y.type; });
    }

    void writeClassMetadata(const ClassObject& object, int32_t id) {
        byte(RecordType::ClassWithMembersAndTypes);
        i32(id);
        lps(object.className);
        i32(static_cast<int32_t>(object.members.size()));
        for (const Member& m : object.members) lps(m.name);
        // All type bytes come before any additional info, the order in which the reader takes
        // them.
        for (const Member& m : object.members)
            out_.push_back(static_cast<uint8_t>(m.type.binaryType));
        for (const Member& m : object.members) writeAdditionalInfo(m.type);
        i32(libraryId_);
    }

    void writeAdditionalInfo(const MemberType& type) {
        switch (type.binaryType) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                out_.push_back(static_cast<uint8_t>(type.primitive));
                break;
            case BinaryType::Class:
                lps(type.className);
                i32(libraryId_);
                break;
            case BinaryType::SystemClass:
                // A system class belongs to no declared library, so no library id follows.
                lps(type.className);
                break;
            default:
                break;
        }
    }

    void writeValue(const Value& value) {
        if (std::holds_alternative<Null>(value.v)) {
            byte(RecordType::ObjectNull);
        } else if (const auto* p = std::get_if<Primitive>(&value.v)) {
            // No record byte is written, so the reader relies on the member's declared type for
            // the size; p->type must agree with it.
            raw(p->bits, primitiveSize(p->type));
        } else if (const auto* s = std::get_if<std::string>(&value.v)) {
            byte(RecordType::BinaryObjectString);
            i32(++lastId_);
            lps(*s);
        } else if (const auto* c = std::get_if<ClassObject>(&value.v)) {
            // The counter is raised first and then negated: after id 4 comes -5. The negative id
            // marks an inline struct and cannot clash with that of a string or array.
            writeClass(*c, -++lastId_);
        } else if (std::holds_alternative<Reference>(value.v)) {
            throw std::invalid_argument("nrbf writer: references are not values");
        } else {
            // The id is fixed now, so the reference can be written before the array it names.
            const int32_t id = ++lastId_;
            byte(RecordType::MemberReference);
            i32(id);
            queue_.emplace_back(id, &value);
        }
    }

    void writeQueued(int32_t id, const Value& value) {
        if (const auto* p = std::get_if<PrimitiveArray>(&value.v)) {
            byte(RecordType::ArraySinglePrimitive);
            i32(id);
            i32(static_cast<int32_t>(p->length()));
            out_.push_back(static_cast<uint8_t>(p->type));
            out_.insert(out_.end(), p->packed.begin(), p->packed.end());
        } else {
            writeClassArray(id, std::get<ClassArray>(value.v));
        }
    }

    void writeClassArray(int32_t id, const ClassArray& array) {
        byte(RecordType::BinaryArray);
        i32(id);
        out_.push_back(static_cast<uint8_t>(array.lengths.size() == 1 ? ArrayType::Single
                                                                      : ArrayType::Rectangular));
        i32(static_cast<int32_t>(array.lengths.size()));
        for (int32_t length : array.lengths) i32(length);
        out_.push_back(static_cast<uint8_t>(array.elementType.binaryType));
        writeAdditionalInfo(array.elementType);
        // The reader derives the number of elements from the lengths, so elements must hold
        // exactly their product: lengths 8 and 8 need 64.
        for (const Value& element : array.elements) {
            if (!std::holds_alternative<ClassObject>(element.v)) {
                throw std::invalid_argument("nrbf writer: an array of structs holds only structs");
            }
            writeValue(element);
        }
    }

    void byte(RecordType record) { out_.push_back(static_cast<uint8_t>(record)); }

    void raw(uint64_t bits, size_t size) {
        for (size_t i = 0; i < size; ++i) out_.push_back(static_cast<uint8_t>(bits >> (8 * i)));
    }

    void i32(int32_t value) { raw(static_cast<uint32_t>(value), 4); }

    // Length-prefixed string: UTF-8 byte count as a 7-bit varint, then the bytes.
    void lps(std::string_view s) {
        size_t n = s.size();
        while (n >= 0x80) {
            // The cast keeps the low eight bits, seven of length plus the continuation bit: 300
            // gives 0xAC, then 300 >> 7 = 2 as the last byte.
            out_.push_back(static_cast<uint8_t>(n | 0x80));
            n >>= 7;
        }
        out_.push_back(static_cast<uint8_t>(n));
        out_.insert(out_.end(), s.begin(), s.end());
    }

    std::string library_;
    std::vector<uint8_t> out_;
    // One counter serves the library, objects, strings and arrays, so no number is given out
    // twice, even with its sign dropped.
    int32_t lastId_ = 0;
    int32_t libraryId_ = 0;
    // Per class: the object whose record carries the layout, and that record's id.
    std::unordered_map<std::string, std::pair<const ClassObject*, int32_t>> layouts_;
    // First in, first out, so arrays follow in the order of their references.
    std::deque<std::pair<int32_t, const Value*>> queue_;
};

}  // namespace

std::vector<uint8_t> writeStream(const ClassObject& root, std::string_view library) {
    return StreamWriter(library).write(root);
}

}  // namespace nrbf
