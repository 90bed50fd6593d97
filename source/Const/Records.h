#pragma once

#include "Types.h"

#include <juce_core/juce_core.h>

#include <cstddef>
#include <cstdint>
#include <type_traits>

/*  The records that mirror the instrument's memory. Every record is a plain
    block of unsigned bytes whose offsets are a wire and file format: they are
    copied whole with a byte copy and edited one byte at a time by offset.
    Nothing in them is aligned or padded (static_asserts below). */

//==============================================================================
// Program record (432 bytes) and its blocks

/** Bytes 20-35: split, pedal destinations, clock and tempo. */
struct PROG_COMMON_PARAMS
{
    uint8_t splitMode;      // toggle
    uint8_t splitPoint;     // MIDI key
    uint8_t fs1Dest;        // index into PROG_FSDEST_LIST_NAME
    uint8_t fs2Dest;
    uint8_t fc1Dest;        // index into PROG_FCDEST_LIST_NAME
    uint8_t fc2Dest;
    uint8_t modWheelDest;
    uint8_t masterClock;    // 0 internal, 1 external
    uint8_t masterTempo;    // 25-250 BPM, bit 7 travels in PROG_MSB_BYTE
    uint8_t reserved[7];
};

/** One part's key range (low key, high key). */
struct PROG_KEY_RANGE
{
    uint8_t lowKey;
    uint8_t highKey;
};

/** Bytes 36-62: nine key-zone places indexed by Part (place 8 is addressed by no part). */
struct PROG_ZONE_PARAMS
{
    PROG_KEY_RANGE range[9]; // bytes 36 + 2p, 37 + 2p
    uint8_t section[9];      // byte 54 + p: 1 = Lower, anything else = Upper
};

/** Bytes 68-94: E.Piano, part 0. */
struct PROG_EP_PARAMS
{
    uint8_t timbre;
    uint8_t onOff;
    uint8_t volume;
    uint8_t output;         // 1-based
    uint8_t reverbSend;
    uint8_t detune;         // bias 64
    uint8_t noteShift;      // bias 64
    uint8_t velSens;        // bias 64
    uint8_t pitchBend;
    uint8_t modWheel;
    uint8_t sustain;
    uint8_t footSwitch1;
    uint8_t footSwitch2;
    uint8_t footControl1;
    uint8_t footControl2;
    uint8_t tremoloSwitch;
    uint8_t tremoloIntensity;
    uint8_t tremoloSpeed;
    uint8_t tremoloWave;
    uint8_t tremoloSync;
    uint8_t tremoloStereo;
    uint8_t ampSwitch;
    uint8_t ampModel;
    uint8_t ampDrive;
    uint8_t bassGain;
    uint8_t trebleGain;
    uint8_t altKeyboard;
};

/** Bytes 96-113: A.Piano, part 3. */
struct PROG_AP_PARAMS
{
    uint8_t timbre;
    uint8_t onOff;
    uint8_t volume;
    uint8_t output;
    uint8_t reverbSend;
    uint8_t detune;
    uint8_t noteShift;
    uint8_t velSens;
    uint8_t pitchBend;
    uint8_t modWheel;
    uint8_t sustain;
    uint8_t footSwitch1;
    uint8_t footSwitch2;
    uint8_t footControl1;
    uint8_t footControl2;
    uint8_t dynamic;
    uint8_t brilliance;
    uint8_t altKeyboard;
};

/** Bytes 116-139: Clavi, part 2. */
struct PROG_CL_PARAMS
{
    uint8_t timbre;
    uint8_t onOff;
    uint8_t volume;
    uint8_t output;
    uint8_t reverbSend;
    uint8_t detune;
    uint8_t noteShift;
    uint8_t velSens;
    uint8_t pitchBend;
    uint8_t modWheel;
    uint8_t sustain;
    uint8_t footSwitch1;
    uint8_t footSwitch2;
    uint8_t footControl1;
    uint8_t footControl2;
    uint8_t brilliant;      // rocker switches
    uint8_t treble;
    uint8_t medium;
    uint8_t soft;
    uint8_t cdRocker;
    uint8_t abRocker;
    uint8_t mute;
    uint8_t muteValue;      // 30-127
    uint8_t altKeyboard;
};

