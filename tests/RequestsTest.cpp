#include "Link/Requests.h"
#include "TestUtil.h"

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

TEST (PendingRequests, EachSongOfAListsAnswerIsMatchedOnceToTheFirstRequestStillOwingIt)
{
    PendingRequests pending;
    const auto* first = &pending.add (listRequest (4));
    const auto* second = &pending.add (listRequest (4));

    EXPECT_EQ (pending.takeSong (5, 0), nullptr);           // no request of that list
    EXPECT_EQ (pending.takeSong (4, SONGS_PER_LIST), nullptr); // no such song
    EXPECT_EQ (pending.takeSong (4, -1), nullptr);

    // In any order: each song goes to the first answer that still owes it.
    EXPECT_EQ (pending.takeSong (4, 7), first);
    EXPECT_EQ (pending.takeSong (4, 7), second);
    EXPECT_EQ (pending.takeSong (4, 7), nullptr); // both had it: the instrument's own

    for (int song = SONGS_PER_LIST - 1; song >= 0; --song)
    {
        if (song == 7)
            continue;
        ASSERT_EQ (pending.takeSong (4, song), first) << song;
    }
    EXPECT_EQ (pending.takeSong (4, 0), second);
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

namespace
{
using TestUtil::bytesOf;

void noteSent (PendingRequests& pending, const Sysex::Message& message)
{
    pending.noteSent (message->getRawData(), message->getRawDataSize());
}
} // namespace

TEST (PendingRequests, WhatIsSentAfterAProgramRequestIsNotedInOrderInTheLatestOne)
{
    PendingRequests pending;
    noteSent (pending, Sysex::commonParameter (1, 5)); // nothing asked: noted nowhere
    pending.add (programRequest (13));
    pending.add (listRequest (2));
    pending.add (programRequest (20));

    const auto first = Sysex::partParameter (0, 3, 60);
    const auto back = Sysex::partParameter (0, 3, 39); // ends where it began: noted all the same
    const auto whole = Sysex::programDump (DEFAULT_PROGRAM);
    noteSent (pending, first);
    noteSent (pending, back);
    noteSent (pending, whole);
    noteSent (pending, Sysex::systemParameter (2, 1)); // carries no program byte

    const auto* latest = pending.latest (REQ_PROGRAM);
    ASSERT_NE (latest, nullptr);
    EXPECT_EQ (latest->program, 20);
    EXPECT_EQ (latest->programMessagesSent, (std::vector<Request::Bytes> { bytesOf (first), bytesOf (back), bytesOf (whole) }));

    const auto passedOver = pending.takeProgramAnswer (13);
    ASSERT_TRUE (passedOver.has_value());
    EXPECT_TRUE (passedOver->programMessagesSent.empty());
}

TEST (PendingRequests, ASongSentAfterAListRequestIsNotedInEveryRequestOfItsListUntilTheNextDump)
{
    PendingRequests pending;
    pending.add (listRequest (5));
    pending.add (listRequest (6));
    pending.add (listRequest (5));

    auto song = DEFAULT_SONG;
    std::memcpy (song.name, "FIRST               ", SONG_NAME_LENGTH);
    noteSent (pending, Sysex::songDump (5, 3, song));
    std::memcpy (song.name, "SECOND              ", SONG_NAME_LENGTH);
    const auto last = Sysex::songDump (5, 3, song);
    noteSent (pending, last);

    // Each request owes the song once: two answers of list 5 and one of list 6, then none.
    int noted = 0;
    for (int list : { 5, 6 })
    {
        const int owing = list == 5 ? 2 : 1;
        for (int taken = 0; taken < owing; ++taken)
        {
            const auto* request = pending.takeSong (list, 3);
            ASSERT_NE (request, nullptr) << "list " << list << ", answer " << taken;
            if (request->list == 5)
            {
                ASSERT_EQ (request->songsSent.count (3), 1u);
                EXPECT_EQ (request->songsSent.at (3), bytesOf (last));
                ++noted;
            }
            else
            {
                EXPECT_TRUE (request->songsSent.empty());
            }
        }
        EXPECT_EQ (pending.takeSong (list, 3), nullptr) << "list " << list;
    }
    EXPECT_EQ (noted, 2);

    // A request sent after the store gets an answer that already holds it.
    const auto* later = &pending.add (listRequest (5));
    EXPECT_TRUE (later->songsSent.empty());
}

TEST (PendingRequests, WhatIsSentAfterTheDumpRequestIsNotedForItsWholeAnswer)
{
    PendingRequests pending;
    Request transfer;
    transfer.kind = REQ_CONNECT;
    pending.add (transfer);

    const auto volume = Sysex::partParameter (0, 2, 60);
    const auto system = Sysex::systemParameter (2, 1);
    const auto timbre = Sysex::timbreChange (TIMBRE_TABLE_EP, 3, 1, 66);
    ASSERT_EQ (timbre.size(), 1u);
    noteSent (pending, volume);
    noteSent (pending, system);
    pending.noteSent (timbre[0].getRawData(), timbre[0].getRawDataSize());
    pending.add (programRequest (20));
    const auto afterTheRequest = Sysex::partParameter (0, 2, 70);
    noteSent (pending, afterTheRequest);

    const auto* asked = pending.transfer();
    ASSERT_NE (asked, nullptr);
    EXPECT_EQ (asked->programMessagesSent, (std::vector<Request::Bytes> { bytesOf (volume) }));
    const Request::Bytes timbreBytes (timbre[0].getRawData(), timbre[0].getRawData() + timbre[0].getRawDataSize());
    EXPECT_EQ (asked->settingsAndSongChoicesSent, (std::vector<Request::Bytes> { bytesOf (system), timbreBytes }));

    // The transfer's program, whatever its number, comes first; the dump request stays for the rest.
    const auto first = pending.takeProgramAnswer (20);
    ASSERT_TRUE (first.has_value());
    EXPECT_EQ (first->kind, REQ_CONNECT);
    EXPECT_EQ (first->programMessagesSent, (std::vector<Request::Bytes> { bytesOf (volume) }));
    EXPECT_EQ (pending.size(), 2);

    const auto second = pending.takeProgramAnswer (20);
    ASSERT_TRUE (second.has_value());
    EXPECT_EQ (second->kind, REQ_PROGRAM);
    EXPECT_EQ (second->programMessagesSent, (std::vector<Request::Bytes> { bytesOf (afterTheRequest) }));
    EXPECT_NE (pending.transfer(), nullptr);
}

TEST (PendingRequests, ASongSelectSentOvertakesTheListSelectsOnTheirWay)
{
    PendingRequests pending;
    pending.add (listSelect (2));
    pending.add (listSelect (3));

    noteSent (pending, Sysex::songSelect (3, 5));
    pending.noteSongPadSent (1, 20);

    const auto first = pending.takeListAnswer (CMD_LIST_SELECT, 2);
    const auto second = pending.takeListAnswer (CMD_LIST_SELECT, 3);
    ASSERT_TRUE (first.has_value() && second.has_value());
    EXPECT_TRUE (first->overtaken);
    EXPECT_TRUE (second->overtaken);
    EXPECT_EQ (second->partPrograms[1], -1);
}

TEST (PendingRequests, ASongPartSentDuringTheTransferGoesToItAndToTheListSelectOnItsWay)
{
    PendingRequests pending;
    Request transfer;
    transfer.kind = REQ_CONNECT;
    pending.add (transfer);

    // In the order sent: the instrument sets each part in the song it plays then.
    const auto first = Sysex::songPad (1, 77);
    noteSent (pending, first);
    const auto select = Sysex::listSelect (4);
    noteSent (pending, select);
    pending.add (listSelect (4));
    const auto second = Sysex::songPad (2, 30);
    noteSent (pending, second);

    ASSERT_NE (pending.transfer(), nullptr);
    EXPECT_EQ (pending.transfer()->settingsAndSongChoicesSent,
               (std::vector<Request::Bytes> { bytesOf (first), bytesOf (select), bytesOf (second) }));
    const auto* asked = pending.latest (REQ_LIST_SELECT);
    ASSERT_NE (asked, nullptr);
    EXPECT_EQ (asked->partPrograms[2], 30);
    EXPECT_EQ (asked->partPrograms[1], -1);
}
