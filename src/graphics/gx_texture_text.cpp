/*
 * Draws text into the memory copy of a texture and then uploads only the rows it touched.
 * GxTextureText takes glyphs from three sources: a font rasterised per character, a bitmap font
 * picture, or a font map page. Each covered pixel goes through PutPixel, which clips to the
 * texture and encodes colour and alpha in the texture's format. GxTextureTextEx adds layout on top
 * of this. It holds a text, a read index and a pen, wraps at the layout's right edge, moves down
 * at the line-break character and passes escape sequences to a replaceable handler. The Use…
 * methods pick the font source, which decides each character's advance and the line height.
 */
#include "graphics/gx_texture_text.h"

#include <algorithm>
#include <cstring>

#include "base/gx_log.h"
#include "base/gx_string.h"
#include "graphics/gx_code_point.h"
#include "graphics/gx_font_data.h"
#include "graphics/gx_font_map.h"
#include "graphics/gx_font_renderer.h"
#include "graphics/gx_gl_device.h"
#include "graphics/gx_pixel_format.h"

void GxTextureText::SetFontName(std::string_view name) {
    m_FaceName = gx::AnsiToUtf16(name);
}

// The buffer only grows, so a smaller request keeps the current one; an allocation failure is
// logged and returned as false instead of thrown.
bool GxTextureText::ResizeBuffer(std::uint32_t bytes) {
    if (bytes <= m_WorkBuffer.size())
        return true;
    try {
        m_WorkBuffer.resize(bytes);
    } catch (const std::bad_alloc&) {
        gx::LogError(u"Error/GxTextureText::ResizeBuffer(%u)に失敗\n", bytes);
        return false;
    }
    return true;
}

// Does nothing without a memory copy or outside the texture, so callers may draw glyphs partly off
// the edges.
void GxTextureText::PutPixel(int x, int y, std::uint32_t color, std::uint32_t alpha) {
    if (m_Pixels.empty() || x < 0 || y < 0 || x >= static_cast<int>(m_Width) ||
        y >= static_cast<int>(m_Height)) {
        return;
    }
    // The colour's own alpha byte is replaced by alpha: colour 0x80FF0000 with alpha 0x40 is
    // encoded as 0x40FF0000, and the pixel is overwritten, not blended.
    const std::uint32_t value =
        gx::EncodePixel((alpha & 0xFF) << 24 | (color & 0x00FFFFFFu), m_Format);
    const size_t bytes = static_cast<size_t>(gx::GxGetBytesPerPixel(m_Format));
    std::uint8_t* target = m_Pixels.data() + GetPitch() * y + bytes * x;
    std::memcpy(target, &value, bytes);
}

bool GxTextureText::DrawText(std::u16string_view text, int x, int y, int size, std::uint32_t color,
                             int* outWidth, int* outHeight) {
    // Needs the memory copy and fails on a non-positive size before anything is drawn.
    if (!EnsureMemoryPixels() || size <= 0)
        return false;
    // The work buffer is sized to size² × 4 bytes, for example 4096 bytes at size 32.
    if (!ResizeBuffer(static_cast<std::uint32_t>(size * size * 4)))
        return false;
    int penX = x;
    // top starts at the texture height and bottom at y, so the min and max below only widen them
    // around the glyphs actually drawn.
    int top = static_cast<int>(m_Height), bottom = y;
    for (size_t index = 0; index < text.size();) {
        const gx::CodePoint point = gx::CodePointAt(text, index);
        index += point.units;
        const char32_t c = point.code;
        // The advance is half the size per width class; a class of 2 at size 24 moves the pen 24.
        const int advance = size * gx::GetCharWidthClass(c) / 2;
        // An ideographic space and code 2 only move the pen.
        if (c != u'\u3000' && c != 2) {
            GxGlyphBitmap glyph;
            if (gx::RenderGlyph(m_FaceName, size, c, glyph)) {
                for (int gy = 0; gy < glyph.height; ++gy) {
                    for (int gx = 0; gx < glyph.width; ++gx) {
                        const int level = glyph.levels[static_cast<size_t>(gy) * glyph.width + gx];
                        // Empty glyph cells are skipped so the pixels already there stay.
                        if (level == 0)
                            continue;
                        PutPixel(penX + glyph.left + gx, y + glyph.top + gy, color,
                                 gx::LevelToAlpha(level));
                    }
                }
                top = std::min(top, y + glyph.top);
                bottom = std::max(bottom, y + glyph.top + glyph.height);
            }
        }
        penX += advance;
    }
    // The uploaded band always spans y to y + size, clamped to the texture; y = −5 and size 20 on
    // a 100-high texture uploads rows 0 to 15.
    UploadRows(std::clamp(std::min(top, y), 0, static_cast<int>(m_Height)),
               std::clamp(std::max(bottom, y + size), 0, static_cast<int>(m_Height)));
    // The width is the pen's travel, the sum of advances, not the inked extent; the height is the
    // requested size.
    if (outWidth)
        *outWidth = penX - x;
    if (outHeight)
        *outHeight = size;
    return true;
}

