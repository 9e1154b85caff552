#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "base/gx_output_stream.h"

namespace gx {

// The one way the engine and its tools write a file. Readers, and a crash at any moment, only
// ever see the old whole file or the new whole file: the bytes go to a temporary file in the
// target's folder, which is flushed to disk, renamed over the target, and the folder is flushed.
// Until `Commit` nothing of the target changes; a writer destroyed without a successful
// `Commit` removes its temporary file. The first failure is kept in `GetError` (and nothing is
// logged here: the caller reports it once, in its own words).
class GxAtomicFileWriter final : public GxOutputStream {
public:
    explicit GxAtomicFileWriter(std::u16string_view path);
    ~GxAtomicFileWriter() override;
    GxAtomicFileWriter(const GxAtomicFileWriter&) = delete;
    GxAtomicFileWriter& operator=(const GxAtomicFileWriter&) = delete;

    // Creates the temporary file (replacing one a killed writer left behind).
    bool Open();
    bool Write(const void* data, std::size_t size) override;
    // Pushes what was written to the disk; `Commit` does it when not done yet.
    bool Flush();
    // Flushes, renames the temporary file over the target and flushes the folder. False, with
    // the target untouched and the temporary file removed, when any step failed.
    bool Commit();
    // Gives up: the temporary file is removed and the target stays as it was.
    void Abandon();

    bool HasFailed() const { return !m_Error.empty(); }
    const std::string& GetError() const { return m_Error; }
    const std::string& GetTemporaryPath() const { return m_TemporaryPath; }

private:
    bool Fail(const char* step);
    void CloseAndRemove();

    std::string m_TargetPath;
    std::string m_TemporaryPath;
    std::string m_Error;
    int m_Handle = -1;
    bool m_Flushed = false;
};

// The suffix of the temporary files; `RemoveStaleTemporaryFiles` looks for it.
inline constexpr std::string_view kAtomicTemporarySuffix = ".gxtmp";

// Writes `size` bytes as the whole new content of `path`. On failure `error` (when given)
// receives the reason and the old file is untouched.
bool WriteFileAtomically(std::u16string_view path, const void* data, std::size_t size,
                         std::string* error = nullptr);

// Removes temporary files that a writer killed mid-write left in `folder` (not recursive);
// returns how many were removed.
int RemoveStaleTemporaryFiles(std::u16string_view folder);

}  // namespace gx
