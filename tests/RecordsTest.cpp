/*
 * Pins the default records byte by byte, the tables that turn wire parameter numbers into record
 * offsets, and the conversions for names, program and song numbers and the top-bit byte. Expected
 * bytes are gathered as sparse (offset, value) lists and compared with the record's raw memory.
 * The map tests compare offsets with literal numbers, with the named struct fields and with the
 * reverse lookups, so the tables and the structs have to move together. Tests that change a record
 * work on their own copy of a default, so they share no changing state and can run in any order.
 */
#include "Const/ParamMaps.h"
#include "Const/Records.h"
#include "Link/Sysex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace
{
using ByteList = std::vector<std::pair<int, int>>; // (offset, value)

// Checks that a record holds exactly the listed bytes and zero everywhere else.
template <typename Record>
void expectRecordBytes (const Record& record, const ByteList& listed, const char* what)
{
    // Starting from zero means an unlisted byte is checked too: a nonzero default that moves fails
    // both at its old offset and at its new one. Offsets must lie inside the record, because the
    // vector is indexed without a range check.
    std::vector<int> expected (sizeof (Record), 0);
    for (auto [offset, value] : listed)
        expected[(size_t) offset] = value;

    // Reading the object as raw bytes tests the layout along with the values. The cast to int
    // below makes a failure print numbers rather than characters.
    const auto* bytes = reinterpret_cast<const uint8_t*> (&record);
    for (size_t i = 0; i < sizeof (Record); ++i)
        EXPECT_EQ ((int) bytes[i], expected[i]) << what << " byte " << i;
}

// Places values at consecutive offsets, counting up its own copy of first: a start of 36 with { 0,
// 127 } gives (36, 0) and (37, 127). Zeros in a run add no check, but they keep the values after
// them at the right offsets.
void addRun (ByteList& list, int first, std::initializer_list<int> values)
{
    for (int v : values)
        list.emplace_back (first++, v);
}

// The terminator is not listed, since unlisted bytes are expected to be zero anyway: "EMPTY" gives
// bytes 0 to 4 and the rest of the name field must be clear.
void addName (ByteList& list, int first, const char* text)
{
    for (int i = 0; text[i] != 0; ++i)
        list.emplace_back (first + i, (uint8_t) text[i]);
}
} // namespace

//==============================================================================
TEST (Records, DefaultProgramByteForByte)
{
    ByteList b;
    addName (b, 0, "EMPTY");
    // Nine values from byte 20, so the closing 120 falls on byte 28, the master tempo.
    addRun (b, 20, { 0, 60, 0, 0, 0, 0, 0, 0, 120 });
    // The pairs fill bytes 36 to 51. Bytes 52 to 67 stay unlisted and must be zero.
    for (int p = 0; p < 8; ++p)
        addRun (b, 36 + 2 * p, { 0, 127 });

    // Part heads: on, volume, output, reverb send, detune, note shift, velocity, pb, mw, sustain...
    addRun (b, 68, { 0, 0, 100, 1, 10, 64, 64, 64, 0, 0, 1, 0, 0, 0, 0,
                     0, 64, 64, 0, 0, 0, 0, 0, 64, 64, 64, 0 });
    // Eighteen values end at byte 113; bytes 114 and 115, before the next block, must be zero.
    addRun (b, 96, { 0, 0, 100, 1, 10, 64, 64, 64, 0, 0, 1, 0, 0, 0, 0, 64, 64, 0 });
    addRun (b, 116, { 0, 0, 100, 1, 16, 64, 64, 64, 0, 0, 1, 0, 0, 0, 0,
                      0, 0, 0, 0, 0, 0, 0, 0, 0 });
    // The SC blocks have two bytes ahead of the on/off switch, so for this one the switch is byte
    // 146 and the volume of 100 is byte 147, where other parts have them at the first or second
    // byte of their block.
    addRun (b, 144, { 1, 1, 0, 100, 1, 24, 64, 64, 64, 0, 0, 1, 0, 0, 0, 0, 64, 64, 64, 0 });
    addRun (b, 168, { 2, 1, 0, 100, 1, 24, 64, 64, 64, 0, 0, 1, 0, 0, 0, 0, 64, 64, 64, 0 });
    addRun (b, 192, { 0, 100, 0, 0, 64, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 92, 93, 94, 0, 0, 0 });
    // Differs from the EXT 1 run in two places: byte 219 is 1, and byte 223, the program change,
    // is 2.
    addRun (b, 216, { 0, 100, 0, 1, 64, 0, 0, 2, 0, 0, 1, 0, 0, 0, 0, 92, 93, 94, 0, 0, 0 });
    // Only the synth's head has nonzero defaults. Its engine bytes, from 368 on, are unlisted and
    // so must all be zero.
    addRun (b, 240, { 0, 100, 1, 16, 64, 64, 64, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0 });
    addRun (b, 296, { 0, 0, 1, 100, 0, 0, 0, 64, 64, 0, 0, 0, 64, 64 });
    addRun (b, 320, { 0, 0, 1, 100, 2, 0, 0, 64, 64, 64, 0, 0, 64, 64, 100 });
    addRun (b, 344, { 0, 1, 1, 64, 64, 64, 64, 64 });
    // The last run ends at byte 359. Everything after it must be zero, including the top-bit byte
    // 367.
    addRun (b, 356, { 0, 0, 0, 4 });

    expectRecordBytes (DEFAULT_PROGRAM, b, "DEFAULT_PROGRAM");
    EXPECT_EQ (getProgramName (DEFAULT_PROGRAM), "EMPTY");
}

