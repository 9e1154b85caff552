// Any bytes as a packed image set (no textures): reading must stay inside the data, allocate
// only what the data can back, and a set that reads must write back and read again the same.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "base/gx_bin_buffer.h"
#include "base/gx_log.h"
#include "base/gx_output_stream.h"
#include "content/gx_content_binary_writer.h"
#include "content/gx_content_text_writer.h"
#include "content_fuzz_support.h"
#include "nc/gx_nc_crammed_image_set.h"

namespace {

std::vector<std::uint8_t> WriteBinary(const GxNcCrammedImageSet& set) {
    GxMemoryOutputStream stream;
    GxContentBinaryWriter writer(&stream);
    if (!set.Write(writer, gx::ContentForm::Binary))
        __builtin_trap();
    return stream.TakeBytes();
}

void Touch(const GxNcCrammedImageSet& set) {
    for (const GxNcOriginImage& origin : set.GetOriginImages()) {
        if (set.FindOriginImage(origin.m_FileName) == nullptr)
            __builtin_trap();
        for (int i = -1; i <= origin.GetPatternCount(); ++i) {
            if (const GxNcPattern* frame = origin.GetPattern(i)) {
                frame->GetCrammedRect();
                frame->GetSize();
                if (frame->IsDrawable())  // no textures are ever loaded here
                    __builtin_trap();
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 0xFFFFFFFFu)
        return 0;
    gxfuzz::QuietLog quiet;
    // No log files: messages are neither written nor kept, so every input frees all it took
    // and the leak check stays cheap.
    static const bool kLogsOff = (gx::SetLogPaths(u"", u"", u""), true);
    (void)kLogsOff;
    GxBinBuffer buffer;
    buffer.Alloc(static_cast<std::uint32_t>(size));
    if (size > 0)
        std::memcpy(buffer.GetData(), data, size);
    GxNcCrammedImageSet set;
    if (!set.ReadFromBuffer(buffer)) {
        if (!set.GetOriginImages().empty() || !set.GetCrammedImages().empty())
            __builtin_trap();
        return 0;
    }
    Touch(set);

    // What was read writes back in the binary form and reads again to the same bytes.
    const std::vector<std::uint8_t> written = WriteBinary(set);
    GxBinBuffer again;
    again.Alloc(static_cast<std::uint32_t>(written.size()));
    std::memcpy(again.GetData(), written.data(), written.size());
    GxNcCrammedImageSet reread;
    if (!reread.ReadFromBuffer(again) || WriteBinary(reread) != written)
        __builtin_trap();

    // And the text form writes whatever was read.
    GxMemoryOutputStream text;
    GxContentTextWriter textWriter(&text);
    if (!set.Write(textWriter, gx::ContentForm::Text))
        __builtin_trap();
    return 0;
}
