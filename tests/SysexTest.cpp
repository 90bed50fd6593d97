/*
 * Checks the Sysex builder functions by comparing the exact bytes they produce with literal lists.
 * Builders return an optional message, and the tests treat an empty one as a refusal to build, so
 * bad ranges are tested as carefully as good values. bytesOf flattens a message into ints, and
 * param spells out the common nine-byte frame that the short messages share. The tests climb from
 * enum values through single parameters and whole record dumps to timbre changes that yield
 * several messages, and end with sending through a recording output.
 */
#include <gtest/gtest.h>

#include "Link/Sysex.h"

// The expected values are written as plain numbers, so renumbering an enumerator fails here even
// if the rest of the code still compiles and agrees with itself.
TEST (SysexEnums, CommandCodesAreTheWireBytes)
{
    EXPECT_EQ (CMD_ACK, 0x00);
    EXPECT_EQ (CMD_IDENTITY_REPLY, 0x02);
    EXPECT_EQ (CMD_PANEL_SELECT, 0x0F);
    EXPECT_EQ (CMD_TIMBRE_STORE, 0x18);
    EXPECT_EQ (CMD_SONG_PAD, 0x1D);
    EXPECT_EQ (CMD_MODE, 0x24);
    EXPECT_EQ (CMD_SLOTS, 0x26);
    EXPECT_EQ (CMD_TUNE_STRETCH, 0x2B);
    EXPECT_EQ (CMD_SEQ_DUMP, 0x34);
    EXPECT_EQ (MSG_VERSION_ERROR, 15);
    EXPECT_EQ (TIMER_KEEP_ALIVE, 3);
    EXPECT_EQ (REQ_LIVE_SET_PROGRAM, 10);
}

TEST (SysexEnums, InternalMessageCarriesCodeAndValue)
{
    // The value packs two numbers into one int: 5 * 256 + 19 = 1299. The Ptr owns the message by
    // reference count, so the raw pointer taken below stays valid while it is in scope.
    juce::Message::Ptr message (new InternalMessage (MSG_PART_PARAM, 5 * 256 + 19));
    auto* internal = dynamic_cast<InternalMessage*> (message.get());
    ASSERT_NE (internal, nullptr);
    EXPECT_EQ (internal->code, MSG_PART_PARAM);
    EXPECT_EQ (internal->value, 5 * 256 + 19);
}

namespace
{
// An empty message gives an empty vector, so an unexpected refusal shows up as a failed comparison
// instead of a read through an empty optional. A plain juce::MidiMessage can be passed too,
// because it converts to the optional. The result includes the opening 0xF0 and the closing 0xF7.
std::vector<int> bytesOf (const Sysex::Message& message)
{
    std::vector<int> bytes;
    if (message.has_value())
        for (int i = 0; i < message->getRawDataSize(); ++i)
            bytes.push_back (message->getRawData()[i]);
    return bytes;
}

// Four data bytes after the command make nine bytes in total. They are written as they travel,
// already split into 7-bit parts, so the helper does no conversion that could hide a mistake in a
// builder.
std::vector<int> param (int cmd, int d4, int d5, int d6, int d7)
{
    return { 0xF0, 0x31, 0x1C, cmd, d4, d5, d6, d7, 0xF7 };
}
} // namespace

TEST (SysexBuild, FixedMessages)
{
    EXPECT_EQ (bytesOf (Sysex::identityRequest()), param (0x01, 0, 0, 0, 1));
    EXPECT_EQ (bytesOf (Sysex::dumpRequest()), param (0x27, 0, 0, 0, 0));
    EXPECT_EQ (bytesOf (Sysex::systemStore()), param (0x29, 0, 0, 0, 0));
}

