// The first look at a settings file, apart from the editor.
#include "Const/SettingsFile.h"

#include <gtest/gtest.h>

#include <string>

using SettingsFile::Verdict;

namespace
{
// The size counts the UTF-8 bytes without the terminating null, so the block holds just what a
// file of this text would hold, and empty text gives an empty block.
juce::MemoryBlock bytesOf (const juce::String& text)
{
    return { text.toRawUTF8(), text.getNumBytesAsUTF8() };
}

// Built as std::string: appending to a juce::String measures it every time.
juce::String repeated (const std::string& text, int times)
{
    std::string result;
    // The whole size is reserved first, so 50000 repeats need no regrowing. A negative count would
    // become a huge size_t here, so times must be zero or more.
    result.reserve (text.size() * (size_t) times);
    for (int i = 0; i < times; ++i)
        result += text;
    return juce::String (result);
}

// The root counts as the first level, so depth must be at least 1 and only depth - 1 inner
// elements are added: nested (3) gives <PROPERTIES><a><a></a></a></PROPERTIES>.
juce::String nested (int depth)
{
    return "<PROPERTIES>" + repeated ("<a>", depth - 1) + repeated ("</a>", depth - 1) + "</PROPERTIES>";
}

// The names differ within one call but start again from Unknown0 in the next, so joining two
// results repeats names.
juce::String entries (int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "<VALUE name=\"Unknown" + std::to_string (i) + "\" val=\"" + std::to_string (i) + "\"/>\n";
    return juce::String (text);
}

// The keys handed to the check as the program's own. The spelling matters in the bloated test
// below, where the file uses other letter case for one of them.
const juce::StringArray ownKeys { "CurrentLiveMode", "LiveSet5", "MidiInputIndex" };

struct Case
{
    // Also becomes the last part of the test's name, so it must be unique in the table and made of
    // letters and digits.
    const char* name;
    juce::String text;
    Verdict verdict;
};

// Found by GoogleTest through the argument's namespace. It keeps a failure message to the case's
// name, where some texts run to hundreds of thousands of characters.
void PrintTo (const Case& c, std::ostream* os) { *os << c.name; }

class SettingsFileCheck : public ::testing::TestWithParam<Case> {};
} // namespace

TEST_P (SettingsFileCheck, GivesEachFileItsVerdict)
{
    const auto& c = GetParam();
    const auto result = SettingsFile::examine (bytesOf (c.text), ownKeys);
    EXPECT_EQ (result.verdict, c.verdict) << result.reason;
    // A reason must be given for damaged and bloated alike, and must be empty for a valid file.
    EXPECT_EQ (result.reason.isEmpty(), c.verdict == Verdict::valid);
}

