/*
 * Each case function is handed a connected fixture, opens a dialog, box or menu through the probe,
 * lets the simulated instrument deliver something else meanwhile, and then confirms. The outcome
 * is read from the simulator's stored records, the messages it received, the files written or the
 * editor's own data. Expected values are copied before the interruption, because the arriving data
 * replaces what the probe reads. All the cases run through one parameterized test, which connects
 * first and requires program 37 to be current, an index several cases rely on.
 */
#include "ConnectFixture.h"

#include "Const/ParamMaps.h"

// The instrument used while a dialog, box or menu is open: a program or song chosen
// on its front panel, a late answer. What arrives is stored and shown, but the
// confirmation stores, saves or writes what the dialog showed when it opened.

using namespace ConnectSupport;

namespace
{
using Probe = ConnectProbe;
// A missing file gives an empty vector and no error, because the block stays empty when loading
// fails. It is the comparison with the expected image that reports it.
std::vector<juce::uint8> fileBytes (const juce::File& file)
{
    juce::MemoryBlock block;
    file.loadFileAsData (block);
    const auto* data = static_cast<const juce::uint8*> (block.getData());
    return std::vector<juce::uint8> (data, data + block.getSize());
}

/** The instrument moves to program 50 on its own (its front panel): the whole program arrives. */
void instrumentChoosesProgram50 (ConnectFixture& f)
{
    f.sim.deliver (SimulatedInstrument::programDump (50, f.sim.programFor (50)));
    // The delivered dump is handled only as messages run, so the editor has to settle before its
    // current program is read.
    ASSERT_TRUE (f.settle (3000));
    ASSERT_EQ (f.probe().currentProgram(), 50);
}

void showPage (juce::Button& pageButton)
{
    EditorTest::click (pageButton);
}

//==============================================================================
void storeProgramStoresTheProgramItOpenedWith (ConnectFixture& f)
{
    auto p = f.probe();
    showPage (p.programButton());
    // The edit lives in the editor only; nothing has stored it in the instrument when the dialog
    // opens.
    p.programParams().ep.volume = 99; // the user's edit
    EditorTest::click (p.progStoreButton());

    // Place and name are read from the open dialog before anything arrives, since they are what
    // the confirmation has to honour.
    const int location = p.storeProgramLocationCombo().getSelectedItemIndex();
    const auto offeredName = p.storeProgramNameLabel().getText();
    ASSERT_EQ (location, 37);
    // A copy, not a view: program 50 is about to overwrite the editor's record. The offered name
    // is put in because the store writes the record under that name.
    auto expected = p.programParams();
    setProgramName (expected, offeredName);

    instrumentChoosesProgram50 (f);
    EXPECT_NE (p.programParams().ep.volume, 99); // the page shows what arrived
    EditorTest::click (p.storeProgramConfirmButton());
    f.settle();

    // Stored: the edit, under the name the dialog showed, into the place it showed.
    ASSERT_EQ (f.sim.storedPrograms.count (location), 1u);
    EXPECT_EQ (f.sim.storedPrograms[location], bytesOfRecord (expected));
    // Place 50 is the one a store would hit if it followed the current program at the time of the
    // confirmation.
    EXPECT_EQ (f.sim.storedPrograms.count (50), 0u);
    EXPECT_EQ (p.programNames()[location], offeredName);
    // The store's request brings the stored program back.
    EXPECT_EQ (p.currentProgram(), location);
    EXPECT_EQ (bytesOfRecord (p.programParams()), bytesOfRecord (expected));
}

void saveWritesTheProgramItOpenedFor (ConnectFixture& f)
{
    auto p = f.probe();
    showPage (p.programButton());
    p.programParams().ep.volume = 99;
    // Image and proposed name are both worked out from the edited program before program 50 can
    // replace it.
    const auto expected = ProgramFiles::programImage (p.programParams());
    const auto proposed = ProgramFiles::proposedProgramFileName (getProgramName (p.programParams()));

    // The interruption and the answer are set up before the click. The checks follow the click
    // with no settling between, so the dialog, the arrival of program 50 and the writing all have
    // to be over when the click returns.
    f.dialogs.whileOpen = [&f] { instrumentChoosesProgram50 (f); };
    f.dialogs.answers.push_back (f.folder.getChildFile ("Saved.CVP"));
    EditorTest::click (p.progSaveButton());

    ASSERT_EQ (f.dialogs.requests.size(), 1u);
    EXPECT_EQ (f.dialogs.requests[0].initialFile.getFileName(), proposed);
    EXPECT_EQ (fileBytes (f.folder.getChildFile ("Saved.CVP")), expected);
}

void savePresetWritesTheSynthItOpenedFor (ConnectFixture& f)
{
    auto p = f.probe();
    showPage (p.programButton());
    EditorTest::click (p.progTabButtons()[PROG_PANEL_SYNTH]);
    // The edit goes straight into the bytes of the synth's part of the record, and before the
    // image is made, so the expected preset file includes it.
    p.programParams().bytes()[PROG_S8_PRESET_BYTE + 5] = 0x55;
    const auto expected = ProgramFiles::presetImage (p.programParams());

    f.dialogs.whileOpen = [&f] { instrumentChoosesProgram50 (f); };
    f.dialogs.answers.push_back (f.folder.getChildFile ("Saved.CVSP"));
    EditorTest::click (p.synthPresetSaveButton());

    ASSERT_EQ (f.dialogs.requests.size(), 1u);
    EXPECT_EQ (fileBytes (f.folder.getChildFile ("Saved.CVSP")), expected);
}

void storeSongStoresThePartProgramsItOpenedWith (ConnectFixture& f)
{
    auto p = f.probe();
    showPage (p.songButton());
    // The parts get programs 10, 11, 12 and 13. Synchronous notification runs the change handlers
    // at once, so the song holds these values before the dialog opens.
    for (int k = 0; k < NUM_SONG_PARTS; ++k)
        p.songPartCombos()[k].setSelectedItemIndex (10 + k, juce::sendNotificationSync);

    EditorTest::click (p.storeSongButton());
    p.storeSongNameLabel().setText ("Ballad", juce::dontSendNotification);
    const int list = p.currentList(), song = p.currentSong();

    // The instrument sends the song shown: the Song page shows its programs again.
    f.sim.deliver (SimulatedInstrument::songDump (list, song));
    ASSERT_TRUE (f.settle (3000));
    // Shows that the dump did replace the page's choices; without this the case could pass with
    // nothing having arrived.
    ASSERT_EQ (p.songPartCombos()[0].getSelectedItemIndex(), SimulatedInstrument::songProgramsFor (list, song)[0]);
    EditorTest::click (p.storeSongConfirmButton());
    f.settle();

    const auto stored = f.sim.getStoredSong (list, song);
    ASSERT_EQ (stored.size(), 35u);
    // The name starts at byte 6 and is read up to the first zero, so the stored record must have a
    // zero right after "Ballad".
    EXPECT_EQ (juce::String::fromUTF8 (reinterpret_cast<const char*> (stored.data() + 6)), "Ballad");
    // Bytes 26 to 33 hold two bytes a part, a 0 and then the program index: part 2 gives 0, 12.
    EXPECT_EQ ((std::vector<juce::uint8> (stored.begin() + 26, stored.begin() + 34)),
               (std::vector<juce::uint8> { 0, 10, 0, 11, 0, 12, 0, 13 }));
}

void storeTimbreStoresTheTimbreItOpenedFor (ConnectFixture& f)
{
    auto p = f.probe();
    showPage (p.timbreButton());
    p.timbreListCombos()[0].setSelectedItemIndex (2, juce::sendNotificationSync);
    ASSERT_EQ (p.programParams().ep.timbre, 2);
    EditorTest::click (p.timbreStoreButton());

    auto program = f.sim.programFor (50);
    // Only this byte differs from the simulator's usual program 50; the check after settling
    // confirms that the editor reads it as the piano timbre.
    program[PROG_EP_BYTE] = 5;
    f.sim.deliver (SimulatedInstrument::programDump (50, program));
    ASSERT_TRUE (f.settle (3000));
    ASSERT_EQ (p.programParams().ep.timbre, 5);

    // Empties the log so that the single message counted below can only come from the confirm
    // button.
    f.sim.clearReceived();
    EditorTest::click (p.storeTimbreConfirmButton());

    ASSERT_EQ (f.sim.getReceived().size(), 1u);
    // The sixth byte is the timbre the dialog opened for, 2. The 5 that arrived meanwhile must not
    // turn up here.
    EXPECT_EQ (bytesOf (f.sim.getReceived()[0]), (std::vector<int> { 0xF0, 0x31, 0x1C, 0x18, 0x00, 0x02, 0x00, 0x00, 0xF7 }));
}

void storeSongStoresIntoThePlaceTheMenuShowed (ConnectFixture& f)
{
    auto p = f.probe();
    showPage (p.songButton());
    EditorTest::click (p.storeSongButton());
    p.storeSongNameLabel().setText ("Ballad", juce::dontSendNotification);

    // Another list chosen while the instrument is busy: its places show at once.
    const int list = p.currentList() == 4 ? 5 : 4;
    f.sim.holdAnswers = true;
    p.storeSongListCombo().setSelectedItemIndex (list, juce::sendNotificationSync);
    EXPECT_TRUE (TestUtil::runPosted());
    // With the answers held back, the menu can only be filled from the editor's own copy of the
    // list, so the expected name is taken from there.
    const auto copied = getSongName (p.songLists()[list].songs[7]);
    ASSERT_EQ (p.storeSongLocationCombo().getNumItems(), SONGS_PER_LIST);
    // The label counts from one with two digits: index 7 reads "SNG08", then two spaces and the
    // name.
    EXPECT_EQ (p.storeSongLocationCombo().getItemText (7), "SNG08  " + copied);

    // The user picks a place, then the answer comes: the names refresh, the place stays.
    p.storeSongLocationCombo().setSelectedItemIndex (7, juce::sendNotificationSync);
    f.sim.answerHeld();
    ASSERT_TRUE (f.settle (3000));
    EXPECT_EQ (p.storeSongLocationCombo().getSelectedItemIndex(), 7);
    // The same place now carries the instrument's name for it, which proves the menu was refilled
    // while the choice was kept.
    EXPECT_EQ (p.storeSongLocationCombo().getText(), "SNG08  " + SimulatedInstrument::songNameFor (list, 7));

    EditorTest::click (p.storeSongConfirmButton());
    f.settle();
    const auto stored = f.sim.getStoredSong (list, 7);
    ASSERT_EQ (stored.size(), 35u);
    EXPECT_EQ (juce::String::fromUTF8 (reinterpret_cast<const char*> (stored.data() + 6)), "Ballad");
    // No other place of the list may have been written; place 7 was checked above and is let
    // through.
    for (int s = 0; s < SONGS_PER_LIST; ++s)
        EXPECT_TRUE (s == 7 || f.sim.getStoredSong (list, s).empty()) << s;
}

void liveSetMenuWritesIntoThePadItOpenedFrom (ConnectFixture& f)
{
    auto p = f.probe();
    // Pads 2 and 5 get different programs before the page is shown, so that a later change to
    // program 77 matches pad 2 and moves the selection away from pad 5.
    p.liveSets()[0].program[2] = 77;
    p.liveSets()[0].program[5] = 66;
    showPage (p.liveButton());
    EditorTest::click (p.liveModeTabs()[LIVE_MODE_SET_1]);
    ASSERT_EQ (p.currentLiveMode(), LIVE_MODE_SET_1);
    EditorTest::click (p.liveSetPads()[5]);
    ASSERT_TRUE (f.settle (3000));
    ASSERT_EQ (p.selectedLiveSetPad(), 5);

    // The menu of pad 5 is open when the instrument moves to program 77: pad 2 lights.
    p.showLiveSetMenu (5);
    f.sim.deliver (SimulatedInstrument::programDump (77, f.sim.programFor (77)));
    ASSERT_TRUE (f.settle (3000));
    ASSERT_EQ (p.selectedLiveSetPad(), 2);
    // Closes the real menu and runs what it posted, before the choice is made by calling the
    // menu's callback directly.
    juce::PopupMenu::dismissAllActiveMenus();
    EXPECT_TRUE (TestUtil::runPosted());

    // The menu of pad 5 (live set 1) closes on A11.
    Probe::menuChosen (11, f.editor.get(), 5);
    // Menu results count from one: 11 stands for program index 10, shown as "A11". Pad 2, selected
    // at that moment, keeps its 77.
    EXPECT_EQ (p.liveSets()[0].program[5], 10);
    EXPECT_EQ (p.liveSets()[0].program[2], 77);
    EXPECT_EQ (p.liveSetPads()[5].getLineText (1), "A11");
    EXPECT_EQ (p.selectedLiveSetPad(), 5);
}

void dropCopiesTheSongTheDraggedRowShowed (ConnectFixture& f)
{
    auto p = f.probe();
    showPage (p.songButton());
    EditorTest::click (p.editListButton());

    // Another source list chosen while the instrument is busy.
    const int list = p.currentList() == 6 ? 7 : 6;
    f.sim.holdAnswers = true;
    p.sourceListCombo().setSelectedItemIndex (list, juce::sendNotificationSync);
    EXPECT_TRUE (TestUtil::runPosted());

    // The row's text is copied before the drop, while the list still shows the editor's own copy.
    const auto shown = p.sourceListBox().getItem (4)->secondText;
    // Drops on row 0 of the edit list; the dragged row travels as text, here "4".
    p.dropOnEditList (0, "4");
    EXPECT_EQ (getSongName (p.editList().songs[0]), shown);
    // Compares the whole record, so a drop that took over the name only would fail.
    EXPECT_EQ (std::memcmp (p.editList().songs[0].bytes(), p.songLists()[list].songs[4].bytes(), SONG_PARAMS_SIZE), 0);

    f.sim.answerHeld();
    ASSERT_TRUE (f.settle (3000));
    EXPECT_EQ (p.sourceListBox().getItem (4)->secondText, SimulatedInstrument::songNameFor (list, 4));
}

void loadAfterTheLinkIsLostRenamesNothing (ConnectFixture& f)
{
    auto p = f.probe();
    const auto names = p.programNames();
    f.sim.clearReceived();

    // Both answers are registered before the load is pressed. The failure box comes up as a result
    // of what is done while the question is open.
    f.whileBoxTitled ("Connection Failed", nullptr, "OK");
    f.whileBoxTitled ("Confirm File Load", [&]
                      {
                          f.sim.silent = true;
                          f.probe().timerCallback (TIMER_KEEP_ALIVE);
                          f.probe().timerCallback (TIMER_KEEP_ALIVE); // no answer: the link is lost
                          EXPECT_TRUE (TestUtil::runPosted());
                      },
                      "Yes");
    pressLoad (f, programFile (f, 33));
    // Waits for three boxes, the searching box, the question and the failure box, and for the last
    // to be closed.
    ASSERT_TRUE (TestUtil::pumpUntil ([&] { return f.boxes().getNumBoxes() == 3 && ! f.lastBox().open; }));

    // The editor holds the file's program; the instrument stored nothing, so no name changes.
    EXPECT_EQ (p.programParams().ep.volume, 33);
    EXPECT_EQ (p.programNames(), names);
    EXPECT_EQ (p.programListCombo().getText(), "C06  " + names[37]);
}

/** The selector moved to A14 while the instrument has not answered: the editor still holds C06. */
void chooseA14WhileTheInstrumentIsBusy (ConnectFixture& f)
{
    auto p = f.probe();
    showPage (p.programButton());
    f.sim.holdAnswers = true;
    p.programListCombo().setSelectedItemIndex (13, juce::sendNotificationSync);
    EXPECT_TRUE (TestUtil::runPosted());
    // The selector already stands on index 13, but the current program stays 37 until the
    // instrument answers.
    ASSERT_EQ (p.currentProgram(), 37);
    f.sim.clearReceived();
}

void loadAnsweredYesNamesAndReplacesTheProgramInTheEditor (ConnectFixture& f)
{
    chooseA14WhileTheInstrumentIsBusy (f);
    auto p = f.probe();
    const auto names = p.programNames();

    f.whileBoxTitled ("Confirm File Load", nullptr, "Yes");
    pressLoad (f, programFile (f, 33));
    // The answers to the earlier selection are let through only after the load has been confirmed.
    f.sim.answerHeld();
    f.settle();

    ASSERT_EQ (f.boxes().getNumBoxes(), 2); // the searching box, then the question
    EXPECT_EQ (f.boxes().getBox (1).message, "  Program: \"C06  " + names[37] + "\" will be lost.  Are you sure?  ");
    // The sixth byte is the place to store into: 37, the program held by the editor, and not 13,
    // where the selector stands.
    const std::vector<int> store { 0xF0, 0x31, 0x1C, 0x14, 0x00, 37, 0x00, 0x00, 0xF7 };
    EXPECT_EQ (countSent (f.sim, store), 1);
    ASSERT_EQ (f.sim.storedPrograms.count (37), 1u);
    EXPECT_EQ (f.sim.storedPrograms.count (13), 0u);
    EXPECT_EQ (p.programNames()[37], "Loaded");
    EXPECT_EQ (p.programNames()[13], names[13]);
}

void loadAnsweredNoChangesNothing (ConnectFixture& f)
{
    chooseA14WhileTheInstrumentIsBusy (f);
    auto p = f.probe();
    const auto names = p.programNames();
    const auto program = bytesOfRecord (p.programParams());

    f.whileBoxTitled ("Confirm File Load", nullptr, "No");
    pressLoad (f, programFile (f, 33));

    ASSERT_EQ (f.boxes().getNumBoxes(), 2);
    EXPECT_EQ (f.boxes().getBox (1).message, "  Program: \"C06  " + names[37] + "\" will be lost.  Are you sure?  ");
    // The log was emptied after the selection, so anything in it now would have been sent by the
    // refused load.
    EXPECT_TRUE (f.sim.getReceived().empty());
    EXPECT_EQ (bytesOfRecord (p.programParams()), program);
    EXPECT_EQ (p.programNames(), names);
    f.sim.answerHeld();
}

using DialogCase = FixtureCase;
} // namespace

