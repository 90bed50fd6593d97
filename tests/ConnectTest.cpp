#include "ConnectFixture.h"

#include "Const/DisplayForms.h"
#include "Const/ProgramFiles.h"
#include "Const/Resources.h"
#include "Const/Tables.h"
#include "Link/Connection.h"

#include <functional>
#include <iostream>
#include <sstream>

using namespace ConnectSupport;

namespace
{
// What the connection's boxes say, as the user reads them.
const char* const searchingText = "  Searching for the connected device...  ";
const char* const notFoundText = "  Device not found!  Please, check USB connection and retry...  ";
const char* const portInUseText = "  The midi port may be in use by another  \n"
                                  "  application. Please, close it and retry.  ";
const char* const timeoutText = "  Failed to receive data.  Please, reconnect to the device.  ";
const char* const lostText = "  The connection to the device has been lost.\n"
                             "        Please, reconnect to the device.       ";
} // namespace

//==============================================================================
TEST (Connect, FindsTheInstrumentPortsAndShowsTheConnectionWhenTheTransferEnds)
{
    ConnectFixture f;
    auto p = f.probe();
    // Timbres the program's parts can use, and a model the E.Piano panel shows.
    f.sim.program[68] = 3;
    f.sim.program[96] = 2;
    f.sim.timbres[3][16] = 2;
    f.sim.system[13] = 5; // the global channel
    f.pressConnect();

    // The box and the request go out at once; the port listed first isn't the instrument's.
    ASSERT_GE (f.boxes().getNumBoxes(), 1);
    expectSearchingBox (f.boxes().getBox (0));
    EXPECT_EQ (p.midiInputIndex(), 1);
    EXPECT_EQ (p.midiOutputIndex(), 1);

    ASSERT_TRUE (f.settle());

    const auto sent = f.sim.getReceived();
    ASSERT_GE (sent.size(), 3u);
    EXPECT_EQ (bytesOf (sent[0]), identityRequest);
    EXPECT_EQ (bytesOf (sent[1]), dumpRequest);
    EXPECT_EQ (bytesOf (sent[2]), identityRequest); // the first keep-alive request

    EXPECT_TRUE (p.connected());
    EXPECT_TRUE (p.connectButton().getToggleState());
    EXPECT_EQ (p.connectionImage().getImage(), Resources::getImage (46));
    EXPECT_EQ (p.modelLabel().getText(), "Tavoli-W");
    EXPECT_EQ (p.firmwareLabel().getText(), "rel. 2.00");
    EXPECT_TRUE (p.isTimerRunning (TIMER_KEEP_ALIVE));
    EXPECT_FALSE (p.isTimerRunning (TIMER_CONNECT));
    EXPECT_TRUE (EditorTest::nothingAwaited (p.pendingRequests()));

    // The searching box was closed by the editor, with 0.
    EXPECT_FALSE (f.boxes().getBox (0).open);
    EXPECT_EQ (f.boxes().getBox (0).result, 0);
    EXPECT_EQ (f.boxes().getNumBoxes(), 1);
    EXPECT_EQ (p.messageBox(), nullptr);

    // The instrument's list, song and part are current, its timbres held as steps.
    EXPECT_EQ (p.currentList(), f.sim.currentList);
    EXPECT_EQ (p.currentSong(), f.sim.currentSong);
    EXPECT_EQ (p.songListCombo().getSelectedItemIndex(), f.sim.currentList);
    EXPECT_TRUE (p.songPartTabButtons()[p.currentSongPart()].getToggleState());
    const auto expected = convertedTimbres (f.sim);
    for (int t = 0; t < NUM_TIMBRES; ++t)
        EXPECT_EQ (0, std::memcmp (p.timbreParams()[t].bytes(), expected[(size_t) t].bytes(), TIMBRE_PARAMS_SIZE)) << t;
    EXPECT_EQ (p.timbreModelCombos()[3].getNumItems(), 15); // third version number 2.56

    // Every page shows the instrument's records.
    EXPECT_EQ (p.programListCombo().getSelectedItemIndex(), f.sim.currentProgram);
    EXPECT_EQ (p.epDisplays()[2].getText(), "+8"); // E.PIANO Detune, byte 72 around its centre of 64
    EXPECT_EQ (p.songNumberLabel().getText(), "SNG18");
    EXPECT_EQ (p.songNameLabel().getText(), SimulatedInstrument::songNameFor (2, 17));
    const int firstPartProgram = SimulatedInstrument::songProgramsFor (2, 17)[0];
    EXPECT_EQ (p.songPartPads()[0].getLineText (2), SimulatedInstrument::programNameFor (firstPartProgram));
    EXPECT_EQ (p.sysDisplays()[6].getText(), "5"); // the global channel, as the instrument holds it
    EXPECT_EQ (p.timbreListCombos()[0].getSelectedItemIndex(), 3);
    EXPECT_EQ (p.timbreModelCombos()[0].getSelectedItemIndex(), 2);

    // Keep-alive: a reply came in the period, so the next check asks again.
    f.sim.clearReceived();
    p.timerCallback (TIMER_KEEP_ALIVE);
    ASSERT_TRUE (f.settle());
    ASSERT_EQ (f.sim.getReceived().size(), 1u);
    EXPECT_EQ (bytesOf (f.sim.getReceived()[0]), identityRequest);
    EXPECT_TRUE (p.isTimerRunning (TIMER_KEEP_ALIVE));
    EXPECT_TRUE (p.connected());
    EXPECT_EQ (f.boxes().getNumBoxes(), 1);
}