/** 20 bytes: one Sound Collection layer (144-163 part 1, 168-187 part 6). */
struct PROG_SC_PARAMS
{
    uint8_t family;
    uint8_t sound;
    uint8_t onOff;
    uint8_t volume;
    uint8_t output;
    uint8_t reverbSend;
    uint8_t detune;
    uint8_t noteShift;
    uint8_t velSens;
    uint8_t pitchBend;
    uint8_t modWheel;
    uint8_t sustain;
    uint8_t footSwitch1;
    uint8_t footSwitch2;
    uint8_t footControl1;
    uint8_t footControl2;
    uint8_t knob[3];
    uint8_t altKeyboard;
};

/** 21 bytes: one External MIDI zone (192-212 part 4, 216-236 part 7). */
struct PROG_EXT_PARAMS
{
    uint8_t onOff;
    uint8_t volume;
    uint8_t port;           // 0 MIDI, 1 USB
    uint8_t channel;        // 0-15
    uint8_t noteShift;      // bias 64
    uint8_t bankLsb;        // 0 off, v = bank v - 1; bit 7 travels in PROG_MSB_BYTE
    uint8_t bankMsb;        // as bankLsb
    uint8_t programChange;  // 0 off, v = program v; bit 7 travels in PROG_MSB_BYTE
    uint8_t pitchBend;
    uint8_t modWheel;
    uint8_t sustain;
    uint8_t footSwitch1;
    uint8_t footSwitch2;
    uint8_t footControl1;
    uint8_t footControl2;
    uint8_t ctrl1Number;    // index into PROG_CTRL_LIST_NAME
    uint8_t ctrl1Value;
    uint8_t ctrl2Number;
    uint8_t ctrl2Value;
    uint8_t ctrl3Number;
    uint8_t ctrl3Value;
};

/** Bytes 240-263: the synth part's head, part 5 parameters 0-18. */
struct PROG_S8_PARAMS
{
    uint8_t onOff;
    uint8_t volume;
    uint8_t output;
    uint8_t reverbSend;
    uint8_t detune;
    uint8_t noteShift;
    uint8_t velSens;
    uint8_t altKeyboard;
    uint8_t pitchBend;
    uint8_t modWheel;
    uint8_t sustain;
    uint8_t footSwitch1;
    uint8_t footSwitch2;
    uint8_t footControl1;
    uint8_t footControl2;
    uint8_t assign[4];
    uint8_t reserved[5];
};

/** 24 bytes: one effect slot (FX1 at 296, FX2 at 320). */
struct PROG_EFX_PARAMS
{
    uint8_t onOff;
    uint8_t config;         // 0 parallel, 1 serial
    uint8_t output;         // 1-based
    uint8_t reverbSend;
    uint8_t type;           // EffectType
    uint8_t preset;         // 0 = Custom
    uint8_t subType;
    uint8_t param[13];      // slot bytes 7-19, meaning by effect
    uint8_t reserved[4];
};

/** Bytes 344-355: reverb. */
struct PROG_REV_PARAMS
{
    uint8_t onOff;
    uint8_t family;
    uint8_t type;
    uint8_t time;
    uint8_t highDamp;
    uint8_t eqLowGain;
    uint8_t eqHighGain;
    uint8_t dryWet;
    uint8_t reserved[4];
};

/** Bytes 356-359: which twin the instrument's own panel shows. */
struct PROG_PANEL_PARAMS
{
    uint8_t efxSlot;        // 0 FX1, 1 FX2
    uint8_t soundColLayer;  // 0 layer 1, 1 layer 2
    uint8_t externalZone;   // 0 zone 1, 1 zone 2
    uint8_t otherSelector;  // not shown
};

