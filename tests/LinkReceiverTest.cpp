/*
 * Feeds whole messages to a receiver and checks both what it returns and what it stores. Each test
 * builds a message as a list of ints, passes it to LinkTestState::receive, then reads the
 * LinkOutcome (accepted, post with code and value, dump request, timer stop, completions) and the
 * records held in the same state. Whether a stored dump, name or song is also posted depends on
 * the requests still waiting, so tests add requests before the messages that answer them. Refusals
 * are checked by comparing snapshots taken before and after.
 */
#include <gtest/gtest.h>

#include "LinkTestState.h"

#include "Link/Commands.h"
#include "Link/RecordWrites.h"

#include <random>

namespace
{
/** Whether nothing asked on the ports open now still awaits its answer. */
bool nothingAwaited (PendingRequests copy) { return copy.closePorts().empty(); }

// Wraps a body in the three header bytes and the closing F7. The command therefore sits at index
// 3, the next two body bytes at 4 and 5, and a two-byte value at 6 and 7, which are the positions
// other tests index directly.
std::vector<int> msg (std::initializer_list<int> body)
{
    std::vector<int> m { 0xF0, 0x31, 0x1C };
    m.insert (m.end(), body.begin(), body.end());
    m.push_back (0xF7);
    return m;
}

std::vector<int> bytesOf (const juce::MidiMessage& m)
{
    return std::vector<int> (m.getRawData(), m.getRawData() + m.getRawDataSize());
}

// Checks the outcome only. A test that cares about the stored bytes has to look at the state
// itself.
void expectPost (const LinkOutcome& out, int code, int value)
{
    EXPECT_TRUE (out.accepted);
    EXPECT_TRUE (out.post);
    EXPECT_EQ (out.code, code);
    EXPECT_EQ (out.value, value);
}

// Covers the outcome of a refused message. It can't see a write to the records, so callers pair it
// with a snapshot comparison or a check of the field concerned.
void expectIgnored (const LinkOutcome& out)
{
    EXPECT_FALSE (out.accepted);
    EXPECT_FALSE (out.post);
    EXPECT_FALSE (out.sendDumpRequest);
    EXPECT_FALSE (out.stopConnectTimer);
}

// The version travels as hundreds and remainder: a = 2 and b = 56 stand for 256.
std::vector<int> identityReply (int flag, int a, int b, int model = 2)
{
    return msg ({ 0x02, flag, 0, 0, a, b, model });
}

// The program number is split into two 7-bit halves, so 255 is sent as 1, 127 and 300 as 2, 44.
// The name has no padding and may be empty, leaving the closing F7 right after the number.
std::vector<int> nameMessage (int program, const std::vector<int>& name)
{
    std::vector<int> m { 0xF0, 0x31, 0x1C, 0x13, program >> 7, program & 0x7F };
    m.insert (m.end(), name.begin(), name.end());
    m.push_back (0xF7);
    return m;
}

// The name always fills 20 bytes, cut or padded with zeros, because the programs follow at a fixed
// place. With four two-byte program numbers the data part is 28 bytes long.
std::vector<int> songDump (int list, int song, const char* name, std::array<int, 4> programs)
{
    std::vector<int> m { 0xF0, 0x31, 0x1C, 0x1E, list, song };
    for (int i = 0; i < 20; ++i)
        m.push_back (i < (int) std::strlen (name) ? name[i] : 0);
    for (auto p : programs)
    {
        m.push_back (p >> 7);
        m.push_back (p & 0x7F);
    }
    m.push_back (0xF7);
    return m;
}
} // namespace

//==============================================================================
TEST (LinkReceiver, IdentityReplyVersionGate)
{
    struct Case { int flag, a, b; bool dump; int error; juce::uint16 version; };
    // An error of -1 means that no post is expected. The first two rows fix the boundary: 104 is
    // turned down with error 0, while 105 leads to a dump request.
    const Case cases[] = {
        { 0, 1, 4,  false, 0, 104 },
        { 0, 1, 5,  true,  -1, 105 },
        { 0, 2, 56, true,  -1, 256 },  // above 255: the version is 16-bit
        { 0, 3, 0,  true,  -1, 300 },
        { 1, 2, 0,  false, 1, 200 },   // the refusal flag comes before the version
        { 1, 1, 0,  false, 1, 100 },
        { 5, 9, 99, false, 1, 999 },
    };
    for (auto& c : cases)
    {
        LinkTestState s;
        const auto out = s.receive (identityReply (c.flag, c.a, c.b, 3));
        // Names the failing row in the test output, since all rows share the same assertions.
        SCOPED_TRACE (juce::String (c.flag) + " " + juce::String (c.a) + "." + juce::String (c.b));
        EXPECT_TRUE (out.accepted);
        EXPECT_EQ (out.sendDumpRequest, c.dump);
        EXPECT_FALSE (out.stopConnectTimer);
        EXPECT_EQ (out.post, c.error >= 0);
        if (c.error >= 0)
        {
            EXPECT_EQ (out.code, MSG_VERSION_ERROR);
            EXPECT_EQ (out.value, c.error);
        }
        // Version and model are stored even when the reply ends in an error, so these checks apply
        // to every row.
        EXPECT_EQ (s.firmwareVersion, c.version);
        EXPECT_EQ (s.modelIndex, 3);
        EXPECT_FALSE (s.keepAliveReceived);
    }
}

