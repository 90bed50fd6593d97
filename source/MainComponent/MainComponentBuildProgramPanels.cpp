// Construction of the Program sub-panels COMMON, KEY RANGE, E.PIANO, A.PIANO,
// CLAVI, SOUND COLLECTION, EXTERNAL, SYNTH-8 (with the step sequencer) and
// REVERB. Every place comes from the layout table, so the captions drawn into
// the panel pictures and the controls cannot drift apart.
#include "MainComponent/MainComponent.h"

#include "Const/Layout.h"
#include "Const/Resources.h"
#include "Const/TextLists.h"

namespace
{
// Typed-entry alphabets of the value displays.
const char* const numberChars = "0123456789-+";                    // N: at most 4
const char* const decimalChars = "0123456789-+.";                  // D: at most 5
const char* const noteChars = "CDEFGAB0123456789-#";               // note names: at most 4
const char* const textChars = " abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-+!#$%&(.)_:/"; // T: 8

const juce::Rectangle<int> subPanelBounds { 134, 149, 890, 566 };

juce::String member (const char* family, int index)
{
    return juce::String (family) + "." + juce::String (index);
}

juce::Rectangle<int> boundsOf (const juce::String& name)
{
    const auto r = Layout::boundsOf (name.toRawUTF8());
    jassert (! r.isEmpty()); // every control of these panels has its row
    return r;
}

juce::Point<int> at (const juce::String& name)
{
    return boundsOf (name).getPosition();
}

juce::Point<int> at (const char* family, int index)
{
    return at (member (family, index));
}

/** Typed entry on a single click, committed when the focus leaves. */
void makeEditable (CustomLabel& label, int maxLength, const char* characters, bool upperCase = false)
{
    label.setEditable (true, false, false);
    if (upperCase)
        label.setUpperCase (true);
    label.setInputRestrictions (maxLength, characters);
}

/** An image button built in place: one image for normal and hover, one for
    pressed and on, sized to its image, toggling and reacting on mouse-down. */
void setUpImageButton (juce::ImageButton& button, int normalImage, int downImage, juce::Point<int> position,
                       int radioGroup, juce::Button::Listener* listener, juce::Component& parent)
{
    const auto none = juce::Colours::transparentBlack;
    const auto normal = Resources::getImage (normalImage);
    button.setImages (true, false, false,
                      normal, 1.0f, none,
                      normal, 1.0f, none,
                      Resources::getImage (downImage), 1.0f, none,
                      0.0f);
    button.setTopLeftPosition (position);
    button.setClickingTogglesState (true);
    button.setTriggeredOnMouseDown (true);
    if (radioGroup != 0)
        button.setRadioGroupId (radioGroup, juce::dontSendNotification);
    button.addListener (listener);
    parent.addAndMakeVisible (button);
}

/** A selector built in place with one sub-menu per family; item id =
    family x idsPerFamily + index + 1. */
void setUpFamilyCombo (CustomComboBox& box, juce::Rectangle<int> bounds, const juce::StringArray& familyNames,
                       std::initializer_list<const juce::StringArray*> families, int idsPerFamily,
                       juce::ComboBox::Listener* listener, juce::Component& parent)
{
    const juce::Font font ("Arial", 23.0f, juce::Font::plain);
    box.setFonts (font, font);
    box.setBounds (bounds);

    auto& lf = box.getCBLookAndFeel();
    lf.setColour (juce::ComboBox::backgroundColourId, juce::Colour (0x00000000));
    lf.setColour (juce::ComboBox::outlineColourId, juce::Colour (0x00CCCCCC));
    lf.setColour (juce::ComboBox::buttonColourId, juce::Colour (0x00CCCCCC));
    lf.setColour (juce::ComboBox::arrowColourId, juce::Colour (0x00000000));
    lf.setColour (juce::PopupMenu::highlightedBackgroundColourId, juce::Colour (0xFF388AF9));
    box.setColour (juce::ComboBox::textColourId, juce::Colour (0xFFF0F0F0));
    box.setEditableText (false);
    box.setJustificationType (juce::Justification::left);

    int family = 0;
    for (auto* items : families)
    {
        juce::PopupMenu sub;
        for (int k = 0; k < items->size(); ++k)
            sub.addItem (family * idsPerFamily + k + 1, (*items)[k]);
        box.getRootMenu()->addSubMenu (familyNames[family], sub); // a missing name gives an empty title
        ++family;
    }

    box.addListener (listener);
    parent.addAndMakeVisible (box);
}
} // namespace

