#include "Link/LinkReceiver.h"

#include "Const/ParamMaps.h"
#include "Link/Commands.h"
#include "Link/RecordWrites.h"

namespace LinkReceiver
{
namespace
{
using RecordWrites::applySongDump;
using RecordWrites::applyToProgram;

constexpr int SEQ_NO_STEP = 127;

LinkOutcome posting (int code, int value)
{
    LinkOutcome out;
    out.accepted = true;
    out.post = true;
    out.code = code;
    out.value = value;
    return out;
}

LinkOutcome acceptedQuietly()
{
    LinkOutcome out;
    out.accepted = true;
    return out;
}

/** A system parameter message: its byte of the system record; false, and nothing written,
    for a wire number that addresses none. */
bool writeSystemParameter (SYSTEM_PARAMS& system, const juce::uint8* d) noexcept
{
    const int byte = systemParamByte (d[5]);
    if (byte < 0 || byte >= SYSTEM_PARAMS_SIZE)
        return false;
    system.bytes()[byte] = d[7];
    return true;
}

/** What this message is, decided once before any record is written: the requests it
    passes over are done with first. */
Received classify (LinkRecords& r, LinkOutcome& out, const Answer& answer)
{
    std::vector<Request> passedOver;
    const auto received = r.requests.classify (answer, passedOver);
    out.answers = received.is != Received::Is::report;
    for (auto& skipped : passedOver)
    {
        // Its transfer came and was taken for an older one's, with what was sent after that
        // one laid over it: only a new transfer brings what the instrument holds.
        if (const auto* transfer = skipped.as<Asked::Transfer>(); transfer != nullptr && transfer->mayHaveComeForAnOlderOne)
            out.askTransferAgain = true;
        out.completions.push_back (unanswered (r, std::move (skipped)));
    }
    return received;
}

/** Once its records are written, what the message's class shows: a report at once (with
    this code, if it shows anything), the whole of an answer by its request's completion,
    a part never on its own. */
void show (LinkRecords& r, LinkOutcome& out, const Received& received, int reportCode, int value = 0,
           std::optional<SongPlayed> played = {})
{
    out.accepted = true;

    const bool shownAtOnce = received.is == Received::Is::report || received.is == Received::Is::late;
    if (shownAtOnce && reportCode != Commands::NO_POST)
    {
        out.post = true;
        out.code = reportCode;
        out.value = value;
        if (reportCode == MSG_SYNC_DONE)
            out.played = played;
    }

    if (auto whole = r.requests.take (received))
        out.completions.push_back ({ std::move (*whole), true, played });
}

SongPlayed songShown (const LinkRecords& r) { return { { r.currentList, r.currentSong }, r.currentSongPart }; }

//==============================================================================
// Each command's handling once the message has passed the frame check and is long
// enough for its command: the records written and what the editor is asked.

/** A program edit: written, then shown. */
LinkOutcome receiveProgramEdit (LinkRecords& r, const Commands::Command& entry, const juce::uint8* d, int size)
{
    if (! applyToProgram (r.programParams, d, size))
        return {};
    return posting (entry.posts, entry.postedValue (d));
}

LinkOutcome receiveListAcknowledgement (LinkRecords& r, int acknowledged, int list)
{
    LinkOutcome out;
    const auto kind = acknowledged == CMD_LIST_SELECT ? Answer::Kind::listSelectAck : Answer::Kind::listAck;
    const auto received = classify (r, out, { kind, list });

    r.ackListIndex = list;

    // A list select: the instrument played its song, then what was chosen and set after it.
    std::optional<SongPlayed> played;
    if (received.is == Received::Is::whole)
        if (const auto* select = received.of->as<Asked::ListSelect>())
            played = r.requests.laySongChoicesOver (*received.of, SongPlayed { { list, select->song }, select->part },
                                                    songShown (r), r.songLists);

    show (r, out, received, Commands::NO_POST, 0, played);
    return out;
}

LinkOutcome receiveAcknowledgement (LinkRecords& r, const juce::uint8* d)
{
    const int acknowledged = d[5];
    if (acknowledged == CMD_LIST_SELECT || acknowledged == CMD_LIST_REQUEST)
    {
        if (d[7] >= NUM_SONG_LISTS)
            return {};
        return receiveListAcknowledgement (r, acknowledged, d[7]);
    }

    if (acknowledged == CMD_DUMP_REQUEST)
    {
        LinkOutcome out;
        out.stopConnectTimer = true;
        const auto received = classify (r, out, { Answer::Kind::transferEnd });

        // None asked for: the records as they are, on the song last received.
        if (received.is == Received::Is::report)
        {
            show (r, out, received, MSG_SYNC_DONE, 0, SongPlayed { { r.ackListIndex, r.receivedSong }, r.receivedSongPart });
            return out;
        }

        // The current song its answer told, then what was chosen and set since, in order.
        const auto* transfer = received.of->as<Asked::Transfer>();
        const SongRef told { transfer->list.value_or (r.ackListIndex), transfer->song.value_or (r.receivedSong) };
        std::optional<SongPlayed> start;
        if (told.isValid())
        {
            start = SongPlayed { told, 0 };
            r.requests.songTold (*received.of, told);
        }
        const auto played = r.requests.laySongChoicesOver (*received.of, start, { { r.currentList, r.currentSong }, {} },
                                                           r.songLists);
        show (r, out, received, MSG_SYNC_DONE, 0, played);
        return out;
    }

    return acceptedQuietly();
}

LinkOutcome receiveIdentityReply (LinkRecords& r, const juce::uint8* d)
{
    // It answers the oldest identity request on its way, in its turn. Which one cannot
    // be told (a reply given while the ports were closed is lost), so any reply counts
    // for the link that awaits one.
    LinkOutcome out;
    show (r, out, classify (r, out, { Answer::Kind::identity }), Commands::NO_POST);

    if (r.connected)
    {
        r.keepAliveReceived = true;
        // Connected, a dump request still awaited is either answered next or had its transfer
        // taken for an older one's (a reply given while the ports were closed lost, the next
        // one taken for it): the replies that follow tell which, by passing it over.
        out.askIdentityAgain = r.requests.awaitsTransfer();
        return out;
    }
    r.firmwareVersion = (juce::uint16) (d[7] * 100 + d[8]);
    r.modelIndex = d[9];
    if (d[4] != 0 || r.firmwareVersion < LOWEST_FIRMWARE)
    {
        out.post = true;
        out.code = MSG_VERSION_ERROR;
        out.value = d[4] != 0 ? 1 : 0;
        return out;
    }
    out.sendDumpRequest = true;
    return out;
}

LinkOutcome receiveSystemParameter (LinkRecords& r, const juce::uint8* d)
{
    if (! writeSystemParameter (r.systemParams, d))
        return {};
    return posting (MSG_SYSTEM_PARAM, d[5]);
}

LinkOutcome receiveProgramDump (LinkRecords& r, const juce::uint8* d, int size)
{
    const int programNumber = Sysex::number14 (d[4], d[5]);
    if (programNumber >= NUM_PROGRAMS)
        return {};

    LinkOutcome out;
    const auto received = classify (r, out, { Answer::Kind::program, programNumber });

    r.currentProgram = programNumber;
    applyToProgram (r.programParams, d, size);

    // What the editor sent after the request the instrument applied to this program after
    // it sent it: laid over it in the order sent.
    if (received.is != Received::Is::report)
        r.requests.layProgramOver (*received.of, r.programParams);

    // Loaded by the instrument's own panel, or come late: shown as it is.
    show (r, out, received, Commands::of (CMD_PROGRAM_DUMP).posts);
    return out;
}

/** A message only a transfer sends: its checks first, then what it is, then the records,
    with what was sent since the transfer it is part of laid over them. */
LinkOutcome receiveTransferPart (LinkRecords& r, const Commands::Command& entry, const juce::uint8* d, int size)
{
    const int number = Sysex::number14 (d[4], d[5]);
    const int timbre = timbreRecordIndex (d[4], d[5]);

    switch (entry.code)
    {
        case CMD_PROGRAM_NAME: if (number >= NUM_PROGRAMS || number >= r.programNames.size()) return {}; break;
        case CMD_TIMBRE_DUMP:  if (timbre < 0) return {}; break;
        case CMD_VERSIONS:     if (d[5] > 2) return {}; break;
        default:               break;
    }

    LinkOutcome out;
    const auto received = classify (r, out, { Answer::Kind::transferPart });
    const auto* transfer = received.is != Received::Is::report ? received.of : nullptr;
    int shown = 0;

    switch (entry.code)
    {
        case CMD_PROGRAM_NAME:
        {
            // One ISO 8859-1 character per byte, up to a 00 byte, 20 characters or the closing byte.
            auto name = decodeFixedName (d + 6, juce::jmin (PROG_NAME_LENGTH, size - 1 - 6));
            // A name the editor stored since the transfer was made goes over the transfer's.
            if (transfer != nullptr)
                if (const auto stored = r.requests.nameStoredAfter (*transfer, number))
                    name = *stored;
            r.programNames.set (number, name);
            shown = number;
            break;
        }

        case CMD_TIMBRE_DUMP:
            std::memcpy (r.timbreParams[timbre].bytes(), d + 6, TIMBRE_PARAMS_SIZE);
            // The editor's parameters go in as the instrument holds them (0-127), to be
            // converted with the rest of the timbre.
            if (transfer != nullptr)
                r.requests.layTimbreOver (*transfer, timbre, r.timbreParams[timbre]);
            shown = timbre;
            break;

        case CMD_SYSTEM_DUMP:
            std::memcpy (r.systemParams.bytes(), d + 6, SYSTEM_PARAMS_SIZE);
            if (transfer != nullptr)
                r.requests.laySystemOver (*transfer, r.systemParams);
            break;

        case CMD_SLOTS:
            std::memcpy (r.slotParams.bytes(), d + 6, NUM_SLOTS);
            break;

        case CMD_VERSIONS:
            r.versionNumbers[d[5]] = (juce::int16) (d[6] * 100 + d[7]);
            shown = d[5];
            break;

        default:
            break;
    }

    show (r, out, received, entry.posts, shown);
    return out;
}

LinkOutcome receiveSongPad (LinkRecords& r, const juce::uint8* d)
{
    const int part = d[5], programNumber = Sysex::number14 (d[6], d[7]);
    if (part >= NUM_SONG_PARTS || programNumber >= NUM_PROGRAMS)
        return {};
    r.receivedSongPart = part;
    if (juce::isPositiveAndBelow (r.currentList, NUM_SONG_LISTS) && juce::isPositiveAndBelow (r.currentSong, SONGS_PER_LIST))
        r.songLists[r.currentList].songs[r.currentSong].setProgram (part, programNumber);
    return posting (MSG_SONG_PAD, part);
}

LinkOutcome receiveSongDump (LinkRecords& r, const juce::uint8* d)
{
    const int list = d[4], song = d[5];
    if (list >= NUM_SONG_LISTS || song >= SONGS_PER_LIST)
        return {};
    for (int i = 0; i < NUM_SONG_PARTS; ++i)
        if (Sysex::number14 (d[26 + 2 * i], d[27 + 2 * i]) >= NUM_PROGRAMS)
            return {};

    LinkOutcome out;
    const auto received = classify (r, out, { Answer::Kind::song, list, song });

    // The song played, if it is one, from its first part.
    r.receivedSong = song;
    r.receivedSongPart = 0;
    auto& record = r.songLists[list].songs[song];
    applySongDump (record, d);

    // Part of a list request's or the transfer's answer: a song the editor stored since,
    // and the parts' programs it set in it, go over it, as the instrument took them after.
    if (received.is != Received::Is::report)
    {
        r.requests.laySongOver (*received.of, { list, song }, record);
        r.requests.songBrought (*received.of, { list, song }, record);
        // Come late: shown in its row.
        show (r, out, received, MSG_ANSWER_SONG, list * 256 + song);
        return out;
    }

    // The instrument's own choice: it plays it from now on.
    r.requests.songChosenOnInstrument ({ list, song });
    show (r, out, received, MSG_SONG_DUMP, list * 256 + song);
    return out;
}

LinkOutcome receiveSeqPosition (LinkRecords& r, const juce::uint8* d)
{
    for (int row = 0; row < SEQ_ROWS; ++row)
        if (d[4 + row] >= SEQ_STEPS && d[4 + row] != SEQ_NO_STEP)
            return {};
    for (int row = 0; row < SEQ_ROWS; ++row)
        r.seqStepPlaying[row] = d[4 + row];
    return posting (MSG_SEQ_POSITION, 0);
}
/** One message of a command the receiver reads, long enough for it. */
LinkOutcome receiveCommand (LinkRecords& r, const Commands::Command& entry, const juce::uint8* d, int size)
{
    if (entry.carriesProgram && entry.code != CMD_PROGRAM_DUMP)
        return receiveProgramEdit (r, entry, d, size);
    if (entry.onlyInTransfers)
        return receiveTransferPart (r, entry, d, size);

    switch (entry.code)
    {
        case CMD_ACK:            return receiveAcknowledgement (r, d);
        case CMD_IDENTITY_REPLY: return receiveIdentityReply (r, d);
        case CMD_SYSTEM_PARAM:   return receiveSystemParameter (r, d);
        case CMD_PROGRAM_DUMP:   return receiveProgramDump (r, d, size);
        case CMD_SONG_PAD:       return receiveSongPad (r, d);
        case CMD_SONG_DUMP:      return receiveSongDump (r, d);
        case CMD_MODE:           return posting (MSG_MODE, d[7]);
        case CMD_SEQ_POSITION:   return receiveSeqPosition (r, d);
        default:                 return {};
    }
}
} // namespace

bool passesFrameCheck (const juce::uint8* data, int size) noexcept
{
    return data != nullptr && size >= 1 && data[0] == Sysex::START && size - 1 <= Sysex::RECEIVE_BUFFER_SIZE;
}

LinkOutcome receive (LinkRecords& r, const juce::uint8* d, int size)
{
    if (! passesFrameCheck (d, size))
        return {};

    std::memcpy (r.sysexBuffer, d + 1, (size_t) (size - 1));

    if (! Sysex::hasHeader (d, size))
        return {};

    const int command = d[3];
    const auto entry = Commands::of (command);
    if (entry.minimumLength == 0 || size < entry.minimumLength)
        return {};

    return receiveCommand (r, entry, d, size);
}

Completion unanswered (LinkRecords& r, Request request)
{
    Completion done { std::move (request), false, {} };

    // The song choices sent after it, in order: from its own song for a list select, from
    // the song shown for a transfer that never told its own.
    if (const auto* select = done.request.as<Asked::ListSelect>())
        done.played = r.requests.laySongChoicesOver (done.request, SongPlayed { { select->list, select->song }, select->part },
                                                     songShown (r), r.songLists);
    else if (done.request.as<Asked::Transfer>() != nullptr)
        done.played = r.requests.laySongChoicesOver (done.request, std::nullopt, songShown (r), r.songLists);
    return done;
}
} // namespace LinkReceiver

//==============================================================================
SysexInbox::SysexInbox (Handler messageThreadHandler)
    : target (std::make_shared<Target>())
{
    target->handler = std::move (messageThreadHandler);
}

SysexInbox::~SysexInbox()
{
    target->alive = false;
}

bool SysexInbox::post (const juce::MidiMessage& message)
{
    const auto* data = message.getRawData();
    const int size = message.getRawDataSize();
    if (! LinkReceiver::passesFrameCheck (data, size))
        return false;

    std::vector<juce::uint8> copy (data, data + size);
    auto t = target;
    return juce::MessageManager::callAsync ([t, bytes = std::move (copy), received = tag.load()]
    {
        if (t->alive && t->handler)
            t->handler (bytes.data(), (int) bytes.size(), received);
    });
}
