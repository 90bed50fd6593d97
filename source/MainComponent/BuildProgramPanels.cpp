#include "MainComponent/MainComponent.h"

// Construction of the Program sub-panels COMMON, KEY RANGE, E.PIANO, A.PIANO,
// CLAVI, SOUND COLLECTION, EXTERNAL, SYNTH-8 (with the step sequencer) and REVERB.

void MainComponent::buildCommonPanel() {}
void MainComponent::buildKeyRangePanel() {}
void MainComponent::buildEPianoPanel() {}
void MainComponent::buildAPianoAndClaviPanels() {}
void MainComponent::buildSoundColPanel() {}
void MainComponent::buildExternalPanel() {}
void MainComponent::buildSynthPanel() {}
void MainComponent::buildReverbPanel() {}
