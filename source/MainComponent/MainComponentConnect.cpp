#include "MainComponent/MainComponent.h"

#include "Const/Resources.h"
#include "Const/TextLists.h"
#include "Link/Connection.h"
#include "Link/LinkReceiver.h"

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
        connection.state = ConnectionState::idle;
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

    // Ports left open by a cancelled attempt go first; what they received and is
    // still queued belongs to no attempt. Only then do new ports get the new number.
    closePorts();
    connection = ConnectAttempt { connection.number + 1, ConnectionState::searching };
    sysexInbox.setTag (connection.number);

    midiInput = midiSeam.openInput (inputIndex, this);
    if (midiInput == nullptr)
    {
        connectionFailed (Connection::PORT_IN_USE_TEXT);
        return;
    }

    midiInput->start();

    midiOutput = notingSent (midiSeam.openOutput (outputIndex));
    if (midiOutput == nullptr)
    {
        connectionFailed (Connection::PORT_IN_USE_TEXT);
        return;
    }

    openMessageBox (Connection::SEARCHING_TITLE, Connection::SEARCHING_TEXT, "Cancel", Connection::CANCEL_RESULT,
                    {}, 0, {}, 0, &MainComponent::messageBoxCallback);
    connection.searchingBox = messageBoxHost.getOpenBoxId();
    startTimer (TIMER_CONNECT, TIMER_CONNECT_MS);
    Sysex::send (midiOutput.get(), Sysex::identityRequest());
}

std::unique_ptr<MidiSeam::Output> MainComponent::notingSent (std::unique_ptr<MidiSeam::Output> port)
{
    // Everything sent is noted as it goes out, for the requests whose answers it follows.
    auto output = NotingOutput::around (std::move (port));
    if (output != nullptr)
        output->onSent = [this] (const juce::MidiMessage& sent)
        { pendingRequests.noteSent (sent.getRawData(), sent.getRawDataSize(), { currentList, currentSong }); };
    return output;
}

void MainComponent::messageBoxCallback (int result, void* context)
{
    std::cerr << "messageBoxCallback: exit with result = " << result << std::endl;

    auto* editor = static_cast<MainComponent*> (context);
    if (editor == nullptr)
        return;

    // Only Cancel acts; a box the editor ends itself (result 0) has been dealt with by whoever
    // ended it. A pressed box is still the open one while this runs: it must be the searching
    // box of the attempt now running.
    auto& attempt = editor->connection;
    if (result != Connection::CANCEL_RESULT || attempt.searchingBox == 0
        || attempt.searchingBox != editor->messageBoxHost.getOpenBoxId())
        return;

    attempt.searchingBox = 0;

    // Cancel ends the wait but not the attempt: the ports stay open and the
    // acknowledgement of a request already sent still connects.
    if (attempt.state == ConnectionState::searching || attempt.state == ConnectionState::transfer)
        attempt.state = ConnectionState::cancelled;
    else if (attempt.state == ConnectionState::refused)
        attempt.state = ConnectionState::idle;

    editor->stopTimer (TIMER_CONNECT);
    editor->connectButton.setToggleState (false, juce::dontSendNotification);
    editor->connectButton.setState (juce::Button::buttonNormal);
    editor->setConnected (false);

    editor->watchForSilence();
}

