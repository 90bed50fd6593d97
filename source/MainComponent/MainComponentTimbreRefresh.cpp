#include "MainComponent/MainComponent.h"

#include "Const/DisplayForms.h"
#include "Const/ParamMaps.h"
#include "Const/TimbreRows.h"

// The Timbre page's panels from the timbres that the program's parts use.
// Every control is set without notification; no record is written.

namespace
{
// E.Piano model numbers run across the three E.Piano panels.
constexpr int firstWrModel = 5;
constexpr int firstEgModel = 7;

/** The layered A.Piano models, the only ones with a Layer Level. */
bool hasLayerLevel (int model) noexcept
{
    return model >= 8 && model <= 12;
}

/** The timbre form: the step minus 64, "+" in front above zero. */
void showStep (juce::Label& label, int step)
{
    label.setText (DisplayForms::centred (step), juce::dontSendNotification);
}

/** One panel: its model at the combo position (model - firstModel), then each display's byte. */
template <size_t N>
void fillTimbrePanel (const TIMBRE_PARAMS& timbre, juce::ComboBox& modelCombo, int firstModel,
                      CustomLabel (&displays)[N], const TimbreRows::Row (&rows)[N])
{
    const auto* r = timbre.bytes();
    modelCombo.setSelectedItemIndex (r[TIMBRE_MODEL_BYTE] - firstModel, juce::dontSendNotification);

    for (size_t i = 0; i < N; ++i)
        showStep (displays[i], r[rows[i].byte]);
}
} // namespace

void MainComponent::setTimbreParameter (juce::Label* label, int value)
{
    if (label != nullptr)
        showStep (*label, value);
}

void MainComponent::setTimbreEPianoPanel()
{
    const int timbre = programParams.ep.timbre;

    // The panel is chosen from the selector, so the selector takes the byte first:
    // a timbre beyond the list empties it, and an empty selector shows the Rd panel.
    timbreListCombos[0].setSelectedItemIndex (timbre, juce::dontSendNotification);

    // The panel that matches the new timbre is made the visible one first.
    if (currentPage == PAGE_TIMBRE && currentTimbrePanel == TIMBRE_PANEL_EPIANO)
        showTimbreEPianoPanel (true);

    const int index = timbreRecordIndex (TIMBRE_TABLE_EP, timbre);
    if (index < 0)
        return;

    const auto& record = timbreParams[index];

    if (timbre == 5 || timbre == 6)
        fillTimbrePanel (record, timbreModelCombos[1], firstWrModel, timbreWrDisplays, TimbreRows::wr);
    else if (timbre == 7)
        fillTimbrePanel (record, timbreModelCombos[2], firstEgModel, timbreEgDisplays, TimbreRows::eg);
    else
        fillTimbrePanel (record, timbreModelCombos[0], 0, timbreRdDisplays, TimbreRows::rd);
}

void MainComponent::setTimbreAPianoPanel()
{
    const int index = timbreRecordIndex (TIMBRE_TABLE_AP, programParams.ap.timbre);
    if (index < 0)
        return;

    const auto& record = timbreParams[index];
    fillTimbrePanel (record, timbreModelCombos[3], 0, timbreAPianoDisplays, TimbreRows::ap);

    timbreLayerCover.setVisible (! hasLayerLevel (record.model));
}

void MainComponent::setTimbreClaviPanel()
{
    const int index = timbreRecordIndex (TIMBRE_TABLE_CL, programParams.cl.timbre);
    if (index < 0)
        return;

    fillTimbrePanel (timbreParams[index], timbreModelCombos[4], 0, timbreClaviDisplays, TimbreRows::cl);
}
