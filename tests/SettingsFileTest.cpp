// The settings file: read at construction, written back at teardown.
#include "SettingsTestSupport.h"

using namespace EditorTest;

namespace
{
// The array compares keys with case, so names that differ only in case stay apart, and a name
// listed twice keeps its last value.
juce::StringPairArray pairs (std::initializer_list<std::pair<const char*, const char*>> list)
{
    juce::StringPairArray result (false);
    for (auto& p : list)
        result.set (p.first, p.second);
    return result;
}
} // namespace

TEST (SettingsFile, FirstRunUsesTheDefaultsAndWritesEveryKey)
{
    EditorHarness h;
    // Shows that the harness starts with no file, so the values checked below can only be defaults
    // and not leftovers.
    ASSERT_FALSE (h.home.settingsFile().exists());
    h.build();

    // An output to send through from before the start-up's notifications run to the
    // end; the editor is otherwise left as it starts (no input, no port to save).
    Probe p (*h.editor);
    p.openOutput (h.instrument, 1);
    ASSERT_NE (p.midiOutput(), nullptr);
    ASSERT_TRUE (TestUtil::runPosted());
    expectDefaultSettings (p);

    h.destroy();

    const auto written = h.home.settingsFile().loadFileAsString();
    auto xml = juce::parseXML (written);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "PROPERTIES");

    const auto values = h.home.readSettings();
    // The 48 live-set programs plus the two port indexes, the folder and the live mode make 52, so
    // a key added or dropped fails here.
    EXPECT_EQ (values.size(), 52);
    EXPECT_EQ (values["MidiInputIndex"], "-1");
    EXPECT_EQ (values["MidiOutputIndex"], "-1");
    EXPECT_EQ (values["CurrentDirectory"], applicationFolder());
    EXPECT_EQ (values["CurrentLiveMode"], "0");

    for (int i = 0; i < 48; ++i)
        EXPECT_EQ (values["LiveSet" + juce::String (i)], "0") << i;

    // Messages posted during teardown are run before the check, so that a send they cause is
    // counted too.
    ASSERT_TRUE (TestUtil::runPosted());
    EXPECT_TRUE (h.instrument.getReceived().empty());
}

TEST (SettingsFile, StoredValuesAreReadAndWrittenBack)
{
    EditorHarness h;
    auto stored = pairs ({ { "MidiInputIndex", "3" }, { "MidiOutputIndex", "5" },
                           { "CurrentDirectory", "/tmp" }, { "CurrentLiveMode", "2" } });
    // Each value is five times its key's number, so a program read into the wrong place shows up;
    // the largest is 47 * 5 = 235.
    for (int i = 0; i < 48; ++i)
        stored.set ("LiveSet" + juce::String (i), juce::String (i * 5));
    h.home.writeSettings (stored);

    h.create();
    Probe p (*h.editor);
    EXPECT_EQ (p.midiInputIndex(), 3);
    EXPECT_EQ (p.midiOutputIndex(), 5);
    EXPECT_EQ (p.currentDirectory(), juce::File ("/tmp"));
    EXPECT_EQ (p.currentLiveMode(), LIVE_MODE_SET_1);
    // The 48 keys fill two sets of 24 in order: key n goes to set n / 24, program n % 24. So key 7
    // gives 35, key 24 opens the second set with 120, and key 47 ends it with 235.
    EXPECT_EQ (p.liveSets()[0].program[7], 35);
    EXPECT_EQ (p.liveSets()[1].program[0], 120);
    EXPECT_EQ (p.liveSets()[1].program[23], 235);

    // Live set 1 is shown with the stored programs and no pad highlighted.
    EXPECT_TRUE (p.liveModeTabs()[LIVE_MODE_SET_1].getToggleState());
    // Programs are shown as a bank letter and a number from 01, sixteen to a bank: 35 = 2 * 16 +
    // 3, hence the third letter, C, and 04.
    EXPECT_EQ (p.liveSetPads()[7].getLineText (1), "C04");
    EXPECT_EQ (p.selectedLiveSetPad(), -1);

    // Changes made during the run are written at exit.
    p.liveSets()[1].program[23] = 17;
    // The probe hands out references, so these assignments change the editor's own values, which
    // teardown then saves. This mode is stored as 1.
    p.currentLiveMode() = LIVE_MODE_PROGRAM;
    p.midiInputIndex() = 0;
    p.currentDirectory() = juce::File ("/var");
    h.destroy();

    const auto values = h.home.readSettings();
    EXPECT_EQ (values["LiveSet47"], "17");
    // Left alone during the run, so it keeps its stored 46 * 5 = 230 although its neighbour 47 was
    // changed.
    EXPECT_EQ (values["LiveSet46"], "230");
    EXPECT_EQ (values["CurrentLiveMode"], "1");
    EXPECT_EQ (values["MidiInputIndex"], "0");
    EXPECT_EQ (values["MidiOutputIndex"], "5");
    EXPECT_EQ (values["CurrentDirectory"], "/var");
}

