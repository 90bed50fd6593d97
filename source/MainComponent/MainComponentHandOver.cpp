#include "MainComponent/MainComponent.h"

#include "Const/ParamMaps.h"
#include "Const/Tables.h"
#include "Const/TextLists.h"
#include "Link/Connection.h"
#include "MainComponent/TimbreModelMenu.h"

// The message-thread half of the link: each InternalMessage the receiver posts
// is turned into the refreshes of what it changed. Every control is set here
// without notification unless a comment says otherwise.

namespace
{
bool isIndexIn (int value, int size) noexcept { return value >= 0 && value < size; }
} // namespace

void MainComponent::handleMessage (const juce::Message& message)
{
    const auto* internal = dynamic_cast<const InternalMessage*> (&message);
    if (internal == nullptr)
        return;

    const int value = internal->value;
    switch (internal->code)
    {
        case MSG_PART_PARAM:    setParameter (value); break;
        case MSG_KEY_ZONE:      handleKeyZone (value); break;
        case MSG_COMMON_PARAM:  handleCommonParam (value); break;
        case MSG_EFX_PARAM:     setEfxParameter (value); break;
        case MSG_EFX_DUMP:      setProgEffectsType(); break;
        case MSG_REVERB_PARAM:  handleReverbParam (value); break;
        case MSG_PANEL_SELECT:  handlePanelSelect (value); break;
        case MSG_PROGRAM_DUMP:  showProgramReported(); break;
        case MSG_SONG_DUMP:     handleSongDump (value >> 8, value & 0xFF); break;
        case MSG_ANSWER_SONG:   showAnswerSong (value >> 8, value & 0xFF); break;
        case MSG_PROGRAM_NAME:  showProgramName (value); break;
        case MSG_TIMBRE_DUMP:   showReceivedTimbres(); break;
        case MSG_SYSTEM_DUMP:   setSystem(); break;
        case MSG_SLOTS:         setSlots(); break;
        case MSG_VERSIONS:      showReceivedTimbres(); break;
        case MSG_SONG_PAD:      handleSongPad (value); break;
        case MSG_SYSTEM_PARAM:  handleSystemParam (value); break;
        case MSG_SYNC_DONE:     handleSyncDone (internal->attempt); break;

        case MSG_MODE:
            // Only the light moves: the page shown stays.
            if (value == 1)
                songButton.setToggleState (true, juce::dontSendNotification);
            else if (value == 0)
                programButton.setToggleState (true, juce::dontSendNotification);
            break;

        case MSG_SEQ_POSITION:  handleSeqPosition(); break;
        case MSG_VERSION_ERROR: handleVersionError (value, internal->attempt); break;
        default: break;
    }
}

//==============================================================================
void MainComponent::handleKeyZone (int zone)
{
    if (! isIndexIn (zone, 8))
        return;

    setProgKeyRangeBar (zone);

    if (currentKeyRangePart == zone)
        setProgKeyZoneDisplays();
}

void MainComponent::handleCommonParam (int parameter)
{
    const auto* p = programParams.bytes();

    switch (parameter)
    {
        case 0: setProgSplitMode(); break;

        case 1: setProgSplitPoint(); break;

        case 2: case 3: case 4: case 5: case 6:
        {
            // The four pedal destinations and the modulation wheel: selector and header label.
            const int k = parameter - 2;
            const int byte = p[PROG_COMMON_BYTE + parameter];
            commonCombos[k].setSelectedItemIndex (byte, juce::dontSendNotification);
            pedalDestLabels[k].setText (parameter < 4 ? PROG_FSDEST_LIST_NAME[byte] : PROG_FCDEST_LIST_NAME[byte],
                                        juce::dontSendNotification);
            break;
        }

        case 7:
            commonCombos[5].setSelectedItemIndex (p[27], juce::dontSendNotification);
            setProgMasterTempo();
            break;

        case 8: setProgMasterTempo(); break;
        default: break; // other parameters, or a message byte 4 that isn't 0
    }
}

