/*
 * Shows and hides the panels of the Program, Timbre and Live pages, opens the store dialog for a
 * program and places the controls of the modules found in the slots. The page methods switch what
 * the current tab or mode variable names, so hiding works on the old panel only while that
 * variable still holds its old value. setSlots walks slotParams, lets showModule place the tabs,
 * key range row and mixer strip of each module, and derives mixerOffsetX from the columns used.
 * showLivePanel reads that offset later, so a slot change has to pass through setSlots before the
 * mixer is placed correctly.
 */
#include "MainComponent/MainComponent.h"

//==============================================================================
// Program page

void MainComponent::showProgramPanel (bool show)
{
    progToolbar.setVisible (show);
    progSideBar.setVisible (show);

    // Only the current sub-panel follows the page; the other sub-panels are not touched here.
    showProgSubPanel (currentProgPanel, show);
}

// Switches one tab's panel without hiding the one before it, so changing tabs takes two calls:
// hide the old panel, then show the new one. A value outside the cases changes nothing.
void MainComponent::showProgSubPanel (int panel, bool show)
{
    switch (panel)
    {
        case PROG_PANEL_COMMON:
            progCommonPanel.setVisible (show);
            break;

        case PROG_PANEL_KEY_RANGE:
            // Both showing and hiding drop the key range selection, so the tab always opens with
            // no part chosen and neither the zone nor the split panel visible. selectedKeyRange is
            // dereferenced unconditionally and must point to a row by then.
            selectedKeyRange->setSelected (false);
            currentKeyRangePart = -1;
            keyRangeZonePanel.setVisible (false);
            keyRangeSplitPanel.setVisible (false);
            progKeyRangePanel.setVisible (show);
            break;

        case PROG_PANEL_EPIANO:    showProgEPianoPanel (show); break;
        case PROG_PANEL_APIANO:    showProgAPianoPanel (show); break;
        case PROG_PANEL_CLAVI:     showProgClaviPanel (show); break;
        case PROG_PANEL_SOUND_COL: showProgSoundColPanel (show); break;
        case PROG_PANEL_EXTERNAL:  showProgExternalPanel (show); break;
        case PROG_PANEL_SYNTH:     showProgSynthPanel (show); break;

        case PROG_PANEL_EFFECTS:
            // Runs whole for both states: switched off by another tab, the
            // sub-panel is still the current one during this call.
            currentEffectsSlot = showPanelWithPartTabs (progEffectsPanel, show, programParams.panel.efxSlot,
                                                        PROG_PANEL_EFFECTS);
            setProgEffectsType();
            break;

        case PROG_PANEL_REVERB:
            progReverbPanel.setVisible (show);
            break;

        default:
            break;
    }
}

// EFFECTS, SOUND_COL and EXTERNAL share the two part tab buttons. Hiding one of these panels hides
// the buttons too, so when moving between two of them the hide must come before the show. The
// result, 0 or 1, is what the callers keep as their current slot, layer or zone.
int MainComponent::showPanelWithPartTabs (juce::Component& panel, bool show, int selectorByte, int which)
{
    panel.setVisible (show);
    progPartTabButtons[0].setVisible (show);
    progPartTabButtons[1].setVisible (show);

    // Any value other than 0 selects the second slot, layer or zone.
    const int selected = selectorByte != 0 ? 1 : 0;

    // A call for a panel that isn't current leaves the toggles alone, since they may be showing
    // the choice of another panel.
    if (currentProgPanel == which)
        progPartTabButtons[selected].setToggleState (true, juce::dontSendNotification);

    return selected;
}

// A JUCE component has one parent, so adding a label here takes it out of the content that held it
// before. It keeps its position, now relative to the new content. Labels from count upwards stay
// where they are.
void MainComponent::movePedalDestLabels (juce::Component& content, int count)
{
    for (int i = 0; i < count; ++i)
        content.addAndMakeVisible (pedalDestLabels[i]);
}

// The shared labels move in before the panel appears. On hiding they stay in the old content until
// another panel claims them.
void MainComponent::showPartPanel (juce::Component& panel, juce::Component& content, bool show)
{
    if (show)
        movePedalDestLabels (content, 6);

    panel.setVisible (show);
}

void MainComponent::showProgEPianoPanel (bool show)
{
    showPartPanel (progEPianoPanel, partContents[0], show);
}

