/*
 * Reads picture sizes and decodes pictures from files or memory for texture creation.
 * GetInfoFromFile reads only a fixed-size head for PNG and DDS and parses the size itself; other
 * formats are loaded whole and handed to GetImageInfo. Both size paths end with the same
 * acceptance check of positive sides no larger than the maximum. LoadImageFromFile decodes through
 * DecodeImage and then applies ApplyColorKey.
 */
#include "graphics/gx_image_file.h"

#include <cstring>

#include "base/gx_byte_order.h"
#include "base/gx_log.h"
#include "base/gx_string.h"
#include "graphics/gx_graphics.h"
#include "graphics/gx_image.h"
#include "graphics/gx_picture_file.h"

bool gx::GetInfoFromFile(std::u16string_view path, int& width, int& height, int& depth) {
    const std::u16string name(path);
    const std::u16string extension = gx::ToLowerAscii(gx::GetExtension(path));
    // PNG heads carry no depth, so depth stays 0 for them; only DDS and GetImageInfo set it.
    depth = 0;
    if (extension == u".png" || extension == u".dds") {
        const bool png = extension == u".png";
        std::uint8_t head[128] = {};
        // PNG needs 8 signature bytes, then the IHDR chunk's length and type, then width and
        // height, 24 bytes in all. DDS needs its 4-byte magic plus the 124-byte header.
        const int wanted = png ? 32 : 128;
        const int got = gx::ReadPictureFileHead(path, head, wanted);
        // A negative count means the file could not be opened; a short count is reported
        // separately as a read error.
        if (got < 0) {
            LogError(u"Error/GetInfoFromFile Open error(Name:\"%s\")\n", name);
            return false;
        }
        if (got < (png ? 24 : 128)) {
            LogError(u"Error/GetInfoFromFile Read error(Name:\"%s\")\n", name);
            return false;
        }
        if (png) {
            static const std::uint8_t kSignature[8] = {137, 80, 78, 71, 13, 10, 26, 10};
            if (std::memcmp(head, kSignature, 8) != 0) {
                LogError(u"Error/GetInfoFromFile This file is not PNG image(Name:\"%s\")\n", name);
                return false;
            }
            // Width and height are the first two big-endian fields of IHDR, at offsets 16 and 20.
            // A value above INT_MAX becomes negative here and is rejected by the size check below.
            width = static_cast<int>(gx::ReadBE32(head + 16));
            height = static_cast<int>(gx::ReadBE32(head + 20));
        } else {
            if (std::memcmp(head, "DDS ", 4) != 0) {
                LogError(u"Error/GetInfoFromFile This file is not DDS image(Name:\"%s\")\n", name);
                return false;
            }
            // After the magic, the DDS header holds height at 12, width at 16 and depth at 24, all
            // little-endian.
            width = static_cast<int>(gx::ReadLE32(head + 16));
            height = static_cast<int>(gx::ReadLE32(head + 12));
            depth = static_cast<int>(gx::ReadLE32(head + 24));
        }
    } else {
        GxBinBuffer buffer;
        if (!gx::LoadPictureFile(buffer, path, true)) {
            LogError(u"Error/GetInfoFromFile Open error(Name:\"%s\")\n", name);
            return false;
        }
        if (!gx::GetImageInfo(buffer.GetData(), buffer.GetSize(), width, height, depth)) {
            LogError(u"Error/GetInfoFromFile Failed(Name:\"%s\")\n", name);
            return false;
        }
    }
    // Zero bytes available and zero bytes per pixel skip the file-size test, leaving only positive
    // sides within the maximum side.
    if (!gx::IsImageSizeAcceptable(width, height, 0, 0)) {
        LogError(u"Error/GetInfoFromFile Failed(Name:\"%s\")\n", name);
        return false;
    }
    return true;
}

bool gx::GetInfoFromMemory(const void* data, size_t size, int& width, int& height, int& depth) {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    if (!gx::GetImageInfo(bytes, size, width, height, depth) ||
        !gx::IsImageSizeAcceptable(width, height, 0, 0)) {
        LogError(u"Error/GetInfoFromMemory Failed(Addr:%08x,size:%u,%s)\n",
                 static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(data)),
                 static_cast<std::uint32_t>(size), GxGraphics::GetErrorText(D3DXERR_INVALIDDATA));
        return false;
    }
    return true;
}

void gx::ApplyColorKey(GxImage& image, std::uint32_t colorKey) {
    // A key of 0 means no key, since matching 0 would only rewrite pixels that are already 0.
    if (colorKey == 0)
        return;
    for (std::uint32_t& pixel : image.pixels) {
        // The match is on the full 32-bit value, alpha included; with key 0xFFFF00FF, only opaque
        // pixels of exactly that colour become 0.
        if (pixel == colorKey)
            pixel = 0;
    }
}

bool gx::LoadImageFromFile(std::u16string_view path, std::uint32_t colorKey, GxImage& image) {
    GxBinBuffer buffer;
    std::string reason;
    // The decoder's reason is dropped, so failures here leave no log entry.
    if (!gx::LoadPictureFile(buffer, path, false) ||
        !gx::DecodeImage(buffer.GetData(), buffer.GetSize(), image, reason)) {
        return false;
    }
    ApplyColorKey(image, colorKey);
    return true;
}