void MainComponent::handleReverbParam (int parameter)
{
    const auto* p = programParams.bytes();

    switch (parameter)
    {
        case 0:
        {
            const bool on = p[344] != 0;
            reverbOnOffButton.setToggleState (on, juce::dontSendNotification);
            progTabLeds[10].setToggleState (on, juce::dontSendNotification);
            break;
        }

        case 1: case 2:
            reverbTypeCombo.setSelectedId (p[346] + p[345] * 8 + 1, juce::dontSendNotification);
            break;

        case 3: reverbDisplays[0].setText (TAB_128_TO_10[p[347]], juce::dontSendNotification); break;
        case 4: reverbDisplays[1].setText (TAB_128_TO_10[p[348]], juce::dontSendNotification); break;
        case 7: reverbDisplays[2].setText (TAB_128_TO_10[p[351]], juce::dontSendNotification); break;
        case 5: setProgEffectsEQGain (&reverbDisplays[3], p[349]); break;
        case 6: setProgEffectsEQGain (&reverbDisplays[4], p[350]); break;
        default: break;
    }
}

void MainComponent::handlePanelSelect (int selector)
{
    if (! isIndexIn (selector, 3))
        return;

    // The stored byte stays as received; any value but 0 is the second slot, layer or zone.
    const int which = programParams.bytes()[PROG_PANEL_BYTE + selector] != 0 ? 1 : 0;

    static constexpr int panels[3] { PROG_PANEL_EFFECTS, PROG_PANEL_SOUND_COL, PROG_PANEL_EXTERNAL };
    int* const current[3] { &currentEffectsSlot, &currentSoundColLayer, &currentExternalZone };

    *current[selector] = which;

    if (currentProgPanel == panels[selector])
        progPartTabButtons[which].setToggleState (true, juce::dontSendNotification);

    switch (selector)
    {
        case 0: setProgEffectsType(); break;
        case 1: setProgSoundCol(); break;
        default: setProgExternal(); break;
    }
}

void MainComponent::showProgramReceived (ProgramCame came)
{
    // The Program page now shows another record: a menu or typed entry begun on the
    // one before would land on this one.
    closeOpenEntries ({ &progToolbar, &progSideBar, &progCommonPanel, &progKeyRangePanel, &progEPianoPanel,
                        &progAPianoPanel, &progClaviPanel, &progSoundColPanel, &progExternalPanel, &progSynthPanel,
                        &progEffectsPanel, &progReverbPanel, &timbreToolbar, &timbreSideBar, &timbreRdPanel,
                        &timbreWrPanel, &timbreEgPanel, &timbreAPianoPanel, &timbreClaviPanel, &timbreSoundColPanel,
                        &mixerPanel });
    setProgram (came);
}

void MainComponent::showProgramReported()
{
    showProgramReceived (ProgramCame::received);
}

void MainComponent::showProgramAsked (const Asked::Program& asked, bool answered)
{
    // A live-set pad's program, in the mode that asked: the pads lit by the presses stay.
    liveSetPadAnswered = asked.liveMode.has_value() && *asked.liveMode == currentLiveMode;
    showProgramReceived (answered ? ProgramCame::received : ProgramCame::standingIn);
    liveSetPadAnswered = false;
}

void MainComponent::handleSongDump (int list, int song)
{
    if (! isIndexIn (list, NUM_SONG_LISTS) || ! isIndexIn (song, SONGS_PER_LIST))
        return;

    // The instrument plays this song now, chosen on its own panel: it is shown as it is,
    // on every page, and nothing is sent back (the instrument is already there).
    setSongListRow (list, song);

    const bool otherList = list != currentList;
    currentList = list;
    currentSong = song;
    currentSongPart = 0;
    if (otherList)
        showCurrentList();
    else
        showCurrentSong();
}

void MainComponent::showAnswerSong (int list, int song)
{
    if (! isIndexIn (list, NUM_SONG_LISTS) || ! isIndexIn (song, SONGS_PER_LIST))
        return;

    // A song of an answer that came late: its rows, and its parts if it is the one shown.
    setSongListRow (list, song);
    if (list == currentList && song == currentSong)
        setSong();
}