TEST (SysexBuild, ParameterMessagesByteForByte)
{
    // The last data byte of programRequest is 1 for false and 0 for true. The first argument of
    // effectParameter picks the command instead of a data byte: 0 gives 0x0B and 1 gives 0x0C.
    struct Case { Sysex::Message message; std::vector<int> expected; };
    // Values that may exceed 127 travel as a high part and a low 7-bit part: 250 = 1 * 128 + 122
    // becomes 0x01, 0x7A. songSelect first joins its two arguments into one number with 40 songs
    // to a bank, so (8, 12) is 8 * 40 + 12 = 332 = 2 * 128 + 76, sent as 0x02, 0x4C.
    const Case cases[] = {
        { Sysex::partParameter (0, 5, 67), param (0x08, 0, 5, 0x00, 0x43) },
        { Sysex::partParameter (5, 19, 127), param (0x08, 5, 19, 0x00, 0x7F) },
        { Sysex::partParameter (4, 5, 128), param (0x08, 4, 5, 0x01, 0x00) },
        { Sysex::partParameter (7, 7, 255), param (0x08, 7, 7, 0x01, 0x7F) },
        { Sysex::commonParameter (8, 250), param (0x09, 0, 8, 0x01, 0x7A) },
        { Sysex::keyZone (3, 2, 100), param (0x0A, 0, 3, 2, 100) },
        { Sysex::effectParameter (0, 4, 6), param (0x0B, 0, 4, 0, 6) },
        { Sysex::effectParameter (1, 19, 200), param (0x0C, 0, 19, 0x01, 0x48) },
        { Sysex::reverbParameter (11, 64), param (0x0D, 0, 11, 0, 64) },
        { Sysex::systemParameter (37, 1), param (0x0E, 0, 37, 0, 1) },
        { Sysex::panelSelect (2, 1), param (0x0F, 0, 2, 0, 1) },
        { Sysex::programRequest (255, false), param (0x12, 0x01, 0x7F, 0, 1) },
        { Sysex::programRequest (17, true), param (0x12, 0, 17, 0, 0) },
        { Sysex::programStore (128), param (0x14, 1, 0, 0, 0) },
        { Sysex::timbreParameter (1, 7, 2, 69), param (0x15, 1, 7, 2, 0x45) },
        { Sysex::timbreStore (2, 1), param (0x18, 2, 1, 0, 0) },
        { Sysex::songPad (3, 200), param (0x1D, 0, 3, 0x01, 0x48) },
        { Sysex::songSelect (3, 5), param (0x1F, 0, 1, 0x00, 0x7D) },
        { Sysex::songSelect (8, 12), param (0x1F, 0, 1, 0x02, 0x4C) },
        { Sysex::songSelect (8, 39), param (0x1F, 0, 1, 2, 103) },
        { Sysex::listSelect (4), param (0x21, 0, 0, 0, 4) },
        { Sysex::listSelect (8, 39), param (0x21, 0, 39, 0, 8) },
        { Sysex::listRequest (6), param (0x22, 0, 0, 0, 6) },
        { Sysex::seqParameter (2, 74, 15, 127), param (0x30, 2, 74, 15, 127) },
    };
    // The case number in a failure counts the rows above from zero.
    for (size_t i = 0; i < std::size (cases); ++i)
        EXPECT_EQ (bytesOf (cases[i].message), cases[i].expected) << "case " << i;
}

