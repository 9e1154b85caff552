/*
 * Exercises the engine's archive format from both sides. Archives are built either by the gxpack
 * tool, run as a child process, or by the library's CollectPackSources and WritePackFile. They are
 * then read back through the tool's list and cat commands, and through the file layer once
 * OpenPackFile has registered them. Open archives are process-wide state, so the fixture closes
 * them all before and after each test and makes an empty game folder the current directory. The
 * tests cover plain and scrambled archives with narrow or UTF-16 names, piecewise reads and seeks,
 * lookup order between loose files and several archives, damaged headers and entries, refused
 * names and the tool's help.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "base/gx_bin_buffer.h"
#include "base/gx_byte_order.h"
#include "base/gx_string.h"
#include "file/gx_file.h"
#include "file/gx_file_handle.h"
#include "file/gx_pack_file.h"
#include "file/gx_pack_writer.h"
#include "support/current_dir.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace {

// Fixed seeds give the same random contents on every run, so failures reproduce.
std::string RandomBytes(size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes)
        c = static_cast<char>(random());
    return bytes;
}

std::string BufferText(const GxBinBuffer& buffer) {
    return std::string(reinterpret_cast<const char*>(buffer.GetData()), buffer.GetSize());
}

// Runs a command and returns what it wrote to stdout; `status` gets its exit code.
std::string RunCommand(const std::string& command, int& status) {
    std::string output;
    // popen runs the command through the shell, so callers can append redirections such as
    // 2>/dev/null or 2>&1. Only stdout is read.
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        status = -1;
        return output;
    }
    // Reads in 64 KiB chunks until the pipe gives no more bytes. status then gets pclose's result,
    // which is 0 only for a command that exited with 0; it is -1 if the pipe never opened.
    char chunk[65536];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof(chunk), pipe)) > 0)
        output.append(chunk, got);
    status = pclose(pipe);
    return output;
}

std::string Gxpack() {
    const char* bin = std::getenv("GX_BIN_DIR");
    // The tool is looked up in GX_BIN_DIR when that is set, otherwise at the relative path
    // bin/gxpack.
    return std::string(bin ? bin : "bin") + "/gxpack";
}

// Writes an archive of `files` (path -> bytes) with the library's writer.
void MakeArchive(const gxtest::TempDir& dir, const std::string& name,
                 const std::map<std::string, std::string>& files,
                 const GxPackOptions& options = {}) {
    // The sources are written under "<name>.files" beside the archive and collected from there, so
    // the archive's entry names are the map's keys.
    const std::string folder = name + ".files";
    for (const auto& [path, bytes] : files)
        dir.Write(folder + "/" + path, bytes);
    std::vector<GxPackSource> sources;
    std::string error;
    ASSERT_TRUE(gx::CollectPackSources(dir.Str() + "/" + folder, sources, error)) << error;
    ASSERT_TRUE(gx::WritePackFile(dir.Str() + "/" + name, sources, options, error)) << error;
}

// Every test starts with no archive open and an empty game folder as the
// current directory.
class PackTest : public ::testing::Test {
protected:
    // Closing in both places keeps an archive registered by one test from answering lookups in the
    // next.
    PackTest() { gx::CloseAllPackFiles(); }
    ~PackTest() override { gx::CloseAllPackFiles(); }
    gxtest::TempDir work;
    gxtest::TempDir game;
    // Declared after game, so the folder exists before it becomes current and is left before it is
    // removed.
    gxtest::ScopedCurrentDir inGame{game.Path()};
};

struct RoundTripCase {
    bool scramble;
    bool utf16;
};

class PackRoundTripTest : public PackTest, public ::testing::WithParamInterface<RoundTripCase> {};

TEST_P(PackRoundTripTest, ToolAndFileLayerReadBackEveryByte) {
    // The map sorts its keys bytewise, so iterating it gives the order the tool is expected to
    // list. The entries cover a nested mixed-case path, a 300 000-byte random file, an empty file
    // and a non-ASCII name.
    const std::map<std::string, std::string> files = {
        {"a.txt", "hello\n"},
        {"Data/Sub/Table.TXT", "table"},
        {"bin/random.bin", RandomBytes(300'000, 7)},
        {"empty.bin", ""},
        {"\xE7\x94\xBB\xE5\x83\x8F/\xE7\xB5\xB5.png", "picture"},  // 画像/絵.png
    };
    for (const auto& [path, bytes] : files)
        work.Write("in/" + path, bytes);
    const std::string archive = work.Str() + "/out.gxp";
    std::string command = Gxpack() + " create " + archive + " " + work.Str() + "/in";
    // The test parameter picks the tool's flags, so all four archive forms go through the same
    // checks.
    if (GetParam().scramble)
        command += " --scramble";
    if (GetParam().utf16)
        command += " --utf16";
    int status = 0;
    RunCommand(command, status);
    ASSERT_EQ(status, 0) << command;

    // The tool lists every entry in directory order and cats each one.
    std::string expectedList;
    for (const auto& [path, bytes] : files) {
        // Each listed line is the entry name, a tab and its size in bytes.
        expectedList += path + "\t" + std::to_string(bytes.size()) + "\n";
    }
    EXPECT_EQ(RunCommand(Gxpack() + " list " + archive, status), expectedList);
    EXPECT_EQ(status, 0);
    for (const auto& [path, bytes] : files) {
        EXPECT_EQ(RunCommand(Gxpack() + " cat " + archive + " '" + path + "'", status), bytes)
            << path;
        EXPECT_EQ(status, 0);
    }
    // cat also finds entries regardless of letter case. A missing name makes it exit non-zero, and
    // its error text is discarded.
    EXPECT_EQ(RunCommand(Gxpack() + " cat " + archive + " data/sub/TABLE.txt", status), "table");
    RunCommand(Gxpack() + " cat " + archive + " missing.txt 2>/dev/null", status);
    EXPECT_NE(status, 0);

    // The file layer reads the same bytes.
    ASSERT_TRUE(gx::OpenPackFile(gx::Utf8ToUtf16(archive)));
    for (const auto& [path, bytes] : files) {
        const std::u16string name = gx::Utf8ToUtf16(path);
        // FileExists answers 2 for a name found in an archive, unlike the 1 it gives for loose
        // files.
        EXPECT_EQ(gx::FileExists(name), 2) << path;
        EXPECT_EQ(gx::GetFileSizeByName(name), bytes.size()) << path;
        GxBinBuffer buffer;
        ASSERT_TRUE(gx::LoadFile(buffer, name, false, false)) << path;
        EXPECT_EQ(BufferText(buffer), bytes) << path;
    }
    GxBinBuffer buffer;
    // The file layer also accepts backslashes and other letter case for archived names.
    ASSERT_TRUE(gx::LoadFile(buffer, u"DATA\\SUB\\table.txt", false, false));
    EXPECT_EQ(BufferText(buffer), "table");
}

TEST_P(PackRoundTripTest, PiecesAndSeeksGiveTheSameBytesAsOneRead) {
    const std::string bytes = RandomBytes(70'000, 11);
    GxPackOptions options;
    options.scramble = GetParam().scramble;
    options.utf16Names = GetParam().utf16;
    // The same four option sets as the tool test, this time built with the library's writer.
    MakeArchive(work, "a.gxp", {{"first.bin", "x"}, {"sound/voice.ogg", bytes}}, options);
    ASSERT_TRUE(gx::OpenPackFile(work.U16() + u"/a.gxp"));

    GxFileHandle handle;
    ASSERT_TRUE(handle.Open(u"sound/voice.ogg"));
    EXPECT_EQ(handle.GetSize(), bytes.size());
    // Reading the whole entry in each piece size, from single bytes up to 64 KiB, must give the
    // same bytes and must end at end of file.
    for (GxU32 piece : {1u, 3u, 23u, 256u, 4095u, 5888u, 5889u, 65536u}) {
        ASSERT_TRUE(handle.Seek(0, 0));
        std::string read;
        std::string chunk(piece, '\0');
        while (GxU32 got = handle.Read(chunk.data(), piece))
            read.append(chunk.data(), got);
        EXPECT_TRUE(handle.IsEof());
        EXPECT_EQ(read, bytes) << "pieces of " << piece;
    }
    // Each read from these start offsets, up to the last byte, asks for more than remains and must
    // return exactly the tail.
    for (GxS64 start : {1LL, 22LL, 5887LL, 35'000LL, 69'999LL}) {
        ASSERT_TRUE(handle.Seek(start, 0));
        std::string rest(bytes.size(), '\0');
        const GxU32 got = handle.Read(rest.data(), static_cast<GxU32>(rest.size()));
        EXPECT_EQ(rest.substr(0, got), bytes.substr(start)) << "from " << start;
    }
    // -10 from the end is 69 990, and -5 from there is 69 985. The following seek overshoots and
    // is clamped to the size 70 000, where a read returns nothing.
    ASSERT_TRUE(handle.Seek(-10, 2));
    ASSERT_TRUE(handle.Seek(-5, 1));
    EXPECT_EQ(handle.GetPosition(), 69'985);
    ASSERT_TRUE(handle.Seek(1'000'000, 1));
    EXPECT_EQ(handle.GetPosition(), 70'000);
    EXPECT_TRUE(handle.IsEof());
    char one;
    EXPECT_EQ(handle.Read(&one, 1), 0u);

    // The handle keeps what it needs: closing the archives does not break it.
    ASSERT_TRUE(handle.Seek(100, 0));
    gx::CloseAllPackFiles();
    // After the close, lookups by name fail, while the open handle still returns the four bytes at
    // position 100.
    EXPECT_EQ(gx::FileExists(u"sound/voice.ogg"), 0);
    char some[4];
    ASSERT_EQ(handle.Read(some, 4), 4u);
    EXPECT_EQ(std::string(some, 4), bytes.substr(100, 4));
}

// The name generator gives the four instances readable names such as PlainAnsi and ScrambledUtf16.
INSTANTIATE_TEST_SUITE_P(Forms, PackRoundTripTest,
                         ::testing::Values(RoundTripCase{false, false}, RoundTripCase{true, false},
                                           RoundTripCase{false, true}, RoundTripCase{true, true}),
                         [](const ::testing::TestParamInfo<RoundTripCase>& form) {
                             return std::string(form.param.scramble ? "Scrambled" : "Plain") +
                                    (form.param.utf16 ? "Utf16" : "Ansi");
                         });

TEST_F(PackTest, LooseFilesWinAndTheFirstArchiveAnswers) {
    // Both archives hold shared.txt with different contents, and the loose Override.txt shadows
    // the packed override.txt.
    MakeArchive(work, "one.gxp", {{"shared.txt", "one"}, {"override.txt", "packed"}});
    MakeArchive(work, "two.gxp", {{"shared.txt", "two"}, {"only2.txt", "2"}});
    ASSERT_TRUE(gx::OpenPackFile(work.U16() + u"/one.gxp"));
    ASSERT_TRUE(gx::OpenPackFile(work.U16() + u"/two.gxp"));
    game.Write("Override.txt", "loose!");

    const auto load = [](std::u16string_view path) {
        GxBinBuffer buffer;
        EXPECT_TRUE(gx::LoadFile(buffer, path, false, false));
        return BufferText(buffer);
    };
    // The archive opened first answers shared names, and a name found only in the second is still
    // reached. The loose file wins with FileExists 1, its own size of six bytes and its own
    // contents.
    EXPECT_EQ(load(u"shared.txt"), "one");
    EXPECT_EQ(load(u"only2.txt"), "2");
    EXPECT_EQ(gx::FileExists(u"override.txt"), 1);
    EXPECT_EQ(gx::GetFileSizeByName(u"override.txt"), 6u);
    EXPECT_EQ(load(u"override.txt"), "loose!");

    // Once the archives are closed, their names no longer exist.
    gx::CloseAllPackFiles();
    EXPECT_EQ(gx::FileExists(u"shared.txt"), 0);
}

TEST_F(PackTest, MissingArchiveFailsQuietly) {
    gxtest::LogCapture log;
    // A missing archive makes OpenPackFile return false without logging anything.
    EXPECT_FALSE(gx::OpenPackFile(u"system.gxp"));
    EXPECT_TRUE(log.lines.empty());
}

// Damages a plain archive of two files ("a.txt" = "hello", "b.txt" = "bye"):
// entry 0 starts at 48 and is 38 bytes long, entry 1 follows at 86.
TEST_F(PackTest, DamagedArchivesFailWithOneClearError) {
    MakeArchive(work, "good.gxp", {{"a.txt", "hello"}, {"b.txt", "bye"}});
    const std::string good = work.Read("good.gxp");
    // The 48 bytes before the first entry, two 38-byte entries and eight data bytes ("hello" plus
    // "bye") make 132.
    ASSERT_EQ(good.size(), 48u + 38 + 38 + 8);
    // Each patch copies the good archive and overwrites one little-endian field, so every case
    // damages exactly one thing.
    const auto patch32 = [&](size_t at, GxU32 value) {
        std::string bytes = good;
        gx::WriteLE32(reinterpret_cast<GxU8*>(bytes.data()) + at, value);
        return bytes;
    };
    const auto patch64 = [&](size_t at, GxU64 value) {
        std::string bytes = good;
        gx::WriteLE64(reinterpret_cast<GxU8*>(bytes.data()) + at, value);
        return bytes;
    };
    std::string unterminated = good;
    // Overwrites the last byte of entry 1 (86 + 38 - 1), the byte the expected reason treats as
    // the name's terminator.
    unterminated[86 + 37] = 'x';
    struct Case {
        const char* name;
        std::string bytes;
        const char16_t* reason;
    };
    const Case cases[] = {
        {"truncated header", good.substr(0, 20), u"the header is truncated"},
        {"huge count", patch32(24, 0xFFFFFFFF), u"4294967295 entries cannot fit"},
        {"huge directory", patch32(28, 0x7FFFFFFF), u"the directory runs past the end"},
        {"zero entry size", patch32(86, 0), u"entry 1 has size 0"},
        {"entry past directory", patch32(86, 39), u"entry 1 runs past the directory"},
        {"entry too small", patch32(48, 20), u"entry 0 is too small"},
        {"name without terminator", unterminated, u"the name of entry 1 has no terminator"},
        {"data area past end", patch64(40, 1ULL << 62), u"the data area starts past"},
        {"truncated directory", good.substr(0, 100), u"the directory runs past the end"},
    };
    // Each case must fail the open with exactly one logged line that calls the archive damaged and
    // gives that case's reason. None of the archive's names may become visible.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        work.Write("bad.gxp", c.bytes);
        gxtest::LogCapture log;
        EXPECT_FALSE(gx::OpenPackFile(work.U16() + u"/bad.gxp"));
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find(u"damaged archive"), std::u16string::npos);
        EXPECT_NE(log.lines[0].find(c.reason), std::u16string::npos)
            << gx::Utf16ToUtf8(log.lines[0]);
        EXPECT_EQ(gx::FileExists(u"a.txt"), 0);
    }
    // The good archive still opens after all the failed attempts.
    ASSERT_TRUE(gx::OpenPackFile(work.U16() + u"/good.gxp"));
    EXPECT_EQ(gx::FileExists(u"b.txt"), 2);
}

// An entry whose data lies past the end of the archive costs only itself: the
// archive opens quietly, its other files read, and reading the damaged one fails
// with a message naming it.
TEST_F(PackTest, EntryWithDataPastTheEndIsRefusedAlone) {
    MakeArchive(work, "good.gxp", {{"a.txt", "hello"}, {"b.txt", "bye"}});
    const std::string good = work.Read("good.gxp");
    struct Case {
        const char* name;
        size_t at;  // the field to patch
        GxU64 value;
        bool wide;
        const char16_t* damaged;
        const char16_t* intact;
        const char* intactBytes;
    };
    // Offsets 4 and 24 within an entry hold a 32-bit size and a 64-bit offset, as the case names
    // and the wide flag show. Each case damages one entry and names the other as the intact one.
    const Case cases[] = {
        {"size past end", 48 + 4, 100, false, u"a.txt", u"b.txt", "bye"},
        {"offset past end", 86 + 24, 1ULL << 40, true, u"b.txt", u"a.txt", "hello"},
        {"size overflows", 86 + 4, 0xFFFFFFFF, false, u"b.txt", u"a.txt", "hello"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Closing first keeps the archive opened in the previous case from answering.
        gx::CloseAllPackFiles();
        std::string bytes = good;
        auto* field = reinterpret_cast<GxU8*>(bytes.data()) + c.at;
        if (c.wide)
            gx::WriteLE64(field, c.value);
        else
            gx::WriteLE32(field, static_cast<GxU32>(c.value));
        work.Write("bad.gxp", bytes);
        gxtest::LogCapture log;
        ASSERT_TRUE(gx::OpenPackFile(work.U16() + u"/bad.gxp"));
        EXPECT_TRUE(log.lines.empty());
        GxBinBuffer buffer;
        ASSERT_TRUE(gx::LoadFile(buffer, c.intact, false, false));
        EXPECT_EQ(BufferText(buffer), c.intactBytes);
        // The damaged name stays listed, so FileExists keeps answering 2 even though its data
        // cannot be read.
        EXPECT_EQ(gx::FileExists(c.damaged), 2);
        GxFileHandle handle;
        EXPECT_FALSE(handle.Open(c.damaged));
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find(std::u16string(u"the data of ") + c.damaged +
                                    u" runs past the end of the archive"),
                  std::u16string::npos)
            << gx::Utf16ToUtf8(log.lines[0]);
        // With the quiet flag set, loading the damaged entry fails as well.
        EXPECT_FALSE(gx::LoadFile(buffer, c.damaged, false, true));
    }
}

// Names that would collide inside the archive are refused, by the library and
// by the tool (with a message and a non-zero exit), and nothing is written.
TEST_F(PackTest, CreateRefusesNamesThatWouldCollide) {
    struct Case {
        const char* name;
        std::vector<std::string> files;
        const char* message;
    };
    const Case cases[] = {
        {"letter case", {"cg/Bg.png", "cg/bg.png"}, "differ only in letter case"},
        {"not UTF-8", {"a\xff.txt", "a\xfe.txt"}, "is not valid UTF-8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gxtest::TempDir dir;
        for (const std::string& file : c.files)
            dir.Write("in/" + file, file);
        std::vector<GxPackSource> sources;
        std::string error;
        const bool written = gx::CollectPackSources(dir.Str() + "/in", sources, error) &&
                             gx::WritePackFile(dir.Str() + "/out.gxp", sources, {}, error);
        EXPECT_FALSE(written);
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        // The tool runs with and without --utf16, with stderr merged into the output. That output
        // must hold the same message as the library's error and end in a newline, and no archive
        // file may be left behind.
        for (const char* flag : {"", " --utf16"}) {
            int status = 0;
            const std::string output = RunCommand(Gxpack() + " create " + dir.Str() + "/tool.gxp " +
                                                      dir.Str() + "/in" + flag + " 2>&1",
                                                  status);
            EXPECT_NE(status, 0) << flag;
            EXPECT_NE(output.find(c.message), std::string::npos) << output;
            EXPECT_EQ(output.back(), '\n');
        }
        EXPECT_FALSE(std::filesystem::exists(dir.Path() / "tool.gxp"));
        EXPECT_FALSE(std::filesystem::exists(dir.Path() / "out.gxp"));
    }
}

// Both help spellings print to stdout and exit with 0. stderr is discarded so only stdout is
// compared.
TEST(Gxpack, HelpGoesToStdoutAndSucceeds) {
    for (const char* flag : {" --help", " -h"}) {
        int status = -1;
        const std::string output = RunCommand(Gxpack() + flag + " 2>/dev/null", status);
        EXPECT_EQ(status, 0) << flag;
        EXPECT_EQ(output.rfind("usage: gxpack create", 0), 0u) << output;
    }
    int status = 0;
    // An unknown flag writes nothing to stdout and fails.
    EXPECT_EQ(RunCommand(Gxpack() + " --bogus 2>/dev/null", status), "");
    EXPECT_NE(status, 0);
}

// An empty directory followed by data: the directory read asks for 0 bytes into
// an empty buffer (clang's UBSan once caught a null memcpy here; see also the
// fuzz seed empty-directory.gxp).
TEST_F(PackTest, EmptyDirectoryReadsFromMemory) {
    std::string error;
    ASSERT_TRUE(gx::WritePackFile(work.Str() + "/empty.gxp", {}, {}, error)) << error;
    const std::string bytes = work.Read("empty.gxp") + "data";
    // An archive with no entries is 48 bytes, so the four appended bytes are data following an
    // empty directory.
    ASSERT_EQ(bytes.size(), 52u);
    GxPackFileHeaderCache archive;
    // Parses the header and directory from the buffer and must accept it with an empty entry list.
    EXPECT_TRUE(archive.LoadFromMemory(bytes.data(), bytes.size(), u"empty.gxp"));
    EXPECT_TRUE(archive.GetEntries().empty());
}

TEST_F(PackTest, ScrambledDirectoryDamageIsCaughtToo) {
    GxPackOptions options;
    options.scramble = true;
    MakeArchive(work, "s.gxp", {{"a.txt", "hello"}}, options);
    std::string bytes = work.Read("s.gxp");
    bytes[48] ^= 38;  // the stored size unscrambles to 0
    work.Write("s.gxp", bytes);
    gxtest::LogCapture log;
    EXPECT_FALSE(gx::OpenPackFile(work.U16() + u"/s.gxp"));
    ASSERT_EQ(log.lines.size(), 1u);
    // The scrambled archive reports the same reason a plain one would, so the directory checks run
    // on the unscrambled values.
    EXPECT_NE(log.lines[0].find(u"entry 0 has size 0"), std::u16string::npos);
}

}  // namespace
