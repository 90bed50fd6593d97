/*
 * Stands in for the instrument at the far end of the editor's MIDI link. What the editor sends
 * goes through the output port to handleFromEditor, which logs it, lets take update the records
 * held here, and passes the answers on to a queue or, if asked, holds them back. A background
 * thread, or the caller in manual mode, empties that queue in order into the editor's input
 * callback. The panel methods change the same records and queue messages nobody asked for. One
 * lock guards the log and the songs, another the callback and its running flag; the other records
 * have no lock here.
 */
#include "SimulatedInstrument.h"

#include <condition_variable>

namespace
{
// A braced list of ints picks this overload, so callers can mix literals and computed values
// without casts. Each value is cut to one byte.
juce::MidiMessage sysex (std::initializer_list<int> bytes)
{
    std::vector<juce::uint8> data;
    for (auto b : bytes)
        data.push_back ((juce::uint8) b);
    return juce::MidiMessage (data.data(), (int) data.size());
}

juce::MidiMessage sysex (const std::vector<juce::uint8>& data)
{
    return juce::MidiMessage (data.data(), (int) data.size());
}

// Starts a message and leaves it open: the command sits at index 3, where take reads it, and the
// caller adds the data and the closing F7.
std::vector<juce::uint8> frame (int command)
{
    return { 0xF0, 0x31, 0x1C, (juce::uint8) command };
}

// The acknowledged command goes in byte 5 and its value in byte 7, the last before F7.
juce::MidiMessage ack (int command, int value)
{
    return sysex ({ 0xF0, 0x31, 0x1C, 0x00, 0x00, command, 0x00, value, 0xF7 });
}

//==============================================================================
// Where the instrument keeps what a message addresses, written out here from the
// record layouts so that an address the editor gets wrong cannot agree with itself.

// Part parameter p of each part: the byte of the part's block.
const std::vector<int> partBlockBytes[8] {
    { 0, 1, 2, 3, 4, 5, 6, 7, 26, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25 }, // E.Piano
    { 0, 1, 2, 3, 4, 5, 6, 7, 8, 19, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18 },                        // SC 1
    { 0, 1, 2, 3, 4, 5, 6, 7, 23, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22 },         // Clavi
    { 0, 1, 2, 3, 4, 5, 6, 7, 17, 8, 9, 10, 11, 12, 13, 14, 15, 16 },                                // A.Piano
    { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20 },                     // EXT 1
    { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18,                               // synth head,
      3, 4, 5, 6, 53, 7, 8, 9, 10, 54, 2, 13, 14, 15, 16, 17, 51, 35, 36, 37, 38, 39, 30, 31, 32,     // then engine
      33, 34, 18, 20, 21, 19, 22, 23, 24, 26, 27, 25, 28, 29, 44, 43, 12, 11, 40, 52, 45, 46, 47, 48,
      49, 50 },
    { 0, 1, 2, 3, 4, 5, 6, 7, 8, 19, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18 },                        // SC 2
    { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20 },                     // EXT 2
};
// Indexed by part number, which doesn't follow the order in the record: part 3 starts at 96,
// before part 2 at 116.
constexpr int partBlockStart[8] { 68, 144, 116, 96, 192, 240, 168, 216 };
// Part 5 is split in two: parameters 0-18 lie in its block at 240, those from 19 on in a second
// block at 368.
constexpr int synthEngineStart = 368, firstEngineParameter = 19;

// Gives the byte in the 432-byte program record, or -1 for an unknown part or parameter. Parameter
// 8 of part 0 has table entry 26, so it is byte 68 + 26 = 94.
int partByte (int part, int parameter)
{
    if (part < 0 || part > 7 || parameter < 0 || parameter >= (int) partBlockBytes[part].size())
        return -1;
    // The table offsets of part 5 restart with the engine block: parameter 19 has offset 3, so it
    // is byte 371 and not 243.
    const int start = part == 5 && parameter >= firstEngineParameter ? synthEngineStart : partBlockStart[part];
    return start + partBlockBytes[part][(size_t) parameter];
}

// These four return -1 when the parameter is out of range, and applyProgramEdit then writes
// nothing.
int commonByte (int p)  { return p >= 0 && p < 16 ? 20 + p : -1; }
// The two slots of 24 bytes lie back to back at 296 and 320. Any slot other than 0 counts as the
// second, so callers check the slot themselves.
int effectByte (int slot, int p) { return p >= 0 && p < 24 ? (slot == 0 ? 296 : 320) + p : -1; }
int reverbByte (int p)  { return p >= 0 && p < 12 ? 344 + p : -1; }
int panelByte (int selector) { return selector >= 0 && selector < 3 ? 356 + selector : -1; }

// Sections take one byte per zone, while low and high keys alternate: zone 3 has its low key in
// byte 42 and its high key in byte 43.
int keyZoneAt (int zone, int kind)
{
    if (zone < 0 || zone > 7)
        return -1;
    switch (kind)
    {
        case 0:  return 54 + zone;       // keyboard section
        case 1:  return 36 + 2 * zone;   // low key
        case 2:  return 37 + 2 * zone;   // high key
        default: return -1;
    }
}

// System wire parameter w: the byte of the system record.
constexpr int systemBytes[38] { 0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 13, 12, 47, 14, 15, 16, 17,
                                18, 19, 20, 20, 21, 22, 23, 25, 26, 37, 38, 39, 46, 40, 41, 42, 45, 43, 44 };

/** Timbre table 0 (8 E.Piano), 1 (8 A.Piano), 2 (2 Clavi) and index: the record 0-17, or -1. */
int timbreAt (int table, int index)
{
    // The three tables are laid end to end in one array of 18 records, so table 1, index 3 is
    // record 11. timbreDump does the reverse.
    constexpr int first[3] { 0, 8, 16 }, count[3] { 8, 8, 2 };
    if (table < 0 || table > 2 || index < 0 || index >= count[table])
        return -1;
    return first[table] + index;
}

// Timbre edits count their parameters from here, so parameters 0-15 reach bytes 16-31 of the
// 32-byte record.
constexpr int timbreFirstParameterByte = 16;

} // namespace

