/*
 * Keeps the game in progress and turns it into save files and back. A save writes the time stamp,
 * the GxGameState values, the script block, the sound records and the scene block, in that order.
 * A load with withScene reads them in the same order, with the script and scene blocks only when
 * those parts are attached. Everything is first read into a local GxGameState, a GxSaveScriptBlock
 * and a scene state. Only when all of it read cleanly does the load run beforeChange, stop the
 * sounds, swap in the state, apply the script, restart the sounds and restore the scene, in that
 * order.
 */
#include "save/gx_user_data.h"

#include <algorithm>
#include <optional>

#include "base/gx_log.h"
#include "content/gx_content_file.h"
#include "content/gx_content_messages.h"
#include "save/gx_save_file.h"
#include "save/gx_save_scene_block.h"
#include "save/gx_save_script_block.h"
#include "save/gx_save_sound_host.h"

// Negative counts become zero; a log capacity of zero keeps no backlog entries at all.
GxUserData::GxUserData(GxS32 choiceCount, GxS32 logCapacity)
    : m_ChoiceCount(std::max<GxS32>(choiceCount, 0)),
      m_LogCapacity(static_cast<std::size_t>(std::max<GxS32>(logCapacity, 0))),
      m_Now(gx::GetLocalTimeNow) {
    Reset();
}

void GxUserData::SetScript(GxRill* engine, GxRillWorker* worker) {
    m_pEngine = engine;
    m_pWorker = worker;
}

void GxUserData::SetTimeSource(std::function<gx::GxCalendarTime()> now) {
    // An empty function falls back to the local clock, so m_Now is always callable.
    m_Now = now ? std::move(now) : std::function<gx::GxCalendarTime()>(gx::GetLocalTimeNow);
}

void GxUserData::Reset() {
    GxGameState fresh;
    fresh.m_GameDataOption = m_GameDataOption;
    // With 10 choices the list gets 11 items.
    fresh.m_SelectMenuItemList.resize(static_cast<std::size_t>(m_ChoiceCount) + 1);
    // Assigning through the base reference replaces only the GxGameState part; the attached parts,
    // the counts and the time source stay.
    static_cast<GxGameState&>(*this) = std::move(fresh);
    m_ReplayFlag = false;
}

void GxUserData::ResetChoices() {
    m_IsSelecting = false;
    m_CancelSelectNum = 0;
    m_SelectHash.clear();
    for (GxSelectMenuItem& item : m_SelectMenuItemList)
        item = GxSelectMenuItem();
}

void GxUserData::ClearVoiceRecords() {
    for (GxSoundRecord& record : m_VoiceRecords)
        record = GxSoundRecord();
}

void GxUserData::AddMessageLog(std::u16string_view name, std::u16string_view message,
                               bool ignoreKinsoku, bool disableAutoNewline) {
    GxMessageLogElement entry;
    entry.m_Name = name;
    entry.m_Message = message;
    entry.m_IgnoreKinsoku = ignoreKinsoku;
    entry.m_DisenableAutoNewline = disableAutoNewline;
    entry.m_ShowNameByText = true;
    for (std::size_t i = 0; i < entry.m_Voices.size(); ++i) {
        entry.m_Voices[i].m_VoiceFileName = m_VoiceRecords[i].m_FileName;
        entry.m_Voices[i].m_VoiceCharID = m_VoiceRecords[i].m_CharID;
    }
    m_MessageLog.push_back(std::move(entry));
    // With capacity 100, the 101st entry pushes out the oldest one.
    while (m_MessageLog.size() > m_LogCapacity)
        m_MessageLog.pop_front();
}

// ---- saving ----

void GxUserData::EmptyRecordsOfStoppedStreams() {
    if (!m_pSound)
        return;
    // The music record is kept while either of the two music channels still plays.
    if (!m_pSound->IsStreamPlaying(gx::kMusicChannels[0]) &&
        !m_pSound->IsStreamPlaying(gx::kMusicChannels[1])) {
        m_MusicRecord = GxSoundRecord();
    }
    if (!m_pSound->IsStreamPlaying(gx::kAmbientChannel))
        m_AmbientRecord = GxSoundRecord();
    for (int n = 0; n < kSoundEffectCount; ++n) {
        // Sound effect n is on channel 4 + n, so effect 0 is channel 4 and effect 3 is channel 7.
        if (!m_pSound->IsStreamPlaying(gx::kFirstSoundEffectChannel + n))
            m_SoundEffectRecords[static_cast<std::size_t>(n)] = GxSoundRecord();
    }
}

