/*
 * Keeps one process-wide DrawState, created on first use, that records the draw settings the
 * getters must return. These are the per-stage blend modes, the texture filter, lighting, ambient
 * and fog colours, the fog range and a light table. Setters write the cache and the device state
 * through GxGraphics. The z, alpha-test, cull and fill setters write through without caching.
 * InitializeDrawStates sets the whole baseline and leaves blend mode 2 stored in every stage,
 * which is what a later SetBlendMode with mode 0 resolves to.
 */
#include "graphics/gx_draw_state.h"

#include <cmath>

#include "graphics/gx_gl_device.h"
#include "graphics/gx_graphics.h"
#include "graphics/gx_texture.h"

namespace {

// For the directional light the vector is a normalised direction; for a point light it is a
// position, with range used alongside it.
struct Light {
    bool directional = false;
    bool enabled = false;
    GxFColor color;
    GxVector3 vector;
    float range = 0;
};

// lights[0] is the directional light, and lights[1] to lights[4] are point lights 0 to 3.
// pointLightCount decides which of those are enabled.
struct DrawState {
    int blendModes[GxGraphics::kStageCount] = {};
    std::uint32_t textureFilter = D3DTEXF_POINT;
    bool lighting = false;
    GxFColor ambient, secondColor, fogColor;
    float fogStart = 0, fogEnd = 0;
    int pointLightCount = 0;
    Light lights[5];
};

// A function-local static, so the state exists from the first call onward without depending on the
// order in which statics are initialised.
DrawState& Draw() {
    static DrawState state;
    return state;
}

// Each channel is scaled by 255, clamped to 0 to 255 and truncated, then packed as alpha, red,
// green, blue from the high byte down. For example, 0.3 becomes 76.5 and then 76 (0x4C).
std::uint32_t PackColor(const GxFColor& c) {
    const auto channel = [](float v) {
        const float scaled = v * 255.0f;
        return static_cast<std::uint32_t>(scaled < 0 ? 0 : scaled > 255 ? 255 : scaled);
    };
    return channel(c.a) << 24 | channel(c.r) << 16 | channel(c.g) << 8 | channel(c.b);
}

struct BlendRow {
    bool blending;
    std::uint32_t textureOp;
    std::uint32_t blendOp;
    std::uint32_t source;
    std::uint32_t destination;
};

// Mode 1 turns blending off. Mode 3 adds source × source alpha to the destination, and mode 4 does
// the same with the texture colour doubled. Mode 5 subtracts source × alpha from the destination.
// Mode 6 multiplies the destination by the source colour. Mode 9 subtracts source from destination
// at full weight. Modes 2, 0 and any other value fall to the default alpha blend.
BlendRow RowFor(int mode) {
    switch (mode) {
        case 1:
            return {false, D3DTOP_MODULATE, D3DBLENDOP_ADD, D3DBLEND_SRCALPHA,
                    D3DBLEND_INVSRCALPHA};
        case 3:
            return {true, D3DTOP_MODULATE, D3DBLENDOP_ADD, D3DBLEND_SRCALPHA, D3DBLEND_ONE};
        case 4:
            return {true, D3DTOP_MODULATE2X, D3DBLENDOP_ADD, D3DBLEND_SRCALPHA, D3DBLEND_ONE};
        case 5:
            return {true, D3DTOP_MODULATE, D3DBLENDOP_REVSUBTRACT, D3DBLEND_SRCALPHA, D3DBLEND_ONE};
        case 6:
            return {true, D3DTOP_MODULATE, D3DBLENDOP_ADD, D3DBLEND_ZERO, D3DBLEND_SRCCOLOR};
        case 7:
            return {true, D3DTOP_MODULATE, D3DBLENDOP_ADD, D3DBLEND_INVDESTCOLOR,
                    D3DBLEND_INVSRCCOLOR};
        case 8:
            return {true, D3DTOP_MODULATE, D3DBLENDOP_ADD, D3DBLEND_INVDESTCOLOR, D3DBLEND_ONE};
        case 9:
            return {true, D3DTOP_MODULATE, D3DBLENDOP_SUBTRACT, D3DBLEND_ONE, D3DBLEND_ONE};
        default:
            return {true, D3DTOP_MODULATE, D3DBLENDOP_ADD, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA};
    }
}

}  // namespace

