/*
 * A table service that loads no tables and builds no CG index.
 */
#pragma once

#include "core/services/gx_table_service.h"

class GxNullTableService final : public GxTableService {
public:
    void LoadTables() override {}
    void BuildCgIndex() override {}
};