bool GxTextureText::DrawText(std::string_view text, int x, int y, int size, std::uint32_t color,
                             int* outWidth, int* outHeight) {
    return DrawText(gx::AnsiToUtf16(text), x, y, size, color, outWidth, outHeight);
}

bool GxTextureText::DrawTextWithFont(std::u16string_view text, const GxFontData* font, int x, int y,
                                     std::uint32_t color, std::uint32_t outlineColor, int drawType,
                                     int* outWidth) {
    // Needs a font with a picture and this texture's memory copy.
    if (!font || !font->GetTexture() || !EnsureMemoryPixels())
        return false;
    const GxTexture* picture = font->GetTexture();
    const int cellHeight = font->GetCellHeight();
    // Reading the font picture's pixels makes its memory copy on first use.
    const std::vector<std::uint8_t>& source = picture->GetMemoryPixels();
    const size_t sourceBytes = static_cast<size_t>(gx::GxGetBytesPerPixel(picture->GetFormat()));
    const size_t sourcePitch = picture->GetWidth() * sourceBytes;
    // The border leaves room for the outline ring around each glyph cell.
    constexpr int kBorder = 2;
    int penX = x;
    for (size_t index = 0; index < text.size();) {
        const gx::CodePoint point = gx::CodePointAt(text, index);
        index += point.units;
        const GxFontGlyphEntry* glyph = font->GetGlyph(point.code);
        if (!glyph)
            continue;
        const int width = glyph->width;
        // The glyph's 16 levels (alpha / 17) in a work bitmap with a border.
        const int workWidth = width + kBorder * 2, workHeight = cellHeight + kBorder * 2;
        std::vector<int> levels(static_cast<size_t>(workWidth) * workHeight, 0);
        for (int gy = 0; gy < cellHeight; ++gy) {
            for (int gx = 0; gx < width; ++gx) {
                const int sx = glyph->x + gx, sy = glyph->y + gy;
                // Glyph cells that fall outside the font picture stay at level 0.
                if (sx >= static_cast<int>(picture->GetWidth()) ||
                    sy >= static_cast<int>(picture->GetHeight())) {
                    continue;
                }
                std::uint32_t argb = 0;
                gx::DecodeRow(source.data() + sourcePitch * sy + sourceBytes * sx, 1,
                              picture->GetFormat(), &argb);
                // Alpha 0–255 becomes 0–15: 255 gives 15, and 16 gives 0.
                levels[static_cast<size_t>(gy + kBorder) * workWidth + gx + kBorder] =
                    static_cast<int>(argb >> 24) / 17;
            }
        }
        // Reads outside the work bitmap count as 0, so the neighbour sums need no bounds checks.
        const auto level = [&](int lx, int ly) {
            if (lx < 0 || ly < 0 || lx >= workWidth || ly >= workHeight)
                return 0;
            return levels[static_cast<size_t>(ly) * workWidth + lx];
        };
        for (int wy = 0; wy < workHeight; ++wy) {
            for (int wx = 0; wx < workWidth; ++wx) {
                const int own = level(wx, wy);
                const int tx = penX + wx - kBorder, ty = y + wy - kBorder;
                // Without an outline only glyph pixels are written, at level × 17, so level 15
                // gives alpha 255.
                if (drawType != TEXTDRAW_OUTLINE) {
                    if (own > 0)
                        PutPixel(tx, ty, color, static_cast<std::uint32_t>(own * 17));
                    continue;
                }
                // Outline level: half of centre ×2, the 8 neighbours ×1, the 4 at distance 2 ×½.
                double sum = own * 2.0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        if (dx != 0 || dy != 0)
                            sum += level(wx + dx, wy + dy);
                    }
                }
                sum += 0.5 * (level(wx - 2, wy) + level(wx + 2, wy) + level(wx, wy - 2) +
                              level(wx, wy + 2));
                // Inside a solid glyph, 15×2 + 8×15 + ½×4×15 = 180, halved to 90 and capped at 15;
                // an empty pixel beside a single level-15 neighbour gives 15 / 2 = 7.
                const int outline = std::min(15, static_cast<int>(sum / 2));
                if (outline == 0)
                    continue;
                // Each of the low three bytes moves from outlineColor at level 0 to color at level
                // 15: from 0 to 255 at level 5 gives 85.
                std::uint32_t mixed = 0;
                for (int shift = 0; shift < 24; shift += 8) {
                    const int from = static_cast<int>(outlineColor >> shift & 0xFF);
                    const int to = static_cast<int>(color >> shift & 0xFF);
                    mixed |= static_cast<std::uint32_t>(from + (to - from) * own / 15) << shift;
                }
                PutPixel(tx, ty, mixed, static_cast<std::uint32_t>(outline * 17));
            }
        }
        // The pen moves by the glyph's width only.
        penX += width;
    }
    // The band includes the two-pixel border above and below the cell, clamped to the texture.
    UploadRows(std::clamp(y - kBorder, 0, static_cast<int>(m_Height)),
               std::clamp(y + cellHeight + kBorder, 0, static_cast<int>(m_Height)));
    if (outWidth)
        *outWidth = penX - x;
    return true;
}

