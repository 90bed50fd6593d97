#pragma once

#include <juce_audio_devices/juce_audio_devices.h>

/** The editor's one door to MIDI devices: list the ports, open an input that
    delivers to a callback, open an output and send through it at once.
    The program uses the platform's devices (getDefault()); tests pass a
    simulated instrument instead. Calls come from the message thread only. */
class MidiSeam
{
public:
    virtual ~MidiSeam() = default;

    /** An open input port; it delivers to its callback, on a thread of its own, once started. */
    class Input
    {
    public:
        virtual ~Input() = default;
        virtual void start() = 0;
        virtual void stop() = 0;
    };

    /** An open output port. */
    class Output
    {
    public:
        virtual ~Output() = default;
        virtual void sendMessageNow (const juce::MidiMessage& message) = 0;
    };

    virtual juce::StringArray getInputNames() = 0;
    virtual juce::StringArray getOutputNames() = 0;

    /** Opens the input at this position of getInputNames(); nullptr if it can't be opened. */
    virtual std::unique_ptr<Input> openInput (int index, juce::MidiInputCallback* callback) = 0;

    /** Opens the output at this position of getOutputNames(); nullptr if it can't be opened. */
    virtual std::unique_ptr<Output> openOutput (int index) = 0;

    /** The platform's MIDI devices. */
    static MidiSeam& getDefault();
};
