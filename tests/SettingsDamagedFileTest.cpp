// A damaged settings file: the editor starts on the defaults and keeps the file.
#include "OtherUsers.h"
#include "PlantedFiles.h"
#include "SettingsTestSupport.h"

#include "Const/SettingsFile.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>

using namespace EditorTest;

namespace
{
using OtherUsers::octal;

juce::MemoryBlock bytesOf (const juce::String& text)
{
    return { text.toRawUTF8(), text.getNumBytesAsUTF8() };
}

juce::MemoryBlock bytesOf (const std::string& text)
{
    return { text.data(), text.size() };
}

juce::MemoryBlock bytesOf (const char* text)
{
    return bytesOf (std::string (text));
}

void writeBytes (const juce::File& file, const juce::MemoryBlock& bytes)
{
    file.getParentDirectory().createDirectory();
    file.replaceWithData (bytes.getData(), bytes.getSize());
}

juce::String settingsWithLiveMode (const juce::String& mode)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n\n<PROPERTIES>\n  <VALUE name=\"CurrentLiveMode\" val=\"" + mode
           + "\"/>\n  <VALUE name=\"LiveSet3\" val=\"42\"/>\n</PROPERTIES>\n";
}

juce::MemoryBlock randomBytes (size_t size)
{
    juce::MemoryBlock bytes (size);
    juce::Random random (25);
    random.fillBitsRandomly (bytes.getData(), bytes.getSize());
    static_cast<char*> (bytes.getData())[0] = 0x01; // no binary properties header by chance
    return bytes;
}

/** The bytes kept aside: a file's own, or for a folder those of the file inside it. */
juce::MemoryBlock keptBytes (const juce::File& kept)
{
    auto file = kept.isDirectory() ? kept.getChildFile ("inside") : kept;
    ::chmod (file.getFullPathName().toRawUTF8(), 0600); // the unreadable case
    juce::MemoryBlock bytes;
    file.loadFileAsData (bytes);
    return bytes;
}

struct DamageCase
{
    const char* name;
    // Damages the settings file; returns the bytes that must survive, or
    // nothing when the test cannot make this damage here.
    std::function<std::optional<juce::MemoryBlock> (const juce::File&)> damage;
};

void PrintTo (const DamageCase& c, std::ostream* os) { *os << c.name; }

std::optional<juce::MemoryBlock> writeDamage (const juce::File& file, juce::MemoryBlock bytes)
{
    writeBytes (file, bytes);
    return bytes;
}

const DamageCase damageCases[] {
    { "DeepNesting", [] (const juce::File& f)
      {
          std::string text = "<PROPERTIES><VALUE name=\"CurrentLiveMode\" val=\"3\"/>";
          for (int i = 0; i < 50000; ++i) text += "<a>";
          for (int i = 0; i < 50000; ++i) text += "</a>";
          return writeDamage (f, bytesOf (text + "</PROPERTIES>"));
      } },
    { "AValueThatWouldNestDeeplyWhenSaved", [] (const juce::File& f)
      {
          std::string text = "<PROPERTIES><VALUE name=\"Other\" val=\"";
          for (int i = 0; i < 50000; ++i) text += "&lt;a>";
          return writeDamage (f, bytesOf (text + "\"/></PROPERTIES>"));
      } },
    { "FiftyMegabytesOfRandomBytes", [] (const juce::File& f) { return writeDamage (f, randomBytes (50u << 20)); } },
    { "TruncatedXml", [] (const juce::File& f)
      { return writeDamage (f, bytesOf (settingsWithLiveMode ("3").substring (0, 80))); } },
    { "TheWrongRoot", [] (const juce::File& f)
      { return writeDamage (f, bytesOf (settingsWithLiveMode ("3").replace ("PROPERTIES", "SETTINGS"))); } },
    { "BinaryGarbage", [] (const juce::File& f) { return writeDamage (f, randomBytes (4096)); } },
    { "AnUnreadableFile", [] (const juce::File& f) -> std::optional<juce::MemoryBlock>
      {
          auto bytes = writeDamage (f, bytesOf (settingsWithLiveMode ("3")));
          ::chmod (f.getFullPathName().toRawUTF8(), 0);
          if (juce::FileInputStream (f).openedOk()) // root reads it all the same
              return std::nullopt;
          return bytes;
      } },
    { "AFolderAtThePath", [] (const juce::File& f)
      {
          f.createDirectory();
          auto bytes = bytesOf (settingsWithLiveMode ("3"));
          writeBytes (f.getChildFile ("inside"), bytes);
          return std::optional<juce::MemoryBlock> (bytes);
      } },
};

class SettingsDamagedFile : public ::testing::TestWithParam<DamageCase> {};
} // namespace

TEST_P (SettingsDamagedFile, TheEditorStartsOnTheDefaultsAndKeepsTheFileBeside)
{
    EditorHarness h;
    const auto file = h.home.settingsFile();
    const auto kept = SettingsFile::damagedCopyOf (file);
    const auto survivor = GetParam().damage (file);
    if (! survivor.has_value())
        GTEST_SKIP() << "this user can read a file without read permission";

    ::testing::internal::CaptureStderr();
    h.create();
    const auto printed = juce::String (TestUtil::editorLinesOf (::testing::internal::GetCapturedStderr()));

    EXPECT_TRUE (printed.startsWith ("Corvane: the settings file")) << printed;
    EXPECT_TRUE (printed.contains (kept.getFullPathName())) << printed;
    EXPECT_EQ (juce::StringArray::fromLines (printed.trimEnd()).size(), 1) << printed;

    Probe p (*h.editor);
    expectDefaultSettings (p);

    h.destroy();

    ASSERT_TRUE (kept.exists());
    EXPECT_TRUE (keptBytes (kept) == *survivor);

    const auto values = h.home.readSettings();
    EXPECT_EQ (values.size(), 52);
    EXPECT_EQ (values["CurrentLiveMode"], "0");
    EXPECT_EQ (values["LiveSet3"], "0");
}

INSTANTIATE_TEST_SUITE_P (Damage, SettingsDamagedFile, ::testing::ValuesIn (damageCases),
                          [] (const ::testing::TestParamInfo<DamageCase>& info) { return std::string (info.param.name); });

