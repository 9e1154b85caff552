#pragma once

#include "core/services/gx_table_service.h"

// The process's database of tables. The CG index comes with the gallery screens.
class GxDatabaseTableService final : public GxTableService {
public:
    void LoadTables() override;
    void BuildCgIndex() override {}
};
