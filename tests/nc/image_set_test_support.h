/*
 * Helpers shared by the image set tests: a fixed sample set, conversion of a set into bytes in
 * either content form and into a read buffer, searching of captured log lines, and generated
 * pictures written as PNG files. FillSampleSet builds the set that the read tests compare against,
 * so changing it changes what those tests expect.
 */
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

#include "base/gx_bin_buffer.h"
#include "base/gx_output_stream.h"
#include "base/gx_string.h"
#include "content/gx_content_binary_writer.h"
#include "content/gx_content_file.h"
#include "content/gx_content_text_writer.h"
#include "graphics/gx_image.h"
#include "nc/gx_nc_crammed_image_set.h"
#include "support/log_capture.h"

namespace nctest {

// True when any captured line contains part as a substring; an empty log gives false.
inline bool LogContains(const gxtest::LogCapture& log, std::u16string_view part) {
    for (const auto& line : log.lines) {
        if (line.find(part) != std::u16string::npos)
            return true;
    }
    return false;
}

// Builds a frame whose crammed area starts at the frame's own place but is 2 narrower and 3
// shorter, with offsets 1 and 2 and a centre at half the size; for 16 × 16 that is 14 × 13 with
// centre (8, 8).
inline GxNcPattern MakeFrame(int left, int top, int width, int height, int crammedIndex) {
    GxNcPattern frame;
    frame.m_Left = left;
    frame.m_Top = top;
    frame.m_Width = width;
    frame.m_Height = height;
    frame.m_CrammedImageIndex = crammedIndex;
    frame.m_CrammedOffsetLeft = 1;
    frame.m_CrammedOffsetTop = 2;
    frame.m_CrammedLeft = left;
    frame.m_CrammedTop = top;
    frame.m_CrammedWidth = width - 2;
    frame.m_CrammedHeight = height - 3;
    frame.m_CenterPosX = static_cast<GxF32>(width) / 2;
    frame.m_CenterPosY = static_cast<GxF32>(height) / 2;
    return frame;
}

// Two textures "a.png" and "b.png"; pictures "walk.png" (three frames, the middle one with
// raw texture coordinates) and "Btn.png" (one frame).
inline void FillSampleSet(GxNcCrammedImageSet& set) {
    // Cleared first, so a set already in use starts from nothing.
    set.Clear();
    auto& textures = set.EditCrammedImages();
    textures.push_back({u"a.png", 64, 32, 3, 0, nullptr});
    textures.push_back({u"b.png", 16, 16, 1, 7, nullptr});
    auto& pictures = set.EditOriginImages();
    GxNcOriginImage& walk = pictures.emplace_back();
    walk.m_FileName = u"walk.png";
    walk.m_PatternCount = 3;
    walk.m_ImageWidth = 48;
    walk.m_ImageHeight = 16;
    walk.m_PatternArray = {MakeFrame(0, 0, 16, 16, 0), MakeFrame(16, 0, 16, 16, 0),
                           MakeFrame(32, 0, 16, 16, 0)};
    // Only the middle frame gets raw coordinates, so a reader must cope with the value being
    // present on one frame and absent on the others.
    walk.m_PatternArray[1].m_HasCrammedRawUV = true;
    walk.m_PatternArray[1].m_CrammedRawUV = {0.25f, 0.0f, 0.46875f, 0.40625f};
    walk.m_PatternArray[2].m_NoCutoffFlag = 1;
    walk.m_PatternArray[2].m_Selected = 3;
    GxNcOriginImage& button = pictures.emplace_back();
    button.m_FileName = u"Btn.png";
    button.m_PatternCount = 1;
    button.m_ImageWidth = 10;
    button.m_ImageHeight = 10;
    button.m_PreserveFlag = 2;
    button.m_PatternArray = {MakeFrame(0, 0, 10, 10, 1)};
    // Links each frame to its crammed image by index once all frames exist; walk.png's frames use
    // index 0 and Btn.png's frame uses 1.
    set.LinkPatterns();
}

inline std::string WriteSetBytes(const GxNcCrammedImageSet& set, gx::ContentForm form) {
    GxMemoryOutputStream stream;
    // The writer type and the form passed to Write are chosen together, so the form always matches
    // the writer.
    if (form == gx::ContentForm::Text) {
        GxContentTextWriter writer(&stream);
        set.Write(writer, form);
    } else {
        GxContentBinaryWriter writer(&stream);
        set.Write(writer, form);
    }
    const auto& bytes = stream.GetBytes();
    return std::string(bytes.begin(), bytes.end());
}

inline void FillBuffer(GxBinBuffer& buffer, const std::string& bytes) {
    // The buffer is sized even for zero bytes; the copy is skipped then, so an empty string never
    // copies from its data pointer.
    buffer.Alloc(static_cast<std::uint32_t>(bytes.size()));
    if (!bytes.empty())
        std::memcpy(buffer.GetData(), bytes.data(), bytes.size());
}

inline const char* FormName(gx::ContentForm form) {
    return form == gx::ContentForm::Text ? "text" : "binary";
}

// A picture whose every pixel is distinct and opaque inside `inner`, transparent outside.
inline GxImage MakeFramedPicture(int width, int height, int innerLeft, int innerTop, int innerWidth,
                                 int innerHeight, int seed) {
    GxImage image;
    image.width = width;
    image.height = height;
    image.pixels.assign(static_cast<size_t>(width) * height, 0);
    // Only pixels inside the inner rectangle are written, and the rest stay 0, fully transparent.
    // Example: x 1, y 2 and seed 0 give 0xFF051202.
    for (int y = innerTop; y < innerTop + innerHeight; ++y) {
        for (int x = innerLeft; x < innerLeft + innerWidth; ++x) {
            image.pixels[static_cast<size_t>(y) * width + x] =
                0xFF000000u | static_cast<std::uint32_t>((x * 5 + seed) & 0xFF) << 16 |
                static_cast<std::uint32_t>((y * 9 + seed * 3) & 0xFF) << 8 |
                static_cast<std::uint32_t>((x * y + seed * 7) & 0xFF);
        }
    }
    return image;
}

// Writes 0xAARRGGBB pixels as a PNG file (the folder must exist).
inline bool WritePng(const std::string& path, const GxImage& image) {
    std::string bytes;
    // Each 0xAARRGGBB pixel goes out low byte first, so every pixel is stored as blue, green, red,
    // alpha.
    for (std::uint32_t pixel : image.pixels) {
        bytes.push_back(static_cast<char>(pixel));
        bytes.push_back(static_cast<char>(pixel >> 8));
        bytes.push_back(static_cast<char>(pixel >> 16));
        bytes.push_back(static_cast<char>(pixel >> 24));
    }
    return gx::SaveImageAsPng(gx::Utf8ToUtf16(path), image.width, image.height,
                              reinterpret_cast<const std::uint8_t*>(bytes.data()));
}

}  // namespace nctest