void MainComponent::showProgAPianoPanel (bool show)
{
    showPartPanel (progAPianoPanel, partContents[1], show);
}

void MainComponent::showProgClaviPanel (bool show)
{
    showPartPanel (progClaviPanel, partContents[2], show);
}

void MainComponent::showProgSynthPanel (bool show)
{
    showPartPanel (progSynthPanel, progSynthContent, show);
}

// Unlike the plain part panels, this one also refreshes its layer and controls when it is being
// hidden.
void MainComponent::showProgSoundColPanel (bool show)
{
    if (show)
        movePedalDestLabels (partContents[3], 6);

    // The layer shown travels with the program; it is re-read on every switch.
    currentSoundColLayer = showPanelWithPartTabs (progSoundColPanel, show, programParams.panel.soundColLayer,
                                                  PROG_PANEL_SOUND_COL);
    setProgSoundCol();
}

void MainComponent::showProgExternalPanel (bool show)
{
    // The alternative keyboard channel label stays where it is: EXTERNAL has no such field.
    if (show)
        movePedalDestLabels (partContents[4], 5);

    currentExternalZone = showPanelWithPartTabs (progExternalPanel, show, programParams.panel.externalZone,
                                                 PROG_PANEL_EXTERNAL);
    setProgExternal();
}

// The argument is ignored: a call always tries to open the dialog. Each early return switches the
// STORE button off again, because no dialog is left open to justify its light.
void MainComponent::showStoreProgram (bool)
{
    if (! isConnected())
    {
        progStoreButton.setToggleState (false, juce::dontSendNotification);
        return;
    }

    // The program the page shows, not one asked for whose answer is still on its way.
    const int program = currentProgram;
    // Guards the index into programNames below: with 256 names, 0 to 255 pass, while -1 or 256
    // opens nothing.
    if (! juce::isPositiveAndBelow (program, programNames.size()))
    {
        progStoreButton.setToggleState (false, juce::dontSendNotification);
        return;
    }

    storeProgramNameLabel.setText (programNames[program], juce::dontSendNotification);

    // CONFIRM stores the program as it is now, whatever the instrument sends meanwhile.
    storeProgramRecord = programParams;

    // The location menu is a copy of the program menu, starting on the same program.
    *storeProgramLocationCombo.getRootMenu() = *programListCombo.getRootMenu();
    // The index counts the items of the menu, so the menu has to be copied before the selection is
    // made.
    storeProgramLocationCombo.setSelectedItemIndex (program, juce::dontSendNotification);

    storeProgramDialog.setVisible (true);
    // The last argument keeps JUCE from deleting the dialog when it is dismissed; it is a member
    // and is opened again later.
    storeProgramDialog.enterModalState (true, nullptr, false);
}

//==============================================================================
// Timbre page

void MainComponent::showTimbrePanel (bool show)
{
    timbreToolbar.setVisible (show);
    timbreSideBar.setVisible (show);

    // Only the current tab's list and panel follow the argument. Changing currentTimbrePanel while
    // its panel is visible would leave that panel on screen unless it is hidden first.
    switch (currentTimbrePanel)
    {
        case TIMBRE_PANEL_NONE:
            timbreEmptyPanel.setVisible (show);
            break;

        case TIMBRE_PANEL_EPIANO:
            showTimbreEPianoPanel (show);
            break;

        case TIMBRE_PANEL_APIANO:
            timbreListCombos[1].setVisible (show);
            timbreAPianoPanel.setVisible (show);
            break;

        case TIMBRE_PANEL_CLAVI:
            timbreListCombos[2].setVisible (show);
            timbreClaviPanel.setVisible (show);
            break;

        case TIMBRE_PANEL_SOUND_COL:
            timbreListCombos[3].setVisible (show);
            timbreSoundColPanel.setVisible (show);
            break;

        default:
            break;
    }
}

