#pragma once

#include <juce_core/juce_core.h>

/** The editor's constant lists of texts: combo-box items, value names shown in
    displays and the names typed text is matched against.

    Every list is a juce::StringArray built once, the first time any list is
    used (TextLists::buildAll() forces that at start-up), and never changed.
    The names below are small constant handles, so they can be used from any
    translation unit and any thread without static-initialisation-order
    trouble:

        comboBox.addItemList (PROG_OUTPUT_LIST_NAME, 1);   // as a StringArray
        label.setText (TAB_LFO_WAVE[byte], ...);           // "" past the end
        auto n = PROG_PC_LIST_NAME.size();
        auto i = PIANO_KEY_NAME.indexOf (typed, true);     // -1 when no match

    Reading an index outside a list gives the empty text, never a read past
    the end, so a byte from a file or the instrument can index a list safely. */
namespace TextLists
{
/** One identifier per list; the order is only that of their definitions. */
enum class Id : int
{
    // value texts (see Tables.h)
    tab128To10, tab128To5, tabDelayTime, songListName, sysFineTuningName,

    // general
    tabCompRatio, tabRotSpeed, tabLfoWave, tabSyncSpeedName, tabFilterType,
    onOffListName, modelName, pianoKeyName, programName,

    // program parts
    progOutput, progEpTimbre, progApTimbre, progClTimbre, progEpAmpModel,
    progScFamily, progScPad, progScStrings, progScChoir, progScBrass, progScKeys,
    progScOrgan, progScBass, progScOthers, progScKnobPar, progPort, progExtType,
    progFsDest, progFcDest, progMClock, progPc, progCtrl,

    // effects
    progFxConfig, progFxOut, progEfxOthers,
    progEfxTremoloType, progEfxChorusType, progEfxFlangerType, progEfxPhaserType,
    progEfxWahType, progEfxAmpType, progEfxDelayType,
    progEfxTremoloPreset, progEfxChorusPreset, progEfxFlangerPreset, progEfxPhaserPreset,
    progEfxWahPreset, progEfxDelayPreset, progEfxPeq3Preset, progEfxPeq5Preset,
    progEfxGeq5Preset, progEfxCompPreset, progEfxRotaryPreset,

    // reverb
    progRevFamily, progRevRoom, progRevHall, progRevStage, progRevPlate,
    progRevSpring, progRevTape,

    // synth
    progS8OscShape, progS8Assign, progS8FltType, progS8LfoShape, progS8LfoDest,
    progS8VoiceMode, progS8SeqDest, progS8Presets, progS8ArpMode, progS8ArpStepNote,
    progS8ArpStepCtrl, progS8ArpTempo,

    // system
    sysVelCurve, sysFilterType, sysEqQ, sysCtrlPort, sysSoftThru, sysSustType,
    sysHdPedPolarity, sysSwPedPolarity, sysProgType, sysFcType, sysAltKeybCh,

    // timbre
    tmbRdModel, tmbWrModel, tmbEgModel, tmbApModel, tmbClModel,
    timbreEpName, timbreApName, timbreClName, timbreScName,

    numLists
};

/** The list with this identifier; an empty list for an identifier out of range. */
const juce::StringArray& get (Id id);

/** Builds every list now (they are otherwise built on first use). */
void buildAll();

/** The Sound Collection sounds of a family byte (PROG_SC_PAD_LIST_NAME ..
    PROG_SC_OTHERS_LIST_NAME in the order of PROG_SC_FAMILY_LIST_NAME);
    an empty list for a byte without a family. */
const juce::StringArray& scSoundList (int family);

/** The reverb types of a family byte (PROG_REV_ROOM_LIST_NAME ..
    PROG_REV_TAPE_LIST_NAME in the order of PROG_REV_FAMILY_LIST_NAME);
    an empty list for a byte without a family. */
const juce::StringArray& reverbTypeList (int family);
} // namespace TextLists

