#pragma once

#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_data_structures/juce_data_structures.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "Const/Records.h"
#include "Const/SettingsFile.h"
#include "Const/Types.h"
#include "Link/MidiSeam.h"
#include "MainComponent/FileDialogSeam.h"
#include "Link/Connection.h"
#include "Link/LinkReceiver.h"
#include "Link/Sysex.h"
#include "NumKnob/ButtonLabel.h"
#include "NumKnob/CustomAlertWindow.h"
#include "NumKnob/CustomComboBox.h"
#include "NumKnob/CustomLabel.h"
#include "NumKnob/CustomListBox.h"
#include "NumKnob/KeyRange.h"
#include "NumKnob/MessageBoxHost.h"
#include "NumKnob/NumKnob.h"
#include "NumKnob/OSlider.h"
#include "NumKnob/Pad.h"
#include "NumKnob/ScrollableLabel.h"
#include "NumKnob/VSlider.h"

template <typename Tag>
struct EditorProbe;

/** The editor: one component holding every page, panel and control of the
    window by value, the in-memory copy of the instrument's data, the view
    state, the settings store and the MIDI ports.

    The member functions are spread over several files by role:
      MainComponent.cpp                    construction order, destruction, the start-up state
      MainComponentBuilders.cpp            the init* builders of each kind of control
      MainComponentSettings.cpp            reading the settings file
      MainComponentFrame.cpp               header, Program frame, side bar and part tabs
      MainComponentBuildProgramPanels.cpp  COMMON .. EXTERNAL, SYNTH-8 and REVERB panels
      MainComponentBuildEffectsPanel.cpp   the EFFECTS panel and its twelve views
      MainComponentBuildPages.cpp          store dialogs, Song, List, Live, System, Timbre
      MainComponentPanelState.cpp          show operations and the module slot layout
      MainComponent*Refresh.cpp            record values into the controls, page by page
                                           (Program, Synth, Effects, Live, Song, System, Timbre)
      MainComponentTypedEdits*.cpp         typed values, by page
      MainComponentSelectionEdits*.cpp     combo, slider, knob, list, key-range and mixer-label edits
      MainComponentCommands.cpp            the one button handler, page, side, live-mode and Timbre tabs
      MainComponent*Commands.cpp           the buttons of each page (Live, Song, Program, Part, Synth,
                                           Effects, Reverb, Timbre, System)
      MainComponentFiles.cpp               program, synth preset and sequence files
      MainComponentConnect.cpp             CONNECT, connection state, timers, the searching box's callback
      MainComponentHandOver.cpp            the message hand-over and the end of the initial transfer
      MainComponentLink.cpp                MIDI receiver and record senders
      MainComponentMessageBox.cpp          the message box
      MainComponentTeardown.cpp            writing the settings and closing the ports

    Arrays of controls are in index order; the comments give what each index
    stands for. Display, minus and plus arrays of one panel share their index. */
