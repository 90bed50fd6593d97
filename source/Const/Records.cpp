/*
 * Builds the default records at compile time and supplies the helpers that pack programs for
 * transfer, number programs and songs, and read or write names. The makers start from zeroed
 * records, so a byte they do not set is 0, gaps and reserved bytes included. A program leaves
 * through packProgram, which works on a copy, and comes back as raw bytes that unpackProgram then
 * completes in place. Both name getters share decodeFixedName; program names are written by
 * setFixedName, while setSongName has its own UTF-8 copy with a lower length limit.
 */
#include "Records.h"

namespace
{
// The part head fields shared by E.Piano, A.Piano, Clavi and Sound Collection.
template <typename Block>
constexpr void setDefaultHead (Block& b, uint8_t reverbSend)
{
    // Fields are set by name because the blocks place them differently: volume is byte 2 of a
    // piano block but byte 3 of a Sound Collection block. The timbre, or family and sound, is left
    // to the caller.
    b.onOff = 0;
    b.volume = 100;
    b.output = 1;
    b.reverbSend = reverbSend;
    b.detune = 64;
    b.noteShift = 64;
    b.velSens = 64;
    b.pitchBend = 0;
    b.modWheel = 0;
    b.sustain = 1;
    b.footSwitch1 = 0;
    b.footSwitch2 = 0;
    b.footControl1 = 0;
    b.footControl2 = 0;
    b.altKeyboard = 0;
}

// A programChange of 0 means off, so in the default program the first zone sends none and the
// second, given 2, holds program 2. The zone itself stays switched off.
constexpr PROG_EXT_PARAMS makeDefaultExternal (uint8_t channel, uint8_t programChange)
{
    PROG_EXT_PARAMS e {};
    e.volume = 100;
    e.channel = channel;
    e.noteShift = 64;
    e.programChange = programChange;
    e.sustain = 1;
    e.ctrl1Number = 92;
    e.ctrl1Value = 93;
    e.ctrl2Number = 94;
    return e;
}

// Common base of the default program's synth part and of DEFAULT_SYNTH, so a change here reaches
// both.
constexpr PROG_S8_PARAMS makeDefaultSynthHead (uint8_t reverbSend)
{
    PROG_S8_PARAMS s {};
    s.volume = 100;
    s.output = 1;
    s.reverbSend = reverbSend;
    s.detune = 64;
    s.noteShift = 64;
    s.velSens = 64;
    s.sustain = 1;
    return s;
}

constexpr PROGRAM_PARAMS makeDefaultProgram()
{
    PROGRAM_PARAMS p {};

    const char name[] = "EMPTY";
    // The literal's terminator ends the loop and is not copied; the rest of the name field is
    // already zero.
    for (int i = 0; name[i] != 0; ++i)
        p.name[i] = (uint8_t) name[i];

    p.common.splitPoint = 60;
    // 120 fits in 7 bits, as do the bank and program change bytes set below, so the zero msb byte
    // already matches this record.
    p.common.masterTempo = 120;

    // Places 0-7 span the whole keyboard; the ninth place stays 0.
    for (int i = 0; i < NUM_PARTS; ++i)
    {
        p.zone.range[i].lowKey = 0;
        p.zone.range[i].highKey = 127;
    }

    setDefaultHead (p.ep, 10);
    p.ep.tremoloIntensity = 64;
    p.ep.tremoloSpeed = 64;
    p.ep.ampDrive = 64;
    p.ep.bassGain = 64;
    p.ep.trebleGain = 64;

    setDefaultHead (p.ap, 10);
    p.ap.dynamic = 64;
    p.ap.brilliance = 64;

    setDefaultHead (p.cl, 16);

    setDefaultHead (p.sc1, 24);
    p.sc1.family = 1;
    p.sc1.sound = 1;
    p.sc1.knob[0] = p.sc1.knob[1] = p.sc1.knob[2] = 64;

    setDefaultHead (p.sc2, 24);
    p.sc2.family = 2;
    p.sc2.sound = 1;
    p.sc2.knob[0] = p.sc2.knob[1] = p.sc2.knob[2] = 64;

    p.ext1 = makeDefaultExternal (0, 0);
    p.ext2 = makeDefaultExternal (1, 2);

    p.s8 = makeDefaultSynthHead (16);

    // Slot bytes 7-23 as the instrument's initial program holds them.
    const uint8_t fx1[] = { 64, 64, 0, 0, 0, 64, 64 };
    const uint8_t fx2[] = { 64, 64, 64, 0, 0, 64, 64, 100 };
    for (int s = 0; s < 2; ++s)
    {
        auto& slot = p.efx[s];
        slot.output = 1;
        slot.reverbSend = 100;
    }
    // The meaning of param depends on the type, so the fx2 values belong to this type and must
    // change with it. FX1 keeps type 0.
    p.efx[1].type = EFX_FLANGER;
    // sizeof equals the element count because the entries are single bytes. The tables fill 7 and
    // 8 of the 13 param bytes; a table longer than 13 would run out of the array.
    for (int i = 0; i < (int) sizeof (fx1); ++i)
        p.efx[0].param[i] = fx1[i];
    for (int i = 0; i < (int) sizeof (fx2); ++i)
        p.efx[1].param[i] = fx2[i];

    p.rev.family = 1;
    p.rev.type = 1;
    p.rev.time = 64;
    p.rev.highDamp = 64;
    p.rev.eqLowGain = 64;
    p.rev.eqHighGain = 64;
    p.rev.dryWet = 64;

    p.panel.otherSelector = 4;
    return p;
}

constexpr PROG_S8_PARAMS makeOldFileSynth()
{
    PROG_S8_PARAMS s = makeDefaultSynthHead (100);
    s.pitchBend = 1;
    s.modWheel = 1;
    s.assign[0] = 11;
    s.assign[1] = 12;
    s.assign[2] = 17;
    s.assign[3] = 18;
    return s;
}

// A function cannot return a bare array, so this struct carries the timbre table out of
// makeDefaultTimbres.
struct TimbreTableDefaults
{
    TIMBRE_PARAMS records[NUM_TIMBRES];
};

constexpr TimbreTableDefaults makeDefaultTimbres()
{
    TimbreTableDefaults t {};
    for (int i = 0; i < NUM_TIMBRES; ++i)
    {
        auto& r = t.records[i];
        const bool clavi = i >= 16;
        // Indices 16 and 17 are the Clavi timbres: they get 64 in param[0] to param[4] and keep 0
        // in the last four.
        const int numParams = clavi ? 5 : 9;
        for (int p = 0; p < numParams; ++p)
            r.param[p] = 64;

        // Every timbre starts at model number 0, as the instrument's own
        // defaults do; the Wr and E.Grand panels then show no model until the
        // instrument's timbres arrive.
        r.model = 0;
    }
    return t;
}

constexpr SYSTEM_PARAMS makeDefaultSystem()
{
    SYSTEM_PARAMS s {};
    s.transpose = 64;
    s.fineTuning = 64;
    s.velCurve = 2;
    s.fixedVelocity = 100;
    s.eqFilterType = 0;
    s.eqLowFreq = 32;
    s.eqLowQ = 2;
    s.eqMidFreq = 67;
    s.eqMidQ = 2;
    s.eqHighFreq = 96;
    s.eqHighQ = 2;
    s.controlPort = 1;
    s.multiChannels = 0;
    s.globalChannel = 0;
    s.localControl = 1;
    s.txRxProgram = 1;
    s.txRxControllers = 1;
    s.softThru = 0;
    s.sustainType = 1;
    s.sustainPolarity = 2;
    // Index n of reserved39 is byte 39 + n of the record. These bytes have no field of their own
    // but are not zero by default.
    s.reserved39[1] = 5;  // byte 40
    s.reserved39[2] = 7;  // byte 41
    s.reserved39[6] = 100; // byte 45
    return s;
}

constexpr SEQUENCE_PARAMS makeDefaultSequence()
{
    SEQUENCE_PARAMS q {};
    q.dest[0] = 125;
    q.dest[1] = q.dest[2] = q.dest[3] = 127;
    for (int r = 0; r < SEQ_ROWS; ++r)
        for (int s = 0; s < SEQ_STEPS; ++s)
            q.step[r][s] = 64;
    return q;
}

constexpr SONG_PARAMS_0 makeDefaultSong()
{
    SONG_PARAMS_0 s {};
    const char name[] = "Init Song";
    for (int i = 0; name[i] != 0; ++i)
        s.name[i] = (uint8_t) name[i];
    // The four song parts start on programs 0-3, shown as A01 to A04. Only the low byte is
    // written, as the high byte is already zero.
    for (int part = 0; part < NUM_SONG_PARTS; ++part)
        s.program[part][0] = (uint8_t) part;
    return s;
}

constexpr LIST_PARAMS makeDefaultList()
{
    LIST_PARAMS l {};
    for (auto& song : l.songs)
        song = makeDefaultSong();
    return l;
}

constexpr TimbreTableDefaults defaultTimbres = makeDefaultTimbres();

// The byte of one name character. Names travel in System Exclusive data,
// which carries 7-bit bytes only, so anything beyond ASCII becomes '?'.
uint8_t nameByte (juce::juce_wchar c) noexcept
{
    return c < 0x80 ? (uint8_t) c : (uint8_t) '?';
}

// Length of the UTF-8 sequence that starts with this byte (1 for a stray byte).
int utf8SequenceLength (uint8_t lead) noexcept
{
    if (lead < 0x80) return 1;
    // The leading one bits of the first byte give the length: 0xC3 is 110xxxxx, so 2; 0xE2 is
    // 1110xxxx, so 3.
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 1;
}
} // namespace

