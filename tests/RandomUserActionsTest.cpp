// Random sequences of user actions through the editor's own controls, against the
// simulated instrument behaving one of seven ways: answering at once, one action late,
// holding its answers and giving them at random, holding CONNECT's transfer over
// several actions, handing its answers over a message at a time with the user acting
// between a message's arrival and its handling, holding its answers while CONNECT is
// pressed off and on (what it gives while the ports are closed is lost), or sending
// CONNECT's transfer in pieces over LOAD, SAVE, the store dialogs and EDIT LIST. The
// player uses the instrument's own panel now and then, when nothing is on its way.
// After each sequence, with every answer given, the editor connected and two rounds of
// the keep-alive, nothing is awaited, every record is the instrument's byte for byte,
// the editor plays the instrument's list, song and program, and a refresh of every page
// from the records changes nothing shown; half the sequences end with CONNECT off, and
// there the pages are first checked against the records with no instrument. All along,
// after each step and each message handled, the bank pads show the bank of the program
// shown unless the user browsed to another since it became that program (a transfer's
// program, or one given up with no answer, stands only until the answer of a program
// request still on its way), each pad its program and, with no program request on its
// way, the program shown lit. A failing sequence is shrunk to its shortest and printed
// as steps.
//
// Seven more entries lead the user into the places where a long request meets the others:
// parts, rows and lists chosen while CONNECT's transfer is on its way, then CONNECT off;
// Cancel in the searching box of an instrument that never answers, then choices, and
// keep-alive periods with nothing answered; Cancel with a busy instrument holding the
// transfer, edits and choices through quiet periods while its sequencer reports, the
// transfer arriving part way and pausing, then every answer held; a reply and a transfer
// lost, and the editor connected by the next transfer alone with a dump request left on
// its way, parts set before or after that transfer comes; a program
// chosen while CONNECT searches, then edits, then its answer, and CONNECT off before the
// transfer ends; three attempts with an edit between two dump requests; and programs
// chosen on the pads, in the selector and on the instrument's own panel while the answers
// are held (ended by a program chosen with every answer given, as the instrument then
// plays the program its panel chose last). Where no instrument answers, what the editor
// holds is checked against the same user's choices
// made on an editor with no instrument at all (the same steps, no port ever opened); where
// the editor has all it asked of the program, or connects with only transfers and
// identity replies still owed, against the instrument, at that moment. The entries marked
// "awaits" below hold the editor to rules it does not keep yet: each request completes
// once, a part's program keeps the song shown when it went, what is sent after a program
// request goes over its answer until the next program request (a dump request loads no
// program), the copy an attempt's transfer connects with holds every edit the instrument
// holds, and with no keep-alive running a request nothing answers within a keep-alive
// period is done with as with no instrument. To leave them out:
//   CORVANE_RANDOM_WITHOUT=choicesWhileTheTransferComes,cancelWithNoAnswer,cancelWhileBusy,dumpRequestLeftOver,programWhileSearching,editBetweenDumpRequests
//
// The seeds are fixed (each entry has its own range) and printed with each failure; the
// last three of the first seven entries start where fresh seeds found the editor's faults.
// To run more by hand:
//   CORVANE_RANDOM_SEED=n        the first seed of every entry (default: the entry's own)
//   CORVANE_RANDOM_SEQUENCES=n   sequences per entry (default: about a minute of the suite's time)
//   CORVANE_RANDOM_STEPS=n       user actions per sequence (default 24)
//   CORVANE_RANDOM_FAILURES=n    failing sequences shrunk and printed before an entry stops (default 1)
//   CORVANE_RANDOM_SHRINK=0      failing sequences printed whole, unshrunk
//   CORVANE_RANDOM_KIND=text     shrinks to a sequence whose differences still name this text
//                                (by default: the kind of the first difference)
//   CORVANE_RANDOM_WITHOUT=a,b   the sequences reach neither a nor b (names of the switches below)
// for example
//   CORVANE_RANDOM_SEED=9000 CORVANE_RANDOM_SEQUENCES=500 xvfb-run -a ./CorvaneTests --gtest_filter='RandomUserActions*'
//
// The order of arrival is the test's: the instrument holds every answer until a step
// gives it, each message it sends is delivered on the message thread and handled with
// all it posts before the next (or a step of the user lands between the receiver's turn
// of a message and the editor's turn it posts, as MIDI arriving on its own thread lets
// a click do), a message still on its way when the ports close is lost, and the
// editor's timers are stopped after each message and step (nothing may depend on how
// long a step takes).

#include "ConnectFixture.h"

#include "Const/Records.h"
#include "MainComponent/TimbreModelMenu.h"

#include <cstdlib>
#include <functional>
#include <iostream>
#include <map>
#include <random>
#include <sstream>

using namespace ConnectSupport;

namespace
{
//==============================================================================
// What the sequences reach, each behind a switch of its own, all on. A switch off
// leaves its entry out, or its steps out of the sequences: they are drawn as with it
// on, and not taken, so that every other step of a seed stays as it was.
enum class Reach
{
    betweenArrivalAndHandling, // a message arrives, the user acts, then the editor handles it
    connectCycled,             // CONNECT off and on with answers held: answers lost, attempts' answers on their way at once
    transferInPieces,          // CONNECT's transfer handled in pieces over LOAD, SAVE, the store dialogs and EDIT LIST
    editListDropsAndStore,     // EDIT LIST's drops and its STORE, in every entry
    instrumentPanel,           // the player chooses programs, songs, lists and parts and changes parameters on the panel
    emptyProgramNameFiles,     // LOAD of "@@@.CVP", whose name gives an empty program name
    // The entries of the places where a long request meets the others (each its own entry):
    choicesWhileTheTransferComes, // parts, rows and lists chosen with the transfer held, then CONNECT off
    cancelWithNoAnswer,           // Cancel on an instrument that never answers, then choices
    cancelWhileBusy,              // Cancel with the transfer held, quiet periods, then the answers
    dumpRequestLeftOver,          // connected by the third attempt's transfer alone, a dump request left
    programWhileSearching,        // a program chosen while CONNECT searches, edits, then its answer
    editBetweenDumpRequests,      // three attempts, an edit between two dump requests
    panelProgramsWhileAnswersHeld // programs chosen on the pads and the panel while answers are held
};

struct ReachSwitch
{
    Reach what;
    const char* name;
    bool on;
};

constexpr ReachSwitch reachSwitches[] {
    { Reach::betweenArrivalAndHandling, "betweenArrivalAndHandling", true },
    { Reach::connectCycled,             "connectCycled",             true },
    { Reach::transferInPieces,          "transferInPieces",          true },
    { Reach::editListDropsAndStore,     "editListDropsAndStore",     true },
    { Reach::instrumentPanel,           "instrumentPanel",           true },
    { Reach::emptyProgramNameFiles,     "emptyProgramNameFiles",     true },
    { Reach::choicesWhileTheTransferComes, "choicesWhileTheTransferComes", true },
    { Reach::cancelWithNoAnswer,           "cancelWithNoAnswer",           true },
    { Reach::cancelWhileBusy,              "cancelWhileBusy",              true },
    { Reach::dumpRequestLeftOver,          "dumpRequestLeftOver",          true },
    { Reach::programWhileSearching,        "programWhileSearching",        true },
    { Reach::editBetweenDumpRequests,      "editBetweenDumpRequests",      true },
    { Reach::panelProgramsWhileAnswersHeld, "panelProgramsWhileAnswersHeld", true },
};

/** Whether the sequences reach this: its switch, unless CORVANE_RANDOM_WITHOUT names it. */
bool reaches (Reach what)
{
    static const auto on = []
    {
        std::map<Reach, bool> out;
        const char* without = std::getenv ("CORVANE_RANDOM_WITHOUT");
        const auto names = juce::StringArray::fromTokens (without != nullptr ? without : "", ",", "");
        for (const auto& r : reachSwitches)
            out[r.what] = r.on && ! names.contains (r.name);
        return out;
    }();
    return on.at (what);
}

std::string switchesOn()
{
    std::string out;
    for (const auto& r : reachSwitches)
        if (reaches (r.what))
            out += (out.empty() ? "" : ", ") + std::string (r.name);
    return out.empty() ? "none" : out;
}
} // namespace

struct RandomActionsTag;

template <>
struct EditorProbe<RandomActionsTag>
{
    explicit EditorProbe (MainComponent& e) : ed (e) {}
    MainComponent& ed;

#define CORVANE_PROBE(name) auto& name() { return ed.name; }
    CORVANE_PROBE (connectButton) CORVANE_PROBE (liveButton) CORVANE_PROBE (songButton)
    CORVANE_PROBE (programButton) CORVANE_PROBE (timbreButton) CORVANE_PROBE (systemButton)
    CORVANE_PROBE (liveModeTabs) CORVANE_PROBE (songPartPads) CORVANE_PROBE (bankPads)
    CORVANE_PROBE (programPads) CORVANE_PROBE (liveSetPads) CORVANE_PROBE (songListCombo)
    CORVANE_PROBE (songListBox) CORVANE_PROBE (songPartTabButtons) CORVANE_PROBE (songPartCombos)
    CORVANE_PROBE (editListButton) CORVANE_PROBE (listPanel) CORVANE_PROBE (sourceListCombo)
    CORVANE_PROBE (listCancelButton) CORVANE_PROBE (storeSongButton) CORVANE_PROBE (storeSongDialog)
    CORVANE_PROBE (storeSongListCombo) CORVANE_PROBE (storeSongLocationCombo)
    CORVANE_PROBE (storeSongNameLabel) CORVANE_PROBE (storeSongConfirmButton)
    CORVANE_PROBE (storeSongCancelButton) CORVANE_PROBE (programListCombo) CORVANE_PROBE (progTabButtons)
    CORVANE_PROBE (partVolumeSliders) CORVANE_PROBE (partVolumeDisplays) CORVANE_PROBE (epDisplays)
    CORVANE_PROBE (epPlusButtons) CORVANE_PROBE (epMinusButtons) CORVANE_PROBE (progStoreButton)
    CORVANE_PROBE (storeProgramDialog) CORVANE_PROBE (storeProgramNameLabel)
    CORVANE_PROBE (storeProgramLocationCombo) CORVANE_PROBE (storeProgramConfirmButton)
    CORVANE_PROBE (storeProgramCancelButton) CORVANE_PROBE (progLoadButton) CORVANE_PROBE (progSaveButton)
    CORVANE_PROBE (timbreRdPanel) CORVANE_PROBE (timbreWrPanel) CORVANE_PROBE (timbreEgPanel)
    CORVANE_PROBE (timbreRdPlusButtons) CORVANE_PROBE (timbreRdMinusButtons) CORVANE_PROBE (timbreWrPlusButtons)
    CORVANE_PROBE (timbreWrMinusButtons) CORVANE_PROBE (timbreEgPlusButtons) CORVANE_PROBE (timbreEgMinusButtons)
    CORVANE_PROBE (timbreStoreButton) CORVANE_PROBE (storeTimbreDialog) CORVANE_PROBE (storeTimbreConfirmButton)
    CORVANE_PROBE (storeTimbreCancelButton) CORVANE_PROBE (sysCombos) CORVANE_PROBE (sysPlusButtons)
    CORVANE_PROBE (sysMinusButtons) CORVANE_PROBE (sysStoreButton) CORVANE_PROBE (storeSystemDialog)
    CORVANE_PROBE (storeSystemOkButton) CORVANE_PROBE (storeListDialog)
    CORVANE_PROBE (currentList) CORVANE_PROBE (currentSong) CORVANE_PROBE (currentPage)
    CORVANE_PROBE (currentLiveMode) CORVANE_PROBE (currentProgPanel) CORVANE_PROBE (currentProgram)
    CORVANE_PROBE (programParams) CORVANE_PROBE (systemParams) CORVANE_PROBE (timbreParams)
    CORVANE_PROBE (songLists) CORVANE_PROBE (programNames) CORVANE_PROBE (pendingRequests)
    CORVANE_PROBE (listStoreButton) CORVANE_PROBE (storeListConfirmButton) CORVANE_PROBE (storeListCancelButton)
    CORVANE_PROBE (currentSongPart) CORVANE_PROBE (songNameLabel) CORVANE_PROBE (currentBank)
    CORVANE_PROBE (liveSets) CORVANE_PROBE (midiOutput) CORVANE_PROBE (reverbDisplays)
#undef CORVANE_PROBE
    CORVANE_PROBE_CONNECTED

    /** A row of the source box dropped on a row of the edited list, as its drag describes it. */
    void dropOnEditList (int row, int sourceRow)
    {
        static_cast<CustomListBox::Listener&> (ed).listBoxItemDropped (
            &ed.editListBox, row,
            juce::DragAndDropTarget::SourceDetails (juce::String (sourceRow), &ed.sourceListBox, { 10, 10 }));
    }

    /** The keep-alive timer's turn: the reply to its last question counted, so it asks again. */
    void keepAlive() { static_cast<juce::MultiTimer&> (ed).timerCallback (TIMER_KEEP_ALIVE); }

    /** Nothing the test does may hang on how long it takes: every timer the editor runs is
        held (set to run out an hour later than it would, which tells how long it runs), so
        that none runs out but when a step says its time has passed. A timer the editor
        stops or starts again is its own again. */
    static constexpr int heldFor = 3600000;

    void stopTimers()
    {
        auto& timers = static_cast<juce::MultiTimer&> (ed);
        for (int id = 0; id < timerIds; ++id)
            if (timers.isTimerRunning (id) && timers.getTimerInterval (id) < heldFor)
                timers.startTimer (id, heldFor + timers.getTimerInterval (id));
    }

    /** The timers held that run out within this time, shortest first. */
    std::vector<int> timersRunningOutWithin (int ms)
    {
        auto& timers = static_cast<juce::MultiTimer&> (ed);
        std::vector<std::pair<int, int>> due;
        for (int id = 0; id < timerIds; ++id)
            if (timers.isTimerRunning (id) && timers.getTimerInterval (id) >= heldFor
                && timers.getTimerInterval (id) - heldFor <= ms)
                due.emplace_back (timers.getTimerInterval (id) - heldFor, id);
        std::sort (due.begin(), due.end());
        std::vector<int> out;
        for (const auto& d : due)
            out.push_back (d.second);
        return out;
    }

    void timerRunsOut (int id) { static_cast<juce::MultiTimer&> (ed).timerCallback (id); }
    bool isTimerRunning (int id) { return static_cast<juce::MultiTimer&> (ed).isTimerRunning (id); }

    static constexpr int timerIds = 64;

