#include "AnswersFixture.h"

// Program names and the bank pads as a user meets them on the simulated instrument:
// a name that comes, or that the editor's own store or load gives, is shown at once on
// every selector, pad and store target that shows its program, with what they select
// kept; the bank of program pads the user chose stays through every refresh of the
// program shown, and follows a program of another bank that becomes the one shown,
// chosen by the user, answered, or sent by the instrument, on every path (a transfer's
// program stands only until the answer of a program chosen while it came).
//
// The simulated instrument plays program C06 after the transfer.

using namespace ConnectSupport;

namespace
{
void runPosted() { ASSERT_TRUE (TestUtil::runPosted()); }

constexpr int bankC = 2, bankD = 3, bankF = 5, bankM = 12;
constexpr int d03 = 50, f10 = 89, m09 = 200;

juce::String entryText (int number, const juce::String& name) { return programNumberText (number) + "  " + name; }

/** The Live page, in this mode. */
void showLiveMode (ConnectFixture& f, int mode)
{
    EditorTest::click (f.probe().liveButton());
    EditorTest::click (f.probe().liveModeTabs()[mode]);
}

/** The name of the program a pad shows, and its code, are those of this program. */
void expectPadShows (Pad& pad, int number, const juce::String& name, const std::string& which)
{
    EXPECT_EQ (pad.getLineText (1), programNumberText (number)) << which;
    EXPECT_EQ (pad.getLineText (2), name) << which;
}

/** The selector shows this program, selected, under this name. */
void expectSelectorShows (juce::ComboBox& combo, int number, const juce::String& name, const std::string& which)
{
    EXPECT_EQ (combo.getSelectedItemIndex(), number) << which;
    EXPECT_EQ (combo.getText(), entryText (number, name)) << which;
    EXPECT_EQ (combo.getItemText (number), entryText (number, name)) << which;
}
} // namespace

//==============================================================================
// Names that come

TEST (ProgramNamesOfATransferThatComesToTheNextAttempt, AreShownOnEverySelectorAndPadWithTheSelectionKept)
{
    ConnectFixture f;
    auto p = f.probe();

    // Live set 1: its first pad holds A01 (as every pad starts), its second B05.
    p.liveSets()[0].program[1] = 20;
    ASSERT_NO_FATAL_FAILURE (showLiveMode (f, LIVE_MODE_SET_1));
    ASSERT_EQ (p.liveSetPads()[1].getLineText (1), "B05");

    // CONNECT on a busy instrument: the reply comes and the dump request goes; CONNECT
    // off, then on; the first 50 messages of the first attempt's transfer arrive (the
    // names of A01 to D02), then CONNECT off.
    f.sim.holdAnswers = true;
    f.pressConnect();
    ASSERT_NO_FATAL_FAILURE (giveIdentityReplyAndWaitForTheDumpRequest (f));
    EditorTest::click (p.connectButton());
    f.pressConnect();
    f.sim.setManualDelivery (true);
    ASSERT_TRUE (f.sim.answerNextHeld());
    for (int i = 0; i < 50; ++i)
        ASSERT_TRUE (f.sim.deliverNextQueued()) << i;
    runPosted();
    EditorTest::click (p.connectButton());
    f.sim.setManualDelivery (false);
    ASSERT_TRUE (f.settle());
    ASSERT_FALSE (p.connected());

    for (int n = 0; n < 50; ++n)
        ASSERT_EQ (p.programNames()[n], SimulatedInstrument::programNameFor (n)) << n;
    auto name = [&p] (int n) { return p.programNames()[n]; };

    const int program = p.currentProgram();
    ASSERT_EQ (program, 0);
    expectSelectorShows (p.programListCombo(), program, name (program), "program selector");

    const auto& song = p.songLists()[p.currentList()].songs[p.currentSong()];
    for (int k = 0; k < NUM_SONG_PARTS; ++k)
    {
        const int part = song.getProgram (k);
        ASSERT_LT (part, 50) << "the program of part " << k << " is among the names that came";
        expectSelectorShows (p.songPartCombos()[k], part, name (part), "part selector " + std::to_string (k));
        expectPadShows (p.songPartPads()[k], part, name (part), "song part pad " + std::to_string (k));
    }

    for (int i = 0; i < PROGRAMS_PER_BANK; ++i)
        expectPadShows (p.programPads()[i], i, name (i), "program pad " + std::to_string (i));

    expectPadShows (p.liveSetPads()[0], 0, name (0), "live-set pad 1");
    expectPadShows (p.liveSetPads()[1], 20, name (20), "live-set pad 2");
    for (int k = 2; k < LIVE_SET_PADS; ++k)
        expectPadShows (p.liveSetPads()[k], p.liveSets()[0].program[k], name (p.liveSets()[0].program[k]),
                        "live-set pad " + std::to_string (k + 1));
}

