// What the decoders refuse: anything that is not, structurally, the record they
// were asked for. Each case breaks one thing in a valid file and names the words
// the one-line error must contain; a cut or bit-flipped file must never crash.

#include <gtest/gtest.h>

#include <functional>

#include "graph_edit.hpp"
#include "platform/nrbf/nrbf_reader.hpp"
#include "platform/nrbf/nrbf_writer.hpp"
#include "profile/save_records.hpp"
#include "sample_records.hpp"

namespace {

using nrbf::MemberType;
using nrbf::PrimitiveType;

// The sample encoding that the edits below start from. Byte patterns and offsets in this test
// depend on the sample's values, such as the name Player2804, so changing the sample can mean
// changing the patterns.
Bytes playerFile() {
    return encode(samplePlayerV1());
}

// Gives the word decoded on success, so a case whose damage goes unnoticed fails its text
// comparison and shows why in the message.
std::string decodeError(const Bytes& bytes) {
    auto result = decodePlayerDataV1(bytes);
    return result ? "decoded" : result.error;
}

// For damage that changes the structure: the edit works on the object graph and the writer then
// produces a well-formed stream. The refusal must therefore come from the check on the record's
// shape, not from broken framing.
Bytes rewritten(const std::function<void(nrbf::ClassObject&)>& edit) {
    nrbf::ClassObject root = graphOf(playerFile());
    edit(root);
    return nrbf::writeStream(root, saveLibraryName());
}

// For damage the writer would not produce. The edit works on the raw bytes, so replacements have
// to keep the layout around them aligned unless misalignment is the point of the case.
Bytes patched(const std::function<void(Bytes&)>& edit) {
    Bytes bytes = playerFile();
    edit(bytes);
    return bytes;
}

// The id of the primitive array holding 0, 15000, 30000, 100000 (themePrices).
int32_t themePricesId(const Bytes& b) {
    // The pattern starts at the array's length, 4, followed by the element type 15 and the values
    // 0 and 15000 (0x3A98, low byte first). The object id is the four bytes before the length,
    // hence the step back.
    const size_t at = find(b, {4, 0, 0, 0, 15, 0, 0, 0, 0, 0x98, 0x3A, 0, 0}) - 4;
    // Reads only the low two bytes of the id. The reference searches below narrow it further to
    // one byte, so they need this array's id to stay under 256.
    return int32_t(b[at]) | int32_t(b[at + 1]) << 8;
}

// The bytes are made when the case runs, not when the table is built. The expected text is matched
// as a part of the error, so it need not repeat the whole line.
struct RejectCase {
    const char* name;
    std::function<Bytes()> make;
    const char* expected;
};

TEST(DecodeRejects, MalformedPlayerFiles) {
    // The header holds its record kind in byte 0, the root id in bytes 1 to 4, a header id in 5 to
    // 8, then the major version in 9 to 12 and the minor in 13 to 16. Setting b[13] to 1 thus
    // turns 1.0 into 1.1, and the last case changes the root id at offset 1. The end record is a
    // single byte, so dropping the last byte removes exactly that record.
    const RejectCase cases[] = {
        {"empty file", [] { return Bytes{}; }, "stream ends inside header"},
        {"not a stream", [] { return bytesOf("player file"); }, "not a serialized stream"},
        {"format version 1.1", [] { return patched([](Bytes& b) { b[13] = 1; }); },
         "unsupported format version"},
        {"no end record", [] { return patched([](Bytes& b) { b.pop_back(); }); },
         "stream ends inside record"},
        {"data after the end", [] { return patched([](Bytes& b) { b.push_back(0); }); },
         "data after the end record"},
        {"another record", [] { return encode(samplePlayerV0()); },
         "holds a PlayerData, not a PlayerDataV1"},
        {"member missing",
         [] {
             return rewritten([](auto& r) {
                 std::erase_if(r.members, [](auto& m) { return m.name == "money"; });
             });
         },
         "PlayerDataV1.money is missing"},
        {"member of another type",
         [] {
             // Type and value are replaced together. Changing just one would make the member
             // contradict itself, and the case is about a consistent Int32 where the record
             // expects another type.
             return rewritten([](auto& r) {
                 memberOf(r, "money") = {"money",
                                         MemberType::ofPrimitive(PrimitiveType::Int32),
                                         {nrbf::Primitive{PrimitiveType::Int32, 5}}};
             });
         },
         "PlayerDataV1.money has the wrong type"},
        {"grid of another size",
         [] {
             // The lengths and the element count change together, 3 x 3 with 9 elements, so the
             // stream stays readable and the refusal is about the expected 8 x 8.
             return rewritten([](auto& r) {
                 auto& grid = std::get<nrbf::ClassArray>(memberOf(r, "previousGameBoard").value.v);
                 grid.lengths = {3, 3};
                 grid.elements.resize(9);
             });
         },
         "previousGameBoard is 3 x 3, not 8 x 8"},
        {"grid holding other structs",
         [] {
             // Only the sixth element gets another class name, which shows that elements are
             // checked one by one and that the error gives the index.
             return rewritten([](auto& r) {
                 auto& grid = std::get<nrbf::ClassArray>(memberOf(r, "previousGameBoard").value.v);
                 std::get<nrbf::ClassObject>(grid.elements[5].v).className = "Cell";
             });
         },
         "previousGameBoard[5] is not a BoardCell"},
        {"move of the wrong shape",
         [] {
             return rewritten([](auto& r) {
                 auto& moves = std::get<nrbf::ClassArray>(memberOf(r, "prevGameMoveHist").value.v);
                 // All moves are renamed alike because objects of one class share the member names
                 // stored with the first of them. The error then names index 0, the first move
                 // checked.
                 for (auto& move : moves.elements)
                     memberOf(std::get<nrbf::ClassObject>(move.v), "dstY").name = "dstZ";
             });
         },
         "prevGameMoveHist[0].dstY is missing"},
        {"duplicate member name",
         [] {
             // Both names have seven letters, so the swap moves no later byte and the repeated
             // name is the only thing wrong.
             return patched([](Bytes& b) {
                 patch(b, find(b, bytesOf("\x07version")), bytesOf("\x07musicON"));
             });
         },
         "duplicate member musicON"},
        {"names with line breaks stay on one line",
         [] {
             // Both members get the same seven-byte name, a, b, c and d with three line breaks
             // between them, so the duplicate check has to quote it. The line breaks must come out
             // as \x0A. The literal is split after \x07 because the letter a would otherwise be
             // read as another hex digit.
             return patched([](Bytes& b) {
                 patch(b, find(b, bytesOf("\x07version")),
                       bytesOf("\x07"
                               "a\nb\nc\nd"));
                 patch(b, find(b, bytesOf("\x07musicON")),
                       bytesOf("\x07"
                               "a\nb\nc\nd"));
             });
         },
         "duplicate member a\\x0Ab\\x0Ac"},
        {"absurd member count",
         [] {
             // The member count follows the class name directly: one length byte plus twelve
             // letters puts it 13 bytes after the match.
             return patched([](Bytes& b) {
                 patch(b, find(b, bytesOf("\x0CPlayerDataV1")) + 13, le32(0x7FFFFFFF));
             });
         },
         "bad member count"},
        {"absurd string length",
         [] {
             // String lengths are stored seven bits per byte, low bits first. Four bytes of 0xFF
             // give 28 one bits and 0x07 adds three more, so the length reads as 0x7FFFFFFF. The
             // prefix is well formed; only its value is impossible.
             return patched([](Bytes& b) {
                 patch(b, find(b, bytesOf("\x0APlayer2804")), {0xFF, 0xFF, 0xFF, 0xFF, 0x07});
             });
         },
         "too large for string"},
        {"endless length prefix",
         [] {
             // Here the fifth byte still has its continuation bit set, although five bytes are
             // enough for a 32-bit length. The prefix itself must be refused, whatever number it
             // would add up to.
             return patched([](Bytes& b) {
                 patch(b, find(b, bytesOf("\x0APlayer2804")), {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01});
             });
         },
         "overlong length of string"},
        {"overlong UTF-8 in a name",
         [] {
             // The pattern leaves out the length byte, so the length stays 10 and the two bytes
             // replace the letters Pl. C0 AF is a two-byte spelling of the slash, which UTF-8
             // allows only as one byte.
             return patched([](Bytes& b) {
                 patch(b, find(b, bytesOf("Player2804")), {0xC0, 0xAF});
             });
         },
         "invalid UTF-8 in string"},
        {"absurd primitive array length",
         [] {
             return patched([](Bytes& b) {
                 patch(b, find(b, {4, 0, 0, 0, 15, 0, 0, 0, 0}), le32(0x7FFFFFFF));
             });
         },
         "bad array length"},
        {"array longer than the file",
         [] {
             // Unlike the case before, this count is plausible in itself. At four bytes per
             // element it asks for 240000 bytes, so the refusal comes from running out of input.
             return patched([](Bytes& b) {
                 patch(b, find(b, {4, 0, 0, 0, 15, 0, 0, 0, 0}), le32(60000));
             });
         },
         "stream ends inside array"},
        {"struct array of absurd length",
         [] {
             // The pattern is the element type byte 4, then the length byte and letters of the
             // class name. The array's length is the four bytes before it. The literal is split
             // because the C of CMove is a hex digit.
             return patched([](Bytes& b) {
                 patch(b,
                       find(b, bytesOf("\x04\x05"
                                       "CMove")) -
                           4,
                       le32(0x40000000));
             });
         },
         "array too large"},
        {"grid whose size overflows",
         [] {
             return patched([](Bytes& b) {
                 // With two dimensions there are two lengths before the element type, so the first
                 // one starts 8 bytes back.
                 const size_t lengths = find(b, bytesOf("\x04\x09"
                                                        "BoardCell")) -
                                        8;
                 // 0x10000 times 0x10000 is 2^32, which becomes 0 in 32-bit arithmetic. A product
                 // computed that way would look like an empty grid, so the size check must not
                 // wrap.
                 patch(b, lengths, le32(0x10000));
                 patch(b, lengths + 4, le32(0x10000));
             });
         },
         "array too large"},
        {"boolean byte 2",
         [] {
             // The first 6 passes the length byte and the five letters of moves; the next 20 bytes
             // lead to a boolean. The sum is tied to the present layout, so a change there means
             // counting again.
             return patched(
                 [](Bytes& b) { b[find(b, bytesOf("\x05moves")) + 6 + 4 + 4 + 4 + 8] = 2; });
         },
         "boolean neither 0 nor 1"},
        {"reference that resolves nowhere",
         [] {
             // A reference is the byte 9 followed by the id it points to, so adding 1 skips the
             // kind and overwrites only the id. No object in the file has the id 77.
             return patched([](Bytes& b) {
                 patch(b, find(b, {9, uint8_t(themePricesId(b)), 0, 0, 0}) + 1, le32(77));
             });
         },
         "reference to 77"},
        {"reference to a string where an array belongs",
         [] {
             // Id 3 does exist but belongs to a string, so finding the target is not enough: its
             // kind must fit the member too.
             return patched([](Bytes& b) {
                 patch(b, find(b, {9, uint8_t(themePricesId(b)), 0, 0, 0}) + 1, le32(3));
             });
         },
         "is of the wrong kind"},
        {"duplicate object id",
         [] {
             // This pattern finds another array of four, with element type 11 and first value 1.0
             // (bytes 0, 0, 0x80, 0x3F). Its id, just before the length, becomes that of
             // themePrices, so two arrays claim one id.
             return patched([](Bytes& b) {
                 patch(b, find(b, {4, 0, 0, 0, 11, 0, 0, 0x80, 0x3F}) - 4, le32(themePricesId(b)));
             });
         },
         "duplicate object id"},
        {"record kind out of place",
         [] {
             // Going back past the length and the id, four bytes each, would be 8 from the
             // length's end; from its start the kind byte is 5 back. 0x10 is 16 in decimal, as the
             // error prints it.
             return patched([](Bytes& b) { b[find(b, {4, 0, 0, 0, 15, 0, 0, 0, 0}) - 5] = 0x10; });
         },
         "unexpected record 16"},
        {"root is not the first object",
         [] { return patched([](Bytes& b) { patch(b, 1, le32(2)); }); },
         "the first object is not the root"},
    };
    for (const RejectCase& c : cases) {
        const std::string error = decodeError(c.make());
        EXPECT_NE(error.find(c.expected), std::string::npos)
            << c.name << ": got \"" << error << "\"";
        // Checked for every case, since names taken from a damaged file can end up in the error.
        EXPECT_EQ(error.find('\n'), std::string::npos) << c.name;
    }
}

TEST(DecodeRejects, DateBeyondTheLastDay) {
    Bytes b = encode(sampleProgress());
    // Rebuilds the sample's stamp in its stored form, eight bytes with the lowest first, to locate
    // it in the file. It has to match the sample's DailyBonusTime, or the search fails the test.
    const uint64_t raw = DateTimeStamp{637253334000000000ULL, DateTimeKind::Local}.raw();
    Bytes stamp;
    for (int i = 0; i < 8; ++i) stamp.push_back(uint8_t(raw >> (8 * i)));
    // The top two bits of a stamp hold the kind and the other 62 the ticks. 0xBF at the high end
    // keeps the bits 10 for Local and sets every tick bit, so only the tick count is out of range.
    patch(b, find(b, stamp), {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xBF});
    const auto result = decodePlayerSaveData(b);
    ASSERT_FALSE(result);
    EXPECT_NE(result.error.find("DailyBonusTime is past the last representable date"),
              std::string::npos);
}

// Each pass wraps the object so far in a new one, giving 41 levels in the end. The limit belongs
// to the reader, so the test calls readStream directly; no save record has this shape.
TEST(DecodeRejects, ObjectsNestedBeyondTheLimit) {
    nrbf::ClassObject inner{"N", {}};
    for (int depth = 0; depth < 40; ++depth) {
        inner = {"N" + std::to_string(depth),
                 {{"next", MemberType::ofClass("N"), {std::move(inner)}}}};
    }
    const auto read = nrbf::readStream(nrbf::writeStream(inner, "L"));
    ASSERT_FALSE(read.document);
    EXPECT_NE(read.error.find("nested too deeply"), std::string::npos) << read.error;
}

// Cutting a valid file anywhere must give an error, never a record or a crash.
TEST(DecodeRejects, EveryTruncationFailsCleanly) {
    // All three record kinds are cut at each length from 0 up to one byte short. The full length
    // is left out because it decodes, and the longest cut lacks just the end record.
    const Bytes player = playerFile();
    const Bytes first = encode(samplePlayerV0());
    const Bytes progress = encode(sampleProgress());
    auto cut = [](const Bytes& file, size_t n) {
        return Bytes(file.begin(), file.begin() + ptrdiff_t(n));
    };
    for (size_t n = 0; n < player.size(); ++n)
        EXPECT_FALSE(decodePlayerDataV1(cut(player, n))) << n;
    for (size_t n = 0; n < first.size(); ++n) EXPECT_FALSE(decodePlayerData(cut(first, n))) << n;
    for (size_t n = 0; n < progress.size(); ++n)
        EXPECT_FALSE(decodePlayerSaveData(cut(progress, n))) << n;
}

// A flipped bit may land in a value and still decode; it must never crash, and
// an error must stay one line. (The fuzz targets go much further.)
TEST(DecodeRejects, BitFlipsNeverCrash) {
    // Takes the file by value, so each flip starts from the undamaged bytes. One bit per byte is
    // flipped and its position rotates: byte 0 loses or gains bit 0, byte 9 bit 1.
    auto flip = [](Bytes file, size_t i) {
        file[i] ^= uint8_t(1 << (i % 8));
        return file;
    };
    const Bytes player = playerFile();
    for (size_t i = 0; i < player.size(); ++i) {
        EXPECT_EQ(decodePlayerDataV1(flip(player, i)).error.find('\n'), std::string::npos);
    }
    const Bytes progress = encode(sampleProgress());
    for (size_t i = 0; i < progress.size(); ++i) {
        EXPECT_EQ(decodePlayerSaveData(flip(progress, i)).error.find('\n'), std::string::npos);
    }
}

// One damaged byte in a member name must cost the file, never read as a record
// of an older version that lacked the member: in the player records every member
// is required, and the progress record's later members come in whole groups.
TEST(DecodeRejects, ADamagedMemberNameInAnyRecord) {
    struct File {
        const char* record;
        Bytes bytes;
        std::function<bool(const Bytes&)> decodes;
    };
    const File files[] = {
        {"PlayerDataV1", playerFile(), [](const Bytes& b) { return bool(decodePlayerDataV1(b)); }},
        {"PlayerData", encode(samplePlayerV0()),
         [](const Bytes& b) { return bool(decodePlayerData(b)); }},
        {"PlayerSaveData", encode(sampleProgress()),
         [](const Bytes& b) { return bool(decodePlayerSaveData(b)); }},
    };
    for (const File& file : files) {
        // The undamaged file must decode first; otherwise every damaged copy would fail for some
        // other reason and the test would prove nothing.
        ASSERT_TRUE(file.decodes(file.bytes)) << file.record;
        std::vector<std::string> names;
        std::vector<const nrbf::ClassObject*> objects{};
        const nrbf::ClassObject root = graphOf(file.bytes);
        for (const nrbf::Member& m : root.members) {
            names.push_back(m.name);
            // The first record of each nested class carries its member names.
            const nrbf::ClassObject* nested = std::get_if<nrbf::ClassObject>(&m.value.v);
            if (const auto* array = std::get_if<nrbf::ClassArray>(&m.value.v);
                array && !array->elements.empty())
                nested = std::get_if<nrbf::ClassObject>(&array->elements[0].v);
            if (nested)
                for (const nrbf::Member& inner : nested->members) names.push_back(inner.name);
        }
        for (const std::string& name : names) {
            Bytes damaged = file.bytes;
            // Searching for the length byte together with the name avoids a match inside a longer
            // name. One byte suffices as the prefix while names stay under 128 letters.
            const size_t at = find(damaged, bytesOf(std::string(1, char(name.size())) + name));
            // The match starts at the length byte, so adding the name's size lands on its last
            // letter. For money, y (0x79) becomes x (0x78): still a valid name of the same length,
            // just an unknown one.
            damaged[at + name.size()] ^= 0x01;  // the last letter of the name
            EXPECT_FALSE(file.decodes(damaged)) << file.record << "." << name;
        }
    }
}

std::string progressError(const nrbf::ClassObject& root) {
    auto result = decodePlayerSaveData(nrbf::writeStream(root, saveLibraryName()));
    return result ? "decoded" : result.error;
}

// Only the shapes a version of the game wrote: each later group whole or absent.
TEST(DecodeRejects, ProgressRecordsNoVersionWrote) {
    // Each of the first five cases drops one member of a group, and the error must name a member
    // still present and the one that is gone. Without TotalStats itself, EasyStats is what gives
    // the group away.
    const std::pair<const char*, std::function<nrbf::ClassObject()>> cases[] = {
        {"has PlayerLevel but not CurrentExp", [] { return progressWithout({"CurrentExp"}); }},
        {"has PlayerLevel but not MaxExpThisLevel",
         [] { return progressWithout({"MaxExpThisLevel"}); }},
        {"has TotalStats but not HardStats", [] { return progressWithout({"HardStats"}); }},
        {"has TotalStats but not CurrentDifficulty",
         [] { return progressWithout({"CurrentDifficulty"}); }},
        {"has EasyStats but not TotalStats", [] { return progressWithout({"TotalStats"}); }},
        {"has a member addedLater that no version of it had",
         [] {
             nrbf::ClassObject root = progressWithout({});
             root.members.push_back({"addedLater",
                                     MemberType::ofPrimitive(PrimitiveType::Int64),
                                     {nrbf::Primitive{PrimitiveType::Int64, 1}}});
             return root;
         }},
        {"CurrentDifficulty has a member extra that no version of it had",
         [] {
             // The strict rule also holds inside nested objects, and the error names the member
             // that contains the stranger.
             nrbf::ClassObject root = progressWithout({});
             auto& tier = std::get<nrbf::ClassObject>(memberOf(root, "CurrentDifficulty").value.v);
             tier.members.push_back({"extra",
                                     MemberType::ofPrimitive(PrimitiveType::Int32),
                                     {nrbf::Primitive{PrimitiveType::Int32, 1}}});
             return root;
         }},
    };
    for (const auto& [expected, make] : cases) {
        const std::string error = progressError(make());
        EXPECT_NE(error.find(expected), std::string::npos)
            << expected << ": got \"" << error << "\"";
    }
}

// Reading by name: order does not matter; a player record skips members it does
// not know, as .NET does.
TEST(DecodeTolerates, MembersInAnyOrderAndUnknownOnesInPlayerRecords) {
    nrbf::ClassObject root = graphOf(encode(sampleProgress()));
    std::reverse(root.members.begin(), root.members.end());
    // The different library name shows that decoding does not depend on it.
    const auto progress = decodePlayerSaveData(nrbf::writeStream(root, "Other, Version=2.0.0.0"));
    ASSERT_TRUE(progress) << progress.error;
    EXPECT_EQ(*progress.value, sampleProgress());

    nrbf::ClassObject player = graphOf(playerFile());
    std::reverse(player.members.begin(), player.members.end());
    player.members.push_back({"addedLater",
                              MemberType::ofPrimitive(PrimitiveType::Int64),
                              {nrbf::Primitive{PrimitiveType::Int64, 1}}});
    const auto decoded = decodePlayerDataV1(nrbf::writeStream(player, saveLibraryName()));
    ASSERT_TRUE(decoded) << decoded.error;
    EXPECT_EQ(*decoded.value, samplePlayerV1());
}

// The three shapes of older versions: before levels, before statistics, before both.
TEST(DecodeTolerates, ProgressRecordsOfOlderVersions) {
    struct Case {
        const char* what;
        bool withLevels, withStatistics;
    };
    for (const Case& c :
         {Case{"before levels", false, true}, Case{"before statistics", true, false},
          Case{"before both", false, false}}) {
        // Collects the members this shape lacks. Whole groups are removed, because a group with
        // gaps is refused.
        std::vector<std::string_view> missing;
        if (!c.withLevels)
            missing.insert(missing.end(), kLevelMembers.begin(), kLevelMembers.end());
        if (!c.withStatistics)
            missing.insert(missing.end(), kStatisticsMembers.begin(), kStatisticsMembers.end());
        const nrbf::ClassObject root = progressWithout(missing);
        const auto result = decodePlayerSaveData(nrbf::writeStream(root, saveLibraryName()));
        ASSERT_TRUE(result) << c.what << ": " << result.error;
        // Absent levels read as 0, while the sample's own 6 and 392 come through when present.
        // Difficulty is in neither group, so it must be 7 in all three shapes.
        EXPECT_EQ(result.value->PlayerLevel, c.withLevels ? 6 : 0) << c.what;
        EXPECT_EQ(result.value->MaxExpThisLevel, c.withLevels ? 392 : 0) << c.what;
        EXPECT_EQ(result.value->hasStatistics(), c.withStatistics) << c.what;
        EXPECT_EQ(result.value->TotalStats.has_value(), c.withStatistics) << c.what;
        EXPECT_EQ(result.value->Difficulty, 7) << c.what;
    }
    // A member outside both later groups is required in every shape, so leaving it out is an error
    // and not an older version.
    nrbf::ClassObject root = progressWithout({"DiffcultyLost"});
    EXPECT_FALSE(decodePlayerSaveData(nrbf::writeStream(root, saveLibraryName())));
}

}  // namespace
