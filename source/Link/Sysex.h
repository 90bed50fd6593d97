#pragma once

#include "Const/Records.h"
#include "Link/MidiSeam.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_events/juce_events.h>

#include <array>
#include <optional>
#include <vector>

//==============================================================================
/** The command byte (byte 3) of every System Exclusive message of the instrument. */
enum SysexCommand : juce::uint8
{
    CMD_ACK                = 0x00,
    CMD_IDENTITY_REQUEST   = 0x01,
    CMD_IDENTITY_REPLY     = 0x02,
    CMD_PART_PARAM         = 0x08,
    CMD_COMMON_PARAM       = 0x09,
    CMD_KEY_ZONE           = 0x0A,
    CMD_EFX1_PARAM         = 0x0B,
    CMD_EFX2_PARAM         = 0x0C,
    CMD_REVERB_PARAM       = 0x0D,
    CMD_SYSTEM_PARAM       = 0x0E,
    CMD_PANEL_SELECT       = 0x0F,
    CMD_EFX_DUMP           = 0x10,
    CMD_PROGRAM_DUMP       = 0x11,
    CMD_PROGRAM_REQUEST    = 0x12,
    CMD_PROGRAM_NAME       = 0x13,
    CMD_PROGRAM_STORE      = 0x14,
    CMD_TIMBRE_PARAM       = 0x15,
    CMD_TIMBRE_DUMP        = 0x16,
    CMD_TIMBRE_STORE       = 0x18,
    CMD_SONG_PAD           = 0x1D,
    CMD_SONG_DUMP          = 0x1E,
    CMD_SONG_SELECT        = 0x1F,
    CMD_LIST_SELECT        = 0x21,
    CMD_LIST_REQUEST       = 0x22,
    CMD_MODE               = 0x24,
    CMD_SLOTS              = 0x26,
    CMD_DUMP_REQUEST       = 0x27,
    CMD_SYSTEM_DUMP        = 0x28,
    CMD_SYSTEM_STORE       = 0x29,
    CMD_TUNE_STRETCH       = 0x2B,
    CMD_TUNE_STRETCH_STORE = 0x2C,
    CMD_VERSIONS           = 0x2D,
    CMD_SEQ_PARAM          = 0x30,
    CMD_SEQ_POSITION       = 0x31,
    CMD_SEQ_DUMP           = 0x34
};

/** What an InternalMessage tells the message thread. */
enum MessageCode
{
    MSG_PART_PARAM    = 0,  // value: part * 256 + parameter
    MSG_KEY_ZONE      = 1,  // value: zone
    MSG_COMMON_PARAM  = 2,  // value: message byte 4 * 256 + parameter
    MSG_EFX_PARAM     = 3,  // value: (11 + slot) * 256 + parameter
    MSG_EFX_DUMP      = 4,  // value: slot * 256 + the slot's on/off byte
    MSG_REVERB_PARAM  = 5,  // value: parameter
    MSG_PANEL_SELECT  = 6,  // value: selector
    MSG_PROGRAM_DUMP  = 7,  // value: 0; handed over with the request it answers, if any
    MSG_SONG_DUMP     = 8,  // value: list * 256 + song
    MSG_SONG_PAD      = 9,  // value: song part
    MSG_ANSWER_SONG   = 10, // value: list * 256 + song; a song of an answer come late: its row
    MSG_SYSTEM_PARAM  = 11, // value: wire parameter
    MSG_SYNC_DONE     = 12, // value: 0
    MSG_MODE          = 13, // value: 0 program mode, 1 song mode
    MSG_SEQ_POSITION  = 14, // value: 0
    MSG_VERSION_ERROR = 15, // value: 0 firmware too old, 1 editor too old
    // What only a transfer sends, reported on its own or come late:
    MSG_PROGRAM_NAME  = 16, // value: program number
    MSG_TIMBRE_DUMP   = 17, // value: timbre record index
    MSG_SYSTEM_DUMP   = 18, // value: 0
    MSG_SLOTS         = 19, // value: 0
    MSG_VERSIONS      = 20  // value: which version
};