class MainComponent : public juce::Component,
                      public juce::DragAndDropContainer,
                      public juce::MessageListener,
                      private juce::Button::Listener,
                      private juce::ComboBox::Listener,
                      private CustomLabel::Listener,
                      private juce::Slider::Listener,
                      private CustomListBox::Listener,
                      private KeyRange::Listener,
                      private ButtonLabel::Listener,
                      private juce::Label::Listener,
                      private juce::MidiInputCallback,
                      private juce::MultiTimer
{
public:
    /** The editor on the platform's MIDI devices. */
    MainComponent();

    /** The editor on the given MIDI seam (tests pass a simulated instrument). */
    explicit MainComponent (MidiSeam& seam);

    ~MainComponent() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    void handleMessage (const juce::Message&) override;

    static constexpr int editorWidth = 1024;
    static constexpr int editorHeight = 715;

    /** Lets a test reach the members: each test file specialises the probe
        with a tag of its own (struct MyTag; template <> struct EditorProbe<MyTag>). */
    template <typename Tag>
    friend struct EditorProbe;

private:
    //==============================================================================
    // Listener and callback overrides
    void buttonClicked (juce::Button*) override;
    void comboBoxChanged (juce::ComboBox*) override;
    void labelTextChanged (juce::Label*) override;
    void sliderValueChanged (juce::Slider*) override;
    void listBoxChanged (CustomListBox*) override;
    void listBoxItemDropped (CustomListBox*, int row, juce::DragAndDropTarget::SourceDetails) override;
    void listBoxItemClicked (CustomListBox*, int row, const juce::MouseEvent&) override;
    void keyRangeClicked (KeyRange*) override;
    void labelDoubleClicked (ButtonLabel*, const juce::MouseEvent&) override;
    void handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage&) override;
    void handlePartialSysexMessage (juce::MidiInput*, const juce::uint8* data, int size, double time) override;
    void timerCallback (int timerId) override;

    //==============================================================================
    // Construction phases
    void readSettings();
    void buildHeaderAndProgramFrame();
    void buildCommonPanel();
    void buildKeyRangePanel();
    void buildEPianoPanel();
    void buildAPianoAndClaviPanels();
    void buildSoundColPanel();
    void buildExternalPanel();
    void buildSynthPanel();
    void buildEffectsPanel();
    void buildReverbPanel();
    void buildProgramSideBar();
    void buildStoreProgramDialog();
    void buildSongPage();
    void buildStoreSongDialog();
    void buildListPanel();
    void buildStoreListDialog();
    void buildLivePage();
    void buildSystemPage();
    void buildStoreSystemDialog();
    void buildTimbrePage();
    void applyStartUpState();

    /** The destructor body: settings written, MIDI ports deleted; nothing is sent. */
    void writeSettingsAndClosePorts();

    /** The settings key of live-set entry 0 .. 47: "LiveSet" and the index. */
    static juce::String liveSetKey (int index);

    //==============================================================================
    // Builders. Images are given by resource index.
    void initMenuButton (juce::ImageButton&, int x, int normalImage, int hoverImage, int downImage);
    void initCommandButton (juce::ImageButton&, int x, int y, int firstImage, int secondImage, juce::Component& parent);
    void initProgOnOffButton (juce::ImageButton&, int x, int y, juce::Component& parent);
    void initProgMinusButton (juce::ImageButton&, int x, int y, juce::Component& parent);
    void initProgPlusButton (juce::ImageButton&, int x, int y, juce::Component& parent);
    void initProgModuleOnOffButton (juce::ImageButton&, juce::Component& parent);
    void initProgBasculeButton (juce::ImageButton&, int x, juce::Component& parent);
    void initProgSynthButton (juce::ImageButton&, int x, int y, juce::Component& parent);
    void initTabButton (int radioGroup, juce::ImageButton&, int y, int normalImage, int hoverImage, int downImage,
                        juce::Component& parent);
    void initTabLedButton (juce::ImageButton&, int y, juce::Component& parent);
    void initProgPartTabButton (juce::ImageButton&, int x, int normalImage, int hoverImage, int downImage);
    void initListButton (juce::ImageButton&, int x, int y, int firstImage, int secondImage);
    void initLiveTabButton (juce::ImageButton&, int y, int normalImage, int hoverImage, int downImage);
    void initLiveMixerButton (juce::ImageButton&, int x, juce::Component& parent);

    void initProgDisplay (juce::Label&, int x, int y, juce::Component& parent);
    void initProgVolDisplay (CustomLabel&, juce::Component& parent);
    void initProgDestDisplay (juce::Label&, int y, juce::Component& parent);
    void initSongLabel (CustomLabel&, int x, int width, bool bold);
    void initLiveMixerOutput (juce::Label&, int x, juce::Component& parent);
    void initLiveMixerDisplay (juce::Label&, int x, juce::Component& parent);
    void initLiveMixerTimbre (ButtonLabel&, int x, juce::Component& parent);
    void initSysDisplay (juce::Label&, int x, int y, int width);

    void initProgramListCombo (CustomComboBox&, int x, int y, juce::Component& parent);
    void initProgCombo (CustomComboBox&, int x, int y, const juce::StringArray& items, juce::Component& parent);
    void initProgSynthCombo (CustomComboBox&, int x, int y, int width, const juce::StringArray& items,
                             juce::Component& parent);
    void initProgEfxPresetCombo (CustomComboBox&, const juce::StringArray& items);
    void initSongCombo (CustomComboBox&, int x, int y, int width, juce::Component& parent);
    void initSysCombo (CustomComboBox&, int x, int y, int width, const juce::StringArray& items,
                       juce::Component& parent);
    void initTimbreListCombo (CustomComboBox&, juce::StringArray items);

    void initProgKeyRangeBar (KeyRange&, int y, int part, juce::Component& parent);
    void initProgViewport (juce::Viewport&, juce::Component& content, juce::Component& parent);
    void initProgSlider (OSlider&, juce::Component& parent);
    void initLiveMixerVolume (VSlider&, int x, juce::Component& parent);
    void initProgSynthADSR (juce::DrawablePath&, juce::Component& parent);
    void initSongList (CustomListBox&, int x, juce::Component& parent);
    void initSongPart (int part);
    void initLiveProgramPad (Pad&, int x, int y, int number);
    void initLiveBankPad (Pad&, int x, int y, int bank);

    /** A picture background: the image unscaled, centred horizontally, at the top. */
    static void initBackground (juce::ImageComponent&, int image, juce::Rectangle<int> bounds);
    /** A part sub-panel's frame, its scrolling content and the module switch. */
    void buildPartFrame (juce::ImageComponent& frame, int frameImage, juce::ImageComponent& content,
                         int contentImage, int contentHeight, juce::Viewport& viewport, int part);
    /** A part sub-panel's volume slider and its value display. */
    void addPartVolume (int part, juce::Component& frame);

    //==============================================================================
    // Button dispatch. The header and the page navigation are handled in
    // MainComponentCommands.cpp; each page's own buttons go to the handler of
    // that page, which returns true when it took the button.
    void connectButtonClicked();
    bool liveButtonClicked (juce::Button*);      // pads, MIXER, mixer switches
    bool songPageButtonClicked (juce::Button*);  // part tabs, Song page, List panel, their dialogs
    bool programFrameButtonClicked (juce::Button*); // tab lamps, STORE and its dialog, LOAD, SAVE
    bool partPanelButtonClicked (juce::Button*); // COMMON .. EXTERNAL sub-panels
    bool synthButtonClicked (juce::Button*);     // SYNTH-8 sub-panel
    bool effectsButtonClicked (juce::Button*);   // EFFECTS sub-panel
    bool reverbButtonClicked (juce::Button*);    // REVERB sub-panel
    bool timbrePageButtonClicked (juce::Button*); // STORE, its dialog, the minus/plus pairs
    bool systemPageButtonClicked (juce::Button*); // minus/plus pairs, STORE, its dialog

    void pageTabClicked (juce::Button&);
    /** Shows or hides a page (PAGE_LIVE .. PAGE_SYSTEM); currentPage is left to the caller. */
    void showPage (int page, bool show);
    bool programSideTabClicked (juce::Button*);
    bool liveModeTabClicked (juce::Button*);
    bool timbreTabClicked (juce::Button*);

    //==============================================================================
    // Connection state and timers
    void timerConnectionCallback();
    void connectionFailed (juce::String message);
    void setConnected (bool isConnected);
    /** The initial transfer has ended and the link is held; store and file actions test it. */
    bool isConnected() const noexcept { return connection.state == ConnectionState::connected; }

    /** One message box at a time; returns the chosen result when there is no callback. */
    int openMessageBox (juce::String title, juce::String message,
                        const juce::String& button1Text, int button1Result,
                        const juce::String& button2Text, int button2Result,
                        const juce::String& button3Text, int button3Result,
                        void (*callback) (int result, void* context) = nullptr);

    // Record senders
    void sendProgram();
    void sendSong (int list, int song);
    /** Ask for the program the selector shows: chosen, after a store, or by a live-set pad
        of the mode shown. With no instrument the program chosen is current at once. */
    void requestProgram();
    void requestProgramAfterStore();
    void requestLiveSetPadProgram();
    /** A list select (the part made current with it, if any) and a list request for the
        store dialog or EDIT LIST's source. */
    void selectList (int list, int song, std::optional<int> part);
    void requestList (int list);
    /** Sends a request and keeps it until its answer comes; with no instrument it is done
        with at once, as with its answer. */
    void ask (const Sysex::Message& message, Request::Asking asked);
    /** A request done with, answered or not: what its answer shows, or the choice it made. */
    void complete (const Completion& done, int attempt);
    /** The records and link state the receiver reads and writes. */
    LinkRecords linkRecords (bool connectedLink);
    /** Sends a song part's program; it goes into the song played, once that is known. */
    void sendSongPad (int part, int program);
    void sendEGrandTuneStretching (int timbre, bool stored);
    void sendAPianoTuneStretching (int timbre, bool stored);

    // Receiver: the message-thread half of handleIncomingMidiMessage. The tag is
    // the number of the attempt whose ports received the message.
    void handleReceivedSysex (const juce::uint8* data, int size, int tag);
    /** What a message received on the current attempt's ports does to that attempt (asks for
        everything, ends its transfer); returns the attempt number to post with it, or 0. */
    int followAttempt (const LinkOutcome& outcome);
    /** The output port as the editor sends through it: each message it sends is noted in
        the requests on their way. Null for no port. */
    std::unique_ptr<MidiSeam::Output> notingSent (std::unique_ptr<MidiSeam::Output> port);

    //==============================================================================
    // Panel state and refresh
    /** How the program the pages show came to be shown, for the bank pads. */
    enum class ProgramCame
    {
        chosen,     // chosen by the user: its bank shows
        received,   // an answer, the instrument's own report or a file loaded: its bank shows if it is another program
        standingIn  // a transfer's, or a request's done with no answer: the same, unless a program
                    // request still on its way will bring the program shown after it
    };
    void initSongListItems (CustomListBox*, SONG_PARAMS_0* songs);
    /** A program's entry in the program menus: "A01  Name". */
    juce::String programEntryText (int number) const;
    void initProgramNames();
    void setProgram (ProgramCame came = ProgramCame::received);
    void setSystem();
    void setSong();
    /** A song part's selector and pad from the current song's record. */
    void setSongPart (int part);
    /** A song part's selector and pad showing this program. */
    void showSongPartProgram (int part, int program);
    void setSongListRow (int list, int song);
    void setSlots();
    int showModule (int moduleType, int index, int extraColumns, bool visible);
    void setParameter (int code);
    void setEfxParameter (int code);
    void setProgSynthSequence();
    void setSongStoreLocation (int list);
    void setLiveProgramPad (Pad*, int bank, int program);
    static void selectLiveProgramPad (Pad*, bool selected);
    static void setTimbreParameter (juce::Label*, int value);
    void setTimbreEPianoPanel();
    void setTimbreAPianoPanel();

    void showLivePanel (bool show);
    void showProgramPanel (bool show);
    /** Shows or hides one Program sub-panel (a `ProgPanel`) with what goes with it. */
    void showProgSubPanel (int panel, bool show);
    /** Shows or hides a sub-panel with two part tabs (effect slots, layers, zones) and lights
        the tab that the program's selector byte chooses when that sub-panel is current.
        Returns the tab chosen. */
    int showPanelWithPartTabs (juce::Component& panel, bool show, int selectorByte, int which);
    void showTimbrePanel (bool show);
    void showTimbreEPianoPanel (bool show);
    /** Shows or hides a part sub-panel; shown, it takes the six pedal destination labels. */
    void showPartPanel (juce::Component& panel, juce::Component& content, bool show);
    void showProgEPianoPanel (bool show);
    void showProgAPianoPanel (bool show);
    void showProgClaviPanel (bool show);
    void showProgSoundColPanel (bool show);
    void showProgExternalPanel (bool show);
    void showProgSynthPanel (bool show);
    void showStoreProgram (bool);
    void showProgEffectsPresetCombo();

    /** Makes the destination labels 0 .. count - 1 children of the content, in index order. */
    void movePedalDestLabels (juce::Component& content, int count);

    void setProgVolume (int part);
    void setProgNoteShift (int part);
    void setProgDetune (int part);
    void setProgVelSens (int part);
    void setProgReverbSend (int part);
    void setProgTimbre (int part);
    void setProgOutput (int part);
    void setProgOnOff (int part);
    void setProgKeyRangeBar (int part);
    void setProgSustainPedal (int part);
    void setProgPitchBend (int part);
    void setProgModWheel (int part);
    void setProgFS1Pedal (int part);
    void setProgFS2Pedal (int part);
    void setProgFC1Pedal (int part);
    void setProgFC2Pedal (int part);

    void setProgSplitMode();
    /** Both split-point displays, then the split as setProgSplitMode shows it. */
    void setProgSplitPoint();
    /** The section, low key and high key displays of the chosen KEY RANGE bar. */
    void setProgKeyZoneDisplays();
    void setProgMasterTempo();
    void setProgEPTremoloSpeed();
    void setProgS8AmpEnvADSR();
    void setProgS8ModEnvADSR();
    void setProgSoundCol();
    void setProgExternal();
    void setProgEffectsType();
    void setProgEffectsOutput();
    void setProgEffectsReverbSend();
    void setProgEffectsWahControl();
    void setProgEffectsDelayTime();
    void setProgEffectsCompThreshold();
    void setProgEffectsCompAttack();
    void setProgEffectsCompRelease();
    void setProgEffectsTremolo();
    void setProgEffectsChorus();
    void setProgEffectsFlanger();
    void setProgEffectsPhaser();
    void setProgEffectsWah();
    void setProgEffectsDelay();
    void setProgEffectsPEq3();
    void setProgEffectsPEq5();
    void setProgEffectsGEq5();
    void setProgEffectsComp();
    void setProgEffectsRotary();
    void setSysTranspose();
    void setSysFixedVelocity();
    void setSysEqLowFreq();
    void setSysEqMidFreq();
    void setSysEqHighFreq();
    void setSysEqLowQ();
    void setSysEqHighQ();
    void setSysSustainPolarity();

    static void setProgEffectsEQGain (juce::Label*, juce::uint8 value);
    static void setProgEffectsLRPhase (juce::Label*, juce::uint8 value);
    static void setProgEffectsPreDelay (juce::Label*, juce::uint8 value);
    static void setProgEffectsEQFreq (juce::Label*, juce::uint8 value);
    static void setProgEffectsRotarySlow (juce::Label*, juce::uint8 value);
    static void setProgEffectsRotaryFast (juce::Label*, juce::uint8 value);

    //==============================================================================
    // Edit handling helpers
    static void selectSong (CustomListBox*, int song);
    void selectLiveProgModeBank (int bank);
    /** The one rule of the bank pads, which every path passes: when the program shown becomes
        another program, the pads show its bank; a refresh of the program shown keeps the bank
        the user browsed to. */
    void showBankOfProgramShown (int program, ProgramCame came);

    // Command callbacks
    /** The live-set menu's answer for the pad it opened from (set × 24 + pad). */
    static void popupItemChosenCallback (int result, MainComponent*, int setAndPad);
    static void messageBoxCallback (int result, void*);

    //==============================================================================
    // Further operations and state, one block per concern.

    // -- Program page refresh
    /** Redraws the controls that show one program byte of a part: on its panel
        while the part is shown there, on its mixer strip and its side-tab lamp.
        A byte that no control of the part shows changes nothing. */
    void setProgPartByte (int part, int programByte);
    /** Whether the part's panel shows that part now: the shared SOUND COLLECTION
        and EXTERNAL panels show one layer or zone at a time. */
    bool isProgPartShown (int part) const noexcept;
    /** One enable switch of a part's panel from its byte (0 Sustain Pedal .. 6 Foot
        Control 2, 7 Alt. Keyb), while the part is shown. */
    void setProgPartEnable (int part, int enable);
    /** One of a part's value displays (a ProgramRows field: Reverb Send, Note Shift,
        Detune or Velocity Sens) from its byte, while the part is shown. */
    void setProgPartDisplay (int part, int field);
    /** The header and pedal rows that E.PIANO, A.PIANO, CLAVI and SYNTH-8 share. */
    void setProgPartHead (int part);
    /** A control of a Program panel by its row family and index (see
        ProgramRefreshRows.h), or null when there is none. */
    juce::Component* progRowControl (int family, int index) noexcept;
    /** The SYNTH-8 panel: part head, then the engine section by section. */
    void setProgSynth();
    /** The SYNTH-8 engine control that shows a program byte (368 .. 431), its
        envelope curve redrawn when the byte shapes one; false when no control shows it. */
    bool setProgSynthEngineByte (int programByte);
    void setProgReverb();
    /** What SOUND COLLECTION or EXTERNAL shows of both its layers or zones. */
    void setProgSharedPanelParts (int first, int second);
    /** The live-set pad of the current program lit, in the two live-set modes. */
    void setProgLiveSetHighlight();

    // -- Effect panels refresh
    /** The effect slot shown, 0 (FX1) or 1 (FX2), and its 24 bytes. */
    int shownEffectsSlot() const noexcept { return currentEffectsSlot != 0 ? 1 : 0; }
    juce::uint8* shownEffectsBytes() noexcept;
    /** The displays (by the view tables' display index) and the switch of an effect view. */
    CustomLabel* effectsViewLabels (int view) noexcept;
    juce::ImageButton* effectsViewSwitch (int view) noexcept;
    /** Lays out and fills one effect view (0-11) for the slot shown. */
    void setProgEffectsView (int view);
    /** Writes the controls of effect view `view` that show slot byte `slotByte`. */
    void setProgEffectsViewByte (int view, int slotByte);
    /** Selects the item at this position, sub-menu items counted; none (and no text) outside. */
    static void selectEntry (juce::ComboBox&, int position);

    // -- Live, Song, System and Timbre refresh
    /** Draws live-set pad 0 .. 23 from its entry in the live set of the current live mode. */
    void setLiveSetPad (int index);
    /** The Clavi timbre panel from the timbre that the program's Clavi part uses. */
    void setTimbreClaviPanel();

    // -- Connection, hand-over and start-up
    /** The parts of handleMessage that take more than a line, by code. */
    void handleKeyZone (int zone);
    void handleCommonParam (int parameter);
    void handleReverbParam (int parameter);
    void handlePanelSelect (int selector);
    void handleSongDump (int list, int song);
    void showAnswerSong (int list, int song);
    void showProgramName (int number);
    void showReceivedTimbres();
    /** A list request's answer, or its list from the editor's copy: its rows, wherever they show. */
    void showListAnswer (const Asked::List& asked);
    /** The rows of a list, wherever they show, and the current song's name if it is one of them. */
    void showListRows (int list);
    /** The song a list select or a transfer leaves played becomes current (and its part, if it sets one). */
    void makeCurrent (const SongPlayed& played);
    /** The same, shown. */
    void takeSongPlayed (const SongPlayed& played);
    /** The program record shown, as the instrument sent it of its own or as asked. */
    void showProgramReceived (ProgramCame came);
    /** A program request's completion: with its answer, or with none. */
    void showProgramAsked (const Asked::Program& asked, bool answered);
    /** A program the instrument sent with nothing asked (its own panel's, or an answer come late). */
    void showProgramReported();
    void handleSongPad (int part);
    /** The song list selector shows the list last chosen, until its answer shows it. */
    void showSongListChoice();
    /** The Song page (and the Live page's song mode) from the current list and song; an
        open part or list menu and a song name being typed close without acting, since
        they were for the song shown before. */
    void showCurrentSong();
    /** The same, with the rows of the current list refilled first. */
    void showCurrentList();
    /** Closes, without acting, the open selector menus and typed entries among these
        controls and inside them: they were opened for a record that is no longer shown. */
    static void closeOpenEntries (std::initializer_list<juce::Component*> roots);
    void handleSystemParam (int wireParameter);
    void handleSeqPosition();
    /** The dump request's acknowledgement with no dump request on its way: the records as they are. */
    void handleSyncDone (int attempt);
    /** The end of a transfer: every page from the records, the song it leaves played
        current, and the attempt connected if it is its own. */
    void endTransfer (int attempt, const SongPlayed& played);
    /** Every page drawn again from the records. */
    void showRecords();
    void handleVersionError (int reason, int attempt);
    /** Lights the song part tab of currentSongPart and highlights its song pad alone. */
    void refreshSongPart();
    /** The timbres received since their last conversion, turned into steps once. */
    void convertReceivedTimbres();
    /** The timbre record an edit changes, in steps (converted first if just received). */
    TIMBRE_PARAMS& timbreToEdit (int index);
    /** Stops the connect timer and deletes the input (which stops it), then the output;
        the requests asked on them are taken as choices made with no instrument, and kept
        only to know their answers should the instrument still give them on the next ports. */
    void closePorts();
    /** Whether the ports are open with neither CONNECT's wait nor the keep-alive running
        (left open by Cancel). */
    bool leftWithNoKeepAlive() const;
    /** There, starts the period after which what is asked and unanswered is given up, if
        something is awaited and none runs yet. */
    void watchForSilence();
    void doneWithUnanswered();
    /** The failure box, now or, while someone else's box is open, as soon as it ends. */
    void showConnectionFailure (juce::String message);
    void showDeferredConnectionFailure();
    /** Notes what a received message means beyond its record writes (fresh timbres). */
    void noteReceivedSysex (const juce::uint8* data, int size, const LinkOutcome& outcome);

    // The link: the current attempt and its state. Changed only by CONNECT, the
    // timers, the searching box's callback and the hand-over.
    ConnectAttempt connection;
    // A connection failure waiting for the box the user is answering to end.
    juce::String deferredFailureText;
    SentPlace unansweredBefore = 0;            // after Cancel: what was asked before the period now running
    bool heardSinceUnansweredTick = false;     // ... and whether the instrument sent anything in it
    // Timbre records received since they were last converted to steps.
    bool timbreReceived[NUM_TIMBRES] {};

    // -- Typed values
    // The typed-value path of each page or Program sub-panel. Each takes the
    // committed text and acts only on its own controls; any other label is ignored.
    void typeProgramValue (juce::Label&, const juce::String& text);
    void typeSplitPoint (const juce::String& text);
    void typeKeyZoneValue (juce::Label&, const juce::String& text);
    void typePartPanelValue (juce::Label&, const juce::String& text);
    void typeSynthValue (juce::Label&);
    void typeReverbValue (juce::Label&, const juce::String& text);
    void typeEffectsValue (juce::Label&, const juce::String& text);
    void typeTimbreValue (juce::Label&, const juce::String& text);
    void typeSongName (const juce::String& text);

    // -- Selection edits
    /** The list chosen in the song-list selector (Live and Song pages) becomes current with
        its first song and is selected on the instrument; the answer redraws the list. */
    void songListChosen();
    /** Song part 0 .. 3 takes the program chosen in its selector: pad, tab and highlight
        follow and the instrument hears it; the song record is left for STORE. */
    void songPartProgramChosen (int songPart);
    /** The Program page selectors; false for a combo that is not one of them. */
    bool programComboChanged (juce::ComboBox*);
    void soundColTimbreChosen (int id);
    void effectTypeChosen (int id);
    void reverbTypeChosen (int id);
    void seqDestinationChosen (int row, int position);
    /** The Timbre page selectors: the program's piano timbres and their models. */
    void timbreComboChanged (juce::ComboBox*);
    /** The System page selectors. */
    void systemComboChanged (juce::ComboBox*);
    void sustainTypeChosen();
    /** Mixer faders (Live page); part volume sliders and synth knobs (Program page). */
    void mixerFaderMoved (juce::Slider*);
    void programSliderMoved (juce::Slider*);
    /** Stores a volume byte, redraws both volume views of the part and sends it. */
    void volumeEdited (int recordByte, int part, int parameter, double value);

    // -- Live, Song and List commands
    /** MIXER: the mixer over the song list in song mode, over the pads with its backdrop otherwise. */
    void mixerButtonClicked();
    /** Song part 0-3 chosen by its Live pad or its Song page tab: tab lit, pads highlighted,
        the part's program sent; a part whose selector shows no program sends nothing. */
    void selectSongPart (int part);
    void programPadClicked (int pad);
    void liveSetPadClicked (int pad);
    /** Live-set pad 0-23 lit (any other lit pad put out) and the MIXER enabled. */
    void lightLiveSetPad (int pad);
    /** The program 0-255 of a live-set pad chosen in the selector and asked for. */
    void requestLiveSetProgram (int program);
    /** Mixer on/off switch 0-7 (mixer strip order) with the switch's new state. */
    void mixerSwitchClicked (int index, bool on);
    /** Where a live-set pad's program menu opens, in editor coordinates: the pad's area
        grown by 2 px above and below. */
    juce::Rectangle<int> liveSetMenuArea (int pad) const;
    void showLiveSetMenu (int pad);
    /** A program 0-255 chosen from the menu of live set 0-1's pad 0-23. */
    void liveSetProgramChosen (int set, int pad, int program);

    void openStoreSong();
    void confirmStoreSong();
    /** Another list chosen in STORE SONG: its places shown at once, the instrument asked for it. */
    void storeSongListChosen();
    void closeStoreSong();
    bool listPanelButtonClicked (juce::Button*);
    void openListEditor();
    /** Another source list chosen: shown at once from the editor's copy, the instrument asked for it. */
    void sourceListChosen();
    /** The source box filled with the list its selector shows. */
    void showSourceList();
    /** One List panel operation (a ListEdits::Operation) on the edited copy. */
    void editListOperation (int operation);
    void closeListEditor();
    void openStoreList();
    void confirmStoreList();
    void closeStoreList();

    // -- Program page commands and files