//==============================================================================
void MainComponent::buildCommonPanel()
{
    auto& panel = progCommonPanel;
    initBackground (panel, 119, subPanelBounds);
    addChildComponent (panel);

    const auto split = at ("splitButtons.0");
    initProgOnOffButton (splitButtons[0], split.x, split.y, panel);

    const auto point = at ("splitPointLabels.0");
    initProgDisplay (splitPointLabels[0], point.x, point.y, panel);
    makeEditable (splitPointLabels[0], 4, noteChars, true);
    const auto pointMinus = at ("splitPointMinusButton"), pointPlus = at ("splitPointPlusButton");
    initProgMinusButton (splitPointMinusButton, pointMinus.x, pointMinus.y, panel);
    initProgPlusButton (splitPointPlusButton, pointPlus.x, pointPlus.y, panel);

    const auto tempo = at ("masterTempoLabel");
    initProgDisplay (masterTempoLabel, tempo.x, tempo.y, panel);
    makeEditable (masterTempoLabel, 4, numberChars);
    const auto tempoMinus = at ("masterTempoMinusButton"), tempoPlus = at ("masterTempoPlusButton");
    initProgMinusButton (masterTempoMinusButton, tempoMinus.x, tempoMinus.y, panel);
    initProgPlusButton (masterTempoPlusButton, tempoPlus.x, tempoPlus.y, panel);

    // FS1, FS2, FC1, FC2, modulation wheel, master clock.
    const juce::StringArray* lists[6] { &PROG_FSDEST_LIST_NAME.get(), &PROG_FSDEST_LIST_NAME.get(),
                                        &PROG_FCDEST_LIST_NAME.get(), &PROG_FCDEST_LIST_NAME.get(),
                                        &PROG_FCDEST_LIST_NAME.get(), &PROG_MCLOCK_LIST_NAME.get() };
    for (int i = 0; i < 6; ++i)
    {
        const auto p = at ("commonCombos", i);
        initProgCombo (commonCombos[i], p.x, p.y, *lists[i], panel);
    }
}

//==============================================================================
void MainComponent::buildKeyRangePanel()
{
    auto& panel = progKeyRangePanel;
    initBackground (panel, 154, subPanelBounds);
    addChildComponent (panel);

    // SPLIT: built like a parameter switch, with its own faces.
    setUpImageButton (splitButtons[1], 41, 42, at ("splitButtons.1"), 0, this, panel);

    // E.Piano, A.Piano, Clavi, Sound Collection, External, Synth-8.
    static constexpr int rowImages[6] { 158, 153, 155, 161, 159, 160 };
    for (int i = 0; i < 6; ++i)
    {
        initBackground (keyRangeRows[i], rowImages[i], boundsOf (member ("keyRangeRows", i)));
        panel.addChildComponent (keyRangeRows[i]);
    }

    struct Bar { int part, row; };
    static constexpr Bar bars[8] { { 0, 0 }, { 3, 1 }, { 2, 2 }, { 1, 3 }, { 6, 3 }, { 4, 4 }, { 7, 4 }, { 5, 5 } };
    for (int i = 0; i < 8; ++i)
        initProgKeyRangeBar (keyRangeBars[i], at ("keyRangeBars", i).y, bars[i].part, keyRangeRows[bars[i].row]);

    auto display = [this] (CustomLabel& label, juce::ImageButton& minus, juce::ImageButton& plus,
                           const char* labelName, const char* minusName, const char* plusName,
                           juce::Component& parent, int maxLength, const char* characters, bool upperCase)
    {
        const auto p = at (labelName), m = at (minusName), q = at (plusName);
        initProgDisplay (label, p.x, p.y, parent);
        makeEditable (label, maxLength, characters, upperCase);
        initProgMinusButton (minus, m.x, m.y, parent);
        initProgPlusButton (plus, q.x, q.y, parent);
    };

    initBackground (keyRangeZonePanel, 156, boundsOf ("keyRangeZonePanel"));
    panel.addChildComponent (keyRangeZonePanel);
    display (zoneLowLabel, zoneLowMinusButton, zoneLowPlusButton, "zoneLowLabel", "zoneLowMinusButton",
             "zoneLowPlusButton", keyRangeZonePanel, 4, noteChars, true);
    display (zoneHighLabel, zoneHighMinusButton, zoneHighPlusButton, "zoneHighLabel", "zoneHighMinusButton",
             "zoneHighPlusButton", keyRangeZonePanel, 4, noteChars, true);

    initBackground (keyRangeSplitPanel, 157, boundsOf ("keyRangeSplitPanel"));
    panel.addChildComponent (keyRangeSplitPanel);
    display (splitPointLabels[1], keyRangeSplitPointMinusButton, keyRangeSplitPointPlusButton, "splitPointLabels.1",
             "keyRangeSplitPointMinusButton", "keyRangeSplitPointPlusButton", keyRangeSplitPanel, 4, noteChars, true);
    display (splitSectionLabel, splitSectionMinusButton, splitSectionPlusButton, "splitSectionLabel",
             "splitSectionMinusButton", "splitSectionPlusButton", keyRangeSplitPanel, 8, textChars, false);
}