// Mode 0 reapplies the mode stored for the stage without changing it; any other mode is stored
// first. The blend-enable and blend-factor render states are device-wide, so the last stage set
// decides them for every stage.
void gx::SetBlendMode(std::uint32_t stage, int mode) {
    if (stage >= GxGraphics::kStageCount)
        return;
    DrawState& d = Draw();
    if (mode == 0) {
        mode = d.blendModes[stage];
    } else {
        d.blendModes[stage] = mode;
    }
    const BlendRow row = RowFor(mode);
    GxGraphics::SetRenderState(D3DRS_ALPHABLENDENABLE, row.blending ? 1 : 0);
    GxGraphics::SetTextureStageState(stage, D3DTSS_COLOROP, row.textureOp);
    GxGraphics::SetTextureStageState(stage, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    GxGraphics::SetTextureStageState(stage, D3DTSS_ALPHAOP, row.textureOp);
    // The alpha argument is rewritten only for modes 1 to 8. For mode 9 and for the default row it
    // keeps whatever was set last.
    const bool knownRow = mode >= 1 && mode <= 8;
    if (knownRow)
        GxGraphics::SetTextureStageState(stage, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    GxGraphics::SetRenderState(D3DRS_BLENDOP, row.blendOp);
    GxGraphics::SetRenderState(D3DRS_SRCBLEND, row.source);
    GxGraphics::SetRenderState(D3DRS_DESTBLEND, row.destination);
}

// Returns the stored mode as given, without resolving it through RowFor. Out-of-range stages give
// 0.
int gx::GetBlendMode(std::uint32_t stage) {
    return stage < GxGraphics::kStageCount ? Draw().blendModes[stage] : 0;
}

// Only sampler 0 is changed, matching the single stage the 2D drawers use.
void gx::SetTextureFilter(std::uint32_t filter) {
    Draw().textureFilter = filter;
    GxGraphics::SetSamplerState(0, D3DSAMP_MAGFILTER, filter);
    GxGraphics::SetSamplerState(0, D3DSAMP_MINFILTER, filter);
}

std::uint32_t gx::GetTextureFilter() {
    return Draw().textureFilter;
}

void gx::SetZEnable(bool enable) {
    GxGraphics::SetRenderState(D3DRS_ZENABLE, enable ? 1 : 0);
}
void gx::SetZWriteEnable(bool enable) {
    GxGraphics::SetRenderState(D3DRS_ZWRITEENABLE, enable ? 1 : 0);
}

// When enabled, pixels pass only if their alpha is at least reference. Disabling leaves the
// reference and comparison function as they were.
void gx::SetAlphaTest(bool enable, std::uint32_t reference) {
    GxGraphics::SetRenderState(D3DRS_ALPHATESTENABLE, enable ? 1 : 0);
    if (enable) {
        GxGraphics::SetRenderState(D3DRS_ALPHAREF, reference);
        GxGraphics::SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL);
    }
}

void gx::SetMultisampleAntialias(bool enable) {
    GxGraphics::SetRenderState(D3DRS_MULTISAMPLEANTIALIAS, enable ? 1 : 0);
}
void gx::SetSpecularEnable(bool enable) {
    GxGraphics::SetRenderState(D3DRS_SPECULARENABLE, enable ? 1 : 0);
}
void gx::SetCullMode(std::uint32_t mode) {
    GxGraphics::SetRenderState(D3DRS_CULLMODE, mode);
}
void gx::SetFillMode(std::uint32_t mode) {
    GxGraphics::SetRenderState(D3DRS_FILLMODE, mode);
}

void gx::SetLighting(bool enable) {
    Draw().lighting = enable;
    GxGraphics::SetRenderState(D3DRS_LIGHTING, enable ? 1 : 0);
}
bool gx::GetLighting() {
    return Draw().lighting;
}
void gx::SetFogEnable(bool enable) {
    GxGraphics::SetRenderState(D3DRS_FOGENABLE, enable ? 1 : 0);
}

// Only one of the two fog mode states is set to 3 and the other to 0, so either table or vertex
// fog is active, never both.
void gx::SetFogRange(float start, float end, bool tableFog) {
    DrawState& d = Draw();
    d.fogStart = start;
    d.fogEnd = end;
    // Pre-transformed 2D quads are not fogged; the range is kept for effect users.
    GxGraphics::SetRenderState(D3DRS_FOGTABLEMODE, tableFog ? 3 : 0);
    GxGraphics::SetRenderState(D3DRS_FOGVERTEXMODE, tableFog ? 0 : 3);
}

void gx::SetFogColor(const GxFColor& color) {
    Draw().fogColor = color;
    GxGraphics::SetRenderState(D3DRS_FOGCOLOR, PackColor(color));
}

void gx::SetAmbientColor(const GxFColor& color) {
    Draw().ambient = color;
    GxGraphics::SetRenderState(D3DRS_AMBIENT, PackColor(color));
}

const GxFColor& gx::GetAmbientColor() {
    return Draw().ambient;
}

// The direction is normalised, so (0, −1, 1) becomes about (0, −0.707, 0.707). A zero vector is
// stored unchanged rather than divided by zero. The light is always enabled.
void gx::SetDirectionalLight(const GxFColor& color, const GxVector3& direction) {
    Light& light = Draw().lights[0];
    const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y +
                                   direction.z * direction.z);
    light.directional = true;
    light.enabled = true;
    light.color = color;
    light.vector = length > 0
                       ? GxVector3{direction.x / length, direction.y / length, direction.z / length}
                       : direction;
}

