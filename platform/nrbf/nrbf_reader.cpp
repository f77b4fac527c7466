/*
 * Decodes a serialized .NET stream into a Document, checking each byte count, id and type code
 * against the data and the given limits. Cursor hands out bounds-checked pieces of the input, and
 * StreamReader turns them into records. Top-level records put objects into the document's table; a
 * class record or class array also pushes a frame, and step fills one slot of the top frame at a
 * time until the stack is empty and the next top-level record can be read. References are
 * collected on the way and checked at the end. Faults travel as StreamError, which the two public
 * entry points turn into a result.
 */
#include "platform/nrbf/nrbf_reader.hpp"

#include <limits>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>

#include "platform/nrbf/utf8.hpp"

namespace nrbf {
namespace {

// Every fault in the stream ends the read; the message names the byte offset.
struct StreamError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A read position over bytes owned by the caller. pos_ moves forward after a successful need, so
// it never passes the end and remaining() cannot wrap below zero.
class Cursor {
  public:
    explicit Cursor(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    size_t offset() const { return pos_; }
    size_t remaining() const { return bytes_.size() - pos_; }

    // Reports the current position, which is already past any value just read. Callers that want
    // the start of a record save offset() first.
    [[noreturn]] void fail(const std::string& what) const {
        throw StreamError(what + " at byte " + std::to_string(pos_));
    }

    void need(size_t count, const char* what) const {
        // Compared with what is left rather than as pos_ + count, which could overflow for a huge
        // count.
        if (count > remaining()) fail(std::string("stream ends inside ") + what);
    }

    uint8_t u8(const char* what) {
        need(1, what);
        return bytes_[pos_++];
    }

    // Assembles a little-endian value of up to 8 bytes whatever the host's byte order: the bytes
    // 2C 01 give 0x2C | 0x01 << 8 = 300.
    uint64_t raw(size_t size, const char* what) {
        need(size, what);
        uint64_t bits = 0;
        for (size_t i = 0; i < size; ++i) bits |= uint64_t(bytes_[pos_ + i]) << (8 * i);
        pos_ += size;
        return bits;
    }

    int32_t i32(const char* what) {
        return static_cast<int32_t>(static_cast<uint32_t>(raw(4, what)));
    }

    // Returns a view of the input, not a copy, so it is valid as long as the caller's bytes are.
    std::span<const uint8_t> take(size_t count, const char* what) {
        need(count, what);
        auto span = bytes_.subspan(pos_, count);
        pos_ += count;
        return span;
    }

    // Length-prefixed string: a 7-bit varint byte count (at most 5 bytes, below
    // 2^31), then that many bytes of strict UTF-8.
    std::string lps(size_t maxBytes, const char* what) {
        uint32_t length = 0;
        // Each byte gives seven bits, lowest first, and its top bit says that another follows. AC
        // 02 reads as 44 + (2 << 7) = 300.
        for (int shift = 0;; shift += 7) {
            if (shift > 28) fail(std::string("overlong length of ") + what);
            const uint8_t b = u8(what);
            length |= uint32_t(b & 0x7F) << shift;
            if (!(b & 0x80)) break;
        }
        // Refused before the text is taken and copied, so the limit bounds the allocation.
        if (length > maxBytes)
            fail(std::string("length ") + std::to_string(length) + " too large for " + what);
        auto bytes = take(length, what);
        std::string text(bytes.begin(), bytes.end());
        if (!isValidUtf8(text)) fail(std::string("invalid UTF-8 in ") + what);
        return text;
    }

  private:
    std::span<const uint8_t> bytes_;
    size_t pos_ = 0;
};

// The member layout of a class, as its first record in the stream gives it.
struct ClassInfo {
    std::string className;
    std::vector<std::string> names;
    // Runs parallel to names: types[i] belongs to names[i].
    std::vector<MemberType> types;
};

// A value being filled: the members of a class record or the elements of an array.
struct Frame {
    // One of object and array is set and the other is null; step tells the two kinds of frame
    // apart by testing object.
    ClassObject* object = nullptr;
    ClassArray* array = nullptr;
    // Index of the next slot to fill; the frame is finished when it equals the number of slots.
    size_t next = 0;
};

// A reference seen in a slot of that declared type, checked once all is read.
struct PendingReference {
    int32_t id;
    MemberType expected;
    // Where the reference record starts, kept for the error message.
    size_t offset;
};

// Keeps its own stack of open objects instead of recursing, so nesting in the data uses heap
// memory bounded by maxDepth rather than the call stack. An instance is good for one pass, as the
// ids, counts and position are not reset.
class StreamReader {
  public:
    StreamReader(std::span<const uint8_t> bytes, const ReadLimits& limits)
        : in_(bytes), limits_(limits) {}

