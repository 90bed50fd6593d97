#pragma once

#include "Const/Records.h"
#include "Link/Requests.h"
#include "Link/Sysex.h"

#include <atomic>
#include <functional>
#include <memory>

/** The records and link fields that received messages write, and the state
    they read. The editor fills this with references to its own members; tests
    point it at records of their own. Used on the message thread only. */
struct LinkRecords
{
    // Written.
    juce::uint8 (&sysexBuffer)[Sysex::RECEIVE_BUFFER_SIZE];
    PROGRAM_PARAMS& programParams;
    TIMBRE_PARAMS (&timbreParams)[NUM_TIMBRES];
    SYSTEM_PARAMS& systemParams;
    LIST_PARAMS (&songLists)[NUM_SONG_LISTS];
    SLOT_PARAMS& slotParams;
    juce::StringArray& programNames;  // 256 entries
    bool& keepAliveReceived;
    juce::uint16& firmwareVersion;
    juce::uint8& modelIndex;
    juce::int16 (&versionNumbers)[3];
    int& ackListIndex;
    int& receivedSong;
    int& receivedSongPart;
    juce::uint8 (&seqStepPlaying)[SEQ_ROWS];
    int& currentProgram;
    PendingRequests& requests;        // answers are matched to them and taken out

    // Read.
    bool connected;
    int currentList;
    int currentSong;
    int currentSongPart;
};

/** A request done with: answered, or never to be (the ports closed, the instrument
    passed it over, or nothing could ask). Whatever was sent after it has been laid over
    the records, as over its answer. */
struct Completion
{
    Request request;
    bool answered = false;
    std::optional<SongPlayed> played; // list selects and transfers: the song played then
};

/** What a received message asks of the editor beyond the record writes. */
struct LinkOutcome
{
    bool accepted = false;         // passed every check; records written
    bool answers = false;          // it fits a request asked: the instrument is answering
    bool sendDumpRequest = false;  // an acceptable identity reply
    bool stopConnectTimer = false; // the dump request was acknowledged
    bool askIdentityAgain = false; // a keep-alive reply with a dump request still awaited
    bool askTransferAgain = false; // a dump request passed over whose transfer was taken for an older one's
    bool post = false;             // a report, shown at once: InternalMessage (code, value)
    int code = 0;
    int value = 0;
    std::optional<SongPlayed> played; // a transfer's end reported: the song played once it is in
    std::vector<Completion> completions; // the requests done with, in the order asked
};

namespace LinkReceiver
{
constexpr int LOWEST_FIRMWARE = 105; // 1.05

/** The frame checks that may run on the MIDI thread: a System Exclusive
    message that, without its F0, fits the receive buffer. */
bool passesFrameCheck (const juce::uint8* data, int size) noexcept;

/** Checks one whole message (F0 .. F7) and applies it to the records, as an answer to
    the request it answers or as the instrument's own report. A message that fails any
    check changes nothing and asks for nothing. */
LinkOutcome receive (LinkRecords& records, const juce::uint8* data, int size);

/** A request nothing will answer: what was sent after it is laid over the records as it
    would have been over its answer (the song choices from its own song for a list select,
    from the song shown for a transfer). */
Completion unanswered (LinkRecords& records, Request request);
} // namespace LinkReceiver

//==============================================================================
/** Hands received System Exclusive messages from the MIDI input thread to the
    message thread, in arrival order.

    post() runs the frame checks on the calling thread and queues a copy of the
    bytes with the tag set when it was received; the handler then gets them on
    the message thread. Once the inbox is destroyed, copies still queued are
    dropped. The owner stops its MIDI input before destroying the inbox. */
class SysexInbox
{
public:
    using Handler = std::function<void (const juce::uint8* data, int size, int tag)>;

    explicit SysexInbox (Handler messageThreadHandler);
    ~SysexInbox();

    /** Any thread. Returns true if the message was handed over. */
    bool post (const juce::MidiMessage& message);

    /** The tag given to every message received from now on (the owner sets it
        between closing one input and opening the next). */
    void setTag (int newTag) noexcept { tag.store (newTag); }

private:
    struct Target
    {
        Handler handler;
        bool alive = true; // read and written on the message thread only
    };
    std::shared_ptr<Target> target;
    std::atomic<int> tag { 0 };

    JUCE_DECLARE_NON_COPYABLE (SysexInbox)
};
