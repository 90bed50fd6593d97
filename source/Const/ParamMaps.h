#pragma once

#include "Records.h"

/*  Where a wire parameter lands in a record. Every number here may come from
    the instrument or a file, so each lookup checks its arguments and returns
    -1 when they address nothing; the caller then changes nothing. */

constexpr int PRG_PAR_COLUMNS = 70;
constexpr int SYS_PAR_ENTRIES = 48;
constexpr int NUM_SYSTEM_WIRE_PARAMS = 38;   // wire numbers 0-37

/** Block byte of wire parameter p of each Part (row = Part, column = p).
    For PART_S8, parameters 0-18 are bytes of PROG_S8_PARAMS and 19-69 bytes
    of PROG_S8_PRESET_PARAMS. Entries past a part's count are 0. */
extern const uint8_t PRG_PAR_TO_VAR[NUM_PARTS][PRG_PAR_COLUMNS];

/** SYSTEM_PARAMS byte of system wire parameter w (entries 38-47 are unused). */
extern const uint8_t SYS_PAR_TO_VAR[SYS_PAR_ENTRIES];

/** Number of wire parameters of a part (E.Piano 27, Sound Collection 20,
    Clavi 24, A.Piano 18, External 21, synth 70), or 0 for no part. */
int partParamCount (int part) noexcept;

/** The first synth parameter that addresses the engine block (byte 368 on). */
constexpr int S8_FIRST_PRESET_PARAM = 19;

/** Program byte of a part's block 0, or -1 for no part. For PART_S8 this is
    the head block (240); partParamByte handles the engine block. */
int partBlockByte (int part) noexcept;

/** Program byte written by part parameter (part, param), or -1. */
int partParamByte (int part, int param) noexcept;

/** The part parameter that writes a program byte of that part, or -1 if no
    parameter of the part addresses it. The inverse of partParamByte. */
int partParamForByte (int part, int programByte) noexcept;

/** A Live mixer strip, which is also the Program tab lamp of the same number:
    its part, and the program byte and wire parameter of that part's on/off
    switch and of its volume (the byte and parameter after the switch). */
struct MixerStrip
{
    int part;
    int onOffByte, onOffParameter;
    int volumeByte, volumeParameter;
};

constexpr int NUM_MIXER_STRIPS = 8;

/** The strips from the left: E.Piano, A.Piano, Clavi, SC 1, SC 2, EXT 1, EXT 2, Synth. */
inline constexpr MixerStrip MIXER_STRIPS[NUM_MIXER_STRIPS] {
    { PART_EP,   PROG_EP_BYTE + 1,  1, PROG_EP_BYTE + 2,   2 },
    { PART_AP,   PROG_AP_BYTE + 1,  1, PROG_AP_BYTE + 2,   2 },
    { PART_CL,   PROG_CL_BYTE + 1,  1, PROG_CL_BYTE + 2,   2 },
    { PART_SC1,  PROG_SC1_BYTE + 2, 2, PROG_SC1_BYTE + 3,  3 },
    { PART_SC2,  PROG_SC2_BYTE + 2, 2, PROG_SC2_BYTE + 3,  3 },
    { PART_EXT1, PROG_EXT1_BYTE,    0, PROG_EXT1_BYTE + 1, 1 },
    { PART_EXT2, PROG_EXT2_BYTE,    0, PROG_EXT2_BYTE + 1, 1 },
    { PART_S8,   PROG_S8_BYTE,      0, PROG_S8_BYTE + 1,   1 },
};

/** Mixer strip 0-7, or nullptr. */
constexpr const MixerStrip* mixerStrip (int strip) noexcept
{
    return strip >= 0 && strip < NUM_MIXER_STRIPS ? &MIXER_STRIPS[strip] : nullptr;
}

/** Program byte of common parameter 0-15 (byte 20 + p), or -1. */
int commonParamByte (int param) noexcept;

/** Key-zone message: zone 0-7, kind 1 low key, 2 high key, 0 section; or -1. */
int keyZoneByte (int zone, int kind) noexcept;

/** Program byte of effect slot 0-1 parameter 0-23, or -1. */
int efxParamByte (int slot, int param) noexcept;

/** First program byte of effect slot 0-1 (296 or 320), or -1. */
int efxSlotByte (int slot) noexcept;

/** Program byte of reverb parameter 0-11, or -1. */
int reverbParamByte (int param) noexcept;

/** Program byte of panel selector 0-3, or -1. */
int panelSelectorByte (int selector) noexcept;

/** SYSTEM_PARAMS byte of system wire parameter 0-37, or -1. */
int systemParamByte (int wire) noexcept;

/** The wire number the editor sends for a system byte, or -1 if none
    addresses it. Byte 20 goes out as 22, the FS1 polarity. */
int systemWireForByte (int systemByte) noexcept;

/** Record index (0-17) of timbre n of a TimbreTable (8 E.Piano, 8 A.Piano,
    2 Clavi timbres), or -1 for another table or a timbre beyond its count. */
int timbreRecordIndex (int table, int timbre) noexcept;

/** Byte of a TIMBRE_PARAMS record addressed by timbre parameter 0-9 (16 + p), or -1. */
int timbreParamByte (int param) noexcept;

/** Byte of SEQUENCE_PARAMS holding row 0-3, step 0-15 (4 + 16 row + step), or -1. */
int sequenceStepByte (int row, int step) noexcept;