// Limits come in pairs, one case on the limit and one just past it: maxNestingDepth and one more,
// maxEntries and one more, and character 1114111 (0x10FFFF) against 1114112. Some deep cases hide
// their markup from a plain count of open tags, behind a stray quote, inside an entity name, or
// escaped in an attribute, where &lt;a> turns into <a> once decoded. A root of another name passes
// while the file is small, but with 2000 entries it is damaged, not bloated.
INSTANTIATE_TEST_SUITE_P (
    Files, SettingsFileCheck,
    ::testing::Values (
        Case { "OurOwnFile", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n\n<PROPERTIES>\n  <VALUE name=\"MidiInputIndex\" val=\"-1\"/>\n"
                             "  <VALUE name=\"CurrentDirectory\" val=\"/home/a &amp; b/&#233;t&#xE9;\"/>\n</PROPERTIES>\n", Verdict::valid },
        Case { "AValueStoredAsXml", "<PROPERTIES><VALUE name=\"x\"><INNER a='1'><!-- note --><![CDATA[<a><a>]]>text &lt; more</INNER></VALUE></PROPERTIES>", Verdict::valid },
        Case { "AnEmptyRoot", "<PROPERTIES/>", Verdict::valid },
        Case { "TrailingBytesAfterTheRoot", "<PROPERTIES></PROPERTIES>\x01garbage<a", Verdict::valid },
        Case { "TheWrongRootIsLeftToTheStore", "<SETTINGS><VALUE name=\"a\" val=\"1\"/></SETTINGS>", Verdict::valid },
        Case { "NestingAtTheLimit", nested (SettingsFile::maxNestingDepth), Verdict::valid },
        Case { "NestingOneBeyondTheLimit", nested (SettingsFile::maxNestingDepth + 1), Verdict::damaged },
        Case { "FiftyThousandLevels", nested (50000), Verdict::damaged },
        Case { "NestingHiddenBehindQuotes", "<PROPERTIES>" + repeated ("<a \"/>", 50000), Verdict::damaged },
        Case { "NestingHiddenInAnEntityName", "<PROPERTIES>&" + repeated ("<a>", 50000) + ";</PROPERTIES>", Verdict::damaged },
        Case { "AValueThatWouldNestDeeplyWhenSaved", "<PROPERTIES><VALUE name=\"Other\" val=\"" + repeated ("&lt;a>", 50000) + "\"/></PROPERTIES>", Verdict::damaged },
        Case { "AValueWithALittleMarkup", "<PROPERTIES><VALUE name=\"Other\" val=\"" + repeated ("&#60;a&#x3E;", SettingsFile::maxNestingDepth) + "\"/></PROPERTIES>", Verdict::valid },
        Case { "TheLargestCharacterByReference", "<PROPERTIES><VALUE name=\"Other\" val=\"&#1114111;&#x10FFFF;\"/></PROPERTIES>", Verdict::valid },
        Case { "AReferenceOnePastTheLargestCharacter", "<PROPERTIES><VALUE name=\"Other\" val=\"&#1114112;\"/></PROPERTIES>", Verdict::damaged },
        Case { "AHexReferenceOnePastTheLargestCharacter", "<PROPERTIES><VALUE name=\"Other\" val=\"&#x110000;\"/></PROPERTIES>", Verdict::damaged },
        Case { "AReferenceOfTwentyDigits", "<PROPERTIES><VALUE name=\"Other\" val=\"&#99999999999999999999;\"/></PROPERTIES>", Verdict::damaged },
        Case { "AHexReferenceOfSixteenDigits", "<PROPERTIES>&#xFFFFFFFFFFFFFFFF;</PROPERTIES>", Verdict::damaged },
        Case { "ADocumentType", "<!DOCTYPE p [<!ENTITY e \"<a><a>\">]><PROPERTIES>&e;</PROPERTIES>", Verdict::damaged },
        Case { "TruncatedXml", "<PROPERTIES><VALUE name=\"LiveSet5\" val=\"1", Verdict::damaged },
        Case { "UnclosedElements", "<PROPERTIES><VALUE name=\"LiveSet5\" val=\"1\">", Verdict::damaged },
        Case { "MismatchedClosingTags", "<PROPERTIES><a></b></PROPERTIES>", Verdict::damaged },
        Case { "AnUnquotedAttribute", "<PROPERTIES><VALUE name=x/></PROPERTIES>", Verdict::damaged },
        Case { "PlainText", "this is not a properties file", Verdict::damaged },
        Case { "Nothing", "", Verdict::damaged },
        Case { "ThousandEntries", "<PROPERTIES>" + entries (SettingsFile::maxEntries) + "</PROPERTIES>", Verdict::valid },
        Case { "ThousandAndOneEntries", "<PROPERTIES>" + entries (SettingsFile::maxEntries + 1) + "</PROPERTIES>", Verdict::bloated },
        Case { "ManyEntriesUnderAnotherRoot", "<OTHER>" + entries (2000) + "</OTHER>", Verdict::damaged }),
    [] (const ::testing::TestParamInfo<Case>& info) { return std::string (info.param.name); });