    Document read() {
        if (in_.remaining() > limits_.maxBytes) in_.fail("stream too large");
        readHeader();
        // Open objects are filled completely before another top-level record is read, because
        // their member values follow directly in the stream.
        while (true) {
            while (!stack_.empty()) step();
            if (readTopLevelRecord()) break;
        }
        if (in_.remaining() != 0) in_.fail("data after the end record");
        // Has to wait until here: a reference may come before the object it names.
        checkReferences();
        return std::move(doc_);
    }

    // The class name of the root object: the header, any library records, and the
    // head of the root's class record, with nothing after it read.
    std::string rootClassName() {
        // Works on the first bytes of a stream alone, as long as they reach the end of the root's
        // class name.
        readHeader();
        while (true) {
            const auto record = RecordType(in_.u8("record"));
            if (record == RecordType::BinaryLibrary) {
                readLibrary();
                continue;
            }
            if (record != RecordType::ClassWithMembersAndTypes)
                in_.fail("the root must be a class record");
            in_.i32("object id");
            return in_.lps(limits_.maxStringBytes, "class name");
        }
    }

  private:
    // Takes 17 bytes: the record code and four 32-bit integers, namely the root id, a header id
    // that is read and dropped, and the version, which must be 1.0.
    void readHeader() {
        if (in_.u8("header") != uint8_t(RecordType::SerializedStreamHeader))
            in_.fail("not a serialized stream");
        doc_.rootId = in_.i32("header");
        in_.i32("header");
        const int32_t major = in_.i32("header");
        const int32_t minor = in_.i32("header");
        if (major != 1 || minor != 0) in_.fail("unsupported format version");
    }

    // Reads one record outside any object; true at the end record.
    bool readTopLevelRecord() {
        // Saved before the record code is read, so the error below names the record's own first
        // byte.
        const size_t at = in_.offset();
        const auto record = RecordType(in_.u8("record"));
        if (record == RecordType::BinaryLibrary) {
            readLibrary();
            return false;
        }
        // Libraries may come first, but the first object must be a full class record, since no
        // metadata exists yet for a ClassWithId to refer to.
        if (!rootSeen_ && record != RecordType::ClassWithMembersAndTypes)
            in_.fail("the root must be a class record");
        switch (record) {
            case RecordType::ClassWithMembersAndTypes:
            case RecordType::ClassWithId: {
                const int32_t id = in_.i32("object id");
                if (!rootSeen_ && id != doc_.rootId) in_.fail("the first object is not the root");
                rootSeen_ = true;
                // The slot is claimed before the members are read, so a nested object reusing this
                // id is caught as a duplicate.
                Value& slot = newObject(id);
                beginClass(slot, record, id);
                return false;
            }
            case RecordType::ArraySinglePrimitive:
                readPrimitiveArray();
                return false;
            case RecordType::BinaryArray:
                readClassArray();
                return false;
            case RecordType::MessageEnd:
                return true;
            default:
                throw StreamError("unexpected record " + std::to_string(int(record)) + " at byte " +
                                  std::to_string(at));
        }
    }

    void readLibrary() {
        const int32_t id = in_.i32("library id");
        std::string name = in_.lps(limits_.maxStringBytes, "library name");
        if (!libraryIds_.insert(id).second) in_.fail("duplicate library id");
        doc_.libraries.push_back(std::move(name));
    }

    // A library record must come before the first class or type that names it; there is no later
    // check as there is for references.
    void requireLibrary(int32_t id) {
        if (!libraryIds_.count(id)) in_.fail("unknown library id " + std::to_string(id));
    }

    // A slot in the document's table for an object with an id of its own.
    Value& newObject(int32_t id) {
        if (id <= 0) in_.fail("object id " + std::to_string(id) + " is not positive");
        claimId(id);
        // Open frames hold pointers into these values while inline strings add entries, so the
        // table must not move its entries as it grows.
        return doc_.objects[id];
    }

    // Positive ids name objects and may not repeat; negative ones are the inline
    // structs' and only have to be unique among class records (see readClassInfo).
    void claimId(int32_t id) {
        if (id > 0 && !positiveIds_.insert(id).second)
            in_.fail("duplicate object id " + std::to_string(id));
    }

