#pragma once

#include "base/gx_string.h"
#include "base/gx_types.h"
#include "content/gx_content_types.h"
#include "nc/gx_nc_crammed_image_set.h"

class GxTaskUIBase;
struct DBUIModuleRow;

// Where an image widget's pictures come from: the image set it names (held by the image-set
// pool, never loaded or released by the widget) and the base name of its pictures.
class GxUIPictureSource {
public:
    // The module's set (the UI image-set folder + ImageSetName + ".gis") and ImageName.
    void ApplyModule(const DBUIModuleRow& module);
    // "uigis/ui_common/btn_ok" names the set "uigis/ui_common.gis" and the base "btn_ok".
    void SetImageName(const GxString& path);

    // Finds the set in the pool; false after "<owner>/ImageSet wasn't Loaded:<set><gap>[<task
    // path>]" in the error log. `gap` is the text between the set name and the bracket.
    bool Attach(const char16_t* owner, const GxString& taskPath, const char16_t* gap = u" ");
    void Detach() { m_Set = nullptr; }
    // The picture `suffix` appended to the base name, or null.
    const GxNcOriginImage* Find(const GxString& suffix) const;
    // Whether the pool still holds the set the pictures were found in. A screen may remove a
    // set while its widgets live; their pictures are then gone and must not be drawn.
    bool IsStillPooled() const;
    bool IsAttached() const { return m_Set != nullptr; }

    GxString m_ImageName;
    GxString m_ImageSetName;

private:
    const GxNcCrammedImageSet* m_Set = nullptr;
};

namespace gx {

// The folder of the UI image sets ("uigis/" unless the game start sets the configured one).
void SetUIImageSetFolder(const GxString& folder);
const GxString& GetUIImageSetFolder();

// Frame 0's size of a picture; 0 x 0 without a picture or without frames.
GxS32 PictureWidth(const GxNcOriginImage* picture);
GxS32 PictureHeight(const GxNcOriginImage* picture);
GxS32 PictureFrameCount(const GxNcOriginImage* picture);

// The matrix of a widget as layers build it: about its centre, scaled, turned, then moved to
// its centre plus its world position (shifted by `offset`).
GxMatrix WidgetMatrix(const GxTaskUIBase& widget, const GxVector4& offset = GxVector4{});
GxMatrix TranslationMatrix(GxF32 x, GxF32 y, GxF32 z);

}  // namespace gx