TEST (SettingsFile, KeysMatchRegardlessOfCase)
{
    EditorHarness h;
    // These names differ in case from the ones the editor writes. Key 30 falls in the second live
    // set, at program 30 - 24 = 6.
    h.home.writeSettings (pairs ({ { "currentlivemode", "3" }, { "MIDIINPUTINDEX", "4" }, { "liveset30", "99" } }));
    h.create();

    Probe p (*h.editor);
    EXPECT_EQ (p.currentLiveMode(), LIVE_MODE_SET_2);
    EXPECT_TRUE (p.liveModeTabs()[LIVE_MODE_SET_2].getToggleState());
    EXPECT_EQ (p.midiInputIndex(), 4);
    EXPECT_EQ (p.liveSets()[1].program[6], 99);
}

TEST (SettingsFile, NumbersAreReadLikeAtoi)
{
    struct Case
    {
        const char* text;
        int expected;
    };

    // Leading spaces and a sign are accepted, and reading stops at the first character that is not
    // a digit. Text such as "abc" gives 0, even for the port index, whose default is -1: a default
    // stands in for a missing key, not for a bad value.
    const Case cases[] { { "2abc", 2 }, { "  7", 7 }, { "-12x", -12 }, { "abc", 0 }, { "", 0 }, { "+5", 5 } };

    for (auto& c : cases)
    {
        // Each pass makes its own harness, so that the editor of one case reads the file written
        // for that case.
        EditorHarness h;
        h.home.writeSettings (pairs ({ { "MidiOutputIndex", c.text }, { "LiveSet0", c.text } }));
        h.create();
        Probe p (*h.editor);
        EXPECT_EQ (p.midiOutputIndex(), c.expected) << '"' << c.text << '"';
        EXPECT_EQ (p.liveSets()[0].program[0], c.expected) << '"' << c.text << '"';
    }
}

TEST (SettingsFile, OutOfRangeValuesAreKeptButNeverShownAsPrograms)
{
    EditorHarness h;
    // Values on both sides of the range. 256 is the telling one: cut down to a byte it would
    // become 0, and its pad would show the first program instead of staying empty.
    h.home.writeSettings (pairs ({ { "CurrentLiveMode", "7" }, { "LiveSet5", "300" }, { "LiveSet30", "-7" },
                                   { "LiveSet0", "256" } }));
    h.build();

    // An output to send through, open before the start-up's notifications run.
    Probe p (*h.editor);
    p.openOutput (h.instrument, 1);
    ASSERT_NE (p.midiOutput(), nullptr);
    ASSERT_TRUE (TestUtil::runPosted());
    EXPECT_EQ (p.currentLiveMode(), 7);
    EXPECT_EQ (p.currentPage(), PAGE_LIVE);
    EXPECT_TRUE (p.livePanel().isVisible());
    // Mode 7 belongs to none of the tabs, so the live page opens with no tab switched on.
    for (auto& tab : p.liveModeTabs())
        EXPECT_FALSE (tab.getToggleState());

    // Shown in live-set mode, the out-of-range entries leave their pads empty.
    p.currentLiveMode() = LIVE_MODE_SET_1;
    // The panel is filled for the mode in force at this call, so the mode has to be assigned
    // first.
    p.showLivePanel (true);
    EXPECT_TRUE (p.liveSetPads()[5].getLineText (1).isEmpty());
    EXPECT_TRUE (p.liveSetPads()[5].getLineText (2).isEmpty());
    EXPECT_TRUE (p.liveSetPads()[0].getLineText (1).isEmpty());
    // Key 1 was not stored and takes 0, the first program. This pad proves that the pads were
    // filled at all, so the empty ones above mean something.
    EXPECT_EQ (p.liveSetPads()[1].getLineText (1), "A01");
    // Puts the stored mode back, since the value standing here at teardown is the one written, and
    // the check below expects 7.
    p.currentLiveMode() = 7;

    h.destroy();
    ASSERT_TRUE (TestUtil::runPosted());
    EXPECT_TRUE (h.instrument.getReceived().empty());

    const auto values = h.home.readSettings();
    EXPECT_EQ (values["CurrentLiveMode"], "7");
    EXPECT_EQ (values["LiveSet5"], "300");
    EXPECT_EQ (values["LiveSet30"], "-7");
    EXPECT_EQ (values["LiveSet0"], "256");
}