//==============================================================================
void MainComponent::timerCallback (int timerId)
{
    stopTimer (timerId);

    if (timerId == TIMER_KEEP_ALIVE)
        timerConnectionCallback();
    else if (timerId == TIMER_UNANSWERED)
        doneWithUnanswered();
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

bool MainComponent::leftWithNoKeepAlive() const
{
    return midiOutput != nullptr && ! isTimerRunning (TIMER_CONNECT) && ! isTimerRunning (TIMER_KEEP_ALIVE);
}

void MainComponent::watchForSilence()
{
    // No keep-alive runs on ports left open by Cancel to pass over what the instrument never
    // answers: a period of silence does it, while something is awaited.
    if (! leftWithNoKeepAlive() || isTimerRunning (TIMER_UNANSWERED) || ! pendingRequests.awaitsAnswer())
        return;

    unansweredBefore = pendingRequests.nextPlaceSent();
    heardSinceUnansweredTick = false;
    startTimer (TIMER_UNANSWERED, TIMER_KEEP_ALIVE_MS);
}

void MainComponent::doneWithUnanswered()
{
    if (! leftWithNoKeepAlive())
        return;

    // What was asked before the last period began has had a whole period of silence:
    // nothing will answer it, as with no instrument; its late answer is still known. While
    // the instrument still answers (a long transfer), the answers come in their turn.
    if (! heardSinceUnansweredTick)
    {
        for (auto& request : pendingRequests.giveUpBefore (unansweredBefore))
        {
            auto records = linkRecords (false);
            complete (LinkReceiver::unanswered (records, std::move (request)), 0);
        }
    }

    watchForSilence();
}

void MainComponent::connectionFailed (juce::String message)
{
    // The attempt ends and its ports close before the box runs its own loop, so
    // that nothing the instrument still sends can ask, connect or change anything behind it.
    connection.state = ConnectionState::failed;
    connectButton.setToggleState (false, juce::dontSendNotification);
    connectButton.setState (juce::Button::buttonNormal);
    closePorts();

    showConnectionFailure (message);
}

void MainComponent::showConnectionFailure (juce::String message)
{
    // The failure replaces the attempt's own searching box, never a box the user is answering.
    const int openBox = messageBoxHost.getOpenBoxId();
    if (openBox != 0 && openBox != connection.searchingBox)
    {
        deferredFailureText = message;
        return;
    }

    connection.searchingBox = 0;
    deferredFailureText.clear();
    openMessageBox (Connection::FAILED_TITLE, message, "OK", Connection::OK_RESULT, {}, 0, {}, 0);
}

void MainComponent::showDeferredConnectionFailure()
{
    if (deferredFailureText.isEmpty() || messageBoxHost.isOpen())
        return;

    showConnectionFailure (deferredFailureText);
}

int MainComponent::followAttempt (const LinkOutcome& outcome)
{
    if (outcome.askIdentityAgain && isConnected())
        Sysex::send (midiOutput.get(), Sysex::identityRequest());

    // Only this attempt's own request is answered by this acknowledgement: one that
    // arrives before the request went out belongs to an earlier attempt.
    if (outcome.stopConnectTimer && connection.awaitsAcknowledgement())
    {
        connection.acknowledged = true;
        stopTimer (TIMER_CONNECT);
        return connection.number;
    }

    if (outcome.sendDumpRequest && connection.mayRequestDump())
    {
        connection.dumpRequested = true;
        if (connection.state == ConnectionState::searching)
            connection.state = ConnectionState::transfer;
        // Its answer is on its way like any other: what is sent from now on goes over it.
        if (Sysex::send (midiOutput.get(), Sysex::dumpRequest()))
        {
            pendingRequests.add (Asked::Transfer {});
            watchForSilence();
        }
    }

    if (outcome.post && outcome.code == MSG_VERSION_ERROR && connection.mayBeRefused())
        return connection.number;

    return 0;
}

void MainComponent::closePorts()
{
    stopTimer (TIMER_CONNECT);
    stopTimer (TIMER_UNANSWERED);
    midiInput = nullptr; // deleting the input stops it
    midiOutput = nullptr;

    // Nothing asked on these ports is answered on them now: the user's last choices stand,
    // as with no instrument, and the pages show what the records hold, a transfer cut off
    // included. The instrument may still answer on the next ports, in the order asked: what
    // names each request stays, so that its late answer is known then and shown as the
    // instrument's report, never as a second completion.
    for (auto& request : pendingRequests.closePorts())
    {
        auto records = linkRecords (false);
        complete (LinkReceiver::unanswered (records, std::move (request)), 0);
    }
}

void MainComponent::setConnected (bool isConnected)
{
    if (isConnected)
        connection.state = ConnectionState::connected;
    else if (connection.state == ConnectionState::connected)
        connection.state = ConnectionState::idle;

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
