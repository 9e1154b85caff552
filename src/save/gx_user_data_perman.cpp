/*
 * Keeps the player's records that outlast single games: two maps from a name to a bit set
 * (messages read per script, menu choices per key), a set of passed replay labels, a map of
 * pictures shown, one word of extra option bits and, once SetScript has supplied them, the PERMAN
 * variables of the script engine and worker. Write and Read carry all of these as one stream in a
 * fixed order. The engine and worker sections are read only when those pointers are set, so the
 * pointers must match how the file was written. Save wraps the stream in a header. Load reads it
 * back; on damage it keeps a backup or, failing that, marks the path in m_UnsafeToReplace, which
 * Save then refuses to overwrite.
 */
#include "save/gx_user_data_perman.h"

#include "base/gx_log.h"
#include "base/gx_string.h"
#include "content/gx_content_file.h"
#include "platform/gx_atomic_file.h"
#include "save/gx_save_file.h"
#include "script/gx_rill_worker.h"

namespace {

// The map's count is written first under the section name. Then each entry goes out as its key,
// its word count under Flags and one Value per word, so a key whose bits span 2 words writes Key,
// Flags=2, Value, Value.
void WriteFlagMap(GxContentWriterBase& writer, const char* name,
                  const GxUserDataPerman::FlagMap& map) {
    writer.WriteValue(name, static_cast<GxU32>(map.size()));
    for (const auto& [key, bits] : map) {
        writer.WriteValue("Key", key);
        writer.WriteValue("Flags", static_cast<GxU32>(bits.GetWords().size()));
        for (GxU32 word : bits.GetWords())
            writer.WriteValue("Value", word);
    }
}

// Entries are added one by one as they are read, so a count larger than the data never
// allocates anything: the read stops at the first error.
bool ReadFlagMap(GxContentReaderBase& reader, const char* name, GxUserDataPerman::FlagMap& map) {
    const GxU32 count = reader.ReadU32(name);
    for (GxU32 i = 0; i < count && reader.GetErrorCount() == 0; ++i) {
        std::u16string key = reader.ReadWString("Key");
        const GxU32 words = reader.ReadU32("Flags");
        GxFlagBits bits;
        for (GxU32 w = 0; w < words && reader.GetErrorCount() == 0; ++w) {
            const GxU32 word = reader.ReadU32("Value");
            // A refused word means the set would grow past what GxFlagBits accepts; the whole read
            // fails at once, and the entries inserted before this key remain.
            if (!bits.AppendWord(word)) {
                gx::LogError(u"Error/GxUserDataPerman/Flag set too large:%s\n", key);
                return false;
            }
        }
        // A key is stored only when all its words came in whole. A key repeated in the file
        // replaces the earlier copy, so the last one wins.
        if (reader.GetErrorCount() == 0)
            map.insert_or_assign(std::move(key), std::move(bits));
    }
    return reader.GetErrorCount() == 0;
}

// A missing key reads as all bits clear; the std::less<> comparator lets the view be looked up
// without building a string.
bool TestFlag(const GxUserDataPerman::FlagMap& map, std::u16string_view key, GxS32 n) {
    auto it = map.find(key);
    return it != map.end() && it->second.Test(n);
}

// An empty bit set is created on the first Set for a key, so a key appears only once something
// under it has been marked.
void SetFlag(GxUserDataPerman::FlagMap& map, std::u16string_view key, GxS32 n) {
    auto it = map.find(key);
    if (it == map.end())
        it = map.emplace(std::u16string(key), GxFlagBits()).first;
    it->second.Set(n);
}

}  // namespace

// The name is cut after the last of '\\', '/' or ':' and then before the first '.'. So
// "a:b\\c.d.e" gives "c", and a name with no separator and no dot comes back whole.
std::u16string gx::GetCGBaseName(std::u16string_view name) {
    const std::size_t slash = name.find_last_of(u"\\/:");
    std::u16string_view base = slash == std::u16string_view::npos ? name : name.substr(slash + 1);
    return std::u16string(base.substr(0, base.find(u'.')));
}

void GxUserDataPerman::SetScript(GxRill* engine, GxRillWorker* worker) {
    m_pEngine = engine;
    m_pWorker = worker;
}

bool GxUserDataPerman::IsMessageReaded(std::u16string_view scriptName, GxS32 n) const {
    return TestFlag(m_ReadedMessageFlags, scriptName, n);
}

void GxUserDataPerman::SetMessageReaded(std::u16string_view scriptName, GxS32 n) {
    SetFlag(m_ReadedMessageFlags, scriptName, n);
}

