#pragma once

#include "Const/Records.h"
#include "Link/Sysex.h"

#include <bitset>
#include <cstdint>
#include <deque>
#include <optional>
#include <variant>
#include <vector>

/** A place in the order of what the editor sent: every request and every message noted
    gets the next one, so "sent after a request" is "at a later place". */
using SentPlace = std::uint64_t;

/** A song of a list. */
struct SongRef
{
    int list = 0;
    int song = 0;

    bool operator== (const SongRef& other) const noexcept { return list == other.list && song == other.song; }
    bool operator!= (const SongRef& other) const noexcept { return ! operator== (other); }
    bool isValid() const noexcept
    {
        return juce::isPositiveAndBelow (list, NUM_SONG_LISTS) && juce::isPositiveAndBelow (song, SONGS_PER_LIST);
    }
};

/** The song the instrument plays, and the part made current with it (none: left as it is). */
struct SongPlayed
{
    SongRef ref;
    std::optional<int> part;
};

//==============================================================================
/** What each kind of request asked for, and what its answer has brought so far. */
namespace Asked
{
/** CONNECT's and the keep-alive's identity request. */
struct Identity
{
};

/** A program request: the instrument loads the program and sends it. */
struct Program
{
    int program = 0;
    std::optional<int> liveMode; // a live-set pad's request: the live mode whose pad asked
};

/** A list request: the list's 40 songs, then an acknowledgement. */
struct List
{
    int list = 0;
    juce::uint8 use = REQ_LIST_EDIT;            // REQ_STORE_LOCATION or REQ_LIST_EDIT
    std::bitset<SONGS_PER_LIST> songsOwed {};   // each song of the answer is taken once
};

/** A list select: the instrument plays the song of the list, then acknowledges. */
struct ListSelect
{
    int list = 0;
    int song = 0;
    std::optional<int> part; // the part made current with it (none: left as it is)
};

/** The dump request: the initial transfer, the program names first and its
    acknowledgement last. */
struct Transfer
{
    bool begun = false;          // a message only a transfer sends has come
    bool programOwed = true;     // its program has not come yet
    SentPlace laysFrom = 0;      // what was sent after this goes over it
    std::optional<int> list;     // the current song, as its answer tells it
    std::optional<int> song;
};
} // namespace Asked

/** One request sent to the instrument. */
struct Request
{
    using Asking = std::variant<Asked::Identity, Asked::Program, Asked::List, Asked::ListSelect, Asked::Transfer>;

    Asking asked;
    SentPlace at = 0;
    // Asked on ports since closed: its completion ran then, as with no instrument. It
    // stays only so that its answer, should the instrument still give it on the next
    // ports, is known as its own.
    bool earlierPorts = false;

    template <typename Kind> const Kind* as() const noexcept { return std::get_if<Kind> (&asked); }
    template <typename Kind> Kind* as() noexcept { return std::get_if<Kind> (&asked); }

    /** Its PendingRequest value. */
    juce::uint8 kind() const noexcept;
};

//==============================================================================
/** What the editor sent after a request, decoded once as it went out. */
namespace Sent
{
struct ProgramBytes  { std::vector<juce::uint8> message; };  // applied as the instrument applies it
struct ProgramStored { int number = 0; std::optional<juce::String> name; }; // the edit buffer's name, once one was sent
struct TimbreSet     { int timbre = 0; int byte = 0; juce::uint8 value = 0; };
struct SystemSet     { int byte = 0; juce::uint8 value = 0; };
struct SongSelected  { SongRef ref; };
struct ListSelected  { SongRef ref; std::optional<int> part; };
struct SongPartSet   { int part = 0; int program = 0; std::optional<SongRef> ref; }; // its song, once known
struct SongStored    { SongRef ref; std::vector<juce::uint8> dump; };

struct Event
{
    SentPlace at = 0;
    std::variant<ProgramBytes, ProgramStored, TimbreSet, SystemSet, SongSelected, ListSelected, SongPartSet, SongStored> what;
};
} // namespace Sent

/** What a received message can answer. */
struct Answer
{
    enum class Kind
    {
        identity,      // an identity reply
        program,       // a program dump of `number`
        song,          // a song dump of list `number`, song `song`
        listAck,       // the acknowledgement of a list request of list `number`
        listSelectAck, // the acknowledgement of a list select of list `number`
        transferPart,  // a message only a transfer sends
        transferEnd    // the acknowledgement of the dump request
    };

