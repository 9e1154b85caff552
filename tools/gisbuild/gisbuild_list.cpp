/*
 * Writes a readable dump of a crammed image set. It prints a header line, one line per texture by
 * its index, then each original picture followed by one line per frame. A frame line shows the
 * frame's rectangle and, when the frame has pixels in a texture, where the kept part sits inside
 * the frame and inside that texture. The texture index printed there matches the numbering of the
 * texture lines above.
 */
#include "gisbuild_list.h"

#include "base/gx_string.h"

void PrintImageSet(const GxNcCrammedImageSet& set, std::FILE* out) {
    const auto& textures = set.GetCrammedImages();
    const auto& pictures = set.GetOriginImages();
    std::fprintf(out, "economy %s, %zu textures, %zu pictures\n",
                 set.IsEconomyMode() ? "on" : "off", textures.size(), pictures.size());
    for (size_t t = 0; t < textures.size(); ++t) {
        const GxNcCrammedImage& texture = textures[t];
        std::fprintf(out, "texture %zu: %s %dx%d, %d frames\n", t,
                     gx::Utf16ToUtf8(texture.m_FileName).c_str(), texture.m_ImageWidth,
                     texture.m_ImageHeight, texture.m_Count);
    }
    for (const GxNcOriginImage& picture : pictures) {
        std::fprintf(out, "picture %s %dx%d, %d frames\n",
                     gx::Utf16ToUtf8(picture.m_FileName).c_str(), picture.m_ImageWidth,
                     picture.m_ImageHeight, picture.GetPatternCount());
        for (int i = 0; i < picture.GetPatternCount(); ++i) {
            const GxNcPattern& frame = *picture.GetPattern(i);
            std::fprintf(out, "  frame %d: %d,%d %dx%d", i, frame.m_Left, frame.m_Top,
                         frame.m_Width, frame.m_Height);
            // A negative texture index marks a frame that has nothing stored in any texture, so
            // only its rectangle and centre are printed.
            if (frame.m_CrammedImageIndex < 0) {
                std::fprintf(out, " empty");
            } else {
                std::fprintf(out, " kept +%d,+%d %dx%d in texture %d at %d,%d",
                             frame.m_CrammedOffsetLeft, frame.m_CrammedOffsetTop,
                             frame.m_CrammedWidth, frame.m_CrammedHeight, frame.m_CrammedImageIndex,
                             frame.m_CrammedLeft, frame.m_CrammedTop);
            }
            // `%g` prints the centre without trailing zeros, for example 16 rather than 16.000000.
            std::fprintf(out, " centre %g,%g\n", frame.m_CenterPosX, frame.m_CenterPosY);
        }
    }
}