//==============================================================================
namespace
{
/** The part panels share one construction routine for their common fields.
    The builders are private members of the editor, so each panel hands the
    routine the ones it needs as member pointers. */
struct PartPanelKit
{
    MainComponent& editor;
    void (MainComponent::*display) (juce::Label&, int, int, juce::Component&);
    void (MainComponent::*minus) (juce::ImageButton&, int, int, juce::Component&);
    void (MainComponent::*plus) (juce::ImageButton&, int, int, juce::Component&);
    void (MainComponent::*toggle) (juce::ImageButton&, int, int, juce::Component&);
    void (MainComponent::*combo) (CustomComboBox&, int, int, const juce::StringArray&, juce::Component&);

    void addDisplay (CustomLabel& label, const juce::String& name, juce::Component& parent, int maxLength,
                     const char* characters, bool upperCase = false) const
    {
        const auto p = at (name);
        (editor.*display) (label, p.x, p.y, parent);
        makeEditable (label, maxLength, characters, upperCase);
    }

    /** The minus and plus buttons of element i of a display family. */
    void addPair (juce::ImageButton& minusButton, juce::ImageButton& plusButton, const juce::String& family, int i,
                  juce::Component& parent, bool plusFirst = false) const
    {
        const auto m = at (member ((family + "MinusButtons").toRawUTF8(), i));
        const auto p = at (member ((family + "PlusButtons").toRawUTF8(), i));
        if (plusFirst)
            (editor.*plus) (plusButton, p.x, p.y, parent);
        (editor.*minus) (minusButton, m.x, m.y, parent);
        if (! plusFirst)
            (editor.*plus) (plusButton, p.x, p.y, parent);
    }

    void addToggle (juce::ImageButton& button, const juce::String& name, juce::Component& parent) const
    {
        const auto p = at (name);
        (editor.*toggle) (button, p.x, p.y, parent);
    }

    void addCombo (CustomComboBox& box, const juce::String& name, const juce::StringArray& items,
                   juce::Component& parent) const
    {
        const auto p = at (name);
        (editor.*combo) (box, p.x, p.y, items, parent);
    }

    /** Reverb Send, Note Shift, Detune and Velocity Sens (displays 0-3, typed
        entry N), the enable toggles (Sustain Pedal, Pitch Bend, Mod. Wheel,
        Foot Switch 1 and 2, Foot Control 1 and 2 and, where there is one,
        Alt. Keyb), then the four minus/plus pairs: the order every part
        panel is built in. */
    void addCommonFields (const juce::String& family, CustomLabel* displays, juce::ImageButton* minusButtons,
                          juce::ImageButton* plusButtons, const juce::String& enableFamily,
                          juce::ImageButton* enables, int numEnables, juce::Component& content) const
    {
        for (int i = 0; i < 4; ++i)
            addDisplay (displays[i], member ((family + "Displays").toRawUTF8(), i), content, 4, numberChars);
        for (int k = 0; k < numEnables; ++k)
            addToggle (enables[k], member ((enableFamily + "EnableButtons").toRawUTF8(), k), content);
        for (int i = 0; i < 4; ++i)
            addPair (minusButtons[i], plusButtons[i], family, i, content);
    }
};
} // namespace


//==============================================================================
void MainComponent::buildPartFrame (juce::ImageComponent& frame, int frameImage, juce::ImageComponent& content,
                                    int contentImage, int contentHeight, juce::Viewport& viewport, int part)
{
    initBackground (frame, frameImage, subPanelBounds);
    addChildComponent (frame);
    initBackground (content, contentImage, { 0, 0, 850, contentHeight });
    initProgViewport (viewport, content, frame);
    initProgModuleOnOffButton (partOnOffButtons[part], frame);
}

