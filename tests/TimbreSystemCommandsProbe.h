#pragma once

// Access to the Timbre and System page commands for their tests.
#include "EditorTestSupport.h"

#include "Const/Layout.h"

#include <vector>

struct TimbreSystemCommandsTag;

template <>
struct EditorProbe<TimbreSystemCommandsTag>
{
    explicit EditorProbe (MainComponent& e) : ed (e) {}

    MainComponent& ed;

#define COMMANDS_PROBE(name) auto& name() { return ed.name; }
    // view state and records
    COMMANDS_PROBE (currentPage) COMMANDS_PROBE (currentTimbrePanel) 
    COMMANDS_PROBE (midiOutput) COMMANDS_PROBE (programParams) COMMANDS_PROBE (timbreParams)
    COMMANDS_PROBE (systemParams)
    // header
    COMMANDS_PROBE (timbreButton) COMMANDS_PROBE (systemButton) COMMANDS_PROBE (liveButton)
    // Timbre page
    COMMANDS_PROBE (timbreTabButtons) COMMANDS_PROBE (timbreListCombos) COMMANDS_PROBE (timbreStoreButton)
    COMMANDS_PROBE (storeTimbreDialog) COMMANDS_PROBE (storeTimbreMessageLabel)
    COMMANDS_PROBE (storeTimbreConfirmButton) COMMANDS_PROBE (storeTimbreCancelButton)
    COMMANDS_PROBE (timbreRdPanel) COMMANDS_PROBE (timbreWrPanel) COMMANDS_PROBE (timbreEgPanel)
    COMMANDS_PROBE (timbreRdDisplays) COMMANDS_PROBE (timbreRdMinusButtons) COMMANDS_PROBE (timbreRdPlusButtons)
    COMMANDS_PROBE (timbreWrDisplays) COMMANDS_PROBE (timbreWrMinusButtons) COMMANDS_PROBE (timbreWrPlusButtons)
    COMMANDS_PROBE (timbreEgDisplays) COMMANDS_PROBE (timbreEgMinusButtons) COMMANDS_PROBE (timbreEgPlusButtons)
    COMMANDS_PROBE (timbreAPianoDisplays) COMMANDS_PROBE (timbreAPianoMinusButtons)
    COMMANDS_PROBE (timbreAPianoPlusButtons) COMMANDS_PROBE (timbreClaviDisplays)
    COMMANDS_PROBE (timbreClaviMinusButtons) COMMANDS_PROBE (timbreClaviPlusButtons)
    // System page
    COMMANDS_PROBE (sysDisplays) COMMANDS_PROBE (sysMinusButtons) COMMANDS_PROBE (sysPlusButtons)
    COMMANDS_PROBE (sysStoreButton) COMMANDS_PROBE (storeSystemDialog) COMMANDS_PROBE (storeSystemMessageLabel)
    COMMANDS_PROBE (storeSystemOkButton) COMMANDS_PROBE (pedalDestLabels)
#undef COMMANDS_PROBE

    void setTimbreEPianoPanel() { ed.setTimbreEPianoPanel(); }
    void setTimbreAPianoPanel() { ed.setTimbreAPianoPanel(); }
    void setTimbreClaviPanel() { ed.setTimbreClaviPanel(); }
    void setSystem() { ed.setSystem(); }

    /** Opens the instrument's ports on the editor and marks it connected, as a
        successful CONNECT leaves it (without the keep-alive, so nothing else is sent). */
    CORVANE_PROBE_OPEN_PORTS_QUIETLY
};

namespace TimbreSystemCommands
{
using CommandsProbe = EditorProbe<TimbreSystemCommandsTag>;

using Bytes = std::vector<int>;

/** The bytes of a message, for comparing whole messages. */
inline Bytes bytesOf (const juce::MidiMessage& m)
{
    return Bytes (m.getRawData(), m.getRawData() + m.getRawDataSize());
}

/** A 9-byte parameter message: F0 31 1C, the command, four data bytes, F7. */
inline Bytes parameterMessage (int command, int d4, int d5, int d6, int d7)
{
    return { 0xF0, 0x31, 0x1C, command, d4, d5, d6, d7, 0xF7 };
}

/** The display index of the control of a family ("timbreClaviDisplays") that the
    picture captions with this text, or -1: the controls are found as the user finds them. */
inline int indexByCaption (const juce::String& family, const juce::String& caption)
{
    for (auto& item : Layout::allItems())
    {
        if (item.name == nullptr || item.caption == nullptr || caption != item.caption)
            continue;

        const juce::String name (item.name);
        if (name.upToLastOccurrenceOf (".", false, false) == family)
            return name.fromLastOccurrenceOf (".", false, false).getIntValue();
    }

    return -1;
}

/** An editor on the simulated instrument, its ports open and connected. */
class CommandsFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        harness.create();
        probe().openPortsQuietly (harness.instrument, 1);
        harness.instrument.clearReceived();
    }

    CommandsProbe probe() { return CommandsProbe (*harness.editor); }

    /** Ports closed and not connected, as before CONNECT. */
    void goOffline()
    {
        auto p = probe();
        p.midiOutput() = nullptr;
        p.connected() = false;
    }

    /** Everything the editor sent since the last call, as whole messages. */
    std::vector<Bytes> sent()
    {
        std::vector<Bytes> result;
        for (auto& m : harness.instrument.getReceived())
            result.push_back (bytesOf (m));
        harness.instrument.clearReceived();
        return result;
    }

    EditorTest::EditorHarness harness;
};
} // namespace TimbreSystemCommands