    /** Every page drawn again from the records, as the end of CONNECT's transfer draws
        them, but from the editor's own list, song and program. */
    void refreshFromTheRecords()
    {
        // What the user chose to look at stays: the bank of program pads browsed, and the
        // live-set pad lit (the end of the transfer and a live-set tab light none, a program
        // refresh the first pad holding the program: which one is lit is not in the records).
        const int bank = ed.currentBank;
        const int lit = ed.selectedLiveSetPad;
        const bool mixerEnabled = ed.mixerButton.isEnabled();

        ed.initProgramNames();

        if (juce::isPositiveAndBelow (ed.currentList, NUM_SONG_LISTS))
        {
            ed.songListCombo.setSelectedItemIndex (ed.currentList, juce::dontSendNotification);
            ed.initSongListItems (&ed.songListBox, ed.songLists[ed.currentList].songs);
            MainComponent::selectSong (&ed.songListBox, ed.currentSong);
        }
        ed.setSong();
        ed.refreshSongPart();

        ed.setProgram();

        fillAPianoModelMenu (ed.timbreModelCombos[3], ed.versionNumbers[2]);
        ed.setTimbreEPianoPanel();
        ed.setTimbreAPianoPanel();
        ed.setTimbreClaviPanel();

        ed.setSystem();
        ed.setSlots();

        if (ed.currentLiveMode == LIVE_MODE_SET_1 || ed.currentLiveMode == LIVE_MODE_SET_2)
            for (int k = 0; k < LIVE_SET_PADS; ++k)
                ed.setLiveSetPad (k);

        if (ed.listPanel.isVisible())
            ed.showSourceList();

        if (bank != ed.currentBank)
            ed.selectLiveProgModeBank (bank);

        if (ed.currentLiveMode == LIVE_MODE_SET_1 || ed.currentLiveMode == LIVE_MODE_SET_2)
        {
            if (juce::isPositiveAndBelow (ed.selectedLiveSetPad, LIVE_SET_PADS))
                MainComponent::selectLiveProgramPad (&ed.liveSetPads[ed.selectedLiveSetPad], false);
            if (juce::isPositiveAndBelow (lit, LIVE_SET_PADS))
                MainComponent::selectLiveProgramPad (&ed.liveSetPads[lit], true);
            ed.selectedLiveSetPad = lit;
            ed.mixerButton.setEnabled (mixerEnabled);
        }
    }

    /** The name of each control the editor holds, for the reports. */
    std::map<const juce::Component*, std::string> controlNames()
    {
        std::map<const juce::Component*, std::string> names;
        names[&ed] = "editor";
        auto add = [&names] (const char* name, auto& member) { nameOf (names, name, member); };
#define CORVANE_NAME(member) add (#member, ed.member);
        CORVANE_NAME (headerImage) CORVANE_NAME (liveButton) CORVANE_NAME (songButton) CORVANE_NAME (programButton)
        CORVANE_NAME (timbreButton) CORVANE_NAME (systemButton) CORVANE_NAME (connectButton) CORVANE_NAME (connectionImage)
        CORVANE_NAME (modelLabel) CORVANE_NAME (firmwareLabel) CORVANE_NAME (progToolbar) CORVANE_NAME (progSideBar)
        CORVANE_NAME (progTabButtons) CORVANE_NAME (progTabLeds) CORVANE_NAME (progPartTabButtons)
        CORVANE_NAME (programListCombo) CORVANE_NAME (progStoreButton) CORVANE_NAME (progSaveButton)
        CORVANE_NAME (progLoadButton) CORVANE_NAME (progCommonPanel) CORVANE_NAME (splitButtons)
        CORVANE_NAME (splitPointLabels) CORVANE_NAME (masterTempoLabel) CORVANE_NAME (splitPointMinusButton)
        CORVANE_NAME (splitPointPlusButton) CORVANE_NAME (masterTempoMinusButton) CORVANE_NAME (masterTempoPlusButton)
        CORVANE_NAME (commonCombos) CORVANE_NAME (pedalDestLabels) CORVANE_NAME (progKeyRangePanel)
        CORVANE_NAME (keyRangeRows) CORVANE_NAME (keyRangeBars) CORVANE_NAME (keyRangeZonePanel)
        CORVANE_NAME (keyRangeSplitPanel) CORVANE_NAME (zoneLowLabel) CORVANE_NAME (zoneHighLabel)
        CORVANE_NAME (splitSectionLabel) CORVANE_NAME (zoneLowMinusButton) CORVANE_NAME (zoneLowPlusButton)
        CORVANE_NAME (zoneHighMinusButton) CORVANE_NAME (zoneHighPlusButton) CORVANE_NAME (keyRangeSplitPointMinusButton)
        CORVANE_NAME (keyRangeSplitPointPlusButton) CORVANE_NAME (splitSectionMinusButton)
        CORVANE_NAME (splitSectionPlusButton) CORVANE_NAME (partContents) CORVANE_NAME (partViewports)
        CORVANE_NAME (partOnOffButtons) CORVANE_NAME (partTimbreCombos) CORVANE_NAME (partVolumeSliders)
        CORVANE_NAME (partVolumeDisplays) CORVANE_NAME (partOutputCombos) CORVANE_NAME (progEPianoPanel)
        CORVANE_NAME (epDisplays) CORVANE_NAME (epMinusButtons) CORVANE_NAME (epPlusButtons)
        CORVANE_NAME (epEnableButtons) CORVANE_NAME (epSwitchButtons) CORVANE_NAME (epAmpModelCombo)
        CORVANE_NAME (progAPianoPanel) CORVANE_NAME (apDisplays) CORVANE_NAME (apMinusButtons)
        CORVANE_NAME (apPlusButtons) CORVANE_NAME (apEnableButtons) CORVANE_NAME (progClaviPanel)
        CORVANE_NAME (clDisplays) CORVANE_NAME (clMinusButtons) CORVANE_NAME (clPlusButtons)
        CORVANE_NAME (clEnableButtons) CORVANE_NAME (clRockerButtons) CORVANE_NAME (clMuteButton)
        CORVANE_NAME (progSoundColPanel) CORVANE_NAME (scDisplays) CORVANE_NAME (scMinusButtons)
        CORVANE_NAME (scPlusButtons) CORVANE_NAME (scEnableButtons) CORVANE_NAME (progExternalPanel)
        CORVANE_NAME (extDisplays) CORVANE_NAME (extMinusButtons) CORVANE_NAME (extPlusButtons)
        CORVANE_NAME (extEnableButtons) CORVANE_NAME (extControllerCombos) CORVANE_NAME (progSynthPanel)
        CORVANE_NAME (progSynthViewport) CORVANE_NAME (progSynthContent) CORVANE_NAME (synthOsc2Panel)
        CORVANE_NAME (synthModEnvPanel) CORVANE_NAME (synthLfo2Panel) CORVANE_NAME (synthPresetSaveButton)
        CORVANE_NAME (synthPresetLoadButton) CORVANE_NAME (synthPartDisplays) CORVANE_NAME (synthPartMinusButtons)
        CORVANE_NAME (synthPartPlusButtons) CORVANE_NAME (synthEnableButtons) CORVANE_NAME (synthAssignCombos)
        CORVANE_NAME (synthSelectButtons) CORVANE_NAME (synthKnobs) CORVANE_NAME (synthCombos)
        CORVANE_NAME (synthButtons) CORVANE_NAME (ampEnvPath) CORVANE_NAME (modEnvPath) CORVANE_NAME (seqCells)
        CORVANE_NAME (seqDestCombos) CORVANE_NAME (seqLoadButton) CORVANE_NAME (seqSaveButton)
        CORVANE_NAME (progEffectsPanel) CORVANE_NAME (efxAmpPlaceholder) CORVANE_NAME (efxPanels)
        CORVANE_NAME (progEffectsViewport) CORVANE_NAME (efxOnOffButton) CORVANE_NAME (efxTypeCombo)
        CORVANE_NAME (efxOutputCombo) CORVANE_NAME (efxConfigCombo) CORVANE_NAME (efxReverbSendLabel)
        CORVANE_NAME (efxReverbSendPlusButton) CORVANE_NAME (efxReverbSendMinusButton) CORVANE_NAME (efxPresetCombos)
        CORVANE_NAME (efxSubTypeCombos) CORVANE_NAME (efxTremoloWaveCover) CORVANE_NAME (wahControlCaption)
        CORVANE_NAME (wahSyncCover) CORVANE_NAME (efxTremoloLabels) CORVANE_NAME (efxTremoloSyncButton)
        CORVANE_NAME (efxChorusLabels) CORVANE_NAME (efxChorusSyncButton) CORVANE_NAME (efxFlangerLabels)
        CORVANE_NAME (efxFlangerSyncButton) CORVANE_NAME (efxPhaserLabels) CORVANE_NAME (efxPhaserSyncButton)
        CORVANE_NAME (efxWahLabels) CORVANE_NAME (efxWahSyncButton) CORVANE_NAME (efxAmpLabels)
        CORVANE_NAME (efxDelayLabels) CORVANE_NAME (efxDelaySyncButton) CORVANE_NAME (efxPEq3Labels)
        CORVANE_NAME (efxPEq5Labels) CORVANE_NAME (efxGEq5Labels) CORVANE_NAME (efxCompLabels)
        CORVANE_NAME (efxRotaryLabels) CORVANE_NAME (efxRotaryBrakeButton) CORVANE_NAME (progReverbPanel)
        CORVANE_NAME (reverbOnOffButton) CORVANE_NAME (reverbTypeCombo) CORVANE_NAME (reverbDisplays)
        CORVANE_NAME (storeProgramDialog) CORVANE_NAME (storeProgramNameLabel) CORVANE_NAME (storeProgramLocationCombo)
        CORVANE_NAME (storeProgramConfirmButton) CORVANE_NAME (storeProgramCancelButton) CORVANE_NAME (songPanel)
        CORVANE_NAME (songNumberLabel) CORVANE_NAME (songNameLabel) CORVANE_NAME (editListButton)
        CORVANE_NAME (storeSongButton) CORVANE_NAME (songListCombo) CORVANE_NAME (songPartTabButtons)
        CORVANE_NAME (songPartNumberLabels) CORVANE_NAME (songPartCombos) CORVANE_NAME (songListBox)
        CORVANE_NAME (storeSongDialog) CORVANE_NAME (storeSongNameLabel) CORVANE_NAME (storeSongListCombo)
        CORVANE_NAME (storeSongLocationCombo) CORVANE_NAME (storeSongConfirmButton) CORVANE_NAME (storeSongCancelButton)
        CORVANE_NAME (listPanel) CORVANE_NAME (listCancelButton) CORVANE_NAME (sourceListCombo)
        CORVANE_NAME (editListCombo) CORVANE_NAME (sourceListBox) CORVANE_NAME (editListBox)
        CORVANE_NAME (storeListDialog) CORVANE_NAME (livePanel) CORVANE_NAME (liveSongListFrame)
        CORVANE_NAME (liveModeTabs) CORVANE_NAME (mixerButton) CORVANE_NAME (songPartPads) CORVANE_NAME (programPads)
        CORVANE_NAME (bankPads) CORVANE_NAME (liveSetPads) CORVANE_NAME (mixerPanel) CORVANE_NAME (mixerBackground)
        CORVANE_NAME (mixerStripImages) CORVANE_NAME (mixerOutputLabels) CORVANE_NAME (mixerVolumeSliders)
        CORVANE_NAME (mixerValueLabels) CORVANE_NAME (mixerOnOffButtons) CORVANE_NAME (mixerTimbreLabels)
        CORVANE_NAME (systemPanel) CORVANE_NAME (sysContent) CORVANE_NAME (sysStoreButton) CORVANE_NAME (sysViewport)
        CORVANE_NAME (sysDisplays) CORVANE_NAME (sysMinusButtons) CORVANE_NAME (sysPlusButtons) CORVANE_NAME (sysCombos)
        CORVANE_NAME (storeSystemDialog) CORVANE_NAME (storeSystemMessageLabel) CORVANE_NAME (storeSystemOkButton)
        CORVANE_NAME (timbreToolbar) CORVANE_NAME (timbreSideBar) CORVANE_NAME (timbreStoreButton)
        CORVANE_NAME (storeTimbreDialog) CORVANE_NAME (storeTimbreMessageLabel) CORVANE_NAME (storeTimbreConfirmButton)
        CORVANE_NAME (storeTimbreCancelButton) CORVANE_NAME (timbreTabButtons) CORVANE_NAME (timbreEmptyPanel)
        CORVANE_NAME (timbreRdPanel) CORVANE_NAME (timbreWrPanel) CORVANE_NAME (timbreEgPanel)
        CORVANE_NAME (timbreAPianoPanel) CORVANE_NAME (timbreClaviPanel) CORVANE_NAME (timbreSoundColPanel)
        CORVANE_NAME (timbreLayerCover) CORVANE_NAME (timbreModelCombos) CORVANE_NAME (timbreRdDisplays)
        CORVANE_NAME (timbreWrDisplays) CORVANE_NAME (timbreEgDisplays) CORVANE_NAME (timbreAPianoDisplays)
        CORVANE_NAME (timbreClaviDisplays) CORVANE_NAME (timbreListCombos)
#undef CORVANE_NAME
        return names;
    }

private:
    using Names = std::map<const juce::Component*, std::string>;

    template <typename Control, size_t size>
    static void nameOf (Names& names, const char* name, Control (&controls)[size])
    {
        for (size_t i = 0; i < size; ++i)
            names[&controls[i]] = std::string (name) + "[" + std::to_string (i) + "]";
    }

    template <typename Control>
    static void nameOf (Names& names, const char* name, Control& control)
    {
        names[&control] = name;
    }
};

