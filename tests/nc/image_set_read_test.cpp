/*
 * Checks that an image set of crammed textures and frame-split pictures survives a write and read
 * in both content forms, that lookups by picture name and frame index are exact, and that bad
 * input is handled. Sample sets come from FillSampleSet, become bytes through WriteSetBytes and a
 * GxBinBuffer through FillBuffer, and are then parsed by ReadFromBuffer. LogCapture collects the
 * messages logged during a read, so a test can require silence, an exact message or a line
 * containing some text. A failed read must leave the set empty, including a path set before the
 * read.
 */
#include <gtest/gtest.h>

#include <string>

#include "image_set_test_support.h"
#include "nc/gx_nc_crammed_image_set.h"
#include "nc/gx_nc_crammed_image_set_factory.h"
#include "support/log_capture.h"

namespace {

using gxtest::LogCapture;
using nctest::LogContains;

// Compares every stored field of two frames one by one, so a value that is dropped or shifted in
// either form fails under its own name.
void ExpectSameFrame(const GxNcPattern& a, const GxNcPattern& b, bool exactFloats) {
    EXPECT_EQ(a.m_Left, b.m_Left);
    EXPECT_EQ(a.m_Top, b.m_Top);
    EXPECT_EQ(a.m_Width, b.m_Width);
    EXPECT_EQ(a.m_Height, b.m_Height);
    EXPECT_EQ(a.m_CrammedImageIndex, b.m_CrammedImageIndex);
    EXPECT_EQ(a.m_CrammedOffsetLeft, b.m_CrammedOffsetLeft);
    EXPECT_EQ(a.m_CrammedOffsetTop, b.m_CrammedOffsetTop);
    EXPECT_EQ(a.m_CrammedLeft, b.m_CrammedLeft);
    EXPECT_EQ(a.m_CrammedTop, b.m_CrammedTop);
    EXPECT_EQ(a.m_CrammedWidth, b.m_CrammedWidth);
    EXPECT_EQ(a.m_CrammedHeight, b.m_CrammedHeight);
    // The binary form carries floats bit for bit, so exactFloats demands equality; frames read
    // from the text form are allowed 1e-6.
    const float tolerance = exactFloats ? 0.0f : 1e-6f;
    EXPECT_NEAR(a.m_CenterPosX, b.m_CenterPosX, tolerance);
    EXPECT_NEAR(a.m_CenterPosY, b.m_CenterPosY, tolerance);
    EXPECT_EQ(a.m_HasCrammedRawUV, b.m_HasCrammedRawUV);
    EXPECT_NEAR(a.m_CrammedRawUV.left, b.m_CrammedRawUV.left, tolerance);
    EXPECT_NEAR(a.m_CrammedRawUV.top, b.m_CrammedRawUV.top, tolerance);
    EXPECT_NEAR(a.m_CrammedRawUV.right, b.m_CrammedRawUV.right, tolerance);
    EXPECT_NEAR(a.m_CrammedRawUV.bottom, b.m_CrammedRawUV.bottom, tolerance);
    EXPECT_EQ(a.m_NoCutoffFlag, b.m_NoCutoffFlag);
    EXPECT_EQ(a.m_Selected, b.m_Selected);
}

// Returns the first `lines` lines of text, each with its newline: every pass moves end one past
// the next newline, so 12 gives the prefix ending at the 12th newline.
std::string FirstLines(const std::string& text, int lines) {
    size_t end = 0;
    for (int i = 0; i < lines; ++i)
        end = text.find('\n', end) + 1;
    return text.substr(0, end);
}

// Parameterised by content form, so one test body runs once for binary and once for text.
class ImageSetFormTest : public ::testing::TestWithParam<gx::ContentForm> {};

// Both forms carry every value; the raw texture coordinates, stored as a float rectangle on
// one frame only, are read where present and the values after them stay in step.
TEST_P(ImageSetFormTest, ReadsBackEveryValueWritten) {
    GxNcCrammedImageSet written;
    nctest::FillSampleSet(written);
    // Economy mode is switched on so that reading it back proves the flag is stored.
    written.SetEconomyMode(true);
    GxBinBuffer buffer;
    nctest::FillBuffer(buffer, nctest::WriteSetBytes(written, GetParam()));

    // The capture starts before the read, so any message the read logs is collected.
    LogCapture log;
    GxNcCrammedImageSet read;
    ASSERT_TRUE(read.ReadFromBuffer(buffer));
    // gtest streams the message only when the check fails, so front() is reached only when some
    // line was logged.
    EXPECT_TRUE(log.lines.empty()) << gx::Utf16ToUtf8(log.lines.front());
    EXPECT_TRUE(read.IsEconomyMode());
    ASSERT_EQ(read.GetCrammedImages().size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        const GxNcCrammedImage& a = read.GetCrammedImages()[i];
        const GxNcCrammedImage& b = written.GetCrammedImages()[i];
        EXPECT_EQ(a.m_FileName, b.m_FileName);
        EXPECT_EQ(a.m_ImageWidth, b.m_ImageWidth);
        EXPECT_EQ(a.m_ImageHeight, b.m_ImageHeight);
        EXPECT_EQ(a.m_Count, b.m_Count);
        EXPECT_EQ(a.m_PreserveFlag, b.m_PreserveFlag);
    }
    ASSERT_EQ(read.GetOriginImages().size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        const GxNcOriginImage& a = read.GetOriginImages()[i];
        const GxNcOriginImage& b = written.GetOriginImages()[i];
        EXPECT_EQ(a.m_FileName, b.m_FileName);
        EXPECT_EQ(a.m_PatternCount, b.m_PatternCount);
        EXPECT_EQ(a.m_ImageWidth, b.m_ImageWidth);
        EXPECT_EQ(a.m_ImageHeight, b.m_ImageHeight);
        EXPECT_EQ(a.m_PreserveFlag, b.m_PreserveFlag);
        // Frame counts must match before b's frames are indexed by a's count.
        ASSERT_EQ(a.GetPatternCount(), b.GetPatternCount());
        for (int f = 0; f < a.GetPatternCount(); ++f)
            ExpectSameFrame(*a.GetPattern(f), *b.GetPattern(f),
                            GetParam() == gx::ContentForm::Binary);
    }
    // Linked to the set's own crammed images.
    EXPECT_EQ(read.FindPattern(u"Btn.png", 0)->m_CrammedImage, &read.GetCrammedImages()[1]);
}

// The third argument names each instance through FormName, so the runs show as binary and text.
INSTANTIATE_TEST_SUITE_P(BothForms, ImageSetFormTest,
                         ::testing::Values(gx::ContentForm::Binary, gx::ContentForm::Text),
                         [](const auto& form) { return nctest::FormName(form.param); });

// Compares the two read results through their binary output rather than field by field.
TEST(ImageSetRead, TextAndBinaryFormsReadTheSame) {
    GxNcCrammedImageSet source;
    nctest::FillSampleSet(source);
    GxBinBuffer binary, text;
    nctest::FillBuffer(binary, nctest::WriteSetBytes(source, gx::ContentForm::Binary));
    nctest::FillBuffer(text, nctest::WriteSetBytes(source, gx::ContentForm::Text));
    GxNcCrammedImageSet fromBinary, fromText;
    ASSERT_TRUE(fromBinary.ReadFromBuffer(binary));
    ASSERT_TRUE(fromText.ReadFromBuffer(text));
    // Writing both back in one form gives the same bytes.
    EXPECT_EQ(nctest::WriteSetBytes(fromBinary, gx::ContentForm::Binary),
              nctest::WriteSetBytes(fromText, gx::ContentForm::Binary));
}

TEST(ImageSetRead, FramesFoundByExactNameAndIndex) {
    GxNcCrammedImageSet set;
    nctest::FillSampleSet(set);
    // Lookup is by exact name: a case difference or a missing extension finds nothing.
    ASSERT_NE(set.FindOriginImage(u"walk.png"), nullptr);
    EXPECT_EQ(set.FindOriginImage(u"Walk.png"), nullptr);
    EXPECT_EQ(set.FindOriginImage(u"btn.png"), nullptr);
    EXPECT_EQ(set.FindOriginImage(u"walk"), nullptr);
    const GxNcOriginImage* walk = set.FindOriginImage(u"walk.png");
    // Indexes outside 0 to 2 give null for the three-frame walk.png.
    EXPECT_EQ(walk->GetPattern(-1), nullptr);
    EXPECT_EQ(walk->GetPattern(3), nullptr);
    // The middle frame comes from MakeFrame(16, 0, 16, 16, 0): size 16, centre y 16 / 2 = 8,
    // crammed rectangle left 16, right 16 + (16 - 2) = 30, bottom 0 + (16 - 3) = 13.
    const GxNcPattern* middle = walk->GetPattern(1);
    ASSERT_NE(middle, nullptr);
    EXPECT_EQ(middle->m_Left, 16);
    EXPECT_FLOAT_EQ(middle->GetSize().x, 16);
    EXPECT_FLOAT_EQ(middle->GetCenter().y, 8);
    const GxFRect kept = middle->GetCrammedRect();
    EXPECT_FLOAT_EQ(kept.left, 16);
    EXPECT_FLOAT_EQ(kept.right, 30);
    EXPECT_FLOAT_EQ(kept.bottom, 13);
    // No texture loaded: nothing to draw and no texture coordinates.
    EXPECT_FALSE(middle->IsDrawable());
    // This is the frame that carries raw coordinates (right 0.46875), yet with no texture the
    // result is still 0.
    EXPECT_FLOAT_EQ(middle->GetCrammedUV().right, 0);
}

// A damaged set may hold places whose end does not fit an int: the rectangle still comes out.
TEST(ImageSetRead, CrammedRectOfHugeValuesDoesNotOverflow) {
    GxNcPattern frame;
    // 2147483000 + 4000 = 2147487000, which is 3353 past the int maximum, and the top plus height
    // is twice 2147483647; the expected edges are those sums taken in float.
    frame.m_CrammedLeft = 2147483000;
    frame.m_CrammedWidth = 4000;
    frame.m_CrammedTop = 2147483647;
    frame.m_CrammedHeight = 2147483647;
    const GxFRect rect = frame.GetCrammedRect();
    EXPECT_FLOAT_EQ(rect.right, 2147487000.0f);
    EXPECT_FLOAT_EQ(rect.bottom, 2.0f * 2147483647.0f);
}

// A frame naming a crammed image the set does not have is reported once, by frame index,
// picture name and index; -1 means "no pixels" and is not reported.
TEST(ImageSetRead, CrammedIndexOutsideTheListIsReportedOnceAndDrawsNothing) {
    GxNcCrammedImageSet source;
    nctest::FillSampleSet(source);
    // Edits walk.png, the first picture, whose three frames appear as Pattern 0, 1 and 2 in the
    // log.
    auto& frames = source.EditOriginImages()[0].m_PatternArray;
    frames[0].m_CrammedImageIndex = 2;  // equal to the number of crammed images
    frames[1].m_CrammedImageIndex = -1;
    frames[2].m_CrammedImageIndex = -7;
    GxBinBuffer buffer;
    nctest::FillBuffer(buffer, nctest::WriteSetBytes(source, gx::ContentForm::Binary));

    LogCapture log;
    GxNcCrammedImageSet set;
    ASSERT_TRUE(set.ReadFromBuffer(buffer));
    // Exactly two messages: -1 passes silently, while 2 and -7 each give one line, in frame order.
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(log.lines[0], u"画像が存在しません Pattern:0 Image:walk.png CrammedImageIndex:2\n");
    EXPECT_EQ(log.lines[1], u"画像が存在しません Pattern:2 Image:walk.png CrammedImageIndex:-7\n");
    // Every walk.png frame, the -1 one included, ends up unlinked and not drawable.
    for (const GxNcPattern& frame : set.GetOriginImages()[0].m_PatternArray) {
        EXPECT_EQ(frame.m_CrammedImage, nullptr);
        EXPECT_FALSE(frame.IsDrawable());
    }
    // Btn.png keeps its valid index 1 and stays linked, so bad frames in one picture leave the
    // others intact.
    EXPECT_NE(set.FindPattern(u"Btn.png", 0)->m_CrammedImage, nullptr);
}

// Damaged streams are refused with a message and leave the set empty; counts larger than the
// stream could hold are refused before anything is allocated for them.
TEST(ImageSetRead, DamagedStreamsAreRefused) {
    GxNcCrammedImageSet source;
    nctest::FillSampleSet(source);
    const std::string binary = nctest::WriteSetBytes(source, gx::ContentForm::Binary);
    std::string hugeCount = binary;
    // The crammed-image list count follows the 20-byte header, the economy flag (2 bytes) and
    // the list code.
    ASSERT_EQ(static_cast<unsigned char>(hugeCount[22]), VALTYPE_ListBegin);
    // The count of two is stored most significant byte first: with that byte set to 0x7f it reads
    // 0x7F000002, which is 2130706434, the count the message must name and far more than the
    // stream holds.
    hugeCount[23] = '\x7f';
    struct Case {
        const char* name;
        std::string bytes;
        const char16_t* message;
    } cases[] = {
        {"empty", "", u"is not an image set"},
        {"other first byte", "XGIMGSET", u"is not an image set"},
        {"wrong tag", "BGD" + binary.substr(3), u"FileHeader Isn't BGIMGSET"},
        {"cut short", binary.substr(0, binary.size() / 2), u"ReadPos Overrun"},
        {"count beyond the stream", hugeCount, u"m_CrammedImageArray counts 2130706434 entries"},
        {"text cut short", FirstLines(nctest::WriteSetBytes(source, gx::ContentForm::Text), 12),
         u"ValueType Isn't"},
    };
    // Each case reads into a fresh set that is given a path first, so the checks show that a
    // failed read clears the path as well as both lists.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        GxBinBuffer buffer;
        nctest::FillBuffer(buffer, c.bytes);
        GxNcCrammedImageSet set;
        set.SetPath(u"left/over.gis");
        EXPECT_FALSE(set.ReadFromBuffer(buffer));
        EXPECT_TRUE(LogContains(log, c.message));
        EXPECT_TRUE(set.GetOriginImages().empty());
        EXPECT_TRUE(set.GetCrammedImages().empty());
        EXPECT_TRUE(set.GetPath().empty());
    }
}

