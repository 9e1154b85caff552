// gxcontent: prints content streams and turns the text form into the binary form.
//   gxcontent dump FILE [--no-header]
//   gxcontent tobinary IN OUT
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/gx_log.h"
#include "base/gx_string.h"
#include "content/gx_content_any_value.h"
#include "content/gx_content_file.h"
#include "content_dump.h"
#include "platform/gx_file_system.h"

namespace {

// Sends every logged message to stderr, one per line: the reader's errors are
// the tool's.
class StderrListener : public GxDebugListenerBase {
public:
    // A newline is appended only when the message lacks one, so each reader error takes exactly
    // one line of stderr.
    void OnDebugOutput(std::u16string_view text, int) override {
        std::string line = gx::Utf16ToUtf8(text);
        if (line.empty() || line.back() != '\n')
            line += '\n';
        std::fputs(line.c_str(), stderr);
    }
};

// The file is read whole and copied into a GxBinBuffer. A file beyond the 32-bit size that
// GxBinBuffer takes is refused. An empty file gets a zero-size buffer and skips the copy.
bool LoadWholeFile(const std::string& path, GxBinBuffer& buffer) {
    std::vector<std::uint8_t> bytes;
    if (!gx::ReadWholeFile(path, bytes)) {
        std::fprintf(stderr, "gxcontent: cannot open %s\n", path.c_str());
        return false;
    }
    if (bytes.size() > 0xffffffffULL) {
        std::fprintf(stderr, "gxcontent: cannot read %s\n", path.c_str());
        return false;
    }
    buffer.Alloc(static_cast<std::uint32_t>(bytes.size()));
    if (!bytes.empty())
        std::memcpy(buffer.GetData(), bytes.data(), bytes.size());
    return true;
}

constexpr char kUsage[] =
    "usage: gxcontent dump FILE [--no-header]\n"
    "       gxcontent tobinary IN OUT\n";

int Usage() {
    std::fputs(kUsage, stderr);
    return 2;
}

// The result of the flush decides the exit code, so a failed write of the help text to stdout
// exits with 1.
int Help() {
    std::fputs(kUsage, stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

int Dump(const std::string& path, bool withHeader) {
    GxBinBuffer buffer;
    if (!LoadWholeFile(path, buffer))
        return 1;
    // With a header expected but none found, the tool stops before reading and points to
    // --no-header.
    if (withHeader && !gx::HasContentHeader(buffer)) {
        std::fprintf(stderr, "gxcontent: %s has no header; dump its values with --no-header\n",
                     path.c_str());
        return 1;
    }
    std::string error;
    if (!gx::DumpContent(buffer, withHeader, stdout, error)) {
        if (!error.empty())
            std::fprintf(stderr, "gxcontent: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

// Reads every value of a text-form stream; false after a message that names
// the input.
bool ReadTextStream(const std::string& path, const GxBinBuffer& buffer, std::string& tag,
                    GxU32& version, std::vector<GxAnyValue>& values) {
    // Only a text-form stream is accepted, so an input that is already binary is refused before
    // any reading.
    if (gx::DetectContentForm(buffer) != gx::ContentForm::Text) {
        std::fprintf(stderr, "gxcontent: %s is not a text-form stream\n", path.c_str());
        return false;
    }
    std::unique_ptr<GxContentReaderBase> reader = gx::CreateContentReader(buffer);
    // Reading stops at the header failure or at the first bad value. The values read so far stay
    // in `values`, but false tells the caller to write nothing.
    bool ok = gx::ReadAnyHeader(*reader, buffer, tag, version);
    while (ok && !reader->IsEnd()) {
        const int type = reader->PeekValueType();
        std::optional<GxAnyValue> value = gx::ReadAnyValue(*reader);
        if (!value) {
            if (reader->GetErrorCount() == 0)
                std::fprintf(stderr, "gxcontent: unknown value type %d\n", type);
            ok = false;
        } else {
            values.push_back(std::move(*value));
        }
    }
    if (!ok)
        std::fprintf(stderr, "gxcontent: %s is damaged; nothing was written\n", path.c_str());
    return ok;
}

int ToBinary(const std::string& in, const std::string& out) {
    GxBinBuffer buffer;
    if (!LoadWholeFile(in, buffer))
        return 1;
    // The whole input is read before the output is opened, so that a damaged
    // input is reported as such and not as a failure to write.
    std::string tag;
    GxU32 version = 0;
    std::vector<GxAnyValue> values;
    if (!ReadTextStream(in, buffer, tag, version, values))
        return 1;
    // The tag's first character is set to 'B' before the binary header is written. The rest of the
    // tag and the version are kept as read.
    tag[0] = 'B';
    const bool saved = gx::SaveContentFile(
        gx::Utf8ToUtf16(out), gx::ContentForm::Binary, [&](GxContentWriterBase& writer) {
            bool ok = writer.WriteFileHeader(tag.c_str(), version);
            // WriteAnyValue is called before `&& ok`, so every value is still written after an
            // earlier failure, and the result is false if any write failed.
            for (const GxAnyValue& value : values)
                ok = gx::WriteAnyValue(writer, value) && ok;
            return ok;
        });
    return saved ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    // The listener is set for the whole run and removed before returning, so reader errors reach
    // stderr in every command.
    StderrListener listener;
    gx::SetDebugListener(&listener);
    const std::vector<std::string> args(argv + 1, argv + argc);
    int result = 2;
    // Help is recognised only as the sole argument.
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        result = Help();
    } else if (!args.empty() && args[0] == "dump") {
        std::vector<std::string> files;
        bool no_header = false;
        // --no-header may appear anywhere after "dump". Exactly one other argument must remain as
        // the file.
        for (size_t i = 1; i < args.size(); ++i) {
            if (args[i] == "--no-header")
                no_header = true;
            else
                files.push_back(args[i]);
        }
        result = files.size() == 1 ? Dump(files[0], !no_header) : Usage();
    } else if (args.size() == 3 && args[0] == "tobinary") {
        result = ToBinary(args[1], args[2]);
    } else {
        result = Usage();
    }
    gx::SetDebugListener(nullptr);
    return result;
}
