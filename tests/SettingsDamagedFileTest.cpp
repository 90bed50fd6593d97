// A damaged settings file: the editor starts on the defaults and keeps the file.
#include "SettingsTestSupport.h"

#include "Const/SettingsFile.h"

#include <functional>
#include <optional>
#include <string>

#include <sys/stat.h>

using namespace EditorTest;

namespace
{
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
    const auto printed = juce::String (::testing::internal::GetCapturedStderr());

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
    EXPECT_EQ (juce::String (::testing::internal::GetCapturedStderr()), "");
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
    const auto printed = juce::String (::testing::internal::GetCapturedStderr());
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

TEST (SettingsDamagedFile, AnOlderDamagedCopyIsReplaced)
{
    EditorHarness h;
    auto file = h.home.settingsFile();
    const auto kept = SettingsFile::damagedCopyOf (file);
    writeBytes (kept, bytesOf ("older"));
    writeBytes (file, bytesOf ("newer damage"));

    ::testing::internal::CaptureStderr();
    h.create();
    ::testing::internal::GetCapturedStderr();
    h.destroy();

    EXPECT_EQ (kept.loadFileAsString(), "newer damage");
    EXPECT_EQ (h.home.readSettings().size(), 52);
}

TEST (SettingsDamagedFile, AFileThatCannotBeMovedAsideIsNeitherReadNorOverwritten)
{
    EditorHarness h;
    auto file = h.home.settingsFile();
    const auto kept = SettingsFile::damagedCopyOf (file);
    writeBytes (file, bytesOf ("damaged"));

    // An older copy that cannot be replaced: a folder holding a folder it may not empty.
    kept.getChildFile ("locked").createDirectory();
    kept.getChildFile ("locked/inner").replaceWithText ("x");
    ::chmod (kept.getChildFile ("locked").getFullPathName().toRawUTF8(), 0500);
    const bool replaceable = kept.getChildFile ("locked/inner").deleteFile();
    if (replaceable)
    {
        ::chmod (kept.getChildFile ("locked").getFullPathName().toRawUTF8(), 0700);
        GTEST_SKIP() << "this user can empty any folder";
    }

    ::testing::internal::CaptureStderr();
    h.create();
    const auto printed = juce::String (::testing::internal::GetCapturedStderr());
    EXPECT_TRUE (printed.contains ("cannot be moved")) << printed;
    EXPECT_EQ (Probe (*h.editor).currentLiveMode(), LIVE_MODE_SONG);
    h.destroy();

    EXPECT_EQ (file.loadFileAsString(), "damaged");
    ::chmod (kept.getChildFile ("locked").getFullPathName().toRawUTF8(), 0700);
}
