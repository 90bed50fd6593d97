/*
 * Checks an editor connected to a simulated instrument, one small function per situation, each run
 * by the parameterised test at the end on a fixture of its own. In the busy cases the simulator is
 * told to hold its answers, a choice is made in the editor's real widgets, something else happens,
 * and the answers are then let go. In the others the simulator delivers messages nobody asked for,
 * some while a menu or a text entry is open. The checks compare the editor's records, its widgets
 * and the simulator's log of received messages. Order matters throughout: holding must start
 * before the choice, and the log is cleared just before the step whose messages are compared.
 */
#include "ConnectFixture.h"

#include "Const/ParamMaps.h"

// The instrument busy (its answers late) or its own panel used while the editor is
// open. Whatever arrives and whenever it does, every dialog, menu, typed entry and
// row acts on the record the page showed when it began; every answer lands on the
// request it answers; what the instrument reports is shown and never sent back.
//
// The simulated instrument plays LIST 3 / SNG18 and program C06 after the transfer.

using namespace ConnectSupport;

namespace
{
using Probe = ConnectProbe;
using Bytes = std::vector<int>;

// Indices from zero, so each is one less than the number on the page. Programs come sixteen to a
// bank: C06 is 2 * 16 + 5 = 37.
constexpr int shownList = 2, shownSong = 17, shownProgram = 37;

// Messages come back as ints, so an expected one can be written as a plain braced list and
// compared whole.
std::vector<Bytes> sent (ConnectFixture& f) { return sentBy (f.sim); }

// The MidiMessage copies the bytes it is given, so the vector may go when this returns.
juce::MidiMessage message (std::vector<juce::uint8> bytes)
{
    return juce::MidiMessage (bytes.data(), (int) bytes.size());
}

/** The list chosen in the page's selector while the instrument holds its answers. */
void chooseListWhileBusy (ConnectFixture& f, int list)
{
    // Set before the selection: the synchronous notification sends the request at once, and its
    // answer has to be held from the start.
    f.sim.holdAnswers = true;
    f.probe().songListCombo().setSelectedItemIndex (list, juce::sendNotificationSync);
    // A failed ASSERT leaves only this helper, not the case that called it. The case runs on and
    // may then report further failures that follow from this one.
    ASSERT_TRUE (TestUtil::runPosted());
}

/** The program chosen in the Program page's selector while the instrument holds its answers. */
void chooseProgramWhileBusy (ConnectFixture& f, int program)
{
    f.sim.holdAnswers = true;
    f.probe().programListCombo().setSelectedItemIndex (program, juce::sendNotificationSync);
    ASSERT_TRUE (TestUtil::runPosted());
    // The choice alone must not change the program shown; only the answer does. The cases built on
    // this helper need that gap between asked for and shown.
    ASSERT_EQ (f.probe().currentProgram(), shownProgram);
}

// Lets the held answers go and waits until the editor has dealt with them. Checks on the final
// state belong after this call.
void releaseAnswers (ConnectFixture& f)
{
    f.sim.answerHeld();
    ASSERT_TRUE (f.settle());
}

// Compares the records' position and the widgets with what the simulator generates for that song.
// It therefore suits only a song whose name and part programs have not been edited in the case.
void expectSongShown (ConnectFixture& f, int list, int song)
{
    auto p = f.probe();
    EXPECT_EQ (p.currentList(), list);
    EXPECT_EQ (p.currentSong(), song);
    EXPECT_EQ (p.songListCombo().getSelectedItemIndex(), list);
    EXPECT_EQ (p.songNameLabel().getText(), SimulatedInstrument::songNameFor (list, song));
    // The song's own row and row 0 are both looked at, so a box still filled from another list
    // fails even when the name label is right. For song 0 the same row is checked twice.
    for (int row : { 0, song })
        EXPECT_EQ (p.songListBox().getItem (row)->secondText, SimulatedInstrument::songNameFor (list, row)) << row;
    const auto programs = SimulatedInstrument::songProgramsFor (list, song);
    for (int k = 0; k < NUM_SONG_PARTS; ++k)
        EXPECT_EQ (p.songPartCombos()[k].getSelectedItemIndex(), programs[(size_t) k]) << "part " << k;
}

/** Nothing moved the instrument, or it moved back: it and the pages are on LIST 3 / SNG18. */
void expectInstrumentAndPagesOnTheSongShown (ConnectFixture& f)
{
    EXPECT_EQ (f.sim.currentList, shownList);
    EXPECT_EQ (f.sim.currentSong, shownSong);
    expectSongShown (f, shownList, shownSong);
}

// The mode tab comes before the pad, because the pads act for the mode that is showing.
void liveSetPad (ConnectFixture& f, int mode, int pad)
{
    auto p = f.probe();
    EditorTest::click (p.liveButton());
    EditorTest::click (p.liveModeTabs()[mode]);
    EditorTest::click (p.liveSetPads()[pad]);
}

//==============================================================================
// In flight: a choice made, its answer not yet in.

void storeProgramStoresTheProgramShownNotTheOneAskedFor (ConnectFixture& f)
{
    // The name list and the record are copied here, before the request, so that the later checks
    // compare with the state at the time the dialog opened.
    auto p = f.probe();
    EditorTest::click (p.programButton());
    const auto names = p.programNames();
    auto expected = p.programParams();
    chooseProgramWhileBusy (f, 13);

    // Opened while program 13 is still on its way. Name and location must both come from program
    // 37, since a mix of the two would write one program over another.
    EditorTest::click (p.progStoreButton());
    EXPECT_EQ (p.storeProgramNameLabel().getText(), names[shownProgram]);
    EXPECT_EQ (p.storeProgramLocationCombo().getSelectedItemIndex(), shownProgram);
    EditorTest::click (p.storeProgramConfirmButton());
    releaseAnswers (f);

    // Storing writes the dialog's name into the record, so the expected copy gets the same name
    // before the bytes are compared.
    setProgramName (expected, names[shownProgram]);
    ASSERT_EQ (f.sim.storedPrograms.count (shownProgram), 1u);
    EXPECT_EQ (f.sim.storedPrograms[shownProgram], bytesOfRecord (expected));
    EXPECT_EQ (f.sim.storedPrograms.count (13), 0u);
    EXPECT_EQ (p.programNames()[13], names[13]);
    // The store's own request comes last: the editor ends on the program stored.
    EXPECT_EQ (p.currentProgram(), shownProgram);
    EXPECT_EQ (p.programListCombo().getSelectedItemIndex(), shownProgram);
    EXPECT_EQ (bytesOfRecord (p.programParams()), bytesOfRecord (expected));
}

// The song counterpart of the program case: the dialog opens on LIST 3 / SNG18 while list 5 is
// asked for, and the stored message is then taken apart byte by byte.
void storeSongStoresTheSongShownNotTheListAskedFor (ConnectFixture& f)
{
    auto p = f.probe();
    EditorTest::click (p.songButton());
    const auto name = getSongName (p.songLists()[shownList].songs[shownSong]);
    const auto programs = SimulatedInstrument::songProgramsFor (shownList, shownSong);
    chooseListWhileBusy (f, 5);

    EditorTest::click (p.storeSongButton());
    EXPECT_EQ (p.storeSongNameLabel().getText(), name);
    EXPECT_EQ (p.storeSongListCombo().getSelectedItemIndex(), shownList);
    EXPECT_EQ (p.storeSongLocationCombo().getSelectedItemIndex(), shownSong);
    EditorTest::click (p.storeSongConfirmButton());
    releaseAnswers (f);

    const auto stored = f.sim.getStoredSong (shownList, shownSong);
    // The size is asserted first because the reads below use fixed offsets: the name from byte 6
    // up to its ending zero, then two bytes per part from byte 26.
    ASSERT_EQ (stored.size(), 35u);
    EXPECT_EQ (juce::String::fromUTF8 (reinterpret_cast<const char*> (stored.data() + 6)), name);
    for (int k = 0; k < NUM_SONG_PARTS; ++k)
    {
        // A program number is split into seven-bit halves, high one first, as MIDI data bytes stay
        // below 128: 123 becomes 0 and 123, while 130 would become 1 and 2.
        EXPECT_EQ (stored[(size_t) (26 + 2 * k)], programs[(size_t) k] >> 7) << k;
        EXPECT_EQ (stored[(size_t) (27 + 2 * k)], programs[(size_t) k] & 0x7F) << k;
    }
    // Song 0 is the one a selection of list 5 brings, so it is where a store that followed the
    // request would have landed.
    EXPECT_TRUE (f.sim.getStoredSong (5, 0).empty());

    // The store's selection comes last: editor and instrument end on the song stored.
    expectInstrumentAndPagesOnTheSongShown (f);
}

void aRowSelectsTheSongItShowsWhileAnotherListIsAskedFor (ConnectFixture& f)
{
    auto p = f.probe();
    EditorTest::click (p.songButton());
    chooseListWhileBusy (f, 5);
    // Drops the list request from the log, leaving only what the row sends.
    f.sim.clearReceived();

    // The rows still show the old list's names. The click must mean the song the user reads there,
    // not row 5 of the list asked for.
    ASSERT_EQ (p.songListBox().getItem (5)->secondText, "L2 Song 5");
    p.songListBox().selectRow (5);

    EXPECT_EQ (sent (f), (std::vector<Bytes> { { 0xF0, 0x31, 0x1C, 0x1F, 0x00, 0x01, 0x00, 0x55, 0xF7 } }));
    EXPECT_EQ (p.songNameLabel().getText(), "L2 Song 5");
    EXPECT_EQ (getSongName (p.songLists()[5].songs[5]), "L5 Song 5");

    // The list's acknowledgement then comes; the song chosen since is what plays.
    releaseAnswers (f);
    // The row's selection went out after the list's, so it has the last word. The late
    // acknowledgement must not pull the page over to list 5.
    expectSongShown (f, shownList, 5);
}

void aPartChangeReportedWhileAnotherListIsAskedForLandsOnTheSongPlayed (ConnectFixture& f)
{
    auto p = f.probe();
    EditorTest::click (p.songButton());
    // A copy of the song that would be changed if the report were applied to the list asked for.
    // It is compared whole afterwards.
    const auto other = p.songLists()[5].songs[0];
    chooseListWhileBusy (f, 5);

    // Delivered straight to the editor, past the held answers. The message carries the part, 2,
    // and then the program in two seven-bit halves: 0x23 is 35.
    f.sim.deliver (message ({ 0xF0, 0x31, 0x1C, 0x1D, 0x00, 0x02, 0x00, 0x23, 0xF7 }));
    ASSERT_TRUE (f.settle (3000));

    EXPECT_EQ (p.songLists()[shownList].songs[shownSong].getProgram (2), 0x23);
    EXPECT_EQ (std::memcmp (p.songLists()[5].songs[0].bytes(), other.bytes(), SONG_PARAMS_SIZE), 0);
    EXPECT_EQ (p.songPartCombos()[2].getSelectedItemIndex(), 0x23);
    // The list request is still open here; it is answered so that the case ends with nothing
    // pending.
    releaseAnswers (f);
}

/** A part's program sent after a list selection: the instrument plays it in the song the
    selection brings, and so does the page once the acknowledgement shows that song. */
void expectPartSentOverTheListsSong (ConnectFixture& f, int part, int program)
{
    // Only the given part may differ from what the simulator generates for list 5, song 0. The
    // other parts must show that song's own programs, which catches parts carried over from the
    // old song.
    auto p = f.probe();
    releaseAnswers (f);

    EXPECT_EQ (p.currentList(), 5);
    EXPECT_EQ (p.currentSong(), 0);
    EXPECT_EQ (p.currentSongPart(), part);
    const auto stored = SimulatedInstrument::songProgramsFor (5, 0);
    for (int k = 0; k < NUM_SONG_PARTS; ++k)
        EXPECT_EQ (p.songPartCombos()[k].getSelectedItemIndex(), k == part ? program : stored[(size_t) k]) << k;
    EXPECT_EQ (p.songPartPads()[part].getLineText (2), p.programNames()[program]);
    EXPECT_TRUE (p.songPartTabButtons()[part].getToggleState());
}

void aPartProgramChosenBeforeAListsAnswerStaysOnTheSongItBrings (ConnectFixture& f)
{
    auto p = f.probe();
    EditorTest::click (p.songButton());
    chooseListWhileBusy (f, 5);
    f.sim.clearReceived();

    p.songPartCombos()[1].setSelectedItemIndex (20, juce::sendNotificationSync); // B05
    // Part 1 and program 0x14, which is 20. The message goes out at once, although the list has
    // not been answered.
    EXPECT_EQ (sent (f), (std::vector<Bytes> { { 0xF0, 0x31, 0x1C, 0x1D, 0x00, 0x01, 0x00, 0x14, 0xF7 } }));
    expectPartSentOverTheListsSong (f, 1, 20);
}

void aPartTabClickedBeforeAListsAnswerStaysOnTheSongItBrings (ConnectFixture& f)
{
    auto p = f.probe();
    EditorTest::click (p.songButton());
    // Taken from the song still shown: clicking a part's tab sends the program that part has on
    // the page, not the one it has in list 5.
    const int program = SimulatedInstrument::songProgramsFor (shownList, shownSong)[2];
    chooseListWhileBusy (f, 5);
    f.sim.clearReceived();

    EditorTest::click (p.songPartTabButtons()[2]);
    EXPECT_EQ (sent (f), (std::vector<Bytes> { { 0xF0, 0x31, 0x1C, 0x1D, 0x00, 0x02, program >> 7, program & 0x7F, 0xF7 } }));
    expectPartSentOverTheListsSong (f, 2, program);
}

//==============================================================================
// Answers matched to their requests.

/** Two lists asked for one after the other, the answers come, then CANCEL (or nothing more). */
void twoListsAnsweredInTurnMoveNothing (ConnectFixture& f, juce::ComboBox& selector, juce::Button* cancel)
{
    // The selector and the Cancel button come from the caller, so one sequence serves both the
    // store dialog and the source list. Pass null where there is no dialog to cancel.
    f.sim.clearReceived();
    f.sim.holdAnswers = true;
    selector.setSelectedItemIndex (4, juce::sendNotificationSync);
    // Posted messages run between the two choices, so each goes out as a request of its own.
    ASSERT_TRUE (TestUtil::runPosted());
    selector.setSelectedItemIndex (5, juce::sendNotificationSync);
    ASSERT_TRUE (TestUtil::runPosted());

    // Each answer in whole before the next.
    while (f.sim.answerNextHeld())
        ASSERT_TRUE (f.settle (3000));
    // Holding ends before Cancel is clicked, so anything that click might send would be answered
    // in the normal way.
    f.sim.holdAnswers = false;
    if (cancel != nullptr)
        EditorTest::click (*cancel);
    ASSERT_TRUE (f.settle (3000));

    // Exactly the two requests, for lists 4 and 5. A third message would mean that the editor had
    // taken an answer for a selection and moved the instrument, or had moved it back.
    EXPECT_EQ (sent (f), (std::vector<Bytes> { { 0xF0, 0x31, 0x1C, 0x22, 0x00, 0x00, 0x00, 0x04, 0xF7 },
                                               { 0xF0, 0x31, 0x1C, 0x22, 0x00, 0x00, 0x00, 0x05, 0xF7 } }));
    expectInstrumentAndPagesOnTheSongShown (f);
}

void storeSongListsAnsweredInTurnThenCancelMoveNothing (ConnectFixture& f)
{
    auto p = f.probe();
    EditorTest::click (p.songButton());
    EditorTest::click (p.storeSongButton());
    twoListsAnsweredInTurnMoveNothing (f, p.storeSongListCombo(), &p.storeSongCancelButton());
}

void sourceListsAnsweredInTurnMoveNothing (ConnectFixture& f)
{
    auto p = f.probe();
    EditorTest::click (p.songButton());
    EditorTest::click (p.editListButton());
    twoListsAnsweredInTurnMoveNothing (f, p.sourceListCombo(), nullptr);
    // The box ends on the list asked for last. Had the first answer been matched to the second
    // request, list 4's names could stand here.
    EXPECT_EQ (p.sourceListBox().getItem (7)->secondText, SimulatedInstrument::songNameFor (5, 7));
}

// Two requests are open at once, the list's and then the pad's. Both must take effect: the list
// moves to its song 0, and the pad keeps its light and its program.
void aLiveSetPadPressedBeforeAListsAnswerKeepsIt (ConnectFixture& f)
{
    auto p = f.probe();
    // Written straight into the editor's own record, before the pad is pressed, because the press
    // reads the program from there.
    p.liveSets()[0].program[4] = 77;
    EditorTest::click (p.songButton());
    chooseListWhileBusy (f, 5);
    liveSetPad (f, LIVE_MODE_SET_1, 4);
    releaseAnswers (f);

    expectSongShown (f, 5, 0);
    EXPECT_EQ (f.sim.currentList, 5);
    EXPECT_EQ (p.currentProgram(), 77);
    EXPECT_EQ (p.selectedLiveSetPad(), 4);
}

/** Live set 1's pad 5, which holds program 77, pressed while the instrument holds its answers. */
void pressPadOfProgram77WhileBusy (ConnectFixture& f)
{
    f.probe().liveSets()[0].program[4] = 77;
    f.sim.holdAnswers = true;
    liveSetPad (f, LIVE_MODE_SET_1, 4);
}

/** The instrument moves to LIST 3 / SNG06 on its own panel: the Song page follows. */
void instrumentChoosesSng06 (ConnectFixture& f)
{
    // The dump stands for a move made on the panel. It reaches the editor even while answers are
    // held, so this can be used before or after releaseAnswers.
    f.sim.deliver (SimulatedInstrument::songDump (shownList, 5));
    ASSERT_TRUE (f.settle (3000));
    expectSongShown (f, shownList, 5);
}

// The pad's answer comes when its live set is no longer showing. The program must still become
// current, and the finished request must not make the editor ignore the song that follows.
void aLiveSetAnswerInAnotherModeNeverStopsASongBeingShown (ConnectFixture& f)
{
    auto p = f.probe();
    pressPadOfProgram77WhileBusy (f);
    EditorTest::click (p.liveModeTabs()[LIVE_MODE_SONG]);
    releaseAnswers (f);
    EXPECT_EQ (p.currentProgram(), 77);

    instrumentChoosesSng06 (f);
}

void aLiveSetAnswerInProgramModeLightsItsProgramPad (ConnectFixture& f)
{
    auto p = f.probe();
    pressPadOfProgram77WhileBusy (f);
    EditorTest::click (p.liveModeTabs()[LIVE_MODE_PROGRAM]);
    releaseAnswers (f);

    EXPECT_EQ (p.currentProgram(), 77);
    // With sixteen programs to a bank, 77 is bank 4, pad 13, since 4 * 16 + 13 = 77. The light
    // must follow the program and not the live set pad that was pressed, which was pad 4.
    EXPECT_EQ (p.currentBank(), 77 / PROGRAMS_PER_BANK);
    EXPECT_EQ (p.selectedProgramPad(), 77 % PROGRAMS_PER_BANK);
    instrumentChoosesSng06 (f);
}

// Here the song arrives first and the pad's answer second. The answer may light its pad but must
// not take the page back to the earlier song.
void aSongChosenBeforeALiveSetAnswerIsShown (ConnectFixture& f)
{
    auto p = f.probe();
    pressPadOfProgram77WhileBusy (f);

    instrumentChoosesSng06 (f);
    releaseAnswers (f);
    EXPECT_EQ (p.selectedLiveSetPad(), 4);
    EXPECT_EQ (p.currentSong(), 5);
}

void aLiveSetAnswerInTheOtherSetLightsThePadThatHoldsIt (ConnectFixture& f)
{
    auto p = f.probe();
    // Program 77 now sits on pad 4 of the first set and pad 9 of the second. With the second set
    // showing, the light belongs on 9; a remembered pad number would light 4.
    p.liveSets()[1].program[9] = 77;
    pressPadOfProgram77WhileBusy (f);
    EditorTest::click (p.liveModeTabs()[LIVE_MODE_SET_2]);
    releaseAnswers (f);

    EXPECT_EQ (p.currentLiveMode(), LIVE_MODE_SET_2);
    EXPECT_EQ (p.currentProgram(), 77);
    EXPECT_EQ (p.selectedLiveSetPad(), 9);
    instrumentChoosesSng06 (f);
}

//==============================================================================
// An edit sent after a program request: the instrument applies it to the program
// it loads, so the editor lays it over the program that arrives.

struct EditCase
{
    // An index into the Program page's tabs. The panel is opened before the request, so that the
    // edit is made on widgets already showing.
    int panel;
    // The edit runs while the answer is held, and must change the record and send its message
    // before it returns. The check runs after the program has arrived.
    std::function<void (Probe&)> edit;
    std::function<void (Probe&)> expectShown;
};

// Finds the edited bytes by comparing the record before and after the edit, so a case need not
// name them. Those bytes must outlive the arrival of program 13, whose name shows that the new
// record really came.
void anEditAfterAProgramRequestStaysOnTheProgramThatArrives (ConnectFixture& f, const EditCase& c)
{
    auto p = f.probe();
    EditorTest::click (p.programButton());
    EditorTest::click (p.progTabButtons()[c.panel]);
    chooseProgramWhileBusy (f, 13);

    const auto before = bytesOfRecord (p.programParams());
    // Counted after the program request has gone out, so any growth is due to the edit.
    const int sentBefore = (int) f.sim.getReceived().size();
    c.edit (p);
    const auto edited = bytesOfRecord (p.programParams());
    // An edit that changed nothing would leave the loop below with no byte to check, and the case
    // would pass without testing anything.
    ASSERT_NE (edited, before);
    ASSERT_GT ((int) f.sim.getReceived().size(), sentBefore); // the edit went out after the request
    releaseAnswers (f);

    EXPECT_EQ (p.currentProgram(), 13);
    EXPECT_EQ (getProgramName (p.programParams()), SimulatedInstrument::programNameFor (13));
    const auto shown = bytesOfRecord (p.programParams());
    for (size_t i = 0; i < shown.size(); ++i)
    {
        // Bytes the edit left alone come from the program that arrived and may well differ from
        // the old ones, so they are not compared.
        if (edited[i] != before[i])
        {
            EXPECT_EQ (shown[i], edited[i]) << "byte " << i;
        }
    }
    c.expectShown (p);
}

void volumeEditAfterAProgramRequest (ConnectFixture& f)
{
    anEditAfterAProgramRequestStaysOnTheProgramThatArrives (
        f, { PROG_PANEL_EPIANO,
             [] (Probe& p) { p.partVolumeSliders()[0].setValue (60, juce::sendNotificationSync); },
             [] (Probe& p)
             {
                 EXPECT_EQ (p.programParams().ep.volume, 60);
                 EXPECT_EQ (p.partVolumeSliders()[0].getValue(), 60);
             } });
}

void keyRangeEditAfterAProgramRequest (ConnectFixture& f)
{
    anEditAfterAProgramRequestStaysOnTheProgramThatArrives (
        f, { PROG_PANEL_KEY_RANGE,
             [] (Probe& p)
             {
                 // The zone field acts on the part chosen here, so the part is set before the
                 // text.
                 p.currentKeyRangePart() = 0;
                 p.zoneLowLabel().setText ("C1", juce::sendNotificationSync);
             },
             [] (Probe& p)
             {
                 // The text is stored as a note number, and C1 is 24.
                 EXPECT_EQ (p.programParams().bytes()[keyZoneByte (0, 1)], 24);
                 EXPECT_EQ (p.zoneLowLabel().getText(), "C1");
             } });
}

void effectTypeEditAfterAProgramRequest (ConnectFixture& f)
{
    // Static so that both lambdas can use it without a capture. The edit writes it before the
    // check reads it.
    static int chosen = 0;
    anEditAfterAProgramRequestStaysOnTheProgramThatArrives (
        f, { PROG_PANEL_EFFECTS,
             [] (Probe& p)
             {
                 auto& combo = p.efxTypeCombo();
                 // Picks an item other than the selected one, as choosing the same item again
                 // would change nothing: index 4 when index 3 is selected, otherwise index 3.
                 chosen = combo.getItemId (combo.getSelectedItemIndex() == 3 ? 4 : 3);
                 combo.setSelectedId (chosen, juce::sendNotificationSync);
             },
             [] (Probe& p) { EXPECT_EQ (p.efxTypeCombo().getSelectedId(), chosen); } });
}

//==============================================================================
// Open while the instrument moves: a menu or typed entry begun on one record is
// closed, without acting, when the page switches to another.

void expectMenuClosedBy (juce::ComboBox& combo, std::function<void()> instrumentMoves)
{
    // Another test's window taking the focus of the shared display closes an open
    // menu, as switching to another application does: it is opened again then.
    for (int attempt = 0; attempt < 10 && ! combo.isPopupActive(); ++attempt)
    {
        combo.showPopup();
        TestUtil::runPosted();
    }
    ASSERT_TRUE (combo.isPopupActive());
    // The move must wait until the instrument's message has been handled, as the callers' helpers
    // do by settling; the menu is looked at straight afterwards.
    instrumentMoves();
    EXPECT_FALSE (combo.isPopupActive());
    EXPECT_FALSE (juce::PopupMenu::dismissAllActiveMenus()); // none was left open
}

void songPartMenuClosesOnAnotherSong (ConnectFixture& f)
{
    auto p = f.probe();
    EditorTest::click (p.songButton());
    expectMenuClosedBy (p.songPartCombos()[1], [&f] { instrumentChoosesSng06 (f); });
    // The song that arrived keeps its own program for the part: closing the menu must not count as
    // choosing an item.
    EXPECT_EQ (p.songLists()[shownList].songs[5].getProgram (1), SimulatedInstrument::songProgramsFor (shownList, 5)[1]);
}

void songListMenuClosesOnAnotherSong (ConnectFixture& f)
{
    auto p = f.probe();
    EditorTest::click (p.songButton());
    expectMenuClosedBy (p.songListCombo(), [&f] { instrumentChoosesSng06 (f); });
}

void instrumentChoosesProgram50 (ConnectFixture& f)
{
    // Program 50 differs from the 37 shown at the start, so its arrival really switches the page
    // to another record.
    f.sim.deliver (SimulatedInstrument::programDump (50, f.sim.programFor (50)));
    ASSERT_TRUE (f.settle (3000));
    ASSERT_EQ (f.probe().currentProgram(), 50);
}

void programPageMenuClosesOnAnotherProgram (ConnectFixture& f)
{
    auto p = f.probe();
    EditorTest::click (p.programButton());
    EditorTest::click (p.progTabButtons()[PROG_PANEL_EPIANO]);
    expectMenuClosedBy (p.partTimbreCombos()[0], [&f] { instrumentChoosesProgram50 (f); });
}

void expectEntryClosedBy (juce::Label& label, std::function<void()> instrumentMoves)
{
    label.showEditor();
    auto* editor = label.getCurrentTextEditor();
    ASSERT_NE (editor, nullptr);
    // The typed text is set without a change notification and is not committed. If it ever turns
    // up in a record, the entry was committed on its way out.
    editor->setText ("99", false);
    instrumentMoves();
    EXPECT_FALSE (label.isBeingEdited());
    label.hideEditor (false); // what committing would do, were the entry still open
    ASSERT_TRUE (TestUtil::runPosted());
}

void songNameEntryClosesOnAnotherSong (ConnectFixture& f)
{
    auto p = f.probe();
    EditorTest::click (p.songButton());
    f.sim.clearReceived();
    expectEntryClosedBy (p.songNameLabel(),
                         [&f]
                         {
                             f.sim.deliver (SimulatedInstrument::songDump (5, 0));
                             ASSERT_TRUE (f.settle (3000));
                         });

    // Both songs are checked, because a late commit could rename either the one that arrived or
    // the one the entry was begun on.
    EXPECT_EQ (getSongName (p.songLists()[5].songs[0]), "L5 Song 0");
    EXPECT_EQ (getSongName (p.songLists()[shownList].songs[shownSong]), SimulatedInstrument::songNameFor (shownList, shownSong));
    expectSongShown (f, 5, 0);
    EXPECT_TRUE (f.sim.getReceived().empty());
}

//==============================================================================
// The instrument's own panel: shown, never sent back.

void aSongOfAnotherListIsTakenAsItIs (ConnectFixture& f, std::function<void (Probe&)> showPage)
{
    // The starting page is the caller's, since the editor has to take the song whichever page is
    // open. The log is cleared after the page is shown, so messages sent by opening it do not
    // count.
    auto p = f.probe();
    showPage (p);
    f.sim.clearReceived();
    f.sim.deliver (SimulatedInstrument::songDump (5, 12));
    ASSERT_TRUE (f.settle (3000));

    EXPECT_TRUE (f.sim.getReceived().empty());
    EXPECT_EQ (f.sim.currentList, shownList); // nothing asked it to move
    // The log is not cleared again, so the last check also covers this click: going to the Song
    // page must not send the reported song back as a selection.
    EditorTest::click (p.songButton());
    expectSongShown (f, 5, 12);
    EXPECT_TRUE (f.sim.getReceived().empty());
}

void aSongOfAnotherListFromTheSongPage (ConnectFixture& f)
{
    aSongOfAnotherListIsTakenAsItIs (f, [] (Probe& p) { EditorTest::click (p.songButton()); });
}

void aSongOfAnotherListFromTheLivePageInSongMode (ConnectFixture& f)
{
    aSongOfAnotherListIsTakenAsItIs (f, [] (Probe& p)
                                     {
                                         EditorTest::click (p.liveButton());
                                         EditorTest::click (p.liveModeTabs()[LIVE_MODE_SONG]);
                                     });
}

void aSongOfAnotherListFromTheLivePageInALiveSet (ConnectFixture& f)
{
    aSongOfAnotherListIsTakenAsItIs (f, [] (Probe& p)
                                     {
                                         EditorTest::click (p.liveButton());
                                         EditorTest::click (p.liveModeTabs()[LIVE_MODE_SET_2]);
                                     });
}

void aSongOfAnotherListFromTheProgramPage (ConnectFixture& f)
{
    aSongOfAnotherListIsTakenAsItIs (f, [] (Probe& p) { EditorTest::click (p.programButton()); });
}

void aSongOfTheSameListIsShown (ConnectFixture& f)
{
    EditorTest::click (f.probe().songButton());
    f.sim.clearReceived();
    instrumentChoosesSng06 (f);
    EXPECT_TRUE (f.sim.getReceived().empty());
}

void aPartsNewProgramShowsOnItsPadAndSelector (ConnectFixture& f)
{
    auto p = f.probe();
    EditorTest::click (p.songButton());
    f.sim.clearReceived();
    // Part 1 and program 0x7B, which is 123: bank H starts at 7 * 16 = 112, and 11 more gives H12
    // on the pad.
    f.sim.deliver (message ({ 0xF0, 0x31, 0x1C, 0x1D, 0x00, 0x01, 0x00, 0x7B, 0xF7 }));
    ASSERT_TRUE (f.settle (3000));

    EXPECT_TRUE (f.sim.getReceived().empty());
    EXPECT_EQ (p.songLists()[shownList].songs[shownSong].getProgram (1), 123);
    EXPECT_EQ (p.songPartCombos()[1].getSelectedItemIndex(), 123);
    EXPECT_EQ (p.songPartPads()[1].getLineText (1), "H12");
    EXPECT_EQ (p.songPartPads()[1].getLineText (2), p.programNames()[123]);

    // Back to the part: the instrument is told the program it reported.
    EditorTest::click (p.songPartTabButtons()[0]);
    // Cleared between the two clicks, because leaving for part 0 may send a message of its own.
    // Only the return to part 1 is compared.
    f.sim.clearReceived();
    EditorTest::click (p.songPartTabButtons()[1]);
    EXPECT_EQ (sent (f), (std::vector<Bytes> { { 0xF0, 0x31, 0x1C, 0x1D, 0x00, 0x01, 0x00, 0x7B, 0xF7 } }));
}

using RecordCase = FixtureCase;
} // namespace

