#include "ui/gx_ui_pictures.h"

#include "base/gx_log.h"
#include "content/gx_matrix.h"
#include "db/gx_db_tables.h"
#include "nc/gx_nc_image_set_pool.h"
#include "ui/gx_task_ui_base.h"

namespace {

GxString g_UIImageSetFolder = u"uigis/";

}  // namespace

namespace gx {

void SetUIImageSetFolder(const GxString& folder) {
    g_UIImageSetFolder = folder;
}

const GxString& GetUIImageSetFolder() {
    return g_UIImageSetFolder;
}

GxS32 PictureWidth(const GxNcOriginImage* picture) {
    const GxNcPattern* frame = picture ? picture->GetPattern(0) : nullptr;
    return frame ? frame->m_Width : 0;
}

GxS32 PictureHeight(const GxNcOriginImage* picture) {
    const GxNcPattern* frame = picture ? picture->GetPattern(0) : nullptr;
    return frame ? frame->m_Height : 0;
}

GxS32 PictureFrameCount(const GxNcOriginImage* picture) {
    return picture ? picture->GetPatternCount() : 0;
}

GxMatrix WidgetMatrix(const GxTaskUIBase& widget, const GxVector4& offset) {
    const GxActorVisualParam& visual = widget.GetVisualParam();
    const GxVector4 world = widget.GetWorldPosition();
    const GxVector4& scale = visual.m_Scale;
    return CenteredTransform(visual.m_CenterPos, {scale.x, scale.y, scale.z}, visual.m_Rot,
                             {world.x + offset.x, world.y + offset.y, world.z + offset.z, 0});
}

}  // namespace gx

void GxUIPictureSource::ApplyModule(const DBUIModuleRow& module) {
    m_ImageSetName = gx::GetUIImageSetFolder() + module.ImageSetName + u".gis";
    m_ImageName = module.ImageName;
}

void GxUIPictureSource::SetImageName(const GxString& path) {
    const size_t cut = path.find_last_of(u"\\/:");
    if (cut == GxString::npos) {
        m_ImageName = path;
        m_ImageSetName = u".gis";
        return;
    }
    m_ImageName = path.substr(cut + 1);
    GxString folder = path.substr(0, cut + 1);
    if (!folder.empty() && (folder.back() == u'\\' || folder.back() == u'/'))
        folder.pop_back();
    m_ImageSetName = folder + u".gis";
}

bool GxUIPictureSource::Attach(const char16_t* owner, const GxString& taskPath,
                               const char16_t* gap) {
    m_Set = GxNcImageSetPool::Instance().Find(m_ImageSetName);
    if (!m_Set) {
        gx::LogError(u"%s/ImageSet wasn't Loaded:%s%s[%s]\n", owner, m_ImageSetName, gap, taskPath);
        return false;
    }
    return true;
}

const GxNcOriginImage* GxUIPictureSource::Find(const GxString& suffix) const {
    return m_Set ? m_Set->FindOriginImage(m_ImageName + suffix) : nullptr;
}

bool GxUIPictureSource::IsStillPooled() const {
    return m_Set && GxNcImageSetPool::Instance().Find(m_ImageSetName) == m_Set;
}
