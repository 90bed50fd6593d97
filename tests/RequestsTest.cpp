#include "Const/ParamMaps.h"
#include "Link/LinkReceiver.h"
#include "Link/RecordWrites.h"
#include "Link/Requests.h"
#include "TestUtil.h"

#include <array>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

// The requests on their way: the instrument answers in the order it is asked, so an
// answer is its request's, and whatever was asked before that request was answered or
// never will be. What the editor sent after a request goes over its answer.

namespace
{
using Kind = Answer::Kind;

std::string describe (const Request& request)
{
    if (const auto* program = request.as<Asked::Program>())
        return "program " + std::to_string (program->program);
    if (const auto* list = request.as<Asked::List>())
        return "list " + std::to_string (list->list);
    if (const auto* select = request.as<Asked::ListSelect>())
        return "select " + std::to_string (select->list);
    if (request.as<Asked::Transfer>() != nullptr)
        return "transfer";
    return "identity";
}

std::vector<std::string> describe (const std::vector<Request>& requests)
{
    std::vector<std::string> names;
    for (const auto& request : requests)
        names.push_back (describe (request));
    return names;
}

/** What a request that is found was, or "none". */
std::string describe (const Request* request) { return request == nullptr ? "none" : describe (*request); }

/** The requests of the ports open now still on their way, oldest first. */
std::vector<std::string> queued (PendingRequests copy) { return describe (copy.closePorts()); }

/** A song record of this name and these parts' programs. */
SONG_PARAMS_0 songOf (const char* name, std::array<int, NUM_SONG_PARTS> programs)
{
    auto song = DEFAULT_SONG;
    std::memset (song.name, 0, SONG_NAME_LENGTH);
    std::memcpy (song.name, name, std::strlen (name));
    for (int part = 0; part < NUM_SONG_PARTS; ++part)
        song.setProgram (part, programs[(size_t) part]);
    return song;
}

/** A program record of this name, with the E.Piano detune (byte 73) at this value. */
PROGRAM_PARAMS programOf (const char* name, int detune)
{
    auto program = DEFAULT_PROGRAM;
    setProgramName (program, name);
    program.bytes()[73] = (juce::uint8) detune;
    return program;
}

/** The queue as the editor drives it: every message noted as it goes out, each request
    added after its own message. */
struct Queue
{
    PendingRequests pending;
    SongRef shown { 2, 17 }; // the song the editor shows

    void send (const Sysex::Message& message)
    {
        ASSERT_TRUE (message.has_value());
        pending.noteSent (message->getRawData(), message->getRawDataSize(), shown);
    }

    void ask (const Sysex::Message& message, Request::Asking asked)
    {
        send (message);
        pending.add (std::move (asked));
    }

    void askIdentity() { send (Sysex::identityRequest()); } // queued by its message
    void askProgram (int program) { ask (Sysex::programRequest (program, false), Asked::Program { program, {} }); }
    void askList (int list) { ask (Sysex::listRequest (list), Asked::List { list, {} }); }
    void askTransfer() { ask (Sysex::dumpRequest(), Asked::Transfer {}); }
    void selectList (int list, int song = 0, std::optional<int> part = {})
    {
        ask (Sysex::listSelect (list, song), Asked::ListSelect { list, song, part });
    }

    struct Taken
    {
        const Request* request = nullptr;
        std::vector<Request> passedOver;
        Received received;
    };

    /** What the last answer given was. */
    Received last;

    Taken answer (Answer answer)
    {
        Taken taken;
        taken.received = last = pending.classify (answer, taken.passedOver);
        taken.request = last.of;
        return taken;
    }

    /** What the answers given to answered() passed over, in order. */
    std::vector<Request> passedOver;

    /** The request this answer is for, which must be found. */
    const Request& answered (Answer answer)
    {
        last = pending.classify (answer, passedOver);
        if (last.of == nullptr)
        {
            ADD_FAILURE() << "the answer was taken by no request";
            static const Request none {};
            return none;
        }
        return *last.of;
    }

    /** The request the last answer named leaves the queue, its answer whole. */
    Request takeFirst()
    {
        last.ends = true;
        auto taken = pending.take (last);
        return taken.has_value() ? *taken : Request {};
    }
};

std::string nameOf (const std::optional<juce::String>& name)
{
    return name.has_value() ? "\"" + name->toStdString() + "\"" : "(none)";
}

bool sameBytes (const void* a, const void* b, size_t size) { return std::memcmp (a, b, size) == 0; }

/** The editor's song lists, as they start. */
struct Lists
{
    LIST_PARAMS songs[NUM_SONG_LISTS];

    Lists()
    {
        for (auto& list : songs)
            list = DEFAULT_LIST;
    }

    /** The songs whose bytes differ from those of the other lists, as "list/song ...". */
    std::string differencesFrom (const Lists& other) const
    {
        std::string differing;
        for (int list = 0; list < NUM_SONG_LISTS; ++list)
            for (int song = 0; song < SONGS_PER_LIST; ++song)
                if (! sameBytes (&songs[list].songs[song], &other.songs[list].songs[song], sizeof (SONG_PARAMS_0)))
                    differing += std::to_string (list) + "/" + std::to_string (song) + " ";
        return differing;
    }
};
} // namespace

//==============================================================================
TEST (PendingRequests, AListSelectsAcknowledgementTakesItsOwnSelectAndPassesOverEverythingAskedBefore)
{
    Queue q;
    q.selectList (3);
    q.askList (4);
    q.selectList (4);
    q.selectList (6);

    const auto taken = q.answer ({ Kind::listSelectAck, 4 });
    EXPECT_EQ (describe (taken.request), "select 4");
    EXPECT_EQ (describe (taken.passedOver), (std::vector<std::string> { "select 3", "list 4" }));
    EXPECT_EQ (describe (q.takeFirst()), "select 4");
    EXPECT_EQ (queued (q.pending), (std::vector<std::string> { "select 6" }));

    // What was passed over left: its answer, should it still come, is nobody's.
    EXPECT_EQ (describe (q.answer ({ Kind::listAck, 4 }).request), "none");
    EXPECT_EQ (describe (q.answer ({ Kind::listSelectAck, 3 }).request), "none");
    EXPECT_EQ (queued (q.pending).size(), (size_t) 1);
}