TEST (SettingsFileCheck, ABloatedFileGivesOnlyTheOwnKeysAsTheStoreWouldReadThem)
{
    // Entries are counted as they stand, repeats included: 3000 + 2 + 3000 + 2 = 6004, although
    // the second 3000 use the same names as the first.
    const auto text = "<PROPERTIES>" + entries (3000) + "<VALUE name=\"liveset5\" val=\"77\"/>"
                      + "<VALUE name=\"CurrentLiveMode\" val=\"2\"/>" + entries (3000)
                      + "<VALUE name=\"LIVESET5\" val=\"78\"/><VALUE name=\"MidiInputIndex\"><X a=\"1\"/></VALUE></PROPERTIES>";
    const auto result = SettingsFile::examine (bytesOf (text), ownKeys);

    ASSERT_EQ (result.verdict, Verdict::bloated);
    EXPECT_EQ (result.entries, 6004);
    // Keys match whatever their letter case. A repeated key keeps its first spelling and place but
    // takes the last value, so liveset5 stays first and holds 78, not 77. An entry without val
    // gives its child element as text.
    EXPECT_EQ (result.ownValues.getAllKeys(), juce::StringArray ({ "liveset5", "CurrentLiveMode", "MidiInputIndex" }));
    EXPECT_EQ (result.ownValues.getAllValues(), juce::StringArray ({ "78", "2", "<X a=\"1\"/>" }));
}

// The body is a count followed by that many pairs of null-terminated strings, key then value. Four
// letters before it tell the plain form from the compressed one.
TEST (SettingsFileCheck, TheBinaryFormsAreReadTheirOwnWay)
{
    auto binary = [] (int count, bool withOwnKey)
    {
        juce::MemoryOutputStream out;
        // The count has to include the own key: binary (10, true) writes 11, then ten unknown
        // pairs and CurrentLiveMode.
        out.writeInt (count + (withOwnKey ? 1 : 0));
        for (int i = 0; i < count; ++i)
        {
            out.writeString ("Unknown" + juce::String (i));
            out.writeString ("1");
        }
        if (withOwnKey)
        {
            out.writeString ("CurrentLiveMode");
            out.writeString ("3");
        }
        return out.getMemoryBlock();
    };

    auto withMagic = [] (const char* magic, const juce::MemoryBlock& body)
    {
        // Exactly four characters are taken, leaving out the literal's terminating null.
        juce::MemoryBlock result (magic, 4);
        result.append (body.getData(), body.getSize());
        return result;
    };

    auto compressed = [&] (const juce::MemoryBlock& body)
    {
        juce::MemoryOutputStream zipped;
        {
            // The inner scope matters: the compressor writes its last bytes when it is destroyed,
            // so zipped is complete only after the brace. The magic is added later and stays
            // uncompressed.
            juce::GZIPCompressorOutputStream gzip (zipped, 9);
            gzip.write (body.getData(), body.getSize());
        }
        return withMagic ("CPRP", zipped.getMemoryBlock());
    };

    EXPECT_EQ (SettingsFile::examine (withMagic ("PROP", binary (10, true)), ownKeys).verdict, Verdict::valid);
    EXPECT_EQ (SettingsFile::examine (compressed (binary (10, true)), ownKeys).verdict, Verdict::valid);

    // A single entry, so the number of entries can't be the cause of the verdict; the markup
    // inside the value is.
    juce::MemoryOutputStream deepValue;
    deepValue.writeInt (1);
    deepValue.writeString ("Other");
    deepValue.writeString (repeated ("<a>", 1000));
    EXPECT_EQ (SettingsFile::examine (withMagic ("PROP", deepValue.getMemoryBlock()), ownKeys).verdict, Verdict::damaged);

    const auto bloated = SettingsFile::examine (compressed (binary (5000, true)), ownKeys);
    ASSERT_EQ (bloated.verdict, Verdict::bloated);
    EXPECT_EQ (bloated.ownValues["CurrentLiveMode"], "3");
    EXPECT_EQ (bloated.ownValues.size(), 1);

    // A small file that would inflate beyond any settings file.
    juce::MemoryBlock zeros ((size_t) SettingsFile::maxFileSize + 1, true);
    // The body inflates to one byte more than maxFileSize, while the assertion below makes sure
    // the compressed file itself stays small.
    const auto bomb = compressed (zeros);
    ASSERT_LT (bomb.getSize(), 100000u);
    EXPECT_EQ (SettingsFile::examine (bomb, ownKeys).verdict, Verdict::damaged);
}