namespace
{
/** A program name as the instrument sends it of its own, or late. */
void deliverProgramName (ConnectProbe& p, int number, const juce::String& name)
{
    std::vector<juce::uint8> bytes { 0xF0, 0x31, 0x1C, 0x13, (juce::uint8) (number >> 7), (juce::uint8) (number & 0x7F) };
    for (auto c : name)
        bytes.push_back ((juce::uint8) c);
    bytes.push_back (0xF7);
    p.deliver (juce::MidiMessage (bytes.data(), (int) bytes.size()));
}

/** The player stores a program under this name on the instrument's own panel. */
void storeOnTheInstrumentsPanel (ConnectFixture& f, int number, const juce::String& name)
{
    auto record = f.sim.programFor (number);
    std::fill (record.begin(), record.begin() + PROG_NAME_LENGTH, (juce::uint8) 0);
    for (int i = 0; i < name.length() && i < PROG_NAME_LENGTH; ++i)
        record[(size_t) i] = (juce::uint8) name[i];
    f.sim.storedPrograms[number] = record;
}

constexpr int c06 = 37, c09 = 40;

struct NamesWhileTheStoreDialogIsOpen
{
    const char* name;
    std::function<void (AnswersFixture&)> connect;   // connected, the store dialog not open yet
    std::function<void (AnswersFixture&)> namesCome; // C06's "Late 37", C09's "Late 40"
};

void PrintTo (const NamesWhileTheStoreDialogIsOpen& c, std::ostream* os) { *os << c.name; }

struct AProgramNameThatComesWhileTheStoreDialogIsOpen : ::testing::TestWithParam<NamesWhileTheStoreDialogIsOpen>
{
};
} // namespace

TEST_P (AProgramNameThatComesWhileTheStoreDialogIsOpen, IsShownAmongItsLocationsWithTheLocationKept)
{
    const auto& c = GetParam();
    AnswersFixture f;
    ASSERT_NO_FATAL_FAILURE (c.connect (f));
    auto p = f.probe();
    EditorTest::click (p.programButton());
    EditorTest::click (p.progStoreButton());
    ASSERT_TRUE (p.storeProgramDialog().isVisible());

    // The names of the location the dialog starts on, and of another.
    const int shown = p.currentProgram();
    ASSERT_EQ (shown, c06);
    ASSERT_NE (p.storeProgramLocationCombo().getItemText (c09), entryText (c09, "Late 40"));
    ASSERT_NO_FATAL_FAILURE (c.namesCome (f));
    ASSERT_EQ (p.programNames()[shown], "Late 37");
    ASSERT_TRUE (p.storeProgramDialog().isVisible());

    expectSelectorShows (p.storeProgramLocationCombo(), shown, "Late 37", "store location");
    EXPECT_EQ (p.storeProgramLocationCombo().getItemText (c09), entryText (c09, "Late 40"));
    expectSelectorShows (p.programListCombo(), shown, "Late 37", "program selector");

    EditorTest::click (p.storeProgramCancelButton());
}

