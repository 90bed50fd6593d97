/*
 * Checks the fixed text lists behind the editor's choices: their lengths, the wording at chosen
 * positions, and the answer for an index that has no item. A list converts to a juce::StringArray
 * that stays the same object, and it can also be indexed directly, which gives empty text outside
 * its range. Most tests pin the rule that links an index to its label, because an inserted or
 * missing item would shift the labels after it. Two lookups by family number are checked against
 * the lists they select. The tests share no changing state and can run in any order.
 */
#include <gtest/gtest.h>

#include "Const/Tables.h"
#include "Const/TextLists.h"

#include <climits>

namespace
{
// Builds the expected text from numeric code points, one character at a time, so that non-ASCII
// symbols do not depend on how this source file is encoded.
juce::String fromCodePoints (std::initializer_list<juce::juce_wchar> codePoints)
{
    juce::String s;
    for (auto c : codePoints)
        s += juce::String::charToString (c);
    return s;
}
} // namespace

TEST (TextLists, Sizes)
{
    // Holds pointers, so the lists themselves are measured and not copies of them. A list that
    // gains or loses an item needs its number changed here.
    const std::pair<const TextList*, int> sizes[] = {
        { &TAB_128_TO_10, 128 }, { &TAB_128_TO_5, 128 }, { &TAB_DELAY_TIME, 128 }, { &SONG_LIST_NAME, 9 },
        { &SYS_FINETUNING_NAME, 101 },
        { &TAB_COMP_RATIO, 8 }, { &TAB_ROT_SPEED, 2 }, { &TAB_LFO_WAVE, 6 }, { &TAB_SYNC_SPEED_NAME, 16 },
        { &TAB_FILTER_TYPE, 3 }, { &ON_OFF_LIST_NAME, 2 }, { &MODEL_NAME, 6 }, { &PIANO_KEY_NAME, 128 },
        { &PROGRAM_NAME, 256 },
        { &PROG_OUTPUT_LIST_NAME, 7 }, { &PROG_EP_TIMBRE_LIST_NAME, 8 }, { &PROG_AP_TIMBRE_LIST_NAME, 8 },
        { &PROG_CL_TIMBRE_LIST_NAME, 2 }, { &PROG_EP_AMP_MODEL_LIST_NAME, 13 }, { &PROG_SC_FAMILY_LIST_NAME, 8 },
        { &PROG_SC_PAD_LIST_NAME, 11 }, { &PROG_SC_STRINGS_LIST_NAME, 11 }, { &PROG_SC_CHOIR_LIST_NAME, 11 },
        { &PROG_SC_BRASS_LIST_NAME, 17 }, { &PROG_SC_KEYS_LIST_NAME, 16 }, { &PROG_SC_ORGAN_LIST_NAME, 15 },
        { &PROG_SC_BASS_LIST_NAME, 12 }, { &PROG_SC_OTHERS_LIST_NAME, 16 }, { &PROG_SC_KNOB_PAR_NAME, 13 },
        { &PROG_PORT_LIST_NAME, 2 }, { &PROG_EXT_TYPE_LIST_NAME, 8 }, { &PROG_FSDEST_LIST_NAME, 9 },
        { &PROG_FCDEST_LIST_NAME, 11 }, { &PROG_MCLOCK_LIST_NAME, 2 }, { &PROG_PC_LIST_NAME, 129 },
        { &PROG_CTRL_LIST_NAME, 121 },
        { &PROG_FXCONFIG_LIST_NAME, 2 }, { &PROG_FXOUT_LIST_NAME, 4 }, { &PROG_EFX_OTHERS_LIST_NAME, 5 },
        { &PROG_EFX_TREMOLO_TYPE_LIST_NAME, 2 }, { &PROG_EFX_CHORUS_TYPE_LIST_NAME, 4 },
        { &PROG_EFX_FLANGER_TYPE_LIST_NAME, 2 }, { &PROG_EFX_PHASER_TYPE_LIST_NAME, 4 },
        { &PROG_EFX_WAH_TYPE_LIST_NAME, 3 }, { &PROG_EFX_AMP_TYPE_LIST_NAME, 13 },
        { &PROG_EFX_DELAY_TYPE_LIST_NAME, 3 }, { &PROG_EFX_TREMOLO_PRESET_LIST_NAME, 15 },
        { &PROG_EFX_CHORUS_PRESET_LIST_NAME, 9 }, { &PROG_EFX_FLANGER_PRESET_LIST_NAME, 7 },
        { &PROG_EFX_PHASER_PRESET_LIST_NAME, 7 }, { &PROG_EFX_WAH_PRESET_LIST_NAME, 12 },
        { &PROG_EFX_DELAY_PRESET_LIST_NAME, 7 }, { &PROG_EFX_PEQ3_PRESET_LIST_NAME, 6 },
        { &PROG_EFX_PEQ5_PRESET_LIST_NAME, 6 }, { &PROG_EFX_GEQ5_PRESET_LIST_NAME, 6 },
        { &PROG_EFX_COMP_PRESET_LIST_NAME, 9 }, { &PROG_EFX_ROTARY_PRESET_LIST_NAME, 8 },
        { &PROG_REV_FAMILY_LIST_NAME, 6 }, { &PROG_REV_ROOM_LIST_NAME, 2 }, { &PROG_REV_HALL_LIST_NAME, 3 },
        { &PROG_REV_STAGE_LIST_NAME, 2 }, { &PROG_REV_PLATE_LIST_NAME, 2 }, { &PROG_REV_SPRING_LIST_NAME, 2 },
        { &PROG_REV_TAPE_LIST_NAME, 2 },
        { &PROG_S8_OSC_SHAPE_LIST_NAME, 16 }, { &PROG_S8_ASSIGN_LIST_NAME, 3 }, { &PROG_S8_FLT_TYPE_LIST_NAME, 6 },
        { &PROG_S8_LFO_SHAPE_LIST_NAME, 9 }, { &PROG_S8_LFO_DEST_LIST_NAME, 6 }, { &PROG_S8_VOICE_MODE_LIST_NAME, 12 },
        { &PROG_S8_SEQ_DEST_LIST_NAME, 21 }, { &PROG_S8_PRESETS_LIST_NAME, 3 }, { &PROG_S8_ARP_MODE_LIST_NAME, 52 },
        { &PROG_S8_ARP_STEP_NOTE, 124 }, { &PROG_S8_ARP_STEP_CTRL, 128 }, { &PROG_S8_ARP_TEMPO, 128 },
        { &SYS_VELCURVE_LIST_NAME, 6 }, { &SYS_FILTERTYPE_LIST_NAME, 2 }, { &SYS_EQ_Q_LIST_NAME, 11 },
        { &SYS_CTRLPORT_LIST_NAME, 2 }, { &SYS_SOFTTHRU_LIST_NAME, 4 }, { &SYS_SUSTTYPE_LIST_NAME, 3 },
        { &SYS_HD_PEDPOLARITY_LIST_NAME, 3 }, { &SYS_SW_PEDPOLARITY_LIST_NAME, 3 }, { &SYS_PROGTYPE_LIST_NAME, 2 },
        { &SYS_FCTYPE_LIST_NAME, 2 }, { &SYS_ALTKEYBCH_LIST_NAME, 32 },
        { &TMB_RD_MODEL_LIST_NAME, 5 }, { &TMB_WR_MODEL_LIST_NAME, 2 }, { &TMB_EG_MODEL_LIST_NAME, 1 },
        { &TMB_AP_MODEL_LIST_NAME, 17 }, { &TMB_CL_MODEL_LIST_NAME, 2 }, { &TIMBRE_EP_NAME_LIST, 8 },
        { &TIMBRE_AP_NAME_LIST, 8 }, { &TIMBRE_CL_NAME_LIST, 2 }, { &TIMBRE_SC_NAME_LIST, 2 },
    };
    // numLists doubles as the count of list ids, so a new id without a row here fails. Only the
    // number of rows is compared, so give each list exactly one row.
    EXPECT_EQ (std::size (sizes), (size_t) TextLists::Id::numLists); // every list is listed here
    // The size alone would not tell which list failed, so the failure message adds the list's
    // first item.
    for (const auto& [list, size] : sizes)
        EXPECT_EQ (list->size(), size) << list->get()[0];
}