//==============================================================================
class SimulatedInstrument::DeliveryThread final : public juce::Thread
{
public:
    explicit DeliveryThread (SimulatedInstrument& o) : juce::Thread ("Simulated MIDI input"), owner (o) {}

    // Closing is set under the lock so that a run about to wait can't miss it. stopThread then
    // cuts short a delay under way and waits up to 4 seconds for the thread. Messages still queued
    // are dropped.
    ~DeliveryThread() override
    {
        {
            std::lock_guard<std::mutex> l (lock);
            closing = true;
        }
        wake.notify_all();
        stopThread (4000);
    }

    // The delay starts when the thread takes the message out, not when it is pushed, so delays add
    // up: two messages of 100 ms arrive about 100 and 200 ms from now.
    void push (const juce::MidiMessage& message, int delayMs)
    {
        {
            std::lock_guard<std::mutex> l (lock);
            queue.push_back ({ message, delayMs });
        }
        wake.notify_all();
    }

    // An empty queue isn't enough: the message being delivered has already left it, and busy
    // covers that gap.
    bool isIdle()
    {
        std::lock_guard<std::mutex> l (lock);
        return queue.empty() && ! busy;
    }

    int delivered() const { return deliveredCount.load(); }

    // Leaves out the message the thread has taken and is delivering.
    int queued()
    {
        std::lock_guard<std::mutex> l (lock);
        return (int) queue.size();
    }

    // The wake-up matters when manual mode ends with messages waiting, as no push may follow to
    // rouse the thread. A message it has already taken is still delivered after manual mode
    // begins.
    void setManual (bool isManual)
    {
        {
            std::lock_guard<std::mutex> l (lock);
            manual = isManual;
        }
        wake.notify_all();
    }

    /** Takes the oldest message queued, for the caller to deliver; false when none. */
    bool takeNext (juce::MidiMessage& message)
    {
        std::lock_guard<std::mutex> l (lock);
        if (queue.empty())
            return false;
        message = queue.front().message;
        queue.pop_front();
        return true;
    }

    void countDelivered() { ++deliveredCount; }

    void run() override
    {
        for (;;)
        {
            Item item;
            {
                std::unique_lock<std::mutex> l (lock);
                // Closing is tested first, so the thread can end in manual mode or with messages
                // left in the queue.
                wake.wait (l, [this] { return closing || (! manual && ! queue.empty()); });
                if (closing)
                    return;
                item = queue.front();
                queue.pop_front();
                // Set under the same lock as the removal, so isIdle can't see an empty queue and a
                // thread at rest in between.
                busy = true;
            }

            // Sleeps in steps of 5 ms so that shutdown needn't wait out a long delay. The wait
            // rounds up: 12 ms takes three steps, 15 ms.
            for (int waited = 0; waited < item.delayMs && ! threadShouldExit(); waited += 5)
                juce::Thread::sleep (5);

            {
                // The lock is held during the callback so that closing the input waits for it to
                // return. The callback must not start, stop or close the input itself, since this
                // lock can't be taken twice by one thread.
                std::lock_guard<std::mutex> l (owner.callbackLock);
                if (owner.inputRunning && owner.callback != nullptr)
                    owner.callback->handleIncomingMidiMessage (nullptr, item.message);
            }
            // Counted before busy is cleared, so once isIdle returns true the count includes this
            // message. A message dropped because no input was running counts too.
            ++deliveredCount;

            std::lock_guard<std::mutex> l (lock);
            busy = false;
        }
    }

private:
    struct Item
    {
        juce::MidiMessage message;
        int delayMs = 0;
    };