// Holds nothing itself; it gives both groups of cases below one test body to run through.
class RecordShown : public ::testing::TestWithParam<RecordCase>
{
};

TEST_P (RecordShown, IsTheOneEveryChoiceAndAnswerActsOn)
{
    // A new editor and simulator for each case, so held answers and edited records do not carry
    // over to the next.
    ConnectFixture f;
    TestUtil::showOnScreen (*f.editor); // the menus, typed entries and dialogs need the screen
    f.connect();
    // A fatal failure inside connect() only ends connect(). Without this return the case would run
    // on an editor that never got its data.
    if (::testing::Test::HasFatalFailure())
        return;
    // The cases use the three constants as the starting state. Checked here, a different start
    // shows up as such and not as a puzzling failure further on.
    ASSERT_EQ (f.probe().currentProgram(), shownProgram);
    ASSERT_EQ (f.probe().currentList(), shownList);
    ASSERT_EQ (f.probe().currentSong(), shownSong);

    GetParam().run (f);
    // Reached even when an ASSERT ended the case early. Open menus belong to the whole process, so
    // one left behind could disturb the next case.
    juce::PopupMenu::dismissAllActiveMenus();
}

// The quoted name becomes part of the test's name, so it must be unique within its group and made
// of letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P (
    WhileTheInstrumentIsBusy, RecordShown,
    ::testing::Values (
        RecordCase { "StoreProgramStoresTheProgramShownNotTheOneAskedFor", storeProgramStoresTheProgramShownNotTheOneAskedFor },
        RecordCase { "StoreSongStoresTheSongShownNotTheListAskedFor", storeSongStoresTheSongShownNotTheListAskedFor },
        RecordCase { "ARowSelectsTheSongItShowsWhileAnotherListIsAskedFor", aRowSelectsTheSongItShowsWhileAnotherListIsAskedFor },
        RecordCase { "APartChangeReportedWhileAnotherListIsAskedForLandsOnTheSongPlayed",
                     aPartChangeReportedWhileAnotherListIsAskedForLandsOnTheSongPlayed },
        RecordCase { "APartProgramChosenBeforeAListsAnswerStaysOnTheSongItBrings",
                     aPartProgramChosenBeforeAListsAnswerStaysOnTheSongItBrings },
        RecordCase { "APartTabClickedBeforeAListsAnswerStaysOnTheSongItBrings",
                     aPartTabClickedBeforeAListsAnswerStaysOnTheSongItBrings },
        RecordCase { "StoreSongListsAnsweredInTurnThenCancelMoveNothing", storeSongListsAnsweredInTurnThenCancelMoveNothing },
        RecordCase { "SourceListsAnsweredInTurnMoveNothing", sourceListsAnsweredInTurnMoveNothing },
        RecordCase { "ALiveSetPadPressedBeforeAListsAnswerKeepsIt", aLiveSetPadPressedBeforeAListsAnswerKeepsIt },
        RecordCase { "ALiveSetAnswerInAnotherModeNeverStopsASongBeingShown", aLiveSetAnswerInAnotherModeNeverStopsASongBeingShown },
        RecordCase { "ALiveSetAnswerInProgramModeLightsItsProgramPad", aLiveSetAnswerInProgramModeLightsItsProgramPad },
        RecordCase { "ASongChosenBeforeALiveSetAnswerIsShown", aSongChosenBeforeALiveSetAnswerIsShown },
        RecordCase { "ALiveSetAnswerInTheOtherSetLightsThePadThatHoldsIt", aLiveSetAnswerInTheOtherSetLightsThePadThatHoldsIt },
        RecordCase { "AVolumeEditAfterAProgramRequestStaysOnTheProgramThatArrives", volumeEditAfterAProgramRequest },
        RecordCase { "AKeyRangeEditAfterAProgramRequestStaysOnTheProgramThatArrives", keyRangeEditAfterAProgramRequest },
        RecordCase { "AnEffectTypeEditAfterAProgramRequestStaysOnTheProgramThatArrives", effectTypeEditAfterAProgramRequest }),
    fixtureCaseName);