TEST (SysexBuild, RefusesRatherThanMasksBytesAbove7Bits)
{
    // A masked byte would reach the instrument as another value: nothing is built instead.
    EXPECT_FALSE (Sysex::keyZone (0, 1, 128).has_value());
    // systemParameter carries its value in a single byte, so 200 is refused, whereas
    // commonParameter above splits 250 over two.
    EXPECT_FALSE (Sysex::systemParameter (3, 200).has_value());
    EXPECT_FALSE (Sysex::timbreParameter (0, 0, 1, -1).has_value());
    EXPECT_FALSE (Sysex::seqParameter (0, 0x80, 0, 0).has_value());
    // 255 is the largest value accepted, although two 7-bit bytes could hold more: 256 would fit
    // as 2, 0. The limit is therefore a range check of its own and not a result of the split.
    EXPECT_FALSE (Sysex::partParameter (0, 5, 256).has_value());
    EXPECT_FALSE (Sysex::partParameter (0, 5, -1).has_value());
    EXPECT_FALSE (Sysex::programRequest (256, false).has_value());
    EXPECT_FALSE (Sysex::programStore (-1).has_value());
    EXPECT_FALSE (Sysex::songPad (0, 300).has_value());
    // Banks run from 0 to 8 and songs from 0 to 39. Song 40 must be refused because 0 * 40 + 40 is
    // the same number as bank 1, song 0, and would select that one.
    EXPECT_FALSE (Sysex::songSelect (9, 0).has_value());
    EXPECT_FALSE (Sysex::songSelect (0, 40).has_value());
    EXPECT_FALSE (Sysex::effectParameter (2, 0, 0).has_value());

    // The same array serves both checks: length 3 takes in 0x80 and is refused, while length 2
    // stops at 0x7F, the highest byte allowed, and is framed as it stands.
    const juce::uint8 data[] = { 0x10, 0x7F, 0x80 };
    EXPECT_FALSE (Sysex::makeMessage (CMD_SEQ_DUMP, data, 3).has_value());
    EXPECT_EQ (bytesOf (Sysex::makeMessage (CMD_SEQ_DUMP, data, 2)),
               (std::vector<int> { 0xF0, 0x31, 0x1C, 0x34, 0x10, 0x7F, 0xF7 }));
}

TEST (SysexBuild, ProgramDumpPacksTheTopBits)
{
    PROGRAM_PARAMS program {};
    auto* record = program.bytes();
    // Taking i modulo 128 keeps the filler below 0x80, so the top bits in the record are just
    // those set on purpose below.
    for (int i = 0; i < PROGRAM_PARAMS_SIZE; ++i)
        record[i] = (juce::uint8) (i % 128);
    // 250 = 128 + 122 and 130 = 128 + 2 have their top bit set, while 5 does not. The dump carries
    // 122, 2 and 5 in place and collects the two top bits in byte 367 as 0x01 | 0x08.
    record[28] = 250;
    record[199] = 130;
    record[223] = 5;
    record[367] = 0x55; // stale: rebuilt from scratch

    const auto bytes = bytesOf (Sysex::programDump (program));
    // Six bytes go in front and 0xF7 closes the message, which leaves 432 for the record. Record
    // byte k is therefore at index 6 + k.
    ASSERT_EQ (bytes.size(), 439u);
    EXPECT_EQ (std::vector<int> (bytes.begin(), bytes.begin() + 6), (std::vector<int> { 0xF0, 0x31, 0x1C, 0x11, 0, 0 }));
    EXPECT_EQ (bytes[438], 0xF7);
    EXPECT_EQ (bytes[6 + 28], 122);
    EXPECT_EQ (bytes[6 + 199], 2);
    EXPECT_EQ (bytes[6 + 223], 5);
    EXPECT_EQ (bytes[6 + 367], 0x01 | 0x08);
    for (int k = 0; k < PROGRAM_PARAMS_SIZE; ++k)
    {
        if (k != 28 && k != 199 && k != 223 && k != 367)
        {
            EXPECT_EQ (bytes[(size_t) (6 + k)], record[k]) << "record byte " << k;
        }
    }
    EXPECT_EQ (record[28], 250); // the record itself is not touched
}

TEST (SysexBuild, ProgramDumpWithAStray8BitByteIsNotSent)
{
    PROGRAM_PARAMS program {};
    // Byte 100 is not one of those whose top bit is packed elsewhere, so 0x90 cannot be carried
    // and the whole dump is refused.
    program.bytes()[100] = 0x90;
    EXPECT_FALSE (Sysex::programDump (program).has_value());
}