bool GxTextureText::DrawFontMapGlyph(GxGDIFontMap* fontMap, char32_t code, int x, int y,
                                     std::uint32_t color, bool outline,
                                     std::uint32_t outlineColor) {
    if (!fontMap || !EnsureMemoryPixels())
        return false;
    const GxFontMapGlyph glyph = fontMap->GetGlyph(code);
    if (!glyph.texture)
        return false;
    const GxTexture* page = glyph.texture;
    const std::vector<std::uint8_t>& source = page->GetMemoryPixels();
    const size_t bytes = static_cast<size_t>(gx::GxGetBytesPerPixel(page->GetFormat()));
    const size_t pitch = page->GetWidth() * bytes;
    // Returns 0 outside the glyph, so the outline pass can probe one pixel past each edge.
    const auto alphaAt = [&](int gx, int gy) -> std::uint32_t {
        if (gx < 0 || gy < 0 || gx >= glyph.width || gy >= glyph.height)
            return 0;
        std::uint32_t argb = 0;
        gx::DecodeRow(source.data() + pitch * (glyph.y + gy) + bytes * (glyph.x + gx), 1,
                      page->GetFormat(), &argb);
        return argb >> 24;
    };
    // The outline is a 3×3 maximum over the glyph's alpha, drawn over a one-pixel-wider area in
    // outlineColor; the glyph pass then writes over the pixels it covers.
    if (outline) {
        for (int gy = -1; gy <= glyph.height; ++gy) {
            for (int gx = -1; gx <= glyph.width; ++gx) {
                std::uint32_t around = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx)
                        around = std::max(around, alphaAt(gx + dx, gy + dy));
                }
                if (around > 0)
                    PutPixel(x + gx, y + gy, outlineColor, around);
            }
        }
    }
    for (int gy = 0; gy < glyph.height; ++gy) {
        for (int gx = 0; gx < glyph.width; ++gx) {
            const std::uint32_t alpha = alphaAt(gx, gy);
            if (alpha > 0)
                PutPixel(x + gx, y + gy, color, alpha);
        }
    }
    // One extra row above and below covers the outline ring.
    UploadRows(std::clamp(y - 1, 0, static_cast<int>(m_Height)),
               std::clamp(y + glyph.height + 1, 0, static_cast<int>(m_Height)));
    return true;
}

