#include "Link/Requests.h"

#include "Const/ParamMaps.h"
#include "Link/Commands.h"
#include "Link/RecordWrites.h"

#include <algorithm>
#include <limits>

namespace
{
/** Whether this answer can be this request's, and whether it is all of it. */
enum class Fit
{
    none,
    part,
    whole
};

Fit fit (const Request& request, const Answer& answer) noexcept
{
    using K = Answer::Kind;

    if (request.as<Asked::Identity>() != nullptr)
        return answer.kind == K::identity ? Fit::whole : Fit::none;

    if (const auto* program = request.as<Asked::Program>())
        return answer.kind == K::program && answer.number == program->program ? Fit::whole : Fit::none;

    if (const auto* list = request.as<Asked::List>())
    {
        if (answer.kind == K::song && answer.number == list->list && list->songsOwed.test ((size_t) answer.song))
            return Fit::part;
        return answer.kind == K::listAck && answer.number == list->list ? Fit::whole : Fit::none;
    }

    if (const auto* select = request.as<Asked::ListSelect>())
        return answer.kind == K::listSelectAck && answer.number == select->list ? Fit::whole : Fit::none;

    if (const auto* transfer = request.as<Asked::Transfer>())
    {
        if (answer.kind == K::transferEnd)
            return Fit::whole;
        if (answer.kind == K::transferPart)
            return Fit::part;
        // The rest of a transfer comes only once the names have begun it.
        if (transfer->begun
            && (answer.kind == K::song || answer.kind == K::listAck
                || (answer.kind == K::program && transfer->programOwed)))
            return Fit::part;
    }

    return Fit::none;
}

/** A program request loads the program it names; a dump request loads nothing: the
    instrument sends the program it holds. */
bool loadsProgram (const Request& request) noexcept { return request.as<Asked::Program>() != nullptr; }

bool isChoice (const Sent::Event& event) noexcept
{
    return std::holds_alternative<Sent::SongSelected> (event.what) || std::holds_alternative<Sent::ListSelected> (event.what);
}

} // namespace

//==============================================================================
void PendingRequests::add (Request::Asking asked)
{
    Request request { std::move (asked), nextPlace++ };

    if (auto* list = request.as<Asked::List>())
        list->songsOwed.set();

    // The part a list select makes current goes with its message, for whatever is laid later,
    // and the request takes its message's place: that message stays as long as it does.
    if (const auto* select = request.as<Asked::ListSelect>(); select != nullptr && ! sent.empty())
    {
        if (auto* last = std::get_if<Sent::ListSelected> (&sent.back().what); last != nullptr && sent.back().at + 1 == request.at)
        {
            last->part = select->part;
            request.at = sent.back().at;
        }
    }

    requests.push_back (std::move (request));
}

Request PendingRequests::unasked (Request::Asking asked)
{
    return { std::move (asked), nextPlace++ };
}

bool PendingRequests::awaitsTransfer() const noexcept
{
    return std::any_of (requests.begin(), requests.end(),
                        [] (const Request& r) { return r.as<Asked::Transfer>() != nullptr; });
}

bool PendingRequests::awaitsAnswer() const noexcept
{
    return std::any_of (requests.begin(), requests.end(), [] (const Request& r) { return ! r.givenUp; });
}

std::vector<Request> PendingRequests::closePorts()
{
    auto closed = giveUpBefore (nextPlace);

    // From here on, everything asked before is of closed ports; what went out on them was
    // taken, with those completions, as the song played.
    closedAt = nextPlace++;
    return closed;
}

std::vector<Request> PendingRequests::giveUpBefore (SentPlace place)
{
    // Given up, not forgotten: a late answer is still known as this request's, and gets
    // what was sent after it.
    std::vector<Request> givenUp;
    for (auto& request : requests)
    {
        if (request.at >= place)
            break;
        if (! request.givenUp)
        {
            request.givenUp = true;
            givenUp.push_back (request);
        }
    }
    return givenUp;
}

