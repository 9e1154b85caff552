#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "base/gx_string.h"
#include "demo_play.h"
#include "graphics/gx_image.h"
#include "platform/gx_process.h"

namespace {

using gxtest::Lines;

namespace fs = std::filesystem;
using gxtest::ScreenRect;

// A short story on the demo game's pictures and windows: music fading in, a stand fading in
// while a long message appears, then a three-way choice. CHOOSE starts at the choice's message.
constexpr char kStory[] =
    "*MAIN\n"
    "#bgm(\"resume\", 1500)\n"
    "#bg(\"street\", 0)\n"
    "#stand(\"ren\", \"L\", NULL, 10, 1500, 1)\n"
    "normal\n"
    "#endstand\n"
    "灯台の光が、夜の海をゆっくりと撫でていく。石段を登る。\n"
    "#jump(\"ASK\")\n"
    "*CHOOSE\n"
    "#bg(\"street\", 0)\n"
    "*ASK\n"
    "道は三つに分かれていた。\n"
    "#sel.go(\"@sea\", \"@hill\", \"@town\")\n"
    "#sel(\"海へ\", \"丘へ\", \"町へ\")\n"
    "*@sea\n"
    "波の音がする。\n"
    "#jump(\"END\")\n"
    "*@hill\n"
    "風の音がする。\n"
    "#jump(\"END\")\n"
    "*@town\n"
    "鐘の音がする。\n"
    "*END\n"
    "おわり。\n";

// The music: a sine whose pitch rises by 200 Hz every half second from 400 Hz, so that where it
// plays from can be heard.
constexpr int kRate = 44100;
constexpr int kSegmentMs = 500;
constexpr int kSegments = 6;

double SegmentPitch(int segment) {
    return 400.0 + 200.0 * segment;
}

void PutLE(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

std::string MusicWave() {
    constexpr int kFrames = kRate * kSegmentMs / 1000 * kSegments;
    std::string out = "RIFF";
    PutLE(out, 36 + kFrames * 2, 4);
    out += "WAVEfmt ";
    PutLE(out, 16, 4);
    PutLE(out, 1, 2);  // PCM
    PutLE(out, 1, 2);  // mono
    PutLE(out, kRate, 4);
    PutLE(out, kRate * 2, 4);
    PutLE(out, 2, 2);
    PutLE(out, 16, 2);
    out += "data";
    PutLE(out, kFrames * 2, 4);
    for (int i = 0; i < kFrames; ++i) {
        const double pitch = SegmentPitch(i / (kRate * kSegmentMs / 1000));
        const auto sample =
            static_cast<std::int16_t>(16000 * std::sin(2 * std::numbers::pi * pitch * i / kRate));
        PutLE(out, static_cast<std::uint16_t>(sample), 2);
    }
    return out;
}

// The left channel of a 16-bit stereo WAVE file as the engine records it.
std::vector<std::int16_t> LeftChannel(const std::string& wave) {
    std::vector<std::int16_t> left;
    constexpr size_t kHeader = 44;
    for (size_t at = kHeader; at + 3 < wave.size(); at += 4) {
        left.push_back(static_cast<std::int16_t>(static_cast<unsigned char>(wave[at]) |
                                                 static_cast<unsigned char>(wave[at + 1]) << 8));
    }
    return left;
}

size_t FrameAt(double ms) {
    return static_cast<size_t>(ms * kRate / 1000);
}

// Root mean square of the samples from `fromMs` to `toMs` after `start`.
double Level(const std::vector<std::int16_t>& samples, size_t start, double fromMs, double toMs) {
    const size_t from = start + FrameAt(fromMs),
                 to = std::min(samples.size(), start + FrameAt(toMs));
    if (from >= to)
        return 0;
    double sum = 0;
    for (size_t i = from; i < to; ++i)
        sum += static_cast<double>(samples[i]) * samples[i];
    return std::sqrt(sum / static_cast<double>(to - from));
}

// Pitch from the sign changes between `fromMs` and `toMs` after `start`.
double Pitch(const std::vector<std::int16_t>& samples, size_t start, double fromMs, double toMs) {
    const size_t from = start + FrameAt(fromMs),
                 to = std::min(samples.size(), start + FrameAt(toMs));
    int changes = 0;
    for (size_t i = from + 1; i < to; ++i) {
        if ((samples[i - 1] < 0) != (samples[i] < 0))
            ++changes;
    }
    return to > from ? changes / 2.0 / (static_cast<double>(to - from) / kRate) : 0;
}

// Where things stand on the screen: the picture above the message window, the window's text
// (short of the click-wait icon), the stand's face and the choice buttons. Clicks: the window's
// QSAVE and QLOAD buttons, and a spot of the picture clear of every button; a pointer away from
// every button.
constexpr ScreenRect kPicture{0, 0, 1024, 560};
constexpr ScreenRect kText{40, 595, 940, 680};
constexpr ScreenRect kStandFace{100, 60, 400, 420};
constexpr ScreenRect kChoices{200, 180, 830, 370};
constexpr char kQuickSave[] = "click 234 735";
constexpr char kQuickLoad[] = "click 314 735";
constexpr char kClear[] = "click 512 450";
constexpr char kAway[] = "move 600 100";

int Bright(const GxImage& image, const ScreenRect& rect) {
    return gxtest::BrightPixels(image, rect.left, rect.top, rect.right, rect.bottom);
}

class DemoResume : public ::testing::Test {
protected:
    void SetUp() override {
        const char* bin = std::getenv("GX_BIN_DIR");
        ASSERT_NE(bin, nullptr);
        m_Game.Write("scripts/main.txt", kStory);
        m_Game.Write("bgms/resume.wav", MusicWave());
        // The compiled story beside the archive: a loose file wins over the packed one.
        const std::string at = m_Game.Folder();
        const std::string command =
            "exec \"$0\" \"" + at + "scripts\" \"" + at + "bincode\" >\"" + at + "rillc.txt\" 2>&1";
        gx::GxProcessId process = 0;
        ASSERT_TRUE(gx::StartProcess(
            {u"sh", u"-c", gx::Utf8ToUtf16(command), gx::Utf8ToUtf16(std::string(bin) + "/rillc")},
            process));
        ASSERT_EQ(gx::WaitProcess(process), 0) << m_Game.Read("rillc.txt");
    }

    // Plays and keeps the quick save it made as `name`.
    void Record(const std::string& arguments, const std::string& input, const std::string& name) {
        ASSERT_TRUE(m_Game.Play(arguments, input)) << m_Game.Stderr();
        const std::string save = m_Game.Read(kQuickSaveFile);
        ASSERT_FALSE(save.empty()) << "no quick save";
        m_Game.Write(name, save);
    }

    static constexpr char kQuickSaveFile[] = "Lanternfall_SAVE/gamedata_quick.gd";
    gxtest::DemoPlay m_Game;
};

// Saves taken while a message appears, a stand fades in and the music fades in, and while the
// choices stand, each load back to where they were: the rest of the message appears from the
// character it had reached and the stand's fade goes on, frame for frame as in the game that
// was not interrupted; the music starts again from its start, fading in over a second; the same
// choices stand and taking one goes on along its branch. A quick load of a damaged save is
// named once in the error log and leaves the game, its picture and its music as they were.
TEST_F(DemoResume, SavesResumeWhereTheyWereAndADamagedOneChangesNothing) {
    // The story from the start (its script runs once the screen has faded in, after 1 s), saved
    // 0.6 s into the message, the stand's fade and the music's fade, with pictures of how it
    // goes on. The pointer leaves the button at once, before its help appears.
    Record("--label MAIN",
           std::string("1600 ") + kQuickSave + "\n1650 " + kAway +
               "\n2100 shot recorded500.png\n3100 shot recorded1500.png\n3200 quit\n",
           "message.gd");
    // The choices, saved once they have come in.
    Record("--label CHOOSE",
           std::string("2100 ") + kClear + "\n2650 shot choices.png\n2700 " + kQuickSave +
               "\n2800 quit\n",
           "choice.gd");

    // The quick save is now damaged (its second half lost).
    const std::string whole = m_Game.Read(kQuickSaveFile);
    m_Game.Write(kQuickSaveFile, whole.substr(0, whole.size() / 2));
    fs::remove(fs::path(m_Game.Folder()) / "Lanternfall_SAVE" / "error.log");

    ASSERT_TRUE(m_Game.Play("--load message.gd --record-sound resumed.wav",
                            std::string("30 shot resumed30.png\n500 shot resumed500.png\n"
                                        "1500 shot settled.png\n1600 ") +
                                kQuickLoad + "\n1650 " + kAway +
                                "\n3500 shot reloaded.png\n3600 quit\n"))
        << m_Game.Stderr();
    const GxImage resumed30 = m_Game.Shot("resumed30.png");
    const GxImage resumed500 = m_Game.Shot("resumed500.png");
    const GxImage settled = m_Game.Shot("settled.png");
    const GxImage recorded500 = m_Game.Shot("recorded500.png");
    const GxImage recorded1500 = m_Game.Shot("recorded1500.png");
    for (const GxImage* shot : {&resumed30, &resumed500, &settled, &recorded500, &recorded1500}) {
        ASSERT_EQ(shot->width, 1024);
        ASSERT_EQ(shot->height, 768);
    }

    // Mid-message: part of the text at once, more of it half a second later, all of it in the
    // end; the same frames as the game that went on after its save.
    const int wholeText = Bright(settled, kText);
    EXPECT_GT(Bright(resumed30, kText), 0);
    EXPECT_LT(Bright(resumed30, kText), Bright(resumed500, kText));
    EXPECT_LT(Bright(resumed500, kText), wholeText);
    for (const ScreenRect& rect : {kText, kPicture}) {
        EXPECT_EQ(gxtest::ChangedPixels(resumed500, recorded500, rect), 0);
        EXPECT_EQ(gxtest::ChangedPixels(settled, recorded1500, rect), 0);
    }
    // Mid-transition: the stand is still fading in after the load, and ends on its picture as
    // in the game that went on.
    EXPECT_GT(gxtest::ChangedPixels(resumed30, settled, kStandFace), 0);

    // The damaged quick save: one line naming it, and the game goes on as it was.
    const std::string log = m_Game.ErrorLog();
    EXPECT_EQ(log.find('\n'), log.size() - 1) << log;
    EXPECT_NE(log.find("Lanternfall_SAVE/gamedata_quick.gd"), std::string::npos) << log;
    const GxImage reloaded = m_Game.Shot("reloaded.png");
    ASSERT_EQ(reloaded.width, 1024);
    EXPECT_EQ(gxtest::ChangedPixels(reloaded, settled, kPicture), 0);
    EXPECT_EQ(gxtest::ChangedPixels(reloaded, settled, kText), 0);

    // The music starts again from its start and fades in over one second: quiet at first,
    // louder every tenth of a second, then steady; its pitch steps up every half second from
    // the first one. It plays on through the failed quick load.
    const std::vector<std::int16_t> music = LeftChannel(m_Game.Read("resumed.wav"));
    size_t start = 0;
    while (start < music.size() && music[start] == 0)
        ++start;
    ASSERT_LT(start, FrameAt(100)) << "the music starts with the loaded game";
    const double steady = Level(music, start, 1100, 1400);
    ASSERT_GT(steady, 500);
    EXPECT_LT(Level(music, start, 0, 100), steady * 0.05);
    EXPECT_LT(Level(music, start, 400, 500), steady * 0.5);
    for (int ms = 100; ms < 1000; ms += 100) {
        EXPECT_GT(Level(music, start, ms, ms + 100), Level(music, start, ms - 100, ms))
            << "louder at " << ms << " ms";
    }
    for (int segment = 0; segment < 3; ++segment) {
        const double from = segment * kSegmentMs + 100.0;
        EXPECT_NEAR(Pitch(music, start, from, from + 300), SegmentPitch(segment), 30)
            << "half second " << segment;
    }
    EXPECT_NEAR(Level(music, start, 3200, 3500), steady, steady * 0.1) << "after the quick load";

    // Mid-choice: the first frame shows the same choices; the second one goes on along its way.
    ASSERT_TRUE(m_Game.Play("--load choice.gd --autoplay --choices 2 --max-seconds 60",
                            "0 shot resumedchoices.png\n"))
        << m_Game.Stderr();
    const GxImage choices = m_Game.Shot("choices.png");
    const GxImage resumedChoices = m_Game.Shot("resumedchoices.png");
    ASSERT_EQ(choices.width, 1024);
    ASSERT_EQ(resumedChoices.width, 1024);
    EXPECT_GT(Bright(choices, kChoices), 0);
    EXPECT_EQ(gxtest::ChangedPixels(resumedChoices, choices, kChoices), 0);
    EXPECT_EQ(gxtest::ChangedPixels(resumedChoices, choices, kText), 0);
    EXPECT_EQ(
        Lines(m_Game.Stdout()),
        (std::vector<std::string>{"CHOICE\t2\t丘へ", "MSG\t\t風の音がする。", "MSG\t\tおわり。"}));

    // The transcript of the game loaded mid-message goes on from that message. (A choice taken
    // here is shown in the taken colour in later games, so this comes after the choice's
    // pictures.)
    ASSERT_TRUE(m_Game.Play("--load message.gd --autoplay --choices 3 --max-seconds 60", ""))
        << m_Game.Stderr();
    EXPECT_EQ(
        Lines(m_Game.Stdout()),
        (std::vector<std::string>{"MSG\t\t灯台の光が、夜の海をゆっくりと撫でていく。石段を登る。",
                                  "MSG\t\t道は三つに分かれていた。", "CHOICE\t3\t町へ",
                                  "MSG\t\t鐘の音がする。", "MSG\t\tおわり。"}));
}

}  // namespace
