#pragma once

// The game's database tables under data/ and the CG gallery's index built from them.
class GxTableService {
public:
    virtual ~GxTableService() = default;

    // The seven tables, in start-up order.
    virtual void LoadTables() = 0;
    virtual void BuildCgIndex() = 0;
};
