/*
 * Tests GxINIFile against files written into a temporary game folder, which is made the current
 * directory for each test so Load can take bare file names. The cases cover how lines are split
 * and trimmed, how the integer and boolean getters parse values and fall back to defaults, which
 * text encoding is chosen, and that a failed Load drops the values loaded before it.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/gx_ini_file.h"
#include "support/current_dir.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace {

class IniFileTest : public ::testing::Test {
protected:
    // Writes `bytes` as setting.ini in the game folder and loads it.
    void Load(const std::string& bytes) {
        game.Write("setting.ini", bytes);
        // With false, a missing file is logged as an open error; the last test shows true keeps
        // quiet.
        ASSERT_TRUE(ini.Load(u"setting.ini", false));
    }
    gxtest::TempDir game;
    // Declared after game, so the folder exists before the directory change, and the change is
    // undone before the folder is destroyed, since members are destroyed in reverse order.
    gxtest::ScopedCurrentDir inGame{game.Path()};
    GxINIFile ini;
};

TEST_F(IniFileTest, LinesSplitTrimAndKeepTheFirstValue) {
    Load(
        "[section]\r\n"
        "  KEY  =  two words  \r\n"
        "pair=a=b\n"
        "dup=first\n"
        "dup=second\n"
        "; comment=becomes a key\n"
        "no equals sign\n"
        "\tTabbed\t=\tvalue\t\r\n"
        "last=no newline");
    struct Case {
        const char16_t* key;
        const char16_t* expected;
    };
    // Keys are case-sensitive and not qualified by section. The section header and lines without
    // '=' add no key, a semicolon line is an ordinary key, only the first '=' splits, the first
    // duplicate wins, and spaces and tabs are trimmed on both sides.
    const Case cases[] = {
        {u"KEY", u"two words"},
        {u"pair", u"a=b"},
        {u"dup", u"first"},
        {u"; comment", u"becomes a key"},
        {u"Tabbed", u"value"},
        {u"last", u"no newline"},
        {u"key", u"(absent)"},
        {u"[section]", u"(absent)"},
        {u"no equals sign", u"(absent)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ini.GetString(c.key, u"(absent)"), c.expected);
    }
}

TEST_F(IniFileTest, IntegerGetters) {
    Load(
        "octal=010\n"
        "colour=0xFFAAEEFF\n"
        "binary=0b101\n"
        "fullwidth=\xEF\xBC\x8D"
        "5\n"  // U+FF0D then 5, UTF-8
        "negative=-2147483648\n"
        "big=2147483648\n"
        "huge=99999999999999999999999\n"
        "padded=000000000012\n"
        "word=abc\n"
        "trailing=12px\n"
        "yes=1\n"
        "no=0\n"
        "spaced= -7\n"
        "text=true\n");
    // A leading zero still means decimal, so 010 is 10, while the 0x and 0b prefixes are honoured.
    EXPECT_EQ(ini.GetInt(u"octal", -1), 10);
    EXPECT_EQ(ini.GetInt64(u"colour", -1), 4289392383LL);
    // 0xFFAAEEFF is 4289392383, which does not fit in int. GetInt returns its 32-bit wrap,
    // 4289392383 - 4294967296 = -5574913, whereas out-of-range decimals fall back to the default
    // below.
    EXPECT_EQ(ini.GetInt(u"colour", -1), -5574913);
    EXPECT_EQ(ini.GetInt(u"binary", -1), 5);
    // A full-width minus counts as a sign.
    EXPECT_EQ(ini.GetInt(u"fullwidth", 0), -5);
    EXPECT_EQ(ini.GetInt(u"negative", 0), INT32_MIN);
    EXPECT_EQ(ini.GetInt(u"padded", 0), 12);
    // Text with no digits gives 0 rather than the default, and letters after leading digits are
    // ignored.
    EXPECT_EQ(ini.GetInt(u"word", -1), 0);
    EXPECT_EQ(ini.GetInt(u"trailing", -1), 12);
    EXPECT_EQ(ini.GetInt(u"missing", 77), 77);
    EXPECT_EQ(ini.GetInt64(u"big", 0), 2147483648LL);
    {
        // Out-of-range decimals keep the default instead of wrapping, with a warning.
        gxtest::LogCapture log;
        EXPECT_EQ(ini.GetInt(u"big", 640), 640);
        EXPECT_EQ(ini.GetInt64(u"huge", 480), 480);
        EXPECT_EQ(log.lines.size(), 2u);
    }
    EXPECT_TRUE(ini.GetBool(u"yes", false));
    EXPECT_FALSE(ini.GetBool(u"no", true));
    // GetBool is numeric: " -7" is nonzero and so true, while "true" parses as 0 and so is false.
    EXPECT_TRUE(ini.GetBool(u"spaced", false));
    EXPECT_FALSE(ini.GetBool(u"text", true));
    EXPECT_TRUE(ini.GetBool(u"missing", true));
}

TEST_F(IniFileTest, EncodingsFollowTheMarkThenUtf8ThenCp932) {
    struct Case {
        const char* name;
        std::string bytes;
        const char16_t* key;
        const char16_t* expected;
    };
    const Case cases[] = {
        {"UTF-8 with mark", "\xEF\xBB\xBFtitle=\xE6\x97\xA5\xE6\x9C\xAC\n", u"title", u"日本"},
        {"UTF-8 without mark", "title=\xE6\x97\xA5\xE6\x9C\xAC\n", u"title", u"日本"},
        {"UTF-8 kana and a Latin letter", "t=\xE3\x81\x82\xC3\xA9\n", u"t", u"あé"},
        {"UTF-8 that is not CP932", "t=\xD0\x80\n", u"t", u"\u0400"},
        {"CP932", "title=\x93\xFA\x96\x7B\n", u"title", u"日本"},
        // Half-width katakana that happen to be valid UTF-8 (C3 BD would be "½").
        {"CP932 valid as UTF-8", "APP_SAVEDIR=\xC3\xBD\n", u"APP_SAVEDIR", u"ﾃｽ"},
        {"UTF-16LE with mark", std::string("\xFF\xFEt\0=\0x\0", 8), u"t", u"x"},
    };
    // Every case reloads into the same ini, so a passing case relies on Load replacing the
    // previous keys.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load(c.bytes);
        EXPECT_EQ(ini.GetString(c.key, u""), c.expected);
    }
}

TEST_F(IniFileTest, LoadClearsTheMapAndFailsOnMissingOrBigEndianFiles) {
    Load("a=1\n");
    gxtest::LogCapture log;
    // With true, a missing file fails without a log line, yet it still clears the earlier "a".
    EXPECT_FALSE(ini.Load(u"missing.ini", true));
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(ini.GetString(u"a", u"gone"), u"gone");
    EXPECT_FALSE(ini.Load(u"missing.ini", false));
    EXPECT_EQ(log.lines, std::vector<std::u16string>{u"File open error:missing.ini\n"});
    // A big-endian UTF-16 mark makes Load fail, and that adds a second log line.
    game.Write("be.ini", std::string("\xFE\xFF\0a\0=\0b", 8));
    EXPECT_FALSE(ini.Load(u"be.ini", false));
    EXPECT_EQ(log.lines.size(), 2u);
}

}  // namespace