    void countValues(size_t count) {
        // Written as a subtraction because values_ + count could overflow; values_ never exceeds
        // maxValues, so the subtraction cannot wrap. With a limit of 100 and 90 used, 10 more pass
        // and 11 fail.
        if (count > limits_.maxValues - values_) in_.fail("too many values");
        values_ += count;
    }

    // Reads the head of a class record (05 or 01, its id already read) into slot
    // and pushes a frame that reads its member values.
    void beginClass(Value& slot, RecordType record, int32_t id) {
        if (stack_.size() >= limits_.maxDepth) in_.fail("objects nested too deeply");
        const ClassInfo* info = nullptr;
        if (record == RecordType::ClassWithMembersAndTypes) {
            info = &readClassInfo(id);
        } else {
            // The metadata id is the object id of an earlier full class record, whose names and
            // types are used again here.
            auto it = metadata_.find(in_.i32("metadata id"));
            if (it == metadata_.end()) in_.fail("class record names unknown metadata");
            info = &it->second;
        }
        // Counted before the members are allocated, so the limit holds back memory as well.
        countValues(info->names.size());
        ClassObject& object = slot.v.emplace<ClassObject>();
        object.className = info->className;
        object.members.resize(info->names.size());
        for (size_t i = 0; i < info->names.size(); ++i) {
            object.members[i].name = info->names[i];
            object.members[i].type = info->types[i];
        }
        // The frame points into the slot, not at a copy. The members got their final size above,
        // so slots inside them stay put while nested objects are read.
        stack_.push_back(Frame{&object, nullptr, 0});
    }

    // The order follows the stream: all names, then all type codes, then the extra data of those
    // types that have some, then the library id. That is why the types take two loops; merging
    // them would misread any class with more than one member.
    const ClassInfo& readClassInfo(int32_t id) {
        ClassInfo info;
        info.className = in_.lps(limits_.maxStringBytes, "class name");
        const int32_t count = in_.i32("member count");
        if (count < 0 || size_t(count) > limits_.maxMembers) in_.fail("bad member count");
        // Each member needs at least two bytes, one for its name's length and one for its type
        // code, so a count of 3 with fewer than 6 bytes left fails before anything is stored.
        in_.need(size_t(count) * 2, "member list");
        std::unordered_set<std::string> seen;
        for (int32_t i = 0; i < count; ++i) {
            info.names.push_back(in_.lps(limits_.maxStringBytes, "member name"));
            if (!seen.insert(info.names.back()).second)
                in_.fail("duplicate member " + printable(info.names.back()));
        }
        info.types.resize(size_t(count));
        for (MemberType& t : info.types) t.binaryType = readMemberBinaryType();
        for (MemberType& t : info.types) readAdditionalInfo(t);
        requireLibrary(in_.i32("library id"));
        // Also catches a repeated negative id, which claimId lets through. The returned reference
        // stays valid as more classes arrive, because an unordered_map does not move its elements.
        auto [it, fresh] = metadata_.emplace(id, std::move(info));
        if (!fresh) in_.fail("duplicate class record id " + std::to_string(id));
        return it->second;
    }

    BinaryType readMemberBinaryType() {
        const auto type = BinaryType(in_.u8("member type"));
        switch (type) {
            case BinaryType::Primitive:
            case BinaryType::String:
            case BinaryType::Class:
            case BinaryType::PrimitiveArray:
                return type;
            default:
                in_.fail("unsupported member type " + std::to_string(int(type)));
        }
    }

    // A primitive or a primitive array is followed by a primitive code, a class by its name and
    // library id; a string has nothing more to read.
    void readAdditionalInfo(MemberType& type) {
        if (type.binaryType == BinaryType::Primitive ||
            type.binaryType == BinaryType::PrimitiveArray) {
            type.primitive = readPrimitiveType();
        } else if (type.binaryType == BinaryType::Class) {
            type.className = in_.lps(limits_.maxStringBytes, "type name");
            requireLibrary(in_.i32("library id"));
        }
    }

    PrimitiveType readPrimitiveType() {
        const auto type = PrimitiveType(in_.u8("primitive type"));
        // A size of 0 marks types without a fixed width and unknown codes. Refusing them here
        // means that later reads can rely on a nonzero size.
        if (primitiveSize(type) == 0)
            in_.fail("unsupported primitive type " + std::to_string(int(type)));
        return type;
    }

    // Returns the value's bits unconverted, so an Int32 of -1 comes back as 0xFFFFFFFF with the
    // upper half zero; the type stored beside it tells how to read them.
    uint64_t readPrimitive(PrimitiveType type) {
        const uint64_t bits = in_.raw(primitiveSize(type), "primitive value");
        if (type == PrimitiveType::Boolean && bits > 1) in_.fail("boolean neither 0 nor 1");
        return bits;
    }