TEST (TextLists, UsableWhereAStringArrayIsExpected)
{
    // Binding to a reference goes through the conversion to StringArray. If that conversion made a
    // temporary copy, the address comparison below would fail.
    const juce::StringArray& outputs = PROG_OUTPUT_LIST_NAME;
    EXPECT_EQ (&outputs, &PROG_OUTPUT_LIST_NAME.get()); // built once, same object every time
    EXPECT_EQ (outputs[3], "FX1+FX2");
    // Here the list's own index operator is used, while the line above goes through the
    // StringArray.
    EXPECT_EQ (PROG_OUTPUT_LIST_NAME[6], "Aux1-2");
    // The list has 7 items, so 6 is the last valid index and 7 the first invalid one.
    EXPECT_TRUE (PROG_OUTPUT_LIST_NAME.isValidIndex (6));
    EXPECT_FALSE (PROG_OUTPUT_LIST_NAME.isValidIndex (7));
}

TEST (TextLists, IndexWithoutItemGivesEmptyText)
{
    // -1 and 7 lie just outside the valid range 0 to 6. The int limits would expose index
    // arithmetic that overflows before the range check.
    for (int index : { -1, 7, 127, 255, INT_MIN, INT_MAX })
        EXPECT_EQ (PROG_OUTPUT_LIST_NAME[index], "");
    // With 124 items the last index is 123, so 124 is one past the end. The same holds for 16 in
    // the next list of 16 items.
    EXPECT_EQ (PROG_S8_ARP_STEP_NOTE[124], "");
    EXPECT_EQ (TAB_SYNC_SPEED_NAME[16], "");
    // As an id, numLists is one past the last list. The lookup must answer with an empty array and
    // not read beyond its table.
    EXPECT_EQ (TextLists::get (TextLists::Id::numLists).size(), 0);
}