TEST (SettingsFile, AMissingKeyTakesItsDefault)
{
    EditorHarness h;
    juce::StringPairArray stored (false);
    // Stops one short: key 47, the last program of the second set, is left out, as are the four
    // settings that are not programs.
    for (int i = 0; i < 47; ++i)
        stored.set ("LiveSet" + juce::String (i), "9");
    h.home.writeSettings (stored);
    h.create();

    Probe p (*h.editor);
    EXPECT_EQ (p.liveSets()[1].program[22], 9);
    EXPECT_EQ (p.liveSets()[1].program[23], 0);
    EXPECT_EQ (p.midiInputIndex(), -1);

    h.destroy();
    // The default is written too, so the key is present for the next run.
    EXPECT_EQ (h.home.readSettings()["LiveSet47"], "0");
}

TEST (SettingsFile, ARelativeOrEmptyFolderReadsAsTheDefault)
{
    // A stored folder that is not an absolute path is not taken as relative to the working
    // directory; the application folder is used, as when the key is missing.
    for (auto* stored : { "relative/folder", "", "~notahome" })
    {
        EditorHarness h;
        h.home.writeSettings (pairs ({ { "CurrentDirectory", stored } }));
        h.create();
        Probe p (*h.editor);
        EXPECT_EQ (p.currentDirectory().getFullPathName(), applicationFolder()) << stored;
    }
}

TEST (SettingsFile, TheAllUsersFileGivesTheValuesTheUsersFileLacksAndIsNeverWritten)
{
    EditorHarness h;
    ScopedAllUsersFolder allUsers;
    // Has to come before the editor is created, because the settings are read at construction.
    allUsers.giveTo (h);
    const juce::String common = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n\n<PROPERTIES>\n"
                                "  <VALUE name=\"CurrentLiveMode\" val=\"3\"/>\n  <VALUE name=\"LiveSet3\" val=\"1\"/>\n"
                                "  <VALUE name=\"LiveSet4\" val=\"55\"/>\n</PROPERTIES>\n";
    allUsers.settingsFile().getParentDirectory().createDirectory();
    // Written with no byte-order mark and with plain newlines, so that the text read back at the
    // end can be compared with this string exactly.
    allUsers.settingsFile().replaceWithText (common, false, false, "\n");
    // Key 3 is in both files and key 4 only in the common one, so a single run shows the user's 42
    // winning over 1 and the common 55 filling the gap.
    h.home.writeSettings (pairs ({ { "LiveSet3", "42" } }));

    ::testing::internal::CaptureStderr();
    h.create();
    EXPECT_EQ (juce::String (TestUtil::editorLinesOf (::testing::internal::GetCapturedStderr())), "");

    Probe p (*h.editor);
    EXPECT_EQ (p.liveSets()[0].program[3], 42);
    EXPECT_EQ (p.liveSets()[0].program[4], 55);
    EXPECT_EQ (p.currentLiveMode(), LIVE_MODE_SET_2);
    // Changes a value that came from the all-users file: the save must put 56 in the user's own
    // file and leave the common 55 as it is.
    p.liveSets()[0].program[4] = 56;
    h.destroy();

    EXPECT_EQ (allUsers.settingsFile().loadFileAsString(), common);
    const auto values = h.home.readSettings();
    EXPECT_EQ (values["LiveSet3"], "42");
    EXPECT_EQ (values["LiveSet4"], "56");
}