/** A handle to one constant text list; behaves like a const juce::StringArray. */
class TextList
{
public:
    constexpr explicit TextList (TextLists::Id listId) noexcept : id (listId) {}

    const juce::StringArray& get() const { return TextLists::get (id); }
    operator const juce::StringArray&() const { return get(); }

    int size() const { return get().size(); }
    bool isValidIndex (int index) const { return index >= 0 && index < size(); }

    /** The item at this index, or the empty text when there is none. */
    const juce::String& operator[] (int index) const { return get()[index]; }

    /** The first item equal to the text (optionally ignoring case), or -1. */
    int indexOf (const juce::String& text, bool ignoreCase = false) const { return get().indexOf (text, ignoreCase); }

    const juce::String* begin() const { return get().begin(); }
    const juce::String* end() const { return get().end(); }

private:
    TextLists::Id id;
};

// General
inline constexpr TextList TAB_COMP_RATIO { TextLists::Id::tabCompRatio };
inline constexpr TextList TAB_ROT_SPEED { TextLists::Id::tabRotSpeed };
inline constexpr TextList TAB_LFO_WAVE { TextLists::Id::tabLfoWave };
inline constexpr TextList TAB_SYNC_SPEED_NAME { TextLists::Id::tabSyncSpeedName }; // index: byte >> 3
inline constexpr TextList TAB_FILTER_TYPE { TextLists::Id::tabFilterType };
inline constexpr TextList ON_OFF_LIST_NAME { TextLists::Id::onOffListName };
inline constexpr TextList MODEL_NAME { TextLists::Id::modelName };
inline constexpr TextList PIANO_KEY_NAME { TextLists::Id::pianoKeyName };
inline constexpr TextList PROGRAM_NAME { TextLists::Id::programName };

// Program parts
inline constexpr TextList PROG_OUTPUT_LIST_NAME { TextLists::Id::progOutput }; // index: output byte - 1
inline constexpr TextList PROG_EP_TIMBRE_LIST_NAME { TextLists::Id::progEpTimbre };
inline constexpr TextList PROG_AP_TIMBRE_LIST_NAME { TextLists::Id::progApTimbre };
inline constexpr TextList PROG_CL_TIMBRE_LIST_NAME { TextLists::Id::progClTimbre };
inline constexpr TextList PROG_EP_AMP_MODEL_LIST_NAME { TextLists::Id::progEpAmpModel };
inline constexpr TextList PROG_SC_FAMILY_LIST_NAME { TextLists::Id::progScFamily };
inline constexpr TextList PROG_SC_PAD_LIST_NAME { TextLists::Id::progScPad };
inline constexpr TextList PROG_SC_STRINGS_LIST_NAME { TextLists::Id::progScStrings };
inline constexpr TextList PROG_SC_CHOIR_LIST_NAME { TextLists::Id::progScChoir };
inline constexpr TextList PROG_SC_BRASS_LIST_NAME { TextLists::Id::progScBrass };
inline constexpr TextList PROG_SC_KEYS_LIST_NAME { TextLists::Id::progScKeys };
inline constexpr TextList PROG_SC_ORGAN_LIST_NAME { TextLists::Id::progScOrgan };
inline constexpr TextList PROG_SC_BASS_LIST_NAME { TextLists::Id::progScBass };
inline constexpr TextList PROG_SC_OTHERS_LIST_NAME { TextLists::Id::progScOthers };
inline constexpr TextList PROG_SC_KNOB_PAR_NAME { TextLists::Id::progScKnobPar };
inline constexpr TextList PROG_PORT_LIST_NAME { TextLists::Id::progPort };
inline constexpr TextList PROG_EXT_TYPE_LIST_NAME { TextLists::Id::progExtType };
inline constexpr TextList PROG_FSDEST_LIST_NAME { TextLists::Id::progFsDest };
inline constexpr TextList PROG_FCDEST_LIST_NAME { TextLists::Id::progFcDest };
inline constexpr TextList PROG_MCLOCK_LIST_NAME { TextLists::Id::progMClock };
inline constexpr TextList PROG_PC_LIST_NAME { TextLists::Id::progPc };
inline constexpr TextList PROG_CTRL_LIST_NAME { TextLists::Id::progCtrl };

