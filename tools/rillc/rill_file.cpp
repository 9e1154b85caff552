/*
 * Saves a compiled model with an atomic file writer and loads one back from the file's raw bytes
 * through the engine's loader. Both functions put a short reason in `error` on failure.
 */
#include "rill_file.h"

#include <cstring>
#include <vector>

#include "base/gx_string.h"
#include "content/gx_content_binary_reader.h"
#include "content/gx_content_binary_writer.h"
#include "platform/gx_atomic_file.h"
#include "platform/gx_file_system.h"
#include "script/gx_rill.h"
#include "script/gx_rill_compile.h"

bool gx::WriteRillFileReplacing(const GxRill& model, const std::string& path, std::string& error) {
    gx::GxAtomicFileWriter file(gx::Utf8ToUtf16(path));
    if (!file.Open()) {
        error = file.GetError();
        return false;
    }
    GxContentBinaryWriter writer(&file);
    if (!model.Write(writer) || writer.GetErrorCount() != 0) {
        // An I/O failure reports the file's own error. Otherwise the model or the binary writer
        // refused the data, and a generic message naming the path is used.
        error = file.HasFailed() ? file.GetError() : "cannot write " + path;
        return false;
    }
    if (!file.Commit()) {
        error = file.GetError();
        return false;
    }
    return true;
}

bool gx::ReadRillFile(GxRill& model, const std::string& path, std::string& error) {
    std::vector<std::uint8_t> bytes;
    if (!gx::ReadWholeFile(path, bytes)) {
        error = "cannot open the file";
        return false;
    }
    // GxBinBuffer takes a 32-bit size, so a larger file is refused before the cast could cut its
    // size short.
    if (bytes.size() > UINT32_MAX) {
        error = "the file is too large";
        return false;
    }
    GxBinBuffer buffer(static_cast<std::uint32_t>(bytes.size()));
    // The copy is skipped for an empty vector. The empty buffer still goes to the loader, and a
    // load failure is then reported as an empty file.
    if (!bytes.empty())
        std::memcpy(buffer.GetData(), bytes.data(), bytes.size());
    GxContentBinaryReader reader;
    if (!LoadCompiledScriptsFrom(model, buffer, reader)) {
        error = bytes.empty() ? "the file is empty" : "the file is damaged";
        return false;
    }
    return true;
}
