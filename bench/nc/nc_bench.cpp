// A motion of 50 picture layers, ten of which play a nested motion of four
// layers, evaluated and drawn per frame; beside it the same quads drawn from
// vertices computed once.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "graphics/gx_draw.h"
#include "graphics/gx_draw_state.h"
#include "graphics/gx_graphics.h"
#include "graphics/gx_texture.h"
#include "nc/gx_nc_crammed_image_set.h"
#include "nc/gx_nc_motion_snapshot.h"
#include "nc/gx_nc_project.h"

namespace {

// With a nested motion every 5th layer, indices 0, 5, …, 45 make 10 nested layers, each playing
// kNestedLayers layers.
constexpr int kLayers = 50;
constexpr int kNestedEvery = 5;
constexpr int kNestedLayers = 4;

// The picture set points at the texture, and motion points into project's motion group, so all
// four members must live together; GetScene never frees them.
struct Scene {
    GxTexture texture;
    GxNcCrammedImageSet set;
    GxNcProject project;
    const GxNcMotion* motion = nullptr;
};

// A key with time, value and interpolation mode; the mode defaults to 1, and callers pass 2 or 3
// for the first key of some tracks.
template <class Key, class Value>
Key MakeKey(GxS32 time, const Value& value, GxU32 mode = 1) {
    Key key;
    key.m_Time = time;
    key.m_Value = value;
    key.m_InterMode = mode;
    return key;
}

// Layers sit on a grid of 10 columns. Index 13 gives x = 3 * 90 + 40 = 310 and y = 1 * 130 + 60 =
// 190. Over times 0 to 60 the layer moves by (30, 20), turns from 0 to 90 and fades from alpha 1
// to 0.5. The centre (32, 32) is the middle of the 64 x 64 picture.
GxNcLayer MovingLayer(int index, const GxNcOriginImage* picture) {
    GxNcLayer layer;
    layer.m_BlendMode = 2;
    GxNcPictureKey key;
    key.m_Picture = picture;
    layer.m_PictureKeys.push_back(key);
    const float x = static_cast<float>(index % 10) * 90 + 40,
                y = static_cast<float>(index / 10) * 130 + 60;
    layer.m_Vector4Keys[kNcTrackPosition] = {
        MakeKey<GxNcVector4Key>(0, GxVector4{x, y, 0, 0}, 2),
        MakeKey<GxNcVector4Key>(60, GxVector4{x + 30, y + 20, 0, 0})};
    layer.m_Vector4Keys[kNcTrackScale] = {MakeKey<GxNcVector4Key>(0, GxVector4{1, 1, 1, 1})};
    layer.m_Vector4Keys[kNcTrackRotation] = {MakeKey<GxNcVector4Key>(0, GxVector4{0, 0, 0, 0}, 3),
                                             MakeKey<GxNcVector4Key>(60, GxVector4{0, 0, 90, 0})};
    layer.m_Vector4Keys[kNcTrackCenter] = {MakeKey<GxNcVector4Key>(0, GxVector4{32, 32, 0, 0})};
    layer.m_ScaleXYKeys = {MakeKey<GxNcVector2Key>(0, GxVector2{1, 1})};
    layer.m_AlphaKeys = {MakeKey<GxNcAlphaKey>(0, 1.0f), MakeKey<GxNcAlphaKey>(60, 0.5f)};
    layer.m_VisibleKeys = {MakeKey<GxNcIntegerKey>(0, GxU32{1})};
    GxNcColorKey white;
    white.m_Value.fill({1, 1, 1, 1});
    layer.m_ColorKeys[0] = {white};
    return layer;
}

// The group holds motions by unique_ptr, so the returned reference stays valid when later motions
// are added. Each layer node is chained after the previous one, and the first is inserted at the
// top, so tree order equals layer index order.
GxNcMotion& AddMotion(GxNcMotionGroup& group, int layers, const GxNcOriginImage* picture) {
    group.m_MotionList.push_back(std::make_unique<GxNcMotion>());
    GxNcMotion& motion = *group.m_MotionList.back();
    motion.m_TotalDuration = motion.m_EndTime = 60;
    GxSimpleNode* last = nullptr;
    for (int i = 0; i < layers; ++i) {
        motion.m_LayerList.push_back(MovingLayer(i, picture));
        auto* node = new GxNcLayerNode;
        node->m_LayerIndex = i;
        last = last ? motion.m_LayerTree.InsertAfter(last, node, GxSimpleTree::kDropOld)
                    : motion.m_LayerTree.InsertTop(node, GxSimpleTree::kDropOld);
    }
    return motion;
}

// The scene and the graphics device are built on first call and shared by all three benchmarks,
// never torn down. A missing device aborts, because no benchmark can run without it.
Scene& GetScene() {
    // Made once and kept for the whole run, with the device.
    static Scene* scene = nullptr;
    if (scene)
        return *scene;
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    GxScreenSettings& settings = GxGraphics::GetSettings();
    settings.windowWidth = settings.backBufferWidth = 1024;
    settings.windowHeight = settings.backBufferHeight = 768;
    settings.vsyncInterval = 0;
    if (!GxGraphics::InitializeHidden())
        std::abort();
    scene = new Scene;
    scene->texture.CreateTexture(u"nc bench", 64, 64, D3DFMT_A8R8G8B8);
    scene->texture.Fill(0xC0FFA040u);
    scene->set.EditCrammedImages().push_back({u"bench.png", 64, 64, 1, 0, &scene->texture});
    GxNcOriginImage& picture = scene->set.EditOriginImages().emplace_back();
    picture.m_FileName = u"bench.png";
    GxNcPattern& frame = picture.m_PatternArray.emplace_back();
    frame.m_Width = frame.m_Height = frame.m_CrammedWidth = frame.m_CrammedHeight = 64;
    frame.m_CrammedImageIndex = 0;
    // Runs once both the crammed image and the pattern that refers to it by index 0 are in the
    // set.
    scene->set.LinkPatterns();

    scene->project.m_MotionGroupList.push_back(std::make_unique<GxNcMotionGroup>());
    GxNcMotionGroup& group = *scene->project.m_MotionGroupList.back();
    // The inner motion is added first; the reference survives adding the outer one because motions
    // are held by pointer.
    const GxNcMotion& inner = AddMotion(group, kNestedLayers, &picture);
    GxNcMotion& outer = AddMotion(group, kLayers, &picture);
    // The 10 layers at indices 0, 5, …, 45 swap their picture for the inner motion with loop mode
    // 1.
    for (int i = 0; i < kLayers; i += kNestedEvery) {
        GxNcPictureKey& key = outer.m_LayerList[static_cast<size_t>(i)].m_PictureKeys[0];
        key.m_Picture = nullptr;
        key.m_Motion = &inner;
        key.m_LoopMode = 1;
    }
    scene->motion = &outer;
    return *scene;
}

// Runs after the timed loop: reading the back buffer depends on the drawing queued in the loop,
// and DoNotOptimize keeps the read from being dropped.
void Finish() {
    std::vector<std::uint32_t> pixels;
    GxGraphics::ReadBackBuffer(pixels);
    benchmark::DoNotOptimize(pixels.data());
}

void BM_EvaluateAndDrawMotion(benchmark::State& state) {
    Scene& scene = GetScene();
    GxNcMotionSnapShotEx snapshot;
    GxS32 time = 0;
    for (auto _ : state) {
        GxGraphics::BeginScene();
        GxGraphics::Clear(D3DCLEAR_TARGET, 0xFF000000u);
        gx::ResetDrawStates();
        // time++ % 60 walks through 0..59, so successive iterations evaluate different points of
        // the 60-long motion.
        snapshot.Evaluate(&scene.project, scene.motion, time++ % 60, GxMatrix{}, GxFColor{},
                          nullptr);
        snapshot.Draw();
        GxGraphics::EndScene();
    }
    Finish();
}
BENCHMARK(BM_EvaluateAndDrawMotion)->Unit(benchmark::kMicrosecond);

void BM_EvaluateMotionOnly(benchmark::State& state) {
    Scene& scene = GetScene();
    GxNcMotionSnapShotEx snapshot;
    GxS32 time = 0;
    for (auto _ : state) {
        snapshot.Evaluate(&scene.project, scene.motion, time++ % 60, GxMatrix{}, GxFColor{},
                          nullptr);
        benchmark::DoNotOptimize(snapshot.m_Layers.data());
    }
}
BENCHMARK(BM_EvaluateMotionOnly)->Unit(benchmark::kMicrosecond);

// Five points, texture coordinates and colours per quad, the shape gx::DrawQuad5 takes.
struct Quad {
    GxVector2 points[5];
    GxVector2 uvs[5];
    std::uint32_t colors[5];
};

// Flattens the snapshot tree: a layer with an active nested motion contributes the quads of its
// nested snapshot instead of its own, and layers without a quad are skipped. If every layer has a
// quad, this gives 40 plain plus 10 * 4 nested, or 80.
void CollectQuads(const GxNcMotionSnapShotEx& snapshot, std::vector<Quad>& quads) {
    for (const GxNcLayerSnapShotEx& layer : snapshot.m_Layers) {
        if (layer.m_NestedActive) {
            CollectQuads(*layer.m_Nested, quads);
            continue;
        }
        if (!layer.m_HasQuad)
            continue;
        Quad quad;
        for (int i = 0; i < 5; ++i) {
            quad.points[i] = {layer.m_Positions[i].x, layer.m_Positions[i].y};
            quad.uvs[i] = layer.m_TexCoords[i];
            quad.colors[i] = layer.m_DiffuseColors[i];
        }
        quads.push_back(quad);
    }
}

// Evaluated once at time 30, then the same quads are drawn on every iteration, so the gap to
// BM_EvaluateAndDrawMotion is the evaluation and the per-layer draw path.
void BM_DrawPrecomputedQuads(benchmark::State& state) {
    Scene& scene = GetScene();
    GxNcMotionSnapShotEx snapshot;
    snapshot.Evaluate(&scene.project, scene.motion, 30, GxMatrix{}, GxFColor{}, nullptr);
    std::vector<Quad> quads;
    CollectQuads(snapshot, quads);
    for (auto _ : state) {
        GxGraphics::BeginScene();
        GxGraphics::Clear(D3DCLEAR_TARGET, 0xFF000000u);
        gx::ResetDrawStates();
        for (const Quad& quad : quads)
            gx::DrawQuad5(&scene.texture, quad.points, quad.uvs, quad.colors, nullptr, 0, 0, 2);
        GxGraphics::EndScene();
    }
    state.counters["quads"] = static_cast<double>(quads.size());
    Finish();
}
BENCHMARK(BM_DrawPrecomputedQuads)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