//==============================================================================
void PendingRequests::noteSent (const juce::uint8* data, int size, SongRef shown)
{
    if (! Sysex::hasHeader (data, size))
        return;

    const auto command = Commands::of (data[3]);

    if (command.noted == Commands::Noted::identityRequest)
    {
        add (Asked::Identity {});
        return;
    }

    // A whole program sent: the edit buffer is named as it is, for the stores that follow.
    if (command.code == CMD_PROGRAM_DUMP && size >= Sysex::PROGRAM_DUMP_SIZE)
        editBufferName = decodeFixedName (data + 6, PROG_NAME_LENGTH);

    // Nothing on its way: nothing to lay it over, but a list select's own request, which
    // follows its message.
    if (requests.empty())
    {
        sent.clear();
        if (command.noted != Commands::Noted::listSelected)
            return;
    }

    const auto at = nextPlace++;
    auto note = [this, at] (auto what) { this->note (at, std::move (what)); };

    if (command.carriesProgram)
    {
        // What writes no byte changes no answer. One byte is noted as it goes in; more, as
        // the message.
        if (const auto write = RecordWrites::programWriteOf (data, size); write.has_value() && write->count > 0)
        {
            if (write->count == 1)
                note (Sent::ProgramBytes { write->first, 1, write->value, {} });
            else
                note (Sent::ProgramBytes { write->first, write->count, 0, std::vector<juce::uint8> (data, data + size) });
        }
        return;
    }

    if (size < Sysex::PARAM_MESSAGE_SIZE)
        return;

    switch (command.noted)
    {
        case Commands::Noted::programStored:
            // With no name known it tells no answer anything.
            if (const int number = Sysex::number14 (data[4], data[5]);
                juce::isPositiveAndBelow (number, NUM_PROGRAMS) && editBufferName.has_value())
                note (Sent::ProgramStored { number, editBufferName });
            break;

        case Commands::Noted::timbreParameter:
            if (const int timbre = timbreRecordIndex (data[4], data[5]); timbre >= 0)
                if (const int byte = TIMBRE_MODEL_BYTE + data[6]; byte < TIMBRE_PARAMS_SIZE)
                    note (Sent::TimbreSet { timbre, byte, data[7] });
            break;

        case Commands::Noted::systemParameter:
            if (const int byte = systemParamByte (data[5]); byte >= 0 && byte < SYSTEM_PARAMS_SIZE)
                note (Sent::SystemSet { byte, data[7] });
            break;

        case Commands::Noted::songSelected:
            if (const int number = Sysex::number14 (data[6], data[7]); number < NUM_SONG_LISTS * SONGS_PER_LIST)
                note (Sent::SongSelected { { number / SONGS_PER_LIST, number % SONGS_PER_LIST } });
            break;

        case Commands::Noted::listSelected:
            if (const SongRef ref { data[7], data[5] }; ref.isValid())
                note (Sent::ListSelected { ref, {} });
            break;

        case Commands::Noted::songPart:
        {
            const int part = data[5], program = Sysex::number14 (data[6], data[7]);
            if (juce::isPositiveAndBelow (part, NUM_SONG_PARTS) && juce::isPositiveAndBelow (program, NUM_PROGRAMS))
                note (Sent::SongPartSet { part, program, songPlayedAfter (shown, true), shown });
            break;
        }

        case Commands::Noted::songStored:
            if (const SongRef ref { data[4], data[5] }; size >= Sysex::SONG_DUMP_SIZE && ref.isValid())
                note (Sent::SongStored { ref, std::vector<juce::uint8> (data, data + size) });
            break;

        case Commands::Noted::nothing:
        case Commands::Noted::identityRequest:
            break;
    }
}

void PendingRequests::note (SentPlace at, Sent::Event::What what)
{
    dropWhatIsSetAgain (what);
    sent.push_back ({ at, std::move (what) });
}

namespace
{
/** What a noted event writes, as every lay reads it: which record (and which of them), and
    the bytes or the place in it; a part, in the song it goes into. */
struct Address
{
    enum class Of
    {
        nothing, // writes nothing a later event can write again: a song or list chosen
        program,
        timbres,
        system,
        programNames,
        songs,
        songParts
    };

