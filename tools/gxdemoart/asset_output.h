#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "art_canvas.h"

enum class GxPngKind { Gray, Rgb, Rgba };

// The folder the assets go to. Every file is written whole or not at all; the first failure
// is reported once and the rest of the run goes on, so one bad file does not hide the others.
class GxAssetOutput {
public:
    explicit GxAssetOutput(std::string folder) : m_Folder(std::move(folder)) {}

    // `relative` uses "/" and is below the output folder; parent folders are created.
    bool WriteBytes(const std::string& relative, const std::vector<std::uint8_t>& bytes);
    bool WritePicture(const std::string& relative, const GxArtCanvas& canvas, GxPngKind kind);

    // Pictures written so far (name, size and a small copy), for the contact sheet.
    struct Written {
        std::string name;
        int width = 0, height = 0;
        GxArtCanvas thumbnail;
    };
    static constexpr int kThumbWidth = 240;
    static constexpr int kThumbHeight = 200;
    void KeepPictures(bool keep) { m_KeepPictures = keep; }
    const std::vector<Written>& Pictures() const { return m_Pictures; }

    bool HasFailed() const { return m_Failed; }

private:
    std::string m_Folder;
    std::vector<Written> m_Pictures;
    bool m_KeepPictures = false;
    bool m_Failed = false;
};

namespace gx {
// PNG bytes of a canvas (8 bits per channel).
bool EncodePng(const GxArtCanvas& canvas, GxPngKind kind, std::vector<std::uint8_t>& out);
// Writes a whole file through the atomic writer, creating its folder; false after one line on
// stderr.
bool WriteAssetFile(const std::string& path, const std::vector<std::uint8_t>& bytes);
}  // namespace gx