TEST (SysexBuild, SongDumpAndCurvesAndSequence)
{
    SONG_PARAMS_0 record = DEFAULT_SONG;
    for (int i = 0; i < 4; ++i)
        record.setProgram (i, i);
    const auto song = bytesOf (Sysex::songDump (8, 39, record));
    // Six leading bytes, 28 of record and the closing 0xF7. The record starts with the name and
    // ends with four program numbers of two bytes each, which is why the last nine bytes are
    // compared.
    ASSERT_EQ (song.size(), 35u);
    EXPECT_EQ (std::vector<int> (song.begin(), song.begin() + 7), (std::vector<int> { 0xF0, 0x31, 0x1C, 0x1E, 8, 39, 'I' }));
    EXPECT_EQ (song[25], 0);
    EXPECT_EQ (std::vector<int> (song.end() - 9, song.end()), (std::vector<int> { 0, 0, 0, 1, 0, 2, 0, 3, 0xF7 }));

    // These sit on both sides of the 7-bit split: 255 gives 1, 0x7F; 128 gives 1, 0; 127 gives 0,
    // 0x7F; 16 gives 0, 16.
    const int wide[4] = { 255, 128, 127, 16 };
    for (int i = 0; i < 4; ++i)
        record.setProgram (i, wide[i]);
    const auto song2 = bytesOf (Sysex::songDump (0, 0, record));
    EXPECT_EQ (std::vector<int> (song2.end() - 9, song2.end()), (std::vector<int> { 1, 0x7F, 1, 0, 0, 0x7F, 0, 16, 0xF7 }));

    // The record still holds valid programs here, so these refusals come from bank 9 and song 40
    // alone.
    EXPECT_FALSE (Sysex::songDump (9, 0, record).has_value());
    EXPECT_FALSE (Sysex::songDump (0, 40, record).has_value());
    record.setProgram (1, 256);
    EXPECT_FALSE (Sysex::songDump (0, 0, record).has_value());
    // Puts the program back in range, so that the next refusal can come from the name alone.
    record.setProgram (1, 0);
    record.name[3] = 0xE8; // an 8-bit character can't travel
    EXPECT_FALSE (Sysex::songDump (0, 0, record).has_value());

    // A falling curve has different ends, 127 first and 0 last, so a reversed or shifted copy
    // would be noticed.
    juce::uint8 curve[128];
    for (int i = 0; i < 128; ++i)
        curve[i] = (juce::uint8) (127 - i);
    const auto c = bytesOf (Sysex::tuneStretchCurve (true, 3, 7, curve));
    ASSERT_EQ (c.size(), 135u);
    EXPECT_EQ (std::vector<int> (c.begin(), c.begin() + 7), (std::vector<int> { 0xF0, 0x31, 0x1C, 0x2C, 3, 7, 127 }));
    EXPECT_EQ (c[133], 0);
    EXPECT_EQ (c[134], 0xF7);
    // The flag selects the command: true gives 0x2C and false gives 0x2B.
    EXPECT_EQ (bytesOf (Sysex::tuneStretchCurve (false, 0, 0, curve))[3], 0x2B);
    EXPECT_FALSE (Sysex::tuneStretchCurve (false, 0, 0, nullptr).has_value());
    EXPECT_FALSE (Sysex::tuneStretchCurve (false, 0x80, 0, curve).has_value());

    SEQUENCE_PARAMS seq {};
    for (int i = 0; i < SEQUENCE_PARAMS_SIZE; ++i)
        seq.bytes()[i] = (juce::uint8) i;
    const auto s = bytesOf (Sysex::seqDump (seq));
    // Record byte i is at index 6 + i, so the last one, 67, is at 73, just before 0xF7.
    ASSERT_EQ (s.size(), 75u);
    EXPECT_EQ (std::vector<int> (s.begin(), s.begin() + 7), (std::vector<int> { 0xF0, 0x31, 0x1C, 0x34, 0, 0, 0 }));
    EXPECT_EQ (s[73], 67);
    EXPECT_EQ (s[74], 0xF7);
}

//==============================================================================
#include "Const/Tables.h"

