// The persisted form of a layer and the reload of its contents after reading.
#include "adv/gx_layer_loaders.h"
#include "adv/gx_layer_movie.h"
#include "adv/gx_layer_project.h"
#include "adv/gx_layer_settings.h"
#include "adv/gx_task_layer.h"
#include "base/gx_log.h"
#include "file/gx_file.h"
#include "graphics/gx_texture_flex.h"
#include "nc/gx_nc_crammed_image_set_factory.h"

// Writes in the fixed order that Read consumes: actor fields, slot 0, slot 1, then the layer's
// fields. The shake amplitude is stored as three components, so its w is not kept. Success means
// the writer's error count did not grow during this call, so errors from earlier writes do not
// make it fail.
bool GxTaskLayer::Write(GxContentWriterBase& writer) const {
    const int errorsBefore = writer.GetErrorCount();
    GxTaskActor::Write(writer);
    m_Slot0.Write(writer);
    m_Slot1.Write(writer);
    writer.WriteValue("m_LayerType", m_LayerType);
    writer.WriteValue("m_IndexPos", m_IndexPos);
    writer.WriteValue("m_Transit", m_TransitParam.m_Transit);
    writer.WriteValue("m_TransitTimeLeft", m_TransitParam.m_TransitTimeLeft);
    writer.WriteValue("m_TransitTimeTotal", m_TransitParam.m_TransitTimeTotal);
    writer.WriteValue("m_Shake", m_Shake);
    writer.WriteValue("m_ShakeAmplitude",
                      GxVector3{m_ShakeAmplitude.x, m_ShakeAmplitude.y, m_ShakeAmplitude.z});
    writer.WriteValue("m_ShakeTimeLeft", m_ShakeTimeLeft);
    writer.WriteValue("m_ShakeTimeTotal", m_ShakeTimeTotal);
    writer.WriteValue("m_MovieAutoDisappearTime", m_MovieAutoDisappearTime);
    writer.WriteValue("m_LocalTransitMode", m_LocalTransitMode);
    return writer.GetErrorCount() == errorsBefore;
}

// Both slots are reset first, so no content from before the read survives. If the actor or either
// slot fails, this returns false at once, and the slots keep whatever they had read so far.
bool GxTaskLayer::Read(GxContentReaderBase& reader) {
    const int errorsBefore = reader.GetErrorCount();
    m_Slot0.Reset();
    m_Slot1.Reset();
    m_PictureMissing = false;
    if (!GxTaskActor::Read(reader) || !m_Slot0.Read(reader) || !m_Slot1.Read(reader))
        return false;
    // The layer fields are read into locals and committed only after the error-count check. A
    // partial read therefore never changes the layer type, the transition or the shake state.
    const GxS32 layerType = reader.ReadS32("m_LayerType");
    const GxS32 indexPos = reader.ReadS32("m_IndexPos");
    GxTransitParam transit;
    transit.m_Transit = reader.ReadBool("m_Transit");
    transit.m_TransitTimeLeft = reader.ReadS32("m_TransitTimeLeft");
    transit.m_TransitTimeTotal = reader.ReadS32("m_TransitTimeTotal");
    const bool shake = reader.ReadBool("m_Shake");
    const GxVector3 amplitude = reader.ReadVector3("m_ShakeAmplitude");
    const GxS32 shakeLeft = reader.ReadS32("m_ShakeTimeLeft");
    const GxS32 shakeTotal = reader.ReadS32("m_ShakeTimeTotal");
    const GxS32 autoDisappear = reader.ReadS32("m_MovieAutoDisappearTime");
    const GxS32 transitMode = reader.ReadS32("m_LocalTransitMode");
    // On any read error both slots are reset again, which drops what the two slot reads stored.
    if (reader.GetErrorCount() != errorsBefore) {
        m_Slot0.Reset();
        m_Slot1.Reset();
        return false;
    }
    m_LayerType = layerType;
    // An out-of-range current slot number is logged and replaced by 0. This keeps m_IndexPos at 0
    // or 1, so PreviousContent, Slot(1 - m_IndexPos), names the other slot.
    if (indexPos != 0 && indexPos != 1) {
        gx::LogError(u"Error/GxTaskLayer::Read/カレントスロット番号が不正です (%d) %s\n", indexPos,
                     GetTaskPath());
        m_IndexPos = 0;
    } else {
        m_IndexPos = indexPos;
    }
    // A negative time left becomes 0. If m_Transit is stored as true, the next Update counts down
    // from 0 and ends the transition at once.
    if (transit.m_TransitTimeLeft < 0)
        transit.m_TransitTimeLeft = 0;
    m_TransitParam = transit;
    m_Shake = shake;
    m_ShakeAmplitude = {amplitude.x, amplitude.y, amplitude.z, 0};
    m_ShakeTimeLeft = shakeLeft;
    m_ShakeTimeTotal = shakeTotal;
    m_MovieAutoDisappearTime = autoDisappear;
    m_LocalTransitMode = transitMode;
    // Resources are reloaded only after all the state is set, and their results are ignored. A
    // slot whose file is missing stays without its resource, but Read still returns true.
    ReloadResources(m_Slot0);
    ReloadResources(m_Slot1);
    return true;
}