    SimulatedInstrument& owner;
    // Guards queue, busy, closing and manual. It is never held while the callback runs, so the
    // callback may cause new messages to be pushed.
    std::mutex lock;
    std::condition_variable wake;
    std::deque<Item> queue;
    bool busy = false, closing = false, manual = false;
    std::atomic<int> deliveredCount { 0 };
};

//==============================================================================
class SimulatedInstrument::SimInput final : public MidiSeam::Input
{
public:
    // Opening sets the callback but lets nothing through until start. There is a single callback
    // slot, so an earlier input should be gone before the next is opened.
    SimInput (SimulatedInstrument* o, juce::MidiInputCallback* cb) : owner (o)
    {
        if (owner != nullptr)
        {
            std::lock_guard<std::mutex> l (owner->callbackLock);
            owner->callback = cb;
            owner->inputRunning = false;
        }
    }

    ~SimInput() override
    {
        // After this no delivery is in flight and none follows.
        if (owner != nullptr)
        {
            // Waits here for a callback under way, because deliveries hold this lock while they
            // call it.
            std::lock_guard<std::mutex> l (owner->callbackLock);
            owner->inputRunning = false;
            owner->callback = nullptr;
        }
    }

    void start() override { setRunning (true); }
    void stop() override { setRunning (false); }

private:
    // Messages delivered while the input is stopped are lost, not kept for the next start.
    void setRunning (bool running)
    {
        if (owner != nullptr)
        {
            std::lock_guard<std::mutex> l (owner->callbackLock);
            owner->inputRunning = running;
        }
    }

    SimulatedInstrument* owner; // null: the port that isn't the instrument
};

// Handles each message on the sender's thread, so by the time the send returns the records are
// updated and any answers are queued or held. With a null owner, messages vanish.
class SimulatedInstrument::SimOutput final : public MidiSeam::Output
{
public:
    explicit SimOutput (SimulatedInstrument* o) : owner (o) {}

    void sendMessageNow (const juce::MidiMessage& message) override
    {
        if (owner != nullptr)
            owner->handleFromEditor (message);
    }

private:
    SimulatedInstrument* owner;
};

//==============================================================================
SimulatedInstrument::SimulatedInstrument()
{
    // The fill patterns keep every value within 7 bits and make neighbouring bytes differ, so a
    // value read from the wrong place shows up: byte 10 holds 51, byte 11 holds 56.
    for (size_t i = 0; i < system.size(); ++i)
        system[i] = (juce::uint8) ((i * 5 + 1) % 128);
    for (size_t t = 0; t < timbres.size(); ++t)
        for (size_t j = 0; j < 32; ++j)
            timbres[t][j] = (juce::uint8) ((t * 7 + j * 3 + 1) % 128);
    program = programFor (currentProgram);

    thread = std::make_unique<DeliveryThread> (*this);
    thread->startThread();
}

SimulatedInstrument::~SimulatedInstrument()
{
    // Ends the thread first, while the lock and callback it uses still exist.
    thread.reset();
}

juce::String SimulatedInstrument::programNameFor (int number)
{
    if (number == 5)
        return "TWENTY CHARACTERS OK"; // exactly 20, sent without a closing 00
    // Leaves all 20 name bytes at 0, and the name message in the transfer carries just the closing
    // 00.
    if (number == 6)
        return {};
    return "Sim " + juce::String (number);
}

juce::String SimulatedInstrument::songNameFor (int list, int song)
{
    return "L" + juce::String (list) + " Song " + juce::String (song);
}

// Derives four program numbers within 0-255 from the song's place: list 2, song 5 has base 85 and
// gives 85, 185, 255 and 170.
std::array<int, 4> SimulatedInstrument::songProgramsFor (int list, int song)
{
    const int base = list * 40 + song;
    return { base % 256, (base + 100) % 256, (base * 3) % 256, 255 - (base % 256) };
}

// Builds the program an untouched slot holds, the same each time for the same number. Byte 30 of
// program 3 is (330 + 3) % 128 = 77. The name then replaces the first 20 bytes, padded with zeros.
std::array<juce::uint8, 432> SimulatedInstrument::programFor (int number) const
{
    std::array<juce::uint8, 432> record {};
    for (size_t i = 0; i < record.size(); ++i)
        record[i] = (juce::uint8) ((i * 11 + (size_t) number) % 128);
    const auto name = programNameFor (number);
    for (int i = 0; i < 20; ++i)
        record[(size_t) i] = i < name.length() ? (juce::uint8) name[i] : 0;
    // Some of the fields that use bit 7.
    record[28] = 250;
    record[199] = 130;
    record[221] = (juce::uint8) (128 + number % 128);
    // programDump puts the collected top bits in this byte, so the record itself has no value of
    // its own there.
    record[367] = 0;
    return record;
}

