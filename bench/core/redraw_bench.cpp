// What the demo game costs at rest: CPU while a screen waits for a click, beside the same
// screen drawn every frame as while a transition runs; the time from start-up to the first
// title frame; the peak memory once the title is up. Headless, on the production services,
// from a copy of the built demo game.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

#include "adv/gx_seq_avg_main.h"
#include "core/gx_core.h"
#include "file/gx_file.h"
#include "platform/gx_platform.h"
#include "sound/gx_sound_manager.h"
#include "task/gx_task_manage.h"
#include "ui/gx_task_ui_base.h"
#include "ui/gx_task_ui_message_window.h"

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

// A copy of the built demo game, made the current directory, with its own runtime and home
// folders so the saves stay inside it.
class DemoGame {
public:
    DemoGame() : m_Folder(fs::temp_directory_path() / ("gxbench-" + std::to_string(getpid()))) {
        fs::remove_all(m_Folder);
        fs::create_directories(m_Folder / "home");
        fs::copy(GX_DEMO_GAME_DIR, m_Folder / "game", fs::copy_options::recursive);
        setenv("XDG_RUNTIME_DIR", m_Folder.c_str(), 1);
        setenv("HOME", (m_Folder / "home").c_str(), 1);
        m_Original = fs::current_path();
        fs::current_path(m_Folder / "game");
    }
    ~DemoGame() {
        fs::current_path(m_Original);
        fs::remove_all(m_Folder);
    }

private:
    fs::path m_Folder;
    fs::path m_Original;
};

// Opens the game's archive and starts the engine on it, as gxadv does.
std::unique_ptr<GxCore> StartDemo(const std::u16string& label) {
    gx::SetFileCacheCapacity(kDefaultFileCacheCapacity);
    gx::SetFileCacheFileLimit(kDefaultFileCacheFileLimit);
    if (!gx::OpenPackFile(u"system.gxp"))
        return nullptr;
    auto core = std::make_unique<GxCore>(gx::MakeProductionServices());
    gx::SetCore(core.get());
    if (!label.empty())
        core->SetStartLabel(label);
    if (!core->Startup())
        return nullptr;
    return core;
}

void StopDemo(std::unique_ptr<GxCore>& core) {
    if (core)
        core->Shutdown();
    core.reset();
    gx::SetCore(nullptr);
    gx::CloseAllPackFiles();
    gx::ShutdownPlatform();
}

bool IsCurrent(GxCore& core, const char16_t* name) {
    const GxTaskBase* current = core.GetTaskManage()->GetCurrentSequence();
    return current && current->GetTaskName() == name;
}

// Runs passes until `done` holds after a presented frame; false after `limit` of wall time.
bool RunUntil(GxCore& core, const std::function<bool()>& done, std::chrono::seconds limit) {
    const auto start = Clock::now();
    while (Clock::now() - start < limit) {
        const GxS64 frames = core.GetFramesRun();
        core.RunPass();
        if (core.GetFramesRun() > frames && done())
            return true;
    }
    return false;
}

// The title, reached with the opening movie skipped as a click would.
bool ReachTitle(GxCore& core) {
    return RunUntil(
        core,
        [&] {
            GxTaskManage& tasks = *core.GetTaskManage();
            if (IsCurrent(core, u"SeqOpening") && !tasks.IsChangePending())
                tasks.ChangeSequence(tasks.FindTask(u"SeqTitle"), 0);
            return IsCurrent(core, u"SeqTitle") && tasks.IsMainStarted() &&
                   !tasks.IsChangePending();
        },
        std::chrono::seconds(60));
}

// The first line of the harbour scene written out to its click wait.
bool ReachClickWait(GxCore& core) {
    return RunUntil(
        core,
        [&] {
            const SeqAvgMain* scenario = core.GetScenarioSequence();
            return IsCurrent(core, u"SeqAvgMain") && scenario &&
                   scenario->GetMessageWindow()->IsClickWaiting();
        },
        std::chrono::seconds(60));
}

// kClickWaitSilent: the still click wait with its music and ambient stopped, so what is left
// is the engine's own rest: the scene's music and waves otherwise cost their decoding and mixing.
enum Scene { kTitle, kClickWait, kClickWaitIconStill, kClickWaitSilent };

// Range 0: the scene; range 1: 0 redraw on change, 1 drawn every frame (what a transition
// costs on the same screen).
void BM_WaitingForAClick(benchmark::State& state) {
    const auto scene = static_cast<Scene>(state.range(0));
    const bool everyFrame = state.range(1) != 0;
    DemoGame game;
    if (!gx::InitPlatform(true)) {
        state.SkipWithError("no video system");
        return;
    }
    std::unique_ptr<GxCore> core = StartDemo(scene == kTitle ? u"" : u"HARBOUR");
    const bool reached = core && (scene == kTitle ? ReachTitle(*core) : ReachClickWait(*core));
    if (!reached) {
        state.SkipWithError("the scene was not reached");
    } else {
        if (scene == kClickWaitIconStill || scene == kClickWaitSilent) {
            if (GxTaskUIBase* icon =
                    core->GetScenarioSequence()->FindMessageWindowWidget(u"icon_wait"))
                icon->SetAnimeSpeed(0);
        }
        if (scene == kClickWaitSilent) {
            for (GxU32 channel = 0; gx::StopStreamNow(channel); ++channel) {
            }
            gx::StopAllOneShots();
        }
        core->SetRedrawOnChange(!everyFrame);
        core->RequestRedraw();
        // The frame asked for above, and the settling after the changes, stay out of the figures.
        const auto settleStart = Clock::now();
        while (Clock::now() - settleStart < std::chrono::milliseconds(500))
            core->RunPass();
        double cpuTotal = 0;
        double wallTotal = 0;
        GxS64 frames = 0;
        for (auto _ : state) {
            const double cpuStart = CpuSeconds();
            const GxS64 framesStart = core->GetFramesRun();
            const auto wallStart = Clock::now();
            while (Clock::now() - wallStart < std::chrono::seconds(3))
                core->RunPass();
            const double wall = std::chrono::duration<double>(Clock::now() - wallStart).count();
            state.SetIterationTime(wall);
            cpuTotal += CpuSeconds() - cpuStart;
            wallTotal += wall;
            frames += core->GetFramesRun() - framesStart;
        }
        state.counters["cpu_percent_of_core"] = 100.0 * cpuTotal / wallTotal;
        state.counters["frames_per_second"] = static_cast<double>(frames) / wallTotal;
    }
    StopDemo(core);
}
BENCHMARK(BM_WaitingForAClick)
    ->ArgsProduct({{kTitle, kClickWait, kClickWaitIconStill, kClickWaitSilent}, {0, 1}})
    ->Iterations(2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_StartToFirstTitleFrame(benchmark::State& state) {
    DemoGame game;
    double peak = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        if (!gx::InitPlatform(true)) {
            state.SkipWithError("no video system");
            return;
        }
        std::unique_ptr<GxCore> core = StartDemo(u"");
        const bool reached = core && ReachTitle(*core);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        peak = PeakMegabytes();
        StopDemo(core);
        if (!reached) {
            state.SkipWithError("the title was not reached");
            return;
        }
    }
    state.counters["peak_rss_mb"] = peak;
}
BENCHMARK(BM_StartToFirstTitleFrame)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
