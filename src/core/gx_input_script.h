#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/gx_types.h"

// One line of an input script: what happens, and when, in milliseconds from the start of the
// main loop. Positions are in the 1024 x 768 game screen.
struct GxScriptedEvent {
    enum class Kind { Move, Down, Up, Click, Wheel, Key, Close, Shot, Quit };

    GxS64 time = 0;
    Kind kind = Kind::Move;
    int x = 0;
    int y = 0;
    bool rightButton = false;
    int wheelSteps = 0;
    std::string keyName;
    std::string shotPath;  // as written in the script
    int line = 0;
};

namespace gx {

// Reads an input script, one event a line:
//   MS move X Y | MS down X Y [left|right] | MS up X Y [left|right] | MS click X Y [left|right]
//   MS wheel N | MS key NAME | MS close | MS shot FILE.png | MS quit
// "#" starts a comment; blank lines are skipped. Times may not go backwards. False with
// `error` ("line N: ...") at the first bad line.
bool ParseInputScript(std::string_view text, std::vector<GxScriptedEvent>& events,
                      std::string& error);

}  // namespace gx
