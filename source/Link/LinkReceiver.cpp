#include "Link/LinkReceiver.h"

#include "Const/ParamMaps.h"
#include "Link/Commands.h"

namespace LinkReceiver
{
namespace
{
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

LinkOutcome postingIf (bool condition, int code, int value)
{
    return condition ? posting (code, value) : acceptedQuietly();
}

/** What a message changes is shown as it arrives, but while a transfer is on its way:
    the end of the transfer shows it whole. */
bool showsAtOnce (const LinkRecords& r) noexcept { return r.connected || r.requests.transfer() == nullptr; }

bool isProgramByte (int byte) noexcept { return byte >= 0 && byte < PROGRAM_PARAMS_SIZE; }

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

/** The timbre parameters the editor sent while the transfer was on its way go over this
    timbre the transfer brought, in the order sent: the instrument applied them after it
    made the transfer. They go in as the instrument holds them (0-127), to be converted
    with the rest of the timbre at the end of the transfer. */
void layTimbreSentOver (LinkRecords& r, int timbre) noexcept
{
    const auto* transfer = r.requests.transfer();
    if (transfer == nullptr)
        return;

    for (const auto& sent : transfer->settingsAndSongChoicesSent)
    {
        const auto* m = sent.data();
        if (Commands::overTransfer (m[3]) == Commands::OverTransfer::timbre && timbreRecordIndex (m[4], m[5]) == timbre)
            if (const int byte = TIMBRE_MODEL_BYTE + m[6]; byte < TIMBRE_PARAMS_SIZE)
                r.timbreParams[timbre].bytes()[byte] = m[7];
    }
}

/** The system parameters the editor sent while the transfer was on its way go over the
    system the transfer brought, in the order sent: the instrument applied them after it
    made the transfer. */
void laySystemSentOver (LinkRecords& r) noexcept
{
    const auto* transfer = r.requests.transfer();
    if (transfer == nullptr)
        return;

    for (const auto& sent : transfer->settingsAndSongChoicesSent)
        if (Commands::overTransfer (sent[3]) == Commands::OverTransfer::system)
            writeSystemParameter (r.systemParams, sent.data());
}

/** The lists and songs chosen and the song parts' programs the editor sent while the
    transfer was on its way, in the order sent: the instrument plays the song chosen last
    (or the one the transfer brought as current) and set the parts in the song it played
    then. The song played, and its part, are kept in the transfer's request too: the
    editor makes them current when it shows the transfer, whatever arrives meanwhile. */
void laySongChoicesSentOver (LinkRecords& r, Request& transfer)
{
    if (! juce::isPositiveAndBelow (r.ackListIndex, NUM_SONG_LISTS)
        || ! juce::isPositiveAndBelow (r.receivedSong, SONGS_PER_LIST))
        return;

    for (const auto& sent : transfer.settingsAndSongChoicesSent)
    {
        const auto* m = sent.data();
        const auto over = Commands::overTransfer (m[3]);
        const int number = Sysex::number14 (m[6], m[7]);

        // A song chosen since: the instrument plays it, from its first part, and the parts
        // sent after it go there.
        if (over == Commands::OverTransfer::songChosen && number < NUM_SONG_LISTS * SONGS_PER_LIST)
        {
            r.ackListIndex = number / SONGS_PER_LIST;
            r.receivedSong = number % SONGS_PER_LIST;
            r.receivedSongPart = 0;
        }

        // A list chosen since, with the song selected in it; the part stays.
        if (over == Commands::OverTransfer::listChosen && m[7] < NUM_SONG_LISTS && m[5] < SONGS_PER_LIST)
        {
            r.ackListIndex = m[7];
            r.receivedSong = m[5];
        }

        if (over == Commands::OverTransfer::songPart && m[5] < NUM_SONG_PARTS && number < NUM_PROGRAMS)
        {
            r.songLists[r.ackListIndex].songs[r.receivedSong].setProgram (m[5], number);
            r.receivedSongPart = m[5];
            // A list request asked before it and still to be answered made its answer earlier.
            r.requests.notePartSet (r.ackListIndex, r.receivedSong, m[5], number, &sent);
        }
    }

    transfer.list = r.ackListIndex;
    transfer.song = r.receivedSong;
    transfer.part = r.receivedSongPart;
}

/** The song parts' programs the editor sent after a list select went out (before any song
    chosen since): the instrument set them in the song it selected, as it made the answers
    of the lists asked for after them. */
void layPartsSentAfterListSelect (LinkRecords& r, const Request& select, int list)
{
    if (! juce::isPositiveAndBelow (select.song, SONGS_PER_LIST))
        return;

    for (int part = 0; part < NUM_SONG_PARTS; ++part)
    {
        if (const int program = select.partPrograms[(size_t) part]; juce::isPositiveAndBelow (program, NUM_PROGRAMS))
        {
            r.songLists[list].songs[select.song].setProgram (part, program);
            r.requests.notePartSet (list, select.song, part, program);
        }
    }
}

/** The name and programs of a whole song dump already checked (program numbers below 256). */
void writeSong (SONG_PARAMS_0& record, const juce::uint8* d) noexcept
{
    std::memcpy (record.name, d + 6, SONG_NAME_LENGTH);
    for (int i = 0; i < NUM_SONG_PARTS; ++i)
        record.setProgram (i, Sysex::number14 (d[26 + 2 * i], d[27 + 2 * i]));
}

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

LinkOutcome receiveAcknowledgement (LinkRecords& r, const juce::uint8* d)
{
    const int acknowledged = d[5];
    if (acknowledged == CMD_LIST_SELECT || acknowledged == CMD_LIST_REQUEST)
    {
        const int list = d[7];
        if (list >= NUM_SONG_LISTS)
            return {};
        r.ackListIndex = list;
        // An answer to a request is handed over even before the transfer's end has
        // been shown: it comes right behind it.
        auto answered = r.requests.takeListAnswer (acknowledged, list);
        if (answered && answered->kind == REQ_LIST_SELECT)
            layPartsSentAfterListSelect (r, *answered, list);
        auto out = postingIf (showsAtOnce (r) || answered.has_value(), MSG_LIST_ACK, list);
        out.answered = std::move (answered);
        return out;
    }
    if (acknowledged == CMD_DUMP_REQUEST)
    {
        auto out = posting (MSG_SYNC_DONE, 0);
        out.stopConnectTimer = true;
        out.answered = r.requests.takeTransfer();
        if (out.answered)
            laySongChoicesSentOver (r, *out.answered);
        return out;
    }
    return acceptedQuietly();
}

LinkOutcome receiveIdentityReply (LinkRecords& r, const juce::uint8* d)
{
    // It answers the oldest identity request on its way, in its turn. Which one cannot
    // be told (a reply given while the ports were closed is lost), so any reply counts
    // for the link that awaits one.
    r.requests.takeIdentityAnswer();

    if (r.connected)
    {
        r.keepAliveReceived = true;
        // Connected, a dump request still awaited is either answered next or lost with a
        // reply given while the ports were closed: the replies that follow tell which.
        auto out = acceptedQuietly();
        out.askIdentityAgain = r.requests.transfer() != nullptr;
        return out;
    }
    r.firmwareVersion = (juce::uint16) (d[7] * 100 + d[8]);
    r.modelIndex = d[9];
    if (d[4] != 0)
        return posting (MSG_VERSION_ERROR, 1);
    if (r.firmwareVersion < LOWEST_FIRMWARE)
        return posting (MSG_VERSION_ERROR, 0);
    auto out = acceptedQuietly();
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
    r.currentProgram = programNumber;
    applyToProgram (r.programParams, d, size);
    auto answered = r.requests.takeProgramAnswer (programNumber);

    // Shown at once, unless it is the transfer's, shown whole at the transfer's end.
    const bool shown = showsAtOnce (r) || (answered && answered->kind != REQ_CONNECT);
    auto out = postingIf (shown, Commands::of (CMD_PROGRAM_DUMP).posts, 0);
    out.answered = std::move (answered);

    // What the editor sent after the request (or the transfer's dump request), the
    // instrument applied to this program after it sent it: laid over it in the order sent.
    if (out.answered)
        for (const auto& sent : out.answered->programMessagesSent)
            applyToProgram (r.programParams, sent.data(), (int) sent.size());

    return out;
}

LinkOutcome receiveProgramName (LinkRecords& r, const juce::uint8* d, int size)
{
    const int programNumber = Sysex::number14 (d[4], d[5]);
    if (programNumber >= NUM_PROGRAMS || programNumber >= r.programNames.size())
        return {};
    // One ISO 8859-1 character per byte, up to a 00 byte, 20 characters or the closing byte.
    auto name = decodeFixedName (d + 6, juce::jmin (PROG_NAME_LENGTH, size - 1 - 6));

    // A name the editor stored since the transfer was made goes over the transfer's.
    if (const auto* transfer = r.requests.transfer())
        if (const auto stored = transfer->namesStored.find (programNumber); stored != transfer->namesStored.end())
            name = stored->second;

    r.programNames.set (programNumber, name);
    return acceptedQuietly();
}

LinkOutcome receiveTimbreDump (LinkRecords& r, const juce::uint8* d)
{
    const int index = timbreRecordIndex (d[4], d[5]);
    if (index < 0)
        return {};
    std::memcpy (r.timbreParams[index].bytes(), d + 6, TIMBRE_PARAMS_SIZE);
    layTimbreSentOver (r, index);
    return acceptedQuietly();
}

LinkOutcome receiveSongPad (LinkRecords& r, const juce::uint8* d)
{
    const int part = d[5], programNumber = Sysex::number14 (d[6], d[7]);
    if (part >= NUM_SONG_PARTS || programNumber >= NUM_PROGRAMS)
        return {};
    r.receivedSongPart = part;
    if (juce::isPositiveAndBelow (r.currentList, NUM_SONG_LISTS) && juce::isPositiveAndBelow (r.currentSong, SONGS_PER_LIST))
        r.songLists[r.currentList].songs[r.currentSong].setProgram (part, programNumber);
    return postingIf (showsAtOnce (r), MSG_SONG_PAD, part);
}

LinkOutcome receiveSongDump (LinkRecords& r, const juce::uint8* d)
{
    const int list = d[4], song = d[5];
    if (list >= NUM_SONG_LISTS || song >= SONGS_PER_LIST)
        return {};
    for (int i = 0; i < NUM_SONG_PARTS; ++i)
        if (Sysex::number14 (d[26 + 2 * i], d[27 + 2 * i]) >= NUM_PROGRAMS)
            return {};
    // The song played, if it is one, from its first part.
    r.receivedSong = song;
    r.receivedSongPart = 0;
    writeSong (r.songLists[list].songs[song], d);

    // A song its answer still owes is part of a list request's answer, shown when
    // its acknowledgement comes; a song the editor stored since goes over it, as
    // the instrument stored it after it made the answer. Any other the instrument
    // sent of its own.
    const auto* request = r.requests.takeSong (list, song);
    if (request != nullptr)
    {
        if (const auto sent = request->songsSent.find (song); sent != request->songsSent.end())
            writeSong (r.songLists[list].songs[song], sent->second.data());

        // And the parts' programs set in it since, as the instrument set them after.
        if (const auto set = request->partsSet.find (song); set != request->partsSet.end())
            for (int part = 0; part < NUM_SONG_PARTS; ++part)
                if (juce::isPositiveAndBelow (set->second[(size_t) part], NUM_PROGRAMS))
                    r.songLists[list].songs[song].setProgram (part, set->second[(size_t) part]);
    }

    return postingIf (showsAtOnce (r) && request == nullptr, MSG_SONG_DUMP, list * 256 + song);
}

LinkOutcome receiveSlots (LinkRecords& r, const juce::uint8* d)
{
    std::memcpy (r.slotParams.bytes(), d + 6, NUM_SLOTS);
    return acceptedQuietly();
}

LinkOutcome receiveSystemDump (LinkRecords& r, const juce::uint8* d)
{
    std::memcpy (r.systemParams.bytes(), d + 6, SYSTEM_PARAMS_SIZE);
    laySystemSentOver (r);
    return acceptedQuietly();
}

LinkOutcome receiveVersions (LinkRecords& r, const juce::uint8* d)
{
    const int index = d[5];
    if (index > 2)
        return {};
    r.versionNumbers[index] = (juce::int16) (d[6] * 100 + d[7]);
    return acceptedQuietly();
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

    switch (entry.code)
    {
        case CMD_ACK:            return receiveAcknowledgement (r, d);
        case CMD_IDENTITY_REPLY: return receiveIdentityReply (r, d);
        case CMD_SYSTEM_PARAM:   return receiveSystemParameter (r, d);
        case CMD_PROGRAM_DUMP:   return receiveProgramDump (r, d, size);
        case CMD_PROGRAM_NAME:   return receiveProgramName (r, d, size);
        case CMD_TIMBRE_DUMP:    return receiveTimbreDump (r, d);
        case CMD_SONG_PAD:       return receiveSongPad (r, d);
        case CMD_SONG_DUMP:      return receiveSongDump (r, d);
        case CMD_MODE:           return posting (MSG_MODE, d[7]);
        case CMD_SLOTS:          return receiveSlots (r, d);
        case CMD_SYSTEM_DUMP:    return receiveSystemDump (r, d);
        case CMD_VERSIONS:       return receiveVersions (r, d);
        case CMD_SEQ_POSITION:   return receiveSeqPosition (r, d);
        default:                 return {};
    }
}
} // namespace

bool passesFrameCheck (const juce::uint8* data, int size) noexcept
{
    return data != nullptr && size >= 1 && data[0] == Sysex::START && size - 1 <= Sysex::RECEIVE_BUFFER_SIZE;
}

bool applyToProgram (PROGRAM_PARAMS& record, const juce::uint8* d, int size) noexcept
{
    if (d == nullptr || ! Sysex::hasHeader (d, size))
        return false;

    const auto command = Commands::of (d[3]);
    if (! command.carriesProgram || size < command.minimumLength)
        return false;

    auto* program = record.bytes();
    const auto value = Sysex::pair8 (d[6], d[7]);

    // A two-byte parameter value goes only into a program byte that can carry it.
    auto writeValue = [program, value] (int byte)
    {
        if (! isProgramByte (byte) || ! programByteCanHold (byte, value))
            return false;
        program[byte] = value;
        return true;
    };

    switch (command.code)
    {
        case CMD_PART_PARAM:   return writeValue (partParamByte (d[4], d[5]));
        case CMD_COMMON_PARAM: return writeValue (commonParamByte (d[5]));
        case CMD_EFX1_PARAM:
        case CMD_EFX2_PARAM:   return writeValue (efxParamByte (command.code - CMD_EFX1_PARAM, d[5]));
        case CMD_REVERB_PARAM: return writeValue (reverbParamByte (d[5]));

        case CMD_KEY_ZONE:
        {
            if (d[5] >= NUM_PARTS)
                return false;
            // Another kind writes nothing but passes: the zone is still shown.
            if (const int byte = keyZoneByte (d[5], d[6]); isProgramByte (byte))
                program[byte] = d[7];
            return true;
        }

        case CMD_PANEL_SELECT:
        {
            const int byte = panelSelectorByte (d[5]);
            if (! isProgramByte (byte))
                return false;
            program[byte] = d[7]; // kept as received; readers take any value but 0 as 1
            return true;
        }

        case CMD_EFX_DUMP:
        {
            const int byte = efxSlotByte (d[5]);
            if (! isProgramByte (byte))
                return false;
            std::memcpy (program + byte, d + 6, PROG_EFX_SIZE);
            return true;
        }

        case CMD_PROGRAM_DUMP:
            std::memcpy (program, d + 6, PROGRAM_PARAMS_SIZE);
            unpackProgram (record);
            return true;

        default:
            return false;
    }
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

    auto out = receiveCommand (r, entry, d, size);

    // The instrument answers in order: once a message only a transfer sends has come, what
    // was asked before the dump request has been answered, or never will be.
    if (out.accepted && Commands::onlyInTransfers (command))
        r.requests.transferArrives();

    return out;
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