//==============================================================================
constexpr PROGRAM_PARAMS DEFAULT_PROGRAM = makeDefaultProgram();
// The extern declarations in the header give these constants external linkage; constexpr alone
// would keep them local to this source file.
constexpr PROG_S8_PARAMS DEFAULT_SYNTH = makeOldFileSynth();
// One array cannot initialise another, so the records are listed singly. If NUM_TIMBRES grows,
// extend the list: missing entries would silently become all zero.
const TIMBRE_PARAMS DEFAULT_TIMBRE[NUM_TIMBRES] = {
    defaultTimbres.records[0],  defaultTimbres.records[1],  defaultTimbres.records[2],
    defaultTimbres.records[3],  defaultTimbres.records[4],  defaultTimbres.records[5],
    defaultTimbres.records[6],  defaultTimbres.records[7],  defaultTimbres.records[8],
    defaultTimbres.records[9],  defaultTimbres.records[10], defaultTimbres.records[11],
    defaultTimbres.records[12], defaultTimbres.records[13], defaultTimbres.records[14],
    defaultTimbres.records[15], defaultTimbres.records[16], defaultTimbres.records[17]
};
constexpr SYSTEM_PARAMS DEFAULT_SYSTEM = makeDefaultSystem();
constexpr SEQUENCE_PARAMS DEFAULT_SEQUENCE = makeDefaultSequence();
constexpr SONG_PARAMS_0 DEFAULT_SONG = makeDefaultSong();
constexpr LIST_PARAMS DEFAULT_LIST = makeDefaultList();
constexpr SLOT_PARAMS DEFAULT_SLOTS = { { MODULE_EP, MODULE_SC, MODULE_CL, MODULE_AP, MODULE_EXT } };

