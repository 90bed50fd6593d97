#include "MainComponent/MainComponent.h"

#include "Const/ParamMaps.h"
#include "Const/TimbreRows.h"
#include "MainComponent/ControlIndex.h"

// Timbre page commands: the minus/plus pairs of the timbre panels and STORE TIMBRE.
// The timbre edited is always the one the program's part uses at the moment of the click.

namespace
{
using TimbreStepper = TimbreRows::Row;

constexpr int lowestStep = 59;   // -5
constexpr int highestStep = 69;  // +5

constexpr int eGrandTimbre = 7;

/** Where the timbre of a part lives; no record when its timbre byte lies outside the part's table. */
struct PartTimbre
{
    int table = -1;
    int timbre = -1;
    int record = -1;

    bool exists() const noexcept { return record >= 0; }
};

PartTimbre partTimbre (int table, int timbre)
{
    return { table, timbre, timbreRecordIndex (table, timbre) };
}
} // namespace

//==============================================================================
bool MainComponent::timbrePageButtonClicked (juce::Button* button)
{
    if (button == &timbreStoreButton)
    {
        // Stays lit while the confirmation is open.
        if (! isConnected())
        {
            timbreStoreButton.setToggleState (false, juce::dontSendNotification);
            return true;
        }

        // The timbre shown now is the one CONFIRM stores, whatever program arrives meanwhile.
        storeTimbre = timbreShown();

        storeTimbreMessageLabel.setText ("Changes made to this timbre will be permanently stored. \n"
                                         "Do you want to proceed?  ",
                                         juce::dontSendNotification);
        storeTimbreDialog.setVisible (true);
        storeTimbreDialog.enterModalState (true, nullptr, false);
        return true;
    }

    if (button == &storeTimbreConfirmButton)
    {
        confirmStoreTimbre();
        closeStoreTimbreDialog();
        return true;
    }

    if (button == &storeTimbreCancelButton)
    {
        closeStoreTimbreDialog();
        return true;
    }

    return timbreStepperClicked (button);
}

MainComponent::ShownTimbre MainComponent::timbreShown() const
{
    switch (currentTimbrePanel)
    {
        case TIMBRE_PANEL_EPIANO: return { TIMBRE_TABLE_EP, programParams.ep.timbre };
        case TIMBRE_PANEL_APIANO: return { TIMBRE_TABLE_AP, programParams.ap.timbre };
        case TIMBRE_PANEL_CLAVI:  return { TIMBRE_TABLE_CL, programParams.cl.timbre };
        default:                  return {}; // the Sound Collection has no timbre to store
    }
}

void MainComponent::confirmStoreTimbre()
{
    const auto part = partTimbre (storeTimbre.table, storeTimbre.timbre);
    if (! part.exists())
        return;

    Sysex::send (midiOutput.get(), Sysex::timbreStore (part.table, part.timbre));

    // Of the E.Piano timbres only the E.Grand has a stretch curve; every A.Piano has one.
    if (part.table == TIMBRE_TABLE_EP && part.timbre == eGrandTimbre)
        sendEGrandTuneStretching (part.timbre, true);
    else if (part.table == TIMBRE_TABLE_AP)
        sendAPianoTuneStretching (part.timbre, true);
}

void MainComponent::closeStoreTimbreDialog()
{
    storeTimbreDialog.setVisible (false);
    storeTimbreDialog.exitModalState (0);
    timbreStoreButton.setToggleState (false, juce::dontSendNotification);
}

//==============================================================================
bool MainComponent::timbreStepperClicked (juce::Button* button)
{
    struct Panel
    {
        const TimbreStepper* rows;
        int count;
        CustomLabel* displays;
        juce::ImageButton* minusButtons;
        juce::ImageButton* plusButtons;
    };

    // Only the panel shown can be clicked: on the E.PIANO tab, the model panel of the part's timbre.
    Panel panel {};
    const auto shown = timbreShown();
    const auto part = partTimbre (shown.table, shown.timbre);

    switch (currentTimbrePanel)
    {
        case TIMBRE_PANEL_EPIANO:
            if (shown.timbre == 5 || shown.timbre == 6)
                panel = { TimbreRows::wr, 7, timbreWrDisplays, timbreWrMinusButtons, timbreWrPlusButtons };
            else if (shown.timbre == eGrandTimbre)
                panel = { TimbreRows::eg, 5, timbreEgDisplays, timbreEgMinusButtons, timbreEgPlusButtons };
            else
                panel = { TimbreRows::rd, 8, timbreRdDisplays, timbreRdMinusButtons, timbreRdPlusButtons };
            break;

        case TIMBRE_PANEL_APIANO:
            panel = { TimbreRows::ap, 6, timbreAPianoDisplays, timbreAPianoMinusButtons, timbreAPianoPlusButtons };
            break;

        case TIMBRE_PANEL_CLAVI:
            panel = { TimbreRows::cl, 5, timbreClaviDisplays, timbreClaviMinusButtons, timbreClaviPlusButtons };
            break;

        default:
            return false;
    }

    int row = indexOfControl (panel.minusButtons, panel.count, button);
    const bool minus = row >= 0;

    if (! minus)
        row = indexOfControl (panel.plusButtons, panel.count, button);

    if (row < 0)
        return false;

    // A timbre byte outside the part's table names no record to edit.
    if (! part.exists())
        return true;

    const auto& stepper = panel.rows[row];
    auto& stored = timbreToEdit (part.record).bytes()[stepper.byte];

    // A byte outside the steps, as received, goes to the nearer bound with either button.
    stored = (juce::uint8) juce::jlimit (lowestStep, highestStep, (int) stored + (minus ? -1 : 1));
    setTimbreParameter (&panel.displays[row], stored);

    if (stepper.tuneStretch)
    {
        if (part.table == TIMBRE_TABLE_EP)
            sendEGrandTuneStretching (part.timbre, false);
        else
            sendAPianoTuneStretching (part.timbre, false);
    }
    else
    {
        Sysex::send (midiOutput.get(), Sysex::timbreChange (part.table, part.timbre, stepper.byte - TIMBRE_MODEL_BYTE,
                                                            stored));
    }

    return true;
}
