// A scenario frame drawn through layers (a background cross-fading to another and
// three character stands), beside the same tile quads drawn by a minimal raw-GL
// loop; and the action update of 1,000 actors.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "adv/gx_task_layer.h"
#include "base/gx_path.h"
#include "base/gx_string.h"
#include "graphics/gx_draw_state.h"
#include "graphics/gx_graphics.h"
#include "graphics/gx_texture.h"
#include "graphics/gx_texture_flex.h"
#include "platform/gx_environment.h"
#include "platform/gx_file_system.h"

namespace {

constexpr GxS64 kFrameMicroseconds = 16667;

// Writes a filled picture as PNG (through the engine's own writer).
std::u16string MakePicture(const std::u16string& folder, const char16_t* name, int width,
                           int height, std::uint32_t color) {
    const std::u16string path = gx::JoinPath(folder, name);
    GxTexture texture;
    if (!texture.CreateTexture(name, width, height, D3DFMT_A8R8G8B8))
        std::abort();
    texture.Fill(0);
    texture.FillRect(GxRect{0, 0, width, height}, color);
    if (!texture.SaveToFile(path))
        std::abort();
    return path;
}

struct Scene {
    std::unique_ptr<GxTaskLayer> background;
    std::vector<std::unique_ptr<GxTaskLayer>> stands;
    bool ready = false;
};

Scene& GetScene() {
    // Built once per process on the first call and shared by both scene benchmarks, so the setup
    // cost falls before their timed loops; `ready` turns later calls into a plain return.
    static Scene scene;
    if (scene.ready)
        return scene;
    // The zero last argument keeps any SDL_VIDEODRIVER already set in the environment, and it has
    // to be set before InitializeHidden creates the hidden window.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    GxScreenSettings& settings = GxGraphics::GetSettings();
    settings.windowWidth = settings.backBufferWidth = 1024;
    settings.windowHeight = settings.backBufferHeight = 768;
    settings.vsyncInterval = 0;
    if (!GxGraphics::InitializeHidden())
        std::abort();
    // An unset or empty TMPDIR falls back to /tmp, giving /tmp/gx-adv-bench as the picture folder.
    const std::optional<std::string> temp = gx::GetEnvironmentVariable("TMPDIR");
    const std::u16string folder =
        gx::JoinPath(temp && !temp->empty() ? gx::Utf8ToUtf16(*temp) : u"/tmp", u"gx-adv-bench");
    gx::MakeFolders(gx::ToNativePath(folder));
    // The three pictures are written to disk and then loaded back by path, so the layers draw
    // textures decoded from real files.
    const std::u16string day = MakePicture(folder, u"day.png", 1024, 768, 0xFF6080C0u);
    const std::u16string night = MakePicture(folder, u"night.png", 1024, 768, 0xFF102040u);
    const std::u16string stand = MakePicture(folder, u"stand.png", 400, 700, 0xC0E0A080u);

    scene.background = std::make_unique<GxTaskLayer>(nullptr);
    // The day picture loads first and the night picture second, which is why the raw benchmark
    // later finds day as the previous content and night as the current content.
    scene.background->LoadPicture(day, 0);
    // A cross-fade that stays half-way for the whole run.
    scene.background->LoadPicture(night, 2000000000);
    scene.background->Update(0, 1000000000LL * 1000);
    for (int i = 0; i < 3; ++i) {
        auto layer = std::make_unique<GxTaskLayer>(nullptr);
        if (!layer->LoadPicture(stand, 0))
            std::abort();
        // The stands sit at x = 40, 340 and 640 with y = 68, so their 400-pixel widths end at 440,
        // 740 and 1040, and their 700-pixel heights reach 768.
        layer->SetPos(static_cast<float>(40 + i * 300), 68);
        scene.stands.push_back(std::move(layer));
    }
    scene.ready = true;
    return scene;
}

// Reading one pixel back cannot return until the queued drawing has reached the frame buffer, so
// each timed iteration includes the GPU's work and not just the command submission.
void Finish() {
    std::uint32_t pixel = 0;
    glReadPixels(0, 0, 1, 1, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, &pixel);
    benchmark::DoNotOptimize(pixel);
}

// Each iteration is one full engine frame: clear, then the background and the three stands each
// updated by one 60 fps step and rendered, then a forced finish.
void BM_LayerSceneFrame(benchmark::State& state) {
    Scene& scene = GetScene();
    for (auto _ : state) {
        GxGraphics::BeginScene();
        GxGraphics::Clear(D3DCLEAR_TARGET, 0xFF000000u);
        gx::ResetDrawStates();
        // 16667 microseconds is 1,000,000 / 60 rounded, so each iteration advances animation by
        // one frame's worth of time.
        scene.background->Update(0, kFrameMicroseconds);
        scene.background->Render(0, GxTaskLayer::kRenderListIndex);
        for (auto& stand : scene.stands) {
            stand->Update(0, kFrameMicroseconds);
            stand->Render(0, GxTaskLayer::kRenderListIndex);
        }
        GxGraphics::EndScene();
        Finish();
    }
    // A rate counter divides the iteration count by the measured time, so 600 frames over 3
    // seconds would report 200 fps.
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
// MinTime(3.0) with real time keeps the benchmark running at least three wall-clock seconds, since
// GPU waits barely register as CPU time.
BENCHMARK(BM_LayerSceneFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

// The least GL a program can issue for the same tiles: one program, one buffer,
// one draw per tile quad, blending set once, a colour uniform for the fade.
struct RawPipeline {
    // A zero program means the pipeline is not built yet, and Raw uses this to decide whether to
    // build it.
    GLuint program = 0, vao = 0, vbo = 0;
    // Locations stay -1 until Raw looks them up after linking.
    GLint size = -1, color = -1;
};

RawPipeline& Raw() {
    static RawPipeline raw;
    if (raw.program)
        return raw;
    // The vertex shader maps pixel coordinates to clip space: with uSize 1024×768, x = 512 gives
    // 512 / 1024 × 2 − 1 = 0 and y = 0 gives −1, the bottom edge in GL.
    const char* vs = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aTexCoord;
uniform vec2 uSize;
out vec2 vTexCoord;
void main() { gl_Position = vec4(aPosition / uSize * 2.0 - 1.0, 0.0, 1.0); vTexCoord = aTexCoord; })";
    const char* fs = R"(#version 330 core
in vec2 vTexCoord;
uniform sampler2D uTexture;
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vTexCoord) * uColor; })";
    const auto compile = [](GLenum kind, const char* source) {
        GLuint shader = glCreateShader(kind);
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        return shader;
    };
    raw.program = glCreateProgram();
    glAttachShader(raw.program, compile(GL_VERTEX_SHADER, vs));
    glAttachShader(raw.program, compile(GL_FRAGMENT_SHADER, fs));
    glLinkProgram(raw.program);
    raw.size = glGetUniformLocation(raw.program, "uSize");
    raw.color = glGetUniformLocation(raw.program, "uColor");
    glGenVertexArrays(1, &raw.vao);
    glGenBuffers(1, &raw.vbo);
    glBindVertexArray(raw.vao);
    glBindBuffer(GL_ARRAY_BUFFER, raw.vbo);
    // Space for one quad: four vertices of x, y, u, v, which matches the 4-float stride and the
    // texture coordinate offset of 2 floats set below.
    glBufferData(GL_ARRAY_BUFFER, 16 * sizeof(float), nullptr, GL_STREAM_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float),
                          reinterpret_cast<void*>(2 * sizeof(float)));
    return raw;
}

