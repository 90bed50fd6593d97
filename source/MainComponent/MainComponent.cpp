#include "MainComponent/MainComponent.h"

#include "Const/TextLists.h"

MainComponent::MainComponent()
    : MainComponent (MidiSeam::getDefault())
{
}

MainComponent::MainComponent (MidiSeam& seam)
    : MainComponent (seam, FileDialogSeam::getDefault())
{
}

MainComponent::MainComponent (MidiSeam& seam, FileDialogSeam& dialogs, const SettingsFile::Places& settings)
    : fileDialogs (dialogs),
      midiSeam (seam),
      settingsPlaces (settings)
{
    readSettings();

    setSize (editorWidth, editorHeight);

    // Each page is added on top of the ones before it; the later pages cover
    // the Program sub-panels while they are shown.
    buildHeaderAndProgramFrame();
    buildCommonPanel();
    buildKeyRangePanel();
    buildEPianoPanel();
    buildAPianoAndClaviPanels();
    buildSoundColPanel();
    buildExternalPanel();
    buildSynthPanel();
    buildEffectsPanel();
    buildReverbPanel();
    buildProgramSideBar();
    buildStoreProgramDialog();
    buildSongPage();
    buildStoreSongDialog();
    buildListPanel();
    buildStoreListDialog();
    buildLivePage();
    buildSystemPage();
    buildStoreSystemDialog();
    buildTimbrePage();

    applyStartUpState();
}

MainComponent::~MainComponent()
{
    // An open menu is drawn in the look of one of the selectors, which go with the editor.
    juce::PopupMenu::dismissAllActiveMenus();
    writeSettingsAndClosePorts();
    // The members follow in reverse declaration order: the settings store
    // (which saves the file if a value changed) before the controls.
}

void MainComponent::paint (juce::Graphics&)
{
    // The header and the page shown cover the whole editor.
}

void MainComponent::resized()
{
    // Every control has fixed bounds from construction; the window cannot be resized.
}

//==============================================================================
void MainComponent::applyStartUpState()
{
    currentPage = PAGE_PROGRAM;

    for (auto& list : songLists)
        list = DEFAULT_LIST;

    programNames = PROGRAM_NAME.get();
    initProgramNames();

    programParams = DEFAULT_PROGRAM;
    std::copy (std::begin (DEFAULT_TIMBRE), std::end (DEFAULT_TIMBRE), std::begin (timbreParams));
    systemParams = DEFAULT_SYSTEM;
    sequenceParams = DEFAULT_SEQUENCE;
    slotParams = DEFAULT_SLOTS;

    songListCombo.setSelectedItemIndex (currentList, juce::dontSendNotification);
    initSongListItems (&songListBox, songLists[currentList].songs);
    selectSong (&songListBox, currentSong);
    setSong();

    songPartTabButtons[currentSongPart].setToggleState (true, juce::dontSendNotification);
    for (int k = 0; k < 4; ++k)
        selectLiveProgramPad (&songPartPads[k], k == currentSongPart);

    setProgram();
    setProgSynthSequence();
    setTimbreEPianoPanel();
    setTimbreAPianoPanel();

    setTimbreClaviPanel();

    setSystem();
    setSlots();

    programListCombo.setSelectedItemIndex (0, juce::sendNotificationSync);

    // The first tab of each page, through the button handler as for a click.
    progTabButtons[PROG_PANEL_COMMON].setToggleState (true, juce::sendNotificationSync);
    progPartTabButtons[0].setToggleState (true, juce::dontSendNotification);

    currentPage = PAGE_SONG;
    songListCombo.setSelectedItemIndex (0, juce::sendNotificationSync);

    currentTimbrePanel = TIMBRE_PANEL_EPIANO;
    timbreTabButtons[0].setToggleState (true, juce::sendNotificationSync);

    timbreListCombos[0].setSelectedItemIndex (0, juce::sendNotificationSync);
    timbreModelCombos[0].setSelectedItemIndex (0, juce::dontSendNotification);
    timbreListCombos[1].setSelectedItemIndex (0, juce::sendNotificationSync);
    timbreModelCombos[3].setSelectedItemIndex (0, juce::dontSendNotification);
    timbreListCombos[2].setSelectedItemIndex (0, juce::sendNotificationSync);
    timbreModelCombos[4].setSelectedItemIndex (0, juce::dontSendNotification);

    // Last, the Live page in the saved mode; a mode outside 0-3 lights no tab.
    liveButton.setToggleState (true, juce::sendNotificationSync);

    if (currentLiveMode >= LIVE_MODE_SONG && currentLiveMode <= LIVE_MODE_SET_2)
        liveModeTabs[currentLiveMode].setToggleState (true, juce::sendNotificationSync);
}