// ---- GxTextureTextEx ----

GxTextureTextEx::GxTextureTextEx() : m_EscapeHandler(&GxTextureTextEx::HandleColorEscape) {}

GxRect GxTextureTextEx::Layout() const {
    // Without a layout rectangle, the whole texture is the layout.
    if (m_HasLayout)
        return m_Layout;
    return GxRect{0, 0, static_cast<std::int32_t>(m_Width), static_cast<std::int32_t>(m_Height)};
}

void GxTextureTextEx::SetLayoutRect(const GxRect* rect) {
    // A null rectangle clears the layout, and the pen moves to the layout's top-left in both
    // cases.
    m_HasLayout = rect != nullptr;
    if (rect)
        m_Layout = *rect;
    const GxRect layout = Layout();
    m_PenX = layout.left;
    m_PenY = layout.top;
}

void GxTextureTextEx::UseSystemFont(int size) {
    m_Source = SOURCE_SYSTEM;
    m_FontSize = size;
}
void GxTextureTextEx::UseBitmapFont(const GxFontData* font) {
    m_Source = SOURCE_BITMAP;
    m_BitmapFont = font;
}
void GxTextureTextEx::UseFontMap(GxGDIFontMap* fontMap, bool outline) {
    m_Source = SOURCE_FONTMAP;
    m_FontMap = fontMap;
    m_Outline = outline;
}
void GxTextureTextEx::SetSpecialChars(char16_t lineBreak, char16_t escape, char16_t terminator) {
    m_LineBreak = lineBreak;
    m_Escape = escape;
    m_Terminator = terminator;
}
void GxTextureTextEx::SetSpacing(int letter, int line) {
    m_LetterSpacing = letter;
    m_LineSpacing = line;
}
void GxTextureTextEx::SetPen(int x, int y) {
    m_PenX = x;
    m_PenY = y;
}
void GxTextureTextEx::GetPen(int& x, int& y) const {
    x = m_PenX;
    y = m_PenY;
}
void GxTextureTextEx::SetText(std::u16string_view text) {
    m_Text = std::u16string(text);
    m_Index = 0;
}
void GxTextureTextEx::ClearText() {
    m_Text.clear();
    m_Index = 0;
}

int GxTextureTextEx::Advance(char32_t c) const {
    // A source with no font object gives an advance of 0.
    switch (m_Source) {
        case SOURCE_BITMAP:
            return m_BitmapFont ? m_BitmapFont->GetCharWidth(c) : 0;
        case SOURCE_FONTMAP:
            return m_FontMap ? m_FontMap->GetSize() * gx::GetCharWidthClass(c) / 2 : 0;
        default:
            return m_FontSize * gx::GetCharWidthClass(c) / 2;
    }
}

int GxTextureTextEx::LineHeight() const {
    switch (m_Source) {
        case SOURCE_BITMAP:
            return m_BitmapFont ? m_BitmapFont->GetCellHeight() : 0;
        case SOURCE_FONTMAP:
            return m_FontMap ? m_FontMap->GetSize() : 0;
        default:
            return m_FontSize;
    }
}

void GxTextureTextEx::NewLine() {
    // The pen returns to the layout's left edge and moves down by the line height plus the line
    // spacing.
    m_PenX = Layout().left;
    m_PenY += LineHeight() + m_LineSpacing;
}

void GxTextureTextEx::DrawOne(char32_t c) {
    char16_t units[2];
    // Turns the code point back into one or two UTF-16 units for the string-based draw calls.
    const std::u16string_view text = gx::ToUtf16(c, units);
    switch (m_Source) {
        case SOURCE_BITMAP:
            DrawTextWithFont(text, m_BitmapFont, m_PenX, m_PenY, m_Color);
            break;
        case SOURCE_FONTMAP:
            DrawFontMapGlyph(m_FontMap, c, m_PenX, m_PenY, m_Color, m_Outline, m_OutlineColor);
            break;
        default:
            DrawText(text, m_PenX, m_PenY, m_FontSize, m_Color);
            break;
    }
}

