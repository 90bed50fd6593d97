/*
 * Drives a real editor against a simulated instrument and checks that, after CONNECT, the editor's
 * records equal the instrument's. The first tests hold back the instrument's answer to CONNECT,
 * edit through the editor's own controls, run the posted messages so that the edits go out, and
 * then release the answer. Some also ask for a program or song list meanwhile, or split the
 * transfer just before its acknowledgement. The last test stores edits, replaces the editor and
 * connects again. Expectations on the simulator's raw bytes accompany the comparison, since two
 * sides that both missed an edit would also agree.
 */
#include "ConnectFixture.h"

// CONNECT's transfer brings the editor what the instrument holds. The instrument
// makes its transfer when it is asked, and applies what the editor sends after that
// once it has made it; so what the editor sends while the transfer is on its way
// goes over the transfer's records, and what it sent and stored before a CONNECT
// comes back with the transfer.

using namespace ConnectSupport;

// Used purely as a template argument to pick the specialisation below, so it needs no definition.
struct TransferEditsTag;

// Gives these tests the editor's controls and records by reference, so that reads see its current
// state and writes change it directly.
template <>
struct EditorProbe<TransferEditsTag>
{
    // Keeps a reference to the editor: a probe must not be used once its editor is destroyed, and
    // a replaced editor needs a new probe.
    explicit EditorProbe (MainComponent& e) : ed (e) {}
    MainComponent& ed;

// Returning auto& keeps arrays as arrays and avoids copying components, which can't be copied.
#define CORVANE_PROBE(name) auto& name() { return ed.name; }
    CORVANE_PROBE (programButton) CORVANE_PROBE (timbreButton) CORVANE_PROBE (systemButton)
    CORVANE_PROBE (songButton) CORVANE_PROBE (progTabButtons) CORVANE_PROBE (partVolumeSliders)
    CORVANE_PROBE (timbreRdDisplays) CORVANE_PROBE (timbreRdPlusButtons) CORVANE_PROBE (sysDisplays)
    CORVANE_PROBE (sysPlusButtons) CORVANE_PROBE (sysStoreButton) CORVANE_PROBE (storeSystemOkButton)
    CORVANE_PROBE (timbreStoreButton) CORVANE_PROBE (storeTimbreConfirmButton) CORVANE_PROBE (songPartCombos)
    CORVANE_PROBE (storeSongButton) CORVANE_PROBE (storeSongNameLabel) CORVANE_PROBE (storeSongConfirmButton)
    CORVANE_PROBE (progStoreButton) CORVANE_PROBE (storeProgramNameLabel) CORVANE_PROBE (storeProgramLocationCombo)
    CORVANE_PROBE (storeProgramConfirmButton) CORVANE_PROBE (programParams) CORVANE_PROBE (timbreParams)
    CORVANE_PROBE (systemParams) CORVANE_PROBE (songLists) CORVANE_PROBE (programNames)
    CORVANE_PROBE (currentProgram) CORVANE_PROBE (currentList) CORVANE_PROBE (currentSong)
    CORVANE_PROBE (songListCombo)
#undef CORVANE_PROBE
};

