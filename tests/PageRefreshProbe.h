/*
 * A test builds the fixture, calls one of the editor's refresh methods through the probe, and then
 * reads the widgets and records through the same probe. The probe is a specialization of
 * EditorProbe picked by a tag type, and holds nothing but a reference to the editor. The two
 * counting listeners attach to a list box or combo for as long as they live, so a test can tell
 * how many changes a refresh reported. The fixture can also tell whether anything was sent to the
 * simulated instrument.
 */
#pragma once

// Access to the Live, Song, System and Timbre refreshes for their tests.
#include "EditorTestSupport.h"
#include "WidgetTest.h"

// Declared and not defined, as it serves only as a template argument that keeps this probe apart
// from the other specializations of EditorProbe.
struct PageRefreshTag;

template <>
struct EditorProbe<PageRefreshTag>
{
    explicit EditorProbe (MainComponent& e) : ed (e) {}

    // Not owned: a probe must not be used after the editor is gone.
    MainComponent& ed;

// Each use makes an accessor that returns a reference to the member of the same name. Tests can
// therefore write through it as well as read, and an array member keeps its size.
#define REFRESH_PROBE(name) auto& name() { return ed.name; }
    // Live
    REFRESH_PROBE (songPartPads) REFRESH_PROBE (programPads) REFRESH_PROBE (bankPads) REFRESH_PROBE (liveSetPads)
    REFRESH_PROBE (liveModeTabs) REFRESH_PROBE (liveSets) REFRESH_PROBE (currentLiveMode) REFRESH_PROBE (currentBank)
    REFRESH_PROBE (currentProgram) REFRESH_PROBE (selectedProgramPad) REFRESH_PROBE (selectedLiveSetPad)
    REFRESH_PROBE (programNames)
    // Song
    REFRESH_PROBE (songListBox) REFRESH_PROBE (editListBox) REFRESH_PROBE (songLists) REFRESH_PROBE (editList)
    REFRESH_PROBE (currentList) REFRESH_PROBE (currentSong) REFRESH_PROBE (songNumberLabel)
    REFRESH_PROBE (songNameLabel) REFRESH_PROBE (songPartCombos) REFRESH_PROBE (songListCombo)
    REFRESH_PROBE (storeSongLocationCombo) REFRESH_PROBE (programListCombo) REFRESH_PROBE (sourceListBox)
    REFRESH_PROBE (sourceListCombo) REFRESH_PROBE (listPanel) REFRESH_PROBE (songButton) REFRESH_PROBE (liveButton)
    REFRESH_PROBE (editListButton) REFRESH_PROBE (songPanel) REFRESH_PROBE (livePanel)
    // System
    REFRESH_PROBE (systemParams) REFRESH_PROBE (sysDisplays) REFRESH_PROBE (sysCombos)
    REFRESH_PROBE (sysMinusButtons) REFRESH_PROBE (sysPlusButtons) REFRESH_PROBE (pedalDestLabels)
    // Timbre
    REFRESH_PROBE (programParams) REFRESH_PROBE (timbreParams) REFRESH_PROBE (currentPage)
    REFRESH_PROBE (currentTimbrePanel) REFRESH_PROBE (timbreButton) REFRESH_PROBE (timbreTabButtons)
    REFRESH_PROBE (timbreListCombos) REFRESH_PROBE (timbreModelCombos) REFRESH_PROBE (timbreRdPanel)
    REFRESH_PROBE (timbreWrPanel) REFRESH_PROBE (timbreEgPanel) REFRESH_PROBE (timbreLayerCover)
    REFRESH_PROBE (timbreRdDisplays) REFRESH_PROBE (timbreWrDisplays) REFRESH_PROBE (timbreEgDisplays)
    REFRESH_PROBE (timbreAPianoDisplays) REFRESH_PROBE (timbreClaviDisplays)
#undef REFRESH_PROBE