    // Fills one slot of the top frame, or pops the frame once it is full; an object without
    // members is popped on its first step.
    void step() {
        Frame& top = stack_.back();
        Value* slot = nullptr;
        const MemberType* type = nullptr;
        if (top.object) {
            if (top.next == top.object->members.size()) return stack_.pop_back();
            // next moves on before the slot is read, because readSlot may push a frame and
            // reallocate stack_, leaving `top` dangling. slot and type point into the object
            // itself and survive that.
            Member& m = top.object->members[top.next++];
            slot = &m.value;
            type = &m.type;
        } else {
            if (top.next == top.array->elements.size()) return stack_.pop_back();
            slot = &top.array->elements[top.next++];
            type = &top.array->elementType;
        }
        readSlot(*type, *slot);
    }

    // Reads the value of one member or array element of the declared type.
    void readSlot(const MemberType& type, Value& slot) {
        // Primitives stand in the stream as bare values without a record code, so they are handled
        // before one is read.
        if (type.binaryType == BinaryType::Primitive) {
            slot.v = Primitive{type.primitive, readPrimitive(type.primitive)};
            return;
        }
        // Repeats after a library record alone: it may stand before the class record that needs it
        // but is not itself the value.
        while (true) {
            const size_t at = in_.offset();
            const auto record = RecordType(in_.u8("value"));
            if (record == RecordType::ObjectNull) {
                slot.v = Null{};
            } else if (record == RecordType::MemberReference) {
                const int32_t id = in_.i32("reference");
                // The declared type is copied along, since the target may not have been read yet.
                pending_.push_back({id, type, at});
                slot.v = Reference{id};
            } else if (record == RecordType::BinaryObjectString &&
                       type.binaryType == BinaryType::String) {
                const int32_t id = in_.i32("string id");
                std::string text = in_.lps(limits_.maxStringBytes, "string");
                // The text goes into the object table and the slot gets a reference to it, so the
                // first use of a string and later references to it look alike to a reader of the
                // document.
                newObject(id).v = std::move(text);
                slot.v = Reference{id};
            } else if (record == RecordType::BinaryLibrary &&
                       type.binaryType == BinaryType::Class) {
                readLibrary();
                continue;
            } else if ((record == RecordType::ClassWithMembersAndTypes ||
                        record == RecordType::ClassWithId) &&
                       type.binaryType == BinaryType::Class) {
                const int32_t id = in_.i32("object id");
                // The id is claimed but gets no table entry, because the object lives inside this
                // slot. A reference to such an id therefore does not resolve in checkReferences.
                claimId(id);
                // Reads the head of the record and pushes a frame; the members are filled by the
                // following steps.
                beginClass(slot, record, id);
            } else {
                throw StreamError("unexpected record " + std::to_string(int(record)) +
                                  " for a member at byte " + std::to_string(at));
            }
            return;
        }
    }

    void readPrimitiveArray() {
        const int32_t id = in_.i32("array id");
        const int32_t length = in_.i32("array length");
        if (length < 0 || size_t(length) > limits_.maxArrayLength) in_.fail("bad array length");
        const PrimitiveType type = readPrimitiveType();
        const size_t size = primitiveSize(type);
        // Taken before anything is allocated, so a length beyond the data fails here. Three Int32
        // values take 3 * 4 = 12 bytes.
        auto bytes = in_.take(size_t(length) * size, "array");
        if (type == PrimitiveType::Boolean) {
            for (uint8_t b : bytes) {
                if (b > 1) in_.fail("boolean neither 0 nor 1");
            }
        }
        countValues(size_t(length));
        // The elements stay in the stream's byte order, packed, and are not decoded.
        newObject(id).v = PrimitiveArray{type, {bytes.begin(), bytes.end()}};
    }

