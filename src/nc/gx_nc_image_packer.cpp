/*
 * Packs sprite-sheet pictures into power-of-two textures and fills an image set that records where
 * each frame went. Each picture is split into columns × rows equal frames, and each frame is
 * trimmed to its non-transparent pixels. The trimmed rectangles are sorted tallest first and
 * shelf-packed into as many textures as needed; then the pixels are copied and each pattern gets
 * its texture index, offset, rectangle and normalized coordinates. A fully transparent frame still
 * gets a pattern but takes no texture space. ParseFrameGrid takes a picture's name and grid from a
 * file name whose stem ends in "@CxR".
 */
#include "nc/gx_nc_image_packer.h"

#include <algorithm>
#include <cstdint>
#include <set>

#include "base/gx_string.h"

namespace {

// The kept pixels of one frame, before and after placing.
struct GxPackItem {
    // `picture` and `frame` point back into the pictures and into that origin's pattern array, so
    // placements can be written back after sorting.
    size_t picture = 0;
    size_t frame = 0;
    int keptLeft = 0, keptTop = 0;  // in the source picture
    int width = 0, height = 0;
    // -1 means not placed yet; PlaceItems sets the texture index.
    int texture = -1;
    int x = 0, y = 0;  // in the texture
};

// Smallest power of two at or above `value`; 0 and 1 both give 1, and 300 gives 512.
int NextPowerOfTwo(int value) {
    int side = 1;
    while (side < value)
        side *= 2;
    return side;
}

bool IsPowerOfTwo(int value) {
    // A power of two has a single bit set, so subtracting one clears it: 64 & 63 is 0, but 96 & 95
    // is 64.
    return value > 0 && (value & (value - 1)) == 0;
}

// Shrinks the rectangle to the pixels whose alpha is not 0; false when none is.
bool TrimFrame(const GxImage& image, int left, int top, int width, int height, int& keptLeft,
               int& keptTop, int& keptWidth, int& keptHeight) {
    // The minimums start past the frame and the maximums at -1, so maxX < 0 after the scan means
    // no pixel with a nonzero top (alpha) byte was found. For example, a frame whose visible
    // pixels sit in columns 4 to 9 and rows 2 to 5 keeps 6×4 at left + 4, top + 2.
    int minX = width, minY = height, maxX = -1, maxY = -1;
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* row =
            image.pixels.data() + static_cast<size_t>(top + y) * image.width + left;
        for (int x = 0; x < width; ++x) {
            if ((row[x] >> 24) == 0)
                continue;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
    }
    if (maxX < 0)
        return false;
    keptLeft = left + minX;
    keptTop = top + minY;
    keptWidth = maxX - minX + 1;
    keptHeight = maxY - minY + 1;
    return true;
}

// Shelf packing in one texture of side `side`: rows of frames, left to right, a new row below
// the tallest of the last one. Items that do not fit are left for the next texture.
class GxShelfPacker {
public:
    GxShelfPacker(int side, int gap) : m_Side(side), m_Gap(gap) {}

