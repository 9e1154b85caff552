/*
 * Turns a loaded project into an indented text listing with one line per item. Printer collects
 * the lines in a string, two spaces per indent level. DumpNcProject walks the groups, then each
 * group's motions, then each motion's layers, sound keys, event tracks and layer tree. The Dump
 * helpers print every key with its time, its value and the interpolation settings shared by all
 * key kinds. UTF-16 names are converted to UTF-8 before printing, and floating values use %g, so
 * they show at most six significant digits.
 */
#include "gnc_dump.h"

#include <cstdarg>
#include <cstdio>

#include "base/gx_string.h"

namespace {

class Printer {
public:
    // The indent spaces are written first, then the text is formatted into a 1024-byte buffer, so
    // vsnprintf cuts off a line longer than 1023 characters instead of writing past the buffer. In
    // the printf attribute, argument 3 is `format` because the implicit `this` counts as argument
    // 1.
    void Line(int indent, const char* format, ...) __attribute__((format(printf, 3, 4))) {
        m_Text.append(static_cast<size_t>(indent) * 2, ' ');
        char buffer[1024];
        va_list args;
        va_start(args, format);
        std::vsnprintf(buffer, sizeof(buffer), format, args);
        va_end(args);
        m_Text += buffer;
        m_Text += '\n';
    }
    // Moves the text out and leaves m_Text valid but unspecified, so call it once, after the last
    // Line.
    std::string Take() { return std::move(m_Text); }

private:
    std::string m_Text;
};

std::string U8(const std::u16string& text) {
    return gx::Utf16ToUtf8(text);
}

// Gives the interpolation mode and its two parameters in the same form for every key kind, for
// example "mode=1 p=0.5 q=0".
std::string Timing(const GxNcKeyTiming& key) {
    char buffer[96];
    std::snprintf(buffer, sizeof(buffer), "mode=%u p=%g q=%g", key.m_InterMode,
                  static_cast<double>(key.m_InterParam0), static_cast<double>(key.m_InterParam1));
    return buffer;
}

void DumpVector4Keys(Printer& out, const char* name, const std::vector<GxNcVector4Key>& keys) {
    for (const GxNcVector4Key& k : keys) {
        out.Line(3, "%s %d (%g, %g, %g, %g) %s", name, k.m_Time, double(k.m_Value.x),
                 double(k.m_Value.y), double(k.m_Value.z), double(k.m_Value.w), Timing(k).c_str());
    }
}

void DumpVector2Keys(Printer& out, const char* name, const std::vector<GxNcVector2Key>& keys) {
    for (const GxNcVector2Key& k : keys) {
        out.Line(3, "%s %d (%g, %g) %s", name, k.m_Time, double(k.m_Value.x), double(k.m_Value.y),
                 Timing(k).c_str());
    }
}

// Each colour key holds several colours. They all go on one line, each preceded by a space, for
// example "color 10 (1, 0, 0, 1) (0, 0, 1, 1) mode=0 p=0 q=0".
void DumpColorKeys(Printer& out, const char* name, const std::vector<GxNcColorKey>& keys) {
    for (const GxNcColorKey& k : keys) {
        std::string colors;
        for (const GxVector4& c : k.m_Value) {
            char buffer[80];
            std::snprintf(buffer, sizeof(buffer), " (%g, %g, %g, %g)", double(c.x), double(c.y),
                          double(c.z), double(c.w));
            colors += buffer;
        }
        out.Line(3, "%s %d%s %s", name, k.m_Time, colors.c_str(), Timing(k).c_str());
    }
}

// The layer's settings go on one line at indent 2, and all its keys follow at indent 3.
void DumpLayer(Printer& out, size_t index, const GxNcLayer& l) {
    out.Line(2,
             "layer %zu \"%s\" id=%u loop=%u last=%d type=%u blend=%u filter=%u alphatest=%u "
             "ztest=%u zwrite=%u",
             index, U8(l.m_LayerName).c_str(), l.m_LayerID, l.m_LoopMode, l.m_LastTime,
             l.m_LayerType, l.m_BlendMode, l.m_FilterMode, l.m_AlphaTestEnable, l.m_ZTestEnable,
             l.m_ZWriteEnable);
    for (const GxNcPictureKey& k : l.m_PictureKeys) {
        // A picture key that names a motion group is listed as a "play" of that motion, with its
        // offset and loop mode; any other picture key is listed as an image from an image set.
        if (!k.m_MotionGroupName.empty()) {
            out.Line(3, "play %d \"%s\" \"%s\" offset=%d loop=%u", k.m_Time,
                     U8(k.m_MotionGroupName).c_str(), U8(k.m_MotionName).c_str(), k.m_OffsetFrame,
                     k.m_LoopMode);
        } else {
            out.Line(3, "picture %d \"%s\" \"%s\" pattern=%d size=%dx%d", k.m_Time,
                     U8(k.m_ImageSetName).c_str(), U8(k.m_ImageFileName).c_str(), k.m_PatternIndex,
                     k.m_Width, k.m_Height);
        }
    }
    // The four vector tracks are printed in the fixed order of their track indices, so the track
    // names in the dump follow that order and not the order in which the keys were stored.
    DumpVector4Keys(out, "position", l.m_Vector4Keys[kNcTrackPosition]);
    DumpVector4Keys(out, "scale", l.m_Vector4Keys[kNcTrackScale]);
    DumpVector4Keys(out, "rotate", l.m_Vector4Keys[kNcTrackRotation]);
    DumpVector4Keys(out, "center", l.m_Vector4Keys[kNcTrackCenter]);
    DumpVector2Keys(out, "scalexy", l.m_ScaleXYKeys);
    for (const GxNcAlphaKey& k : l.m_AlphaKeys)
        out.Line(3, "alpha %d %g %s", k.m_Time, double(k.m_Value), Timing(k).c_str());
    for (const GxNcIntegerKey& k : l.m_VisibleKeys)
        out.Line(3, "visible %d %u %s", k.m_Time, k.m_Value, Timing(k).c_str());
    // Colour track 0 is printed as "color" and track 1 as "specular".
    DumpColorKeys(out, "color", l.m_ColorKeys[0]);
    DumpColorKeys(out, "specular", l.m_ColorKeys[1]);
    DumpVector2Keys(out, "uvoffset", l.m_UVOffsetKeys);
}

void DumpTree(Printer& out, const GxSimpleTree& tree) {
    out.Line(2, "tree");
    // Depth first without recursion, indenting by depth.
    const GxSimpleNode* node = tree.GetTop();
    int depth = 0;
    while (node) {
        // A node that is not a GxNcLayerNode still gets a line, with an empty name and index -1.
        const auto* layerNode = dynamic_cast<const GxNcLayerNode*>(node);
        out.Line(3 + depth, "\"%s\" index=%d", layerNode ? U8(layerNode->m_LayerName).c_str() : "",
                 layerNode ? layerNode->m_LayerIndex : -1);
        if (node->GetFirstChild()) {
            node = node->GetFirstChild();
            ++depth;
            continue;
        }
        // The walk climbs until it reaches a node with a next sibling. With a top node that has
        // one childless child: top (depth 0), child (depth 1), back to top (depth 0), then to the
        // null parent (depth -1), which ends the loop. Siblings of the top node would be walked as
        // well.
        while (node && !node->GetNextSibling()) {
            node = node->GetParent();
            --depth;
        }
        if (node)
            node = node->GetNextSibling();
    }
}

}  // namespace

