// Our save files against a real .NET binary formatter (Mono's). For each record
// shape: Mono reads our file and prints every field, which must be what our own
// reader sees in it; Mono then writes the object back, and that file must be
// byte for byte ours and decode to the record we started from. Two files are
// made on the .NET side alone: names that share one string object, and a
// progress record of the version before levels and statistics.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/nrbf/nrbf_reader.hpp"
#include "profile/save_records.hpp"
#include "sample_records.hpp"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// The text the C# program prints for a value, built from our reader's view of
// the same file.
std::string format(const nrbf::Document& doc, const nrbf::Value& v);

// Hex keeps a comma, semicolon or line break inside a string from looking like one of the
// separators of the printed text. The bytes are taken as unsigned so that C3 indexes digits 12 and
// 3, not a negative position.
std::string hex(std::string_view bytes) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : bytes) out += {digits[c >> 4], digits[c & 15]};
    return out;
}

std::string formatPrimitive(const nrbf::Primitive& p) {
    char text[32];
    switch (p.type) {
        case nrbf::PrimitiveType::Boolean:
            return p.bits ? "true" : "false";
        case nrbf::PrimitiveType::Int32:
            // Narrowing to 32 bits before the signed cast brings the sign back: bits FFFFFFFF
            // print as -1.
            return std::to_string(static_cast<int32_t>(static_cast<uint32_t>(p.bits)));
        case nrbf::PrimitiveType::Single:
            // Prints the bit pattern, so the comparison does not depend on how two runtimes round
            // decimals: 1.0 becomes f:3f800000.
            std::snprintf(text, sizeof text, "f:%08x", static_cast<unsigned>(p.bits));
            return text;
        case nrbf::PrimitiveType::DateTime: {
            const auto stamp = DateTimeStamp::fromRaw(p.bits);
            return "t:" + std::to_string(stamp.ticks) + ":" + std::to_string(int(stamp.kind));
        }
        default:
            return std::to_string(p.bits);
    }
}

template <class Range, class F>
std::string list(const Range& items, F&& each) {
    // The opening bracket makes the size 1, so a larger size means an item is already there and a
    // comma is due. No items give "[]", and 1 and 2 give "[1,2]".
    std::string out = "[";
    for (const auto& item : items) out += (out.size() > 1 ? "," : "") + each(item);
    return out + "]";
}

std::string format(const nrbf::Document& doc, const nrbf::Value& value) {
    // References are followed first, so a shared object prints in full wherever it is met.
    const nrbf::Value& v = *doc.resolve(value);
    if (std::holds_alternative<nrbf::Null>(v.v)) return "null";
    if (const auto* p = std::get_if<nrbf::Primitive>(&v.v)) return formatPrimitive(*p);
    if (const auto* s = std::get_if<std::string>(&v.v)) return "s:" + hex(*s);
    if (const auto* c = std::get_if<nrbf::ClassObject>(&v.v)) {
        // The .NET formatter stores an enum as an object with the single field value__, so this
        // shape prints as an enum, for example e:2.
        if (c->members.size() == 1 && c->members[0].name == "value__")
            return "e:" + format(doc, c->members[0].value);
        std::string out;
        for (const nrbf::Member& m : c->members)
            out += (out.empty() ? "" : ";") + m.name + "=" + format(doc, m.value);
        return "{" + out + "}";
    }
    if (const auto* a = std::get_if<nrbf::PrimitiveArray>(&v.v)) {
        const size_t size = nrbf::primitiveSize(a->type);
        std::vector<nrbf::Primitive> items;
        for (size_t k = 0; k < a->length(); ++k) {
            uint64_t bits = 0;
            // Packed elements are little-endian: for a two-byte type, bytes 02 01 give 0x0102,
            // which is 258.
            for (size_t i = 0; i < size; ++i) bits |= uint64_t(a->packed[k * size + i]) << (8 * i);
            items.push_back({a->type, bits});
        }
        return list(items, formatPrimitive);
    }
    const auto& array = std::get<nrbf::ClassArray>(v.v);
    auto element = [&](const nrbf::Value& e) { return format(doc, e); };
    if (array.lengths.size() == 1) return list(array.elements, element);
    // Array elements are stored flat, row after row. Lengths {2, 3} with six elements become two
    // rows of three, printed as nested lists. Whatever is not one-dimensional is handled as
    // two-dimensional, and the element count must be a multiple of the columns.
    std::vector<std::vector<nrbf::Value>> rows;
    const auto columns = size_t(array.lengths[1]);
    for (size_t i = 0; i < array.elements.size(); i += columns) {
        rows.emplace_back(array.elements.begin() + ptrdiff_t(i),
                          array.elements.begin() + ptrdiff_t(i + columns));
    }
    return list(rows, [&](const auto& row) { return list(row, element); });
}

// One "name=value" line per root member, in stream order. The file must be readable, because the
// document is used without a check. The C# program has to print exactly this text, including the
// final line break.
std::string fieldsAsPrinted(const Bytes& file) {
    const auto read = nrbf::readStream(file);
    std::string out;
    for (const nrbf::Member& m : read.document->root().members)
        out += m.name + "=" + format(*read.document, m.value) + "\n";
    return out;
}

Bytes readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened reads as empty, which then shows up as a mismatch or a decoding
    // error in the caller.
    return {std::istreambuf_iterator<char>(in), {}};
}

