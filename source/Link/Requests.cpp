#include "Link/Requests.h"

#include "Link/Commands.h"

#include <algorithm>

Request& PendingRequests::add (Request request)
{
    if (request.isListRequest())
        request.songsOwed.set();
    if (request.kind == REQ_CONNECT)
    {
        request.programOwed = true;

        // A dump request still on its way is answered first, if its transfer comes at all;
        // this one's comes after it and holds all that was sent before now. What is laid
        // over either, whichever comes, is what is sent from now on.
        for (auto& earlier : requests)
        {
            if (earlier.kind == REQ_CONNECT)
            {
                earlier.programMessagesSent.clear();
                earlier.settingsAndSongChoicesSent.clear();
                earlier.namesStored.clear();
            }
        }
    }

    requests.push_back (std::move (request));
    return requests.back();
}

bool PendingRequests::contains (juce::uint8 kind) const noexcept
{
    return latest (kind) != nullptr;
}

const Request* PendingRequests::latest (juce::uint8 kind) const noexcept
{
    for (auto it = requests.rbegin(); it != requests.rend(); ++it)
        if (it->kind == kind && ! it->earlierPorts)
            return &*it;

    return nullptr;
}

bool PendingRequests::awaitsAnswers() const noexcept
{
    return std::any_of (requests.begin(), requests.end(), [] (const Request& r) { return ! r.earlierPorts; });
}

std::vector<Request> PendingRequests::closePorts()
{
    std::vector<Request> choices;

    for (auto& request : requests)
    {
        if (! request.earlierPorts && (request.isProgramRequest() || request.isListRequest()
                                       || request.kind == REQ_LIST_SELECT))
            choices.push_back (request);
        request.earlierPorts = true;
    }

    return choices;
}

std::deque<Request>::iterator PendingRequests::endOfAnswerable() noexcept
{
    return std::find_if (requests.begin(), requests.end(), [] (const Request& r) { return r.kind == REQ_CONNECT; });
}

const Request* PendingRequests::transfer() const noexcept
{
    const auto found = std::find_if (requests.begin(), requests.end(),
                                     [] (const Request& r) { return r.kind == REQ_CONNECT; });
    return found != requests.end() ? &*found : nullptr;
}

bool PendingRequests::decidesSongPlayed() const noexcept
{
    const auto* select = latest (REQ_LIST_SELECT);
    return latest (REQ_CONNECT) != nullptr || (select != nullptr && ! select->overtaken);
}

const Request* PendingRequests::takeSong (int list, int song) noexcept
{
    if (! juce::isPositiveAndBelow (song, SONGS_PER_LIST))
        return nullptr;

    // The transfer on its way carries every song: a list request asked after it is
    // answered only once it has come.
    for (auto it = requests.begin(), end = endOfAnswerable(); it != end; ++it)
    {
        if (it->isListRequest() && it->list == list && it->songsOwed.test ((size_t) song))
        {
            it->songsOwed.reset ((size_t) song);
            return &*it;
        }
    }

    return nullptr;
}

void PendingRequests::noteForTransfer (const juce::uint8* data, int size)
{
    for (auto& request : requests)
        if (request.kind == REQ_CONNECT)
            request.settingsAndSongChoicesSent.emplace_back (data, data + size);
}

void PendingRequests::noteSent (const juce::uint8* data, int size)
{
    if (! Sysex::hasHeader (data, size))
        return;

    const int command = data[3];

    if (command == CMD_IDENTITY_REQUEST)
    {
        Request identity;
        identity.kind = REQ_IDENTITY;
        add (identity);
        return;
    }

    if (const auto over = Commands::overTransfer (command);
        over != Commands::OverTransfer::nothing && size >= Sysex::PARAM_MESSAGE_SIZE)
    {
        // A program stored: its place is named as the edit buffer is, the program sent last.
        if (over == Commands::OverTransfer::nameStored)
        {
            const int number = Sysex::number14 (data[4], data[5]);
            if (juce::isPositiveAndBelow (number, NUM_PROGRAMS) && editBufferName.isNotEmpty())
                for (auto& request : requests)
                    if (request.kind == REQ_CONNECT)
                        request.namesStored[number] = editBufferName;
            return;
        }

        // In the order sent: the instrument applies each to what it plays after the
        // transfer was made, a list select and the parts sent after it included.
        noteForTransfer (data, size);

        // A song chosen: the transfer's current song gives way to it (once the transfer
        // is made), and so do the list selects on their way.
        if (over == Commands::OverTransfer::songChosen)
            overtakeListSelects();

        if (over == Commands::OverTransfer::songPart)
        {
            noteSongPadSent (data[5], Sysex::number14 (data[6], data[7]));
            for (auto& request : requests)
                if (request.isListRequest())
                    request.songPadsSent.emplace_back (data, data + size);
        }
        return;
    }

    if (command == CMD_SONG_DUMP && size >= Sysex::SONG_DUMP_SIZE)
    {
        const int list = data[4], song = data[5];
        if (! juce::isPositiveAndBelow (song, SONGS_PER_LIST))
            return;

        // Every list request of that list gets it: each answer was made before it was stored.
        for (auto& request : requests)
            if (request.isListRequest() && request.list == list)
                request.songsSent[song] = Request::Bytes (data, data + size);
        return;
    }

    if (command == CMD_PROGRAM_DUMP && size >= Sysex::PROGRAM_DUMP_SIZE)
    {
        editBufferName = decodeFixedName (data + 6, PROG_NAME_LENGTH);
    }

    if (Commands::carriesProgram (command))
    {
        // Only the latest answer still to bring a program: the instrument loads each program
        // requested in turn, and applies what comes after to the last one it loaded.
        for (auto it = requests.rbegin(); it != requests.rend(); ++it)
        {
            if (it->awaitsProgram())
            {
                // Dump requests still owing their programs: whichever transfer comes gets it.
                if (it->kind == REQ_CONNECT)
                {
                    for (auto& transfer : requests)
                        if (transfer.kind == REQ_CONNECT && transfer.programOwed)
                            transfer.programMessagesSent.emplace_back (data, data + size);
                    return;
                }

                it->programMessagesSent.emplace_back (data, data + size);
                return;
            }
        }
    }
}