void MainComponent::addPartVolume (int part, juce::Component& frame)
{
    initProgSlider (partVolumeSliders[part], frame);
    initProgVolDisplay (partVolumeDisplays[part], frame);
}

//==============================================================================
void MainComponent::buildEPianoPanel()
{
    const PartPanelKit kit { *this, &MainComponent::initProgDisplay, &MainComponent::initProgMinusButton,
                             &MainComponent::initProgPlusButton, &MainComponent::initProgOnOffButton,
                             &MainComponent::initProgCombo };
    auto& frame = progEPianoPanel;
    auto& content = partContents[0];

    buildPartFrame (frame, 120, content, 121, 926, partViewports[0], 0);
    kit.addCombo (partTimbreCombos[0], "partTimbreCombos.0", PROG_EP_TIMBRE_LIST_NAME, frame);
    addPartVolume (0, frame);
    kit.addCombo (partOutputCombos[0], "partOutputCombos.0", PROG_OUTPUT_LIST_NAME, content);

    kit.addCommonFields ("ep", epDisplays, epMinusButtons, epPlusButtons, "ep", epEnableButtons, 8, content);

    kit.addToggle (epSwitchButtons[0], "epSwitchButtons.0", content); // Tremolo Switch
    kit.addDisplay (epDisplays[4], "epDisplays.4", content, 5, decimalChars); // Trem Intensity
    kit.addDisplay (epDisplays[5], "epDisplays.5", content, 8, textChars);    // Trem Speed
    kit.addDisplay (epDisplays[6], "epDisplays.6", content, 8, textChars);    // Trem Wave
    for (int i = 4; i < 7; ++i)
        kit.addPair (epMinusButtons[i], epPlusButtons[i], "ep", i, content);

    kit.addToggle (epSwitchButtons[1], "epSwitchButtons.1", content); // Trem Sync
    kit.addToggle (epSwitchButtons[2], "epSwitchButtons.2", content); // Trem Stereo
    kit.addToggle (epSwitchButtons[3], "epSwitchButtons.3", content); // Amp Switch
    kit.addCombo (epAmpModelCombo, "epAmpModelCombo", PROG_EP_AMP_MODEL_LIST_NAME, content);

    for (int i = 7; i < 10; ++i) // Amp Drive, Bass Gain, Treble Gain
        kit.addDisplay (epDisplays[i], member ("epDisplays", i), content, 5, decimalChars);
    for (int i = 7; i < 10; ++i)
        kit.addPair (epMinusButtons[i], epPlusButtons[i], "ep", i, content);
}

//==============================================================================
void MainComponent::buildAPianoAndClaviPanels()
{
    const PartPanelKit kit { *this, &MainComponent::initProgDisplay, &MainComponent::initProgMinusButton,
                             &MainComponent::initProgPlusButton, &MainComponent::initProgOnOffButton,
                             &MainComponent::initProgCombo };

    // A.PIANO
    {
        auto& frame = progAPianoPanel;
        auto& content = partContents[1];
        buildPartFrame (frame, 114, content, 115, 614, partViewports[1], 1);
        kit.addCombo (partTimbreCombos[1], "partTimbreCombos.1", PROG_AP_TIMBRE_LIST_NAME, frame);
        addPartVolume (1, frame);
        kit.addCombo (partOutputCombos[1], "partOutputCombos.1", PROG_OUTPUT_LIST_NAME, content);

        kit.addCommonFields ("ap", apDisplays, apMinusButtons, apPlusButtons, "ap", apEnableButtons, 8, content);

        for (int i = 4; i < 6; ++i) // Dynamic, Brilliance
            kit.addDisplay (apDisplays[i], member ("apDisplays", i), content, 5, decimalChars);
        for (int i = 4; i < 6; ++i)
            kit.addPair (apMinusButtons[i], apPlusButtons[i], "ap", i, content);
    }

    // CLAVI
    {
        auto& frame = progClaviPanel;
        auto& content = partContents[2];
        buildPartFrame (frame, 116, content, 117, 770, partViewports[2], 2);
        kit.addCombo (partTimbreCombos[2], "partTimbreCombos.2", PROG_CL_TIMBRE_LIST_NAME, frame);
        addPartVolume (2, frame);
        kit.addCombo (partOutputCombos[2], "partOutputCombos.2", PROG_OUTPUT_LIST_NAME, content);

        kit.addCommonFields ("cl", clDisplays, clMinusButtons, clPlusButtons, "cl", clEnableButtons, 8, content);

        for (int k = 0; k < 6; ++k) // BRILLIANT, TREBLE, MEDIUM, SOFT, C-D, A-B
            initProgBasculeButton (clRockerButtons[k], at ("clRockerButtons", k).x, content);
        kit.addToggle (clMuteButton, "clMuteButton", content);
        kit.addDisplay (clDisplays[4], "clDisplays.4", content, 4, numberChars); // Mute Value
        kit.addPair (clMinusButtons[4], clPlusButtons[4], "cl", 4, content);
    }
}

