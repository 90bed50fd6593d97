#pragma once

#include <gtest/gtest.h>

#include "MainComponent/MainComponent.h"
#include "SimulatedInstrument.h"
#include "TestUtil.h"

#include <cstdlib>
#include <deque>
#include <functional>
#include <optional>
#include <utility>

namespace EditorTest
{
/** The requests asked on the ports open now whose answers are still to come, as the
    editor would be left to do with them were the ports to close now. */
inline std::vector<Request> awaited (PendingRequests copy) { return copy.closePorts(); }

/** Whether nothing asked on the ports open now still awaits its answer. */
inline bool nothingAwaited (const PendingRequests& requests) { return awaited (requests).empty(); }

/** Whether a request of this kind asked on the ports open now still awaits its answer. */
template <typename Kind>
bool awaits (const PendingRequests& requests)
{
    for (const auto& request : awaited (requests))
        if (request.as<Kind>() != nullptr)
            return true;
    return false;
}
} // namespace EditorTest

namespace EditorTest
{
/** Points HOME at a fresh temporary folder for the lifetime of the object, so
    that the editor's settings file lands there; restores HOME afterwards. */
class ScopedTempHome
{
public:
    ScopedTempHome()
        : folder (juce::File::createTempFile ("corvane-home"))
    {
        folder.createDirectory();

        if (const char* old = std::getenv ("HOME"))
        {
            hadHome = true;
            oldHome = old;
        }

        ::setenv ("HOME", folder.getFullPathName().toRawUTF8(), 1);
    }

    ~ScopedTempHome()
    {
        if (hadHome)
            ::setenv ("HOME", oldHome.toRawUTF8(), 1);
        else
            ::unsetenv ("HOME");

        folder.deleteRecursively();
    }

    const juce::File& getFolder() const noexcept { return folder; }

    /** Where the editor keeps its settings under this home. */
    juce::File settingsFile() const
    {
        return folder.getChildFile (".config/Corvane/Corvane.settings");
    }

    /** Writes a settings file in the framework's XML format. */
    void writeSettings (const juce::StringPairArray& values) const
    {
        juce::XmlElement root ("PROPERTIES");

        for (auto& key : values.getAllKeys())
        {
            auto* e = root.createNewChildElement ("VALUE");
            e->setAttribute ("name", key);
            e->setAttribute ("val", values[key]);
        }

        writeRaw (root.toString());
    }

    void writeRaw (const juce::String& text) const
    {
        auto file = settingsFile();
        file.getParentDirectory().createDirectory();
        file.replaceWithText (text);
    }

    /** The key/value pairs of the settings file; empty when it is missing or unreadable. */
    juce::StringPairArray readSettings() const
    {
        juce::StringPairArray result (false);

        if (auto xml = juce::parseXML (settingsFile()))
            for (auto* e : xml->getChildWithTagNameIterator ("VALUE"))
                result.set (e->getStringAttribute ("name"), e->getStringAttribute ("val"));

        return result;
    }

private:
    juce::File folder;
    juce::String oldHome;
    bool hadHome = false;

    JUCE_DECLARE_NON_COPYABLE (ScopedTempHome)
};

/** An editor on a simulated instrument, with its settings in a temporary home. */
struct EditorHarness
{
    ScopedTempHome home;
    SimulatedInstrument instrument;
    std::unique_ptr<MainComponent> editor;
    /** Where the editor finds its settings files, when not in the standard places. */
    std::optional<SettingsFile::Places> settingsPlaces;

    /** Makes the editor and lets what its start-up posts run. */
    void create()
    {
        build();
        EXPECT_TRUE (TestUtil::runPosted());
    }

    /** Makes the editor and leaves the message loop alone: what its start-up posts
        has not run yet. */
    void build()
    {
        editor = settingsPlaces.has_value()
                     ? std::make_unique<MainComponent> (instrument, FileDialogSeam::getDefault(), *settingsPlaces)
                     : std::make_unique<MainComponent> (instrument);
    }

    void destroy()
    {
        editor = nullptr;
    }
};

/** File dialogs that answer from a script and remember what they were asked. */
struct ScriptedDialogs final : FileDialogSeam
{
    std::optional<juce::File> choose (const Request& request) override
    {
        requests.push_back (request);

        // What happens while the user looks at the dialog.
        if (whileOpen != nullptr)
            std::exchange (whileOpen, nullptr)();

        if (answers.empty())
            return std::nullopt;

        auto answer = answers.front();
        answers.pop_front();
        return answer;
    }