    // A new row starts only when the current row already holds an item. An item too wide for an
    // empty row, or too tall for the space left, fails, but later smaller items can still fit. For
    // example, with side 256 and gap 2, items 100 wide go to x 0 and 102; the third would end at
    // 304, so it moves to y = row height + 2.
    bool Place(GxPackItem& item) {
        if (m_ShelfX > 0 && m_ShelfX + item.width > m_Side) {
            // Next row.
            m_ShelfY += m_ShelfHeight + m_Gap;
            m_ShelfX = 0;
            m_ShelfHeight = 0;
        }
        if (m_ShelfX + item.width > m_Side || m_ShelfY + item.height > m_Side)
            return false;
        item.x = m_ShelfX;
        item.y = m_ShelfY;
        m_ShelfX += item.width + m_Gap;
        m_ShelfHeight = std::max(m_ShelfHeight, item.height);
        // The used extent tracks the right and bottom edges of placed items, without the trailing
        // gap; PlaceItems sizes the texture from it.
        m_UsedWidth = std::max(m_UsedWidth, item.x + item.width);
        m_UsedHeight = std::max(m_UsedHeight, item.y + item.height);
        return true;
    }
    int GetUsedWidth() const { return m_UsedWidth; }
    int GetUsedHeight() const { return m_UsedHeight; }

private:
    int m_Side;
    int m_Gap;
    int m_ShelfX = 0, m_ShelfY = 0, m_ShelfHeight = 0;
    int m_UsedWidth = 0, m_UsedHeight = 0;
};

// Rejects a picture whose pixel count does not equal width × height, a grid that does not divide
// evenly (100 wide with 3 columns fails), and a name already used by another picture. Names are
// compared exactly.
bool CheckPictures(const std::vector<GxNcPackPicture>& pictures, std::string& error) {
    std::set<std::u16string> names;
    for (const GxNcPackPicture& picture : pictures) {
        const GxImage& image = picture.image;
        if (image.width <= 0 || image.height <= 0 ||
            image.pixels.size() != static_cast<size_t>(image.width) * image.height) {
            error = picture.source + ": the picture has no pixels";
            return false;
        }
        if (picture.columns <= 0 || picture.rows <= 0 || image.width % picture.columns != 0 ||
            image.height % picture.rows != 0) {
            error = picture.source + ": " + std::to_string(image.width) + "x" +
                    std::to_string(image.height) + " does not split into " +
                    std::to_string(picture.columns) + "x" + std::to_string(picture.rows) +
                    " equal frames";
            return false;
        }
        if (!names.insert(picture.name).second) {
            error =
                picture.source + ": another picture is also named " + gx::Utf16ToUtf8(picture.name);
            return false;
        }
    }
    return true;
}

// The frames' kept rectangles, in picture and frame order; fully transparent frames keep none.
void CollectItems(const std::vector<GxNcPackPicture>& pictures, GxNcCrammedImageSet& set,
                  std::vector<GxPackItem>& items) {
    // Appends one origin per picture and one pattern per frame in row-major order, so a frame's
    // index is row × columns + column. Each pattern's centre is the middle of its full frame.
    std::vector<GxNcOriginImage>& origins = set.EditOriginImages();
    for (size_t p = 0; p < pictures.size(); ++p) {
        const GxNcPackPicture& picture = pictures[p];
        GxNcOriginImage& origin = origins.emplace_back();
        origin.m_FileName = picture.name;
        origin.m_PatternCount = picture.columns * picture.rows;
        origin.m_ImageWidth = picture.image.width;
        origin.m_ImageHeight = picture.image.height;
        const int frameWidth = picture.image.width / picture.columns;
        const int frameHeight = picture.image.height / picture.rows;
        for (int row = 0; row < picture.rows; ++row) {
            for (int column = 0; column < picture.columns; ++column) {
                GxNcPattern& pattern = origin.m_PatternArray.emplace_back();
                pattern.m_Left = column * frameWidth;
                pattern.m_Top = row * frameHeight;
                pattern.m_Width = frameWidth;
                pattern.m_Height = frameHeight;
                pattern.m_CenterPosX = static_cast<GxF32>(frameWidth) / 2;
                pattern.m_CenterPosY = static_cast<GxF32>(frameHeight) / 2;
                GxPackItem item;
                item.picture = p;
                // The index is taken before trimming, so a transparent frame still holds its
                // pattern slot even though it adds no item.
                item.frame = origin.m_PatternArray.size() - 1;
                if (TrimFrame(picture.image, pattern.m_Left, pattern.m_Top, frameWidth, frameHeight,
                              item.keptLeft, item.keptTop, item.width, item.height)) {
                    items.push_back(item);
                }
            }
        }
    }
}

// Tallest first, then widest, then input order: a fixed order makes the output repeatable.
void SortForPacking(std::vector<GxPackItem>& items) {
    // stable_sort keeps input order among items of equal size.
    std::stable_sort(items.begin(), items.end(), [](const GxPackItem& a, const GxPackItem& b) {
        if (a.height != b.height)
            return a.height > b.height;
        return a.width > b.width;
    });
}

// Any item larger than the side is refused first, because it could never be placed. Each pass
// opens a fresh packer over all unplaced items in sorted order, and the first unplaced item always
// fits an empty texture, so every pass places at least one item. A texture is sized to the next
// powers of two of its used extent: 300×120 gives 512×128. With no items, no texture is made.
bool PlaceItems(const std::vector<GxNcPackPicture>& pictures, const GxNcPackOptions& options,
                std::vector<GxPackItem>& items, std::vector<GxImage>& textures,
                std::string& error) {
    for (const GxPackItem& item : items) {
        if (item.width > options.maxTextureSide || item.height > options.maxTextureSide) {
            error = pictures[item.picture].source + ": a frame keeps " +
                    std::to_string(item.width) + "x" + std::to_string(item.height) +
                    " pixels, more than a texture of " + std::to_string(options.maxTextureSide) +
                    " holds";
            return false;
        }
    }
    size_t placed = 0;
    while (placed < items.size()) {
        const int texture = static_cast<int>(textures.size());
        GxShelfPacker packer(options.maxTextureSide, options.gap);
        for (GxPackItem& item : items) {
            if (item.texture < 0 && packer.Place(item)) {
                item.texture = texture;
                ++placed;
            }
        }
        GxImage& image = textures.emplace_back();
        image.width = NextPowerOfTwo(packer.GetUsedWidth());
        image.height = NextPowerOfTwo(packer.GetUsedHeight());
        // Zero-filled, so the space between frames stays fully transparent.
        image.pixels.assign(static_cast<size_t>(image.width) * image.height, 0);
    }
    return true;
}

// Copies row by row; the caller keeps both rectangles inside their images.
void CopyPixels(const GxImage& from, int left, int top, int width, int height, GxImage& to, int x,
                int y) {
    for (int row = 0; row < height; ++row) {
        const std::uint32_t* source =
            from.pixels.data() + static_cast<size_t>(top + row) * from.width + left;
        std::copy(source, source + width,
                  to.pixels.begin() + static_cast<std::ptrdiff_t>(y + row) * to.width + x);
    }
}

}  // namespace

