#pragma once

#include "Link/MidiSeam.h"

#include <array>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

/** A stand-in for the instrument behind the MIDI seam, for tests.

    It lists ports named like the instrument's (after a port that doesn't match),
    records every message the editor sends, and answers the identity request,
    the dump request (with a whole initial transfer), list select, list request
    and program request; it keeps the songs it is sent and answers later list
    requests with them, and applies what it is sent to what it holds: the program,
    system and timbre edits, the song parts of the current song, and the program,
    timbre and system stores; its whole transfer sends what it holds then (edits
    are written through its own address table, written out from the record layouts,
    never through the editor's). It takes each message as it arrives and makes its answer then, from
    what it holds at that moment, as the instrument does; a busy instrument holds
    the answers back and gives them later in the order asked. Answers are
    delivered from the simulator's own thread, one message at a time, like real
    MIDI input. Faults can be scripted. */
class SimulatedInstrument final : public MidiSeam
{
public:
    static constexpr const char* PORT_NAME  = "Orlamo Corvane 2 MIDI";
    static constexpr const char* OTHER_PORT = "Midi Through Port-0";

    SimulatedInstrument();
    ~SimulatedInstrument() override;

    //==========================================================================
    // What the instrument holds (set before connecting; read by the tests).
    int firmwareMajor = 2, firmwareMinor = 0, model = 1;
    int refusalFlag = 0;
    int currentList = 2, currentSong = 17, currentProgram = 37;
    std::array<int, 3> versions { 104, 212, 256 };
    std::array<juce::uint8, 5> slots { 3, 0, 1, 5, 127 };
    std::array<juce::uint8, 52> system {};                    // as edited
    std::array<std::array<juce::uint8, 32>, 18> timbres {};   // as edited, 0-127 values
    /** What the system and timbre stores kept (timbres by record index 0-17). */
    std::optional<std::array<juce::uint8, 52>> storedSystem;
    std::map<int, std::array<juce::uint8, 32>> storedTimbres;
    std::array<juce::uint8, 432> program {};   // the current program, full 8-bit values
    /** Programs stored from the edit buffer (a program dump, then a store); a request answers with them. */
    std::map<int, std::array<juce::uint8, 432>> storedPrograms;

    static juce::String programNameFor (int number);
    static juce::String songNameFor (int list, int song);
    static std::array<int, 4> songProgramsFor (int list, int song);
    /** A program dump of this number as the instrument sends it: 7-bit bytes, the
        top bits of the seven wide fields in byte 367. */
    static juce::MidiMessage programDump (int number, const std::array<juce::uint8, 432>& record);
    /** The song dump the instrument sends for a song it has not been sent. */
    static juce::MidiMessage songDump (int list, int song);
    /** The record a program request for this number answers with. */
    std::array<juce::uint8, 432> programFor (int number) const;
    /** The name of a program as it holds it: the stored program's, or the one it starts with. */
    juce::String programNameHeld (int number) const;

    //==========================================================================
    // Scripted faults.
    bool silent = false;                  // answers nothing at all
    int identityAnswersLeft = -1;         // identity requests still answered (-1: all)
    int dumpAnswersLeft = -1;             // dump requests still answered (-1: all)
    bool includeBadMessages = false;      // short and out-of-range messages inside the transfer
    bool holdAnswers = false;             // a busy instrument: answers wait for answerHeld()
    bool dropsProgramAnswers = false;     // loads each program asked for, and sends none

    /** Gives, in order, every answer held while holdAnswers was set, and stops holding. */
    void answerHeld();
    /** Gives the oldest answer held and goes on holding the others; false when none was held. */
    bool answerNextHeld();
    /** The answers held and not given yet. */
    int getHeldCount() const { return (int) held.size(); }
    /** The command of the first message of each answer held, oldest first. */
    std::vector<int> getHeldCommands() const
    {
        std::vector<int> out;
        for (const auto& answers : held)
            out.push_back (! answers.empty() && answers.front().message.getRawDataSize() > 3
                               ? answers.front().message.getRawData()[3] : -1);
        return out;
    }