    std::deque<std::optional<juce::File>> answers;
    std::vector<Request> requests;
    /** Runs once, inside the next dialog, before it answers. */
    std::function<void()> whileOpen;
};

/** Fails the test with a box it did not expect and closes the box with 0, as its owner
    going would: a question the test does not answer ends the test's wait for it at once
    instead of holding it until the suite's time-out. */
inline void failUnexpectedBox (const RecordingMessageBoxPresenter::Record& box, const juce::String& expected)
{
    ADD_FAILURE() << "a box the test did not expect (" << expected << "): \"" << box.title << "\" \""
                  << box.message.trim() << "\" [" << box.buttonTexts.joinIntoString (" / ") << "]";

    if (box.view != nullptr)
        box.view->dismiss (0);
}

/** Whether a box has this button; when not, the test fails and the box is closed. */
inline bool expectButton (const RecordingMessageBoxPresenter::Record& box, const juce::String& button)
{
    if (box.buttonTexts.contains (button))
        return true;

    failUnexpectedBox (box, "none with \"" + button + "\"");
    return false;
}

/** Presses this button of every box, once the box shows, as its user would; a box
    without that button fails the test at once. */
inline void answerBoxesWith (RecordingMessageBoxPresenter& boxes, const juce::String& button)
{
    boxes.onShown = [&boxes, button] (const RecordingMessageBoxPresenter::Record& box)
    {
        if (expectButton (box, button))
            juce::MessageManager::callAsync ([&boxes, button] { boxes.press (button); });
    };
}

/** Every box an editor opens while this lives is recorded instead of shown. A box that
    waits for its answer while the test answers none fails the test at once. */
struct RecordedBoxes
{
    RecordedBoxes()
    {
        MessageBoxHost::setDefaultPresenterFactory ([this]
                                                    {
                                                        auto p = std::make_unique<RecordingMessageBoxPresenter>();
                                                        p->onShown = [] (const RecordingMessageBoxPresenter::Record& box)
                                                        {
                                                            if (box.modal)
                                                                failUnexpectedBox (box, "no box answered");
                                                        };
                                                        boxes = p.get();
                                                        return p;
                                                    });
    }

    ~RecordedBoxes() { MessageBoxHost::setDefaultPresenterFactory ({}); }

    /** The presenter of the editor made last; null before one is made. */
    RecordingMessageBoxPresenter* boxes = nullptr;

    JUCE_DECLARE_NON_COPYABLE (RecordedBoxes)
};

/** Clicks a button as the mouse would (asynchronously) and lets the click run,
    with whatever it posts. */
inline void click (juce::Button& button)
{
    button.triggerClick();
    EXPECT_TRUE (TestUtil::runPosted());
}

/** Whether a pad is shown lit: the colour the editor gives the selected one. */
inline bool isLit (Pad& pad)
{
    return pad.findColour (Pad::padColourId) == juce::Colour (0xFF388AF9);
}
} // namespace EditorTest

struct EditorTestTag;

/** Defines connected() in a probe specialisation: reads as whether the editor is
    connected; assigning true makes it connected on a fresh attempt whose ports
    deliver from now on, false leaves it with no attempt. Every probe's editor
    member is named ed. */
#define CORVANE_PROBE_CONNECTED \
    struct ConnectedState \
    { \
        MainComponent& ed; \
        operator bool() const { return ed.isConnected(); } \
        ConnectedState& operator= (bool isConnected) \
        { \
            ed.connection = ConnectAttempt { ed.connection.number + 1, \
                                             isConnected ? ConnectionState::connected : ConnectionState::idle }; \
            ed.sysexInbox.setTag (ed.connection.number); \
            return *this; \
        } \
    }; \
    ConnectedState connected() { return { ed }; }

/** Defines openPortsQuietly in a probe specialisation: the ports at
    this index of the seam opened on the editor as a successful CONNECT leaves them
    (what is sent noted for the requests on their way), but without the keep-alive timer, so that only what a test does reaches the
    instrument; with connected() (above). Every probe's editor member is named ed. */
#define CORVANE_PROBE_OPEN_PORTS_QUIETLY \
    void openPortsQuietly (MidiSeam& seam, int index) \
    { \
        connected() = true; \
        ed.midiInput = seam.openInput (index, static_cast<juce::MidiInputCallback*> (&ed)); \
        ed.midiOutput = ed.notingSent (seam.openOutput (index)); \
        ed.midiInput->start(); \
        ed.midiInputIndex = index; \
        ed.midiOutputIndex = index; \
    } \
    CORVANE_PROBE_CONNECTED

/** Defines ViewMembers and members (view) in a probe specialisation: the displays,
    minus and plus buttons and the switch (or null) of each effect view, in view order. */
