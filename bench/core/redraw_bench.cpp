// What a game at rest costs: CPU while a screen waits for a click with nothing moving, beside
// the same screen while a sequence transition runs; the time from start-up to the first
// presented frame; the peak memory once that frame is up. Headless, on the production
// services with placeholder screens (the plain sequences rest while nothing moves).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "core/gx_core.h"
#include "core/services/gx_placeholder_front_end_service.h"
#include "platform/gx_platform.h"
#include "task/gx_task_manage.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// A game folder with only its configuration, made the current directory.
class BenchGame {
public:
    BenchGame() : m_Folder(fs::temp_directory_path() / ("gxbench-" + std::to_string(getpid()))) {
        fs::create_directories(m_Folder / "system");
        std::ofstream(m_Folder / "system/sysconf.ini")
            << "APP_TITLE=Bench\nAPP_SAVEDIR=SAVE\nSAVE_TO_MYDOCUMENTS=0\n";
        setenv("XDG_RUNTIME_DIR", m_Folder.c_str(), 1);
        m_Original = fs::current_path();
        fs::current_path(m_Folder);
    }
    ~BenchGame() {
        fs::current_path(m_Original);
        fs::remove_all(m_Folder);
    }

private:
    fs::path m_Folder;
    fs::path m_Original;
};

std::unique_ptr<GxCore> StartCore() {
    GxCoreServiceSet services = gx::MakeProductionServices();
    services.frontEnd = std::make_unique<GxPlaceholderFrontEndService>();
    auto core = std::make_unique<GxCore>(std::move(services));
    if (!core->Startup())
        return nullptr;
    return core;
}

// Range 0: at rest; 1: a sequence transition runs the whole time.
void BM_WaitingForAClick(benchmark::State& state) {
    const bool transition = state.range(0) != 0;
    BenchGame game;
    if (!gx::InitPlatform(true)) {
        state.SkipWithError("no video system");
        return;
    }
    std::unique_ptr<GxCore> core = StartCore();
    if (!core) {
        state.SkipWithError("start-up failed");
        gx::ShutdownPlatform();
        return;
    }
    core->RunPass();  // SeqBoot becomes current
    GxTaskManage& tasks = *core->GetTaskManage();
    if (transition) {
        tasks.SetTransitionTime(1'000'000);
        tasks.ChangeSequence(tasks.FindTask(u"SeqTitle"), 0);
    }
    double cpuTotal = 0;
    double wallTotal = 0;
    for (auto _ : state) {
        const double cpuStart = CpuSeconds();
        const auto wallStart = Clock::now();
        while (Clock::now() - wallStart < std::chrono::seconds(2))
            core->RunPass();
        const double wall = std::chrono::duration<double>(Clock::now() - wallStart).count();
        state.SetIterationTime(wall);
        cpuTotal += CpuSeconds() - cpuStart;
        wallTotal += wall;
    }
    state.counters["cpu_percent_of_core"] = 100.0 * cpuTotal / wallTotal;
    core->Shutdown();
    core.reset();
    gx::ShutdownPlatform();
}
BENCHMARK(BM_WaitingForAClick)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_StartToFirstFrame(benchmark::State& state) {
    BenchGame game;
    double peak = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        if (!gx::InitPlatform(true)) {
            state.SkipWithError("no video system");
            return;
        }
        std::unique_ptr<GxCore> core = StartCore();
        if (!core) {
            state.SkipWithError("start-up failed");
            gx::ShutdownPlatform();
            return;
        }
        core->RunPass();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        peak = PeakMegabytes();
        core->Shutdown();
        core.reset();
        gx::ShutdownPlatform();
    }
    state.counters["peak_rss_mb"] = peak;
}
BENCHMARK(BM_StartToFirstFrame)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