// Draws each tile of the flex texture as its own quad, with one bind, one upload and one draw per
// tile. It sets only the colour uniform and buffer data, so the caller must already have bound the
// program, vertex array and buffer.
void RawTiles(const GxTextureFlex* texture, float x, float y, float alpha) {
    if (!texture)
        return;
    const RawPipeline& raw = Raw();
    // The alpha goes into uColor, and the fragment shader multiplies it into every texel of this
    // texture's tiles.
    glUniform4f(raw.color, 1, 1, 1, alpha);
    const auto tile = static_cast<float>(GxTextureFlex::kTileSize);
    for (std::uint32_t r = 0; r < texture->GetRows(); ++r) {
        for (std::uint32_t c = 0; c < texture->GetColumns(); ++c) {
            glBindTexture(GL_TEXTURE_2D, texture->GetTile(c, r)->GetD3DTexture());
            // Tile (column 2, row 1) has its corner at (x + 2 × tile, y + 1 × tile).
            const float x0 = x + static_cast<float>(c) * tile;
            const float y0 = y + static_cast<float>(r) * tile;
            // The corners run (x0,y0), (x0,y0+tile), (x0+tile,y0+tile), (x0+tile,y0), so a
            // four-vertex triangle fan covers the square, and the 0 to 1 texture coordinates map
            // the whole tile texture onto it.
            const float v[16] = {x0,        y0,        0, 0, x0,        y0 + tile, 0, 1,
                                 x0 + tile, y0 + tile, 1, 1, x0 + tile, y0,        1, 0};
            glBufferData(GL_ARRAY_BUFFER, sizeof(v), v, GL_STREAM_DRAW);
            glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
        }
    }
}