INSTANTIATE_TEST_SUITE_P (
    AsTheyCome, AProgramNameThatComesWhileTheStoreDialogIsOpen,
    ::testing::Values (
        // Sent late, one by one, each shown as it comes.
        NamesWhileTheStoreDialogIsOpen { "SentOnItsOwn", [] (AnswersFixture& f) { ASSERT_NO_FATAL_FAILURE (f.connect()); },
                                         [] (AnswersFixture& f)
                                         {
                                             auto p = f.probe();
                                             deliverProgramName (p, c06, "Late 37");
                                             deliverProgramName (p, c09, "Late 40");
                                             runPosted();
                                         } },
        // A transfer still to come once the editor is connected, made after the player stored
        // the two on the instrument's panel: its names are shown when it ends.
        NamesWhileTheStoreDialogIsOpen { "InATransferMadeAfterTheOneThatConnected",
                                         [] (AnswersFixture& f)
                                         {
                                             ASSERT_NO_FATAL_FAILURE (connectWithALaterTransferStillToCome (f, [&f]
                                             {
                                                 storeOnTheInstrumentsPanel (f, c06, "Late 37");
                                                 storeOnTheInstrumentsPanel (f, c09, "Late 40");
                                             }));
                                         },
                                         [] (AnswersFixture& f)
                                         {
                                             ASSERT_NO_FATAL_FAILURE (f.giveEverythingHeld());
                                         } }),
    [] (const ::testing::TestParamInfo<NamesWhileTheStoreDialogIsOpen>& info) { return std::string (info.param.name); });

namespace
{
struct OwnName
{
    const char* name;
    bool connected;
    std::function<void (AnswersFixture&)> give; // on the Program page: the name taken into C06 (or A01 offline)
};

void PrintTo (const OwnName& c, std::ostream* os) { *os << c.name; }

struct TheEditorsOwnName : ::testing::TestWithParam<OwnName>
{
};
} // namespace

TEST_P (TheEditorsOwnName, IsShownOnTheLiveSetPadsThatHoldItsProgramAtOnce)
{
    const auto& c = GetParam();
    AnswersFixture f;
    auto p = f.probe();
    if (c.connected)
    {
        ASSERT_NO_FATAL_FAILURE (f.connect());
    }
    const int program = p.currentProgram();

    // LIVE SET 1's fourth pad holds the program; the Program page.
    p.liveSets()[0].program[3] = program;
    ASSERT_NO_FATAL_FAILURE (showLiveMode (f, LIVE_MODE_SET_1));
    const auto before = p.programNames()[program];
    ASSERT_EQ (p.liveSetPads()[3].getLineText (2), before);
    EditorTest::click (p.programButton());

    ASSERT_NO_FATAL_FAILURE (c.give (f));
    ASSERT_TRUE (f.settle());
    ASSERT_NE (p.programNames()[program], before);

    // As the Live page holds it before it is shown again.
    EXPECT_EQ (p.liveSetPads()[3].getLineText (1), programNumberText (program));
    EXPECT_EQ (p.liveSetPads()[3].getLineText (2), p.programNames()[program]);
}

INSTANTIATE_TEST_SUITE_P (
    StoredOrLoaded, TheEditorsOwnName,
    ::testing::Values (
        OwnName { "StoredUnderANameTyped", true,
                  [] (AnswersFixture& f)
                  {
                      auto p = f.probe();
                      EditorTest::click (p.progStoreButton());
                      p.storeProgramNameLabel().setText ("Kept", juce::sendNotificationSync);
                      EditorTest::click (p.storeProgramConfirmButton());
                  } },
        OwnName { "LoadedIntoTheInstrument", true,
                  [] (AnswersFixture& f) { ASSERT_NO_FATAL_FAILURE (loadConfirmed (f, programFile (f, 5))); } },
        OwnName { "LoadedWithNoInstrument", false,
                  [] (AnswersFixture& f)
                  {
                      pressLoad (f, programFile (f, 5));
                      runPosted();
                  } }),
    [] (const ::testing::TestParamInfo<OwnName>& info) { return std::string (info.param.name); });

// A name that comes while a live set is shown: the pads of that set, and not of the other,
// show it.
class AProgramNameThatComesWhileALiveSetIsShown : public ::testing::TestWithParam<int>
{
};

TEST_P (AProgramNameThatComesWhileALiveSetIsShown, IsShownOnThatSetsPadsThatHoldIt)
{
    const int mode = GetParam();
    const int set = mode - LIVE_MODE_SET_1;
    ConnectFixture f;
    ASSERT_NO_FATAL_FAILURE (f.connect());
    auto p = f.probe();

    // The fourth pad holds C09 in the set shown, A08 in the other.
    p.liveSets()[set].program[3] = c09;
    p.liveSets()[1 - set].program[3] = 7;
    ASSERT_NO_FATAL_FAILURE (showLiveMode (f, mode));
    ASSERT_EQ (p.liveSetPads()[3].getLineText (1), "C09");

    deliverProgramName (p, c09, "Late 40");
    runPosted();
    ASSERT_EQ (p.programNames()[c09], "Late 40");

    EXPECT_EQ (p.liveSetPads()[3].getLineText (1), "C09");
    EXPECT_EQ (p.liveSetPads()[3].getLineText (2), "Late 40");
}

