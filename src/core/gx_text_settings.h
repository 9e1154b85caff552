#pragma once

struct GxTextLayoutSettings;
class GxSystemConfig;
class GxUserConfig;

// What text layout takes from the game's configuration and from the player's settings. The
// game's part is fixed for the run; the player's part changes whenever the player changes a
// setting, and the core applies it again each update step, so the message window reveals its
// next character at the new speed without a restart.
namespace gx {

// Font sizes, the line-breaking sets and marks, and the text colours of the configuration.
void ApplySystemTextSettings(const GxSystemConfig& config, GxTextLayoutSettings& layout);
// Text speed, the long wait and the read-text options; true when one of them changed.
bool ApplyUserTextSettings(const GxUserConfig& user, GxTextLayoutSettings& layout);

}  // namespace gx
