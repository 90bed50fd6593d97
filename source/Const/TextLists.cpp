/*
 * Builds the display texts for parameter values as string lists, one for each Id, and hands them
 * out by reference. The short lists are literals inside build(), long or shared ones are arrays at
 * the top, and regular ones such as tempos, key names and scales are computed by small helper
 * functions. The first call of get() or buildAll() runs build() for all Ids from 0 up to numLists
 * and keeps the results in one static vector, so an Id is also its index there. Within a list the
 * position is the meaning: inserting or reordering texts changes which value shows which text.
 */
#include "TextLists.h"

#include <cmath>
#include <initializer_list>
#include <iterator>
#include <vector>

namespace TextLists
{
namespace
{
// Texts are UTF-8; juce::String (const char*) would take them as ASCII.
juce::String utf8 (const char* text)
{
    // The pointer type tells juce::String how to decode the bytes. The tempo signs further down
    // need it: the two bytes cb 9f become the single character U+02DF. Plain ASCII names come out
    // the same either way.
    return juce::String (juce::CharPointer_UTF8 (text));
}

// Takes the braced lists written directly in build(). Overload resolution prefers it to the array
// template below for a braced argument.
juce::StringArray literals (std::initializer_list<const char*> items)
{
    juce::StringArray list;
    for (auto* item : items)
        list.add (utf8 (item));
    return list;
}

// Takes the named constexpr arrays. N is deduced from the argument, so an array can grow without a
// length being kept up to date beside it.
template <size_t N>
juce::StringArray literals (const char* const (&items)[N])
{
    juce::StringArray list;
    for (auto* item : items)
        list.add (utf8 (item));
    return list;
}

/** A name repeated count times in a row. */
struct NameRun
{
    // Points at a string literal, so nothing has to be freed.
    const char* name;
    // How many consecutive numbers share the name; controllerListNames() writes out that many
    // entries.
    int count;
};

// Used for two Ids, progEpAmpModel and progEfxAmpType, so a change here shows up in both lists.
constexpr const char* ampModels[] = {
    "Suit76", "Wr200", "Sweet", "Vintage", "'59 Clean", "Twin", "Small", "Twin Punch", "Lo-Fi",
    "Punch Stack", "Fuzz Drive", "Bass Stack", "Sub Bass"
};

// The time of one beat (entries 0-70), half a beat (71-90) or a quarter beat
// (91-127) at the tempo that follows it.
constexpr const char* delayTimes[] = {
    "1.50 s  40", "1.43 s  42", "1.36 s  44", "1.30 s  46", "1.25 s  48", "1.20 s  50", "1.15 s  52",
    "1.11 s  54", "1.07 s  56", "1.03 s  58", "1.00 s  60", "950 ms  63", "910 ms  66", "870 ms  69",
    "830 ms  72", "790 ms  76", "750 ms  80", "730 ms  82", "710 ms  84", "700 ms  86", "680 ms  88",
    "670 ms  90", "650 ms  92", "640 ms  94", "625 ms  96", "610 ms  98", "600 ms 100", "590 ms 102",
    "580 ms 104", "565 ms 106", "555 ms 108", "545 ms 110", "540 ms 111", "535 ms 112", "530 ms 113",
    "525 ms 114", "520 ms 115", "516 ms 116", "512 ms 117", "508 ms 118", "504 ms 119", "500 ms 120",
    "496 ms 121", "492 ms 122", "488 ms 123", "484 ms 124", "480 ms 125", "476 ms 126", "472 ms 127",
    "468 ms 128", "465 ms 129", "462 ms 130", "458 ms 131", "455 ms 132", "451 ms 133", "448 ms 134",
    "444 ms 135", "441 ms 136", "438 ms 137", "435 ms 138", "432 ms 139", "429 ms 140", "423 ms 142",
    "417 ms 144", "411 ms 146", "405 ms 148", "400 ms 150", "395 ms 152", "390 ms 154", "385 ms 156",
    "380 ms 158", "375 ms  80", "366 ms  82", "357 ms  84", "349 ms  86", "341 ms  88", "333 ms  90",
    "326 ms  92", "319 ms  94", "313 ms  96", "306 ms  98", "300 ms 100", "288 ms 104", "278 ms 108",
    "268 ms 112", "259 ms 116", "250 ms 120", "238 ms 126", "227 ms 132", "217 ms 138", "197 ms 152",
    "188 ms  80", "179 ms  84", "170 ms  88", "163 ms  92", "156 ms  96", "150 ms 100", "144 ms 104",
    "139 ms 108", "134 ms 112", "129 ms 116", "125 ms 120", "119 ms 126", "114 ms 132", "109 ms 138",
    "104 ms 144", " 99 ms 152", " 94 ms 160", " 83 ms 181", " 75 ms 200", " 68 ms 221", " 63 ms 238",
    " 58 ms 259", " 54 ms 278", " 50 ms 300", " 47 ms 320", " 44 ms 340", " 42 ms 360", " 39 ms 380",
    " 38 ms 400", " 34 ms 440", " 31 ms 480", " 30 ms 500", " 28 ms 540", " 26 ms 580", " 24 ms 620",
    " 22 ms 680", " 20 ms 750"
};

// Holds names without numbers. programChangeNames() numbers them by position starting at 1, so the
// order here decides which program a name stands for.
constexpr const char* gmProgramNames[] = {
    "A.Piano", "Bright Piano", "E.Piano", "Honky-tonk", "E.Piano 1", "E.Piano 2", "Harpsichord", "Clavinet",
    "Celesta", "Glockenspiel", "Music Box", "Vibraphone", "Marimba", "Xylophone", "Tubular Bells",
    "Dulcimer", "Drawbar Organ", "Perc. Organ", "Rock Organ", "Church Organ", "Reed Organ", "Accordion",
    "Harmonica", "Tango Accord.", "Nylon Guitar", "Steel Guitar", "Jazz Guitar", "Clean Guitar",
    "Muted Guitar", "Over. Guitar", "Dist. Guitar", "Guitar harm.", "Acoustic Bass", "Finger Bass",
    "Pick Bass", "Fretless Bass", "Slap Bass 1", "Slap Bass 2", "Synth Bass 1", "Synth Bass 2", "Violin",
    "Viola", "Cello", "Contrabass", "Tremolo Str.", "Pizz. Strings", "Orch. Harp", "Timpani",
    "String Ens. 1", "String Ens. 2", "Synth Str. 1", "Synth Str. 2", "Choir Aahs", "Voice Oohs",
    "Synth Voice", "Orchestra Hit", "Trumpet", "Trombone", "Tuba", "Muted Trumpet", "French Horn",
    "Brass Section", "Synth Brass 1", "Synth Brass 2", "Soprano Sax", "Alto Sax", "Tenor Sax",
    "Baritone Sax", "Oboe", "English Horn", "Bassoon", "Clarinet", "Piccolo", "Flute", "Recorder",
    "Pan Flute", "Blown Bottle", "Shakuhachi", "Whistle", "Ocarina", "Lead Square", "Lead Sawtooth",
    "Lead Calliope", "Lead Chiff", "Lead Charang", "Lead Voice", "Lead Fifths", "Lead Bass", "New Age Pad",
    "Warm Pad", "Polysynth Pad", "Choir Pad", "Bowed Pad", "Metallic Pad", "Halo Pad", "Sweep Pad", "Rain",
    "Soundtrack", "Crystal", "Atmosphere", "Brightness", "Goblins", "Echoes", "Sci-fi", "Sitar", "Banjo",
    "Shamisen", "Koto", "Kalimba", "Bag pipe", "Fiddle", "Shanai", "Tinkle Bell", "Agogo", "Steel Drums",
    "Woodblock", "Taiko Drum", "Melodic Tom", "Synth Drum", "Rev. Cymbal", "Guitar Noise", "Breath Noise",
    "Seashore", "Bird Tweet", "Telephone", "Helicopter", "Applause", "Gunshot"
};

// Controller numbers are not stored; they follow from adding up the counts. The first sixteen
// numbers and the four "General Purp." ones take 0 to 19, the run of 12 "Undefined" takes 20 to
// 31, and so "Bank LSB" gets 32. A changed count moves all later names to other numbers. The
// counts add up to 120, for controllers 0 to 119.
constexpr NameRun controllerNames[] = {
    { "Bank MSB", 1 }, { "Mod. Wheel", 1 }, { "Breath Ctrl", 1 }, { "Undefined", 1 }, { "Foot Ctrl", 1 },
    { "Port. Time", 1 }, { "Data MSB", 1 }, { "Ch. Volume", 1 }, { "Balance", 1 }, { "Undefined", 1 },
    { "Pan", 1 }, { "Expression", 1 }, { "Effect Ctrl 1", 1 }, { "Effect Ctrl 2", 1 }, { "Undefined", 2 },
    { "General Purp. 1", 1 }, { "General Purp. 2", 1 }, { "General Purp. 3", 1 }, { "General Purp. 4", 1 },
    { "Undefined", 12 }, { "Bank LSB", 1 }, { "LSB Control 1", 1 }, { "LSB Control 2", 1 },
    { "LSB Control 3", 1 }, { "LSB Control 4", 1 }, { "LSB Control 5", 1 }, { "Data LSB", 1 },
    { "LSB Control 7", 1 }, { "LSB Control 8", 1 }, { "LSB Control 9", 1 }, { "LSB Control 10", 1 },
    { "LSB Control 11", 1 }, { "LSB Control 12", 1 }, { "LSB Control 13", 1 }, { "LSB Control 14", 1 },
    { "LSB Control 15", 1 }, { "LSB Control 16", 1 }, { "LSB Control 17", 1 }, { "LSB Control 18", 1 },
    { "LSB Control 19", 1 }, { "LSB Control 20", 1 }, { "LSB Control 21", 1 }, { "LSB Control 22", 1 },
    { "LSB Control 23", 1 }, { "LSB Control 24", 1 }, { "LSB Control 25", 1 }, { "LSB Control 26", 1 },
    { "LSB Control 27", 1 }, { "LSB Control 28", 1 }, { "LSB Control 29", 1 }, { "LSB Control 30", 1 },
    { "LSB Control 31", 1 }, { "Sustain Pedal", 1 }, { "Port. On/Off", 1 }, { "Sostenuto", 1 },
    { "Soft Pedal", 1 }, { "Legato Pedal", 1 }, { "Hold 2 Pedal", 1 }, { "Sound Var.", 1 },
    { "Timbre Intens.", 1 }, { "Release Time", 1 }, { "Attack Time", 1 }, { "Brightness", 1 },
    { "Decay Time", 1 }, { "Vibrato Rate", 1 }, { "Vibrato Depth", 1 }, { "Vibrato Delay", 1 },
    { "Sound Ctrl 10", 1 }, { "General Purp. 5", 1 }, { "General Purp. 6", 1 }, { "General Purp. 7", 1 },
    { "General Purp. 8", 1 }, { "Port. Control", 1 }, { "Undefined", 6 }, { "Reverb Send", 1 },
    { "Tremolo Depth", 1 }, { "Chorus Send", 1 }, { "Celeste Depth", 1 }, { "Phaser Depth", 1 },
    { "Data Inc.", 1 }, { "Data Dec.", 1 }, { "NRPN LSB", 1 }, { "NRPN MSB", 1 }, { "RPN LSB", 1 },
    { "RPN MSB", 1 }, { "Undefined", 18 }
};

// The position in this array is the list index of tmbApModel, so a new model belongs at the end if
// the existing indices are to keep their names.
constexpr const char* apModels[] = {
    "US-Grand", "US-Stage", "German Grand", "US-Studio", "JP-Grand", "German Concert", "JP-Studio",
    "Honky-Tonk", "Piano & Choir", "Piano & Strings", "Piano & Warmpad", "Piano & Resopad",
    "Piano & Analogpad", "JP-Concert", "American Grand", "JP-Upright", "JP-Stage"
};

/** A signed number: "-" before negative values, "+" before positive ones, "0" alone. */
juce::String signedText (int value)
{
    // Only the plus sign has to be added, because juce::String (value) already writes the minus
    // sign and gives "0" for zero.
    return value > 0 ? "+" + juce::String (value) : juce::String (value);
}

/** A count of tenths as a number with one decimal ("-4.8", "10.0"). */
juce::String tenthsText (int tenths)
{
    // Works on the absolute value and puts the sign on afterwards. For -5 the integer part is 0,
    // which carries no sign, so dividing the signed number would lose the minus; this way the
    // result is "-0.5". Zero gives "0.0".
    const juce::String digits = juce::String (std::abs (tenths) / 10) + "." + juce::String (std::abs (tenths) % 10);
    return tenths < 0 ? "-" + digits : digits;
}

/** i * 10 / 127 in tenths, halves rounded up. */
int scale10Tenths (int i)
{
    // Integer form of floor (i * 100 / 127 + 0.5), which avoids floating-point rounding. For i =
    // 64 it is 12927 / 254 = 50, shown as 5.0, and for i = 127 it is 25527 / 254 = 100, shown as
    // 10.0. The division truncates, which equals floor only because i is not negative.
    return (200 * i + 127) / 254;
}

// There are 128 values but only 101 different texts from "0.0" to "10.0", so some neighbours share
// one: 63 and 64 both read "5.0". A text therefore does not identify a single value.
juce::StringArray scale10Texts()
{
    juce::StringArray list;
    for (int i = 0; i < 128; ++i)
        list.add (tenthsText (scale10Tenths (i)));
    return list;
}

// Uses the same rounding as the 0 to 10 scale and then moves the zero point, so both scales change
// their text at the same values, apart from the entry replaced at the end.
juce::StringArray scale5Texts()
{
    juce::StringArray list;
    for (int i = 0; i < 128; ++i)
    {
        // Subtracting 50 tenths moves 0..100 to -50..+50. Entries 63 and 64 both become 0 and read
        // "0.0" without a sign.
        const int tenths = scale10Tenths (i) - 50;
        list.add (tenths > 0 ? "+" + tenthsText (tenths) : tenthsText (tenths));
    }
    // Has to come after the loop, since it replaces an existing entry. The formula gives 927 / 254
    // = 3 tenths for entry 4, which would read "-4.7"; entries 2 and 3 already come out as "-4.8".
    // As a result "-4.7" does not occur in the list.
    list.set (4, "-4.8"); // the instrument shows -4.8 for entries 2, 3 and 4
    return list;
}

juce::StringArray songListNames()
{
    // Index 0 holds "LIST 1", so the number in the text is the index plus one.
    juce::StringArray list;
    for (int i = 1; i <= 9; ++i)
        list.add ("LIST " + juce::String (i));
    return list;
}

/** Offset in cents and the pitch of A it gives: "-50  427.5 Hz" .. "+50  452.9 Hz". */
juce::StringArray fineTuningNames()
{
    juce::StringArray list;
    // 101 entries with the untuned pitch in the middle: index 50 is 0 cents.
    for (int i = 0; i <= 100; ++i)
    {
        const int cents = i - 50;
        // 1200 cents make an octave, which doubles the frequency. At -50 cents this gives about
        // 427.47 Hz.
        const double hz = 440.0 * std::pow (2.0, cents / 1200.0);
        // Rounds to the nearest tenth of a hertz: 427.47 becomes 4274.7, then 4275, and
        // tenthsText() writes "427.5".
        const int tenths = (int) std::floor (hz * 10.0 + 0.5);
        // The padding to three characters gives "  0" the same width as "-50" and "+50", so the
        // frequency starts at the same character position in all entries.
        list.add (signedText (cents).paddedLeft (' ', 3) + "  " + tenthsText (tenths) + " Hz");
    }
    return list;
}

// One name per MIDI key, written with sharps only. The octave is key / 12 - 1, which makes key 60
// "C4"; the list runs from "C-1" for key 0 to "G9" for key 127.
juce::StringArray pianoKeyNames()
{
    static const char* const notes[] = { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };
    juce::StringArray list;
    for (int key = 0; key < 128; ++key)
        list.add (juce::String (notes[key % 12]) + juce::String (key / 12 - 1));
    return list;
}

// 256 entries that all read "EMPTY". The list is handed out as const like the others, so program
// names cannot be written into it through get().
juce::StringArray programNames()
{
    juce::StringArray list;
    for (int i = 0; i < 256; ++i)
        list.add ("EMPTY");
    return list;
}

/** "OFF", then the General MIDI programs as "001  A.Piano" .. "128  Gunshot". */
juce::StringArray programChangeNames()
{
    // "OFF" takes index 0, which makes the list index equal to the one-based program number in the
    // text. The list has 129 entries.
    juce::StringArray list ("OFF");
    int number = 1;
    for (auto* name : gmProgramNames)
        list.add (juce::String (number++).paddedLeft ('0', 3) + "  " + utf8 (name));
    return list;
}

/** "OFF", then the controllers as "000  Bank MSB" .. "119  Undefined". */
juce::StringArray controllerListNames()
{
    juce::StringArray list ("OFF");
    // Counts from 0 while "OFF" already holds index 0, so the list index is the controller number
    // plus one: "064  Sustain Pedal" is at index 65. Unlike the program list, the number in the
    // text is not the index.
    int controller = 0;
    for (const auto& run : controllerNames)
        for (int n = 0; n < run.count; ++n)
            list.add (juce::String (controller++).paddedLeft ('0', 3) + "  " + utf8 (run.name));
    return list;
}

// The twelve fixed modes take indices 0 to 11 and the step sequences follow, so "Step Seq 1" is at
// index 12 and "Step Seq 40" at index 51.
juce::StringArray arpModeNames()
{
    auto list = literals ({ "Up", "Down", "Up+Down", "Random", "Up 2", "Down 2", "Up+Down 2", "Random 2",
                            "Up 3", "Down 3", "Up+Down 3", "Random 3" });
    for (int i = 1; i <= 40; ++i)
        list.add ("Step Seq " + juce::String (i));
    return list;
}

// Three special entries come before the notes, so a note offset n is at index n + 63: -60 at 3,
// "0" at 63 and "+60" at 123. The resulting 124 entries match the size of ARP_STEP_NOTE_TO_VALUE,
// which is indexed by this list; a change in length or order must be made there as well.
juce::StringArray arpStepNoteNames()
{
    juce::StringArray list ("END", "P", "H");
    for (int note = -60; note <= 60; ++note)
        list.add (signedText (note));
    return list;
}

// 128 entries whose middle part moves in steps of two: index k reads 2 * (k - 64), so 2 is "-124",
// 64 is "0" and 126 is "+124".
juce::StringArray arpStepCtrlNames()
{
    // Index 1 is written by hand because the formula would give -126 there, and index 0 is taken
    // by "END".
    juce::StringArray list ("END", "-127");
    for (int k = 2; k <= 126; ++k)
        list.add (signedText (2 * (k - 64)));
    // Index 127 is the other exception: the formula would give +126, but the list ends at the full
    // "+127".
    list.add ("+127");
    return list;
}

/** Tempos; the doubled, quadrupled and eightfold ones as "80", a line feed and
    a cross with a superscript 2, 4 or 8. */
juce::StringArray arpTempoNames()
{
    const juce::String times2 = utf8 ("\n\xcb\x9f\xc2\xb2");     // U+02DF U+00B2
    const juce::String times4 = utf8 ("\n\xcb\x9f\xe2\x81\xb4"); // U+02DF U+2074
    const juce::String times8 = utf8 ("\n\xcb\x9f\xe2\x81\xb8"); // U+02DF U+2078

    // The loops below append in index order and together give 128 entries: 0 to 54 plain, 55 to 89
    // with the 2 sign, 90 to 109 with the 4 sign and 110 to 127 with the 8 sign. Changing a limit
    // or a step moves all entries after it.
    juce::StringArray list;
    for (int bpm = 40; bpm <= 140; bpm += 2)
        list.add (juce::String (bpm));
    // From 140 on the step is 4 instead of 2, so 142 is left out and the first tempo here is 144.
    for (int bpm = 144; bpm <= 156; bpm += 4)
        list.add (juce::String (bpm));

    // Starts again at 80 rather than 40, because 80 is the doubled 40 and a lower start would
    // repeat tempos the plain entries already cover.
    for (int bpm = 80; bpm <= 140; bpm += 2)
        list.add (juce::String (bpm) + times2);
    for (int bpm = 144; bpm <= 156; bpm += 4)
        list.add (juce::String (bpm) + times2);

    for (int bpm = 80; bpm <= 156; bpm += 4)
        list.add (juce::String (bpm) + times4);

    // Ends at 148, not at 156 as the group before it, which brings the list to exactly 128
    // entries.
    for (int bpm = 80; bpm <= 148; bpm += 4)
        list.add (juce::String (bpm) + times8);

    return list;
}

// 32 entries holding port and channel in one index: 0 to 15 are MIDI channels 1 to 16, and 16 to
// 31 are USB channels 1 to 16. Index 16 is therefore "USB 1".
juce::StringArray altKeyboardChannelNames()
{
    juce::StringArray list;
    for (int ch = 1; ch <= 16; ++ch)
        list.add ("MIDI " + juce::String (ch));
    for (int ch = 1; ch <= 16; ++ch)
        list.add ("USB " + juce::String (ch));
    return list;
}

// Makes a fresh list on each call; allLists() calls it once per Id and keeps the result. A new Id
// needs a case here, otherwise it falls through to the empty list at the end.
juce::StringArray build (Id id)
{
    // There is no default label, so a compiler that warns about unhandled enumerators can point
    // out an Id without a case.
    switch (id)
    {
    case Id::tab128To10:
        return scale10Texts();
    case Id::tab128To5:
        return scale5Texts();
    case Id::tabDelayTime:
        return literals (delayTimes);
    case Id::songListName:
        return songListNames();
    case Id::sysFineTuningName:
        return fineTuningNames();
    case Id::pianoKeyName:
        return pianoKeyNames();
    case Id::programName:
        return programNames();
    case Id::progPc:
        return programChangeNames();
    case Id::progCtrl:
        return controllerListNames();
    case Id::progS8ArpMode:
        return arpModeNames();
    case Id::progS8ArpStepNote:
        return arpStepNoteNames();
    case Id::progS8ArpStepCtrl:
        return arpStepCtrlNames();
    case Id::progS8ArpTempo:
        return arpTempoNames();
    case Id::sysAltKeybCh:
        return altKeyboardChannelNames();
    case Id::tmbApModel:
        return literals (apModels);
    case Id::tabCompRatio:
        return literals ({
            "1.5:1", "2:1", "3:1", "4:1", "6:1", "8:1", "10:1", "20:1" });
    case Id::tabRotSpeed:
        return literals ({
            "Slow", "Fast" });
    case Id::tabLfoWave:
        return literals ({
            "Triangle", "Sine", "Saw", "Square", "Suit76", "Wr200" });
    // Ordered from the longest note to the shortest, with dotted (D) and triplet (T) values sorted
    // in between: 1/2D lasts 3/4 of a whole note, 1/1T lasts 2/3, and then comes 1/2.
    case Id::tabSyncSpeedName:
        return literals ({
            "1/1", "1/2D", "1/1T", "1/2", "1/4D", "1/2T", "1/4", "1/8D", "1/4T", "1/8", "1/16D", "1/8T",
            "1/16", "1/16T", "1/32", "1/64" });
    case Id::tabFilterType:
        return literals ({
            "LP", "BP", "HP" });
    case Id::onOffListName:
        return literals ({
            "OFF", "ON" });
    // The repeated "Unknown" entries hold positions 0, 3 and 5, so that the named models stay at
    // 1, 2 and 4.
    case Id::modelName:
        return literals ({
            "Unknown", "Tavoli-W", "Tavoli", "Unknown", "Brenic", "Unknown" });
    case Id::progOutput:
        return literals ({
            "Main L-R", "FX1", "FX2", "FX1+FX2", "Aux1 Mono", "Aux2 Mono", "Aux1-2" });
    case Id::progEpTimbre:
        return literals ({
            "Rhod 1", "Rhod 2", "Rhod 3", "Rhod 4", "Rhod 5", "Wurli 1", "Wurli 2", "E.Grand" });
    case Id::progApTimbre:
        return literals ({
            "Piano 1", "Piano 2", "Piano 3", "Piano 4", "Piano 5", "Piano 6", "Piano 7", "Piano 8" });
    case Id::progClTimbre:
        return literals ({
            "Clavi 1", "Clavi 2" });
    case Id::progEpAmpModel:
        return literals (ampModels);
    // The order must match the sounds array in scSoundList(), which turns an index of this list
    // into the list of sounds for that family.
    case Id::progScFamily:
        return literals ({
            "Pad", "Strings", "Choir", "Brass", "Keys", "Organ", "Bass", "Others" });
    case Id::progScPad:
        return literals ({
            "Warm Pad", "Reso Pad", "Square Pad", "Poly Pad", "Sweep Pad", "Decay Pad", "DSS Pad",
            "DSS Octa Pad", "DSS Smooth", "LFO Pad", "Slow ResoPad" });
    case Id::progScStrings:
        return literals ({
            "Str Ensemble", "Dyna Strings", "Octa Strings", "Med Ensemble", "Pizzicato", "Trio Concert",
            "Str Machine 1", "Str Machine 2", "Analog Strings", "PWM Strings", "PWM Decay" });
    case Id::progScChoir:
        return literals ({
            "Choir Oohs", "Soft Aahs", "Choir Aahs", "Gregorian", "Boys Aahs", "Gospel Aahs", "Gospel Uuhs",
            "Gospel Dooh", "Gospel Bah", "Soul Uuhs", "Soul Mmh" });
    case Id::progScBrass:
        return literals ({
            "Big Band", "Brass Band", "Brass Falls", "Soul Horns", "Vintage Horns", "Brass Section",
            "Soft Horns", "Sax Section", "Symph Brass", "Mellow Horns", "French Horns", "SynBrass '82",
            "SynBrass '84", "OB Brass", "OB Smooth", "PWM Brass", "Fat Brass" });
    case Id::progScKeys:
        return literals ({
            "Grand Piano", "Bright Piano", "House Piano", "Electric Grand", "Digital '80", "Mark 73",
            "Wurli 140B", "DX Memories", "Full Tines", "Crystal EP", "Harpsichord", "Clavinet", "Velo Duck",
            "Accordion", "Bandoneon", "Musette" });
    case Id::progScOrgan:
        return literals ({
            "Jazz Organ", "Even Bars", "Bright Organ", "Full Bars", "Gospel Organ", "Lower Man",
            "Combo Org 1", "Combo Org 2", "Transistor", "Bourdon 8'", "Principal 8'", "Voce Umana",
            "Principal 8'+4'", "Plenum 8'", "Plenum 16'" });
    case Id::progScBass:
        return literals ({
            "Acoustic Bass", "Fingered Bass", "Picked Bass", "Fretless Bass", "Sting Bass", "Slap Bass",
            "Synth Bass 1", "Synth Bass 2", "Synth Bass 3", "Synth Bass 4", "Synth Bass 5", "Synth Bass 6" });
    case Id::progScOthers:
        return literals ({
            "Nylon Guitar", "Ac. Guitar", "Steel Guitar", "12 Strings", "Jazz Guitar", "Clean Guitar",
            "Neck Pickup", "Muted Guitar", "Vibes", "Marimba", "Xylophone", "Steel Drum", "Celesta", "Bells",
            "Wood Bells", "Glockenspiel" });
    case Id::progScKnobPar:
        return literals ({
            "Filter Cutoff", "Attack Time", "Decay Time", "Release Time", "Release Noise", "Efx Send",
            "Efx Depth", "Efx Rate", "Percussion", "Rotary Speed", "Rotary", "High Bars", "Vibrato Depth" });
    case Id::progPort:
        return literals ({
            "MIDI", "USB" });
    case Id::progExtType:
        return literals ({
            "Port", "Channel", "Bank LSB", "Bank MSB", "Program", "Ctrl1 CC", "Ctrl2 CC", "Ctrl3 CC" });
    case Id::progFsDest:
        return literals ({
            "OFF", "Sostenuto", "Soft", "FX1 ON", "FX1 Tap", "FX2 ON", "FX2 Tap", "Rev ON", "Module ON" });
    case Id::progFcDest:
        return literals ({
            "OFF", "Expression", "Modulation", "Aftertouch", "FX1 Amount", "FX1 Rate", "FX2 Amount",
            "FX2 Rate", "Rev Dry/Wet", "Module Par1", "Module Par2" });
    case Id::progMClock:
        return literals ({
            "Internal", "External" });
    case Id::progFxConfig:
        return literals ({
            "Parallel", "Serial" });
    // The indices differ from those of progOutput, which has three FX entries after "Main L-R":
    // "Aux1 Mono" is 1 here and 4 there.
    case Id::progFxOut:
        return literals ({
            "Main L-R", "Aux1 Mono", "Aux2 Mono", "Aux1-2" });
    case Id::progEfxOthers:
        return literals ({
            "PEQ3", "PEQ5", "GEQ5", "Comp", "Rotary" });
    case Id::progEfxTremoloType:
        return literals ({
            "Tremolo", "Vibrato" });
    case Id::progEfxChorusType:
        return literals ({
            "Chorus1", "Chorus2", "Chorus3", "Chorus4" });
    case Id::progEfxFlangerType:
        return literals ({
            "Flanger1", "Flanger2" });
    case Id::progEfxPhaserType:
        return literals ({
            "4-Stage", "6-Stage", "8-Stage", "12-Stage" });
    case Id::progEfxWahType:
        return literals ({
            "Control", "Auto", "Touch" });
    case Id::progEfxAmpType:
        return literals (ampModels); // the same texts as the E.Piano amp models
    case Id::progEfxDelayType:
        return literals ({
            "Mono Delay", "Stereo Delay", "PingPong" });
    // In this and the following effect preset lists, down to the rotary one, index 0 is "Custom"
    // and the named presets start at 1.
    case Id::progEfxTremoloPreset:
        return literals ({
            "Custom", "Stage Tremolo", "Opto Tremolo", "1960s Tremolo", "Light Tremolo", "Wide Tremolo",
            "Stereo Pan", "Slicer Tremolo", "Psych Tremolo", "1970s Vibrato", "Modern VB-Z", "1960s Vibrato",
            "Light Vibrato", "Ghost Vibrato", "Baloon Vibrato" });
    case Id::progEfxChorusPreset:
        return literals ({
            "Custom", "Stage Chorus", "1970s Chorus", "St. Slow Chorus", "Stereo Chorus", "Modern CH-Z",
            "Light Chorus", "Wide Chorus", "Dream Chorus" });
    case Id::progEfxFlangerPreset:
        return literals ({
            "Custom", "Stage Flanger", "Stress-me I", "Stress-me II", "Gentle Flanger", "Color Flanger",
            "Dyn Flanger" });
    case Id::progEfxPhaserPreset:
        return literals ({
            "Custom", "Stage Phaser", "PH90", "Modern Phaser", "Deep Phaser", "PH Deluxe", "Spread Phaser" });
    case Id::progEfxWahPreset:
        return literals ({
            "Custom", "Cry Wah", "Gun Wah", "UK Wah", "Drop Wah", "AutoWah-1", "AutoWah-2", "AutoWah-3",
            "AutoWah-4", "Stage T-Wah", "Q-Wah", "LT-Wah" });
    case Id::progEfxDelayPreset:
        return literals ({
            "Custom", "Short Tail", "Long Tail", "Neverending", "Ping Pong", "One Shot", "Double Shot" });
    case Id::progEfxPeq3Preset:
        return literals ({
            "Custom", "Mid Boost", "Mid Scoop", "More Mids", "Bass Eq", "Ultra Bass" });
    case Id::progEfxPeq5Preset:
        return literals ({
            "Custom", "Bright Eq", "Dark Eq", "AGuit Eq", "Piano Eq", "Funky Eq" });
    case Id::progEfxGeq5Preset:
        return literals ({
            "Custom", "V-Mid", "Hi Smooth", "Bass Cut", "Huge Bass", "Light Eq" });
    case Id::progEfxCompPreset:
        return literals ({
            "Custom", "Generic", "Gentle", "Acoustic", "Precise", "LeadGtr", "Punchy", "Loud", "Brute" });
    case Id::progEfxRotaryPreset:
        return literals ({
            "Custom", "Clean", "Jazz", "Blues", "Rock", "Horn Mic", "Basic", "Fat Drum" });
    // The order must match the types array in reverbTypeList(), which picks the list of reverb
    // types by an index of this list.
    case Id::progRevFamily:
        return literals ({
            "Room", "Hall", "Stage", "Plate", "Spring", "Tape" });
    case Id::progRevRoom:
        return literals ({
            "Small Room", "Large Room" });
    case Id::progRevHall:
        return literals ({
            "Small Hall", "Medium Hall", "Large Hall" });
    case Id::progRevStage:
        return literals ({
            "Stage1", "Stage2" });
    case Id::progRevPlate:
        return literals ({
            "Medium Plate", "Large Plate" });
    case Id::progRevSpring:
        return literals ({
            "Spring 1", "Spring 2" });
    case Id::progRevTape:
        return literals ({
            "Tape 1", "Tape 2" });
    case Id::progS8OscShape:
        return literals ({
            "Sawtooth", "Alt Saw 1", "Alt Saw 2", "Fat Saw 1", "Fat Saw 2", "Triangle", "Alt Tri 1",
            "Alt Tri 2", "Fat Tri 1", "Fat Tri 2", "Pulse", "Pulse 60", "Pulse 80", "Pulse 95",
            "Fat Pulse 1", "Fat Pulse 2" });
    case Id::progS8Assign:
        return literals ({
            "OSC1 Shape", "OSC1 Coarse", "OSC1 Tune" });
    case Id::progS8FltType:
        return literals ({
            "LP 12dB", "LP 24dB", "BP 6dB", "BP 12dB", "HP 12dB", "HP 24dB" });
    // Not interchangeable with tabLfoWave: "OFF" comes first here, so "Triangle" is 1 instead of
    // 0.
    case Id::progS8LfoShape:
        return literals ({
            "OFF", "Triangle", "Sine", "Sawtooth", "Rev Saw", "Square", "Random", "Vintage Sine", "Parabola" });
    case Id::progS8LfoDest:
        return literals ({
            "Osc 1+2 Pitch", "Osc 1 Pitch", "Osc 2 Pitch", "Noise Level", "Filter Cutoff", "Amp Level" });
    case Id::progS8VoiceMode:
        return literals ({
            "Poly", "Mono", "Legato", "Unison2 Det1", "Unison2 Det2", "Unison2 LR", "Unison4 Det1",
            "Unison4 Det2", "Unison4 LR", "Unison8 Det1", "Unison8 Det2", "Unison8 LR" });
    // The 21 entries match the 21 of SEQ_DEST_VALUE, which turns an index of this list into the
    // device value, so the two have to change together.
    case Id::progS8SeqDest:
        return literals ({
            "OFF", "Velocity", "Osc1 Level", "Osc2 Level", "Ring Level", "Noise Level", "Filter Cutoff",
            "Filter Reso", "Filter Drive", "Amp Attack", "Amp Decay", "Amp Sustain", "Amp Release",
            "Mod Attack", "Mod Decay", "Mod Filter Amt", "Mod Pitch Amt", "LFO1 Rate", "LFO1 Amount",
            "LFO2 Rate", "LFO2 Amount" });
    case Id::progS8Presets:
        return literals ({
            "1 - Synth Preset 1", "2 - Synth Preset 2", "3 - Synth Preset 3" });
    case Id::sysVelCurve:
        return literals ({
            "Hard 2", "Hard 1", "Normal", "Soft 1", "Soft 2", "Fixed" });
    case Id::sysFilterType:
        return literals ({
            "Shelving", "Peaking" });
    case Id::sysEqQ:
        return literals ({
            "0.5", "0.6", "0.8", "1.0", "1.2", "1.5", "2.0", "2.5", "3.0", "3.5", "4.0" });
    // The reverse order of progPort: 0 is USB here but MIDI there.
    case Id::sysCtrlPort:
        return literals ({
            "USB", "MIDI" });
    case Id::sysSoftThru:
        return literals ({
            "OFF", "MIDI In > MIDI Out", "MIDI In > USB", "USB > MIDI Out" });
    case Id::sysSustType:
        return literals ({
            "Half-Damper", "Switch", "Triple" });
    case Id::sysHdPedPolarity:
        return literals ({
            "Auto", "Type1", "Type2" });
    case Id::sysSwPedPolarity:
        return literals ({
            "Auto", "Open", "Closed" });
    case Id::sysProgType:
        return literals ({
            "Normal", "Inverted" });
    case Id::sysFcType:
        return literals ({
            "Type 1", "Type 2" });
    case Id::tmbRdModel:
        return literals ({
            "Rd-MKI", "Rd-Rust", "Rd-MKII", "Rd-1974", "Rd-ExtraTine" });
    case Id::tmbWrModel:
        return literals ({
            "Wr-200", "Wr-1968" });
    case Id::tmbEgModel:
        return literals ({
            "EGrand-80" });
    case Id::tmbClModel:
        return literals ({
            "Cl-D6", "Cl-E7" });
    // The names of progEpTimbre in the same order with a number in front. The two are separate
    // literals, so a renamed timbre has to be changed in both; the same holds for the Ap and Cl
    // lists below and their counterparts.
    case Id::timbreEpName:
        return literals ({
            "1 - Rhod 1", "2 - Rhod 2", "3 - Rhod 3", "4 - Rhod 4", "5 - Rhod 5", "6 - Wurli 1",
            "7 - Wurli 2", "8 - E.Grand" });
    case Id::timbreApName:
        return literals ({
            "1 - Piano 1", "2 - Piano 2", "3 - Piano 3", "4 - Piano 4", "5 - Piano 5", "6 - Piano 6",
            "7 - Piano 7", "8 - Piano 8" });
    case Id::timbreClName:
        return literals ({
            "1 - Clavi 1", "2 - Clavi 2" });
    case Id::timbreScName:
        return literals ({
            "1 - A.Piano 1", "2 - A.Piano 2" });
    // numLists is the count, not a list. Its own case keeps the switch complete and leads to the
    // empty result below.
    case Id::numLists:
        break;
    }
    return {};
}

// The initialiser runs build() for all Ids, so build() and its helpers must not call get() or
// allLists(): entering the initialisation of the same static again from within it is undefined
// behaviour.
const std::vector<juce::StringArray>& allLists()
{
    // Built once, on first use from any thread; never changed afterwards.
    static const std::vector<juce::StringArray> lists = []
    {
        std::vector<juce::StringArray> built;
        built.reserve ((size_t) Id::numLists);
        // Appending in Id order is what makes the vector index equal to the Id. This relies on the
        // Ids running from 0 without gaps, with numLists as the last one.
        for (int i = 0; i < (int) Id::numLists; ++i)
            built.push_back (build ((Id) i));
        return built;
    }();
    return lists;
}
} // namespace

// The reference stays valid until static objects are destroyed at program exit, since the vector
// behind it is not altered after it is built. Callers can keep it without copying the list.
const juce::StringArray& get (Id id)
{
    // Returned for numLists and other Ids outside the range, so a caller gets an empty list to
    // work with instead of an access past the end. It is static because a reference to it leaves
    // the function.
    static const juce::StringArray none;
    const auto& lists = allLists();
    const auto index = (int) id;
    return (index >= 0 && index < (int) lists.size()) ? lists[(size_t) index] : none;
}

// Calling this early moves the cost of building all lists away from the first get(). Further calls
// find the lists in place and build nothing.
void buildAll()
{
    allLists();
}

// Takes an index of progScFamily and returns that family's sound names: 0 gives the pads and 4 the
// keys. A family below 0 or above 7 gives the empty list.
const juce::StringArray& scSoundList (int family)
{
    static constexpr Id sounds[] = { Id::progScPad, Id::progScStrings, Id::progScChoir, Id::progScBrass,
                                     Id::progScKeys, Id::progScOrgan, Id::progScBass, Id::progScOthers };
    // An invalid family is passed on as numLists, which get() answers with its empty list, so no
    // second empty object is needed here. The range test comes before the array access.
    return get (family >= 0 && family < (int) std::size (sounds) ? sounds[family] : Id::numLists);
}

// Does the same for progRevFamily: 0 gives the room types and 5 the tape types, while an index
// outside 0 to 5 gives the empty list.
const juce::StringArray& reverbTypeList (int family)
{
    static constexpr Id types[] = { Id::progRevRoom, Id::progRevHall, Id::progRevStage,
                                    Id::progRevPlate, Id::progRevSpring, Id::progRevTape };
    return get (family >= 0 && family < (int) std::size (types) ? types[family] : Id::numLists);
}
} // namespace TextLists
