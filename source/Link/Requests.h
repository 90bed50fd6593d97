#pragma once

#include "Const/Records.h"
#include "Link/Sysex.h"

#include <array>
#include <bitset>
#include <deque>
#include <map>
#include <optional>
#include <vector>

/** One request sent to the instrument, with what it asked for. */
struct Request
{
    using Bytes = std::vector<juce::uint8>;

    juce::uint8 kind = REQ_NONE; // PendingRequest
    int list = -1;               // list select, list requests: the list
    int song = 0;                // list select: the song selected with the list
    int part = -1;               // list select: the song part made current (-1: left as it is)
    int program = -1;            // program requests: the program
    int liveMode = -1;           // live-set program requests: the mode whose pad asked
    bool overtaken = false;      // list select: a song chosen since decides what is played
    // List select: the programs sent for song parts since it went out (-1: none), which the
    // instrument plays in the song it selects, and the part sent last.
    std::array<int, NUM_SONG_PARTS> partPrograms { -1, -1, -1, -1 };
    int lastPartSent = -1;

    // List requests: the songs its answer still owes, each delivered once, in any order.
    std::bitset<SONGS_PER_LIST> songsOwed {};
    // List requests: the last dump of each song of its list sent since it went out. The
    // instrument stored it after it made its answer, so it goes over the answer's song.
    std::map<int, Bytes> songsSent {};
    // List requests: the song parts' programs set since it went out in songs of its list
    // (-1: none), to go over the answer's songs, and the song-part messages sent since,
    // whose song is known only once the transfer on its way has come.
    std::map<int, std::array<int, NUM_SONG_PARTS>> partsSet {};
    std::vector<Bytes> songPadsSent {};
    // Program requests and the dump request: every message carrying program bytes sent
    // since it went out (a whole program too), in the order sent. The instrument applies
    // them to the program it loaded after it sent it, so they go over the answer in that order.
    std::vector<Bytes> programMessagesSent {};
    // The dump request: its answer's program has not arrived yet.
    bool programOwed = false;
    // The dump request: every timbre and system parameter message sent since it went
    // out, in the order sent, to go over the timbres and the system of its answer, and
    // the lists and songs selected and the song parts' programs sent, to go over its
    // current song.
    std::vector<Bytes> settingsAndSongChoicesSent {};
    // The dump request: the names of the programs stored since it went out, by number,
    // to go over the names of its answer.
    std::map<int, juce::String> namesStored {};
    // Asked on ports since closed: its choice was taken then, as with no instrument. It
    // stays only so that its answer, should the instrument still give it on the next
    // ports, is known as its own.
    bool earlierPorts = false;

    bool isListRequest() const noexcept { return kind == REQ_STORE_LOCATION || kind == REQ_LIST_EDIT; }
    bool isProgramRequest() const noexcept { return kind == REQ_PROGRAM || kind == REQ_LIVE_SET_PROGRAM; }
    /** Whether its answer still to come carries the program the instrument plays. */
    bool awaitsProgram() const noexcept { return isProgramRequest() || (kind == REQ_CONNECT && programOwed); }
};

/** The requests on their way to the instrument, oldest first.

    The instrument answers in the order it is asked, with what it held when it was
    asked, across the ports closing and opening again: a list select with an
    acknowledgement, a list request with the list's 40 songs and an acknowledgement, a
    program request with the program, the dump request with everything it holds (its
    program among it) and an acknowledgement. Each answer is matched to its own
    request, so that a new request never takes another's answer, and what arrives while
    the dump request's answer is coming belongs to it, unless it answers a request asked
    before it. What the editor sends after a request is noted as it goes out, to be laid
    over that request's answer. There is no time-out: a request never answered stays
    until a later answer shows it was passed over. */
class PendingRequests
{
public:
    /** A request sent. */
    Request& add (Request request);
    void clear() noexcept { requests.clear(); }

    bool isEmpty() const noexcept { return requests.empty(); }
    /** Whether anything asked on the ports open now still awaits its answer. */
    bool awaitsAnswers() const noexcept;
    int size() const noexcept { return (int) requests.size(); }
    /** Whether a request of this kind asked on the ports open now is on its way. */
    bool contains (juce::uint8 kind) const noexcept;