//==============================================================================
juce::StringArray SimulatedInstrument::getInputNames()  { return { OTHER_PORT, PORT_NAME }; }
// The order matters: openInput and openOutput tie the instrument to index 1, and index 0 is a port
// that stays silent.
juce::StringArray SimulatedInstrument::getOutputNames() { return { OTHER_PORT, PORT_NAME }; }

// Returns null for an index that isn't 0 or 1.
std::unique_ptr<MidiSeam::Input> SimulatedInstrument::openInput (int index, juce::MidiInputCallback* cb)
{
    if (! juce::isPositiveAndBelow (index, 2))
        return nullptr;
    return std::make_unique<SimInput> (index == 1 ? this : nullptr, cb);
}

std::unique_ptr<MidiSeam::Output> SimulatedInstrument::openOutput (int index)
{
    if (! juce::isPositiveAndBelow (index, 2))
        return nullptr;
    return std::make_unique<SimOutput> (index == 1 ? this : nullptr);
}

//==============================================================================
std::vector<juce::MidiMessage> SimulatedInstrument::getReceived() const
{
    // Returns a copy made under the lock, so a test can walk through it while the editor goes on
    // sending.
    std::lock_guard<std::mutex> l (receivedLock);
    return received;
}

void SimulatedInstrument::clearReceived()
{
    std::lock_guard<std::mutex> l (receivedLock);
    received.clear();
}

// Answers held back aren't in the queue and don't count as pending. In manual mode the thread
// takes nothing, so this times out unless the queue is emptied by hand.
bool SimulatedInstrument::waitUntilIdle (int timeoutMs)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
    while (! thread->isIdle())
    {
        if (juce::Time::getMillisecondCounter() > end)
            return false;
        juce::Thread::sleep (2);
    }
    return true;
}

// Gives the whole message as the editor last sent it, or an empty vector if it sent none. Later
// changes to single song parts don't show here, as they go to heldSongs alone.
std::vector<juce::uint8> SimulatedInstrument::getStoredSong (int list, int song) const
{
    std::lock_guard<std::mutex> l (receivedLock);
    const auto found = storedSongs.find (list * 40 + song);
    return found != storedSongs.end() ? found->second : std::vector<juce::uint8> {};
}

int SimulatedInstrument::getDeliveredCount() const { return thread->delivered(); }

void SimulatedInstrument::deliverRaw (const std::vector<juce::uint8>& bytes, int delayMs)
{
    if (bytes.empty())
        return;
    thread->push (juce::MidiMessage (bytes.data(), (int) bytes.size()), delayMs);
}

void SimulatedInstrument::deliver (const juce::MidiMessage& message, int delayMs)
{
    thread->push (message, delayMs);
}

//==============================================================================
void SimulatedInstrument::handleFromEditor (const juce::MidiMessage& message)
{
    {
        // This lock must be released before take runs, because songRecord and applySongPart lock
        // it again.
        std::lock_guard<std::mutex> l (receivedLock);
        received.push_back (message);

        // A song it is sent is kept, even when silent, and given back by later list requests.
        const auto* d = message.getRawData();
        // 35 bytes are 4 of header, list, song, 20 of name, 8 for four program numbers and F7. The
        // size is tested first so that the bytes read after it exist.
        if (message.getRawDataSize() == 35 && d[0] == 0xF0 && d[1] == 0x31 && d[2] == 0x1C && d[3] == 0x1E
            && d[4] < 9 && d[5] < 40)
            storedSongs[d[4] * 40 + d[5]] = heldSongs[d[4] * 40 + d[5]] = std::vector<juce::uint8> (d, d + 35);
    }
    // While silent, commands are logged but not carried out, apart from the song kept above.
    if (silent)
        return;

    // The answer is made now, from what it holds now, even when it is given later.
    auto answers = take (message.getRawData(), message.getRawDataSize());
    if (answers.empty())
        return;

    // Answers are held as one group per command, so answerNextHeld releases everything a command
    // led to.
    if (holdAnswers)
        held.push_back (std::move (answers));
    else
        deliver (answers);
}

void SimulatedInstrument::deliver (const Answers& answers)
{
    for (const auto& a : answers)
        deliver (a.message, a.delayMs);
}

