// PNG decoding and saving through libpng.
#include <png.h>

#include <csetjmp>
#include <cstring>

#include "base/gx_string.h"
#include "graphics/gx_image.h"
#include "platform/gx_atomic_file.h"

namespace {

struct MemoryReader {
    const std::uint8_t* data;
    size_t size;
    size_t offset;
};

// The libpng read callback, serving bytes from the MemoryReader passed to png_set_read_fn. The
// check compares against the remaining byte count rather than offset plus length, so it cannot
// overflow. For example, with size 100 and offset 90, a request for 16 raises a libpng error.
void ReadFromMemory(png_structp png, png_bytep out, png_size_t length) {
    auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
    if (length > reader->size - reader->offset)
        png_error(png, "read past the end of the data");
    std::memcpy(out, reader->data + reader->offset, length);
    reader->offset += length;
}

// Warnings are ignored so that a recoverable problem does not end the decode.
void SilentWarning(png_structp, png_const_charp) {}

// Serves both reading and writing. It stores libpng's message in the string given as the error
// pointer and jumps back to the setjmp point of the running call.
void RaiseError(png_structp png, png_const_charp message) {
    auto* error = static_cast<std::string*>(png_get_error_ptr(png));
    if (error)
        *error = message;
    png_longjmp(png, 1);
}

// Decodes into BGRA rows (one 0xAARRGGBB word per pixel in memory order); `error` receives
// the library's reason on failure.
bool DecodeToBgra(const std::uint8_t* data, size_t size, std::vector<std::uint32_t>& out,
                  int& width, int& height, std::string& error) {
    // Checks the 8-byte signature before any libpng state is made, so non-PNG data fails with its
    // own message.
    if (!data || size < 8 || png_sig_cmp(data, 0, 8) != 0) {
        error = "not a PNG picture";
        return false;
    }
    png_structp png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, &error, RaiseError, SilentWarning);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    MemoryReader reader{data, size, 0};
    std::vector<png_bytep> rows;
    // Every later libpng failure lands here through RaiseError. The structs are freed and the
    // partial pixel buffer is emptied.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        out.clear();
        return false;
    }
    png_set_read_fn(png, &reader, ReadFromMemory);
    // libpng refuses larger headers itself, before any row is allocated; flat pictures
    // compress to almost nothing, so the file size says nothing about the work.
    const auto maxSide = static_cast<png_uint_32>(gx::GetMaxImageSide());
    // With these limits, libpng raises an error from png_read_info for a larger header, before any
    // pixels are allocated.
    png_set_user_limits(png, maxSide, maxSide);
    png_read_info(png, info);
    const png_uint_32 w = png_get_image_width(png, info);
    const png_uint_32 h = png_get_image_height(png, info);
    if (!gx::IsImageSizeAcceptable(w, h, 0, 0)) {
        error = "picture size out of range";
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    const int colorType = png_get_color_type(png, info);
    const int bitDepth = png_get_bit_depth(png, info);
    // The transforms below turn palette, grey, low-bit and 16-bit pictures into 8-bit RGB(A). With
    // the filler and png_set_bgr, each pixel becomes the bytes B, G, R, A. On a little-endian
    // machine that reads as the 0xAARRGGBB word GxImage uses.
    if (colorType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_tRNS_to_alpha(png);
    if (bitDepth == 16)
        png_set_strip_16(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) {
        png_set_gray_to_rgb(png);
    }
    // Adds an opaque alpha byte only where the picture has no alpha after the steps above, so
    // every pixel is 4 bytes.
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_bgr(png);
    // Lets png_read_image run all seven Adam7 passes for interlaced files.
    png_set_interlace_handling(png);
    // Must follow all transform settings so libpng applies them to the rows read below.
    png_read_update_info(png, info);
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    // For example, a 300 x 200 picture gets 60000 words, and row y starts at word y * 300.
    out.assign(static_cast<size_t>(w) * h, 0);
    rows.resize(h);
    for (png_uint_32 y = 0; y < h; ++y)
        rows[y] = reinterpret_cast<png_bytep>(out.data() + static_cast<size_t>(y) * w);
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

}  // namespace

std::unique_ptr<std::uint8_t[]> gx::DecodePng(const std::uint8_t* data, size_t size, int& width,
                                              int& height) {
    std::vector<std::uint32_t> bgra;
    std::string error;
    if (!DecodeToBgra(data, size, bgra, width, height, error))
        return nullptr;
    // Copies the words out as raw bytes, 4 per pixel, so width x height x 4 bytes in B, G, R, A
    // order.
    const size_t bytes = bgra.size() * sizeof(std::uint32_t);
    auto block = std::make_unique<std::uint8_t[]>(bytes);
    std::memcpy(block.get(), bgra.data(), bytes);
    return block;
}

namespace gx {

bool DecodePngImage(const std::uint8_t* data, size_t size, GxImage& out, std::string& error) {
    int width = 0, height = 0;
    // Decodes straight into out.pixels; on failure the buffer is cleared or left as it was, and
    // width and height are not changed.
    if (!DecodeToBgra(data, size, out.pixels, width, height, error))
        return false;
    out.width = width;
    out.height = height;
    return true;
}

}  // namespace gx

namespace {

// The libpng write callback; a failed stream write becomes a libpng error and so a false return
// from WritePng.
void WriteToStream(png_structp png, png_bytep data, png_size_t size) {
    auto* stream = static_cast<GxOutputStream*>(png_get_io_ptr(png));
    if (!stream->Write(data, size))
        png_error(png, "write failed");
}

// Nothing to flush, because the atomic writer commits the data as a whole.
void FlushNothing(png_structp) {}

bool WritePng(GxOutputStream& stream, int width, int height, const std::uint8_t* pixels) {
    std::string error;
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, RaiseError, SilentWarning);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &stream, WriteToStream, FlushNothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // Gives zlib its largest memory level for compression.
    png_set_compression_mem_level(png, 9);
    // Marks all four channels as using their full 8 bits.
    png_color_8 significant{8, 8, 8, 8, 8};
    png_set_sBIT(png, info, &significant);
    png_write_info(png, info);
    // Set after the header so libpng takes the caller's B, G, R, A rows and writes them as RGBA.
    png_set_bgr(png);
    for (int y = 0; y < height; ++y) {
        // Each row is width x 4 bytes; libpng does not modify the row despite the cast.
        png_write_row(png, const_cast<png_bytep>(pixels + static_cast<size_t>(y) * width * 4));
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool gx::SaveImageAsPng(const std::u16string& path, int width, int height,
                        const std::uint8_t* pixels) {
    if (!pixels || width <= 0 || height <= 0 || path.empty())
        return false;
    gx::GxAtomicFileWriter file(path);
    // Commit is reached only when the PNG was fully written, because of the short-circuit order.
    return file.Open() && WritePng(file, width, height, pixels) && file.Commit();
}
