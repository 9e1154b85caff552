#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/gx_string.h"
#include "base/gx_types.h"
#include "content/gx_content_reader.h"
#include "content/gx_content_writer.h"
#include "task/gx_seq_base.h"

class GxTexture;
class GxTextureFlex;
class GxNcCrammedImageSet;
class GxNcMotionSnapShotEx;
class GxNcProjectEx;
class GxTextureMovie;
struct GxNcOriginImage;

// What a layer content shows (the number is what saves store; 4 is unused).
enum GxLayerContentType : GxS32 {
    LAYER_CONTENT_NONE = 0,
    LAYER_CONTENT_PROJECT = 1,
    LAYER_CONTENT_IMAGESET = 2,
    LAYER_CONTENT_PICTURE = 3,
    LAYER_CONTENT_COLOR = 5,
    LAYER_CONTENT_MOVIE = 6,
    LAYER_CONTENT_RENDERTARGET = 7,
    LAYER_CONTENT_TEXTURE = 8,
};

namespace gx {
bool IsLayerContentType(GxS32 type);
}  // namespace gx

// A picture drawn over a picture content at an offset from the layer position.
struct GxSubLayerContent {
    GxSubLayerContent();
    ~GxSubLayerContent();
    GxSubLayerContent(GxSubLayerContent&&) noexcept;
    GxSubLayerContent& operator=(GxSubLayerContent&&) noexcept;

    // Releases the texture and clears every field.
    void Reset();

    GxS32 m_Alpha = 255;  // persisted, not used in drawing
    GxString m_ContentFileName;
    GxS32 m_Width = 0, m_Height = 0;
    GxVector2 m_OffsetPos{};
    std::unique_ptr<GxTextureFlex> m_Texture;
};

// A layer's cross-fade state is a GxTransitParam (task/gx_seq_base.h), as a sequence's is.

// One content slot of a layer: the persisted description and the resource it loaded.
class GxLayerContent {
public:
    // `slotIndex` is 0 or 1; movie contents play on channel slotIndex + 1.
    explicit GxLayerContent(int slotIndex);
    ~GxLayerContent();
    GxLayerContent(const GxLayerContent&) = delete;
    GxLayerContent& operator=(const GxLayerContent&) = delete;

    // Releases the resource and restores every field; the sub-layers keep their number.
    void Reset();
    void SetSubLayerCount(int count);
    int GetSubLayerCount() const { return static_cast<int>(m_pSubLayerList.size()); }
    int GetSlotIndex() const { return m_SlotIndex; }

    // Fields in persisted order.
    bool Write(GxContentWriterBase& writer) const;
    // Resets first. A damaged stream fails; values that make no sense (an unknown content
    // type, a foreign channel, sub-layers beyond this slot's number) are reported once and
    // corrected, so the rest of the save stays aligned.
    bool Read(GxContentReaderBase& reader);

    // Resources; each is null unless the content type holds it.
    GxTextureFlex* GetFlexTexture() const { return m_FlexTexture.get(); }
    GxTexture* GetTexture() const { return m_Texture.get(); }
    GxNcCrammedImageSet* GetImageSet() const { return m_ImageSet; }
    const GxNcOriginImage* GetPattern() const { return m_Pattern; }
    GxNcProjectEx* GetProject() const { return m_Project; }
    GxNcMotionSnapShotEx* GetSnapshot() const { return m_Snapshot.get(); }
    const std::shared_ptr<GxTexture>& GetProjectTarget() const { return m_ProjectTarget; }
    GxTextureMovie* GetMovieTexture() const { return m_MovieTexture.get(); }

    void SetFlexTexture(std::unique_ptr<GxTextureFlex> texture);
    void SetTexture(std::unique_ptr<GxTexture> texture);
    // Takes over one reference of the image-set factory.
    void SetImageSet(GxNcCrammedImageSet* set, const GxNcOriginImage* pattern);
    // Takes over one reference of the project factory; the target is shared by the project
    // contents that draw.
    void SetProject(GxNcProjectEx* project, std::unique_ptr<GxNcMotionSnapShotEx> snapshot,
                    std::shared_ptr<GxTexture> target);
    void SetMovieTexture(std::unique_ptr<GxTextureMovie> texture);

    GxS32 m_ContentType = LAYER_CONTENT_NONE;
    GxS32 m_Alpha = 255;  // persisted, drawing uses the actor's alpha
    GxString m_ContentFileName;
    std::vector<GxString> m_MultiContentFileName;
    GxS32 m_Width = 0, m_Height = 0;
    GxString m_ImageName;
    GxS32 m_PatternIndex = 0;
    GxS32 m_FrameCount = 0;
    GxString m_MotionGroupName;
    GxString m_MotionName;
    GxMatrix m_MatWorld{};
    GxFColor m_SolidColor{1, 1, 1, 1};
    GxU32 m_MyChannel;
    GxS32 m_LoopCount = 0;
    GxF64 m_LoopStartPos = 0;
    GxF64 m_MovieCurrentTime = 0;
    bool m_MovieAutoDisappear = true;
    std::vector<GxSubLayerContent> m_pSubLayerList;

private:
    void ReleaseResources();

    int m_SlotIndex;
    std::unique_ptr<GxTextureFlex> m_FlexTexture;
    std::unique_ptr<GxTexture> m_Texture;
    GxNcCrammedImageSet* m_ImageSet = nullptr;  // one factory reference
    const GxNcOriginImage* m_Pattern = nullptr;
    GxNcProjectEx* m_Project = nullptr;  // one factory reference
    std::unique_ptr<GxNcMotionSnapShotEx> m_Snapshot;
    std::shared_ptr<GxTexture> m_ProjectTarget;
    std::unique_ptr<GxTextureMovie> m_MovieTexture;
};