//==============================================================================
void MainComponent::buildSoundColPanel()
{
    const PartPanelKit kit { *this, &MainComponent::initProgDisplay, &MainComponent::initProgMinusButton,
                             &MainComponent::initProgPlusButton, &MainComponent::initProgOnOffButton,
                             &MainComponent::initProgCombo };
    auto& frame = progSoundColPanel;
    auto& content = partContents[3];

    buildPartFrame (frame, 168, content, 169, 692, partViewports[3], 3);

    // One sub-menu per sound family; item id = family x 128 + sound + 1.
    setUpFamilyCombo (partTimbreCombos[3], boundsOf ("partTimbreCombos.3"), PROG_SC_FAMILY_LIST_NAME,
                      { &PROG_SC_PAD_LIST_NAME.get(), &PROG_SC_STRINGS_LIST_NAME.get(), &PROG_SC_CHOIR_LIST_NAME.get(),
                        &PROG_SC_BRASS_LIST_NAME.get(), &PROG_SC_KEYS_LIST_NAME.get(), &PROG_SC_ORGAN_LIST_NAME.get(),
                        &PROG_SC_BASS_LIST_NAME.get(), &PROG_SC_OTHERS_LIST_NAME.get() },
                      128, this, frame);

    addPartVolume (3, frame);
    kit.addCombo (partOutputCombos[3], "partOutputCombos.3", PROG_OUTPUT_LIST_NAME, content);

    kit.addCommonFields ("sc", scDisplays, scMinusButtons, scPlusButtons, "sc", scEnableButtons, 8, content);

    for (int i = 4; i < 7; ++i) // Knob 1, Knob 2, Knob 3
        kit.addDisplay (scDisplays[i], member ("scDisplays", i), content, 4, numberChars);
    for (int i = 4; i < 7; ++i)
        kit.addPair (scMinusButtons[i], scPlusButtons[i], "sc", i, content);
}

//==============================================================================
void MainComponent::buildExternalPanel()
{
    const PartPanelKit kit { *this, &MainComponent::initProgDisplay, &MainComponent::initProgMinusButton,
                             &MainComponent::initProgPlusButton, &MainComponent::initProgOnOffButton,
                             &MainComponent::initProgCombo };
    auto& frame = progExternalPanel;
    auto& content = partContents[4];

    buildPartFrame (frame, 122, content, 123, 692, partViewports[4], 4);
    kit.addCombo (partTimbreCombos[4], "partTimbreCombos.4", PROG_PC_LIST_NAME, frame); // program change
    addPartVolume (4, frame);
    kit.addCombo (partOutputCombos[4], "partOutputCombos.4", PROG_PORT_LIST_NAME, content); // port

    // Channel, Note Shift, Bank MSB, Bank LSB; Sustain Pedal .. Foot Control 2 (no Alt. Keyb).
    for (int i = 0; i < 4; ++i)
        kit.addDisplay (extDisplays[i], member ("extDisplays", i), content, 4, numberChars);
    for (int k = 0; k < 7; ++k)
        kit.addToggle (extEnableButtons[k], member ("extEnableButtons", k), content);
    for (int i = 0; i < 4; ++i)
        kit.addPair (extMinusButtons[i], extPlusButtons[i], "ext", i, content);

    for (int c = 0; c < 3; ++c)
        kit.addCombo (extControllerCombos[c], member ("extControllerCombos", c), PROG_CTRL_LIST_NAME, content);
    for (int i = 4; i < 7; ++i) // Ctrl1 .. Ctrl3 Value
        kit.addDisplay (extDisplays[i], member ("extDisplays", i), content, 4, numberChars);
    for (int i = 4; i < 7; ++i)
        kit.addPair (extMinusButtons[i], extPlusButtons[i], "ext", i, content, true);
}

