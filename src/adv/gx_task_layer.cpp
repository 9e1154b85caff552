// Layer construction and the content operations: every load flips to the other
// slot, fills it and starts the cross-fade.
#include "adv/gx_task_layer.h"

#include <algorithm>

#include "adv/gx_layer_loaders.h"
#include "adv/gx_layer_movie.h"
#include "adv/gx_layer_project.h"
#include "adv/gx_layer_settings.h"
#include "base/gx_log.h"
#include "file/gx_file.h"
#include "graphics/gx_graphics.h"
#include "graphics/gx_texture.h"
#include "graphics/gx_texture_flex.h"
#include "movie/gx_movie.h"
#include "movie/gx_texture_movie.h"
#include "nc/gx_nc_crammed_image_set_factory.h"
#include "nc/gx_nc_project_ex.h"

namespace {

// The size a colour content covers: the current screen.
void GetScreenSize(GxS32& width, GxS32& height) {
    // The back buffer size is used, with the virtual screen size as a fallback when graphics are
    // not set up or either side is 0 or less.
    width = static_cast<GxS32>(GxGraphics::GetBackBufferWidth());
    height = static_cast<GxS32>(GxGraphics::GetBackBufferHeight());
    if (!GxGraphics::IsInitialized() || width <= 0 || height <= 0) {
        width = GxTaskLayer::kVirtualScreenWidth;
        height = GxTaskLayer::kVirtualScreenHeight;
    }
}

}  // namespace

GxTaskLayer::GxTaskLayer(GxTaskBase* parent, const GxString& name, const GxString& localName,
                         GxS32 localIndex)
    : GxTaskActor(parent, name, localName, localIndex) {
    // Marks the actor as a layer and gives it tag 1.
    SetKindFlags(GX_KIND_LAYER);
    SetTag(1);
}

GxTaskLayer::~GxTaskLayer() {
    m_Slot0.Reset();
    m_Slot1.Reset();
}

// Both slots get the same count, so switching slots never changes the number of sub-layers
// available.
void GxTaskLayer::SetSubLayerCount(int count) {
    m_Slot0.SetSubLayerCount(count);
    m_Slot1.SetSubLayerCount(count);
}

// m_IndexPos picks the current slot; during a cross-fade the other slot still holds the previous
// content.
GxLayerContent& GxTaskLayer::GetCurrentContent() {
    return Slot(m_IndexPos);
}
const GxLayerContent& GxTaskLayer::GetCurrentContent() const {
    return Slot(m_IndexPos);
}
const GxLayerContent& GxTaskLayer::GetPreviousContent() const {
    return Slot(1 - m_IndexPos);
}

GxS32 GxTaskLayer::GetWidth() const {
    const GxLayerContent& content = GetCurrentContent();
    // Only picture, movie and texture contents report a width here, read from their texture; any
    // other type, or a missing texture, gives 0.
    switch (content.m_ContentType) {
        case LAYER_CONTENT_PICTURE:
            return content.GetFlexTexture()
                       ? static_cast<GxS32>(content.GetFlexTexture()->GetImageWidth())
                       : 0;
        case LAYER_CONTENT_MOVIE:
            return content.GetMovieTexture()
                       ? static_cast<GxS32>(content.GetMovieTexture()->GetImageWidth())
                       : 0;
        case LAYER_CONTENT_TEXTURE:
            return content.GetTexture() ? static_cast<GxS32>(content.GetTexture()->GetImageWidth())
                                        : 0;
        default:
            return 0;
    }
}

GxS32 GxTaskLayer::GetHeight() const {
    const GxLayerContent& content = GetCurrentContent();
    // Follows the same rule as GetWidth: only picture, movie and texture contents report a height,
    // and anything else gives 0.
    switch (content.m_ContentType) {
        case LAYER_CONTENT_PICTURE:
            return content.GetFlexTexture()
                       ? static_cast<GxS32>(content.GetFlexTexture()->GetImageHeight())
                       : 0;
        case LAYER_CONTENT_MOVIE:
            return content.GetMovieTexture()
                       ? static_cast<GxS32>(content.GetMovieTexture()->GetImageHeight())
                       : 0;
        case LAYER_CONTENT_TEXTURE:
            return content.GetTexture() ? static_cast<GxS32>(content.GetTexture()->GetImageHeight())
                                        : 0;
        default:
            return 0;
    }
}