// Effects
inline constexpr TextList PROG_FXCONFIG_LIST_NAME { TextLists::Id::progFxConfig };
inline constexpr TextList PROG_FXOUT_LIST_NAME { TextLists::Id::progFxOut }; // index: output byte - 1
inline constexpr TextList PROG_EFX_OTHERS_LIST_NAME { TextLists::Id::progEfxOthers };
inline constexpr TextList PROG_EFX_TREMOLO_TYPE_LIST_NAME { TextLists::Id::progEfxTremoloType };
inline constexpr TextList PROG_EFX_CHORUS_TYPE_LIST_NAME { TextLists::Id::progEfxChorusType };
inline constexpr TextList PROG_EFX_FLANGER_TYPE_LIST_NAME { TextLists::Id::progEfxFlangerType };
inline constexpr TextList PROG_EFX_PHASER_TYPE_LIST_NAME { TextLists::Id::progEfxPhaserType };
inline constexpr TextList PROG_EFX_WAH_TYPE_LIST_NAME { TextLists::Id::progEfxWahType };
inline constexpr TextList PROG_EFX_AMP_TYPE_LIST_NAME { TextLists::Id::progEfxAmpType };
inline constexpr TextList PROG_EFX_DELAY_TYPE_LIST_NAME { TextLists::Id::progEfxDelayType };
inline constexpr TextList PROG_EFX_TREMOLO_PRESET_LIST_NAME { TextLists::Id::progEfxTremoloPreset };
inline constexpr TextList PROG_EFX_CHORUS_PRESET_LIST_NAME { TextLists::Id::progEfxChorusPreset };
inline constexpr TextList PROG_EFX_FLANGER_PRESET_LIST_NAME { TextLists::Id::progEfxFlangerPreset };
inline constexpr TextList PROG_EFX_PHASER_PRESET_LIST_NAME { TextLists::Id::progEfxPhaserPreset };
inline constexpr TextList PROG_EFX_WAH_PRESET_LIST_NAME { TextLists::Id::progEfxWahPreset };
inline constexpr TextList PROG_EFX_DELAY_PRESET_LIST_NAME { TextLists::Id::progEfxDelayPreset };
inline constexpr TextList PROG_EFX_PEQ3_PRESET_LIST_NAME { TextLists::Id::progEfxPeq3Preset };
inline constexpr TextList PROG_EFX_PEQ5_PRESET_LIST_NAME { TextLists::Id::progEfxPeq5Preset };
inline constexpr TextList PROG_EFX_GEQ5_PRESET_LIST_NAME { TextLists::Id::progEfxGeq5Preset };
inline constexpr TextList PROG_EFX_COMP_PRESET_LIST_NAME { TextLists::Id::progEfxCompPreset };
inline constexpr TextList PROG_EFX_ROTARY_PRESET_LIST_NAME { TextLists::Id::progEfxRotaryPreset };

// Reverb
inline constexpr TextList PROG_REV_FAMILY_LIST_NAME { TextLists::Id::progRevFamily };
inline constexpr TextList PROG_REV_ROOM_LIST_NAME { TextLists::Id::progRevRoom };
inline constexpr TextList PROG_REV_HALL_LIST_NAME { TextLists::Id::progRevHall };
inline constexpr TextList PROG_REV_STAGE_LIST_NAME { TextLists::Id::progRevStage };
inline constexpr TextList PROG_REV_PLATE_LIST_NAME { TextLists::Id::progRevPlate };
inline constexpr TextList PROG_REV_SPRING_LIST_NAME { TextLists::Id::progRevSpring };
inline constexpr TextList PROG_REV_TAPE_LIST_NAME { TextLists::Id::progRevTape };

