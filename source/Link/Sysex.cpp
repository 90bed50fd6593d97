/*
 * Builds the system-exclusive messages for the instrument and hands them to a MIDI output, keeping
 * no state between calls. The single-message builders all end in makeMessage, which puts the frame
 * around the data bytes and refuses any that do not fit 7 bits. A refusal is std::nullopt, passed
 * up unchanged until send() turns it into false, so callers can chain a builder into send()
 * without a test between. timbreChange and tuneStretch can need two messages for one edit, so they
 * return a vector, empty when nothing is to be sent.
 */
#include "Link/Sysex.h"

#include "Const/ParamMaps.h"
#include "Const/Tables.h"

namespace Sysex
{
namespace
{
// Inside a system-exclusive message a byte with its top bit set is a status byte and would break
// the message off. Taking an int lets negative and oversized values be seen before they are
// narrowed.
bool is7Bit (int value) noexcept { return value >= 0 && value < 0x80; }
bool is8Bit (int value) noexcept { return value >= 0 && value < 0x100; }
bool isProgramNumber (int value) noexcept { return value >= 0 && value < 256; }

} // namespace

Message makeMessage (SysexCommand command, const juce::uint8* data, int size)
{
    // A negative size would become huge in the cast to size_t below. Null data is accepted only
    // with size 0, which gives a message of the frame alone.
    if (size < 0 || (size > 0 && data == nullptr) || ! is7Bit (command))
        return std::nullopt;

    for (int i = 0; i < size; ++i)
        if (! is7Bit (data[i]))
            return std::nullopt;

    // Four bytes go ahead of the data and END after it: the usual four data bytes make a message
    // of 9.
    juce::HeapBlock<juce::uint8> bytes ((size_t) size + 5);
    bytes[0] = START;
    bytes[1] = MANUFACTURER_ID;
    bytes[2] = MODEL_ID;
    bytes[3] = command;
    if (size > 0)
        std::memcpy (bytes + 4, data, (size_t) size);
    bytes[size + 4] = END;
    // MidiMessage copies the bytes, so the block may be freed on return.
    return juce::MidiMessage (bytes.get(), size + 5);
}

Message makeMessage (SysexCommand command, std::initializer_list<int> data)
{
    std::vector<juce::uint8> bytes;
    bytes.reserve (data.size());
    for (auto d : data)
    {
        // Tested before the cast: 256 would narrow to 0 and pass the later check as a valid byte.
        if (! is7Bit (d))
            return std::nullopt;
        bytes.push_back ((juce::uint8) d);
    }
    return makeMessage (command, bytes.data(), (int) bytes.size());
}

Message makeParameter (SysexCommand command, int d4, int d5, int d6, int d7)
{
    return makeMessage (command, { d4, d5, d6, d7 });
}

//==============================================================================
Message identityRequest() { return makeParameter (CMD_IDENTITY_REQUEST, 0, 0, 0, 1); }
Message dumpRequest()     { return makeParameter (CMD_DUMP_REQUEST, 0, 0, 0, 0); }
Message systemStore()     { return makeParameter (CMD_SYSTEM_STORE, 0, 0, 0, 0); }

//==============================================================================
static Message wideParameter (SysexCommand command, int d4, int d5, int value)
{
    // A value above 255 could still split into two halves that each fit 7 bits, so makeMessage
    // alone would not refuse it.
    if (! is8Bit (value))
        return std::nullopt;
    return makeParameter (command, d4, d5, hi7 (value), lo7 (value));
}

static Message programNumberMessage (SysexCommand command, int program, int d6, int d7)
{
    if (! isProgramNumber (program))
        return std::nullopt;
    return makeParameter (command, hi7 (program), lo7 (program), d6, d7);
}

Message partParameter (int part, int parameter, int value)     { return wideParameter (CMD_PART_PARAM, part, parameter, value); }
Message commonParameter (int parameter, int value)             { return wideParameter (CMD_COMMON_PARAM, 0, parameter, value); }
Message reverbParameter (int parameter, int value)             { return wideParameter (CMD_REVERB_PARAM, 0, parameter, value); }
// The value has a single data byte here, so its limit is 127, not the 255 of wideParameter.
Message keyZone (int zone, int kind, int value)                { return makeParameter (CMD_KEY_ZONE, 0, zone, kind, value); }
Message systemParameter (int wireParameter, int value)         { return makeParameter (CMD_SYSTEM_PARAM, 0, wireParameter, 0, value); }
Message panelSelect (int selector, int value)                  { return makeParameter (CMD_PANEL_SELECT, 0, selector, 0, value); }
Message programStore (int program)                             { return programNumberMessage (CMD_PROGRAM_STORE, program, 0, 0); }
Message timbreParameter (int table, int timbre, int parameter, int value) { return makeParameter (CMD_TIMBRE_PARAM, table, timbre, parameter, value); }
Message timbreStore (int table, int timbre)                    { return makeParameter (CMD_TIMBRE_STORE, table, timbre, 0, 0); }
Message listRequest (int list)                                 { return makeParameter (CMD_LIST_REQUEST, 0, 0, 0, list); }
// The song goes ahead of the list, the reverse of the arguments.
Message listSelect (int list, int song)                        { return makeParameter (CMD_LIST_SELECT, 0, song, 0, list); }
Message seqParameter (int row, int destination, int step, int value) { return makeParameter (CMD_SEQ_PARAM, row, destination, step, value); }

Message effectParameter (int slot, int parameter, int value)
{
    // The slot is added to the command byte, so any other value would send a different command.
    // The second slot's command must stay the number right after CMD_EFX1_PARAM.
    if (slot != 0 && slot != 1)
        return std::nullopt;
    return wideParameter ((SysexCommand) (CMD_EFX1_PARAM + slot), 0, parameter, value);
}

Message programRequest (int program, bool afterStore)
{
    return programNumberMessage (CMD_PROGRAM_REQUEST, program, 0, afterStore ? 0 : 1);
}

Message songPad (int songPart, int program)
{
    if (! isProgramNumber (program))
        return std::nullopt;
    return makeParameter (CMD_SONG_PAD, 0, songPart, hi7 (program), lo7 (program));
}

Message songSelect (int list, int song)
{
    // Both are tested before they are merged: with 40 songs a list, song 40 of list 0 would
    // otherwise go out as number 40, the first song of list 1.
    if (! juce::isPositiveAndBelow (list, NUM_SONG_LISTS) || ! juce::isPositiveAndBelow (song, SONGS_PER_LIST))
        return std::nullopt;
    const int number = list * SONGS_PER_LIST + song;
    return makeParameter (CMD_SONG_SELECT, 0, 1, hi7 (number), lo7 (number));
}

//==============================================================================
Message programDump (const PROGRAM_PARAMS& program)
{
    const auto packed = packProgram (program);
    // The first two data bytes stay zero; the packed record starts after them.
    std::array<juce::uint8, 2 + PROGRAM_PARAMS_SIZE> data {};
    std::memcpy (data.data() + 2, packed.bytes(), PROGRAM_PARAMS_SIZE);
    return makeMessage (CMD_PROGRAM_DUMP, data.data(), (int) data.size());
}

Message songDump (int list, int song, const SONG_PARAMS_0& record)
{
    if (! juce::isPositiveAndBelow (list, NUM_SONG_LISTS) || ! juce::isPositiveAndBelow (song, SONGS_PER_LIST))
        return std::nullopt;

    // List and song, 20 bytes of name, then two bytes for each part: part 0 at 22 and 23, part 1
    // at 24 and 25.
    std::array<juce::uint8, 2 + 20 + 8> data {};
    data[0] = (juce::uint8) list;
    data[1] = (juce::uint8) song;

    std::memcpy (data.data() + 2, record.name, SONG_NAME_LENGTH);
    for (int i = 0; i < NUM_SONG_PARTS; ++i)
    {
        const int program = record.getProgram (i);
        // One part out of range refuses the whole dump, so a song is never sent with some parts
        // missing.
        if (! isProgramNumber (program))
            return std::nullopt;
        data[(size_t) (22 + 2 * i)] = (juce::uint8) hi7 (program);
        data[(size_t) (23 + 2 * i)] = (juce::uint8) lo7 (program);
    }
    return makeMessage (CMD_SONG_DUMP, data.data(), (int) data.size());
}

Message tuneStretchCurve (bool stored, int byte4, int byte5, const juce::uint8* curve128)
{
    // The curve must have 128 readable bytes, as its length cannot be tested here; makeMessage
    // checks their values.
    if (curve128 == nullptr || ! is7Bit (byte4) || ! is7Bit (byte5))
        return std::nullopt;
    std::array<juce::uint8, 2 + 128> data {};
    data[0] = (juce::uint8) byte4;
    data[1] = (juce::uint8) byte5;
    std::memcpy (data.data() + 2, curve128, 128);
    return makeMessage (stored ? CMD_TUNE_STRETCH_STORE : CMD_TUNE_STRETCH, data.data(), (int) data.size());
}

// Parameter 0 goes out as given. For the others the value is a step from 59 to 69, which the
// timbre's family and the parameter turn into the raw value sent. A parameter with no rule in its
// family sends nothing.
std::vector<juce::MidiMessage> timbreChange (int table, int timbre, int parameter, int value)
{
    constexpr int eGrand = 7;
    std::vector<juce::MidiMessage> out;
    auto add = [&out, table, timbre] (int p, int v)
    {
        if (auto m = timbreParameter (table, timbre, p, v))
            out.push_back (*m);
    };

    if (timbreRecordIndex (table, timbre) < 0)
        return out;

    // Handled before the range test below, since this value is not a step: 0 would give index -59
    // and be dropped.
    if (parameter == 0)
    {
        add (0, value);
        return out;
    }

    // Step 59 is index 0, 64 is 5 and 69 is 10; 58 and 70 are refused before a table is read with
    // them.
    const int index = value - 59;
    if (! juce::isPositiveAndBelow (index, 11))
        return out;

    const StepToRawTable* conversion = nullptr;
    bool pedalNoise = false, stepItself = false;

    // Timbre 7 of this table is left to the next branch, where it shares the rules of the AP
    // timbres except for parameter 7, which sends nothing for it.
    if (table == TIMBRE_TABLE_EP && timbre != eGrand)
    {
        if (parameter >= 1 && parameter <= 6)   conversion = &GENERIC_TO_VAL;
        else if (parameter == 7)                conversion = &AGE_TO_VAL;
        else if (parameter == 8)                pedalNoise = true;
    }
    else if (table == TIMBRE_TABLE_EP || table == TIMBRE_TABLE_AP)
    {
        // The step goes out unconverted, just as tuneStretch sends it for the same parameter 2.
        if (parameter == 2)                     stepItself = true;
        else if (parameter == 3)                conversion = &DAMPER_RES_TO_VAL;
        else if (parameter == 5)                conversion = &GENERIC_TO_VAL;
        else if (parameter == 6)                conversion = &RELEASE_TIME_TO_VAL;
        else if (parameter == 7 && table == TIMBRE_TABLE_AP) conversion = &LAYER_LEV_TO_VAL;
        else if (parameter == 8)                pedalNoise = true;
    }
    else
    {
        if (parameter >= 1 && parameter <= 3)   conversion = &GENERIC_TO_VAL;
        else if (parameter == 4 || parameter == 5) conversion = &AGE_TO_VAL;
    }

    if (stepItself)
        add (parameter, value);
    else if (conversion != nullptr)
        add (parameter, (*conversion)[index]);
    else if (pedalNoise)
    {
        // One step sets two parameters, 8 and 9, each from its own table at the same index.
        add (8, PEDAL_NOISE_TO_VAL[index]);
        add (9, PEDAL_NOISE_OFF_TO_VAL[index]);
    }
    return out;
}

// Gives the step held in the timbre's record and the curve that belongs to it, in that order, or
// nothing.
std::vector<juce::MidiMessage> tuneStretch (int table, int timbre, const TIMBRE_PARAMS (&timbres)[NUM_TIMBRES], bool stored)
{
    constexpr int tuneStretchByte = 18;
    std::vector<juce::MidiMessage> out;
    const int index = timbreRecordIndex (table, timbre);
    // The index has to be tested before it is used on timbres below.
    if (table == TIMBRE_TABLE_CL || index < 0)
        return out;

    // Step 59 selects row 0 of the curves; a step with no row ends here with nothing sent.
    const int step = timbres[index].bytes()[tuneStretchByte];
    const auto* curve = TUNE_STRETCH_TABLE.getRow (step - 59);
    if (curve == nullptr)
        return out;

    auto parameter = timbreParameter (table, timbre, 2, step);
    // `stored` changes only the command of the curve message; the parameter message is the same
    // either way.
    auto curveMessage = table == TIMBRE_TABLE_EP ? tuneStretchCurve (stored, 0, 0, curve)
                                                 : tuneStretchCurve (stored, 3, timbre, curve);
    // Both or neither, so the instrument never gets a step without its curve.
    if (parameter && curveMessage)
    {
        out.push_back (*parameter);
        out.push_back (*curveMessage);
    }
    return out;
}

Message seqDump (const SEQUENCE_PARAMS& sequence)
{
    std::array<juce::uint8, 2 + SEQUENCE_PARAMS_SIZE> data {};
    std::memcpy (data.data() + 2, sequence.bytes(), SEQUENCE_PARAMS_SIZE);
    return makeMessage (CMD_SEQ_DUMP, data.data(), (int) data.size());
}

//==============================================================================
bool send (MidiSeam::Output* output, const Message& message)
{
    // True means the message was handed to the output, not that the instrument received or
    // accepted it.
    if (output == nullptr || ! message.has_value())
        return false;
    output->sendMessageNow (*message);
    return true;
}

void send (MidiSeam::Output* output, const std::vector<juce::MidiMessage>& messages)
{
    // Messages go out in vector order, which keeps a step ahead of its curve. With no output they
    // are dropped, and the caller is not told.
    if (output != nullptr)
        for (auto& m : messages)
            output->sendMessageNow (m);
}

//==============================================================================
bool hasHeader (const juce::uint8* data, int size) noexcept
{
    // The size is tested before any byte is read. Four bytes are required though three are
    // compared, so after true the command at data[3] can be read.
    return data != nullptr && size >= 4 && data[0] == START && data[1] == MANUFACTURER_ID && data[2] == MODEL_ID;
}
} // namespace Sysex