void MainComponent::showProgramName (int number)
{
    if (! isIndexIn (number, NUM_PROGRAMS))
        return;

    // One name that changed on its own (a transfer's names are shown by the rebuild of the
    // program menus): its entry wherever programs are chosen, the entry shown included.
    const int id = number + 1;
    const auto text = programEntryText (number);
    auto rename = [id, &text] (juce::ComboBox& combo)
    {
        // Asked first: once the item's text differs from the text shown, the selector
        // reads as having nothing selected.
        const bool selected = combo.getSelectedId() == id;
        combo.changeItemText (id, text);
        if (selected)
            combo.setSelectedId (id, juce::dontSendNotification);
    };

    rename (programListCombo);
    for (auto& combo : songPartCombos)
        rename (combo);
    rename (storeProgramLocationCombo);

    // And every pad that shows it.
    if (number / PROGRAMS_PER_BANK == currentBank)
        setLiveProgramPad (&programPads[number % PROGRAMS_PER_BANK], currentBank, number % PROGRAMS_PER_BANK);

    if (isIndexIn (currentList, NUM_SONG_LISTS) && isIndexIn (currentSong, SONGS_PER_LIST))
        for (int part = 0; part < NUM_SONG_PARTS; ++part)
            if (songLists[currentList].songs[currentSong].getProgram (part) == number)
                setLiveProgramPad (&songPartPads[part], number / PROGRAMS_PER_BANK, number % PROGRAMS_PER_BANK);

    if (currentLiveMode == LIVE_MODE_SET_1 || currentLiveMode == LIVE_MODE_SET_2)
        for (int pad = 0; pad < LIVE_SET_PADS; ++pad)
            if (liveSets[currentLiveMode - LIVE_MODE_SET_1].program[pad] == number)
                setLiveSetPad (pad);
}

void MainComponent::showReceivedTimbres()
{
    convertReceivedTimbres();
    fillAPianoModelMenu (timbreModelCombos[3], versionNumbers[2]);
    setTimbreEPianoPanel();
    setTimbreAPianoPanel();
    setTimbreClaviPanel();
}

void MainComponent::handleSongPad (int part)
{
    if (! isIndexIn (part, NUM_SONG_PARTS))
        return;

    // The part plays what the instrument reports: its pad and selector show it.
    currentSongPart = part;
    setSongPart (part);
    refreshSongPart();
}

void MainComponent::showListAnswer (const Asked::List& asked)
{
    const int list = asked.list;
    if (! isIndexIn (list, NUM_SONG_LISTS))
        return;

    // The instrument's names of that list, wherever they show; what the user has
    // chosen meanwhile (another list, a place) stays.
    showListRows (list);

    if (storeSongDialog.isVisible() && storeSongListCombo.getSelectedItemIndex() == list)
    {
        const int place = storeSongLocationCombo.getSelectedItemIndex();
        setSongStoreLocation (list);
        storeSongLocationCombo.setSelectedItemIndex (place, juce::dontSendNotification);
    }
}

void MainComponent::showListRows (int list)
{
    for (int song = 0; song < SONGS_PER_LIST; ++song)
        setSongListRow (list, song);

    // The current song's name among them: a name typed before and never stored gives
    // way; one being typed now goes over it when the user ends it.
    if (list == currentList && isIndexIn (currentSong, SONGS_PER_LIST) && ! songNameLabel.isBeingEdited())
        songNameLabel.setText (getSongName (songLists[list].songs[currentSong]), juce::dontSendNotification);
}

void MainComponent::makeCurrent (const SongPlayed& played)
{
    if (played.ref.isValid())
    {
        currentList = played.ref.list;
        currentSong = played.ref.song;
    }
    if (played.part.has_value() && isIndexIn (*played.part, NUM_SONG_PARTS))
        currentSongPart = *played.part;
}