TEST (Connect, TimbresAreConvertedOncePerFreshDump)
{
    ConnectFixture f;
    f.connect();
    auto p = f.probe();
    const auto expected = convertedTimbres (f.sim);

    // A second acknowledgement with no new dump: the steps stay steps.
    f.sim.deliver (syncAck());
    ASSERT_TRUE (f.settle());
    for (int t = 0; t < NUM_TIMBRES; ++t)
        EXPECT_EQ (0, std::memcmp (p.timbreParams()[t].bytes(), expected[(size_t) t].bytes(), TIMBRE_PARAMS_SIZE)) << t;

    // One fresh dump of A.Piano timbre 2, then an acknowledgement: only that record is converted.
    std::vector<juce::uint8> dump { 0xF0, 0x31, 0x1C, 0x16, 0x01, 0x02 };
    for (int i = 0; i < 32; ++i)
        dump.push_back ((juce::uint8) (127 - i));
    dump.push_back (0xF7);
    f.sim.deliverRaw (dump);
    f.sim.deliver (syncAck());
    ASSERT_TRUE (f.settle());

    TIMBRE_PARAMS fresh {};
    std::memcpy (fresh.bytes(), dump.data() + 6, 32);
    Connection::convertReceivedTimbre (fresh, 10);
    for (int t = 0; t < NUM_TIMBRES; ++t)
    {
        const auto& want = t == 10 ? fresh : expected[(size_t) t];
        EXPECT_EQ (0, std::memcmp (p.timbreParams()[t].bytes(), want.bytes(), TIMBRE_PARAMS_SIZE)) << t;
    }
    EXPECT_TRUE (p.connected());
}

TEST (Connect, BadAndShortMessagesInsideTheTransferAreDropped)
{
    ConnectFixture f;
    f.sim.includeBadMessages = true;
    f.connect();
    auto p = f.probe();

    EXPECT_TRUE (p.connected());
    EXPECT_EQ (p.currentList(), f.sim.currentList);
    const auto expected = convertedTimbres (f.sim);
    for (int t = 0; t < NUM_TIMBRES; ++t)
        EXPECT_EQ (0, std::memcmp (p.timbreParams()[t].bytes(), expected[(size_t) t].bytes(), TIMBRE_PARAMS_SIZE)) << t;
    EXPECT_EQ (p.programNames()[44], SimulatedInstrument::programNameFor (44)); // 300 & 0xFF is not written
}

//==============================================================================
// Every way an attempt or a connection ends, with what the user sees.

