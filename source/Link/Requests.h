#pragma once

#include "Const/Records.h"
#include "Link/Sysex.h"

#include <array>
#include <deque>
#include <optional>

/** One request sent to the instrument, with what it asked for. */
struct Request
{
    juce::uint8 kind = REQ_NONE; // PendingRequest
    int list = -1;               // list select, list requests: the list
    int song = 0;                // list select: the song selected with the list
    int part = -1;               // list select: the song part made current (-1: left as it is)
    int songsLeft = 0;           // list requests: song dumps of the answer still to come
    int program = -1;            // program requests: the program
    int liveMode = -1;           // live-set program requests: the mode whose pad asked
    juce::uint32 editClock = 0;  // program requests: edits made from here on belong to the answer
    bool overtaken = false;      // list select: a song chosen since decides what is played
    // List select: the programs sent for song parts since it went out (-1: none), which the
    // instrument plays in the song it selects, and the part sent last.
    std::array<int, NUM_SONG_PARTS> partPrograms { -1, -1, -1, -1 };
    int lastPartSent = -1;

    bool isListRequest() const noexcept { return kind == REQ_STORE_LOCATION || kind == REQ_LIST_EDIT; }
    bool isProgramRequest() const noexcept { return kind == REQ_PROGRAM || kind == REQ_LIVE_SET_PROGRAM; }
};

/** The requests on their way to the instrument, oldest first.

    The instrument answers in the order it is asked: a list select with an
    acknowledgement, a list request with the list's 40 songs and an
    acknowledgement, a program request with the program. Each answer is matched
    to its own request, so that a new request never takes another's answer.
    There is no time-out: a request never answered stays until a later answer of
    its kind shows it was passed over, or the link starts again. */
class PendingRequests
{
public:
    static constexpr int SONGS_PER_ANSWER = SONGS_PER_LIST;

    Request& add (Request request);
    void clear() noexcept { requests.clear(); }

    bool isEmpty() const noexcept { return requests.empty(); }
    int size() const noexcept { return (int) requests.size(); }
    bool contains (juce::uint8 kind) const noexcept;

    /** Whether a program request (of either kind) waits for its program. */
    bool awaitsProgram() const noexcept;

    /** The latest request of this kind, or null. */
    const Request* latest (juce::uint8 kind) const noexcept;

    /** A song of this list has arrived: true when it is part of the answer to a list
        request (counted there), false when the instrument sent it of its own. */
    bool takeSong (int list) noexcept;

    /** The request an acknowledgement of this command (a list select or a list
        request) for this list answers, taken out of the queue with the older
        requests of its kind that were passed over. Nothing when it answers none. */
    std::optional<Request> takeListAnswer (int command, int list);

    /** The program request a program dump of this number answers, taken out with
        the older program requests passed over. Nothing when it answers none (the
        instrument's own panel chose the program). */
    std::optional<Request> takeProgramAnswer (int program);

    /** A song chosen on its own: the list selects still on their way no longer
        decide which song is played when they are acknowledged. */
    void overtakeListSelects() noexcept;

    /** A song part's program was sent: it lands in the song of the latest list select
        on its way (unless a song chosen since decides), kept there for its answer. */
    void noteSongPadSent (int part, int program) noexcept;

private:
    std::deque<Request> requests;
};

/** The program edits the editor made, each stamped with the request count at the
    time, so that edits sent after a program request can be laid over its answer:
    the instrument applies them to the program it has just loaded, after it sent it. */
class ProgramEditJournal
{
public:
    /** The clock a program request sent now takes; later edits are stamped with it. */
    juce::uint32 startRequest (const PROGRAM_PARAMS& record) noexcept;

    /** Stamps every byte that differs from the record last seen: the editor's own edits. */
    void observe (const PROGRAM_PARAMS& record) noexcept;

    /** The record as the receiver left it: its changes are the instrument's, not edits. */
    void seen (const PROGRAM_PARAMS& record) noexcept;

    /** Writes over the record every byte edited from this clock on; true if any was. */
    bool replay (PROGRAM_PARAMS& record, juce::uint32 requestClock) const noexcept;

private:
    juce::uint32 clock = 0;
    std::array<juce::uint32, PROGRAM_PARAMS_SIZE> stamps {};
    std::array<juce::uint8, PROGRAM_PARAMS_SIZE> values {};
    std::array<juce::uint8, PROGRAM_PARAMS_SIZE> shadow {};
};

//==============================================================================
/** An answer handed to the editor's message thread with the request it answers. */
class AnswerMessage : public InternalMessage
{
public:
    AnswerMessage (int messageCode, int messageValue, int attemptNumber, const Request& answeredRequest) noexcept
        : InternalMessage (messageCode, messageValue, attemptNumber), request (answeredRequest) {}

    const Request request;
};