    /** The latest request of this kind asked on the ports open now, or null. */
    const Request* latest (juce::uint8 kind) const noexcept;

    /** The ports have closed: every request is kept as one of earlier ports. The program
        and list requests and list selects that were not yet are returned, oldest first,
        for their choices to be taken as with no instrument. */
    std::vector<Request> closePorts();

    /** A message the editor has just sent: what it carries is noted in the requests
        whose answers the instrument makes before it applies it, and a song chosen
        on its own overtakes the list selects on their way. An identity request is
        queued itself: the instrument answers it in its turn too. */
    void noteSent (const juce::uint8* data, int size);

    /** A song of this list has arrived. When a list request asked before the dump request
        on its way still owes it, it is part of that answer: the request is returned (valid
        until the queue changes) and owes it no more. Otherwise (null) it belongs to the
        transfer, or the instrument sent it of its own. */
    const Request* takeSong (int list, int song) noexcept;

    /** The request an acknowledgement of this command (a list select or a list
        request) for this list answers, taken out of the queue with the older
        requests of its kind that were passed over. A list request asked after the
        dump request on its way is answered only once its transfer has ended (the
        transfer acknowledges a list request of its own); a list select's answer
        shows the dump requests asked before it passed over too. Nothing when it
        answers none. */
    std::optional<Request> takeListAnswer (int command, int list);

    /** The program request a program dump of this number answers, taken out with
        the older program requests passed over. Nothing when it answers none (the
        instrument's own panel chose the program). A dump request still owing its
        program is answered by the first program dump of any number that no request
        asked before it answers: it stays, for the rest of its answer, owes its program
        no more, and hands what it noted for the program to the answer. */
    std::optional<Request> takeProgramAnswer (int program);

    /** An identity reply has arrived: the oldest identity request on its way is taken out
        with every request asked before it, which have been answered or never will be. */
    void takeIdentityAnswer();

    /** A message only a transfer sends has arrived: the requests asked before the dump
        request have been answered, or never will be, and leave the queue. */
    void transferArrives() noexcept;

    /** The acknowledgement of the dump request: it leaves the queue with what it noted,
        and the requests asked before it with it; those sent after it stay for their own
        answers. Nothing when no dump request is on its way. */
    std::optional<Request> takeTransfer();

    /** The dump request whose answer is on its way, or null. */
    const Request* transfer() const noexcept;

    /** Whether the song the instrument plays is decided by an answer on its way on the
        ports open now: the transfer's, or a list select's that no song chosen since overtook. */
    bool decidesSongPlayed() const noexcept;

    /** A song chosen on its own: the list selects still on their way no longer
        decide which song is played when they are acknowledged. */
    void overtakeListSelects() noexcept;

    /** A song part's program was sent: it lands in the song of the latest list select
        on its way (unless a song chosen since decides), kept there for its answer. */
    void noteSongPadSent (int part, int program) noexcept;

    /** A song part's program set in this song (the song-part message sent, when known):
        the list requests of its list on their way, asked before it was sent, lay it over
        their answers. */
    void notePartSet (int list, int song, int part, int program, const Request::Bytes* sent = nullptr);

private:
    /** Keeps a timbre, system, list-select, song-select or song-part message in the dump
        request on its way. */
    void noteForTransfer (const juce::uint8* data, int size);

    /** The requests asked before the dump request on its way (all of them when none is). */
    std::deque<Request>::iterator endOfAnswerable() noexcept;
    /** The oldest request of this kind, taken out with every request asked before it. */
    std::optional<Request> takeOldest (juce::uint8 kind);

    std::deque<Request> requests;
    juce::String editBufferName; // the name of the last program sent whole
};

//==============================================================================
/** An answer handed to the editor's message thread with the request it answers. */
class AnswerMessage : public InternalMessage
{
public:
    AnswerMessage (int messageCode, int messageValue, int attemptNumber, Request answeredRequest) noexcept
        : InternalMessage (messageCode, messageValue, attemptNumber), request (std::move (answeredRequest)) {}

    const Request request;
};