// ImageSetFilePath swaps the file name's last extension for .gis and leaves a name without one
// unchanged; a dot in a folder name does not count, and an upper-case extension becomes lower-case
// .gis.
TEST(ImageSetRead, FilePathTakesTheSetExtension) {
    const struct {
        const char16_t* path;
        const char16_t* file;
    } cases[] = {
        {u"uigis/ui_common.gis", u"uigis/ui_common.gis"},
        {u"uigis/ui_common.png", u"uigis/ui_common.gis"},
        {u"uigis/ui_common", u"uigis/ui_common"},
        {u"ui.gis/common", u"ui.gis/common"},
        {u"UI/Common.GIS", u"UI/Common.gis"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(gx::ImageSetFilePath(c.path), c.file) << gx::Utf16ToUtf8(c.path);
}

// A fresh set starts with no references: two AddRef calls make 2, and only the Release that
// reaches 0 clears the pictures, path and folder; further Release calls stay at 0.
TEST(ImageSetRead, ReleaseEmptiesTheSetAtTheLastReference) {
    GxNcCrammedImageSet set;
    nctest::FillSampleSet(set);
    set.SetPath(u"gnc/gis/walk.gis");
    // The folder is the path up to and including its last slash.
    EXPECT_EQ(set.GetFolder(), u"gnc/gis/");
    set.AddRef();
    set.AddRef();
    EXPECT_EQ(set.Release(), 1);
    EXPECT_EQ(set.GetOriginImages().size(), 2u);
    EXPECT_EQ(set.Release(), 0);
    EXPECT_TRUE(set.GetOriginImages().empty());
    EXPECT_TRUE(set.GetPath().empty());
    EXPECT_TRUE(set.GetFolder().empty());
    EXPECT_EQ(set.Release(), 0);  // never below 0
}

}  // namespace
