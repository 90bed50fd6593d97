// Selections: combo boxes, sliders and knobs, song lists with drag and drop,
// key-range bars and mixer labels. Each handler finds its control among those
// of the page shown, stores the choice in the editor's copy, redraws what shows
// it and, while the output is open, tells the instrument at once. The Program
// page's selectors and knobs are in MainComponentSelectionEditsProgram.cpp.
#include "MainComponent/MainComponent.h"

#include "Const/ParamMaps.h"
#include "Const/TextLists.h"
#include "MainComponent/ControlIndex.h"

namespace
{
/** The first row number of a drag description ("5,6,7"), or -1 when it names none. */
int firstDraggedRow (const juce::var& description)
{
    const auto first = description.toString().upToFirstOccurrenceOf (",", false, false).trim();

    if (first.isEmpty() || ! first.containsOnly ("0123456789") || first.length() > 2)
        return -1;

    return first.getIntValue();
}
} // namespace

//==============================================================================
void MainComponent::comboBoxChanged (juce::ComboBox* combo)
{
    // A selector left without a choice (emptied, or given a value it has no item
    // for) names nothing: nothing is stored, sent or asked for.
    if (combo == nullptr || combo->getSelectedId() == 0)
        return;

    switch (currentPage)
    {
        case PAGE_LIVE:
            if (combo == &songListCombo)
                songListChosen();
            break;

        case PAGE_SONG:
        {
            if (combo == &songListCombo)
            {
                songListChosen();
                break;
            }

            const int part = indexOfControl (songPartCombos, combo);
            if (part >= 0)
                songPartProgramChosen (part);
            else if (combo == &storeSongListCombo)
                storeSongListChosen();
            else if (combo == &sourceListCombo)
                sourceListChosen();
            break;
        }

        case PAGE_PROGRAM: programComboChanged (combo); break;
        case PAGE_TIMBRE:  timbreComboChanged (combo); break;
        case PAGE_SYSTEM:  systemComboChanged (combo); break;
        default: break;
    }
}

//==============================================================================
// Live and Song pages

void MainComponent::songListChosen()
{
    const int list = songListCombo.getSelectedItemIndex();
    if (! juce::isPositiveAndBelow (list, NUM_SONG_LISTS))
        return;

    // The page goes on showing the list and song the instrument plays until it
    // acknowledges: what it reports meanwhile belongs to those. With no instrument
    // the list is taken at once.
    selectList (list, 0, {});
}

void MainComponent::songPartProgramChosen (int songPart)
{
    const int program = songPartCombos[songPart].getSelectedItemIndex();
    if (! juce::isPositiveAndBelow (program, 256))
        return;

    currentSongPart = songPart;
    setLiveProgramPad (&songPartPads[songPart], program >> 4, program & 15);
    songPartTabButtons[songPart].setToggleState (true, juce::dontSendNotification);

    for (int k = 0; k < NUM_SONG_PARTS; ++k)
        selectLiveProgramPad (&songPartPads[k], k == songPart);

    sendSongPad (songPart, program);
}

//==============================================================================
// Timbre page

