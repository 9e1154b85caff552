#pragma once

#include "core/services/gx_front_end_service.h"

// Every screen as a plain placeholder sequence with the screen's name, until the
// front-end screens exist.
class GxPlaceholderFrontEndService final : public GxFrontEndService {
public:
    GxSeqBase* CreateSequences(GxTaskBase* root) override;
};