void MainComponent::takeSongPlayed (const SongPlayed& played)
{
    if (! played.ref.isValid())
        return;

    makeCurrent (played);

    // Its rows too: the songs stored and the parts set since are in them.
    showCurrentList();
}

void MainComponent::showSongListChoice()
{
    // The list of the song played once what was sent is applied, as far as it is known.
    const auto played = pendingRequests.songPlayed ({ currentList, currentSong });
    songListCombo.setSelectedItemIndex (played.has_value() ? played->list : currentList, juce::dontSendNotification);
}

void MainComponent::showCurrentList()
{
    if (! isIndexIn (currentList, NUM_SONG_LISTS))
        return;

    initSongListItems (&songListBox, songLists[currentList].songs);
    showCurrentSong();
}

void MainComponent::showCurrentSong()
{
    if (! isIndexIn (currentList, NUM_SONG_LISTS))
        return;

    closeOpenEntries ({ &songListCombo, &songPartCombos[0], &songPartCombos[1], &songPartCombos[2],
                        &songPartCombos[3], &songNameLabel });

    showSongListChoice();
    selectSong (&songListBox, currentSong);
    setSong();
    refreshSongPart();
}

void MainComponent::closeOpenEntries (std::initializer_list<juce::Component*> roots)
{
    std::function<void (juce::Component&)> close = [&close] (juce::Component& component)
    {
        if (auto* combo = dynamic_cast<juce::ComboBox*> (&component); combo != nullptr && combo->isPopupActive())
            combo->hidePopup();
        else if (auto* label = dynamic_cast<juce::Label*> (&component); label != nullptr && label->isBeingEdited())
            label->hideEditor (true); // discarded: the text typed was for the record shown before

        for (auto* child : component.getChildren())
            close (*child);
    };

    for (auto* root : roots)
        if (root != nullptr)
            close (*root);
}

void MainComponent::refreshSongPart()
{
    if (! isIndexIn (currentSongPart, NUM_SONG_PARTS))
        return;

    songPartTabButtons[currentSongPart].setToggleState (true, juce::dontSendNotification);
    for (int k = 0; k < NUM_SONG_PARTS; ++k)
        selectLiveProgramPad (&songPartPads[k], k == currentSongPart);
}

//==============================================================================
namespace
{
/** What a received system parameter refreshes beside its own special cases. */
struct SystemRefresh
{
    int combo;                    // sysCombos index, -1 none
    void (MainComponent::*first)();
    void (MainComponent::*second)();
};
} // namespace