void writeFile(const fs::path& path, const Bytes& bytes) {
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the other process opens the file.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Quotes one shell argument. A single quote cannot be escaped inside single quotes, so the text is
// closed, an escaped quote added and the text reopened: it's becomes 'it'\''s'.
std::string quoted(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

class MonoInterop : public ::testing::Test {
  protected:
    void SetUp() override {
        if (std::string(CHECKERS_INTEROP_EXE).empty() || !fs::exists(CHECKERS_INTEROP_EXE)) {
            GTEST_SKIP() << CHECKERS_INTEROP_SKIP << ": .NET interoperability not checked";
        }
        // The process id and the test name keep runs that happen at the same time out of each
        // other's files.
        dir_ = fs::temp_directory_path() /
               ("checkers-nrbf-interop-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }

    void TearDown() override {
        // TearDown also runs after a skipped SetUp, where dir_ is still empty and there is nothing
        // to remove.
        if (!dir_.empty()) fs::remove_all(dir_);
    }

    // Runs the C# program; a local time zone far from UTC makes any conversion
    // of local dates show.
    std::string dotnet(const std::string& arguments) {
        // Error output is merged into the result, so a .NET exception appears in the failure
        // message.
        const std::string command = "TZ=America/New_York " + quoted(CHECKERS_MONO) + " " +
                                    quoted(CHECKERS_INTEROP_EXE) + " --library " +
                                    quoted(saveLibraryName()) + " " + arguments + " 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        std::string out;
        char buffer[4096];
        while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
        // The pipe has been read to its end by now, so the program could finish writing before its
        // exit status is collected.
        EXPECT_EQ(pclose(pipe), 0) << out;
        return out;
    }

    // Runs one record through the whole circle; `what` labels the shape in failure messages. The
    // ASSERT leaves just this function, so a caller's loop still goes on to its next shape.
    template <class Record, class Decode>
    void checkBothWays(const char* type, const char* what, const Record& record, Decode decode) {
        SCOPED_TRACE(what);
        const Bytes ours = encode(record);
        writeFile(dir_ / "ours.dat", ours);
        const std::string printed =
            dotnet(std::string("roundtrip ") + type + " " + quoted(dir_ / "ours.dat") + " " +
                   quoted(dir_ / "theirs.dat"));
        EXPECT_EQ(printed, fieldsAsPrinted(ours));
        const Bytes theirs = readFile(dir_ / "theirs.dat");
        EXPECT_EQ(theirs, ours);
        const auto decoded = decode(theirs);
        ASSERT_TRUE(decoded) << decoded.error;
        // Equal bytes alone would not reveal a field that encode leaves out; comparing with the
        // starting record does.
        EXPECT_TRUE(*decoded.value == record);
    }

    fs::path dir_;
};

TEST_F(MonoInterop, PlayerFilesV1BothWays) {
    for (const auto& [what, record] : playerShapes(samplePlayerV1())) {
        checkBothWays("PlayerDataV1", what, record, decodePlayerDataV1);
    }
}

TEST_F(MonoInterop, FirstPlayerFilesBothWays) {
    auto shapes = playerShapes(samplePlayerV0());
    // Just the first two shapes are run, so their order in playerShapes decides what this test
    // covers.
    shapes.resize(2);
    for (const auto& [what, record] : shapes)
        checkBothWays("PlayerData", what, record, decodePlayerData);
}

TEST_F(MonoInterop, ProgressFilesBothWays) {
    for (const auto& [what, record] : progressShapes()) {
        checkBothWays("PlayerSaveData", what, record, decodePlayerSaveData);
    }
}

// The formatter writes the second use of a string object as a reference to the first, so both
// names come out right only if decoding follows it.
TEST_F(MonoInterop, NamesSharingOneStringObject) {
    dotnet("write-shared-names " + quoted(dir_ / "shared.dat"));
    const auto decoded = decodePlayerDataV1(readFile(dir_ / "shared.dat"));
    ASSERT_TRUE(decoded) << decoded.error;
    EXPECT_EQ(decoded.value->playerName, "ZZZ");
    EXPECT_EQ(decoded.value->opponentName, "ZZZ");
}

TEST_F(MonoInterop, ProgressRecordFromBeforeLevels) {
    dotnet("write-before-levels " + quoted(dir_ / "old.dat"));
    const auto decoded = decodePlayerSaveData(readFile(dir_ / "old.dat"));
    ASSERT_TRUE(decoded) << decoded.error;
    using namespace std::chrono;
    const auto days = sys_days{year{2020} / 5 / 17} - sys_days{year{1} / 1 / 1};
    using Ticks = duration<int64_t, std::ratio<1, 10'000'000>>;
    // A tick is 100 nanoseconds, counted from the first day of year 1. The date lies 737561 days
    // after that; with 8:30 added, this gives 637253010000000000 ticks.
    const auto ticks = uint64_t(duration_cast<Ticks>(days + hours{8} + minutes{30}).count());
    EXPECT_EQ(decoded.value->DailyBonusTime, (DateTimeStamp{ticks, DateTimeKind::Local}));
    EXPECT_TRUE(decoded.value->isBonusReady);
    EXPECT_EQ(decoded.value->Difficulty, 7);
    EXPECT_EQ(decoded.value->DifficultyWin, 2);
    EXPECT_EQ(decoded.value->DiffcultyLost, 1);
    EXPECT_TRUE(decoded.value->SendNotification);
    // Fields the older layout does not have must decode to zero or empty instead of making the
    // whole record fail.
    EXPECT_EQ(decoded.value->PlayerLevel, 0);
    EXPECT_FALSE(decoded.value->TotalStats);
    EXPECT_FALSE(decoded.value->CurrentDifficulty);
}

}  // namespace
