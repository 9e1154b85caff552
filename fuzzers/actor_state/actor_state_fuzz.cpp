// Any bytes as the persisted form of an actor, in the binary form or (when the
// first byte is 'T') the text form; a state that reads is then run, completed
// and written again.
#include <cstddef>
#include <cstdint>

#include "content/gx_content_binary_reader.h"
#include "content/gx_content_text_reader.h"
#include "content_fuzz_support.h"
#include "task/gx_task_actor.h"

namespace {

struct CountingSink : GxOutputStream {
    std::size_t bytes = 0;
    bool Write(const void*, std::size_t size) override {
        bytes += size;
        return true;
    }
};

void Exercise(GxContentReaderBase& reader) {
    GxTaskActor actor(nullptr);
    if (!actor.Read(reader))
        return;
    for (GxS32 step : {0, 16, 250, 0, 100000})
        actor.UpdateActions(step);
    actor.AddFrameCounter();
    actor.UpdateActions(33);
    CountingSink sink;
    GxContentBinaryWriter writer(&sink);
    actor.Write(writer);
    actor.CompleteActions();
    actor.Write(writer);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    gxfuzz::QuietLog quiet;
    const auto length = static_cast<std::uint32_t>(size);
    if (size > 0 && data[0] == 'T') {
        GxContentTextReader reader(data + 1, length - 1);
        Exercise(reader);
    } else {
        GxContentBinaryReader reader(data, length);
        Exercise(reader);
    }
    return 0;
}