    Of of = Of::nothing;
    int first = 0, count = 1;    // what it writes there, from `first`
    std::optional<SongRef> song; // a part: its song, known when it went
    SongRef shown;               // a part: the song shown when it went, its song with no answer to tell
};

Address addressOf (const Sent::Event::What& what) noexcept
{
    using Of = Address::Of;

    if (const auto* bytes = std::get_if<Sent::ProgramBytes> (&what))
        return { Of::program, bytes->first, bytes->count, {}, {} };
    if (const auto* timbre = std::get_if<Sent::TimbreSet> (&what))
        return { Of::timbres, timbre->timbre * TIMBRE_PARAMS_SIZE + timbre->byte, 1, {}, {} };
    if (const auto* system = std::get_if<Sent::SystemSet> (&what))
        return { Of::system, system->byte, 1, {}, {} };
    if (const auto* stored = std::get_if<Sent::ProgramStored> (&what))
        return { Of::programNames, stored->number, 1, {}, {} };
    if (const auto* song = std::get_if<Sent::SongStored> (&what))
        return { Of::songs, song->ref.list * SONGS_PER_LIST + song->ref.song, 1, {}, {} };
    // The same part of the same song: known then, or to be told by the same transfer, with
    // the same song shown should none tell it. Two parts whose song was unknown are in one
    // song only while nothing between them changed who tells it: a song chosen makes the
    // later one's known, and a closing of the ports starts the window compared (whatever
    // is sent after it, an identity request first or not).
    if (const auto* part = std::get_if<Sent::SongPartSet> (&what))
        return { Of::songParts, part->part, 1, part->ref, part->shown };
    return {};
}

/** The one place that says an earlier event is written again: the later one writes, at the
    same address, everything the earlier one wrote (a whole program writes every byte). */
bool writesAgainAllOf (const Address& later, const Address& earlier) noexcept
{
    return later.of != Address::Of::nothing && later.of == earlier.of && later.song == earlier.song
           && later.shown == earlier.shown && later.first <= earlier.first
           && earlier.first + earlier.count <= later.first + later.count;
}
} // namespace

void PendingRequests::dropWhatIsSetAgain (const Sent::Event::What& what)
{
    // Every lay starts and ends at a request's place, so between the newest request and
    // now, what sets again what was set before leaves the earlier one with no effect on
    // any lay: only the last value of each address stays, whatever the number of edits.
    // Closing the ports changes what a part's song may be: nothing before is compared.
    const auto newest = std::max (requests.empty() ? SentPlace { 0 } : requests.back().at, closedAt);
    const auto first = std::find_if (sent.rbegin(), sent.rend(), [newest] (const Sent::Event& e) { return e.at <= newest; })
                           .base();

    // A song chosen after others: they were played for nothing. Nothing sent since the
    // newest request depends on them: a part sent after a song chosen there knows its song
    // as it goes, and a list select's own request follows its message at once.
    if (std::holds_alternative<Sent::SongSelected> (what))
    {
        sent.erase (std::remove_if (first, sent.end(),
                                    [] (const Sent::Event& e) { return std::holds_alternative<Sent::SongSelected> (e.what); }),
                    sent.end());
        return;
    }

    const auto later = addressOf (what);
    if (later.of == Address::Of::nothing)
        return;

    sent.erase (std::remove_if (first, sent.end(),
                                [&later] (const Sent::Event& e) { return writesAgainAllOf (later, addressOf (e.what)); }),
                sent.end());
}

std::optional<SongRef> PendingRequests::songPlayed (SongRef shown) const { return songPlayedAfter (shown, false); }

std::optional<SongRef> PendingRequests::songPlayedAfter (SongRef shown, bool untilGivenUpTransfersTell) const
{
    // The latest choice sent on the ports open now decides, unless a transfer asked for
    // since will tell: one still awaited, or, for what a late answer is to tell, one given
    // up, on these ports or on ports since closed (its transfer may still come late, and
    // tell the song the instrument went on playing).
    SentPlace transferAt = closedAt;
    bool givenUpOfClosedPortsMayTell = false;
    for (const auto& request : requests)
        if (request.as<Asked::Transfer>() != nullptr)
        {
            if (! request.givenUp || (untilGivenUpTransfersTell && ! ofClosedPorts (request)))
                transferAt = std::max (transferAt, request.at);
            else if (untilGivenUpTransfersTell)
                givenUpOfClosedPortsMayTell = true;
        }

    for (auto it = sent.rbegin(); it != sent.rend() && it->at > transferAt; ++it)
    {
        if (const auto* song = std::get_if<Sent::SongSelected> (&it->what))
            return song->ref;
        if (const auto* list = std::get_if<Sent::ListSelected> (&it->what))
            return list->ref;
    }

    if (transferAt != closedAt || givenUpOfClosedPortsMayTell)
        return std::nullopt;

    return shown;
}

