/*
 * Loads the tables into the process-wide database that gx::GetDatabase returns.
 */
#include "core/services/gx_database_table_service.h"

#include "db/gx_db_tables.h"

void GxDatabaseTableService::LoadTables() {
    gx::LoadDatabaseTables(gx::GetDatabase());
}