void MainComponent::timbreComboChanged (juce::ComboBox* combo)
{
    const int id = combo->getSelectedId();
    const int v = id - 1;
    auto* program = programParams.bytes();

    // The program's timbre of each piano: E.Piano and A.Piano 0-7, Clavi 0-1.
    const int ep = program[PROG_EP_BYTE], ap = program[PROG_AP_BYTE], cl = program[PROG_CL_BYTE];

    // The model selector of a timbre the program does not name stores nothing.
    auto setModel = [this] (int table, int timbre, int model)
    {
        const int index = timbreRecordIndex (table, timbre);
        if (index < 0)
            return false;

        timbreParams[index].model = (juce::uint8) model;
        Sysex::send (midiOutput.get(), Sysex::timbreParameter (table, timbre, 0, model));
        return true;
    };

    auto setTimbre = [this, program, v] (int byte, int part)
    {
        program[byte] = (juce::uint8) v;
        setProgTimbre (part);
        Sysex::send (midiOutput.get(), Sysex::partParameter (part, 0, v));
    };

    if (combo == &timbreListCombos[0])
        setTimbre (PROG_EP_BYTE, PART_EP);
    else if (combo == &timbreModelCombos[0])
        setModel (TIMBRE_TABLE_EP, ep, v);
    else if (combo == &timbreModelCombos[1])
        setModel (TIMBRE_TABLE_EP, ep, id + 4);  // models 5 and 6
    else if (combo == &timbreModelCombos[2])
        setModel (TIMBRE_TABLE_EP, ep, id + 6);  // model 7
    else if (combo == &timbreListCombos[1])
        setTimbre (PROG_AP_BYTE, PART_AP);
    else if (combo == &timbreModelCombos[3])
    {
        const int index = timbreRecordIndex (TIMBRE_TABLE_AP, ap);
        if (index < 0)
            return;

        timbreParams[index].model = (juce::uint8) v;
        setTimbreAPianoPanel();
        timbreListCombos[1].setVisible (true);
        timbreAPianoPanel.setVisible (true);
        Sysex::send (midiOutput.get(), Sysex::timbreParameter (TIMBRE_TABLE_AP, ap, 0, v));
    }
    else if (combo == &timbreListCombos[2])
        setTimbre (PROG_CL_BYTE, PART_CL);
    else if (combo == &timbreModelCombos[4])
        setModel (TIMBRE_TABLE_CL, cl, v);
}

//==============================================================================
// System page

void MainComponent::systemComboChanged (juce::ComboBox* combo)
{
    const int entry = indexOfControl (sysCombos, combo);
    if (entry < 0)
        return;

    if (entry == 11)
    {
        sustainTypeChosen();
        return;
    }

    // Per selector: system byte and wire parameter.
    static constexpr struct { int byte, wire; } rows[19] {
        { 2, 2 },   { 4, 4 },   { 6, 6 },   { 8, 8 },   { 10, 10 }, { 11, 11 }, { 12, 13 },
        { 14, 15 }, { 15, 16 }, { 16, 17 }, { 17, 18 }, { 18, 19 }, { 19, 20 }, { 38, 29 },
        { 37, 28 }, { 20, 22 }, { 21, 23 }, { 22, 24 }, { 25, 26 },
    };

    const int position = combo->getSelectedItemIndex();
    if (position < 0)
        return;

    systemParams.bytes()[rows[entry].byte] = (juce::uint8) position;

    if (entry == 0)
    {
        setSysFixedVelocity();
    }
    else if (entry == 1)
    {
        setSysEqLowQ();
        setSysEqHighQ();
    }

    Sysex::send (midiOutput.get(), Sysex::systemParameter (rows[entry].wire, combo->getSelectedId() - 1));
}

void MainComponent::sustainTypeChosen()
{
    auto& typeCombo = sysCombos[11];
    auto& polarityCombo = sysCombos[12];
    const int type = typeCombo.getSelectedItemIndex();
    if (type < 0)
        return;

    systemParams.sustainType = (juce::uint8) type;
    typeCombo.setSelectedItemIndex (type, juce::dontSendNotification);

    // The polarity choices depend on the kind of pedal; an unknown kind offers none.
    polarityCombo.clear (juce::dontSendNotification);
    if (type == 0)
        polarityCombo.addItemList (SYS_HD_PEDPOLARITY_LIST_NAME, 1);
    else if (type == 1)
        polarityCombo.addItemList (SYS_SW_PEDPOLARITY_LIST_NAME, 1);

    setSysSustainPolarity();

    Sysex::send (midiOutput.get(), Sysex::systemParameter (19, typeCombo.getSelectedId() - 1));
}

//==============================================================================
// Sliders and knobs

void MainComponent::sliderValueChanged (juce::Slider* slider)
{
    if (currentPage == PAGE_LIVE)
        mixerFaderMoved (slider);
    else if (currentPage == PAGE_PROGRAM)
        programSliderMoved (slider);
}

void MainComponent::mixerFaderMoved (juce::Slider* slider)
{
    if (const auto* strip = mixerStrip (indexOfControl (mixerVolumeSliders, slider)))
        volumeEdited (strip->volumeByte, strip->part, strip->volumeParameter, slider->getValue());
}

