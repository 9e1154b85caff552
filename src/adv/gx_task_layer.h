#pragma once

#include <string>
#include <vector>

#include "adv/gx_layer_content.h"
#include "task/gx_task_actor.h"

class GxMoviePlayerFile;
class GxTextureFlex;

enum : GxU32 { GX_KIND_LAYER = 0x20 };

// An actor that shows one picture-like content. It owns two content slots, the
// current one and the previous one, so that every change of content can
// cross-fade from the old content to the new one; it can also shake for a time.
class GxTaskLayer : public GxTaskActor {
public:
    static constexpr GxS32 kRenderListIndex = 5;
    static constexpr int kVirtualScreenWidth = 1024;
    static constexpr int kVirtualScreenHeight = 768;

    GxTaskLayer(GxTaskBase* parent, const GxString& name = GxString(),
                const GxString& localName = GxString(), GxS32 localIndex = 0);
    ~GxTaskLayer() override;

    GxS32 Update(GxS32 step, GxS64 elapsedMicroseconds) override;
    // Every frame while it cross-fades, shakes, plays a movie (or is about to drop an ended
    // one) or shows an animated project; else as its actions say.
    GxS64 GetNextChangeDelay() const override;
    GxS32 RequestRender(GxS32 step, GxS64 elapsedMicroseconds) override;
    GxS32 Render(GxS32 value, GxS32 layer) override;

    // Texture size of a picture, movie or texture content (0 without texture); 0 otherwise.
    GxS32 GetWidth() const override;
    GxS32 GetHeight() const override;

    virtual GxS32 GetLayerType() const { return m_LayerType; }
    virtual void SetLayerType(GxS32 type) { m_LayerType = type; }

    // Each load switches slots: pending actions complete, the other slot becomes
    // current and is loaded, and with transitTime >= 1 a cross-fade starts.
    // An empty motion group name is replaced by the project's first group.
    virtual bool LoadProject(const GxString& file, const GxString& imageSetName,
                             GxString& motionGroupName, const GxString& motionName,
                             GxS32 startFrame, GxS32 transitTime);
    virtual bool LoadImageSet(const GxString& file, const GxString& patternName, GxS32 patternIndex,
                              GxS32 transitTime);
    // A missing file shows the error picture with the missing name drawn over it.
    virtual bool LoadPicture(const GxString& file, GxS32 transitTime);
    // 0xAARRGGBB, screen-sized.
    virtual bool LoadColor(GxU32 argb, GxS32 transitTime);
    virtual bool LoadMovie(const GxString& file, GxS32 width, GxS32 height, GxS32 loopCount,
                           GxF64 loopStartPos, GxS32 volume, bool autoPlay, GxS32 transitTime);
    virtual bool LoadRenderTarget(GxS32 width, GxS32 height, GxS32 transitTime);
    virtual bool LoadTexture(const GxString& file, GxS32 transitTime);
    // The first picture is the base, each later one is alpha-blended over it.
    virtual bool LoadMultiTexture(const std::vector<GxString>& files, GxS32 transitTime);
    virtual bool ClearContent(GxS32 transitTime);
    // Into a sub-layer of the current content; no switch, no transition.
    virtual bool LoadSubLayer(const GxString& file, GxS32 index);
    // Stops the shake, clears both slots at once and restores the defaults.
    virtual void ResetLayer();

    virtual GxLayerContent& GetCurrentContent();
    virtual const GxLayerContent& GetCurrentContent() const;
    const GxLayerContent& GetPreviousContent() const;

    virtual void StopMovie();
    virtual bool PlayMovie(GxS32 volume);
    // The player of the current slot's channel; null when the channel is empty.
    virtual GxMoviePlayerFile* GetMoviePlayer() const;
    virtual bool IsMoviePlaying() const;
    virtual GxF32 GetMoviePosition() const;

