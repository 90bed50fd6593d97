/*
 * Reaches the system's MIDI devices through JUCE, behind the interface the editor calls. Ports are
 * picked by position in the name list, and each open looks that position up in a freshly read
 * device list. What comes back is a wrapper that owns the JUCE port, or null when the position or
 * the device fails.
 */
#include "Link/MidiSeam.h"

namespace
{
/** The platform's MIDI ports through JUCE. */
class JuceMidiSeam final : public MidiSeam
{
public:
    juce::StringArray getInputNames() override { return namesOf (juce::MidiInput::getAvailableDevices()); }
    juce::StringArray getOutputNames() override { return namesOf (juce::MidiOutput::getAvailableDevices()); }

    std::unique_ptr<Input> openInput (int index, juce::MidiInputCallback* callback) override
    {
        auto devices = juce::MidiInput::getAvailableDevices();
        // With three devices, 0 to 2 pass, while -1 and 3 give null.
        if (! juce::isPositiveAndBelow (index, devices.size()))
            return nullptr;
        auto port = juce::MidiInput::openDevice (devices[index].identifier, callback);
        if (port == nullptr)
            return nullptr;
        return std::make_unique<JuceInput> (std::move (port));
    }

    std::unique_ptr<Output> openOutput (int index) override
    {
        auto devices = juce::MidiOutput::getAvailableDevices();
        if (! juce::isPositiveAndBelow (index, devices.size()))
            return nullptr;
        auto port = juce::MidiOutput::openDevice (devices[index].identifier);
        if (port == nullptr)
            return nullptr;
        return std::make_unique<JuceOutput> (std::move (port));
    }

private:
    struct JuceInput final : Input
    {
        explicit JuceInput (std::unique_ptr<juce::MidiInput> p) : port (std::move (p)) {}
        // Delivery ends before the port is destroyed. The callback is held by plain pointer, so
        // its owner must keep it alive until then.
        ~JuceInput() override { port->stop(); }
        void start() override { port->start(); }
        void stop() override { port->stop(); }
        std::unique_ptr<juce::MidiInput> port;
    };

    struct JuceOutput final : Output
    {
        explicit JuceOutput (std::unique_ptr<juce::MidiOutput> p) : port (std::move (p)) {}
        void sendMessageNow (const juce::MidiMessage& message) override { port->sendMessageNow (message); }
        std::unique_ptr<juce::MidiOutput> port;
    };

    // Keeps the devices' order and any duplicate names, so a position here is the index the open
    // methods take.
    static juce::StringArray namesOf (const juce::Array<juce::MidiDeviceInfo>& devices)
    {
        juce::StringArray names;
        for (auto& d : devices)
            names.add (d.name);
        return names;
    }
};
} // namespace

MidiSeam& MidiSeam::getDefault()
{
    // Built on the first call, then shared by every caller.
    static JuceMidiSeam seam;
    return seam;
}
