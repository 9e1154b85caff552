// A frame of 20 full-screen blended sprites and 200 glyph quads through the
// engine's drawers, beside the same quads drawn by a minimal raw-GL loop.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "graphics/gx_draw.h"
#include "graphics/gx_draw_state.h"
#include "graphics/gx_font_map.h"
#include "graphics/gx_graphics.h"
#include "graphics/gx_texture.h"
#include "graphics/gx_texture_text.h"

namespace {

// Each frame draws 20 sprites and 10 lines of 20 glyphs, which is 200 glyph quads.
constexpr int kSprites = 20;
constexpr int kLines = 10;
const char16_t kLine[] = u"吾輩は猫である。名前はまだ無い。どこで生れたか";  // 20 glyphs

struct Scene {
    GxTexture background;
    GxGDIFontMap atlas;
    bool ready = false;
};

// Built once and shared by both frame benchmarks, as in the other scene setups; the window and
// back buffer are 1024×768 with vsync off.
Scene& GetScene() {
    static Scene scene;
    if (!scene.ready) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        GxScreenSettings& settings = GxGraphics::GetSettings();
        settings.windowWidth = settings.backBufferWidth = 1024;
        settings.windowHeight = settings.backBufferHeight = 768;
        settings.vsyncInterval = 0;
        if (!GxGraphics::InitializeHidden())
            std::abort();
        scene.background.CreateTexture(u"bench", 1024, 768, D3DFMT_A8R8G8B8);
        scene.background.Fill(0x80407090u);
        scene.atlas.Setup(24, nullptr);
        // Each glyph of the line is requested once during setup, so any work a first request does
        // falls outside the timed frames.
        for (char16_t c : std::u16string_view(kLine, 20))
            scene.atlas.GetGlyph(c);
        scene.ready = true;
    }
    return scene;
}

// One pixel is read back so the timing waits for the GPU to finish the frame.
void Finish() {
    std::uint32_t pixel = 0;
    glReadPixels(0, 0, 1, 1, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, &pixel);
    benchmark::DoNotOptimize(pixel);
}

void BM_EngineFrame(benchmark::State& state) {
    Scene& scene = GetScene();
    for (auto _ : state) {
        GxGraphics::BeginScene();
        GxGraphics::Clear(D3DCLEAR_TARGET, 0xFF000000u);
        gx::ResetDrawStates();
        for (int i = 0; i < kSprites; ++i) {
            // Each sprite covers the full 1024×768 screen, so 20 of them blend the whole screen 20
            // times.
            gx::DrawSprite(&scene.background, 0, 0, GxFRect{0, 0, 1024, 768}, 0xFFFFFFFFu, 2);
        }
        for (int line = 0; line < kLines; ++line) {
            // The lines start at x = 20 with y = 40 + 30 × line, from 40 down to 310.
            gx::DrawFontMapText(&scene.atlas, std::u16string_view(kLine, 20), 20,
                                static_cast<float>(40 + line * 30), 1, 1, 0xFFFFFFFFu, 0, 2);
        }
        GxGraphics::EndScene();
        Finish();
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

// The same quads with the least GL a program can issue: one program, one buffer,
// one draw per quad, blending set once.
struct RawPipeline {
    GLuint program = 0, vao = 0, vbo = 0;
    // Holds the location of uSize, set to the back buffer size each frame.
    GLint viewport = -1;
};

RawPipeline& Raw() {
    static RawPipeline raw;
    if (raw.program)
        return raw;
    // The same vertex mapping as the tile pipeline, but the fragment shader samples the texture
    // with no colour factor.
    const char* vs = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aTexCoord;
uniform vec2 uSize;
out vec2 vTexCoord;
void main() { gl_Position = vec4(aPosition / uSize * 2.0 - 1.0, 0.0, 1.0); vTexCoord = aTexCoord; })";
    const char* fs = R"(#version 330 core
in vec2 vTexCoord;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vTexCoord); })";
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
    raw.viewport = glGetUniformLocation(raw.program, "uSize");
    glGenVertexArrays(1, &raw.vao);
    glGenBuffers(1, &raw.vbo);
    glBindVertexArray(raw.vao);
    glBindBuffer(GL_ARRAY_BUFFER, raw.vbo);
    glBufferData(GL_ARRAY_BUFFER, 16 * sizeof(float), nullptr, GL_STREAM_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float),
                          reinterpret_cast<void*>(2 * sizeof(float)));
    return raw;
}

// Uploads one quad of four x, y, u, v vertices, 64 bytes, in fan order around the rectangle, then
// draws it.
void RawQuad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1) {
    const float v[16] = {x0, y0, u0, v0, x0, y1, u0, v1, x1, y1, u1, v1, x1, y0, u1, v0};
    glBufferData(GL_ARRAY_BUFFER, sizeof(v), v, GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
}

void BM_RawGLFrame(benchmark::State& state) {
    Scene& scene = GetScene();
    RawPipeline& raw = Raw();
    // Glyph records are copied out before timing, so the loop only reads their texture, size and
    // coordinates.
    std::vector<GxFontMapGlyph> glyphs;
    for (char16_t c : std::u16string_view(kLine, 20))
        glyphs.push_back(scene.atlas.GetGlyph(c));
    GxGraphics::SetSwapChain(nullptr, nullptr);  // draws land in the engine's back buffer
    for (auto _ : state) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glUseProgram(raw.program);
        glUniform2f(raw.viewport, 1024, 768);
        glBindVertexArray(raw.vao);
        glBindBuffer(GL_ARRAY_BUFFER, raw.vbo);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glBindTexture(GL_TEXTURE_2D, scene.background.GetD3DTexture());
        for (int i = 0; i < kSprites; ++i)
            RawQuad(0, 0, 1024, 768, 0, 0, 1, 0.75f);
        for (int line = 0; line < kLines; ++line) {
            float x = 20;
            const float y = static_cast<float>(40 + line * 30);
            for (const GxFontMapGlyph& g : glyphs) {
                // The texture is rebound before every glyph quad, so each quad pays one bind, one
                // upload and one draw.
                glBindTexture(GL_TEXTURE_2D, g.texture->GetD3DTexture());
                RawQuad(x, y, x + static_cast<float>(g.width), y + static_cast<float>(g.height),
                        g.u0, g.v0, g.u1, g.v1);
                // The pen moves right by each glyph's width, so the second glyph starts at 20 plus
                // the first glyph's width.
                x += static_cast<float>(g.width);
            }
        }
        Finish();
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    // The engine's states are reapplied after the raw calls changed GL bindings outside it.
    GxGraphics::ReapplyStates();
}
BENCHMARK(BM_RawGLFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