#define CORVANE_PROBE_EFFECT_VIEW_MEMBERS \
    struct ViewMembers \
    { \
        CustomLabel* labels; \
        juce::ImageButton* minus; \
        juce::ImageButton* plus; \
        juce::ImageButton* toggle; \
    }; \
\
    ViewMembers members (int view) \
    { \
        switch (view) \
        { \
            case 0: return { ed.efxTremoloLabels, ed.efxTremoloMinusButtons, ed.efxTremoloPlusButtons, &ed.efxTremoloSyncButton }; \
            case 1: return { ed.efxChorusLabels, ed.efxChorusMinusButtons, ed.efxChorusPlusButtons, &ed.efxChorusSyncButton }; \
            case 2: return { ed.efxFlangerLabels, ed.efxFlangerMinusButtons, ed.efxFlangerPlusButtons, &ed.efxFlangerSyncButton }; \
            case 3: return { ed.efxPhaserLabels, ed.efxPhaserMinusButtons, ed.efxPhaserPlusButtons, &ed.efxPhaserSyncButton }; \
            case 4: return { ed.efxWahLabels, ed.efxWahMinusButtons, ed.efxWahPlusButtons, &ed.efxWahSyncButton }; \
            case 5: return { ed.efxAmpLabels, ed.efxAmpMinusButtons, ed.efxAmpPlusButtons, nullptr }; \
            case 6: return { ed.efxDelayLabels, ed.efxDelayMinusButtons, ed.efxDelayPlusButtons, &ed.efxDelaySyncButton }; \
            case 7: return { ed.efxPEq3Labels, ed.efxPEq3MinusButtons, ed.efxPEq3PlusButtons, nullptr }; \
            case 8: return { ed.efxPEq5Labels, ed.efxPEq5MinusButtons, ed.efxPEq5PlusButtons, nullptr }; \
            case 9: return { ed.efxGEq5Labels, ed.efxGEq5MinusButtons, ed.efxGEq5PlusButtons, nullptr }; \
            case 10: return { ed.efxCompLabels, ed.efxCompMinusButtons, ed.efxCompPlusButtons, nullptr }; \
            default: return { ed.efxRotaryLabels, ed.efxRotaryMinusButtons, ed.efxRotaryPlusButtons, &ed.efxRotaryBrakeButton }; \
        } \
    }

/** Access to the editor's members for the tests in this folder. */
template <>
struct EditorProbe<EditorTestTag>
{
    explicit EditorProbe (MainComponent& e) : ed (e) {}

