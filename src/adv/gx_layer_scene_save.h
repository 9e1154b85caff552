#pragma once

#include <string_view>
#include <vector>

#include "base/gx_string.h"
#include "content/gx_content_reader.h"
#include "content/gx_content_writer.h"

class GxTaskManage;

namespace gx {
// The scenario's fixed layers, in the order of the save.
inline constexpr std::u16string_view kSceneLayerNames[] = {
    u"$VISUAL:SeqAvgMain",     u"$BGLAYER:SeqAvgMain",     u"$BGWLAYER:SeqAvgMain",
    u"$MOVIELAYER:SeqAvgMain", u"$GLOBALFLASH:SeqAvgMain", u"$GLOBALFADE:SeqAvgMain"};
// The folder whose children are the stand layers, by character name.
inline constexpr std::u16string_view kStandFolderName = u"$STAND:SeqAvgMain";

// The layer block of a game save: the fixed layers one after the other, then the
// list "StandLayers" with one stratum per existing stand layer, for the
// character names of the character table in table order ("" and "*" skipped).
bool WriteSceneLayers(GxContentWriterBase& writer, const GxTaskManage& manager,
                      const std::vector<GxString>& characterNames);
// Good when the stream reports no error. A stratum whose layer no longer exists
// is skipped to its end, and so are strata beyond the table, so the rest of the
// save stays aligned.
bool ReadSceneLayers(GxContentReaderBase& reader, const GxTaskManage& manager,
                     const std::vector<GxString>& characterNames);
}  // namespace gx