namespace
{
// The damages above that the all-users file is given, the slowest left out.
std::vector<DamageCase> allUsersDamageCases()
{
    std::vector<DamageCase> cases;
    for (auto& c : damageCases)
        for (auto* name : { "TruncatedXml", "DeepNesting", "TheWrongRoot", "AnUnreadableFile", "AFolderAtThePath" })
            if (std::string (c.name) == name)
                cases.push_back (c);
    return cases;
}

class SettingsDamagedAllUsersFile : public ::testing::TestWithParam<DamageCase> {};
} // namespace

TEST_P (SettingsDamagedAllUsersFile, ReadsAsEmptyAndStaysAsItIsWhileTheUsersOwnSettingsAreReadAndWritten)
{
    EditorHarness h;
    ScopedAllUsersFolder allUsers;
    allUsers.giveTo (h);
    const auto common = allUsers.settingsFile();
    const auto survivor = GetParam().damage (common);
    if (! survivor.has_value())
        GTEST_SKIP() << "this user can read a file without read permission";

    juce::StringPairArray own (false);
    own.set ("CurrentLiveMode", "2");
    own.set ("LiveSet3", "42");
    own.set ("LiveSet30", "7");
    h.home.writeSettings (own);

    ::testing::internal::CaptureStderr();
    h.create();
    const auto printed = juce::String (TestUtil::editorLinesOf (::testing::internal::GetCapturedStderr()));
    EXPECT_TRUE (printed.startsWith ("Corvane: the all-users settings file " + common.getFullPathName().quoted())) << printed;
    EXPECT_EQ (juce::StringArray::fromLines (printed.trimEnd()).size(), 1) << printed;

    Probe p (*h.editor);
    EXPECT_EQ (p.currentLiveMode(), LIVE_MODE_SET_1);
    EXPECT_EQ (p.liveSets()[0].program[3], 42);
    EXPECT_EQ (p.liveSetPads()[3].getLineText (1), "C11");
    EXPECT_EQ (p.liveSets()[1].program[6], 7);

    // An edit of this run reaches the user's file at exit.
    p.liveSets()[1].program[6] = 99;
    h.destroy();

    const auto values = h.home.readSettings();
    EXPECT_EQ (values.size(), 52);
    EXPECT_EQ (values["CurrentLiveMode"], "2");
    EXPECT_EQ (values["LiveSet3"], "42");
    EXPECT_EQ (values["LiveSet30"], "99");
    EXPECT_FALSE (SettingsFile::damagedCopyOf (h.home.settingsFile()).exists());

    EXPECT_FALSE (SettingsFile::damagedCopyOf (common).exists());
    EXPECT_TRUE (keptBytes (common) == *survivor);
}

INSTANTIATE_TEST_SUITE_P (Damage, SettingsDamagedAllUsersFile, ::testing::ValuesIn (allUsersDamageCases()),
                          [] (const ::testing::TestParamInfo<DamageCase>& info) { return std::string (info.param.name); });

TEST (SettingsDamagedFile, AValidFileRoundTripsUnchangedAndNothingIsKeptAside)
{
    EditorHarness h;
    h.create();
    h.destroy();

    // The file as the editor writes it, with a key of someone else's among its own.
    auto file = h.home.settingsFile();
    const auto original = file.loadFileAsString().replace ("<VALUE name=\"CurrentLiveMode\" val=\"0\"/>",
                                                           "<VALUE name=\"CurrentLiveMode\" val=\"3\"/>\n  <VALUE name=\"Other\" val=\"x\"/>");
    ASSERT_TRUE (original.contains ("Other"));
    writeBytes (file, bytesOf (original));

    ::testing::internal::CaptureStderr();
    h.create();
    EXPECT_EQ (juce::String (TestUtil::editorLinesOf (::testing::internal::GetCapturedStderr())), "");
    EXPECT_EQ (Probe (*h.editor).currentLiveMode(), LIVE_MODE_SET_2);
    h.destroy();

    EXPECT_EQ (file.loadFileAsString(), original);
    EXPECT_FALSE (SettingsFile::damagedCopyOf (file).exists());
}

TEST (SettingsDamagedFile, ABloatedFileGivesItsOwnKeysAndIsKeptBeside)
{
    EditorHarness h;
    std::string bloated = "<PROPERTIES>\n";
    for (int i = 0; i < 50000; ++i)
        bloated += "  <VALUE name=\"Unknown" + std::to_string (i) + "\" val=\"" + std::to_string (i) + "\"/>\n";
    bloated += "  <VALUE name=\"CurrentLiveMode\" val=\"2\"/>\n  <VALUE name=\"LiveSet3\" val=\"42\"/>\n</PROPERTIES>\n";
    const juce::String text (bloated);
    auto file = h.home.settingsFile();
    writeBytes (file, bytesOf (text));

    ::testing::internal::CaptureStderr();
    h.create();
    const auto printed = juce::String (TestUtil::editorLinesOf (::testing::internal::GetCapturedStderr()));
    EXPECT_TRUE (printed.contains ("50002 entries")) << printed;

    Probe p (*h.editor);
    EXPECT_EQ (p.currentLiveMode(), LIVE_MODE_SET_1);
    EXPECT_EQ (p.liveSets()[0].program[3], 42);
    h.destroy();

    EXPECT_EQ (SettingsFile::damagedCopyOf (file).loadFileAsString(), text);
    const auto values = h.home.readSettings();
    EXPECT_EQ (values.size(), 52);
    EXPECT_EQ (values["CurrentLiveMode"], "2");
    EXPECT_EQ (values["LiveSet3"], "42");
    EXPECT_EQ (values["MidiInputIndex"], "-1");
}

