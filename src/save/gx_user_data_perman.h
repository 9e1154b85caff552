#pragma once

#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>

#include "content/gx_content_reader.h"
#include "content/gx_content_writer.h"
#include "db/gx_db_tables.h"
#include "save/gx_flag_bits.h"
#include "save/gx_showed_cg_map.h"

class GxRill;
class GxRillWorker;

// What the player has achieved across all games: the messages read, the choices taken, the
// scenes that may be replayed, the event pictures seen, a word of extra option flags and the
// script variables of class PERMAN. Kept in "permanent.dat" ("BPD" binary, "TPD" text).
class GxUserDataPerman {
public:
    using FlagMap = std::map<std::u16string, GxFlagBits, std::less<>>;
    using LabelSet = std::set<std::u16string, std::less<>>;

    GxUserDataPerman() = default;
    virtual ~GxUserDataPerman() = default;
    GxUserDataPerman(const GxUserDataPerman&) = delete;
    GxUserDataPerman& operator=(const GxUserDataPerman&) = delete;

    // The script engine and worker whose PERMAN variables the file carries (not owned). Without
    // them the file holds no variables.
    void SetScript(GxRill* engine, GxRillWorker* worker);

    // n is the message's 0-based line + 1.
    bool IsMessageReaded(std::u16string_view scriptName, GxS32 n) const;
    void SetMessageReaded(std::u16string_view scriptName, GxS32 n);
    bool IsMenuSelected(std::u16string_view key, GxS32 n) const;
    void SetMenuSelected(std::u16string_view key, GxS32 n);

    bool IsReplayPassed(std::u16string_view label) const;
    void SetReplayPassed(std::u16string_view label);
    void UnsetReplayPassed(std::u16string_view label);
    void UnsetAllReplayPassed();
    // Exactly the non-empty labels of the replay table.
    void SetAllReplayPassed(std::span<const DBRPModeRow> replayRows);

    // Records the picture's base name (after the last '\\', '/' or ':', cut before its first
    // '.'). Names are compared ignoring ASCII case, here and in IsCGShowed.
    void SetCGShowed(std::u16string_view name);
    bool IsCGShowed(std::u16string_view name) const;
    // Records every picture of the gallery row that holds the name's base name (ignoring
    // case), when that row's Count is not 0; false, recording nothing, otherwise.
    bool SetCGGroupShowed(std::u16string_view name, std::span<const DBCGModeRow> galleryRows);
    void SetAllCGShowed(std::span<const DBCGModeRow> galleryRows);
    void UnsetAllCGShowed();

    GxBit32 GetExtraOption() const { return m_ExtraOption; }
    void SetExtraOption(GxBit32 bits) { m_ExtraOption = bits; }

    // Through the atomic writer: a failed save leaves the previous file whole. A damaged file
    // that could not be kept as a backup is never replaced (false).
    bool Save(std::u16string_view path, bool binary) const;
    // False, changing nothing, when the file is missing. A damaged file is first kept beside it
    // as path + ".bak" (and reported), so that the next save cannot lose what it held; what
    // could be read before the damage stays loaded.
    bool Load(std::u16string_view path);
    // Reads the file's bytes (without the backup); false on a wrong header or damage.
    bool LoadFromBuffer(const GxBinBuffer& buffer);

    // The stream after its header.
    bool Write(GxContentWriterBase& writer) const;
    // Empties the records and reads them; false on damage (the records read so far stay).
    bool Read(GxContentReaderBase& reader);

    const FlagMap& GetReadedMessageFlags() const { return m_ReadedMessageFlags; }
    const FlagMap& GetSelectedMenuFlags() const { return m_SelectedMenuFlags; }
    const LabelSet& GetPassedReplayLabels() const { return m_PassedReplayLabels; }
    const GxShowedCGMap& GetShowedCGFlags() const { return m_ShowedCGFlags; }

private:
    GxRill* m_pEngine = nullptr;
    GxRillWorker* m_pWorker = nullptr;
    FlagMap m_ReadedMessageFlags;
    FlagMap m_SelectedMenuFlags;
    LabelSet m_PassedReplayLabels;
    GxShowedCGMap m_ShowedCGFlags;
    GxBit32 m_ExtraOption;
    // A damaged file that could not be backed up: saving over it is refused.
    std::u16string m_UnsafeToReplace;
};

namespace gx {
inline constexpr char16_t kPermanentFileName[] = u"permanent.dat";
inline constexpr char kPermanentTag[] = "BPD";
// The base name a picture is recorded under: "cg/ev/EV01.png" gives "EV01".
std::u16string GetCGBaseName(std::u16string_view name);
}  // namespace gx