namespace
{
struct EndingCase
{
    const char* name;
    std::function<void (ConnectFixture&)> run;
    // The box the user sees last: its title ("" for none) and text.
    juce::String lastTitle, lastText;
    bool connectedAfter = false;
};

void PrintTo (const EndingCase& c, std::ostream* os) { *os << c.name; }

void noInstrumentListed (ConnectFixture& f)
{
    f.ports.listInstrumentInput = false;
    f.ports.listInstrumentOutput = false;
    f.whileNextModalBox (nullptr);
    f.pressConnect();
}

void inputWithoutOutput (ConnectFixture& f)
{
    f.probe().midiInputIndex() = 5;
    f.probe().midiOutputIndex() = 6;
    f.ports.listInstrumentOutput = false;
    f.whileNextModalBox (nullptr);
    f.pressConnect();
    EXPECT_EQ (f.probe().midiInputIndex(), 5);
    EXPECT_EQ (f.probe().midiOutputIndex(), 6);
    EXPECT_TRUE (f.sim.getReceived().empty());
}

void inputRefused (ConnectFixture& f)
{
    f.ports.refuseInput = true;
    f.whileNextModalBox (nullptr);
    f.pressConnect();
    EXPECT_TRUE (f.sim.getReceived().empty());
}

void outputRefused (ConnectFixture& f)
{
    f.ports.refuseOutput = true;
    f.whileNextModalBox (nullptr);
    f.pressConnect();
    EXPECT_TRUE (f.sim.getReceived().empty());
    EXPECT_EQ (f.boxes().getNumBoxes(), 1); // no searching box before the failure
}

void transferTimesOut (ConnectFixture& f)
{
    // The instrument sends the transfer but holds its acknowledgement back.
    f.sim.holdAnswers = true;
    f.pressConnect();
    ASSERT_NO_FATAL_FAILURE (giveIdentityReplyAndWaitForTheDumpRequest (f));
    ASSERT_NO_FATAL_FAILURE (giveTheTransferButItsAcknowledgement (f));

    // An acknowledgement arrives while the failure box waits, and another after OK.
    f.whileNextModalBox ([&]
                         {
                             f.probe().deliver (syncAck());
                             ASSERT_TRUE (TestUtil::runPosted());
                             EXPECT_FALSE (f.probe().connected());
                         });
    f.probe().timerCallback (TIMER_CONNECT);
    EXPECT_FALSE (f.boxes().getBox (0).open);
    EXPECT_EQ (f.boxes().getBox (0).result, 0);

    // A queued identity reply asks for nothing either.
    const auto sentBefore = f.sim.getReceived().size();
    f.probe().deliver (syncAck());
    const juce::uint8 reply[] { 0xF0, 0x31, 0x1C, 0x02, 0, 0, 0, 2, 0, 1, 0xF7 };
    f.probe().deliver (juce::MidiMessage (reply, (int) sizeof (reply)));
    ASSERT_TRUE (TestUtil::runPosted());
    EXPECT_EQ (f.sim.getReceived().size(), sentBefore);
}

void keepAliveLost (ConnectFixture& f)
{
    f.connect();
    f.sim.silent = true;
    f.probe().timerCallback (TIMER_KEEP_ALIVE); // the reply to the first request counted: ask again
    ASSERT_TRUE (f.settle());
    f.whileNextModalBox (nullptr);
    f.probe().timerCallback (TIMER_KEEP_ALIVE); // nothing came back
}

void refusalFlag (ConnectFixture& f)
{
    f.sim.refusalFlag = 1;
    f.pressConnect();
    ASSERT_TRUE (f.settle());
    EXPECT_TRUE (f.probe().connectButton().getToggleState()); // until Cancel
    EXPECT_EQ (f.probe().midiInput(), nullptr);
    EXPECT_FALSE (f.probe().isTimerRunning (TIMER_CONNECT));
    ASSERT_EQ (f.sim.getReceived().size(), 1u); // no dump request
    EXPECT_TRUE (f.boxes().getBox (0).open);
    f.boxes().press ("Cancel");
    ASSERT_TRUE (TestUtil::runPosted());
}

void firmwareTooOld (ConnectFixture& f)
{
    f.sim.firmwareMajor = 1;
    f.sim.firmwareMinor = 4;
    f.pressConnect();
    ASSERT_TRUE (f.settle());
    EXPECT_TRUE (f.probe().connectButton().getToggleState());
    ASSERT_EQ (f.sim.getReceived().size(), 1u);
    // The text changes; the title and Cancel stay.
    EXPECT_EQ (f.boxes().getBox (0).title, "Corvane");
    EXPECT_EQ (f.boxes().getBox (0).buttonTexts, juce::StringArray ("Cancel"));
    f.boxes().press ("Cancel");
    ASSERT_TRUE (TestUtil::runPosted());
}

void cancelThenLateAcknowledgement (ConnectFixture& f)
{
    // The transfer comes at once; its acknowledgement waits until after Cancel.
    f.sim.holdAnswers = true;
    f.pressConnect();
    ASSERT_NO_FATAL_FAILURE (giveIdentityReplyAndWaitForTheDumpRequest (f));
    ASSERT_NO_FATAL_FAILURE (giveTheTransferButItsAcknowledgement (f));

    // The callback reports its result on standard error.
    std::ostringstream log;
    auto* previous = std::cerr.rdbuf (log.rdbuf());
    f.boxes().press ("Cancel");
    const bool ran = TestUtil::runPosted();
    std::cerr.rdbuf (previous);
    ASSERT_TRUE (ran);
    EXPECT_EQ (TestUtil::editorLinesOf (log.str()), "messageBoxCallback: exit with result = 2\n") << log.str();

    EXPECT_FALSE (f.probe().connectButton().getToggleState());
    EXPECT_FALSE (f.probe().isTimerRunning (TIMER_CONNECT));
    EXPECT_NE (f.probe().midiInput(), nullptr); // the ports stay open
    EXPECT_FALSE (f.probe().connected());

    // The acknowledgement, late.
    f.sim.deliver (syncAck());
    ASSERT_TRUE (f.settle());
}

void connectOffWhileConnected (ConnectFixture& f)
{
    f.connect();
    f.sim.clearReceived();
    f.pressConnect();
    ASSERT_TRUE (f.settle());
    EXPECT_TRUE (f.sim.getReceived().empty());
}

void connectOffWithAnAcknowledgementQueued (ConnectFixture& f)
{
    f.sim.holdAnswers = true;
    f.pressConnect();
    ASSERT_NO_FATAL_FAILURE (giveIdentityReplyAndWaitForTheDumpRequest (f));

    // The whole transfer arrives and waits for the message thread, which switches CONNECT off first.
    ASSERT_TRUE (f.sim.answerNextHeld());
    ASSERT_TRUE (f.sim.waitUntilIdle());
    f.probe().connectButton().setToggleState (false, juce::sendNotificationSync);
    ASSERT_TRUE (f.settle());

    // What was received is kept; the connection is not made.
    EXPECT_EQ (f.probe().programNames()[3], SimulatedInstrument::programNameFor (3));
    EXPECT_TRUE (f.boxes().getBox (0).open); // the window's searching box isn't CONNECT's to close
}
} // namespace

