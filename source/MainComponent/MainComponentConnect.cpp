#include "MainComponent/MainComponent.h"

#include "Const/Resources.h"
#include "Const/TextLists.h"
#include "Link/Connection.h"

#include <iostream>

// CONNECT, the connection state shown in the header, the two timers and the
// searching box's callback.

namespace
{
constexpr int connectedImage = 46;
constexpr int notConnectedImage = 45;
} // namespace

void MainComponent::connectButtonClicked()
{
    setConnected (false);

    if (! connectButton.getToggleState())
    {
        connectAttemptActive = false;
        closePorts();
        return;
    }

    // Both ports must be found before either index is kept.
    const int inputIndex = Connection::findInstrumentPort (midiSeam.getInputNames());
    const int outputIndex = inputIndex >= 0 ? Connection::findInstrumentPort (midiSeam.getOutputNames()) : -1;

    if (inputIndex < 0 || outputIndex < 0)
    {
        connectionFailed (Connection::NOT_FOUND_TEXT);
        return;
    }

    midiInputIndex = inputIndex;
    midiOutputIndex = outputIndex;

    // Ports left open by a cancelled attempt go first. Queued messages of the old
    // attempt handled from now on belong to no attempt.
    connectAttemptActive = false;
    midiInput = nullptr;
    midiInput = midiSeam.openInput (inputIndex, this);
    if (midiInput == nullptr)
    {
        connectionFailed (Connection::PORT_IN_USE_TEXT);
        return;
    }

    midiInput->start();

    midiOutput = nullptr;
    midiOutput = midiSeam.openOutput (outputIndex);
    if (midiOutput == nullptr)
    {
        connectionFailed (Connection::PORT_IN_USE_TEXT);
        return;
    }

    connectAttemptActive = true;

    openMessageBox (Connection::SEARCHING_TITLE, Connection::SEARCHING_TEXT, "Cancel", Connection::CANCEL_RESULT,
                    {}, 0, {}, 0, &MainComponent::messageBoxCallback);
    startTimer (TIMER_CONNECT, TIMER_CONNECT_MS);
    pendingRequest = REQ_CONNECT;
    Sysex::send (midiOutput.get(), Sysex::identityRequest());
}

void MainComponent::messageBoxCallback (int result, void* context)
{
    std::cerr << "messageBoxCallback: exit with result = " << result << std::endl;

    auto* editor = static_cast<MainComponent*> (context);
    if (editor == nullptr || result != Connection::CANCEL_RESULT || editor->messageBox == nullptr)
        return;

    // Cancel ends the wait but not the attempt: the ports stay open and a late
    // acknowledgement still connects.
    editor->stopTimer (TIMER_CONNECT);
    editor->connectButton.setToggleState (false, juce::dontSendNotification);
    editor->connectButton.setState (juce::Button::buttonNormal);
    editor->setConnected (false);
}

//==============================================================================
void MainComponent::timerCallback (int timerId)
{
    stopTimer (timerId);

    if (timerId == TIMER_KEEP_ALIVE)
        timerConnectionCallback();
    else if (timerId == TIMER_CONNECT)
        connectionFailed (Connection::TIMEOUT_TEXT);
}

void MainComponent::timerConnectionCallback()
{
    if (keepAliveReceived)
    {
        keepAliveReceived = false;
        Sysex::send (midiOutput.get(), Sysex::identityRequest());
        startTimer (TIMER_KEEP_ALIVE, TIMER_KEEP_ALIVE_MS);
        return;
    }

    connectionFailed (Connection::LOST_TEXT);
    setConnected (false);
}

void MainComponent::connectionFailed (juce::String message)
{
    // Marked failed first: whatever the box's own loop delivers finds no attempt.
    connectAttemptActive = false;

    openMessageBox (Connection::FAILED_TITLE, message, "OK", Connection::OK_RESULT, {}, 0, {}, 0);

    connectButton.setToggleState (false, juce::dontSendNotification);
    connectButton.setState (juce::Button::buttonNormal);
    connected = false;
    closePorts();
}

void MainComponent::closePorts()
{
    stopTimer (TIMER_CONNECT);
    midiInput = nullptr; // deleting the input stops it
    midiOutput = nullptr;
}

void MainComponent::setConnected (bool isConnected)
{
    connected = isConnected;

    if (! isConnected)
    {
        connectionImage.setImage (Resources::getImage (notConnectedImage));
        modelLabel.setText ({}, juce::dontSendNotification);
        firmwareLabel.setText ({}, juce::dontSendNotification);
        stopTimer (TIMER_KEEP_ALIVE);
        return;
    }

    connectionImage.setImage (Resources::getImage (connectedImage));
    connectButton.setToggleState (true, juce::dontSendNotification);

    if (modelIndex <= 5)
        modelLabel.setText (MODEL_NAME[modelIndex], juce::dontSendNotification);

    firmwareLabel.setText (Connection::firmwareText (firmwareVersion), juce::dontSendNotification);
    keepAliveReceived = false;
    Sysex::send (midiOutput.get(), Sysex::identityRequest());
    startTimer (TIMER_KEEP_ALIVE, TIMER_KEEP_ALIVE_MS);
}