// Re-creates one slot's runtime resource from the names and values stored in it, chosen by content
// type. Types with nothing to reload, such as colour, fall to the default and return true.
bool GxTaskLayer::ReloadResources(GxLayerContent& content) {
    switch (content.m_ContentType) {
        case LAYER_CONTENT_PROJECT:
            return gx::AttachLayerProject(content);
        case LAYER_CONTENT_IMAGESET: {
            GxNcCrammedImageSet* set =
                GxNcCrammedImageSetFactory::Instance().Get(content.m_ContentFileName, true);
            if (!set)
                return false;
            // The stored image name is looked up in the set, and success means a pattern was found
            // for it.
            content.SetImageSet(set, set->FindOriginImage(content.m_ImageName));
            return content.GetPattern() != nullptr;
        }
        case LAYER_CONTENT_PICTURE: {
            // false is passed as flagMissing. The sub-layers are reloaded even when the base
            // picture fails.
            const bool loaded = LoadPictureInto(content, content.m_ContentFileName, false);
            ReloadSubLayers(content);
            return loaded;
        }
        case LAYER_CONTENT_MOVIE:
            // The movie is restarted from its stored m_MovieCurrentTime at the layer movie volume.
            // The play step runs only if the texture was created.
            return gx::CreateLayerMovieTexture(content) &&
                   gx::PlayLayerMovie(content, gx::GetLayerMovieVolume(),
                                      content.m_MovieCurrentTime);
        case LAYER_CONTENT_RENDERTARGET:
            return gx::CreateLayerRenderTarget(content);
        case LAYER_CONTENT_TEXTURE: {
            // Stands are texture contents and draw their sub-layers too.
            const bool loaded = gx::LoadLayerTexture(content);
            ReloadSubLayers(content);
            return loaded;
        }
        default:
            return true;
    }
}

// A sub-layer whose file does not load is left as it was. On success the size is taken from the
// image, and the texture then moves into the sub-layer.
void GxTaskLayer::ReloadSubLayers(GxLayerContent& content) {
    for (GxSubLayerContent& sub : content.m_pSubLayerList) {
        if (sub.m_ContentFileName.empty())
            continue;
        auto texture = std::make_unique<GxTextureFlex>();
        if (!texture->CreateFromFile(sub.m_ContentFileName))
            continue;
        sub.m_Width = static_cast<GxS32>(texture->GetImageWidth());
        sub.m_Height = static_cast<GxS32>(texture->GetImageHeight());
        sub.m_Texture = std::move(texture);
    }
}
