/*
 * Forwards the scenario runner's questions and requests to the sequence, the user data and the
 * permanent data. Each method checks its own pointer, so a null one gives a neutral answer (0,
 * false, or a built-in bracket string) or does nothing.
 */
#include "adv/gx_scenario_host.h"

#include "adv/gx_seq_avg_main.h"
#include "save/gx_user_data.h"
#include "save/gx_user_data_perman.h"

GxS32 GxScenarioHost::GetNameIdentifyMode() {
    return m_pUserData ? m_pUserData->m_NameIdentifyMode : 0;
}

bool GxScenarioHost::GetIgnoreKinsoku() {
    return m_pUserData && m_pUserData->m_IgnoreKinsoku;
}

std::u16string GxScenarioHost::GetNameBrackets() {
    // Without a sequence, the built-in bracket set is returned instead of an empty string.
    return m_pSequence ? m_pSequence->GetSettings().nameBrackets : std::u16string(u"「（");
}

bool GxScenarioHost::NamePictureExists(std::u16string_view name) {
    return m_pSequence && m_pSequence->NamePictureExists(GxString(name));
}

bool GxScenarioHost::IsMessageRead(std::u16string_view scriptName, GxS32 line) {
    // Read marks are keyed by script name and line.
    return m_pPerman && m_pPerman->IsMessageReaded(scriptName, line);
}

void GxScenarioHost::MarkMessageRead(std::u16string_view scriptName, GxS32 line) {
    // With no permanent data the mark is dropped, and IsMessageRead then reports false for that
    // line.
    if (m_pPerman)
        m_pPerman->SetMessageReaded(scriptName, line);
}

void GxScenarioHost::SetName(std::u16string_view name, GxS32 mode) {
    if (m_pSequence)
        m_pSequence->SetName(GxString(name), mode);
}

void GxScenarioHost::ClearName() {
    if (m_pSequence)
        m_pSequence->ClearName();
}

void GxScenarioHost::ShowMessage(std::u16string_view message, bool alreadyRead, bool ignoreKinsoku,
                                 bool noAutoBreak) {
    if (m_pSequence)
        m_pSequence->ShowMessage(GxString(message), alreadyRead, ignoreKinsoku, noAutoBreak);
}

void GxScenarioHost::AppendMessageLog(std::u16string_view name, std::u16string_view message,
                                      bool ignoreKinsoku, bool noAutoBreak) {
    if (m_pUserData)
        m_pUserData->AddMessageLog(name, message, ignoreKinsoku, noAutoBreak);
}