GxLayerContent& GxTaskLayer::BeginSwitch() {
    // Queued actions are run to their end first, then the slot index flips between 0 and 1 and the
    // new current slot is emptied, while the old content stays in the other slot.
    CompleteActions();
    m_IndexPos = 1 - m_IndexPos;
    GxLayerContent& content = GetCurrentContent();
    content.Reset();
    return content;
}

void GxTaskLayer::StartTransition(GxS32 transitTime) {
    // A time of 1 ms or more starts a cross-fade with its full time. Anything less clears the
    // transition and empties the previous slot at once, so the switch is instant.
    if (transitTime >= 1) {
        m_TransitParam.m_Transit = true;
        m_TransitParam.m_TransitTimeLeft = transitTime;
        m_TransitParam.m_TransitTimeTotal = transitTime;
        return;
    }
    m_TransitParam = GxTransitParam();
    PreviousContent().Reset();
}

void GxTaskLayer::EndTransition() {
    m_TransitParam.m_TransitTimeLeft = 0;
    m_TransitParam.m_Transit = false;
    PreviousContent().Reset();
}

void GxTaskLayer::AbandonSwitch() {
    // Only the transition state is cleared; the slot index stays flipped to the slot BeginSwitch
    // emptied.
    m_TransitParam = GxTransitParam();
}

bool GxTaskLayer::SkipTransition() {
    // Reports whether there was a cross-fade to skip.
    if (!m_TransitParam.m_Transit)
        return false;
    EndTransition();
    return true;
}

bool GxTaskLayer::LoadProject(const GxString& file, const GxString& imageSetName,
                              GxString& motionGroupName, const GxString& motionName,
                              GxS32 startFrame, GxS32 transitTime) {
    GxLayerContent& content = BeginSwitch();
    content.m_ContentFileName = file;
    content.m_ImageName = imageSetName;
    // On failure, the content is emptied and the switch is abandoned before returning false.
    if (!gx::AttachLayerProject(content)) {
        content.Reset();
        AbandonSwitch();
        return false;
    }
    const GxNcProjectEx* project = content.GetProject();
    const bool groupFound = motionGroupName.empty()
                                ? !project->m_MotionGroupList.empty()
                                : project->FindMotionGroup(motionGroupName) != nullptr;
    if (!groupFound) {
        content.Reset();
        AbandonSwitch();
        return false;
    }
    // motionGroupName is written back to the caller: an empty name becomes the first group's name.
    if (motionGroupName.empty())
        motionGroupName = project->m_MotionGroupList.front()->m_MotionGroupName;
    content.m_ContentType = LAYER_CONTENT_PROJECT;
    content.m_FrameCount = startFrame;
    content.m_MotionGroupName = motionGroupName;
    content.m_MotionName = motionName;
    StartTransition(transitTime);
    return true;
}

bool GxTaskLayer::LoadImageSet(const GxString& file, const GxString& patternName,
                               GxS32 patternIndex, GxS32 transitTime) {
    GxLayerContent& content = BeginSwitch();
    GxNcCrammedImageSet* set = GxNcCrammedImageSetFactory::Instance().Get(file, true);
    if (!set) {
        AbandonSwitch();
        return false;
    }
    content.m_ContentType = LAYER_CONTENT_IMAGESET;
    content.m_ContentFileName = file;
    // The pattern name is lowercased before the lookup and kept that way. A missing pattern still
    // completes the switch and transition but returns false, and the size keeps the value the
    // content reset gave it.
    content.m_ImageName = gx::ToLowerAscii(patternName);
    content.m_PatternIndex = patternIndex;
    const GxNcOriginImage* pattern = set->FindOriginImage(content.m_ImageName);
    content.SetImageSet(set, pattern);
    if (pattern) {
        if (const GxNcPattern* frame = pattern->GetPattern(patternIndex)) {
            content.m_Width = frame->m_Width;
            content.m_Height = frame->m_Height;
        }
    }
    StartTransition(transitTime);
    return pattern != nullptr;
}

