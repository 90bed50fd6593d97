/*
 * Turns wire parameter numbers into byte positions in the records, and for parts and system
 * settings back again. Parts and system settings go through tables because their wire order
 * differs from the byte order; the other lookups are a base plus an offset. The reverse lookups
 * search the same tables, so a changed entry takes effect in both directions.
 */
#include "ParamMaps.h"

// clang-format off
const uint8_t PRG_PAR_TO_VAR[NUM_PARTS][PRG_PAR_COLUMNS] = {
    // PART_EP: the alternative-keyboard toggle (parameter 8) sits at the block's end.
    { 0, 1, 2, 3, 4, 5, 6, 7, 26, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25 },
    // PART_SC1
    { 0, 1, 2, 3, 4, 5, 6, 7, 8, 19, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18 },
    // PART_CL
    { 0, 1, 2, 3, 4, 5, 6, 7, 23, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22 },
    // PART_AP
    { 0, 1, 2, 3, 4, 5, 6, 7, 17, 8, 9, 10, 11, 12, 13, 14, 15, 16 },
    // PART_EXT1
    { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20 },
    // PART_S8: head bytes for 0-18, engine bytes for 19-69.
    { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18,
      3, 4, 5, 6, 53, 7, 8, 9, 10, 54, 2, 13, 14, 15, 16, 17, 51, 35, 36, 37, 38, 39, 30, 31, 32, 33, 34,
      18, 20, 21, 19, 22, 23, 24, 26, 27, 25, 28, 29, 44, 43, 12, 11, 40, 52, 45, 46, 47, 48, 49, 50 },
    // PART_SC2
    { 0, 1, 2, 3, 4, 5, 6, 7, 8, 19, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18 },
    // PART_EXT2
    { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20 }
};

// Wires 12 and 13 are swapped, 14 is the alternative keyboard channel, 21 and 22 share byte 20.
const uint8_t SYS_PAR_TO_VAR[SYS_PAR_ENTRIES] = {
    0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 12, 47, 14, 15, 16, 17, 18,
    19, 20, 20, 21, 22, 23, 25, 26, 37, 38, 39, 46, 40, 41, 42, 45, 43, 44
};
// clang-format on

namespace
{
// Each count must match the entries written in that part's row above: a larger one would let the
// zero filling through, which addresses byte 0 of the block.
constexpr int partCounts[NUM_PARTS] = { 27, 20, 24, 18, 21, 70, 20, 21 };
constexpr int partBlocks[NUM_PARTS] = { PROG_EP_BYTE, PROG_SC1_BYTE, PROG_CL_BYTE, PROG_AP_BYTE,
                                        PROG_EXT1_BYTE, PROG_S8_BYTE, PROG_SC2_BYTE, PROG_EXT2_BYTE };
} // namespace

int partParamCount (int part) noexcept
{
    return part >= 0 && part < NUM_PARTS ? partCounts[part] : 0;
}

int partBlockByte (int part) noexcept
{
    return part >= 0 && part < NUM_PARTS ? partBlocks[part] : -1;
}

int partParamByte (int part, int param) noexcept
{
    // This also rejects a bad part, whose count is 0, before the arrays below are indexed with it.
    if (param < 0 || param >= partParamCount (part))
        return -1;

    // Synth parameter 18 gives 240 + 18 = 258, while 19 switches to the engine block and gives 368
    // + 3 = 371.
    const int base = (part == PART_S8 && param >= S8_FIRST_PRESET_PARAM) ? PROG_S8_PRESET_BYTE
                                                                         : partBlocks[part];
    return base + PRG_PAR_TO_VAR[part][param];
}

int partParamForByte (int part, int programByte) noexcept
{
    // Engine bytes 0 and 1 stand in no column, so program byte 368, for one, ends in -1.
    for (int p = 0; p < partParamCount (part); ++p)
        if (partParamByte (part, p) == programByte)
            return p;

    return -1;
}

int commonParamByte (int param) noexcept
{
    return param >= 0 && param < 16 ? PROG_COMMON_BYTE + param : -1;
}

int keyZoneByte (int zone, int kind) noexcept
{
    if (zone < 0 || zone >= NUM_PARTS)
        return -1;

    // Low and high keys alternate in pairs and the sections follow from offset 18: zone 3 has its
    // low key at 6, its high key at 7 and its section at 21.
    switch (kind)
    {
        case 0: return PROG_ZONE_BYTE + 18 + zone;
        case 1: return PROG_ZONE_BYTE + 2 * zone;
        case 2: return PROG_ZONE_BYTE + 2 * zone + 1;
        default: return -1;
    }
}

int efxParamByte (int slot, int param) noexcept
{
    if (slot < 0 || slot > 1 || param < 0 || param >= PROG_EFX_SIZE)
        return -1;
    // Slot 1, parameter 5 is 296 + 24 + 5 = 325.
    return PROG_EFX1_BYTE + PROG_EFX_SIZE * slot + param;
}

int efxSlotByte (int slot) noexcept
{
    return efxParamByte (slot, 0);
}

int reverbParamByte (int param) noexcept
{
    return param >= 0 && param < 12 ? PROG_REV_BYTE + param : -1;
}

int panelSelectorByte (int selector) noexcept
{
    return selector >= 0 && selector < 4 ? PROG_PANEL_BYTE + selector : -1;
}

int systemParamByte (int wire) noexcept
{
    // The limit is the 38 wires in use, not the table's 48 entries, whose zero tail would pass for
    // byte 0.
    return wire >= 0 && wire < NUM_SYSTEM_WIRE_PARAMS ? SYS_PAR_TO_VAR[wire] : -1;
}

int systemWireForByte (int systemByte) noexcept
{
    // Searched from the top so that byte 20 answers 22, not 21.
    for (int w = NUM_SYSTEM_WIRE_PARAMS - 1; w >= 0; --w)
        if (SYS_PAR_TO_VAR[w] == systemByte)
            return w;

    return -1;
}

int timbreRecordIndex (int table, int timbre) noexcept
{
    // Each base is the sum of the counts before it, so the two arrays must change together. Table
    // 1, timbre 3 is record 11.
    constexpr int bases[NUM_TIMBRE_TABLES]  = { 0, 8, 16 };
    constexpr int counts[NUM_TIMBRE_TABLES] = { 8, 8, 2 };

    if (table < 0 || table >= NUM_TIMBRE_TABLES || timbre < 0 || timbre >= counts[table])
        return -1;
    return bases[table] + timbre;
}

int timbreParamByte (int param) noexcept
{
    return param >= 0 && param < NUM_TIMBRE_PARAMS ? TIMBRE_MODEL_BYTE + param : -1;
}

int sequenceStepByte (int row, int step) noexcept
{
    if (row < 0 || row >= SEQ_ROWS || step < 0 || step >= SEQ_STEPS)
        return -1;
    // The last cell, row 3 step 15, is 4 + 48 + 15 = 67. Unchecked, step 16 would land on the
    // first step of the next row.
    return 4 + SEQ_STEPS * row + step;
}