bool GxUserDataPerman::IsMenuSelected(std::u16string_view key, GxS32 n) const {
    return TestFlag(m_SelectedMenuFlags, key, n);
}

void GxUserDataPerman::SetMenuSelected(std::u16string_view key, GxS32 n) {
    SetFlag(m_SelectedMenuFlags, key, n);
}

bool GxUserDataPerman::IsReplayPassed(std::u16string_view label) const {
    return m_PassedReplayLabels.find(label) != m_PassedReplayLabels.end();
}

void GxUserDataPerman::SetReplayPassed(std::u16string_view label) {
    m_PassedReplayLabels.emplace(label);
}

void GxUserDataPerman::UnsetReplayPassed(std::u16string_view label) {
    auto it = m_PassedReplayLabels.find(label);
    if (it != m_PassedReplayLabels.end())
        m_PassedReplayLabels.erase(it);
}

void GxUserDataPerman::UnsetAllReplayPassed() {
    m_PassedReplayLabels.clear();
}

void GxUserDataPerman::SetAllReplayPassed(std::span<const DBRPModeRow> replayRows) {
    m_PassedReplayLabels.clear();
    for (const DBRPModeRow& row : replayRows) {
        if (!row.Label.empty())
            m_PassedReplayLabels.insert(row.Label);
    }
}

void GxUserDataPerman::SetCGShowed(std::u16string_view name) {
    // Stored under the base name, so "cg/EV01.png" and "EV01" mark the same entry.
    m_ShowedCGFlags.Add(gx::GetCGBaseName(name));
}

bool GxUserDataPerman::IsCGShowed(std::u16string_view name) const {
    return m_ShowedCGFlags.Contains(name);
}

bool GxUserDataPerman::SetCGGroupShowed(std::u16string_view name,
                                        std::span<const DBCGModeRow> galleryRows) {
    const std::u16string base = gx::GetCGBaseName(name);
    // Only the first row holding a non-empty cell equal to the base name decides: if its Count is
    // 0 the call fails, even when a later row holds the same name.
    for (const DBCGModeRow& row : galleryRows) {
        for (const std::u16string& cell : row.FileName) {
            if (cell.empty() || !gx::EqualsIgnoreAsciiCase(cell, base))
                continue;
            if (row.Count == 0)
                return false;
            // Each non-empty cell of that row is added as written in the table, not cut down to a
            // base name.
            for (const std::u16string& picture : row.FileName) {
                if (!picture.empty())
                    m_ShowedCGFlags.Add(picture);
            }
            return true;
        }
    }
    return false;
}

void GxUserDataPerman::SetAllCGShowed(std::span<const DBCGModeRow> galleryRows) {
    // Clearing first makes the gallery table the only source and drops names recorded outside it.
    m_ShowedCGFlags.Clear();
    for (const DBCGModeRow& row : galleryRows) {
        for (const std::u16string& picture : row.FileName) {
            if (!picture.empty())
                m_ShowedCGFlags.Add(picture);
        }
    }
}

void GxUserDataPerman::UnsetAllCGShowed() {
    m_ShowedCGFlags.Clear();
}

bool GxUserDataPerman::Write(GxContentWriterBase& writer) const {
    WriteFlagMap(writer, "m_ReadedMessageFlags", m_ReadedMessageFlags);
    WriteFlagMap(writer, "m_SelectedMenuFlags", m_SelectedMenuFlags);
    // Replay labels and pictures reuse the count-then-entries layout of the flag maps. Read
    // expects exactly this order, ending with the extra option and then the engine and worker
    // sections.
    writer.WriteValue("m_PassedReplayLabels", static_cast<GxU32>(m_PassedReplayLabels.size()));
    for (const std::u16string& label : m_PassedReplayLabels)
        writer.WriteValue("Key", label);
    const GxShowedCGMap::Entries& pictures = m_ShowedCGFlags.GetEntries();
    writer.WriteValue("m_ShowedCGFlags", static_cast<GxU32>(pictures.size()));
    for (const auto& [picture, value] : pictures) {
        writer.WriteValue("Key", picture);
        writer.WriteValue("Value", value);
    }
    writer.WriteValue("m_ExtraOption", m_ExtraOption);
    // The engine's extern data comes before the worker's variables, and Read takes them in the
    // same order.
    if (m_pEngine)
        m_pEngine->WriteExtern(writer, RILLCLASS_PERMAN);
    if (m_pWorker)
        m_pWorker->WriteVariables(writer, RILLCLASS_PERMAN);
    return writer.GetErrorCount() == 0;
}

