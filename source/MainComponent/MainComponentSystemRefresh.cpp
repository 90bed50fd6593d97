/*
 * Redraws the System page from systemParams and neither writes to that record nor sends a message.
 * setSystem rewrites the full set of displays and selectors, while each smaller method redraws one
 * value, so that a single step on the page need not repeat the rest. Some of these depend on a
 * second byte: the fixed velocity on the velocity curve, the outer Q values on the filter type and
 * the sustain polarity on the pedal type. They must run again when that other byte changes.
 */
#include "MainComponent/MainComponent.h"

#include "Const/DisplayForms.h"
#include "Const/Tables.h"

// The System page from the system record. Every control is set without
// notification; the record is shown as stored, never corrected.

namespace
{
// The value displays, by index in sysDisplays.
enum SysDisplay
{
    // These positions also index sysMinusButtons, sysPlusButtons and the stepper table of the
    // System commands, so a change of order has to be made in all of them.
    transposeDisplay = 0,
    fineTuningDisplay,
    fixedVelocityDisplay,
    lowFreqDisplay,
    midFreqDisplay,
    highFreqDisplay,
    globalChannelDisplay,
    altKeybChDisplay
};

// The selectors, by index in sysCombos.
enum SysCombo
{
    // The numbers count up from 0 in array order, which makes sustainPolarityCombo 12; a name
    // inserted in the middle shifts every selector after it.
    velocityCurveCombo = 0,
    filterTypeCombo,
    lowQCombo,
    midQCombo,
    highQCombo,
    controlPortCombo,
    multiChannelsCombo,
    localControlCombo,
    txRxProgramCombo,
    txRxCcCombo,
    softThruCombo,
    sustainTypeCombo,
    sustainPolarityCombo,
    progTypeCombo,
    progPolarityCombo,
    fs1PolarityCombo,
    fs2PolarityCombo,
    fc1TypeCombo,
    fc2TypeCombo
};

// Both the velCurve byte and the position in the selector, so it is the sixth item.
constexpr int fixedVelocityCurve = 5; // "Fixed"
constexpr int tripleSustain = 2;      // "Triple": no polarity to choose
// The byte that shows the first text: byte 64 gives index 50, and the stepper bounds 14 and 114
// give 0 and 100.
constexpr int fineTuningFirstByte = 14;

const juce::String notApplicable ("----");

/** The combo's item at the byte's position, or nothing selected. */
void selectItem (juce::ComboBox& combo, int value)
{
    combo.setSelectedItemIndex (value, juce::dontSendNotification);
}

/** Enabled with its item, or disabled showing "----". */
void showItemOrDisable (juce::ComboBox& combo, bool applies, int value)
{
    combo.setEnabled (applies);

    if (applies)
    {
        selectItem (combo, value);
    }
    else
    {
        // Cleared before the text is set, because clearing the selection empties the text and
        // would wipe the dashes. JUCE takes id 0 as nothing selected.
        combo.setSelectedId (0, juce::dontSendNotification);
        combo.setText (notApplicable, juce::dontSendNotification);
    }
}

juce::String fineTuningText (int value)
{
    // Only a received record can hold a byte without a text.
    const int index = value - fineTuningFirstByte;
    return SYS_FINETUNING_NAME.isValidIndex (index) ? SYS_FINETUNING_NAME[index] : juce::String();
}

juce::String eqFrequencyText (int value)
{
    // A byte without an entry gives an empty text, so the unit never stands alone.
    return EQ_FREQ_NAME.contains (value) ? juce::String (EQ_FREQ_NAME[value]) + "Hz" : juce::String();
}
} // namespace