//==============================================================================
namespace
{
/** One engine knob: its parent, range and filmstrip. */
struct KnobSpec
{
    enum Parent { content, osc2, modEnv, lfo2 };
    Parent parent;
    int minimum, maximum;
};

// In synthKnobs order. The bipolar knobs (negative minimum) take filmstrip 55.
constexpr KnobSpec knobSpecs[33] {
    { KnobSpec::content, -24, 24 }, { KnobSpec::content, -50, 50 }, { KnobSpec::content, 0, 127 },  // OSC 1
    { KnobSpec::osc2, -24, 24 },    { KnobSpec::osc2, -50, 50 },    { KnobSpec::osc2, 0, 127 },     // OSC 2
    { KnobSpec::content, 0, 127 },                                                                 // RING MOD Level
    { KnobSpec::content, 0, 127 },  { KnobSpec::content, 0, 127 },                                 // NOISE Decay, Level
    { KnobSpec::content, 0, 127 },  { KnobSpec::content, 0, 127 },  { KnobSpec::content, 0, 127 },  // FILTER
    { KnobSpec::content, 0, 127 },  { KnobSpec::content, 0, 127 },
    { KnobSpec::content, 0, 127 },  { KnobSpec::content, 0, 127 },  { KnobSpec::content, 0, 127 },  // AMP ENV
    { KnobSpec::content, 0, 127 },  { KnobSpec::content, 0, 127 },
    { KnobSpec::modEnv, 0, 127 },   { KnobSpec::modEnv, 0, 127 },   { KnobSpec::modEnv, -64, 63 },  // MOD ENV
    { KnobSpec::modEnv, -64, 63 },  { KnobSpec::modEnv, 0, 127 },
    { KnobSpec::content, 0, 127 },  { KnobSpec::content, 0, 127 },  { KnobSpec::content, 0, 127 },  // LFO 1
    { KnobSpec::lfo2, 0, 127 },     { KnobSpec::lfo2, 0, 127 },     { KnobSpec::lfo2, 0, 127 },     // LFO 2
    { KnobSpec::content, 0, 127 },  { KnobSpec::content, 1, 12 },                                  // VOICE
    { KnobSpec::content, 0, 127 },                                                                 // ARP Tempo
};

constexpr int arpTempoKnob = 32;
constexpr int unipolarStrip = 54, bipolarStrip = 55;
} // namespace