bool GxUserDataPerman::Read(GxContentReaderBase& reader) {
    // Everything is emptied before reading, so after damage the records hold only what came before
    // the failure, never a mix with the old state.
    m_ReadedMessageFlags.clear();
    m_SelectedMenuFlags.clear();
    m_PassedReplayLabels.clear();
    m_ShowedCGFlags.Clear();
    if (!ReadFlagMap(reader, "m_ReadedMessageFlags", m_ReadedMessageFlags) ||
        !ReadFlagMap(reader, "m_SelectedMenuFlags", m_SelectedMenuFlags)) {
        return false;
    }
    const GxU32 labels = reader.ReadU32("m_PassedReplayLabels");
    for (GxU32 i = 0; i < labels && reader.GetErrorCount() == 0; ++i) {
        std::u16string label = reader.ReadWString("Key");
        if (reader.GetErrorCount() == 0)
            m_PassedReplayLabels.insert(std::move(label));
    }
    const GxU32 pictures = reader.ReadU32("m_ShowedCGFlags");
    for (GxU32 i = 0; i < pictures && reader.GetErrorCount() == 0; ++i) {
        const std::u16string picture = reader.ReadWString("Key");
        const GxS32 value = reader.ReadS32("Value");
        if (reader.GetErrorCount() == 0)
            m_ShowedCGFlags.Add(picture, value);
    }
    // On any earlier failure m_ExtraOption keeps the value it had before Read was called.
    if (reader.GetErrorCount() != 0)
        return false;
    m_ExtraOption = reader.ReadBit32("m_ExtraOption");
    if (reader.GetErrorCount() != 0)
        return false;
    if (m_pEngine && !m_pEngine->ReadExtern(reader, RILLCLASS_PERMAN))
        return false;
    if (m_pWorker && !m_pWorker->ReadVariables(reader, RILLCLASS_PERMAN))
        return false;
    return reader.GetErrorCount() == 0;
}

bool GxUserDataPerman::Save(std::u16string_view path, bool binary) const {
    // An empty mark never blocks a save. A path equal to a damaged file that could not be backed
    // up is refused, so its bytes are not overwritten.
    if (!m_UnsafeToReplace.empty() && m_UnsafeToReplace == path) {
        gx::LogError(u"Error/GxUserDataPerman/Damaged file %s left in place: it has no backup\n",
                     path);
        return false;
    }
    const gx::ContentForm form = binary ? gx::ContentForm::Binary : gx::ContentForm::Text;
    const std::string tag = gx::ContentTagForForm(gx::kPermanentTag, form);
    // The header carries the tag chosen for the form and the save file version; Write runs only if
    // the header was written.
    return gx::SaveContentFile(std::u16string(path), form, [&](GxContentWriterBase& writer) {
        return writer.WriteFileHeader(tag.c_str(), gx::kSaveFileVersion) && Write(writer);
    });
}

namespace {
// Copies the damaged file's bytes beside it before anything can overwrite it.
bool KeepDamagedFile(std::u16string_view path, const GxBinBuffer& buffer) {
    // The backup sits at the same path plus ".bak" and is written atomically from the bytes
    // already in memory.
    const std::u16string backup = std::u16string(path) + u".bak";
    std::string error;
    if (gx::WriteFileAtomically(backup, buffer.GetData(), buffer.GetSize(), &error)) {
        gx::LogError(u"Error/GxUserDataPerman/Damaged file %s kept as %s\n", path, backup);
        return true;
    }
    gx::LogError(u"Error/GxUserDataPerman/Damaged file %s could not be kept as %s\n", path, backup);
    return false;
}
}  // namespace

bool GxUserDataPerman::Load(std::u16string_view path) {
    GxBinBuffer buffer;
    if (!gx::ReadSaveFolderFile(path, buffer))
        return false;
    if (!LoadFromBuffer(buffer)) {
        // The path is marked only when the backup fails, which makes Save refuse to write over it.
        if (!KeepDamagedFile(path, buffer))
            m_UnsafeToReplace = path;
        return false;
    }
    // A good load of the marked path lifts the mark; a good load of any other path leaves it in
    // place.
    if (m_UnsafeToReplace == path)
        m_UnsafeToReplace.clear();
    return true;
}

bool GxUserDataPerman::LoadFromBuffer(const GxBinBuffer& buffer) {
    GxU32 version = 0;
    // A null reader returns false before Read runs, leaving the records unchanged.
    std::unique_ptr<GxContentReaderBase> reader =
        gx::OpenContentReader(buffer, gx::kPermanentTag, &version);
    return reader && Read(*reader);
}