TEST (TextLists, PianoKeysAndTheirMatch)
{
    // The octave is key / 12 - 1 and the note is key % 12. Key 60 gives 60 / 12 - 1 = 4 and
    // remainder 0, hence C4; key 127 gives octave 9 and remainder 7, hence G9.
    EXPECT_EQ (PIANO_KEY_NAME[0], "C-1");
    EXPECT_EQ (PIANO_KEY_NAME[1], "C#-1");
    EXPECT_EQ (PIANO_KEY_NAME[11], "B-1");
    EXPECT_EQ (PIANO_KEY_NAME[12], "C0");
    EXPECT_EQ (PIANO_KEY_NAME[60], "C4");
    EXPECT_EQ (PIANO_KEY_NAME[127], "G9");
    // The second argument asks for a match that ignores case, so typed lower-case names are found.
    // For "f#2" the result is (2 + 1) * 12 + 6 = 42.
    EXPECT_EQ (PIANO_KEY_NAME.indexOf ("c4", true), 60);
    EXPECT_EQ (PIANO_KEY_NAME.indexOf ("f#2", true), 42);
    // Spaces inside the text are not skipped, so "C 4" matches no key and gives -1.
    EXPECT_EQ (PIANO_KEY_NAME.indexOf ("C 4", true), -1);
}