// Three panels share the first timbre list. All are hidden before one is chosen, so at most one is
// visible.
void MainComponent::showTimbreEPianoPanel (bool show)
{
    timbreListCombos[0].setVisible (show);
    timbreWrPanel.setVisible (false);
    timbreEgPanel.setVisible (false);
    timbreRdPanel.setVisible (false);

    if (show)
    {
        const int timbre = timbreListCombos[0].getSelectedItemIndex();

        // The choice goes by list position: 5 and 6 show the Wr panel, 7 the Eg panel, and
        // everything else the Rd panel, including -1 when nothing is selected.
        if (timbre == 5 || timbre == 6)
            timbreWrPanel.setVisible (true);
        else if (timbre == 7)
            timbreEgPanel.setVisible (true);
        else
            timbreRdPanel.setVisible (true);
    }
}

//==============================================================================
// Live page

void MainComponent::showLivePanel (bool show)
{
    livePanel.setVisible (show);

    const auto setPadsVisible = [] (Pad* pads, int count, bool visible)
    {
        for (int i = 0; i < count; ++i)
            pads[i].setVisible (visible);
    };

    const auto setMixerEnabled = [this] (bool enabled)
    {
        if (mixerButton.isEnabled() != enabled)
            mixerButton.setEnabled (enabled);
    };

    // The mode's layout is applied even when the page is being hidden, so a call with false also
    // closes the mixer in PROGRAM mode and clears the lit pad in the live-set modes.
    switch (currentLiveMode)
    {
        case LIVE_MODE_SONG:
            songListCombo.setTopLeftPosition (108, 24);
            songListBox.setBounds (108, 78, 323, 414);
            // addAndMakeVisible also takes the list controls from any other parent, which is why
            // their position is set again here; the other modes only hide them.
            livePanel.addAndMakeVisible (songListCombo);
            livePanel.addAndMakeVisible (songListBox);
            mixerButton.setVisible (false);
            liveSongListFrame.setVisible (true);
            mixerPanel.setTopLeftPosition (450, 23);
            mixerBackground.setVisible (false);
            mixerPanel.setVisible (true);
            setPadsVisible (songPartPads, 4, true);
            setPadsVisible (programPads, 16, false);
            setPadsVisible (bankPads, 16, false);
            setPadsVisible (liveSetPads, 24, false);
            break;

        case LIVE_MODE_PROGRAM:
            songListCombo.setVisible (false);
            songListBox.setVisible (false);
            mixerButton.setVisible (true);
            // mixerButtonClicked reads this toggle, so it must agree with the panel hidden below.
            // No notification is sent, as that would count as a click.
            mixerButton.setToggleState (false, juce::dontSendNotification);
            liveSongListFrame.setVisible (false);
            mixerPanel.setTopLeftPosition (280 + mixerOffsetX, 67);
            mixerBackground.setVisible (false);
            mixerPanel.setVisible (false);
            setPadsVisible (songPartPads, 4, false);
            setPadsVisible (programPads, 16, true);
            setPadsVisible (bankPads, 16, true);
            setPadsVisible (liveSetPads, 24, false);
            setMixerEnabled (true);
            break;

        case LIVE_MODE_SET_1:
        case LIVE_MODE_SET_2:
        {
            songListCombo.setVisible (false);
            songListBox.setVisible (false);
            mixerButton.setVisible (true);
            mixerButton.setToggleState (false, juce::dontSendNotification);
            liveSongListFrame.setVisible (false);
            mixerPanel.setTopLeftPosition (280 + mixerOffsetX, 67);
            mixerBackground.setVisible (false);
            mixerPanel.setVisible (false);
            setPadsVisible (songPartPads, 4, false);
            setPadsVisible (programPads, 16, false);
            setPadsVisible (bankPads, 16, false);

            for (int i = 0; i < LIVE_SET_PADS; ++i)
            {
                liveSetPads[i].setVisible (true);
                setLiveSetPad (i);
            }

            // setLiveSetPad only unlights pads without a valid program, so the pad lit before is
            // unlit separately.
            if (selectedLiveSetPad >= 0 && selectedLiveSetPad < LIVE_SET_PADS)
                selectLiveProgramPad (&liveSetPads[selectedLiveSetPad], false);

            selectedLiveSetPad = -1;
            // The mixer button stays disabled until lightLiveSetPad lights a pad and enables it
            // again.
            setMixerEnabled (false);
            break;
        }

        default:
            break;
    }
}

//==============================================================================
// Module slot layout