namespace
{
using Probe = EditorProbe<TransferEditsTag>;

// Index of the E.Piano volume in the simulator's raw program bytes; the editor's copy of it is
// read as ep.volume.
constexpr int epVolumeByte = PROG_EP_BYTE + 2;

//==============================================================================
// Edits made while the transfer is on its way.

void giveTheTransfer (ConnectFixture& f)
{
    // Releases everything held, in contrast to answerNextHeld, which lets one answer go at a time.
    // The connected check makes sure that the transfer was completed and not merely delivered.
    f.sim.answerHeld();
    ASSERT_TRUE (f.settle());
    ASSERT_TRUE (f.probe().connected());
}

struct TransferEdit
{
    // Becomes part of the test's name, so it must be unique in its list and made of letters and
    // digits.
    const char* name;
    // Works the controls while the transfer is still held.
    std::function<void (Probe&)> edit;
    std::function<void (ConnectFixture&)> expectEdited; // what the instrument holds after the edit
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
// struct's bytes.
void PrintTo (const TransferEdit& c, std::ostream* os) { *os << c.name; }

std::string transferEditName (const ::testing::TestParamInfo<TransferEdit>& info) { return info.param.name; }

struct AnEditDuringTheTransfer : ::testing::TestWithParam<TransferEdit>
{
};

TEST_P (AnEditDuringTheTransfer, StaysInTheEditorsCopyAsTheInstrumentHoldsIt)
{
    // The fixture is a local object because the test class already derives from the parameter
    // class. The probe comes after it, as it refers to the fixture's editor.
    ConnectFixture f;
    Probe p (*f.editor);
    pressConnectAndHoldTheTransfer (f);

    GetParam().edit (p);
    // Sending may be finished by posted messages, so these must run before the instrument is
    // examined.
    ASSERT_TRUE (TestUtil::runPosted());
    // Checked before the transfer is released: the edit has reached the instrument while the
    // editor is still waiting. Without this, an edit that was lost on both sides would pass the
    // final comparison.
    GetParam().expectEdited (f);

    giveTheTransfer (f);
    expectTheEditorHoldsWhatTheInstrumentHolds (f);
}

INSTANTIATE_TEST_SUITE_P (
    OnABusyInstrument, AnEditDuringTheTransfer,
    ::testing::Values (
        TransferEdit { "TheEPianoVolume",
                       [] (Probe& p)
                       {
                           EditorTest::click (p.programButton());
                           EditorTest::click (p.progTabButtons()[PROG_PANEL_EPIANO]);
                           // The synchronous notification runs the slider's listener inside this
                           // call, as a user's movement would, so the edit is under way when the
                           // lambda returns.
                           p.partVolumeSliders()[0].setValue (60, juce::sendNotificationSync);
                       },
                       [] (ConnectFixture& f) { EXPECT_EQ (f.sim.program[epVolumeByte], 60); } },
        TransferEdit { "ATimbreValue",
                       [] (Probe& p)
                       {
                           EditorTest::click (p.timbreButton());
                           EditorTest::click (p.timbreRdPlusButtons()[1]);
                       },
                       [] (ConnectFixture& f)
                       {
                           // A newly built simulator serves as the unedited reference. It is
                           // enough that the records differ; the exact wire value is checked in a
                           // later test.
                           SimulatedInstrument before;
                           EXPECT_NE (f.sim.timbres, before.timbres);
                       } },
        TransferEdit { "ASystemValue",
                       [] (Probe& p)
                       {
                           EditorTest::click (p.systemButton());
                           EditorTest::click (p.sysPlusButtons()[0]);
                       },
                       [] (ConnectFixture& f)
                       {
                           SimulatedInstrument before;
                           EXPECT_NE (f.sim.system, before.system);
                       } },
        TransferEdit { "ASongPartsProgram",
                       [] (Probe& p)
                       {
                           EditorTest::click (p.songButton());
                           p.songPartCombos()[1].setSelectedItemIndex (77, juce::sendNotificationSync);
                       },
                       [] (ConnectFixture& f)
                       {
                           const auto song = f.sim.songRecord (f.sim.currentList, f.sim.currentSong);
                           // The part's program is split into a high and a low byte in base 128:
                           // 77 is 0 * 128 + 77, while 200 would be 1 * 128 + 72.
                           EXPECT_EQ (song[28] * 128 + song[29], 77);
                       } }),
    transferEditName);

// A plain TEST can share this suite name, because GoogleTest puts the prefix OnABusyInstrument/
// before the names of the instantiated ones.
TEST (AnEditDuringTheTransfer, GoesOverTheProgramOfTheTransferNotOverAProgramAskedForAfterIt)
{
    ConnectFixture f;
    Probe p (*f.editor);
    pressConnectAndHoldTheTransfer (f);

    EditorTest::click (p.programButton());
    EditorTest::click (p.progTabButtons()[PROG_PANEL_EPIANO]);
    p.partVolumeSliders()[0].setValue (60, juce::sendNotificationSync);
    // The instrument's own program asked for after the edit: it comes back as stored.
    f.probe().programListCombo().setSelectedItemIndex (f.sim.currentProgram, juce::sendNotificationSync);
    // Lets the first volume and the program request go out before the second volume is set, so the
    // instrument gets them in the order 60, request, 70.
    ASSERT_TRUE (TestUtil::runPosted());
    p.partVolumeSliders()[0].setValue (70, juce::sendNotificationSync);
    ASSERT_TRUE (TestUtil::runPosted());

    giveTheTransfer (f);
    // The 60 belonged to the program of the transfer and is replaced when the stored program comes
    // back; the 70 was sent after the request and must survive on both sides.
    EXPECT_EQ (f.sim.program[epVolumeByte], 70);
    EXPECT_EQ (p.programParams().ep.volume, 70);
    expectTheEditorHoldsWhatTheInstrumentHolds (f);
}

// One request made during the transfer, with any edit that follows it. The fixture is passed along
// with the probe since some controls and the simulator are reached through it.
struct AskedDuringTheTransfer
{
    const char* name;
    std::function<void (ConnectFixture&, Probe&)> askAndEdit;
    std::function<void (ConnectFixture&, Probe&)> expectAnswered;
};

void PrintTo (const AskedDuringTheTransfer& c, std::ostream* os) { *os << c.name; }

struct ARequestDuringTheTransfer : ::testing::TestWithParam<AskedDuringTheTransfer>
{
};

// Two answers are held, the transfer's and the request's, and they are released one by one with
// the editor connected in between. What was noted for the request must therefore outlive the end
// of the transfer.
TEST_P (ARequestDuringTheTransfer, AnsweredOnlyOnceTheTransferHasEndedIsStillMatchedWithWhatWasSentAfterIt)
{
    ConnectFixture f;
    Probe p (*f.editor);
    pressConnectAndHoldTheTransfer (f);

    GetParam().askAndEdit (f, p);
    ASSERT_TRUE (TestUtil::runPosted());

    // The transfer, and the editor connected, before the request's answer comes.
    ASSERT_TRUE (f.sim.answerNextHeld());
    // Waits for the connection itself before settling, so that the request's answer is sure to
    // meet an editor that has finished its transfer.
    ASSERT_TRUE (TestUtil::pumpUntil ([&f] { return f.probe().connected(); }));
    ASSERT_TRUE (f.settle());
    ASSERT_TRUE (f.sim.answerNextHeld());
    ASSERT_TRUE (f.settle());

    GetParam().expectAnswered (f, p);
    expectTheEditorHoldsWhatTheInstrumentHolds (f);
}

INSTANTIATE_TEST_SUITE_P (
    OnABusyInstrument, ARequestDuringTheTransfer,
    ::testing::Values (
        AskedDuringTheTransfer { "AProgramThenAnEditOfIt",
                                 [] (ConnectFixture& f, Probe& p)
                                 {
                                     EditorTest::click (p.programButton());
                                     EditorTest::click (p.progTabButtons()[PROG_PANEL_EPIANO]);
                                     f.probe().programListCombo().setSelectedItemIndex (f.sim.currentProgram,
                                                                                        juce::sendNotificationSync);
                                     // The request has to leave before the volume is changed; only
                                     // then does the 70 apply to the requested program rather than
                                     // to the one before it.
                                     ASSERT_TRUE (TestUtil::runPosted());
                                     p.partVolumeSliders()[0].setValue (70, juce::sendNotificationSync);
                                 },
                                 [] (ConnectFixture& f, Probe& p)
                                 {
                                     EXPECT_EQ (f.sim.program[epVolumeByte], 70);
                                     EXPECT_EQ (p.programParams().ep.volume, 70);
                                 } },
        AskedDuringTheTransfer { "ASongList",
                                 [] (ConnectFixture&, Probe& p)
                                 {
                                     EditorTest::click (p.songButton());
                                     p.songListCombo().setSelectedItemIndex (5, juce::sendNotificationSync);
                                 },
                                 [] (ConnectFixture& f, Probe& p)
                                 {
                                     EXPECT_EQ (f.sim.currentList, 5);
                                     EXPECT_EQ (p.currentList(), 5);
                                     // Lists are counted from 0 in the records and from 1 on
                                     // screen, so index 5 reads "LIST 6".
                                     EXPECT_EQ (p.songListCombo().getText(), juce::String ("LIST 6"));
                                 } }),
    [] (const ::testing::TestParamInfo<AskedDuringTheTransfer>& info) { return std::string (info.param.name); });

TEST (AnEditDuringTheTransfer, OfATimbreAlreadyReceivedIsKeptInItsStepsAsTheInstrumentHoldsIt)
{
    ConnectFixture f;
    // Set before CONNECT is pressed, so that the transfer carries it and the Rd panel shows record
    // 2, which the expectations below read.
    f.sim.program[PROG_EP_BYTE] = 2; // the E.Piano plays timbre 3, shown on the Rd panel
    Probe p (*f.editor);
    pressConnectAndHoldTheTransfer (f);

    // The transfer arrives up to its acknowledgement: the timbres are in, as sent.
    const auto acknowledgement = deliverTheTransferButItsAcknowledgement (f);
    ASSERT_TRUE (f.sim.waitUntilIdle());
    // The simulator being idle doesn't mean that the editor has handled what arrived; running the
    // posted messages brings the timbres into its records before the edits.
    ASSERT_TRUE (TestUtil::runPosted());

    // A value of the E.Piano's timbre stepped and one typed, before the transfer ends.
    EditorTest::click (p.timbreButton());
    EditorTest::click (p.timbreRdPlusButtons()[1]);
    // A Label notifies only when its text changes. Putting other text there silently first makes
    // sure that "+3" counts as typed, whatever the row showed before.
    p.timbreRdDisplays()[2].setText ("~", juce::dontSendNotification);
    p.timbreRdDisplays()[2].setText ("+3", juce::sendNotificationSync);
    ASSERT_TRUE (TestUtil::runPosted());

    // Ends the transfer after the edits, the moment at which they could be applied a second time
    // or be overwritten.
    f.sim.deliver (acknowledgement);
    ASSERT_TRUE (TestUtil::pumpUntil ([&f] { return f.probe().connected(); }));
    ASSERT_TRUE (f.settle());
    // What the Rd panel reads, and what the instrument holds on the wire: one step up, and +3.
    EXPECT_EQ (p.timbreRdDisplays()[1].getText(), "+1");
    EXPECT_EQ (p.timbreRdDisplays()[2].getText(), "+3");
    // The instrument keeps wire values, not the editor's steps: "+1" in byte 17 is 77 here, not
    // 65, and "+3" in byte 20 is 102, not 67. An edit kept in the wrong form would show up as a
    // wrong step or a wrong wire value.
    EXPECT_EQ (f.sim.timbres[2][17], 77);
    EXPECT_EQ (f.sim.timbres[2][20], 102);
    expectTheEditorHoldsWhatTheInstrumentHolds (f);
}

//==============================================================================
// What was sent and stored before a CONNECT.

TEST (ACONNECTAfterEditsAndStores, BringsTheEditorExactlyWhatTheInstrumentHolds)
{
    ConnectFixture f;
    f.sim.program[PROG_EP_BYTE] = 2; // the E.Piano plays timbre 3, shown on the Rd panel
    f.connect();
    Probe p (*f.editor);
    // A fresh simulator, never connected, supplies the initial records that the later checks must
    // differ from.
    const SimulatedInstrument before;

    // A system value, stored.
    EditorTest::click (p.systemButton());
    EditorTest::click (p.sysPlusButtons()[0]);
    EditorTest::click (p.sysStoreButton());
    EditorTest::click (p.storeSystemOkButton());

    // A timbre value, stored.
    EditorTest::click (p.timbreButton());
    const auto timbreShown = p.timbreRdDisplays()[1].getText();
    EditorTest::click (p.timbreRdPlusButtons()[1]);
    // Makes sure that the click really moved the step; otherwise the store below would prove
    // nothing.
    ASSERT_NE (p.timbreRdDisplays()[1].getText(), timbreShown);
    EditorTest::click (p.timbreStoreButton());
    EditorTest::click (p.storeTimbreConfirmButton());

    // A song part's program, then the song stored under a new name.
    EditorTest::click (p.songButton());
    p.songPartCombos()[1].setSelectedItemIndex (77, juce::sendNotificationSync);
    // The part's new program must have reached the instrument before the song is stored.
    ASSERT_TRUE (f.settle (3000));
    EditorTest::click (p.storeSongButton());
    // Set without a notification, so the name has to be picked up by the confirm click.
    p.storeSongNameLabel().setText ("Ballad", juce::dontSendNotification);
    EditorTest::click (p.storeSongConfirmButton());
    ASSERT_TRUE (f.settle (3000));
    // Copied out now, because the old editor is gone by the time the new one's lists are indexed
    // with them.
    const int list = p.currentList(), song = p.currentSong();

    // The E.Piano volume, and the program stored under a new name in A03.
    EditorTest::click (p.programButton());
    p.partVolumeSliders()[0].setValue (60, juce::sendNotificationSync);
    EditorTest::click (p.progStoreButton());
    p.storeProgramNameLabel().setText ("Kept", juce::dontSendNotification);
    // Item 2 is A03, counting from 0; the same index is expected below for the stored name and the
    // current program.
    p.storeProgramLocationCombo().setSelectedItemIndex (2, juce::dontSendNotification);
    EditorTest::click (p.storeProgramConfirmButton());
    ASSERT_TRUE (f.settle (3000));

    // A new editor knows nothing of it: all it holds comes with the transfer.
    f.editor = nullptr;
    // Messages the old editor left in the queue run out before a new one is built on the same
    // ports.
    ASSERT_TRUE (TestUtil::runPosted());
    f.editor = std::make_unique<MainComponent> (f.ports, f.dialogs);
    ASSERT_TRUE (TestUtil::runPosted());
    f.connect();
    Probe q (*f.editor);

    EXPECT_NE (f.sim.system, before.system);
    // Comparing with an optional also fails when nothing was stored at all.
    EXPECT_EQ (f.sim.storedSystem, std::optional (f.sim.system));
    EXPECT_NE (f.sim.timbres[2], before.timbres[2]);
    // Asserted first because operator[] on a map would insert an empty record for a missing key.
    ASSERT_EQ (f.sim.storedTimbres.count (2), 1u);
    EXPECT_EQ (f.sim.storedTimbres[2], f.sim.timbres[2]);
    EXPECT_EQ (getSongName (q.songLists()[list].songs[song]), "Ballad");
    EXPECT_EQ (q.songLists()[list].songs[song].getProgram (1), 77);
    EXPECT_EQ (q.programNames()[2], "Kept");
    // Storing to A03 also made it the current program, and the new editor has to learn that from
    // the transfer.
    EXPECT_EQ (q.currentProgram(), 2);
    EXPECT_EQ (q.programParams().ep.volume, 60);
    expectTheEditorHoldsWhatTheInstrumentHolds (f);
}
} // namespace
