#include "MainComponent/MainComponent.h"

#include "Link/LinkReceiver.h"

//==============================================================================
// MIDI receiver. The input thread only checks the frame and hands a copy of
// the bytes to the message thread; everything else, every record write
// included, happens there, in arrival order.

void MainComponent::handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage& message)
{
    sysexInbox.post (message);
}

void MainComponent::handlePartialSysexMessage (juce::MidiInput*, const juce::uint8*, int, double)
{
    // Only complete messages count.
}

void MainComponent::handleReceivedSysex (const juce::uint8* data, int size, int tag)
{
    // Nothing an attempt's ports delivered changes the records once it has failed: the
    // failure box shows over what the user had. A message of an earlier attempt, or of
    // none, is taken as arriving with no attempt: its records are stored, but it asks,
    // connects and closes nothing.
    if (connection.dropsMessagesOf (tag))
        return;

    const bool ownAttempt = connection.owns (tag);

    LinkRecords records { sysexBuffer, programParams, timbreParams, systemParams, songLists, slotParams,
                          programNames, keepAliveReceived, firmwareVersion, modelIndex, versionNumbers,
                          ackListIndex, receivedSong, receivedSongPart, seqStepPlaying, currentProgram,
                          pendingRequests, ownAttempt && isConnected(), currentList, currentSong };

    auto outcome = LinkReceiver::receive (records, data, size);

    noteReceivedSysex (data, size, outcome);

    const int attempt = ownAttempt ? followAttempt (outcome) : 0;

    if (! outcome.post)
        return;

    if (outcome.answered)
        postMessage (new AnswerMessage (outcome.code, outcome.value, attempt, std::move (*outcome.answered)));
    else
        postMessage (new InternalMessage (outcome.code, outcome.value, attempt));
}

//==============================================================================
// Record senders: each builds its message from the records and sends it at
// once, and does nothing without an output.

void MainComponent::sendProgram()
{
    Sysex::send (midiOutput.get(), Sysex::programDump (programParams));
}

void MainComponent::sendSong (int list, int song)
{
    if (juce::isPositiveAndBelow (list, NUM_SONG_LISTS) && juce::isPositiveAndBelow (song, SONGS_PER_LIST))
        Sysex::send (midiOutput.get(), Sysex::songDump (list, song, songLists[list].songs[song]));
}

void MainComponent::sendProgramRequest (bool afterStore, bool forLiveSetPad)
{
    // No program selected gives index -1, which builds nothing.
    const int program = programListCombo.getSelectedItemIndex();

    Request request;
    request.kind = forLiveSetPad ? REQ_LIVE_SET_PROGRAM : REQ_PROGRAM;
    request.program = program;
    if (forLiveSetPad)
        request.liveMode = currentLiveMode;

    if (Sysex::send (midiOutput.get(), Sysex::programRequest (program, afterStore)))
        pendingRequests.add (request);
    else
        takeUnaskedRequest (request);
}

void MainComponent::sendListRequest (Request request)
{
    const auto message = request.kind == REQ_LIST_SELECT ? Sysex::listSelect (request.list, request.song)
                                                         : Sysex::listRequest (request.list);

    if (Sysex::send (midiOutput.get(), message))
        pendingRequests.add (request);
    else
        takeUnaskedRequest (request);
}

void MainComponent::takeUnaskedRequest (const Request& request)
{
    // Nothing was asked, so nothing will answer: the choice is taken now, from the
    // editor's copy, by the same steps as the answer. A program keeps the record the
    // editor holds, under the number chosen.
    if (request.isProgramRequest())
    {
        if (! juce::isPositiveAndBelow (request.program, NUM_PROGRAMS))
            return;

        currentProgram = request.program;
        handleProgramDump (&request);
        return;
    }

    if (! juce::isPositiveAndBelow (request.list, NUM_SONG_LISTS))
        return;

    handleListAck (request.list, &request);
}

void MainComponent::sendSongPad (int part, int program)
{
    // The instrument sets the part in the song it plays, as the editor does when it reports
    // one: the current song, unless a list select or the transfer on its way decides which
    // song that is (its answer then takes the part).
    const bool intoCurrentSong = ! pendingRequests.decidesSongPlayed()
                                 && juce::isPositiveAndBelow (currentList, NUM_SONG_LISTS)
                                 && juce::isPositiveAndBelow (currentSong, SONGS_PER_LIST)
                                 && juce::isPositiveAndBelow (program, NUM_PROGRAMS);
    if (intoCurrentSong)
    {
        songLists[currentList].songs[currentSong].setProgram (part, program);
        pendingRequests.notePartSet (currentList, currentSong, part, program);
    }

    Sysex::send (midiOutput.get(), Sysex::songPad (part, program));
}

void MainComponent::sendEGrandTuneStretching (int timbre, bool stored)
{
    Sysex::send (midiOutput.get(), Sysex::tuneStretch (TIMBRE_TABLE_EP, timbre, timbreParams, stored));
}

void MainComponent::sendAPianoTuneStretching (int timbre, bool stored)
{
    Sysex::send (midiOutput.get(), Sysex::tuneStretch (TIMBRE_TABLE_AP, timbre, timbreParams, stored));
}