INSTANTIATE_TEST_SUITE_P (EitherSet, AProgramNameThatComesWhileALiveSetIsShown,
                          ::testing::Values (LIVE_MODE_SET_1, LIVE_MODE_SET_2),
                          [] (const auto& info) { return std::string (info.param == LIVE_MODE_SET_1 ? "LiveSet1" : "LiveSet2"); });

//==============================================================================
// The bank pads

namespace
{
struct BankCase
{
    const char* name;
    std::function<void (AnswersFixture&)> before; // up to the Live page's PROGRAM tab shown
    std::function<void (AnswersFixture&)> after;  // once bank F is chosen
    int bankShown;
};

void PrintTo (const BankCase& c, std::ostream* os) { *os << c.name; }
std::string bankCaseName (const ::testing::TestParamInfo<BankCase>& info) { return info.param.name; }

void connectOnTheLivePage (AnswersFixture& f)
{
    ASSERT_NO_FATAL_FAILURE (f.connect());
    ASSERT_NO_FATAL_FAILURE (showLiveMode (f, LIVE_MODE_PROGRAM));
}

/** On the Live page's PROGRAM tab, CONNECT pressed on a busy instrument: its transfer
    (of C06, the program it holds) is held. */
void holdTheTransferOnTheLivePage (AnswersFixture& f)
{
    ASSERT_NO_FATAL_FAILURE (showLiveMode (f, LIVE_MODE_PROGRAM));
    ASSERT_NO_FATAL_FAILURE (pressConnectAndHoldTheTransfer (f));
}

/** The program selector on the Program page chooses this program. */
void chooseInTheProgramSelector (AnswersFixture& f, int number)
{
    EditorTest::click (f.probe().programButton());
    f.probe().programListCombo().setSelectedItemIndex (number, juce::sendNotificationSync);
    runPosted();
}

/** With the transfer held, D03 chosen in the program selector (its answer held behind the
    transfer), then the Live page's PROGRAM tab again. */
void chooseD03WhileTheTransferIsHeld (AnswersFixture& f)
{
    ASSERT_NO_FATAL_FAILURE (holdTheTransferOnTheLivePage (f));
    ASSERT_NO_FATAL_FAILURE (chooseInTheProgramSelector (f, d03));
    ASSERT_EQ (f.probe().currentBank(), bankD);
    ASSERT_NO_FATAL_FAILURE (showLiveMode (f, LIVE_MODE_PROGRAM));
}

/** What is held given, and handled. */
void answerEverything (AnswersFixture& f)
{
    f.sim.holdAnswers = false;
    f.sim.answerHeld();
    ASSERT_TRUE (f.settle());
}

/** The pads show this bank's programs, the current program's pad lit if it is among them. */
void expectBankShown (ConnectFixture& f, int bank)
{
    auto p = f.probe();
    EXPECT_EQ (p.currentBank(), bank);
    for (int i = 0; i < PROGRAMS_PER_BANK; ++i)
    {
        const int number = bank * PROGRAMS_PER_BANK + i;
        EXPECT_EQ (p.programPads()[i].getLineText (1), programNumberText (number)) << "pad " << i;
        EXPECT_EQ (EditorTest::isLit (p.programPads()[i]), number == p.currentProgram()) << "pad " << i;
    }
}

/** Program pad 3 pressed: it calls up the third program of this bank. */
void expectPadThreeCallsUpTheThirdOf (AnswersFixture& f, int bank)
{
    auto p = f.probe();
    f.sim.clearReceived();
    EditorTest::click (p.programPads()[2]);
    const int number = bank * PROGRAMS_PER_BANK + 2;
    const auto sent = sentBy (f.sim);
    if (p.midiOutput() != nullptr)
    {
        ASSERT_FALSE (sent.empty());
        const auto asked = TestUtil::bytesOf (Sysex::programRequest (number, false));
        EXPECT_EQ (sent.back(), std::vector<int> (asked.begin(), asked.end()));
    }
    else
    {
        EXPECT_TRUE (sent.empty());
    }
    ASSERT_NO_FATAL_FAILURE (answerEverything (f));
    EXPECT_EQ (p.currentProgram(), number);
    EXPECT_EQ (p.programListCombo().getSelectedItemIndex(), number);
    expectBankShown (f, bank);
}

struct TheBankChosen : ::testing::TestWithParam<BankCase>
{
};
} // namespace

