#include "core/gx_placeholder_sequences.h"

#include "frontend/gx_front_end_sequences.h"
#include "task/gx_seq_base.h"

namespace gx {

GxSeqBase* CreatePlaceholderSequences(GxTaskBase* root) {
    auto* system = new GxSeqBase(root, u"SeqSystem");
    CreateFrontEndScreens(root);
    return system;
}

}  // namespace gx