TEST (SettingsFile, AFileThatIsNotXmlCountsAsEmptyAndIsReplaced)
{
    EditorHarness h;
    h.home.writeRaw ("this is not a properties file\n\x01\x02");
    h.create();

    Probe p (*h.editor);
    EXPECT_EQ (p.midiInputIndex(), -1);
    EXPECT_EQ (p.currentLiveMode(), LIVE_MODE_SONG);
    EXPECT_EQ (p.liveSets()[0].program[0], 0);

    h.destroy();
    const auto values = h.home.readSettings();
    // Finding the full set of keys shows that the file parses again, so the old text was replaced
    // and not added to.
    EXPECT_EQ (values.size(), 52);
    EXPECT_EQ (values["CurrentLiveMode"], "0");
}

TEST (SettingsFile, AnUnchangedFileIsNotRewritten)
{
    EditorHarness h;
    // The first run leaves a complete file, so the second has no key to add and no change to save.
    h.create();
    h.destroy();

    auto file = h.home.settingsFile();
    ASSERT_TRUE (file.exists());
    const auto before = file.loadFileAsString();
    // Months count from 0, so this is 1 January. A time far in the past makes a rewrite visible
    // even when it puts back the same bytes.
    const auto old = juce::Time (2001, 0, 1, 0, 0);
    file.setLastModificationTime (old);

    h.create();
    h.destroy();
    EXPECT_EQ (file.loadFileAsString(), before);
    // Compared in whole seconds, since a file system may keep times more coarsely than
    // milliseconds.
    EXPECT_EQ (file.getLastModificationTime().toMilliseconds() / 1000, old.toMilliseconds() / 1000);
}

TEST (SettingsFile, ThePortIndexesAreSavedFirstAndTheRestWithTheSettingsStore)
{
    EditorHarness h;
    h.create();
    Probe p (*h.editor);
    // Only the output index is changed, so the early save must show both a new value, 6, and an
    // untouched default, -1.
    p.midiOutputIndex() = 6;

    // The destructor's first part saves the two port indexes at once...
    p.writeSettingsAndClosePorts();
    auto values = h.home.readSettings();
    EXPECT_EQ (values["MidiInputIndex"], "-1");
    EXPECT_EQ (values["MidiOutputIndex"], "6");
    // The missing keys prove that the early save does not write the whole set of settings.
    EXPECT_FALSE (values.containsKey ("CurrentLiveMode"));
    EXPECT_FALSE (values.containsKey ("LiveSet0"));
    EXPECT_EQ (p.midiInput(), nullptr);
    EXPECT_EQ (p.midiOutput(), nullptr);

    // ...the others reach the file when the settings store goes.
    h.destroy();
    values = h.home.readSettings();
    EXPECT_EQ (values.size(), 52);
    EXPECT_EQ (values["CurrentLiveMode"], "0");
}

TEST (SettingsFile, QuittingWhileConnectedWritesThePortsFoundAndSendsNothing)
{
    EditorHarness h;
    h.create();
    Probe p (*h.editor);
    p.openPorts (h.instrument, 1);
    ASSERT_NE (p.midiOutput(), nullptr);
    ASSERT_TRUE (p.isTimerRunning (TIMER_KEEP_ALIVE));
    // Leaves a request waiting, so that quitting is tried with work outstanding. The record is
    // cleared after it, so that only what is sent from then on counts.
    p.pendingRequests().add (Asked::ListSelect { 4, 0, {} });
    h.instrument.clearReceived();

    h.destroy();
    ASSERT_TRUE (TestUtil::runPosted());

    EXPECT_TRUE (h.instrument.getReceived().empty());
    const auto values = h.home.readSettings();
    // Opening the ports set both indexes to 1, in place of the -1 that a first run starts with.
    EXPECT_EQ (values["MidiInputIndex"], "1");
    EXPECT_EQ (values["MidiOutputIndex"], "1");
    EXPECT_EQ (values.size(), 52);
}
