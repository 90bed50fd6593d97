#include "MainComponent/MainComponent.h"

#include "Const/DisplayForms.h"

// The Timbre page's panels from the timbres that the program's parts use.
// Every control is set without notification; no record is written.

namespace
{
/** The record byte that each display of a panel shows, in display order. */
constexpr int rdBytes[8] { 23, 17, 20, 19, 21, 18, 24, 22 }; // Stretch Tuning, Hammer, Tine Position,
                                                             // Tone Bar Decay, Tone Bar Res., Release Noise,
                                                             // Pedal Noise, Natural Ribattuto
constexpr int wrBytes[7] { 23, 17, 20, 19, 18, 24, 22 };     // Stretch Tuning, Hammer, Reed Position,
                                                             // Reed Decay, Release Noise, Pedal Noise,
                                                             // Natural Ribattuto
constexpr int egBytes[5] { 18, 22, 21, 24, 19 };             // Stretch Tuning, Release Time, Release Noise,
                                                             // Pedal Noise, Damper Res.
constexpr int apBytes[6] { 18, 22, 21, 24, 19, 23 };         // as E.Grand, then Layer Level
constexpr int clBytes[5] { 21, 17, 20, 19, 18 };             // Stretch Tuning, Hammer, Release Noise,
                                                             // Pickup Position, Dynamic

// E.Piano model numbers run across the three E.Piano panels.
constexpr int firstWrModel = 5;
constexpr int firstEgModel = 7;

constexpr int firstAPianoTimbre = 8;
constexpr int firstClaviTimbre = 16;
constexpr int numEPianoTimbres = 8;
constexpr int numAPianoTimbres = 8;
constexpr int numClaviTimbres = 2;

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
                      CustomLabel (&displays)[N], const int (&bytes)[N])
{
    const auto* r = timbre.bytes();
    modelCombo.setSelectedItemIndex (r[TIMBRE_MODEL_BYTE] - firstModel, juce::dontSendNotification);

    for (size_t i = 0; i < N; ++i)
        showStep (displays[i], r[bytes[i]]);
}
} // namespace

void MainComponent::setTimbreParameter (juce::Label* label, int value)
{
    if (label != nullptr)
        showStep (*label, value);
}

void MainComponent::setTimbreEPianoPanel()
{
    // The panel that matches the new timbre is made the visible one first.
    if (currentPage == PAGE_TIMBRE && currentTimbrePanel == TIMBRE_PANEL_EPIANO)
        showTimbreEPianoPanel (true);

    const int timbre = programParams.ep.timbre;
    if (timbre >= numEPianoTimbres)
        return;

    const auto& record = timbreParams[timbre];

    if (timbre == 5 || timbre == 6)
        fillTimbrePanel (record, timbreModelCombos[1], firstWrModel, timbreWrDisplays, wrBytes);
    else if (timbre == 7)
        fillTimbrePanel (record, timbreModelCombos[2], firstEgModel, timbreEgDisplays, egBytes);
    else
        fillTimbrePanel (record, timbreModelCombos[0], 0, timbreRdDisplays, rdBytes);
}

void MainComponent::setTimbreAPianoPanel()
{
    const int timbre = programParams.ap.timbre;
    if (timbre >= numAPianoTimbres)
        return;

    const auto& record = timbreParams[firstAPianoTimbre + timbre];
    fillTimbrePanel (record, timbreModelCombos[3], 0, timbreAPianoDisplays, apBytes);

    timbreLayerCover.setVisible (! hasLayerLevel (record.model));
}

void MainComponent::setTimbreClaviPanel()
{
    const int timbre = programParams.cl.timbre;
    if (timbre >= numClaviTimbres)
        return;

    fillTimbrePanel (timbreParams[firstClaviTimbre + timbre], timbreModelCombos[4], 0, timbreClaviDisplays, clBytes);
}