TEST (Records, DefaultSynthBlockForOldFiles)
{
    // Bytes 0, 7 and 11 to 14 are left out of the list, as is everything past 18, so they must be
    // zero.
    expectRecordBytes (DEFAULT_SYNTH,
                       ByteList { { 1, 100 }, { 2, 1 }, { 3, 100 }, { 4, 64 }, { 5, 64 }, { 6, 64 },
                                  { 8, 1 }, { 9, 1 }, { 10, 1 },
                                  { 15, 11 }, { 16, 12 }, { 17, 17 }, { 18, 18 } },
                       "DEFAULT_SYNTH");
}

TEST (Records, DefaultTimbres)
{
    for (int t = 0; t < NUM_TIMBRES; ++t)
    {
        ByteList b;
        // Records from 16 on, the Clavi timbres, have five centred parameters, bytes 17 to 21; the
        // earlier ones have nine, bytes 17 to 25. For the Clavi records this also requires bytes
        // 22 to 25 to be zero.
        const int params = t >= 16 ? 5 : 9;
        for (int p = 0; p < params; ++p)
            b.emplace_back (17 + p, 64);

        // Model number 0 everywhere (byte 16 stays 0).
        expectRecordBytes (DEFAULT_TIMBRE[t], b, ("DEFAULT_TIMBRE " + std::to_string (t)).c_str());
    }
}

TEST (Records, DefaultSystem)
{
    ByteList b;
    // Covers bytes 0 to 19. After it, only bytes 40, 41 and 45 are nonzero.
    addRun (b, 0, { 64, 64, 2, 100, 0, 32, 2, 67, 2, 96, 2, 1, 0, 0, 1, 1, 1, 0, 1, 2 });
    addRun (b, 40, { 5, 7 });
    b.emplace_back (45, 100);
    expectRecordBytes (DEFAULT_SYSTEM, b, "DEFAULT_SYSTEM");
}

TEST (Records, DefaultSequenceSongAndList)
{
    ByteList seq;
    addRun (seq, 0, { 125, 127, 127, 127 });
    // Four header bytes are followed by four rows of 16 steps, bytes 4 to 67, each step at 64.
    for (int i = 4; i < 68; ++i)
        seq.emplace_back (i, 64);
    expectRecordBytes (DEFAULT_SEQUENCE, seq, "DEFAULT_SEQUENCE");

    ByteList song;
    addName (song, 0, "Init Song");
    // Each of the four programs takes two bytes, low byte first, so these pairs are programs 0, 1,
    // 2 and 3. The last one reads as "A04" below.
    addRun (song, 20, { 0, 0, 1, 0, 2, 0, 3, 0 });
    expectRecordBytes (DEFAULT_SONG, song, "DEFAULT_SONG");

    for (int s = 0; s < SONGS_PER_LIST; ++s)
        EXPECT_EQ (std::memcmp (&DEFAULT_LIST.songs[s], &DEFAULT_SONG, sizeof (SONG_PARAMS_0)), 0) << s;

    EXPECT_EQ (getSongName (DEFAULT_LIST.songs[39]), "Init Song");
    EXPECT_EQ (programNumberText (DEFAULT_SONG.getProgram (3)), "A04");

    expectRecordBytes (DEFAULT_SLOTS, ByteList { { 1, 1 }, { 2, 2 }, { 3, 3 }, { 4, 4 } }, "DEFAULT_SLOTS");
}

