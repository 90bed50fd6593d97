#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "Const/DisplayForms.h"
#include "Const/Records.h"
#include "Const/TextLists.h"

/*  The rows of the Program part panels as the refreshes see them: which
    control shows a record byte, and in which form. The per-part fields that
    every part panel has (on/off, volume, output, the pedal switches ...) have
    their own operations; these tables hold the rest, panel by panel, in the
    order a whole-program refresh writes them. */
namespace ProgramRows
{
/** How a byte is shown. */
enum class Form
{
    decimal,          // "0" .. "127", bytes above 127 in full
    centred,          // byte - 64: "+3", "0", "-12"
    scale10,          // "0.0" .. "10.0"
    scale5,           // "-5.0" .. "+5.0"
    lfoWave,          // TAB_LFO_WAVE entry
    channel,          // byte + 1
    offOrMinusOne,    // "OFF", or byte - 1
    toggle,           // on for any byte but 0
    comboIndex,       // the item at position = byte
    signedComboIndex, // the item at position = byte read as signed 8 bits
    knob,             // knob value = byte, clamped by the knob
    centredKnob,      // knob value = byte - 64, clamped by the knob
    tremoloSpeed      // two bytes: MainComponent::setProgEPTremoloSpeed draws it
};

/** Control families that MainComponent::progRowControl resolves. */
enum Family
{
    epDisplay, epEnable, epSwitch, epAmpModel,
    apDisplay, apEnable,
    clDisplay, clEnable, clRocker, clMute,
    scDisplay, scEnable,
    extDisplay, extEnable, extController,
    synthPartDisplay, synthEnable, synthAssign, synthKnob, synthCombo, synthButton
};

/** One row: a byte (block byte on the part panels, program byte on SYNTH-8's
    engine), the control that shows it and the form. */
struct Row
{
    int byte;
    Family family;
    int index;
    Form form;
};

/** Where a part lives: its block, the index of its panel in the shared control
    families (E.Piano 0, A.Piano 1, Clavi 2, Sound Collection 3, External 4,
    Synth 5), and its Live mixer strip, side-tab lamp and key-range bar. */
struct PartPlace
{
    int block, family, strip;
};

inline constexpr PartPlace partPlaces[NUM_PARTS] {
    { PROG_EP_BYTE, 0, 0 },   // PART_EP
    { PROG_SC1_BYTE, 3, 3 },  // PART_SC1
    { PROG_CL_BYTE, 2, 2 },   // PART_CL
    { PROG_AP_BYTE, 1, 1 },   // PART_AP
    { PROG_EXT1_BYTE, 4, 5 }, // PART_EXT1
    { PROG_S8_BYTE, 5, 7 },   // PART_S8
    { PROG_SC2_BYTE, 3, 4 },  // PART_SC2
    { PROG_EXT2_BYTE, 4, 6 }, // PART_EXT2
};

constexpr bool isPart (int part) noexcept { return part >= 0 && part < NUM_PARTS; }

enum PanelFamily
{
    familyEPiano, familyAPiano, familyClavi, familySoundCol, familyExternal, familySynth
};

/** The fields every part panel shows through a per-part operation. The enable
    switches come first, in the order of the panels' enable arrays. */
enum Field
{
    fieldSustain, fieldPitchBend, fieldModWheel, fieldFS1, fieldFS2, fieldFC1, fieldFC2, fieldAltKeyb,
    fieldTimbre, fieldOnOff, fieldVolume, fieldOutput, fieldReverbSend, fieldDetune, fieldNoteShift,
    fieldVelSens,
    numFields
};

constexpr int numEnables = 8;

/** Program byte of each field per Part; -1 where the part has no such field.
    Sound Collection layers keep their sound in the byte after the family. */
inline constexpr int fieldBytes[NUM_PARTS][numFields] {
    //  Sus  PB   MW  FS1  FS2  FC1  FC2  Alt  Tmb   On  Vol  Out  Rev  Det   NS  Vel
    {   78,  76,  77,  79,  80,  81,  82,  94,  68,  69,  70,  71,  72,  73,  74,  75 }, // E.Piano
    {  155, 153, 154, 156, 157, 158, 159, 163, 144, 146, 147, 148, 149, 150, 151, 152 }, // SC layer 1
    {  126, 124, 125, 127, 128, 129, 130, 139, 116, 117, 118, 119, 120, 121, 122, 123 }, // Clavi
    {  106, 104, 105, 107, 108, 109, 110, 113,  96,  97,  98,  99, 100, 101, 102, 103 }, // A.Piano
    {  202, 200, 201, 203, 204, 205, 206,  -1, 199, 192, 193, 194,  -1,  -1, 196,  -1 }, // EXT zone 1
    {  250, 248, 249, 251, 252, 253, 254, 247,  -1, 240, 241, 242, 243, 244, 245, 246 }, // Synth
    {  179, 177, 178, 180, 181, 182, 183, 187, 168, 170, 171, 172, 173, 174, 175, 176 }, // SC layer 2
    {  226, 224, 225, 227, 228, 229, 230,  -1, 223, 216, 217, 218,  -1,  -1, 220,  -1 }, // EXT zone 2
};

/** Sets a control to a byte in a form, without notification. A control of
    another kind than the form needs is left alone. */
inline void show (juce::Component* control, Form form, int value)
{
    using namespace DisplayForms;
    juce::String text;

    switch (form)
    {
        case Form::toggle:
            if (auto* button = dynamic_cast<juce::Button*> (control))
                button->setToggleState (isOn (value), juce::dontSendNotification);
            return;

        case Form::comboIndex:
        case Form::signedComboIndex:
            // A position past the items (or negative) leaves nothing selected.
            if (auto* box = dynamic_cast<juce::ComboBox*> (control))
                box->setSelectedItemIndex (form == Form::comboIndex ? value : signedByte (value),
                                           juce::dontSendNotification);
            return;

        case Form::knob:
        case Form::centredKnob:
            if (auto* knob = dynamic_cast<juce::Slider*> (control))
                knob->setValue (form == Form::knob ? value : value - 64, juce::dontSendNotification);
            return;

        case Form::decimal:       text = decimal (value); break;
        case Form::centred:       text = centred (value); break;
        case Form::scale10:       text = scale10 (value); break;
        case Form::scale5:        text = scale5 (value); break;
        case Form::lfoWave:       text = listText (TAB_LFO_WAVE, value); break;
        case Form::channel:       text = DisplayForms::channel (value); break;
        case Form::offOrMinusOne: text = DisplayForms::offOrMinusOne (value); break;
        case Form::tremoloSpeed:  return;
    }

    if (auto* label = dynamic_cast<juce::Label*> (control))
        label->setText (text, juce::dontSendNotification);
}
} // namespace ProgramRows