bool GxUserData::Write(GxContentWriterBase& writer) {
    // The time stamp comes first, which lets ReadSaveInfoFromBuffer read it without the rest of
    // the save.
    writer.WriteValue("m_SaveTime", gx::FormatSaveTime(m_Now()));
    gx::WriteGameStateValues(writer, *this);
    // Each block adds its result to ok after it is written, so a failing block does not stop the
    // rest from being written, but the whole save reports failure.
    bool ok = true;
    if (m_pEngine && m_pWorker)
        ok = GxSaveScriptBlock(*m_pEngine, *m_pWorker).Write(writer) && ok;
    gx::WriteSoundRecords(writer, *this);
    if (m_pScene)
        ok = m_pScene->WriteSceneBlock(writer) && ok;
    return ok && writer.GetErrorCount() == 0;
}

bool GxUserData::Save(std::u16string_view path, bool binary) {
    // This empties the live records too, so neither the file nor a later load restarts a stream
    // that had already stopped.
    EmptyRecordsOfStoppedStreams();
    const gx::ContentForm form = binary ? gx::ContentForm::Binary : gx::ContentForm::Text;
    const std::string tag = gx::ContentTagForForm(gx::kGameDataTag, form);
    return gx::SaveContentFile(std::u16string(path), form, [&](GxContentWriterBase& writer) {
        return writer.WriteFileHeader(tag.c_str(), gx::kSaveFileVersion) && Write(writer);
    });
}

// ---- loading ----

bool GxUserData::Load(std::u16string_view path, bool withScene,
                      const std::function<void()>& beforeChange) {
    GxBinBuffer buffer;
    if (!gx::ReadSaveFolderFile(path, buffer)) {
        gx::LogError(u"Error/GxUserData/Cannot read saved game:%s\n", path);
        return false;
    }
    return LoadFromBuffer(buffer, withScene, path, beforeChange);
}

bool GxUserData::LoadFromBuffer(const GxBinBuffer& buffer, bool withScene,
                                std::u16string_view source,
                                const std::function<void()>& beforeChange) {
    // The reader's own messages name no file: the first one goes into the one line below.
    GxContentMessageCollector readerMessages;
    GxU32 version = 0;
    std::unique_ptr<GxContentReaderBase> reader =
        gx::OpenContentReader(buffer, gx::kGameDataTag, &version);
    if (!reader) {
        gx::LogError(u"Error/GxUserData/Not a saved game:%s (%s)\n", source,
                     readerMessages.GetFirstMessage());
        return false;
    }
    // Everything is read aside and checked first; the running game changes only afterwards.
    GxGameState loaded;
    // The aside list starts at the running list's size.
    loaded.m_SelectMenuItemList.resize(m_SelectMenuItemList.size());
    std::u16string problem;
    // The time stamp is read only to step past it; its value is not kept.
    reader->ReadWString("m_SaveTime");
    bool ok = reader->GetErrorCount() == 0 &&
              gx::ReadGameStateValues(*reader, loaded, m_LogCapacity, problem);
    std::optional<GxSaveScriptBlock> script;
    std::unique_ptr<GxSceneBlockState> scene;
    if (withScene) {
        // The script block is read only if the state read cleanly and both engine and worker are
        // attached; each later step is skipped once ok is false.
        if (ok && m_pEngine && m_pWorker) {
            script.emplace(*m_pEngine, *m_pWorker);
            ok = script->ReadAside(*reader);
        }
        ok = ok && gx::ReadSoundRecords(*reader, loaded, problem);
        if (ok && m_pScene) {
            scene = m_pScene->ReadSceneBlock(*reader);
            // A null state from the scene marks its block as damaged.
            ok = scene != nullptr;
        }
    } else {
        // Without the scene, the live sound records are copied into the loaded state, so the swap
        // leaves them unchanged and no sound is stopped or restarted.
        loaded.m_MusicRecord = m_MusicRecord;
        loaded.m_AmbientRecord = m_AmbientRecord;
        loaded.m_SoundEffectRecords = m_SoundEffectRecords;
        loaded.m_VoiceRecords = m_VoiceRecords;
    }
    // Errors the reader counted without any step returning false also reject the save.
    if (!ok || reader->GetErrorCount() != 0) {
        // A problem reported by the state or sound reading is preferred over the reader's first
        // message.
        if (problem.empty())
            problem = readerMessages.GetFirstMessage();
        if (problem.empty()) {
            gx::LogError(u"Error/GxUserData/Damaged saved game, nothing loaded:%s\n", source);
        } else {
            gx::LogError(u"Error/GxUserData/Damaged saved game, nothing loaded:%s (%s)\n", source,
                         problem);
        }
        return false;
    }

    if (beforeChange)
        beforeChange();
    if (withScene && m_pSound)
        m_pSound->StopAllForLoad();
    static_cast<GxGameState&>(*this) = std::move(loaded);
    m_ReplayFlag = false;
    // script exists only with withScene and both script parts attached; it changes the running
    // script only now.
    if (script)
        script->Apply();
    if (withScene)
        RestartSounds();
    // The scene is restored last, after the script and the sounds.
    if (scene)
        m_pScene->RestoreSceneBlock(std::move(scene));
    return true;
}