    // x and y of the amplitude are used; a negative time shakes until StopShake.
    virtual void StartShake(GxF32 x, GxF32 y, GxF32 z, GxF32 w, GxS32 timeMs);
    virtual void StopShake();
    bool IsShaking() const { return m_Shake; }
    virtual bool IsTransiting() const { return m_TransitParam.m_Transit; }
    virtual bool SkipTransition();
    const GxTransitParam& GetTransitParam() const { return m_TransitParam; }

    virtual void SetMovieAutoDisappearTime(GxS32 ms) { m_MovieAutoDisappearTime = ms; }
    virtual GxS32 GetMovieAutoDisappearTime() const { return m_MovieAutoDisappearTime; }
    virtual void SetLocalTransitMode(GxS32 mode) { m_LocalTransitMode = mode; }
    virtual GxS32 GetLocalTransitMode() const { return m_LocalTransitMode; }
    // Centres the content on the 1024 x 768 virtual screen, whatever the screen mode.
    virtual void CenterOnScreen();

    // Both slots; set by the creator.
    void SetSubLayerCount(int count);
    GxS32 GetIndexPos() const { return m_IndexPos; }
    bool IsPictureMissing() const { return m_PictureMissing; }

    // Actor fields, slot 0, slot 1, then the layer's own fields.
    bool Write(GxContentWriterBase& writer) const override;
    // Reloads both slots' resources from the stored names; a missing file never fails.
    bool Read(GxContentReaderBase& reader) override;

private:
    GxLayerContent& Slot(int index) { return index == 0 ? m_Slot0 : m_Slot1; }
    const GxLayerContent& Slot(int index) const { return index == 0 ? m_Slot0 : m_Slot1; }
    GxLayerContent& PreviousContent() { return Slot(1 - m_IndexPos); }
    // Steps 1 to 3 of every switch; returns the new current slot.
    GxLayerContent& BeginSwitch();
    // Step 5: start the cross-fade, or drop the previous slot at once.
    void StartTransition(GxS32 transitTime);
    void EndTransition();
    // A load that fails before its transition shows the new empty slot alone;
    // the previous slot stays loaded, undrawn, until the next switch.
    void AbandonSwitch();
    bool LoadPictureInto(GxLayerContent& content, const GxString& file, bool flagMissing);
    bool ReloadResources(GxLayerContent& content);
    // Every sub-layer with a name loads its picture again; a missing one stays empty.
    void ReloadSubLayers(GxLayerContent& content);
    void UpdateWorldMatrix(GxLayerContent& content) const;
    void UpdateShake(GxS32 elapsedMs);
    void DrawSlot(const GxLayerContent& content, GxF32 factor) const;
    // A flexible texture at (x, y) with the actor's scale, rotation, centre and blend mode.
    void DrawFlexPicture(const GxTextureFlex* texture, float x, float y, GxU32 color1,
                         GxU32 color2) const;
    // Each loaded sub-layer at (x, y) plus its offset.
    void DrawSubLayers(const GxLayerContent& content, float x, float y, GxU32 color1,
                       GxU32 color2) const;

    GxLayerContent m_Slot0{0};
    GxLayerContent m_Slot1{1};
    GxS32 m_LayerType = 0;
    GxS32 m_IndexPos = 0;
    GxTransitParam m_TransitParam;
    bool m_Shake = false;
    GxVector4 m_ShakeAmplitude{};
    GxS32 m_ShakeTimeLeft = 0;
    GxS32 m_ShakeTimeTotal = 0;
    GxS32 m_MovieAutoDisappearTime = 0;
    GxS32 m_LocalTransitMode = 1;
    bool m_PictureMissing = false;
};

namespace gx {
// Cross-fade weights of the new and the old content at progress t for a mode.
void GetLayerTransitFactors(GxS32 mode, GxF32 t, GxF32& newFactor, GxF32& oldFactor);
// Each channel x 255, clamped, as 0xAARRGGBB.
GxU32 PackLayerColor(const GxFColor& color);
// Translate by -center, scale, rotate about x, y, z (degrees), translate by center + position.
GxMatrix BuildLayerWorldMatrix(const GxVector4& center, const GxVector4& scale,
                               const GxVector4& rotationDegrees, const GxVector4& position);
}  // namespace gx
