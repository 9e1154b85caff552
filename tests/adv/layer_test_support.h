/*
 * Shared helpers for layer tests. WriteForm runs a write callback against either a text or a
 * binary content writer over a memory stream and returns the bytes as a string. ReaderFor builds
 * the matching reader over such bytes, so one test can round-trip both forms with a single bool.
 * LogContains searches captured log lines for a substring. ScriptedRandom feeds a fixed sequence
 * to code that draws from a GxActorRandomSource.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "adv/gx_task_layer.h"
#include "base/gx_output_stream.h"
#include "content/gx_content_binary_reader.h"
#include "content/gx_content_binary_writer.h"
#include "content/gx_content_text_reader.h"
#include "content/gx_content_text_writer.h"
#include "support/log_capture.h"

namespace layertest {

// Scales milliseconds to those units, e.g. 750 * kMs is 750000.
constexpr GxS64 kMs = 1000;  // microseconds

inline std::string WriteForm(bool text, const std::function<void(GxContentWriterBase&)>& write) {
    GxMemoryOutputStream stream;
    if (text) {
        GxContentTextWriter writer(&stream);
        write(writer);
    } else {
        GxContentBinaryWriter writer(&stream);
        write(writer);
    }
    // Each writer is scoped inside its branch, so it is gone before the bytes are copied out.
    return std::string(stream.GetBytes().begin(), stream.GetBytes().end());
}

inline std::unique_ptr<GxContentReaderBase> ReaderFor(bool text, const std::string& bytes) {
    const auto size = static_cast<std::uint32_t>(bytes.size());
    if (text)
        return std::make_unique<GxContentTextReader>(bytes.data(), size);
    return std::make_unique<GxContentBinaryReader>(bytes.data(), size);
}

inline bool LogContains(const gxtest::LogCapture& log, std::u16string_view part) {
    for (const auto& line : log.lines) {
        if (line.find(part) != std::u16string::npos)
            return true;
    }
    return false;
}

// Hands out a fixed sequence of values, then zeros.
class ScriptedRandom : public GxActorRandomSource {
public:
    ScriptedRandom(std::initializer_list<GxS32> values) : m_Values(values) {}
    // Once the list is used up, every call returns 0; {3, 7} gives 3, 7, 0, 0, and so on.
    GxS32 NextRandom() override { return m_Next < m_Values.size() ? m_Values[m_Next++] : 0; }

private:
    std::vector<GxS32> m_Values;
    size_t m_Next = 0;
};

}  // namespace layertest