//==============================================================================
TEST (ParamMaps, PartParameterBytes)
{
    // A byte of -1 means the part has no such parameter. The cases sit where the mapping bends:
    // E.Piano parameter 7 is 68 + 7 = 75, parameter 8 jumps to 94, and from parameter 9 on the
    // byte is one lower than a straight count, 76 instead of 77.
    struct Case { int part, param, byte; };
    const Case cases[] = {
        { PART_EP, 0, 68 },   { PART_EP, 7, 75 },   { PART_EP, 8, 94 },   { PART_EP, 9, 76 },
        { PART_EP, 26, 93 },  { PART_EP, 27, -1 },
        { PART_SC1, 8, 152 }, { PART_SC1, 9, 163 }, { PART_SC1, 10, 153 }, { PART_SC1, 19, 162 },
        { PART_SC1, 20, -1 },
        { PART_SC2, 9, 187 }, { PART_SC2, 10, 177 },
        { PART_CL, 8, 139 },  { PART_CL, 9, 124 },  { PART_CL, 23, 138 }, { PART_CL, 24, -1 },
        { PART_AP, 8, 113 },  { PART_AP, 9, 104 },  { PART_AP, 17, 112 }, { PART_AP, 18, -1 },
        { PART_EXT1, 0, 192 }, { PART_EXT1, 20, 212 }, { PART_EXT1, 21, -1 },
        { PART_EXT2, 7, 223 }, { PART_EXT2, 20, 236 },
        { PART_S8, 0, 240 },  { PART_S8, 18, 258 }, { PART_S8, 19, 371 }, { PART_S8, 23, 421 },
        { PART_S8, 29, 370 }, { PART_S8, 63, 420 }, { PART_S8, 69, 418 }, { PART_S8, 70, -1 },
        { -1, 0, -1 },        { 8, 0, -1 },         { PART_EP, -1, -1 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (partParamByte (c.part, c.param), c.byte) << "part " << c.part << " param " << c.param;
}

TEST (ParamMaps, EveryPartParameterHitsItsOwnBlockOnce)
{
    struct Range { int first, last; };
    // Indexed by part number, so the rows must follow the order of the part constants, not that of
    // the offsets. The synth's range also spans the effect and reverb bytes between its head and
    // its engine, so this check is loose for that part; the full table further down is exact.
    const Range blocks[NUM_PARTS] = { { 68, 94 }, { 144, 163 }, { 116, 139 }, { 96, 113 },
                                      { 192, 212 }, { 240, 431 }, { 168, 187 }, { 216, 236 } };

    for (int part = 0; part < NUM_PARTS; ++part)
    {
        std::vector<int> seen;
        for (int p = 0; p < partParamCount (part); ++p)
        {
            const int byte = partParamByte (part, p);
            EXPECT_GE (byte, blocks[part].first) << part << "/" << p;
            EXPECT_LE (byte, blocks[part].last) << part << "/" << p;
            // Two parameters on one byte would overwrite each other, and the reverse lookup tested
            // below could return only one of them.
            EXPECT_EQ (std::count (seen.begin(), seen.end(), byte), 0) << part << "/" << p;
            seen.push_back (byte);
            EXPECT_EQ (partParamForByte (part, byte), p);
        }

        // Unused columns hold 0, which is also the offset of the first name byte. The parameter
        // count, not the table entry, therefore has to decide when the answer is -1.
        for (int p = partParamCount (part); p < PRG_PAR_COLUMNS; ++p)
            EXPECT_EQ (PRG_PAR_TO_VAR[part][p], 0) << part << "/" << p;
    }

    // The synth's engine parameters never fall on the unaddressed engine bytes.
    for (int byte : { 259, 263, 368, 369, 409, 410, 423, 431 })
        EXPECT_EQ (partParamForByte (PART_S8, byte), -1) << byte;
}

// Every entry of every part, as the program bytes that the record layout gives
// each wire parameter (alternative keyboard moved to the block's end, the synth
// split between its head at 240 and its engine at 368).
TEST (ParamMaps, EveryPartParameterByteByByte)
{
    // Rows are in part-number order and columns in wire order. Two entries swapped within one
    // block would pass the range, uniqueness and round-trip checks above, but fail against these
    // literals.
    const std::vector<int> expected[NUM_PARTS] = {
        // PART_EP
        { 68, 69, 70, 71, 72, 73, 74, 75, 94, 76, 77, 78, 79, 80, 81, 82, 83, 84, 85, 86, 87, 88, 89,
          90, 91, 92, 93 },
        // PART_SC1
        { 144, 145, 146, 147, 148, 149, 150, 151, 152, 163, 153, 154, 155, 156, 157, 158, 159, 160, 161, 162 },
        // PART_CL
        { 116, 117, 118, 119, 120, 121, 122, 123, 139, 124, 125, 126, 127, 128, 129, 130, 131, 132, 133,
          134, 135, 136, 137, 138 },
        // PART_AP
        { 96, 97, 98, 99, 100, 101, 102, 103, 113, 104, 105, 106, 107, 108, 109, 110, 111, 112 },
        // PART_EXT1
        { 192, 193, 194, 195, 196, 197, 198, 199, 200, 201, 202, 203, 204, 205, 206, 207, 208, 209, 210,
          211, 212 },
        // PART_S8
        { 240, 241, 242, 243, 244, 245, 246, 247, 248, 249, 250, 251, 252, 253, 254, 255, 256, 257, 258,
          371, 372, 373, 374, 421, 375, 376, 377, 378, 422, 370, 381, 382, 383, 384, 385, 419, 403, 404,
          405, 406, 407, 398, 399, 400, 401, 402, 386, 388, 389, 387, 390, 391, 392, 394, 395, 393, 396,
          397, 412, 411, 380, 379, 408, 420, 413, 414, 415, 416, 417, 418 },
        // PART_SC2
        { 168, 169, 170, 171, 172, 173, 174, 175, 176, 187, 177, 178, 179, 180, 181, 182, 183, 184, 185, 186 },
        // PART_EXT2
        { 216, 217, 218, 219, 220, 221, 222, 223, 224, 225, 226, 227, 228, 229, 230, 231, 232, 233, 234,
          235, 236 },
    };

    for (int part = 0; part < NUM_PARTS; ++part)
    {
        // Stops the test on a wrong count, because the loop below would otherwise index past the
        // end of the expected row.
        ASSERT_EQ (partParamCount (part), (int) expected[part].size()) << "part " << part;
        for (int p = 0; p < partParamCount (part); ++p)
            EXPECT_EQ (partParamByte (part, p), expected[part][(size_t) p]) << "part " << part << " param " << p;
    }
}

// The named engine fields are the bytes that the synth's wire parameters 19-69 write,
// so what the pages read by name is what the instrument sent by number.
TEST (ParamMaps, SynthEngineFieldsInWireOrder)
{
    // Only the addresses of this record's fields matter. Every value in it is zero, so comparing
    // contents would prove nothing.
    const PROGRAM_PARAMS r {};
    const auto& e = r.s8Preset;
    const uint8_t* const fields[] = {
        &e.osc1Shape, &e.osc1Coarse, &e.osc1Fine, &e.osc1Level, &e.osc1Keytrack,                   // 19-23
        &e.osc2Shape, &e.osc2Coarse, &e.osc2Fine, &e.osc2Level, &e.osc2Keytrack, &e.osc2Sync,      // 24-29
        &e.filterCutoff, &e.filterResonance, &e.filterType, &e.filterDrive, &e.filterKeytrack,     // 30-34
        &e.filterVelocity,                                                                         // 35
        &e.ampEnvAttack, &e.ampEnvDecay, &e.ampEnvSustain, &e.ampEnvRelease, &e.ampEnvVelocity,    // 36-40
        &e.modEnvAttack, &e.modEnvDecay, &e.modEnvFilterAmount, &e.modEnvPitchAmount,              // 41-44
        &e.modEnvVelocity,                                                                         // 45
        &e.lfo1Shape, &e.lfo1Rate, &e.lfo1Amount, &e.lfo1Dest, &e.lfo1Delay, &e.lfo1Sync,          // 46-51
        &e.lfo2Shape, &e.lfo2Rate, &e.lfo2Amount, &e.lfo2Dest, &e.lfo2Delay, &e.lfo2Sync,          // 52-57
        &e.voiceMode, &e.portamentoTime, &e.ringModLevel, &e.noiseLevel, &e.noiseDecay,            // 58-62
        &e.pitchBendRange,                                                                         // 63
        &e.arpOnOff, &e.arpTempo, &e.arpHold, &e.arpMode, &e.arpSync, &e.arpRestart,               // 64-69
    };
    // 69 - 19 + 1 = 51. A field added to or dropped from the list stops the build, before the loop
    // below can index outside the array.
    static_assert (sizeof (fields) / sizeof (fields[0]) == 51, "wire parameters 19-69");

    // Subtracting the record's start turns a field pointer into its offset. Wire order is not
    // memory order: parameter 22, osc1Level, is byte 374, while parameter 23, osc1Keytrack, is
    // byte 421.
    for (int p = S8_FIRST_PRESET_PARAM; p < 70; ++p)
        EXPECT_EQ (partParamByte (PART_S8, p), (int) (fields[p - S8_FIRST_PRESET_PARAM] - r.bytes())) << p;

    // The head's named enables and assigns, in wire order 7-18.
    const uint8_t* const head[] = { &r.s8.altKeyboard, &r.s8.pitchBend, &r.s8.modWheel, &r.s8.sustain,
                                    &r.s8.footSwitch1, &r.s8.footSwitch2, &r.s8.footControl1,
                                    &r.s8.footControl2, &r.s8.assign[0], &r.s8.assign[1],
                                    &r.s8.assign[2], &r.s8.assign[3] };
    // The synth's head runs straight, from parameter 7 at byte 247 to 18 at byte 258; its
    // alternative keyboard switch keeps its place instead of moving to the end of the block.
    for (int p = 7; p <= 18; ++p)
        EXPECT_EQ (partParamByte (PART_S8, p), (int) (head[p - 7] - r.bytes())) << p;
}

TEST (ParamMaps, OtherProgramAddresses)
{
    // Sixteen common parameters map straight to bytes 20 to 35.
    EXPECT_EQ (commonParamByte (0), 20);
    EXPECT_EQ (commonParamByte (8), 28);
    EXPECT_EQ (commonParamByte (15), 35);
    EXPECT_EQ (commonParamByte (16), -1);
    EXPECT_EQ (commonParamByte (-1), -1);

    // The first argument is the place, the second the field. Fields 1 and 2 are interleaved from
    // byte 36, field 0 has a run of its own from byte 54: place 7 gives 36 + 14 = 50, then 51, and
    // 54 + 7 = 61.
    EXPECT_EQ (keyZoneByte (0, 1), 36);
    EXPECT_EQ (keyZoneByte (0, 2), 37);
    EXPECT_EQ (keyZoneByte (0, 0), 54);
    EXPECT_EQ (keyZoneByte (7, 1), 50);
    EXPECT_EQ (keyZoneByte (7, 2), 51);
    EXPECT_EQ (keyZoneByte (7, 0), 61);
    EXPECT_EQ (keyZoneByte (8, 0), -1);   // the ninth place travels only in whole records
    EXPECT_EQ (keyZoneByte (0, 3), -1);

    // Each effect slot takes 24 bytes, so slot 1 starts at 296 + 24 = 320.
    EXPECT_EQ (efxParamByte (0, 0), 296);
    EXPECT_EQ (efxParamByte (0, 23), 319);
    EXPECT_EQ (efxParamByte (1, 0), 320);
    EXPECT_EQ (efxParamByte (1, 23), 343);
    EXPECT_EQ (efxParamByte (1, 24), -1);
    EXPECT_EQ (efxParamByte (2, 0), -1);
    EXPECT_EQ (efxSlotByte (1), 320);
    EXPECT_EQ (efxSlotByte (-1), -1);

    EXPECT_EQ (reverbParamByte (0), 344);
    EXPECT_EQ (reverbParamByte (11), 355);
    // A plain sum would give 344 + 12 = 356, the first panel selector, so the upper limit has to
    // be refused.
    EXPECT_EQ (reverbParamByte (12), -1);
    EXPECT_EQ (panelSelectorByte (0), 356);
    EXPECT_EQ (panelSelectorByte (3), 359);
    EXPECT_EQ (panelSelectorByte (4), -1);
}

TEST (ParamMaps, TimbreAndSequenceAddresses)
{
    // The tables lie end to end in the timbre records: E.Piano 0 to 7, A.Piano 8 to 15, Clavi 16
    // and 17. Index 8 of the E.Piano table must fail rather than run on into the A.Piano records.
    EXPECT_EQ (timbreRecordIndex (TIMBRE_TABLE_EP, 7), 7);
    EXPECT_EQ (timbreRecordIndex (TIMBRE_TABLE_EP, 8), -1);
    EXPECT_EQ (timbreRecordIndex (TIMBRE_TABLE_AP, 0), 8);
    EXPECT_EQ (timbreRecordIndex (TIMBRE_TABLE_AP, 7), 15);
    EXPECT_EQ (timbreRecordIndex (TIMBRE_TABLE_CL, 1), 17);
    EXPECT_EQ (timbreRecordIndex (TIMBRE_TABLE_CL, 2), -1);
    EXPECT_EQ (timbreRecordIndex (3, 0), -1);
    EXPECT_EQ (timbreRecordIndex (0, -1), -1);

    EXPECT_EQ (timbreParamByte (0), 16);
    EXPECT_EQ (timbreParamByte (9), 25);
    EXPECT_EQ (timbreParamByte (10), -1);

    // The byte is 4 + 16 * row + step, so row 3, step 15 gives 4 + 48 + 15 = 67. Step 16 of row 0
    // would land on byte 20, the first step of row 1, and is refused.
    EXPECT_EQ (sequenceStepByte (0, 0), 4);
    EXPECT_EQ (sequenceStepByte (0, 15), 19);
    EXPECT_EQ (sequenceStepByte (1, 0), 20);
    EXPECT_EQ (sequenceStepByte (3, 15), 67);
    EXPECT_EQ (sequenceStepByte (4, 0), -1);
    EXPECT_EQ (sequenceStepByte (0, 16), -1);
}

TEST (ParamMaps, EachMixerStripAddressesItsPartsOnOffSwitchAndVolume)
{
    // From the left: E.Piano, A.Piano, Clavi, SC 1, SC 2, EXT 1, EXT 2, Synth.
    const int parts[NUM_MIXER_STRIPS] { PART_EP, PART_AP, PART_CL, PART_SC1, PART_SC2, PART_EXT1, PART_EXT2, PART_S8 };
    const int onOffBytes[NUM_MIXER_STRIPS] { 69, 97, 117, 146, 170, 192, 216, 240 };

    for (int i = 0; i < NUM_MIXER_STRIPS; ++i)
    {
        const auto* strip = mixerStrip (i);
        // Must stop the test on null, since the checks below dereference the strip.
        ASSERT_NE (strip, nullptr) << i;
        EXPECT_EQ (strip->part, parts[i]) << i;
        EXPECT_EQ (strip->onOffByte, onOffBytes[i]) << i;
        // The strip stores both a byte and a wire parameter for the same switch. They have to
        // agree, or a strip would show one byte and send another.
        EXPECT_EQ (strip->onOffByte, partParamByte (strip->part, strip->onOffParameter)) << i;
        EXPECT_EQ (strip->volumeByte, strip->onOffByte + 1) << i;
        EXPECT_EQ (strip->volumeByte, partParamByte (strip->part, strip->volumeParameter)) << i;
    }

    EXPECT_EQ (mixerStrip (-1), nullptr);
    EXPECT_EQ (mixerStrip (NUM_MIXER_STRIPS), nullptr);
}

TEST (ParamMaps, SystemParameterBytes)
{
    // Indexed by wire number. Wire 12 and 13 are crossed over, wire 14 jumps to byte 47, and wire
    // 21 and 22 share byte 20.
    const int expected[NUM_SYSTEM_WIRE_PARAMS] = { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 12, 47, 14, 15,
                                                   16, 17, 18, 19, 20, 20, 21, 22, 23, 25, 26, 37, 38, 39,
                                                   46, 40, 41, 42, 45, 43, 44 };
    for (int w = 0; w < NUM_SYSTEM_WIRE_PARAMS; ++w)
        EXPECT_EQ (systemParamByte (w), expected[w]) << "wire " << w;

    // The spare entries are 0, which is also the true byte of wire 0, so the lookup must go by the
    // count to return -1 for wire 38.
    for (int w = NUM_SYSTEM_WIRE_PARAMS; w < SYS_PAR_ENTRIES; ++w)
        EXPECT_EQ (SYS_PAR_TO_VAR[w], 0);

    EXPECT_EQ (systemParamByte (38), -1);
    EXPECT_EQ (systemParamByte (-1), -1);

    EXPECT_EQ (systemWireForByte (12), 13);
    EXPECT_EQ (systemWireForByte (13), 12);
    // Of the two wire numbers that share byte 20 the higher one is returned, so wire 21 does not
    // survive a round trip: 21 gives byte 20, which gives 22.
    EXPECT_EQ (systemWireForByte (20), 22);
    EXPECT_EQ (systemWireForByte (47), 14);
    EXPECT_EQ (systemWireForByte (0), 0);
    EXPECT_EQ (systemWireForByte (24), -1);
    EXPECT_EQ (systemWireForByte (48), -1);
}

TEST (Records, CheckedByteAccess)
{
    SYSTEM_PARAMS s = DEFAULT_SYSTEM;
    // Byte 51 is the last of the record's 52 bytes; 52 and -1 are the nearest offsets outside it.
    EXPECT_TRUE (setRecordByte (s, 51, 9));
    EXPECT_EQ (getRecordByte (s, 51), 9);
    EXPECT_FALSE (setRecordByte (s, 52, 9));
    EXPECT_FALSE (setRecordByte (s, -1, 9));
    // -1 cannot be mistaken for content, since a stored byte reads as 0 to 255.
    EXPECT_EQ (getRecordByte (s, 52), -1);
    // Compares the first 51 bytes only, because byte 51 was changed on purpose. It shows that the
    // refused writes touched nothing before it.
    EXPECT_EQ (std::memcmp (s.bytes(), DEFAULT_SYSTEM.bytes(), 51), 0);
}

//==============================================================================
TEST (Records, TopBitBytePackAndUnpack)
{
    PROGRAM_PARAMS p = DEFAULT_PROGRAM;
    p.common.masterTempo = 250;
    p.ext1.programChange = 130;
    p.ext2.programChange = 5;
    p.ext2.bankMsb = 128;
    // 0x55 has bits 0, 2, 4 and 6 set, while these values need bits 0, 3 and 5. Packing that
    // merely added bits would leave 2, 4 and 6 behind.
    p.msb = 0x55; // stale value, rebuilt from scratch

    const PROGRAM_PARAMS packed = packProgram (p);
    // 250 = 128 + 122: the low seven bits stay in the field and the 128 becomes bit 0 of the
    // top-bit byte.
    EXPECT_EQ (packed.bytes()[28], 122);
    EXPECT_EQ (packed.bytes()[199], 2);
    EXPECT_EQ (packed.bytes()[223], 5);
    // 128 has no low bits, so the field travels as 0 and only bit 5 keeps the value from being
    // lost.
    EXPECT_EQ (packed.bytes()[222], 0);
    EXPECT_EQ (packed.bytes()[PROG_MSB_BYTE], (1 << 0) | (1 << 3) | (1 << 5));

    // Everything but the seven fields and byte 367 travels unchanged.
    for (int i = 0; i < PROGRAM_PARAMS_SIZE; ++i)
    {
        // Byte 223 is one of the seven fields but is not excused here: its value 5 is below 128
        // and must pass through as it is.
        const bool special = i == 28 || i == 199 || i == 222 || i == PROG_MSB_BYTE;
        if (! special)
        {
            EXPECT_EQ (packed.bytes()[i], p.bytes()[i]) << i;
        }
    }

    PROGRAM_PARAMS received = packed;
    unpackProgram (received);
    EXPECT_EQ (received.common.masterTempo, 250);
    EXPECT_EQ (received.ext1.programChange, 130);
    EXPECT_EQ (received.ext2.programChange, 5);
    EXPECT_EQ (received.ext2.bankMsb, 128);
    EXPECT_EQ (received.msb, packed.msb);

    // Unpacking only sets bits: a clear bit leaves the field as it is.
    PROGRAM_PARAMS loaded = DEFAULT_PROGRAM;
    // 200 already has its top bit set. Were the clear bit copied into the field, the tempo would
    // drop to 72.
    loaded.common.masterTempo = 200;
    loaded.msb = 0;
    unpackProgram (loaded);
    EXPECT_EQ (loaded.common.masterTempo, 200);

    // The edge cases of the record: tempo 200 and program change 128 survive a round trip.
    PROGRAM_PARAMS sent = DEFAULT_PROGRAM;
    sent.common.masterTempo = 200;
    sent.ext2.programChange = 128;
    PROGRAM_PARAMS back = packProgram (sent);
    EXPECT_EQ (back.bytes()[28], 72);
    EXPECT_EQ (back.bytes()[223], 0);
    EXPECT_EQ (back.bytes()[PROG_MSB_BYTE], (1 << 0) | (1 << 6));
    unpackProgram (back);
    EXPECT_EQ (back.common.masterTempo, 200);
    EXPECT_EQ (back.ext2.programChange, 128);

    // Each bit restores its own field.
    for (int bit = 0; bit < 7; ++bit)
    {
        // Relies on all seven fields being below 128 in the default program, so that a top bit
        // found afterwards can only come from the bit under test.
        PROGRAM_PARAMS q = DEFAULT_PROGRAM;
        q.msb = (uint8_t) (1 << bit);
        unpackProgram (q);
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ ((q.bytes()[PROG_MSB_FIELDS[i]] & 0x80) != 0, i == bit) << bit << "/" << i;
    }
}

//==============================================================================
TEST (Records, ProgramAndSongNumbers)
{
    struct Case { int number; const char* text; int high, low; };
    const Case cases[] = { { 0, "A01", 0, 0 }, { 17, "B02", 0, 17 }, { 127, "H16", 0, 127 },
                           { 128, "I01", 1, 0 }, { 255, "P16", 1, 127 } };
    for (const auto& c : cases)
    {
        EXPECT_EQ (programNumberText (c.number), c.text);
        // On the wire as two 7-bit bytes.
        EXPECT_EQ (Sysex::hi7 (c.number), c.high);
        // The number splits as high * 128 + low: 255 gives 1 and 127, while 127 still fits in the
        // low byte alone.
        EXPECT_EQ (Sysex::lo7 (c.number), c.low);
        EXPECT_EQ (Sysex::number14 ((juce::uint8) c.high, (juce::uint8) c.low), c.number);
    }

    EXPECT_EQ (programNumberText (-1), "");
    EXPECT_EQ (programNumberText (256), "");
    // Arguments count from zero, the text from one: bank 1, program 1 is 16 + 1 = 17, shown as
    // "B02".
    EXPECT_EQ (programNumber (1, 1), 17);
    EXPECT_EQ (programNumber (15, 15), 255);
    EXPECT_EQ (programNumber (16, 0), -1);
    EXPECT_EQ (programNumber (0, 16), -1);
    EXPECT_EQ (bankLetter (15), "P");

    EXPECT_EQ (songNumberText (0), "SNG01");
    EXPECT_EQ (songNumberText (39), "SNG40");
    EXPECT_EQ (songNumberText (40), "");
    // Forty songs to a list: 8 * 40 + 39 = 359, which goes on the wire as 2 * 128 + 103.
    EXPECT_EQ (songNumber (8, 39), 359);
    EXPECT_EQ (Sysex::hi7 (359), 2);
    EXPECT_EQ (Sysex::lo7 (359), 103);
    EXPECT_EQ (songNumber (3, 5), 125);
    EXPECT_EQ (songNumber (8, 12), 332);
    EXPECT_EQ (songNumber (9, 0), -1);
    // Song 40 of list 0 would otherwise become number 40, which is the first song of list 1.
    EXPECT_EQ (songNumber (0, 40), -1);

    SONG_PARAMS_0 song = DEFAULT_SONG;
    // Slot 2 is at byte 20 + 2 * 2 = 24, low byte first. Inside the record these are full 8-bit
    // bytes, unlike the 7-bit pairs used on the wire. Nonzero bytes in both halves would expose a
    // swapped order.
    EXPECT_TRUE (song.setProgram (2, 0x1FE));
    EXPECT_EQ (song.bytes()[24], 0xFE);
    EXPECT_EQ (song.bytes()[25], 0x01);
    EXPECT_EQ (song.getProgram (2), 0x1FE);
    EXPECT_FALSE (song.setProgram (4, 1));
    EXPECT_FALSE (song.setProgram (0, -1));
    EXPECT_EQ (song.getProgram (4), -1);
}

TEST (Records, SongNames)
{
    SONG_PARAMS_0 song = DEFAULT_SONG;

    // A full 20-byte name from the instrument has no terminator and is shown whole.
    std::memcpy (song.name, "ABCDEFGHIJKLMNOPQRST", 20);
    EXPECT_EQ (getSongName (song), "ABCDEFGHIJKLMNOPQRST");

    // Bytes decode as ISO 8859-1.
    song.name[0] = 0xE8;
    // The zero ends the name although the old letters are still in the bytes after it.
    song.name[1] = 0;
    EXPECT_EQ (getSongName (song), juce::String::charToString ((juce::juce_wchar) 0xE8));

    // A typed name keeps at most 18 bytes; the bytes after its zero stay.
    std::memcpy (song.name, "ABCDEFGHIJKLMNOPQRST", 20);
    // Letters a to r fill bytes 0 to 17 and the terminator goes into byte 18, so byte 19 keeps its
    // old T.
    setSongName (song, "abcdefghijklmnopqrstuvwxy");
    EXPECT_EQ (getSongName (song), "abcdefghijklmnopqr");
    EXPECT_EQ (song.name[18], 0);
    EXPECT_EQ (song.name[19], 'T');

    setSongName (song, "Hi");
    // A short name writes its letters and one zero, bytes 0 to 2 here, and leaves the remainder of
    // the previous name in place. memcmp is needed because a string comparison would stop at the
    // first zero.
    EXPECT_EQ (std::memcmp (song.name, "Hi\0defghijklmnopqr\0T", 20), 0);

    // Ten two-byte characters store nine of them.
    setSongName (song, juce::String::repeatedString (juce::String::charToString ((juce::juce_wchar) 0xE9), 10));
    // Nine characters of two bytes fill the 18 bytes exactly, so the terminator is at 18.
    EXPECT_EQ (song.name[18], 0);
    EXPECT_EQ (juce::String::fromUTF8 (reinterpret_cast<const char*> (song.name)).length(), 9);

    // A three-byte character that would pass byte 18 is dropped whole.
    setSongName (song, "abcdefghijklmnop" + juce::String::charToString ((juce::juce_wchar) 0x20AC));
    // Sixteen letters leave bytes 16 and 17 free, too few for the three-byte character. The name
    // ends at byte 16 rather than holding part of a character.
    EXPECT_EQ (song.name[16], 0);

    setSongName (song, {});
    EXPECT_EQ (song.name[0], 0);
    EXPECT_EQ (getSongName (song), "");
    EXPECT_EQ (song.getProgram (0), 0); // the programs are untouched
}

TEST (Records, ProgramNames)
{
    PROGRAM_PARAMS p = DEFAULT_PROGRAM;

    // Program names may use all 20 bytes, with no terminator, where a typed song name stops at 18.
    setProgramName (p, "12345678901234567890");
    EXPECT_EQ (std::memcmp (p.name, "12345678901234567890", 20), 0);
    EXPECT_EQ (getProgramName (p), "12345678901234567890");
    EXPECT_EQ (p.common.splitMode, 0); // no terminator spills into byte 20

    setProgramName (p, "Grand 25 characters long!");
    EXPECT_EQ (getProgramName (p), "Grand 25 characters ");

    setProgramName (p, "EP");
    // Unlike a song name, a shorter program name clears the rest of its field, so nothing of the
    // previous name remains.
    for (int i = 2; i < 20; ++i)
        EXPECT_EQ (p.name[i], 0) << i;

    // Each character outside the accepted range becomes a single '?', however many bytes it would
    // take in UTF-8.
    setProgramName (p, juce::String::charToString ((juce::juce_wchar) 0xE8) + juce::String::charToString ((juce::juce_wchar) 0x4E2D));
    EXPECT_EQ (p.name[0], '?'); // kept below 0x80 for the program dump
    EXPECT_EQ (p.name[1], '?');
    EXPECT_EQ (p.name[2], 0);

    // Decoding stops at the zero, so the 'x' within the given length must not appear.
    const uint8_t received[] = { 'P', 'i', 0xE8, 0, 'x' };
    EXPECT_EQ (decodeFixedName (received, 5), "Pi" + juce::String::charToString ((juce::juce_wchar) 0xE8));
    const uint8_t empty[] = { 0, 'A' };
    EXPECT_EQ (decodeFixedName (empty, 2), "");
    // A null pointer gives an empty name even with a length of 20, so the pointer has to be
    // checked before any byte is read.
    EXPECT_EQ (decodeFixedName (nullptr, 20), "");
}
