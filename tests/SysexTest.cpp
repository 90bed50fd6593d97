#include <gtest/gtest.h>

#include "MainComponent/Sysex.h"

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
    juce::Message::Ptr message (new InternalMessage (MSG_PART_PARAM, 5 * 256 + 19));
    auto* internal = dynamic_cast<InternalMessage*> (message.get());
    ASSERT_NE (internal, nullptr);
    EXPECT_EQ (internal->code, MSG_PART_PARAM);
    EXPECT_EQ (internal->value, 5 * 256 + 19);
}

namespace
{
std::vector<int> bytesOf (const Sysex::Message& message)
{
    std::vector<int> bytes;
    if (message.has_value())
        for (int i = 0; i < message->getRawDataSize(); ++i)
            bytes.push_back (message->getRawData()[i]);
    return bytes;
}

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
    struct Case { Sysex::Message message; std::vector<int> expected; };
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
    for (size_t i = 0; i < std::size (cases); ++i)
        EXPECT_EQ (bytesOf (cases[i].message), cases[i].expected) << "case " << i;
}

TEST (SysexBuild, RefusesRatherThanMasksBytesAbove7Bits)
{
    // A masked byte would reach the instrument as another value: nothing is built instead.
    EXPECT_FALSE (Sysex::keyZone (0, 1, 128).has_value());
    EXPECT_FALSE (Sysex::systemParameter (3, 200).has_value());
    EXPECT_FALSE (Sysex::timbreParameter (0, 0, 1, -1).has_value());
    EXPECT_FALSE (Sysex::seqParameter (0, 0x80, 0, 0).has_value());
    EXPECT_FALSE (Sysex::partParameter (0, 5, 256).has_value());
    EXPECT_FALSE (Sysex::partParameter (0, 5, -1).has_value());
    EXPECT_FALSE (Sysex::programRequest (256, false).has_value());
    EXPECT_FALSE (Sysex::programStore (-1).has_value());
    EXPECT_FALSE (Sysex::songPad (0, 300).has_value());
    EXPECT_FALSE (Sysex::songSelect (9, 0).has_value());
    EXPECT_FALSE (Sysex::songSelect (0, 40).has_value());
    EXPECT_FALSE (Sysex::effectParameter (2, 0, 0).has_value());

    const juce::uint8 data[] = { 0x10, 0x7F, 0x80 };
    EXPECT_FALSE (Sysex::makeMessage (CMD_SEQ_DUMP, data, 3).has_value());
    EXPECT_EQ (bytesOf (Sysex::makeMessage (CMD_SEQ_DUMP, data, 2)),
               (std::vector<int> { 0xF0, 0x31, 0x1C, 0x34, 0x10, 0x7F, 0xF7 }));
}

TEST (SysexBuild, ProgramDumpPacksTheTopBits)
{
    std::array<juce::uint8, 432> record {};
    for (size_t i = 0; i < record.size(); ++i)
        record[i] = (juce::uint8) (i % 128);
    record[28] = 250;
    record[199] = 130;
    record[223] = 5;
    record[367] = 0x55; // stale: rebuilt from scratch

    const auto bytes = bytesOf (Sysex::programDump (record.data()));
    ASSERT_EQ (bytes.size(), 439u);
    EXPECT_EQ (std::vector<int> (bytes.begin(), bytes.begin() + 6), (std::vector<int> { 0xF0, 0x31, 0x1C, 0x11, 0, 0 }));
    EXPECT_EQ (bytes[438], 0xF7);
    EXPECT_EQ (bytes[6 + 28], 122);
    EXPECT_EQ (bytes[6 + 199], 2);
    EXPECT_EQ (bytes[6 + 223], 5);
    EXPECT_EQ (bytes[6 + 367], 0x01 | 0x08);
    for (int k = 0; k < 432; ++k)
    {
        if (k != 28 && k != 199 && k != 223 && k != 367)
        {
            EXPECT_EQ (bytes[(size_t) (6 + k)], record[(size_t) k]) << "record byte " << k;
        }
    }

    // Unpacking the wire bytes gives the record back, byte 367 as received.
    std::array<juce::uint8, 432> received {};
    for (int k = 0; k < 432; ++k)
        received[(size_t) k] = (juce::uint8) bytes[(size_t) (6 + k)];
    Sysex::unpackProgram (received.data());
    auto expected = record;
    expected[367] = 0x09;
    EXPECT_EQ (received, expected);
}

