#include "MainComponent/MainComponent.h"

// Message hand-over, timers and the refreshes that construction and the page
// switches call. The empty bodies are placeholders: whoever implements one of
// these in its own file removes it from here.

// Hand-over and timers
void MainComponent::handleMessage (const juce::Message&) {}

void MainComponent::timerCallback (int) {}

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

// EFFECTS
void MainComponent::setProgEffectsType() {}
void MainComponent::setProgEffectsOutput() {}
void MainComponent::setProgEffectsReverbSend() {}
void MainComponent::setProgEffectsWahControl() {}
void MainComponent::setProgEffectsDelayTime() {}
void MainComponent::setProgEffectsCompThreshold() {}
void MainComponent::setProgEffectsCompAttack() {}
void MainComponent::setProgEffectsCompRelease() {}
void MainComponent::setProgEffectsTremolo() {}
void MainComponent::setProgEffectsChorus() {}
void MainComponent::setProgEffectsFlanger() {}
void MainComponent::setProgEffectsPhaser() {}
void MainComponent::setProgEffectsWah() {}
void MainComponent::setProgEffectsDelay() {}
void MainComponent::setProgEffectsPEq3() {}
void MainComponent::setProgEffectsPEq5() {}
void MainComponent::setProgEffectsGEq5() {}
void MainComponent::setProgEffectsComp() {}
void MainComponent::setProgEffectsRotary() {}
void MainComponent::showProgEffectsPresetCombo() {}
void MainComponent::setEfxParameter (int) {}
void MainComponent::setProgEffectsEQGain (juce::Label*, juce::uint8) {}
void MainComponent::setProgEffectsLRPhase (juce::Label*, juce::uint8) {}
void MainComponent::setProgEffectsPreDelay (juce::Label*, juce::uint8) {}
void MainComponent::setProgEffectsEQFreq (juce::Label*, juce::uint8) {}
void MainComponent::setProgEffectsRotarySlow (juce::Label*, juce::uint8) {}
void MainComponent::setProgEffectsRotaryFast (juce::Label*, juce::uint8) {}