// Ends the holding as well, so commands that follow are answered at once. The groups keep the
// order of their commands.
void SimulatedInstrument::answerHeld()
{
    holdAnswers = false;
    auto answers = std::move (held);
    held.clear();

    for (const auto& group : answers)
        deliver (group);
}

// Releases the oldest group and leaves holding switched on; false when there is none.
bool SimulatedInstrument::answerNextHeld()
{
    if (held.empty())
        return false;

    const auto next = std::move (held.front());
    held.pop_front();
    deliver (next);
    return true;
}

void SimulatedInstrument::setManualDelivery (bool manual)
{
    thread->setManual (manual);
}

// Delivers on the caller's thread and ignores the message's delay. True means a message was taken,
// even if no input was listening. Meant for manual mode, where the thread doesn't compete for the
// queue.
bool SimulatedInstrument::deliverNextQueued (juce::MidiMessage* delivered)
{
    juce::MidiMessage message;
    if (! thread->takeNext (message))
        return false;
    if (delivered != nullptr)
        *delivered = message;

    {
        std::lock_guard<std::mutex> l (callbackLock);
        if (inputRunning && callback != nullptr)
            callback->handleIncomingMidiMessage (nullptr, message);
    }
    thread->countDelivered();
    return true;
}

// Like the other panel methods, it queues its message directly, so neither silent nor holdAnswers
// stops it. Values out of range change and send nothing.
void SimulatedInstrument::chooseSongOnPanel (int list, int song)
{
    if (list < 0 || list > 8 || song < 0 || song > 39)
        return;
    currentList = list;
    currentSong = song;
    deliver (sysex (songRecord (list, song)));
}

void SimulatedInstrument::chooseListOnPanel (int list)
{
    chooseSongOnPanel (list, 0);
}

void SimulatedInstrument::chooseProgramOnPanel (int number)
{
    if (number < 0 || number > 255)
        return;
    currentProgram = number;
    const auto stored = storedPrograms.find (number);
    // Loading replaces the edit buffer, so edits not stored before are gone.
    program = stored != storedPrograms.end() ? stored->second : programFor (number);
    deliver (programDump (number, program));
}

void SimulatedInstrument::setSongPartOnPanel (int part, int programNumber)
{
    if (part < 0 || part > 3 || programNumber < 0 || programNumber > 255)
        return;
    applySongPart (part, programNumber);
    // Data bytes carry 7 bits, so a number up to 255 is split over two: 200 goes out as 1 and 72.
    deliver (sysex ({ 0xF0, 0x31, 0x1C, 0x1D, 0x00, part, programNumber >> 7, programNumber & 0x7F, 0xF7 }));
}

void SimulatedInstrument::setProgramParameterOnPanel (int part, int parameter, int value)
{
    // The -1 for an unknown part or parameter also serves as the check on both arguments.
    const int byte = partByte (part, parameter);
    if (byte < 0 || value < 0 || value > 255)
        return;
    program[(size_t) byte] = (juce::uint8) value;
    deliver (sysex ({ 0xF0, 0x31, 0x1C, 0x08, part, parameter, value >> 7, value & 0x7F, 0xF7 }));
}

void SimulatedInstrument::setSystemParameterOnPanel (int wire, int value)
{
    if (wire < 0 || wire > 37 || value < 0 || value > 127)
        return;
    // Wire numbers aren't record positions: wire 14, for one, lands in byte 47.
    system[(size_t) systemBytes[wire]] = (juce::uint8) value;
    deliver (sysex ({ 0xF0, 0x31, 0x1C, 0x0E, 0x00, wire, 0x00, value, 0xF7 }));
}

// Takes the record number 0-17 and a byte of the whole record, not a table and parameter as edits
// from the editor do, and sends the full record back.
void SimulatedInstrument::setTimbreOnPanel (int timbre, int byte, int value)
{
    if (timbre < 0 || timbre > 17 || byte < 0 || byte > 31 || value < 0 || value > 127)
        return;
    timbres[(size_t) timbre][(size_t) byte] = (juce::uint8) value;
    deliver (timbreDump (timbre));
}

juce::MidiMessage SimulatedInstrument::timbreDump (int t) const
{
    const int table = t < 8 ? 0 : (t < 16 ? 1 : 2);
    const int index = t < 8 ? t : (t < 16 ? t - 8 : t - 16);
    auto bytes = frame (0x16);
    bytes.push_back ((juce::uint8) table);
    bytes.push_back ((juce::uint8) index);
    bytes.insert (bytes.end(), timbres[(size_t) t].begin(), timbres[(size_t) t].end());
    bytes.push_back (0xF7);
    return sysex (bytes);
}

int SimulatedInstrument::getQueuedCount() { return thread->queued(); }

