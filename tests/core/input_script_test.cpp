/*
 * Checks gx::ParseInputScript, which turns the text of an input script into GxScriptedEvent
 * values: one event per line, a time in milliseconds first, then an event word and its arguments.
 * Comments after '#', blank lines, leading spaces and CRLF endings are accepted, and line numbers
 * count every line of the text. A bad line fails the whole parse with one message of the form
 * "line N: ...", and the event list is left empty even when it held events before. Key names are
 * checked without the window system running.
 */
#include <gtest/gtest.h>

#include "core/gx_input_script.h"

namespace {

using Kind = GxScriptedEvent::Kind;

TEST(InputScriptTest, EveryEventFormIsRead) {
    const char* text =
        "# opens and answers the quit dialog\n"
        "0 move 10 20\r\n"
        "\n"
        "  100   down 5 6   # pressed\n"
        "150 up 5 6 right\n"
        "200 click 1023 767 left\n"
        "250 wheel -3\n"
        "300 key Escape\n"
        "300 key F1\n"
        "310 close\n"
        "400 shot out/a.png\n"
        "500 quit";
    std::vector<GxScriptedEvent> events;
    std::string error;
    // Twelve lines give ten events: the comment line and the blank line give none.
    ASSERT_TRUE(gx::ParseInputScript(text, events, error)) << error;
    ASSERT_EQ(events.size(), 10u);
    struct Expected {
        GxS64 time;
        Kind kind;
        int x, y;
        bool right;
        int line;
    };
    const Expected expected[] = {
        {0, Kind::Move, 10, 20, false, 2},  {100, Kind::Down, 5, 6, false, 4},
        {150, Kind::Up, 5, 6, true, 5},     {200, Kind::Click, 1023, 767, false, 6},
        {250, Kind::Wheel, 0, 0, false, 7}, {300, Kind::Key, 0, 0, false, 8},
        {300, Kind::Key, 0, 0, false, 9},   {310, Kind::Close, 0, 0, false, 10},
        {400, Kind::Shot, 0, 0, false, 11}, {500, Kind::Quit, 0, 0, false, 12},
    };
    for (size_t i = 0; i < events.size(); ++i) {
        // The index is printed with any failure inside the loop.
        SCOPED_TRACE(i);
        EXPECT_EQ(events[i].time, expected[i].time);
        EXPECT_EQ(events[i].kind, expected[i].kind);
        EXPECT_EQ(events[i].x, expected[i].x);
        EXPECT_EQ(events[i].y, expected[i].y);
        EXPECT_EQ(events[i].rightButton, expected[i].right);
        EXPECT_EQ(events[i].line, expected[i].line);
    }
    // Indices 4, 5 and 8 are the wheel, the first key and the shot.
    EXPECT_EQ(events[4].wheelSteps, -3);
    EXPECT_EQ(events[5].keyName, "Escape");
    EXPECT_EQ(events[8].shotPath, "out/a.png");
}

TEST(InputScriptTest, ABadLineIsNamedAndNothingIsKept) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"0 move 1 2\nmove 1 2\n", "line 2: a line starts with the time in milliseconds"},
        {"-5 move 1 2\n", "line 1: a line starts with the time in milliseconds"},
        {"10\n", "line 1: no event after the time"},
        {"10 jump\n", "line 1: unknown event \"jump\""},
        {"10 move 1\n", "line 1: needs a position X Y"},
        {"10 move 1 y\n", "line 1: needs a position X Y"},
        {"10 move 1024 0\n", "line 1: position outside the 1024 x 768 screen"},
        {"10 move 0 -1\n", "line 1: position outside the 1024 x 768 screen"},
        {"10 move 1 2 3\n", "line 1: unexpected words at the end"},
        {"10 click 1 2 middle\n", "line 1: the button is left or right"},
        {"10 down 1 2 left left\n", "line 1: the button is left or right"},
        {"10 wheel\n", "line 1: wheel needs a non-zero step count"},
        {"10 wheel 0\n", "line 1: wheel needs a non-zero step count"},
        {"10 key\n", "line 1: key needs a known key name"},
        {"10 key NoSuchKey\n", "line 1: key needs a known key name"},
        {"10 shot\n", "line 1: shot needs a file name ending in .png"},
        {"10 shot a.jpg\n", "line 1: shot needs a file name ending in .png"},
        {"10 quit now\n", "line 1: unexpected words at the end"},
        {"# a\n\n20 quit\n10 quit\n", "line 4: time goes backwards"},
    };
    for (const auto& bad : cases) {
        // Starts with one element so the test sees the failed parse empty the list.
        std::vector<GxScriptedEvent> events(1);
        std::string error;
        EXPECT_FALSE(gx::ParseInputScript(bad.text, events, error)) << bad.text;
        EXPECT_EQ(error, bad.error) << bad.text;
        EXPECT_TRUE(events.empty()) << bad.text;
    }
}

TEST(InputScriptTest, KeyNamesOfTheWindowSystemAreKnownBeforeItStarts) {
    // Plain key names, function keys, arrows and letters are all known while the window system is
    // not running.
    for (const char* name : {"Escape", "Return", "F1", "F11", "Left", "Tab", "Space", "A"}) {
        std::vector<GxScriptedEvent> events;
        std::string error;
        EXPECT_TRUE(gx::ParseInputScript(std::string("0 key ") + name, events, error))
            << name << ": " << error;
    }
}

}  // namespace
