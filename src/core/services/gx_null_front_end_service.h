#pragma once

#include "core/services/gx_front_end_service.h"

// No sequences: the task tree holds only its root.
class GxNullFrontEndService final : public GxFrontEndService {
public:
    GxSeqBase* CreateSequences(GxTaskBase*) override { return nullptr; }
};
