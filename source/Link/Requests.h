#pragma once

#include "Const/Records.h"
#include "Link/Sysex.h"

#include <array>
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
    std::optional<int> program;  // the number of its program, once it has come
    std::optional<int> list;     // the current song, as its answer tells it
    std::optional<int> song;
    /** An older dump request, given up with its ports, had a transfer end after this one
        was asked: that transfer may have been this one's (the older one's lost while the
        ports were closed). */
    bool mayHaveComeForAnOlderOne = false;
    /** The parts' programs of each song its answer brought, as taken in, list by list. */
    std::vector<std::optional<std::array<int, NUM_SONG_PARTS>>> songsBrought =
        std::vector<std::optional<std::array<int, NUM_SONG_PARTS>>> ((size_t) (NUM_SONG_LISTS * SONGS_PER_LIST));
};
} // namespace Asked

/** One request sent to the instrument. */
struct Request
{
    using Asking = std::variant<Asked::Identity, Asked::Program, Asked::List, Asked::ListSelect, Asked::Transfer>;

    Asking asked;
    SentPlace at = 0;
    /** Done with, unanswered: its ports closed, or nothing answered for a keep-alive period.
        It stays only to know its late answer, a report. */
    bool givenUp = false;

    template <typename Kind> const Kind* as() const noexcept { return std::get_if<Kind> (&asked); }
    template <typename Kind> Kind* as() noexcept { return std::get_if<Kind> (&asked); }
};

//==============================================================================
/** What the editor sent after a request, decoded once as it went out. */
namespace Sent
{
/** Applied as the instrument applies it: one byte of the program record, or, for more (an
    effect slot, the whole program), the message itself. */
struct ProgramBytes  { int first = 0; int count = 1; juce::uint8 value = 0; std::vector<juce::uint8> message; };
struct ProgramStored { int number = 0; std::optional<juce::String> name; }; // the edit buffer's name, once one was sent
struct TimbreSet     { int timbre = 0; int byte = 0; juce::uint8 value = 0; };
struct SystemSet     { int byte = 0; juce::uint8 value = 0; };
struct SongSelected  { SongRef ref; };
struct ListSelected  { SongRef ref; std::optional<int> part; };
/** A part's program, in the song played when it went: known then, or told later by the
    transfer then on its way; with no answer, the song shown when it went. */
struct SongPartSet   { int part = 0; int program = 0; std::optional<SongRef> ref; SongRef shown; };
struct SongStored    { SongRef ref; std::vector<juce::uint8> dump; };
/** The song a transfer's answer told the instrument played when it was asked, at its place. */
struct SongTold      { SongRef ref; };

struct Event
{
    using What = std::variant<ProgramBytes, ProgramStored, TimbreSet, SystemSet, SongSelected, ListSelected, SongPartSet,
                              SongStored, SongTold>;
    SentPlace at = 0;
    What what;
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

/** What a received message is, decided once, before any record is written: the
    instrument's own report, the late answer (part or whole) of a request given up, a part
    of request R's answer, or the whole (the rest) of it. The class decides what is shown:
    a report or a late answer at once, an answer when it is whole, a part never on its own.
    What was sent after the request still goes over its late answer. */
struct Received
{
    enum class Is
    {
        report, // the instrument's own: answers nothing asked
        late,   // of a request given up: shown as a report
        part,
        whole
    };

    Is is = Is::report;
    /** The request whose answer it is, late or not; null for the instrument's own report. */
    const Request* of = nullptr;
    /** It ends that request's answer (a whole one, or the end of a late one): the request
        leaves the queue once it is taken. */
    bool ends = false;
};

//==============================================================================
template <typename>
struct QueueProbe;

/** The requests on their way to the instrument, oldest first, and what was sent since
    the oldest of them.

    The instrument answers in the order it is asked, with what it held when it was
    asked, across the ports closing and opening again. A received message answers the
    first request, in the order asked, that it can answer; every request asked before
    that one was answered or never will be, and leaves. A message that answers only
    part (a song of a list request, the transfer's program) marks its request, which
    stays for the rest. Everything the editor sends is noted once, in order; a request's
    answer gets what was sent after it laid over it, as the instrument applied that
    after it made the answer. Each request is done with once: with its answer, or with
    none when its ports close, when an answer to a later one passes it over, or when
    nothing answers it for a keep-alive period. Of a request done with when its ports
    closed only what lets its late answer be known stays; that answer is a report. */
class PendingRequests
{
public:
    /** A request whose message has just been sent. */
    void add (Request::Asking asked);
    /** A request that could not be sent, placed after everything sent so far, to be done
        with at once. */
    Request unasked (Request::Asking asked);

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