bool SimulatedInstrument::isListening()
{
    std::lock_guard<std::mutex> l (callbackLock);
    return inputRunning && callback != nullptr;
}

// Gives the full 35-byte message: the version sent or changed so far if there is one, else the
// generated song. The caller must not hold receivedLock.
std::vector<juce::uint8> SimulatedInstrument::songRecord (int list, int song) const
{
    {
        std::lock_guard<std::mutex> l (receivedLock);
        if (const auto held = heldSongs.find (list * 40 + song); held != heldSongs.end())
            return held->second;
    }
    const auto dump = songDump (list, song);
    return std::vector<juce::uint8> (dump.getRawData(), dump.getRawData() + dump.getRawDataSize());
}

// Writes one edit into the edit buffer; nothing reaches storedPrograms until a store command
// comes.
void SimulatedInstrument::applyProgramEdit (const juce::uint8* d)
{
    const int value = (d[6] << 7) | d[7];
    auto write = [this] (int byte, int v)
    {
        // Drops addresses of -1 and values above 255, which two data bytes are able to express.
        if (byte >= 0 && byte < 432 && v >= 0 && v < 256)
            program[(size_t) byte] = (juce::uint8) v;
    };

    switch (d[3])
    {
        case 0x08: write (partByte (d[4], d[5]), value); return;
        case 0x09: write (commonByte (d[5]), value); return;
        // Here byte 6 says which field of the zone is meant, so the value is byte 7 alone.
        case 0x0A: write (keyZoneAt (d[5], d[6]), d[7]); return;
        case 0x0B:
        case 0x0C: write (effectByte (d[3] - 0x0B, d[5]), value); return;
        case 0x0D: write (reverbByte (d[5]), value); return;
        case 0x0F: write (panelByte (d[5]), d[7]); return;
        default:   return;
    }
}

void SimulatedInstrument::applySongPart (int part, int programNumber)
{
    if (part < 0 || part > 3 || programNumber < 0 || programNumber > 255)
        return;
    // Fetched before the lock below is taken, since songRecord takes that lock itself.
    auto record = songRecord (currentList, currentSong);
    // The program numbers follow 6 bytes of header and 20 of name, two bytes each: part 0 at 26
    // and 27, part 3 at 32 and 33.
    record[(size_t) (26 + 2 * part)] = (juce::uint8) (programNumber >> 7);
    record[(size_t) (27 + 2 * part)] = (juce::uint8) (programNumber & 0x7F);
    std::lock_guard<std::mutex> l (receivedLock);
    heldSongs[currentList * 40 + currentSong] = record;
}

// The name comes from the stored program, not the edit buffer, so a renamed program shows its new
// name only once stored.
juce::String SimulatedInstrument::programNameHeld (int number) const
{
    const auto stored = storedPrograms.find (number);
    if (stored == storedPrograms.end())
        return programNameFor (number);

    juce::String name;
    for (int i = 0; i < 20 && stored->second[(size_t) i] != 0; ++i)
        name += juce::String::charToString ((juce::juce_wchar) stored->second[(size_t) i]);
    return name;
}

