#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/gx_bin_buffer.h"
#include "base/gx_types.h"
#include "content/gx_content_file.h"
#include "content/gx_content_reader.h"
#include "content/gx_content_types.h"
#include "content/gx_content_writer.h"
#include "nc/gx_object_ref_count.h"

class GxTexture;

// Header tags and version of a packed image set (".gis") file.
inline constexpr char kGxImageSetBinaryTag[] = "BGIMGSET";
inline constexpr char kGxImageSetTextTag[] = "TGIMGSET";
inline constexpr GxU32 kGxImageSetVersion = 100;

// One texture file of a set, into which the frames' pixels were packed.
struct GxNcCrammedImage {
    std::u16string m_FileName;  // relative to the set's folder
    GxS32 m_ImageWidth = 0;
    GxS32 m_ImageHeight = 0;
    GxS32 m_Count = 0;
    GxU32 m_PreserveFlag = 0;

    // Held from the texture factory while the set's textures are loaded; null otherwise.
    GxTexture* m_Texture = nullptr;
};

// One frame of a source picture.
struct GxNcPattern {
    // The frame's rectangle in its source picture.
    GxS32 m_Left = 0;
    GxS32 m_Top = 0;
    GxS32 m_Width = 0;
    GxS32 m_Height = 0;
    GxS32 m_CrammedImageIndex = -1;  // -1: the frame keeps no pixels
    // Where the kept pixels start inside the frame (transparent borders are cut off).
    GxS32 m_CrammedOffsetLeft = 0;
    GxS32 m_CrammedOffsetTop = 0;
    // The kept pixels inside the crammed image.
    GxS32 m_CrammedLeft = 0;
    GxS32 m_CrammedTop = 0;
    GxS32 m_CrammedWidth = 0;
    GxS32 m_CrammedHeight = 0;
    GxF32 m_CenterPosX = 0;
    GxF32 m_CenterPosY = 0;
    // Stored only by some files; kept so that a set writes back what it read.
    bool m_HasCrammedRawUV = false;
    GxFRect m_CrammedRawUV;
    GxU32 m_NoCutoffFlag = 0;
    GxU32 m_Selected = 0;

    // Linked after reading: the crammed image holding the pixels, or null.
    const GxNcCrammedImage* m_CrammedImage = nullptr;

    // The frame's size and centre point.
    GxVector2 GetSize() const {
        return {static_cast<GxF32>(m_Width), static_cast<GxF32>(m_Height)};
    }
    GxVector2 GetCenter() const { return {m_CenterPosX, m_CenterPosY}; }
    // The texture to draw with; null when the frame has no pixels or its texture is not loaded.
    const GxTexture* GetTexture() const;
    // The kept pixels in texels of the crammed texture (left, top, right, bottom).
    GxFRect GetCrammedRect() const;
    // The same rectangle in texture coordinates of the loaded texture (all 0 without one).
    GxFRect GetCrammedUV() const;
    // Whether drawing the frame draws anything.
    bool IsDrawable() const;
};

// One source picture and its frames; patterns are found by the picture's name.
struct GxNcOriginImage {
    std::u16string m_FileName;
    GxS32 m_PatternCount = 0;
    GxS32 m_ImageWidth = 0;
    GxS32 m_ImageHeight = 0;
    GxU32 m_PreserveFlag = 0;
    std::vector<GxNcPattern> m_PatternArray;

    int GetPatternCount() const { return static_cast<int>(m_PatternArray.size()); }
    // The frame at `index` (file order), or null outside the list.
    const GxNcPattern* GetPattern(int index) const;
};

// A packed image set: source pictures cut into frames whose pixels lie in a few textures.
// Owned by GxNcCrammedImageSetFactory, shared by reference count.
class GxNcCrammedImageSet : public GxObjectRefCountNotAutoDelete {
public:
    GxNcCrammedImageSet() = default;
    ~GxNcCrammedImageSet() override;

    // Reads a whole stream of either form (header included) into this set, replacing what it
    // held, and links the frames to their crammed images. False when the stream is damaged
    // (the reader has reported why); the set is then empty.
    bool ReadFromBuffer(const GxBinBuffer& buffer);
    // The contents after the header, in file order.
    bool Read(GxContentReaderBase& reader, std::uint32_t streamSize);
    // Header (the tag of `form`) and contents.
    bool Write(GxContentWriterBase& writer, gx::ContentForm form) const;

    // Links every frame to its crammed image; an index outside the list is logged and leaves
    // the frame without pixels.
    void LinkPatterns();
    // Loads every crammed texture that is not loaded yet (32-bit, or 16-bit in economy mode).
    // A texture that cannot be loaded is logged and skipped; false when any was skipped.
    bool LoadTextures();
    void ReleaseTextures();
    // Whether LoadTextures has run since the set was read.
    bool HasTexturesLoaded() const { return m_TexturesLoaded; }

    // Empties the set (path, folder, pictures, crammed images and their textures).
    void Clear();

    void SetPath(std::u16string_view path);
    const std::u16string& GetPath() const { return m_Path; }
    // The directory part of the path, with its trailing separator.
    const std::u16string& GetFolder() const { return m_Folder; }
    bool IsEconomyMode() const { return m_EconomyMode; }
    void SetEconomyMode(bool economy) { m_EconomyMode = economy; }

    const std::vector<GxNcCrammedImage>& GetCrammedImages() const { return m_CrammedImageArray; }
    const std::vector<GxNcOriginImage>& GetOriginImages() const { return m_OriginImageArray; }
    // For builders: the lists as they will be written. Call LinkPatterns after changing them.
    std::vector<GxNcCrammedImage>& EditCrammedImages() { return m_CrammedImageArray; }
    std::vector<GxNcOriginImage>& EditOriginImages() { return m_OriginImageArray; }

    // The first source picture named exactly `name` (case matters), or null.
    const GxNcOriginImage* FindOriginImage(std::u16string_view name) const;
    // The frame `index` of the picture `name`, or null.
    const GxNcPattern* FindPattern(std::u16string_view name, int index) const;

protected:
    void ReleaseContents() override { Clear(); }

private:
    std::u16string m_Path;
    std::u16string m_Folder;
    bool m_EconomyMode = false;
    bool m_TexturesLoaded = false;
    std::vector<GxNcCrammedImage> m_CrammedImageArray;
    std::vector<GxNcOriginImage> m_OriginImageArray;
};
