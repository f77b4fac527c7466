/*
 * Turns the player and progress records into .NET binary record streams and back, both ways
 * walking the member lists of visitFields. To write, an Encoder builds a tree of class objects
 * from the record and nrbf::writeStream makes the bytes. To read, nrbf::readStream parses the
 * bytes into a document first; a Decoder then looks up each member in it by name, checks its type
 * and fills the field, and checkShape judges the object as a whole once the walk is over. The
 * first fault ends the decode, and the caller gets its text and no record.
 */
#include "profile/save_records.hpp"

#include <algorithm>
#include <array>
#include <concepts>
#include <cstring>
#include <string_view>
#include <type_traits>

#include "platform/nrbf/nrbf_reader.hpp"
#include "platform/nrbf/nrbf_writer.hpp"
#include "profile/save_record_fields.hpp"

#ifndef CHECKERS_SAVE_LIBRARY
#error "CHECKERS_SAVE_LIBRARY must name the assembly written into save files"
#endif

const char* saveLibraryName() {
    return CHECKERS_SAVE_LIBRARY;
}

namespace {

using nrbf::MemberType;
using nrbf::PrimitiveType;

using recordfields::Is;
using recordfields::kPresenceKinds;
using recordfields::Presence;
using recordfields::visitFields;

// Required never gets here: countGroupMember is not called for it, so its count stays zero and
// checkShape skips it.
const char* groupName(Presence group) {
    return group == Presence::LevelGroup ? "level" : "statistics";
}

// The name is both written to the stream and compared on reading, so each struct given to Encoder
// or Decoder needs a specialization below.
template <class T>
constexpr const char* kClassName = nullptr;
template <>
constexpr const char* kClassName<BoardCell> = "BoardCell";
template <>
constexpr const char* kClassName<Stone> = "Stone";
template <>
constexpr const char* kClassName<CMove> = "CMove";
template <>
constexpr const char* kClassName<PlayerData> = "PlayerData";
template <>
constexpr const char* kClassName<PlayerDataV1> = "PlayerDataV1";
template <>
constexpr const char* kClassName<PlayerSaveData> = "PlayerSaveData";

constexpr const char* kDifficultyClass = "Difficulty";
constexpr const char* kEnumValueMember = "value__";

// The default serves int32_t alone. A type added to Scalar without its own specialization would be
// labelled Int32 in the file.
template <class T>
constexpr PrimitiveType kPrimitive = PrimitiveType::Int32;
template <>
constexpr PrimitiveType kPrimitive<bool> = PrimitiveType::Boolean;
template <>
constexpr PrimitiveType kPrimitive<uint8_t> = PrimitiveType::Byte;
template <>
constexpr PrimitiveType kPrimitive<uint32_t> = PrimitiveType::UInt32;
template <>
constexpr PrimitiveType kPrimitive<uint64_t> = PrimitiveType::UInt64;
template <>
constexpr PrimitiveType kPrimitive<float> = PrimitiveType::Single;

// Exact types only, so that overload choice in write and read never goes through a conversion.
template <class T>
concept Scalar = std::same_as<T, bool> || std::same_as<T, uint8_t> || std::same_as<T, int32_t> ||
    std::same_as<T, uint32_t> || std::same_as<T, uint64_t> || std::same_as<T, float>;

// memcpy rather than std::bit_cast, which the browser build's library lacks.
uint32_t floatBits(float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

float bitsFloat(uint32_t bits) {
    float v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

template <Scalar T>
uint64_t toBits(T v) {
    if constexpr (std::same_as<T, float>) {
        return floatBits(v);
    } else if constexpr (std::same_as<T, int32_t>) {
        // Through uint32_t first, so that -1 becomes 0xFFFFFFFF and is not sign-extended into the
        // upper 32 bits.
        return static_cast<uint32_t>(v);
    } else {
        return static_cast<uint64_t>(v);
    }
}

template <Scalar T>
T fromBits(uint64_t bits) {
    if constexpr (std::same_as<T, float>) {
        return bitsFloat(static_cast<uint32_t>(bits));
    } else if constexpr (std::same_as<T, bool>) {
        // Any nonzero value reads as true.
        return bits != 0;
    } else {
        // Cuts the bits to the width of T: 0xFFFFFFFF read as int32_t is -1 again.
        return static_cast<T>(bits);
    }
}

// .NET writes the type of a two-dimensional array as the element name and "[,]".
template <class T>
std::string gridTypeName() {
    return std::string(kClassName<T>) + "[,]";
}

// x is the outer index and y the inner one, so cells of the same x lie next to each other.
template <class Cell, size_t X, size_t Y>
using Grid = std::array<std::array<Cell, Y>, X>;

// Builds the object graph of a record, member by member.
class Encoder {
  public:
    std::vector<nrbf::Member> members;

    // Called by visitFields once per member; the order of these calls becomes the order of the
    // members in the file.
    template <class T>
    void operator()(const char* name, const T& v, Presence presence = Presence::Required) {
        if (omitsStatistics_ && presence == Presence::StatisticsGroup) return;
        write(name, v);
    }

    template <class Struct>
    static nrbf::ClassObject toClassObject(const Struct& s) {
        // Each struct, nested ones included, gets a fresh Encoder, so the members of a cell or
        // move never mix with those of its owner.
        Encoder e;
        // A progress record without statistics is written as the version before
        // them wrote it: without any member of the group.
        if constexpr (Is<Struct, PlayerSaveData>) {
            // Must be set before visitFields runs, since the call operator tests it for every
            // member.
            e.omitsStatistics_ = !s.hasStatistics();
        }
        visitFields(s, e);
        return {kClassName<Struct>, std::move(e.members)};
    }

  private:
    template <Scalar T>
    void write(const char* name, const T& v) {
        add(name, MemberType::ofPrimitive(kPrimitive<T>),
            nrbf::Primitive{kPrimitive<T>, toBits(v)});
    }

    void write(const char* name, const DateTimeStamp& v) {
        add(name, MemberType::ofPrimitive(PrimitiveType::DateTime),
            nrbf::Primitive{PrimitiveType::DateTime, v.raw()});
    }

    // No value is written as null and an empty string as a string, so the two stay distinct after
    // reading back.
    void write(const char* name, const std::optional<std::string>& v) {
        add(name, MemberType::ofString(), v ? nrbf::Value{*v} : nrbf::Value{nrbf::Null{}});
    }

    template <Scalar T>
    void write(const char* name, const std::vector<T>& v) {
        add(name, MemberType::ofPrimitiveArray(kPrimitive<T>), packed(v));
    }

    // Null and an empty array are different here too, unlike in the plain vector overload, which
    // has no null to write.
    void write(const char* name, const std::optional<std::vector<int32_t>>& v) {
        add(name, MemberType::ofPrimitiveArray(PrimitiveType::Int32),
            v ? packed(*v) : nrbf::Value{nrbf::Null{}});
    }

    // Only reached for a record with statistics, which always has its tier.
    void write(const char* name, const std::optional<Difficulty>& v) {
        // The enum becomes an object with a single Int32 member. It sits inline in its owner, and
        // the matching read expects it there.
        nrbf::ClassObject tier{kDifficultyClass, {}};
        const auto value = static_cast<int32_t>(*v);
        tier.members.push_back({kEnumValueMember,
                                MemberType::ofPrimitive(PrimitiveType::Int32),
                                {nrbf::Primitive{PrimitiveType::Int32, toBits(value)}}});
        add(name, MemberType::ofClass(kDifficultyClass), std::move(tier));
    }

    void write(const char* name, const std::vector<CMove>& v) {
        // One entry in the lengths makes the array rank 1, which the reading side insists on.
        nrbf::ClassArray array{
            MemberType::ofClass(kClassName<CMove>), {static_cast<int32_t>(v.size())}, {}};
        for (const CMove& m : v) array.elements.emplace_back().v = toClassObject(m);
        add(name, MemberType::ofClass(std::string(kClassName<CMove>) + "[]"), std::move(array));
    }

    template <class Cell, size_t X, size_t Y>
    void write(const char* name, const Grid<Cell, X, Y>& grid) {
        nrbf::ClassArray array{MemberType::ofClass(kClassName<Cell>), {int32_t(X), int32_t(Y)}, {}};
        // Cell (x, y) lands at index x * Y + y. With Y = 8, cell (2, 3) is element 19, and the
        // grid read undoes it as 19 / 8 = 2 and 19 % 8 = 3.
        for (const auto& column : grid) {
            for (const Cell& cell : column) array.elements.emplace_back().v = toClassObject(cell);
        }
        add(name, MemberType::ofClass(gridTypeName<Cell>()), std::move(array));
    }

    template <class V>
    void add(const char* name, MemberType type, V value) {
        members.push_back({name, std::move(type), nrbf::Value{std::move(value)}});
    }

    // Set for a progress record alone; every other Encoder keeps false and writes all members.
    bool omitsStatistics_ = false;

    // Lays the elements end to end, low byte first, whatever the machine's own byte order: the
    // Int32 258 gives 02 01 00 00.
    template <Scalar T>
    static nrbf::Value packed(const std::vector<T>& v) {
        nrbf::PrimitiveArray array{kPrimitive<T>, {}};
        const size_t size = nrbf::primitiveSize(kPrimitive<T>);
        for (T x : v) {
            const uint64_t bits = toBits(x);
            for (size_t i = 0; i < size; ++i)
                array.packed.push_back(static_cast<uint8_t>(bits >> (8 * i)));
        }
        return {std::move(array)};
    }
};

// Fills a record from a decoded class object, member by member, by name; stops
// at the first fault and keeps its description.
class Decoder {
  public:
    Decoder(const nrbf::Document& doc, const nrbf::ClassObject& object, std::string path)
        : doc_(doc), object_(object), path_(std::move(path)) {}

    // Empty while no fault was found. Once set, later members are no longer read.
    std::string error;

    template <class T>
    void operator()(const char* name, T& field, Presence presence = Presence::Required) {
        known_.push_back(name);
        // The group is counted before the early return for a missing member, as checkShape needs
        // to know of the absent ones too.
        const nrbf::Member* m = object_.find(name);
        if (presence != Presence::Required) countGroupMember(presence, name, m != nullptr);
        if (!error.empty()) return;
        // A missing group member is no fault yet and leaves the field as it was.
        if (!m) {
            if (presence == Presence::Required) error = path_ + "." + name + " is missing";
            return;
        }
        name_ = name;
        read(*m, field);
    }

    // Returns an empty string on success. On a fault, out may be partly filled and must not be
    // used.
    template <class Struct>
    static std::string fromClassObject(const nrbf::Document& doc, const nrbf::Value& value,
                                       Struct& out, const std::string& path) {
        const auto* object = std::get_if<nrbf::ClassObject>(&value.v);
        if (!object || object->className != kClassName<Struct>) {
            return path + " is not a " + kClassName<Struct>;
        }
        Decoder d(doc, *object, path);
        d.onlyKnownMembers_ = kOnlyKnownMembers<Struct>;
        visitFields(out, d);
        // Only after the walk are the group counts and the list of known names complete.
        d.checkShape();
        return d.error;
    }

  private:
    // The progress record's later members are optional, so a damaged member name
    // would read as an older record. It is therefore held to the shapes its
    // versions wrote: whole groups and no member it never had. The player records
    // need no such rule: all their members are required, so a damaged name is a
    // missing member; members they do not know are skipped, as .NET does.
    template <class T>
    static constexpr bool kOnlyKnownMembers = Is<T, PlayerSaveData>;

    // When held lies strictly between 0 and total, both names are set, so checkShape can put them
    // in its message.
    struct GroupCount {
        int held = 0;
        int total = 0;
        const char* firstHeld = nullptr;
        const char* firstMissing = nullptr;
    };

    void countGroupMember(Presence group, const char* name, bool held) {
        GroupCount& count = groups_[static_cast<size_t>(group)];
        ++count.total;
        if (held) {
            ++count.held;
            if (!count.firstHeld) count.firstHeld = name;
        } else if (!count.firstMissing) {
            count.firstMissing = name;
        }
    }

    // If PlayerLevel and CurrentExp are there but MaxExpThisLevel is not, held is 2 of 3, and the
    // message names PlayerLevel as held and MaxExpThisLevel as missing.
    void checkShape() {
        for (size_t g = 0; g < kPresenceKinds && error.empty(); ++g) {
            const GroupCount& count = groups_[g];
            if (count.held == 0 || count.held == count.total) continue;
            error = path_ + " has " + count.firstHeld + " but not " + count.firstMissing +
                    ": the " + groupName(static_cast<Presence>(g)) +
                    " members come all together or not at all";
        }
        if (!onlyKnownMembers_ || !error.empty()) return;
        // Catches what the counts cannot: a whole group with a stray member besides.
        for (const nrbf::Member& m : object_.members) {
            if (std::find(known_.begin(), known_.end(), m.name) != known_.end()) continue;
            error =
                path_ + " has a member " + nrbf::printable(m.name) + " that no version of it had";
            return;
        }
    }

  private:
    // Relies on name_, which the call operator sets just before each read.
    void fail(const std::string& what) { error = path_ + "." + name_ + " " + what; }

    bool expectType(const nrbf::Member& m, const MemberType& type) {
        if (m.type == type) return true;
        fail("has the wrong type");
        return false;
    }

    template <Scalar T>
    void read(const nrbf::Member& m, T& field) {
        // The type check comes first because std::get throws if the value is of another kind.
        if (expectType(m, MemberType::ofPrimitive(kPrimitive<T>))) {
            field = fromBits<T>(std::get<nrbf::Primitive>(m.value.v).bits);
        }
    }

    void read(const nrbf::Member& m, DateTimeStamp& field) {
        if (!expectType(m, MemberType::ofPrimitive(PrimitiveType::DateTime))) return;
        const auto stamp = DateTimeStamp::fromRaw(std::get<nrbf::Primitive>(m.value.v).bits);
        // kMaxTicks itself is still accepted; the field is set only after this test.
        if (stamp.ticks > DateTimeStamp::kMaxTicks)
            return fail("is past the last representable date");
        field = stamp;
    }

    void read(const nrbf::Member& m, std::optional<std::string>& field) {
        if (!expectType(m, MemberType::ofString())) return;
        if (std::holds_alternative<nrbf::Null>(m.value.v)) {
            field.reset();
        } else if (const auto* text = target<std::string>(m)) {
            field = *text;
        }
    }

    template <Scalar T>
    void read(const nrbf::Member& m, std::vector<T>& field) {
        std::optional<std::vector<T>> values;
        readArray(m, values);
        // A null array becomes an empty vector, as this field has no state for null.
        field = values.value_or(std::vector<T>{});
    }

    void read(const nrbf::Member& m, std::optional<std::vector<int32_t>>& field) {
        readArray(m, field);
    }

    template <Scalar T>
    void readArray(const nrbf::Member& m, std::optional<std::vector<T>>& field) {
        if (!expectType(m, MemberType::ofPrimitiveArray(kPrimitive<T>))) return;
        field.reset();
        if (std::holds_alternative<nrbf::Null>(m.value.v)) return;
        const auto* array = target<nrbf::PrimitiveArray>(m);
        if (!array) return;
        const size_t size = nrbf::primitiveSize(kPrimitive<T>);
        std::vector<T> values(array->length());
        for (size_t k = 0; k < values.size(); ++k) {
            // Reverses packed: element k starts at byte k * size, so Int32 element 3 starts at 12.
            // Each byte is widened to 64 bits before the shift, which for eight-byte elements goes
            // up to 56.
            uint64_t bits = 0;
            for (size_t i = 0; i < size; ++i)
                bits |= uint64_t(array->packed[k * size + i]) << (8 * i);
            values[k] = fromBits<T>(bits);
        }
        field = std::move(values);
    }

    void read(const nrbf::Member& m, std::optional<Difficulty>& field) {
        if (!expectType(m, MemberType::ofClass(kDifficultyClass))) return;
        const auto* tier = std::get_if<nrbf::ClassObject>(&m.value.v);
        if (!tier || tier->className != kDifficultyClass)
            return fail("is not an inline Difficulty");
        // The inner decoder extends the path, so a fault reads like
        // "PlayerSaveData.CurrentDifficulty.value__ is missing". It also takes over the rule on
        // unknown members.
        Decoder inner(doc_, *tier, path_ + "." + name_);
        inner.onlyKnownMembers_ = onlyKnownMembers_;
        int32_t value = 0;
        inner(kEnumValueMember, value);
        inner.checkShape();
        if (!inner.error.empty()) {
            error = inner.error;
            return;
        }
        field = static_cast<Difficulty>(value);
    }

    void read(const nrbf::Member& m, std::vector<CMove>& field) {
        if (!expectType(m, MemberType::ofClass(std::string(kClassName<CMove>) + "[]"))) return;
        // Cleared before the null test, so a null list reads as no moves.
        field.clear();
        if (std::holds_alternative<nrbf::Null>(m.value.v)) return;
        const auto* array = structArray<CMove>(m, 1);
        if (!array) return;
        field.resize(array->elements.size());
        for (size_t i = 0; i < field.size() && error.empty(); ++i) {
            // Success assigns an empty string, which keeps the loop going. A null element is a
            // fault, since it is no CMove.
            error = fromClassObject(doc_, array->elements[i], field[i], elementPath(i));
        }
    }

    template <class Cell, size_t X, size_t Y>
    void read(const nrbf::Member& m, Grid<Cell, X, Y>& grid) {
        if (!expectType(m, MemberType::ofClass(gridTypeName<Cell>()))) return;
        const auto* array = structArray<Cell>(m, 2);
        if (!array) return;
        // The size must match exactly, because the loop below takes X * Y elements. Both lengths
        // exist, as structArray has checked the rank.
        if (array->lengths != std::vector<int32_t>{int32_t(X), int32_t(Y)}) {
            return fail("is " + std::to_string(array->lengths[0]) + " x " +
                        std::to_string(array->lengths[1]) + ", not " + std::to_string(X) + " x " +
                        std::to_string(Y));
        }
        for (size_t i = 0; i < X * Y && error.empty(); ++i) {
            error = fromClassObject(doc_, array->elements[i], grid[i / Y][i % Y], elementPath(i));
        }
    }

    // The array of structs a member refers to, of the given rank and element type.
    template <class Struct>
    const nrbf::ClassArray* structArray(const nrbf::Member& m, size_t rank) {
        const auto* array = target<nrbf::ClassArray>(m);
        if (!array) return nullptr;
        if (array->elementType != MemberType::ofClass(kClassName<Struct>) ||
            array->lengths.size() != rank) {
            fail(std::string("is not an array of ") + kClassName<Struct> + " of rank " +
                 std::to_string(rank));
            return nullptr;
        }
        return array;
    }

    // The object a member refers to, if it is of the kind T.
    template <class T>
    const T* target(const nrbf::Member& m) {
        const nrbf::Value* value = doc_.resolve(m.value);
        const T* object = value ? std::get_if<T>(&value->v) : nullptr;
        // If resolve hands back the member's own value, there was no reference to follow, and that
        // counts as a fault even when the kind is right.
        if (!object || value == &m.value) fail("does not refer to an object of its type");
        return value == &m.value ? nullptr : object;
    }

    // For a grid the index is the flat one: with Y = 8, [19] means cell [2][3].
    std::string elementPath(size_t i) const {
        return path_ + "." + name_ + "[" + std::to_string(i) + "]";
    }

    // Both references point into the parsed document, which has to outlive the Decoder;
    // decodeRecord holds it until the end.
    const nrbf::Document& doc_;
    const nrbf::ClassObject& object_;
    std::string path_;
    std::string name_;
    bool onlyKnownMembers_ = false;
    // Views, not copies: the names are string literals from visitFields and outlive any Decoder.
    std::vector<std::string_view> known_;
    std::array<GroupCount, kPresenceKinds> groups_{};
};

template <class Record>
std::vector<uint8_t> encodeRecord(const Record& record) {
    return nrbf::writeStream(Encoder::toClassObject(record), saveLibraryName());
}

template <class Record>
DecodeResult<Record> decodeRecord(std::span<const uint8_t> bytes) {
    nrbf::ReadResult read = nrbf::readStream(bytes);
    if (!read.document) return {std::nullopt, "not a readable record stream: " + read.error};
    const nrbf::Document& doc = *read.document;
    // Groups that an older progress record lacks keep the values set here by default.
    Record record;
    std::string error =
        Decoder::fromClassObject(doc, doc.objects.at(doc.rootId), record, kClassName<Record>);
    if (!error.empty()) {
        // A wrong root class gets a plainer message: PlayerData bytes given to decodePlayerDataV1
        // yield "the file holds a PlayerData, not a PlayerDataV1".
        const std::string& found = doc.root().className;
        if (found != kClassName<Record>) {
            error = "the file holds a " + nrbf::printable(found) + ", not a " + kClassName<Record>;
        }
        return {std::nullopt, error};
    }
    return {std::move(record), {}};
}

}  // namespace

std::vector<uint8_t> encode(const PlayerDataV1& record) {
    return encodeRecord(record);
}
std::vector<uint8_t> encode(const PlayerData& record) {
    return encodeRecord(record);
}
std::vector<uint8_t> encode(const PlayerSaveData& record) {
    return encodeRecord(record);
}

// Decoders have a name per record because functions cannot be overloaded on the return type alone.
DecodeResult<PlayerDataV1> decodePlayerDataV1(std::span<const uint8_t> bytes) {
    return decodeRecord<PlayerDataV1>(bytes);
}
DecodeResult<PlayerData> decodePlayerData(std::span<const uint8_t> bytes) {
    return decodeRecord<PlayerData>(bytes);
}
DecodeResult<PlayerSaveData> decodePlayerSaveData(std::span<const uint8_t> bytes) {
    return decodeRecord<PlayerSaveData>(bytes);
}
