#include "MainComponent/MainComponent.h"

// Message hand-over, timers and the refreshes that construction and the page
// switches call. The empty bodies are placeholders: whoever implements one of
// these in its own file removes it from here.

// Hand-over and timers
void MainComponent::handleMessage (const juce::Message&) {}

void MainComponent::timerCallback (int) {}

// Song, list and program names; System and Timbre pages
void MainComponent::initProgramNames() {}
void MainComponent::initSongListItems (CustomListBox*, SONG_PARAMS_0*) {}
void MainComponent::selectSong (CustomListBox*, int) {}
void MainComponent::setSong() {}
void MainComponent::setTimbreEPianoPanel() {}
void MainComponent::setTimbreAPianoPanel() {}
void MainComponent::setTimbreParameter (juce::Label*, int) {}
void MainComponent::setSystem() {}
void MainComponent::setSongStoreLocation (int) {}
void MainComponent::selectLiveProgModeBank (int) {}
void MainComponent::setLiveSetPad (int) {}
void MainComponent::setTimbreClaviPanel() {}
void MainComponent::setSysTranspose() {}
void MainComponent::setSysFixedVelocity() {}
void MainComponent::setSysEqLowFreq() {}
void MainComponent::setSysEqMidFreq() {}
void MainComponent::setSysEqHighFreq() {}
void MainComponent::setSysEqLowQ() {}
void MainComponent::setSysEqHighQ() {}
void MainComponent::setSysSustainPolarity() {}

// Program page
void MainComponent::setProgram() {}
void MainComponent::setProgSynthSequence() {}
void MainComponent::setProgSoundCol() {}
void MainComponent::setProgExternal() {}
void MainComponent::setProgVolume (int) {}
void MainComponent::setProgNoteShift (int) {}
void MainComponent::setProgDetune (int) {}
void MainComponent::setProgVelSens (int) {}
void MainComponent::setProgReverbSend (int) {}
void MainComponent::setProgTimbre (int) {}
void MainComponent::setProgOutput (int) {}
void MainComponent::setProgOnOff (int) {}
void MainComponent::setProgKeyRangeBar (int) {}
void MainComponent::setProgSustainPedal (int) {}
void MainComponent::setProgPitchBend (int) {}
void MainComponent::setProgModWheel (int) {}
void MainComponent::setProgFS1Pedal (int) {}
void MainComponent::setProgFS2Pedal (int) {}
void MainComponent::setProgFC1Pedal (int) {}
void MainComponent::setProgFC2Pedal (int) {}
void MainComponent::setParameter (int) {}
void MainComponent::setProgSplitMode() {}
void MainComponent::setProgMasterTempo() {}
void MainComponent::setProgEPTremoloSpeed() {}
void MainComponent::setProgS8AmpEnvADSR() {}
void MainComponent::setProgS8ModEnvADSR() {}

//==============================================================================
// Live pads

void MainComponent::setLiveProgramPad (Pad* pad, int bank, int program)
{
    if (pad == nullptr)
        return;

    // A bank past P (song programs are 16-bit) shows the next characters in code order.
    const auto letter = juce::String::charToString ((juce::juce_wchar) (65 + juce::jmax (0, bank)));
    pad->setLineText (1, letter + juce::String (program + 1).paddedLeft ('0', 2));
    pad->setLineJustification (1, juce::Justification::centredLeft);
    pad->setLineText (2, programNames[16 * bank + program]);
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
