#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "base/gx_string.h"
#include "demo_play.h"
#include "graphics/gx_image.h"
#include "platform/gx_process.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using gxtest::ReadPicture;

// The save and load screens as the layout places them: the page buttons (44 x 36) from (40, 88)
// every 48 pixels, the plates (450 x 120) in two columns from (40, 140) and (524, 140) every 131
// pixels, each plate's thumbnail well (an eighth of the screen, 128 x 96) 12 pixels right and 10
// down.
constexpr int kSlotsPerPage = 8;
constexpr int kThumbWidth = 128, kThumbHeight = 96;

int PageButtonX(int page) {
    return 40 + (page - 1) * 48 + 22;
}
constexpr int kPageButtonY = 88 + 18;

struct PlateAt {
    int left, top;
};

PlateAt Plate(int index) {
    return {index < 4 ? 40 : 524, 140 + index % 4 * 131};
}

gxtest::ScreenRect ThumbnailRect(int index) {
    const PlateAt plate = Plate(index);
    return {plate.left + 12, plate.top + 10, plate.left + 12 + kThumbWidth,
            plate.top + 10 + kThumbHeight};
}

// A strip of the plate below its text and clear of the thumbnail and the newest save's mark:
// only the plate's own picture shows there.
gxtest::ScreenRect PlateStrip(int index) {
    const PlateAt plate = Plate(index);
    return {plate.left + 170, plate.top + 92, plate.left + 400, plate.top + 112};
}

// Where "tip_new" (36 x 18) stands on a plate, clear of the date line.
gxtest::ScreenRect NewMarkRect(int index) {
    const PlateAt plate = Plate(index);
    return {plate.left + 406, plate.top + 11, plate.left + 442, plate.top + 29};
}

std::string SlotFile(const char* format, int slot) {
    char name[32];
    std::snprintf(name, sizeof name, format, slot);
    return name;
}

// Pixels of the shot's rectangle at (left, top) that differ by more than 8 in a channel from
// the same pixel of `picture`.
int PixelsUnlike(const GxImage& shot, int left, int top, const GxImage& picture) {
    int unlike = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const std::uint32_t a =
                shot.pixels[static_cast<size_t>(top + y) * static_cast<size_t>(shot.width) +
                            static_cast<size_t>(left + x)];
            const std::uint32_t b =
                picture.pixels[static_cast<size_t>(y) * static_cast<size_t>(picture.width) +
                               static_cast<size_t>(x)];
            for (int shift : {16, 8, 0}) {
                const int da = static_cast<int>((a >> shift) & 0xFF);
                const int db = static_cast<int>((b >> shift) & 0xFF);
                if (da - db > 8 || db - da > 8) {
                    ++unlike;
                    break;
                }
            }
        }
    }
    return unlike;
}

// Plays the story by itself in `game` with a save to the next slot after every message, for
// `seconds` of game time.
bool MakeSlotSaves(gxtest::DemoPlay& game, int seconds) {
    const char* bin = std::getenv("GX_BIN_DIR");
    if (!bin)
        return false;
    gxtest::TempDir runtime, home;
    setenv("XDG_RUNTIME_DIR", runtime.Str().c_str(), 1);
    setenv("HOME", home.Str().c_str(), 1);
    const std::string at = game.Folder();
    const std::string command =
        "exec \"$0\" --headless --autoplay --slotsave-every 1 --max-seconds " +
        std::to_string(seconds) + " --game \"" + at + "\" >\"" + at + "autoplay.txt\" 2>\"" + at +
        "stderr.txt\"";
    gx::GxProcessId process = 0;
    if (!gx::StartProcess(
            {u"sh", u"-c", gx::Utf8ToUtf16(command), gx::Utf8ToUtf16(std::string(bin) + "/gxadv")},
            process)) {
        return false;
    }
    return gx::WaitProcess(process) == 0;
}