    void readClassArray() {
        const int32_t id = in_.i32("array id");
        const auto shape = ArrayType(in_.u8("array type"));
        const int32_t rank = in_.i32("array rank");
        if (rank < 1 || size_t(rank) > limits_.maxRank) in_.fail("bad array rank");
        // Ties shape to rank: Single must have rank 1 and Rectangular a higher one. Jagged is
        // refused at any rank.
        if ((shape == ArrayType::Single) != (rank == 1) ||
            (shape != ArrayType::Single && shape != ArrayType::Rectangular)) {
            in_.fail("unsupported array shape");
        }
        ClassArray array;
        size_t count = 1;
        for (int32_t i = 0; i < rank; ++i) {
            const int32_t length = in_.i32("array length");
            if (length < 0) in_.fail("negative array length");
            // Divides instead of multiplying so that the product cannot overflow. With a limit of
            // 1000 and a count of 50, a length of 20 passes (1000 / 20 = 50) and 21 fails (1000 /
            // 21 = 47). A zero length makes the total 0, and it stays 0 for the remaining
            // dimensions.
            if (length != 0 && count > limits_.maxArrayLength / size_t(length))
                in_.fail("array too large");
            count *= size_t(length);
            array.lengths.push_back(length);
        }
        if (count > limits_.maxArrayLength) in_.fail("array too large");
        array.elementType.binaryType = BinaryType(in_.u8("element type"));
        if (array.elementType.binaryType != BinaryType::Class)
            in_.fail("unsupported array element type");
        readAdditionalInfo(array.elementType);
        // Each element takes at least one byte, so a count beyond what is left is a lie.
        in_.need(count, "array elements");
        countValues(count);
        array.elements.resize(count);
        Value& slot = newObject(id);
        // Moved into the table before the frame is pushed, because the frame must point at the
        // stored array and not at the local one.
        slot.v = std::move(array);
        // Class arrays are read at top level, where the stack is empty, so this is the outermost
        // frame and needs no depth check.
        stack_.push_back(Frame{nullptr, &std::get<ClassArray>(slot.v), 0});
    }

    void checkReferences() const {
        for (const PendingReference& ref : pending_) {
            auto it = doc_.objects.find(ref.id);
            if (it == doc_.objects.end() || !isOfType(it->second, ref.expected)) {
                throw StreamError(
                    "reference to " + std::to_string(ref.id) + " at byte " +
                    std::to_string(ref.offset) +
                    (it == doc_.objects.end() ? " does not resolve" : " is of the wrong kind"));
            }
        }
    }

    // A string must match a string and a primitive array its element type. For a class, an object
    // or a class array will do; the class names are not compared.
    static bool isOfType(const Value& target, const MemberType& expected) {
        switch (expected.binaryType) {
            case BinaryType::String:
                return std::holds_alternative<std::string>(target.v);
            case BinaryType::PrimitiveArray: {
                const auto* array = std::get_if<PrimitiveArray>(&target.v);
                return array && array->type == expected.primitive;
            }
            case BinaryType::Class:
                return std::holds_alternative<ClassObject>(target.v) ||
                       std::holds_alternative<ClassArray>(target.v);
            default:
                return false;
        }
    }

    Cursor in_;
    // Held by reference, so the caller's limits must outlive the reader.
    const ReadLimits& limits_;
    Document doc_;
    bool rootSeen_ = false;
    // Running total of members and array elements over the whole stream, checked by countValues.
    size_t values_ = 0;
    std::unordered_set<int32_t> libraryIds_;
    std::unordered_set<int32_t> positiveIds_;
    // Class layouts by the id of the record that introduced them, negative ids included.
    std::unordered_map<int32_t, ClassInfo> metadata_;
    std::vector<Frame> stack_;
    std::vector<PendingReference> pending_;
};

}  // namespace

// Makes a name fit for a one-line message: control bytes become escapes, so a newline shows as
// \x0A, and long names are cut. The length is counted in output bytes, with an escape counting as
// four.
std::string printable(std::string_view name) {
    constexpr size_t kShown = 64;
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : name) {
        // Bytes of the form 10xxxxxx continue a UTF-8 character, so the cut waits for the next
        // character to start and never splits one; the output may run slightly past 64 bytes.
        if (out.size() >= kShown && (c & 0xC0) != 0x80) return out + "...";
        if (c < 0x20 || c == 0x7F) {
            out += {'\\', 'x', digits[c >> 4], digits[c & 15]};
        } else {
            out += char(c);
        }
    }
    return out;
}

// Yields either a whole document or the fault's message, never a partly filled document. Other
// exceptions, such as a failed allocation, pass through to the caller.
ReadResult readStream(std::span<const uint8_t> bytes, const ReadLimits& limits) {
    try {
        return {StreamReader(bytes, limits).read(), {}};
    } catch (const StreamError& e) {
        return {std::nullopt, e.what()};
    }
}

// Drops the message, so the caller learns that the name could not be read but not why. Success
// says nothing about the bytes after the name.
std::optional<std::string> rootClassName(std::span<const uint8_t> bytes, const ReadLimits& limits) {
    try {
        return StreamReader(bytes, limits).rootClassName();
    } catch (const StreamError&) {
        return std::nullopt;
    }
}

}  // namespace nrbf