void MainComponent::buildSynthPanel()
{
    const PartPanelKit kit { *this, &MainComponent::initProgDisplay, &MainComponent::initProgMinusButton,
                             &MainComponent::initProgPlusButton, &MainComponent::initProgOnOffButton,
                             &MainComponent::initProgCombo };
    auto& frame = progSynthPanel;
    auto& content = progSynthContent;

    // 1. Frame, content, viewport; switch, volume.
    buildPartFrame (frame, 163, content, 167, 1528, progSynthViewport, 5);
    addPartVolume (5, frame);

    // 2. Part controls: output, the four displays, the eight toggles, the pairs, the Assign selectors.
    kit.addCombo (partOutputCombos[5], "partOutputCombos.5", PROG_OUTPUT_LIST_NAME, content);
    kit.addCommonFields ("synthPart", synthPartDisplays, synthPartMinusButtons, synthPartPlusButtons, "synth",
                         synthEnableButtons, 8, content);
    for (int i = 0; i < 4; ++i)
        kit.addCombo (synthAssignCombos[i], member ("synthAssignCombos", i), PROG_S8_ASSIGN_LIST_NAME, content);

    // 3. Section selectors (OSC 1/2, AMP/MOD ENV, LFO 1/2, one radio group per pair), then the preset buttons.
    static constexpr int selectorImages[6][2] { { 29, 30 }, { 31, 32 }, { 3, 4 }, { 25, 26 }, { 11, 12 }, { 13, 14 } };
    for (int i = 0; i < 6; ++i)
        setUpImageButton (synthSelectButtons[i], selectorImages[i][0], selectorImages[i][1],
                          at ("synthSelectButtons", i), 7 + i / 2, this, content);
    setUpImageButton (synthPresetSaveButton, 37, 38, at ("synthPresetSaveButton"), 0, this, frame);
    setUpImageButton (synthPresetLoadButton, 17, 18, at ("synthPresetLoadButton"), 0, this, frame);

    // 4. and 5. The engine, section by section in content order; each overlay
    // is added after the row it covers, so it lies on top of it.
    juce::Component* parents[4] { &content, &synthOsc2Panel, &synthModEnvPanel, &synthLfo2Panel };
    const juce::Image strips[2] { Resources::getImage (unipolarStrip), Resources::getImage (bipolarStrip) };

    auto knob = [&] (int i)
    {
        auto& k = synthKnobs[i];
        const auto& spec = knobSpecs[i];
        // A vertical drag turns the knob instead of scrolling the content.
        k.setViewportIgnoreDragFlag (true);
        k.setTopLeftPosition (at ("synthKnobs", i));
        k.setKnobImage (strips[spec.minimum < 0 ? 1 : 0]);
        k.setRange (spec.minimum, spec.maximum, 1.0);
        k.addListener (this);
        parents[spec.parent]->addAndMakeVisible (k);
    };
    auto selector = [&] (int i, const juce::StringArray& items, juce::Component& parent)
    {
        const auto b = boundsOf (member ("synthCombos", i));
        initProgSynthCombo (synthCombos[i], b.getX(), b.getY(), b.getWidth(), items, parent);
    };
    auto toggle = [&] (int i, juce::Component& parent)
    {
        const auto p = at ("synthButtons", i);
        initProgSynthButton (synthButtons[i], p.x, p.y, parent);
    };
    // The overlays keep their pictures' sizes.
    auto overlay = [&] (juce::ImageComponent& panel, int image, juce::Rectangle<int> bounds)
    {
        initBackground (panel, image, bounds);
        content.addChildComponent (panel);
    };

    // OSC 1: shape, Coarse, Fine, Level, Keytrack.
    selector (0, PROG_S8_OSC_SHAPE_LIST_NAME, content);
    for (int i : { 0, 1, 2 })
        knob (i);
    toggle (0, content);

    // OSC 2 overlay: shape, Coarse, Fine, Level, Keytrack, Osc Sync.
    overlay (synthOsc2Panel, 166, { 87, 702, 534, 87 });
    selector (1, PROG_S8_OSC_SHAPE_LIST_NAME, synthOsc2Panel);
    for (int i : { 3, 4, 5 })
        knob (i);
    toggle (1, synthOsc2Panel);
    toggle (2, synthOsc2Panel);

    // RING MOD Level; NOISE Decay and Level.
    for (int i : { 6, 7, 8 })
        knob (i);

    // FILTER: type, Cutoff, Reso, Drive, Keytrack, Velocity.
    selector (2, PROG_S8_FLT_TYPE_LIST_NAME, content);
    for (int i : { 9, 10, 11, 12, 13 })
        knob (i);

    // AMP ENV: Attack, Decay, Sustain, Release, Velocity, curve.
    for (int i : { 14, 15, 16, 17, 18 })
        knob (i);
    initProgSynthADSR (ampEnvPath, content);

    // MOD ENV overlay: Attack, Decay, Filter Amt, Pitch Amt, Velocity, curve.
    overlay (synthModEnvPanel, 165, { 87, 886, 534, 87 });
    for (int i : { 19, 20, 21, 22, 23 })
        knob (i);
    initProgSynthADSR (modEnvPath, synthModEnvPanel);

    // LFO 1: shape, Rate, Delay, Amount, Sync, destination.
    selector (3, PROG_S8_LFO_SHAPE_LIST_NAME, content);
    for (int i : { 24, 25, 26 })
        knob (i);
    toggle (3, content);
    selector (4, PROG_S8_LFO_DEST_LIST_NAME, content);

    // LFO 2 overlay: shape, Rate, Delay, Amount, Sync, destination.
    overlay (synthLfo2Panel, 164, { 87, 978, 763, 87 });
    selector (5, PROG_S8_LFO_SHAPE_LIST_NAME, synthLfo2Panel);
    for (int i : { 27, 28, 29 })
        knob (i);
    toggle (4, synthLfo2Panel);
    selector (6, PROG_S8_LFO_DEST_LIST_NAME, synthLfo2Panel);

    // VOICE: mode, Port Time, PB Range.
    selector (7, PROG_S8_VOICE_MODE_LIST_NAME, content);
    for (int i : { 30, 31 })
        knob (i);

    // ARP: mode, On/Off, Tempo (shown by name, not typed), Hold, Restart, Sync.
    selector (8, PROG_S8_ARP_MODE_LIST_NAME, content);
    toggle (5, content);
    knob (arpTempoKnob);
    synthKnobs[arpTempoKnob].setValueNames (PROG_S8_ARP_TEMPO);
    synthKnobs[arpTempoKnob].setTextBoxIsEditable (false);
    for (int i : { 6, 7, 8 })
        toggle (i, content);

    // Step sequencer: 4 rows x 16 steps, row 0 the notes, rows 1-3 controllers.
    const juce::Font cellFont ("Arial", 19.0f, juce::Font::plain);
    for (int row = 0; row < 4; ++row)
    {
        const juce::StringArray& names = row == 0 ? PROG_S8_ARP_STEP_NOTE.get() : PROG_S8_ARP_STEP_CTRL.get();
        for (int step = 0; step < 16; ++step)
        {
            const int k = row * 16 + step;
            auto& cell = seqCells[k];
            cell.setBounds (boundsOf (member ("seqCells", k)));
            cell.setFont (cellFont);
            cell.setJustificationType (juce::Justification::centred);
            cell.setRange (0.0, (double) (names.size() - 1), 1.0);
            cell.setValueNames (names);
            // A vertical drag changes the value instead of scrolling the content.
            cell.setViewportIgnoreDragFlag (true);
            cell.setBorderSize (juce::BorderSize<int> (0));
            cell.setEditable (true, false, false);
            cell.setEditorBorder (juce::BorderSize<int> (7, 4, 0, 0));
            cell.setUpperCaseWhileEditing (true); // "end", "p", "h" match "END", "P", "H"
            // The label hands these to its text editor; its own colours stay the defaults.
            cell.setColour (juce::TextEditor::backgroundColourId, juce::Colour (0x00000000));
            cell.setColour (juce::TextEditor::focusedOutlineColourId, juce::Colour (0x00000000));
            cell.setColour (juce::TextEditor::textColourId, juce::Colour (0xFFF0F0F0));
            cell.setColour (juce::TextEditor::highlightedTextColourId, juce::Colour (0xFFF0F0F0));
            cell.setColour (juce::TextEditor::highlightColourId, juce::Colour (0xFF388AF9));
            cell.setColour (juce::TextEditor::shadowColourId, juce::Colour (0x00000000));
            cell.addListener (static_cast<juce::Label::Listener*> (this));
            content.addAndMakeVisible (cell);
        }
    }

    for (int r = 0; r < 3; ++r) // destinations of rows 1-3
    {
        const auto b = boundsOf (member ("seqDestCombos", r));
        initProgSynthCombo (seqDestCombos[r], b.getX(), b.getY(), b.getWidth(), PROG_S8_SEQ_DEST_LIST_NAME, content);
    }
    const auto load = at ("seqLoadButton"), save = at ("seqSaveButton");
    initCommandButton (seqLoadButton, load.x, load.y, 19, 20, content);
    initCommandButton (seqSaveButton, save.x, save.y, 39, 40, content);
}