TEST (SettingsFileCheck, TextInUtf16IsReadAsTheStoreDecodesIt)
{
    const auto text = nested (100);
    juce::MemoryOutputStream out;
    // writeShort puts the low byte first, so the file begins with FF FE, the little-endian mark,
    // and '<' follows as 3C 00. The text is plain ASCII, so one 16-bit unit per character is
    // enough.
    out.writeShort ((short) 0xfeff);
    for (auto c : text)
        out.writeShort ((short) c);

    EXPECT_EQ (SettingsFile::examine (out.getMemoryBlock(), ownKeys).verdict, Verdict::damaged);
}

TEST (SettingsFileCheck, AFolderAMissingAndAnOversizedFileAreToldApart)
{
    // createTempFile only picks an unused name; the folder has to be made separately.
    auto folder = juce::File::createTempFile ("corvane-check");
    ASSERT_TRUE (folder.createDirectory());

    EXPECT_EQ (SettingsFile::examineFile (folder.getChildFile ("none"), ownKeys).verdict, Verdict::absent);
    EXPECT_EQ (SettingsFile::examineFile (folder, ownKeys).verdict, Verdict::damaged);

    auto big = folder.getChildFile ("big");
    {
        // The stream is closed by the end of this scope, so the file has its full size of
        // maxFileSize + 1 before it is examined.
        juce::FileOutputStream out (big);
        out.writeRepeatedByte (' ', (size_t) SettingsFile::maxFileSize + 1);
    }
    EXPECT_EQ (SettingsFile::examineFile (big, ownKeys).verdict, Verdict::damaged);

    auto good = folder.getChildFile ("good");
    good.replaceWithText ("<PROPERTIES/>");
    EXPECT_EQ (SettingsFile::examineFile (good, ownKeys).verdict, Verdict::valid);

    folder.deleteRecursively();
}

TEST (SettingsFileCheck, KeepingAsideTakesTheFirstFreeNameAndReplacesNothing)
{
    using Outcome = SettingsFile::KeptAside::Outcome;
    auto folder = juce::File::createTempFile ("corvane-check");
    ASSERT_TRUE (folder.createDirectory());
    auto file = folder.getChildFile ("Corvane.settings");
    const auto older = SettingsFile::damagedCopyOf (file);
    EXPECT_EQ (older.getFileName(), "Corvane.settings.damaged");
    EXPECT_EQ (SettingsFile::damagedCopyOf (file, 2).getFileName(), "Corvane.settings.damaged.2");
    // Must be asked before the folder below is made, while the unnumbered name is still free.
    EXPECT_EQ (SettingsFile::firstFreeDamagedCopyOf (file), older);

    // A folder takes the name here, with a file in it, so that replacing or emptying it would show
    // in the last check on older.
    older.createDirectory();
    older.getChildFile ("old").replaceWithText ("old");
    file.replaceWithText ("new");

    // A name already taken is passed over, and what is there stays.
    const auto aside = SettingsFile::keepAside (file);
    EXPECT_EQ (aside.outcome, Outcome::kept);
    // With .damaged taken, the next name tried is .damaged.2. The file is moved, not copied, so
    // the original path is empty afterwards.
    EXPECT_EQ (aside.copy, SettingsFile::damagedCopyOf (file, 2));
    EXPECT_FALSE (file.exists());
    EXPECT_EQ (aside.copy.loadFileAsString(), "new");
    EXPECT_EQ (older.getChildFile ("old").loadFileAsString(), "old");

    // Nothing is left to move.
    EXPECT_EQ (SettingsFile::keepAside (file).outcome, Outcome::gone);
    // A call that finds no file must not use up a name either.
    EXPECT_FALSE (SettingsFile::damagedCopyOf (file, 3).exists());

    folder.deleteRecursively();
}