// Synth
inline constexpr TextList PROG_S8_OSC_SHAPE_LIST_NAME { TextLists::Id::progS8OscShape };
inline constexpr TextList PROG_S8_ASSIGN_LIST_NAME { TextLists::Id::progS8Assign };
inline constexpr TextList PROG_S8_FLT_TYPE_LIST_NAME { TextLists::Id::progS8FltType };
inline constexpr TextList PROG_S8_LFO_SHAPE_LIST_NAME { TextLists::Id::progS8LfoShape };
inline constexpr TextList PROG_S8_LFO_DEST_LIST_NAME { TextLists::Id::progS8LfoDest };
inline constexpr TextList PROG_S8_VOICE_MODE_LIST_NAME { TextLists::Id::progS8VoiceMode };
inline constexpr TextList PROG_S8_SEQ_DEST_LIST_NAME { TextLists::Id::progS8SeqDest }; // via SEQ_DEST_VALUE / VALUE_TO_SEQ_DEST
inline constexpr TextList PROG_S8_PRESETS_LIST_NAME { TextLists::Id::progS8Presets };
inline constexpr TextList PROG_S8_ARP_MODE_LIST_NAME { TextLists::Id::progS8ArpMode };
inline constexpr TextList PROG_S8_ARP_STEP_NOTE { TextLists::Id::progS8ArpStepNote }; // via VALUE_TO_ARP_STEP_NOTE
inline constexpr TextList PROG_S8_ARP_STEP_CTRL { TextLists::Id::progS8ArpStepCtrl };
inline constexpr TextList PROG_S8_ARP_TEMPO { TextLists::Id::progS8ArpTempo };

// System
inline constexpr TextList SYS_VELCURVE_LIST_NAME { TextLists::Id::sysVelCurve };
inline constexpr TextList SYS_FILTERTYPE_LIST_NAME { TextLists::Id::sysFilterType };
inline constexpr TextList SYS_EQ_Q_LIST_NAME { TextLists::Id::sysEqQ };
inline constexpr TextList SYS_CTRLPORT_LIST_NAME { TextLists::Id::sysCtrlPort };
inline constexpr TextList SYS_SOFTTHRU_LIST_NAME { TextLists::Id::sysSoftThru };
inline constexpr TextList SYS_SUSTTYPE_LIST_NAME { TextLists::Id::sysSustType };
inline constexpr TextList SYS_HD_PEDPOLARITY_LIST_NAME { TextLists::Id::sysHdPedPolarity };
inline constexpr TextList SYS_SW_PEDPOLARITY_LIST_NAME { TextLists::Id::sysSwPedPolarity };
inline constexpr TextList SYS_PROGTYPE_LIST_NAME { TextLists::Id::sysProgType };
inline constexpr TextList SYS_FCTYPE_LIST_NAME { TextLists::Id::sysFcType };
inline constexpr TextList SYS_ALTKEYBCH_LIST_NAME { TextLists::Id::sysAltKeybCh };

// Timbre
inline constexpr TextList TMB_RD_MODEL_LIST_NAME { TextLists::Id::tmbRdModel };
inline constexpr TextList TMB_WR_MODEL_LIST_NAME { TextLists::Id::tmbWrModel };
inline constexpr TextList TMB_EG_MODEL_LIST_NAME { TextLists::Id::tmbEgModel };
inline constexpr TextList TMB_AP_MODEL_LIST_NAME { TextLists::Id::tmbApModel };
inline constexpr TextList TMB_CL_MODEL_LIST_NAME { TextLists::Id::tmbClModel };
inline constexpr TextList TIMBRE_EP_NAME_LIST { TextLists::Id::timbreEpName };
inline constexpr TextList TIMBRE_AP_NAME_LIST { TextLists::Id::timbreApName };
inline constexpr TextList TIMBRE_CL_NAME_LIST { TextLists::Id::timbreClName };
inline constexpr TextList TIMBRE_SC_NAME_LIST { TextLists::Id::timbreScName };