//==============================================================================
void MainComponent::buildReverbPanel()
{
    auto& panel = progReverbPanel;
    initBackground (panel, 162, subPanelBounds);
    addChildComponent (panel);

    initProgModuleOnOffButton (reverbOnOffButton, panel);

    // One sub-menu per family; item id = family x 8 + type + 1.
    setUpFamilyCombo (reverbTypeCombo, boundsOf ("reverbTypeCombo"), PROG_REV_FAMILY_LIST_NAME,
                      { &PROG_REV_ROOM_LIST_NAME.get(), &PROG_REV_HALL_LIST_NAME.get(), &PROG_REV_STAGE_LIST_NAME.get(),
                        &PROG_REV_PLATE_LIST_NAME.get(), &PROG_REV_SPRING_LIST_NAME.get(),
                        &PROG_REV_TAPE_LIST_NAME.get() },
                      8, this, panel);

    // Time, High Damp, Dry/Wet, EQ Low Gain, EQ High Gain.
    for (int i = 0; i < 5; ++i)
    {
        const auto p = at ("reverbDisplays", i);
        initProgDisplay (reverbDisplays[i], p.x, p.y, panel);
        makeEditable (reverbDisplays[i], 5, decimalChars);
    }
    for (int i = 0; i < 5; ++i)
    {
        const auto m = at ("reverbMinusButtons", i), q = at ("reverbPlusButtons", i);
        initProgMinusButton (reverbMinusButtons[i], m.x, m.y, panel);
        initProgPlusButton (reverbPlusButtons[i], q.x, q.y, panel);
    }
}