namespace
{
/** What already stands at the name of an older copy. */
enum class Older
{
    file,
    folder,
    brokenLink
};

struct OlderCopiesCase
{
    const char* name;
    std::vector<std::pair<int, Older>> older; // the numbers of the copies already there, and what each is
    int expected;                             // the number the new copy goes to
};

void PrintTo (const OlderCopiesCase& c, std::ostream* os) { *os << c.name; }

void makeOlder (const juce::File& copy, Older form)
{
    const auto text = bytesOf ("older " + copy.getFileName());

    switch (form)
    {
        case Older::file:       writeBytes (copy, text); break;
        case Older::folder:     writeBytes (copy.getChildFile ("inside"), text); break;
        case Older::brokenLink: copy.getSiblingFile ("nowhere").createSymbolicLink (copy, true); break;
    }
}

void expectOlderUntouched (const juce::File& copy, Older form)
{
    if (form == Older::brokenLink)
    {
        EXPECT_TRUE (copy.isSymbolicLink()) << copy.getFileName();
        EXPECT_EQ (copy.getLinkedTarget(), copy.getSiblingFile ("nowhere")) << copy.getFileName();
        return;
    }

    EXPECT_EQ (copy.isDirectory(), form == Older::folder) << copy.getFileName();
    EXPECT_TRUE (keptBytes (copy) == bytesOf ("older " + copy.getFileName())) << copy.getFileName();
}

const OlderCopiesCase olderCopiesCases[] {
    { "AnOlderCopy", { { 1, Older::file } }, 2 },
    { "TwoOlderCopies", { { 1, Older::file }, { 2, Older::file } }, 3 },
    { "AGapAfterTheFirstCopy", { { 1, Older::file }, { 3, Older::file } }, 2 },
    { "AnOlderCopyThatIsAFolder", { { 1, Older::folder } }, 2 },
    { "ABrokenLinkWhereTheFirstCopyWouldGo", { { 1, Older::brokenLink } }, 2 },
};

class SettingsDamagedCopies : public ::testing::TestWithParam<OlderCopiesCase> {};
} // namespace

TEST_P (SettingsDamagedCopies, TheNewCopyTakesTheFirstFreeNameAndTheOlderOnesStayAsTheyWere)
{
    const auto& c = GetParam();
    EditorHarness h;
    auto file = h.home.settingsFile();
    writeBytes (file, bytesOf ("newer damage"));
    for (auto& [number, form] : c.older)
        makeOlder (SettingsFile::damagedCopyOf (file, number), form);
    const auto kept = SettingsFile::damagedCopyOf (file, c.expected);

    ::testing::internal::CaptureStderr();
    h.create();
    const auto printed = juce::String (TestUtil::editorLinesOf (::testing::internal::GetCapturedStderr()));
    EXPECT_TRUE (printed.contains ("it is kept as " + kept.getFullPathName().quoted())) << printed;
    h.destroy();

    EXPECT_EQ (kept.loadFileAsString(), "newer damage");
    for (auto& [number, form] : c.older)
        expectOlderUntouched (SettingsFile::damagedCopyOf (file, number), form);
    EXPECT_EQ (h.home.readSettings().size(), 52);
}

INSTANTIATE_TEST_SUITE_P (OlderCopies, SettingsDamagedCopies, ::testing::ValuesIn (olderCopiesCases),
                          [] (const ::testing::TestParamInfo<OlderCopiesCase>& info) { return std::string (info.param.name); });

TEST (SettingsDamagedFile, TwoDamagedFilesInARowAreBothKept)
{
    EditorHarness h;
    auto file = h.home.settingsFile();
    const juce::File kept[] { SettingsFile::damagedCopyOf (file), SettingsFile::damagedCopyOf (file, 2) };
    const juce::MemoryBlock damage[] { bytesOf (settingsWithLiveMode ("3").substring (0, 80)), randomBytes (4096) };

    for (int run = 0; run < 2; ++run)
    {
        writeBytes (file, damage[run]);

        ::testing::internal::CaptureStderr();
        h.create();
        const auto printed = juce::String (TestUtil::editorLinesOf (::testing::internal::GetCapturedStderr()));
        EXPECT_TRUE (printed.contains ("it is kept as " + kept[run].getFullPathName().quoted())) << run << ": " << printed;
        EXPECT_EQ (juce::StringArray::fromLines (printed.trimEnd()).size(), 1) << printed;
        h.destroy();

        // Each run writes a fresh file of defaults in place of the damaged one.
        EXPECT_EQ (h.home.readSettings().size(), 52) << run;
    }

    EXPECT_TRUE (keptBytes (kept[0]) == damage[0]);
    EXPECT_TRUE (keptBytes (kept[1]) == damage[1]);
    EXPECT_FALSE (SettingsFile::damagedCopyOf (file, 3).exists());
}

TEST (SettingsDamagedFile, AFileThatCannotBeMovedAsideIsNeitherReadNorOverwritten)
{
    EditorHarness h;
    auto file = h.home.settingsFile();
    writeBytes (file, bytesOf ("damaged"));

    // A folder in which nothing can be renamed.
    const auto folder = file.getParentDirectory();
    ::chmod (folder.getFullPathName().toRawUTF8(), 0500);
    if (folder.getChildFile ("probe").create())
    {
        folder.getChildFile ("probe").deleteFile();
        ::chmod (folder.getFullPathName().toRawUTF8(), 0700);
        GTEST_SKIP() << "this user can write in any folder";
    }

    ::testing::internal::CaptureStderr();
    h.create();
    const auto printed = juce::String (TestUtil::editorLinesOf (::testing::internal::GetCapturedStderr()));
    EXPECT_TRUE (printed.contains ("cannot be moved to " + SettingsFile::damagedCopyOf (file).getFullPathName().quoted())) << printed;
    EXPECT_EQ (Probe (*h.editor).currentLiveMode(), LIVE_MODE_SONG);
    h.destroy();

    ::chmod (folder.getFullPathName().toRawUTF8(), 0700);
    EXPECT_EQ (file.loadFileAsString(), "damaged");
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1);
}

//==============================================================================
namespace
{
/** A damaged settings file with its own access, which the file written in its
    place at exit takes. */
struct KeptAccessCase
{
    const char* label;
    bool wrongRoot;   // well formed but of another kind (else cut short)
    int bits;
    bool otherGroup;  // of a group no one is in (root only)
    const char* list; // its access list; null: none
    int expectedBits = -1; // of the file written in its place; -1: the same
    const char* expectedList = nullptr; // its list; null: the same
};

void PrintTo (const KeptAccessCase& c, std::ostream* os) { *os << c.label; }

class SettingsWrittenAfterADamagedFile : public ::testing::TestWithParam<KeptAccessCase> {};
} // namespace

