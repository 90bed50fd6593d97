#include "Link/Requests.h"

#include "Link/Commands.h"

#include <algorithm>

Request& PendingRequests::add (Request request)
{
    if (request.isListRequest())
        request.songsOwed.set();
    if (request.kind == REQ_CONNECT)
        request.programOwed = true;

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
        if (it->kind == kind)
            return &*it;

    return nullptr;
}

const Request* PendingRequests::takeSong (int list, int song) noexcept
{
    if (! juce::isPositiveAndBelow (song, SONGS_PER_LIST))
        return nullptr;

    for (auto& request : requests)
    {
        if (request.isListRequest() && request.list == list && request.songsOwed.test ((size_t) song))
        {
            request.songsOwed.reset ((size_t) song);
            return &request;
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

    if (const auto over = Commands::overTransfer (command);
        over != Commands::OverTransfer::nothing && size >= Sysex::PARAM_MESSAGE_SIZE)
    {
        // A song part's program lands in the song the transfer on its way brings as
        // current only with no list select on its way.
        if (over != Commands::OverTransfer::songPart || ! contains (REQ_LIST_SELECT))
            noteForTransfer (data, size);

        // A song chosen: the transfer's current song gives way to it (once the transfer
        // is made), and so do the list selects on their way.
        if (over == Commands::OverTransfer::songChosen)
            overtakeListSelects();

        if (over == Commands::OverTransfer::songPart)
            noteSongPadSent (data[5], Sysex::number14 (data[6], data[7]));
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

    if (Commands::carriesProgram (command))
    {
        // Only the latest answer still to bring a program: the instrument loads each program
        // requested in turn, and applies what comes after to the last one it loaded.
        for (auto it = requests.rbegin(); it != requests.rend(); ++it)
        {
            if (it->awaitsProgram())
            {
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
std::optional<Request> takeFirst (std::deque<Request>& requests, Answers answers, SameKind sameKind)
{
    const auto found = std::find_if (requests.begin(), requests.end(), answers);
    if (found == requests.end())
        return std::nullopt;

    Request answered = std::move (*found);
    const auto end = requests.erase (found);
    requests.erase (std::remove_if (requests.begin(), end, sameKind), end);
    return answered;
}
} // namespace

std::optional<Request> PendingRequests::takeListAnswer (int command, int list)
{
    if (command == CMD_LIST_SELECT)
        return takeFirst (requests,
                          [list] (const Request& r) { return r.kind == REQ_LIST_SELECT && r.list == list; },
                          [] (const Request& r) { return r.kind == REQ_LIST_SELECT; });

    if (command == CMD_LIST_REQUEST)
        return takeFirst (requests,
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

    return takeFirst (requests, answers, [] (const Request& r) { return r.isProgramRequest(); });
}

void PendingRequests::endTransfer()
{
    requests.erase (std::remove_if (requests.begin(), requests.end(),
                                    [] (const Request& r) { return r.kind == REQ_CONNECT; }),
                    requests.end());
}

void PendingRequests::overtakeListSelects() noexcept
{
    for (auto& request : requests)
        if (request.kind == REQ_LIST_SELECT)
            request.overtaken = true;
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