TEST (LinkReceiver, IdentityReplyWhileConnectedOnlyKeepsAlive)
{
    LinkTestState s;
    s.connected = true;
    // These values differ from those in the reply (version 100, model 4), so an overwrite would
    // show. The reply also carries the refusal flag, which must not raise an error once connected.
    s.firmwareVersion = 200;
    s.modelIndex = 1;
    const auto out = s.receive (identityReply (1, 1, 0, 4));
    EXPECT_TRUE (out.accepted);
    EXPECT_FALSE (out.post);
    EXPECT_FALSE (out.sendDumpRequest);
    EXPECT_TRUE (s.keepAliveReceived);
    EXPECT_EQ (s.firmwareVersion, 200);
    EXPECT_EQ (s.modelIndex, 1);
}

TEST (LinkReceiver, Acknowledgements)
{
    LinkTestState s;
    // The byte after the second zero tells what is being acknowledged. 0x27 marks the end of the
    // synchronisation, and with no request waiting it is posted by itself.
    auto out = s.receive (msg ({ 0x00, 0, 0x27, 0, 0 }));
    expectPost (out, MSG_SYNC_DONE, 0);
    EXPECT_TRUE (out.stopConnectTimer);

    // The same message is repeated in the connected state, because neither the post nor the timer
    // stop may depend on that flag.
    s.connected = true;
    out = s.receive (msg ({ 0x00, 0, 0x27, 0, 0 }));
    expectPost (out, MSG_SYNC_DONE, 0);
    EXPECT_TRUE (out.stopConnectTimer);

    // A list's acknowledgement answering nothing asked: nothing to show or complete.
    out = s.receive (msg ({ 0x00, 0x11, 0x22, 0x33, 8 }));
    EXPECT_TRUE (out.accepted);
    EXPECT_FALSE (out.post);
    EXPECT_TRUE (out.completions.empty());
    EXPECT_EQ (s.ackListIndex, 8);
    EXPECT_FALSE (out.stopConnectTimer);

    // A transfer on its way: its own list's acknowledgement is part of it, shown at its end.
    s.connected = false;
    // Adding the request isn't enough to make later messages part of the transfer. The name
    // message that follows is what starts it.
    s.requests.add (Asked::Transfer {});
    EXPECT_FALSE (s.receive (nameMessage (0, { 'A' })).post); // a part: shown at its end
    out = s.receive (msg ({ 0x00, 0, 0x22, 0, 4 }));
    EXPECT_TRUE (out.accepted);
    EXPECT_FALSE (out.post);
    EXPECT_TRUE (out.completions.empty());
    EXPECT_EQ (s.ackListIndex, 4);
    EXPECT_TRUE (s.requests.awaitsTransfer());

    // List 8 was accepted above and 9 is one past the last, so the index stored by the previous
    // acknowledgement must stay at 4.
    expectIgnored (s.receive (msg ({ 0x00, 0, 0x21, 0, 9 })));
    EXPECT_EQ (s.ackListIndex, 4);

    // An acknowledgement of something else, here 0x14, is accepted but has no visible effect. In
    // particular it must not stop the connect timer as 0x27 does.
    out = s.receive (msg ({ 0x00, 0, 0x14, 0, 0 }));
    EXPECT_TRUE (out.accepted);
    EXPECT_FALSE (out.post);
    EXPECT_FALSE (out.stopConnectTimer);
}

// Checks where each part and parameter pair lands in the program record. The rows favour the
// places where the byte doesn't simply follow the parameter number, such as part 5, where
// parameter 23 goes to byte 421 but 69 to byte 418.
TEST (LinkReceiver, PartParameterRouting)
{
    // The stored value is (hi << 7) + lo cut to 8 bits: hi 1 and lo 0 give 128.
    struct Case { int part, parameter, hi, lo, byte, stored; };
    const Case cases[] = {
        { 0, 5, 0, 67, 73, 67 },        // E.Piano detune
        { 0, 8, 0, 1, 94, 1 },          // alternative keyboard lands at the block's end
        { 1, 9, 0, 1, 163, 1 },
        { 6, 0, 0, 2, 168, 2 },
        { 2, 23, 0, 9, 138, 9 },
        { 3, 17, 0, 5, 112, 5 },
        { 4, 5, 1, 0, 197, 128 },
        { 7, 20, 0, 3, 236, 3 },
        { 5, 18, 0, 100, 258, 100 },    // the synth head block ends at parameter 18
        { 5, 19, 0, 33, 371, 33 },      // from 19 on, the engine block from byte 368
        { 5, 23, 0, 44, 421, 44 },
        { 5, 69, 0, 55, 418, 55 },
        { 5, 0, 2, 0, 240, 0 },         // (2 << 7) truncated to 8 bits
    };
    for (auto& c : cases)
    {
        LinkTestState s;
        // Taken before the message and changed in one byte only, so the comparison of the whole
        // record also catches a write to any other byte.
        auto expected = s.programParams;
        expected.bytes()[c.byte] = (juce::uint8) c.stored;
        const auto out = s.receive (msg ({ 0x08, c.part, c.parameter, c.hi, c.lo }));
        SCOPED_TRACE (juce::String (c.part) + "/" + juce::String (c.parameter));
        // Part and parameter are packed into one number: part 5, parameter 19 is posted as 5 * 256
        // + 19 = 1299.
        expectPost (out, MSG_PART_PARAM, c.part * 256 + c.parameter);
        EXPECT_EQ (0, std::memcmp (&expected, &s.programParams, sizeof (expected)));
    }
}

