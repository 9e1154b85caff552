/*
 * Tests the gx string and path helpers: UTF-8 and UTF-16 conversion with U+FFFD for malformed
 * input, CP932 as the ANSI code page, ASCII-only case folding, extension lookup, fixed-count
 * splitting and path joining.
 */
#include <gtest/gtest.h>

#include "base/gx_path.h"
#include "base/gx_string.h"

namespace {

TEST(Strings, Utf8RoundTripIncludingSurrogatePairs) {
    const std::string text = "abc 日本語 \xF0\x9F\x98\x80";
    std::u16string wide = gx::Utf8ToUtf16(text);
    // "abc " is 4 units, the three kanji bring it to 7 and the space to 8. The four-byte sequence
    // lies above the BMP, so it adds a surrogate pair: 10 units, with the high surrogate at index
    // 8.
    EXPECT_EQ(wide.size(), 10u);
    EXPECT_EQ(wide[8], 0xD83D);
    EXPECT_EQ(gx::Utf16ToUtf8(wide), text);
}

TEST(Strings, MalformedUtf8BecomesReplacementCharacters) {
    // A two-byte lead cut off at the end gives a single U+FFFD. The three-byte surrogate encoding
    // below gives one U+FFFD per byte.
    EXPECT_EQ(gx::Utf8ToUtf16("a\xC3"), u"a\uFFFD");
    EXPECT_EQ(gx::Utf8ToUtf16("\xED\xA0\x80"), u"\uFFFD\uFFFD\uFFFD");  // encoded surrogate
    EXPECT_FALSE(gx::IsValidUtf8("\xC0\xAF"));                          // overlong
    EXPECT_EQ(gx::Utf16ToUtf8(u"\xD800x"), "\xEF\xBF\xBDx");            // lone surrogate
}

TEST(Strings, AnsiCodePageIsCp932) {
    const std::string sjis = "\x82\xA0\x82\xA2 abc \x93\xFA\x96\x7B";  // あい abc 日本
    EXPECT_EQ(gx::AnsiToUtf16(sjis), u"あい abc 日本");
    EXPECT_EQ(gx::Utf16ToAnsi(u"あい abc 日本"), sjis);
    EXPECT_EQ(gx::AnsiToUtf16("a\x82"), u"a\uFFFD");  // truncated double-byte character
    EXPECT_TRUE(gx::IsAnsiLeadByte(0x82));
    // 0x82 opens a CP932 double-byte pair, which is why a trailing lone 0x82 above decodes to
    // U+FFFD; 0xA0 does not open one.
    EXPECT_FALSE(gx::IsAnsiLeadByte(0xA0));
}

TEST(Strings, KeysLowerAsciiOnly) {
    // Only A to Z are folded, so the non-ASCII letters keep their case.
    EXPECT_EQ(gx::ToLowerAscii(u"CG/Bg/ÄＡ.PNG"), u"cg/bg/ÄＡ.png");
    EXPECT_TRUE(gx::EqualsIgnoreAsciiCase(u"System/SYSCONF.ini", u"system/sysconf.INI"));
}

TEST(Strings, ExtensionFollowsLastSeparator) {
    EXPECT_EQ(gx::GetExtension(u"cg/bg/room.PNG"), u".PNG");
    // The dot sits in a directory name, and the file part after the last separator has none.
    EXPECT_EQ(gx::GetExtension(u"dir.v2/name"), u"");
    EXPECT_EQ(gx::GetExtension(u"c:file.ogg"), u".ogg");
    EXPECT_TRUE(gx::HasExtension(u"a/b.Ogg", u".ogg"));
}

TEST(Strings, SplitExactlyPadsAndDrops) {
    auto parts = gx::SplitExactly(u"pic|1", u'|', 3);
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[0], u"pic");
    EXPECT_EQ(parts[1], u"1");
    EXPECT_EQ(parts[2], u"");
    // Fields past the requested count are dropped, so "d" is lost rather than merged into the
    // third.
    parts = gx::SplitExactly(u"a|b|c|d", u'|', 3);
    EXPECT_EQ(parts[2], u"c");
}

TEST(Paths, JoinAndTrailingSeparator) {
    // An empty base returns the name unchanged, and a trailing slash or backslash is reused rather
    // than doubled.
    EXPECT_EQ(gx::JoinPath(u"", u"b"), u"b");
    EXPECT_EQ(gx::JoinPath(u"a/", u"b"), u"a/b");
    EXPECT_EQ(gx::JoinPath(u"a\\", u"b"), u"a\\b");
    EXPECT_EQ(gx::JoinPath(u"a", u"b", u'\\'), u"a\\b");
    // An empty path stays empty instead of gaining a separator.
    EXPECT_EQ(gx::EnsureTrailingSeparator(u""), u"");
    EXPECT_EQ(gx::EnsureTrailingSeparator(u"x"), u"x/");
    EXPECT_EQ(gx::EnsureTrailingSeparator(u"x\\"), u"x\\");
}

}  // namespace