void MainComponent::handleSystemParam (int wire)
{
    if (! isIndexIn (wire, SYS_PAR_ENTRIES))
        return;

    using M = MainComponent;
    static const SystemRefresh table[] {
        { -1, &M::setSysTranspose, nullptr },         // 0
        { -1, nullptr, nullptr },                     // 1 fine tuning (below)
        { 0, &M::setSysFixedVelocity, nullptr },      // 2
        { -1, &M::setSysFixedVelocity, nullptr },     // 3
        { 1, &M::setSysEqLowQ, &M::setSysEqHighQ },   // 4
        { -1, &M::setSysEqLowFreq, nullptr },         // 5
        { -1, &M::setSysEqLowQ, nullptr },            // 6
        { -1, &M::setSysEqMidFreq, nullptr },         // 7
        { 3, nullptr, nullptr },                      // 8
        { -1, &M::setSysEqHighFreq, nullptr },        // 9
        { -1, &M::setSysEqHighQ, nullptr },           // 10
        { 5, nullptr, nullptr },                      // 11
        { -1, nullptr, nullptr },                     // 12 global channel (below)
        { 6, nullptr, nullptr },                      // 13
        { -1, nullptr, nullptr },                     // 14 alternative keyboard channel (below)
        { 7, nullptr, nullptr },                      // 15
        { 8, nullptr, nullptr },                      // 16
        { 9, nullptr, nullptr },                      // 17
        { 10, nullptr, nullptr },                     // 18
        { 11, nullptr, nullptr },                     // 19 sustain type (below)
        { -1, &M::setSysSustainPolarity, nullptr },   // 20
        { 15, nullptr, nullptr },                     // 21 FS1 polarity
        { 15, nullptr, nullptr },                     // 22 the same byte as 21
        { 16, nullptr, nullptr },                     // 23
        { 17, nullptr, nullptr },                     // 24
        { -1, nullptr, nullptr },                     // 25
        { 18, nullptr, nullptr },                     // 26
        { -1, nullptr, nullptr },                     // 27
        { 14, nullptr, nullptr },                     // 28
        { 13, nullptr, nullptr },                     // 29
        // 30-37: shown by the next whole system refresh
    };

    if (! isIndexIn (wire, (int) std::size (table)))
        return;

    const int byte = systemParams.bytes()[SYS_PAR_TO_VAR[wire]];
    const auto& row = table[wire];

    if (row.combo >= 0)
        sysCombos[row.combo].setSelectedItemIndex (byte, juce::dontSendNotification);

    switch (wire)
    {
        case 1:
            sysDisplays[1].setText (SYS_FINETUNING_NAME[byte - 14], juce::dontSendNotification);
            break;

        case 12:
            sysDisplays[6].setText (byte == 0 ? juce::String ("OFF") : juce::String (byte), juce::dontSendNotification);
            break;

        case 14:
            sysDisplays[7].setText (SYS_ALTKEYBCH_LIST_NAME[byte], juce::dontSendNotification);
            pedalDestLabels[5].setText (SYS_ALTKEYBCH_LIST_NAME[byte], juce::dontSendNotification);
            break;

        case 19:
        {
            // The sustain type decides which polarity names the polarity selector offers.
            auto& polarity = sysCombos[12];
            polarity.clear (juce::dontSendNotification);
            if (byte == 0)
                polarity.addItemList (SYS_HD_PEDPOLARITY_LIST_NAME.get(), 1);
            else if (byte == 1)
                polarity.addItemList (SYS_SW_PEDPOLARITY_LIST_NAME.get(), 1);
            setSysSustainPolarity();
            break;
        }

        default:
            break;
    }

    if (row.first != nullptr)
        (this->*row.first)();
    if (row.second != nullptr)
        (this->*row.second)();
}

void MainComponent::handleSeqPosition()
{
    if (currentPage != PAGE_PROGRAM || currentProgPanel != PROG_PANEL_SYNTH)
        return;

    for (int row = 0; row < SEQ_ROWS; ++row)
    {
        if (isIndexIn (seqStepShown[row], SEQ_STEPS))
            seqCells[row * SEQ_STEPS + seqStepShown[row]].setColour (juce::Label::backgroundColourId,
                                                                      juce::Colour (0x00000000));

        const int playing = seqStepPlaying[row];
        if (isIndexIn (playing, SEQ_STEPS))
        {
            seqCells[row * SEQ_STEPS + playing].setColour (juce::Label::backgroundColourId, juce::Colour (0xFFBA6E23));
            seqStepShown[row] = (juce::uint8) playing;
        }
    }
}

//==============================================================================
// The end of the initial transfer: every page from the records received.

void MainComponent::noteReceivedSysex (const juce::uint8* data, int size, const LinkOutcome& outcome)
{
    // A timbre dump is new raw data: it is converted once, when the answer it is part of is
    // shown, or at once as a report.
    if (outcome.accepted && size > 5 && data[3] == CMD_TIMBRE_DUMP)
        if (const int index = timbreRecordIndex (data[4], data[5]); index >= 0)
            timbreReceived[index] = true;
}

void MainComponent::convertReceivedTimbres()
{
    for (int t = 0; t < NUM_TIMBRES; ++t)
    {
        if (timbreReceived[t])
        {
            Connection::convertReceivedTimbre (timbreParams[t], t);
            timbreReceived[t] = false;
        }
    }
}

