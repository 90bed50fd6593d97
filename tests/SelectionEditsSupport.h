#pragma once

#include "EditorTestSupport.h"
#include "WidgetTest.h"

#include <vector>

struct SelectionEditsTag;

/** Access to the editor for the selection tests. */
template <>
struct EditorProbe<SelectionEditsTag>
{
    explicit EditorProbe (MainComponent& e) : ed (e) {}

    MainComponent& ed;

#define CORVANE_PROBE(name) auto& name() { return ed.name; }
    // pages and tabs
    CORVANE_PROBE (liveButton) CORVANE_PROBE (songButton) CORVANE_PROBE (programButton)
    CORVANE_PROBE (timbreButton) CORVANE_PROBE (systemButton) CORVANE_PROBE (progTabButtons)
    CORVANE_PROBE (progPartTabButtons) CORVANE_PROBE (liveModeTabs)
    // Program page
    CORVANE_PROBE (programListCombo) CORVANE_PROBE (commonCombos) CORVANE_PROBE (pedalDestLabels)
    CORVANE_PROBE (partTimbreCombos) CORVANE_PROBE (partOutputCombos) CORVANE_PROBE (partVolumeSliders)
    CORVANE_PROBE (partVolumeDisplays) CORVANE_PROBE (epAmpModelCombo) CORVANE_PROBE (scDisplays)
    CORVANE_PROBE (extControllerCombos) CORVANE_PROBE (synthCombos) CORVANE_PROBE (synthAssignCombos)
    CORVANE_PROBE (synthKnobs) CORVANE_PROBE (seqDestCombos) CORVANE_PROBE (efxTypeCombo)
    CORVANE_PROBE (efxOutputCombo) CORVANE_PROBE (efxConfigCombo) CORVANE_PROBE (efxPresetCombos)
    CORVANE_PROBE (efxSubTypeCombos) CORVANE_PROBE (efxTremoloWaveCover) CORVANE_PROBE (reverbTypeCombo)
    CORVANE_PROBE (progEPianoPanel) CORVANE_PROBE (progSoundColPanel) CORVANE_PROBE (progExternalPanel)
    CORVANE_PROBE (progSynthPanel) CORVANE_PROBE (keyRangeBars) CORVANE_PROBE (keyRangeZonePanel)
    CORVANE_PROBE (keyRangeSplitPanel) CORVANE_PROBE (splitSectionLabel) CORVANE_PROBE (zoneLowLabel)
    CORVANE_PROBE (zoneHighLabel) CORVANE_PROBE (ampEnvPath) CORVANE_PROBE (modEnvPath)
    CORVANE_PROBE (masterTempoLabel) CORVANE_PROBE (currentEffectsView)
    // Song page, List panel, Live page
    CORVANE_PROBE (songListCombo) CORVANE_PROBE (songPartCombos) CORVANE_PROBE (songPartTabButtons)
    CORVANE_PROBE (songListBox) CORVANE_PROBE (storeSongListCombo) CORVANE_PROBE (sourceListCombo)
    CORVANE_PROBE (sourceListBox) CORVANE_PROBE (editListBox) CORVANE_PROBE (songPartPads)
    CORVANE_PROBE (programPads) CORVANE_PROBE (bankPads) CORVANE_PROBE (mixerVolumeSliders)
    CORVANE_PROBE (mixerValueLabels) CORVANE_PROBE (mixerOutputLabels) CORVANE_PROBE (mixerTimbreLabels)
    CORVANE_PROBE (songNameLabel) CORVANE_PROBE (songNumberLabel)
    // Timbre and System pages
    CORVANE_PROBE (timbreListCombos) CORVANE_PROBE (timbreModelCombos) CORVANE_PROBE (timbreAPianoPanel)
    CORVANE_PROBE (sysCombos)
    // state and records
    CORVANE_PROBE (midiOutput) CORVANE_PROBE (currentPage) CORVANE_PROBE (currentProgPanel)
    CORVANE_PROBE (currentList) CORVANE_PROBE (currentSong) CORVANE_PROBE (currentSongPart)
    CORVANE_PROBE (pendingRequests) CORVANE_PROBE (currentSoundColLayer) CORVANE_PROBE (currentExternalZone)
    CORVANE_PROBE (currentEffectsSlot) CORVANE_PROBE (currentKeyRangePart) CORVANE_PROBE (selectedKeyRange)
    CORVANE_PROBE (currentBank) CORVANE_PROBE (currentProgram) CORVANE_PROBE (selectedProgramPad)
    CORVANE_PROBE (programParams) CORVANE_PROBE (timbreParams) CORVANE_PROBE (systemParams)
    CORVANE_PROBE (sequenceParams) CORVANE_PROBE (songLists) CORVANE_PROBE (editList)
#undef CORVANE_PROBE

