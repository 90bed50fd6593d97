#include "MainComponent/MainComponent.h"

// The Live page's pads: their texts and highlight, the bank shown in PROGRAM
// MODE and the live-set pads. Nothing here is sent or written to a record.

namespace
{
/** A bank pad keeps its grey background; selected, only its text turns light. */
void selectBankPad (Pad& pad, bool selected)
{
    pad.setColour (Pad::padColourId, juce::Colour (0xFFA0A0A0));
    pad.setLineColour (1, juce::Colour (selected ? 0xFFFFFFFF : 0xFF1E1E1E));
    pad.setLineColour (2, juce::Colour (selected ? 0xFFE0E0E0 : 0xFF1E1E1E));
    pad.repaint();
}

bool isProgramNumber (int number) noexcept
{
    return number >= 0 && number < NUM_PROGRAMS;
}
} // namespace

void MainComponent::setLiveProgramPad (Pad* pad, int bank, int program)
{
    if (pad == nullptr)
        return;

    // A bank past P (song programs are 16-bit) shows the next characters in code order.
    const auto letter = juce::String::charToString ((juce::juce_wchar) (65 + juce::jmax (0, bank)));
    pad->setLineText (1, letter + juce::String (program + 1).paddedLeft ('0', 2));
    pad->setLineJustification (1, juce::Justification::centredLeft);

    // Only the 256 stored programs have names.
    const bool named = bank >= 0 && bank < NUM_BANKS && program >= 0 && program < PROGRAMS_PER_BANK;
    pad->setLineText (2, named ? programNames[16 * bank + program] : juce::String());
    pad->setLineJustification (2, juce::Justification::centredLeft);
    pad->repaint();
}

void MainComponent::selectLiveProgramPad (Pad* pad, bool selected)
{
    if (pad == nullptr)
        return;

    pad->setColour (Pad::padColourId, juce::Colour (selected ? 0xFF388AF9 : 0xFF323232));
    pad->setLineColour (0, juce::Colour (0xFFDDDDDD));
    pad->setLineColour (1, juce::Colour (selected ? 0xFF000000 : 0xFFFFFFFF));
    pad->setLineColour (2, juce::Colour (selected ? 0xFF000000 : 0xFFE0E0E0));
    pad->repaint();
}

void MainComponent::selectLiveProgModeBank (int bank)
{
    if (bank < 0 || bank >= NUM_BANKS)
        return;

    if (currentBank >= 0 && currentBank < NUM_BANKS)
        selectBankPad (bankPads[currentBank], false);

    selectBankPad (bankPads[bank], true);
    currentBank = bank;

    for (int i = 0; i < PROGRAMS_PER_BANK; ++i)
        setLiveProgramPad (&programPads[i], bank, i);

    if (selectedProgramPad >= 0 && selectedProgramPad < PROGRAMS_PER_BANK)
        selectLiveProgramPad (&programPads[selectedProgramPad], false);

    if (! isProgramNumber (currentProgram))
    {
        selectedProgramPad = -1;
        return;
    }

    if (bank == currentProgram / PROGRAMS_PER_BANK)
        selectLiveProgramPad (&programPads[currentProgram % PROGRAMS_PER_BANK], true);

    // Counted as highlighted even when the program lies in another bank:
    // clearing it then redraws an unselected pad unchanged.
    selectedProgramPad = currentProgram % PROGRAMS_PER_BANK;
}

void MainComponent::showBankOfProgramShown (int program, ProgramCame came)
{
    // Drawn only until the answer of a program request still on its way replaces it: the
    // program shown stays the one chosen or received before.
    if (came == ProgramCame::standingIn && programRequestsOnTheirWay > 0)
        program = programShown;

    // A choice that names no program shows nothing.
    if (! isProgramNumber (program))
        return;

    const bool follows = came == ProgramCame::chosen || program != programShown;
    programShown = program;
    selectLiveProgModeBank (follows ? program / PROGRAMS_PER_BANK : currentBank);
}

void MainComponent::setLiveSetPad (int index)
{
    if (index < 0 || index >= LIVE_SET_PADS)
        return;

    if (currentLiveMode != LIVE_MODE_SET_1 && currentLiveMode != LIVE_MODE_SET_2)
        return;

    auto& pad = liveSetPads[index];
    const int program = liveSets[currentLiveMode - LIVE_MODE_SET_1].program[index];

    if (isProgramNumber (program))
    {
        setLiveProgramPad (&pad, program / PROGRAMS_PER_BANK, program % PROGRAMS_PER_BANK);
        return;
    }

    // A number from the settings that names no program is kept, and its pad
    // stays empty and unlit.
    pad.setLineText (1, {});
    pad.setLineText (2, {});
    selectLiveProgramPad (&pad, false);
}