/** Bytes 368-431: the synth engine, part 5 parameters 19-69. */
struct PROG_S8_PRESET_PARAMS
{
    uint8_t reserved0[2];
    uint8_t osc2Sync;
    uint8_t osc1Shape;
    uint8_t osc1Coarse;         // bias 64
    uint8_t osc1Fine;           // bias 64
    uint8_t osc1Level;
    uint8_t osc2Shape;
    uint8_t osc2Coarse;
    uint8_t osc2Fine;
    uint8_t osc2Level;
    uint8_t noiseLevel;
    uint8_t ringModLevel;
    uint8_t filterCutoff;
    uint8_t filterResonance;
    uint8_t filterType;
    uint8_t filterDrive;
    uint8_t filterKeytrack;
    uint8_t lfo1Shape;
    uint8_t lfo1Dest;
    uint8_t lfo1Rate;
    uint8_t lfo1Amount;
    uint8_t lfo1Delay;
    uint8_t lfo1Sync;
    uint8_t lfo2Shape;
    uint8_t lfo2Dest;
    uint8_t lfo2Rate;
    uint8_t lfo2Amount;
    uint8_t lfo2Delay;
    uint8_t lfo2Sync;
    uint8_t modEnvAttack;
    uint8_t modEnvDecay;
    uint8_t modEnvFilterAmount; // bias 64
    uint8_t modEnvPitchAmount;  // bias 64
    uint8_t modEnvVelocity;
    uint8_t ampEnvAttack;
    uint8_t ampEnvDecay;
    uint8_t ampEnvSustain;
    uint8_t ampEnvRelease;
    uint8_t ampEnvVelocity;
    uint8_t noiseDecay;
    uint8_t reserved1[2];
    uint8_t portamentoTime;
    uint8_t voiceMode;
    uint8_t arpOnOff;
    uint8_t arpTempo;
    uint8_t arpHold;
    uint8_t arpMode;
    uint8_t arpSync;
    uint8_t arpRestart;
    uint8_t filterVelocity;
    uint8_t pitchBendRange;     // 1-12
    uint8_t osc1Keytrack;
    uint8_t osc2Keytrack;
    uint8_t reserved2[9];
};

/** The program in the instrument's edit buffer. */
struct PROGRAM_PARAMS
{
    uint8_t name[20];               // 8-bit text, zero-filled; 20 characters have no terminator
    PROG_COMMON_PARAMS common;      // 20
    PROG_ZONE_PARAMS zone;          // 36
    uint8_t gap63[5];
    PROG_EP_PARAMS ep;              // 68
    uint8_t gap95[1];
    PROG_AP_PARAMS ap;              // 96
    uint8_t gap114[2];
    PROG_CL_PARAMS cl;              // 116
    uint8_t gap140[4];
    PROG_SC_PARAMS sc1;             // 144
    uint8_t gap164[4];
    PROG_SC_PARAMS sc2;             // 168
    uint8_t gap188[4];
    PROG_EXT_PARAMS ext1;           // 192
    uint8_t gap213[3];
    PROG_EXT_PARAMS ext2;           // 216
    uint8_t gap237[3];
    PROG_S8_PARAMS s8;              // 240
    uint8_t gap264[32];
    PROG_EFX_PARAMS efx[2];         // 296 FX1, 320 FX2
    PROG_REV_PARAMS rev;            // 344
    PROG_PANEL_PARAMS panel;        // 356
    uint8_t gap360[7];
    uint8_t msb;                    // 367, PROG_MSB_BYTE: bit 7 of the seven top-bit fields
    PROG_S8_PRESET_PARAMS s8Preset; // 368

    uint8_t* bytes() noexcept               { return reinterpret_cast<uint8_t*> (this); }
    const uint8_t* bytes() const noexcept   { return reinterpret_cast<const uint8_t*> (this); }
};

// Byte offsets of the blocks inside PROGRAM_PARAMS.
constexpr int PROG_NAME_BYTE       = 0;
constexpr int PROG_NAME_LENGTH     = 20;
constexpr int PROG_COMMON_BYTE     = 20;
constexpr int PROG_ZONE_BYTE       = 36;
constexpr int PROG_EP_BYTE         = 68;
constexpr int PROG_AP_BYTE         = 96;
constexpr int PROG_CL_BYTE         = 116;
constexpr int PROG_SC1_BYTE        = 144;
constexpr int PROG_SC2_BYTE        = 168;
constexpr int PROG_EXT1_BYTE       = 192;
constexpr int PROG_EXT2_BYTE       = 216;
constexpr int PROG_S8_BYTE         = 240;
constexpr int PROG_EFX1_BYTE       = 296;
constexpr int PROG_EFX2_BYTE       = 320;
constexpr int PROG_REV_BYTE        = 344;
constexpr int PROG_PANEL_BYTE      = 356;
constexpr int PROG_MSB_BYTE        = 367;
constexpr int PROG_S8_PRESET_BYTE  = 368;
constexpr int PROGRAM_PARAMS_SIZE  = 432;
constexpr int PROG_EFX_SIZE        = 24;
constexpr int PROG_S8_PRESET_SIZE  = 64;