//==============================================================================
PROGRAM_PARAMS packProgram (const PROGRAM_PARAMS& program) noexcept
{
    // Working on a copy keeps the full 8-bit values in the caller's record.
    PROGRAM_PARAMS packed = program;
    auto* b = packed.bytes();
    uint8_t msb = 0;

    for (int i = 0; i < 7; ++i)
    {
        auto& field = b[PROG_MSB_FIELDS[i]];
        // A tempo of 200 (0xC8) is entry 0: it sets bit 0 of msb and leaves 72 in the field.
        if ((field & 0x80) != 0)
            msb = (uint8_t) (msb | (1 << i));
        field = (uint8_t) (field & 0x7F);
    }

    // The byte is rebuilt from zero, so bits left from an earlier unpack do not survive once a
    // field has dropped below 128.
    b[PROG_MSB_BYTE] = msb;
    return packed;
}

void unpackProgram (PROGRAM_PARAMS& program) noexcept
{
    auto* b = program.bytes();
    const uint8_t msb = b[PROG_MSB_BYTE];

    // Bits are only added, never cleared, so this belongs right after the raw copy. Run later with
    // an old msb byte, it would turn a tempo edited from 200 to 100 into 228. Repeating it at once
    // changes nothing.
    for (int i = 0; i < 7; ++i)
        if ((msb & (1 << i)) != 0)
            b[PROG_MSB_FIELDS[i]] = (uint8_t) (b[PROG_MSB_FIELDS[i]] | 0x80);
}

