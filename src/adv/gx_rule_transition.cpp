/*
 * Draws the rule transition on the GL device. Start uploads the captured old screen and the rule
 * picture as textures and links a shader program. RenderInto then redraws the capture into a
 * render target, with each pixel's alpha computed from the rule and the progress. All GL objects
 * live in one Resources block, so Stop, a new Start or a failed Start drops them together, and
 * IsReady reports whether a block exists. RenderInto saves the device's framebuffer and size first
 * and restores them afterwards, so the caller's drawing continues where it was.
 */
#include "adv/gx_rule_transition.h"

#include <epoxy/gl.h>

#include "base/gx_log.h"
#include "graphics/gx_gl_device.h"
#include "graphics/gx_texture.h"

namespace {

// Draws a screen-covering quad from gl_VertexID alone, as a four-vertex triangle strip with no
// vertex buffer; the empty vertex array bound in RenderInto meets the core profile's need for one.
const char* const kVertexShader = R"(#version 330 core
const vec2 kCorners[4] = vec2[4](vec2(-1.0, -1.0), vec2(1.0, -1.0), vec2(-1.0, 1.0),
                                 vec2(1.0, 1.0));
void main() {
    gl_Position = vec4(kCorners[gl_VertexID], 0.0, 1.0);
}
)";

// Both pictures are stored top row first, like every target of the device, so the target's
// texel and the pictures' texels share their coordinates.
const char* const kFragmentShader = R"(#version 330 core
uniform sampler2D uCapture;
uniform sampler2D uRule;
uniform float uProgress;
out vec4 fragColor;
void main() {
    ivec2 texel = ivec2(gl_FragCoord.xy);
    vec4 captured = texelFetch(uCapture, texel, 0);
    float rule = floor(texelFetch(uRule, texel, 0).r * 255.0 + 0.5);
    float alpha = clamp(rule - 510.0 * uProgress + 255.0, 0.0, 255.0);
    fragColor = vec4(captured.rgb, alpha / 255.0);
}
)";

GLuint CompileShader(GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        char text[512] = {};
        // Asks for one byte less than the buffer holds, so the zero-filled last byte stays as the
        // terminator.
        glGetShaderInfoLog(shader, sizeof(text) - 1, nullptr, text);
        gx::LogErrorNarrow("Error/GxRuleTransition/Shader: %s\n", std::string_view(text));
        glDeleteShader(shader);
        // Returns 0 on failure, which LinkProgram treats as no shader.
        return 0;
    }
    return shader;
}

GLuint LinkProgram() {
    GLuint vertex = CompileShader(GL_VERTEX_SHADER, kVertexShader);
    GLuint fragment = CompileShader(GL_FRAGMENT_SHADER, kFragmentShader);
    GLuint program = 0;
    if (vertex && fragment) {
        program = glCreateProgram();
        glAttachShader(program, vertex);
        glAttachShader(program, fragment);
        glLinkProgram(program);
        GLint ok = GL_FALSE;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        if (ok != GL_TRUE) {
            gx::LogErrorNarrow("Error/GxRuleTransition/Link: the rule shader does not link\n");
            glDeleteProgram(program);
            program = 0;
        }
    }
    // The shaders are deleted whether or not the link worked; a linked program no longer needs
    // them as separate objects.
    if (vertex)
        glDeleteShader(vertex);
    if (fragment)
        glDeleteShader(fragment);
    return program;
}

}  // namespace

struct GxRuleTransition::Resources {
    GxTexture capture;
    GxTexture rule;
    GLuint program = 0;
    GLuint vertexArray = 0;
    int ruleWidth = 0;
    int ruleHeight = 0;

    // The textures free themselves as members; only the raw GL names need deleting here.
    ~Resources() {
        if (program)
            glDeleteProgram(program);
        if (vertexArray)
            glDeleteVertexArrays(1, &vertexArray);
    }
};