/** Timer identifiers of the editor's multi-timer; every timer is one-shot. */
enum TimerId
{
    TIMER_CONNECT    = 0,
    TIMER_KEEP_ALIVE = 3,
    TIMER_UNANSWERED = 4  // with no keep-alive: the requests nothing has answered for a period
};

constexpr int TIMER_CONNECT_MS    = 4000;
constexpr int TIMER_KEEP_ALIVE_MS = 2500;

/** What a request on its way to the instrument asked for (see PendingRequests). */
enum PendingRequest : juce::uint8
{
    REQ_NONE             = 0,
    REQ_CONNECT          = 1,
    REQ_PROGRAM          = 2,
    REQ_LIST_SELECT      = 5,
    REQ_STORE_LOCATION   = 6,
    REQ_LIST_EDIT        = 7,
    REQ_LIVE_SET_PROGRAM = 10,
    REQ_IDENTITY         = 11  // CONNECT's and the keep-alive's: answered with the identity reply
};

//==============================================================================
/** A code and a value posted from the receiver to the editor's handleMessage.
    The end of a transfer and a refusal also carry the connection attempt they
    belong to (0: none), decided when their message was received. */
class InternalMessage : public juce::Message
{
public:
    InternalMessage (int messageCode, int messageValue, int attemptNumber = 0) noexcept
        : code (messageCode), value (messageValue), attempt (attemptNumber) {}

    ~InternalMessage() override = default;

    const int code;
    const int value;
    const int attempt;
};

//==============================================================================
/** Building and reading the instrument's System Exclusive messages.

    Every outgoing message goes through one builder, makeMessage(), which
    refuses (returns nothing) when a data byte is not a 7-bit value: a masked
    byte would reach the instrument as a different value than the editor holds,
    so nothing is sent instead. Callers send only a message they got back. */