void MainComponent::volumeEdited (int recordByte, int part, int parameter, double value)
{
    const int volume = ((int) value) & 0xFF;
    programParams.bytes()[recordByte] = (juce::uint8) volume;

    // The panel slider and the mixer fader show the same byte.
    setProgVolume (part);

    Sysex::send (midiOutput.get(), Sysex::partParameter (part, parameter, volume));
}

//==============================================================================
// Song lists

void MainComponent::listBoxChanged (CustomListBox* box)
{
    if (box != &songListBox)
        return;

    // No row selected names no song.
    const auto rows = box->getSelectedRows();
    if (rows.isEmpty() || ! juce::isPositiveAndBelow (rows[0], SONGS_PER_LIST))
        return;

    // The row names a song of the list the box shows, whatever list is being asked for;
    // a list selection still on its way no longer decides the song played (the request
    // queue notes that as the song select goes out).
    currentSong = rows[0];
    currentSongPart = 0;
    setSong();

    Sysex::send (midiOutput.get(), Sysex::songSelect (currentList, currentSong));

    showSongListChoice();

    songPartTabButtons[0].setToggleState (true, juce::dontSendNotification);
    for (int k = 0; k < NUM_SONG_PARTS; ++k)
        selectLiveProgramPad (&songPartPads[k], k == 0);
}

void MainComponent::listBoxItemDropped (CustomListBox* box, int row, juce::DragAndDropTarget::SourceDetails details)
{
    if (box != &editListBox)
        return;

    // Only the first dragged song is copied, from the list the source box shows (its
    // selector's); a drop that names no row of either list writes nothing.
    const int list = sourceListCombo.getSelectedItemIndex();
    const int song = firstDraggedRow (details.description);

    if (! juce::isPositiveAndBelow (row, SONGS_PER_LIST) || ! juce::isPositiveAndBelow (list, NUM_SONG_LISTS)
        || ! juce::isPositiveAndBelow (song, SONGS_PER_LIST))
        return;

    editList.songs[row] = songLists[list].songs[song];

    // The edited list reaches the instrument only when it is stored.
    initSongListItems (&editListBox, editList.songs);
}

void MainComponent::listBoxItemClicked (CustomListBox*, int, const juce::MouseEvent&)
{
    // A click is already a selection change, handled by listBoxChanged.
}

//==============================================================================
// Key-range bars

void MainComponent::keyRangeClicked (KeyRange* bar)
{
    if (bar == nullptr)
        return;

    // Each bar carries its part number as its name.
    const int part = bar->getName().getIntValue();
    if (! juce::isPositiveAndBelow (part, NUM_PARTS) || indexOfControl (keyRangeBars, bar) < 0)
        return;

    selectedKeyRange->setSelected (false);
    bar->setSelected (true);
    selectedKeyRange = bar;
    currentKeyRangePart = part;

    // The edit panel and the bar's section and key displays.
    setProgSplitMode();
}

//==============================================================================
// Mixer labels

void MainComponent::labelDoubleClicked (ButtonLabel* label, const juce::MouseEvent&)
{
    // Each switch runs its click handler before the next one is made; a tab
    // already on is left alone, so its handler does not run again.
    auto switchOn = [] (juce::Button& button)
    {
        if (! button.getToggleState())
            button.setToggleState (true, juce::sendNotificationSync);
    };

    // The instrument's mode can light the tab while another page shows: it is shown then too.
    if (programButton.getToggleState() && currentPage != PAGE_PROGRAM)
        pageTabClicked (programButton);
    switchOn (programButton);

    // Per strip: the Program side tab and, for the twin panels, the part tab.
    static constexpr struct { int sideTab, partTab; } targets[8] {
        { PROG_PANEL_EPIANO, -1 },    { PROG_PANEL_APIANO, -1 },   { PROG_PANEL_CLAVI, -1 },
        { PROG_PANEL_SOUND_COL, 0 },  { PROG_PANEL_SOUND_COL, 1 }, { PROG_PANEL_EXTERNAL, 0 },
        { PROG_PANEL_EXTERNAL, 1 },   { PROG_PANEL_SYNTH, -1 },
    };

    const int strip = indexOfControl (mixerTimbreLabels, label);
    if (strip < 0)
        return;

    switchOn (progTabButtons[targets[strip].sideTab]);

    if (targets[strip].partTab >= 0)
        switchOn (progPartTabButtons[targets[strip].partTab]);
}