void PendingRequests::songChosenOnInstrument (SongRef ref)
{
    // Played from now on, as a song chosen from here would be.
    if (! requests.empty() && ref.isValid())
        note (nextPlace++, Sent::SongSelected { ref });
}

//==============================================================================
Received PendingRequests::classify (const Answer& answer, std::vector<Request>& passedOver)
{
    if (answer.kind == Answer::Kind::song && ! juce::isPositiveAndBelow (answer.song, SONGS_PER_LIST))
        return {};

    const auto found = std::find_if (requests.begin(), requests.end(),
                                     [&answer] (const Request& r) { return fit (r, answer) != Fit::none; });
    if (found == requests.end())
        return {};

    const auto howMuch = fit (*found, answer);

    // The instrument answers in order: what was asked before was answered, or never will be.
    // Those given up were done with then.
    for (auto it = requests.begin(); it != found; ++it)
        if (! it->givenUp)
            passedOver.push_back (std::move (*it));
    requests.erase (requests.begin(), found);

    auto& request = requests.front();

    // A transfer taken late for a dump request of closed ports may be the answer of a newer
    // one still awaited: the replies that follow tell, by passing that one over.
    if (request.givenUp && answer.kind == Answer::Kind::transferEnd)
        for (auto& newer : requests)
            if (auto* transfer = newer.as<Asked::Transfer>(); transfer != nullptr && ! newer.givenUp)
                transfer->mayHaveComeForAnOlderOne = true;

    if (auto* list = request.as<Asked::List>(); list != nullptr && answer.kind == Answer::Kind::song)
        list->songsOwed.reset ((size_t) answer.song);

    if (auto* transfer = request.as<Asked::Transfer>())
    {
        transfer->begun = true;
        if (answer.kind == Answer::Kind::program)
            transfer->programOwed = false, transfer->program = answer.number;
        if (answer.kind == Answer::Kind::song)
            transfer->song = answer.song;
        if (answer.kind == Answer::Kind::listAck)
            transfer->list = answer.number;
    }

    Received received;
    received.of = &request;
    received.ends = howMuch == Fit::whole;
    if (request.givenUp)
        received.is = Received::Is::late;
    else
        received.is = howMuch == Fit::whole ? Received::Is::whole : Received::Is::part;
    return received;
}

std::optional<Request> PendingRequests::take (const Received& received)
{
    // What ends a request was classified as its: that request is first, and nothing has
    // been asked or answered since.
    if (! received.ends)
        return std::nullopt;
    jassert (! requests.empty() && received.of == &requests.front());

    auto taken = std::move (requests.front());
    requests.pop_front();
    forgetAnswered();

    if (received.is != Received::Is::whole)
        return std::nullopt;
    return taken;
}

void PendingRequests::songTold (const Request& transfer, SongRef told)
{
    if (! told.isValid() || sent.empty() || sent.back().at <= transfer.at)
        return;

    const auto after = std::upper_bound (sent.begin(), sent.end(), transfer.at,
                                         [] (SentPlace place, const Sent::Event& e) { return place < e.at; });
    sent.insert (after, { transfer.at, Sent::SongTold { told } });
}

void PendingRequests::songBrought (const Request& transfer, SongRef ref, const SONG_PARAMS_0& record)
{
    for (auto& request : requests)
        if (auto* t = request.as<Asked::Transfer>(); t != nullptr && &request == &transfer)
        {
            std::array<int, NUM_SONG_PARTS> parts {};
            for (int k = 0; k < NUM_SONG_PARTS; ++k)
                parts[(size_t) k] = record.getProgram (k);
            t->songsBrought[(size_t) (ref.list * SONGS_PER_LIST + ref.song)] = parts;
        }
}

