/*
 * Builds small in-memory PNG, JPEG, TGA, BMP and DDS files for the decoder tests. PNG and JPEG go
 * through the real libpng and libjpeg writers. The TGA, BMP and DDS builders write their headers
 * field by field, and callers append body bytes or patch size fields afterwards, as WithJpegSize
 * does for a finished JPEG. Put16 and Put32 write their fields little-endian.
 */
#pragma once

// Small pictures of every supported kind, built in memory for the decoder tests.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

// clang-format off
#include <jpeglib.h>
#include <png.h>
// clang-format on

#include "base/gx_byte_order.h"

namespace gxtest {

using Bytes = std::vector<std::uint8_t>;

// Low byte first: Put16(b, 0x1234) appends 0x34, then 0x12.
inline void Put16(Bytes& b, std::uint16_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
// Low half first, so Put32(b, 0x11223344) appends 44 33 22 11.
inline void Put32(Bytes& b, std::uint32_t v) {
    Put16(b, static_cast<std::uint16_t>(v));
    Put16(b, static_cast<std::uint16_t>(v >> 16));
}

inline Bytes DdsHeader(int width, int height, const char* fourCC) {
    // After the four-byte magic, the header is padded up to byte 128, which matches the 124
    // written as its size.
    Bytes b = {'D', 'D', 'S', ' '};
    Put32(b, 124);
    Put32(b, 0x1007);
    Put32(b, static_cast<std::uint32_t>(height));
    Put32(b, static_cast<std::uint32_t>(width));
    while (b.size() < 76)
        b.push_back(0);
    // The block starting at byte 76 carries fourCC. Its four bytes are copied without a
    // terminator, so the argument needs at least four characters.
    Put32(b, 32);
    Put32(b, 0x4);  // four-character code
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<std::uint8_t>(fourCC[i]));
    while (b.size() < 128)
        b.push_back(0);
    return b;
}

inline Bytes TgaHeader(int type, int width, int height, int bits, int descriptor) {
    // An 18-byte header with width and height at offsets 12 and 14, little-endian, bits per pixel
    // at 16 and the descriptor at 17. Every other byte stays zero.
    Bytes b(18, 0);
    b[2] = static_cast<std::uint8_t>(type);
    gx::WriteLE16(b.data() + 12, static_cast<std::uint16_t>(width));
    gx::WriteLE16(b.data() + 14, static_cast<std::uint16_t>(height));
    b[16] = static_cast<std::uint8_t>(bits);
    b[17] = static_cast<std::uint8_t>(descriptor);
    return b;
}

inline Bytes Bmp(int width, int height, int bits, const Bytes& palette, const Bytes& pixels) {
    Bytes b = {'B', 'M'};
    // 54 is the 14-byte file header plus the 40-byte info header written below. Both the file size
    // and the pixel offset count the palette.
    Put32(b, static_cast<std::uint32_t>(54 + palette.size() + pixels.size()));
    Put32(b, 0);
    Put32(b, static_cast<std::uint32_t>(54 + palette.size()));
    Put32(b, 40);
    Put32(b, static_cast<std::uint32_t>(width));
    Put32(b, static_cast<std::uint32_t>(height));
    Put16(b, 1);
    Put16(b, static_cast<std::uint16_t>(bits));
    Put32(b, 0);
    Put32(b, static_cast<std::uint32_t>(pixels.size()));
    Put32(b, 0);
    Put32(b, 0);
    // Palette entries are four bytes each, so this is the colour count.
    Put32(b, static_cast<std::uint32_t>(palette.size() / 4));
    Put32(b, 0);
    b.insert(b.end(), palette.begin(), palette.end());
    b.insert(b.end(), pixels.begin(), pixels.end());
    return b;
}

inline Bytes EncodePng(int width, int height, int colorType, const Bytes& rows, int bitDepth = 8) {
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // Output is appended to out through libpng's write callback, which gets out back from the io
    // pointer.
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, png_size_t length) {
            auto* target = static_cast<Bytes*>(png_get_io_ptr(p));
            target->insert(target->end(), data, data + length);
        },
        nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height),
                 bitDepth, colorType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // Rows must be packed with equal strides: 16 bytes for a 4-row picture give 4 bytes per row.
    const size_t stride = rows.size() / static_cast<size_t>(height);
    for (int y = 0; y < height; ++y) {
        png_write_row(png, const_cast<png_bytep>(rows.data() + stride * y));
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

inline Bytes EncodeJpeg(int width, int height, const Bytes& rgb) {
    jpeg_compress_struct info;
    jpeg_error_mgr error;
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // jpeg_mem_dest allocates buffer and grows it as needed. It is copied into out and freed with
    // free after the compressor is destroyed.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 100, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // Each row is width × 3 RGB bytes, starting at next_scanline × width × 3.
        JSAMPROW row = const_cast<JSAMPROW>(rgb.data() + info.next_scanline * width * 3);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    Bytes out(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    free(buffer);
    return out;
}

// The same JPEG with other sizes in its frame header (the coded data no longer fits them).
inline Bytes WithJpegSize(Bytes jpeg, int width, int height) {
    // Scanning starts after the two start-of-image bytes, and the bound keeps the writes at i + 5
    // to i + 8 inside the buffer. A start-of-frame marker is followed by two length bytes and one
    // precision byte, then height and width, big-endian. Only the first marker found is changed;
    // if there is none, the bytes come back unchanged.
    for (size_t i = 2; i + 9 < jpeg.size(); ++i) {
        if (jpeg[i] == 0xFF && (jpeg[i + 1] == 0xC0 || jpeg[i + 1] == 0xC2)) {
            gx::WriteBE16(jpeg.data() + i + 5, static_cast<std::uint16_t>(height));
            gx::WriteBE16(jpeg.data() + i + 7, static_cast<std::uint16_t>(width));
            break;
        }
    }
    return jpeg;
}

}  // namespace gxtest
