#include "MainComponent/MainComponent.h"

#include "Const/DisplayForms.h"
#include "Const/Tables.h"
#include "MainComponent/ControlIndex.h"

// System page commands: the minus/plus pairs of the value displays and STORE SYSTEM.
// The System displays take no typed values, so these buttons are their only edit.

namespace
{
juce::String fineTuningText (int value)
{
    return DisplayForms::listText (SYS_FINETUNING_NAME, value - 14);
}

juce::String globalChannelText (int value)
{
    return value == 0 ? juce::String ("OFF") : DisplayForms::decimal (value);
}

juce::String altKeybChText (int value)
{
    return DisplayForms::listText (SYS_ALTKEYBCH_LIST_NAME, value);
}

constexpr int altKeybChDisplay = 7;
constexpr int altKeybDestLabel = 5; // the part panels' label beside their Alt. Keyb switch
} // namespace

//==============================================================================
bool MainComponent::systemPageButtonClicked (juce::Button* button)
{
    if (systemStepperClicked (button))
        return true;

    if (button == &sysStoreButton)
    {
        // Stays lit while the report is open.
        if (! isConnected())
        {
            sysStoreButton.setToggleState (false, juce::dontSendNotification);
            return true;
        }

        // Success is reported at once; the instrument sends no answer to wait for.
        storeSystemMessageLabel.setText ("System has been stored successfully.", juce::dontSendNotification);
        storeSystemDialog.setVisible (true);
        storeSystemDialog.enterModalState (true, nullptr, false);
        Sysex::send (midiOutput.get(), Sysex::systemStore());
        return true;
    }

    if (button == &storeSystemOkButton)
    {
        storeSystemDialog.setVisible (false);
        storeSystemDialog.exitModalState (0);
        sysStoreButton.setToggleState (false, juce::dontSendNotification);
        return true;
    }

    return false;
}

bool MainComponent::systemStepperClicked (juce::Button* button)
{
    struct Stepper
    {
        int byte;
        int wireParameter;
        int low, high;
        void (MainComponent::*redraw)();   // the page's redraw of this display, or
        juce::String (*text) (int value);  // the text written into it
    };

    // In the order of sysDisplays and of the minus and plus arrays.
    static const Stepper steppers[8] {
        { 0, 0, 58, 70, &MainComponent::setSysTranspose, nullptr },
        { 1, 1, 14, 114, nullptr, fineTuningText },
        { 3, 3, 0, 127, &MainComponent::setSysFixedVelocity, nullptr },
        { 5, 5, 23, 48, &MainComponent::setSysEqLowFreq, nullptr },     // 60 .. 250 Hz
        { 7, 7, 48, 88, &MainComponent::setSysEqMidFreq, nullptr },     // 250 .. 2500 Hz
        { 9, 9, 88, 111, &MainComponent::setSysEqHighFreq, nullptr },   // 2500 .. 9500 Hz
        { 13, 12, 0, 16, nullptr, globalChannelText },
        { 47, 14, 0, 31, nullptr, altKeybChText },
    };

    const int minusRow = indexOfControl (sysMinusButtons, button);
    const bool minus = minusRow >= 0;
    const int row = minus ? minusRow : indexOfControl (sysPlusButtons, button);

    if (row < 0)
        return false;

    const auto& stepper = steppers[row];
    auto& stored = systemParams.bytes()[stepper.byte];

    // A byte outside the bounds, as received, goes to the nearer bound with either button.
    stored = (juce::uint8) juce::jlimit (stepper.low, stepper.high, (int) stored + (minus ? -1 : 1));

    if (stepper.redraw != nullptr)
    {
        (this->*stepper.redraw)();
    }
    else
    {
        const auto text = stepper.text (stored);
        sysDisplays[row].setText (text, juce::dontSendNotification);

        if (row == altKeybChDisplay)
            pedalDestLabels[altKeybDestLabel].setText (text, juce::dontSendNotification);
    }

    Sysex::send (midiOutput.get(), Sysex::systemParameter (stepper.wireParameter, stored));
    return true;
}