// A negative count means no limit; only drawn characters count toward it, not line breaks or
// escapes, and the return is the UTF-16 units left unread.
int GxTextureTextEx::Draw(int count, bool escapes) {
    while (count != 0 && m_Index < m_Text.size()) {
        const char16_t c = m_Text[m_Index];
        if (c == m_LineBreak) {
            NewLine();
            ++m_Index;
            continue;
        }
        if (escapes && c == m_Escape && m_EscapeHandler) {
            const std::u16string_view rest = std::u16string_view(m_Text).substr(m_Index + 1);
            // The handler sees the text after the escape character; a negative result counts as 0,
            // and the index never moves past the end.
            const int consumed = std::max(0, m_EscapeHandler(*this, rest));
            m_Index = std::min(m_Text.size(), m_Index + 1 + static_cast<size_t>(consumed));
            continue;
        }
        const gx::CodePoint point = gx::CodePointAt(m_Text, m_Index);
        const int advance = Advance(point.code);
        // Wraps before drawing when the character plus letter spacing would pass the right edge:
        // right 100, pen 90, spacing 2 and advance 12 give 104, so it wraps.
        if (Layout().right < m_PenX + m_LetterSpacing + advance)
            NewLine();
        DrawOne(point.code);
        m_PenX += advance + m_LetterSpacing;
        m_Index += point.units;
        if (count > 0)
            --count;
    }
    return static_cast<int>(m_Text.size() - m_Index);
}

int GxTextureTextEx::DrawAll() {
    int left = static_cast<int>(m_Text.size() - m_Index);
    while (m_Index < m_Text.size())
        left = DrawChars(1);
    return left;
}

int GxTextureTextEx::DrawAllEx() {
    int left = static_cast<int>(m_Text.size() - m_Index);
    while (m_Index < m_Text.size())
        left = DrawCharsEx(1);
    return left;
}

// Replaces the text, resets the read index and draws from the current pen.
int GxTextureTextEx::Print(std::u16string_view text) {
    SetText(text);
    return DrawAllEx();
}

int GxTextureTextEx::PrintAt(std::u16string_view text, int x, int y) {
    SetPen(x, y);
    return Print(text);
}

void GxTextureTextEx::ClearAll() {
    ClearText();
    const GxRect layout = Layout();
    m_PenX = layout.left;
    m_PenY = layout.top;
    // Clears with colour 0 from the layout's left and top to its right edge and down to the bottom
    // of the texture.
    FillRect(GxRect{layout.left, layout.top, layout.right, static_cast<std::int32_t>(m_Height)}, 0);
}

int GxTextureTextEx::ClearAndPrint(std::u16string_view text) {
    ClearAll();
    return Print(text);
}

int GxTextureTextEx::ClearAndPrintAt(std::u16string_view text, int x, int y) {
    ClearAll();
    return PrintAt(text, x, y);
}

// Digits 0–7 pick a palette entry, '-' restores the default colour and other characters are
// ignored, so the last code wins; "3]x" with terminator ']' returns 2, and without a terminator
// the rest of the text is consumed.
int GxTextureTextEx::HandleColorEscape(GxTextureTextEx& texture, std::u16string_view text) {
    static const std::uint32_t kColors[] = {0xFF000000u, 0xFF0000FFu, 0xFF00FF00u, 0xFFFF0000u,
                                            0xFF00FFFFu, 0xFFFF00FFu, 0xFFFFFF00u, 0xFFFFFFFFu};
    size_t i = 0;
    for (; i < text.size() && text[i] != texture.GetEscapeTerminator(); ++i) {
        const char16_t c = text[i];
        if (c == u'-') {
            texture.SetCurrentColor(texture.GetDefaultColor());
        } else if (c >= u'0' && c <= u'7') {
            texture.SetCurrentColor(kColors[c - u'0']);
        }
    }
    // The terminator is consumed with the codes.
    return static_cast<int>(i < text.size() ? i + 1 : i);
}
