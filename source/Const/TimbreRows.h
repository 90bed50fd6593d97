#pragma once

/** The value displays of the Timbre page's panels, each in the order its panel
    builds its displays and their minus and plus buttons (the index into the
    panel's display and button arrays). Every value is a step 59..69 in a byte of
    the timbre record; the timbre parameter on the wire is byte - 16. */
namespace TimbreRows
{
struct Row
{
    const char* caption;
    int byte;
    bool tuneStretch; // sent with its tune-stretch curve (E.Grand and A.Piano)
    bool typed;       // takes a typed value
};

inline constexpr Row rd[8] {
    { "Stretch Tuning", 23, false, true }, { "Hammer", 17, false, true },        { "Tine Position", 20, false, true },
    { "Tone Bar Decay", 19, false, true }, { "Tone Bar Res.", 21, false, true }, { "Release Noise", 18, false, true },
    { "Pedal Noise", 24, false, true },    { "Natural Ribattuto", 22, false, true }
};

inline constexpr Row wr[7] {
    { "Stretch Tuning", 23, false, true }, { "Hammer", 17, false, true },        { "Reed Position", 20, false, true },
    { "Reed Decay", 19, false, true },     { "Release Noise", 18, false, true }, { "Pedal Noise", 24, false, true },
    { "Natural Ribattuto", 22, false, true }
};

// The E.Grand and A.Piano Pedal Noise displays take no typed value.
inline constexpr Row eg[5] {
    { "Stretch Tuning", 18, true, true }, { "Release Time", 22, false, true }, { "Release Noise", 21, false, true },
    { "Pedal Noise", 24, false, false },  { "Damper Res.", 19, false, true }
};

inline constexpr Row ap[6] {
    { "Stretch Tuning", 18, true, true }, { "Release Time", 22, false, true }, { "Release Noise", 21, false, true },
    { "Pedal Noise", 24, false, false },  { "Damper Res.", 19, false, true },  { "Layer Level", 23, false, true }
};

inline constexpr Row cl[5] {
    { "Stretch Tuning", 21, false, true },  { "Hammer", 17, false, true }, { "Release Noise", 20, false, true },
    { "Pickup Position", 19, false, true }, { "Dynamic", 18, false, true }
};
} // namespace TimbreRows
