#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "base/gx_bin_buffer.h"
#include "platform/gx_environment.h"
#include "save/gx_game_state.h"

class GxRill;
class GxRillWorker;
class GxSaveSceneBlock;
class GxSaveSoundHost;

// What the save and load lists show of a save without loading it.
struct GxSaveInfo {
    bool valid = false;
    std::u16string m_SaveTime;
    std::u16string m_GameDataTitle;
    std::u16string m_RestoreSequence;
    std::u16string m_RestoreSubParam;
    GxBit32 m_GameDataOption;
};

// The game in progress apart from the script and the picture scene, and the saved games: a save
// ("gamedata%03d.gd", "gamedata_quick.gd"; "BGD" binary, "TGD" text) holds this state, then the
// script's part, the sound records and the scene's part, as one content stream.
class GxUserData : public GxGameState {
public:
    static constexpr GxS32 kDefaultChoiceCount = 10;
    static constexpr GxS32 kDefaultLogCapacity = 100;

    // `choiceCount` choices (the list holds one more: item 0 is never shown); the backlog keeps
    // at most `logCapacity` entries.
    explicit GxUserData(GxS32 choiceCount = kDefaultChoiceCount,
                        GxS32 logCapacity = kDefaultLogCapacity);
    ~GxUserData() override = default;
    GxUserData(const GxUserData&) = delete;
    GxUserData& operator=(const GxUserData&) = delete;

    // The other parts of a save (not owned). A part that is not attached is neither written
    // nor read, nor are the sounds stopped or restarted without a sound host.
    void SetScript(GxRill* engine, GxRillWorker* worker);
    void SetSound(GxSaveSoundHost* sound) { m_pSound = sound; }
    void SetScene(GxSaveSceneBlock* scene) { m_pScene = scene; }
    // Where the time stamp of a save comes from (the local time unless a test sets another).
    void SetTimeSource(std::function<gx::GxCalendarTime()> now);

    // The state of a new game; m_GameDataOption keeps its value.
    void Reset();
    // The choice in progress back to none (m_LastSelectNum stays).
    void ResetChoices();
    void SetGameDataTitle(std::u16string_view title) { m_GameDataTitle = title; }
    void SetRestoreSequence(std::u16string_view name) { m_RestoreSequence = name; }
    const std::u16string& GetRestoreSequence() const { return m_RestoreSequence; }
    // The voice records emptied; the voices play on.
    void ClearVoiceRecords();
    // Appends a backlog entry with the current voice records; the oldest entries go beyond the
    // capacity.
    void AddMessageLog(std::u16string_view name, std::u16string_view message, bool ignoreKinsoku,
                       bool disableAutoNewline);

    bool IsReplayMode() const { return m_ReplayFlag; }
    void SetReplayMode(bool replay) { m_ReplayFlag = replay; }
    GxS32 GetChoiceCount() const { return m_ChoiceCount; }
    std::size_t GetLogCapacity() const { return m_LogCapacity; }

    // Writes the save through the atomic writer (a failed save leaves the previous file whole).
    // The records of sound streams that no longer play are emptied first.
    bool Save(std::u16string_view path, bool binary);
    // Reads the whole save and checks it before anything changes: a missing, damaged or
    // foreign save is reported once, in one line of the error log naming the file, and leaves
    // the running game exactly as it was. With `withScene` the script, the sounds and the scene
    // are loaded too, and the recorded music, ambient sound and sound effects restart.
    // `beforeChange` runs once the save is known to be whole, just before the game changes (the
    // scenario's reset before a load).
    bool Load(std::u16string_view path, bool withScene,
              const std::function<void()>& beforeChange = {});
    // The same on a save already in memory; `source` names it in the message.
    bool LoadFromBuffer(const GxBinBuffer& buffer, bool withScene, std::u16string_view source,
                        const std::function<void()>& beforeChange = {});
    // The time stamp, titles and option of a save; not valid when it cannot be read, which is
    // reported in one line naming the file.
    static GxSaveInfo ReadSaveInfo(std::u16string_view path);
    static GxSaveInfo ReadSaveInfoFromBuffer(const GxBinBuffer& buffer);

    // The whole stream after its header.
    bool Write(GxContentWriterBase& writer);

private:
    void EmptyRecordsOfStoppedStreams();
    void RestartSounds();

    GxS32 m_ChoiceCount;
    std::size_t m_LogCapacity;
    bool m_ReplayFlag = false;
    GxRill* m_pEngine = nullptr;
    GxRillWorker* m_pWorker = nullptr;
    GxSaveSoundHost* m_pSound = nullptr;
    GxSaveSceneBlock* m_pScene = nullptr;
    std::function<gx::GxCalendarTime()> m_Now;
};

namespace gx {
inline constexpr char kGameDataTag[] = "BGD";
// Stream channels of the sounds a save records.
inline constexpr int kMusicChannels[] = {0, 1};
inline constexpr int kAmbientChannel = 2;
inline constexpr int kFirstSoundEffectChannel = 4;
// Fade-ins of the sounds a load restarts, in milliseconds.
inline constexpr GxS32 kLoadMusicFadeIn = 1000;
inline constexpr GxS32 kLoadAmbientFadeIn = 1000;
inline constexpr GxS32 kLoadSoundEffectFadeIn = 0;
}  // namespace gx