int MainComponent::showModule (int moduleType, int index, int extraColumns, bool visible)
{
    // Per module: side tab, KEY RANGE row, Timbre tab (-1 none), mixer strip, columns.
    struct Module
    {
        int sideTab, keyRangeRow, timbreTab, mixerStrip, columns;
    };

    // Indexed directly by module type, so the rows must stay in the order of the MODULE_
    // constants.
    static constexpr Module modules[6] {
        { PROG_PANEL_EPIANO, 0, 0, 0, 1 },     // MODULE_EP
        { PROG_PANEL_SOUND_COL, 3, -1, 3, 2 }, // MODULE_SC
        { PROG_PANEL_CLAVI, 2, 2, 2, 1 },      // MODULE_CL
        { PROG_PANEL_APIANO, 1, 1, 1, 1 },     // MODULE_AP
        { PROG_PANEL_EXTERNAL, 4, -1, 4, 2 },  // MODULE_EXT
        { PROG_PANEL_SYNTH, 5, -1, 5, 1 },     // MODULE_S8
    };

    if (moduleType < 0 || moduleType > MODULE_S8)
        return 1;

    const auto& m = modules[moduleType];

    auto& tab = progTabButtons[m.sideTab];
    tab.setTopLeftPosition (4, 228 + 52 * index);
    tab.setVisible (visible);

    auto& row = keyRangeRows[m.keyRangeRow];
    row.setTopLeftPosition (10, 89 + 78 * index);
    row.setVisible (visible);

    if (m.timbreTab >= 0)
    {
        auto& timbreTab = timbreTabButtons[m.timbreTab];
        timbreTab.setTopLeftPosition (4, 228 + 52 * index);
        timbreTab.setVisible (visible);
    }

    auto& strip = mixerStripImages[m.mixerStrip];
    // Tabs and rows advance by module, strips by column. For EP, SC, CL the strips start at 0, 80
    // and 240: SC is two columns wide, so CL arrives with index 2 and one extra column.
    strip.setTopLeftPosition (80 * (index + extraColumns), 0);
    strip.setVisible (visible);

    return m.columns;
}

void MainComponent::setSlots()
{
    // Everything is hidden first, so a module that has left the slots disappears; the loop below
    // shows only those present.
    for (int type = MODULE_EP; type <= MODULE_S8; ++type)
        showModule (type, 0, 0, false);

    timbreRdPanel.setVisible (false);
    timbreWrPanel.setVisible (false);
    timbreEgPanel.setVisible (false);
    timbreAPianoPanel.setVisible (false);
    timbreClaviPanel.setVisible (false);

    for (int i = 0; i < 3; ++i)
        timbreListCombos[i].setVisible (false);

    int index = 0, extra = 0;
    bool external = false, timbreModule = false;

    for (auto type : slotParams.slot)
    {
        if (type == MODULE_NONE)
            continue;

        // The extra columns are added after the call, so a wide module shifts the ones after it
        // and not itself.
        const int columns = showModule (type, index, extra, true);
        extra += columns - 1;
        ++index;

        if (type == MODULE_EXT)
            external = true;

        if (type == MODULE_EP || type == MODULE_CL || type == MODULE_AP || type == MODULE_S8)
            timbreModule = true;
    }

    // External zones play other devices: the module is always offered.
    if (! external)
    {
        showModule (MODULE_EXT, index, extra, true);
        extra += 1;
        ++index;
    }

    if (! timbreModule)
        currentTimbrePanel = TIMBRE_PANEL_NONE;

    // Runs after the fallback above, so that the page shows the empty panel when no module here
    // has a timbre.
    if (currentPage == PAGE_TIMBRE)
        showTimbrePanel (true);

    // 40 is half a strip column, which keeps the row centred as its width changes. EP with the
    // added EXTERNAL gives index 2 and extra 1, three columns: the offset is 160 and the panel
    // starts at 440. Five columns give 80 and 360.
    mixerOffsetX = 40 * (7 - (index + extra));

    if (currentLiveMode != LIVE_MODE_SONG)
    {
        mixerPanel.setTopLeftPosition (280 + mixerOffsetX, 67);
        // The background belongs to an open mixer only, so it follows the panel's present
        // visibility.
        mixerBackground.setVisible (mixerPanel.isVisible());
    }
    else
    {
        mixerPanel.setTopLeftPosition (450, 23);
        mixerBackground.setVisible (false);
    }
}
