#include "Link/Requests.h"

#include "Const/ParamMaps.h"
#include "Link/Commands.h"
#include "Link/LinkReceiver.h"

#include <algorithm>
#include <limits>

juce::uint8 Request::kind() const noexcept
{
    if (const auto* program = as<Asked::Program>())
        return program->liveMode.has_value() ? REQ_LIVE_SET_PROGRAM : REQ_PROGRAM;
    if (const auto* list = as<Asked::List>())
        return list->use;
    if (as<Asked::ListSelect>() != nullptr)
        return REQ_LIST_SELECT;
    if (as<Asked::Transfer>() != nullptr)
        return REQ_CONNECT;
    return REQ_IDENTITY;
}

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

bool loadsProgram (const Request& request) noexcept
{
    return request.as<Asked::Program>() != nullptr || request.as<Asked::Transfer>() != nullptr;
}

} // namespace

//==============================================================================
void PendingRequests::add (Request::Asking asked)
{
    Request request { std::move (asked), nextPlace++, false };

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

    if (auto* transfer = request.as<Asked::Transfer>())
    {
        transfer->laysFrom = request.at;

        // A dump request still on its way is answered first, if its transfer comes at all;
        // this one's comes after it and holds all that was sent before now. What is laid
        // over either, whichever comes, is what is sent from now on.
        for (auto& earlier : requests)
            if (auto* other = earlier.as<Asked::Transfer>())
                other->laysFrom = request.at;
    }

    requests.push_back (std::move (request));
}

Request PendingRequests::unasked (Request::Asking asked)
{
    return { std::move (asked), nextPlace++, false };
}

void PendingRequests::clear() noexcept
{
    requests.clear();
    sent.clear();
}

bool PendingRequests::awaitsAnswers() const noexcept
{
    return std::any_of (requests.begin(), requests.end(), [] (const Request& r) { return ! r.earlierPorts; });
}

bool PendingRequests::contains (juce::uint8 kind) const noexcept
{
    return std::any_of (requests.begin(), requests.end(),
                        [kind] (const Request& r) { return ! r.earlierPorts && r.kind() == kind; });
}

bool PendingRequests::awaitsTransfer() const noexcept
{
    return std::any_of (requests.begin(), requests.end(),
                        [] (const Request& r) { return r.as<Asked::Transfer>() != nullptr; });
}

std::vector<Request> PendingRequests::closePorts()
{
    std::vector<Request> closed;

    for (auto& request : requests)
    {
        if (! request.earlierPorts)
            closed.push_back (request);
        request.earlierPorts = true;
    }

    // What went out on them was taken, with those completions, as the song played.
    closedAt = nextPlace++;
    return closed;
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
    auto note = [this, at] (auto what) { sent.push_back ({ at, std::move (what) }); };

    if (command.carriesProgram)
    {
        if (size >= command.minimumLength)
            note (Sent::ProgramBytes { std::vector<juce::uint8> (data, data + size) });
        return;
    }

    if (size < Sysex::PARAM_MESSAGE_SIZE)
        return;

    switch (command.noted)
    {
        case Commands::Noted::programStored:
            if (const int number = Sysex::number14 (data[4], data[5]); juce::isPositiveAndBelow (number, NUM_PROGRAMS))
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
                note (Sent::SongPartSet { part, program, songPlayed (shown) });
            break;
        }

        case Commands::Noted::songStored:
            if (const SongRef ref { data[4], data[5] }; size >= Sysex::SONG_DUMP_SIZE && ref.isValid())
                note (Sent::SongStored { ref, std::vector<juce::uint8> (data, data + size) });
            break;

        case Commands::Noted::nothing:
        case Commands::Noted::identityRequest:
        case Commands::Noted::programBytes:
            break;
    }
}

std::optional<SongRef> PendingRequests::songPlayed (SongRef shown) const
{
    // The latest choice sent on the ports open now decides, unless a transfer asked for
    // since will tell.
    SentPlace transferAt = closedAt;
    for (const auto& request : requests)
        if (request.as<Asked::Transfer>() != nullptr && ! request.earlierPorts)
            transferAt = std::max (transferAt, request.at);

    for (auto it = sent.rbegin(); it != sent.rend() && it->at > transferAt; ++it)
    {
        if (const auto* song = std::get_if<Sent::SongSelected> (&it->what))
            return song->ref;
        if (const auto* list = std::get_if<Sent::ListSelected> (&it->what))
            return list->ref;
    }

    if (transferAt != closedAt)
        return std::nullopt;

    return shown;
}

void PendingRequests::songChosenOnInstrument (SongRef ref)
{
    // Played from now on, as a song chosen from here would be.
    if (! requests.empty() && ref.isValid())
        sent.push_back ({ nextPlace++, Sent::SongSelected { ref } });
}

