#include "MainComponent/MainComponent.h"

void MainComponent::writeSettingsAndClosePorts()
{
    // A box still open is closed first; its callback must not reach this editor.
    messageBoxHost.shutdown();
    messageBox = nullptr;

    // Settings that could not be read safely are not written either (the
    // damaged file they came from stays as it is).
    if (auto* settings = settingsUsable ? settingsStore.getUserSettings() : nullptr)
    {
        settings->setValue ("MidiInputIndex", midiInputIndex);
        settings->setValue ("MidiOutputIndex", midiOutputIndex);
        settingsStore.saveIfNeeded();

        for (int i = 0; i < 2 * LIVE_SET_PADS; ++i)
            settings->setValue (liveSetKey (i), (int) liveSets[i / LIVE_SET_PADS].program[i % LIVE_SET_PADS]);

        settings->setValue ("CurrentDirectory", currentDirectory.getFullPathName());
        settings->setValue ("CurrentLiveMode", currentLiveMode);
        // These reach the file when the settings store is destroyed.
    }

    // The input first, so that no MIDI callback runs while anything else goes.
    midiInput = nullptr;
    midiOutput = nullptr;
}