TEST (TextLists, ProgramChangesAndControllers)
{
    // OFF takes index 0, so a program numbered from 1 sits at the index equal to its number: 35 is
    // labelled 035. That makes 129 items for 128 programs.
    EXPECT_EQ (PROG_PC_LIST_NAME[0], "OFF");
    EXPECT_EQ (PROG_PC_LIST_NAME[1], "001  A.Piano");
    EXPECT_EQ (PROG_PC_LIST_NAME[35], "035  Pick Bass");
    EXPECT_EQ (PROG_PC_LIST_NAME[92], "092  Choir Pad");
    EXPECT_EQ (PROG_PC_LIST_NAME[128], "128  Gunshot");

    // Controllers are numbered from 0 and OFF comes first, so controller n sits at index n + 1:
    // controller 64 is at 65. The last one, 119, is at 120.
    EXPECT_EQ (PROG_CTRL_LIST_NAME[0], "OFF");
    EXPECT_EQ (PROG_CTRL_LIST_NAME[1], "000  Bank MSB");
    // Undefined controllers keep their place in the list. Leaving them out would break the n + 1
    // rule for the controllers after them.
    EXPECT_EQ (PROG_CTRL_LIST_NAME[16], "015  Undefined");
    EXPECT_EQ (PROG_CTRL_LIST_NAME[21], "020  Undefined");
    EXPECT_EQ (PROG_CTRL_LIST_NAME[33], "032  Bank LSB");
    EXPECT_EQ (PROG_CTRL_LIST_NAME[39], "038  Data LSB");
    EXPECT_EQ (PROG_CTRL_LIST_NAME[65], "064  Sustain Pedal");
    EXPECT_EQ (PROG_CTRL_LIST_NAME[92], "091  Reverb Send");
    EXPECT_EQ (PROG_CTRL_LIST_NAME[104], "103  Undefined");
    EXPECT_EQ (PROG_CTRL_LIST_NAME[120], "119  Undefined");
}

TEST (TextLists, ExactTextsWithSpacesAndPunctuation)
{
    // Apostrophes, plus signs, slashes and inner spaces are part of the labels and must match
    // character for character.
    EXPECT_EQ (PROG_SC_ORGAN_LIST_NAME[12], "Principal 8'+4'");
    EXPECT_EQ (PROG_SC_BRASS_LIST_NAME[11], "SynBrass '82");
    EXPECT_EQ (PROG_EP_AMP_MODEL_LIST_NAME[4], "'59 Clean");
    EXPECT_EQ (SYS_SOFTTHRU_LIST_NAME[1], "MIDI In > MIDI Out");
    EXPECT_EQ (PROG_FCDEST_LIST_NAME[8], "Rev Dry/Wet");
    EXPECT_EQ (TMB_AP_MODEL_LIST_NAME[8], "Piano & Choir");
    EXPECT_EQ (TMB_AP_MODEL_LIST_NAME[16], "JP-Stage");
    EXPECT_EQ (PROG_S8_PRESETS_LIST_NAME[2], "3 - Synth Preset 3");
    EXPECT_EQ (MODEL_NAME[4], "Brenic");
    EXPECT_EQ (PROGRAM_NAME[255], "EMPTY");
}

TEST (TextLists, EffectListsShareTheirConventions)
{
    // Compares the contents item by item, so the two amp lists may be separate objects but must
    // agree in wording and order.
    EXPECT_EQ (PROG_EFX_AMP_TYPE_LIST_NAME.get(), PROG_EP_AMP_MODEL_LIST_NAME.get());

    // Index 0 means the same in each of these preset lists, so "Custom" must stay in front when
    // presets are added.
    for (const auto* presets : { &PROG_EFX_TREMOLO_PRESET_LIST_NAME, &PROG_EFX_CHORUS_PRESET_LIST_NAME,
                                 &PROG_EFX_FLANGER_PRESET_LIST_NAME, &PROG_EFX_PHASER_PRESET_LIST_NAME,
                                 &PROG_EFX_WAH_PRESET_LIST_NAME, &PROG_EFX_DELAY_PRESET_LIST_NAME,
                                 &PROG_EFX_PEQ3_PRESET_LIST_NAME, &PROG_EFX_PEQ5_PRESET_LIST_NAME,
                                 &PROG_EFX_GEQ5_PRESET_LIST_NAME, &PROG_EFX_COMP_PRESET_LIST_NAME,
                                 &PROG_EFX_ROTARY_PRESET_LIST_NAME })
        EXPECT_EQ ((*presets)[0], "Custom");

    EXPECT_EQ (PROG_EFX_TREMOLO_PRESET_LIST_NAME[14], "Baloon Vibrato");
}