namespace
{
using Probe = EditorProbe<RandomActionsTag>;

//==============================================================================
// Settings read from the environment.

int environmentNumber (const char* name, int fallback)
{
    const char* text = std::getenv (name);
    if (text == nullptr || *text == 0)
        return fallback;
    return std::atoi (text);
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool sanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool sanitized = true;
#else
constexpr bool sanitized = false;
#endif
#else
constexpr bool sanitized = false;
#endif

//==============================================================================
// The message loop, run quickly: each hand runs until its marker has. A marker that
// does not come back is counted, and fails the sequence.

int loopTimeOuts = 0;

void runPostedQuickly (int hands = 4)
{
    for (int i = 0; i < hands; ++i)
    {
        auto ran = std::make_shared<bool> (false);
        juce::MessageManager::callAsync ([ran] { *ran = true; });
        const auto end = juce::Time::getMillisecondCounter() + 5000;
        while (! *ran)
        {
            if (juce::Time::getMillisecondCounter() > end)
            {
                ++loopTimeOuts;
                return;
            }
            juce::MessageManager::getInstance()->runDispatchLoopUntil (0);
        }
    }
}

void clickQuickly (juce::Button& button)
{
    button.triggerClick();
    runPostedQuickly();
}

juce::String programText (int number)
{
    const auto bank = juce::String::charToString ((juce::juce_wchar) ('A' + number / 16));
    return bank + juce::String (number % 16 + 1).paddedLeft ('0', 2);
}

juce::String songText (int song) { return "SNG" + juce::String (song + 1).paddedLeft ('0', 2); }

//==============================================================================
// The steps.

enum class Do
{
    // the header
    connect, cancelSearch, page,
    // the Live page
    liveMode, songPartPad, bankPad, programPad, liveSetPad,
    // the Song page and its dialogs
    songList, songRow, partTab, partProgram, editList, sourceList, closeEditList,
    storeSong, storeSongList, storeSongPlace, storeSongName, storeSongConfirm, storeSongCancel,
    // the Program page and its dialog
    program, progPanel, volume, typeVolume, typeDetune, stepEPiano,
    storeProgram, storeProgramName, storeProgramPlace, storeProgramConfirm, storeProgramCancel, load, save,
    // the Timbre and System pages
    timbreStep, timbreStore, timbreStoreConfirm, systemStep, systemCombo, systemStore, systemStoreOk,
    // the instrument
    answerOldest, answerAll, panelSong,
    // EDIT LIST's drops and its store
    listDrop, listStore, storeListConfirm, storeListCancel,
    // the instrument: answers on their way, and its panel
    answerArrives, arrive, panelList, panelProgram, panelPart, panelParameter, panelSystem, panelTimbre,
    // time with nothing answered, an instrument that stops or starts answering, and the checks
    // made in the course of a sequence
    keepAlivePeriods, instrumentSilent, followWithNoInstrument, checkChoicesMade, checkProgramKnown,
    checkCopyOnConnect,
    // the instrument's sequencer reports where it plays while it answers nothing
    panelSequencer
};

struct Step
{
    Do what;
    int a = 0, b = 0, c = 0;
    // The user acts between the arrival of the next message on its way and its handling:
    // after the receiver has read it, before the editor's turn it posted.
    bool midway = false;
};

const char* const pageNames[] { "LIVE", "SONG", "PROGRAM", "TIMBRE", "SYSTEM" };
const char* const liveModeNames[] { "SONG", "PROGRAM", "LIVE SET 1", "LIVE SET 2" };
const char* const panelNames[] { "COMMON", "KEY RANGE", "E.PIANO", "A.PIANO", "CLAVI",
                                 "SOUND COLLECTION", "EXTERNAL", "SYNTH-8", "EFFECTS", "REVERB" };
// "@" is no character of a program name: the third file's gives an empty name.
const char* const loadFiles[] { "Loaded", "Other", "@@@" };
constexpr int loadVolumes[] { 33, 90, 61 };
constexpr int numLoadFiles = 3;

// What the player changes on the instrument's panel: E.Piano volume, reverb send and
// detune, with their lowest and highest values; system wires with values the page shows.
struct PanelParameter { int parameter, lowest, highest; };
constexpr PanelParameter panelParameters[] { { 2, 0, 127 }, { 4, 0, 127 }, { 5, 14, 114 } };
constexpr std::pair<int, int> panelSystemWires[] { { 0, 70 }, { 1, 114 }, { 3, 90 }, { 4, 0 }, { 6, 1 }, { 8, 1 },
                                                   { 10, 1 }, { 12, 5 }, { 13, 1 }, { 20, 1 }, { 23, 1 }, { 24, 1 } };

std::string describe (const Step& s)
{
    juce::String t;
    const auto plusOrMinus = s.b != 0 ? "plus" : "minus";

    switch (s.what)
    {
        case Do::connect:        t = "press CONNECT"; break;
        case Do::cancelSearch:   t = "press Cancel on the searching box"; break;
        case Do::page:           t << "open the " << pageNames[s.a] << " page"; break;
        case Do::liveMode:       t << "choose the Live page's " << liveModeNames[s.a] << " tab"; break;
        case Do::songPartPad:    t << "press song part pad " << (s.a + 1) << " on the Live page"; break;
        case Do::bankPad:        t << "press bank pad " << (s.a + 1) << " on the Live page"; break;
        case Do::programPad:     t << "press program pad " << (s.a + 1) << " on the Live page"; break;
        case Do::liveSetPad:     t << "press live-set pad " << (s.a + 1) << " on the Live page"; break;
        case Do::songList:       t << "choose LIST " << (s.a + 1) << " in SONG LIST"; break;
        case Do::songRow:        t << "choose row " << songText (s.a) << " in the song list"; break;
        case Do::partTab:        t << "press song part tab " << (s.a + 1); break;
        case Do::partProgram:    t << "choose " << programText (s.b) << " for song part " << (s.a + 1); break;
        case Do::editList:       t = "press EDIT LIST"; break;
        case Do::sourceList:     t << "choose LIST " << (s.a + 1) << " in EDIT LIST's source"; break;
        case Do::closeEditList:  t = "press CANCEL on EDIT LIST"; break;
        case Do::storeSong:      t = "press STORE SONG"; break;
        case Do::storeSongList:  t << "choose LIST " << (s.a + 1) << " in STORE SONG's list selector"; break;
        case Do::storeSongPlace: t << "choose " << songText (s.a) << " as STORE SONG's place"; break;
        case Do::storeSongName:  t << "type the name \"Stored " << s.a << "\" in STORE SONG"; break;
        case Do::storeSongConfirm: t = "press CONFIRM in STORE SONG"; break;
        case Do::storeSongCancel:  t = "press CANCEL in STORE SONG"; break;
        case Do::program:        t << "choose " << programText (s.a) << " in the program selector"; break;
        case Do::progPanel:      t << "open the " << panelNames[s.a] << " panel"; break;
        case Do::volume:         t << "move the E.Piano volume slider to " << s.a; break;
        case Do::typeVolume:     t << "type " << s.a << " in the E.Piano volume display"; break;
        case Do::typeDetune:     t << "type " << (s.a >= 0 ? "+" : "") << s.a << " in the E.Piano detune display"; break;
        case Do::stepEPiano:     t << "press the " << plusOrMinus << " of E.Piano display " << (s.a + 1); break;
        case Do::storeProgram:   t = "press STORE on the Program page"; break;
        case Do::storeProgramName:  t << "type the name \"Kept " << s.a << "\" in STORE PROGRAM"; break;
        case Do::storeProgramPlace: t << "choose " << programText (s.a) << " as STORE PROGRAM's place"; break;
        case Do::storeProgramConfirm: t = "press CONFIRM in STORE PROGRAM"; break;
        case Do::storeProgramCancel:  t = "press CANCEL in STORE PROGRAM"; break;
        case Do::load:           t << "LOAD \"" << loadFiles[s.a] << ".CVP\" (answering Yes)"; break;
        case Do::save:           t << "SAVE to \"Saved" << s.a << ".CVP\""; break;
        case Do::timbreStep:     t << "press the " << plusOrMinus << " of timbre display " << (s.a + 1); break;
        case Do::timbreStore:    t = "press STORE on the Timbre page"; break;
        case Do::timbreStoreConfirm: t = "press CONFIRM in STORE TIMBRE"; break;
        case Do::systemStep:     t << "press the " << plusOrMinus << " of system display " << (s.a + 1); break;
        case Do::systemCombo:    t << "choose item " << (s.b + 1) << " in system selector " << (s.a + 1); break;
        case Do::systemStore:    t = "press STORE on the System page"; break;
        case Do::systemStoreOk:  t = "press OK in STORE SYSTEM"; break;
        case Do::answerOldest:   t = "the instrument gives the oldest answer it holds"; break;
        case Do::answerAll:      t = "the instrument gives every answer it holds"; break;
        case Do::panelSong:      t << "the player chooses LIST " << (s.a + 1) << " " << songText (s.b) << " on the instrument's panel"; break;
        case Do::listDrop:       t << "drop source row " << songText (s.b) << " on EDIT LIST's row " << songText (s.a); break;
        case Do::listStore:      t = "press STORE on EDIT LIST"; break;
        case Do::storeListConfirm: t = "press CONFIRM in STORE LIST"; break;
        case Do::storeListCancel:  t = "press CANCEL in STORE LIST"; break;
        case Do::answerArrives:  t = "the instrument gives the oldest answer it holds, which is on its way"; break;
        case Do::arrive:         t << "the next " << s.a << " messages on their way arrive and are handled"; break;
        case Do::panelList:      t << "the player chooses LIST " << (s.a + 1) << " on the instrument's panel"; break;
        case Do::panelProgram:   t << "the player chooses " << programText (s.a) << " on the instrument's panel"; break;
        case Do::panelPart:
            t << "the player sets song part " << (s.a + 1) << " to " << programText (s.b) << " on the instrument's panel";
            break;
        case Do::panelParameter:
            t << "the player sets E.Piano parameter " << s.a << " to " << s.b << " on the instrument's panel";
            break;
        case Do::panelSystem:
            t << "the player sets system wire " << s.a << " to " << s.b << " on the instrument's panel";
            break;
        case Do::panelTimbre:
            t << "the player sets byte " << s.b << " of timbre " << s.a << " to " << s.c << " on the instrument's panel";
            break;
        case Do::keepAlivePeriods: t = "two keep-alive periods pass with nothing answered"; break;
        case Do::panelSequencer: t = "the instrument's sequencer reports that it plays no step"; break;
        case Do::instrumentSilent:
            t = s.a != 0 ? "the instrument stops answering anything" : "the instrument answers again";
            break;
        case Do::followWithNoInstrument:
            t = "(from here the same user acts on an editor with no instrument too)";
            break;
        case Do::checkChoicesMade:
            t = "(the editor is checked against the editor with no instrument)";
            break;
        case Do::checkProgramKnown:
            t = "(with every program request answered, the program is checked against the instrument's)";
            break;
        case Do::checkCopyOnConnect:
            t = "(from here, each time the editor connects owing only transfers, its copy is checked against the instrument's)";
            break;
    }
    if (s.midway)
        t = "the next message on its way arrives, and before the editor handles it: " + t;
    return t.toStdString();
}

//==============================================================================
// The state of every control shown (visible, in a visible parent), by name.

using Snapshot = std::vector<std::pair<std::string, std::string>>;

std::string stateOf (juce::Component& c, bool& descend)
{
    std::ostringstream s;
    descend = true;

    if (auto* combo = dynamic_cast<juce::ComboBox*> (&c))
    {
        descend = false;
        s << "selected " << combo->getSelectedId() << " \"" << combo->getText() << "\"";
        for (int i = 0; i < combo->getNumItems(); ++i)
            s << " |" << combo->getItemText (i);
    }
    else if (auto* list = dynamic_cast<CustomListBox*> (&c))
    {
        descend = false;
        s << "selected row " << list->getSelectedRow();
        for (int i = 0; i < list->getNumItems(); ++i)
            if (auto* item = list->getItem (i))
                s << " |" << item->firstText << " " << item->secondText;
    }
    else if (auto* pad = dynamic_cast<Pad*> (&c))
    {
        s << "\"" << pad->getLineText (0) << "\" \"" << pad->getLineText (1) << "\" \"" << pad->getLineText (2)
          << "\" colour " << pad->findColour (Pad::padColourId).toDisplayString (true)
          << (pad->getToggleState() ? " on" : " off") << (pad->isEnabled() ? "" : " disabled");
    }
    else if (auto* button = dynamic_cast<juce::Button*> (&c))
    {
        s << (button->getToggleState() ? "on" : "off") << (button->isEnabled() ? "" : " disabled");
    }
    else if (auto* slider = dynamic_cast<juce::Slider*> (&c))
    {
        descend = false;
        s << "value " << slider->getValue();
    }
    else if (auto* label = dynamic_cast<juce::Label*> (&c))
    {
        descend = false;
        s << "\"" << label->getText() << "\"";
    }
    else if (auto* range = dynamic_cast<KeyRange*> (&c))
    {
        s << "keys " << range->getLowKey() << "-" << range->getHighKey();
    }
    return s.str();
}

Snapshot snapshotOf (Probe& p)
{
    const auto names = p.controlNames();
    Snapshot out;

    std::function<void (juce::Component&, const std::string&)> walk = [&] (juce::Component& c, const std::string& parent)
    {
        std::string name;
        if (const auto found = names.find (&c); found != names.end())
            name = found->second;
        else
            name = parent + "/" + typeid (c).name() + "#" + std::to_string (c.getParentComponent() != nullptr
                                                                                ? c.getParentComponent()->getIndexOfChildComponent (&c)
                                                                                : 0);
        // Only what is shown: a page or panel hidden is drawn again when it shows.
        if (! c.isVisible() && &c != &p.ed) // the editor is shown by its window
            return;

        bool descend = true;
        out.emplace_back (name, stateOf (c, descend));
        if (descend)
            for (auto* child : c.getChildren())
                walk (*child, name);
    };

    walk (p.ed, "editor");
    return out;
}

std::string shortened (const std::string& text, size_t length = 160)
{
    return text.size() <= length ? text : text.substr (0, length) + "...";
}

/** A state cut at its items (a menu's, a list's): the state itself first. */
std::vector<std::string> itemsOf (const std::string& state)
{
    std::vector<std::string> items;
    size_t from = 0;
    for (size_t at; (at = state.find (" |", from)) != std::string::npos; from = at + 2)
        items.push_back (state.substr (from, at - from));
    items.push_back (state.substr (from));
    return items;
}

/** The controls whose state differs, each with both states, in the order shown. */
std::vector<std::string> differencesBetween (const Snapshot& before, const Snapshot& after)
{
    std::map<std::string, std::string> afterByName (after.begin(), after.end());
    std::vector<std::string> out;

    for (const auto& [name, x] : before)
    {
        const auto found = afterByName.find (name);
        if (found == afterByName.end())
        {
            out.push_back ("refresh hides " + name + ": " + shortened (x));
            continue;
        }

        const auto y = found->second;
        afterByName.erase (found);
        if (x == y)
            continue;

        // A menu or a list: its selection, then the items that differ.
        const auto xs = itemsOf (x), ys = itemsOf (y);
        std::ostringstream d;
        d << "refresh changes " << name << ":";
        if (xs[0] != ys[0])
            d << " shown " << xs[0] << " / from the records " << ys[0] << (xs.size() > 1 ? ";" : "");
        for (size_t i = 1, shown = 0; i < std::max (xs.size(), ys.size()) && shown < 3; ++i)
        {
            const auto xi = i < xs.size() ? xs[i] : std::string ("(none)");
            const auto yi = i < ys.size() ? ys[i] : std::string ("(none)");
            if (xi != yi)
            {
                d << " item " << i << " shown \"" << xi << "\" / from the records \"" << yi << "\";";
                ++shown;
            }
        }
        out.push_back (d.str());
    }

    for (const auto& [name, y] : after)
        if (afterByName.count (name) != 0)
            out.push_back ("refresh shows " + name + ": " + shortened (y));

    return out;
}

//==============================================================================
/** What differs between the editor's records and the instrument's. */
std::vector<std::string> recordDifferences (ConnectFixture& f, Probe& p)
{
    std::vector<std::string> out;
    auto note = [&out] (const std::string& what) { out.push_back (what); };

    if (p.currentProgram() != f.sim.currentProgram)
        note ("current program: editor " + programText (p.currentProgram()).toStdString() + ", instrument "
              + programText (f.sim.currentProgram).toStdString());
    if (p.currentList() != f.sim.currentList || p.currentSong() != f.sim.currentSong)
        note ("current song: editor LIST " + std::to_string (p.currentList() + 1) + " "
              + songText (p.currentSong()).toStdString() + ", instrument LIST " + std::to_string (f.sim.currentList + 1)
              + " " + songText (f.sim.currentSong).toStdString());

    const auto program = bytesOfRecord (p.programParams());
    for (int i = 0; i < PROGRAM_PARAMS_SIZE; ++i)
        if (i != PROG_MSB_BYTE && program[(size_t) i] != f.sim.program[(size_t) i])
        {
            note ("program byte " + std::to_string (i) + ": editor " + std::to_string (program[(size_t) i])
                  + ", instrument " + std::to_string (f.sim.program[(size_t) i]));
            break;
        }

    for (int i = 0; i < SYSTEM_PARAMS_SIZE; ++i)
        if (p.systemParams().bytes()[i] != f.sim.system[(size_t) i])
        {
            note ("system byte " + std::to_string (i) + ": editor " + std::to_string (p.systemParams().bytes()[i])
                  + ", instrument " + std::to_string (f.sim.system[(size_t) i]));
            break;
        }

    // A Pedal Noise step sends the noise with its "off" value (parameter 9, byte 25), which
    // the editor does not keep: it holds what the transfer brought there, and never shows it.
    constexpr int pedalNoiseOffByte = TIMBRE_MODEL_BYTE + 9;
    const auto timbres = convertedTimbres (f.sim);
    for (int t = 0; t < NUM_TIMBRES; ++t)
        for (int i = 0; i < TIMBRE_PARAMS_SIZE; ++i)
            if (i != pedalNoiseOffByte && p.timbreParams()[t].bytes()[i] != timbres[(size_t) t].bytes()[i])
            {
                note ("timbre " + std::to_string (t) + " byte " + std::to_string (i) + ": editor "
                      + std::to_string (p.timbreParams()[t].bytes()[i]) + ", instrument "
                      + std::to_string (timbres[(size_t) t].bytes()[i]));
                break;
            }

    for (int list = 0; list < NUM_SONG_LISTS; ++list)
        for (int song = 0; song < SONGS_PER_LIST; ++song)
        {
            const auto& record = p.songLists()[list].songs[song];
            const auto held = f.sim.songRecord (list, song);
            if (TestUtil::bytesOf (Sysex::songDump (list, song, record)) == held)
                continue;

            juce::String theirs;
            for (int i = 6; i < 26 && held[(size_t) i] != 0; ++i)
                theirs += juce::String::charToString ((juce::juce_wchar) held[(size_t) i]);
            juce::String programs, theirPrograms;
            for (int k = 0; k < NUM_SONG_PARTS; ++k)
            {
                programs << " " << programText (record.getProgram (k));
                theirPrograms << " " << programText (held[(size_t) (26 + 2 * k)] * 128 + held[(size_t) (27 + 2 * k)]);
            }
            note ("song LIST " + std::to_string (list + 1) + " " + songText (song).toStdString() + ": editor \""
                  + getSongName (record).toStdString() + "\"" + programs.toStdString() + ", instrument \""
                  + theirs.toStdString() + "\"" + theirPrograms.toStdString());
        }

    for (int n = 0; n < NUM_PROGRAMS; ++n)
        if (p.programNames()[n] != f.sim.programNameHeld (n))
            note ("program name " + programText (n).toStdString() + ": editor \"" + p.programNames()[n].toStdString()
                  + "\", instrument \"" + f.sim.programNameHeld (n).toStdString() + "\"");

    // An identity request whose reply was lost while CONNECT was off stays in the queue (which
    // reply was lost cannot be told); anything else still awaited is a fault.
    for (const auto& request : EditorTest::awaited (p.pendingRequests()))
        if (request.as<Asked::Identity>() == nullptr)
        {
            note ("requests still awaited with every answer given");
            break;
        }

    return out;
}

//==============================================================================
/** What differs between two editors' records and choices: the editor's, and the one that
    had no instrument. */
std::vector<std::string> choicesDifferences (Probe p, Probe other)
{
    std::vector<std::string> out;
    auto note = [&out] (const std::string& what) { out.push_back (what); };
    auto both = [] (const juce::String& ours, const juce::String& theirs)
    { return ("editor " + ours + ", with no instrument " + theirs).toStdString(); };

    if (p.currentList() != other.currentList() || p.currentSong() != other.currentSong())
        note ("current song: " + both ("LIST " + juce::String (p.currentList() + 1) + " " + songText (p.currentSong()),
                                       "LIST " + juce::String (other.currentList() + 1) + " " + songText (other.currentSong())));
    if (p.currentSongPart() != other.currentSongPart())
        note ("current part: " + both (juce::String (p.currentSongPart() + 1), juce::String (other.currentSongPart() + 1)));
    if (p.currentProgram() != other.currentProgram())
        note ("current program: " + both (programText (p.currentProgram()), programText (other.currentProgram())));

    const auto program = bytesOfRecord (p.programParams()), theirs = bytesOfRecord (other.programParams());
    for (int i = 0; i < PROGRAM_PARAMS_SIZE; ++i)
        if (program[(size_t) i] != theirs[(size_t) i])
        {
            note ("program byte " + std::to_string (i) + ": "
                  + both (juce::String (program[(size_t) i]), juce::String (theirs[(size_t) i])));
            break;
        }

    for (int i = 0; i < SYSTEM_PARAMS_SIZE; ++i)
        if (p.systemParams().bytes()[i] != other.systemParams().bytes()[i])
        {
            note ("system byte " + std::to_string (i) + ": "
                  + both (juce::String (p.systemParams().bytes()[i]), juce::String (other.systemParams().bytes()[i])));
            break;
        }

    for (int t = 0; t < NUM_TIMBRES; ++t)
        for (int i = 0; i < TIMBRE_PARAMS_SIZE; ++i)
            if (p.timbreParams()[t].bytes()[i] != other.timbreParams()[t].bytes()[i])
            {
                note ("timbre " + std::to_string (t) + " byte " + std::to_string (i) + ": "
                      + both (juce::String (p.timbreParams()[t].bytes()[i]), juce::String (other.timbreParams()[t].bytes()[i])));
                break;
            }

    auto songOf = [] (const SONG_PARAMS_0& record)
    {
        juce::String text ("\"" + getSongName (record) + "\"");
        for (int k = 0; k < NUM_SONG_PARTS; ++k)
            text << " " << programText (record.getProgram (k));
        return text;
    };
    for (int list = 0; list < NUM_SONG_LISTS; ++list)
        for (int song = 0; song < SONGS_PER_LIST; ++song)
        {
            const auto& ours = p.songLists()[list].songs[song];
            const auto& them = other.songLists()[list].songs[song];
            if (bytesOf (Sysex::songDump (list, song, ours)) != bytesOf (Sysex::songDump (list, song, them)))
                note ("song LIST " + std::to_string (list + 1) + " " + songText (song).toStdString() + ": "
                      + both (songOf (ours), songOf (them)));
        }

    for (int n = 0; n < NUM_PROGRAMS; ++n)
        if (p.programNames()[n] != other.programNames()[n])
            note ("program name " + programText (n).toStdString() + ": " + both (p.programNames()[n], other.programNames()[n]));

    // What the selectors show of them.
    auto shown = [&note, &both] (const char* what, int ours, int theirs)
    {
        if (ours != theirs)
            note (std::string ("shown ") + what + ": " + both (juce::String (ours), juce::String (theirs)));
    };
    shown ("list", p.songListCombo().getSelectedItemIndex(), other.songListCombo().getSelectedItemIndex());
    shown ("row", p.songListBox().getSelectedRow(), other.songListBox().getSelectedRow());
    for (int k = 0; k < NUM_SONG_PARTS; ++k)
        shown ("part program", p.songPartCombos()[k].getSelectedItemIndex(), other.songPartCombos()[k].getSelectedItemIndex());
    shown ("program", p.programListCombo().getSelectedItemIndex(), other.programListCombo().getSelectedItemIndex());
    if (p.songNameLabel().getText() != other.songNameLabel().getText())
        note ("shown song name: " + both (p.songNameLabel().getText(), other.songNameLabel().getText()));

    return out;
}

//==============================================================================
/** A step whose request, while on its way, leaves the pages on what was played before. */
bool choosesWhatIsShown (Do what)
{
    return what == Do::songList || what == Do::program || what == Do::programPad || what == Do::liveSetPad;
}

/** A step that takes the song, part or bank the pages show (a part's program too: a program
    the part's selector already shows is no choice). */
bool takesWhatIsShown (Do what)
{
    return what == Do::songRow || what == Do::partTab || what == Do::songPartPad || what == Do::partProgram
           || what == Do::programPad || what == Do::liveSetPad;
}

//==============================================================================
/** One sequence played on a fresh editor and instrument. */
class Session
{
public:
    Session()
    {
        // On the screen, as in its window: the store dialogs take the keyboard focus.
        TestUtil::showOnScreen (*f.editor);
        f.sim.holdAnswers = true;
        f.sim.setManualDelivery (true);
        for (int i = 0; i < numLoadFiles; ++i)
            files[i] = programFile (f, loadVolumes[i], loadFiles[i]);

        f.boxes().onShown = [this] (const Boxes::Record& box)
        {
            if (! box.modal)
                return;

            // LOAD's question, and SAVE's over a file saved before, are the user's to answer.
            const bool replacing = box.message.contains ("already exists. Do you want to replace it?");
            const auto button = box.title == "Confirm File Load" ? juce::String ("Yes")
                                : replacing                      ? juce::String ("Replace")
                                                                 : box.buttonTexts[0];
            if (box.title != "Confirm File Load" && ! replacing)
                unexpectedBoxes.push_back ("a box showed: \"" + box.title.toStdString() + "\" \""
                                           + box.message.trim().toStdString() + "\"");
            juce::MessageManager::callAsync ([this, button] { f.boxes().press (button); });
        };
    }

    ~Session()
    {
        f.boxes().onShown = nullptr;
    }

    Probe probe() { return Probe (*f.editor); }

    //==========================================================================
    bool dialogOpen() { return dialogOpen (probe()); }

    static bool dialogOpen (Probe p)
    {
        return p.storeSongDialog().isVisible() || p.storeProgramDialog().isVisible()
               || p.storeTimbreDialog().isVisible() || p.storeSystemDialog().isVisible()
               || p.storeListDialog().isVisible();
    }

    /** Messages the instrument has given that are still on their way to the editor. */
    bool messagesOnTheirWay() { return f.sim.getQueuedCount() > 0; }

    bool searchingBoxOpen()
    {
        const auto* open = f.boxes().getOpenBox();
        return open != nullptr && ! open->modal && open->buttonTexts.contains ("Cancel");
    }

    bool nothingOnItsWay() { return f.sim.getHeldCount() == 0; }

    /** Whether the player may use the instrument's panel: nothing the instrument owes or
        has given is on its way, and the editor awaits nothing (it could not tell what the
        panel sends from an answer in flight). With the ports closed what it sends is lost. */
    bool panelCanBeUsed()
    {
        return nothingOnItsWay() && ! messagesOnTheirWay()
               && (! f.sim.isListening() || EditorTest::nothingAwaited (probe().pendingRequests()));
    }

    /** Whether the step can be taken now: a step whose control is not there does nothing. */
    bool canTake (const Step& s) { return canTakeOn (probe(), s); }

    bool canTakeOn (Probe p, const Step& s)
    {
        const int page = p.currentPage();
        const bool listOpen = p.listPanel().isVisible();

        switch (s.what)
        {
            case Do::storeSongList: case Do::storeSongPlace: case Do::storeSongName:
            case Do::storeSongConfirm: case Do::storeSongCancel:
                return p.storeSongDialog().isVisible();
            case Do::storeProgramName: case Do::storeProgramPlace:
            case Do::storeProgramConfirm: case Do::storeProgramCancel:
                return p.storeProgramDialog().isVisible();
            case Do::timbreStoreConfirm: return p.storeTimbreDialog().isVisible();
            case Do::systemStoreOk:      return p.storeSystemDialog().isVisible();
            case Do::storeListConfirm: case Do::storeListCancel: return p.storeListDialog().isVisible();
            case Do::answerOldest: case Do::answerAll: case Do::answerArrives: case Do::arrive: return true;
            // Connected, the keep-alive's own periods are the instrument's to answer.
            case Do::keepAlivePeriods: return ! p.connected();
            case Do::instrumentSilent: case Do::followWithNoInstrument:
            case Do::checkChoicesMade: case Do::checkProgramKnown: case Do::checkCopyOnConnect:
            case Do::panelSequencer:
                return true;
            // The player may choose a program while answers are held, where a sequence lets it,
            // once no transfer is to come (which the program sent would be taken for).
            case Do::panelProgram:
                return programsOnThePanelWhileAnswersHeld
                           ? ! messagesOnTheirWay() && ! EditorTest::awaits<Asked::Transfer> (p.pendingRequests())
                           : panelCanBeUsed();
            case Do::panelSong: case Do::panelList: case Do::panelPart:
            case Do::panelParameter: case Do::panelSystem: case Do::panelTimbre:
                return panelCanBeUsed();
            default: break;
        }

        // The dialogs are modal: nothing else of the window can be reached while one is open.
        if (dialogOpen (p))
            return false;

        switch (s.what)
        {
            case Do::connect: case Do::page: return true;
            case Do::cancelSearch: return searchingBoxOpen();
            case Do::liveMode:     return page == PAGE_LIVE;
            case Do::songPartPad:  return page == PAGE_LIVE && p.currentLiveMode() == LIVE_MODE_SONG;
            case Do::bankPad: case Do::programPad: return page == PAGE_LIVE && p.currentLiveMode() == LIVE_MODE_PROGRAM;
            case Do::liveSetPad:
                return page == PAGE_LIVE
                       && (p.currentLiveMode() == LIVE_MODE_SET_1 || p.currentLiveMode() == LIVE_MODE_SET_2);
            case Do::songList:
                return (page == PAGE_SONG && ! listOpen) || (page == PAGE_LIVE && p.currentLiveMode() == LIVE_MODE_SONG);
            case Do::songRow: case Do::partTab: case Do::partProgram: case Do::editList: case Do::storeSong:
                return page == PAGE_SONG && ! listOpen;
            case Do::sourceList: case Do::closeEditList: case Do::listDrop: case Do::listStore:
                return page == PAGE_SONG && listOpen;
            case Do::program: case Do::progPanel: case Do::storeProgram: case Do::load: case Do::save:
                return page == PAGE_PROGRAM;
            case Do::volume: case Do::typeVolume: case Do::typeDetune: case Do::stepEPiano:
                return page == PAGE_PROGRAM && p.currentProgPanel() == PROG_PANEL_EPIANO;
            case Do::timbreStep: case Do::timbreStore: return page == PAGE_TIMBRE;
            case Do::systemStep: case Do::systemCombo: case Do::systemStore: return page == PAGE_SYSTEM;
            default: return false;
        }
    }

    //==========================================================================
    /** Handles everything the instrument has sent, one message at a time. */
    void deliverSent()
    {
        auto p = probe();
        for (;;)
        {
            const bool wasConnected = p.connected();
            if (! deliverNext())
                break;
            if (copyCheckedOnConnect && ! wasConnected && p.connected())
                checkCopyOnConnecting();
        }
        runPostedQuickly();
        p.stopTimers();
    }

    /** The next message on its way delivered and handled, and the pads followed; false when
        none was on its way. */
    bool deliverNext()
    {
        const int transfersBefore = transfersAwaited();
        const bool listening = f.sim.isListening();
        const auto marked = markTheProgramDisplays();
        juce::MidiMessage message;
        const bool delivered = f.sim.deliverNextQueued (&message);
        runPostedQuickly();
        probe().stopTimers();
        const bool drawn = programDrawnSinceTheMark (marked);
        if (delivered && listening) // else it is lost
            followThePads (turnOfMessage (message, transfersBefore), drawn);
        return delivered;
    }

    void answerAll()
    {
        if (messagesOnTheirWay())
            deliverSent();
        while (f.sim.getHeldCount() > 0)
        {
            f.sim.answerNextHeld();
            deliverSent();
        }
    }

    static void commit (juce::Label& label, const juce::String& text)
    {
        label.setText ("~", juce::dontSendNotification);
        label.setText (text, juce::sendNotificationSync);
    }

    /** Whether the sequences reach this step: one whose switch is off is not taken. */
    static bool reached (const Step& s)
    {
        switch (s.what)
        {
            case Do::listDrop: case Do::listStore: case Do::storeListConfirm: case Do::storeListCancel:
                return reaches (Reach::editListDropsAndStore);
            case Do::load:
                return std::string (loadFiles[s.a]) != "@@@" || reaches (Reach::emptyProgramNameFiles);
            case Do::panelList: case Do::panelProgram: case Do::panelPart: case Do::panelParameter:
            case Do::panelSystem: case Do::panelTimbre:
                return reaches (Reach::instrumentPanel);
            default:
                return true;
        }
    }

    void take (const Step& s)
    {
        if (! canTake (s) || ! reached (s))
            return;

        auto p = probe();
        // The messages a step hands over itself are followed one by one.
        const bool handsOver = s.what == Do::answerAll || s.what == Do::arrive;
        const auto turn = turnOfStep (s);
        const int transfersBefore = transfersAwaited();
        const auto marked = handsOver ? juce::String() : markTheProgramDisplays();
        juce::MidiMessage arrived;
        const bool midway = s.midway && f.sim.deliverNextQueued (&arrived);
        if (midway)
            act (p, s, true); // the receiver's turn is posted: the action's lands behind it
        else
            act (p, s, false);

        // What the user did has all run; a file the dialog was not asked for is not kept for the next.
        runPostedQuickly();
        f.dialogs.answers.clear();
        p.stopTimers();

        // The message handled midway came first, then the user's step.
        if (handsOver)
            checkThePads();
        else if (midway)
            followThePadsMidway (turnOfMessage (arrived, transfersBefore), turn, programDrawnSinceTheMark (marked), s);
        else
            followThePads (turn, programDrawnSinceTheMark (marked), s.a);

        // An answer step hands everything given over; what the user does leaves what is on
        // its way there. Nothing reaches ports closed: what is on its way then is lost.
        if (s.what == Do::connect && p.connectButton().getToggleState())
            receivedAtConnect = f.sim.getReceived().size();

        if (deliversEverything (s.what) || ! f.sim.isListening())
            deliverSent();
        else
        {
            runPostedQuickly();
            p.stopTimers();
        }

        // A row, a part's tab, pad or program, a program or live-set pad taken while a list or program
        // chosen may still be on its way is one of what the pages still show, which the editor
        // with no instrument has left: the same user is no longer followed there.
        if (s.what == Do::keepAlivePeriods)
            listChosenSincePeriods = false;
        else if (listChosenSincePeriods && takesWhatIsShown (s.what))
            withNoInstrument = nullptr;
        if (choosesWhatIsShown (s.what))
            listChosenSincePeriods = true;

        if (s.what == Do::keepAlivePeriods)
            periodsPassed = true;
        else if (isTheUsersOwn (s.what) || s.what == Do::connect || s.what == Do::cancelSearch)
            periodsPassed = false;

        // The same user's own step on the editor with no instrument, where it can be taken.
        if (withNoInstrument != nullptr && isTheUsersOwn (s.what))
        {
            Probe other (*withNoInstrument);
            if (canTakeOn (other, s))
            {
                act (other, s, false);
                runPostedQuickly();
                f.dialogs.answers.clear();
                other.stopTimers();
            }
        }
    }

    /** A step the user takes on the editor's own controls, but CONNECT and the searching box. */
    static bool isTheUsersOwn (Do what)
    {
        switch (what)
        {
            case Do::connect: case Do::cancelSearch:
            case Do::answerOldest: case Do::answerAll: case Do::panelSong: case Do::answerArrives: case Do::arrive:
            case Do::panelList: case Do::panelProgram: case Do::panelPart: case Do::panelParameter:
            case Do::panelSystem: case Do::panelTimbre:
            case Do::keepAlivePeriods: case Do::instrumentSilent: case Do::followWithNoInstrument:
            case Do::checkChoicesMade: case Do::checkProgramKnown: case Do::checkCopyOnConnect:
                return false;
            default:
                return true;
        }
    }

    static bool deliversEverything (Do what)
    {
        switch (what)
        {
            case Do::answerArrives: case Do::arrive: return false;
            case Do::answerOldest: case Do::answerAll: case Do::panelSong: case Do::panelList: case Do::panelProgram:
            case Do::panelPart: case Do::panelParameter: case Do::panelSystem: case Do::panelTimbre:
            case Do::panelSequencer:
                return true;
            default:
                return false;
        }
    }

    /** The step's action. Midway, it lands between the receiver's turn of a message and the
        editor's: a click is posted at once (behind the receiver's turn, ahead of the one it
        posts), and a selection or a typed value is made in a turn posted behind the receiver's. */
    void act (Probe p, const Step& s, bool midway)
    {
        auto click = [midway] (juce::Button& button)
        {
            button.triggerClick();
            if (! midway)
                runPostedQuickly();
        };
        auto now = [midway] (std::function<void()> action)
        {
            if (midway)
                juce::MessageManager::callAsync (std::move (action));
            else
                action();
        };

        switch (s.what)
        {
            case Do::connect: click (p.connectButton()); break;
            case Do::cancelSearch: now ([this] { f.boxes().press ("Cancel"); }); break;
            case Do::page:
            {
                juce::Button* buttons[] { &p.liveButton(), &p.songButton(), &p.programButton(), &p.timbreButton(),
                                          &p.systemButton() };
                click (*buttons[s.a]);
                break;
            }
            case Do::liveMode:    click (p.liveModeTabs()[s.a]); break;
            case Do::songPartPad: click (p.songPartPads()[s.a]); break;
            case Do::bankPad:     click (p.bankPads()[s.a]); break;
            case Do::programPad:  click (p.programPads()[s.a]); break;
            case Do::liveSetPad:  click (p.liveSetPads()[s.a]); break;
            case Do::songList:    select (now, p.songListCombo(), s.a); break;
            case Do::songRow:     now ([&box = p.songListBox(), s] { box.selectRow (s.a); }); break;
            case Do::partTab:     click (p.songPartTabButtons()[s.a]); break;
            case Do::partProgram: select (now, p.songPartCombos()[s.a], s.b); break;
            case Do::editList:    click (p.editListButton()); break;
            case Do::sourceList:  select (now, p.sourceListCombo(), s.a); break;
            case Do::closeEditList: click (p.listCancelButton()); break;
            case Do::storeSong:   click (p.storeSongButton()); break;
            case Do::storeSongList:  select (now, p.storeSongListCombo(), s.a); break;
            case Do::storeSongPlace: select (now, p.storeSongLocationCombo(), s.a); break;
            case Do::storeSongName:
                now ([&label = p.storeSongNameLabel(), s]
                     { label.setText ("Stored " + juce::String (s.a), juce::sendNotificationSync); });
                break;
            case Do::storeSongConfirm: click (p.storeSongConfirmButton()); break;
            case Do::storeSongCancel:  click (p.storeSongCancelButton()); break;
            case Do::program:     select (now, p.programListCombo(), s.a); break;
            case Do::progPanel:   click (p.progTabButtons()[s.a]); break;
            case Do::volume:
                now ([&slider = p.partVolumeSliders()[0], s] { slider.setValue (s.a, juce::sendNotificationSync); });
                break;
            case Do::typeVolume:  now ([&label = p.partVolumeDisplays()[0], s] { commit (label, juce::String (s.a)); }); break;
            case Do::typeDetune:
                now ([&label = p.epDisplays()[2], s] { commit (label, (s.a >= 0 ? "+" : "") + juce::String (s.a)); });
                break;
            case Do::stepEPiano:  click (s.b != 0 ? p.epPlusButtons()[s.a] : p.epMinusButtons()[s.a]); break;
            case Do::storeProgram: click (p.progStoreButton()); break;
            case Do::storeProgramName:
                now ([&label = p.storeProgramNameLabel(), s]
                     { label.setText ("Kept " + juce::String (s.a), juce::sendNotificationSync); });
                break;
            case Do::storeProgramPlace: select (now, p.storeProgramLocationCombo(), s.a); break;
            case Do::storeProgramConfirm: click (p.storeProgramConfirmButton()); break;
            case Do::storeProgramCancel:  click (p.storeProgramCancelButton()); break;
            case Do::load:
                f.dialogs.answers.push_back (files[s.a]);
                click (p.progLoadButton());
                break;
            case Do::save:
                f.dialogs.answers.push_back (f.folder.getChildFile ("Saved" + juce::String (s.a) + ".CVP"));
                click (p.progSaveButton());
                break;
            case Do::timbreStep:
            {
                // The stepping buttons of the panel shown.
                struct Panel { juce::Component* panel; juce::ImageButton* minus; juce::ImageButton* plus; int count; };
                const Panel panels[] { { &p.timbreRdPanel(), p.timbreRdMinusButtons(), p.timbreRdPlusButtons(), 8 },
                                       { &p.timbreWrPanel(), p.timbreWrMinusButtons(), p.timbreWrPlusButtons(), 7 },
                                       { &p.timbreEgPanel(), p.timbreEgMinusButtons(), p.timbreEgPlusButtons(), 5 } };
                for (const auto& panel : panels)
                    if (panel.panel->isVisible())
                    {
                        click (s.b != 0 ? panel.plus[s.a % panel.count] : panel.minus[s.a % panel.count]);
                        break;
                    }
                break;
            }
            case Do::timbreStore:        click (p.timbreStoreButton()); break;
            case Do::timbreStoreConfirm: click (p.storeTimbreConfirmButton()); break;
            case Do::systemStep:
                click (s.b != 0 ? p.sysPlusButtons()[s.a] : p.sysMinusButtons()[s.a]);
                break;
            case Do::systemCombo:
                // A selector the page has disabled cannot be chosen from.
                now ([&combo = p.sysCombos()[s.a], s]
                     {
                         if (combo.isEnabled() && combo.getNumItems() > 0)
                             combo.setSelectedItemIndex (s.b % combo.getNumItems(), juce::sendNotificationSync);
                     });
                break;
            case Do::systemStore:   click (p.sysStoreButton()); break;
            case Do::systemStoreOk: click (p.storeSystemOkButton()); break;
            case Do::listDrop:
                now ([p, s]() mutable { p.dropOnEditList (s.a, s.b); });
                break;
            case Do::listStore:        click (p.listStoreButton()); break;
            case Do::storeListConfirm: click (p.storeListConfirmButton()); break;
            case Do::storeListCancel:  click (p.storeListCancelButton()); break;
            case Do::answerOldest:  f.sim.answerNextHeld(); break;
            case Do::answerAll:     answerAll(); break;
            case Do::answerArrives: f.sim.answerNextHeld(); break;
            case Do::arrive:
                for (int k = 0; k < s.a && deliverNext(); ++k)
                {
                }
                break;
            case Do::panelSong:      f.sim.chooseSongOnPanel (s.a, s.b); break;
            case Do::panelList:      f.sim.chooseListOnPanel (s.a); break;
            case Do::panelProgram:   f.sim.chooseProgramOnPanel (s.a); break;
            case Do::panelPart:      f.sim.setSongPartOnPanel (s.a, s.b); break;
            case Do::panelParameter: f.sim.setProgramParameterOnPanel (PART_EP, s.a, s.b); break;
            case Do::panelSystem:    f.sim.setSystemParameterOnPanel (s.a, s.b); break;
            case Do::panelTimbre:    f.sim.setTimbreOnPanel (s.a, s.b, s.c); break;
            case Do::keepAlivePeriods: keepAlivePeriodsPass(); break;
            case Do::panelSequencer:
                f.sim.deliverRaw ({ 0xF0, 0x31, 0x1C, CMD_SEQ_POSITION, 127, 127, 127, 127, 0xF7 });
                break;
            case Do::instrumentSilent: f.sim.silent = s.a != 0; break;
            case Do::followWithNoInstrument: startTheEditorWithNoInstrument(); break;
            case Do::checkChoicesMade: checkTheChoicesMade(); break;
            case Do::checkProgramKnown: checkTheProgramKnown(); break;
            case Do::checkCopyOnConnect: copyCheckedOnConnect = true; break;
        }
    }

    //==========================================================================
    // Time passing, and the checks made in the course of a sequence.

    /** Two keep-alive periods with nothing answered: each timer the editor holds that runs
        out within one runs out, in the order they would, in each (a time-out the editor
        keeps is one of its timers: the clock decides nothing here). */
    void keepAlivePeriodsPass()
    {
        auto p = probe();
        for (int period = 0; period < 2; ++period)
            for (const int id : p.timersRunningOutWithin (TIMER_KEEP_ALIVE_MS))
            {
                if (! p.isTimerRunning (id))
                    continue; // stopped by one that ran out before it
                p.timerRunsOut (id);
                runPostedQuickly();
                p.stopTimers();
            }
    }

    /** An editor of its own, on no port (its CONNECT is never pressed): every request it
        makes is done with at once, as with no instrument. */
    void startTheEditorWithNoInstrument()
    {
        // Its boxes are its own: the fixture's presenter stays the one the sequence answers.
        auto& recorded = f.recorded;
        MessageBoxHost::setDefaultPresenterFactory ([this]
                                                    {
                                                        auto presenter = std::make_unique<RecordingMessageBoxPresenter>();
                                                        presenter->onShown = [this] (const Boxes::Record& box)
                                                        {
                                                            unexpectedBoxes.push_back ("with no instrument, a box showed: \""
                                                                                       + box.title.toStdString() + "\"");
                                                        };
                                                        return presenter;
                                                    });
        withNoInstrument = std::make_unique<MainComponent> (nobody, f.dialogs);
        MessageBoxHost::setDefaultPresenterFactory ([&recorded]
                                                    {
                                                        auto presenter = std::make_unique<RecordingMessageBoxPresenter>();
                                                        recorded.boxes = presenter.get();
                                                        return presenter;
                                                    });
        runPostedQuickly();

        // The user is on the same page.
        Probe other (*withNoInstrument);
        juce::Button* buttons[] { &other.liveButton(), &other.songButton(), &other.programButton(),
                                  &other.timbreButton(), &other.systemButton() };
        clickQuickly (*buttons[probe().currentPage()]);
        other.stopTimers();
    }

    /** What the editor holds and shows of the user's choices, against the editor with no
        instrument; the editor with no instrument is done with. */
    void checkTheChoicesMade()
    {
        // Only once no instrument can answer: CONNECT off, or, with ports left open by Cancel,
        // a keep-alive period passed since the user last acted.
        auto p = probe();
        if (withNoInstrument == nullptr || p.connectButton().getToggleState() || (f.sim.isListening() && ! periodsPassed))
            return;
        Probe other (*withNoInstrument);
        for (auto& d : choicesDifferences (probe(), other))
            checks.push_back ("against the choices made with no instrument, " + d);
        withNoInstrument = nullptr;
        runPostedQuickly();
    }

    /** The instrument's answers still held: the command of each one's first message. */
    bool owesOnlyTransfersAndIdentityReplies()
    {
        if (messagesOnTheirWay())
            return false;
        for (const int command : f.sim.getHeldCommands())
            if (command != 0x02 && command != 0x13) // an identity reply, a transfer's first program name
                return false;
        return true;
    }

    /** Connected with only transfers and identity replies owed: the copy it connects with
        holds all the instrument holds (of the program, when it is the same one). */
    void checkCopyOnConnecting()
    {
        if (! owesOnlyTransfersAndIdentityReplies())
            return;
        auto p = probe();
        const bool sameProgram = p.currentProgram() == f.sim.currentProgram;
        for (auto& d : recordDifferences (f, p))
            if (d.rfind ("requests still awaited", 0) != 0 && (sameProgram || d.rfind ("program byte", 0) != 0)
                && d.rfind ("current program", 0) != 0)
                checks.push_back ("on connecting, " + d);
    }

    /** With every program request since CONNECT answered (none held), the editor holds the
        program the instrument plays, whatever else is still owed. */
    void checkTheProgramKnown()
    {
        const auto received = f.sim.getReceived();
        bool asked = false;
        for (size_t i = receivedAtConnect; i < received.size(); ++i)
            asked = asked || (received[i].getRawDataSize() > 3 && received[i].getRawData()[3] == 0x12);
        if (! asked || messagesOnTheirWay())
            return;
        for (const int command : f.sim.getHeldCommands())
            if (command == 0x11) // a program request's answer
                return;

        auto p = probe();
        for (auto& d : recordDifferences (f, p))
            if (d.rfind ("current program", 0) == 0 || d.rfind ("program byte", 0) == 0)
                checks.push_back ("with every program request answered, " + d);
    }

    //==========================================================================
    // The bank pads, followed as the user sees them: after each step and each message
    // handled, the program shown (the selector's) and the bank and pads shown.

    /** What a turn may have done to the program shown, as the bank pads' rule takes it. */
    enum class Turn
    {
        browsed,    // a bank pad pressed: its bank shows
        chosen,     // a program chosen by the user: its bank shows
        received,   // if it drew the pages from the program: its bank, if it is another program
        standingIn  // a transfer ended or requests given up with no answer: the same, unless a
                    // program request still on its way will bring the program shown after it
    };

    int transfersAwaited()
    {
        int n = 0;
        for (const auto& request : EditorTest::awaited (probe().pendingRequests()))
            n += request.as<Asked::Transfer>() != nullptr ? 1 : 0;
        return n;
    }

    // Whether a turn drew the pages from the program record: the editor then writes every
    // display of the program, the reverb's dry/wet one among them, which nothing else a
    // sequence does writes. A mark is put there before the turn, and taken away after it.
    static constexpr const char* notDrawn = "(not drawn)";

    /** The mark put: the display's text before it is returned. */
    juce::String markTheProgramDisplays()
    {
        auto& display = probe().reverbDisplays()[2];
        const auto before = display.getText();
        display.setText (notDrawn, juce::dontSendNotification);
        return before;
    }

    bool programDrawnSinceTheMark (const juce::String& textBeforeTheMark)
    {
        auto& display = probe().reverbDisplays()[2];
        if (display.getText() != notDrawn)
            return true;
        display.setText (textBeforeTheMark, juce::dontSendNotification);
        return false;
    }

    /** A message handled, by what it drew last: a transfer's end (its acknowledgement, or a
        transfer awaited that another answer passed over) stands in, a program (an answer, the
        instrument's own, a late answer) and anything else is received. */
    Turn turnOfMessage (const juce::MidiMessage& message, int transfersBefore)
    {
        if (bytesOf (message) == bytesOf (syncAck()))
            return Turn::standingIn;
        const bool aProgram = message.getRawDataSize() > 3 && message.getRawData()[3] == CMD_PROGRAM_DUMP;
        return ! aProgram && transfersAwaited() < transfersBefore ? Turn::standingIn : Turn::received;
    }

    /** What the user's step does to the program shown, decided before it is taken. */
    Turn turnOfStep (const Step& s)
    {
        auto p = probe();
        const bool liveSetShown = p.currentLiveMode() == LIVE_MODE_SET_1 || p.currentLiveMode() == LIVE_MODE_SET_2;
        switch (s.what)
        {
            case Do::bankPad: return Turn::browsed;
            case Do::programPad: return Turn::chosen;
            // The selector tells nothing when it is set to the program it shows.
            case Do::program:
                return s.a != p.programListCombo().getSelectedItemIndex() ? Turn::chosen : Turn::received;
            case Do::liveSetPad:
                return liveSetShown && juce::isPositiveAndBelow (p.liveSets()[p.currentLiveMode() - LIVE_MODE_SET_1].program[s.a], NUM_PROGRAMS)
                           ? Turn::chosen : Turn::received;
            // Stored only through an open output, then asked for.
            case Do::storeProgramConfirm:
                return p.midiOutput() != nullptr
                               && juce::isPositiveAndBelow (p.storeProgramLocationCombo().getSelectedItemIndex(), NUM_PROGRAMS)
                           ? Turn::chosen : Turn::received;
            // The requests they give up are done with no answer.
            case Do::connect: case Do::cancelSearch: case Do::keepAlivePeriods: return Turn::standingIn;
            default: return Turn::received;
        }
    }

    /** A step taken between a message's arrival and its handling: the message's turn first,
        then the step's (a choice, or LOAD drawing last, decides alone). */
    void followThePadsMidway (Turn message, Turn step, bool drawn, const Step& s)
    {
        if (step == Turn::chosen || s.what == Do::load)
            follow (step, drawn);
        else if (step == Turn::browsed)
        {
            follow (message, drawn);
            follow (step, drawn, s.a);
        }
        else
            follow (step == Turn::standingIn ? step : message, drawn);
        checkThePads();
    }

    void followThePads (Turn turn, bool drawn, int bank = 0)
    {
        follow (turn, drawn, bank);
        checkThePads();
    }

    void follow (Turn turn, bool drawn, int bank = 0)
    {
        auto p = probe();
        const int shown = p.programListCombo().getSelectedItemIndex();
        const bool another = drawn && shown != programFollowed
                             && ! (turn == Turn::standingIn && EditorTest::awaits<Asked::Program> (p.pendingRequests()));

        if (turn == Turn::browsed)
        {
            bankFollowed = bank;
            browsedSince = true;
        }
        else if (juce::isPositiveAndBelow (shown, NUM_PROGRAMS) && (turn == Turn::chosen || another))
        {
            programFollowed = shown;
            bankFollowed = shown / PROGRAMS_PER_BANK;
            browsedSince = false;
        }
    }

    /** The pads show the bank followed, each pad its program, and, once no program request
        is on its way, the current program's pad lit and no other. The first difference of a
        sequence is noted. */
    void checkThePads()
    {
        if (padsDiffered)
            return;
        auto p = probe();
        const auto bankName = [] (int bank) { return juce::String::charToString ((juce::juce_wchar) ('A' + bank)).toStdString(); };
        const int bank = p.currentBank();
        std::string found;

        if (bank != bankFollowed)
            found = "bank " + bankName (bank) + " shown, bank " + bankName (bankFollowed) + " followed";
        for (int i = 0; i < PROGRAMS_PER_BANK && found.empty(); ++i)
            if (p.programPads()[i].getLineText (1) != programText (bank * PROGRAMS_PER_BANK + i))
                found = "pad " + std::to_string (i + 1) + " of bank " + bankName (bank) + " shows "
                        + p.programPads()[i].getLineText (1).toStdString();
        // With no program request on its way, the program shown is the one the pages were drawn from.
        const int shown = p.programListCombo().getSelectedItemIndex();
        if (found.empty() && ! EditorTest::awaits<Asked::Program> (p.pendingRequests()))
            for (int i = 0; i < PROGRAMS_PER_BANK && found.empty(); ++i)
                if (EditorTest::isLit (p.programPads()[i]) != (bank * PROGRAMS_PER_BANK + i == shown))
                    found = "pad " + programText (bank * PROGRAMS_PER_BANK + i).toStdString()
                            + (EditorTest::isLit (p.programPads()[i]) ? " lit" : " not lit");

        if (found.empty())
            return;
        padsDiffered = true;
        checks.push_back ("bank pads: " + found + ", with " + programText (shown).toStdString() + " shown"
                          + (browsedSince ? " (the user browsed since it was followed)" : ""));
    }

    template <typename Now>
    static void select (Now& now, juce::ComboBox& combo, int index)
    {
        now ([&combo, index] { combo.setSelectedItemIndex (index, juce::sendNotificationSync); });
    }

    //==========================================================================
    /** Ends the sequence: the dialogs closed, every answer given, connected; then what
        differs from the instrument, and what a refresh from the records changes. */
    std::vector<std::string> finish()
    {
        auto p = probe();
        if (p.storeSongDialog().isVisible())
            clickQuickly (p.storeSongCancelButton());
        if (p.storeProgramDialog().isVisible())
            clickQuickly (p.storeProgramCancelButton());
        if (p.storeTimbreDialog().isVisible())
            clickQuickly (p.storeTimbreCancelButton());
        if (p.storeSystemDialog().isVisible())
            clickQuickly (p.storeSystemOkButton());
        if (p.storeListDialog().isVisible())
            clickQuickly (p.storeListCancelButton());

        answerAll();

        // Left with no instrument, the pages show the records the editor holds (the choices
        // the user made with none): the same check, before CONNECT brings the instrument's.
        withNoInstrument = nullptr;
        auto out = checks;
        out.insert (out.end(), unexpectedBoxes.begin(), unexpectedBoxes.end());
        if (! p.connected())
            for (auto& d : refreshDifferences())
                out.push_back ("with no instrument, " + d);

        for (int attempt = 0; attempt < 2 && ! p.connected(); ++attempt)
        {
            if (p.connectButton().getToggleState())
            {
                const auto marked = markTheProgramDisplays();
                clickQuickly (p.connectButton());
                followThePads (Turn::standingIn, programDrawnSinceTheMark (marked));
                answerAll();
            }
            const auto marked = markTheProgramDisplays();
            clickQuickly (p.connectButton());
            followThePads (Turn::standingIn, programDrawnSinceTheMark (marked));
            answerAll();
        }

        if (! p.connected())
            out.push_back ("not connected at the end");

        if (p.connected())
        {
            // Two rounds of the keep-alive, as a few seconds connected bring: their replies, in
            // their turn, show the requests asked before them answered, when an earlier reply
            // was lost while CONNECT was off.
            for (int round = 0; round < 2; ++round)
            {
                const auto marked = markTheProgramDisplays();
                p.keepAlive();
                followThePads (Turn::standingIn, programDrawnSinceTheMark (marked));
                answerAll();
            }

            for (auto& d : recordDifferences (f, p))
                out.push_back (d);
            for (auto& d : refreshDifferences())
                out.push_back (d);
        }

        if (loopTimeOuts != loopTimeOutsBefore)
            out.insert (out.begin(), "the message loop did not come back");
        return out;
    }

    /** What a refresh of every page from the records changes of what is shown. */
    std::vector<std::string> refreshDifferences()
    {
        auto p = probe();
        const auto shown = snapshotOf (p);
        p.refreshFromTheRecords();
        runPostedQuickly();
        p.stopTimers();
        return differencesBetween (shown, snapshotOf (p));
    }

    ConnectFixture f;
    juce::File files[numLoadFiles];
    std::vector<std::string> unexpectedBoxes;
    const int loopTimeOutsBefore = loopTimeOuts;

    // The checks made in the course of the sequence, and what they found.
    std::vector<std::string> checks;
    bool copyCheckedOnConnect = false;
    bool programsOnThePanelWhileAnswersHeld = false;
    bool periodsPassed = false;   // keep-alive periods passed since the user last acted
    bool listChosenSincePeriods = false;
    size_t receivedAtConnect = 0; // what the editor had sent when CONNECT last went on
    // The bank pads as the rule has them: the program shown they last followed, the bank they
    // show since (followed or browsed to), and whether they have differed from it yet.
    int programFollowed = 0, bankFollowed = 0;
    bool browsedSince = false, padsDiffered = false;
    SimulatedInstrument nobody;   // the ports of the editor with no instrument, never opened
    std::unique_ptr<MainComponent> withNoInstrument;
};

//==============================================================================
// The sequences.

enum class Behaviour
{
    atOnce,            // every answer given right after the action that asked
    oneLate,           // the oldest answer held given after each action
    heldAtRandom,      // answers held; after each action some may be given
    transferHeld,      // answers at once, but CONNECT's transfer held over several actions
    messageAtATime,    // answers given to the way and handled a few messages at a time, the user acting between
    connectCycled,     // answers held while CONNECT is pressed off and on, some given while it is off
    transferInPieces,  // CONNECT's transfer handled a piece at a time over LOAD, SAVE, the stores and EDIT LIST
    // Led into the places where a long request meets the others:
    choicesThenOff,         // the transfer held while the user chooses, then CONNECT off
    cancelledNeverAnswers,  // Cancel in the searching box of an instrument that answers nothing, then choices
    cancelledWhileBusy,     // Cancel with the transfer held, choices, quiet periods, then the answers held
    dumpRequestLeftOver,    // a reply and a transfer lost, connected by the next transfer alone
    programWhileSearching,  // a program chosen while CONNECT searches, edits, its answer, CONNECT off
    editBetweenDumpRequests, // three attempts, an edit between two dump requests
    panelProgramsWhileAnswersHeld // programs chosen on the pads, in the selector and on the panel, answers held
};

const char* behaviourName (Behaviour b)
{
    switch (b)
    {
        case Behaviour::atOnce:       return "answers at once";
        case Behaviour::oneLate:      return "answers one action late";
        case Behaviour::heldAtRandom: return "holds its answers and gives them at random";
        case Behaviour::transferHeld: return "holds CONNECT's transfer over several actions";
        case Behaviour::messageAtATime:
            return "gives its answers a few messages at a time, the user acting between a message's arrival and its handling";
        case Behaviour::connectCycled:
            return "holds its answers while CONNECT is pressed off and on, what it gives while the ports are closed lost";
        case Behaviour::transferInPieces:
            return "sends CONNECT's transfer in pieces over LOAD, SAVE, the store dialogs and EDIT LIST";
        case Behaviour::choicesThenOff:
            return "holds CONNECT's transfer while the user chooses, until CONNECT goes off";
        case Behaviour::cancelledNeverAnswers:
            return "never answers, the user pressing Cancel in the searching box and choosing on";
        case Behaviour::cancelledWhileBusy:
            return "holds the transfer past Cancel and through quiet periods, its sequencer reporting, then gives its answers";
        case Behaviour::dumpRequestLeftOver:
            return "lost a reply and a transfer while CONNECT was off, and connected the editor by the next transfer alone";
        case Behaviour::programWhileSearching:
            return "holds its answers while a program is chosen as CONNECT searches and edited, CONNECT going off";
        case Behaviour::editBetweenDumpRequests:
            return "holds its answers over three attempts, an edit made between two dump requests";
        case Behaviour::panelProgramsWhileAnswersHeld:
            return "holds its answers while programs are chosen on the pads, in the selector and on its own panel";
    }
    return "";
}

/** Draws the user's next action from what the editor shows now. */
class Generator
{
public:
    explicit Generator (unsigned seed) : rng (seed) {}

    /** The pages where LOAD, SAVE, the store dialogs and EDIT LIST are, more often (the
        Song and Program pages, where most is asked of the instrument). */
    bool towardsTheStores = false;
    /** The Song page, or the Program page, more often still; or only the Live and Program
        pages, where programs are chosen. */
    bool towardsTheSongs = false, towardsTheProgram = false, towardsThePrograms = false;
    /** Whether the user presses CONNECT and Cancel. */
    bool connects = true;
    /** Whether the user uses LOAD, SAVE and the stores (which show boxes and files). */
    bool filesAndStores = true;
    /** Once a list or a program is chosen, the steps that take the song, part or bank shown
        (a row, a part's tab, pad or program, a program or live-set pad) wait until `choicesAnswered`:
        while its request is on its way the pages show what was played before, which an
        editor with no instrument has left at once. */
    bool songStepsWaitForTheList = false;
    bool listOnItsWay = false;
    void choicesAnswered() { listOnItsWay = false; }

    int below (int n) { return n <= 1 ? 0 : (int) (rng() % (unsigned) n); }
    bool chance (int percent) { return below (100) < percent; }

    Step userStep (Session& s)
    {
        auto p = s.probe();

        if (p.storeSongDialog().isVisible())
        {
            switch (below (6))
            {
                case 0: return { Do::storeSongList, below (NUM_SONG_LISTS) };
                case 1: return { Do::storeSongPlace, below (SONGS_PER_LIST) };
                case 2: return { Do::storeSongName, below (100) };
                case 3: return { Do::storeSongCancel };
                default: return { Do::storeSongConfirm };
            }
        }
        if (p.storeProgramDialog().isVisible())
        {
            switch (below (5))
            {
                case 0: return { Do::storeProgramName, below (100) };
                case 1: return { Do::storeProgramPlace, below (NUM_PROGRAMS) };
                case 2: return { Do::storeProgramCancel };
                default: return { Do::storeProgramConfirm };
            }
        }
        if (p.storeTimbreDialog().isVisible())
            return { Do::timbreStoreConfirm };
        if (p.storeSystemDialog().isVisible())
            return { Do::systemStoreOk };
        if (p.storeListDialog().isVisible())
            return { chance (70) ? Do::storeListConfirm : Do::storeListCancel };

        if (connects && ! p.connectButton().getToggleState() && chance (40))
            return { Do::connect };
        if (connects && s.searchingBoxOpen() && chance (5))
            return { Do::cancelSearch };
        if (connects && chance (4))
            return { Do::connect };
        if (chance (18))
            return { Do::page, page() };

        for (int tries = 0; tries < 20; ++tries)
        {
            const auto step = pageStep (p);
            if (songStepsWaitForTheList && listOnItsWay && takesWhatIsShown (step.what))
                continue;
            if (s.canTake (step))
            {
                if (songStepsWaitForTheList && choosesWhatIsShown (step.what))
                    listOnItsWay = true;
                return step;
            }
        }
        return { Do::page, page() };
    }

    /** A page to open: the Song and Program pages, where most is asked of the instrument, more often. */
    int page()
    {
        const int pick = below (100);
        if (towardsThePrograms)
            return pick < 55 ? PAGE_LIVE : PAGE_PROGRAM;
        if (towardsTheSongs)
            return pick < 15 ? PAGE_LIVE : pick < 80 ? PAGE_SONG : pick < 95 ? PAGE_PROGRAM : PAGE_SYSTEM;
        if (towardsTheProgram)
            return pick < 10 ? PAGE_LIVE : pick < 25 ? PAGE_SONG : pick < 95 ? PAGE_PROGRAM : PAGE_TIMBRE;
        if (towardsTheStores)
            return pick < 5 ? PAGE_LIVE : pick < 45 ? PAGE_SONG : pick < 80 ? PAGE_PROGRAM : pick < 90 ? PAGE_TIMBRE : PAGE_SYSTEM;
        return pick < 20 ? PAGE_LIVE : pick < 50 ? PAGE_SONG : pick < 75 ? PAGE_PROGRAM : pick < 87 ? PAGE_TIMBRE : PAGE_SYSTEM;
    }

    /** What the player does on the instrument's panel. */
    Step panelStep()
    {
        switch (below (8))
        {
            case 0: return { Do::panelSong, below (NUM_SONG_LISTS), below (SONGS_PER_LIST) };
            case 1: return { Do::panelList, below (NUM_SONG_LISTS) };
            case 2: return { Do::panelProgram, below (NUM_PROGRAMS) };
            case 3: return { Do::panelPart, below (NUM_SONG_PARTS), below (NUM_PROGRAMS) };
            case 4: case 5:
            {
                const auto& p = panelParameters[below ((int) std::size (panelParameters))];
                return { Do::panelParameter, p.parameter, p.lowest + below (p.highest - p.lowest + 1) };
            }
            case 6:
            {
                const auto& w = panelSystemWires[below ((int) std::size (panelSystemWires))];
                return { Do::panelSystem, w.first, w.second };
            }
            default: return { Do::panelTimbre, below (NUM_TIMBRES), TIMBRE_MODEL_BYTE + 1 + below (6), below (128) };
        }
    }

    Step pageStep (Probe& p)
    {
        switch (p.currentPage())
        {
            case PAGE_LIVE:
                switch (below (6))
                {
                    case 0: return { Do::liveMode, below (4) };
                    case 1: return { Do::songPartPad, below (NUM_SONG_PARTS) };
                    case 2: return { Do::bankPad, below (16) };
                    case 3: return { Do::programPad, below (16) };
                    case 4: return { Do::liveSetPad, below (LIVE_SET_PADS) };
                    default: return { Do::songList, below (NUM_SONG_LISTS) };
                }
            case PAGE_SONG:
                switch (below (12))
                {
                    case 0: return { Do::songList, below (NUM_SONG_LISTS) };
                    case 1: case 2: return { Do::songRow, below (SONGS_PER_LIST) };
                    case 3: return { Do::partTab, below (NUM_SONG_PARTS) };
                    case 4: return { Do::partProgram, below (NUM_SONG_PARTS), below (NUM_PROGRAMS) };
                    case 5: return { Do::editList };
                    case 6: return { Do::sourceList, below (NUM_SONG_LISTS) };
                    case 7: return { Do::closeEditList };
                    case 10: return { Do::listDrop, below (SONGS_PER_LIST), below (SONGS_PER_LIST) };
                    case 11: return filesAndStores ? Step { Do::listStore } : Step { Do::songRow, below (SONGS_PER_LIST) };
                    default:
                        return filesAndStores ? Step { Do::storeSong }
                                              : Step { Do::partProgram, below (NUM_SONG_PARTS), below (NUM_PROGRAMS) };
                }
            case PAGE_PROGRAM:
                switch (below (12))
                {
                    case 0: case 1: return { Do::program, below (NUM_PROGRAMS) };
                    case 2: return { Do::progPanel, chance (60) ? PROG_PANEL_EPIANO : below (10) };
                    case 3: return { Do::volume, below (128) };
                    case 4: return { Do::typeVolume, below (128) };
                    case 5: return { Do::typeDetune, below (101) - 50 };
                    case 6: return { Do::stepEPiano, below (10), below (2) };
                    case 7: case 8:
                        return filesAndStores ? Step { Do::storeProgram } : Step { Do::program, below (NUM_PROGRAMS) };
                    case 9: case 10:
                        return filesAndStores ? Step { Do::load, below (numLoadFiles) } : Step { Do::volume, below (128) };
                    default:
                        return filesAndStores ? Step { Do::save, below (1000) } : Step { Do::typeVolume, below (128) };
                }
            case PAGE_TIMBRE:
                return below (3) == 0 ? Step { Do::timbreStore } : Step { Do::timbreStep, below (8), below (2) };
            case PAGE_SYSTEM:
                switch (below (4))
                {
                    case 0: return { Do::systemStep, below (8), below (2) };
                    case 1: return { Do::systemCombo, below (19), below (8) };
                    default: return { Do::systemStore };
                }
            default:
                return { Do::page, page() };
        }
    }

    std::mt19937 rng;
};

struct Outcome
{
    std::vector<Step> steps;
    std::vector<std::string> differences;
};

/** The user's own next step, or none when the control drawn is not there. */
Step nextUsersStep (Generator& g, Session& session) { return g.userStep (session); }

/** Plays a fresh sequence of one of the behaviours that lead into the places where a
    long request meets the others: each begins as its place does, then the user acts at
    random, the instrument answering at random where it answers at all. */
Outcome playLed (Behaviour behaviour, unsigned seed, int userSteps)
{
    Session session;
    Generator g (seed);
    Outcome out;
    auto take = [&] (const Step& s)
    {
        out.steps.push_back (s);
        session.take (s);
    };
    auto answerSome = [&]
    {
        if (g.chance (10))
            take ({ Do::answerAll });
        else
            for (int k = g.below (3); k > 0; --k)
                take ({ Do::answerOldest });
    };
    auto userActs = [&] (int steps, const std::function<void()>& after)
    {
        for (int i = 0; i < steps; ++i)
        {
            take (nextUsersStep (g, session));
            if (after != nullptr)
                after();
        }
    };
    auto anEdit = [&]() -> Step
    {
        switch (g.below (4))
        {
            case 0: return { Do::volume, g.below (128) };
            case 1: return { Do::typeVolume, g.below (128) };
            case 2: return { Do::typeDetune, g.below (101) - 50 };
            default: return { Do::stepEPiano, g.below (10), g.below (2) };
        }
    };
    auto onTheEPianoPanel = [&]
    {
        take ({ Do::page, PAGE_PROGRAM });
        take ({ Do::progPanel, PROG_PANEL_EPIANO });
    };

    switch (behaviour)
    {
        case Behaviour::choicesThenOff:
        {
            // CONNECT, its identity reply, and the transfer held while the user chooses.
            g.towardsTheSongs = true;
            g.connects = false;
            g.filesAndStores = false;
            g.songStepsWaitForTheList = true;
            take ({ Do::page, g.chance (70) ? PAGE_SONG : g.page() });
            take ({ Do::followWithNoInstrument });
            take ({ Do::connect });
            take ({ Do::answerOldest });
            userActs (userSteps * 2 / 3, nullptr);
            take ({ Do::connect });
            take ({ Do::checkChoicesMade });

            // On with no instrument, then CONNECT again, with what was held given on the new
            // ports one answer at a time.
            g.connects = true;
            g.filesAndStores = true;
            g.songStepsWaitForTheList = false;
            userActs (userSteps / 3, [&] { if (g.chance (50)) take ({ Do::answerOldest }); });
            break;
        }

        case Behaviour::cancelledNeverAnswers:
        {
            g.connects = false;
            g.filesAndStores = false;
            g.songStepsWaitForTheList = true;
            take ({ Do::page, g.page() });
            take ({ Do::followWithNoInstrument });
            take ({ Do::instrumentSilent, 1 });
            take ({ Do::connect });
            take ({ Do::cancelSearch });
            userActs (userSteps, [&]
            {
                if (g.chance (15))
                {
                    take ({ Do::keepAlivePeriods });
                    g.choicesAnswered();
                }
            });
            take ({ Do::keepAlivePeriods });
            take ({ Do::checkChoicesMade });
            take ({ Do::instrumentSilent, 0 });
            break;
        }

        case Behaviour::dumpRequestLeftOver:
        {
            // CONNECT on and off with its identity reply lost; on again, its transfer asked for
            // and lost; on a third time, and its transfer given alone: connected, with one of
            // the two dump requests on its way. Half the time the parts' programs and rows
            // come before the transfer, while the editor shows another song than the instrument.
            g.towardsTheSongs = true;
            take ({ Do::page, g.chance (70) ? PAGE_SONG : g.page() });
            for (const auto what : { Do::connect, Do::connect, Do::answerOldest, Do::connect, Do::answerOldest,
                                     Do::connect, Do::answerOldest, Do::connect, Do::answerOldest })
                take ({ what });
            const bool partsBeforeTheTransfer = g.chance (50);
            if (! partsBeforeTheTransfer)
                take ({ Do::answerOldest });

            // Parts' programs, rows and tabs first, before anything answered shows which of the
            // dump requests the transfer was.
            take ({ Do::page, g.chance (80) ? PAGE_SONG : g.page() });
            for (int k = 2 + g.below (4); k > 0; --k)
            {
                const int pick = g.below (100);
                const Step choice = pick < 45   ? Step { Do::partProgram, g.below (NUM_SONG_PARTS), g.below (NUM_PROGRAMS) }
                                    : pick < 80 ? Step { Do::songRow, g.below (SONGS_PER_LIST) }
                                    : pick < 90 ? Step { Do::partTab, g.below (NUM_SONG_PARTS) }
                                                : nextUsersStep (g, session);
                take (session.canTake (choice) ? choice : nextUsersStep (g, session));
            }
            if (partsBeforeTheTransfer)
                take ({ Do::answerOldest });
            userActs (userSteps, answerSome);
            break;
        }

        case Behaviour::cancelledWhileBusy:
        {
            // CONNECT on a busy instrument: its identity reply, the dump request goes, Cancel.
            // Edits and choices while it holds the transfer; now and then quiet periods, its
            // sequencer reporting, the transfer arriving part way and pausing; then its answers.
            g.connects = false;
            take ({ Do::page, g.chance (50) ? PAGE_SONG : g.page() });
            take ({ Do::connect });
            take ({ Do::answerOldest });
            take ({ Do::cancelSearch });
            bool transferArriving = false;
            userActs (userSteps, [&]
            {
                const int pick = g.below (100);
                if (pick < 20)
                    take ({ Do::keepAlivePeriods });
                else if (pick < 30 && ! transferArriving)
                    take ({ Do::panelSequencer });
                else if (pick < 36 && ! transferArriving)
                {
                    take ({ Do::answerArrives });
                    take ({ Do::arrive, 1 + g.below (400) });
                    transferArriving = true;
                }
                else if (pick < 40 && transferArriving)
                    take ({ Do::arrive, 1 + g.below (200) });
            });
            take ({ Do::keepAlivePeriods });
            take ({ Do::answerAll });
            g.connects = true;
            userActs (userSteps / 3, answerSome);
            break;
        }

        case Behaviour::programWhileSearching:
        {
            // CONNECT; programs chosen while it searches; the identity reply, and the dump
            // request goes; edits and choices with answers given now and then; CONNECT off.
            g.towardsTheProgram = true;
            onTheEPianoPanel();
            take ({ Do::connect });
            for (int k = 1 + g.below (2); k > 0; --k)
                take ({ Do::program, g.below (NUM_PROGRAMS) });
            if (g.chance (50))
                take (anEdit());
            take ({ Do::answerOldest });
            g.connects = false;
            for (int k = 3 + g.below (6); k > 0; --k)
            {
                take (g.chance (60) ? anEdit() : nextUsersStep (g, session));
                // The programs' answers now and then, the transfer less often.
                const auto held = session.f.sim.getHeldCommands();
                if (g.chance (40) && (held.empty() || held.front() != 0x13 || g.chance (20)))
                    take ({ Do::answerOldest });
            }
            if (session.probe().connectButton().getToggleState())
                take ({ Do::connect });
            take ({ Do::checkProgramKnown });
            g.connects = true;
            userActs (userSteps / 2, answerSome);
            break;
        }

        case Behaviour::panelProgramsWhileAnswersHeld:
        {
            // CONNECT on a busy instrument, from the Live page's PROGRAM tab: the identity reply,
            // and the transfer held or given. Programs chosen on the pads, in the selector and by
            // live-set pads, banks browsed, with the answers held; the player chooses programs on
            // the panel meanwhile; answers given now and then.
            g.towardsThePrograms = true;
            g.connects = false;
            session.programsOnThePanelWhileAnswersHeld = true;
            take ({ Do::page, PAGE_LIVE });
            take ({ Do::liveMode, LIVE_MODE_PROGRAM });
            take ({ Do::connect });
            take ({ Do::answerOldest });
            if (g.chance (50))
                take ({ Do::answerOldest });
            userActs (userSteps, [&]
            {
                if (g.chance (30))
                    take ({ Do::panelProgram, g.below (NUM_PROGRAMS) });
                answerSome();
            });

            // The instrument plays the program the panel chose last, the editor the one it
            // answered last: every answer given, a program chosen makes them one again.
            if (session.probe().storeProgramDialog().isVisible())
                take ({ Do::storeProgramCancel });
            take ({ Do::answerAll });
            take ({ Do::page, PAGE_PROGRAM });
            const int shown = session.probe().programListCombo().getSelectedItemIndex();
            take ({ Do::program, (shown + 1 + g.below (NUM_PROGRAMS - 1)) % NUM_PROGRAMS });
            take ({ Do::answerAll });
            break;
        }

        case Behaviour::editBetweenDumpRequests:
        {
            // Attempt 1's identity reply asks for attempt 2's transfer; an edit; attempt 2's
            // reply asks for attempt 3's: the transfer made before the edit may come first.
            g.towardsTheProgram = true;
            onTheEPianoPanel();
            take ({ Do::checkCopyOnConnect });
            take ({ Do::connect });
            take ({ Do::connect });
            take ({ Do::connect });
            take ({ Do::answerOldest });
            for (int k = 1 + g.below (3); k > 0; --k)
                take (g.chance (80) ? anEdit() : nextUsersStep (g, session));
            take ({ Do::connect });
            take ({ Do::connect });
            take ({ Do::answerOldest });
            userActs (userSteps, answerSome);
            break;
        }

        default:
            break;
    }

    out.differences = session.finish();
    return out;
}

/** Plays a fresh sequence of this behaviour and seed. */
Outcome playRandom (Behaviour behaviour, unsigned seed, int userSteps)
{
    switch (behaviour)
    {
        case Behaviour::choicesThenOff: case Behaviour::cancelledNeverAnswers: case Behaviour::dumpRequestLeftOver:
        case Behaviour::programWhileSearching: case Behaviour::editBetweenDumpRequests: case Behaviour::cancelledWhileBusy:
        case Behaviour::panelProgramsWhileAnswersHeld:
            return playLed (behaviour, seed, userSteps);
        default:
            break;
    }

    Session session;
    Generator g (seed);
    g.towardsTheStores = behaviour == Behaviour::transferInPieces || behaviour == Behaviour::connectCycled;
    Outcome out;
    int transferHeldFor = 0;
    const bool actsMidway = behaviour == Behaviour::messageAtATime || behaviour == Behaviour::transferInPieces;

    auto take = [&] (const Step& s)
    {
        out.steps.push_back (s);
        session.take (s);
    };

    // Half the sequences end with CONNECT switched off, so that the pages are checked
    // against the records with no instrument too, before CONNECT brings its records.
    const bool endOffline = g.chance (50);

    // The user starts on a page of their own, and then connects.
    take ({ Do::page, g.page() });

    for (int i = 0; i < userSteps; ++i)
    {
        // Sometimes the player, on the instrument's own panel, when it owes nothing.
        if (session.panelCanBeUsed() && g.chance (5))
            take (g.panelStep());

        const bool last = i + 1 == userSteps;
        const bool switchOff = last && endOffline && session.probe().connectButton().getToggleState()
                               && ! session.dialogOpen();
        auto step = i == 0 || switchOff ? Step { Do::connect } : g.userStep (session);
        if (actsMidway && session.messagesOnTheirWay() && g.chance (60))
            step.midway = reaches (Reach::betweenArrivalAndHandling);
        take (step);

        switch (behaviour)
        {
            case Behaviour::atOnce:
                take ({ Do::answerAll });
                break;

            case Behaviour::oneLate:
                take ({ Do::answerOldest });
                break;

            case Behaviour::heldAtRandom:
                if (g.chance (10))
                    take ({ Do::answerAll });
                else
                    for (int k = g.below (3); k > 0; --k)
                        take ({ Do::answerOldest });
                break;

            case Behaviour::transferHeld:
                if (step.what == Do::connect)
                {
                    // The identity reply, then the transfer waits over the next actions.
                    transferHeldFor = 3 + g.below (6);
                    take ({ Do::answerOldest });
                }
                else if (transferHeldFor > 0 && --transferHeldFor > 0)
                    break;
                else
                    take ({ Do::answerAll });
                break;

            case Behaviour::messageAtATime:
                // Answers go on their way; a few of the messages on their way are handled.
                for (int k = g.below (3); k > 0; --k)
                    take ({ Do::answerArrives });
                if (g.chance (10))
                    take ({ Do::answerAll });
                else if (session.messagesOnTheirWay() && g.chance (30))
                    take ({ Do::arrive, 1 + g.below (g.chance (20) ? 60 : 3) });
                break;

            case Behaviour::connectCycled:
                // CONNECT off or on again with the answers still held, then some given: often
                // in the first actions, so that the user goes on with what their answers left.
                if (g.chance (i < 8 ? 50 : 5))
                    take ({ Do::connect });
                if (g.chance (10))
                    take ({ Do::answerAll });
                else
                    for (int k = g.below (3); k > 0; --k)
                        take ({ Do::answerOldest });
                break;

            case Behaviour::transferInPieces:
                if (step.what == Do::connect && ! step.midway)
                {
                    // The identity reply; the transfer the dump request asks for goes on its way.
                    take ({ Do::answerOldest });
                    take ({ Do::answerArrives });
                }
                else if (session.messagesOnTheirWay())
                    take ({ Do::arrive, 1 + g.below (120) });
                else if (g.chance (50))
                    take ({ Do::answerArrives });
                else if (g.chance (50))
                    take ({ Do::answerOldest });
                break;

            default: // played by playLed
                break;
        }
    }

    out.differences = session.finish();
    return out;
}

std::vector<std::string> replay (const std::vector<Step>& steps)
{
    Session session;
    for (const auto& s : steps)
        session.take (s);
    return session.finish();
}

/** What kind of failure this is, so that shrinking keeps to one fault. */
std::string kindOf (const std::vector<std::string>& differences)
{
    if (differences.empty())
        return {};
    if (const char* chosen = std::getenv ("CORVANE_RANDOM_KIND"); chosen != nullptr && *chosen != 0)
        for (const auto& d : differences)
            if (d.find (chosen) != std::string::npos)
                return chosen;
    // Its words up to the first number: "song LIST 3 SNG17: ..." is a "song LIST",
    // "refresh changes songPartCombos[1]: ..." one of "refresh changes songPartCombos".
    std::istringstream words (differences.front());
    std::string kind;
    for (std::string word; words >> word;)
    {
        const auto bracket = word.find ('[');
        if (bracket != std::string::npos)
            return kind + " " + word.substr (0, bracket);
        if (word.find_first_of ("0123456789") != std::string::npos)
            break;
        if (! word.empty() && word.back() == ':')
            return kind + " " + word.substr (0, word.size() - 1);
        kind += (kind.empty() ? "" : " ") + word;
    }
    return kind;
}

/** Drops steps while the candidate still fails: halves, quarters and so on first, then,
    once it is short, every run of steps and every pair of steps. */
std::vector<Step> shrinkSteps (std::vector<Step> steps, const std::function<bool (const std::vector<Step>&)>& stillFails)
{
    auto without = [] (std::vector<Step> from, size_t first, size_t count)
    {
        from.erase (from.begin() + (long) first, from.begin() + (long) (first + count));
        return from;
    };

    for (size_t chunk = std::max<size_t> (1, steps.size() / 2);;)
    {
        bool dropped = false;
        for (size_t from = 0; from + chunk <= steps.size();)
        {
            if (auto candidate = without (steps, from, chunk); stillFails (candidate))
            {
                steps = std::move (candidate);
                dropped = true;
            }
            else
                from += chunk;
        }
        if (chunk == 1 && ! dropped)
            break;
        if (! dropped)
            chunk = std::max<size_t> (1, chunk / 2);
    }

    // Steps that only matter together: a run of them, or two apart.
    for (bool dropped = steps.size() <= 24; dropped;)
    {
        dropped = false;
        // Runs of two steps up to all but one (none when no step is left: a failure that
        // needs none is shrunk to nothing by the halving).
        for (size_t count = steps.size() > 2 ? steps.size() - 1 : 0; count >= 2 && ! dropped; --count)
            for (size_t from = 0; from + count <= steps.size() && ! dropped; ++from)
                if (auto candidate = without (steps, from, count); stillFails (candidate))
                {
                    steps = std::move (candidate);
                    dropped = true;
                }

        for (size_t i = 0; i < steps.size() && ! dropped; ++i)
            for (size_t j = i + 2; j < steps.size() && ! dropped; ++j)
                if (auto candidate = without (without (steps, j, 1), i, 1); stillFails (candidate))
                {
                    steps = std::move (candidate);
                    dropped = true;
                }
    }

    return steps;
}

/** Shrinks a failing sequence to one that still fails the same way, with its differences. */
std::vector<Step> shrink (std::vector<Step> steps, const std::string& kind, std::vector<std::string>& differences)
{
    return shrinkSteps (std::move (steps), [&] (const std::vector<Step>& candidate)
    {
        auto found = replay (candidate);
        if (found.empty() || kindOf (found) != kind)
            return false;
        differences = std::move (found);
        return true;
    });
}

std::string report (Behaviour behaviour, unsigned seed, const std::vector<Step>& steps,
                    const std::vector<std::string>& differences)
{
    std::ostringstream s;
    s << "Seed " << seed << " (an instrument that " << behaviourName (behaviour) << "; reaching " << switchesOn()
      << "), shrunk to " << steps.size() << " steps:\n";
    for (size_t i = 0; i < steps.size(); ++i)
        s << "  " << (i + 1) << ". " << describe (steps[i]) << "\n";
    s << "then, every answer given and connected:\n";
    for (size_t i = 0; i < differences.size() && i < 12; ++i)
        s << "  - " << differences[i] << "\n";
    if (differences.size() > 12)
        s << "  (" << differences.size() - 12 << " more)\n";

    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    s << "again: CORVANE_RANDOM_SEED=" << seed << " CORVANE_RANDOM_SEQUENCES=1 xvfb-run -a ./CorvaneTests --gtest_filter="
      << test->test_suite_name() << "." << test->name() << "\n";
    return s.str();
}

void runSequences (Behaviour behaviour, unsigned firstSeed)
{
    // About a minute of the suite's time over the seven entries (they run side by side).
    const int count = environmentNumber ("CORVANE_RANDOM_SEQUENCES", sanitized ? 21 : 30);
    const auto seed0 = (unsigned) environmentNumber ("CORVANE_RANDOM_SEED", (int) firstSeed);
    const int userSteps = environmentNumber ("CORVANE_RANDOM_STEPS", 24);
    const int failuresShown = environmentNumber ("CORVANE_RANDOM_FAILURES", 1);
    const bool shrinking = environmentNumber ("CORVANE_RANDOM_SHRINK", 1) != 0;

    std::cout << "Random user actions: " << count << " sequences of " << userSteps << " actions from seed " << seed0
              << " on an instrument that " << behaviourName (behaviour) << ", reaching " << switchesOn() << std::endl;

    int failures = 0;
    for (int i = 0; i < count && failures < failuresShown; ++i)
    {
        const unsigned seed = seed0 + (unsigned) i;
        auto outcome = playRandom (behaviour, seed, userSteps);
        if (outcome.differences.empty())
            continue;

        ++failures;
        auto differences = outcome.differences;
        const auto steps = shrinking ? shrink (outcome.steps, kindOf (differences), differences) : outcome.steps;
        ADD_FAILURE() << report (behaviour, seed, steps, differences);
    }
}
} // namespace

TEST (RandomUserActions, LeaveTheEditorAsTheInstrumentWhenItAnswersAtOnce)
{
    runSequences (Behaviour::atOnce, 1000);
}

TEST (RandomUserActions, LeaveTheEditorAsTheInstrumentWhenItAnswersOneActionLate)
{
    runSequences (Behaviour::oneLate, 2000);
}

TEST (RandomUserActions, LeaveTheEditorAsTheInstrumentWhenItHoldsItsAnswersAtRandom)
{
    runSequences (Behaviour::heldAtRandom, 3000);
}

TEST (RandomUserActions, LeaveTheEditorAsTheInstrumentWhenItHoldsTheTransferOverSeveralActions)
{
    runSequences (Behaviour::transferHeld, 4000);
}

TEST (RandomUserActions, LeaveTheEditorAsTheInstrumentWhenTheUserActsBetweenAMessagesArrivalAndItsHandling)
{
    if (! reaches (Reach::betweenArrivalAndHandling))
        GTEST_SKIP() << "switched off";
    runSequences (Behaviour::messageAtATime, 100041);
}

TEST (RandomUserActions, LeaveTheEditorAsTheInstrumentWhenCONNECTIsPressedOffAndOnWithItsAnswersHeld)
{
    if (! reaches (Reach::connectCycled))
        GTEST_SKIP() << "switched off";
    runSequences (Behaviour::connectCycled, 202028);
}

TEST (RandomUserActions, LeaveTheEditorAsTheInstrumentWhenTheTransferArrivesInPiecesOverTheStoresAndFiles)
{
    if (! reaches (Reach::transferInPieces))
        GTEST_SKIP() << "switched off";
    runSequences (Behaviour::transferInPieces, 100300);
}

// The entries below lead the user into the places where a long request meets the others.
// Each awaits rules the editor does not keep yet (named with it), and finds its faults
// until it does; CORVANE_RANDOM_WITHOUT=<its switch> leaves one out.

// Awaits: a part's program sent while no answer has decided its song keeps the song shown
// when it went, whatever completes the requests, and laying reads what was noted.
TEST (RandomUserActions, LeaveTheEditorWithTheChoicesMadeWhenCONNECTGoesOffWithTheTransferOnItsWay)
{
    if (! reaches (Reach::choicesWhileTheTransferComes))
        GTEST_SKIP() << "switched off";
    runSequences (Behaviour::choicesThenOff, 510000);
}

// Awaits: with no keep-alive running, a request nothing answers within one keep-alive
// period is done with, its completion run with no answer, as with no instrument.
TEST (RandomUserActions, LeaveTheEditorWithTheChoicesMadeWhenCancelLeavesAnInstrumentThatNeverAnswers)
{
    if (! reaches (Reach::cancelWithNoAnswer))
        GTEST_SKIP() << "switched off";
    runSequences (Behaviour::cancelledNeverAnswers, 520000);
}

// A request given up after Cancel stays known: its late answer, however late, gets what was
// sent after it; only an answer keeps a quiet period from ending.
TEST (RandomUserActions, LeaveTheEditorAsTheInstrumentWhenCancelLeavesABusyInstrumentThroughQuietPeriods)
{
    if (! reaches (Reach::cancelWhileBusy))
        GTEST_SKIP() << "switched off";
    runSequences (Behaviour::cancelledWhileBusy, 560000);
}

// Awaits: a part's program keeps the song shown when it went, for every completion.
TEST (RandomUserActions, LeaveTheEditorAsTheInstrumentWhenConnectedWithADumpRequestLeftOnItsWay)
{
    if (! reaches (Reach::dumpRequestLeftOver))
        GTEST_SKIP() << "switched off";
    runSequences (Behaviour::dumpRequestLeftOver, 530000);
}

// Awaits: what is sent after a program request goes over its answer until the next program
// request (a dump request loads no program).
TEST (RandomUserActions, LeaveTheEditorWithTheInstrumentsProgramWhenAProgramIsChosenWhileCONNECTSearches)
{
    if (! reaches (Reach::programWhileSearching))
        GTEST_SKIP() << "switched off";
    runSequences (Behaviour::programWhileSearching, 540000);
}

// Awaits: whichever attempt's transfer arrives, the copy the editor connects with holds
// every edit the instrument holds.
TEST (RandomUserActions, LeaveTheEditorAsTheInstrumentWhenThreeAttemptsHaveAnEditBetweenTwoDumpRequests)
{
    if (! reaches (Reach::editBetweenDumpRequests))
        GTEST_SKIP() << "switched off";
    runSequences (Behaviour::editBetweenDumpRequests, 550000);
}

// The bank pads follow the program shown on every path: a program pressed or chosen while
// its answer is held, a program the panel chose while another's answer is on its way, a
// transfer's program that the answer of a program chosen while it came replaces.
TEST (RandomUserActions, LeaveThePadsOnTheBankOfTheProgramShownWhenThePanelChoosesProgramsWhileAnswersAreHeld)
{
    if (! reaches (Reach::panelProgramsWhileAnswersHeld))
        GTEST_SKIP() << "switched off";
    runSequences (Behaviour::panelProgramsWhileAnswersHeld, 570000);
}

TEST (RandomUserActions, ShrinkingAFailureThatNeedsNoStepEndsWithNoStep)
{
    const std::vector<Step> steps (30, Step { Do::connect });
    int tried = 0;
    const auto shrunk = shrinkSteps (steps, [&tried] (const std::vector<Step>&) { return ++tried < 10000; });
    EXPECT_TRUE (shrunk.empty());
    EXPECT_LT (tried, 10000);
}

TEST (RandomUserActions, ShrinkingKeepsTheStepsTheFailureNeeds)
{
    // It fails while it holds a CONNECT and, later, a page opened: those two are left.
    std::vector<Step> steps (20, Step { Do::answerAll });
    steps[4] = { Do::connect };
    steps[15] = { Do::page, 2 };
    const auto shrunk = shrinkSteps (steps, [] (const std::vector<Step>& candidate)
    {
        bool connected = false;
        for (const auto& step : candidate)
        {
            connected = connected || step.what == Do::connect;
            if (connected && step.what == Do::page)
                return true;
        }
        return false;
    });
    ASSERT_EQ (shrunk.size(), 2u);
    EXPECT_EQ (shrunk[0].what, Do::connect);
    EXPECT_EQ (shrunk[1].what, Do::page);
}