    /** While set, what is delivered waits in the queue for deliverNextQueued() instead of
        going out from the simulator's thread: the test decides when each message arrives. */
    void setManualDelivery (bool manual);
    /** Delivers the oldest message queued, at once and on the calling thread, as the input
        does (nothing reaches a closed input); false when none was queued. The message is
        given back in `delivered`, if one is passed. */
    bool deliverNextQueued (juce::MidiMessage* delivered = nullptr);

    /** The player chooses a song on the instrument's panel: it plays it and sends its dump. */
    void chooseSongOnPanel (int list, int song);
    /** The player chooses a list on the panel: it plays the list's first song and sends its dump. */
    void chooseListOnPanel (int list);
    /** The player chooses a program on the panel: it loads it and sends its dump. */
    void chooseProgramOnPanel (int number);
    /** The player sets a song part's program on the panel, in the song it plays, and it sends the part. */
    void setSongPartOnPanel (int part, int programNumber);
    /** The player changes a part parameter of the program on the panel (an 8-bit value); it sends it. */
    void setProgramParameterOnPanel (int part, int parameter, int value);
    /** The player changes a system parameter (a wire number, a 7-bit value) on the panel; it sends it. */
    void setSystemParameterOnPanel (int wire, int value);
    /** The player changes a byte of a timbre (record index 0-17, a 0-127 value) on the panel;
        it sends the whole timbre. */
    void setTimbreOnPanel (int timbre, int byte, int value);

    /** The messages delivered and still waiting in the queue (manual delivery). */
    int getQueuedCount();
    /** Whether the editor's input is open and started: what is delivered now reaches it. */
    bool isListening();
    /** The song dump (35 bytes) of a song as the instrument holds it: the one last sent by
        the editor, or the one it starts with, with the song parts it was sent since. */
    std::vector<juce::uint8> songRecord (int list, int song) const;

    /** Delivers these bytes as one incoming message, as they are. */
    void deliverRaw (const std::vector<juce::uint8>& bytes, int delayMs = 0);
    void deliver (const juce::MidiMessage& message, int delayMs = 0);

    //==========================================================================
    /** Everything the editor has sent, in order. */
    std::vector<juce::MidiMessage> getReceived() const;
    void clearReceived();

    /** Waits until nothing is queued or being delivered; false on time-out. */
    bool waitUntilIdle (int timeoutMs = 5000);

    /** The song dump (35 bytes) last sent by the editor for this list and song, or empty. */
    std::vector<juce::uint8> getStoredSong (int list, int song) const;

    /** Number of messages delivered to the editor so far. */
    int getDeliveredCount() const;

    /** The messages of a whole initial transfer, in the order they are sent. */
    std::vector<juce::MidiMessage> makeTransfer() const;

    //==========================================================================
    juce::StringArray getInputNames() override;
    juce::StringArray getOutputNames() override;
    std::unique_ptr<Input> openInput (int index, juce::MidiInputCallback* callback) override;
    std::unique_ptr<Output> openOutput (int index) override;

private:
    class SimInput;
    class SimOutput;
    class DeliveryThread;

    struct Answer
    {
        juce::MidiMessage message;
        int delayMs = 0;
    };
    using Answers = std::vector<Answer>;

    void handleFromEditor (const juce::MidiMessage& message);
    /** Takes one message from the editor into what it holds, and makes its answer. */
    Answers take (const juce::uint8* data, int size);
    void applyProgramEdit (const juce::uint8* data);
    void applySongPart (int part, int program);
    void deliver (const Answers& answers);
    juce::MidiMessage timbreDump (int timbre) const;

    mutable std::mutex receivedLock;
    std::vector<juce::MidiMessage> received;
    std::map<int, std::vector<juce::uint8>> storedSongs; // list * 40 + song -> the dump as sent
    std::map<int, std::vector<juce::uint8>> heldSongs;   // list * 40 + song -> as held, song parts applied
    std::deque<Answers> held;             // answers waiting for answerHeld (message thread only)

    std::mutex callbackLock;              // held while a message is delivered
    juce::MidiInputCallback* callback = nullptr;
    bool inputRunning = false;

    std::unique_ptr<DeliveryThread> thread;
};