/** The seven program bytes that may exceed 127; bit i of PROG_MSB_BYTE carries bit 7 of entry i. */
constexpr int PROG_MSB_FIELDS[7] = { 28, 197, 198, 199, 221, 222, 223 };

/** Whether a program byte can hold this value: 0-127 anywhere, 128-255 only in a top-bit field
    (anything else could be neither sent in a dump nor saved in a file). */
constexpr bool programByteCanHold (int byte, int value) noexcept
{
    if (value < 0 || value > 255)
        return false;
    if (value < 128)
        return true;
    for (int field : PROG_MSB_FIELDS)
        if (field == byte)
            return true;
    return false;
}

//==============================================================================
// Timbre, system and sequence records

/** One timbre of an acoustic-model section (32 bytes). */
struct TIMBRE_PARAMS
{
    uint8_t head[16];       // kept as received, never shown
    uint8_t model;          // byte 16, timbre parameter 0
    uint8_t param[9];       // bytes 17-25: timbre parameter p (1-9) is param[p - 1]
    uint8_t tail[6];        // kept as received, never shown

    uint8_t* bytes() noexcept               { return reinterpret_cast<uint8_t*> (this); }
    const uint8_t* bytes() const noexcept   { return reinterpret_cast<const uint8_t*> (this); }
};

constexpr int TIMBRE_PARAMS_SIZE  = 32;
constexpr int TIMBRE_MODEL_BYTE   = 16;
constexpr int NUM_TIMBRES         = 18;   // 8 E.Piano, 8 A.Piano, 2 Clavi
constexpr int NUM_TIMBRE_PARAMS   = 10;   // parameter 0 (model) to 9

/** The instrument's global settings (52 bytes). */
struct SYSTEM_PARAMS
{
    uint8_t transpose;          // 0, bias 64
    uint8_t fineTuning;         // 1, 14-114
    uint8_t velCurve;           // 2
    uint8_t fixedVelocity;      // 3
    uint8_t eqFilterType;       // 4, 0 shelving, 1 peaking
    uint8_t eqLowFreq;          // 5
    uint8_t eqLowQ;             // 6
    uint8_t eqMidFreq;          // 7
    uint8_t eqMidQ;             // 8
    uint8_t eqHighFreq;         // 9
    uint8_t eqHighQ;            // 10
    uint8_t controlPort;        // 11
    uint8_t multiChannels;      // 12
    uint8_t globalChannel;      // 13, 0 off, 1-16
    uint8_t localControl;       // 14
    uint8_t txRxProgram;        // 15
    uint8_t txRxControllers;    // 16
    uint8_t softThru;           // 17
    uint8_t sustainType;        // 18
    uint8_t sustainPolarity;    // 19
    uint8_t fs1Polarity;        // 20
    uint8_t fs2Polarity;        // 21
    uint8_t fc1Type;            // 22
    uint8_t reserved23;         // 23
    uint8_t reserved24;         // 24
    uint8_t fc2Type;            // 25
    uint8_t reserved26[11];     // 26-36
    uint8_t progPedalPolarity;  // 37
    uint8_t progPedalType;      // 38
    uint8_t reserved39[8];      // 39-46
    uint8_t altKeyboardChannel; // 47
    uint8_t reserved48[4];      // 48-51

    uint8_t* bytes() noexcept               { return reinterpret_cast<uint8_t*> (this); }
    const uint8_t* bytes() const noexcept   { return reinterpret_cast<const uint8_t*> (this); }
};

constexpr int SYSTEM_PARAMS_SIZE = 52;

/** The synth step sequence (68 bytes): four row destinations, then 4 rows of 16 steps. */
struct SEQUENCE_PARAMS
{
    uint8_t dest[4];        // row 0: the note row's code; rows 1-3: device destination values
    uint8_t step[4][16];    // row r step s at byte 4 + 16r + s

