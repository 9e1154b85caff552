/*
 * Keeps the UI image-set folder setting, reads a picture's size and frame count from its frame 0,
 * builds widget matrices, and resolves a widget's image set and base picture name. The matrix
 * helpers use row vectors with the translation in elements 12 to 14, so in a product the left
 * factor acts on a point first. GxUIPictureSource gets its two names from ApplyModule or
 * SetImageName. Attach then caches the set found in GxNcImageSetPool, Find asks that cached set
 * for the base name plus a suffix, and IsStillPooled compares the cached pointer with a new pool
 * lookup.
 */
#include "ui/gx_ui_pictures.h"

#include <cmath>

#include "base/gx_log.h"
#include "db/gx_db_tables.h"
#include "nc/gx_nc_image_set_pool.h"
#include "ui/gx_task_ui_base.h"

namespace {

// A shared global: SetUIImageSetFolder replaces it, and ApplyModule reads it on each call, so a
// change only affects modules applied later.
GxString g_UIImageSetFolder = u"uigis/";

// Row-major product, out[row][column] = sum over k of a[row][k] * b[k][column]; with row vectors,
// v * (A * B) applies A before B, which is why WidgetMatrix lists its steps in the order they
// happen.
GxMatrix Multiply(const GxMatrix& a, const GxMatrix& b) {
    GxMatrix out;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            GxF32 sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += a.m[row * 4 + k] * b.m[k * 4 + column];
            out.m[row * 4 + column] = sum;
        }
    }
    return out;
}

GxMatrix Scaling(const GxVector4& scale) {
    GxMatrix out;
    out.m[0] = scale.x;
    out.m[5] = scale.y;
    out.m[10] = scale.z;
    return out;
}

// Rotation about one axis (0 x, 1 y, 2 z) for row vectors.
GxMatrix Rotation(int axis, GxF32 degrees) {
    // Degrees to radians by pi / 180, so 90 becomes about 1.5708.
    const GxF32 radians = degrees * 0.017453292f;
    const GxF32 c = std::cos(radians);
    const GxF32 s = std::sin(radians);
    GxMatrix out;
    // a and b are the two axes other than `axis`: axis 0 gives (1, 2), axis 1 gives (0, 2), axis 2
    // gives (0, 1).
    const int a = axis == 0 ? 1 : 0;
    const int b = axis == 2 ? 1 : 2;
    out.m[a * 4 + a] = c;
    // Axis 1 swaps the signs. At 90 degrees about z, m[1] = 1 and m[4] = -1, so the row vector (1,
    // 0, 0) becomes (0, 1, 0); at 90 degrees about y, (1, 0, 0) becomes (0, 0, -1).
    out.m[a * 4 + b] = axis == 1 ? -s : s;
    out.m[b * 4 + a] = axis == 1 ? s : -s;
    out.m[b * 4 + b] = c;
    return out;
}

}  // namespace

namespace gx {

void SetUIImageSetFolder(const GxString& folder) {
    g_UIImageSetFolder = folder;
}

const GxString& GetUIImageSetFolder() {
    return g_UIImageSetFolder;
}

GxS32 PictureWidth(const GxNcOriginImage* picture) {
    // Frame 0 gives the size; a null picture or a picture with no pattern 0 gives 0.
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

GxMatrix TranslationMatrix(GxF32 x, GxF32 y, GxF32 z) {
    GxMatrix out;
    out.m[12] = x;
    out.m[13] = y;
    out.m[14] = z;
    return out;
}

// Example: centre (10, 10), scale 2, no rotation, world (100, 0), offset 0. The point (20, 10)
// moves to (10, 0), scales to (20, 0), and ends at (130, 10), while the centre itself ends at
// (110, 10).
GxMatrix WidgetMatrix(const GxTaskUIBase& widget, const GxVector4& offset) {
    const GxActorVisualParam& visual = widget.GetVisualParam();
    const GxVector4 world = widget.GetWorldPosition();
    const GxVector4& center = visual.m_CenterPos;
    GxMatrix matrix = TranslationMatrix(-center.x, -center.y, -center.z);
    matrix = Multiply(matrix, Scaling(visual.m_Scale));
    matrix = Multiply(matrix, Rotation(0, visual.m_Rot.x));
    matrix = Multiply(matrix, Rotation(1, visual.m_Rot.y));
    matrix = Multiply(matrix, Rotation(2, visual.m_Rot.z));
    return Multiply(matrix,
                    TranslationMatrix(center.x + world.x + offset.x, center.y + world.y + offset.y,
                                      center.z + world.z + offset.z));
}

}  // namespace gx

void GxUIPictureSource::ApplyModule(const DBUIModuleRow& module) {
    // Example: folder "uigis/" and ImageSetName "ui_common" give "uigis/ui_common.gis".
    m_ImageSetName = gx::GetUIImageSetFolder() + module.ImageSetName + u".gis";
    m_ImageName = module.ImageName;
}

void GxUIPictureSource::SetImageName(const GxString& path) {
    // A colon also splits, but only a trailing slash or backslash is dropped, so "a:b" names the
    // set "a:.gis" with base "b". A path with no separator keeps the whole path as the base and
    // names the set just ".gis".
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
    // The pool result is assigned even when it is null, so a failed Attach also clears any set
    // cached earlier.
    m_Set = GxNcImageSetPool::Instance().Find(m_ImageSetName);
    if (!m_Set) {
        gx::LogError(u"%s/ImageSet wasn't Loaded:%s%s[%s]\n", owner, m_ImageSetName, gap, taskPath);
        return false;
    }
    return true;
}

const GxNcOriginImage* GxUIPictureSource::Find(const GxString& suffix) const {
    // Returns null until Attach has succeeded; "btn_ok" with ".png" looks up "btn_ok.png".
    return m_Set ? m_Set->FindOriginImage(m_ImageName + suffix) : nullptr;
}

bool GxUIPictureSource::IsStillPooled() const {
    // Compares pointers, so if the pool now holds a different set object under the same name, this
    // returns false.
    return m_Set && GxNcImageSetPool::Instance().Find(m_ImageSetName) == m_Set;
}
