#include "Link/Requests.h"

#include <algorithm>

Request& PendingRequests::add (Request request)
{
    if (request.isListRequest())
        request.songsLeft = SONGS_PER_ANSWER;

    requests.push_back (request);
    return requests.back();
}

bool PendingRequests::contains (juce::uint8 kind) const noexcept
{
    return latest (kind) != nullptr;
}

bool PendingRequests::awaitsProgram() const noexcept
{
    return std::any_of (requests.begin(), requests.end(), [] (const Request& r) { return r.isProgramRequest(); });
}

const Request* PendingRequests::latest (juce::uint8 kind) const noexcept
{
    for (auto it = requests.rbegin(); it != requests.rend(); ++it)
        if (it->kind == kind)
            return &*it;

    return nullptr;
}

bool PendingRequests::takeSong (int list) noexcept
{
    for (auto& request : requests)
    {
        if (request.isListRequest() && request.list == list && request.songsLeft > 0)
        {
            --request.songsLeft;
            return true;
        }
    }

    return false;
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

    const Request answered = *found;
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
    return takeFirst (requests,
                      [program] (const Request& r) { return r.isProgramRequest() && r.program == program; },
                      [] (const Request& r) { return r.isProgramRequest(); });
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

//==============================================================================
juce::uint32 ProgramEditJournal::startRequest (const PROGRAM_PARAMS& record) noexcept
{
    // What changed before the request, whoever changed it, belongs to the program it replaces.
    observe (record);
    return ++clock;
}

void ProgramEditJournal::observe (const PROGRAM_PARAMS& record) noexcept
{
    const auto* bytes = record.bytes();

    for (int i = 0; i < PROGRAM_PARAMS_SIZE; ++i)
    {
        if (bytes[i] != shadow[(size_t) i])
        {
            stamps[(size_t) i] = clock;
            values[(size_t) i] = bytes[i];
            shadow[(size_t) i] = bytes[i];
        }
    }
}

void ProgramEditJournal::seen (const PROGRAM_PARAMS& record) noexcept
{
    std::copy (record.bytes(), record.bytes() + PROGRAM_PARAMS_SIZE, shadow.begin());
}

bool ProgramEditJournal::replay (PROGRAM_PARAMS& record, juce::uint32 requestClock) const noexcept
{
    if (requestClock == 0)
        return false;

    auto* bytes = record.bytes();
    bool any = false;

    for (int i = 0; i < PROGRAM_PARAMS_SIZE; ++i)
    {
        if (stamps[(size_t) i] >= requestClock)
        {
            bytes[i] = values[(size_t) i];
            any = true;
        }
    }

    return any;
}
