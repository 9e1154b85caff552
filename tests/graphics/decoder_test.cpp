/*
 * Tests gx::DecodeImage on small DDS, TGA, BMP, PNG and JPEG files built byte by byte by the
 * picture builders, checking exact ARGB pixels, row order and refusal of truncated, oversized or
 * damaged input. Decode expects success and returns the image; Fails reports only whether decoding
 * was refused. A final test feeds hundreds of randomly damaged copies of each kind and checks only
 * that a reported success has one pixel per width times height.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/gx_byte_order.h"
#include "graphics/gx_image.h"
#include "picture_builders.h"

namespace {

using namespace gxtest;

GxImage Decode(const Bytes& bytes) {
    GxImage image;
    std::string error;
    // A failed decode marks the test failed and prints the decoder's error, but an empty image is
    // still returned.
    EXPECT_TRUE(gx::DecodeImage(bytes.data(), bytes.size(), image, error)) << error;
    return image;
}

bool Fails(const Bytes& bytes) {
    GxImage image;
    std::string error;
    return !gx::DecodeImage(bytes.data(), bytes.size(), image, error);
}

// ---- DDS ----

// Colour block: c0 pure red (0xF800), c1 pure blue (0x001F); rows use indices 0,1,2,3.
void PutColorBlock(Bytes& b, std::uint16_t c0, std::uint16_t c1) {
    Put16(b, c0);
    Put16(b, c1);
    // 0xE4 is binary 11 10 01 00, read two bits per texel from the low end, giving indices 0, 1,
    // 2, 3 across every row.
    for (int row = 0; row < 4; ++row)
        b.push_back(0xE4);  // indices 0,1,2,3 across
}

TEST(DdsDecoder, Dxt1OpaqueAndTransparentBlocks) {
    Bytes b = DdsHeader(8, 4, "DXT1");
    // The image is 8 wide, so pixels 0 to 3 are row 0 of the first block and 4 to 7 row 0 of the
    // second.
    PutColorBlock(b, 0xF800, 0x001F);  // c0 > c1: four colours
    PutColorBlock(b, 0x001F, 0xF800);  // c0 <= c1: three colours and transparent
    const GxImage image = Decode(b);
    ASSERT_EQ(image.width, 8);
    EXPECT_EQ(image.pixels[0], 0xFFFF0000u);
    EXPECT_EQ(image.pixels[1], 0xFF0000FFu);
    // Index 2 in four-colour mode is two thirds c0 plus one third c1: 2 x 255 / 3 = 0xAA red and
    // 255 / 3 = 0x55 blue.
    EXPECT_EQ(image.pixels[2], 0xFFAA0055u);  // 2/3 red + 1/3 blue
    EXPECT_EQ(image.pixels[3], 0xFF5500AAu);
    EXPECT_EQ(image.pixels[4], 0xFF0000FFu);
    // In three-colour mode index 2 is the midpoint 0x80, and index 3 is fully transparent black.
    EXPECT_EQ(image.pixels[6], 0xFF800080u);  // midpoint
    EXPECT_EQ(image.pixels[7], 0x00000000u);  // transparent index
}

TEST(DdsDecoder, Dxt3ExplicitAndDxt5InterpolatedAlpha) {
    Bytes dxt3 = DdsHeader(4, 4, "DXT3");
    for (int i = 0; i < 8; ++i)
        dxt3.push_back(i == 0 ? 0xF0 : 0x8F);  // texel 0: 0, texel 1: F
    PutColorBlock(dxt3, 0xFFFF, 0x0000);
    const GxImage three = Decode(dxt3);
    // Alpha 0 over c0 white, kept as 0x00FFFFFF rather than zeroed.
    EXPECT_EQ(three.pixels[0], 0x00FFFFFFu);
    EXPECT_EQ(three.pixels[1], 0xFF000000u);
    EXPECT_EQ(three.pixels[2], 0xFFAAAAAAu);
    // A four-bit alpha of 8 widens to 8 x 17 = 0x88.
    EXPECT_EQ(three.pixels[3] >> 24, 0x88u);

    Bytes dxt5 = DdsHeader(4, 4, "DXT5");
    dxt5.push_back(255);  // a0
    dxt5.push_back(0);    // a1 (a0 > a1: eight levels)
    // Texel indices 0,1,2,7 then zeros: 3 bits each, little-endian.
    const std::uint64_t bits = 0ull | 1ull << 3 | 2ull << 6 | 7ull << 9;
    for (int i = 0; i < 6; ++i)
        dxt5.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
    PutColorBlock(dxt5, 0x07E0, 0x07E0);
    const GxImage five = Decode(dxt5);
    EXPECT_EQ(five.pixels[0], 0xFF00FF00u);
    EXPECT_EQ(five.pixels[1], 0x0000FF00u);
    // With a0 = 255 and a1 = 0, index 2 is (6 a0 + a1) / 7 and index 7 is (a0 + 6 a1) / 7, both
    // rounded by adding 3 before dividing by 7.
    EXPECT_EQ(five.pixels[2] >> 24, (6u * 255 + 3) / 7);
    EXPECT_EQ(five.pixels[3] >> 24, (1u * 255 + 3) / 7);
}

TEST(DdsDecoder, UncompressedMasksAndDamagedFiles) {
    Bytes b = DdsHeader(2, 1, "\0\0\0\0");
    // Offset 80 holds the pixel-format flags: 0x41 is RGB plus alpha-pixels; offset 88 holds 32
    // bits per pixel.
    b[80] = 0x41;  // RGB with alpha
    b[88] = 32;
    // ARGB masks matching the output layout, so each stored value comes back unchanged.
    const std::uint32_t masks[4] = {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};
    for (int i = 0; i < 4; ++i)
        gx::WriteLE32(b.data() + 92 + i * 4, masks[i]);
    Put32(b, 0x80112233);
    Put32(b, 0xFFAABBCC);
    const GxImage image = Decode(b);
    EXPECT_EQ(image.pixels, (std::vector<std::uint32_t>{0x80112233u, 0xFFAABBCCu}));

    // A 64 x 64 DXT5 image needs 16 x 16 blocks of 16 bytes, 4096 bytes, but only 100 follow the
    // header.
    Bytes truncated = DdsHeader(64, 64, "DXT5");
    truncated.resize(truncated.size() + 100);
    EXPECT_TRUE(Fails(truncated));
    // A header alone claiming 100000 x 100000 must be refused rather than decoded.
    EXPECT_TRUE(Fails(DdsHeader(100000, 100000, "DXT1")));
    EXPECT_TRUE(Fails(Bytes(b.begin(), b.begin() + 60)));
}

// ---- TGA ----

TEST(TgaDecoder, BottomUpTrueColourWithAlpha) {
    // Image type 2, 2 x 2, 32 bits, descriptor 8: eight alpha bits and the bottom row stored
    // first.
    Bytes b = TgaHeader(2, 2, 2, 32, 8);
    const std::uint8_t bottomRow[] = {1, 2, 3, 4, 5, 6, 7, 8};  // BGRA
    const std::uint8_t topRow[] = {9, 10, 11, 12, 13, 14, 15, 16};
    b.insert(b.end(), bottomRow, bottomRow + 8);
    b.insert(b.end(), topRow, topRow + 8);
    const GxImage image = Decode(b);
    // Stored BGRA bytes 9, 10, 11, 12 become 0x0C0B0A09; the stored top row comes out first.
    EXPECT_EQ(image.pixels,
              (std::vector<std::uint32_t>{0x0C0B0A09u, 0x100F0E0Du, 0x04030201u, 0x08070605u}));
}

TEST(TgaDecoder, RunLengthTopDownAndDamage) {
    Bytes b = TgaHeader(10, 3, 1, 24, 0x20);
    // A packet byte with the high bit set repeats one pixel (low bits + 1) times: 0x81 gives 2;
    // 0x00 is a raw packet of 1.
    b.push_back(0x81);  // run of two
    b.insert(b.end(), {0x30, 0x20, 0x10});
    b.push_back(0x00);  // one raw pixel
    b.insert(b.end(), {0x03, 0x02, 0x01});
    const GxImage image = Decode(b);
    EXPECT_EQ(image.pixels, (std::vector<std::uint32_t>{0xFF102030u, 0xFF102030u, 0xFF010203u}));

    // Dropping two bytes leaves the raw pixel incomplete.
    Bytes shortRun(b.begin(), b.end() - 2);
    EXPECT_TRUE(Fails(shortRun));
    EXPECT_TRUE(Fails(TgaHeader(2, 60000, 60000, 32, 8)));
    // Image type 7 is refused.
    EXPECT_TRUE(Fails(TgaHeader(7, 2, 2, 32, 8)));
}

// ---- BMP ----

TEST(BmpDecoder, TwentyFourBitRowsArePaddedAndBottomUp) {
    // 1 × 2: each row 3 bytes plus one byte of padding.
    const Bytes pixels = {0x01, 0x02, 0x03, 0, 0x0A, 0x0B, 0x0C, 0};
    // Bottom-up storage puts the second stored row (0A 0B 0C) first in the output.
    const GxImage image = Decode(Bmp(1, 2, 24, {}, pixels));
    EXPECT_EQ(image.pixels, (std::vector<std::uint32_t>{0xFF0C0B0Au, 0xFF030201u}));
}

TEST(BmpDecoder, PaletteAndDamagedFiles) {
    const Bytes palette = {0x00, 0x00, 0xFF, 0, 0xFF, 0x00, 0x00, 0};  // red, blue
    const Bytes pixels = {0b01000000, 0, 0, 0};  // 4-bit: indices 0 then... 1-bit row: 0,1
    // One bit per pixel read from bit 7 down: 0b01000000 gives indices 0 then 1, so red then blue
    // from the BGR-ordered palette.
    const GxImage image = Decode(Bmp(2, 1, 1, palette, pixels));
    EXPECT_EQ(image.pixels, (std::vector<std::uint32_t>{0xFFFF0000u, 0xFF0000FFu}));

    Bytes truncated = Bmp(64, 64, 24, {}, Bytes(100, 0));
    EXPECT_TRUE(Fails(truncated));
    // A 70000 x 70000 header with only 16 pixel bytes must be refused.
    EXPECT_TRUE(Fails(Bmp(70000, 70000, 32, {}, Bytes(16, 0))));
}

// ---- PNG ----

TEST(PngDecoder, WithAndWithoutAlphaAndGrey) {
    const GxImage rgba = Decode(EncodePng(2, 1, PNG_COLOR_TYPE_RGBA, {1, 2, 3, 4, 5, 6, 7, 8}));
    // RGBA bytes 1, 2, 3, 4 come out as ARGB 0x04010203; RGB and grey pictures get alpha 0xFF.
    EXPECT_EQ(rgba.pixels, (std::vector<std::uint32_t>{0x04010203u, 0x08050607u}));
    const GxImage rgb = Decode(EncodePng(2, 1, PNG_COLOR_TYPE_RGB, {1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(rgb.pixels, (std::vector<std::uint32_t>{0xFF010203u, 0xFF040506u}));
    const GxImage grey = Decode(EncodePng(1, 2, PNG_COLOR_TYPE_GRAY, {0x40, 0xC0}));
    EXPECT_EQ(grey.pixels, (std::vector<std::uint32_t>{0xFF404040u, 0xFFC0C0C0u}));

    int width = 0, height = 0;
    const Bytes png = EncodePng(2, 1, PNG_COLOR_TYPE_RGBA, {1, 2, 3, 4, 5, 6, 7, 8});
    auto block = gx::DecodePng(png.data(), png.size(), width, height);
    ASSERT_NE(block, nullptr);
    // DecodePng returns the same pixel as bytes in B, G, R, A order: 3 first and alpha 4 last.
    EXPECT_EQ(block[0], 3);  // blue first
    EXPECT_EQ(block[3], 4);
}

TEST(PngDecoder, DamagedAndOversizedFiles) {
    Bytes png = EncodePng(8, 8, PNG_COLOR_TYPE_RGB, Bytes(8 * 8 * 3, 0x55));
    EXPECT_TRUE(Fails(Bytes(png.begin(), png.begin() + png.size() / 2)));
    Bytes huge = png;
    // Offset 16 is the width field of the header chunk, right after the signature, length and
    // type.
    gx::WriteBE32(huge.data() + 16, 1000000);  // width in the header, CRC now wrong too
    EXPECT_TRUE(Fails(huge));
    Bytes corrupt = png;
    corrupt[40] ^= 0xFF;
    EXPECT_TRUE(Fails(corrupt));
    int width = 0, height = 0, depth = 0;
    // The info call still reads width 8 from the intact original.
    EXPECT_TRUE(gx::GetImageInfo(png.data(), png.size(), width, height, depth));
    EXPECT_EQ(width, 8);
}

// Highly compressible pictures are valid however few bytes they take per pixel.
TEST(PngDecoder, TinyFilesOfLargeFlatPicturesDecode) {
    const struct {
        int width, height, colorType, bitDepth;
        std::uint8_t fill;
    } cases[] = {
        {1024, 768, PNG_COLOR_TYPE_GRAY, 1, 0xFF},  // white, 1 bit: a few hundred bytes
        {1024, 768, PNG_COLOR_TYPE_RGB, 8, 0x00},   // black, 24 bits
    };
    for (const auto& c : cases) {
        const int channels = c.colorType == PNG_COLOR_TYPE_RGB ? 3 : 1;
        // Bytes per row round up to whole bytes: (1024 x 1 x 1 + 7) / 8 = 128 for one-bit grey,
        // 3072 for RGB.
        const size_t stride = (static_cast<size_t>(c.width) * channels * c.bitDepth + 7) / 8;
        const Bytes png =
            EncodePng(c.width, c.height, c.colorType, Bytes(stride * c.height, c.fill), c.bitDepth);
        // Raw data of 98304 and 2359296 bytes must still compress below 4096, so a decoder that
        // judges files by bytes per pixel would refuse them.
        EXPECT_LT(png.size(), 4096u);
        const GxImage image = Decode(png);
        ASSERT_EQ(image.width, c.width);
        ASSERT_EQ(image.height, c.height);
        const std::uint32_t expected = c.fill ? 0xFFFFFFFFu : 0xFF000000u;
        EXPECT_EQ(image.pixels.front(), expected);
        EXPECT_EQ(image.pixels.back(), expected);
    }
}

// ---- JPEG ----

TEST(JpegDecoder, FlatBlocksDecodeNearTheirColours) {
    Bytes rgb;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            if (x < 8) {
                rgb.insert(rgb.end(), {200, 40, 40});
            } else {
                rgb.insert(rgb.end(), {40, 80, 220});
            }
        }
    }
    const Bytes jpeg = EncodeJpeg(16, 16, rgb);
    const GxImage image = Decode(jpeg);
    ASSERT_EQ(image.width, 16);
    const auto near = [](std::uint32_t got, std::uint32_t want) {
        // Each of the four 8-bit channels may differ by at most 3 to allow for JPEG loss.
        for (int shift = 0; shift < 32; shift += 8) {
            if (std::abs(static_cast<int>(got >> shift & 0xFF) -
                         static_cast<int>(want >> shift & 0xFF)) > 3) {
                return false;
            }
        }
        return true;
    };
    EXPECT_TRUE(near(image.pixels[0], 0xFFC82828u)) << std::hex << image.pixels[0];
    // Corner pixels sit well inside the left and right halves, away from the colour edge at x 8.
    EXPECT_TRUE(near(image.pixels[15 * 16 + 15], 0xFF2850DCu)) << std::hex << image.pixels[255];
    EXPECT_TRUE(Fails(Bytes(jpeg.begin(), jpeg.begin() + 20)));
}

// Damaged copies of valid pictures of every kind decode or fail, never crash.
TEST(AllDecoders, SurviveRandomDamage) {
    std::vector<Bytes> samples;
    samples.push_back(EncodePng(16, 16, PNG_COLOR_TYPE_RGBA, Bytes(16 * 16 * 4, 0x7F)));
    samples.push_back(EncodeJpeg(16, 16, Bytes(16 * 16 * 3, 0x40)));
    Bytes dds = DdsHeader(8, 8, "DXT5");
    dds.resize(dds.size() + 64, 0x5A);
    samples.push_back(dds);
    // Eight run packets of 8 pixels (0x87) fill the 8 x 8 picture exactly.
    Bytes tga = TgaHeader(10, 8, 8, 32, 8);
    for (int i = 0; i < 8; ++i)
        tga.insert(tga.end(), {0x87, 1, 2, 3, 4});
    samples.push_back(tga);
    samples.push_back(Bmp(4, 4, 8, Bytes(16, 0x10), Bytes(16, 1)));
    std::uint32_t seed = 12345;
    // A linear congruential generator with a fixed seed, so every run damages the same bytes; the
    // low 8 bits are dropped.
    const auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    for (const Bytes& sample : samples) {
        for (int round = 0; round < 300; ++round) {
            Bytes damaged = sample;
            // Each round overwrites between 1 and 8 random bytes of a fresh copy.
            const int edits = 1 + static_cast<int>(next() % 8);
            for (int e = 0; e < edits; ++e) {
                damaged[next() % damaged.size()] = static_cast<std::uint8_t>(next());
            }
            // Every third round also truncates the copy to a random shorter length, possibly zero.
            if (round % 3 == 0)
                damaged.resize(next() % damaged.size());
            GxImage image;
            std::string error;
            if (gx::DecodeImage(damaged.data(), damaged.size(), image, error)) {
                // Decoding may fail, but a success must report a pixel count equal to width times
                // height.
                EXPECT_EQ(image.pixels.size(), static_cast<size_t>(image.width) * image.height);
            }
        }
    }
}

}  // namespace
