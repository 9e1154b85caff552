/*
 * Checks the file source that movies are read through, for one pattern file stored loose, in a
 * plain archive and in a scrambled archive. The checks cover pointer and read calls, and the
 * ffmpeg I/O context built over the source. Further tests check a missing file and how a file
 * name's extension selects the movie subtype.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

extern "C" {
#include <libavformat/avio.h>
}

#include "file/gx_file.h"
#include "file/gx_pack_writer.h"
#include "movie/gx_movie_format.h"
#include "movie/gx_movie_source.h"
#include "support/current_dir.h"
#include "support/temp_dir.h"

namespace {

// i * 7 repeats every 256 bytes, and adding i / 251 shifts it, so bytes 256 apart differ and a
// read that is off by that much is caught.
std::string Pattern(size_t size) {
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
    return bytes;
}

// The same file loose, in a plain archive and in a scrambled archive.
class MovieSourceTest : public ::testing::TestWithParam<int> {
protected:
    // Closes archives left by an earlier test first. Kind 0 writes the file loose. Kinds 1 and 2
    // pack it as movie/op.mpg into data.gxp in the game folder, scrambled only for kind 2, and
    // open the archive by its bare name, which works because inGame has already made that folder
    // current.
    void SetUp() override {
        gx::CloseAllPackFiles();
        const int kind = GetParam();
        if (kind == 0) {
            game.Write("movie/op.mpg", bytes);
            return;
        }
        work.Write("pack/movie/op.mpg", bytes);
        std::vector<GxPackSource> sources;
        std::string error;
        ASSERT_TRUE(gx::CollectPackSources(work.Str() + "/pack", sources, error)) << error;
        GxPackOptions options;
        options.scramble = kind == 2;
        ASSERT_TRUE(gx::WritePackFile(game.Str() + "/data.gxp", sources, options, error)) << error;
        ASSERT_TRUE(gx::OpenPackFile(u"data.gxp"));
    }
    void TearDown() override { gx::CloseAllPackFiles(); }

    const std::string bytes = Pattern(70000);
    gxtest::TempDir work;
    gxtest::TempDir game;
    gxtest::ScopedCurrentDir inGame{game.Path()};
};

TEST_P(MovieSourceTest, OffersTheBytesWithBoundedPointerAndCutReads) {
    GxMovieSourceFilterFile source;
    ASSERT_TRUE(source.Open(u"movie/op.mpg"));
    GxS64 available = 0;
    EXPECT_EQ(source.Size(&available), GxS64(bytes.size()));
    EXPECT_EQ(available, GxS64(bytes.size()));
    EXPECT_EQ(source.Alignment(), 1u);

    // Valid pointers run from 0 to the size inclusive; -1 and size + 1 are refused.
    EXPECT_FALSE(source.SetPointer(-1));
    EXPECT_FALSE(source.SetPointer(GxS64(bytes.size()) + 1));
    EXPECT_TRUE(source.SetPointer(GxS64(bytes.size())));

    ASSERT_TRUE(source.SetPointer(40000));
    std::string got(16, '\0');
    GxU32 count = 0;
    EXPECT_TRUE(source.Read(got.data(), 16, &count));
    EXPECT_EQ(count, 16u);
    EXPECT_EQ(got, bytes.substr(40000, 16));

    // A read that runs past the end returns what is left, 3 bytes, and still succeeds.
    ASSERT_TRUE(source.SetPointer(GxS64(bytes.size()) - 3));
    EXPECT_TRUE(source.Read(got.data(), 16, &count));
    EXPECT_EQ(count, 3u);
    EXPECT_EQ(got.substr(0, 3), bytes.substr(bytes.size() - 3));
}

TEST_P(MovieSourceTest, IoContextReadsSeeksAndTellsTheSize) {
    GxMovieSourceFilterFile source;
    ASSERT_TRUE(source.Open(u"movie/op.mpg"));
    GxAvioContextPtr io = gx::CreateMovieIoContext(source);
    ASSERT_TRUE(io);
    EXPECT_EQ(avio_size(io.get()), int64_t(bytes.size()));

    std::string got(100, '\0');
    ASSERT_EQ(avio_seek(io.get(), 65000, SEEK_SET), 65000);
    ASSERT_EQ(avio_read(io.get(), reinterpret_cast<unsigned char*>(got.data()), 100), 100);
    EXPECT_EQ(got, bytes.substr(65000, 100));

    const int64_t nearEnd = avio_size(io.get()) - 10;
    ASSERT_EQ(avio_seek(io.get(), nearEnd, SEEK_SET), nearEnd);
    // From 10 bytes before the end, a 100-byte read returns just 10.
    EXPECT_EQ(avio_read(io.get(), reinterpret_cast<unsigned char*>(got.data()), 100), 10);
    EXPECT_EQ(got.substr(0, 10), bytes.substr(bytes.size() - 10));

    // Seeking back to 5 after reading near the end checks a backward seek, not only forward ones.
    ASSERT_EQ(avio_seek(io.get(), 5, SEEK_SET), 5);
    ASSERT_EQ(avio_read(io.get(), reinterpret_cast<unsigned char*>(got.data()), 100), 100);
    EXPECT_EQ(got, bytes.substr(5, 100));
    // A seek past the end gives a negative result, unlike a seek to the end itself.
    EXPECT_LT(avio_seek(io.get(), int64_t(bytes.size()) + 50, SEEK_SET), 0);
}

INSTANTIATE_TEST_SUITE_P(LooseAndPacked, MovieSourceTest, ::testing::Values(0, 1, 2));

TEST(MovieSourceMissingTest, DoesNotOpenAMissingFile) {
    gxtest::TempDir game;
    gxtest::ScopedCurrentDir inGame{game.Path()};
    GxMovieSourceFilterFile source;
    EXPECT_FALSE(source.Open(u"movie/none.avi"));
    // count starts at 7, so the expected 0 shows that a failed Read resets it.
    GxU32 count = 7;
    char byte;
    EXPECT_FALSE(source.Read(&byte, 1, &count));
    EXPECT_EQ(count, 0u);
    EXPECT_FALSE(source.SetPointer(0));
    EXPECT_EQ(source.Size(nullptr), 0);
}

TEST(MovieFormatTest, ExtensionDecidesTheSubtype) {
    struct Case {
        std::u16string_view name;
        GxMovieSubtype subtype;
    };
    // The extension is matched without regard to case and only in the last path part, so
    // dir.avi/file has none; mp4 and mkv map to no subtype.
    const Case cases[] = {
        {u"op.avi", GxMovieSubtype::Avi},
        {u"MOVIE.MPG", GxMovieSubtype::Mpeg1System},
        {u"a/b.MpEg", GxMovieSubtype::Mpeg1System},
        {u"x.mpv", GxMovieSubtype::Mpeg1Video},
        {u"x.dat", GxMovieSubtype::Mpeg1VideoCd},
        {u"x.mov", GxMovieSubtype::QuickTime},
        {u"x.mpa", GxMovieSubtype::Mpeg1Audio},
        {u"x.wav", GxMovieSubtype::Wave},
        {u"x.asf", GxMovieSubtype::Asf},
        {u"x.mpg2", GxMovieSubtype::Mpeg2Program},
        {u"x.mp4", GxMovieSubtype::None},
        {u"x.mkv", GxMovieSubtype::None},
        {u"noextension", GxMovieSubtype::None},
        {u"dir.avi/file", GxMovieSubtype::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(gx::GetMovieSubtype(c.name), c.subtype)
            << std::string(c.name.begin(), c.name.end());
}

}  // namespace