void PendingRequests::forgetAnswered()
{
    // Only what was sent after a request still on its way can go over an answer; the song a
    // transfer told stays known, through the choices that followed it, for the parts after.
    const auto oldest = requests.empty() ? nextPlace : requests.front().at;
    std::optional<SongRef> told;
    while (! sent.empty() && sent.front().at < oldest)
    {
        const auto& what = sent.front().what;
        if (const auto* t = std::get_if<Sent::SongTold> (&what))
            told = t->ref;
        else if (const auto* song = std::get_if<Sent::SongSelected> (&what); song != nullptr && told.has_value())
            told = song->ref;
        else if (const auto* list = std::get_if<Sent::ListSelected> (&what); list != nullptr && told.has_value())
            told = list->ref;
        sent.pop_front();
    }

    if (told.has_value() && ! requests.empty() && ! sent.empty())
        sent.push_front ({ oldest - 1, Sent::SongTold { *told } });
}

SentPlace PendingRequests::songChoicesFrom (const Request& request, std::optional<SongRef> told) const noexcept
{
    // Which of the dump requests on its way a transfer answers cannot be told from the order
    // alone: the newer one's transfer comes first when the older one's was lost. The song the
    // newer one's tells is the one the songs chosen between the two lead to. With none chosen
    // between, either tells the song played all that while: the parts sent after this one went
    // into it, and laid over the newer one's answer, which holds them already, they change
    // nothing. With one chosen, a told song other than the last chosen was played before it,
    // so the answer is this one's; otherwise it may be the newer one's, and the songs and
    // parts laid over it are those sent after the newest.
    auto newest = request.at;
    if (request.as<Asked::Transfer>() != nullptr)
        for (const auto& other : requests)
            if (other.as<Asked::Transfer>() != nullptr)
                newest = std::max (newest, other.at);

    std::optional<SongRef> chosen;
    for (const auto& event : sent)
    {
        if (event.at <= request.at || event.at >= newest)
            continue;
        if (const auto* song = std::get_if<Sent::SongSelected> (&event.what))
            chosen = song->ref;
        else if (const auto* list = std::get_if<Sent::ListSelected> (&event.what))
            chosen = list->ref;
    }

    if (! chosen.has_value() || (told.has_value() && *told != *chosen))
        return request.at;
    return newest;
}

//==============================================================================
SentPlace PendingRequests::nextProgramAskedAfter (SentPlace place) const noexcept
{
    for (const auto& request : requests)
        if (request.at > place && loadsProgram (request))
            return request.at;
    return std::numeric_limits<SentPlace>::max();
}

SentPlace PendingRequests::programEditsFrom (const Request& request) const noexcept
{
    // A transfer's program, when the last program asked for between its dump request and a
    // newer one has its number, may be the newer one's answer, loaded after that program
    // request: what was sent before it is not in it, and the instrument dropped it as it
    // loaded the program. Any other number was the program it held when its own request came.
    const auto* transfer = request.as<Asked::Transfer>();
    if (transfer == nullptr || ! transfer->program.has_value())
        return request.at;

    auto newest = request.at;
    for (const auto& other : requests)
        if (other.as<Asked::Transfer>() != nullptr)
            newest = std::max (newest, other.at);

    const Request* lastAsked = nullptr;
    for (const auto& other : requests)
        if (other.as<Asked::Program>() != nullptr && other.at > request.at && other.at < newest)
            lastAsked = &other;

    if (lastAsked != nullptr && lastAsked->as<Asked::Program>()->program == *transfer->program)
        return lastAsked->at;
    return request.at;
}

void PendingRequests::layProgramOver (const Request& request, PROGRAM_PARAMS& program) const
{
    // The instrument applies what comes after a program to the last one it loaded.
    const auto from = programEditsFrom (request), until = nextProgramAskedAfter (from);

    for (const auto& event : sent)
        if (event.at > from && event.at < until)
            if (const auto* bytes = std::get_if<Sent::ProgramBytes> (&event.what))
            {
                if (bytes->message.empty())
                    program.bytes()[bytes->first] = bytes->value;
                else
                    RecordWrites::applyToProgram (program, bytes->message.data(), (int) bytes->message.size());
            }
}

void PendingRequests::layTimbreOver (const Request& request, int timbre, TIMBRE_PARAMS& record) const
{
    const auto from = request.at;

    for (const auto& event : sent)
        if (const auto* set = std::get_if<Sent::TimbreSet> (&event.what); set != nullptr && event.at > from)
            if (set->timbre == timbre)
                record.bytes()[set->byte] = set->value;
}

