/*
 * Splits one logical texture into a grid of fixed-size buffered GxTexture tiles. Create rounds the
 * requested size up to whole tiles and builds every tile before it records the columns, rows,
 * image size and object type. CreateFromImage then copies each tile's part of a decoded picture
 * into that tile. CreateFromFile loads a picture from disk and passes it to CreateFromImage. Tiles
 * are stored row by row, so GetTile finds a tile at row × columns + column, and ReleaseTiles
 * empties the grid both on destruction and when device objects are freed.
 */
#include "graphics/gx_texture_flex.h"

#include <algorithm>

#include "base/gx_log.h"
#include "graphics/gx_gl_device.h"
#include "graphics/gx_graphics.h"
#include "graphics/gx_image.h"
#include "graphics/gx_image_file.h"
#include "graphics/gx_picture_file.h"

// Both releases run, so the tile grid and its sizes are cleared along with the rest of the
// resource state.
GxTextureFlex::~GxTextureFlex() {
    ReleaseAll();
    ReleaseTiles();
}

void GxTextureFlex::FreeDeviceObjects() {
    ReleaseTiles();
}

// Freeing the unique_ptrs destroys each tile; zeroing rows and columns makes GetTile return null
// and GetMemorySize return 0 afterwards.
void GxTextureFlex::ReleaseTiles() {
    m_Tiles.clear();
    m_Rows = m_Columns = m_ImageWidth = m_ImageHeight = 0;
    m_ObjectType = OBJTYPE_NONE;
}

// Every tile counts at the full kTileSize², including the unused parts of edge tiles; a 2×3 grid
// at 4 bytes per pixel gives 6 × kTileSize² × 4 bytes.
std::uint32_t GxTextureFlex::GetMemorySize() const {
    return kTileSize * kTileSize * m_Rows * m_Columns *
           static_cast<std::uint32_t>(gx::GxGetBytesPerPixel(m_Format));
}

// Coordinates outside the grid give null rather than indexing past m_Tiles.
GxTexture* GxTextureFlex::GetTile(std::uint32_t column, std::uint32_t row) const {
    if (column >= m_Columns || row >= m_Rows)
        return nullptr;
    return m_Tiles[static_cast<size_t>(row) * m_Columns + column].get();
}

// Any previous grid is dropped first, and a format of 0 means the graphics default format.
bool GxTextureFlex::Create(std::u16string_view name, std::uint32_t width, std::uint32_t height,
                           std::uint32_t format) {
    ReleaseAll();
    ReleaseTiles();
    if (format == 0)
        format = GxGraphics::GetTextureFormat();
    // Rounds up to whole tiles: a width of kTileSize + 1 needs 2 columns.
    const std::uint32_t columns = (width + kTileSize - 1) / kTileSize;
    const std::uint32_t rows = (height + kTileSize - 1) / kTileSize;
    // A zero width or height fails before any tile is made; otherwise the loop stops at the first
    // tile that fails, and that tile is still pushed so ReleaseTiles frees it.
    bool ok = width > 0 && height > 0;
    for (std::uint32_t i = 0; ok && i < rows * columns; ++i) {
        auto tile = std::make_unique<GxTexture>();
        ok = tile->CreateBufferedTexture(name, kTileSize, kTileSize, format);
        m_Tiles.push_back(std::move(tile));
    }
    // On failure every tile made so far is released, and the object keeps no name or registration.
    if (!ok) {
        gx::LogError(u"Error/FlexTexture CreateTexture Failed(Name:\"%s\" Size:%d,%d %s)\n",
                     std::u16string(name), width, height,
                     GxGraphics::GetErrorText(D3DERR_INVALIDCALL));
        ReleaseTiles();
        return false;
    }
    // Sizes and type are set only after every tile exists; the object then registers with the
    // resource manager and takes a reference.
    m_Format = static_cast<GxFormat>(format);
    m_Columns = columns;
    m_Rows = rows;
    m_ImageWidth = width;
    m_ImageHeight = height;
    m_ObjectType = OBJTYPE_FLEXTEXTURE;
    SetName(name);
    GxD3DResourceManage::Instance().Register(this);
    AddRef();
    return true;
}

bool GxTextureFlex::CreateFromImage(std::u16string_view name, const GxImage& image,
                                    std::uint32_t format) {
    // Create rejects a zero-size picture, so the loops below always visit at least one tile.
    if (!Create(name, static_cast<std::uint32_t>(image.width),
                static_cast<std::uint32_t>(image.height), format)) {
        return false;
    }
    // Each tile takes its part of the picture; edge tiles only what exists.
    std::vector<std::uint32_t> part(kTileSize * kTileSize);
    for (std::uint32_t row = 0; row < m_Rows; ++row) {
        for (std::uint32_t column = 0; column < m_Columns; ++column) {
            const int left = static_cast<int>(column * kTileSize);
            const int top = static_cast<int>(row * kTileSize);
            // Edge tiles take only what remains: for a picture kTileSize + 10 wide, the second
            // column starts at kTileSize and copies 10 pixels per row.
            const int width = std::min<int>(kTileSize, image.width - left);
            const int height = std::min<int>(kTileSize, image.height - top);
            // Rows are packed at the part's own width, so BlitImage can read them as one width ×
            // height block.
            for (int y = 0; y < height; ++y) {
                std::copy_n(image.pixels.data() + static_cast<size_t>(top + y) * image.width + left,
                            width, part.data() + static_cast<size_t>(y) * width);
            }
            // Each part lands at the tile's top-left; the rest of an edge tile is not written
            // here.
            GetTile(column, row)->BlitImage(part.data(), width, height, 0, 0);
        }
    }
    return true;
}

bool GxTextureFlex::CreateFromFile(std::u16string_view name, std::uint32_t format,
                                   std::uint32_t colorKey) {
    ReleaseAll();
    ReleaseTiles();
    int width = 0, height = 0, depth = 0;
    // A file whose header can't be read fails here without a log entry.
    if (!gx::GetInfoFromFile(name, width, height, depth))
        return false;
    GxImage image;
    if (!gx::LoadImageFromFile(name, colorKey, image)) {
        gx::LogError(u"Error/ImageLoadFromFile Failed(Name:\"%s\")\n", std::u16string(name));
        return false;
    }
    // The colour key is recorded before the tiles are built.
    m_ColorKey = colorKey;
    return CreateFromImage(name, image, format);
}