TEST_P (SettingsWrittenAfterADamagedFile, GetTheAccessOfTheFileKeptAside)
{
    const auto& c = GetParam();

    if (c.otherGroup && ::geteuid() != 0)
        GTEST_SKIP() << "only root gives a file a group it is not in";

    EditorHarness h;
    const auto file = h.home.settingsFile();
    const auto text = settingsWithLiveMode ("3");
    writeBytes (file, bytesOf (c.wrongRoot ? text.replace ("PROPERTIES", "SETTINGS") : text.substring (0, 80)));
    PlantedFiles::setPermissions (file, c.bits);

    if (c.otherGroup)
    {
        ASSERT_EQ (::chown (PlantedFiles::pathOf (file).c_str(), (uid_t) -1, 4242), 0);
    }

   #if defined(__linux__)
    if (c.list != nullptr && ! OtherUsers::setList (file, ACL_TYPE_ACCESS, c.list))
    {
        if (errno == ENOTSUP || errno == EOPNOTSUPP)
            GTEST_SKIP() << "the file system holds no access lists";

        FAIL() << "cannot give the file its list";
    }
   #else
    if (c.list != nullptr)
        GTEST_SKIP() << "the lists are written as Linux writes them";
   #endif

    const auto before = OtherUsers::ownershipOf (file);

    ::testing::internal::CaptureStderr();
    h.create();
    const auto printed = juce::String (TestUtil::editorLinesOf (::testing::internal::GetCapturedStderr()));
    EXPECT_TRUE (printed.contains (SettingsFile::damagedCopyOf (file).getFullPathName())) << printed;
    {
        PlantedFiles::ScopedUmask mask (022);
        h.destroy();
    }

    EXPECT_EQ (h.home.readSettings().size(), 52);
    const auto after = OtherUsers::ownershipOf (file);
    EXPECT_EQ (after.uid, before.uid);
    EXPECT_EQ (after.gid, before.gid);
    const auto expectedBits = c.expectedBits >= 0 ? c.expectedBits : before.bits;
    EXPECT_EQ (after.bits, expectedBits) << std::oct << "0" << after.bits << " after, 0" << before.bits << " before";
   #if defined(__linux__)
    EXPECT_EQ (OtherUsers::accessListOf (file),
               c.expectedList != nullptr ? c.expectedList : OtherUsers::accessListOf (SettingsFile::damagedCopyOf (file)));
   #endif
}

INSTANTIATE_TEST_SUITE_P (
    Table, SettingsWrittenAfterADamagedFile,
    ::testing::Values (KeptAccessCase { "APrivateFileCutShort", false, 0600, false, nullptr },
                       KeptAccessCase { "AGroupReadableFileCutShort", false, 0640, false, nullptr },
                       KeptAccessCase { "APrivateFileOfAnotherKind", true, 0600, false, nullptr },
                       KeptAccessCase { "AGroupReadableFileOfAnotherGroup", false, 0640, true, nullptr },
                       KeptAccessCase { "AFileWithAListForANamedUser", false, 0640, false,
                                        "u::rw-,u:4343:r--,g::---,m::r--,o::---" },
                       // The owner may read and write the new file, or it would be moved aside at every start.
                       KeptAccessCase { "AFileNoOneMayRead", false, 0, false, nullptr, 0600 },
                       KeptAccessCase { "AFileItsOwnerMayOnlyRead", false, 0440, false, nullptr, 0640 },
                       KeptAccessCase { "AFileWhoseListLetsItsOwnerOnlyRead", false, 0440, false,
                                        "u::r--,u:4343:r--,g::---,m::r--,o::---", 0640,
                                        "u::rw-,u:4343:r--,g::---,m::r--,o::---" }),
    [] (const auto& info) { return std::string (info.param.label); });

//==============================================================================
namespace
{
/** The settings of an editor in another process, from its start to its exit,
    taken as the editor takes them: a damaged file is moved aside first and the
    file written at exit gets its access. */
class EditorInAnotherProcess
{
public:
    /** Starts it and waits until it has taken the settings file. */
    explicit EditorInAnotherProcess (const juce::File& file)
    {
        if (::pipe (started) != 0 || ::pipe (closing) != 0)
            return;

        child = ::fork();

        if (child == 0)
            ::_exit (run (file));

        // Only the child writes that it started and reads that it is to close:
        // one that ends before it starts is then read as the pipe's end.
        closeEnd (started[1]);
        closeEnd (closing[0]);
        char byte = 0;
        running = child > 0 && ::read (started[0], &byte, 1) == 1;
    }

    ~EditorInAnotherProcess()
    {
        close();

        for (auto* end : { &started[0], &started[1], &closing[0], &closing[1] })
            closeEnd (*end);
    }

    bool isRunning() const noexcept { return running; }

    /** Closes it and waits for its end; whether it saved the settings. */
    bool close()
    {
        if (! std::exchange (running, false))
            return false;

        const char byte = 1;
        int status = -1;
        return ::write (closing[1], &byte, 1) == 1 && ::waitpid (child, &status, 0) == child && WIFEXITED (status)
               && WEXITSTATUS (status) == 0;
    }

private:
    int started[2] { -1, -1 }, closing[2] { -1, -1 };
    pid_t child = -1;
    bool running = false;

    static void closeEnd (int& descriptor)
    {
        if (descriptor >= 0)
            ::close (std::exchange (descriptor, -1));
    }

    int run (const juce::File& file)
    {
        SettingsFile::KeptAside aside;

        if (SettingsFile::examineFile (file, {}).verdict == SettingsFile::Verdict::damaged)
            aside = SettingsFile::keepAside (file);

        SettingsFile::Store store;
        store.open (storeOptions(), file, {});
        store.writtenInPlaceOf (aside);
        store.getUserSettings()->setValue ("LiveSet0", 99);

        char byte = 1;
        if (::write (started[1], &byte, 1) != 1 || ::read (closing[0], &byte, 1) != 1)
            return 2;

        return store.saveIfNeeded() ? 0 : 1;
    }