    MainComponent& ed;

#define CORVANE_PROBE(name) auto& name() { return ed.name; }
    // header and Program frame
    CORVANE_PROBE (headerImage) CORVANE_PROBE (liveButton) CORVANE_PROBE (songButton)
    CORVANE_PROBE (programButton) CORVANE_PROBE (timbreButton) CORVANE_PROBE (systemButton)
    CORVANE_PROBE (connectButton) CORVANE_PROBE (connectionImage) CORVANE_PROBE (modelLabel)
    CORVANE_PROBE (firmwareLabel) CORVANE_PROBE (progToolbar) CORVANE_PROBE (progSideBar)
    CORVANE_PROBE (progTabButtons) CORVANE_PROBE (progTabLeds) CORVANE_PROBE (progPartTabButtons)
    CORVANE_PROBE (programListCombo) CORVANE_PROBE (progStoreButton) CORVANE_PROBE (progSaveButton)
    CORVANE_PROBE (progLoadButton) CORVANE_PROBE (pedalDestLabels)
    // Program sub-panels
    CORVANE_PROBE (progCommonPanel) CORVANE_PROBE (progKeyRangePanel) CORVANE_PROBE (keyRangeRows)
    CORVANE_PROBE (keyRangeBars) CORVANE_PROBE (keyRangeZonePanel) CORVANE_PROBE (keyRangeSplitPanel)
    CORVANE_PROBE (partContents) CORVANE_PROBE (progEPianoPanel) CORVANE_PROBE (progAPianoPanel)
    CORVANE_PROBE (progClaviPanel) CORVANE_PROBE (progSoundColPanel) CORVANE_PROBE (progExternalPanel)
    CORVANE_PROBE (progSynthPanel) CORVANE_PROBE (progSynthContent) CORVANE_PROBE (progEffectsPanel)
    CORVANE_PROBE (progReverbPanel) CORVANE_PROBE (splitButtons) CORVANE_PROBE (commonCombos)
    CORVANE_PROBE (seqCells) CORVANE_PROBE (synthKnobs) CORVANE_PROBE (efxPanels)
    CORVANE_PROBE (efxPresetCombos) CORVANE_PROBE (efxSubTypeCombos) CORVANE_PROBE (sysCombos)
    CORVANE_PROBE (sysDisplays) CORVANE_PROBE (timbreModelCombos)
    // Song, List, Live, System, Timbre
    CORVANE_PROBE (songPanel) CORVANE_PROBE (listPanel) CORVANE_PROBE (songListCombo)
    CORVANE_PROBE (songListBox) CORVANE_PROBE (songPartTabButtons) CORVANE_PROBE (songPartCombos)
    CORVANE_PROBE (livePanel) CORVANE_PROBE (liveSongListFrame) CORVANE_PROBE (liveModeTabs)
    CORVANE_PROBE (mixerButton) CORVANE_PROBE (songPartPads) CORVANE_PROBE (programPads)
    CORVANE_PROBE (bankPads) CORVANE_PROBE (liveSetPads) CORVANE_PROBE (mixerPanel)
    CORVANE_PROBE (mixerBackground) CORVANE_PROBE (mixerStripImages) CORVANE_PROBE (mixerOnOffButtons)
    CORVANE_PROBE (systemPanel) CORVANE_PROBE (timbreToolbar) CORVANE_PROBE (timbreSideBar)
    CORVANE_PROBE (timbreTabButtons) CORVANE_PROBE (timbreEmptyPanel) CORVANE_PROBE (timbreRdPanel)
    CORVANE_PROBE (timbreWrPanel) CORVANE_PROBE (timbreEgPanel) CORVANE_PROBE (timbreAPianoPanel)
    CORVANE_PROBE (timbreClaviPanel) CORVANE_PROBE (timbreSoundColPanel) CORVANE_PROBE (timbreListCombos)
    CORVANE_PROBE (storeProgramDialog) CORVANE_PROBE (storeProgramNameLabel)
    CORVANE_PROBE (storeProgramLocationCombo)
    // data
    CORVANE_PROBE (midiInput) CORVANE_PROBE (midiOutput) CORVANE_PROBE (midiInputIndex)
    CORVANE_PROBE (midiOutputIndex) CORVANE_PROBE (messageBox)
    CORVANE_PROBE (pendingRequests) CORVANE_PROBE (currentPage) CORVANE_PROBE (currentLiveMode)
    CORVANE_PROBE (currentProgPanel) CORVANE_PROBE (currentTimbrePanel) CORVANE_PROBE (currentKeyRangePart)
    CORVANE_PROBE (selectedKeyRange) CORVANE_PROBE (selectedLiveSetPad) CORVANE_PROBE (currentSoundColLayer)
    CORVANE_PROBE (currentExternalZone) CORVANE_PROBE (currentEffectsSlot) CORVANE_PROBE (liveSets)
    CORVANE_PROBE (slotParams) CORVANE_PROBE (mixerOffsetX) CORVANE_PROBE (currentDirectory)
    CORVANE_PROBE (programParams) CORVANE_PROBE (programNames) CORVANE_PROBE (versionNumbers)
    CORVANE_PROBE (currentProgram)
#undef CORVANE_PROBE

    bool isTimerRunning (int id) const { return ed.isTimerRunning (id); }
    void setSlots() { ed.setSlots(); }
    int showModule (int type, int index, int extra, bool visible) { return ed.showModule (type, index, extra, visible); }
    void showLivePanel (bool show) { ed.showLivePanel (show); }
    void showStoreProgram() { ed.showStoreProgram (true); }
    void writeSettingsAndClosePorts() { ed.writeSettingsAndClosePorts(); }

    CORVANE_PROBE_OPEN_PORTS_QUIETLY

    /** Only the output, opened as CONNECT opens it. */
    void openOutput (MidiSeam& seam, int index) { ed.midiOutput = ed.notingSent (seam.openOutput (index)); }

    /** Opens the ports as a successful CONNECT leaves them, keep-alive running. */
    void openPorts (MidiSeam& seam, int index)
    {
        openPortsQuietly (seam, index);
        ed.startTimer (TIMER_KEEP_ALIVE, TIMER_KEEP_ALIVE_MS);
    }

