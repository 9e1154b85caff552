/*
 * Tests the tab-separated text content format in both directions: GxContentTextWriter output is
 * compared byte for byte with hand-written text, and GxContentTextReader reads such text back.
 * Each value line holds a type code, the value name and its fields; lists and trees open and close
 * with brace lines, and a binary block follows its size line with hex data lines. Reader tests
 * check the value, the line counter, the error count and the exact log message, so a change to any
 * message text or to how lines are counted shows up here. WriteText and ReaderOver come from the
 * shared test support header.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <type_traits>

#include "content/gx_content_text_reader.h"
#include "content/gx_content_text_writer.h"
#include "content_test_support.h"

using gxtest::LogCapture;

namespace {

// Runs the given writes against a fresh text writer and returns every byte it produced, so a case
// can compare the whole output, trailing newlines included.
std::string WriteText(const std::function<void(GxContentWriterBase&)>& write) {
    return gxtest::WriteToBytes<GxContentTextWriter>(write);
}

using ReaderOver = gxtest::ReaderOver<GxContentTextReader>;

TEST(TextFormat, WritesLinesAsHandWrittenText) {
    struct Case {
        const char* what;
        std::function<void(GxContentWriterBase&)> write;
        std::string text;
    };
    // In the string case the length field counts the escaped characters inside the quotes: a, \t,
    // b, \n, \\, \" and \' take 1+2+1+2+2+2+2 = 12. A zero-size block still writes one empty data
    // line, which is why its text ends in two newlines.
    const Case cases[] = {
        {"header", [](auto& w) { w.WriteFileHeader("TGD", 100); }, "TGD\t100\n"},
        {"s32", [](auto& w) { w.WriteValue("m_X", GxS32{-5}); }, "05\tm_X\t-5\n"},
        {"bool", [](auto& w) { w.WriteValue("m_B", true); }, "0b\tm_B\t1\n"},
        {"f32", [](auto& w) { w.WriteValue("m_F", 0.1234567f); }, "09\tm_F\t0.123457\n"},
        {"u64", [](auto& w) { w.WriteValue("m_U", GxU64{18446744073709551615ull}); },
         "08\tm_U\t18446744073709551615\n"},
        {"s8", [](auto& w) { w.WriteValue("m_S", GxS8{-128}); }, "01\tm_S\t-128\n"},
        {"point2",
         [](auto& w) {
             w.WriteValue("m_P", GxPoint2{1, -2});
         },
         "32\tm_P\t1\t-2\n"},
        {"bit32", [](auto& w) { w.WriteValue("m_F", GxBit32{4294967295u}); },
         "15\tm_F\t4294967295\n"},
        {"string", [](auto& w) { w.WriteValue("m_S", u"a\tb\n\\\"'"); },
         "1a\tm_S\t12\t\"a\\tb\\n\\\\\\\"\\'\"\n"},
        {"list",
         [](auto& w) {
             w.WriteListBegin("m_L", "Item", 2);
             w.WriteListEnd();
         },
         "20\tm_L\tItem\t2\t{\n21\t}\n"},
        {"tree",
         [](auto& w) {
             w.WriteTreeBegin("m_T", "Node");
             w.WriteTreeStratumBegin();
             w.WriteTreeStratumEnd();
             w.WriteTreeEnd();
         },
         "22\tm_T\tNode\t{\n24\t{\n25\t}\n23\t}\n"},
        {"empty block", [](auto& w) { w.WriteBinary("m_B", "", 0); }, "1b\tm_B\t0\n\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WriteText(c.write), c.text) << c.what;
}

TEST(TextFormat, ThirtyThreeByteBlockTakesTwoDataLines) {
    // Byte i holds i*7 truncated to a char, so the bytes differ from one another and the last one
    // can be predicted.
    std::string data(33, '\0');
    for (int i = 0; i < 33; ++i)
        data[i] = static_cast<char>(i * 7);
    const std::string text = WriteText([&](auto& w) { w.WriteBinary("m_D", data.data(), 33); });
    const auto first_end = text.find('\n');
    const auto second_end = text.find('\n', first_end + 1);
    EXPECT_EQ(text.substr(0, first_end), "1b\tm_D\t33");
    // 64 characters on the first data line means 32 bytes at two hex digits each, so the 33rd byte
    // needs a second line.
    EXPECT_EQ(second_end - first_end - 1, 64u);
    // The 33rd byte is 32*7 = 224, written in lower case as e0 on a line of its own.
    EXPECT_EQ(text.substr(second_end + 1), "e0\n");
    // Reading the same text back must give the original 33 bytes, so the split across lines does
    // not lose data.
    ReaderOver reader(text);
    GxBinBuffer block;
    EXPECT_TRUE(reader.ReadBinary("m_D", block));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(block.GetData()), block.GetSize()), data);
}

TEST(TextFormat, ReadsHandWrittenTextWithCrLf) {
    const std::string text =
        "TGD\t100\r\n05\tm_X\t-5\r\n0b\tm_B\t1\r\n09\tm_F\t0.123457\r\n1a\tm_S\t3\t\"a\\tb\"\r\n"
        "1b\tm_E\t0\r\n\r\n1b\tm_D\t2\r\n0aFF\r\n20\tm_L\t\t1\t{\r\n21\t}\r\n";
    ReaderOver reader(text);
    GxU32 version = 0;
    EXPECT_TRUE(reader.ReadFileHeader("TGD", &version));
    EXPECT_EQ(version, 100u);
    EXPECT_EQ(reader.ReadS32("m_X"), -5);
    EXPECT_TRUE(reader.ReadBool("m_B"));
    EXPECT_EQ(reader.ReadF32("m_F"), 0.123457f);
    EXPECT_EQ(reader.ReadWString("m_S"), u"a\tb");
    GxBinBuffer block;
    EXPECT_TRUE(reader.ReadBinary("m_E", block));
    EXPECT_EQ(block.GetSize(), 0u);
    EXPECT_TRUE(reader.ReadBinary("m_D", block));
    ASSERT_EQ(block.GetSize(), 2u);
    EXPECT_EQ(block.GetData()[0], 0x0a);
    EXPECT_EQ(block.GetData()[1], 0xff);
    GxU32 count = 0;
    EXPECT_TRUE(reader.ReadListBegin("m_L", &count));
    EXPECT_EQ(count, 1u);
    EXPECT_TRUE(reader.ReadListEnd());
    EXPECT_TRUE(reader.IsEnd());
    EXPECT_EQ(reader.GetErrorCount(), 0);
    // Eleven lines: header, m_X, m_B, m_F, m_S, m_E, its empty data line, m_D, its data line, the
    // list opening and the closing brace.
    EXPECT_EQ(reader.GetLineCount(), 11u);
}

TEST(TextFormat, StringsOfBothCodes) {
    // CP932 "表" (95 5C) ends in a backslash byte, which must not escape the quote.
    const std::string sjis = "18\tm_S\t2\t\"\x95\x5c\"\n";
    EXPECT_EQ(ReaderOver(sjis).ReadString("m_S"), "\x95\x5c");
    // The same CP932 bytes come back as UTF-16 when read as a wide string.
    EXPECT_EQ(ReaderOver(sjis).ReadWString("m_S"), u"\u8868");
    // Text from the writer must read back both ways; the narrow read equals gx::Utf16ToAnsi of the
    // wide string.
    const std::string utf8 = WriteText([](auto& w) { w.WriteValue("m_S", u"日本語\\表"); });
    EXPECT_EQ(ReaderOver(utf8).ReadWString("m_S"), u"日本語\\表");
    EXPECT_EQ(ReaderOver(utf8).ReadString("m_S"), gx::Utf16ToAnsi(u"日本語\\表"));
    // Not quoted: empty, not an error.
    ReaderOver bare("1a\tm_S\t3\tabc\n");
    EXPECT_EQ(bare.ReadWString("m_S"), u"");
    EXPECT_EQ(bare.GetErrorCount(), 0);
}

TEST(TextFormat, NameCheckReportsTheLineAndCanBeSwitchedOff) {
    LogCapture log;
    const std::string text = "TGD\t100\n05\tm_A\t1\n";
    ReaderOver reader(text);
    reader.ReadFileHeader("TGD", nullptr);
    EXPECT_EQ(reader.ReadS32("m_B"), 0);
    EXPECT_EQ(gxtest::LastLog(log), "GxContentTextReader/ValueName does not match Line=2\n");
    ReaderOver lenient(text);
    // With the name check off, the mismatched line is read for its value and no error is counted.
    lenient.SetCheckName(0);
    lenient.ReadFileHeader("TGD", nullptr);
    EXPECT_EQ(lenient.ReadS32("m_B"), 1);
    EXPECT_EQ(lenient.GetErrorCount(), 0);
}

TEST(TextFormat, TypeAndHeaderMessagesCarryTheLine) {
    LogCapture log;
    // Each of the four lines is read with the wrong expectation, and every failure adds one to the
    // error count checked at the end.
    ReaderOver reader("TGD\t100\n06\tm_A\t1\n15\tm_F\t1\n1a\tm_S\t0\t\"\"\n");
    EXPECT_FALSE(reader.ReadFileHeader("TPD", nullptr));
    EXPECT_EQ(gxtest::LastLog(log), "GxContentTextReader/FileHeader Isn't TPD Line=1\n");
    EXPECT_EQ(reader.ReadS32("m_A"), 0);
    EXPECT_EQ(gxtest::LastLog(log), "GxContentTextReader/ValueType Isn't VALTYPE_GxS32 Line=2\n");
    reader.ReadPoint2("m_F");
    EXPECT_EQ(gxtest::LastLog(log),
              "GxContentTextReader/ValueType Isn't VALTYPE_GxPoint2 Line=3\n");
    // This message carries the GxContentStringReader prefix, not GxContentTextReader, so a check
    // on the log text must match it exactly.
    reader.ReadBit32("m_S");
    EXPECT_EQ(gxtest::LastLog(log),
              "GxContentStringReader/ValueType Isn't VALTYPE_GxBit32 Line=4\n");
    EXPECT_EQ(reader.GetErrorCount(), 4);
}

TEST(TextFormat, VectorsDoNotCrossRead) {
    ReaderOver reader("0d\tv\t1\t2\t3\n");
    GxVector4 four;
    // A line with three vector fields is refused when a GxVector4 is asked for.
    EXPECT_FALSE(reader.ReadValue("v", four));
}

TEST(TextFormat, PeekAndSkip) {
    const std::string text =
        "TGD\t1\n1b\tm_D\t33\n" + std::string(64, 'a') + "\nbb\n1b\tm_E\t0\n\n05\tn\t4\n";
    ReaderOver reader(text);
    // The header line has no type code, so peeking there gives 0.
    EXPECT_EQ(reader.PeekValueType(), 0);  // the header is no value
    reader.ReadFileHeader("TGD", nullptr);
    EXPECT_EQ(reader.PeekValueType(), 0x1b);
    EXPECT_EQ(reader.GetLineCount(), 1u);
    EXPECT_TRUE(reader.SkipValue());
    EXPECT_TRUE(reader.SkipValue());
    EXPECT_EQ(reader.ReadS32("n"), 4);
    EXPECT_EQ(reader.PeekValueType(), 0);
    // The line count of 7 shows the skips read exactly the lines the blocks own.
    EXPECT_EQ(reader.GetLineCount(), 7u);
    EXPECT_TRUE(reader.IsEnd());
    EXPECT_EQ(reader.GetErrorCount(), 0);
    // Skipping at the end reports it instead of standing still, so a skip loop ends.
    EXPECT_FALSE(reader.SkipValue());
    EXPECT_EQ(reader.GetErrorCount(), 1);
}

template <class T>
std::function<std::string(GxContentTextReader&)> ReadAs() {
    return [](GxContentTextReader& r) {
        T value{};
        const bool ok = r.ReadValue("v", value);
        if constexpr (std::is_floating_point_v<T>)
            return std::string(ok ? "" : "failed ") + std::to_string(value);
        else
            return std::string(ok ? "" : "failed ") + std::to_string(+value);
    };
}

// Prints each byte as a decimal number, separated by single spaces; for example 1, 2, 0, 4 gives
// "1 2 0 4", and an empty buffer gives "".
std::string BlockBytes(const GxBinBuffer& block) {
    std::string out;
    for (std::uint32_t i = 0; i < block.GetSize(); ++i)
        out += (out.empty() ? "" : " ") + std::to_string(block.GetData()[i]);
    return out;
}

// Hand-edited numbers read as atoi, strtoul, strtoll, strtoull and atof read
// them, without an error, and the value after them is read in step.
TEST(TextFormat, NumbersReadAsTheCLibraryReadsThem) {
    struct Case {
        std::string text;
        std::function<std::string(GxContentTextReader&)> read;
        const char* expected;
    };
    const auto block = [](GxContentTextReader& r) {
        GxBinBuffer bytes;
        const bool ok = r.ReadBinary("v", bytes);
        return std::string(ok ? "" : "failed ") + BlockBytes(bytes);
    };
    const auto list = [](GxContentTextReader& r) {
        GxU32 count = 0;
        const bool ok = r.ReadListBegin("v", &count);
        return std::string(ok ? "" : "failed ") + std::to_string(count);
    };
    const auto header = [](GxContentTextReader& r) {
        GxU32 version = 0;
        const bool ok = r.ReadFileHeader("TGD", &version);
        return std::string(ok ? "" : "failed ") + std::to_string(version);
    };
    // Worked numbers: 300 as GxS8 keeps the low 8 bits, 300-256 = 44; 70000 as GxU16 gives
    // 70000-65536 = 4464; "0x1" as bool stops at the x and gives 0; 1e300 is beyond the GxF32
    // range and becomes inf.
    const Case cases[] = {
        {"01\tv\t300\n", ReadAs<GxS8>(), "44"},
        {"01\tv\t-129\n", ReadAs<GxS8>(), "127"},
        {"02\tv\t-1\n", ReadAs<GxU8>(), "255"},
        {"04\tv\t70000\n", ReadAs<GxU16>(), "4464"},
        {"05\tv\t12abc\n", ReadAs<GxS32>(), "12"},
        {"05\tv\t  -7\n", ReadAs<GxS32>(), "-7"},
        {"05\tv\tabc\n", ReadAs<GxS32>(), "0"},
        {"05\tv\t99999999999\n", ReadAs<GxS32>(), "2147483647"},
        {"05\tv\t-99999999999\n", ReadAs<GxS32>(), "-2147483648"},
        {"06\tv\t-1\n", ReadAs<GxU32>(), "4294967295"},
        {"06\tv\t99999999999\n", ReadAs<GxU32>(), "4294967295"},
        {"07\tv\t-9223372036854775809\n", ReadAs<GxS64>(), "-9223372036854775808"},
        {"08\tv\t-1\n", ReadAs<GxU64>(), "18446744073709551615"},
        {"0b\tv\t2\n", ReadAs<bool>(), "1"},
        {"0b\tv\t0x1\n", ReadAs<bool>(), "0"},
        {"09\tv\t1.5abc\n", ReadAs<GxF32>(), "1.500000"},
        {"09\tv\t1e999\n", ReadAs<GxF32>(), "inf"},
        {"09\tv\t1e300\n", ReadAs<GxF32>(), "inf"},
        {"0a\tv\t 2.5e1x\n", ReadAs<GxF64>(), "25.000000"},
        {"0a\tv\tx\n", ReadAs<GxF64>(), "0.000000"},
        {"TGD\t100abc\n", header, "100"},
        {"20\tv\t\t3x\t{\n", list, "3"},
        // Each pair of a data line is one byte as strtoul reads it in base 16; a
        // short line leaves zeros.
        {"1b\tv\t4\n0102zz04\n", block, "1 2 0 4"},
        {"1b\tv\t4\n010203\n", block, "1 2 3 0"},
        {"1b\tv\t4\n\n", block, "0 0 0 0"},
        {"1b\tv\t33\nzz" + std::string(62, '0') + "\n07\n", block,
         "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        LogCapture log;
        // A trailing n line is added to every case, so reading 7 afterwards shows that the case
        // consumed exactly its own lines.
        ReaderOver reader(c.text + "05\tn\t7\n");
        EXPECT_EQ(c.read(reader), c.expected);
        EXPECT_EQ(reader.ReadS32("n"), 7);
        EXPECT_EQ(reader.GetErrorCount(), 0) << gxtest::LastLog(log);
    }
}

TEST(TextFormat, MissingFieldsAndOversizedBlocksAreErrors) {
    struct Case {
        const char* text;
        std::function<bool(GxContentTextReader&)> read;
        const char* message;
    };
    GxBinBuffer block;
    // The -1 size is reported as 4294967295, its unsigned 32-bit value, while 4000000000 is
    // reported as the 2147483647 that atoi saturates to.
    const Case cases[] = {
        {"0d\tv\t1\t2\n",
         [](auto& r) {
             GxVector3 v;
             return r.ReadValue("v", v);
         },
         "GxContentTextReader/Missing Field Line=1\n"},
        {"1b\tv\n", [&](auto& r) { return r.ReadBinary("v", block); },
         "GxContentTextReader/Missing Field Line=1\n"},
        // The size is read as atoi reads it: 4000000000 saturates.
        {"1b\tv\t4000000000\n00\n", [&](auto& r) { return r.ReadBinary("v", block); },
         "GxContentTextReader/Binary Size Overrun(2147483647) Line=1\n"},
        {"1b\tv\t-1\n", [&](auto& r) { return r.ReadBinary("v", block); },
         "GxContentTextReader/Binary Size Overrun(4294967295) Line=1\n"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        ReaderOver reader(c.text);
        EXPECT_FALSE(c.read(reader)) << c.text;
        EXPECT_EQ(reader.GetErrorCount(), 1) << c.text;
        EXPECT_EQ(gxtest::LastLog(log), c.message) << c.text;
    }
}

TEST(TextFormat, EmptyBlockAtTheEndAndBeforeAValue) {
    // Empty blocks are written both before a value and as the last item, so the reader must
    // consume each blank data line for n to be read and for IsEnd to hold.
    const std::string text = WriteText([](auto& w) {
        w.WriteBinary("a", "", 0);
        w.WriteValue("n", GxS32{3});
        w.WriteBinary("b", "", 0);
    });
    ReaderOver reader(text);
    GxBinBuffer block;
    EXPECT_TRUE(reader.ReadBinary("a", block));
    EXPECT_EQ(reader.ReadS32("n"), 3);
    EXPECT_TRUE(reader.ReadBinary("b", block));
    EXPECT_TRUE(reader.IsEnd());
    EXPECT_EQ(reader.GetErrorCount(), 0);
}

}  // namespace