TEST (LinkReceiver, ATwoByteValueAbove127ReachesOnlyTheSevenTopBitFields)
{
    // A byte outside those fields could be neither sent back in a dump nor saved:
    // the value is refused and the stored byte stays.
    struct Case { const char* what; std::vector<int> message; int byte; bool taken; };
    // The first three rows name fields that can hold more than 127. The others send such a value
    // to ordinary fields of different commands, so the refusal is checked for each of those write
    // paths and not just for one.
    const Case cases[] = {
        { "master tempo 250", msg ({ 0x09, 0, 8, 1, 0x7A }), 28, true },
        { "external zone 1 program change 128", msg ({ 0x08, 4, 5, 1, 0 }), 197, true },
        { "external zone 2 byte 223", msg ({ 0x08, 7, 7, 1, 0x7F }), 223, true },
        { "E.Piano byte 93 given 255", msg ({ 0x08, 0, 26, 1, 0x7F }), 93, false },
        { "E.Piano detune given 128", msg ({ 0x08, 0, 5, 1, 0 }), 73, false },
        { "synth engine byte given 200", msg ({ 0x08, 5, 19, 1, 0x48 }), 371, false },
        { "common split point given 130", msg ({ 0x09, 0, 1, 1, 2 }), 21, false },
        { "effect 1 parameter given 129", msg ({ 0x0B, 0, 23, 1, 1 }), 319, false },
        { "effect 2 parameter given 255", msg ({ 0x0C, 0, 4, 1, 0x7F }), 324, false },
        { "reverb time given 128", msg ({ 0x0D, 0, 3, 1, 0 }), 347, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        LinkTestState s;
        const auto before = s.snapshot();
        const auto out = s.receive (c.message);
        // Indexes 6 and 7 hold the two halves of the value: 1 and 0x7A give 128 + 122 = 250.
        const int value = ((c.message[6] << 7) + c.message[7]) & 0xFF;

        if (c.taken)
        {
            EXPECT_TRUE (out.post);
            EXPECT_EQ (s.programParams.bytes()[c.byte], value);
        }
        else
        {
            expectIgnored (out);
            // A refusal must leave the whole state as it was, not just the byte addressed.
            EXPECT_TRUE (s.snapshot() == before);
        }
    }
}

TEST (LinkReceiver, OtherParameterMessages)
{
    LinkTestState s;
    expectPost (s.receive (msg ({ 0x09, 0, 8, 1, 0x7A })), MSG_COMMON_PARAM, 8);
    EXPECT_EQ (s.programParams.bytes()[28], 250);
    // The posted value includes the fourth message byte (3 * 256 + 15 = 783), yet the write goes
    // to byte 35 whatever that byte holds in the accepted range of this test.
    expectPost (s.receive (msg ({ 0x09, 3, 15, 0, 7 })), MSG_COMMON_PARAM, 3 * 256 + 15);
    EXPECT_EQ (s.programParams.bytes()[35], 7);

    // In this command the byte before the last is a kind, not the upper half of a value. Kinds 1
    // and 2 of zone 3 write bytes 42 and 43, and kind 0 of zone 7 writes byte 61. The kind isn't
    // part of the posted value.
    expectPost (s.receive (msg ({ 0x0A, 0, 3, 1, 40 })), MSG_KEY_ZONE, 3);
    expectPost (s.receive (msg ({ 0x0A, 0, 3, 2, 90 })), MSG_KEY_ZONE, 3);
    expectPost (s.receive (msg ({ 0x0A, 0, 7, 0, 1 })), MSG_KEY_ZONE, 7);
    EXPECT_EQ (s.programParams.bytes()[42], 40);
    EXPECT_EQ (s.programParams.bytes()[43], 90);
    EXPECT_EQ (s.programParams.bytes()[61], 1);

    // Kind 3 writes nothing but is still posted.
    const auto before = s.snapshot();
    expectPost (s.receive (msg ({ 0x0A, 0, 2, 3, 77 })), MSG_KEY_ZONE, 2);
    EXPECT_TRUE (s.snapshot() == before);

    // Both effects post the same code, so the command number is packed in to tell them apart: 0x0B
    // gives 11 * 256 + 23 and 0x0C gives 12 * 256 + 4.
    expectPost (s.receive (msg ({ 0x0B, 0, 23, 0, 9 })), MSG_EFX_PARAM, 11 * 256 + 23);
    expectPost (s.receive (msg ({ 0x0C, 0, 4, 0, 6 })), MSG_EFX_PARAM, 12 * 256 + 4);
    EXPECT_EQ (s.programParams.bytes()[319], 9);
    EXPECT_EQ (s.programParams.bytes()[324], 6);

    expectPost (s.receive (msg ({ 0x0D, 0, 11, 0, 99 })), MSG_REVERB_PARAM, 11);
    EXPECT_EQ (s.programParams.bytes()[355], 99);

    // System parameters don't map to bytes by a single offset: parameter 12 goes to byte 13, but
    // 14 goes to byte 47.
    expectPost (s.receive (msg ({ 0x0E, 0, 12, 0, 5 })), MSG_SYSTEM_PARAM, 12);
    EXPECT_EQ (s.systemParams.bytes()[13], 5);
    expectPost (s.receive (msg ({ 0x0E, 0, 14, 0, 6 })), MSG_SYSTEM_PARAM, 14);
    EXPECT_EQ (s.systemParams.bytes()[47], 6);

    // The panel selector keeps the value as received.
    expectPost (s.receive (msg ({ 0x0F, 0, 1, 0, 5 })), MSG_PANEL_SELECT, 1);
    EXPECT_EQ (s.programParams.bytes()[357], 5);
    expectPost (s.receive (msg ({ 0x0F, 0, 3, 0, 1 })), MSG_PANEL_SELECT, 3);
    EXPECT_EQ (s.programParams.bytes()[359], 1);

    expectPost (s.receive (msg ({ 0x24, 0, 0, 0, 1 })), MSG_MODE, 1);

    // The four values are kept in the order received, while the post carries 0 and none of them.
    expectPost (s.receive (msg ({ 0x31, 3, 15, 127, 0 })), MSG_SEQ_POSITION, 0);
    EXPECT_EQ (std::vector<int> (s.seqStepPlaying, s.seqStepPlaying + 4), (std::vector<int> { 3, 15, 127, 0 }));
}

TEST (LinkReceiver, WholeRecordMessages)
{
    LinkTestState s;
    std::vector<int> efx { 0xF0, 0x31, 0x1C, 0x10, 0, 1 };
    // The values differ from one another, so a block copied one byte too early or too late would
    // be noticed.
    for (int i = 0; i < 24; ++i)
        efx.push_back (i == 0 ? 1 : 50 + i);
    efx.push_back (0xF7);
    expectPost (s.receive (efx), MSG_EFX_DUMP, 256 + 1);
    for (int i = 0; i < 24; ++i)
        EXPECT_EQ (s.programParams.bytes()[320 + i], i == 0 ? 1 : 50 + i);

    // The two address bytes form 8 * 2 + 1 = 17, the last timbre slot. The second message below
    // uses 1 and 7, hence 8 + 7 = 15.
    std::vector<int> timbre { 0xF0, 0x31, 0x1C, 0x16, 2, 1 };
    for (int i = 0; i < 32; ++i)
        timbre.push_back (127 - i);
    timbre.push_back (0xF7);
    // With no transfer asked for, each is the instrument's own report, shown at once.
    expectPost (s.receive (timbre), MSG_TIMBRE_DUMP, 17);
    for (int i = 0; i < 32; ++i)
        EXPECT_EQ (s.timbreParams[17].bytes()[i], 127 - i);
    timbre[4] = 1;
    timbre[5] = 7;
    s.receive (timbre);
    EXPECT_EQ (s.timbreParams[15].bytes()[0], 127);

    std::vector<int> system { 0xF0, 0x31, 0x1C, 0x28, 0, 0 };
    for (int i = 0; i < 52; ++i)
        system.push_back (i + 3);
    system.push_back (0xF7);
    expectPost (s.receive (system), MSG_SYSTEM_DUMP, 0);
    EXPECT_EQ (s.systemParams.bytes()[0], 3);
    EXPECT_EQ (s.systemParams.bytes()[51], 54);

    expectPost (s.receive (msg ({ 0x26, 0, 0, 5, 4, 127, 0, 1 })), MSG_SLOTS, 0);
    EXPECT_EQ (std::vector<int> (s.slotParams.slot, s.slotParams.slot + 5), (std::vector<int> { 5, 4, 127, 0, 1 }));

    // The version is again hundreds and remainder, 2 * 100 + 56 = 256, which wouldn't fit in a
    // byte.
    expectPost (s.receive (msg ({ 0x2D, 0, 2, 2, 56 })), MSG_VERSIONS, 2);
    EXPECT_EQ (s.versionNumbers[2], 256);
}

TEST (LinkReceiver, ProgramDumpRoundTrip)
{
    PROGRAM_PARAMS sent = DEFAULT_PROGRAM;
    // A step of 7 modulo 128 gives neighbouring bytes different values that all fit in 7 bits. The
    // lines after it then raise three chosen fields above 127.
    for (int i = 0; i < PROGRAM_PARAMS_SIZE; ++i)
        sent.bytes()[i] = (juce::uint8) ((i * 7) % 128);
    sent.bytes()[28] = 250;
    sent.bytes()[199] = 130;
    sent.bytes()[223] = 5;
    sent.bytes()[221] = 255;

    auto bytes = bytesOf (*Sysex::programDump (sent));
    // The data starts at index 6. Byte 199 holds 130 and is sent as its low seven bits, 2, with
    // its top bit carried separately.
    ASSERT_EQ (bytes[6 + 199], 2);
    // Byte 367 carries the top bits. Three are set, for the three fields above 127 (bytes 28, 199
    // and 221), while byte 223 holds 5 and adds none.
    ASSERT_EQ (bytes[6 + 367], 0x01 | 0x08 | 0x10);
    bytes[4] = 1; // program 128 + 44 = 172
    bytes[5] = 44;

    LinkTestState s;
    s.requests.add (Asked::Transfer {});
    s.receive (nameMessage (0, { 'A' })); // the names begin the transfer
    auto out = s.receive (bytes);
    EXPECT_TRUE (out.accepted);
    EXPECT_FALSE (out.post); // the transfer's: shown at its end
    EXPECT_TRUE (out.completions.empty());
    EXPECT_EQ (s.currentProgram, 172);
    auto expected = sent;
    // The test pattern had put 2569 % 128 = 9 here, but the dump carries the collected top bits
    // instead, and the receiver stores that byte as it came.
    expected.bytes()[367] = 0x19;
    EXPECT_EQ (0, std::memcmp (&expected, &s.programParams, sizeof (expected)));

    // The transfer has had its program: another is the instrument's own choice.
    s.connected = true;
    out = s.receive (bytes);
    expectPost (out, MSG_PROGRAM_DUMP, 0);

    bytes[4] = 2; // program 300
    bytes[5] = 44;
    const auto before = s.snapshot();
    // 2 * 128 + 44 = 300 is past the last program, 255, so neither the record nor the current
    // program may change.
    expectIgnored (s.receive (bytes));
    EXPECT_TRUE (s.snapshot() == before);
}

TEST (LinkReceiver, ProgramNames)
{
    LinkTestState s;
    std::vector<int> longName;
    // The name has 25 letters, A to Y, and only the first 20 may be kept, ending at T.
    for (int i = 0; i < 25; ++i)
        longName.push_back ('A' + i);
    expectPost (s.receive (nameMessage (17, longName)), MSG_PROGRAM_NAME, 17); // none asked: a report
    EXPECT_EQ (s.programNames[17], "ABCDEFGHIJKLMNOPQRST");

    // A zero ends the name early, and the letters after it must not appear.
    s.receive (nameMessage (255, { 'P', 'a', 'd', 0, 'x', 'y' }));
    EXPECT_EQ (s.programNames[255], "Pad");

    s.receive (nameMessage (0, { 'E', 'n', 'd' })); // ended by the closing F7
    EXPECT_EQ (s.programNames[0], "End");

    s.receive (nameMessage (1, {}));
    EXPECT_EQ (s.programNames[1], "");
    s.receive (nameMessage (2, { 0, 'x' }));
    EXPECT_EQ (s.programNames[2], "");

    // A byte above 127 is read as a single character: 0xE8 becomes è, written below as its two
    // UTF-8 bytes.
    s.receive (nameMessage (3, { 'C', 'a', 'f', 0xE8 }));
    EXPECT_EQ (s.programNames[3], juce::String (juce::CharPointer_UTF8 ("Caf\xc3\xa8")));

    const auto before = s.snapshot();
    expectIgnored (s.receive (nameMessage (300, { 'B', 'a', 'd' })));
    EXPECT_TRUE (s.snapshot() == before);
    // Guards against the name list growing to make room for the refused program 300.
    EXPECT_EQ (s.programNames.size(), 256);
}

TEST (LinkReceiver, SongDumpsAreStoredAndPostedUnlessTheyAnswerAListRequest)
{
    LinkTestState s;
    const auto dump = songDump (3, 5, "Ballad", { 1, 2, 200, 255 });

    // During the initial transfer: stored, not posted.
    s.requests.add (Asked::Transfer {});
    s.receive (nameMessage (0, { 'A' })); // the names begin the transfer
    auto out = s.receive (dump);
    EXPECT_TRUE (out.accepted);
    EXPECT_FALSE (out.post);
    EXPECT_EQ (s.receivedSong, 5);
    const auto& song = s.songLists[3].songs[5];
    EXPECT_EQ (juce::String ((const char*) song.name, 6), "Ballad");
    EXPECT_EQ (song.name[6], 0);
    EXPECT_EQ (song.getProgram (2), 200);
    EXPECT_EQ (song.getProgram (3), 255);

    // Once the transfer has ended (its acknowledgement takes it), a song is shown as it comes.
    out = s.receive (msg ({ 0x00, 0, 0x27, 0, 0 }));
    // With no request waiting, this same acknowledgement posts MSG_SYNC_DONE. Here it is reported
    // through the completion instead, so nothing is posted.
    EXPECT_FALSE (out.post);
    EXPECT_TRUE (out.stopConnectTimer);
    ASSERT_EQ (out.completions.size(), 1u);
    EXPECT_TRUE (out.completions[0].answered);
    EXPECT_NE (out.completions[0].request.as<Asked::Transfer>(), nullptr);
    // The helper takes its argument by value, so closing the ports works on a copy and the
    // requests in the state stay untouched for the steps that follow.
    EXPECT_TRUE (nothingAwaited (s.requests));
    expectPost (s.receive (dump), MSG_SONG_DUMP, 3 * 256 + 5);
    s.connected = true;
    expectPost (s.receive (dump), MSG_SONG_DUMP, 3 * 256 + 5);

    // A list request for list 4 is on its way: its songs are stored, not posted; a song
    // of another list is the instrument's own, and posted.
    s.requests.add (Asked::List { 4, {} });
    out = s.receive (songDump (4, 39, "Other", { 9, 9, 9, 9 }));
    EXPECT_TRUE (out.accepted);
    EXPECT_FALSE (out.post);
    EXPECT_EQ (s.songLists[4].songs[39].getProgram (0), 9);
    expectPost (s.receive (songDump (2, 1, "Panel", { 1, 1, 1, 1 })), MSG_SONG_DUMP, 2 * 256 + 1);

    // The acknowledgement completes the request it answers, which is then gone.
    out = s.receive (msg ({ 0x00, 0, 0x22, 0, 4 }));
    EXPECT_TRUE (out.accepted);
    ASSERT_EQ (out.completions.size(), 1u);
    EXPECT_TRUE (out.completions[0].answered);
    ASSERT_NE (out.completions[0].request.as<Asked::List>(), nullptr);
    EXPECT_EQ (out.completions[0].request.as<Asked::List>()->list, 4);
    EXPECT_TRUE (nothingAwaited (s.requests));
    // With the list request gone, a song of the same list 4 is posted again.
    expectPost (s.receive (songDump (4, 0, "Later", { 2, 2, 2, 2 })), MSG_SONG_DUMP, 4 * 256 + 0);

    // An acknowledgement that answers nothing asked completes nothing.
    out = s.receive (msg ({ 0x00, 0, 0x21, 0, 7 }));
    EXPECT_TRUE (out.accepted);
    EXPECT_FALSE (out.post);
    EXPECT_TRUE (out.completions.empty());
    EXPECT_EQ (s.ackListIndex, 7);

    // A program number above 255 drops the whole song.
    const auto before = s.snapshot();
    // Only the second program is out of range (256), so a receiver that wrote programs as it read
    // them would leave a half-stored song behind. The snapshot catches that.
    expectIgnored (s.receive (songDump (0, 0, "Broken", { 0, 256, 0, 0 })));
    EXPECT_TRUE (s.snapshot() == before);
}

TEST (LinkReceiver, AnAnswerCompletesTheRequestsItPassedOverBeforeItsOwn)
{
    LinkTestState s;
    s.currentList = 1;
    s.currentSong = 2;
    s.currentSongPart = 3;

    s.requests.add (Asked::Program { 14, {} });
    // This request was asked first, yet it must be missing from the completions below, because
    // closing the ports has already taken it out.
    ASSERT_EQ (s.requests.closePorts().size(), 1u); // completed when its ports closed
    s.requests.add (Asked::ListSelect { 5, 6, 1 });
    // No name message follows, so this transfer never starts and the program dump isn't taken as a
    // part of it.
    s.requests.add (Asked::Transfer {});
    s.requests.add (Asked::Program { 20, {} });
    const auto detune = Sysex::partParameter (0, 5, 60);
    // Noted after the request for program 20, so the incoming dump doesn't contain this detune of
    // 60. The receiver has to put it back on top of the answer.
    s.requests.noteSent (detune->getRawData(), detune->getRawDataSize(), { 1, 2 });

    auto bytes = bytesOf (*Sysex::programDump (DEFAULT_PROGRAM));
    // The header must name program 20 to match the last request. Program 14, asked earlier, would
    // no longer be waiting.
    bytes[4] = 0;
    bytes[5] = 20;
    const auto out = s.receive (bytes);
    EXPECT_TRUE (out.accepted);
    EXPECT_FALSE (out.post);

    // In the order asked: the list select with its own song and part, the transfer that
    // never began with the song shown, then the answer itself.
    ASSERT_EQ (out.completions.size(), 3u);
    const auto& select = out.completions[0];
    ASSERT_NE (select.request.as<Asked::ListSelect>(), nullptr);
    EXPECT_FALSE (select.answered);
    ASSERT_TRUE (select.played.has_value());
    EXPECT_EQ (select.played->ref, (SongRef { 5, 6 }));
    EXPECT_EQ (select.played->part, std::optional<int> (1));

    const auto& transfer = out.completions[1];
    ASSERT_NE (transfer.request.as<Asked::Transfer>(), nullptr);
    EXPECT_FALSE (transfer.answered);
    ASSERT_TRUE (transfer.played.has_value());
    EXPECT_EQ (transfer.played->ref, (SongRef { 1, 2 }));
    EXPECT_EQ (transfer.played->part, std::optional<int> (3));

    const auto& program = out.completions[2];
    ASSERT_NE (program.request.as<Asked::Program>(), nullptr);
    EXPECT_EQ (program.request.as<Asked::Program>()->program, 20);
    EXPECT_TRUE (program.answered);
    EXPECT_TRUE (nothingAwaited (s.requests));

    // What was sent after the request went over its answer.
    EXPECT_EQ (s.currentProgram, 20);
    auto expected = DEFAULT_PROGRAM;
    std::vector<juce::uint8> raw (bytes.begin(), bytes.end());
    // The expected record is built by applying the same raw message and then setting byte 73 to
    // the detune sent later, so any other difference fails the comparison.
    ASSERT_TRUE (RecordWrites::applyToProgram (expected, raw.data(), (int) raw.size()));
    expected.bytes()[73] = 60;
    EXPECT_EQ (0, std::memcmp (&expected, &s.programParams, sizeof (expected)));
}

TEST (LinkReceiver, SongPadWritesTheCurrentSong)
{
    LinkTestState s;
    s.currentList = 2;
    // 39 is the last song of a list, so this also checks the upper end of the index.
    s.currentSong = 39;
    // The instrument's own report, part of no answer, even while a transfer is on its way.
    s.requests.add (Asked::Transfer {});
    // The byte 0x55 has no influence. The part is 3 and the program is 128 + 127 = 255, the
    // highest accepted.
    auto out = s.receive (msg ({ 0x1D, 0x55, 3, 1, 0x7F }));
    expectPost (out, MSG_SONG_PAD, 3);
    EXPECT_EQ (s.receivedSongPart, 3);
    EXPECT_EQ (s.songLists[2].songs[39].getProgram (3), 255);

    s.connected = true;
    expectPost (s.receive (msg ({ 0x1D, 0, 0, 0, 7 })), MSG_SONG_PAD, 0);
    EXPECT_EQ (s.songLists[2].songs[39].getProgram (0), 7);

    const auto before = s.snapshot();
    expectIgnored (s.receive (msg ({ 0x1D, 0, 1, 2, 0 }))); // program 256
    expectIgnored (s.receive (msg ({ 0x1D, 0, 4, 0, 0 }))); // no song part 4
    EXPECT_TRUE (s.snapshot() == before);
}

TEST (LinkReceiver, EveryLimitAndMinimumLength)
{
    // For each command: a message that is accepted, and variants that must change nothing.
    struct Case { const char* what; std::vector<int> good; std::vector<std::vector<int>> bad; };
    // Builds a message whose data part has an exact size. Passing one byte fewer than a command
    // needs gives the shortest message that must be refused.
    auto bytesWith = [] (int cmd, int b4, int b5, int dataSize, int fill)
    {
        std::vector<int> m { 0xF0, 0x31, 0x1C, cmd, b4, b5 };
        m.insert (m.end(), (size_t) dataSize, fill);
        m.push_back (0xF7);
        return m;
    };
    // Good messages mostly sit on the highest accepted index and bad ones just past it. Timbre
    // address 0, 8 is refused although 8 * 0 + 8 would be a valid slot, so the limit applies to
    // each group and not to the sum. In the last row, 0x27 is refused as a command of its own even
    // though it is accepted as the subject of an acknowledgement.
    const std::vector<Case> cases = {
        { "ack", msg ({ 0x00, 0, 0x21, 0, 8 }), { msg ({ 0x00, 0, 0x21, 0, 9 }), { 0xF0, 0x31, 0x1C, 0x00, 0, 0x21, 0, 0xF7 } } },
        { "identity", identityReply (0, 2, 0), { { 0xF0, 0x31, 0x1C, 0x02, 0, 0, 0, 2, 0, 0xF7 } } },
        { "part", msg ({ 0x08, 7, 20, 0, 1 }), { msg ({ 0x08, 8, 0, 0, 1 }), msg ({ 0x08, 3, 18, 0, 1 }), msg ({ 0x08, 3, 30, 0, 1 }),
                                                  msg ({ 0x08, 0, 27, 0, 1 }), msg ({ 0x08, 1, 20, 0, 1 }), msg ({ 0x08, 2, 24, 0, 1 }),
                                                  msg ({ 0x08, 4, 21, 0, 1 }), msg ({ 0x08, 5, 70, 0, 1 }), msg ({ 0x08, 0, 5, 0 }) } },
        { "common", msg ({ 0x09, 0, 15, 0, 1 }), { msg ({ 0x09, 0, 16, 0, 1 }), msg ({ 0x09, 0, 1, 0 }) } },
        { "key zone", msg ({ 0x0A, 0, 7, 1, 1 }), { msg ({ 0x0A, 0, 8, 1, 1 }), msg ({ 0x0A, 0, 1, 1 }) } },
        { "effect 1", msg ({ 0x0B, 0, 23, 0, 1 }), { msg ({ 0x0B, 0, 24, 0, 1 }), msg ({ 0x0B, 0, 1, 0 }) } },
        { "effect 2", msg ({ 0x0C, 0, 23, 0, 1 }), { msg ({ 0x0C, 0, 24, 0, 1 }) } },
        { "reverb", msg ({ 0x0D, 0, 11, 0, 1 }), { msg ({ 0x0D, 0, 12, 0, 1 }), msg ({ 0x0D, 0, 1, 0 }) } },
        { "system", msg ({ 0x0E, 0, 37, 0, 1 }), { msg ({ 0x0E, 0, 38, 0, 1 }), msg ({ 0x0E, 0, 1, 0 }) } },
        { "panel", msg ({ 0x0F, 0, 3, 0, 1 }), { msg ({ 0x0F, 0, 4, 0, 1 }), msg ({ 0x0F, 0, 1, 0 }) } },
        { "effect dump", bytesWith (0x10, 0, 1, 24, 3), { bytesWith (0x10, 0, 2, 24, 3), bytesWith (0x10, 0, 1, 23, 3) } },
        { "program dump", bytesWith (0x11, 1, 0x7F, 432, 3), { bytesWith (0x11, 2, 0, 432, 3), bytesWith (0x11, 0, 0, 431, 3) } },
        { "program name", nameMessage (255, {}), { nameMessage (256, { 'a' }), { 0xF0, 0x31, 0x1C, 0x13, 0, 0xF7 } } },
        { "timbre dump", bytesWith (0x16, 2, 1, 32, 3), { bytesWith (0x16, 3, 0, 32, 3), bytesWith (0x16, 2, 2, 32, 3),
                                                           bytesWith (0x16, 0, 8, 32, 3), bytesWith (0x16, 1, 8, 32, 3),
                                                           bytesWith (0x16, 0, 0, 31, 3) } },
        { "song pad", msg ({ 0x1D, 0, 3, 1, 0x7F }), { msg ({ 0x1D, 0, 4, 0, 0 }), msg ({ 0x1D, 0, 3, 2, 0 }), msg ({ 0x1D, 0, 3, 0 }) } },
        { "song dump", songDump (8, 39, "x", { 0, 0, 0, 255 }), { songDump (9, 0, "x", { 0, 0, 0, 0 }), songDump (0, 40, "x", { 0, 0, 0, 0 }),
                                                                  songDump (0, 0, "x", { 0, 0, 0, 300 }), bytesWith (0x1E, 0, 0, 27, 0) } },
        { "mode", msg ({ 0x24, 0, 0, 0, 1 }), { msg ({ 0x24, 0, 0, 0 }) } },
        { "slots", msg ({ 0x26, 0, 0, 1, 2, 3, 4, 5 }), { msg ({ 0x26, 0, 0, 1, 2, 3, 4 }) } },
        { "system dump", bytesWith (0x28, 0, 0, 52, 3), { bytesWith (0x28, 0, 0, 51, 3) } },
        { "versions", msg ({ 0x2D, 0, 2, 1, 5 }), { msg ({ 0x2D, 0, 3, 1, 5 }), msg ({ 0x2D, 0, 0, 1 }) } },
        { "sequencer position", msg ({ 0x31, 0, 15, 127, 3 }), { msg ({ 0x31, 0, 16, 0, 0 }), msg ({ 0x31, 0, 0, 0, 126 }), msg ({ 0x31, 0, 0, 0 }) } },
        { "others", msg ({ 0x00, 0, 0x27, 0, 0 }), { msg ({ 0x01, 0, 0, 0, 1 }), msg ({ 0x12, 0, 0, 0, 1 }), msg ({ 0x27, 0, 0, 0, 0 }),
                                                     msg ({ 0x30, 0, 0, 0, 0 }), msg ({ 0x7F, 0, 0, 0, 0 }),
                                                     { 0xF0, 0x31, 0x1D, 0x08, 0, 0, 0, 1, 0xF7 }, { 0xF0, 0x41, 0x1C, 0x08, 0, 0, 0, 1, 0xF7 },
                                                     { 0x90, 60, 100 }, { 0xB0, 7, 100 }, { 0xF0, 0x31, 0x1C }, { 0xF0 } } },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        {
            LinkTestState s;
            EXPECT_TRUE (s.receive (c.good).accepted);
        }
        for (auto& bad : c.bad)
        {
            // A fresh state for each variant keeps one bad message from hiding the effect of
            // another. The snapshot is taken after connected is set, so that change isn't counted
            // as a difference.
            LinkTestState s;
            s.connected = true;
            const auto before = s.snapshot();
            expectIgnored (s.receive (bad));
            EXPECT_TRUE (s.snapshot() == before);
        }
    }
}

TEST (LinkReceiver, MessagesMustFitTheBuffer)
{
    // Without its F0 a message may hold 1023 bytes: the bytes after those the command reads are ignored.
    std::vector<int> longest (1024, 0);
    const int head[] = { 0xF0, 0x31, 0x1C, 0x2D, 0, 1, 3, 7 };
    std::copy (std::begin (head), std::end (head), longest.begin());
    longest.back() = 0xF7;

    LinkTestState s;
    EXPECT_TRUE (s.receive (longest).accepted);
    EXPECT_EQ (s.versionNumbers[1], 307);
    EXPECT_EQ (s.sysexBuffer[0], 0x31);
    EXPECT_EQ (s.sysexBuffer[1022], 0xF7);

    auto tooLong = longest;
    // Inserted before the F7 so that the message still ends properly and only its length, now
    // 1025, is wrong.
    tooLong.insert (tooLong.end() - 1, 0);
    // Changes the version sent from 307 to 309, so a message that was processed in spite of its
    // length would show in the stored number.
    tooLong[7] = 9;
    expectIgnored (s.receive (tooLong));
    EXPECT_EQ (s.versionNumbers[1], 307);
    EXPECT_TRUE (s.guardsIntact());

    // This check looks at the length and the first byte: 1024 bytes of F0 pass without any closing
    // F7. The temporary vector lives until the end of the full expression, so the pointer stays
    // valid during the call.
    EXPECT_TRUE (LinkReceiver::passesFrameCheck (std::vector<juce::uint8> (1024, 0xF0).data(), 1024));
    EXPECT_FALSE (LinkReceiver::passesFrameCheck (std::vector<juce::uint8> (1025, 0xF0).data(), 1025));
    EXPECT_FALSE (LinkReceiver::passesFrameCheck (std::vector<juce::uint8> (9, 0x90).data(), 9));
}

TEST (LinkReceiver, RandomAndTruncatedMessagesStayInTheRecords)
{
    // The seed is fixed so that a failing round comes back in the same build. The state is shared
    // by all rounds, so a round can't be replayed without those before it.
    std::mt19937 random (20261219);
    LinkTestState s;
    auto chance = [&random] (int n) { return (int) (random() % (unsigned) n); };

    // Well-formed messages of every command the receiver reads, to truncate and mutate.
    const int commands[] = { 0x00, 0x02, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x10, 0x11,
                             0x13, 0x16, 0x1D, 0x1E, 0x24, 0x26, 0x28, 0x2D, 0x31 };

    for (int round = 0; round < 60000; ++round)
    {
        std::vector<int> m;
        // Kind 0 is pure noise, 1 a message of exactly the minimum length, 2 one cut short, and 3
        // one with extra bytes before its F7.
        const int kind = chance (4);
        if (kind == 0)
        {
            // Sizes run up to 1099, so some messages are longer than the 1024 bytes that fit.
            const int size = chance (1100);
            for (int i = 0; i < size; ++i)
                m.push_back (chance (256));
            if (! m.empty() && chance (2) == 0)
                m[0] = 0xF0;
        }
        else
        {
            const int cmd = commands[chance ((int) std::size (commands))];
            const int length = Commands::of (cmd).minimumLength;
            m = { 0xF0, 0x31, 0x1C, cmd };
            // Fills up to one byte short of the minimum, leaving room for the F7. One value in
            // five may be anything up to 255. The rest stay below 128, or below 10 for kinds 2 and
            // 3, where small indexes get past the range checks more often.
            while ((int) m.size() < length - 1)
                m.push_back (chance (5) == 0 ? chance (256) : chance (kind == 1 ? 128 : 10));
            m.push_back (0xF7);
            // The new size runs from 0 to the full length, so a message may end up empty or uncut.
            if (kind == 2)
                m.resize ((size_t) chance ((int) m.size() + 1));
            if (kind == 3)
                m.insert (m.end() - 1, (size_t) chance (40), chance (128));
        }

        s.connected = chance (2) == 0;
        if (chance (2) == 0)
        {
            switch (chance (4))
            {
                // The ranges reach past the valid ones (lists up to 9, songs up to 40, programs up
                // to 259), so requests that no valid message can answer are also left waiting.
                case 0:  s.requests.add (Asked::List { chance (10), {} }); break;
                case 1:  s.requests.add (Asked::ListSelect { chance (10), chance (41), {} }); break;
                case 2:  s.requests.add (Asked::Program { chance (260), {} }); break;
                default: s.requests.add (Asked::Transfer {}); break;
            }
        }
        // The current list, song and part also take values below and above their ranges, starting
        // at -1. A song pad message writes through these indexes, so a missing check there would
        // write outside the song lists.
        s.currentList = chance (12) - 1;
        s.currentSong = chance (44) - 1;
        s.currentSongPart = chance (6) - 1;

        // Skipped only after the state has been changed, so an empty message still leaves its
        // requests and indexes for the next round.
        if (m.empty())
            continue;
        const auto out = s.receive (m);
        if (out.post)
        {
            ASSERT_GE (out.code, 0);
            ASSERT_LE (out.code, (int) MSG_VERSIONS);
        }
        // Checked after every message and with ASSERT, so the test stops at the first round that
        // wrote outside the records and reports its number.
        ASSERT_TRUE (s.guardsIntact()) << "round " << round;
        ASSERT_EQ (s.programNames.size(), 256);
    }
}