TEST (SysexBuild, TimbreChangesConvertTheStep)
{
    struct Case { int table, timbre, parameter, step; std::vector<std::vector<int>> expected; };
    // Steps 59 to 69 index the conversion tables as step - 59, so 62 reads entry 3; 58 and 70
    // produce nothing. Some parameters send the step unchanged, as timbre 7 of table 0 does for
    // parameter 2 (69 is 0x45). Parameter 8 yields two messages, for 8 and then 9, while asking
    // for 9 directly yields none. An empty list means that no message may come back.
    const std::vector<Case> cases = {
        { 0, 0, 0, 3, { param (0x15, 0, 0, 0, 3) } },
        { 0, 3, 1, 59, { param (0x15, 0, 3, 1, GENERIC_TO_VAL[0]) } },
        { 0, 6, 7, 69, { param (0x15, 0, 6, 7, AGE_TO_VAL[10]) } },
        { 0, 2, 8, 62, { param (0x15, 0, 2, 8, PEDAL_NOISE_TO_VAL[3]), param (0x15, 0, 2, 9, PEDAL_NOISE_OFF_TO_VAL[3]) } },
        { 0, 7, 2, 69, { param (0x15, 0, 7, 2, 0x45) } },
        { 0, 7, 3, 64, { param (0x15, 0, 7, 3, DAMPER_RES_TO_VAL[5]) } },
        { 0, 7, 6, 60, { param (0x15, 0, 7, 6, RELEASE_TIME_TO_VAL[1]) } },
        { 0, 7, 8, 64, { param (0x15, 0, 7, 8, PEDAL_NOISE_TO_VAL[5]), param (0x15, 0, 7, 9, PEDAL_NOISE_OFF_TO_VAL[5]) } },
        { 1, 4, 7, 65, { param (0x15, 1, 4, 7, LAYER_LEV_TO_VAL[6]) } },
        { 1, 0, 5, 66, { param (0x15, 1, 0, 5, GENERIC_TO_VAL[7]) } },
        { 2, 1, 3, 61, { param (0x15, 2, 1, 3, GENERIC_TO_VAL[2]) } },
        { 2, 0, 5, 67, { param (0x15, 2, 0, 5, AGE_TO_VAL[8]) } },
        { 2, 1, 4, 60, { param (0x15, 2, 1, 4, AGE_TO_VAL[1]) } },
        { 2, 1, 0, 1, { param (0x15, 2, 1, 0, 1) } },
        // E.Grand and A.Piano rows that differ from the other electric pianos.
        { 0, 7, 5, 61, { param (0x15, 0, 7, 5, GENERIC_TO_VAL[2]) } },
        { 1, 2, 2, 62, { param (0x15, 1, 2, 2, 62) } },
        { 1, 5, 3, 66, { param (0x15, 1, 5, 3, DAMPER_RES_TO_VAL[7]) } },
        { 1, 7, 6, 68, { param (0x15, 1, 7, 6, RELEASE_TIME_TO_VAL[9]) } },
        { 1, 1, 8, 67, { param (0x15, 1, 1, 8, PEDAL_NOISE_TO_VAL[8]), param (0x15, 1, 1, 9, PEDAL_NOISE_OFF_TO_VAL[8]) } },
        { 0, 1, 2, 61, { param (0x15, 0, 1, 2, GENERIC_TO_VAL[2]) } },
        { 1, 0, 4, 64, {} }, { 1, 0, 9, 64, {} }, { 0, 0, 9, 64, {} }, { 0, 0, 10, 64, {} },
        // No message: no such parameter for that timbre, step or timbre out of range.
        { 0, 7, 1, 64, {} }, { 0, 7, 7, 64, {} }, { 1, 0, 1, 64, {} }, { 2, 0, 6, 64, {} },
        { 0, 0, 1, 58, {} }, { 0, 0, 1, 70, {} }, { 2, 2, 1, 64, {} }, { 0, 8, 1, 64, {} }, { 3, 0, 1, 64, {} },
        { 0, 0, 0, 128, {} },
    };
    for (auto& c : cases)
    {
        std::vector<std::vector<int>> got;
        for (auto& m : Sysex::timbreChange (c.table, c.timbre, c.parameter, c.step))
            got.push_back (bytesOf (m));
        // Whole lists are compared, so a missing, extra or swapped message fails as well as a
        // wrong byte.
        EXPECT_EQ (got, c.expected) << c.table << "/" << c.timbre << "/" << c.parameter << " step " << c.step;
    }
}

