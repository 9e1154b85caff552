/*
 * Checks how textures, surfaces, the texture factory and shader effects are created from files and
 * from text on the shared hidden device. Pictures are either written as PNG files with the
 * engine's encoder or built byte by byte with the picture builders, then loaded through GxTexture
 * and related classes. Failures are checked both by return value and by the error line the engine
 * writes to the captured log. Successes are checked by reading pixels back from memory or from the
 * drawn frame.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "base/gx_byte_order.h"
#include "base/gx_string.h"
#include "gl_fixture.h"
#include "graphics/gx_draw.h"
#include "graphics/gx_font_map.h"
#include "graphics/gx_image.h"
#include "graphics/gx_image_file.h"
#include "graphics/gx_pixel_format.h"
#include "graphics/gx_shader_effect.h"
#include "graphics/gx_surface.h"
#include "graphics/gx_texture.h"
#include "graphics/gx_texture_factory.h"
#include "picture_builders.h"
#include "support/temp_dir.h"

namespace {

using TextureFileTest = gxtest::GLTest;

// Fills width × height pixels with one colour and saves them under name in dir. Each char is
// widened to one char16_t, so names must be ASCII. A failed save is reported, but the path is
// still returned.
std::u16string WritePng(const gxtest::TempDir& dir, const char* name, int width, int height,
                        std::uint32_t color) {
    std::vector<std::uint32_t> pixels(static_cast<size_t>(width) * height, color);
    const std::u16string path = dir.U16() + u"/" + std::u16string(name, name + std::strlen(name));
    EXPECT_TRUE(gx::SaveImageAsPng(path, width, height,
                                   reinterpret_cast<const std::uint8_t*>(pixels.data())));
    return path;
}

TEST_F(TextureFileTest, PictureSitsTopLeftAtOneToOneWithoutStretch) {
    gxtest::TempDir dir;
    const std::u16string path = WritePng(dir, "bg.png", 640, 480, 0xFF336699u);
    GxTexture texture;
    ASSERT_TRUE(texture.CreateFromFile(path, D3DFMT_A8R8G8B8, 1, 0, false));
    // 640 × 480 is padded up to the powers of two 1024 × 512, with the picture at the top-left;
    // pixels past column 639 or row 479 read zero.
    EXPECT_EQ(texture.GetWidth(), 1024u);
    EXPECT_EQ(texture.GetHeight(), 512u);
    EXPECT_EQ(texture.GetImageWidth(), 640u);
    EXPECT_EQ(texture.GetPixel(639, 479), 0xFF336699u);
    EXPECT_EQ(texture.GetPixel(640, 0), 0u);
    EXPECT_EQ(texture.GetPixel(0, 480), 0u);

    GxTexture stretched;
    ASSERT_TRUE(stretched.CreateFromFile(path, D3DFMT_A8R8G8B8, 1, 0, true));
    // With stretching, the picture fills the whole texture, so the far corner 1023,511 holds its
    // colour.
    EXPECT_EQ(stretched.GetPixel(1023, 511), 0xFF336699u);
}

TEST_F(TextureFileTest, UndecodableAndOversizedPicturesFailWithTheirMessages) {
    gxtest::TempDir dir;
    gxtest::LogCapture log;
    GxTexture texture;
    // Each stage has its own line: opening the file, checking its header, reading its info, and
    // creating the texture.
    EXPECT_FALSE(texture.CreateFromFile(dir.U16() + u"/missing.png"));
    EXPECT_TRUE(gxtest::LogContains(log, u"Error/GetInfoFromFile Open error(Name:"));

    std::ofstream(dir.Path() / "fake.png") << "GIF89a and more bytes to pass the header length...";
    EXPECT_FALSE(texture.CreateFromFile(dir.U16() + u"/fake.png"));
    EXPECT_TRUE(
        gxtest::LogContains(log, u"Error/GetInfoFromFile This file is not PNG image(Name:"));

    // A valid header that promises a picture far beyond the maximum texture size.
    std::u16string path = WritePng(dir, "huge.png", 4, 4, 0xFFFFFFFFu);
    std::vector<std::uint8_t> bytes;
    {
        std::ifstream in(dir.Path() / "huge.png", std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    // Offset 16 is the IHDR width, after the 8-byte signature and the chunk's length and type.
    // 200000 lies far beyond the device limit.
    gx::WriteBE32(bytes.data() + 16, 200000);
    std::ofstream(dir.Path() / "huge.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    EXPECT_FALSE(texture.CreateFromFile(path));
    EXPECT_TRUE(gxtest::LogContains(log, u"Error/GetInfoFromFile Failed(Name:"));

    // A damaged body behind a good header: the create message, an empty texture.
    path = WritePng(dir, "cut.png", 64, 64, 0xFF00FF00u);
    // 60 bytes keep the signature and the IHDR chunk but cut the image data, so reading the info
    // succeeds and creating the texture fails.
    std::filesystem::resize_file(dir.Path() / "cut.png", 60);
    EXPECT_FALSE(texture.CreateFromFile(path));
    EXPECT_TRUE(gxtest::LogContains(log, u"Error/Texture CreateFromFile Failed(Name:"));
    EXPECT_EQ(texture.GetObjectType(), OBJTYPE_NONE);
    EXPECT_EQ(texture.GetD3DTexture(), 0u);
}

// Small files whose headers promise 16000 × 16000 pixels: within what the software driver
// accepts, far beyond what a picture of the game may cost.
TEST_F(TextureFileTest, PicturesLargerThanTheDeviceLimitAreRefusedByEveryDecoder) {
    // 16000 only exceeds the limit if the device holds at most 8192 per side, so the test stops
    // otherwise.
    ASSERT_LE(GxGraphics::GetCaps().maxTextureWidth, 8192u);
    ASSERT_LE(GxGraphics::GetCaps().maxTextureHeight, 8192u);
    using gxtest::Bytes;
    constexpr int kSide = 16000;
    Bytes png = gxtest::EncodePng(4, 4, PNG_COLOR_TYPE_GRAY, Bytes(16, 0xFF));
    // Offsets 16 and 20 are the IHDR width and height.
    gx::WriteBE32(png.data() + 16, kSide);
    gx::WriteBE32(png.data() + 20, kSide);
    // A type 10 header with 32 bits and descriptor 8, followed by 64 groups of five body bytes,
    // 320 in all.
    Bytes tga = gxtest::TgaHeader(10, kSide, kSide, 32, 8);
    for (int i = 0; i < 64; ++i)
        tga.insert(tga.end(), {0xFF, 1, 2, 3, 4});
    Bytes dds = gxtest::DdsHeader(kSide, kSide, "DXT1");
    // 4096 zero body bytes, far short of what 16000 × 16000 pixels would need.
    dds.resize(dds.size() + 4096, 0);
    const struct {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"huge.png", png},
        {"huge.jpg",
         gxtest::WithJpegSize(gxtest::EncodeJpeg(16, 16, Bytes(16 * 16 * 3, 0x80)), kSide, kSide)},
        {"huge.tga", tga},
        {"huge.bmp", gxtest::Bmp(kSide, kSide, 1, Bytes(8, 0), Bytes(4096, 0))},
        {"huge.dds", dds},
    };
    gxtest::TempDir dir;
    for (const auto& c : cases) {
        GxImage image;
        std::string reason;
        // Decoding in memory must refuse the picture and leave no pixels behind.
        EXPECT_FALSE(gx::DecodeImage(c.bytes.data(), c.bytes.size(), image, reason)) << c.name;
        EXPECT_TRUE(image.pixels.empty()) << c.name;
        std::ofstream(dir.Path() / c.name, std::ios::binary)
            .write(reinterpret_cast<const char*>(c.bytes.data()),
                   static_cast<std::streamsize>(c.bytes.size()));
        // A fresh capture for each case, so the message checked below comes from this file.
        gxtest::LogCapture log;
        GxTexture texture;
        const std::u16string path = dir.U16() + u"/" + gx::Utf8ToUtf16(c.name);
        EXPECT_FALSE(texture.CreateFromFile(path)) << c.name;
        // The refusal happens at the info stage, before any device texture exists.
        EXPECT_TRUE(gxtest::LogContains(log, u"Error/GetInfoFromFile Failed(Name:")) << c.name;
        EXPECT_EQ(texture.GetD3DTexture(), 0u) << c.name;
    }
}

// A picture that is only drawn lives on the device alone; reading it back makes the memory
// copy, which then follows every change.
TEST_F(TextureFileTest, PicturesKeepNoMemoryCopyUntilTheyAreRead) {
    gxtest::TempDir dir;
    const std::u16string path = WritePng(dir, "bg.png", 640, 480, 0xFF336699u);
    GxTexture picture;
    ASSERT_TRUE(picture.CreateFromFile(path, D3DFMT_A8R8G8B8, 1, 0, false));
    // Neither creating nor drawing makes a memory copy; the first GetPixel does.
    EXPECT_FALSE(picture.HasMemoryPixels());
    gx::DrawSprite(&picture, 0, 0, GxFRect{0, 0, 640, 480}, 0xFFFFFFFFu, 1);
    EXPECT_EQ(At(Frame(), 639, 479), 0xFF336699u);
    EXPECT_FALSE(picture.HasMemoryPixels());
    EXPECT_EQ(picture.GetPixel(639, 479), 0xFF336699u);
    EXPECT_EQ(picture.GetPixel(640, 0), 0u);
    EXPECT_TRUE(picture.HasMemoryPixels());
    // FillRect reaches the device too: the next draw shows red at the origin.
    picture.FillRect(GxRect{0, 0, 1, 1}, 0xFFFF0000u);
    gx::DrawSprite(&picture, 0, 0, GxFRect{0, 0, 640, 480}, 0xFFFFFFFFu, 1);
    EXPECT_EQ(At(Frame(), 0, 0), 0xFFFF0000u);

    // Textures of every format made empty and filled from pictures read back what they hold.
    const struct {
        std::uint32_t format;
        std::uint32_t color;
    } formats[] = {{D3DFMT_A8R8G8B8, 0x80336699u},
                   {D3DFMT_A4R4G4B4, 0x80336699u},
                   {D3DFMT_R5G6B5, 0xFF08FFF8u},
                   {D3DFMT_A1R5G5B5, 0x80FF0000u}};
    for (const auto& f : formats) {
        GxTexture texture;
        // Each format gets a 3 × 5 texture. BlitImage puts a 2 × 3 block at 1,2, covering x 1–2
        // and y 2–4, so 2,4 is its last pixel and 0,0 stays untouched.
        ASSERT_TRUE(texture.CreateTexture(u"blit", 3, 5, f.format));
        EXPECT_FALSE(texture.HasMemoryPixels());
        const std::vector<std::uint32_t> pixels(6, f.color);
        ASSERT_TRUE(texture.BlitImage(pixels.data(), 2, 3, 1, 2));
        EXPECT_FALSE(texture.HasMemoryPixels());
        // 16-bit formats keep fewer bits, so the expected value is the colour after an
        // encode-and-decode round trip.
        const std::uint32_t stored = gx::DecodePixel(gx::EncodePixel(f.color, f.format), f.format);
        EXPECT_EQ(texture.GetPixel(2, 4), stored) << f.format;
        // An untouched pixel holds raw zero, and what that decodes to depends on the format.
        EXPECT_EQ(texture.GetPixel(0, 0), gx::DecodePixel(0, f.format)) << f.format;
    }

    GxTexture target;
    ASSERT_TRUE(target.CreateRenderTarget(u"target", 64, 64));
    // A render target also starts without a memory copy.
    EXPECT_FALSE(target.HasMemoryPixels());

    // Glyph pages appear with the first character asked for.
    GxGDIFontMap atlas;
    atlas.Setup(24, nullptr);
    // Setup alone creates no page; the first glyph request makes one.
    EXPECT_EQ(atlas.GetPageCount(), 0u);
    atlas.GetGlyph(U'あ');
    EXPECT_EQ(atlas.GetPageCount(), 1u);
}

TEST_F(TextureFileTest, MultiBlendCompositesLaterPicturesOverTheFirst) {
    gxtest::TempDir dir;
    const std::u16string base = WritePng(dir, "base.png", 8, 8, 0xFF0000FFu);
    const std::u16string over = WritePng(dir, "over.png", 4, 4, 0x80FF0000u);
    GxTexture texture;
    ASSERT_TRUE(texture.CreateFromFileMultiBlend(u"blend", {base, over, dir.U16() + u"/none.png"},
                                                 D3DFMT_A8R8G8B8));
    EXPECT_EQ(texture.GetPixel(6, 6), 0xFF0000FFu);
    // Inside the 4 × 4 overlay, red at alpha 0x80 over blue gives red 0x80 and blue 255 × 127/255
    // = 0x7F. Outside it, 6,6 keeps the base.
    EXPECT_TRUE(gxtest::ColorNear(texture.GetPixel(1, 1), 0xFF80007Fu));
}

TEST_F(TextureFileTest, FactoryLoadsFilesCaseInsensitively) {
    gxtest::TempDir dir;
    const std::u16string path = WritePng(dir, "chara.png", 16, 16, 0xFFFFFFFFu);
    GxTextureFactory& factory = GxTextureFactory::Instance();
    GxTextureBase* lower = factory.Get(path, TEXKIND_FILE);
    ASSERT_NE(lower, nullptr);
    std::u16string upper = path;
    // chara.png is the last 9 characters, and replacing its first 5 gives the same path spelled
    // CHARA, which the factory treats as the same key.
    upper.replace(upper.size() - 9, 5, u"CHARA");
    EXPECT_EQ(factory.Get(upper, TEXKIND_FILE), lower);
    // Both requests share one texture holding two references. Each release drops one, and the
    // factory is empty after the second.
    EXPECT_EQ(lower->GetRefCount(), 2);
    factory.Release(upper);
    factory.Release(path);
    EXPECT_EQ(factory.GetCount(), 0);
}

TEST_F(TextureFileTest, ScratchSurfaceHoldsThePictureAtItsOwnSize) {
    gxtest::TempDir dir;
    const std::u16string path = WritePng(dir, "keyed.png", 300, 200, 0xFF00FF00u);
    std::unique_ptr<GxSurface> surface =
        gx::CreateScratchSurfaceFromFile(path, D3DFMT_A8R8G8B8, 0xFF00FF00u);
    ASSERT_NE(surface, nullptr);
    // A scratch surface keeps the picture's own 300 × 200, with no power-of-two padding.
    EXPECT_EQ(surface->GetWidth(), 300u);
    EXPECT_EQ(surface->GetHeight(), 200u);
    EXPECT_EQ(surface->GetPixel(299, 199), 0u);  // the colour key became transparent
    EXPECT_EQ(surface->GetObjectType(), OBJTYPE_SURFACE);
    GxSurface depth;
    ASSERT_TRUE(depth.CreateDepthStencil(u"depth", 1024, 768));
    EXPECT_EQ(depth.GetFormat(), GxGraphics::GetDepthStencilFormat());
    // A depth-stencil surface uses the device's depth format and reports no memory size.
    EXPECT_EQ(depth.GetMemorySize(), 0u);
    gxtest::LogCapture log;
    GxSurface bad;
    // A zero width is refused and logged with the surface's name.
    EXPECT_FALSE(bad.CreateScratch(u"bad", 0, 10));
    EXPECT_TRUE(gxtest::LogContains(log, u"Error/Surface CreateScratch Failed(Name:\"bad\""));

    GxTextureFlex flex;
    ASSERT_TRUE(flex.CreateFromFile(path, D3DFMT_A8R8G8B8));
    // The numbers fit tiles 128 pixels wide and high. 300 = 2 × 128 + 44 gives three columns, and
    // 200 = 128 + 72 makes y 71 the last row of tile row 1.
    EXPECT_EQ(flex.GetColumns(), 3u);
    EXPECT_EQ(flex.GetTile(2, 1)->GetPixel(43, 71), 0xFF00FF00u);
    EXPECT_EQ(flex.GetTile(2, 1)->GetPixel(44, 71), 0u);  // the last column holds 44 pixels
}

TEST_F(TextureFileTest, ShaderEffectListsTechniquesAndStandardParameters) {
    GxShaderEffect effect;
    // The text is parsed as effect source: techniques with their annotations and pass counts, and
    // global parameters with their semantics.
    ASSERT_TRUE(effect.CreateFromText(u"Default.fx", R"(
        // the default material
        float4x4 WorldViewProj : WORLDVIEWPROJECTION;
        float4 MaterialDiffuse < string UIName = "diffuse"; > = {1, 1, 1, 1};
        texture TextureDiffuse;
        sampler DiffuseSampler = sampler_state { Texture = <TextureDiffuse>; };
        static float hidden = 2;
        float4 Main(float4 p : POSITION) : COLOR { return p; }
        technique Lit < int UseLight = 1; int TecIndex = 3; > { pass P0 { } pass P1 { } }
        technique Plain { pass P0 { } }
    )"));
    ASSERT_EQ(effect.GetTechniques().size(), 2u);
    EXPECT_EQ(effect.GetTechniques()[0].name, u"Lit");
    EXPECT_EQ(effect.GetTechniques()[0].passes, 2u);
    EXPECT_EQ(effect.GetTechniques()[0].useLight, 1);
    EXPECT_EQ(effect.GetTechniques()[0].tecIndex, 3);
    // Plain has no annotations, so its useLight is 0.
    EXPECT_EQ(effect.GetTechniques()[1].useLight, 0);
    ASSERT_EQ(effect.GetParameters().size(), 4u);
    EXPECT_EQ(effect.GetParameters()[0].semantic, u"WORLDVIEWPROJECTION");
    EXPECT_EQ(effect.GetParameters()[0].rows, 4u);
    // Maps a standard slot to the index of the effect's parameter for it, or to -1 when there is
    // none. The first three parameters keep their declaration order.
    EXPECT_EQ(effect.GetStandardParameter(3), 0);   // WorldViewProj
    EXPECT_EQ(effect.GetStandardParameter(14), 1);  // MaterialDiffuse
    EXPECT_EQ(effect.GetStandardParameter(27), 2);  // TextureDiffuse
    EXPECT_EQ(effect.GetStandardParameter(0), -1);  // World
    // The name is stored lower-cased.
    EXPECT_EQ(effect.GetName(), u"default.fx");
    EXPECT_EQ(effect.GetObjectType(), OBJTYPE_SHADEREFFECT);

    GxShaderEffect empty;
    // Text without any technique still succeeds, with an empty technique list.
    EXPECT_TRUE(empty.CreateFromText(u"empty.fx", "float x;"));
    EXPECT_TRUE(empty.GetTechniques().empty());
    gxtest::LogCapture log;
    // Unclosed braces fail, and the message names CreateFromFile even though the text came through
    // CreateFromText.
    EXPECT_FALSE(empty.CreateFromText(u"broken.fx", "technique T { pass P {"));
    EXPECT_TRUE(
        gxtest::LogContains(log, u"Error/GxShaderEffect CreateFromFile Failed(Name:\"broken.fx\""));
}

}  // namespace
