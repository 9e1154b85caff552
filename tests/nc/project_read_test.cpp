/*
 * Round-trips a GxNcProject through gxtest::WriteProject and ReadFromBuffer in binary and text
 * form, and checks how the reader handles bad input. FillEverything gives every stored field a
 * value other than its default, including layer keys, sound and event keys and a layer tree, so
 * rewriting the read project and comparing bytes shows nothing was dropped or moved. Other tests
 * cut the stream short at many points, swap the header tag, claim an impossible list length and
 * chain 200000 tree nodes, each expecting a clean failure or a full success.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/gx_content_binary_writer.h"
#include "nc/gx_nc_project.h"
#include "project_builders.h"
#include "support/log_capture.h"

namespace {

using gxtest::Form;
using gxtest::MakeKey;

// Stops at the first captured line containing part.
bool LogHas(const gxtest::LogCapture& log, std::u16string_view part) {
    for (const auto& line : log.lines) {
        if (line.find(part) != std::u16string::npos)
            return true;
    }
    return false;
}

// A project that sets every stored value to something other than its default.
void FillEverything(GxNcProject& project) {
    // Non-ASCII text, to check that UTF-16 strings come through both forms intact.
    project.m_ProjectName = u"プロジェクト";
    project.m_IssuableMotionID = 11;
    project.m_IssuableLayerID = 12;
    project.m_IssuableMotionGroupID = 13;
    project.m_IssuableActorID = 14;
    project.m_IssuableStageID = 15;
    // Four reserve IDs, so each position in the array has its own value.
    project.m_IssuableReserveID = {16, 17, 18, 19};
    project.m_StageCount = 2;
    project.m_ImageSetFileNameList = {u"chara.gis", u"effect.gis"};
    GxNcMotion& motion = gxtest::AddMotion(project, u"group", u"walk", 90);
    project.m_MotionGroupList[0]->m_EnumName = u"GROUP_ENUM";
    project.m_MotionGroupList[0]->m_MotionGroupID = 3;
    motion.m_EnumName = u"WALK";
    motion.m_MotionID = 4;
    motion.m_StartTime = 1;
    motion.m_PlayTime = 2;
    motion.m_EndTime = 80;
    GxNcLayer layer = gxtest::VisibleLayer(u"body");
    layer.m_EnumName = u"BODY";
    layer.m_LayerID = 5;
    layer.m_LastTime = 6;
    layer.m_LoopMode = 2;
    layer.m_LayerType = 3;
    layer.m_AttachIndex = 4;
    layer.m_VertexCount = 9;
    layer.m_EditLock = 1;
    layer.m_EditVisible = 0;
    layer.m_LightEnable = 0;
    layer.m_AlphaTestEnable = 1;
    layer.m_ZWriteEnable = 1;
    layer.m_ZTestEnable = 1;
    layer.m_StencilMode = 2;
    layer.m_StencilTestEnable = 1;
    layer.m_ViewMode = 3;
    layer.m_BlendMode = 4;
    layer.m_FilterMode = 2;
    layer.m_Selected = 1;
    layer.m_Expanded = 1;
    GxNcPictureKey picture;
    picture.m_Time = 3;
    picture.m_ImageSetName = u"chara.gis";
    picture.m_ImageFileName = u"body.png";
    picture.m_MotionGroupName = u"group";
    picture.m_MotionName = u"walk";
    picture.m_PatternIndex = 2;
    picture.m_Width = 64;
    picture.m_Height = 32;
    picture.m_OffsetFrame = 7;
    picture.m_LoopMode = 1;
    picture.m_InterMode = 3;
    picture.m_InterParam0 = 0.25f;
    picture.m_InterParam1 = -0.75f;
    picture.m_Selected = 1;
    layer.m_PictureKeys.push_back(picture);
    // Each of the four vector tracks gets a key with its own time and w, so a key read into the
    // wrong track changes the rewritten bytes.
    for (int track = 0; track < 4; ++track) {
        layer.m_Vector4Keys[track].push_back(MakeKey<GxNcVector4Key>(
            10 + track, GxVector4{1.5f, -2.5f, 3.25f, float(track)}, 2, 0.5f));
    }
    layer.m_ScaleXYKeys.push_back(MakeKey<GxNcVector2Key>(20, GxVector2{0.5f, 2}, 4, 1));
    layer.m_AlphaKeys.push_back(MakeKey<GxNcAlphaKey>(21, 0.75f, 0));
    layer.m_VisibleKeys.push_back(MakeKey<GxNcIntegerKey>(22, GxU32{0}));
    GxNcColorKey color;
    color.m_Time = 23;
    color.m_Value = {GxVector4{1, 0, 0, 1}, GxVector4{0, 1, 0, 1}, GxVector4{0, 0, 1, 1},
                     GxVector4{1, 1, 0, 0.5f}, GxVector4{0.25f, 0.5f, 0.75f, 1}};
    // 0x1F has its five low bits set, as many as there are colour values above.
    color.m_SelectedLocalFlags = 0x1F;
    // Placed in colour track 1, not 0, so the reader has to keep track positions.
    layer.m_ColorKeys[1].push_back(color);
    layer.m_UVOffsetKeys.push_back(MakeKey<GxNcVector2Key>(24, GxVector2{0.125f, -0.125f}));
    // body is second, index 1, matching the tree node made for it below.
    motion.m_LayerList = {gxtest::VisibleLayer(u"shadow"), std::move(layer)};
    GxNcSoundKey sound;
    sound.m_Time = 30;
    sound.m_SoundName = u"足音";
    sound.m_InterMode = 1;
    sound.m_Selected = 1;
    motion.m_SoundKeys.push_back(sound);
    GxNcEventKey event;
    event.m_Time = 31;
    event.m_EventID = -2;
    event.m_AfterCallFlag = 1;
    // A tab, a space and double quotes, characters a tab-separated text form has to carry through
    // unchanged.
    event.m_Param = u"a\tb \"c\"";
    event.m_InterMode = 2;
    event.m_InterParam0 = 1.5f;
    event.m_InterParam1 = 2.5f;
    event.m_Selected = 1;
    // Event track 2, again to catch keys landing in the wrong track.
    motion.m_EventKeys[2].push_back(event);
    // Tree: shadow with body under it, and a second top node.
    auto* shadow = new GxNcLayerNode;
    shadow->m_LayerName = u"shadow";
    shadow->m_LayerIndex = 0;
    auto* body = new GxNcLayerNode;
    body->m_LayerName = u"body";
    body->m_LayerIndex = 1;
    auto* extra = new GxNcLayerNode;
    extra->m_LayerName = u"extra";
    // -1 makes this a tree entry with no layer behind it.
    extra->m_LayerIndex = -1;
    // Order matters: shadow becomes the top, body its child, and extra the sibling after shadow.
    motion.m_LayerTree.InsertTop(shadow, GxSimpleTree::kDropOld);
    motion.m_LayerTree.InsertChild(shadow, body, GxSimpleTree::kDropOld);
    motion.m_LayerTree.InsertAfter(shadow, extra, GxSimpleTree::kDropOld);
    // A second group, so the group list holds more than one entry.
    gxtest::AddMotion(project, u"second", u"idle", 1);
}

class NcProjectForms : public testing::TestWithParam<Form> {};

TEST_P(NcProjectForms, EveryValueSurvivesWritingAndReading) {
    GxNcProject project;
    FillEverything(project);
    const std::vector<std::uint8_t> written = gxtest::WriteProject(project, GetParam());
    GxBinBuffer buffer;
    gxtest::ToBuffer(written, buffer);
    GxNcProject read;
    ASSERT_TRUE(read.ReadFromBuffer(buffer));
    // Written again, the project gives the same bytes: nothing was lost or moved.
    EXPECT_EQ(gxtest::WriteProject(read, GetParam()), written);
    ASSERT_EQ(read.m_MotionGroupList.size(), 2u);
    const GxNcMotion* motion = read.FindMotion(u"group", u"walk");
    ASSERT_NE(motion, nullptr);
    const GxNcLayer* body = motion->FindLayer(u"body");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->m_StencilMode, 2u);
    // Colour value 4 is {0.25, 0.5, 0.75, 1}, so its z is 0.75.
    EXPECT_EQ(body->m_ColorKeys[1][0].m_Value[4].z, 0.75f);
    EXPECT_EQ(motion->m_EventKeys[2][0].m_Param, u"a\tb \"c\"");
    const auto* top = dynamic_cast<const GxNcLayerNode*>(motion->m_LayerTree.GetTop());
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->m_LayerName, u"shadow");
    const auto* child = dynamic_cast<const GxNcLayerNode*>(top->GetFirstChild());
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->m_LayerIndex, 1);
    const auto* next = dynamic_cast<const GxNcLayerNode*>(top->GetNextSibling());
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->m_LayerName, u"extra");
    EXPECT_EQ(read.m_StageCount, 2u);
    // The motion added with length 1 reads back with m_TotalDuration 1.
    EXPECT_EQ(read.FindMotion(u"second", u"idle")->m_TotalDuration, 1);
    EXPECT_EQ(read.FindMotion(u"group", u"nothing"), nullptr);
    // Group lookup is case-sensitive: GROUP does not find group.
    EXPECT_EQ(read.FindMotionGroup(u"GROUP"), nullptr);
}

TEST_P(NcProjectForms, EveryCutShortStreamFailsWithoutCrashing) {
    GxNcProject project;
    FillEverything(project);
    const std::vector<std::uint8_t> written = gxtest::WriteProject(project, GetParam());
    gxtest::LogCapture log;
    // Prefixes of 0, 7, 14 and so on bytes, all shorter than the full stream; each must fail and
    // leave the group list empty, so a partial read keeps no half-built motions.
    for (size_t size = 0; size < written.size(); size += 7) {
        GxBinBuffer buffer;
        gxtest::ToBuffer(std::vector<std::uint8_t>(written.begin(), written.begin() + size),
                         buffer);
        GxNcProject read;
        EXPECT_FALSE(read.ReadFromBuffer(buffer)) << size;
        EXPECT_TRUE(read.m_MotionGroupList.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(BothForms, NcProjectForms, testing::Values(Form::Binary, Form::Text),
                         [](const testing::TestParamInfo<Form>& param) {
                             return param.param == Form::Binary ? "Binary" : "Text";
                         });

// Pins the order in which the text form writes a layer's fields by finding each name after the
// previous one.
TEST(NcProjectRead, TheTextFormNamesTheLayerValuesInFileOrder) {
    GxNcProject project;
    GxNcMotion& motion = gxtest::AddMotion(project, u"g", u"m", 1);
    // A layer left at its defaults.
    motion.m_LayerList.emplace_back();
    const std::vector<std::uint8_t> bytes = gxtest::WriteProject(project, Form::Text);
    const std::string text(bytes.begin(), bytes.end());
    const char* order[] = {"m_LayerName",         "m_EnumName",    "m_LayerID",
                           "m_LastTime",          "m_LoopMode",    "m_LayerType",
                           "m_AttachIndex",       "m_VertexCount", "m_EditLock",
                           "m_EditVisible",       "m_LightEnable", "m_AlphaTestEnable",
                           "m_ZWriteEnable",      "m_ZTestEnable", "m_StencilMode",
                           "m_StencilTestEnable", "m_ViewMode",    "m_BlendMode",
                           "m_FilterMode",        "m_Selected",    "m_Expanded"};
    // The search starts at the layer list, so names the motion or group also use, such as
    // m_EnumName and m_LoopMode, are not matched earlier in the file.
    size_t at = text.find("\tm_LayerList\t");
    ASSERT_NE(at, std::string::npos);
    for (const char* name : order) {
        // Tabs on both sides make the name match whole, not as part of a longer one.
        const size_t found = text.find(std::string("\t") + name + "\t", at);
        ASSERT_NE(found, std::string::npos) << name;
        // The next search starts just past this match, so each name must follow the one before it.
        at = found + 1;
    }
    // A new layer's defaults as stored.
    EXPECT_NE(text.find("05\tm_AttachIndex\t-1\n"), std::string::npos);
    EXPECT_NE(text.find("06\tm_VertexCount\t5\n"), std::string::npos);
    EXPECT_NE(text.find("06\tm_BlendMode\t1\n"), std::string::npos);
    // rfind from position 0 can only match at the very start, so this checks the text begins with
    // the tag and version 100.
    EXPECT_EQ(text.rfind("TNCPROJ\t100\n", 0), 0u);
}

TEST(NcProjectRead, ATextFileWithTheBinaryTagFails) {
    GxNcProject project;
    std::vector<std::uint8_t> bytes = gxtest::WriteProject(project, Form::Text);
    bytes[0] = 'B';  // "BNCPROJ" in a text file: read as binary, header mismatch
    GxBinBuffer buffer;
    gxtest::ToBuffer(bytes, buffer);
    gxtest::LogCapture log;
    EXPECT_FALSE(project.ReadFromBuffer(buffer));
    const std::string header = "TBNCPROJ\t100\n";  // first byte 'T', tag not "TNCPROJ"
    gxtest::ToBuffer(std::vector<std::uint8_t>(header.begin(), header.end()), buffer);
    EXPECT_FALSE(project.ReadFromBuffer(buffer));
    EXPECT_TRUE(LogHas(log, u"FileHeader Isn't TNCPROJ"));
}

TEST(NcProjectRead, AListCountLargerThanTheStreamIsRefusedBeforeAnythingIsMade) {
    GxMemoryOutputStream out;
    GxContentBinaryWriter writer(&out);
    // A valid binary header, the project name and nine u32 values fill the fields ahead of the
    // motion group list, whose header then claims 0xFFFFFFFF elements with nothing after it.
    writer.WriteFileHeader("BNCPROJ", 100);
    writer.WriteValue("m_ProjectName", u"p");
    for (int i = 0; i < 9; ++i)
        writer.WriteValue("id", GxU32{0});
    writer.WriteListBegin("m_MotionGroupList", "", 0xFFFFFFFFu);
    GxBinBuffer buffer;
    gxtest::ToBuffer(out.GetBytes(), buffer);
    gxtest::LogCapture log;
    GxNcProject project;
    EXPECT_FALSE(project.ReadFromBuffer(buffer));
    // 0xFFFFFFFF is 4294967295; the reader rejects the count and logs it with the list's name.
    EXPECT_TRUE(LogHas(log, u"Error/GxNcProject List m_MotionGroupList holds 4294967295 elements"));
}

// 200000 nodes, each the only child of the one before, make a chain that deep; reading and writing
// it by recursion would risk running out of stack.
TEST(NcProjectRead, AVeryDeepLayerTreeReadsAndWritesWithoutRecursion) {
    GxNcProject project;
    GxNcMotion& motion = gxtest::AddMotion(project, u"g", u"m", 1);
    GxSimpleNode* parent = nullptr;
    for (int depth = 0; depth < 200000; ++depth) {
        auto* node = new GxNcLayerNode;
        node->m_LayerIndex = -1;
        // The inserted node returned by the insert becomes the parent of the next, so each node
        // goes one level deeper.
        parent = parent ? motion.m_LayerTree.InsertChild(parent, node, GxSimpleTree::kDropOld)
                        : motion.m_LayerTree.InsertTop(node, GxSimpleTree::kDropOld);
    }
    const std::vector<std::uint8_t> bytes = gxtest::WriteProject(project, Form::Binary);
    GxBinBuffer buffer;
    gxtest::ToBuffer(bytes, buffer);
    GxNcProject read;
    ASSERT_TRUE(read.ReadFromBuffer(buffer));
    // Written again, the read tree gives the same bytes, so no level was lost.
    EXPECT_EQ(gxtest::WriteProject(read, Form::Binary), bytes);
}

}  // namespace
