/*
 * Hands sequence creation under the root task to gx::CreatePlaceholderSequences and returns its
 * result unchanged.
 */
#include "core/services/gx_placeholder_front_end_service.h"

#include "core/gx_placeholder_sequences.h"

GxSeqBase* GxPlaceholderFrontEndService::CreateSequences(GxTaskBase* root) {
    return gx::CreatePlaceholderSequences(root);
}
