#include "Link/Requests.h"

#include <cstring>

#include <gtest/gtest.h>

// The requests on their way: the instrument answers in the order it is asked, and
// each answer is matched to its own request, whatever else was asked meanwhile.

namespace
{
Request listSelect (int list) { Request r; r.kind = REQ_LIST_SELECT; r.list = list; return r; }
Request listRequest (int list) { Request r; r.kind = REQ_STORE_LOCATION; r.list = list; return r; }
Request programRequest (int program) { Request r; r.kind = REQ_PROGRAM; r.program = program; return r; }
} // namespace

TEST (PendingRequests, AnAcknowledgementTakesItsOwnListSelectAndTheOlderOnesPassedOver)
{
    PendingRequests pending;
    pending.add (listSelect (3));
    pending.add (listRequest (4));
    pending.add (listSelect (4));
    pending.add (listSelect (6));

    const auto answered = pending.takeListAnswer (CMD_LIST_SELECT, 4);
    ASSERT_TRUE (answered.has_value());
    EXPECT_EQ (answered->kind, REQ_LIST_SELECT);
    EXPECT_EQ (answered->list, 4);

    // The select of list 3 was passed over; the list request and the later select wait.
    EXPECT_EQ (pending.size(), 2);
    EXPECT_EQ (pending.latest (REQ_LIST_SELECT)->list, 6);
    EXPECT_TRUE (pending.takeListAnswer (CMD_LIST_REQUEST, 4).has_value());
    EXPECT_FALSE (pending.takeListAnswer (CMD_LIST_SELECT, 3).has_value());
}

TEST (PendingRequests, AnAcknowledgementOfNothingAskedTakesNothing)
{
    PendingRequests pending;
    pending.add (listSelect (2));
    pending.add (listRequest (5));

    EXPECT_FALSE (pending.takeListAnswer (CMD_LIST_SELECT, 5).has_value());
    EXPECT_FALSE (pending.takeListAnswer (CMD_LIST_REQUEST, 2).has_value());
    EXPECT_FALSE (pending.takeListAnswer (CMD_PROGRAM_DUMP, 2).has_value());
    EXPECT_EQ (pending.size(), 2);
}

TEST (PendingRequests, TheSongsOfAListsAnswerAreCountedToItsRequestAndNoMore)
{
    PendingRequests pending;
    pending.add (listRequest (4));
    pending.add (listRequest (4));

    EXPECT_FALSE (pending.takeSong (5));
    for (int song = 0; song < 2 * SONGS_PER_LIST; ++song)
        ASSERT_TRUE (pending.takeSong (4)) << song;
    EXPECT_FALSE (pending.takeSong (4)); // sent by the instrument of its own
}

TEST (PendingRequests, AProgramDumpAnswersTheRequestForItsNumberOnly)
{
    PendingRequests pending;
    pending.add (programRequest (13));
    pending.add (listSelect (1));
    pending.add (programRequest (20));

    EXPECT_FALSE (pending.takeProgramAnswer (50).has_value()); // the instrument's own choice
    EXPECT_EQ (pending.size(), 3);

    const auto answered = pending.takeProgramAnswer (20);
    ASSERT_TRUE (answered.has_value());
    EXPECT_EQ (answered->program, 20);
    EXPECT_EQ (pending.size(), 1); // 13 was passed over; the list select waits
    EXPECT_TRUE (pending.contains (REQ_LIST_SELECT));
    EXPECT_FALSE (pending.contains (REQ_PROGRAM));
}

TEST (PendingRequests, APartSentIsNotedInTheLatestListSelectUnlessASongChosenSinceDecides)
{
    PendingRequests pending;
    pending.add (listSelect (2));
    pending.add (listSelect (3));
    pending.add (listRequest (3));

    pending.noteSongPadSent (1, 20);
    pending.noteSongPadSent (4, 30); // no such part
    const auto* latest = pending.latest (REQ_LIST_SELECT);
    EXPECT_EQ (latest->list, 3);
    EXPECT_EQ (latest->partPrograms, (std::array<int, NUM_SONG_PARTS> { -1, 20, -1, -1 }));
    EXPECT_EQ (latest->lastPartSent, 1);

    const auto first = pending.takeListAnswer (CMD_LIST_SELECT, 2);
    ASSERT_TRUE (first.has_value());
    EXPECT_EQ (first->lastPartSent, -1);

    pending.overtakeListSelects();
    pending.noteSongPadSent (2, 40);
    EXPECT_EQ (pending.latest (REQ_LIST_SELECT)->partPrograms[2], -1);
}

TEST (ProgramEditJournal, OnlyTheEditorsEditsSinceTheRequestAreLaidOverItsAnswer)
{
    ProgramEditJournal journal;
    auto shown = DEFAULT_PROGRAM;
    journal.seen (shown);

    shown.bytes()[100] = 11;                      // edited before the request
    const auto clock = journal.startRequest (shown);
    shown.bytes()[101] = 22;                      // edited after it
    journal.observe (shown);
    shown.bytes()[102] = 33;                      // written by the receiver: the instrument's
    journal.seen (shown);

    auto answer = DEFAULT_PROGRAM;
    answer.bytes()[100] = 1;
    answer.bytes()[101] = 2;
    answer.bytes()[102] = 3;
    EXPECT_TRUE (journal.replay (answer, clock));
    EXPECT_EQ (answer.bytes()[100], 1);
    EXPECT_EQ (answer.bytes()[101], 22);
    EXPECT_EQ (answer.bytes()[102], 3);

    // A later request's answer takes none of them; an answer to no request neither.
    const auto later = journal.startRequest (shown);
    auto next = DEFAULT_PROGRAM;
    EXPECT_FALSE (journal.replay (next, later));
    EXPECT_FALSE (journal.replay (next, 0));
    EXPECT_EQ (std::memcmp (next.bytes(), DEFAULT_PROGRAM.bytes(), PROGRAM_PARAMS_SIZE), 0);
}