    uint8_t* bytes() noexcept               { return reinterpret_cast<uint8_t*> (this); }
    const uint8_t* bytes() const noexcept   { return reinterpret_cast<const uint8_t*> (this); }
};

constexpr int SEQUENCE_PARAMS_SIZE = 68;
constexpr int SEQ_ROWS             = 4;
constexpr int SEQ_STEPS            = 16;

//==============================================================================
// Songs, lists, slots and live sets

/** One song (28 bytes): a name and four song-part programs (16-bit little-endian). */
struct SONG_PARAMS_0
{
    uint8_t name[20];       // 8-bit text, zero-filled; 20 characters have no terminator
    uint8_t program[4][2];  // low byte first

    /** The program number of song part 0-3, or -1 for another part. */
    int getProgram (int part) const noexcept
    {
        if (part < 0 || part >= 4)
            return -1;
        return program[part][0] | (program[part][1] << 8);
    }

    /** Sets the program number of song part 0-3; another part or a number outside
        0-65535 changes nothing. Returns whether it was stored. */
    bool setProgram (int part, int number) noexcept
    {
        if (part < 0 || part >= 4 || number < 0 || number > 0xFFFF)
            return false;
        program[part][0] = (uint8_t) (number & 0xFF);
        program[part][1] = (uint8_t) (number >> 8);
        return true;
    }

    uint8_t* bytes() noexcept               { return reinterpret_cast<uint8_t*> (this); }
    const uint8_t* bytes() const noexcept   { return reinterpret_cast<const uint8_t*> (this); }
};

constexpr int SONG_PARAMS_SIZE   = 28;
constexpr int SONG_NAME_LENGTH   = 20;
constexpr int SONG_NAME_MAX_UTF8 = 18;  // typed names: at most 18 bytes, then a zero
constexpr int NUM_SONG_PARTS     = 4;

/** One song list: 40 songs in song order. */
struct LIST_PARAMS
{
    SONG_PARAMS_0 songs[40];

    uint8_t* bytes() noexcept               { return reinterpret_cast<uint8_t*> (this); }
    const uint8_t* bytes() const noexcept   { return reinterpret_cast<const uint8_t*> (this); }
};

constexpr int NUM_SONG_LISTS = 9;
constexpr int SONGS_PER_LIST = 40;

/** The instrument's five module slots, one ModuleType each (127 = empty). */
struct SLOT_PARAMS
{
    uint8_t slot[5];

    uint8_t* bytes() noexcept               { return reinterpret_cast<uint8_t*> (this); }
    const uint8_t* bytes() const noexcept   { return reinterpret_cast<const uint8_t*> (this); }
};

constexpr int NUM_SLOTS = 5;

/** One user live set: the program numbers (0-255) of its 24 pads. */
struct LIVE_SET_PARAMS
{
    int32_t program[24];
};

constexpr int LIVE_SET_PADS = 24;

//==============================================================================
// Layout checks: these offsets are a wire and file format.