// The save and load screens after the story has saved to the first slots: the load screen's
// third page shows slots 17 to 24 with their thumbnails, a slot whose game is damaged keeps its
// picture but its plate is off, and so are the plates of the empty slots on the last page; the
// save screen shows the same page with every plate on and writes a game over the damaged one.
TEST(DemoGame, SaveAndLoadScreensShowTheSlotsTheStorySaved) {
    gxtest::DemoPlay game;
    const fs::path saves = fs::path(game.Folder()) / "Lanternfall_SAVE";
    ASSERT_TRUE(MakeSlotSaves(game, 8)) << game.Stderr();
    constexpr int kFirstSlot = 17;
    for (int slot = 1; slot < kFirstSlot + kSlotsPerPage; ++slot) {
        ASSERT_TRUE(fs::exists(saves / SlotFile("gamedata%03d.gd", slot))) << "slot " << slot;
        ASSERT_TRUE(fs::exists(saves / SlotFile("thumb%03d.png", slot))) << "slot " << slot;
    }
    ASSERT_FALSE(fs::exists(saves / SlotFile("gamedata%03d.gd", 73))) << "the last page is empty";
    int newest = 0;
    while (fs::exists(saves / SlotFile("gamedata%03d.gd", newest + 1)))
        ++newest;
    ASSERT_GE(newest, kFirstSlot + kSlotsPerPage) << "the newest save is on a later page";
    const int newestPage = (newest - 1) / kSlotsPerPage + 1;
    const int newestIndex = (newest - 1) % kSlotsPerPage;

    // The third plate of the page holds a save cut short.
    constexpr int kDamaged = 2;
    fs::resize_file(saves / SlotFile("gamedata%03d.gd", kFirstSlot + kDamaged), 10);

    // A click ends the opening movie; LOAD on the title; page 3, the newest save's page, then
    // page 10. The pointer rests on the page button, away from the plates.
    const auto pageClick = [](int ms, int page) {
        return std::to_string(ms) + " click " + std::to_string(PageButtonX(page)) + " " +
               std::to_string(kPageButtonY) + "\n";
    };
    const std::string input = "1500 click 512 300\n4000 click 512 514\n" + pageClick(5500, 3) +
                              "7000 shot page3.png\n" + pageClick(7500, newestPage) +
                              "9000 shot newest.png\n" + pageClick(9500, 10) +
                              "11000 shot page10.png\n11500 quit\n";
    ASSERT_TRUE(game.Play("", input)) << game.Stderr();
    // The damaged save is reported in the log once, not at every frame the page is drawn.
    const std::string log = game.ErrorLog();
    EXPECT_NE(log, "");
    EXPECT_EQ(log.find('\n'), log.size() - 1) << log;
    const GxImage page3 = game.Shot("page3.png");
    const GxImage page10 = game.Shot("page10.png");
    for (const GxImage* shot : {&page3, &page10}) {
        ASSERT_EQ(shot->width, 1024);
        ASSERT_EQ(shot->height, 768);
    }

    for (int index = 0; index < kSlotsPerPage; ++index) {
        const int slot = kFirstSlot + index;
        SCOPED_TRACE("slot " + std::to_string(slot));
        const GxImage thumbnail = ReadPicture(saves / SlotFile("thumb%03d.png", slot));
        ASSERT_EQ(thumbnail.width, kThumbWidth);
        ASSERT_EQ(thumbnail.height, kThumbHeight);
        const gxtest::ScreenRect well = ThumbnailRect(index);
        EXPECT_EQ(PixelsUnlike(page3, well.left, well.top, thumbnail), 0) << "its thumbnail";
        EXPECT_GT(gxtest::ChangedPixels(page3, page10, well), 0) << "unlike an empty well";

        // The plate is on while its game can be loaded; the damaged one looks like an empty
        // slot's plate, which is off.
        const int changed = gxtest::ChangedPixels(page3, page10, PlateStrip(index));
        if (index == kDamaged)
            EXPECT_EQ(changed, 0) << "the damaged save's plate is off";
        else
            EXPECT_GT(changed, 0) << "the plate is on";
    }

    // "tip_new" marks the newest save's plate at its top right, and no other.
    const GxImage newestShot = game.Shot("newest.png");
    ASSERT_EQ(newestShot.width, 1024);
    for (int index = 0; index <= newestIndex; ++index) {
        if (index == kDamaged)
            continue;
        SCOPED_TRACE("slot " + std::to_string((newestPage - 1) * kSlotsPerPage + index + 1));
        const int changed = gxtest::ChangedPixels(newestShot, page3, NewMarkRect(index));
        if (index == newestIndex)
            EXPECT_GT(changed, 0) << "the mark";
        else
            EXPECT_EQ(changed, 0) << "no mark";
    }

    // From the story, loaded from slot 18, SAVE in the message window opens the save screen;
    // on its third page every plate is on, the damaged slot's too, as any slot can be written.
    const std::string saveInput =
        "3000 click 384 734\n4500 click " + std::to_string(PageButtonX(3)) + " " +
        std::to_string(kPageButtonY) + "\n6000 shot save3.png\n6500 click 300 470\n" +
        "7500 click 425 317\n8500 move " + std::to_string(PageButtonX(3)) + " " +
        std::to_string(kPageButtonY) + "\n9500 shot saved.png\n10000 quit\n";
    ASSERT_TRUE(game.Play("--load 18", saveInput)) << game.Stderr();
    const GxImage save3 = game.Shot("save3.png");
    ASSERT_EQ(save3.width, 1024);
    for (int index = 0; index < kSlotsPerPage; ++index) {
        SCOPED_TRACE("slot " + std::to_string(kFirstSlot + index));
        EXPECT_EQ(gxtest::ChangedPixels(save3, page3, ThumbnailRect(index)), 0)
            << "the same thumbnail";
        const int changed = gxtest::ChangedPixels(save3, page3, PlateStrip(index));
        if (index == kDamaged)
            EXPECT_GT(changed, 0) << "on here, off on the load screen";
        else
            EXPECT_EQ(changed, 0) << "on on both screens";
    }

    // Its damaged slot chosen and YES confirmed, the game is written there: the slot shows its
    // new picture and date, and the new mark moves to it.
    const GxImage saved = game.Shot("saved.png");
    ASSERT_EQ(saved.width, 1024);
    const GxImage rewritten = ReadPicture(saves / SlotFile("thumb%03d.png", kFirstSlot + kDamaged));
    ASSERT_EQ(rewritten.width, kThumbWidth);
    const gxtest::ScreenRect well = ThumbnailRect(kDamaged);
    EXPECT_EQ(PixelsUnlike(saved, well.left, well.top, rewritten), 0) << "its new picture";
    EXPECT_GT(gxtest::ChangedPixels(saved, save3, well), 0) << "not the old picture";
    const PlateAt plate = Plate(kDamaged);
    EXPECT_GT(
        gxtest::ChangedPixels(saved, save3,
                              {plate.left + 164, plate.top + 14, plate.left + 400, plate.top + 40}),
        0)
        << "its date line";
    EXPECT_GT(gxtest::ChangedPixels(saved, save3, NewMarkRect(kDamaged)), 0) << "the mark";
}

}  // namespace