namespace gx {

// For a stem such as "spark@4x2", the name becomes "spark" plus the extension, with 4 columns and
// 2 rows. An '@' before the last slash or backslash belongs to a folder, so it is ignored. Without
// a grid, the whole name is kept as 1×1 and the result is true. A malformed grid (no 'x', a
// non-digit, zero, or more than four digits) returns false with 1×1 and leaves originName
// unchanged.
bool ParseFrameGrid(std::u16string_view fileName, std::u16string& originName, int& columns,
                    int& rows) {
    columns = rows = 1;
    const std::u16string extension = gx::GetExtension(fileName);
    const std::u16string_view stem = fileName.substr(0, fileName.size() - extension.size());
    const size_t at = stem.rfind(u'@');
    const size_t separator = stem.find_last_of(u"\\/");
    if (at == std::u16string_view::npos ||
        (separator != std::u16string_view::npos && separator > at)) {
        originName = std::u16string(fileName);
        return true;
    }
    const std::u16string_view grid = stem.substr(at + 1);
    const size_t cross = grid.find(u'x');
    auto parse = [](std::u16string_view digits, int& out) {
        if (digits.empty() || digits.size() > 4)
            return false;
        out = 0;
        for (char16_t c : digits) {
            if (c < u'0' || c > u'9')
                return false;
            out = out * 10 + (c - u'0');
        }
        return out > 0;
    };
    if (cross == std::u16string_view::npos || !parse(grid.substr(0, cross), columns) ||
        !parse(grid.substr(cross + 1), rows)) {
        columns = rows = 1;
        return false;
    }
    originName = std::u16string(stem.substr(0, at)) + extension;
    return true;
}

// Both outputs are cleared first, so every failure leaves them empty.
bool PackImageSet(const std::vector<GxNcPackPicture>& pictures, const GxNcPackOptions& options,
                  GxNcCrammedImageSet& set, std::vector<GxImage>& textures, std::string& error) {
    set.Clear();
    textures.clear();
    if (!IsPowerOfTwo(options.maxTextureSide) || options.gap < 0) {
        error = "the largest texture side must be a power of two";
        return false;
    }
    if (!CheckPictures(pictures, error))
        return false;
    set.SetEconomyMode(options.economy);
    std::vector<GxPackItem> items;
    CollectItems(pictures, set, items);
    SortForPacking(items);
    if (!PlaceItems(pictures, options, items, textures, error)) {
        set.Clear();
        textures.clear();
        return false;
    }

    std::vector<GxNcCrammedImage>& crammed = set.EditCrammedImages();
    for (size_t t = 0; t < textures.size(); ++t) {
        GxNcCrammedImage& image = crammed.emplace_back();
        // With base "ui", textures are named "ui_0.png", "ui_1.png" and so on, in the same order
        // as their indices.
        image.m_FileName =
            options.textureBaseName + u"_" + gx::ToU16(static_cast<long long>(t)) + u".png";
        image.m_ImageWidth = textures[t].width;
        image.m_ImageHeight = textures[t].height;
    }
    std::vector<GxNcOriginImage>& origins = set.EditOriginImages();
    for (const GxPackItem& item : items) {
        GxImage& texture = textures[static_cast<size_t>(item.texture)];
        CopyPixels(pictures[item.picture].image, item.keptLeft, item.keptTop, item.width,
                   item.height, texture, item.x, item.y);
        GxNcPattern& pattern = origins[item.picture].m_PatternArray[item.frame];
        pattern.m_CrammedImageIndex = item.texture;
        // The offset is where the trimmed pixels start inside the frame: a frame at left 64 that
        // keeps pixels from left 70 gets 6.
        pattern.m_CrammedOffsetLeft = item.keptLeft - pattern.m_Left;
        pattern.m_CrammedOffsetTop = item.keptTop - pattern.m_Top;
        pattern.m_CrammedLeft = item.x;
        pattern.m_CrammedTop = item.y;
        pattern.m_CrammedWidth = item.width;
        pattern.m_CrammedHeight = item.height;
        pattern.m_HasCrammedRawUV = true;
        const float width = static_cast<float>(texture.width);
        const float height = static_cast<float>(texture.height);
        // Coordinates are normalized to the texture size: an item at x 128, 64 wide, in a 512-wide
        // texture spans u 0.25 to 0.375.
        pattern.m_CrammedRawUV = {static_cast<float>(item.x) / width,
                                  static_cast<float>(item.y) / height,
                                  static_cast<float>(item.x + item.width) / width,
                                  static_cast<float>(item.y + item.height) / height};
        // Counts the patterns placed on each texture.
        ++crammed[static_cast<size_t>(item.texture)].m_Count;
    }
    // Runs only after every pattern has its final values.
    set.LinkPatterns();
    return true;
}

}  // namespace gx