//==============================================================================
Request* PendingRequests::answering (const Answer& answer, std::vector<Request>& passedOver)
{
    if (answer.kind == Answer::Kind::song && ! juce::isPositiveAndBelow (answer.song, SONGS_PER_LIST))
        return nullptr;

    const auto found = std::find_if (requests.begin(), requests.end(),
                                     [&answer] (const Request& r) { return fit (r, answer) != Fit::none; });
    if (found == requests.end())
        return nullptr;

    // The instrument answers in order: what was asked before was answered, or never will be.
    std::move (requests.begin(), found, std::back_inserter (passedOver));
    requests.erase (requests.begin(), found);

    auto& request = requests.front();

    if (auto* list = request.as<Asked::List>(); list != nullptr && answer.kind == Answer::Kind::song)
        list->songsOwed.reset ((size_t) answer.song);

    if (auto* transfer = request.as<Asked::Transfer>())
    {
        transfer->begun = true;
        if (answer.kind == Answer::Kind::program)
            transfer->programOwed = false;
        if (answer.kind == Answer::Kind::song)
            transfer->song = answer.song;
        if (answer.kind == Answer::Kind::listAck)
            transfer->list = answer.number;
    }

    return &request;
}

Request PendingRequests::takeFirst()
{
    jassert (! requests.empty());
    auto answered = std::move (requests.front());
    requests.pop_front();
    forgetAnswered();
    return answered;
}

void PendingRequests::forgetAnswered()
{
    // Only what was sent after a request still on its way can go over an answer.
    const auto oldest = requests.empty() ? nextPlace : requests.front().at;
    while (! sent.empty() && sent.front().at < oldest)
        sent.pop_front();
}

//==============================================================================
SentPlace PendingRequests::laysFrom (const Request& request) noexcept
{
    if (const auto* transfer = request.as<Asked::Transfer>())
        return transfer->laysFrom;
    return request.at;
}

SentPlace PendingRequests::nextProgramAskedAfter (SentPlace place) const noexcept
{
    for (const auto& request : requests)
        if (request.at > place && loadsProgram (request))
            return request.at;
    return std::numeric_limits<SentPlace>::max();
}

void PendingRequests::layProgramOver (const Request& request, PROGRAM_PARAMS& program) const
{
    // The instrument applies what comes after a program to the last one it loaded.
    const auto from = laysFrom (request), until = nextProgramAskedAfter (from);

    for (const auto& event : sent)
        if (event.at > from && event.at < until)
            if (const auto* bytes = std::get_if<Sent::ProgramBytes> (&event.what))
                LinkReceiver::applyToProgram (program, bytes->message.data(), (int) bytes->message.size());
}

void PendingRequests::layTimbreOver (const Request& request, int timbre, TIMBRE_PARAMS& record) const
{
    const auto from = laysFrom (request);

    for (const auto& event : sent)
        if (const auto* set = std::get_if<Sent::TimbreSet> (&event.what); set != nullptr && event.at > from)
            if (set->timbre == timbre)
                record.bytes()[set->byte] = set->value;
}

void PendingRequests::laySystemOver (const Request& request, SYSTEM_PARAMS& system) const
{
    const auto from = laysFrom (request);

    for (const auto& event : sent)
        if (const auto* set = std::get_if<Sent::SystemSet> (&event.what); set != nullptr && event.at > from)
            system.bytes()[set->byte] = set->value;
}

std::optional<juce::String> PendingRequests::nameStoredAfter (const Request& request, int number) const
{
    const auto from = laysFrom (request);
    std::optional<juce::String> name;

    for (const auto& event : sent)
        if (const auto* stored = std::get_if<Sent::ProgramStored> (&event.what); stored != nullptr && event.at > from)
            if (stored->number == number && stored->name.has_value())
                name = stored->name;

    return name;
}

void PendingRequests::laySongOver (const Request& request, SongRef ref, SONG_PARAMS_0& record) const
{
    const auto from = laysFrom (request);

    for (const auto& event : sent)
    {
        if (event.at <= from)
            continue;

        if (const auto* stored = std::get_if<Sent::SongStored> (&event.what); stored != nullptr && stored->ref == ref)
            LinkReceiver::applySongDump (record, stored->dump.data());

        if (const auto* part = std::get_if<Sent::SongPartSet> (&event.what); part != nullptr && part->ref == ref)
            record.setProgram (part->part, part->program);
    }
}

SongPlayed PendingRequests::laySongChoicesOver (const Request& request, SongPlayed start,
                                                LIST_PARAMS (&lists)[NUM_SONG_LISTS])
{
    const auto from = laysFrom (request);
    auto played = start;

    for (auto& event : sent)
    {
        if (event.at <= from)
            continue;

        if (const auto* song = std::get_if<Sent::SongSelected> (&event.what))
            played = { song->ref, 0 };
        else if (const auto* list = std::get_if<Sent::ListSelected> (&event.what))
            played = { list->ref, list->part.has_value() ? list->part : played.part };
        else if (const auto* stored = std::get_if<Sent::SongStored> (&event.what))
            LinkReceiver::applySongDump (lists[stored->ref.list].songs[stored->ref.song], stored->dump.data());
        else if (auto* part = std::get_if<Sent::SongPartSet> (&event.what))
        {
            // Its song is known now: the one played when it went.
            if (! part->ref.has_value())
                part->ref = played.ref;
            if (part->ref->isValid())
                lists[part->ref->list].songs[part->ref->song].setProgram (part->part, part->program);
            if (*part->ref == played.ref)
                played.part = part->part;
        }
    }

    return played;
}