void PendingRequests::laySystemOver (const Request& request, SYSTEM_PARAMS& system) const
{
    const auto from = request.at;

    for (const auto& event : sent)
        if (const auto* set = std::get_if<Sent::SystemSet> (&event.what); set != nullptr && event.at > from)
            system.bytes()[set->byte] = set->value;
}

std::optional<juce::String> PendingRequests::nameStoredAfter (const Request& request, int number) const
{
    const auto from = request.at;
    std::optional<juce::String> name;

    for (const auto& event : sent)
        if (const auto* stored = std::get_if<Sent::ProgramStored> (&event.what); stored != nullptr && event.at > from)
            if (stored->number == number && stored->name.has_value())
                name = stored->name;

    return name;
}

std::optional<SongRef> PendingRequests::songOf (std::deque<Sent::Event>::const_iterator part,
                                               std::optional<SongRef> playedInTheWalk) const
{
    const auto& set = std::get<Sent::SongPartSet> (part->what);
    if (set.ref.has_value())
        return set.ref;
    if (playedInTheWalk.has_value())
        return playedInTheWalk;

    // Sent while a transfer was to tell its song: known once that transfer's answer told it.
    for (auto it = std::make_reverse_iterator (part); it != sent.rend(); ++it)
        if (const auto* told = std::get_if<Sent::SongTold> (&it->what))
            return told->ref;
        else if (isChoice (*it))
            break;
    return std::nullopt;
}

void PendingRequests::laySongOver (const Request& request, SongRef ref, SONG_PARAMS_0& record) const
{
    const auto from = songChoicesFrom (request, std::nullopt);
    for (auto it = sent.begin(); it != sent.end(); ++it)
    {
        if (it->at <= from)
            continue;

        if (const auto* stored = std::get_if<Sent::SongStored> (&it->what); stored != nullptr && stored->ref == ref)
            RecordWrites::applySongDump (record, stored->dump.data());

        if (const auto* part = std::get_if<Sent::SongPartSet> (&it->what); part != nullptr && songOf (it, {}) == ref)
            record.setProgram (part->part, part->program);
    }
}

SongPlayed PendingRequests::laySongChoicesOver (const Request& request, std::optional<SongPlayed> told, SongPlayed shown,
                                                LIST_PARAMS (&lists)[NUM_SONG_LISTS]) const
{
    auto played = told.value_or (shown);
    const auto* transfer = request.as<Asked::Transfer>();
    // Whether the song played is known at this point of the walk: told by the answer, or
    // chosen since.
    bool known = told.has_value();
    const auto from = songChoicesFrom (request, told.has_value() ? std::optional<SongRef> (told->ref) : std::nullopt);

    for (auto it = sent.begin(); it != sent.end(); ++it)
    {
        const auto& event = *it;
        if (event.at <= from)
            continue;

        if (const auto* song = std::get_if<Sent::SongSelected> (&event.what))
            played = { song->ref, 0 }, known = true;
        else if (const auto* list = std::get_if<Sent::ListSelected> (&event.what))
            played = { list->ref, list->part.has_value() ? list->part : played.part }, known = true;
        else if (const auto* stored = std::get_if<Sent::SongStored> (&event.what))
            RecordWrites::applySongDump (lists[stored->ref.list].songs[stored->ref.song], stored->dump.data());
        else if (const auto* part = std::get_if<Sent::SongPartSet> (&event.what))
        {
            // Into the song played when it went: known then, known by now, told by a transfer
            // since, or with no answer to tell it the song shown then.
            const auto ref = songOf (it, known ? std::optional<SongRef> (played.ref) : std::nullopt).value_or (part->shown);
            // Put in the song shown for want of an answer (as it went, or when its transfer was
            // given up), and the transfer tells another: the song shown holds what it brought.
            if (! part->ref.has_value() && ref != part->shown && transfer != nullptr && part->shown.isValid())
                if (const auto& brought = transfer->songsBrought[(size_t) (part->shown.list * SONGS_PER_LIST + part->shown.song)])
                    lists[part->shown.list].songs[part->shown.song].setProgram (part->part, (*brought)[(size_t) part->part]);
            if (ref.isValid())
                lists[ref.list].songs[ref.song].setProgram (part->part, part->program);
            if (ref == played.ref)
                played.part = part->part;
        }
    }

    return played;
}