TEST (PendingRequests, AnAnswerToNothingAskedTakesNothing)
{
    struct Case { const char* what; Answer answer; };
    const Case cases[] = {
        { "a list select's acknowledgement of a list only requested", { Kind::listSelectAck, 5 } },
        { "a list request's acknowledgement of a list only selected", { Kind::listAck, 2 } },
        { "a program not asked for", { Kind::program, 2 } },
        { "a song of another list", { Kind::song, 4, 0 } },
        { "a song past the last", { Kind::song, 5, SONGS_PER_LIST } },
        { "a song before the first", { Kind::song, 5, -1 } },
        { "an identity reply", { Kind::identity } },
        { "a message only a transfer sends", { Kind::transferPart } },
        { "the dump request's acknowledgement", { Kind::transferEnd } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        Queue q;
        q.selectList (2);
        q.askList (5);
        q.askProgram (9);

        const auto taken = q.answer (c.answer);
        EXPECT_EQ (describe (taken.request), "none");
        EXPECT_TRUE (taken.passedOver.empty());
        EXPECT_EQ (queued (q.pending), (std::vector<std::string> { "select 2", "list 5", "program 9" }));
    }
}

TEST (PendingRequests, EachSongOfAListsAnswerIsTakenOnceByTheFirstRequestStillOwingIt)
{
    Queue q;
    q.askList (4);
    q.askList (4);

    // In any order, every song goes to the first request, which stays for the rest.
    SentPlace first = 0;
    for (int song = SONGS_PER_LIST - 1; song >= 0; --song)
    {
        const auto taken = q.answer ({ Kind::song, 4, song });
        ASSERT_NE (taken.request, nullptr) << song;
        if (first == 0)
            first = taken.request->at;
        EXPECT_EQ (taken.request->at, first) << song;
        EXPECT_EQ (taken.request->as<Asked::List>()->songsOwed.count(), (size_t) song);
        EXPECT_TRUE (taken.passedOver.empty()) << song;
    }
    EXPECT_EQ (queued (q.pending).size(), (size_t) 2);

    // A song the first has had is the second's: the first's acknowledgement was lost.
    auto taken = q.answer ({ Kind::song, 4, 7 });
    ASSERT_NE (taken.request, nullptr);
    EXPECT_NE (taken.request->at, first);
    ASSERT_EQ (describe (taken.passedOver), (std::vector<std::string> { "list 4" }));
    EXPECT_EQ (taken.passedOver.front().at, first);

    // Both have had it: the instrument sent it of its own.
    EXPECT_EQ (describe (q.answer ({ Kind::song, 4, 7 }).request), "none");

    taken = q.answer ({ Kind::listAck, 4 });
    EXPECT_EQ (describe (taken.request), "list 4");
    EXPECT_TRUE (taken.passedOver.empty());
    q.takeFirst();
    EXPECT_TRUE (queued (q.pending).empty());
}

TEST (PendingRequests, AProgramDumpAnswersTheRequestForItsNumber)
{
    Queue q;
    q.askProgram (13);
    q.selectList (1);
    q.pending.add (Asked::Program { 20, 2 }); // a live-set pad's

    // The instrument's own panel chose it.
    const auto own = q.answer ({ Kind::program, 50 });
    EXPECT_EQ (describe (own.request), "none");
    EXPECT_EQ (queued (q.pending).size(), (size_t) 3);

    const auto taken = q.answer ({ Kind::program, 20 });
    EXPECT_EQ (describe (taken.request), "program 20");
    ASSERT_NE (taken.request, nullptr);
    EXPECT_TRUE (taken.request->as<Asked::Program>()->liveMode.has_value());
    EXPECT_EQ (taken.request->as<Asked::Program>()->liveMode, std::optional<int> (2));
    EXPECT_EQ (describe (taken.passedOver), (std::vector<std::string> { "program 13", "select 1" }));

    q.takeFirst();
    EXPECT_TRUE (queued (q.pending).empty());
}

TEST (PendingRequests, AnIdentityReplyTakesTheOldestIdentityRequestWithEverythingAskedBeforeIt)
{
    Queue q;
    q.askProgram (5);
    q.askIdentity();
    q.selectList (2);
    q.askIdentity();
    EXPECT_EQ (queued (q.pending), (std::vector<std::string> { "program 5", "identity", "select 2", "identity" }));

    auto taken = q.answer ({ Kind::identity });
    EXPECT_EQ (describe (taken.request), "identity");
    EXPECT_EQ (describe (taken.passedOver), (std::vector<std::string> { "program 5" }));
    q.takeFirst();
    EXPECT_EQ (queued (q.pending), (std::vector<std::string> { "select 2", "identity" }));

    taken = q.answer ({ Kind::identity });
    EXPECT_EQ (describe (taken.passedOver), (std::vector<std::string> { "select 2" }));
    q.takeFirst();
    EXPECT_TRUE (queued (q.pending).empty());
}

TEST (PendingRequests, TheRestOfATransferIsItsOwnOnlyOnceItsNamesBeganIt)
{
    // A dump request whose transfer never came takes nothing of what a later request is
    // answered with; once the transfer has begun, what it sends is its own.
    struct Case
    {
        const char* what;
        std::function<void (Queue&)> askLater;
        Answer answer;
        const char* later;
    };
    const Case cases[] = {
        { "a program dump", [] (Queue& q) { q.askProgram (20); }, { Kind::program, 20 }, "program 20" },
        { "a song", [] (Queue& q) { q.askList (4); }, { Kind::song, 4, 5 }, "list 4" },
        { "a list request's acknowledgement", [] (Queue& q) { q.askList (4); }, { Kind::listAck, 4 }, "list 4" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        {
            Queue q;
            q.askTransfer();
            c.askLater (q);
            const auto taken = q.answer (c.answer);
            EXPECT_EQ (describe (taken.request), c.later);
            EXPECT_EQ (describe (taken.passedOver), (std::vector<std::string> { "transfer" }));
        }
        {
            Queue q;
            q.askTransfer();
            c.askLater (q);
            EXPECT_EQ (describe (q.answer ({ Kind::transferPart }).request), "transfer");
            const auto taken = q.answer (c.answer);
            EXPECT_EQ (describe (taken.request), "transfer");
            EXPECT_TRUE (taken.passedOver.empty());
            EXPECT_EQ (queued (q.pending), (std::vector<std::string> { "transfer", c.later }));
        }
    }
}

TEST (PendingRequests, ATransferIsMarkedWithWhatItsAnswerBroughtAndTakesOneProgram)
{
    Queue q;
    q.askTransfer();
    q.askProgram (20);

    const auto& transfer = q.answered ({ Kind::transferPart });
    const auto* marks = transfer.as<Asked::Transfer>();
    ASSERT_NE (marks, nullptr);
    EXPECT_TRUE (marks->begun);
    EXPECT_TRUE (marks->programOwed);

    // Its program, whatever its number.
    EXPECT_EQ (describe (q.answered ({ Kind::program, 33 })), "transfer");
    EXPECT_FALSE (marks->programOwed);
    // Another program dump now is the instrument's own choice.
    EXPECT_EQ (describe (q.answer ({ Kind::program, 33 }).request), "none");

    EXPECT_EQ (describe (q.answered ({ Kind::song, 6, 11 })), "transfer");
    EXPECT_EQ (describe (q.answered ({ Kind::listAck, 6 })), "transfer");
    EXPECT_EQ (marks->list, std::optional<int> (6));
    EXPECT_EQ (marks->song, std::optional<int> (11));
    EXPECT_EQ (queued (q.pending).size(), (size_t) 2);

    EXPECT_EQ (describe (q.answered ({ Kind::transferEnd })), "transfer");
    EXPECT_TRUE (q.passedOver.empty());
    q.takeFirst();
    const auto taken = q.answer ({ Kind::program, 20 });
    EXPECT_EQ (describe (taken.request), "program 20");
    EXPECT_TRUE (taken.passedOver.empty());
}

TEST (PendingRequests, RequestsOfPortsSinceClosedAreAwaitedByNothingButStillKnowTheirAnswers)
{
    Queue q;
    q.askProgram (14);
    q.selectList (5);
    q.askTransfer();
    EXPECT_EQ (queued (q.pending), (std::vector<std::string> { "program 14", "select 5", "transfer" }));

    // Done with when their ports close, once: nothing of them is returned again.
    EXPECT_EQ (describe (q.pending.closePorts()), (std::vector<std::string> { "program 14", "select 5", "transfer" }));
    EXPECT_TRUE (queued (q.pending).empty());
    EXPECT_TRUE (q.pending.awaitsTransfer()); // of any ports

    // The next ports: only what they asked is returned when they close.
    q.askList (3);
    EXPECT_EQ (queued (q.pending), (std::vector<std::string> { "list 3" }));
    EXPECT_EQ (describe (q.pending.closePorts()), (std::vector<std::string> { "list 3" }));
    EXPECT_TRUE (q.pending.closePorts().empty());

    // An answer the instrument still gives is known as its own request's, and is a late
    // answer: its request leaves, and nothing is completed again.
    const auto taken = q.answer ({ Kind::program, 14 });
    EXPECT_EQ (describe (taken.request), "program 14");
    EXPECT_EQ (taken.received.is, Received::Is::late);
    EXPECT_TRUE (taken.received.ends);
    EXPECT_FALSE (q.pending.take (taken.received).has_value());
    EXPECT_EQ (describe (q.answer ({ Kind::program, 14 }).request), "none");

    // A part of a late answer is a late answer too.
    EXPECT_EQ (q.answer ({ Kind::transferPart }).received.is, Received::Is::late);
}

struct BoundTag;

template <>
struct QueueProbe<BoundTag>
{
    static size_t noted (const PendingRequests& q) { return q.sent.size(); }
};

TEST (PendingRequests, TwentyThousandEditsAfterEverythingWasGivenUpLeaveFewerThanAHundredNotedAndTheLateAnswersGetTheLastOfEach)
{
    Queue q;
    q.shown = { 0, 0 };
    q.askTransfer();
    q.askProgram (14);
    EXPECT_EQ (describe (q.pending.giveUpBefore (q.pending.nextPlaceSent())), (std::vector<std::string> { "transfer", "program 14" }));
    EXPECT_FALSE (q.pending.awaitsAnswer());

    constexpr int edits = 20000, last = (edits - 1) % 128;
    for (int i = 0; i < edits; ++i)
    {
        q.send (Sysex::partParameter (0, 5, i % 128)); // the E.Piano detune, program byte 73
        q.send (Sysex::timbreParameter (TIMBRE_TABLE_EP, 3, 2, i % 128));
        q.send (Sysex::systemParameter (2, i % 128));
        q.send (Sysex::songPad (1, i % 128));
    }
    EXPECT_LT (QueueProbe<BoundTag>::noted (q.pending), (size_t) 100);

    // The late transfer: a report, with every last value laid over it, and its part in the
    // song it tells.
    const auto& transfer = q.answered ({ Kind::transferPart });
    EXPECT_EQ (q.last.is, Received::Is::late);
    int timbresChanged = 0;
    for (int timbre = 0; timbre < NUM_TIMBRES; ++timbre)
    {
        TIMBRE_PARAMS record {};
        q.pending.layTimbreOver (transfer, timbre, record);
        for (int i = 0; i < TIMBRE_PARAMS_SIZE; ++i)
            if (record.bytes()[i] != 0)
            {
                ++timbresChanged;
                EXPECT_EQ ((int) record.bytes()[i], last);
            }
    }
    EXPECT_EQ (timbresChanged, 1);
    SYSTEM_PARAMS system {};
    q.pending.laySystemOver (transfer, system);
    EXPECT_EQ ((int) system.bytes()[systemParamByte (2)], last);

    // Its program was loaded before program 14 was asked for: none of the edits is its.
    auto held = DEFAULT_PROGRAM;
    q.pending.layProgramOver (q.answered ({ Kind::program, 37 }), held);
    EXPECT_TRUE (sameBytes (&held, &DEFAULT_PROGRAM, sizeof (held)));

    const auto& end = q.answered ({ Kind::transferEnd });
    q.pending.songTold (end, { 2, 17 });
    Lists lists, expected;
    q.pending.laySongChoicesOver (end, SongPlayed { { 2, 17 }, 0 }, { q.shown, {} }, lists.songs);
    expected.songs[2].songs[17].setProgram (1, last);
    EXPECT_EQ (lists.differencesFrom (expected), "");
    EXPECT_FALSE (q.pending.take (q.last).has_value());

    auto fourteen = DEFAULT_PROGRAM;
    q.pending.layProgramOver (q.answered ({ Kind::program, 14 }), fourteen);
    EXPECT_EQ (q.last.is, Received::Is::late);
    EXPECT_EQ ((int) fourteen.bytes()[73], last);
}

TEST (PendingRequests, TwentyThousandSongsChosenAfterEverythingWasGivenUpLeaveFewerThanAHundredNotedAndTheLateTransferEndsOnTheLast)
{
    Queue q;
    q.shown = { 0, 0 };
    q.askTransfer();
    q.askProgram (14);
    q.pending.giveUpBefore (q.pending.nextPlaceSent());
    ASSERT_FALSE (q.pending.awaitsAnswer());

    // Chosen in the editor and on the instrument's panel in turn.
    constexpr int choices = 20000;
    SongRef last;
    for (int i = 0; i < choices; ++i)
    {
        last = { i % NUM_SONG_LISTS, i % SONGS_PER_LIST };
        if (i % 2 == 0)
            q.send (Sysex::songSelect (last.list, last.song));
        else
            q.pending.songChosenOnInstrument (last);
    }
    EXPECT_LT (QueueProbe<BoundTag>::noted (q.pending), (size_t) 100);

    const auto& end = q.answered ({ Kind::transferEnd });
    EXPECT_EQ (q.last.is, Received::Is::late);
    q.pending.songTold (end, { 2, 17 });
    Lists lists;
    const auto played = q.pending.laySongChoicesOver (end, SongPlayed { { 2, 17 }, 0 }, { q.shown, {} }, lists.songs);
    EXPECT_EQ (played.ref, last);
    EXPECT_EQ (played.part, std::optional<int> (0));
    EXPECT_EQ (lists.differencesFrom (Lists()), "");
}

TEST (PendingRequests, TwentyThousandSongsChosenEachWithAPartSetAfterEverythingWasGivenUpLeaveFewerThanAHundredNotedAndEachSongItsLastParts)
{
    Queue q;
    q.shown = { 0, 0 };
    q.askTransfer();
    q.pending.giveUpBefore (q.pending.nextPlaceSent());
    ASSERT_FALSE (q.pending.awaitsAnswer());

    // Three songs in turn, a part of each set after it is chosen, in the editor or on the
    // instrument's panel.
    const SongRef songs[] { { 1, 4 }, { 3, 0 }, { 1, 5 } };
    Lists expected;
    constexpr int rounds = 20000;
    for (int i = 0; i < rounds; ++i)
    {
        const auto song = songs[i % 3];
        if (i % 2 == 0)
            q.send (Sysex::songSelect (song.list, song.song));
        else
            q.pending.songChosenOnInstrument (song);
        const int part = i % NUM_SONG_PARTS, program = i % 128;
        q.send (Sysex::songPad (part, program));
        expected.songs[song.list].songs[song.song].setProgram (part, program);
    }
    EXPECT_LT (QueueProbe<BoundTag>::noted (q.pending), (size_t) 100);

    const auto& end = q.answered ({ Kind::transferEnd });
    q.pending.songTold (end, { 2, 17 });
    Lists lists;
    const auto played = q.pending.laySongChoicesOver (end, SongPlayed { { 2, 17 }, 0 }, { q.shown, {} }, lists.songs);
    EXPECT_EQ (played.ref, songs[(rounds - 1) % 3]);
    EXPECT_EQ (played.part, std::optional<int> ((rounds - 1) % NUM_SONG_PARTS));
    EXPECT_EQ (lists.differencesFrom (expected), "");
}

TEST (PendingRequests, WhatIsSetAgainReplacesOnlyWhatNoLayCanTellApart)
{
    Queue q;
    q.shown = { 0, 0 };
    q.askProgram (13);
    // A value that cannot be held writes nothing: the one before it stays.
    q.send (Sysex::partParameter (0, 5, 50));
    q.send (Sysex::partParameter (0, 5, 200));
    // A part set again after a song chosen goes into another song: both stay.
    q.send (Sysex::songPad (1, 10));
    q.send (Sysex::songSelect (4, 2));
    q.send (Sysex::songPad (1, 20));
    q.askProgram (20);
    q.send (Sysex::partParameter (0, 5, 60)); // after another request: its own

    auto thirteen = DEFAULT_PROGRAM;
    q.pending.layProgramOver (q.answered ({ Kind::program, 13 }), thirteen);
    auto expected = DEFAULT_PROGRAM;
    const auto edits = { Sysex::partParameter (0, 5, 50), Sysex::partParameter (0, 5, 200) };
    for (const auto& edit : edits)
    {
        const auto bytes = TestUtil::bytesOf (edit);
        RecordWrites::applyToProgram (expected, bytes.data(), (int) bytes.size());
    }
    EXPECT_TRUE (sameBytes (&thirteen, &expected, sizeof (expected)));

    Lists lists, songs;
    q.pending.laySongChoicesOver (q.last.of != nullptr ? *q.last.of : Request {}, std::nullopt, { q.shown, {} }, lists.songs);
    songs.songs[0].songs[0].setProgram (1, 10);
    songs.songs[4].songs[2].setProgram (1, 20);
    EXPECT_EQ (lists.differencesFrom (songs), "");
}

TEST (PendingRequests, ARequestThatCouldNotBeSentWaitsForNothingAndHasNothingSentBeforeItLaidOver)
{
    Queue q;
    q.shown = { 3, 4 };
    q.askProgram (1); // on its way, so that what follows is noted
    q.send (Sysex::songPad (2, 99));

    const auto unasked = q.pending.unasked (Asked::ListSelect { 5, 6, 1 });
    EXPECT_EQ (queued (q.pending).size(), (size_t) 1);

    Lists lists;
    const auto played = q.pending.laySongChoicesOver (unasked, SongPlayed { { 5, 6 }, 1 }, { q.shown, {} }, lists.songs);
    EXPECT_EQ (played.ref, (SongRef { 5, 6 }));
    EXPECT_EQ (played.part, std::optional<int> (1));
    EXPECT_EQ (lists.differencesFrom (Lists()), "");
}

//==============================================================================
TEST (PendingRequests, ProgramBytesSentAfterARequestGoOverItsAnswerInOrderUntilTheNextProgramAskedFor)
{
    Queue q;
    q.send (Sysex::commonParameter (1, 5)); // nothing asked: over no answer
    q.askProgram (13);
    q.send (Sysex::partParameter (0, 5, 50));
    q.askList (2); // loads no program: what follows is still over 13
    q.send (Sysex::reverbParameter (11, 99));
    q.askProgram (20);

    // Two equal messages stay two: the second undoes the whole program's detune.
    const auto whole = programOf ("Whole", 20);
    q.send (Sysex::partParameter (0, 5, 60));
    q.send (Sysex::programDump (whole));
    q.send (Sysex::partParameter (0, 5, 60));
    q.send (Sysex::systemParameter (2, 1)); // no program byte

    auto thirteen = DEFAULT_PROGRAM;
    q.pending.layProgramOver (q.answered ({ Kind::program, 13 }), thirteen);
    auto expected = DEFAULT_PROGRAM;
    expected.bytes()[73] = 50;
    expected.bytes()[355] = 99;
    EXPECT_TRUE (sameBytes (&thirteen, &expected, sizeof (expected)));
    q.takeFirst();

    q.answered ({ Kind::listAck, 2 });
    q.takeFirst();

    auto twenty = DEFAULT_PROGRAM;
    q.pending.layProgramOver (q.answered ({ Kind::program, 20 }), twenty);
    expected = DEFAULT_PROGRAM;
    const auto dump = TestUtil::bytesOf (Sysex::programDump (whole));
    ASSERT_TRUE (RecordWrites::applyToProgram (expected, dump.data(), (int) dump.size()));
    ASSERT_EQ (expected.bytes()[73], 20);
    expected.bytes()[73] = 60;
    EXPECT_TRUE (sameBytes (&twenty, &expected, sizeof (expected)));
    EXPECT_EQ (getProgramName (twenty), "Whole");
}

TEST (PendingRequests, TimbreAndSystemParametersSentAfterTheDumpRequestGoOverItsTimbresAndSystem)
{
    Queue q;
    q.send (Sysex::systemParameter (2, 9));                    // nothing asked: in the transfer already
    q.send (Sysex::timbreParameter (TIMBRE_TABLE_EP, 3, 2, 99));
    q.askTransfer();
    q.send (Sysex::partParameter (0, 5, 60));
    q.send (Sysex::systemParameter (2, 1));
    q.send (Sysex::timbreParameter (TIMBRE_TABLE_EP, 3, 2, 66));
    q.send (Sysex::timbreParameter (TIMBRE_TABLE_AP, 1, 4, 12));
    q.askProgram (20);
    // After a program asked for: over the transfer's timbres and system all the same, but
    // over the requested program only.
    q.send (Sysex::systemParameter (12, 5));
    q.send (Sysex::timbreParameter (TIMBRE_TABLE_EP, 3, 2, 67));
    q.send (Sysex::partParameter (0, 5, 70));

    const auto& transfer = q.answered ({ Kind::transferPart });

    const int ep3 = timbreRecordIndex (TIMBRE_TABLE_EP, 3), ap1 = timbreRecordIndex (TIMBRE_TABLE_AP, 1);
    ASSERT_GE (ep3, 0);
    ASSERT_GE (ap1, 0);
    for (int index = 0; index < NUM_TIMBRES; ++index)
    {
        auto timbre = DEFAULT_TIMBRE[index];
        q.pending.layTimbreOver (transfer, index, timbre);
        auto expected = DEFAULT_TIMBRE[index];
        if (index == ep3)
            expected.bytes()[TIMBRE_MODEL_BYTE + 2] = 67;
        if (index == ap1)
            expected.bytes()[TIMBRE_MODEL_BYTE + 4] = 12;
        EXPECT_TRUE (sameBytes (&timbre, &expected, sizeof (expected))) << "timbre " << index;
    }

    auto system = DEFAULT_SYSTEM;
    q.pending.laySystemOver (transfer, system);
    auto expectedSystem = DEFAULT_SYSTEM;
    expectedSystem.bytes()[systemParamByte (2)] = 1;
    expectedSystem.bytes()[systemParamByte (12)] = 5;
    EXPECT_TRUE (sameBytes (&system, &expectedSystem, sizeof (system)));

    auto program = DEFAULT_PROGRAM;
    q.pending.layProgramOver (transfer, program);
    auto expectedProgram = DEFAULT_PROGRAM;
    expectedProgram.bytes()[73] = 60;
    EXPECT_TRUE (sameBytes (&program, &expectedProgram, sizeof (program)));
}

TEST (PendingRequests, ATransferWhoseProgramIsTheOneAskedBeforeANewerDumpRequestGetsOnlyTheEditsSentAfterThatRequest)
{
    // An edit, then program 40 asked for, then another edit, then a newer dump request. A
    // transfer bringing program 40 may be the newer one's, loaded after the program request:
    // only the edit after it goes over it. Any other program is the older one's, which the
    // instrument held when the first edit came.
    struct Case
    {
        const char* name;
        int program;
        bool firstEditLaid;
    };
    const Case cases[] {
        { "the program asked for", 40, false },
        { "another program", 12, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Queue q;
        q.askTransfer();
        q.send (Sysex::partParameter (0, 5, 60));
        q.askProgram (40);
        q.send (Sysex::partParameter (0, 6, 70));
        q.askTransfer();

        ASSERT_EQ (describe (q.answer ({ Kind::transferPart }).request), "transfer");
        const auto& transfer = q.answered ({ Kind::program, c.program });
        auto program = DEFAULT_PROGRAM;
        q.pending.layProgramOver (transfer, program);

        auto expected = DEFAULT_PROGRAM;
        if (c.firstEditLaid)
            expected.bytes()[partParamByte (0, 5)] = 60;
        else
            expected.bytes()[partParamByte (0, 6)] = 70;
        EXPECT_TRUE (sameBytes (&program, &expected, sizeof (program)));
    }
}

TEST (PendingRequests, ANameStoredDuringTheTransferGoesOverItsNameOfThatPlace)
{
    struct Case
    {
        const char* what;
        std::function<void (Queue&)> steps;
        int number;
        std::string name;
    };
    const auto dump = [] (const char* name) { return Sysex::programDump (programOf (name, 0)); };
    const Case cases[] = {
        { "a program sent whole, then stored",
          [&] (Queue& q) { q.askTransfer(); q.send (dump ("Warm Pad")); q.send (Sysex::programStore (17)); }, 17, "\"Warm Pad\"" },
        { "an empty name is a name",
          [&] (Queue& q) { q.askTransfer(); q.send (dump ("")); q.send (Sysex::programStore (17)); }, 17, "\"\"" },
        { "the program sent before anything was asked",
          [&] (Queue& q) { q.send (dump ("Early")); q.askTransfer(); q.send (Sysex::programStore (17)); }, 17, "\"Early\"" },
        { "no program sent whole yet",
          [] (Queue& q) { q.askTransfer(); q.send (Sysex::programStore (17)); }, 17, "(none)" },
        { "stored before the transfer was asked",
          [&] (Queue& q) { q.send (dump ("Warm Pad")); q.send (Sysex::programStore (17)); q.askTransfer(); }, 17, "(none)" },
        { "stored in another place",
          [&] (Queue& q) { q.askTransfer(); q.send (dump ("Warm Pad")); q.send (Sysex::programStore (18)); }, 17, "(none)" },
        { "stored, then another stored in another place: each place its own",
          [&] (Queue& q)
          {
              q.askTransfer();
              q.send (dump ("First"));
              q.send (Sysex::programStore (17));
              q.send (dump ("Second"));
              q.send (Sysex::programStore (18));
          },
          17, "\"First\"" },
        { "stored twice: the last",
          [&] (Queue& q)
          {
              q.askTransfer();
              q.send (dump ("First"));
              q.send (Sysex::programStore (17));
              q.send (dump ("Second"));
              q.send (Sysex::programStore (17));
          },
          17, "\"Second\"" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        Queue q;
        c.steps (q);
        EXPECT_EQ (nameOf (q.pending.nameStoredAfter (q.answered ({ Kind::transferPart }), c.number)), c.name);
    }
}

TEST (PendingRequests, ASongStoredAfterARequestGoesOverThatSongOfItsAnswer)
{
    const auto instruments = songOf ("Instrument's", { 1, 2, 3, 4 });
    const auto first = songOf ("FIRST", { 10, 11, 12, 13 });
    const auto second = songOf ("SECOND", { 20, 21, 22, 23 });
    const auto later = songOf ("LATER", { 30, 31, 32, 255 });

    Queue q;
    q.send (Sysex::songDump (5, 2, songOf ("BEFORE", { 9, 9, 9, 9 }))); // nothing asked: in the answer already
    q.askList (5);
    q.send (Sysex::songDump (5, 3, first));
    q.send (Sysex::songDump (5, 3, second));
    q.send (Sysex::songDump (6, 3, songOf ("OTHER LIST", { 5, 5, 5, 5 })));
    q.askList (5); // its answer holds what was stored before it
    q.send (Sysex::songDump (5, 4, later));

    auto over = [&q, &instruments] (SongRef ref)
    {
        auto record = instruments;
        q.pending.laySongOver (q.answered ({ Kind::song, ref.list, ref.song }), ref, record);
        return record;
    };

    const auto firstsSong3 = over ({ 5, 3 });
    EXPECT_TRUE (sameBytes (&firstsSong3, &second, sizeof (second)));
    const auto firstsSong4 = over ({ 5, 4 });
    EXPECT_TRUE (sameBytes (&firstsSong4, &later, sizeof (later)));
    const auto firstsSong2 = over ({ 5, 2 });
    EXPECT_TRUE (sameBytes (&firstsSong2, &instruments, sizeof (instruments)));
    q.answered ({ Kind::listAck, 5 });
    q.takeFirst();

    const auto secondsSong3 = over ({ 5, 3 });
    EXPECT_TRUE (sameBytes (&secondsSong3, &instruments, sizeof (instruments)));
    const auto secondsSong4 = over ({ 5, 4 });
    EXPECT_TRUE (sameBytes (&secondsSong4, &later, sizeof (later)));

    // The transfer's songs the same way.
    Queue t;
    t.askTransfer();
    t.send (Sysex::songDump (2, 7, first));
    t.answered ({ Kind::transferPart });
    auto record = instruments;
    t.pending.laySongOver (t.answered ({ Kind::song, 2, 7 }), { 2, 7 }, record);
    EXPECT_TRUE (sameBytes (&record, &first, sizeof (first)));
}

TEST (PendingRequests, APartsProgramSetAfterAListRequestGoesOverTheSongItWasSetIn)
{
    const auto instruments = songOf ("Instrument's", { 1, 2, 3, 4 });

    Queue q;
    q.shown = { 5, 3 };
    q.askList (5);
    q.askList (6);
    q.send (Sysex::songPad (1, 77));
    q.send (Sysex::songDump (5, 3, songOf ("STORED", { 40, 41, 42, 43 })));
    q.send (Sysex::songPad (2, 78)); // over the song stored: in order

    auto record = instruments;
    q.pending.laySongOver (q.answered ({ Kind::song, 5, 3 }), { 5, 3 }, record);
    EXPECT_EQ (record.getProgram (0), 40);
    EXPECT_EQ (record.getProgram (1), 41);
    EXPECT_EQ (record.getProgram (2), 78);
    EXPECT_EQ (record.getProgram (3), 43);
    EXPECT_EQ (getSongName (record), "STORED");

    // Not in another song of its list, nor in that song's place of another list.
    record = instruments;
    q.pending.laySongOver (q.answered ({ Kind::song, 5, 4 }), { 5, 4 }, record);
    EXPECT_TRUE (sameBytes (&record, &instruments, sizeof (record)));
    q.answered ({ Kind::listAck, 5 });
    q.takeFirst();
    record = instruments;
    q.pending.laySongOver (q.answered ({ Kind::song, 6, 3 }), { 6, 3 }, record);
    EXPECT_TRUE (sameBytes (&record, &instruments, sizeof (record)));
}

TEST (PendingRequests, TheSongPlayedIsTheLatestChoiceSentUnlessATransferOnItsWayWillTell)
{
    struct Case
    {
        const char* what;
        std::function<void (Queue&)> steps;
        std::optional<SongRef> played;
    };
    const Case cases[] = {
        { "nothing on its way", [] (Queue&) {}, SongRef { 2, 17 } },
        { "a request that chooses no song", [] (Queue& q) { q.askProgram (4); }, SongRef { 2, 17 } },
        { "a list selected", [] (Queue& q) { q.selectList (4, 9); }, SongRef { 4, 9 } },
        { "a song selected after it", [] (Queue& q) { q.selectList (4, 9); q.send (Sysex::songSelect (3, 5)); }, SongRef { 3, 5 } },
        { "a transfer on its way", [] (Queue& q) { q.selectList (4, 9); q.askTransfer(); }, std::nullopt },
        { "a list selected after the transfer", [] (Queue& q) { q.askTransfer(); q.selectList (6); }, SongRef { 6, 0 } },
        { "a song selected after the transfer", [] (Queue& q) { q.askTransfer(); q.send (Sysex::songSelect (1, 39)); }, SongRef { 1, 39 } },
        { "the transfer of ports since closed", [] (Queue& q) { q.askTransfer(); q.pending.closePorts(); }, SongRef { 2, 17 } },
        { "a list selected on ports since closed",
          [] (Queue& q) { q.selectList (4, 9); q.pending.closePorts(); }, SongRef { 2, 17 } },
        { "a list selected on the ports open now",
          [] (Queue& q) { q.selectList (4, 9); q.pending.closePorts(); q.selectList (6, 1); }, SongRef { 6, 1 } },
        { "chosen on the instrument's panel",
          [] (Queue& q) { q.askProgram (4); q.pending.songChosenOnInstrument ({ 8, 1 }); }, SongRef { 8, 1 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        Queue q;
        c.steps (q);
        const auto played = q.pending.songPlayed (q.shown);
        ASSERT_EQ (played.has_value(), c.played.has_value());
        if (played)
        {
            EXPECT_EQ (*played, *c.played);
        }
    }
}

TEST (PendingRequests, TheSongChoicesSentAfterARequestAreLaidInOrderFromTheSongPlayedThen)
{
    struct Case
    {
        const char* what;
        std::function<void (Queue&)> steps;
        SongPlayed played;
        std::function<void (Lists&)> written;
    };

    auto part = [] (int list, int song, int part, int program)
    {
        return [=] (Lists& lists) { lists.songs[list].songs[song].setProgram (part, program); };
    };

    // Each case: the transfer is asked, then the steps; its answer tells list 2 song 17.
    const Case cases[] = {
        { "nothing chosen", [] (Queue&) {}, { { 2, 17 }, 0 }, [] (Lists&) {} },
        { "a part that does not exist", [] (Queue& q) { q.send (Sysex::songPad (NUM_SONG_PARTS, 40)); }, { { 2, 17 }, 0 },
          [] (Lists&) {} },
        { "a part set while the transfer decides the song goes into the one it tells",
          [] (Queue& q) { q.send (Sysex::songPad (3, 40)); }, { { 2, 17 }, 3 }, part (2, 17, 3, 40) },
        { "a list chosen keeps the part played",
          [] (Queue& q) { q.send (Sysex::songPad (3, 40)); q.selectList (5); }, { { 5, 0 }, 3 }, part (2, 17, 3, 40) },
        { "a list chosen with a part makes it current",
          [] (Queue& q) { q.send (Sysex::songPad (3, 40)); q.selectList (5, 2, 1); }, { { 5, 2 }, 1 }, part (2, 17, 3, 40) },
        { "a song chosen plays from its first part",
          [] (Queue& q) { q.send (Sysex::songPad (3, 40)); q.send (Sysex::songSelect (3, 5)); }, { { 3, 5 }, 0 },
          part (2, 17, 3, 40) },
        { "parts go into the song played when they were sent",
          [] (Queue& q)
          {
              q.send (Sysex::songPad (1, 77));
              q.selectList (4);
              q.send (Sysex::songPad (2, 30));
              q.send (Sysex::songSelect (7, 8));
              q.send (Sysex::songPad (0, 5));
          },
          { { 7, 8 }, 0 },
          [=] (Lists& lists) { part (2, 17, 1, 77) (lists); part (4, 0, 2, 30) (lists); part (7, 8, 0, 5) (lists); } },
        { "a song stored, then a part set in it",
          [] (Queue& q)
          {
              q.send (Sysex::songDump (2, 17, songOf ("STORED", { 50, 51, 52, 53 })));
              q.send (Sysex::songPad (2, 9));
          },
          { { 2, 17 }, 2 },
          [] (Lists& lists) { lists.songs[2].songs[17] = songOf ("STORED", { 50, 51, 9, 53 }); } },
        { "a song chosen on the instrument's panel",
          [] (Queue& q) { q.pending.songChosenOnInstrument ({ 6, 2 }); q.send (Sysex::songPad (1, 60)); },
          { { 6, 2 }, 1 }, part (6, 2, 1, 60) },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        Queue q;
        q.shown = { 1, 1 };
        q.askTransfer();
        c.steps (q);

        Lists lists, expected;
        c.written (expected);

        const auto& transfer = q.answered ({ Kind::transferEnd });
        const auto played = q.pending.laySongChoicesOver (transfer, SongPlayed { { 2, 17 }, 0 }, { q.shown, {} }, lists.songs);
        EXPECT_EQ (played.ref, c.played.ref);
        EXPECT_EQ (played.part, c.played.part);
        EXPECT_EQ (lists.differencesFrom (expected), "");
    }
}

TEST (PendingRequests, APartSetWhileTheTransferDecidesTheSongGoesOverAListAnswerOnceTheTransferTold)
{
    Queue q;
    q.shown = { 1, 1 };
    q.askTransfer();
    q.askList (2);
    q.send (Sysex::songPad (1, 77)); // its song: the one the transfer will tell

    Lists lists;
    q.answered ({ Kind::transferPart });
    const auto& transfer = q.answered ({ Kind::transferEnd });
    q.pending.songTold (transfer, { 2, 17 });
    const auto played = q.pending.laySongChoicesOver (transfer, SongPlayed { { 2, 17 }, 0 }, { q.shown, {} }, lists.songs);
    EXPECT_EQ (played.ref, (SongRef { 2, 17 }));
    q.takeFirst();

    // The list's answer was made before the instrument set the part: the part goes over
    // it, in the song now known.
    const auto instruments = songOf ("Instrument's", { 1, 2, 3, 4 });
    auto record = instruments;
    q.pending.laySongOver (q.answered ({ Kind::song, 2, 17 }), { 2, 17 }, record);
    EXPECT_EQ (record.getProgram (1), 77);
    record.setProgram (1, 2);
    EXPECT_TRUE (sameBytes (&record, &instruments, sizeof (record)));
}

TEST (PendingRequests, AListSelectsChoicesAreLaidFromItsOwnSongAndPart)
{
    Queue q;
    q.shown = { 1, 1 };
    q.send (Sysex::songPad (1, 66)); // nothing asked: in the song shown already
    q.selectList (4, 3, 2);
    q.send (Sysex::songPad (3, 30));
    q.selectList (5); // chosen after it: played from then on, with the part played

    Lists lists, expected;
    expected.songs[4].songs[3].setProgram (3, 30);

    const auto played = q.pending.laySongChoicesOver (q.answered ({ Kind::listSelectAck, 4 }), SongPlayed { { 4, 3 }, 2 },
                                                      { q.shown, {} }, lists.songs);
    EXPECT_EQ (played.ref, (SongRef { 5, 0 }));
    EXPECT_EQ (played.part, std::optional<int> (3));
    EXPECT_EQ (lists.differencesFrom (expected), "");
}

TEST (PendingRequests, EachTransferLaysTheValuesSentFromItsOwnPlaceAndTheSongsSentAfterTheNewestOnlyWithASongChosenBetween)
{
    // Whichever transfer comes, the values sent after its request go over it (laid over the
    // newer one's answer, which holds them already, they change nothing); so do the songs and
    // parts while no song was chosen between the two, and with one chosen they are those sent
    // after the newest, as the song the transfer tells may be the newer one's.
    for (const bool chosenBetween : { false, true })
    {
        SCOPED_TRACE (chosenBetween ? "a song chosen between" : "no song chosen between");
        Queue q;
        q.askTransfer();
        if (chosenBetween)
            q.send (Sysex::songSelect (4, 1));
        q.send (Sysex::partParameter (0, 5, 60));
        q.send (Sysex::systemParameter (2, 1));
        q.send (Sysex::timbreParameter (TIMBRE_TABLE_EP, 3, 2, 66));
        q.send (Sysex::programDump (programOf ("Early", 60)));
        q.send (Sysex::programStore (17));
        q.send (Sysex::songDump (2, 7, songOf ("EARLY", { 1, 1, 1, 1 })));
        q.askTransfer();
        q.send (Sysex::partParameter (0, 6, 70));
        q.send (Sysex::systemParameter (12, 5));

        for (int which = 0; which < 2; ++which)
        {
            SCOPED_TRACE (which == 0 ? "the older" : "the newer");
            const bool older = which == 0;
            Queue copy = q;
            if (! older)
            {
                // The older one's whole transfer came first.
                ASSERT_EQ (describe (copy.answer ({ Kind::transferPart }).request), "transfer");
                copy.answered ({ Kind::transferEnd });
                copy.takeFirst();
            }
            const auto& transfer = copy.answered ({ Kind::transferPart });

            auto program = DEFAULT_PROGRAM;
            copy.pending.layProgramOver (transfer, program);
            auto expectedProgram = older ? programOf ("Early", 60) : DEFAULT_PROGRAM;
            if (older)
            {
                const auto early = Sysex::programDump (programOf ("Early", 60));
                expectedProgram = DEFAULT_PROGRAM;
                ASSERT_TRUE (RecordWrites::applyToProgram (expectedProgram, early->getRawData(), early->getRawDataSize()));
            }
            ASSERT_GE (partParamByte (0, 6), 0);
            expectedProgram.bytes()[partParamByte (0, 6)] = 70;
            EXPECT_TRUE (sameBytes (&program, &expectedProgram, sizeof (program)));

            auto system = DEFAULT_SYSTEM;
            copy.pending.laySystemOver (transfer, system);
            auto expectedSystem = DEFAULT_SYSTEM;
            if (older)
                expectedSystem.bytes()[systemParamByte (2)] = 1;
            expectedSystem.bytes()[systemParamByte (12)] = 5;
            EXPECT_TRUE (sameBytes (&system, &expectedSystem, sizeof (system)));

            auto timbre = DEFAULT_TIMBRE[3];
            copy.pending.layTimbreOver (transfer, timbreRecordIndex (TIMBRE_TABLE_EP, 3), timbre);
            EXPECT_EQ (sameBytes (&timbre, &DEFAULT_TIMBRE[3], sizeof (timbre)), ! older);

            EXPECT_EQ (nameOf (copy.pending.nameStoredAfter (transfer, 17)), older ? "\"Early\"" : "(none)");

            auto song = DEFAULT_SONG;
            copy.pending.laySongOver (transfer, { 2, 7 }, song);
            EXPECT_EQ (sameBytes (&song, &DEFAULT_SONG, sizeof (song)), ! older || chosenBetween);
            if (older && ! chosenBetween)
            {
                EXPECT_EQ (getSongName (song), "EARLY");
            }
        }
    }
}

TEST (PendingRequests, ATransferThatTellsASongOtherThanTheOneChosenBeforeANewerDumpRequestGetsThePartsSentAfterItsOwn)
{
    // A part set while the older transfer was to tell its song, then a song chosen, then a
    // newer dump request. A told song other than the one chosen was played before the choice:
    // the answer is the older one's, and the part went into it. The song chosen told may be
    // the newer one's answer, which holds the part already, wherever it went.
    // A song chosen after the newer request too: the one before it still tells which.
    struct Case
    {
        const char* name;
        SongRef told;
        bool partLaid;
        std::optional<SongRef> chosenAfter;
    };
    const Case cases[] {
        { "another song told", { 2, 17 }, true, {} },
        { "the song chosen told", { 3, 5 }, false, {} },
        { "another song told, and a song chosen after the newer request", { 2, 17 }, true, SongRef { 6, 1 } },
        { "the song chosen told, and a song chosen after the newer request", { 3, 5 }, false, SongRef { 6, 1 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Queue q;
        q.shown = { 0, 0 };
        q.askTransfer();
        q.send (Sysex::songPad (1, 77));
        q.send (Sysex::songSelect (3, 5));
        q.askTransfer();
        if (c.chosenAfter.has_value())
            q.send (Sysex::songSelect (c.chosenAfter->list, c.chosenAfter->song));

        const auto& transfer = q.answered ({ Kind::transferEnd });
        q.pending.songTold (transfer, c.told);
        Lists lists, expected;
        if (c.partLaid)
            expected.songs[c.told.list].songs[c.told.song].setProgram (1, 77);
        const auto played = q.pending.laySongChoicesOver (transfer, SongPlayed { c.told, 0 }, { q.shown, {} }, lists.songs);
        EXPECT_EQ (played.ref, c.chosenAfter.value_or (SongRef { 3, 5 }));
        EXPECT_EQ (lists.differencesFrom (expected), "");
    }
}

TEST (PendingRequests, ALayDecidesNoPartsSongForTheLaysThatFollowIt)
{
    // A list select passed over by the transfer's first message is done with as if played;
    // the transfer then tells the song the instrument played, and the part goes into that one.
    Queue q;
    q.shown = { 1, 1 };
    q.selectList (4, 9);
    q.askTransfer();
    q.send (Sysex::songPad (1, 77)); // its song: the one the transfer will tell

    q.answered ({ Kind::transferPart });
    ASSERT_EQ (describe (q.passedOver), (std::vector<std::string> { "select 4" }));
    Lists asPlayed;
    q.pending.laySongChoicesOver (q.passedOver.front(), SongPlayed { { 4, 9 }, {} }, { q.shown, {} }, asPlayed.songs);

    Lists told, expected;
    expected.songs[2].songs[17].setProgram (1, 77);
    const auto& transfer = q.answered ({ Kind::transferEnd });
    q.pending.songTold (transfer, { 2, 17 });
    const auto played = q.pending.laySongChoicesOver (transfer, SongPlayed { { 2, 17 }, 0 }, { q.shown, {} }, told.songs);
    EXPECT_EQ (played.ref, (SongRef { 2, 17 }));
    EXPECT_EQ (told.differencesFrom (expected), "");
}