TEST (SysexBuild, ProgramDumpRoundTripOfEveryTopBitByte)
{
    for (size_t bit = 0; bit < Sysex::PROG_TOP_BIT_BYTES.size(); ++bit)
    {
        std::array<juce::uint8, 432> record {};
        record[(size_t) Sysex::PROG_TOP_BIT_BYTES[bit]] = 0xFF;
        auto wire = record;
        Sysex::packProgram (wire.data());
        EXPECT_EQ (wire[367], 1 << bit);
        EXPECT_EQ (wire[(size_t) Sysex::PROG_TOP_BIT_BYTES[bit]], 0x7F);
        Sysex::unpackProgram (wire.data());
        EXPECT_EQ (wire[(size_t) Sysex::PROG_TOP_BIT_BYTES[bit]], 0xFF);
    }
}

TEST (SysexBuild, ProgramDumpWithAStray8BitByteIsNotSent)
{
    std::array<juce::uint8, 432> record {};
    record[100] = 0x90;
    EXPECT_FALSE (Sysex::programDump (record.data()).has_value());
}

TEST (SysexBuild, SongDumpAndCurvesAndSequence)
{
    juce::uint8 name[20] = { 'I', 'n', 'i', 't', ' ', 'S', 'o', 'n', 'g' };
    const int programs[4] = { 0, 1, 2, 3 };
    const auto song = bytesOf (Sysex::songDump (8, 39, name, programs));
    ASSERT_EQ (song.size(), 35u);
    EXPECT_EQ (std::vector<int> (song.begin(), song.begin() + 7), (std::vector<int> { 0xF0, 0x31, 0x1C, 0x1E, 8, 39, 'I' }));
    EXPECT_EQ (song[25], 0);
    EXPECT_EQ (std::vector<int> (song.end() - 9, song.end()), (std::vector<int> { 0, 0, 0, 1, 0, 2, 0, 3, 0xF7 }));

    const int wide[4] = { 255, 128, 127, 16 };
    const auto song2 = bytesOf (Sysex::songDump (0, 0, name, wide));
    EXPECT_EQ (std::vector<int> (song2.end() - 9, song2.end()), (std::vector<int> { 1, 0x7F, 1, 0, 0, 0x7F, 0, 16, 0xF7 }));

    const int bad[4] = { 0, 256, 0, 0 };
    EXPECT_FALSE (Sysex::songDump (0, 0, name, bad).has_value());
    EXPECT_FALSE (Sysex::songDump (9, 0, name, programs).has_value());
    name[3] = 0xE8; // an 8-bit character can't travel
    EXPECT_FALSE (Sysex::songDump (0, 0, name, programs).has_value());

    juce::uint8 curve[128];
    for (int i = 0; i < 128; ++i)
        curve[i] = (juce::uint8) (127 - i);
    const auto c = bytesOf (Sysex::tuneStretchCurve (true, 3, 7, curve));
    ASSERT_EQ (c.size(), 135u);
    EXPECT_EQ (std::vector<int> (c.begin(), c.begin() + 7), (std::vector<int> { 0xF0, 0x31, 0x1C, 0x2C, 3, 7, 127 }));
    EXPECT_EQ (c[133], 0);
    EXPECT_EQ (c[134], 0xF7);
    EXPECT_EQ (bytesOf (Sysex::tuneStretchCurve (false, 0, 0, curve))[3], 0x2B);

    juce::uint8 seq[68];
    for (int i = 0; i < 68; ++i)
        seq[i] = (juce::uint8) i;
    const auto s = bytesOf (Sysex::seqDump (seq));
    ASSERT_EQ (s.size(), 75u);
    EXPECT_EQ (std::vector<int> (s.begin(), s.begin() + 7), (std::vector<int> { 0xF0, 0x31, 0x1C, 0x34, 0, 0, 0 }));
    EXPECT_EQ (s[73], 67);
    EXPECT_EQ (s[74], 0xF7);
}