    JUCE_DECLARE_NON_COPYABLE (EditorInAnotherProcess)
};

/** Editors over one damaged settings file, started and closed as the script
    says: an upper-case letter starts an editor, its lower-case one closes it;
    A to D are editors in this process, X and Y in others. */
struct EditorsCase
{
    const char* label;
    int bits; // of the damaged file
    const char* script;
    int olderCopyBits = -1; // of a copy kept aside by an earlier run; -1: none
};

void PrintTo (const EditorsCase& c, std::ostream* os) { *os << c.label; }

class SettingsOfEditorsOverADamagedFile : public ::testing::TestWithParam<EditorsCase> {};
} // namespace

TEST_P (SettingsOfEditorsOverADamagedFile, AreNeverMoreOpenThanTheDamagedFileWas)
{
    const auto& c = GetParam();
    ScopedTempHome home;
    const auto file = home.settingsFile();

    if (c.olderCopyBits >= 0)
    {
        writeBytes (SettingsFile::damagedCopyOf (file), bytesOf ("older damage"));
        PlantedFiles::setPermissions (SettingsFile::damagedCopyOf (file), c.olderCopyBits);
    }

    writeBytes (file, bytesOf (settingsWithLiveMode ("3").substring (0, 80)));
    PlantedFiles::setPermissions (file, c.bits);
    const auto before = OtherUsers::ownershipOf (file);
    const SettingsFile::Places places { file, {} };

    struct Editor
    {
        SimulatedInstrument instrument;
        std::unique_ptr<MainComponent> component;
    };

    std::map<char, Editor> editors;
    std::map<char, std::unique_ptr<EditorInAnotherProcess>> processes;
    PlantedFiles::ScopedUmask mask (022);
    ::testing::internal::CaptureStderr();

    for (const auto* step = c.script; *step != 0; ++step)
    {
        const auto name = (char) juce::CharacterFunctions::toUpperCase (*step);
        const bool starts = *step == name, inThisProcess = name < 'X';

        if (starts && inThisProcess)
        {
            editors[name].component = std::make_unique<MainComponent> (editors[name].instrument, FileDialogSeam::getDefault(), places);
            EXPECT_TRUE (TestUtil::runPosted());
        }
        else if (starts)
        {
            processes[name] = std::make_unique<EditorInAnotherProcess> (file);
            EXPECT_TRUE (processes[name]->isRunning()) << *step;
        }
        else
        {
            if (inThisProcess)
                editors[name].component = nullptr;
            else
                EXPECT_TRUE (processes[name]->close()) << *step;

            // Each editor writes the settings as it closes.
            EXPECT_EQ (SettingsFile::examineFile (file, {}).verdict, SettingsFile::Verdict::valid) << *step;
            const auto after = OtherUsers::ownershipOf (file);
            EXPECT_EQ (after.uid, before.uid) << *step;
            EXPECT_EQ (after.gid, before.gid) << *step;
            EXPECT_EQ (octal (after.bits), octal (before.bits)) << "after " << *step;
        }
    }

    ::testing::internal::GetCapturedStderr();
}

INSTANTIATE_TEST_SUITE_P (
    Table, SettingsOfEditorsOverADamagedFile,
    ::testing::Values (EditorsCase { "APrivateFileTheSecondClosedFirst", 0600, "ABbaCc" },
                       EditorsCase { "AGroupReadableFileTheSecondClosedFirst", 0640, "ABbaCc" },
                       EditorsCase { "APrivateFileTheFirstClosedFirst", 0600, "ABabCc" },
                       EditorsCase { "AGroupReadableFileOfThreeTheMiddleClosedFirst", 0640, "ABCbcaDd" },
                       EditorsCase { "APrivateFileOneStartedAfterTheSecondClosed", 0600, "ABbCacDd" },
                       EditorsCase { "APrivateFileAnotherProcessStartedSecondAndClosedFirst", 0600, "AXxaCc" },
                       EditorsCase { "AGroupReadableFileAnotherProcessStartedSecondAndClosedLast", 0640, "AXaxCc" },
                       EditorsCase { "APrivateFileAnotherProcessStartedFirstAndClosedLast", 0600, "XAaxCc" },
                       EditorsCase { "AGroupReadableFileAnotherProcessStartedFirstAndClosedFirst", 0640, "XAxaCc" },
                       EditorsCase { "APrivateFileTwoOtherProcessesTheSecondClosedFirst", 0600, "XYyxAa" },
                       EditorsCase { "APrivateFileBesideAnOlderCopyOpenToAll", 0600, "ABbaCc", 0666 }),
    [] (const auto& info) { return std::string (info.param.label); });

namespace
{
/** Two editors find the damaged file at once; the first moves it aside, and
    the second finds it gone when it tries. */
class SettingsOfTwoEditorsThatFindTheDamagedFileAtOnce : public ::testing::TestWithParam<bool> {};
} // namespace

TEST_P (SettingsOfTwoEditorsThatFindTheDamagedFileAtOnce, AreNeverMoreOpenThanItWasWhicheverClosesFirst)
{
    const bool wrongRoot = GetParam();
    ScopedTempHome home;
    const auto file = home.settingsFile();
    const auto text = settingsWithLiveMode ("3");
    writeBytes (file, bytesOf (wrongRoot ? text.replace ("PROPERTIES", "SETTINGS") : text.substring (0, 80)));
    PlantedFiles::setPermissions (file, 0640);
    PlantedFiles::ScopedUmask mask (022);

    // As each editor takes it: a file cut short is moved aside before the
    // store reads it, one of another kind once the store has made nothing of it.
    SettingsFile::Store first, second;
    const auto look = [&] (SettingsFile::Store& store)
    {
        if (wrongRoot)
            store.open (storeOptions(), file, {});
    };
    const auto moveAside = [&] (SettingsFile::Store& store)
    {
        const auto aside = SettingsFile::keepAside (file);
        if (! wrongRoot)
            store.open (storeOptions(), file, {});
        store.writtenInPlaceOf (aside);
        return aside.outcome;
    };

    look (first);
    look (second);
    ASSERT_EQ (moveAside (first), SettingsFile::KeptAside::Outcome::kept);
    ASSERT_EQ (moveAside (second), SettingsFile::KeptAside::Outcome::gone);

    for (auto* store : { &second, &first })
    {
        store->getUserSettings()->setValue ("LiveSet0", 99);
        ASSERT_TRUE (store->saveIfNeeded());
        EXPECT_EQ (octal (OtherUsers::ownershipOf (file).bits), "0640") << (store == &first ? "the first" : "the second");
    }
}

