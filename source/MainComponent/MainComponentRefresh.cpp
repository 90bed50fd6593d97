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