class ConnectEnding : public ::testing::TestWithParam<EndingCase>
{
};

TEST_P (ConnectEnding, LeavesTheLinkAsTheUserWasTold)
{
    const auto& c = GetParam();
    ConnectFixture f;
    c.run (f);
    if (::testing::Test::HasFatalFailure())
        return;
    ASSERT_TRUE (TestUtil::runPosted());

    auto p = f.probe();
    ASSERT_GE (f.boxes().getNumBoxes(), 1);
    if (c.lastTitle == "Connection Failed")
    {
        expectFailureBox (f.lastBox(), c.lastText);
    }
    else
    {
        EXPECT_EQ (f.lastBox().title, c.lastTitle);
        EXPECT_EQ (f.lastBox().message, c.lastText);
    }

    if (! f.lastBox().open)
    {
        EXPECT_EQ (p.messageBox(), nullptr);
    }

    if (c.connectedAfter)
    {
        EXPECT_TRUE (p.connected());
        EXPECT_TRUE (p.connectButton().getToggleState());
        EXPECT_TRUE (p.isTimerRunning (TIMER_KEEP_ALIVE));
        EXPECT_EQ (p.connectionImage().getImage(), Resources::getImage (46));
    }
    else
    {
        EXPECT_FALSE (p.connected());
        EXPECT_FALSE (p.connectButton().getToggleState());
        EXPECT_FALSE (p.isTimerRunning (TIMER_CONNECT));
        EXPECT_FALSE (p.isTimerRunning (TIMER_KEEP_ALIVE));
        EXPECT_EQ (p.connectionImage().getImage(), Resources::getImage (45));
        EXPECT_TRUE (p.modelLabel().getText().isEmpty());
        EXPECT_TRUE (p.firmwareLabel().getText().isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P (
    Connect, ConnectEnding,
    ::testing::Values (
        EndingCase { "NoInstrumentPort", noInstrumentListed, "Connection Failed", notFoundText },
        EndingCase { "InputWithoutOutputKeepsTheIndexes", inputWithoutOutput, "Connection Failed",
                     notFoundText },
        EndingCase { "InputRefused", inputRefused, "Connection Failed", portInUseText },
        EndingCase { "OutputRefused", outputRefused, "Connection Failed", portInUseText },
        EndingCase { "TimeoutThenLateAcknowledgements", transferTimesOut, "Connection Failed",
                     timeoutText },
        EndingCase { "KeepAliveLost", keepAliveLost, "Connection Failed", lostText },
        EndingCase { "EditorTooOld", refusalFlag, "Corvane",
                     "  Corvane Editor is too old!      \n  Please, upgrade to the latest editor." },
        EndingCase { "FirmwareOlderThan105", firmwareTooOld, "Corvane",
                     "  Corvane firmware is out of date!       \n  Please, update firmware to rel 1.05 or later." },
        EndingCase { "CancelThenLateAcknowledgementConnects", cancelThenLateAcknowledgement, "Corvane",
                     searchingText, true },
        EndingCase { "ConnectOffWhileConnected", connectOffWhileConnected, "Corvane", searchingText },
        EndingCase { "ConnectOffWithAnAcknowledgementQueued", connectOffWithAnAcknowledgementQueued, "Corvane",
                     searchingText }),
    [] (const ::testing::TestParamInfo<EndingCase>& info) { return std::string (info.param.name); });

//==============================================================================
// A slow, busy or restarted instrument: answers that come late, twice, or for an
// attempt that has ended. What arrives after its attempt ended stores at most
// records; it never asks for anything, connects, or ends a box it didn't open.

namespace
{
/** The number of messages of a whole transfer, as the instrument sends it. */
int transferSize (const SimulatedInstrument& sim) { return (int) sim.makeTransfer().size(); }

struct TimingCase
{
    const char* name;
    std::function<void (ConnectFixture&)> run;
    int dumpRequests;          // sent in the whole scenario
    bool connectedAfter;
};

void PrintTo (const TimingCase& c, std::ostream* os) { *os << c.name; }

void lateIdentityReplyInsideTheFailureBox (ConnectFixture& f)
{
    auto p = f.probe();
    f.sim.identityAnswersLeft = 0; // the instrument is still booting
    const auto names = p.programNames();
    f.pressConnect();

    // The reply comes just after the search gave up, and is handled inside the failure box.
    p.deliver (identityReply (0, 2, 0, 1));
    f.whileNextModalBox ([&]
                         {
                             // Anything the reply asked for would have been answered by now.
                             ASSERT_TRUE (TestUtil::settle (f.sim, 3000));
                             EXPECT_EQ (f.probe().programNames(), names);
                         });
    p.timerCallback (TIMER_CONNECT);
    ASSERT_TRUE (f.settle());

    expectFailureBox (f.lastBox(), timeoutText);
    EXPECT_EQ (p.programNames(), names);
    EXPECT_EQ (p.midiOutput(), nullptr);
}

void identityReplyHandledJustBeforeTheTimeout (ConnectFixture& f)
{
    auto p = f.probe();
    f.sim.identityAnswersLeft = 0;
    const auto names = p.programNames();
    const auto system = p.systemParams();
    f.pressConnect();

    // The reply and the timeout come together: the reply asks for everything, the
    // timeout then ends the attempt while the transfer is on its way.
    p.deliver (identityReply (0, 2, 0, 1));
    juce::MessageManager::callAsync ([&f] { f.probe().timerCallback (TIMER_CONNECT); });
    f.whileNextModalBox ([&]
                         {
                             ASSERT_TRUE (TestUtil::settle (f.sim, 3000));
                             EXPECT_EQ (f.probe().programNames(), names);
                         });
    ASSERT_TRUE (TestUtil::pumpUntil ([&] { return f.boxes().getNumBoxes() == 2 && ! f.lastBox().open; }));
    ASSERT_TRUE (f.settle());

    expectFailureBox (f.lastBox(), timeoutText);
    EXPECT_EQ (p.programNames(), names);
    EXPECT_EQ (0, std::memcmp (p.systemParams().bytes(), system.bytes(), SYSTEM_PARAMS_SIZE));
}

void refusalWhileTheFailureBoxIsOpen (ConnectFixture& f)
{
    auto p = f.probe();
    f.sim.identityAnswersLeft = 0;
    f.pressConnect();
    const int firmware = p.firmwareVersion(), model = p.modelIndex();

    f.whileNextModalBox ([&]
                         {
                             f.probe().deliver (identityReply (1, 3, 0, 4));
                             ASSERT_TRUE (TestUtil::settle (f.sim, 3000));
                             EXPECT_EQ (f.lastBox().message, timeoutText);
                         });
    p.timerCallback (TIMER_CONNECT);

    expectFailureBox (f.lastBox(), timeoutText);
    EXPECT_EQ (f.boxes().getNumBoxes(), 2);
    EXPECT_EQ (p.firmwareVersion(), firmware);
    EXPECT_EQ (p.modelIndex(), model);
}

/** CONNECT, the transfer under way, then the attempt ended by `end` and CONNECT
    pressed again while the old transfer is still arriving: only the new attempt's
    own transfer connects it. */
void connectAgainDuringAnOldTransfer (ConnectFixture& f, std::function<void()> end)
{
    auto p = f.probe();
    f.sim.holdAnswers = true;
    f.pressConnect();
    ASSERT_NO_FATAL_FAILURE (giveIdentityReplyAndWaitForTheDumpRequest (f));

    end();
    if (::testing::Test::HasFatalFailure())
        return;
    p.connectButton().setToggleState (true, juce::dontSendNotification);
    p.connectAgain();
    const int searching = f.boxes().getNumBoxes() - 1;
    expectSearchingBox (f.boxes().getBox (searching));

    // The old transfer with its acknowledgement, then the new reply and the whole new
    // transfer but its acknowledgement.
    ASSERT_TRUE (f.sim.answerNextHeld());
    ASSERT_NO_FATAL_FAILURE (giveIdentityReplyAndWaitForTheDumpRequest (f, 2));
    ASSERT_NO_FATAL_FAILURE (giveTheTransferButItsAcknowledgement (f));
    EXPECT_EQ (f.sim.getDeliveredCount(), 2 * transferSize (f.sim) + 1);

    EXPECT_FALSE (p.connected());
    EXPECT_TRUE (f.boxes().getBox (searching).open);
    EXPECT_TRUE (p.isTimerRunning (TIMER_CONNECT));
    EXPECT_EQ (countSent (f.sim, dumpRequest), 2);

    // Its own acknowledgement ends it.
    p.deliver (syncAck());
    EXPECT_TRUE (TestUtil::pumpUntil ([&] { return (bool) p.connected(); }));
    EXPECT_FALSE (f.boxes().getBox (searching).open);
    EXPECT_EQ (f.boxes().getBox (searching).result, 0);
}

void cancelThenConnectAgain (ConnectFixture& f)
{
    connectAgainDuringAnOldTransfer (f, [&f] { f.boxes().press ("Cancel"); ASSERT_TRUE (TestUtil::runPosted()); });
}

void connectOffThenOnAgain (ConnectFixture& f)
{
    connectAgainDuringAnOldTransfer (f, [&f]
                                     {
                                         f.probe().connectButton().setToggleState (false, juce::sendNotificationSync);
                                         ASSERT_TRUE (TestUtil::runPosted());
                                         EXPECT_EQ (f.probe().midiInput(), nullptr);
                                     });
}

void secondConnectWhileSearching (ConnectFixture& f)
{
    auto p = f.probe();
    f.sim.holdAnswers = true;
    f.pressConnect();
    p.connectAgain(); // the first reply is still on its way
    f.sim.answerHeld(); // both replies, in order, and from then on every answer at once
    ASSERT_TRUE (f.settle());

    EXPECT_EQ (countSent (f.sim, identityRequest), 3); // two searches and the first keep-alive
    ASSERT_EQ (f.boxes().getNumBoxes(), 2);
    EXPECT_FALSE (f.boxes().getBox (0).open);
    EXPECT_FALSE (f.boxes().getBox (1).open);
    EXPECT_EQ (f.boxes().getBox (1).result, 0);
    EXPECT_EQ (p.programNames()[3], SimulatedInstrument::programNameFor (3));
}

void lateAcknowledgementAfterCancelWhileLoadAsks (ConnectFixture& f)
{
    auto p = f.probe();
    f.sim.holdAnswers = true;
    f.pressConnect();
    ASSERT_NO_FATAL_FAILURE (giveIdentityReplyAndWaitForTheDumpRequest (f));
    ASSERT_NO_FATAL_FAILURE (giveTheTransferButItsAcknowledgement (f));
    f.boxes().press ("Cancel");
    ASSERT_TRUE (TestUtil::runPosted());

    // The ports stay open, so LOAD asks; the late acknowledgement arrives while it does.
    f.whileBoxTitled ("Confirm File Load", [&]
                    {
                        EXPECT_FALSE (f.probe().connected());
                        f.sim.deliver (syncAck());
                        ASSERT_TRUE (TestUtil::settle (f.sim, 3000));
                        EXPECT_TRUE (f.lastBox().open);
                        EXPECT_EQ (f.lastBox().title, "Confirm File Load");
                    },
                    "Yes");
    pressLoad (f, programFile (f, 33));
    ASSERT_TRUE (f.settle());

    ASSERT_EQ (f.boxes().getNumBoxes(), 2);
    const auto& question = f.boxes().getBox (1);
    EXPECT_EQ (question.title, "Confirm File Load");
    EXPECT_EQ (question.result, 1); // the user's Yes, not the editor's 0
    EXPECT_EQ (p.programParams().ep.volume, 33);
}

void instrumentChangesProgramWhileLoadAsks (ConnectFixture& f)
{
    f.connect();
    auto p = f.probe();
    const int asked = p.currentProgram();
    const auto names = p.programNames();
    f.sim.clearReceived();

    f.whileBoxTitled ("Confirm File Load", [&]
                    {
                        f.sim.deliver (SimulatedInstrument::programDump (99, f.sim.programFor (99))); // a program change there
                        ASSERT_TRUE (TestUtil::settle (f.sim, 3000));
                        EXPECT_EQ (f.probe().currentProgram(), 99);
                    },
                    "Yes");
    pressLoad (f, programFile (f, 33));
    ASSERT_TRUE (f.settle());

    // Stored into the program the question named, and renamed there only.
    const std::vector<int> store { 0xF0, 0x31, 0x1C, 0x14, asked >> 7, asked & 0x7F, 0, 0, 0xF7 };
    EXPECT_EQ (countSent (f.sim, store), 1);
    ASSERT_EQ (f.sim.storedPrograms.count (asked), 1u);
    EXPECT_EQ (f.sim.storedPrograms.count (99), 0u);
    EXPECT_EQ (p.programNames()[asked], "Loaded");
    EXPECT_EQ (p.programNames()[99], names[99]);
    EXPECT_EQ (p.currentProgram(), asked);
    EXPECT_EQ (p.programListCombo().getSelectedItemIndex(), asked);
}

void connectionLostWhileLoadAsks (ConnectFixture& f)
{
    f.connect();
    auto p = f.probe();
    f.sim.clearReceived();

    f.whileBoxTitled ("Connection Failed", nullptr, "OK");
    f.whileBoxTitled ("Confirm File Load", [&]
                    {
                        f.sim.silent = true;
                        f.probe().timerCallback (TIMER_KEEP_ALIVE); // the last reply counted: ask again
                        f.probe().timerCallback (TIMER_KEEP_ALIVE); // nothing came back
                        ASSERT_TRUE (TestUtil::runPosted());
                        EXPECT_TRUE (f.lastBox().open);
                        EXPECT_EQ (f.lastBox().title, "Confirm File Load");
                        EXPECT_FALSE (f.probe().connected());
                    },
                    "Yes");
    pressLoad (f, programFile (f, 33));
    ASSERT_TRUE (TestUtil::pumpUntil ([&] { return f.boxes().getNumBoxes() == 3 && ! f.lastBox().open; }));

    // The user's answer counted; the loss is told once the question has ended.
    EXPECT_EQ (f.boxes().getBox (1).result, 1);
    EXPECT_EQ (p.programParams().ep.volume, 33);
    expectFailureBox (f.lastBox(), lostText);
    EXPECT_EQ (p.midiOutput(), nullptr);
    // Only the keep-alive question went out; the load reached nothing that is gone.
    const auto sent = f.sim.getReceived();
    ASSERT_EQ (sent.size(), 1u);
    EXPECT_EQ (bytesOf (sent[0]), identityRequest);
}
} // namespace

class ConnectTiming : public ::testing::TestWithParam<TimingCase>
{
};

TEST_P (ConnectTiming, NothingLateActsOnAnEndedAttemptOrAnotherBox)
{
    const auto& c = GetParam();
    ConnectFixture f;
    f.probe().currentDirectory() = f.folder;
    c.run (f);
    if (::testing::Test::HasFatalFailure())
        return;
    ASSERT_TRUE (f.settle());

    auto p = f.probe();
    EXPECT_EQ (countSent (f.sim, dumpRequest), c.dumpRequests);
    EXPECT_EQ ((bool) p.connected(), c.connectedAfter);
    EXPECT_EQ (p.connectButton().getToggleState(), c.connectedAfter);
    EXPECT_EQ (p.isTimerRunning (TIMER_KEEP_ALIVE), c.connectedAfter);
    EXPECT_FALSE (p.isTimerRunning (TIMER_CONNECT));
    EXPECT_EQ (p.connectionImage().getImage(), Resources::getImage (c.connectedAfter ? 46 : 45));
    EXPECT_FALSE (p.progLoadButton().getToggleState());
}

INSTANTIATE_TEST_SUITE_P (
    Connect, ConnectTiming,
    ::testing::Values (
        TimingCase { "LateIdentityReplyInsideTheFailureBoxAsksNothing", lateIdentityReplyInsideTheFailureBox, 0, false },
        TimingCase { "IdentityReplyJustBeforeTheTimeoutLeavesTheRecords", identityReplyHandledJustBeforeTheTimeout, 1,
                     false },
        TimingCase { "RefusalWhileTheFailureBoxIsOpenChangesNothing", refusalWhileTheFailureBoxIsOpen, 0, false },
        TimingCase { "CancelThenConnectAgainWaitsForItsOwnTransfer", cancelThenConnectAgain, 2, true },
        TimingCase { "ConnectOffThenOnAgainWaitsForItsOwnTransfer", connectOffThenOnAgain, 2, true },
        TimingCase { "SecondConnectWhileSearchingAsksForOneTransfer", secondConnectWhileSearching, 1, true },
        TimingCase { "LateAcknowledgementAfterCancelLeavesTheLoadQuestionOpen",
                     lateAcknowledgementAfterCancelWhileLoadAsks, 1, true },
        TimingCase { "LoadStoresIntoTheProgramItAskedAbout", instrumentChangesProgramWhileLoadAsks, 0, true },
        TimingCase { "ConnectionLostWhileLoadAsksWaitsForTheAnswer", connectionLostWhileLoadAsks, 0, false }),
    [] (const ::testing::TestParamInfo<TimingCase>& info) { return std::string (info.param.name); });

//==============================================================================
// The start-up state for the live modes a settings file can hold.

namespace
{
struct StartUpCase
{
    const char* name;
    int savedMode;     // -1: no settings file
    int litTab;        // -1: none
    int selectedLiveSetPad;
};

void PrintTo (const StartUpCase& c, std::ostream* os) { *os << c.name; }
} // namespace

class ConnectStartUp : public ::testing::TestWithParam<StartUpCase>
{
};

TEST_P (ConnectStartUp, OpensOnTheLivePageAndSendsNothing)
{
    const auto& c = GetParam();
    RecordedBoxes recorded;
    EditorTest::ScopedTempHome home;
    SimulatedInstrument sim;

    if (c.savedMode >= 0)
    {
        juce::StringPairArray values;
        values.set ("CurrentLiveMode", juce::String (c.savedMode));
        for (int i = 0; i < 2 * LIVE_SET_PADS; ++i)
            values.set ("LiveSet" + juce::String (i), juce::String ((i * 7 + 3) % 256));
        home.writeSettings (values);
    }

    auto editor = std::make_unique<MainComponent> (sim);
    ConnectProbe p (*editor);
    EXPECT_EQ (p.midiInput(), nullptr);
    EXPECT_EQ (p.midiOutput(), nullptr);

    // An output open before the asynchronous notifications of the start-up run, so
    // that anything they sent would reach the instrument; then they run.
    p.midiOutput() = sim.openOutput (1);
    ASSERT_NE (p.midiOutput(), nullptr);
    ASSERT_TRUE (TestUtil::runPosted());

    EXPECT_EQ (p.currentPage(), PAGE_LIVE);
    EXPECT_TRUE (p.liveButton().getToggleState());
    EXPECT_TRUE (p.livePanel().isVisible());
    for (int mode = 0; mode < 4; ++mode)
        EXPECT_EQ (p.liveModeTabs()[mode].getToggleState(), mode == c.litTab) << mode;
    EXPECT_EQ (p.selectedLiveSetPad(), c.selectedLiveSetPad);
    EXPECT_EQ (p.currentProgPanel(), PROG_PANEL_COMMON);
    EXPECT_TRUE (p.progTabButtons()[PROG_PANEL_COMMON].getToggleState());
    EXPECT_TRUE (p.progPartTabButtons()[0].getToggleState());
    EXPECT_EQ (p.currentTimbrePanel(), TIMBRE_PANEL_EPIANO);
    EXPECT_TRUE (p.timbreTabButtons()[0].getToggleState());
    EXPECT_EQ (p.currentList(), 0);
    EXPECT_EQ (p.currentSong(), 0);

    if (c.savedMode == LIVE_MODE_SET_1)
    {
        // Programs 3, 10, 17 ... 164: bank letter and number within the bank.
        const juce::StringArray shown { "A04", "A11", "B02", "B09", "B16", "C07", "C14", "D05",
                                        "D12", "E03", "E10", "F01", "F08", "F15", "G06", "G13",
                                        "H04", "H11", "I02", "I09", "I16", "J07", "J14", "K05" };
        ASSERT_EQ (shown.size(), LIVE_SET_PADS);
        for (int k = 0; k < LIVE_SET_PADS; ++k)
            EXPECT_EQ (p.liveSetPads()[k].getLineText (1), shown[k]) << k;
    }

    EXPECT_EQ (p.midiInput(), nullptr);
    EXPECT_FALSE (p.isTimerRunning (TIMER_CONNECT));
    EXPECT_FALSE (p.isTimerRunning (TIMER_KEEP_ALIVE));
    EXPECT_TRUE (sim.getReceived().empty());
    EXPECT_EQ (recorded.boxes->getNumBoxes(), 0);
    EXPECT_FALSE (p.connected());
    EXPECT_TRUE (EditorTest::nothingAwaited (p.pendingRequests()));
}

INSTANTIATE_TEST_SUITE_P (
    Connect, ConnectStartUp,
    ::testing::Values (StartUpCase { "NoSettings", -1, LIVE_MODE_SONG, 0 },
                       StartUpCase { "ProgramMode", LIVE_MODE_PROGRAM, LIVE_MODE_PROGRAM, 0 },
                       StartUpCase { "LiveSet1", LIVE_MODE_SET_1, LIVE_MODE_SET_1, -1 },
                       StartUpCase { "ModeOutsideTheFour", 7, -1, 0 }),
    [] (const ::testing::TestParamInfo<StartUpCase>& info) { return std::string (info.param.name); });

//==============================================================================
TEST (ConnectionTexts, FirmwareShowsWithTwoDecimals)
{
    EXPECT_EQ (Connection::firmwareText (105), "rel. 1.05");
    EXPECT_EQ (Connection::firmwareText (199), "rel. 1.99");
    EXPECT_EQ (Connection::firmwareText (200), "rel. 2.00");
    EXPECT_EQ (Connection::firmwareText (256), "rel. 2.56");
}

TEST (ConnectionTexts, InstrumentPortsNeedAllThreeWordsCaseSensitively)
{
    EXPECT_TRUE (Connection::isInstrumentPort ("Orlamo Corvane 2 MIDI 1"));
    EXPECT_FALSE (Connection::isInstrumentPort ("Orlamo Corvane MIDI"));   // no "2"
    EXPECT_FALSE (Connection::isInstrumentPort ("orlamo corvane 2"));      // case
    EXPECT_EQ (Connection::findInstrumentPort ({ "Midi Through Port-0", "Orlamo Corvane MIDI", "Orlamo Corvane 2 A",
                                                 "Orlamo Corvane 2 B" }),
               2);
    EXPECT_EQ (Connection::findInstrumentPort ({ "Midi Through Port-0" }), -1);
}

TEST (ConnectionTexts, ReceivedTimbresTurnIntoStepsByKind)
{
    // Every byte 127: the converted bytes take their table's step for 127, the others stay.
    struct Kind
    {
        int index;
        std::vector<std::pair<int, const RawToStepTable*>> converted;
    };
    const Kind kinds[] {
        { 3, { { 17, &VAL_TO_GENERIC }, { 18, &VAL_TO_GENERIC }, { 19, &VAL_TO_GENERIC }, { 20, &VAL_TO_GENERIC },
               { 21, &VAL_TO_GENERIC }, { 22, &VAL_TO_GENERIC }, { 23, &VAL_TO_AGE }, { 24, &VAL_TO_PEDAL_NOISE } } },
        { 7, { { 19, &VAL_TO_DAMPER_RES }, { 21, &VAL_TO_GENERIC }, { 22, &VAL_TO_RELEASE_TIME },
               { 24, &VAL_TO_PEDAL_NOISE } } },
        { 12, { { 19, &VAL_TO_DAMPER_RES }, { 21, &VAL_TO_GENERIC }, { 22, &VAL_TO_RELEASE_TIME },
                { 23, &VAL_TO_LAYER_LEV }, { 24, &VAL_TO_PEDAL_NOISE } } },
        { 17, { { 17, &VAL_TO_GENERIC }, { 18, &VAL_TO_GENERIC }, { 19, &VAL_TO_GENERIC }, { 20, &VAL_TO_AGE },
                { 21, &VAL_TO_AGE } } },
    };

    for (const auto& kind : kinds)
    {
        TIMBRE_PARAMS t {};
        std::memset (t.bytes(), 127, TIMBRE_PARAMS_SIZE);
        Connection::convertReceivedTimbre (t, kind.index);

        for (int b = 0; b < TIMBRE_PARAMS_SIZE; ++b)
        {
            int want = 127;
            for (auto& [byte, table] : kind.converted)
                if (byte == b)
                    want = (*table)[127];
            EXPECT_EQ (t.bytes()[b], want) << "timbre " << kind.index << " byte " << b;
        }
    }

    TIMBRE_PARAMS outside {};
    std::memset (outside.bytes(), 127, TIMBRE_PARAMS_SIZE);
    Connection::convertReceivedTimbre (outside, 18);
    EXPECT_EQ (outside.bytes()[17], 127);
}