namespace
{
/** Takes out the first request that `answers` accepts, with the older ones of
    `sameKind` before it: the instrument answers in order, so those were passed over. */
template <typename Answers, typename SameKind>
std::optional<Request> takeFirst (std::deque<Request>& requests, std::deque<Request>::iterator last, Answers answers,
                                  SameKind sameKind)
{
    const auto found = std::find_if (requests.begin(), last, answers);
    if (found == last)
        return std::nullopt;

    Request answered = std::move (*found);
    const auto end = requests.erase (found);
    requests.erase (std::remove_if (requests.begin(), end, sameKind), end);
    return answered;
}
} // namespace

std::optional<Request> PendingRequests::takeListAnswer (int command, int list)
{
    // No transfer holds a list select's acknowledgement: one that answers a list select
    // asked after a dump request shows that dump request's transfer will not come now.
    if (command == CMD_LIST_SELECT)
        return takeFirst (requests, requests.end(),
                          [list] (const Request& r) { return r.kind == REQ_LIST_SELECT && r.list == list; },
                          [] (const Request& r) { return r.kind == REQ_LIST_SELECT || r.kind == REQ_CONNECT; });

    // The transfer on its way acknowledges a list request of its own: one asked after it
    // is answered only once it has come.
    if (command == CMD_LIST_REQUEST)
        return takeFirst (requests, endOfAnswerable(),
                          [list] (const Request& r) { return r.isListRequest() && r.list == list; },
                          [] (const Request& r) { return r.isListRequest(); });

    return std::nullopt;
}

std::optional<Request> PendingRequests::takeProgramAnswer (int program)
{
    auto answers = [program] (const Request& r)
    {
        return r.awaitsProgram() && (r.kind == REQ_CONNECT || r.program == program);
    };

    // The transfer's program: the dump request stays for the timbres and system that may follow.
    if (const auto found = std::find_if (requests.begin(), requests.end(), answers);
        found != requests.end() && found->kind == REQ_CONNECT)
    {
        found->programOwed = false;
        Request answered;
        answered.kind = REQ_CONNECT;
        answered.programMessagesSent = std::move (found->programMessagesSent);
        found->programMessagesSent.clear();
        return answered;
    }

    return takeFirst (requests, requests.end(), answers, [] (const Request& r) { return r.isProgramRequest(); });
}

std::optional<Request> PendingRequests::takeOldest (juce::uint8 kind)
{
    // The instrument answers in order: what was asked before the one answered has been
    // answered too, or never will be.
    const auto found = std::find_if (requests.begin(), requests.end(), [kind] (const Request& r) { return r.kind == kind; });
    if (found == requests.end())
        return std::nullopt;

    Request answered = std::move (*found);
    requests.erase (requests.begin(), found + 1);
    return answered;
}

void PendingRequests::takeIdentityAnswer() { takeOldest (REQ_IDENTITY); }

void PendingRequests::transferArrives() noexcept
{
    if (const auto transferAt = endOfAnswerable(); transferAt != requests.end())
        requests.erase (requests.begin(), transferAt);
}

std::optional<Request> PendingRequests::takeTransfer() { return takeOldest (REQ_CONNECT); }

void PendingRequests::overtakeListSelects() noexcept
{
    for (auto& request : requests)
        if (request.kind == REQ_LIST_SELECT)
            request.overtaken = true;
}

void PendingRequests::notePartSet (int list, int song, int part, int program, const Request::Bytes* sent)
{
    if (! juce::isPositiveAndBelow (song, SONGS_PER_LIST) || ! juce::isPositiveAndBelow (part, NUM_SONG_PARTS))
        return;

    for (auto& request : requests)
    {
        if (! request.isListRequest() || request.list != list)
            continue;

        // With its message given, only the requests that saw it go out were asked before it.
        if (sent != nullptr
            && std::find (request.songPadsSent.begin(), request.songPadsSent.end(), *sent) == request.songPadsSent.end())
            continue;

        auto [found, added] = request.partsSet.try_emplace (song);
        if (added)
            found->second.fill (-1);
        found->second[(size_t) part] = program;
    }
}

void PendingRequests::noteSongPadSent (int part, int program) noexcept
{
    if (part < 0 || part >= NUM_SONG_PARTS)
        return;

    for (auto it = requests.rbegin(); it != requests.rend(); ++it)
    {
        if (it->kind != REQ_LIST_SELECT)
            continue;

        if (! it->overtaken)
        {
            it->partPrograms[(size_t) part] = program;
            it->lastPartSent = part;
        }

        return;
    }
}