#define CORVANE_CHECK_RECORD(Type, size) \
    static_assert (sizeof (Type) == (size), #Type " has the wrong size"); \
    static_assert (std::is_standard_layout<Type>::value && std::is_trivially_copyable<Type>::value, \
                   #Type " must stay plain data")

CORVANE_CHECK_RECORD (PROG_COMMON_PARAMS, 16);
CORVANE_CHECK_RECORD (PROG_ZONE_PARAMS, 27);
CORVANE_CHECK_RECORD (PROG_EP_PARAMS, 27);
CORVANE_CHECK_RECORD (PROG_AP_PARAMS, 18);
CORVANE_CHECK_RECORD (PROG_CL_PARAMS, 24);
CORVANE_CHECK_RECORD (PROG_SC_PARAMS, 20);
CORVANE_CHECK_RECORD (PROG_EXT_PARAMS, 21);
CORVANE_CHECK_RECORD (PROG_S8_PARAMS, 24);
CORVANE_CHECK_RECORD (PROG_EFX_PARAMS, 24);
CORVANE_CHECK_RECORD (PROG_REV_PARAMS, 12);
CORVANE_CHECK_RECORD (PROG_PANEL_PARAMS, 4);
CORVANE_CHECK_RECORD (PROG_S8_PRESET_PARAMS, 64);
CORVANE_CHECK_RECORD (PROGRAM_PARAMS, 432);
CORVANE_CHECK_RECORD (TIMBRE_PARAMS, 32);
CORVANE_CHECK_RECORD (SYSTEM_PARAMS, 52);
CORVANE_CHECK_RECORD (SEQUENCE_PARAMS, 68);
CORVANE_CHECK_RECORD (SONG_PARAMS_0, 28);
CORVANE_CHECK_RECORD (LIST_PARAMS, 1120);
CORVANE_CHECK_RECORD (SLOT_PARAMS, 5);
CORVANE_CHECK_RECORD (LIVE_SET_PARAMS, 96);

#undef CORVANE_CHECK_RECORD

static_assert (offsetof (PROGRAM_PARAMS, common)   == PROG_COMMON_BYTE, "");
static_assert (offsetof (PROGRAM_PARAMS, zone)     == PROG_ZONE_BYTE, "");
static_assert (offsetof (PROGRAM_PARAMS, ep)       == PROG_EP_BYTE, "");
static_assert (offsetof (PROGRAM_PARAMS, ap)       == PROG_AP_BYTE, "");
static_assert (offsetof (PROGRAM_PARAMS, cl)       == PROG_CL_BYTE, "");
static_assert (offsetof (PROGRAM_PARAMS, sc1)      == PROG_SC1_BYTE, "");
static_assert (offsetof (PROGRAM_PARAMS, sc2)      == PROG_SC2_BYTE, "");
static_assert (offsetof (PROGRAM_PARAMS, ext1)     == PROG_EXT1_BYTE, "");
static_assert (offsetof (PROGRAM_PARAMS, ext2)     == PROG_EXT2_BYTE, "");
static_assert (offsetof (PROGRAM_PARAMS, s8)       == PROG_S8_BYTE, "");
static_assert (offsetof (PROGRAM_PARAMS, efx)      == PROG_EFX1_BYTE, "");
static_assert (offsetof (PROGRAM_PARAMS, rev)      == PROG_REV_BYTE, "");
static_assert (offsetof (PROGRAM_PARAMS, panel)    == PROG_PANEL_BYTE, "");
static_assert (offsetof (PROGRAM_PARAMS, msb)      == PROG_MSB_BYTE, "");
static_assert (offsetof (PROGRAM_PARAMS, s8Preset) == PROG_S8_PRESET_BYTE, "");
static_assert (offsetof (PROG_COMMON_PARAMS, masterTempo) == 8, "");
static_assert (offsetof (PROG_ZONE_PARAMS, section) == 18, "");
static_assert (offsetof (PROG_EP_PARAMS, altKeyboard) == 26, "");
static_assert (offsetof (PROG_AP_PARAMS, altKeyboard) == 17, "");
static_assert (offsetof (PROG_CL_PARAMS, altKeyboard) == 23, "");
static_assert (offsetof (PROG_SC_PARAMS, altKeyboard) == 19, "");
static_assert (offsetof (PROG_EXT_PARAMS, programChange) == 7, "");
static_assert (offsetof (PROG_S8_PARAMS, assign) == 15, "");
static_assert (offsetof (PROG_EFX_PARAMS, param) == 7, "");
static_assert (offsetof (PROG_S8_PRESET_PARAMS, noiseDecay) == 40, "");
static_assert (offsetof (PROG_S8_PRESET_PARAMS, portamentoTime) == 43, "");
static_assert (offsetof (PROG_S8_PRESET_PARAMS, osc2Keytrack) == 54, "");
static_assert (offsetof (TIMBRE_PARAMS, model) == TIMBRE_MODEL_BYTE, "");
static_assert (offsetof (SYSTEM_PARAMS, fc2Type) == 25, "");
static_assert (offsetof (SYSTEM_PARAMS, progPedalPolarity) == 37, "");
static_assert (offsetof (SYSTEM_PARAMS, altKeyboardChannel) == 47, "");
static_assert (offsetof (SEQUENCE_PARAMS, step) == 4, "");
static_assert (offsetof (SONG_PARAMS_0, program) == 20, "");

//==============================================================================
// Default records

extern const PROGRAM_PARAMS DEFAULT_PROGRAM;
extern const PROG_S8_PARAMS DEFAULT_SYNTH;          // synth head for converted old program files
extern const TIMBRE_PARAMS DEFAULT_TIMBRE[NUM_TIMBRES];
extern const SYSTEM_PARAMS DEFAULT_SYSTEM;
extern const SEQUENCE_PARAMS DEFAULT_SEQUENCE;
extern const SONG_PARAMS_0 DEFAULT_SONG;
extern const LIST_PARAMS DEFAULT_LIST;
extern const SLOT_PARAMS DEFAULT_SLOTS;             // 0, 1, 2, 3, 4

//==============================================================================
// Top-bit byte of the program record

/** Returns the copy of a program that a dump or a program file carries: the
    seven top-bit fields with bit 7 cleared and PROG_MSB_BYTE built from them. */
PROGRAM_PARAMS packProgram (const PROGRAM_PARAMS& program) noexcept;

/** After a dump or file has been copied into the record: gives the seven
    top-bit fields their bit 7 back from PROG_MSB_BYTE (which keeps its value). */
void unpackProgram (PROGRAM_PARAMS& program) noexcept;

//==============================================================================
// Checked byte access

/** Writes one byte at an offset of any record; an offset outside the record
    changes nothing. Returns whether it was written. */
template <typename Record>
bool setRecordByte (Record& record, int offset, int value) noexcept
{
    static_assert (std::is_trivially_copyable<Record>::value, "plain records only");
    if (offset < 0 || offset >= (int) sizeof (Record))
        return false;
    reinterpret_cast<uint8_t*> (&record)[offset] = (uint8_t) value;
    return true;
}

/** Reads one byte at an offset of any record, or -1 outside it. */
template <typename Record>
int getRecordByte (const Record& record, int offset) noexcept
{
    static_assert (std::is_trivially_copyable<Record>::value, "plain records only");
    if (offset < 0 || offset >= (int) sizeof (Record))
        return -1;
    return reinterpret_cast<const uint8_t*> (&record)[offset];
}

//==============================================================================
// Program and song numbers

constexpr int NUM_PROGRAMS      = 256;
constexpr int NUM_BANKS         = 16;
constexpr int PROGRAMS_PER_BANK = 16;
constexpr int NUM_SONG_NUMBERS  = NUM_SONG_LISTS * SONGS_PER_LIST; // 360

/** bank * 16 + program, or -1 when bank or program is outside 0-15. */
int programNumber (int bank, int program) noexcept;

/** "A" to "P" for bank 0-15, empty otherwise. */
juce::String bankLetter (int bank);

/** "A01" ... "P16" for program number 0-255, empty otherwise. */
juce::String programNumberText (int number);

/** list * 40 + song, or -1 when list is outside 0-8 or song outside 0-39. */
int songNumber (int list, int song) noexcept;

/** "SNG01" ... "SNG40" for song 0-39, empty otherwise. */
juce::String songNumberText (int song);

//==============================================================================
// Names

/** Decodes a fixed name field: one ISO 8859-1 character per byte, up to the
    first zero byte or maxLength bytes. */
juce::String decodeFixedName (const uint8_t* data, int maxLength);

/** The name of a song (up to the first zero or all 20 bytes). */
juce::String getSongName (const SONG_PARAMS_0& song);

/** Writes a typed song name: its UTF-8 bytes, whole characters only and at
    most 18 bytes, then one zero; the bytes after that zero keep their values. */
void setSongName (SONG_PARAMS_0& song, const juce::String& name);

/** Clears a name field and copies at most fieldLength characters into it, one
    byte each; characters beyond ASCII become '?' so that the field stays
    sendable (the wire carries 7-bit data bytes). */
void setFixedName (uint8_t* field, int fieldLength, const juce::String& name);

/** The name in program bytes 0-19. */
juce::String getProgramName (const PROGRAM_PARAMS& program);

/** Clears program bytes 0-19 and copies at most 20 characters into them. */
void setProgramName (PROGRAM_PARAMS& program, const juce::String& name);
