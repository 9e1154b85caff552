#include "base/gx_log.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <vector>

#include "base/gx_string.h"

namespace gx {
namespace {

// Sound and loader threads log too: the paths and the files are used under one lock.
std::recursive_mutex& LogMutex() {
    static std::recursive_mutex mutex;
    return mutex;
}

enum class LogKind { Error, Debug, Device };

// Tools never set log files; past this many characters early errors are only
// shown, not kept.
constexpr size_t kEarlyErrorLimitChars = 1 << 20;

struct LogState {
    std::u16string errorPath, debugPath, devicePath;
    GxDebugListenerBase* listener = nullptr;
    // Read on every slight error, by any thread, without taking the lock.
    std::atomic<bool> skipSlight{false};
    bool pathsSet = false;
    std::vector<std::u16string> early;  // errors logged before the log files were set
    size_t earlyChars = 0;
    int earlyErrors = 0;
};

LogState& State() {
    static LogState state;
    return state;
}

std::atomic<int> g_ErrorCount{0};

constexpr size_t kListenerBufferChars = 1024;

void Notify(std::u16string_view text, int level) {
    GxDebugListenerBase* listener = State().listener;
    if (!listener)
        return;
    // The listener receives what fits a buffer of 1024 wide characters.
    listener->OnDebugOutput(text.substr(0, kListenerBufferChars - 1), level);
}

const std::u16string& PathOf(LogKind kind) {
    switch (kind) {
        case LogKind::Error:
            return State().errorPath;
        case LogKind::Debug:
            return State().debugPath;
        case LogKind::Device:
            break;
    }
    return State().devicePath;
}

// Before the log files exist (the archives and the configuration are read before
// the save folder is known) errors would otherwise be lost: they are shown on
// stderr at once, unless a listener shows them, and kept for the error log.
// Debug and device lines of that time are dropped as before.
void WriteLog(LogKind kind, std::u16string_view text) {
    LogState& state = State();
    if (state.pathsSet) {
        AppendUtf16Log(PathOf(kind), text);
        return;
    }
    if (kind != LogKind::Error)
        return;
    ++state.earlyErrors;
    if (!state.listener) {
        std::string line = Utf16ToUtf8(text);
        if (line.empty() || line.back() != '\n')
            line += '\n';
        std::fputs(line.c_str(), stderr);
    }
    if (state.earlyChars + text.size() <= kEarlyErrorLimitChars) {
        state.earlyChars += text.size();
        state.early.emplace_back(text);
    }
}

}  // namespace

bool AppendUtf16Log(const std::u16string& path, std::u16string_view text) {
    if (path.empty())
        return false;
    std::lock_guard<std::recursive_mutex> lock(LogMutex());
    FILE* file = std::fopen(Utf16ToUtf8(path).c_str(), "ab");
    if (!file)
        return false;
    std::string bytes;
    std::fseek(file, 0, SEEK_END);
    if (std::ftell(file) == 0)
        bytes.append("\xFF\xFE");
    bytes.reserve(bytes.size() + text.size() * 2 + 8);
    for (char16_t c : text) {
        // Log files are text files: a line feed is written as CR LF.
        if (c == u'\n')
            bytes.append("\r\0", 2);
        bytes.push_back(static_cast<char>(c & 0xFF));
        bytes.push_back(static_cast<char>(c >> 8));
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    ok = std::fclose(file) == 0 && ok;
    return ok;
}

void SetLogPaths(const std::u16string& errorLog, const std::u16string& debugLog,
                 const std::u16string& deviceLog) {
    std::lock_guard<std::recursive_mutex> lock(LogMutex());
    LogState& state = State();
    state.errorPath = errorLog;
    state.debugPath = debugLog;
    state.devicePath = deviceLog;
    if (state.pathsSet)
        return;
    // The first error log receives the errors logged before it.
    state.pathsSet = true;
    for (const std::u16string& text : state.early)
        AppendUtf16Log(state.errorPath, text);
    state.early.clear();
    state.early.shrink_to_fit();
    state.earlyChars = 0;
    state.earlyErrors = 0;
}

const std::u16string& GetErrorLogPath() {
    return State().errorPath;
}
const std::u16string& GetDebugLogPath() {
    return State().debugPath;
}
const std::u16string& GetDeviceLogPath() {
    return State().devicePath;
}

void SetDebugListener(GxDebugListenerBase* listener) {
    std::lock_guard<std::recursive_mutex> lock(LogMutex());
    State().listener = listener;
}
GxDebugListenerBase* GetDebugListener() {
    return State().listener;
}
void SetSkipSlightErrors(bool skip) {
    State().skipSlight.store(skip, std::memory_order_relaxed);
}
bool GetSkipSlightErrors() {
    return State().skipSlight.load(std::memory_order_relaxed);
}
int GetErrorCount() {
    return g_ErrorCount.load();
}
// The start-up resets the count just before it sets the log files; the errors
// logged before them belong to this run.
void ResetErrorCount() {
    std::lock_guard<std::recursive_mutex> lock(LogMutex());
    g_ErrorCount = State().pathsSet ? 0 : State().earlyErrors;
}

void LogErrorText(std::u16string_view text) {
    std::lock_guard<std::recursive_mutex> lock(LogMutex());
    ++g_ErrorCount;
    WriteLog(LogKind::Error, text);
    Notify(text, 1);
}

void LogSlightErrorText(std::u16string_view text) {
    std::lock_guard<std::recursive_mutex> lock(LogMutex());
    if (State().skipSlight)
        return;
    ++g_ErrorCount;
    WriteLog(LogKind::Error, text);
    Notify(text, 0);
}

void LogDebugText(std::u16string_view text) {
    std::lock_guard<std::recursive_mutex> lock(LogMutex());
    WriteLog(LogKind::Debug, text);
    Notify(text, 2);
}

void LogDeviceText(std::u16string_view text) {
    std::lock_guard<std::recursive_mutex> lock(LogMutex());
    WriteLog(LogKind::Device, text);
}

std::u16string NarrowFormatToWide(std::string_view format) {
    return IsValidUtf8(format) ? Utf8ToUtf16(format) : AnsiToUtf16(format);
}

}  // namespace gx

void gx::LogErrorBytes(const void* data, size_t length) {
    std::string_view bytes(static_cast<const char*>(data), data ? length : 0);
    std::lock_guard<std::recursive_mutex> lock(gx::LogMutex());
    ++gx::g_ErrorCount;
    gx::WriteLog(gx::LogKind::Error, gx::NarrowFormatToWide(bytes));
}
