#pragma once

#include <memory>

#include "content/gx_content_reader.h"
#include "content/gx_content_writer.h"
#include "script/gx_rill_worker.h"

// The script's part of a saved game: the engine's and the worker's INGAME variables and the
// worker's execution state. Loading reads it into a table and a worker of its own, so the
// running script is untouched until Apply.
class GxSaveScriptBlock {
public:
    GxSaveScriptBlock(GxRill& engine, GxRillWorker& worker) : m_Engine(engine), m_Worker(worker) {}
    GxSaveScriptBlock(const GxSaveScriptBlock&) = delete;
    GxSaveScriptBlock& operator=(const GxSaveScriptBlock&) = delete;

    bool Write(GxContentWriterBase& writer) const;
    // Reads the block aside: the INGAME variables reset to their initial values and then
    // replaced by the stored ones, missing ones added, and the stored execution state.
    bool ReadAside(GxContentReaderBase& reader);
    // Makes what ReadAside read the running script's.
    void Apply();

private:
    GxRill& m_Engine;
    GxRillWorker& m_Worker;
    GxRillVariableTable m_ReadExtern{RILLTABLE_EXTERN};
    std::unique_ptr<GxRillWorker> m_ReadWorker;
};