void MainComponent::setSystem()
{
    const auto& s = systemParams;

    setSysTranspose();
    sysDisplays[fineTuningDisplay].setText (fineTuningText (s.fineTuning), juce::dontSendNotification);

    selectItem (sysCombos[velocityCurveCombo], s.velCurve);
    setSysFixedVelocity();

    selectItem (sysCombos[filterTypeCombo], s.eqFilterType);

    setSysEqLowFreq();
    setSysEqMidFreq();
    setSysEqHighFreq();
    setSysEqLowQ();

    // The middle band keeps its Q under every filter type, so it is never disabled here.
    selectItem (sysCombos[midQCombo], s.eqMidQ);
    setSysEqHighQ();

    selectItem (sysCombos[controlPortCombo], s.controlPort);

    // Byte 0 means OFF; 1 to 16 are shown as they are stored.
    sysDisplays[globalChannelDisplay].setText (s.globalChannel == 0 ? juce::String ("OFF")
                                                                    : DisplayForms::decimal (s.globalChannel),
                                               juce::dontSendNotification);

    selectItem (sysCombos[multiChannelsCombo], s.multiChannels);

    // The part panels show the alternative keyboard channel beside their Alt. Keyb switch.
    const auto altKeybCh = DisplayForms::listText (SYS_ALTKEYBCH_LIST_NAME, s.altKeyboardChannel);
    sysDisplays[altKeybChDisplay].setText (altKeybCh, juce::dontSendNotification);
    pedalDestLabels[5].setText (altKeybCh, juce::dontSendNotification);

    selectItem (sysCombos[localControlCombo], s.localControl);
    selectItem (sysCombos[txRxProgramCombo], s.txRxProgram);
    selectItem (sysCombos[txRxCcCombo], s.txRxControllers);
    selectItem (sysCombos[softThruCombo], s.softThru);

    selectItem (sysCombos[sustainTypeCombo], s.sustainType);

    // The polarities on offer depend on the pedal type; clearing the items
    // clears the selection with them.
    auto& polarity = sysCombos[sustainPolarityCombo];
    // Rebuilt on every call, since the items left from the previous pedal type may be the wrong
    // ones.
    polarity.clear (juce::dontSendNotification);

    const juce::StringArray* items = s.sustainType == 0 ? &SYS_HD_PEDPOLARITY_LIST_NAME.get()
                                   : s.sustainType == 1 ? &SYS_SW_PEDPOLARITY_LIST_NAME.get()
                                                        : nullptr;
    // Item ids start at 1 because 0 is reserved for no selection. With the triple pedal there is
    // no list, and the selector stays empty.
    if (items != nullptr)
        for (int i = 0; i < items->size(); ++i)
            polarity.addItem ((*items)[i], i + 1);

    // Has to follow the filling of the list: the item is selected by position, and an empty list
    // has none to select.
    setSysSustainPolarity();

    selectItem (sysCombos[progTypeCombo], s.progPedalType);
    selectItem (sysCombos[progPolarityCombo], s.progPedalPolarity);
    selectItem (sysCombos[fs1PolarityCombo], s.fs1Polarity);
    selectItem (sysCombos[fs2PolarityCombo], s.fs2Polarity);
    selectItem (sysCombos[fc1TypeCombo], s.fc1Type);
    selectItem (sysCombos[fc2TypeCombo], s.fc2Type);
}

// The byte is centred on 64, so the stepper bounds 58 and 70 read as -6 and +6.
void MainComponent::setSysTranspose()
{
    sysDisplays[transposeDisplay].setText (DisplayForms::centred (systemParams.transpose), juce::dontSendNotification);
}

void MainComponent::setSysEqLowFreq()
{
    sysDisplays[lowFreqDisplay].setText (eqFrequencyText (systemParams.eqLowFreq), juce::dontSendNotification);
}

void MainComponent::setSysEqMidFreq()
{
    sysDisplays[midFreqDisplay].setText (eqFrequencyText (systemParams.eqMidFreq), juce::dontSendNotification);
}

void MainComponent::setSysEqHighFreq()
{
    sysDisplays[highFreqDisplay].setText (eqFrequencyText (systemParams.eqHighFreq), juce::dontSendNotification);
}

// The stored velocity is kept while another curve is chosen; only its display changes to dashes,
// and the number returns with the fixed curve.
void MainComponent::setSysFixedVelocity()
{
    const bool fixed = systemParams.velCurve == fixedVelocityCurve;

    auto& display = sysDisplays[fixedVelocityDisplay];
    display.setEnabled (fixed);
    // Disabled along with the display, so that a click cannot step a value that is not shown.
    sysMinusButtons[fixedVelocityDisplay].setEnabled (fixed);
    sysPlusButtons[fixedVelocityDisplay].setEnabled (fixed);
    display.setText (fixed ? DisplayForms::decimal (systemParams.fixedVelocity) : notApplicable,
                     juce::dontSendNotification);
}

void MainComponent::setSysEqLowQ()
{
    // Shelving filters have no Q of their own at the two ends.
    showItemOrDisable (sysCombos[lowQCombo], systemParams.eqFilterType != 0, systemParams.eqLowQ);
}

void MainComponent::setSysEqHighQ()
{
    showItemOrDisable (sysCombos[highQCombo], systemParams.eqFilterType != 0, systemParams.eqHighQ);
}

// Expects the polarity items to match the pedal type already, as setSystem arranges.
void MainComponent::setSysSustainPolarity()
{
    showItemOrDisable (sysCombos[sustainPolarityCombo], systemParams.sustainType != tripleSustain,
                       systemParams.sustainPolarity);
}