TEST (TextLists, SynthStepsAndModes)
{
    // The first three items are special steps. From index 3 on the label is index - 63, so 3 gives
    // -60, 63 gives 0 and 123 gives +60. Values above zero carry a plus sign.
    EXPECT_EQ (PROG_S8_ARP_STEP_NOTE[0], "END");
    EXPECT_EQ (PROG_S8_ARP_STEP_NOTE[1], "P");
    EXPECT_EQ (PROG_S8_ARP_STEP_NOTE[2], "H");
    EXPECT_EQ (PROG_S8_ARP_STEP_NOTE[3], "-60");
    EXPECT_EQ (PROG_S8_ARP_STEP_NOTE[62], "-1");
    EXPECT_EQ (PROG_S8_ARP_STEP_NOTE[63], "0");
    EXPECT_EQ (PROG_S8_ARP_STEP_NOTE[64], "+1");
    EXPECT_EQ (PROG_S8_ARP_STEP_NOTE[123], "+60");

    // After END the labels follow 2 * (index - 64): 2 gives -124 and 65 gives +2. The two
    // outermost break the rule, reading -127 and +127 where it would give -126 and +126.
    EXPECT_EQ (PROG_S8_ARP_STEP_CTRL[0], "END");
    EXPECT_EQ (PROG_S8_ARP_STEP_CTRL[1], "-127");
    EXPECT_EQ (PROG_S8_ARP_STEP_CTRL[2], "-124");
    EXPECT_EQ (PROG_S8_ARP_STEP_CTRL[63], "-2");
    EXPECT_EQ (PROG_S8_ARP_STEP_CTRL[64], "0");
    EXPECT_EQ (PROG_S8_ARP_STEP_CTRL[65], "+2");
    EXPECT_EQ (PROG_S8_ARP_STEP_CTRL[126], "+124");
    EXPECT_EQ (PROG_S8_ARP_STEP_CTRL[127], "+127");

    // Twelve other modes come first, so Step Seq n sits at index n + 11, and 40 lands on the last
    // index, 51.
    EXPECT_EQ (PROG_S8_ARP_MODE_LIST_NAME[11], "Random 3");
    EXPECT_EQ (PROG_S8_ARP_MODE_LIST_NAME[12], "Step Seq 1");
    EXPECT_EQ (PROG_S8_ARP_MODE_LIST_NAME[51], "Step Seq 40");

    // The destination list and its device values go together.
    EXPECT_EQ (PROG_S8_SEQ_DEST_LIST_NAME[VALUE_TO_SEQ_DEST[126]], "Velocity");
    // Equal lengths let one index serve both the label list and the table of values. Extend the
    // two together.
    EXPECT_EQ (PROG_S8_SEQ_DEST_LIST_NAME.size(), SEQ_DEST_VALUE.size());
    EXPECT_EQ (PROG_S8_ARP_STEP_NOTE.size(), ARP_STEP_NOTE_TO_VALUE.size());
}