    /** Opens the ports at this index of the seam on the editor, as a successful CONNECT
        leaves them; the keep-alive timer is left off so that only the edits reach the
        instrument while a test runs. */
    CORVANE_PROBE_OPEN_PORTS_QUIETLY

    void listBoxItemDropped (CustomListBox& box, int row, const juce::String& description)
    {
        static_cast<CustomListBox::Listener&> (ed).listBoxItemDropped (
            &box, row, juce::DragAndDropTarget::SourceDetails (description, &ed.sourceListBox, { 10, 10 }));
    }

    static void selectSong (CustomListBox* box, int row) { MainComponent::selectSong (box, row); }
    void selectLiveProgModeBank (int bank) { ed.selectLiveProgModeBank (bank); }
};

namespace SelectionEdits
{
using SelProbe = EditorProbe<SelectionEditsTag>;
using EditorTest::isLit;
using Bytes = std::vector<int>;

/** A 9-byte parameter message: F0 31 1C, the command, four data bytes, F7. */
inline Bytes message (int command, int d4, int d5, int d6, int d7)
{
    return { 0xF0, 0x31, 0x1C, command, d4, d5, d6, d7, 0xF7 };
}

inline Bytes bytesOf (const juce::MidiMessage& m)
{
    return Bytes (m.getRawData(), m.getRawData() + m.getRawDataSize());
}

/** One record byte and the value it must hold. */
struct ByteValue
{
    int offset, value;
};

/** An editor on a quiet simulated instrument: what the editor sends is recorded,
    nothing is answered unless a test asks for it. */
class EditorOnInstrument : public ::testing::Test
{
protected:
    void SetUp() override
    {
        h.instrument.silent = true;
        h.create();
    }

    SelProbe probe() { return SelProbe (*h.editor); }

    /** Ports open and the record of sent messages cleared. */
    void connect()
    {
        probe().openPortsQuietly (h.instrument, 1);
        h.instrument.clearReceived();
    }

    std::vector<Bytes> sent() const
    {
        std::vector<Bytes> result;
        for (auto& m : h.instrument.getReceived())
            result.push_back (bytesOf (m));
        return result;
    }

    /** Shows a page through its header tab, as a click does. */
    void showPage (juce::Button& tab)
    {
        tab.setToggleState (true, juce::sendNotificationSync);
    }

    /** The Program page with one sub-panel, through the tabs. */
    void showProgramPanel (int panel)
    {
        auto p = probe();
        showPage (p.programButton());
        p.progTabButtons()[panel].setToggleState (true, juce::sendNotificationSync);
    }

    /** Picks an item as the user does: the listener runs at once. The selector is
        cleared quietly first, so that the pick is a change whatever it showed. */
    static void pick (juce::ComboBox& combo, int id)
    {
        combo.setSelectedId (0, juce::dontSendNotification);
        if (combo.indexOfItemId (id) < 0)
            ADD_FAILURE() << "no item with id " << id;
        combo.setSelectedId (id, juce::sendNotificationSync);
    }

    /** Leaves a selector without a choice, telling its listener. */
    static void unselect (juce::ComboBox& combo)
    {
        combo.setSelectedItemIndex (0, juce::dontSendNotification);
        combo.setSelectedId (0, juce::sendNotificationSync);
    }

    /** Moves a slider or knob as a drag does; it starts elsewhere, so the move is a change. */
    static void move (juce::Slider& slider, double value)
    {
        const auto other = value > slider.getMinimum() ? slider.getMinimum() : slider.getMaximum();
        slider.setValue (other, juce::dontSendNotification);
        slider.setValue (value, juce::sendNotificationSync);
    }

    /** Fills a song list box with 40 rows for the tests that need rows to click. */
    static void fillRows (CustomListBox& box)
    {
        box.clearItems();
        for (int s = 0; s < SONGS_PER_LIST; ++s)
            box.addItem ("SNG" + juce::String (s + 1).paddedLeft ('0', 2), "Song " + juce::String (s + 1));
        box.updateContent();
    }

    /** Gives a program selector the menu the program names build: 16 bank
        sub-menus of 16 programs, item id = program number + 1. */
    static void fillProgramMenu (juce::ComboBox& combo)
    {
        combo.clear (juce::dontSendNotification);
        for (int bank = 0; bank < 16; ++bank)
        {
            juce::PopupMenu sub;
            for (int program = 0; program < 16; ++program)
                sub.addItem (bank * 16 + program + 1, "P" + juce::String (bank * 16 + program));
            combo.getRootMenu()->addSubMenu ("Bank " + juce::String (bank), sub);
        }
    }

    EditorTest::EditorHarness h;
};
} // namespace SelectionEdits
