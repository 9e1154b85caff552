#pragma once

#include "base/gx_types.h"
#include "content/gx_content_types.h"

// What an action changes (the number is what saves store). Any other stored
// value behaves as a wait.
enum GxActionType : GxS32 {
    GX_ACTION_WAIT = 0,
    GX_ACTION_FADE = 1,         // m_Alpha from start.x to end.x
    GX_ACTION_MOVE = 2,         // m_Pos
    GX_ACTION_SCALE = 3,        // m_Scale
    GX_ACTION_ROTATE = 4,       // m_Rot
    GX_ACTION_MOVE_BY = 5,      // like MOVE, end is an offset from the start
    GX_ACTION_SCALE_BY = 6,     // like SCALE, relative end
    GX_ACTION_ROTATE_BY = 7,    // like ROTATE, relative end
    GX_ACTION_SHOW = 8,         // at the end: visible
    GX_ACTION_HIDE = 9,         // at the end: hidden
    GX_ACTION_SHAKE = 10,       // random displacement of amplitude end.x, end.y
    GX_ACTION_SET_ALPHA = 11,   // at the end: m_Alpha = end.x
    GX_ACTION_SET_COLOR0 = 12,  // at the end: m_Color0 rgb = end
    GX_ACTION_SET_COLOR1 = 13,  // at the end: m_Color1 rgb = end
    GX_ACTION_SET_BLEND_MODE = 14,
};

// Easing curves of an action; any other value is linear.
enum GxInterMode : GxU32 {
    GX_INTER_LINEAR = 1,
    GX_INTER_EASE_OUT = 2,  // decelerating
    GX_INTER_EASE_IN = 3,   // accelerating
    GX_INTER_SINE = 4,      // sine ease-in-out
};

// Kind flag an actor adds to its task.
enum : GxU32 { GX_KIND_ACTOR = 0x10 };

// The visual state of an actor. Vectors carry a fourth component that stays 0
// and is not persisted.
struct GxActorVisualParam {
    bool m_Visible = true;
    GxF32 m_OrderZ = 1000.0f;
    GxS32 m_Alpha = 255;
    GxFColor m_Color0{1, 1, 1, 1};
    GxFColor m_Color1{0, 0, 0, 0};
    GxVector4 m_Pos{};
    GxVector4 m_Scale{1, 1, 1, 0};
    GxVector4 m_Rot{};  // degrees about x, y, z
    GxVector4 m_CenterPos{};
    GxVector2 m_UVOffset{};
    GxVector4 m_ShakeOffsetPos{};
    GxS32 m_BlendMode = 2;
};

// One timed action of an actor's queue.
struct GxActionParam {
    GxS32 m_ActionType = GX_ACTION_WAIT;
    GxS32 m_TimeLeft = 0;   // milliseconds still to run
    GxS32 m_TimeTotal = 0;  // milliseconds
    GxVector4 m_Start{};    // captured when the action reaches the front of its list
    GxVector4 m_End{};
    GxU32 m_InterMode = GX_INTER_LINEAR;
    GxS32 m_InterParam = 0;  // stored and persisted, never read
    bool m_InitCompleted = false;
};

// Where the shake actions draw their random numbers: values 0..32767.
class GxActorRandomSource {
public:
    virtual ~GxActorRandomSource() = default;
    virtual GxS32 NextRandom() = 0;
};

namespace gx {
// Eased progress for a linear progress p in 0..1.
GxF32 EaseActionProgress(GxU32 interMode, GxF32 progress);
// The process-wide source the actors use unless one is injected.
GxActorRandomSource& GetDefaultActorRandom();
void SeedDefaultActorRandom(GxU32 seed);
// Float to int truncation that maps NaN to 0 and clamps to the int range.
GxS32 TruncToS32(GxF64 value);
}  // namespace gx