bool GxTaskLayer::LoadPictureInto(GxLayerContent& content, const GxString& file, bool flagMissing) {
    // A missing file loads the layer error picture in its place, and flagMissing records the miss
    // in m_PictureMissing. False comes only from a failed texture load, so a missing file with a
    // good error picture still returns true.
    const bool exists = gx::FileExists(file) != 0;
    if (flagMissing)
        m_PictureMissing = !exists;
    auto texture = std::make_unique<GxTextureFlex>();
    const bool loaded = texture->CreateFromFile(exists ? file : gx::GetLayerErrorPicture());
    if (loaded) {
        content.m_Width = static_cast<GxS32>(texture->GetImageWidth());
        content.m_Height = static_cast<GxS32>(texture->GetImageHeight());
        content.SetFlexTexture(std::move(texture));
    }
    return loaded;
}

bool GxTaskLayer::LoadPicture(const GxString& file, GxS32 transitTime) {
    GxLayerContent& content = BeginSwitch();
    content.m_ContentType = LAYER_CONTENT_PICTURE;
    content.m_ContentFileName = file;
    const bool loaded = LoadPictureInto(content, file, true);
    StartTransition(transitTime);
    return loaded;
}

bool GxTaskLayer::LoadColor(GxU32 argb, GxS32 transitTime) {
    GxLayerContent& content = BeginSwitch();
    content.m_ContentType = LAYER_CONTENT_COLOR;
    // The ARGB bytes are stored as red, green, blue, alpha in the 0 to 1 range: 0x80FF0000 gives
    // 1, 0, 0 and 128/255, about 0.502.
    content.m_SolidColor = {static_cast<GxF32>((argb >> 16) & 0xff) / 255.0f,
                            static_cast<GxF32>((argb >> 8) & 0xff) / 255.0f,
                            static_cast<GxF32>(argb & 0xff) / 255.0f,
                            static_cast<GxF32>((argb >> 24) & 0xff) / 255.0f};
    GetScreenSize(content.m_Width, content.m_Height);
    StartTransition(transitTime);
    return true;
}

bool GxTaskLayer::LoadMovie(const GxString& file, GxS32 width, GxS32 height, GxS32 loopCount,
                            GxF64 loopStartPos, GxS32 volume, bool autoPlay, GxS32 transitTime) {
    GxLayerContent& content = BeginSwitch();
    content.m_ContentType = LAYER_CONTENT_MOVIE;
    content.m_ContentFileName = file;
    content.m_Width = width;
    content.m_Height = height;
    // The loop count is stored one lower: 3 is kept as 2.
    content.m_LoopCount = loopCount - 1;
    content.m_LoopStartPos = loopStartPos;
    content.m_MovieAutoDisappear = autoPlay;
    bool result = gx::CreateLayerMovieTexture(content);
    // With autoPlay, the result of playing replaces the result of creating the texture.
    if (autoPlay)
        result = gx::PlayLayerMovie(content, volume, 0);
    StartTransition(transitTime);
    return result;
}

bool GxTaskLayer::LoadRenderTarget(GxS32 width, GxS32 height, GxS32 transitTime) {
    GxLayerContent& content = BeginSwitch();
    content.m_ContentType = LAYER_CONTENT_RENDERTARGET;
    content.m_Width = width;
    content.m_Height = height;
    const bool created = gx::CreateLayerRenderTarget(content);
    StartTransition(transitTime);
    return created;
}

bool GxTaskLayer::LoadTexture(const GxString& file, GxS32 transitTime) {
    GxLayerContent& content = BeginSwitch();
    content.m_ContentType = LAYER_CONTENT_TEXTURE;
    content.m_ContentFileName = file;
    // An empty name skips the load and returns false, but the switch and the transition still
    // happen, to an empty texture content.
    const bool loaded = !file.empty() && gx::LoadLayerTexture(content);
    StartTransition(transitTime);
    return loaded;
}

bool GxTaskLayer::LoadMultiTexture(const std::vector<GxString>& files, GxS32 transitTime) {
    GxLayerContent& content = BeginSwitch();
    // Because the slot has already flipped, an empty list leaves the layer on the emptied slot
    // after the switch is abandoned.
    if (files.empty()) {
        gx::LogError(u"GxTaskLayer:読み込むファイルが指定されていません\n");
        AbandonSwitch();
        return false;
    }
    content.m_ContentType = LAYER_CONTENT_TEXTURE;
    content.m_MultiContentFileName = files;
    const bool loaded = gx::LoadLayerTexture(content);
    StartTransition(transitTime);
    return loaded;
}

bool GxTaskLayer::ClearContent(GxS32 transitTime) {
    // Switches to an emptied slot and cross-fades to nothing over the given time.
    BeginSwitch();
    StartTransition(transitTime);
    return true;
}

