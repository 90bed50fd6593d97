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

LinkRecords MainComponent::linkRecords (bool connectedLink)
{
    return { sysexBuffer, programParams, timbreParams, systemParams, songLists, slotParams,
             programNames, keepAliveReceived, firmwareVersion, modelIndex, versionNumbers,
             ackListIndex, receivedSong, receivedSongPart, seqStepPlaying, currentProgram,
             pendingRequests, connectedLink, currentList, currentSong, currentSongPart };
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

    auto records = linkRecords (ownAttempt && isConnected());
    auto outcome = LinkReceiver::receive (records, data, size);
    // Only an answer to what was asked tells that the instrument is still working through
    // the requests; what its panel sends does not.
    heardSinceUnansweredTick = heardSinceUnansweredTick || outcome.answers;

    noteReceivedSysex (data, size, outcome);

    const int attempt = ownAttempt ? followAttempt (outcome) : 0;

    // Applied where it arrives, before anything the user does next: the current list,
    // song and part follow the answer in the same step as the records.
    for (const auto& done : outcome.completions)
        complete (done, attempt);

    if (ownAttempt && outcome.askTransferAgain)
        ask (Sysex::dumpRequest(), Asked::Transfer {});

    // A report, shown at once; a transfer's end with the song played once it is in.
    if (outcome.post && outcome.code == MSG_SYNC_DONE && outcome.played.has_value())
        endTransfer (attempt, *outcome.played);
    else if (outcome.post)
        handleMessage (InternalMessage (outcome.code, outcome.value, attempt));
}

void MainComponent::complete (const Completion& done, int attempt)
{
    const auto& request = done.request;

    if (const auto* program = request.as<Asked::Program>())
    {
        --programRequestsOnTheirWay;
        jassert (programRequestsOnTheirWay >= 0);

        // The program asked for is current: with its answer, or with none on the record the
        // editor holds (whatever a request passed over before it chose).
        if (! juce::isPositiveAndBelow (program->program, NUM_PROGRAMS))
            return;
        currentProgram = program->program;
        showProgramAsked (*program, done.answered);
    }
    else if (const auto* list = request.as<Asked::List>())
    {
        showListAnswer (*list);
    }
    else if (request.as<Asked::ListSelect>() != nullptr && done.played.has_value())
    {
        takeSongPlayed (*done.played);
    }
    else if (request.as<Asked::Transfer>() != nullptr && done.played.has_value())
    {
        // Cut off: what came of it is shown, with the song choices over the song shown.
        if (done.answered)
            endTransfer (attempt, *done.played);
        else
        {
            takeSongPlayed (*done.played);
            showRecords();
        }
    }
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

void MainComponent::ask (const Sysex::Message& message, Request::Asking asked)
{
    // Counted until its completion runs, asked or not: the bank pads wait for its answer.
    if (std::holds_alternative<Asked::Program> (asked))
        ++programRequestsOnTheirWay;

    if (Sysex::send (midiOutput.get(), message))
    {
        pendingRequests.add (std::move (asked));
        watchForSilence();
        return;
    }

    // Nothing was asked, so nothing will answer: the choice is taken now, from the
    // editor's copy, by the same completion as the answer's.
    auto records = linkRecords (false);
    complete (LinkReceiver::unanswered (records, pendingRequests.unasked (std::move (asked))), 0);
}

// No program selected gives index -1, which builds nothing.
void MainComponent::requestProgram()
{
    const int program = programListCombo.getSelectedItemIndex();
    ask (Sysex::programRequest (program, false), Asked::Program { program, {} });
}

void MainComponent::requestProgramAfterStore()
{
    const int program = programListCombo.getSelectedItemIndex();
    ask (Sysex::programRequest (program, true), Asked::Program { program, {} });
}

void MainComponent::requestLiveSetPadProgram()
{
    const int program = programListCombo.getSelectedItemIndex();
    ask (Sysex::programRequest (program, false), Asked::Program { program, currentLiveMode });
}

void MainComponent::selectList (int list, int song, std::optional<int> part)
{
    if (juce::isPositiveAndBelow (list, NUM_SONG_LISTS))
        ask (Sysex::listSelect (list, song), Asked::ListSelect { list, song, part });
}

void MainComponent::requestList (int list)
{
    if (juce::isPositiveAndBelow (list, NUM_SONG_LISTS))
        ask (Sysex::listRequest (list), Asked::List { list, {} });
}

void MainComponent::sendSongPad (int part, int program)
{
    // The instrument sets the part in the song it plays, as the editor does: the current
    // song, or the one a list select on its way chose. While a transfer on its way is still
    // to tell which song that is, its end puts the part there.
    if (juce::isPositiveAndBelow (program, NUM_PROGRAMS) && juce::isPositiveAndBelow (part, NUM_SONG_PARTS))
        if (const auto played = pendingRequests.songPlayed ({ currentList, currentSong }); played && played->isValid())
            songLists[played->list].songs[played->song].setProgram (part, program);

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
