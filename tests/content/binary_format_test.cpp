/*
 * Pins the binary content format byte for byte and exercises how GxContentBinaryReader handles
 * damaged or short input. Writers run through WriteBinary, and their output is compared with
 * hand-written bytes. Readers run through ReaderOver, which owns a copy of the fixture. Most tests
 * check the same outcomes: the error count, the last captured log line, where the cursor rests
 * afterwards, and which parts of the target are filled or left as they were.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "content/gx_content_binary_reader.h"
#include "content/gx_content_binary_writer.h"
#include "content_test_support.h"

using gxtest::Bytes;
using gxtest::LogCapture;

namespace {

// Runs write against a fresh GxContentBinaryWriter and returns every byte it emitted. No file
// header is written unless write adds one.
std::string WriteBinary(const std::function<void(GxContentWriterBase&)>& write) {
    return gxtest::WriteToBytes<GxContentBinaryWriter>(write);
}

using ReaderOver = gxtest::ReaderOver<GxContentBinaryReader>;

TEST(BinaryFormat, WritesValuesAsHandWrittenBytes) {
    struct Case {
        const char* what;
        std::function<void(GxContentWriterBase&)> write;
        std::string bytes;
    };
    // Each value is one type byte followed by its payload in big-endian order, and no name is
    // stored: u32 1 becomes 06 00 00 00 01. A string has a four-byte length, then the bytes, then
    // a zero that the length excludes. Wide and CP932 sources are both stored as UTF-8, so the two
    // kana cases give the same nine bytes. The header is the tag zero-padded to 16 bytes, then a
    // four-byte version, with no type byte.
    const Case cases[] = {
        {"u32 1", [](auto& w) { w.WriteValue("v", GxU32{1}); }, Bytes({0x06, 0, 0, 0, 1})},
        {"s16 -2", [](auto& w) { w.WriteValue("v", GxS16{-2}); }, Bytes({0x03, 0xff, 0xfe})},
        {"s8 -1", [](auto& w) { w.WriteValue("v", GxS8{-1}); }, Bytes({0x01, 0xff})},
        {"bool", [](auto& w) { w.WriteValue("v", true); }, Bytes({0x0b, 0x01})},
        {"f32 1.0", [](auto& w) { w.WriteValue("v", 1.0f); }, Bytes({0x09, 0x3f, 0x80, 0, 0})},
        {"s64 -2", [](auto& w) { w.WriteValue("v", GxS64{-2}); },
         Bytes({0x07, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xfe})},
        {"bit32", [](auto& w) { w.WriteValue("v", GxBit32{0x01020304}); },
         Bytes({0x15, 1, 2, 3, 4})},
        {"point2",
         [](auto& w) {
             w.WriteValue("v", GxPoint2{1, -1});
         },
         Bytes({0x32, 0, 0, 0, 1, 0xff, 0xff, 0xff, 0xff})},
        {"abc", [](auto& w) { w.WriteValue("v", "abc"); },
         Bytes({0x1a, 0, 0, 0, 3, 'a', 'b', 'c', 0})},
        {"empty string", [](auto& w) { w.WriteValue("v", u""); }, Bytes({0x1a, 0, 0, 0, 0, 0})},
        {"wide to utf8", [](auto& w) { w.WriteValue("v", u"\u3042"); },
         Bytes({0x1a, 0, 0, 0, 3, 0xe3, 0x81, 0x82, 0})},
        {"ansi to utf8", [](auto& w) { w.WriteValue("v", "\x82\xa0"); },
         Bytes({0x1a, 0, 0, 0, 3, 0xe3, 0x81, 0x82, 0})},
        {"binary", [](auto& w) { w.WriteBinary("v", "\x01\x02", 2); },
         Bytes({0x1b, 0, 0, 0, 2, 1, 2})},
        {"list",
         [](auto& w) {
             // Only the count follows the list type byte. The item and end calls together add just
             // the single 0x21 byte.
             w.WriteListBegin("v", "Type", 2);
             w.WriteListItemBegin();
             w.WriteListItemEnd();
             w.WriteListEnd();
         },
         Bytes({0x20, 0, 0, 0, 2, 0x21})},
        {"tree",
         [](auto& w) {
             // The name and type name are not stored, so the four tree calls give four one-byte
             // markers.
             w.WriteTreeBegin("v", "Type");
             w.WriteTreeStratumBegin();
             w.WriteTreeStratumEnd();
             w.WriteTreeEnd();
         },
         Bytes({0x22, 0x24, 0x25, 0x23})},
        {"header", [](auto& w) { w.WriteFileHeader("BGD", 100); },
         Bytes({'B', 'G', 'D', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 100})},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WriteBinary(c.write), c.bytes) << c.what;
}

TEST(BinaryFormat, HeaderTagOfFifteenCharsIsTheLimit) {
    LogCapture log;
    // Fifteen characters plus the terminating zero exactly fill the 16-byte tag field, giving the
    // full 20 bytes.
    EXPECT_EQ(
        WriteBinary([](auto& w) { EXPECT_TRUE(w.WriteFileHeader("ABCDEFGHIJKLMNO", 1)); }).size(),
        20u);
    int errors = -1;
    // At 16 characters nothing reaches the stream, one error is counted and the limit message is
    // logged.
    EXPECT_EQ(WriteBinary([&](auto& w) {
                  EXPECT_FALSE(w.WriteFileHeader("ABCDEFGHIJKLMNOP", 1));
                  errors = w.GetErrorCount();
              }),
              "");
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(gxtest::LastLog(log),
              "GxContentBinaryWriter/Header String Too Long(Limit=15 Chars)\n");
}

TEST(BinaryFormat, HeaderIsCheckedAndLeftInPlaceOnMismatch) {
    LogCapture log;
    const std::string bytes = WriteBinary([](auto& w) { w.WriteFileHeader("BGD", 100); });
    ReaderOver reader(bytes);
    GxU32 version = 0;
    // A wrong tag fails without moving the cursor, so the next call with the right tag still reads
    // from the start and ends exactly at the end.
    EXPECT_FALSE(reader.ReadFileHeader("BPD", &version));
    EXPECT_EQ(gxtest::LastLog(log), "GxContentBinaryReader/FileHeader Isn't BPD\n");
    EXPECT_TRUE(reader.ReadFileHeader("BGD", &version));
    EXPECT_EQ(version, 100u);
    EXPECT_TRUE(reader.IsEnd());

    // Dropping the last version byte leaves 19 of the 20 header bytes, so the read overruns.
    ReaderOver short_reader(bytes.substr(0, 19));
    EXPECT_FALSE(short_reader.ReadFileHeader("BGD", &version));
    EXPECT_EQ(gxtest::LastLog(log), "GxContentBinaryReader/ReadPos Overrun\n");
}

TEST(BinaryFormat, VectorsCrossReadAndTheNextValueStillFits) {
    const std::string v3 = Bytes({0x0d, 0x3f, 0x80, 0, 0, 0x40, 0, 0, 0, 0x40, 0x40, 0, 0,  // 1 2 3
                                  0x05, 0, 0, 0, 7});
    ReaderOver reader(v3);
    // A three-float value read into a four-float target fills x to z and sets w to 0, replacing
    // the 9. The cursor then lands exactly on the following S32 type byte.
    GxVector4 four{9, 9, 9, 9};
    EXPECT_TRUE(reader.ReadValue("v", four));
    EXPECT_EQ(four.x, 1.0f);
    EXPECT_EQ(four.z, 3.0f);
    EXPECT_EQ(four.w, 0.0f);
    EXPECT_EQ(reader.ReadS32("n"), 7);

    const std::string v4 = Bytes({0x0e, 0x3f, 0x80, 0, 0,    0x40, 0, 0, 0,
                                  0x40, 0x40, 0,    0, 0x40, 0x80, 0, 0,  // 1 2 3 4
                                  0x05, 0,    0,    0, 8});
    ReaderOver reader4(v4);
    // The opposite case: a four-float value read as three drops the fourth float but still skips
    // all 16 payload bytes, so 8 is read next.
    const GxVector3 three = reader4.ReadVector3("v");
    EXPECT_EQ(three.z, 3.0f);
    EXPECT_EQ(reader4.ReadS32("n"), 8);
    // Quaternion and colour targets accept the same four-float value and receive its fourth float
    // as w or a.
    ReaderOver as_quat(v4);
    EXPECT_EQ(as_quat.ReadQuat("q").w, 4.0f);
    ReaderOver as_color(v4);
    EXPECT_EQ(as_color.ReadFColor("c").a, 4.0f);
    EXPECT_EQ(reader.GetErrorCount() + reader4.GetErrorCount() + as_quat.GetErrorCount() +
                  as_color.GetErrorCount(),
              0);
}

TEST(BinaryFormat, IntegerTypesNeverConvert) {
    LogCapture log;
    const std::string bytes = Bytes({0x06, 0, 0, 0, 5});
    ReaderOver reader(bytes);
    GxS32 value = 42;
    // A U32 type byte is refused for an S32 target even though 5 fits. The target keeps 42, one
    // error is counted and one line is logged.
    EXPECT_FALSE(reader.ReadValue("v", value));
    EXPECT_EQ(value, 42);
    EXPECT_EQ(reader.GetErrorCount(), 1);
    EXPECT_EQ(gxtest::LastLog(log), "GxContentBinaryReader/ValueType Isn't VALTYPE_GxS32\n");
    ReaderOver string_reader(bytes);
    // String reads accept either string code named in the log message; anything else gives an
    // empty string.
    EXPECT_EQ(string_reader.ReadWString("s"), u"");
    EXPECT_EQ(
        gxtest::LastLog(log),
        "GxContentBinaryReader/ValueType Isn't VALTYPE_GxStringSJIS or VALTYPE_GxStringUTF8\n");
}

TEST(BinaryFormat, ReadAtTheEndCountsTwoErrorsAndPeekCountsNone) {
    LogCapture log;
    GxContentBinaryReader reader(nullptr, 0);
    // Peeking an empty stream returns 255 and counts no error.
    EXPECT_EQ(reader.PeekValueType(), 255);
    EXPECT_EQ(reader.GetErrorCount(), 0);
    // A typed read at the end counts and logs the overrun, then the type mismatch, and returns 0.
    EXPECT_EQ(reader.ReadU16("v"), 0);
    EXPECT_EQ(reader.GetErrorCount(), 2);
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(gx::Utf16ToUtf8(log.lines[0]), "GxContentBinaryReader/ReadPos Overrun\n");
    EXPECT_EQ(gx::Utf16ToUtf8(log.lines[1]),
              "GxContentBinaryReader/ValueType Isn't VALTYPE_GxU16\n");
    // Skipping at the end fails as well and adds a third error.
    EXPECT_FALSE(reader.SkipValue());
    EXPECT_EQ(reader.GetErrorCount(), 3);
}

TEST(BinaryFormat, TruncatedPayloadKeepsComponentsAlreadyRead) {
    LogCapture log;
    // The payload holds left 1, top 2 and only two bytes of right. The two whole components are
    // stored, right keeps its 9, and the read fails with an overrun.
    const std::string bytes = Bytes({0x12, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0});
    ReaderOver reader(bytes);
    GxRect rect{9, 9, 9, 9};
    EXPECT_FALSE(reader.ReadValue("r", rect));
    EXPECT_EQ(rect.left, 1);
    EXPECT_EQ(rect.top, 2);
    EXPECT_EQ(rect.right, 9);
    EXPECT_EQ(gxtest::LastLog(log), "GxContentBinaryReader/ReadPos Overrun\n");
}

TEST(BinaryFormat, StoredBooleanByteIsNormalised) {
    const std::string bytes = Bytes({0x0b, 0x05, 0x0b, 0x00});
    ReaderOver reader(bytes);
    bool first = false;
    EXPECT_TRUE(reader.ReadValue("b", first));
    unsigned char raw;
    // memcpy looks at the stored byte itself: the 5 in the stream comes back as exactly 1, not 5.
    std::memcpy(&raw, &first, 1);
    EXPECT_EQ(raw, 1);
    EXPECT_FALSE(reader.ReadBool("b"));
}

TEST(BinaryFormat, StringsOfBothCodesAndDamagedLengths) {
    LogCapture log;
    // CP932 "表" is 95 5C: the trail byte is a backslash, which must survive.
    const std::string sjis = Bytes({0x18, 0, 0, 0, 2, 0x95, 0x5c, 0});
    ReaderOver narrow(sjis);
    // A narrow read returns the CP932 bytes unchanged, backslash included. A wide read decodes
    // them, and a UTF-8 string read narrow comes back in CP932.
    EXPECT_EQ(narrow.ReadString("s"), "\x95\x5c");
    ReaderOver wide(sjis);
    EXPECT_EQ(wide.ReadWString("s"), u"\u8868");
    ReaderOver utf8(Bytes({0x1a, 0, 0, 0, 3, 0xe3, 0x81, 0x82, 0}));
    EXPECT_EQ(utf8.ReadString("s"), "\x82\xa0");

    // A zero byte inside the length cuts the text; the cursor still moves past L + 1.
    ReaderOver cut(Bytes({0x1a, 0, 0, 0, 3, 'a', 0, 'c', 0, 0x02, 9}));
    // With length 3, bytes 'a', 0, 'c' and the terminator are all consumed, so the next type byte
    // is the 02 before 9.
    EXPECT_EQ(cut.ReadString("s"), "a");
    EXPECT_EQ(cut.ReadU8("n"), 9);

    // A length past the end: overrun, empty, cursor right after the length.
    ReaderOver past(Bytes({0x1a, 0, 0, 0, 9, 'a', 'b'}));
    EXPECT_EQ(past.ReadString("s"), "");
    EXPECT_EQ(gxtest::LastLog(log), "GxContentBinaryReader/ReadPos Overrun\n");
    // Length 9 needs ten bytes but only two remain. The cursor stays just after the length, on
    // 'a', which the peek reports as if it were a type byte.
    EXPECT_EQ(past.PeekValueType(), 'a');

    // The terminator missing at the very end: the text is kept, the cursor stops at the end,
    // and the cut is counted so that a loader refuses a stream truncated by one byte.
    ReaderOver unterminated(Bytes({0x1a, 0, 0, 0, 3, 'a', 'b', 'c'}));
    EXPECT_EQ(unterminated.ReadString("s"), "abc");
    EXPECT_TRUE(unterminated.IsEnd());
    EXPECT_EQ(unterminated.GetErrorCount(), 1);
}

TEST(BinaryFormat, BlocksAndListCountsAreCheckedBeforeAllocating) {
    LogCapture log;
    GxBinBuffer block;
    block.Alloc(4);
    ReaderOver huge(Bytes({0x1b, 0xff, 0xff, 0xff, 0xff, 1, 2}));
    // The length 0xFFFFFFFF exceeds the two bytes left, so the read fails before any allocation
    // and the earlier 4-byte buffer survives.
    EXPECT_FALSE(huge.ReadBinary("b", block));
    EXPECT_EQ(block.GetSize(), 4u);  // untouched
    EXPECT_EQ(gxtest::LastLog(log), "GxContentBinaryReader/ReadPos Overrun\n");

    ReaderOver fine(Bytes({0x1b, 0, 0, 0, 2, 7, 8, 0x1b, 0, 0, 0, 0}));
    EXPECT_TRUE(fine.ReadBinary("b", block));
    ASSERT_EQ(block.GetSize(), 2u);
    EXPECT_EQ(block.GetData()[1], 8);
    EXPECT_EQ(block.GetUseCount(), 1);
    // A zero-length block read into the same buffer succeeds and leaves it empty.
    EXPECT_TRUE(fine.ReadBinary("b", block));
    EXPECT_EQ(block.GetSize(), 0u);

    ReaderOver list(Bytes({0x20, 0x7f, 0xff}));
    GxU32 count = 5;
    // The count needs four bytes but only two follow the type byte, so count keeps its 5.
    EXPECT_FALSE(list.ReadListBegin("l", &count));
    EXPECT_EQ(count, 5u);
    EXPECT_EQ(gxtest::LastLog(log), "GxContentBinaryReader/ReadPos Overrun\n");
}

TEST(BinaryFormat, SkipValueStepsOverEveryType) {
    const std::string bytes = WriteBinary([](GxContentWriterBase& w) {
        w.WriteValue("a", GxS8{1});
        w.WriteValue("a", GxU16{2});
        w.WriteValue("a", GxBit32{3});
        w.WriteValue("a", GxU64{4});
        w.WriteValue("a", true);
        w.WriteValue("a", GxVector2{});
        w.WriteValue("a", GxVector3{});
        w.WriteValue("a", GxQuat{});
        w.WriteValue("a", GxMatrix{});
        w.WriteValue("a", GxPoint2{});
        w.WriteValue("a", GxPoint3{});
        w.WriteValue("a", GxPoint4{});
        w.WriteValue("a", u"text");
        w.WriteBinary("a", "xyz", 3);
        w.WriteListBegin("a", "", 1);
        w.WriteListEnd();
        w.WriteTreeBegin("a", "");
        w.WriteTreeEnd();
        w.WriteValue("last", GxS32{77});
    });
    ReaderOver reader(bytes);
    // The 18 calls cover the 14 plain values plus the list and tree begin and end markers, leaving
    // the cursor on the final S32.
    for (int i = 0; i < 18; ++i)
        EXPECT_TRUE(reader.SkipValue()) << i;
    EXPECT_EQ(reader.ReadS32("last"), 77);
    EXPECT_EQ(reader.GetErrorCount(), 0);

    // A string length past the end leaves the cursor at the end and is an overrun.
    ReaderOver damaged(Bytes({0x1a, 0, 0, 1, 0, 'a'}));
    // Length 0x100 against one remaining byte: the skip fails, moves the cursor to the end and
    // counts one error.
    EXPECT_FALSE(damaged.SkipValue());
    EXPECT_TRUE(damaged.IsEnd());
    EXPECT_EQ(damaged.GetErrorCount(), 1);
    ReaderOver short_fixed(Bytes({0x11, 0, 0}));
    // A type byte followed by only two payload bytes also fails to skip.
    EXPECT_FALSE(short_fixed.SkipValue());
}

TEST(BinaryFormat, FailedStreamWritesAreCountedAndDoNotStopLaterWrites) {
    struct RefusingStream : GxOutputStream {
        bool Write(const void*, std::size_t) override { return false; }
    } refusing;
    GxContentBinaryWriter writer(&refusing);
    // Each write the stream refuses returns false and adds one error. The writer still attempts
    // the next value, so both failures are counted.
    EXPECT_FALSE(writer.WriteValue("a", GxS32{1}));
    EXPECT_FALSE(writer.WriteValue("a", u"x"));
    EXPECT_EQ(writer.GetErrorCount(), 2);
}

TEST(BinaryFormat, ExtremeValuesKeepTheirBits) {
    const float pi = 3.14159274f;
    // The smallest positive subnormal float checks that tiny values survive the round trip
    // unchanged.
    const float tiny = 1.4e-45f;
    const std::string bytes = WriteBinary([&](GxContentWriterBase& w) {
        w.WriteValue("a", std::numeric_limits<GxS64>::min());
        w.WriteValue("a", std::numeric_limits<GxU64>::max());
        w.WriteValue("a", std::numeric_limits<GxS32>::min());
        w.WriteValue("a", pi);
        w.WriteValue("a", tiny);
        // -0.0 and the NaN are double literals, so they take the F64 path, and the reads below use
        // ReadF64 to match.
        w.WriteValue("a", -0.0);
        w.WriteValue("a", std::numeric_limits<double>::quiet_NaN());
    });
    ReaderOver reader(bytes);
    EXPECT_EQ(reader.ReadS64("a"), std::numeric_limits<GxS64>::min());
    EXPECT_EQ(reader.ReadU64("a"), std::numeric_limits<GxU64>::max());
    EXPECT_EQ(reader.ReadS32("a"), std::numeric_limits<GxS32>::min());
    EXPECT_EQ(reader.ReadF32("a"), pi);
    EXPECT_EQ(reader.ReadF32("a"), tiny);
    EXPECT_TRUE(std::signbit(reader.ReadF64("a")));
    EXPECT_TRUE(std::isnan(reader.ReadF64("a")));
    EXPECT_EQ(reader.GetErrorCount(), 0);
}

}  // namespace
