/*
 * Writes the script's part of a save and reads it back without touching the running script. Write
 * puts out the engine's EXTERN INGAME variables, then the worker's INGAME variables, then the
 * worker's execution state. ReadAside reads the same three parts in the same order into a copy of
 * the engine's EXTERN table and into a worker of its own. Apply then moves both into the running
 * engine and worker, and does nothing unless ReadAside created a worker.
 */
#include "save/gx_save_script_block.h"

#include "base/gx_output_stream.h"
#include "content/gx_content_binary_reader.h"
#include "content/gx_content_binary_writer.h"

namespace {
// A closed range check, so it counts every scope value from RILLSCOPE_EXTERN_PERMAN to
// RILLSCOPE_EXTERN_NOSAVE as EXTERN.
bool IsExternScope(GxS32 scope) {
    return scope >= RILLSCOPE_EXTERN_PERMAN && scope <= RILLSCOPE_EXTERN_NOSAVE;
}
}  // namespace

bool GxSaveScriptBlock::Write(GxContentWriterBase& writer) const {
    m_Engine.WriteExtern(writer, RILLCLASS_INGAME);
    m_Worker.WriteVariables(writer, RILLCLASS_INGAME);
    m_Worker.WriteState(writer);
    return writer.GetErrorCount() == 0;
}

bool GxSaveScriptBlock::ReadAside(GxContentReaderBase& reader) {
    // The engine's EXTERN table as ResetAndReadExtern would leave it, built on a copy.
    m_ReadExtern = m_Engine.GetExternTable();
    for (GxRillVariableSet& set : m_ReadExtern.GetSets()) {
        // Only EXTERN sets of the INGAME class are reset; sets of other classes keep their current
        // values in the copy.
        if (IsExternScope(set.m_Scope) && gx::IsRillScopeInClass(set.m_Scope, RILLCLASS_INGAME))
            gx::ResetRillVariableFromDefinition(set, m_Engine.FindVariableDefinition(set.m_Name));
    }
    const bool externRead = m_ReadExtern.Read(reader, RILLCLASS_INGAME);
    // Variables the engine defines but the save lacks are added from their definitions after the
    // read.
    for (const GxRillVariableDefinition& definition : m_Engine.GetVariableDefinitions()) {
        if (IsExternScope(definition.m_Scope))
            m_ReadExtern.AddFromDefinition(definition);
    }
    // The worker is built only after the EXTERN part read cleanly.
    if (!externRead || reader.GetErrorCount() != 0)
        return false;

    m_ReadWorker = std::make_unique<GxRillWorker>(&m_Engine);
    m_ReadWorker->Initialize();
    return m_ReadWorker->ResetAndReadVariables(reader, RILLCLASS_INGAME) &&
           m_ReadWorker->ReadState(reader) && reader.GetErrorCount() == 0;
}

void GxSaveScriptBlock::Apply() {
    if (!m_ReadWorker)
        return;
    // The worker cannot be swapped, so its variables and state travel through their own
    // (lossless) binary form, which was just produced from values that read back cleanly.
    GxMemoryOutputStream bytes;
    GxContentBinaryWriter writer(&bytes);
    m_ReadWorker->WriteVariables(writer, RILLCLASS_INGAME);
    m_ReadWorker->WriteState(writer);
    GxContentBinaryReader reader(bytes.GetBytes().data(),
                                 static_cast<std::uint32_t>(bytes.GetBytes().size()));
    m_Worker.ResetAndReadVariables(reader, RILLCLASS_INGAME);
    m_Worker.ReadState(reader);
    // This leaves m_ReadExtern moved-from; the next ReadAside first reassigns it from the engine's
    // table.
    m_Engine.GetExternTable() = std::move(m_ReadExtern);
    m_ReadWorker.reset();
}
