// The variable dumps of the debug keys: UTF-16LE text with a byte-order mark and CR LF line
// ends, replacing the file of the last dump.
#include "base/gx_format.h"
#include "base/gx_log.h"
#include "frontend/gx_seq_system.h"
#include "platform/gx_atomic_file.h"
#include "platform/gx_environment.h"
#include "task/gx_task_manage.h"

namespace {

std::u16string WithCrLf(const std::u16string& text) {
    std::u16string out;
    out.reserve(text.size() + text.size() / 16);
    for (char16_t c : text) {
        if (c == u'\n')
            out.push_back(u'\r');
        out.push_back(c);
    }
    return out;
}

std::vector<std::uint8_t> Utf16LeWithMark(const std::u16string& text) {
    std::vector<std::uint8_t> bytes = {0xFF, 0xFE};
    bytes.reserve(2 + text.size() * 2);
    for (char16_t c : text) {
        bytes.push_back(static_cast<std::uint8_t>(c & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(c >> 8));
    }
    return bytes;
}

}  // namespace

bool SeqSystem::WriteVariableDump(bool engine) {
    if (m_Host.saveFolder.empty())
        return false;
    const std::u16string path =
        m_Host.saveFolder + (engine ? u"vardump_extern.txt" : u"vardump.txt");
    GxTaskManage* manager = GetManager();
    gx::GxCalendarTime now;
    gx::GetLocalCalendarTime(gx::GetUnixTime(), now);
    std::u16string text = gx::Format(
        u"Sequence:%s(%d,%d):%s\n", manager ? manager->GetCurrentSequenceName() : GxString(),
        manager ? manager->GetCurrentParam1() : 0, manager ? manager->GetCurrentParam2() : 0,
        gx::Format(u"%04d/%02d/%02d %02d:%02d:%02d", now.year, now.month, now.day, now.hour,
                   now.minute, now.second));
    const auto& dump = engine ? m_Host.dumpEngine : m_Host.dumpWorker;
    if (dump)
        dump(text);
    const std::vector<std::uint8_t> bytes = Utf16LeWithMark(WithCrLf(text));
    // A file that cannot be written is skipped without a word, as the dump is only a help.
    if (!gx::WriteFileAtomically(path, bytes.data(), bytes.size()))
        return false;
    gx::LogDebug(
        engine ? u"%sに永続&広域変数をダンプしました\n" : u"%sに通常変数をダンプしました\n", path);
    return true;
}