bool GxTaskLayer::LoadSubLayer(const GxString& file, GxS32 index) {
    // Works on the current slot only, with no slot switch and no transition.
    GxLayerContent& content = GetCurrentContent();
    // The index comes from a script: a negative one is as out of range as one
    // beyond the count.
    if (index < 0 || index >= content.GetSubLayerCount()) {
        gx::LogError(
            u"GxTaskLayer:サブレイヤーに読み込めません。インデックスを超えている可能性があります:%"
            u"s index:%d\n",
            file, index);
        return false;
    }
    GxSubLayerContent& sub = content.m_pSubLayerList[static_cast<size_t>(index)];
    // The sub-layer is emptied before the checks, so an empty name or a failed load leaves it
    // blank.
    sub.Reset();
    if (file.empty())
        return false;
    auto texture = std::make_unique<GxTextureFlex>();
    if (!texture->CreateFromFile(file))
        return false;
    sub.m_ContentFileName = file;
    sub.m_Width = static_cast<GxS32>(texture->GetImageWidth());
    sub.m_Height = static_cast<GxS32>(texture->GetImageHeight());
    sub.m_Texture = std::move(texture);
    return true;
}

void GxTaskLayer::ResetLayer() {
    // Both slots are emptied and the shake, the action pause and the flags are cleared; the slot
    // index and the transition state are left as they are.
    StopShake();
    SetActionPause(false);
    m_MovieAutoDisappearTime = 0;
    m_PictureMissing = false;
    m_LocalTransitMode = 1;
    m_Slot0.Reset();
    m_Slot1.Reset();
}

void GxTaskLayer::StopMovie() {
    if (GxMoviePlayerFile* player = gx::GetLayerMoviePlayer(GetCurrentContent()))
        player->Stop();
}

bool GxTaskLayer::PlayMovie(GxS32 volume) {
    GxLayerContent& content = GetCurrentContent();
    if (content.m_ContentType != LAYER_CONTENT_MOVIE || !content.GetMovieTexture())
        return false;
    return gx::PlayLayerMovie(content, volume, 0);
}

GxMoviePlayerFile* GxTaskLayer::GetMoviePlayer() const {
    // The player is looked up by the slot's channel whatever the content type is.
    return gx::MovieGetPlayer(static_cast<int>(GetCurrentContent().m_MyChannel));
}

bool GxTaskLayer::IsMoviePlaying() const {
    const GxLayerContent& content = GetCurrentContent();
    if (content.m_ContentType != LAYER_CONTENT_MOVIE)
        return false;
    GxMoviePlayerFile* player = gx::GetLayerMoviePlayer(content);
    return player && player->IsPlaying();
}

GxF32 GxTaskLayer::GetMoviePosition() const {
    const GxLayerContent& content = GetCurrentContent();
    if (content.m_ContentType != LAYER_CONTENT_MOVIE)
        return 0.0f;
    GxMoviePlayerFile* player = gx::GetLayerMoviePlayer(content);
    return player ? static_cast<GxF32>(player->GetCurrentPosition()) : 0.0f;
}

void GxTaskLayer::StartShake(GxF32 x, GxF32 y, GxF32 z, GxF32, GxS32 timeMs) {
    m_Shake = true;
    m_ShakeAmplitude = {x, y, z, 0};
    // The fourth amplitude argument is ignored, and the time left starts equal to the total.
    m_ShakeTimeLeft = m_ShakeTimeTotal = timeMs;
}

void GxTaskLayer::StopShake() {
    m_Shake = false;
    m_ShakeAmplitude = {};
    // Only x and y of the offset are cleared; z stays as it was.
    const GxVector4& offset = GetShakeOffset();
    SetShakeOffset(0, 0, offset.z);
    m_ShakeTimeLeft = m_ShakeTimeTotal = 0;
}

void GxTaskLayer::CenterOnScreen() {
    // Truncation rounds toward zero: on a virtual width of 1280, a picture 301 wide gives (1280 -
    // 301) * 0.5 = 489.5, so x is 489.
    const GxS32 x = gx::TruncToS32((kVirtualScreenWidth - GetWidth()) * 0.5);
    const GxS32 y = gx::TruncToS32((kVirtualScreenHeight - GetHeight()) * 0.5);
    SetPos(static_cast<GxF32>(x), static_cast<GxF32>(y), 0);
}
