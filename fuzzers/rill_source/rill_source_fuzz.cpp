// Any bytes as a Rill source file, compiled as rillc compiles it; what compiles
// runs headless from MAIN for a bounded number of statements.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string_view>

#include "content_fuzz_support.h"
#include "rill_compiler.h"
#include "rill_runner.h"
#include "script/gx_rill_worker_ex.h"

namespace {

constexpr std::size_t kMaxSourceBytes = 1 << 16;
constexpr int kMaxSteps = 20000;

// The runner's built-ins, except vardump: it writes a file named by the script.
class SandboxBuiltins : public GxRillBuiltinBase {
public:
    explicit SandboxBuiltins(std::ostream& out) : m_Inner(out, false) {}
    bool Call(std::u16string_view name, GxS32 index, GxRillVariable& arguments,
              GxRillEvalWorker* worker, GxRillEvalFrame* frame, GxRillVariable& result) override {
        if (index == 17)
            return true;
        return m_Inner.Call(name, index, arguments, worker, frame, result);
    }

private:
    RillRunBuiltins m_Inner;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > kMaxSourceBytes)
        return 0;
    gxfuzz::QuietLog quiet;
    RillCompiler compiler;
    RillSourceFile source;
    source.path = "main.txt";
    source.scriptName = u"main.txt";
    source.text = gx::DecodeRillSource(std::string_view(reinterpret_cast<const char*>(data), size));
    compiler.AddSource(source);
    if (!compiler.Finish())
        return 0;
    GxRill& engine = compiler.GetModel();
    engine.InitializeExtern();
    std::ostringstream out;
    RillRunScenario scenario(out);
    GxRillWorkerEx worker(&engine, &scenario);
    worker.Initialize();
    SandboxBuiltins builtins(out);
    if (!worker.ClearAndJump(u"MAIN"))
        return 0;
    for (int step = 0; step < kMaxSteps && worker.Step(&builtins); ++step) {
        out.str({});
    }
    return 0;
}