INSTANTIATE_TEST_SUITE_P (Table, SettingsOfTwoEditorsThatFindTheDamagedFileAtOnce, ::testing::Values (false, true),
                          [] (const auto& info) { return info.param ? "AFileOfAnotherKind" : "AFileCutShort"; });

TEST (SettingsOfAnEditorThatMovedTheDamagedFileAside, AreHeldToItsAccessAtEverySaveWhateverItFinds)
{
    ScopedTempHome home;
    const auto file = home.settingsFile();
    writeBytes (file, bytesOf (settingsWithLiveMode ("3").substring (0, 80)));
    PlantedFiles::setPermissions (file, 0600);
    PlantedFiles::ScopedUmask mask (022);

    SettingsFile::Store first;
    const auto aside = SettingsFile::keepAside (file);
    ASSERT_EQ (aside.outcome, SettingsFile::KeptAside::Outcome::kept);
    first.open (storeOptions(), file, {});
    first.writtenInPlaceOf (aside);

    int value = 0;
    const auto saveAValue = [&] (SettingsFile::Store& store)
    {
        store.getUserSettings()->setValue ("LiveSet0", ++value);
        return store.saveIfNeeded();
    };

    ASSERT_TRUE (saveAValue (first));
    EXPECT_EQ (octal (OtherUsers::ownershipOf (file).bits), "0600");

    // The settings and the copy deleted: an editor started then writes a new file.
    ASSERT_TRUE (file.deleteFile());
    ASSERT_TRUE (aside.copy.deleteFile());
    {
        SettingsFile::Store second;
        second.open (storeOptions(), file, {});
        ASSERT_TRUE (saveAValue (second));
    }
    EXPECT_EQ (octal (OtherUsers::ownershipOf (file).bits), "0644");

    ASSERT_TRUE (saveAValue (first));
    EXPECT_EQ (octal (OtherUsers::ownershipOf (file).bits), "0600");
    EXPECT_TRUE (file.loadFileAsString().contains ("val=\"" + std::to_string (value) + "\""));

   #if defined(__linux__)
    // A list given to the file since: one is never compared, and the file written has none.
    if (OtherUsers::setList (file, ACL_TYPE_ACCESS, "u::rw-,u:4343:r--,g::---,m::r--,o::---"))
    {
        ASSERT_TRUE (saveAValue (first));
        EXPECT_EQ (octal (OtherUsers::ownershipOf (file).bits), "0600");
        EXPECT_EQ (OtherUsers::accessListOf (file), "plain");
    }
   #endif

    // Nothing was left beside the file.
    EXPECT_EQ (PlantedFiles::namesIn (file.getParentDirectory()), (std::vector<std::string> { "Corvane.settings" }));
}

namespace
{
/** A copy kept aside long ago, the only one left, perhaps opened up since;
    the settings file is gone. */
struct OldCopyCase
{
    const char* label;
    int bits;
    bool anotherGroup;     // of a group besides the user's own (else the user's)
    int expectedBits;      // of the settings file written then
    const char* memberMay; // what a member of the copy's group may do with it, by the kernel's check
};

void PrintTo (const OldCopyCase& c, std::ostream* os) { *os << c.label; }

class SettingsWrittenWhereOnlyAnOldCopyLies : public ::testing::TestWithParam<OldCopyCase> {};
} // namespace

TEST_P (SettingsWrittenWhereOnlyAnOldCopyLies, LetNoOneButTheOwnerWriteThemAndNoOneInThatTheCopyOrANewFileShutsOut)
{
    const auto& c = GetParam();
    const auto group = c.anotherGroup ? OtherUsers::anotherGroup() : std::make_optional (::getegid());

    if (! group.has_value())
        GTEST_SKIP() << "the user is in one group only: no copy of another group can be made";

    ScopedTempHome home;
    const auto file = home.settingsFile();
    const auto copy = SettingsFile::damagedCopyOf (file);
    writeBytes (copy, bytesOf ("older damage"));
    ASSERT_EQ (::chown (PlantedFiles::pathOf (copy).c_str(), (uid_t) -1, *group), 0);
    PlantedFiles::setPermissions (copy, c.bits);
    ASSERT_FALSE (file.exists());

    PlantedFiles::ScopedUmask mask (022);
    {
        SimulatedInstrument instrument;
        auto editor = std::make_unique<MainComponent> (instrument, FileDialogSeam::getDefault(),
                                                       SettingsFile::Places { file, {} });
        EXPECT_TRUE (TestUtil::runPosted());
    }

    ASSERT_EQ (SettingsFile::examineFile (file, {}).verdict, SettingsFile::Verdict::valid);
    const auto after = OtherUsers::ownershipOf (file);
    EXPECT_EQ (octal (after.bits), octal (c.expectedBits));
    EXPECT_EQ (after.uid, ::geteuid());
    EXPECT_EQ (after.gid, *group);
   #if defined(__linux__)
    EXPECT_EQ (OtherUsers::accessListOf (file), "plain");
   #endif

    // Only root may ask the kernel as someone else.
    if (::geteuid() == 0)
    {
        const std::vector<OtherUsers::Principal> others {
            { "a member of the copy's group", 5001, { *group } },
            { "anyone else", 5008, { 5008 } },
        };
        EXPECT_EQ (OtherUsers::whatEachMay (others, file), (std::vector<std::string> { c.memberMay, "---" }));
    }
}

INSTANTIATE_TEST_SUITE_P (
    Table, SettingsWrittenWhereOnlyAnOldCopyLies,
    ::testing::Values (OldCopyCase { "ThatWasOpenedToAll", 0666, false, 0600, "---" },
                       OldCopyCase { "ThatItsGroupMayWrite", 0660, true, 0600, "---" },
                       OldCopyCase { "ThatItsGroupMayWriteButNotRead", 0620, true, 0600, "---" },
                       // Reading the group was given stays: no one writes but the owner.
                       OldCopyCase { "ThatItsGroupMayOnlyRead", 0640, true, 0640, "r--" }),
    [] (const auto& info) { return std::string (info.param.label); });