TEST_P (TheBankChosen, StaysUntilAProgramOfAnotherBankIsChosen)
{
    const auto& c = GetParam();
    AnswersFixture f;
    auto p = f.probe();

    ASSERT_NO_FATAL_FAILURE (c.before (f));
    EditorTest::click (p.bankPads()[bankF]);
    ASSERT_EQ (p.currentBank(), bankF);
    ASSERT_NO_FATAL_FAILURE (c.after (f));

    ASSERT_NO_FATAL_FAILURE (showLiveMode (f, LIVE_MODE_PROGRAM));
    expectBankShown (f, c.bankShown);
    expectPadThreeCallsUpTheThirdOf (f, c.bankShown);
}

// A refresh of the program shown: the bank chosen stays.
INSTANTIATE_TEST_SUITE_P (
    ARefreshOfTheProgramShown, TheBankChosen,
    ::testing::Values (
        BankCase { "AProgramAnswerOfAPadPressedBefore",
                   [] (AnswersFixture& f)
                   {
                       ASSERT_NO_FATAL_FAILURE (connectOnTheLivePage (f));
                       f.sim.holdAnswers = true;
                       EditorTest::click (f.probe().programPads()[6]); // C07, its answer held
                   },
                   [] (AnswersFixture& f) { ASSERT_NO_FATAL_FAILURE (answerEverything (f)); }, bankF },
        BankCase { "TheEndOfTheNextTransfer", connectOnTheLivePage,
                   [] (AnswersFixture& f)
                   {
                       EditorTest::click (f.probe().connectButton());
                       ASSERT_NO_FATAL_FAILURE (f.connect());
                   },
                   bankF },
        BankCase { "CONNECTOffWithTheTransferOnItsWay",
                   [] (AnswersFixture& f)
                   {
                       ASSERT_NO_FATAL_FAILURE (showLiveMode (f, LIVE_MODE_PROGRAM));
                       ASSERT_NO_FATAL_FAILURE (pressConnectAndHoldTheTransfer (f));
                   },
                   [] (AnswersFixture& f)
                   {
                       EditorTest::click (f.probe().connectButton());
                       ASSERT_NO_FATAL_FAILURE (answerEverything (f)); // to the closed ports
                       ASSERT_FALSE (f.probe().connected());
                   },
                   bankF },
        // The transfer brings C06, the program the instrument held when asked; D03's answer
        // comes after it: the transfer's program stands only until then.
        BankCase { "TheTransferAndTheAnswerOfAProgramChosenWhileItCame", chooseD03WhileTheTransferIsHeld,
                   [] (AnswersFixture& f) { ASSERT_NO_FATAL_FAILURE (answerEverything (f)); }, bankF },
        BankCase { "CONNECTOffWithTheTransferCutOffBeforeTheAnswerOfAProgramChosenWhileItCame",
                   chooseD03WhileTheTransferIsHeld,
                   [] (AnswersFixture& f)
                   {
                       // The transfer but its acknowledgement (C06 among it), then CONNECT off.
                       ASSERT_NO_FATAL_FAILURE (giveTheTransferButItsAcknowledgement (f));
                       EditorTest::click (f.probe().connectButton());
                       runPosted();
                       ASSERT_EQ (f.probe().currentProgram(), d03);
                   },
                   bankF },
        BankCase { "TheLoadOfAProgramFile", connectOnTheLivePage,
                   [] (AnswersFixture& f)
                   {
                       ASSERT_NO_FATAL_FAILURE (loadConfirmed (f, programFile (f, 5)));
                       ASSERT_TRUE (f.settle());
                       ASSERT_EQ (f.sim.program[PROG_EP_BYTE + 2], 5);
                   },
                   bankF }),
    bankCaseName);