void GxUserData::RestartSounds() {
    if (!m_pSound)
        return;
    // Each stream starts again from its recorded start position; voices are not restarted (their
    // records stay for the backlog and the voice replay).
    if (!m_MusicRecord.m_FileName.empty())
        m_pSound->PlayMusic(m_MusicRecord, gx::kLoadMusicFadeIn);
    if (!m_AmbientRecord.m_FileName.empty())
        m_pSound->PlayAmbient(m_AmbientRecord, gx::kLoadAmbientFadeIn);
    for (int n = 0; n < kSoundEffectCount; ++n) {
        const GxSoundRecord& record = m_SoundEffectRecords[static_cast<std::size_t>(n)];
        // A record without a file name is not restarted.
        if (!record.m_FileName.empty())
            m_pSound->PlaySoundEffect(n, record, gx::kLoadSoundEffectFadeIn);
    }
}

GxSaveInfo GxUserData::ReadSaveInfo(std::u16string_view path) {
    GxBinBuffer buffer;
    // An unreadable file gives an invalid info, with nothing logged here.
    if (!gx::ReadSaveFolderFile(path, buffer))
        return {};
    // The collector is set up before reading, so the reader's first message can go into the log
    // line.
    GxContentMessageCollector readerMessages;
    GxSaveInfo info = ReadSaveInfoFromBuffer(buffer);
    if (!info.valid) {
        gx::LogError(u"Error/GxUserData/Damaged saved game:%s (%s)\n", path,
                     readerMessages.GetFirstMessage());
    }
    return info;
}

GxSaveInfo GxUserData::ReadSaveInfoFromBuffer(const GxBinBuffer& buffer) {
    GxU32 version = 0;
    std::unique_ptr<GxContentReaderBase> reader =
        gx::OpenContentReader(buffer, gx::kGameDataTag, &version);
    GxSaveInfo info;
    if (!reader)
        return info;
    // Only these five values are read, in stream order; the rest of the save stays unread.
    reader->ReadValue("m_SaveTime", info.m_SaveTime);
    reader->ReadValue("m_GameDataTitle", info.m_GameDataTitle);
    reader->ReadValue("m_RestoreSequence", info.m_RestoreSequence);
    reader->ReadValue("m_RestoreSubParam", info.m_RestoreSubParam);
    reader->ReadValue("m_GameDataOption", info.m_GameDataOption);
    // The info is valid only if none of the five reads raised an error; an unreadable header
    // leaves it invalid.
    info.valid = reader->GetErrorCount() == 0;
    return info;
}