namespace Sysex
{
using Message = std::optional<juce::MidiMessage>;

constexpr juce::uint8 START           = 0xF0;
constexpr juce::uint8 END             = 0xF7;
constexpr juce::uint8 MANUFACTURER_ID = 0x31;
constexpr juce::uint8 MODEL_ID        = 0x1C;

constexpr int PARAM_MESSAGE_SIZE    = 9;
constexpr int IDENTITY_REPLY_SIZE   = 11;
constexpr int EFX_DUMP_SIZE         = 31;
constexpr int PROGRAM_DUMP_SIZE     = 439;
constexpr int PROGRAM_RECORD_SIZE   = 432;
constexpr int PROGRAM_NAME_MIN_SIZE = 7;  // the number and no character
constexpr int TIMBRE_DUMP_SIZE      = 39;
constexpr int SONG_DUMP_SIZE        = 35;
constexpr int SLOTS_SIZE            = 12;
constexpr int SYSTEM_DUMP_SIZE      = 59;
constexpr int TUNE_STRETCH_SIZE     = 135;
constexpr int SEQ_DUMP_SIZE         = 75;
constexpr int RECEIVE_BUFFER_SIZE   = 1023; // a message without its F0 must fit

/** F0 31 1C command, the data bytes, F7; nothing if a data byte is outside 0..127. */
Message makeMessage (SysexCommand command, const juce::uint8* data, int size);
Message makeMessage (SysexCommand command, std::initializer_list<int> data);

/** A 9-byte parameter message with four data bytes. */
Message makeParameter (SysexCommand command, int d4, int d5, int d6, int d7);

/** High and low 7-bit halves of an 8-bit record value or a program/song number. */
constexpr int hi7 (int value) noexcept { return value >> 7; }
constexpr int lo7 (int value) noexcept { return value & 0x7F; }

//------------------------------------------------------------------------------
// Fixed messages.
Message identityRequest();   // F0 31 1C 01 00 00 00 01 F7
Message dumpRequest();       // F0 31 1C 27 00 00 00 00 F7
Message systemStore();       // F0 31 1C 29 00 00 00 00 F7

//------------------------------------------------------------------------------
// Parameter messages. Values travelling as two bytes must be 0..255, and
// program numbers 0..255; anything else gives nothing.
Message partParameter (int part, int parameter, int value);
Message commonParameter (int parameter, int value);
Message keyZone (int zone, int kind, int value);
Message effectParameter (int slot, int parameter, int value);   // 0x0B + slot
Message reverbParameter (int parameter, int value);
Message systemParameter (int wireParameter, int value);
Message panelSelect (int selector, int value);
Message programRequest (int program, bool afterStore);           // flag 0 after a store, 1 after a selection
Message programStore (int program);
Message timbreParameter (int table, int timbre, int parameter, int value);
Message timbreStore (int table, int timbre);
Message songPad (int songPart, int program);
Message songSelect (int list, int song);                         // list * 40 + song, lists 0..8, songs 0..39
Message listSelect (int list, int song = 0);
Message listRequest (int list);
Message seqParameter (int row, int destination, int step, int value);

//------------------------------------------------------------------------------
// Whole records.

/** The program dump to the edit buffer (program number 00 00), the seven
    top-bit fields packed into PROG_MSB_BYTE. Nothing if another byte is above 127. */
Message programDump (const PROGRAM_PARAMS& program);

/** One song of a list: list, song, the 20 name bytes as held, the four program
    numbers. Nothing for a list or song out of range, a program above 255 or a
    name byte above 127. */
Message songDump (int list, int song, const SONG_PARAMS_0& record);

/** A tune-stretch curve: 0x2B (or 0x2C when stored), bytes 4-5, 128 curve bytes; nothing without a curve. */
Message tuneStretchCurve (bool stored, int byte4, int byte5, const juce::uint8* curve128);

/** The timbre parameter message(s) for a changed timbre value: parameter 0 sends
    the model index as held; the others send the step (59..69) converted through
    the table the parameter uses, and a pedal-noise change (parameter 8) is
    followed by parameter 9 with its companion value. Tune stretch (parameter 2 of
    the E.Grand and the A.Piano timbres) sends the step itself. Empty for a table,
    timbre, parameter or step that has no message. */
std::vector<juce::MidiMessage> timbreChange (int table, int timbre, int parameter, int value);

/** A tune-stretch change of an E.Piano (table 0) or A.Piano (table 1) timbre:
    parameter 2 with the step held in byte 18 of its record, then the 128 bytes of
    that step's curve (0x2B, or 0x2C when the timbre has been stored). Empty for
    another table, a timbre outside 0..7 or a step outside 59..69. */
std::vector<juce::MidiMessage> tuneStretch (int table, int timbre, const TIMBRE_PARAMS (&timbres)[NUM_TIMBRES], bool stored);

/** The whole 68-byte step sequence. */
Message seqDump (const SEQUENCE_PARAMS& sequence);

//------------------------------------------------------------------------------
// Sending.

/** Sends the message at once if there is an output and a message; returns whether it went. */
bool send (MidiSeam::Output* output, const Message& message);

/** Sends each message in order at once if there is an output. */
void send (MidiSeam::Output* output, const std::vector<juce::MidiMessage>& messages);

//------------------------------------------------------------------------------
// Reading.

/** True if the bytes start with F0 31 1C and hold at least a command byte. */
bool hasHeader (const juce::uint8* data, int size) noexcept;

/** The 8-bit value of two 7-bit bytes, (hi << 7) + lo, low 8 bits kept. */
constexpr juce::uint8 pair8 (juce::uint8 hi, juce::uint8 lo) noexcept
{
    return (juce::uint8) (((hi << 7) + lo) & 0xFF);
}

/** A program or song number of two 7-bit bytes, (hi << 7) + lo. */
constexpr int number14 (juce::uint8 hi, juce::uint8 lo) noexcept { return (hi << 7) + lo; }
} // namespace Sysex
