#pragma once

#include <juce_audio_devices/juce_audio_devices.h>

#include <functional>
#include <memory>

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

/** An open output that calls onSent with each message as it goes out, after it
    went: the one place that sees everything the editor sends, whoever sends it. */
class NotingOutput final : public MidiSeam::Output
{
public:
    explicit NotingOutput (std::unique_ptr<MidiSeam::Output> outputPort) : port (std::move (outputPort)) {}

    /** The port wrapped, or null when no port was opened. */
    static std::unique_ptr<NotingOutput> around (std::unique_ptr<MidiSeam::Output> outputPort)
    {
        if (outputPort == nullptr)
            return nullptr;
        return std::make_unique<NotingOutput> (std::move (outputPort));
    }

    void sendMessageNow (const juce::MidiMessage& message) override
    {
        port->sendMessageNow (message);
        if (onSent != nullptr)
            onSent (message);
    }

    /** Called on the sending thread with each message, once it went. */
    std::function<void (const juce::MidiMessage&)> onSent;

private:
    std::unique_ptr<MidiSeam::Output> port;
};