//==============================================================================
int programNumber (int bank, int program) noexcept
{
    if (bank < 0 || bank >= NUM_BANKS || program < 0 || program >= PROGRAMS_PER_BANK)
        return -1;
    return bank * PROGRAMS_PER_BANK + program;
}

juce::String bankLetter (int bank)
{
    if (bank < 0 || bank >= NUM_BANKS)
        return {};
    return juce::String::charToString ((juce::juce_wchar) ('A' + bank));
}

juce::String programNumberText (int number)
{
    if (number < 0 || number >= NUM_PROGRAMS)
        return {};
    // Number 36 gives bank 2 and place 4, shown as C05, since places count from 1 in the text.
    return bankLetter (number / PROGRAMS_PER_BANK)
         + juce::String (number % PROGRAMS_PER_BANK + 1).paddedLeft ('0', 2);
}

int songNumber (int list, int song) noexcept
{
    if (list < 0 || list >= NUM_SONG_LISTS || song < 0 || song >= SONGS_PER_LIST)
        return -1;
    return list * SONGS_PER_LIST + song;
}

juce::String songNumberText (int song)
{
    // The argument is the place inside one list, not a songNumber result: 45 (list 1, song 5)
    // gives an empty string.
    if (song < 0 || song >= SONGS_PER_LIST)
        return {};
    return "SNG" + juce::String (song + 1).paddedLeft ('0', 2);
}

//==============================================================================
juce::String decodeFixedName (const uint8_t* data, int maxLength)
{
    juce::String text;
    if (data == nullptr)
        return text;

    // The length is tested before the byte is read, so a full field without a terminator is not
    // read past its end.
    for (int i = 0; i < maxLength && data[i] != 0; ++i)
        text += juce::String::charToString ((juce::juce_wchar) data[i]);

    return text;
}

juce::String getSongName (const SONG_PARAMS_0& song)
{
    return decodeFixedName (song.name, SONG_NAME_LENGTH);
}

void setSongName (SONG_PARAMS_0& song, const juce::String& name)
{
    // The pointer refers to storage owned by name, which stays unchanged during the call.
    const auto* utf8 = reinterpret_cast<const uint8_t*> (name.toRawUTF8());
    int length = 0;

    // Whole characters only: one that would pass the limit ends the copy.
    while (utf8[length] != 0)
    {
        const int n = utf8SequenceLength (utf8[length]);
        // After 17 ASCII bytes a two-byte character would reach 19, so the copy ends at 17.
        if (length + n > SONG_NAME_MAX_UTF8)
            break;

        bool whole = true;
        // Once a zero is met, the short-circuit stops further reads, so a cut-off sequence at the
        // end of the text does not lead past its terminator.
        for (int k = 1; k < n; ++k)
            whole = whole && utf8[length + k] != 0;

        if (! whole)
            break;

        length += n;
    }

    for (int i = 0; i < length; ++i)
        song.name[i] = utf8[i];

    // length is at most 18, so this index stays inside the 20-byte field. An empty name writes
    // just this zero.
    song.name[length] = 0;
}

void setFixedName (uint8_t* field, int fieldLength, const juce::String& name)
{
    if (field == nullptr || fieldLength <= 0)
        return;

    // Clearing first removes the tail of a longer old name. A name that fills the field leaves no
    // terminator, which decodeFixedName allows for.
    std::fill (field, field + fieldLength, (uint8_t) 0);

    // The pointer steps by character, not by byte, so a multi-byte character takes one place and
    // becomes a single '?'.
    auto p = name.getCharPointer();
    for (int i = 0; i < fieldLength && ! p.isEmpty(); ++i)
        field[i] = nameByte (p.getAndAdvance());
}

juce::String getProgramName (const PROGRAM_PARAMS& program)
{
    return decodeFixedName (program.name, PROG_NAME_LENGTH);
}

void setProgramName (PROGRAM_PARAMS& program, const juce::String& name)
{
    setFixedName (program.name, PROG_NAME_LENGTH, name);
}