// Carries out one command and returns its answers, none for a command that has no reply or isn't
// known. Each answer is a message with its delay.
SimulatedInstrument::Answers SimulatedInstrument::take (const juce::uint8* d, int size)
{
    // At 9 bytes or more, bytes 3 to 7 exist, so the cases below read them freely. Those that need
    // more check the size again.
    if (size < 9 || d[0] != 0xF0 || d[1] != 0x31 || d[2] != 0x1C)
        return {};

    switch (d[3])
    {
        case 0x01: // identity request
            // A count of 0 means no more answers, a positive one runs down with each answer, and a
            // negative one never runs out.
            if (identityAnswersLeft == 0)
                return {};
            if (identityAnswersLeft > 0)
                --identityAnswersLeft;
            return { { sysex ({ 0xF0, 0x31, 0x1C, 0x02, refusalFlag, 0, 0, firmwareMajor, firmwareMinor, model, 0xF7 }) } };

        case 0x27: // dump request
        {
            if (dumpAnswersLeft == 0)
                return {};
            if (dumpAnswersLeft > 0)
                --dumpAnswersLeft;
            Answers answers;
            for (auto& m : makeTransfer())
                answers.push_back ({ m, 0 });
            return answers;
        }

        case 0x21: // list select
            // List and song are checked separately, so a bad one leaves its old value while the
            // other still changes. The acknowledgement is sent either way.
            if (d[7] < 9)
                currentList = d[7];
            if (d[5] < 40)
                currentSong = d[5];
            return { { ack (0x21, d[7]) } };

        case 0x22: // list request: the list's songs as they are now
        {
            const int list = d[7];
            Answers answers;
            // A valid list gives 40 songs and the acknowledgement; list 9 or above gives the
            // acknowledgement alone.
            if (list < 9)
                for (int song = 0; song < 40; ++song)
                    answers.push_back ({ sysex (songRecord (list, song)) });
            answers.push_back ({ ack (0x22, list) });
            return answers;
        }

        case 0x1D: // the program of a song part of the song it plays
            applySongPart (d[5], (d[6] << 7) + d[7]);
            return {};

        case 0x0E: // system parameter
            if (d[5] < 38)
                system[(size_t) systemBytes[d[5]]] = d[7];
            return {};

        case 0x29: // system store
            // Copies the whole record, so system edits made after this don't alter what was
            // stored.
            storedSystem = system;
            return {};

        case 0x15: // timbre parameter
        {
            const int t = timbreAt (d[4], d[5]);
            const int byte = timbreFirstParameterByte + d[6];
            if (t >= 0 && byte < 32)
                timbres[(size_t) t][(size_t) byte] = d[7];
            return {};
        }

        case 0x18: // timbre store
            if (const int t = timbreAt (d[4], d[5]); t >= 0)
                storedTimbres[t] = timbres[(size_t) t];
            return {};

        case 0x1F: // song select
        {
            // Songs are numbered through all lists: bytes 1 and 72 make 200, which is list 5, song
            // 0.
            const int number = (d[6] << 7) + d[7];
            if (number < 9 * 40)
            {
                currentList = number / 40;
                currentSong = number % 40;
            }
            return {};
        }

        case 0x12: // program request: it loads the program, then sends it
        {
            const int number = (d[4] << 7) + d[5];
            if (number > 255)
                return {};
            currentProgram = number;
            const auto stored = storedPrograms.find (number);
            program = stored != storedPrograms.end() ? stored->second : programFor (number);
            // Tested after the load, so the program does change and only the answer is missing.
            if (dropsProgramAnswers)
                return {};
            return { { programDump (number, program) } };
        }

        case 0x08: case 0x09: case 0x0A: case 0x0B: case 0x0C: case 0x0D: case 0x0F:
            applyProgramEdit (d);
            return {};

        case 0x10: // a whole effect slot
        {
            const int byte = effectByte (d[5], 0);
            // 31 bytes are 6 of header, 24 of data and F7. The slot test is needed because
            // effectByte takes every slot but 0 as the second.
            if (size >= 31 && d[5] < 2)
                for (int k = 0; k < 24; ++k)
                    program[(size_t) (byte + k)] = d[6 + k];
            return {};
        }

        case 0x11: // program dump into the edit buffer
        {
            // 439 bytes are 6 of header, the 432-byte record and F7.
            if (size != 439 || d[4] != 0 || d[5] != 0)
                return {};
            // Seven record bytes use bit 7, which a data byte can't carry, so those bits travel
            // together in byte 367. The order here must match the list in programDump.
            const int topBytes[] = { 28, 197, 198, 199, 221, 222, 223 };
            for (size_t k = 0; k < 432; ++k)
                program[k] = d[6 + k];
            // Puts the top bits back: byte 28 holding 250 arrives as 122 with bit 0 of byte 367
            // set, and 122 + 128 is 250 again.
            for (int bit = 0; bit < 7; ++bit)
                if ((program[367] & (1 << bit)) != 0)
                    program[(size_t) topBytes[bit]] = (juce::uint8) (program[(size_t) topBytes[bit]] | 0x80);
            return {};
        }

        case 0x14: // store the edit buffer
        {
            const int number = (d[4] << 7) + d[5];
            // Stores a copy of the edit buffer, which later requests for this number load in place
            // of the generated program.
            if (number <= 255)
                storedPrograms[number] = program;
            return {};
        }

        default:
            return {};
    }
}

// Byte 367 is always worked out afresh from the seven listed bytes, so whatever the record holds
// there isn't sent.
juce::MidiMessage SimulatedInstrument::programDump (int number, const std::array<juce::uint8, 432>& record)
{
    auto bytes = frame (0x11);
    bytes.push_back ((juce::uint8) (number >> 7));
    bytes.push_back ((juce::uint8) (number & 0x7F));
    juce::uint8 top = 0;
    const int topBytes[] = { 28, 197, 198, 199, 221, 222, 223 };
    for (int bit = 0; bit < 7; ++bit)
        if ((record[(size_t) topBytes[bit]] & 0x80) != 0)
            top = (juce::uint8) (top | (1 << bit));
    for (int k = 0; k < 432; ++k)
        bytes.push_back (k == 367 ? top : (juce::uint8) (record[(size_t) k] & 0x7F));
    bytes.push_back (0xF7);
    return sysex (bytes);
}