void BM_RawGLSceneFrame(benchmark::State& state) {
    Scene& scene = GetScene();
    RawPipeline& raw = Raw();
    GxGraphics::SetSwapChain(nullptr, nullptr);  // draws land in the engine's back buffer
    // After the two LoadPicture calls in GetScene, the previous content holds the day picture and
    // the current content holds the night picture.
    const GxTextureFlex* day = scene.background->GetPreviousContent().GetFlexTexture();
    const GxTextureFlex* night = scene.background->GetCurrentContent().GetFlexTexture();
    for (auto _ : state) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        // All pipeline state is set once per frame before RawTiles, which relies on it being
        // bound.
        glUseProgram(raw.program);
        glUniform2f(raw.size, 1024, 768);
        glBindVertexArray(raw.vao);
        glBindBuffer(GL_ARRAY_BUFFER, raw.vbo);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        RawTiles(day, 0, 0, 0.818f);
        RawTiles(night, 0, 0, 0.818f);
        for (const auto& stand : scene.stands) {
            // The stand's x and y become the origin of its tile grid, the same positions given by
            // SetPos in GetScene.
            const GxVector4 at = stand->GetPosition();
            RawTiles(stand->GetCurrentContent().GetFlexTexture(), at.x, at.y, 1);
        }
        Finish();
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    // The raw loop changed the program, vertex array, buffer, blending and texture bindings
    // outside the engine, so the engine's states are reapplied before anything else draws through
    // it.
    GxGraphics::ReapplyStates();
}
BENCHMARK(BM_RawGLSceneFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

// 1,000 actors, each with a move, a fade and a wait queued on list 0 and a
// relative move on list 1, advanced one 60 fps frame per iteration; a queue that
// runs dry is filled again.
void Refill(GxTaskActor& actor, int i) {
    // The target depends only on the index: actor 800 moves to (800 % 1024, 800 % 768) = (800, 32)
    // over 500 with ease-out.
    actor.AddMove({static_cast<float>(i % 1024), static_cast<float>(i % 768), 0, 0}, 500,
                  GX_INTER_EASE_OUT);
    actor.AddFadeOut(300);
    actor.AddWait(0, 100);
    actor.AddFadeIn(300);
    actor.AddMoveBy({4, 0, 0, 0});
}

void BM_ActorUpdate1000(benchmark::State& state) {
    std::vector<std::unique_ptr<GxTaskActor>> actors;
    for (int i = 0; i < 1000; ++i) {
        actors.push_back(std::make_unique<GxTaskActor>(nullptr));
        Refill(*actors.back(), i);
    }
    for (auto _ : state) {
        for (size_t i = 0; i < actors.size(); ++i) {
            GxTaskActor& actor = *actors[i];
            // A false return refills the actor with its own index, so a refilled actor is sent to
            // the same target again.
            if (!actor.UpdateActions(16))
                Refill(actor, static_cast<int>(i));
        }
        // Passing one actor's position out keeps the compiler from treating the whole update loop
        // as unused work.
        benchmark::DoNotOptimize(actors.front()->GetPosition());
    }
    // 1,000 items per iteration make the items-per-second figure a count of actor updates.
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_ActorUpdate1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