class OpenDialog : public ::testing::TestWithParam<DialogCase>
{
};

TEST_P (OpenDialog, ActsOnWhatItShowedWhenItOpened)
{
    ConnectFixture f;
    TestUtil::showOnScreen (*f.editor); // the store dialogs take the keyboard focus
    f.probe().currentDirectory() = f.folder;
    f.connect();
    // A fatal assertion inside connect() leaves only connect(), so the test has to look at the
    // flag itself and stop.
    if (::testing::Test::HasFatalFailure())
        return;
    ASSERT_EQ (f.probe().currentProgram(), 37);

    GetParam().run (f);
}

// A case function runs only if it is listed here. Googletest wants the generated names to be
// unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P (
    Dialogs, OpenDialog,
    ::testing::Values (
        DialogCase { "StoreProgramStoresTheProgramItOpenedWith", storeProgramStoresTheProgramItOpenedWith },
        DialogCase { "SaveWritesTheProgramItOpenedFor", saveWritesTheProgramItOpenedFor },
        DialogCase { "SavePresetWritesTheSynthItOpenedFor", savePresetWritesTheSynthItOpenedFor },
        DialogCase { "StoreSongStoresThePartProgramsItOpenedWith", storeSongStoresThePartProgramsItOpenedWith },
        DialogCase { "StoreTimbreStoresTheTimbreItOpenedFor", storeTimbreStoresTheTimbreItOpenedFor },
        DialogCase { "StoreSongStoresIntoThePlaceTheMenuShowed", storeSongStoresIntoThePlaceTheMenuShowed },
        DialogCase { "LiveSetMenuWritesIntoThePadItOpenedFrom", liveSetMenuWritesIntoThePadItOpenedFrom },
        DialogCase { "DropCopiesTheSongTheDraggedRowShowed", dropCopiesTheSongTheDraggedRowShowed },
        DialogCase { "LoadAfterTheLinkIsLostRenamesNothing", loadAfterTheLinkIsLostRenamesNothing },
        DialogCase { "LoadNamesTheProgramItReplacesAndYesStoresThere",
                     loadAnsweredYesNamesAndReplacesTheProgramInTheEditor },
        DialogCase { "LoadAnsweredNoChangesNothing", loadAnsweredNoChangesNothing }),
    fixtureCaseName);