    // Builders, for the property tables
    void initMenuButton (juce::ImageButton& b, int x) { ed.initMenuButton (b, x, 99, 101, 100); }
    void initCommandButton (juce::ImageButton& b, juce::Component& p) { ed.initCommandButton (b, 3, 4, 43, 44, p); }
    void initProgOnOffButton (juce::ImageButton& b, juce::Component& p) { ed.initProgOnOffButton (b, 3, 4, p); }
    void initProgMinusButton (juce::ImageButton& b, juce::Component& p) { ed.initProgMinusButton (b, 3, 4, p); }
    void initProgPlusButton (juce::ImageButton& b, juce::Component& p) { ed.initProgPlusButton (b, 3, 4, p); }
    void initProgModuleOnOffButton (juce::ImageButton& b, juce::Component& p) { ed.initProgModuleOnOffButton (b, p); }
    void initProgBasculeButton (juce::ImageButton& b, juce::Component& p) { ed.initProgBasculeButton (b, 27, p); }
    void initProgSynthButton (juce::ImageButton& b, juce::Component& p) { ed.initProgSynthButton (b, 3, 4, p); }
    void initTabButton (juce::ImageButton& b, juce::Component& p) { ed.initTabButton (6, b, 40, 181, 181, 182, p); }
    void initTabLedButton (juce::ImageButton& b, juce::Component& p) { ed.initTabLedButton (b, 8, p); }
    void initProgPartTabButton (juce::ImageButton& b) { ed.initProgPartTabButton (b, 841, 171, 171, 172); }
    void initListButton (juce::ImageButton& b) { ed.initListButton (b, 42, 94, 62, 61); }
    void initLiveTabButton (juce::ImageButton& b) { ed.initLiveTabButton (b, 19, 93, 93, 94); }
    void initLiveMixerButton (juce::ImageButton& b, juce::Component& p) { ed.initLiveMixerButton (b, 10, p); }

    void initProgDisplay (juce::Label& l, juce::Component& p) { ed.initProgDisplay (l, 177, 102, p); }
    void initProgVolDisplay (CustomLabel& l, juce::Component& p) { ed.initProgVolDisplay (l, p); }
    void initProgDestDisplay (juce::Label& l, juce::Component& p) { ed.initProgDestDisplay (l, 180, p); }
    void initSongLabel (CustomLabel& l) { ed.initSongLabel (l, 590, 110, true); }
    void initLiveMixerOutput (juce::Label& l, juce::Component& p) { ed.initLiveMixerOutput (l, 2, p); }
    void initLiveMixerDisplay (juce::Label& l, juce::Component& p) { ed.initLiveMixerDisplay (l, 12, p); }
    void initLiveMixerTimbre (ButtonLabel& l, juce::Component& p) { ed.initLiveMixerTimbre (l, 2, p); }
    void initSysDisplay (juce::Label& l) { ed.initSysDisplay (l, 180, 70, 140); }

    void initProgramListCombo (CustomComboBox& c, juce::Component& p) { ed.initProgramListCombo (c, 134, 14, p); }
    void initProgCombo (CustomComboBox& c, const juce::StringArray& items, juce::Component& p) { ed.initProgCombo (c, 168, 14, items, p); }
    void initProgSynthCombo (CustomComboBox& c, const juce::StringArray& items, juce::Component& p) { ed.initProgSynthCombo (c, 98, 719, 115, items, p); }
    void initProgEfxPresetCombo (CustomComboBox& c, const juce::StringArray& items) { ed.initProgEfxPresetCombo (c, items); }
    void initSongCombo (CustomComboBox& c, juce::Component& p) { ed.initSongCombo (c, 195, 24, 308, p); }
    void initSysCombo (CustomComboBox& c, const juce::StringArray& items, juce::Component& p) { ed.initSysCombo (c, 176, 182, 274, items, p); }
    void initTimbreListCombo (CustomComboBox& c, const juce::StringArray& items) { ed.initTimbreListCombo (c, items); }

    void initProgKeyRangeBar (KeyRange& k, juce::Component& p) { ed.initProgKeyRangeBar (k, 22, 6, p); }
    void initProgViewport (juce::Viewport& v, juce::Component& c, juce::Component& p) { ed.initProgViewport (v, c, p); }
    void initProgSlider (OSlider& s, juce::Component& p) { ed.initProgSlider (s, p); }
    void initLiveMixerVolume (VSlider& s, juce::Component& p) { ed.initLiveMixerVolume (s, 22, p); }
    void initProgSynthADSR (juce::DrawablePath& d, juce::Component& p) { ed.initProgSynthADSR (d, p); }
    void initSongList (CustomListBox& l, juce::Component& p) { ed.initSongList (l, 195, p); }
    void initLiveProgramPad (Pad& pad) { ed.initLiveProgramPad (pad, 108, 524, 3); }
    void initLiveBankPad (Pad& pad) { ed.initLiveBankPad (pad, 108, 24, 15); }
};

using Probe = EditorProbe<EditorTestTag>;