//==============================================================================
namespace
{
/** A copy kept aside by an earlier run, at this number of damagedCopyOf(). */
struct OlderCopy
{
    int number;
    int bits;
};

/** What the user does to the copies once the damaged file is moved aside. */
enum class Afterwards
{
    nothing,
    deleteTheOlderCopy,     // leaving a gap below the newest
    deleteTheNewestCopy,    // the one the running editor moved aside
    giveTheOlderCopyAList   // one naming a user, changed last of all
};

/** A damaged file, private to its owner, moved aside by an editor that still
    runs, with older copies beside it; another editor then finds the settings gone. */
struct CopiesCase
{
    const char* label;
    std::vector<OlderCopy> older;
    int newest; // where the damaged file is moved to
    Afterwards afterwards = Afterwards::nothing;
};

void PrintTo (const CopiesCase& c, std::ostream* os) { *os << c.label; }

/** Changes the file's status until the change time it gets is later than the
    other's: the file system's clock may move in steps coarser than the calls
    between two changes, and which came last is what counts here. */
::testing::AssertionResult changeUntilLaterThan (const juce::File& file, const juce::File& other,
                                                  const std::function<bool()>& change)
{
    const auto then = PosixFiles::statusChangeTime (other);

    if (! then.has_value())
        return ::testing::AssertionFailure() << other.getFileName() << " is not there";

    for (;;)
    {
        if (! change())
            return ::testing::AssertionFailure() << file.getFileName() << " could not be changed";

        if (const auto now = PosixFiles::statusChangeTime (file); now.has_value() && *now > *then)
            return ::testing::AssertionSuccess();
    }
}

class SettingsWrittenWhereTheSettingsAreGone : public ::testing::TestWithParam<CopiesCase> {};
} // namespace

TEST_P (SettingsWrittenWhereTheSettingsAreGone, TakeTheAccessOfTheCopyMovedAsideLastAndNoListsNames)
{
    const auto& c = GetParam();
    ScopedTempHome home;
    const auto file = home.settingsFile();

    for (const auto& older : c.older)
    {
        const auto copy = SettingsFile::damagedCopyOf (file, older.number);
        writeBytes (copy, bytesOf ("older damage " + std::to_string (older.number)));
        PlantedFiles::setPermissions (copy, older.bits);
    }

    writeBytes (file, bytesOf (settingsWithLiveMode ("3").substring (0, 80)));

    // The damaged file changes after every older copy: it is the last moved aside.
    for (const auto& older : c.older)
        ASSERT_TRUE (changeUntilLaterThan (file, SettingsFile::damagedCopyOf (file, older.number),
                                           [&] { return ::chmod (PlantedFiles::pathOf (file).c_str(), 0600) == 0; }));

    const auto before = OtherUsers::ownershipOf (file);
    const SettingsFile::Places places { file, {} };
    PlantedFiles::ScopedUmask mask (022);
    ::testing::internal::CaptureStderr();

    SimulatedInstrument firstInstrument, secondInstrument;
    auto first = std::make_unique<MainComponent> (firstInstrument, FileDialogSeam::getDefault(), places);
    EXPECT_TRUE (TestUtil::runPosted());
    const auto newest = SettingsFile::damagedCopyOf (file, c.newest);
    ASSERT_TRUE (newest.existsAsFile()) << ::testing::internal::GetCapturedStderr();

    const auto older = SettingsFile::damagedCopyOf (file, c.older.front().number);

    if (c.afterwards == Afterwards::deleteTheOlderCopy)
    {
        ASSERT_TRUE (older.deleteFile());
    }
    else if (c.afterwards == Afterwards::deleteTheNewestCopy)
    {
        ASSERT_TRUE (newest.deleteFile());
    }
    else if (c.afterwards == Afterwards::giveTheOlderCopyAList)
    {
       #if defined(__linux__)
        const auto list = "u::rw-,u:4343:rw-,g::---,m::rw-,o::---";

        if (! OtherUsers::setList (older, ACL_TYPE_ACCESS, list))
        {
            ::testing::internal::GetCapturedStderr();

            if (errno == ENOTSUP || errno == EOPNOTSUPP)
                GTEST_SKIP() << "the file system holds no access lists";

            FAIL() << "cannot give the copy its list";
        }

        ASSERT_TRUE (changeUntilLaterThan (older, newest, [&] { return OtherUsers::setList (older, ACL_TYPE_ACCESS, list); }));
       #else
        ::testing::internal::GetCapturedStderr();
        GTEST_SKIP() << "the lists are written as Linux writes them";
       #endif
    }

    // The second editor finds no settings file and closes first.
    {
        auto second = std::make_unique<MainComponent> (secondInstrument, FileDialogSeam::getDefault(), places);
        EXPECT_TRUE (TestUtil::runPosted());
    }

    const auto printed = ::testing::internal::GetCapturedStderr();
    ASSERT_EQ (SettingsFile::examineFile (file, {}).verdict, SettingsFile::Verdict::valid) << printed;
    EXPECT_EQ (OtherUsers::howMoreOpenThanTheOwnersAlone (file, before), "");

    first = nullptr;
    EXPECT_EQ (octal (OtherUsers::ownershipOf (file).bits), "0600") << "after the first editor closed";
}

INSTANTIATE_TEST_SUITE_P (
    Table, SettingsWrittenWhereTheSettingsAreGone,
    ::testing::Values (CopiesCase { "AnOlderGroupReadableCopy", { { 1, 0640 } }, 2 },
                       CopiesCase { "AnOlderGroupWritableCopy", { { 1, 0660 } }, 2 },
                       // The move takes the first free name: below the older copy.
                       CopiesCase { "AnOlderGroupReadableCopyAfterAGapInTheNumbers", { { 2, 0640 } }, 1 },
                       CopiesCase { "TheNewestCopyAloneAfterTheOlderIsDeleted", { { 1, 0640 } }, 2,
                                    Afterwards::deleteTheOlderCopy },
                       // An older copy its group may write lends its owner's access alone.
                       CopiesCase { "AnOlderGroupWritableCopyAloneAfterTheNewestIsDeleted", { { 1, 0660 } }, 2,
                                    Afterwards::deleteTheNewestCopy },
                       CopiesCase { "AnOldCopyGivenAListThatNamesAUser", { { 1, 0600 } }, 2,
                                    Afterwards::giveTheOlderCopyAList }),
    [] (const auto& info) { return std::string (info.param.label); });