namespace gx {

// Groups are printed at indent 0, motions at indent 1, and a motion's layers, sounds, events and
// tree at indent 2.
std::string DumpNcProject(const GxNcProject& project) {
    Printer out;
    out.Line(0, "project \"%s\"", U8(project.m_ProjectName).c_str());
    for (const std::u16string& name : project.m_ImageSetFileNameList)
        out.Line(0, "imageset \"%s\"", U8(name).c_str());
    for (const auto& group : project.m_MotionGroupList) {
        out.Line(0, "group \"%s\" id=%u", U8(group->m_MotionGroupName).c_str(),
                 group->m_MotionGroupID);
        for (const auto& motion : group->m_MotionList) {
            out.Line(1, "motion \"%s\" frames=%d start=%d play=%d end=%d",
                     U8(motion->m_MotionName).c_str(), motion->m_TotalDuration, motion->m_StartTime,
                     motion->m_PlayTime, motion->m_EndTime);
            for (size_t i = 0; i < motion->m_LayerList.size(); ++i)
                DumpLayer(out, i, motion->m_LayerList[i]);
            for (const GxNcSoundKey& k : motion->m_SoundKeys)
                out.Line(2, "sound %d \"%s\"", k.m_Time, U8(k.m_SoundName).c_str());
            // Event tracks are numbered by their position in m_EventKeys, so a key in track 2
            // prints as "event 2 TIME ...".
            for (size_t track = 0; track < motion->m_EventKeys.size(); ++track) {
                for (const GxNcEventKey& k : motion->m_EventKeys[track]) {
                    out.Line(2, "event %zu %d id=%d after=%u param=\"%s\"", track, k.m_Time,
                             k.m_EventID, k.m_AfterCallFlag, U8(k.m_Param).c_str());
                }
            }
            DumpTree(out, motion->m_LayerTree);
        }
    }
    return out.Take();
}

}  // namespace gx