// A program of another bank, chosen by the user or the instrument: its bank shows.
INSTANTIATE_TEST_SUITE_P (
    AProgramOfAnotherBank, TheBankChosen,
    ::testing::Values (
        BankCase { "ChosenInTheProgramSelector", connectOnTheLivePage,
                   [] (AnswersFixture& f)
                   {
                       EditorTest::click (f.probe().programButton());
                       f.probe().programListCombo().setSelectedItemIndex (50, juce::sendNotificationSync);
                       ASSERT_NO_FATAL_FAILURE (answerEverything (f));
                   },
                   bankD },
        BankCase { "ChosenInTheProgramSelectorWithNoInstrument",
                   [] (AnswersFixture& f) { ASSERT_NO_FATAL_FAILURE (showLiveMode (f, LIVE_MODE_PROGRAM)); },
                   [] (AnswersFixture& f)
                   {
                       EditorTest::click (f.probe().programButton());
                       f.probe().programListCombo().setSelectedItemIndex (50, juce::sendNotificationSync);
                       runPosted();
                   },
                   bankD },
        BankCase { "CalledUpByALiveSetPad", connectOnTheLivePage,
                   [] (AnswersFixture& f)
                   {
                       f.probe().liveSets()[0].program[0] = 50;
                       ASSERT_NO_FATAL_FAILURE (showLiveMode (f, LIVE_MODE_SET_1));
                       EditorTest::click (f.probe().liveSetPads()[0]);
                       ASSERT_NO_FATAL_FAILURE (answerEverything (f));
                   },
                   bankD },
        BankCase { "StoredIntoALocationOfIt", connectOnTheLivePage,
                   [] (AnswersFixture& f)
                   {
                       auto p = f.probe();
                       EditorTest::click (p.programButton());
                       EditorTest::click (p.progStoreButton());
                       p.storeProgramLocationCombo().setSelectedItemIndex (50, juce::dontSendNotification);
                       EditorTest::click (p.storeProgramConfirmButton());
                       ASSERT_NO_FATAL_FAILURE (answerEverything (f));
                       ASSERT_EQ (f.sim.storedPrograms.count (50), 1u);
                   },
                   bankD },
        BankCase { "ChosenOnTheInstrumentsPanel", connectOnTheLivePage,
                   [] (AnswersFixture& f)
                   {
                       f.sim.chooseProgramOnPanel (50);
                       ASSERT_TRUE (f.settle());
                   },
                   bankD },
        // The editor shows D03 once its answer comes after the transfer.
        BankCase { "ChosenInTheProgramSelectorWhileTheTransferCame", holdTheTransferOnTheLivePage,
                   [] (AnswersFixture& f)
                   {
                       ASSERT_NO_FATAL_FAILURE (chooseInTheProgramSelector (f, d03));
                       ASSERT_NO_FATAL_FAILURE (answerEverything (f));
                       ASSERT_EQ (f.probe().currentProgram(), d03);
                   },
                   bankD },
        // F10 pressed, its answer held; the panel's M09 comes first and the pads follow it;
        // then F10's answer, and F10 sent once more by the instrument.
        BankCase { "PressedWhileTheInstrumentsPanelChoseAnother", connectOnTheLivePage,
                   [] (AnswersFixture& f)
                   {
                       auto p = f.probe();
                       f.sim.holdAnswers = true;
                       EditorTest::click (p.programPads()[f10 % PROGRAMS_PER_BANK]);
                       f.sim.chooseProgramOnPanel (m09);
                       ASSERT_TRUE (f.settle());
                       ASSERT_EQ (p.currentProgram(), m09);
                       EXPECT_EQ (p.currentBank(), bankM);
                       ASSERT_NO_FATAL_FAILURE (answerEverything (f));
                       f.sim.chooseProgramOnPanel (f10);
                       ASSERT_TRUE (f.settle());
                       ASSERT_EQ (p.currentProgram(), f10);
                   },
                   bankF },
        BankCase { "BroughtByTheFirstTransfer",
                   [] (AnswersFixture& f) { ASSERT_NO_FATAL_FAILURE (showLiveMode (f, LIVE_MODE_PROGRAM)); },
                   [] (AnswersFixture& f) { ASSERT_NO_FATAL_FAILURE (f.connect()); }, bankC }),
    bankCaseName);
