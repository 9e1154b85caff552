/*
 * Finds and draws inline text icons from the icon image set held in the image-set pool.
 * FindTextIcon looks a name up as given and then with ".png" appended. On a miss it logs an error
 * only if the process-wide missing-name record says this name is new for the current set. That
 * record is cleared whenever the set pointer changes, including to or from null. DrawTextIcon
 * scales the found picture's first frame into a square cell and centres it.
 */
#include "ui/gx_text_icons.h"

#include <algorithm>
#include <set>

#include "base/gx_log.h"
#include "nc/gx_nc_image_set_pool.h"
#include "nc/gx_nc_pattern_draw.h"
#include "ui/gx_ui_pictures.h"

namespace {

// The names reported missing from one icon set; another set (or none) starts afresh.
struct GxMissingIcons {
    const GxNcCrammedImageSet* set = nullptr;
    std::set<GxString, std::less<>> names;

    // True the first time `name` is missing from `from`.
    bool IsNew(const GxNcCrammedImageSet* from, std::u16string_view name) {
        // A different set, or a set that appears or disappears, starts a new record so its misses
        // are reported again.
        if (from != set) {
            set = from;
            names.clear();
        }
        // The second element of emplace's result is true only when the name was not in the set
        // already.
        return names.emplace(name).second;
    }
};

GxMissingIcons& MissingIcons() {
    // A function-local static, created on first use and shared by every caller.
    static GxMissingIcons missing;
    return missing;
}

}  // namespace

GxString gx::GetTextIconSetPath() {
    return gx::GetUIImageSetFolder() + u"ui_iconpool.gis";
}

const GxNcOriginImage* gx::FindTextIcon(std::u16string_view name) {
    const GxString setPath = GetTextIconSetPath();
    const GxNcCrammedImageSet* set = GxNcImageSetPool::Instance().Find(setPath);
    const GxNcOriginImage* picture = nullptr;
    if (set) {
        picture = set->FindOriginImage(name);
        if (!picture)
            picture = set->FindOriginImage(GxString(name) + u".png");
    }
    // A missing set counts as a miss too, recorded under a null set.
    if (!picture && MissingIcons().IsNew(set, name))
        gx::LogError(u"Error/GxTextIcon アイコンが見つかりません(%s)[%s]\n", GxString(name),
                     setPath);
    return picture;
}

bool gx::DrawTextIcon(std::u16string_view name, const GxTextIconPlace& place) {
    const GxNcOriginImage* picture = FindTextIcon(name);
    const GxNcPattern* frame = picture ? picture->GetPattern(0) : nullptr;
    if (!frame || frame->m_Width <= 0 || frame->m_Height <= 0 || place.cellSize <= 0)
        return false;
    const float cell = static_cast<float>(place.cellSize);
    // The frame is fitted by its longer side. For example, a 40×20 frame in a 24 cell gives fit
    // 0.6, drawn at 24×12.
    const float fit = cell / static_cast<float>(std::max(frame->m_Width, frame->m_Height));
    const float width = static_cast<float>(frame->m_Width) * fit;
    const float height = static_cast<float>(frame->m_Height) * fit;
    GxNcPatternDrawParams params;
    // The centring gap is scaled by the widget's scale because place.x and place.y are already
    // screen positions. For example, (24 − 12) × 0.5 gives a y offset of 6 × scaleY.
    params.x = place.x + (cell - width) * 0.5f * place.scaleX;
    params.y = place.y + (cell - height) * 0.5f * place.scaleY;
    params.scaleX = fit * place.scaleX;
    params.scaleY = fit * place.scaleY;
    params.color1 = place.color;
    params.blendMode = place.blendMode;
    return gx::DrawNcPattern(*frame, params);
}
