#include "MainComponent/MainComponent.h"

// MIDI receiver (on the MIDI input thread), connection state and the record
// senders. Placeholders until the link lands.

void MainComponent::handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage&) {}
void MainComponent::handlePartialSysexMessage (juce::MidiInput*, const juce::uint8*, int, double) {}

void MainComponent::timerConnectionCallback() {}
void MainComponent::connectionFailed (juce::String) {}
void MainComponent::setConnected (bool) {}

void MainComponent::sendProgram() {}
void MainComponent::sendSong (int, int) {}
void MainComponent::sendProgramRequest (bool) {}
void MainComponent::sendEGrandTuneStretching (int, bool) {}
void MainComponent::sendAPianoTuneStretching (int, bool) {}