namespace
{
/** Two damaged settings files moved aside within one tick of the file
    system's clock, as editors move them, which the change times then cannot
    tell apart; the settings file is gone. */
struct TiedCopiesCase
{
    const char* label;
    int firstBits, secondBits;
    bool secondOfAnotherGroup; // the second is of a group no one is in (root only)
    int expectedBits;          // of the settings file written afterwards
};

void PrintTo (const TiedCopiesCase& c, std::ostream* os) { *os << c.label; }

/** Moves a damaged file of each of the two accesses aside, one after the
    other, until both copies have one change time: moves a tick apart are
    done again with fresh files. Between the two moves nothing that the file
    system's clock would tell apart is looked at and then changed (the folder
    above all: a change of what was looked at gets a finer time), as between
    two editors' moves in quick succession. Tied is false where every move
    gets a change time of its own; a failure is a step that could not be taken. */
using GiveAccess = std::function<bool (const juce::File&)>;

constexpr int attemptsAtOneTick = 1000;

::testing::AssertionResult moveAsideAtOneTick (const juce::File& file, const GiveAccess& first, const GiveAccess& second,
                                               bool& tied)
{
    tied = false;

    const auto next = file.getSiblingFile (file.getFileName() + ".next");
    const auto waiting = file.getSiblingFile (file.getFileName() + ".waiting");
    const auto damage = bytesOf (settingsWithLiveMode ("3").substring (0, 80));

    for (int attempt = 0; attempt < attemptsAtOneTick; ++attempt)
    {
        writeBytes (file, damage);
        writeBytes (next, damage);

        if (! first (file) || ! second (next))
            return ::testing::AssertionFailure() << "cannot give the damaged files their access";

        // The folder's last change before the moves, after everything looked at it.
        if (::rename (PlantedFiles::pathOf (next).c_str(), PlantedFiles::pathOf (waiting).c_str()) != 0)
            return ::testing::AssertionFailure() << "cannot rename " << next.getFileName();

        const auto older = SettingsFile::keepAside (file);

        if (::rename (PlantedFiles::pathOf (waiting).c_str(), PlantedFiles::pathOf (file).c_str()) != 0)
            return ::testing::AssertionFailure() << "cannot put the second damaged file in place";

        const auto newer = SettingsFile::keepAside (file);

        if (older.outcome != SettingsFile::KeptAside::Outcome::kept || newer.outcome != SettingsFile::KeptAside::Outcome::kept)
            return ::testing::AssertionFailure() << "a damaged file was not moved aside";

        const auto moved = PosixFiles::statusChangeTime (older.copy);

        if (moved.has_value() && moved == PosixFiles::statusChangeTime (newer.copy))
        {
            tied = true;
            return ::testing::AssertionSuccess();
        }

        if (! older.copy.deleteFile() || ! newer.copy.deleteFile())
            return ::testing::AssertionFailure() << "cannot delete the copies of an attempt";
    }

    return ::testing::AssertionSuccess();
}

class SettingsWrittenWhereCopiesWereMovedAsideAtOneTick : public ::testing::TestWithParam<TiedCopiesCase> {};
} // namespace

TEST_P (SettingsWrittenWhereCopiesWereMovedAsideAtOneTick, TakeTheirAccessWhereTheyAgreeAndAreElseTheOwnersAlone)
{
    const auto& c = GetParam();

    if (c.secondOfAnotherGroup && ::geteuid() != 0)
        GTEST_SKIP() << "only root gives a file a group it is not in";

    ScopedTempHome home;
    const auto file = home.settingsFile();
    const auto withBits = [] (int bits, bool otherGroup)
    {
        return [bits, otherGroup] (const juce::File& damaged)
        {
            const auto path = PlantedFiles::pathOf (damaged);
            return (! otherGroup || ::chown (path.c_str(), (uid_t) -1, 4242) == 0) && ::chmod (path.c_str(), (mode_t) bits) == 0;
        };
    };

    // Only a clock too fine to tie is a reason to leave the check out: any other step that fails, fails.
    bool tied = false;
    ASSERT_TRUE (moveAsideAtOneTick (file, withBits (c.firstBits, false), withBits (c.secondBits, c.secondOfAnotherGroup), tied));

    if (! tied)
        GTEST_SKIP() << "not checked on this file system: its clock gave each of " << attemptsAtOneTick
                     << " pairs of moves two change times, so copies moved aside at one tick never arose";

    ASSERT_FALSE (PlantedFiles::anythingAt (file));
    const auto first = OtherUsers::ownershipOf (SettingsFile::damagedCopyOf (file));
    PlantedFiles::ScopedUmask mask (022);
    ::testing::internal::CaptureStderr();
    {
        SimulatedInstrument instrument;
        auto editor = std::make_unique<MainComponent> (instrument, FileDialogSeam::getDefault(), SettingsFile::Places { file, {} });
        EXPECT_TRUE (TestUtil::runPosted());
    }
    const auto printed = ::testing::internal::GetCapturedStderr();

    ASSERT_EQ (SettingsFile::examineFile (file, {}).verdict, SettingsFile::Verdict::valid) << printed;
    const auto after = OtherUsers::ownershipOf (file);
    EXPECT_EQ (after.uid, first.uid);
    EXPECT_EQ (after.gid, first.gid);
    EXPECT_EQ (octal (after.bits), octal (c.expectedBits));
   #if defined(__linux__)
    EXPECT_EQ (OtherUsers::accessListOf (file), "plain");
   #endif
}

INSTANTIATE_TEST_SUITE_P (
    Table, SettingsWrittenWhereCopiesWereMovedAsideAtOneTick,
    ::testing::Values (TiedCopiesCase { "ThatAgree", 0640, 0640, false, 0640 },
                       TiedCopiesCase { "ThatDisagreeOnWhatTheGroupMayDo", 0640, 0660, false, 0600 },
                       TiedCopiesCase { "ThatDisagreeOnTheGroup", 0640, 0640, true, 0600 }),
    [] (const auto& info) { return std::string (info.param.label); });