TEST (TextLists, ArpeggiatorTempoLabelsAreUtf8)
{
    // The plain tempos checked here fit steps of 2 from 40 up to 140 at index 50, then steps of 4
    // up to 156 at index 54.
    EXPECT_EQ (PROG_S8_ARP_TEMPO[0], "40");
    EXPECT_EQ (PROG_S8_ARP_TEMPO[1], "42");
    EXPECT_EQ (PROG_S8_ARP_TEMPO[50], "140");
    EXPECT_EQ (PROG_S8_ARP_TEMPO[51], "144");
    EXPECT_EQ (PROG_S8_ARP_TEMPO[54], "156");

    // The newline puts the multiplier on a second line of the label, followed by U+02DF and a
    // superscript digit: two, four or eight.
    const auto doubled = fromCodePoints ({ '\n', 0x02DF, 0x00B2 });
    const auto fourfold = fromCodePoints ({ '\n', 0x02DF, 0x2074 });
    const auto eightfold = fromCodePoints ({ '\n', 0x02DF, 0x2078 });
    // Each multiplier starts again at 80. The fourfold group, for example, runs from index 90 to
    // 109 in steps of 4: 80 + 19 * 4 = 156.
    EXPECT_EQ (PROG_S8_ARP_TEMPO[55], "80" + doubled);
    EXPECT_EQ (PROG_S8_ARP_TEMPO[85], "140" + doubled);
    EXPECT_EQ (PROG_S8_ARP_TEMPO[86], "144" + doubled);
    EXPECT_EQ (PROG_S8_ARP_TEMPO[89], "156" + doubled);
    EXPECT_EQ (PROG_S8_ARP_TEMPO[90], "80" + fourfold);
    EXPECT_EQ (PROG_S8_ARP_TEMPO[109], "156" + fourfold);
    EXPECT_EQ (PROG_S8_ARP_TEMPO[110], "80" + eightfold);
    EXPECT_EQ (PROG_S8_ARP_TEMPO[127], "148" + eightfold);

    // The bytes themselves: U+02DF is CB 9F, U+2078 is E2 81 B8.
    const char expected[] = "148\n\xcb\x9f\xe2\x81\xb8";
    // Comparing raw bytes shows whether the label's source text was decoded as UTF-8. Read as
    // single-byte characters, the two symbols would come out as five characters.
    EXPECT_STREQ (PROG_S8_ARP_TEMPO[127].toRawUTF8(), expected);
    // length() counts characters, not bytes: three digits, the newline and two symbols make 6,
    // while the UTF-8 form takes 9 bytes.
    EXPECT_EQ (PROG_S8_ARP_TEMPO[127].length(), 6);
}

TEST (TextLists, SystemLists)
{
    // The first 16 items are the MIDI channels and the next 16 the USB channels, so USB channel n
    // is at index 15 + n.
    EXPECT_EQ (SYS_ALTKEYBCH_LIST_NAME[0], "MIDI 1");
    EXPECT_EQ (SYS_ALTKEYBCH_LIST_NAME[15], "MIDI 16");
    EXPECT_EQ (SYS_ALTKEYBCH_LIST_NAME[16], "USB 1");
    EXPECT_EQ (SYS_ALTKEYBCH_LIST_NAME[31], "USB 16");
    // This list starts with USB, while the program's port list below starts with MIDI. An index
    // from one must not be used with the other.
    EXPECT_EQ (SYS_CTRLPORT_LIST_NAME[0], "USB");
    EXPECT_EQ (SYS_CTRLPORT_LIST_NAME[1], "MIDI");
    EXPECT_EQ (PROG_PORT_LIST_NAME[0], "MIDI");
    EXPECT_EQ (SYS_EQ_Q_LIST_NAME[10], "4.0");
}

TEST (TextLists, SoundAndReverbListsByFamily)
{
    // The family number is the index in this list, so 0 to 7 are valid. Below, 8 and -1 must give
    // an empty list and not another family's sounds.
    ASSERT_EQ (PROG_SC_FAMILY_LIST_NAME.size(), 8);
    EXPECT_EQ (TextLists::scSoundList (0)[0], "Warm Pad");
    EXPECT_EQ (TextLists::scSoundList (5)[14], "Plenum 16'");
    EXPECT_EQ (TextLists::scSoundList (7), PROG_SC_OTHERS_LIST_NAME.get());
    EXPECT_EQ (TextLists::scSoundList (8).size(), 0);
    EXPECT_EQ (TextLists::scSoundList (-1).size(), 0);

    // Reverb families work the same way: 5 is the last of six, and 6 gives an empty list.
    ASSERT_EQ (PROG_REV_FAMILY_LIST_NAME.size(), 6);
    EXPECT_EQ (TextLists::reverbTypeList (1)[2], "Large Hall");
    EXPECT_EQ (TextLists::reverbTypeList (5), PROG_REV_TAPE_LIST_NAME.get());
    EXPECT_EQ (TextLists::reverbTypeList (6).size(), 0);
}
