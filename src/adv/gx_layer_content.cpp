/*
 * Manages one layer content slot: its resources, its reset state and the content type numbers a
 * save may hold. Resources come in only through the setters and leave only through
 * ReleaseResources. Textures and snapshots are owned and reset; the image set and the project each
 * hold one factory reference, which is given back to its factory. Reset calls ReleaseResources and
 * then restores every persisted field, so a slot can be refilled from a save or a new load without
 * leaking or showing stale data.
 */
#include "adv/gx_layer_content.h"

#include <algorithm>

#include "adv/gx_layer_movie.h"
#include "graphics/gx_texture.h"
#include "graphics/gx_texture_flex.h"
#include "movie/gx_texture_movie.h"
#include "nc/gx_nc_crammed_image_set_factory.h"
#include "nc/gx_nc_motion_snapshot.h"
#include "nc/gx_nc_project_ex.h"
#include "nc/gx_nc_project_factory.h"

// Exactly the eight enumerators pass; 4, negative numbers and any other value fail. Read uses this
// to refuse a saved type it cannot show.
bool gx::IsLayerContentType(GxS32 type) {
    switch (type) {
        case LAYER_CONTENT_NONE:
        case LAYER_CONTENT_PROJECT:
        case LAYER_CONTENT_IMAGESET:
        case LAYER_CONTENT_PICTURE:
        case LAYER_CONTENT_COLOR:
        case LAYER_CONTENT_MOVIE:
        case LAYER_CONTENT_RENDERTARGET:
        case LAYER_CONTENT_TEXTURE:
            return true;
        default:
            return false;
    }
}

GxSubLayerContent::GxSubLayerContent() = default;
GxSubLayerContent::~GxSubLayerContent() = default;
GxSubLayerContent::GxSubLayerContent(GxSubLayerContent&&) noexcept = default;
GxSubLayerContent& GxSubLayerContent::operator=(GxSubLayerContent&&) noexcept = default;

void GxSubLayerContent::Reset() {
    m_Texture.reset();
    m_Alpha = 255;
    m_ContentFileName.clear();
    m_Width = m_Height = 0;
    m_OffsetPos = {};
}

// The channel follows the slot: slot 0 plays on channel 1 and slot 1 on channel 2. Reset restores
// it from `m_SlotIndex` the same way.
GxLayerContent::GxLayerContent(int slotIndex)
    : m_MyChannel(static_cast<GxU32>(slotIndex + 1)), m_SlotIndex(slotIndex) {}

GxLayerContent::~GxLayerContent() {
    ReleaseResources();
}

// The snapshot and the shared target are dropped before the project's reference is returned. The
// pattern is only forgotten, never released, because the content holds no reference for it.
void GxLayerContent::ReleaseResources() {
    // The player writes into the texture: it stops first.
    gx::CloseLayerMovie(*this);
    m_MovieTexture.reset();
    m_Snapshot.reset();
    m_ProjectTarget.reset();
    if (m_Project)
        GxNcProjectFactory::Instance().Release(m_Project);
    m_Project = nullptr;
    m_FlexTexture.reset();
    m_Texture.reset();
    if (m_ImageSet)
        GxNcCrammedImageSetFactory::Instance().Release(m_ImageSet);
    m_ImageSet = nullptr;
    m_Pattern = nullptr;
}

// The sub-layer list keeps its size; each entry is reset in place. Read relies on this, because
// the slot's sub-layer count limits what a save may fill.
void GxLayerContent::Reset() {
    ReleaseResources();
    m_ContentType = LAYER_CONTENT_NONE;
    m_Alpha = 255;
    m_ContentFileName.clear();
    m_MultiContentFileName.clear();
    m_Width = m_Height = 0;
    m_ImageName.clear();
    m_PatternIndex = 0;
    m_FrameCount = 0;
    m_MotionGroupName.clear();
    m_MotionName.clear();
    m_MatWorld = GxMatrix{};
    m_SolidColor = {1, 1, 1, 1};
    // Restoring the channel here is what lets Read compare a saved channel against the slot's own.
    m_MyChannel = static_cast<GxU32>(m_SlotIndex + 1);
    m_LoopCount = 0;
    m_LoopStartPos = 0;
    m_MovieCurrentTime = 0;
    m_MovieAutoDisappear = true;
    for (GxSubLayerContent& sub : m_pSubLayerList)
        sub.Reset();
}

// A negative count becomes 0. Shrinking the list destroys the trailing sub-layers and their
// textures, and growing it adds empty ones.
void GxLayerContent::SetSubLayerCount(int count) {
    m_pSubLayerList.resize(static_cast<size_t>(std::max(count, 0)));
}

void GxLayerContent::SetFlexTexture(std::unique_ptr<GxTextureFlex> texture) {
    m_FlexTexture = std::move(texture);
}

void GxLayerContent::SetTexture(std::unique_ptr<GxTexture> texture) {
    m_Texture = std::move(texture);
}

// Passing the pointer already held keeps the single reference rather than releasing it. Any other
// pointer, null included, first returns the old reference to the factory.
void GxLayerContent::SetImageSet(GxNcCrammedImageSet* set, const GxNcOriginImage* pattern) {
    if (m_ImageSet && m_ImageSet != set)
        GxNcCrammedImageSetFactory::Instance().Release(m_ImageSet);
    m_ImageSet = set;
    m_Pattern = pattern;
}

void GxLayerContent::SetProject(GxNcProjectEx* project,
                                std::unique_ptr<GxNcMotionSnapShotEx> snapshot,
                                std::shared_ptr<GxTexture> target) {
    // The same rule as SetImageSet: the old project is released only when a different one replaces
    // it. The snapshot and the target are replaced either way.
    if (m_Project && m_Project != project)
        GxNcProjectFactory::Instance().Release(m_Project);
    m_Project = project;
    m_Snapshot = std::move(snapshot);
    m_ProjectTarget = std::move(target);
}

// The channel is closed before the old texture is destroyed, because its player may still be
// writing into it.
void GxLayerContent::SetMovieTexture(std::unique_ptr<GxTextureMovie> texture) {
    gx::CloseLayerMovie(*this);
    m_MovieTexture = std::move(texture);
}
