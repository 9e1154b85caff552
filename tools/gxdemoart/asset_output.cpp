/*
 * Turns canvases into PNG bytes with libpng and writes them, along with other byte blobs, into the
 * asset folder. EncodePng takes the canvas as 8-bit RGBA, keeps the first one, three or four
 * channels, and has libpng write into an in-memory stream. WriteAssetFile creates the parent
 * folders and hands the bytes to the atomic file writer. GxAssetOutput joins these steps:
 * WritePicture encodes, optionally keeps a shrunken copy, then goes through WriteBytes. Any
 * failure sets a flag that stays set.
 */
#include "asset_output.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>

#include "base/gx_output_stream.h"
#include "base/gx_string.h"
#include "platform/gx_atomic_file.h"
#include "platform/gx_file_system.h"

namespace {

// libpng's write callback. The io pointer is the memory stream registered by png_set_write_fn.
void WriteToStream(png_structp png, png_bytep data, png_size_t size) {
    auto* stream = static_cast<GxOutputStream*>(png_get_io_ptr(png));
    stream->Write(data, size);
}

// Everything already goes straight into memory, so a flush has nothing to do.
void FlushNothing(png_structp) {}

// The error callback must not return: it jumps back to the setjmp in EncodePng, which frees the
// structs and reports false.
void RaiseError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

void IgnoreWarning(png_structp, png_const_charp) {}

}  // namespace

namespace gx {

bool EncodePng(const GxArtCanvas& canvas, GxPngKind kind, std::vector<std::uint8_t>& out) {
    const std::vector<std::uint8_t> rgba = canvas.ToRgba8();
    const int channels = kind == GxPngKind::Gray ? 1 : kind == GxPngKind::Rgb ? 3 : 4;
    const int width = canvas.Width(), height = canvas.Height();
    // Gray keeps only each pixel's first byte (red) and Rgb keeps the first three; neither keeps
    // alpha.
    std::vector<std::uint8_t> rows(static_cast<size_t>(width) * height * channels);
    for (size_t i = 0, n = static_cast<size_t>(width) * height; i < n; ++i)
        for (int c = 0; c < channels; ++c)
            rows[i * channels + c] = rgba[i * 4 + c];

    GxMemoryOutputStream stream;
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, RaiseError, IgnoreWarning);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    // setjmp is armed before any libpng call that can fail. A later error lands here with a
    // non-zero result.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &stream, WriteToStream, FlushNothing);
    const int colorType = kind == GxPngKind::Gray  ? PNG_COLOR_TYPE_GRAY
                          : kind == GxPngKind::Rgb ? PNG_COLOR_TYPE_RGB
                                                   : PNG_COLOR_TYPE_RGBA;
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 colorType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // Level 1 favours speed over size; the pixels are unchanged either way.
    png_set_compression_level(png, 1);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y)
        png_write_row(png, rows.data() + static_cast<size_t>(y) * width * channels);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    // `out` is only replaced on success and keeps its old contents when encoding fails.
    out = stream.TakeBytes();
    return true;
}

bool WriteAssetFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    const size_t slash = path.rfind('/');
    // A path with no '/' skips folder creation entirely.
    if (slash != std::string::npos && !MakeFolders(path.substr(0, slash))) {
        std::fprintf(stderr, "gxdemoart: cannot create the folder of %s\n", path.c_str());
        return false;
    }
    std::string error;
    // The path is passed to the atomic writer as UTF-16. Its error text is printed with the path.
    if (!WriteFileAtomically(Utf8ToUtf16(path), bytes.data(), bytes.size(), &error)) {
        std::fprintf(stderr, "gxdemoart: cannot write %s: %s\n", path.c_str(), error.c_str());
        return false;
    }
    return true;
}

}  // namespace gx

bool GxAssetOutput::WriteBytes(const std::string& relative,
                               const std::vector<std::uint8_t>& bytes) {
    // The folder and the relative path are joined with '/', whatever separator the platform uses.
    if (!gx::WriteAssetFile(m_Folder + "/" + relative, bytes)) {
        // Later successes never clear the flag, so HasFailed reports any failure in the run.
        m_Failed = true;
        return false;
    }
    return true;
}

bool GxAssetOutput::WritePicture(const std::string& relative, const GxArtCanvas& canvas,
                                 GxPngKind kind) {
    std::vector<std::uint8_t> bytes;
    if (!gx::EncodePng(canvas, kind, bytes)) {
        std::fprintf(stderr, "gxdemoart: cannot encode %s\n", relative.c_str());
        m_Failed = true;
        return false;
    }
    if (m_KeepPictures) {
        // The scale is capped at 1, so small pictures keep full size. A 1000 × 200 canvas gets
        // min(1, 0.24, 1) = 0.24, giving a 240 × 48 copy.
        const float scale = std::min(
            {1.f, kThumbWidth / float(canvas.Width()), kThumbHeight / float(canvas.Height())});
        // Very thin pictures still keep at least one pixel on each axis.
        const int w = std::max(1, static_cast<int>(canvas.Width() * scale));
        const int h = std::max(1, static_cast<int>(canvas.Height() * scale));
        // The copy is recorded before the file is written, so a picture whose write then fails
        // still appears in the list.
        m_Pictures.push_back({relative, canvas.Width(), canvas.Height(), canvas.Shrink(w, h)});
    }
    return WriteBytes(relative, bytes);
}