    /** Whether a request not given up is on its way: something is awaited. */
    bool awaitsAnswer() const noexcept;

    /** The ports have closed: the requests asked on them are given up, returned oldest
        first for their completions to run with no answer; each stays only to know its
        late answer, should the instrument still give it on the next ports. */
    std::vector<Request> closePorts();
    /** The requests asked before this place that nothing has answered are given up the
        same way, returned oldest first (those given up already are not returned again). */
    std::vector<Request> giveUpBefore (SentPlace place);
    /** The place the next request or message sent gets. */
    SentPlace nextPlaceSent() const noexcept { return nextPlace; }

    //==========================================================================
    /** What this received message is. The requests asked before the one it answers
        leave the queue; those asked on the ports open now are appended to `passedOver`,
        to be done with unanswered. The request named stays valid until take(). */
    Received classify (const Answer& answer, std::vector<Request>& passedOver);
    /** Once its records are written: the request a message ended leaves the queue, and is
        returned when it was whole (for its completion), not when it was a late answer. */
    std::optional<Request> take (const Received& received);

    /** A transfer's answer told the song the instrument played when it was asked: the
        parts set while it was on its way are known to be in the song played from then. */
    void songTold (const Request& transfer, SongRef told);
    /** A song of a transfer's answer (one of the lists' songs) has been taken in, with what
        was sent after laid over it. */
    void songBrought (const Request& transfer, SongRef ref, const SONG_PARAMS_0& record);

    //==========================================================================
    // What was sent after a request, laid over its answer. Laying reads what was noted
    // and never writes it.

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
        request, in the order sent, starting from the song played then, `told` by its
        answer, or with none the song shown now: each part goes into the song played when it
        went, or with no answer to tell it the song shown then; a song shown that took it for
        want of an answer, when the transfer tells another, holds what the transfer brought.
        The song played after them is returned. */
    SongPlayed laySongChoicesOver (const Request& request, std::optional<SongPlayed> told, SongPlayed shown,
                                   LIST_PARAMS (&lists)[NUM_SONG_LISTS]) const;

private:
    template <typename>
    friend struct QueueProbe; // tests: how much is noted

    /** Whether the request was asked on ports since closed. */
    bool ofClosedPorts (const Request& request) const noexcept { return request.at < closedAt; }
    /** Notes what was sent, at this place, once what it makes useless is dropped. */
    void note (SentPlace at, Sent::Event::What what);
    /** Drops what was sent since the newest request (and since the ports last closed) that
        this, sent now, makes useless to every lay: what it writes again at its address, a
        song chosen right before it. */
    void dropWhatIsSetAgain (const Sent::Event::What& what);
    /** The first place of the song choices and parts laid over this request's answer, which
        tells this song played when it was asked, if it is known. */
    SentPlace songChoicesFrom (const Request& request, std::optional<SongRef> told) const noexcept;
    /** The first place of the program bytes laid over this request's program. */
    SentPlace programEditsFrom (const Request& request) const noexcept;
    /** The next program request asked after this place, or the end. */
    SentPlace nextProgramAskedAfter (SentPlace place) const noexcept;
    /** The song a part set went into, as far as what was noted tells: the one known when it
        went, else the one a walk laying it knows is played by then, else the one a transfer
        told since. Every lay decides a part's song by it. */
    std::optional<SongRef> songOf (std::deque<Sent::Event>::const_iterator part, std::optional<SongRef> playedInTheWalk) const;
    /** The song played, as songPlayed() tells it; and, for what the answers are to tell,
        none also while a transfer given up on these ports may still tell it. */
    std::optional<SongRef> songPlayedAfter (SongRef shown, bool untilGivenUpTransfersTell) const;
    /** Forgets what was sent before every request still on its way. */
    void forgetAnswered();

    std::deque<Request> requests;
    std::deque<Sent::Event> sent;
    SentPlace nextPlace = 1;
    SentPlace closedAt = 0; // when the ports last closed: what was asked before is of closed ports
    std::optional<juce::String> editBufferName; // the name of the last program sent whole
};