TEST (SysexBuild, TuneStretchSendsTheParameterThenTheCurve)
{
    TIMBRE_PARAMS timbres[NUM_TIMBRES];
    for (int i = 0; i < NUM_TIMBRES; ++i)
        timbres[i] = DEFAULT_TIMBRE[i];
    // The function reads the step from byte 18 of the timbre record. The array is flat, with the
    // A.Piano timbres starting at index 8. Step 69 selects curve row 10 and step 59 row 0, again
    // as step - 59.
    timbres[7].bytes()[18] = 69;     // E.Grand +5
    timbres[8 + 3].bytes()[18] = 59; // A.Piano timbre 3, -5

    auto curveOf = [] (int cmd, int b4, int b5, int row)
    {
        std::vector<int> m { 0xF0, 0x31, 0x1C, cmd, b4, b5 };
        for (int k = 0; k < 128; ++k)
            m.push_back (TUNE_STRETCH_TABLE.get (row, k));
        m.push_back (0xF7);
        return m;
    };

    auto eg = Sysex::tuneStretch (TIMBRE_TABLE_EP, 7, timbres, true);
    ASSERT_EQ (eg.size(), 2u);
    EXPECT_EQ (bytesOf (eg[0]), param (0x15, 0, 7, 2, 0x45));
    EXPECT_EQ (bytesOf (eg[1]), curveOf (0x2C, 0, 0, 10));
    EXPECT_EQ (eg[1].getRawDataSize(), 135);

    auto ap = Sysex::tuneStretch (TIMBRE_TABLE_AP, 3, timbres, false);
    ASSERT_EQ (ap.size(), 2u);
    EXPECT_EQ (bytesOf (ap[0]), param (0x15, 1, 3, 2, 59));
    EXPECT_EQ (bytesOf (ap[1]), curveOf (0x2B, 3, 3, 0));

    // One past either end of 59 to 69 gives an empty list, so the parameter message is not sent
    // without its curve.
    timbres[2].bytes()[18] = 70;
    EXPECT_TRUE (Sysex::tuneStretch (TIMBRE_TABLE_EP, 2, timbres, false).empty());
    timbres[2].bytes()[18] = 58;
    EXPECT_TRUE (Sysex::tuneStretch (TIMBRE_TABLE_EP, 2, timbres, false).empty());
    EXPECT_TRUE (Sysex::tuneStretch (TIMBRE_TABLE_EP, 8, timbres, false).empty());
    EXPECT_TRUE (Sysex::tuneStretch (TIMBRE_TABLE_AP, -1, timbres, false).empty());
    EXPECT_TRUE (Sysex::tuneStretch (TIMBRE_TABLE_CL, 0, timbres, false).empty());
}

TEST (SysexBuild, SendGoesOnlyWithAnOutputAndAMessage)
{
    // Stores a byte copy of what is sent, so the checks don't depend on the lifetime of the
    // messages.
    struct Recorder final : MidiSeam::Output
    {
        void sendMessageNow (const juce::MidiMessage& m) override { sent.push_back (bytesOf (m)); }
        std::vector<std::vector<int>> sent;
    } out;

    EXPECT_FALSE (Sysex::send (nullptr, Sysex::identityRequest()));
    EXPECT_FALSE (Sysex::send (&out, Sysex::keyZone (0, 1, 200)));
    EXPECT_TRUE (Sysex::send (&out, Sysex::identityRequest()));
    Sysex::send (&out, Sysex::timbreChange (0, 0, 8, 64));
    // One identity request plus the two messages of the timbre change. The null output and the
    // refused key zone left nothing behind. Index 6 below is the parameter number.
    ASSERT_EQ (out.sent.size(), 3u);
    EXPECT_EQ (out.sent[0], param (0x01, 0, 0, 0, 1));
    EXPECT_EQ (out.sent[1][6], 8);
    EXPECT_EQ (out.sent[2][6], 9);
}