public:
    /** The editor on the given MIDI seam and file dialogs (tests script both),
        with its settings files in the given places (tests give their own). */
    MainComponent (MidiSeam& seam, FileDialogSeam& dialogs,
                   const SettingsFile::Places& settings = standardSettingsPlaces());

private:
    FileDialogSeam& fileDialogs;

    /** The switches and tabs of the sub-panel shown that belong to no stepping
        table: the on/off switches of E.PIANO to EXTERNAL, the two split switches,
        the part tabs and the SYNTH-8 file buttons. False for any other button. */
    bool programPanelSwitchClicked (juce::Button*);
    /** Tab lamp 0-10 (progTabLeds order) switched on or off: byte, mirrors, message. */
    void programTabLedClicked (int led, bool on);
    /** Part tab "1" (0) or "2" (1) switched on, on the sub-panel shown. */
    void programPartTabClicked (int value);
    void confirmStoreProgram();
    void closeStoreProgram();
    /** The record as a dump, then the store command for `location` only when that
        dump went out; returns whether both went out. */
    bool sendProgramAndStore (const PROGRAM_PARAMS& record, int location);
    /** After the edit buffer went out and was stored at `location` (0-255): its name in
        the name list and the menus, that entry selected, the Song page redrawn, and the
        stored program asked for. */
    void programStored (int location);
    /** The editor's program name at `location` (0-255) in the name list and the menus,
        that entry selected and the Song page redrawn; nothing is sent. */
    void takeProgramName (int location);

    /** Shows a file dialog on the current directory (its nearest existing parent),
        with initialName inside it when given; the chosen file's folder becomes the
        current directory. Nothing when cancelled. */
    std::optional<juce::File> chooseFile (const juce::String& title, const juce::String& pattern,
                                          const juce::String& initialName, FileDialogSeam::Mode mode);
    /** A file error: a modal box titled "Corvane" with one OK. */
    void showFileMessage (const juce::String& message);
    /** Writes the image to the chosen file with the extension; asks first when
        that is another file than the dialog asked about and one is there. */
    void saveToChosenFile (const juce::File& chosen, const juce::String& extension,
                           const std::vector<juce::uint8>& image);
    void saveProgramFile();
    void loadProgramFile();
    void saveSynthPresetFile();
    void loadSynthPresetFile();
    void saveSequenceFile();
    void loadSequenceFile();

    // -- Stepping buttons of the Program sub-panels
    // The descriptors are the tables of Const/ProgramSteps.h; rows are named
    // here by sub-panel (ProgPanel) and row index in the table's pairs or switches.
    /** Runs the pair or switch of the sub-panel's table that the button is; false when it is none. */
    bool stepProgramPanel (int progPanel, juce::Button*);
    /** One minus (up false) or plus click on a pair: store, redraw, send. */
    void stepProgramPair (int progPanel, int pairRow, bool up);
    /** A switch now on or off: store 0 or 1, set the switch and its mirrors, send. */
    void setProgramSwitch (int progPanel, int switchRow, bool on);
    /** The display and buttons of a pair row, and the button of a switch row; nullptr for none. */
    juce::Label* stepDisplay (int progPanel, int pairRow) noexcept;
    juce::Button* stepButton (int progPanel, int pairRow, bool plus) noexcept;
    juce::Button* switchButton (int progPanel, int switchRow) noexcept;
    /** The layer or zone shown (0 or 1) on a sub-panel shared by two parts; 0 on the others. */
    int shownTwin (int progPanel) const noexcept;
    /** Selector pair 0 (OSC), 1 (ENV) or 2 (LFO): which set of engine controls is shown. */
    void selectSynthSet (int pair, int value);
    /** A minus or plus click on effect view display `slotByte` of the slot shown. */
    void stepEffectsPair (int view, int slotByte, bool up);
    /** The minus or plus buttons of an effect view, in the order of its displays; nullptr outside 0-11. */
    juce::ImageButton* effectsViewButtons (int view, bool plus) noexcept;

    // -- Timbre and System commands
    /** A minus or plus button of the timbre panel shown: steps, redraws and sends its value. */
    bool timbreStepperClicked (juce::Button*);
    /** The table and number of the timbre the Timbre panel shown edits; -1 for none. */
    struct ShownTimbre
    {
        int table = -1, timbre = -1;
    };
    ShownTimbre timbreShown() const;
    /** CONFIRM of STORE TIMBRE: the store message (and the stored stretch curve) of the
        timbre the dialog opened for. */
    void confirmStoreTimbre();
    /** Hides STORE TIMBRE, ends its modal state and releases STORE. */
    void closeStoreTimbreDialog();
    /** A minus or plus button of the System page: steps, redraws and sends its byte. */
    bool systemStepperClicked (juce::Button*);

    // -- Pictures

    // -- Settings file
    /** Every key the editor keeps in its settings file. */
    static juce::StringArray settingsKeys();
    /** The framework's places for the user's and the all-users settings files. */
    static SettingsFile::Places standardSettingsPlaces();
    /** False when a damaged settings file could not be moved aside: the editor
        then neither reads its settings from it nor writes them over it. */
    bool settingsUsable = true;

    //==============================================================================
    // Controls, group by group.

    // 1 Header
    juce::ImageComponent headerImage;
    juce::ImageButton liveButton, songButton, programButton, timbreButton, systemButton, connectButton;
    juce::ImageComponent connectionImage;
    juce::Label modelLabel, firmwareLabel;

    // 2 Program frame
    juce::ImageComponent progToolbar, progSideBar;
    juce::ImageButton progTabButtons[10];   // ProgPanel order
    juce::ImageButton progTabLeds[11];      // E.Piano, A.Piano, Clavi, SC 1, SC 2, EXT 1, EXT 2, Synth, FX1, FX2, Reverb
    juce::ImageButton progPartTabButtons[2];
    CustomComboBox programListCombo;
    juce::ImageButton progStoreButton, progSaveButton, progLoadButton;

    // 3 COMMON
    juce::ImageComponent progCommonPanel;
    juce::ImageButton splitButtons[2];      // 0 COMMON Split Mode, 1 KEY RANGE SPLIT
    CustomLabel splitPointLabels[2];        // 0 COMMON, 1 KEY RANGE split panel
    CustomLabel masterTempoLabel;
    juce::ImageButton splitPointMinusButton, splitPointPlusButton;
    juce::ImageButton masterTempoMinusButton, masterTempoPlusButton;
    CustomComboBox commonCombos[6];         // FS1, FS2, FC1, FC2, M.Wheel destinations, master clock
    juce::Label pedalDestLabels[6];         // FS1, FS2, FC1, FC2, M.Wheel, alternative keyboard channel

    // 4 KEY RANGE
    juce::ImageComponent progKeyRangePanel;
    juce::ImageComponent keyRangeRows[6];   // E.Piano, A.Piano, Clavi, Sound Collection, External, Synth-8
    KeyRange keyRangeBars[8];               // parts 0, 3, 2, 1, 6, 4, 7, 5
    juce::ImageComponent keyRangeZonePanel, keyRangeSplitPanel;
    CustomLabel zoneLowLabel, zoneHighLabel, splitSectionLabel;
    juce::ImageButton zoneLowMinusButton, zoneLowPlusButton, zoneHighMinusButton, zoneHighPlusButton;
    juce::ImageButton keyRangeSplitPointMinusButton, keyRangeSplitPointPlusButton;
    juce::ImageButton splitSectionMinusButton, splitSectionPlusButton;

    // 5-10 Part panels. The shared families are indexed E.Piano, A.Piano,
    // Clavi, Sound Collection, External, then Synth where it has one.
    juce::ImageComponent partContents[5];
    juce::Viewport partViewports[5];
    juce::ImageButton partOnOffButtons[6];
    CustomComboBox partTimbreCombos[5];
    OSlider partVolumeSliders[6];
    CustomLabel partVolumeDisplays[6];
    CustomComboBox partOutputCombos[6];

    // 5 E.PIANO
    juce::ImageComponent progEPianoPanel;
    // Reverb Send, Note Shift, Detune, Velocity Sens, Trem Intensity, Trem Speed,
    // Trem Wave, Amp Drive, Bass Gain, Treble Gain
    CustomLabel epDisplays[10];
    juce::ImageButton epMinusButtons[10], epPlusButtons[10];
    // Sustain Pedal, Pitch Bend, Mod. Wheel, Foot Switch 1, Foot Switch 2,
    // Foot Control 1, Foot Control 2, Alt. Keyb
    juce::ImageButton epEnableButtons[8];
    juce::ImageButton epSwitchButtons[4];   // Tremolo Switch, Trem Sync, Trem Stereo, Amp Switch
    CustomComboBox epAmpModelCombo;

    // 6 A.PIANO
    juce::ImageComponent progAPianoPanel;
    CustomLabel apDisplays[6];              // Reverb Send, Note Shift, Detune, Velocity Sens, Dynamic, Brilliance
    juce::ImageButton apMinusButtons[6], apPlusButtons[6];
    juce::ImageButton apEnableButtons[8];   // as epEnableButtons

    // 7 CLAVI
    juce::ImageComponent progClaviPanel;
    CustomLabel clDisplays[5];              // Reverb Send, Note Shift, Detune, Velocity Sens, Mute Value
    juce::ImageButton clMinusButtons[5], clPlusButtons[5];
    juce::ImageButton clEnableButtons[8];   // as epEnableButtons
    juce::ImageButton clRockerButtons[6];   // BRILLIANT, TREBLE, MEDIUM, SOFT, C-D, A-B
    juce::ImageButton clMuteButton;

    // 8 SOUND COLLECTION
    juce::ImageComponent progSoundColPanel;
    CustomLabel scDisplays[7];              // Reverb Send, Note Shift, Detune, Velocity Sens, Knob 1, Knob 2, Knob 3
    juce::ImageButton scMinusButtons[7], scPlusButtons[7];
    juce::ImageButton scEnableButtons[8];   // as epEnableButtons

    // 9 EXTERNAL
    juce::ImageComponent progExternalPanel;
    // Channel, Note Shift, Bank MSB, Bank LSB, Ctrl1 Value, Ctrl2 Value, Ctrl3 Value
    CustomLabel extDisplays[7];
    juce::ImageButton extMinusButtons[7], extPlusButtons[7];
    // Sustain Pedal, Pitch Bend, Mod. Wheel, Foot Switch 1, Foot Switch 2, Foot Control 1, Foot Control 2
    juce::ImageButton extEnableButtons[7];
    CustomComboBox extControllerCombos[3];  // Ctrl1 CC, Ctrl2 CC, Ctrl3 CC

    // 10 SYNTH-8
    juce::ImageComponent progSynthPanel;
    juce::Viewport progSynthViewport;
    juce::ImageComponent progSynthContent;
    juce::ImageComponent synthOsc2Panel, synthModEnvPanel, synthLfo2Panel;
    juce::ImageButton synthPresetSaveButton, synthPresetLoadButton;
    CustomLabel synthPartDisplays[4];       // Reverb Send, Note Shift, Detune, Velocity Sens
    juce::ImageButton synthPartMinusButtons[4], synthPartPlusButtons[4];
    juce::ImageButton synthEnableButtons[8]; // Sustain, Pitch Bend, Mod. Wheel, FS1, FS2, FC1, FC2, Alt. Keyb
    CustomComboBox synthAssignCombos[4];
    juce::ImageButton synthSelectButtons[6]; // OSC 1, OSC 2, AMP ENV, MOD ENV, LFO 1, LFO 2
    NumKnob synthKnobs[33];
    CustomComboBox synthCombos[9];
    juce::ImageButton synthButtons[9];
    juce::DrawablePath ampEnvPath, modEnvPath;
    juce::Component synthReservedComponents[2]; // not placed
    ScrollableLabel seqCells[64];           // row * 16 + step
    CustomComboBox seqDestCombos[3];        // rows 1, 2, 3
    juce::ImageButton seqLoadButton, seqSaveButton;

    // 11 EFFECTS
    juce::ImageComponent progEffectsPanel;
    juce::ImageComponent efxAmpPlaceholder;
    juce::ImageComponent efxPanels[12];     // EffectsView order
    juce::Viewport progEffectsViewport;
    juce::ImageButton efxOnOffButton;
    CustomComboBox efxTypeCombo, efxOutputCombo, efxConfigCombo;
    CustomLabel efxReverbSendLabel;
    juce::ImageButton efxReverbSendPlusButton, efxReverbSendMinusButton;
    // One per view except amp: tremolo, chorus, flanger, phaser, wah, delay,
    // PEQ3, PEQ5, GEQ5, compressor, rotary
    CustomComboBox efxPresetCombos[11];
    CustomComboBox efxSubTypeCombos[7];     // tremolo, chorus, flanger, phaser, wah, amp, delay
    juce::ImageComponent efxTremoloWaveCover;
    juce::ImageComponent wahControlCaption, wahSyncCover;
    // The displays of each view in the row order of its table.
    // Tremolo: LFO Depth, LFO Speed, LFO Wave, L/R Phase, EQ Low Gain, EQ High Gain
    CustomLabel efxTremoloLabels[6];
    juce::ImageButton efxTremoloMinusButtons[6], efxTremoloPlusButtons[6], efxTremoloSyncButton;
    // Chorus: LFO Depth, LFO Speed, Pre Delay, L/R Phase, EQ Low Gain, EQ High Gain, Dry/Wet
    CustomLabel efxChorusLabels[7];
    juce::ImageButton efxChorusMinusButtons[7], efxChorusPlusButtons[7], efxChorusSyncButton;
    // Flanger: LFO Depth, LFO Speed, Feedback, Pre Delay, L/R Phase, EQ Low Gain, EQ High Gain, Dry/Wet
    CustomLabel efxFlangerLabels[8];
    juce::ImageButton efxFlangerMinusButtons[8], efxFlangerPlusButtons[8], efxFlangerSyncButton;
    // Phaser: LFO Depth, LFO Speed, Feedback, Manual, L/R Phase, EQ Low Gain, EQ High Gain, Dry/Wet
    CustomLabel efxPhaserLabels[8];
    juce::ImageButton efxPhaserMinusButtons[8], efxPhaserPlusButtons[8], efxPhaserSyncButton;
    // Wah: Bottom, Top, Resonance, Filter Type, EQ Low Gain, EQ High Gain, control
    CustomLabel efxWahLabels[7];
    juce::ImageButton efxWahMinusButtons[7], efxWahPlusButtons[7], efxWahSyncButton;
    // Amp: Drive, Output Level, Bass, Middle, Treble
    CustomLabel efxAmpLabels[5];
    juce::ImageButton efxAmpMinusButtons[5], efxAmpPlusButtons[5];
    // Delay: Time, Feedback, Dry/Wet, High Damp, EQ Low Gain, EQ High Gain
    CustomLabel efxDelayLabels[6];
    juce::ImageButton efxDelayMinusButtons[6], efxDelayPlusButtons[6], efxDelaySyncButton;
    // PEQ3: Low Gain, Mid Gain, High Gain, Mid Q, Low Freq, Mid Freq, High Freq
    CustomLabel efxPEq3Labels[7];
    juce::ImageButton efxPEq3MinusButtons[7], efxPEq3PlusButtons[7];
    // PEQ5: Low Gain, Low Freq, High Gain, High Freq, Mid1 Gain, Mid1 Freq, Mid1 Q,
    // Mid2 Gain, Mid2 Freq, Mid2 Q, Mid3 Gain, Mid3 Freq, Mid3 Q
    CustomLabel efxPEq5Labels[13];
    juce::ImageButton efxPEq5MinusButtons[13], efxPEq5PlusButtons[13];
    // GEQ5: EQ1 Gain .. EQ5 Gain
    CustomLabel efxGEq5Labels[5];
    juce::ImageButton efxGEq5MinusButtons[5], efxGEq5PlusButtons[5];
    // Compressor: Threshold, Ratio, Output Level, Attack, Release, EQ Low Gain, EQ High Gain
    CustomLabel efxCompLabels[7];
    juce::ImageButton efxCompMinusButtons[7], efxCompPlusButtons[7];
    // Rotary: Drive, D/H Balance, Drum Slow, Drum Fast, Drum Rise/Fall, Horn Rise/Fall,
    // Speed, Horn Slow, Horn Fast, EQ Low Gain, EQ High Gain
    CustomLabel efxRotaryLabels[11];
    juce::ImageButton efxRotaryMinusButtons[11], efxRotaryPlusButtons[11], efxRotaryBrakeButton;

    // 12 REVERB
    juce::ImageComponent progReverbPanel;
    juce::ImageButton reverbOnOffButton;
    CustomComboBox reverbTypeCombo;
    CustomLabel reverbDisplays[5];          // Time, High Damping, Dry/Wet, EQ Low Gain, EQ High Gain
    juce::ImageButton reverbMinusButtons[5], reverbPlusButtons[5];

    // 13 STORE PROGRAM dialog
    juce::ImageComponent storeProgramDialog;
    CustomLabel storeProgramNameLabel;
    CustomComboBox storeProgramLocationCombo;
    juce::ImageButton storeProgramConfirmButton, storeProgramCancelButton;

    // 14 Song page
    juce::ImageComponent songPanel;
    CustomLabel songNumberLabel, songNameLabel;
    juce::ImageButton editListButton, storeSongButton;
    CustomComboBox songListCombo;
    juce::ImageButton songPartTabButtons[4];
    juce::Label songPartNumberLabels[4];
    CustomComboBox songPartCombos[4];
    CustomListBox songListBox;
    juce::ImageButton songReservedButtons[8]; // not placed

    // 15 STORE SONG dialog
    juce::ImageComponent storeSongDialog;
    CustomLabel storeSongNameLabel;
    CustomComboBox storeSongListCombo, storeSongLocationCombo;
    juce::ImageButton storeSongConfirmButton, storeSongCancelButton;

    // 16 List panel
    juce::ImageComponent listPanel;
    juce::ImageButton listClearButton, listCopyButton, listRemoveButton, listInsertButton;
    juce::ImageButton listMoveUpButton, listMoveDownButton, listStoreButton, listCancelButton;
    CustomComboBox sourceListCombo, editListCombo;
    CustomListBox sourceListBox, editListBox;

    // 17 STORE LIST dialog
    juce::ImageComponent storeListDialog;
    juce::Label storeListMessageLabel;
    juce::ImageButton storeListConfirmButton, storeListCancelButton;

    // 18 Live page
    juce::ImageComponent livePanel, liveSongListFrame;
    juce::ImageButton liveModeTabs[4];      // LiveMode order
    juce::ImageButton mixerButton;
    Pad songPartPads[4];
    Pad programPads[16];
    Pad bankPads[16];
    Pad liveSetPads[24];

    // 19 Live mixer; channels E.Piano, A.Piano, Clavi, SC 1, SC 2, EXT 1, EXT 2, Synth
    juce::Component mixerPanel;
    juce::ImageComponent mixerBackground;
    juce::ImageComponent mixerStripImages[6]; // E.Piano, A.Piano, Clavi, Sound Collection, External, Synth
    juce::Label mixerOutputLabels[8];
    VSlider mixerVolumeSliders[8];
    juce::Label mixerValueLabels[8];
    juce::ImageButton mixerOnOffButtons[8];
    ButtonLabel mixerTimbreLabels[8];

    // 20 System page
    juce::ImageComponent systemPanel, sysContent;
    juce::ImageButton sysStoreButton;
    juce::Viewport sysViewport;
    // Transpose, Fine Tuning, Fixed Velocity, Low Freq, Mid Freq, High Freq, Global Channel, Alt. Keyb Ch
    juce::Label sysDisplays[8];
    juce::ImageButton sysMinusButtons[8], sysPlusButtons[8];
    CustomComboBox sysCombos[19];

    // 21 STORE SYSTEM dialog
    juce::ImageComponent storeSystemDialog;
    juce::Label storeSystemMessageLabel;
    juce::ImageButton storeSystemOkButton;

    // 22 Timbre page frame
    juce::ImageComponent timbreToolbar, timbreSideBar;
    juce::ImageButton timbreStoreButton;

    // 23 STORE TIMBRE dialog
    juce::ImageComponent storeTimbreDialog;
    juce::Label storeTimbreMessageLabel;
    juce::ImageButton storeTimbreConfirmButton, storeTimbreCancelButton;

    // 24 Timbre page
    juce::ImageButton timbreTabButtons[4];  // E.PIANO, A.PIANO, CLAVI, SOUND COLLECTION
    juce::ImageComponent timbreEmptyPanel;
    juce::ImageComponent timbreRdPanel, timbreWrPanel, timbreEgPanel;
    juce::ImageComponent timbreAPianoPanel, timbreClaviPanel, timbreSoundColPanel;
    juce::ImageComponent timbreLayerCover;
    CustomComboBox timbreModelCombos[5];    // E.Piano 0-4, E.Piano 5-6, E.Piano 7, A.Piano, Clavi
    // The displays of each panel in the order of its table.
    CustomLabel timbreRdDisplays[8];
    juce::ImageButton timbreRdMinusButtons[8], timbreRdPlusButtons[8];
    CustomLabel timbreWrDisplays[7];
    juce::ImageButton timbreWrMinusButtons[7], timbreWrPlusButtons[7];
    CustomLabel timbreEgDisplays[5];
    juce::ImageButton timbreEgMinusButtons[5], timbreEgPlusButtons[5];
    CustomLabel timbreAPianoDisplays[6];
    juce::ImageButton timbreAPianoMinusButtons[6], timbreAPianoPlusButtons[6];
    CustomLabel timbreClaviDisplays[5];
    juce::ImageButton timbreClaviMinusButtons[5], timbreClaviPlusButtons[5];
    CustomComboBox timbreListCombos[4];     // E.Piano, A.Piano, Clavi, Sound Collection

    //==============================================================================
    // Data members
    MidiSeam& midiSeam;
    const SettingsFile::Places settingsPlaces;
    SettingsFile::Store settingsStore;
    CustomAlertWindow* messageBox = nullptr;  // not owned
    MessageBoxHost messageBoxHost;            // shows the boxes; no callback outlives the editor
    // Hands received bytes to the message thread; declared before the ports so that it outlives them.
    SysexInbox sysexInbox { [this] (const juce::uint8* data, int size, int tag) { handleReceivedSysex (data, size, tag); } };
    std::unique_ptr<MidiSeam::Input> midiInput;
    std::unique_ptr<MidiSeam::Output> midiOutput;
    int midiInputIndex = -1;
    int midiOutputIndex = -1;
    bool keepAliveReceived = false;
    juce::uint16 firmwareVersion = 0;
    juce::uint8 modelIndex = 0;
    juce::int16 versionNumbers[3] { 0, 0, 0 };
    juce::uint8 sysexBuffer[1023] {};
    PendingRequests pendingRequests;          // every request on its way, with what it asked for
    bool liveSetPadAnswered = false;          // the program refreshed was asked for by a live-set pad
    int currentPage = PAGE_PROGRAM;
    int currentLiveMode = LIVE_MODE_SONG;
    int currentProgPanel = PROG_PANEL_COMMON;
    int currentTimbrePanel = TIMBRE_PANEL_EPIANO;
    int currentProgram = 0;
    int currentSoundColLayer = 0;
    int currentExternalZone = 0;
    int currentEffectsSlot = 0;
    int currentEffectsView = EFX_VIEW_TREMOLO;
    int synthOscSelect = 0, synthEnvSelect = 0, synthLfoSelect = 0;
    juce::uint8 seqStepShown[4] { 0, 0, 0, 0 };
    int selectedProgramPad = 0;
    int currentBank = 0;
    int programShown = 0;                     // the program shown as the bank pads know it: chosen or received
    // Program requests asked whose completion has not run: not the queue's count, since
    // requests given up together complete one after another, each still ahead of the next.
    int programRequestsOnTheirWay = 0;
    int selectedLiveSetPad = 0;
    int currentList = 0;
    int currentSong = 0;
    int currentSongPart = 0;
    int currentKeyRangePart = -1;
    KeyRange* selectedKeyRange = &keyRangeBars[0]; // not owned; never null
    LIVE_SET_PARAMS liveSets[2] {};
    int ackListIndex = 0;
    int receivedSong = 0;
    int receivedSongPart = 0;
    juce::uint8 seqStepPlaying[4] { 127, 127, 127, 127 };
    SLOT_PARAMS slotParams {};
    int mixerOffsetX = 0;
    juce::File currentDirectory;
    SYSTEM_PARAMS systemParams {};
    PROGRAM_PARAMS programParams {};
    TIMBRE_PARAMS timbreParams[18] {};
    LIST_PARAMS songLists[9] {};
    LIST_PARAMS editList {};
    SEQUENCE_PARAMS sequenceParams {};
    juce::StringArray programNames;

    // What each open dialog acts on, taken when it opens: a record received while
    // it is open is stored and shown, but changes nothing its confirmation does.
    PROGRAM_PARAMS storeProgramRecord {};                 // STORE PROGRAM: the edit buffer
    int storeSongPrograms[NUM_SONG_PARTS] { -1, -1, -1, -1 }; // STORE SONG: the part programs
    ShownTimbre storeTimbre;                              // STORE TIMBRE: the timbre, or none
    int storeListTarget = -1;                             // STORE LIST: the list replaced

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainComponent)
};