    Kind kind;
    int number = 0;
    int song = 0;
};

//==============================================================================
/** The requests on their way to the instrument, oldest first, and what was sent since
    the oldest of them.

    The instrument answers in the order it is asked, with what it held when it was
    asked, across the ports closing and opening again. A received message answers the
    first request, in the order asked, that it can answer; every request asked before
    that one was answered or never will be, and leaves. A message that answers only
    part (a song of a list request, the transfer's program) marks its request, which
    stays for the rest. Everything the editor sends is noted once, in order; a request's
    answer gets what was sent after it laid over it, as the instrument applied that
    after it made the answer. There is no time-out: a request never answered stays
    until a later answer shows it was passed over. */
class PendingRequests
{
public:
    /** A request whose message has just been sent. */
    void add (Request::Asking asked);
    /** A request that could not be sent, placed after everything sent so far, to be done
        with at once. */
    Request unasked (Request::Asking asked);
    void clear() noexcept;

    bool isEmpty() const noexcept { return requests.empty(); }
    int size() const noexcept { return (int) requests.size(); }
    /** Whether anything asked on the ports open now still awaits its answer. */
    bool awaitsAnswers() const noexcept;
    /** Whether a request of this kind asked on the ports open now is on its way. */
    bool contains (juce::uint8 kind) const noexcept;
    /** Whether a dump request, of any ports, may still be answered. */
    bool awaitsTransfer() const noexcept;

    /** A message the editor has just sent, noted for the requests it follows. `shown` is
        the song the editor shows, played when nothing on its way decides another. */
    void noteSent (const juce::uint8* data, int size, SongRef shown);

    /** The song the instrument plays once it has applied everything sent so far, or none
        while only a transfer on its way can tell. */
    std::optional<SongRef> songPlayed (SongRef shown) const;
    /** The instrument's own panel chose this song: it is played from now on. */
    void songChosenOnInstrument (SongRef ref);

    /** The ports have closed: every request stays as one of earlier ports. Those of the
        ports just closed are returned, oldest first, for their completions to run with
        no answer. */
    std::vector<Request> closePorts();

    //==========================================================================
    /** The request this answer is for, first in the order asked, or null when it answers
        none (the instrument sent it of its own). The requests asked before it leave
        the queue and are appended to `passedOver`. Valid until the queue changes. */
    Request* answering (const Answer& answer, std::vector<Request>& passedOver);
    /** The first request, whose answer is complete, out of the queue. */
    Request takeFirst();

    //==========================================================================
    // What was sent after a request, laid over its answer.

    /** The program bytes sent after the request (until another program was asked for). */
    void layProgramOver (const Request& request, PROGRAM_PARAMS& program) const;
    /** The timbre parameters sent after the transfer was asked for, over this timbre of it. */
    void layTimbreOver (const Request& request, int timbre, TIMBRE_PARAMS& record) const;
    /** The system parameters sent after the transfer was asked for. */
    void laySystemOver (const Request& request, SYSTEM_PARAMS& system) const;
    /** The name of this program stored after the transfer was asked for, if it is known. */
    std::optional<juce::String> nameStoredAfter (const Request& request, int number) const;
    /** The songs stored and the parts' programs set, in songs known, after the request,
        over this song of its answer. */
    void laySongOver (const Request& request, SongRef ref, SONG_PARAMS_0& record) const;
    /** The songs and lists chosen, the songs stored and the parts' programs set after the
        request, in the order sent, starting from the song played then: the parts go into
        the song played when they went, now known. The song played after them is returned. */
    SongPlayed laySongChoicesOver (const Request& request, SongPlayed start, LIST_PARAMS (&lists)[NUM_SONG_LISTS]);

private:
    /** The first place of what goes over this request's answer. */
    static SentPlace laysFrom (const Request& request) noexcept;
    /** The next request asked after this place that loads a program, or the end. */
    SentPlace nextProgramAskedAfter (SentPlace place) const noexcept;
    /** Forgets what was sent before every request still on its way. */
    void forgetAnswered();

    std::deque<Request> requests;
    std::deque<Sent::Event> sent;
    SentPlace nextPlace = 1;
    SentPlace closedAt = 0; // when the ports last closed
    std::optional<juce::String> editBufferName; // the name of the last program sent whole
};