// The same test body, with cases in which the instrument reports something unasked and no answers
// are held back.
INSTANTIATE_TEST_SUITE_P (
    WhileTheInstrumentMoves, RecordShown,
    ::testing::Values (
        RecordCase { "ASongPartMenuClosesOnAnotherSong", songPartMenuClosesOnAnotherSong },
        RecordCase { "TheSongListMenuClosesOnAnotherSong", songListMenuClosesOnAnotherSong },
        RecordCase { "AProgramPageMenuClosesOnAnotherProgram", programPageMenuClosesOnAnotherProgram },
        RecordCase { "TheSongNameEntryClosesOnAnotherSongWithoutRenamingIt", songNameEntryClosesOnAnotherSong },
        RecordCase { "ASongOfAnotherListIsShownFromTheSongPage", aSongOfAnotherListFromTheSongPage },
        RecordCase { "ASongOfAnotherListIsShownFromTheLivePageInSongMode", aSongOfAnotherListFromTheLivePageInSongMode },
        RecordCase { "ASongOfAnotherListIsShownFromTheLivePageInALiveSet", aSongOfAnotherListFromTheLivePageInALiveSet },
        RecordCase { "ASongOfAnotherListIsShownFromTheProgramPage", aSongOfAnotherListFromTheProgramPage },
        RecordCase { "ASongOfTheSameListIsShown", aSongOfTheSameListIsShown },
        RecordCase { "APartsNewProgramShowsOnItsPadAndSelector", aPartsNewProgramShowsOnItsPadAndSelector }),
    fixtureCaseName);