GxRuleTransition::GxRuleTransition() = default;
GxRuleTransition::~GxRuleTransition() = default;

bool GxRuleTransition::Start(const GxImage& capture, const GxImage& rule) {
    // Dropping the old resources first means any failure below leaves the transition not ready.
    m_Resources.reset();
    if (!gx::GxGetGLDevice() || capture.width <= 0 || capture.height <= 0)
        return false;
    auto resources = std::make_unique<Resources>();
    GxImage blank;
    const GxImage* ruleImage = &rule;
    if (rule.width <= 0 || rule.height <= 0) {
        // No rule picture: a black rule, so the whole screen opens in the first half.
        blank.width = capture.width;
        blank.height = capture.height;
        // Red is 0 everywhere. With alpha = clamp(0 - 510 t + 255, 0, 255), t = 0 gives 255 and t
        // = 0.5 gives 0, so the whole capture is gone halfway through.
        blank.pixels.assign(static_cast<size_t>(blank.width) * blank.height, 0xFF000000u);
        ruleImage = &blank;
    }
    if (!resources->capture.CreateFromImage(u"$RULECAPTURE", capture) ||
        !resources->rule.CreateFromImage(u"$RULEIMAGE", *ruleImage))
        return false;
    // The rule's size is kept for RenderInto, which refuses any target larger than the rule
    // because the shader fetches rule texels at the target's pixel coordinates.
    resources->ruleWidth = ruleImage->width;
    resources->ruleHeight = ruleImage->height;
    resources->program = LinkProgram();
    if (!resources->program)
        return false;
    glGenVertexArrays(1, &resources->vertexArray);
    m_Resources = std::move(resources);
    return true;
}

void GxRuleTransition::Stop() {
    m_Resources.reset();
}

bool GxRuleTransition::IsReady() const {
    return m_Resources != nullptr;
}

bool GxRuleTransition::RenderInto(GxTexture& target, float progress) {
    GxGLDevice* device = gx::GxGetGLDevice();
    if (!device || !m_Resources || !target.IsRenderTarget())
        return false;
    const int width = static_cast<int>(target.GetImageWidth());
    const int height = static_cast<int>(target.GetImageHeight());
    // Example: a 1280 by 720 target with a 1024 by 768 rule fails on the width.
    if (m_Resources->ruleWidth < width || m_Resources->ruleHeight < height)
        return false;
    const GLuint previous = device->GetCurrentFramebuffer();
    const int previousWidth = device->GetTargetWidth();
    const int previousHeight = device->GetTargetHeight();
    if (!target.BindAsRenderTarget())
        return false;
    glViewport(0, 0, width, height);
    // With blending off, the target gets the capture's colour and the computed alpha as they are,
    // not mixed with its old contents.
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_SCISSOR_TEST);
    glUseProgram(m_Resources->program);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, m_Resources->rule.GetD3DTexture());
    // Sampler 0 leaves the texture's own sampling state in use; texelFetch reads exact texels in
    // any case.
    glBindSampler(1, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_Resources->capture.GetD3DTexture());
    glBindSampler(0, 0);
    glUniform1i(glGetUniformLocation(m_Resources->program, "uCapture"), 0);
    glUniform1i(glGetUniformLocation(m_Resources->program, "uRule"), 1);
    glUniform1f(glGetUniformLocation(m_Resources->program, "uProgress"), progress);
    glBindVertexArray(m_Resources->vertexArray);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glBindVertexArray(0);
    // Unbinds the rule from unit 1 and leaves unit 0 active, with the capture still bound there.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    device->BindTargetFramebuffer(previous, previousWidth, previousHeight);
    // The raw GL calls changed the program, texture and vertex array bindings without the device,
    // so it is told that its cached bindings no longer hold.
    device->MarkBindingsDirty();
    // Success also needs GL to report no pending error once the draw has been issued.
    return glGetError() == GL_NO_ERROR;
}