    void setLiveProgramPad (Pad& pad, int bank, int program) { ed.setLiveProgramPad (&pad, bank, program); }
    // Static like the editor's own function, so it needs no probe object; the wrappers take
    // references and pass pointers on.
    static void selectLiveProgramPad (Pad& pad, bool selected) { MainComponent::selectLiveProgramPad (&pad, selected); }
    void selectLiveProgModeBank (int bank) { ed.selectLiveProgModeBank (bank); }
    void setLiveSetPad (int index) { ed.setLiveSetPad (index); }
    void showLivePanel (bool show) { ed.showLivePanel (show); }

    void initSongListItems (CustomListBox& box, SONG_PARAMS_0* songs) { ed.initSongListItems (&box, songs); }
    void setSong() { ed.setSong(); }
    void setSongStoreLocation (int list) { ed.setSongStoreLocation (list); }
    void initProgramNames() { ed.initProgramNames(); }
    static void selectSong (CustomListBox& box, int row) { MainComponent::selectSong (&box, row); }

    void setSystem() { ed.setSystem(); }

    CORVANE_PROBE_OPEN_PORTS_QUIETLY

    static void setTimbreParameter (juce::Label& label, int step) { MainComponent::setTimbreParameter (&label, step); }
    void setTimbreEPianoPanel() { ed.setTimbreEPianoPanel(); }
    void setTimbreAPianoPanel() { ed.setTimbreAPianoPanel(); }
    void setTimbreClaviPanel() { ed.setTimbreClaviPanel(); }
    void showTimbrePanel (bool show) { ed.showTimbrePanel (show); }
};

namespace PageRefresh
{
using RefreshProbe = EditorProbe<PageRefreshTag>;

/** An editor built on a simulated instrument, for the refresh tests. */
class EditorFixture : public ::testing::Test
{
protected:
    // The editor is built here and not in a constructor, so a test must not call probe() before
    // SetUp() has run.
    void SetUp() override { harness.create(); }

    // Returned by value and made anew on each call, which costs nothing because it carries only
    // the reference.
    RefreshProbe probe() { return RefreshProbe (*harness.editor); }

    /** Nothing reached the instrument: refreshes never send. */
    bool nothingSent() { return harness.instrument.getReceived().empty(); }

    EditorTest::EditorHarness harness;
};

/** Counts the change reports of a song list box. */
struct ListBoxChanges : CustomListBox::Listener
{
    // Counting starts here, so changes made to the box earlier are not included.
    explicit ListBoxChanges (CustomListBox& b) : box (b) { box.addListener (this); }
    // Detaches before the counter goes, or the box would call a dead listener. The box has to
    // outlive the counter for the same reason.
    ~ListBoxChanges() override { box.removeListener (this); }

    void listBoxChanged (CustomListBox*) override { ++count; }
    // Drops and clicks are ignored, so count holds change reports alone.
    void listBoxItemDropped (CustomListBox*, int, juce::DragAndDropTarget::SourceDetails) override {}
    void listBoxItemClicked (CustomListBox*, int, const juce::MouseEvent&) override {}

    CustomListBox& box;
    int count = 0;
};

/** Counts the change reports of a combo box. */
struct ComboChanges : juce::ComboBox::Listener
{
    explicit ComboChanges (juce::ComboBox& b) : box (b) { box.addListener (this); }
    ~ComboChanges() override { box.removeListener (this); }

    // A change made with asynchronous notification arrives here only once the message loop has
    // run; one made with dontSendNotification never does.
    void comboBoxChanged (juce::ComboBox*) override { ++count; }

    juce::ComboBox& box;
    int count = 0;
};

/** The texts of a combo's items, sub-menu items included, in menu order. */
inline juce::StringArray itemTexts (juce::ComboBox& box)
{
    juce::StringArray texts;
    for (int i = 0; i < box.getNumItems(); ++i)
        texts.add (box.getItemText (i));
    return texts;
}
} // namespace PageRefresh