juce::MidiMessage SimulatedInstrument::songDump (int list, int song)
{
    auto bytes = frame (0x1E);
    bytes.push_back ((juce::uint8) list);
    bytes.push_back ((juce::uint8) song);
    const auto name = songNameFor (list, song);
    for (int i = 0; i < 20; ++i)
        bytes.push_back (i < name.length() ? (juce::uint8) name[i] : 0);
    for (auto p : songProgramsFor (list, song))
    {
        bytes.push_back ((juce::uint8) (p >> 7));
        bytes.push_back ((juce::uint8) (p & 0x7F));
    }
    bytes.push_back (0xF7);
    return sysex (bytes);
}

// Builds the full answer to a dump request: names, timbres, system, slots, versions, songs, the
// current list, the edit buffer and the closing acknowledgement. That is 642 messages, or 650 with
// the bad ones mixed in.
std::vector<juce::MidiMessage> SimulatedInstrument::makeTransfer() const
{
    std::vector<juce::MidiMessage> out;

    for (int n = 0; n < 256; ++n)
    {
        auto bytes = frame (0x13);
        bytes.push_back ((juce::uint8) (n >> 7));
        bytes.push_back ((juce::uint8) (n & 0x7F));
        const auto name = programNameHeld (n);
        for (int i = 0; i < name.length() && i < 20; ++i)
            bytes.push_back ((juce::uint8) name[i]);
        // A 00 closes shorter names; a name of 20 characters fills the field and goes without.
        if (name.length() < 20)
            bytes.push_back (0);
        bytes.push_back (0xF7);
        out.push_back (sysex (bytes));
    }

    if (includeBadMessages)
    {
        out.push_back (sysex ({ 0xF0, 0x31, 0x1C, 0x08, 0x00, 0x05, 0x00, 0xF7 }));          // too short
        out.push_back (sysex ({ 0xF0, 0x31, 0x1C, 0x08, 0x08, 0x00, 0x00, 0x10, 0xF7 }));    // part 8
        out.push_back (sysex ({ 0xF0, 0x31, 0x1C, 0x13, 0x02, 0x2C, 'B', 'a', 'd', 0, 0xF7 })); // program 300
        out.push_back (sysex ({ 0xF0, 0x41, 0x10, 0x08, 0x00, 0x05, 0x00, 0x10, 0xF7 }));    // another maker
        out.push_back (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100));
    }

    for (int t = 0; t < 18; ++t)
        out.push_back (timbreDump (t));

    if (includeBadMessages)
    {
        auto bytes = frame (0x16);
        bytes.push_back (3); // no such table
        bytes.push_back (0);
        // Gives it the length of a real timbre message, so the table number is the one thing wrong
        // with it.
        bytes.insert (bytes.end(), 32, 0x11);
        bytes.push_back (0xF7);
        out.push_back (sysex (bytes));
    }

    {
        auto bytes = frame (0x28);
        bytes.push_back (0);
        bytes.push_back (0);
        bytes.insert (bytes.end(), system.begin(), system.end());
        bytes.push_back (0xF7);
        out.push_back (sysex (bytes));
    }
    {
        auto bytes = frame (0x26);
        bytes.push_back (0);
        bytes.push_back (0);
        bytes.insert (bytes.end(), slots.begin(), slots.end());
        bytes.push_back (0xF7);
        out.push_back (sysex (bytes));
    }
    // Each version goes out as hundreds and remainder: 123 would be sent as 1 and 23.
    for (int i = 0; i < 3; ++i)
        out.push_back (sysex ({ 0xF0, 0x31, 0x1C, 0x2D, 0, i, versions[(size_t) i] / 100, versions[(size_t) i] % 100, 0xF7 }));

    // Every song of every list, the current song last.
    for (int list = 0; list < 9; ++list)
        for (int song = 0; song < 40; ++song)
            if (list != currentList || song != currentSong)
                out.push_back (sysex (songRecord (list, song)));

    out.push_back (sysex (songRecord (currentList, currentSong)));

    if (includeBadMessages)
    {
        out.push_back (sysex ({ 0xF0, 0x31, 0x1C, 0x1D, 0x00, 0x04, 0x00, 0x01, 0xF7 }));  // song part 4
        out.push_back (sysex ({ 0xF0, 0x31, 0x1C, 0x00, 0x00, 0x22, 0x00, 0x09, 0xF7 }));  // list 9
    }

    out.push_back (ack (0x22, currentList));

    // Sends the edit buffer as it stands, with edits not yet stored, under the number of the
    // program last loaded.
    out.push_back (programDump (currentProgram, program));

    out.push_back (ack (0x27, 0));
    return out;
}