// Index 0 to 3 maps to lights[1] to lights[4]; other indices are ignored. The enabled flag is left
// to SetPointLightCount.
void gx::SetPointLight(int index, const GxFColor& color, const GxVector3& position, float range) {
    if (index < 0 || index > 3)
        return;
    Light& light = Draw().lights[index + 1];
    light.color = color;
    light.vector = position;
    light.range = range;
}

// The first count point lights are enabled and the rest disabled. A count above 4 is stored as
// given but enables all four, and a negative count enables none.
void gx::SetPointLightCount(int count) {
    DrawState& d = Draw();
    d.pointLightCount = count;
    for (int i = 0; i < 4; ++i)
        d.lights[i + 1].enabled = i < count;
}

int gx::GetPointLightCount() {
    return Draw().pointLightCount;
}

// Only stage 0 is ever bound, and only when a device exists. A null texture binds 0.
void gx::SetTexture(std::uint32_t stage, const GxTextureBase* texture) {
    GxGLDevice* device = GxGetGLDevice();
    if (stage != 0 || !device)
        return;
    device->BindTexture(texture ? texture->GetD3DTexture() : 0);
}

// Right and bottom are origin plus size, so a viewport at (0, 0) sized 800 × 600 gives the rect
// (0, 0, 800, 600).
GxRect gx::GetViewportRect() {
    const GxViewport& vp = GxGraphics::GetViewport();
    return GxRect{vp.x, vp.y, vp.x + vp.width, vp.y + vp.height};
}

// Returns only the per-pass states to their defaults and unbinds the texture. Blend modes, the
// filter, fog and lights are left untouched.
void gx::ResetDrawStates() {
    SetZEnable(false);
    SetZWriteEnable(false);
    SetAlphaTest(false, 0);
    SetMultisampleAntialias(true);
    SetSpecularEnable(true);
    SetCullMode(D3DCULL_NONE);
    SetFillMode(D3DFILL_SOLID);
    SetLighting(false);
    SetTexture(0, nullptr);
}

// Must run before drawing relies on blend mode 0. Each stage's stored mode is zeroed before
// SetBlendMode(stage, 0), so the first application goes through RowFor's default alpha row. It is
// then set to 2, which RowFor maps to the same row. SetPointLightCount(0) runs before the point
// lights are filled, so they get colour and range but stay disabled.
void gx::InitializeDrawStates() {
    GxGraphics::SetViewport(nullptr);
    DrawState& d = Draw();
    for (std::uint32_t stage = 0; stage < GxGraphics::kStageCount; ++stage) {
        d.blendModes[stage] = 0;
        SetBlendMode(stage, 0);
        GxGraphics::SetTextureStageState(stage, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
        GxGraphics::SetTextureStageState(stage, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
        GxGraphics::SetTextureStageState(stage, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
        GxGraphics::SetTextureStageState(stage, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
        d.blendModes[stage] = 2;
    }
    SetTextureFilter(D3DTEXF_POINT);
    GxGraphics::SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
    GxGraphics::SetRenderState(D3DRS_BLENDOP, D3DBLENDOP_ADD);
    // The destination alpha keeps the larger of source and destination alpha.
    GxGraphics::SetRenderState(D3DRS_SEPARATEALPHABLENDENABLE, 1);
    GxGraphics::SetRenderState(D3DRS_BLENDOPALPHA, D3DBLENDOP_MAX);
    GxGraphics::SetRenderState(D3DRS_SRCBLENDALPHA, D3DBLEND_ONE);
    GxGraphics::SetRenderState(D3DRS_DESTBLENDALPHA, D3DBLEND_ONE);
    GxGraphics::SetRenderState(D3DRS_COLORVERTEX, 1);
    GxGraphics::SetRenderState(D3DRS_DIFFUSEMATERIALSOURCE, 1);
    GxGraphics::SetRenderState(D3DRS_SPECULARMATERIALSOURCE, 0);
    GxGraphics::SetRenderState(D3DRS_AMBIENTMATERIALSOURCE, 0);
    GxGraphics::SetRenderState(D3DRS_EMISSIVEMATERIALSOURCE, 0);
    ResetDrawStates();
    SetDirectionalLight(GxFColor{1, 1, 1, 1}, GxVector3{0, -1, 1});
    SetPointLightCount(0);
    for (int i = 0; i < 4; ++i)
        SetPointLight(i, GxFColor{1, 1, 1, 1}, GxVector3{0, 0, 0}, 30);
    SetAmbientColor(GxFColor{0.3f, 0.3f, 0.3f, 0.3f});
    d.secondColor = GxFColor{0.3f, 0.3f, 0.3f, 0.3f};
    SetFogEnable(false);
    SetFogColor(GxFColor{1, 1, 1, 1});
    SetFogRange(0.7f, 1.0f, true);
}