TIMBRE_PARAMS& MainComponent::timbreToEdit (int index)
{
    // A timbre received in a transfer still on its way holds the instrument's 0-127
    // values, and an edit works in steps: it is converted first, once, as the end of
    // the transfer would have.
    if (timbreReceived[index])
    {
        Connection::convertReceivedTimbre (timbreParams[index], index);
        timbreReceived[index] = false;
    }

    return timbreParams[index];
}

void MainComponent::handleSyncDone (int attempt)
{
    endTransfer (attempt, { { ackListIndex, receivedSong }, receivedSongPart });
}

void MainComponent::endTransfer (int attempt, const SongPlayed& played)
{
    // Only the end of the current attempt's own transfer connects; any other
    // acknowledgement shows the records received but leaves the link alone.
    const bool endsOwnTransfer = connection.owns (attempt)
                                 && (connection.state == ConnectionState::transfer
                                     || connection.state == ConnectionState::cancelled);

    // The song the instrument plays once the transfer and what was sent while it came
    // are in, as the receiver found them when the acknowledgement arrived.
    makeCurrent (played);

    showRecords();

    if (currentLiveMode == LIVE_MODE_SET_1 || currentLiveMode == LIVE_MODE_SET_2)
    {
        if (isIndexIn (selectedLiveSetPad, LIVE_SET_PADS))
            selectLiveProgramPad (&liveSetPads[selectedLiveSetPad], false);

        selectedLiveSetPad = -1;
        mixerButton.setEnabled (false);
    }

    if (! endsOwnTransfer)
        return;

    setConnected (true);

    // The attempt's own searching box, if still open; its callback runs later with 0.
    // A box opened by anything else stays for the user to answer.
    messageBoxHost.close (connection.searchingBox);
    connection.searchingBox = 0;
}

void MainComponent::showRecords()
{
    // Every page from the records: what a transfer brought, whole or in part. Its names
    // go wherever names show, an open STORE PROGRAM's locations among them; the pads take
    // theirs below.
    initProgramNames();

    if (isIndexIn (currentList, NUM_SONG_LISTS))
    {
        songListCombo.setSelectedItemIndex (currentList, juce::dontSendNotification);
        initSongListItems (&songListBox, songLists[currentList].songs);
        selectSong (&songListBox, currentSong);
        setSong();
        refreshSongPart();
    }

    // EDIT LIST's source is one of the instrument's lists too.
    if (const int source = sourceListCombo.getSelectedItemIndex(); isIndexIn (source, NUM_SONG_LISTS))
        initSongListItems (&sourceListBox, songLists[source].songs);

    // The program the instrument held when the transfer was asked, or the editor's.
    setProgram (ProgramCame::standingIn);

    convertReceivedTimbres();
    fillAPianoModelMenu (timbreModelCombos[3], versionNumbers[2]);
    setTimbreEPianoPanel();
    setTimbreAPianoPanel();
    setTimbreClaviPanel();

    setSystem();
    setSlots();

    if (currentLiveMode == LIVE_MODE_SET_1 || currentLiveMode == LIVE_MODE_SET_2)
    {
        for (int k = 0; k < LIVE_SET_PADS; ++k)
        {
            liveSetPads[k].setVisible (true);
            setLiveSetPad (k);
        }
    }
}

void MainComponent::handleVersionError (int reason, int attempt)
{
    // A refusal of an attempt that has ended, or has already asked for everything,
    // touches neither the link nor a box.
    if (! connection.owns (attempt) || ! connection.mayBeRefused())
        return;

    // Refused while its searching box still shows; without one there is nothing to wait for.
    const bool boxOpen = connection.searchingBox != 0 && connection.searchingBox == messageBoxHost.getOpenBoxId();
    connection.state = boxOpen ? ConnectionState::refused : ConnectionState::idle;
    closePorts();

    const auto text = Connection::refusalText (reason);
    if (text.isEmpty())
        return;

    // The searching box keeps its title and Cancel; no new box opens.
    messageBoxHost.setMessage (connection.searchingBox, text);
}
