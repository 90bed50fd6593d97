/*
 * Checks how program, preset and sequence files are read, converted, named and written, first as
 * bytes in memory and then as real files on disk. The in-memory tests build an image or an older
 * file by hand, pass it to a reader and compare whole records byte by byte. The disk tests work in
 * a TempFolder, where they put files, links or pipes, run a loader or writeFileSafely, and check
 * both the result and what else is in the folder. The permission, link and pipe tests depend on
 * POSIX behaviour.
 */
#include <gtest/gtest.h>

#include "Const/ProgramFiles.h"
#include "PlantedFiles.h"
#include "TestUtil.h"

#include <atomic>
#include <cstring>
#include <memory>
#include <optional>
#include <set>
#include <thread>

using ProgramFiles::Bytes;
using ProgramFiles::Problem;

namespace
{
// Splits v into four bytes, lowest first, so le32 (3) gives 3, 0, 0, 0 on a machine of either byte
// order. The last shift needs no mask, because a 32-bit value moved down by 24 is at most 255.
Bytes le32 (juce::uint32 v)
{
    return { (juce::uint8) (v & 0xFF), (juce::uint8) ((v >> 8) & 0xFF), (juce::uint8) ((v >> 16) & 0xFF),
             (juce::uint8) (v >> 24) };
}

Bytes concat (std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (auto& p : parts)
        out.insert (out.end(), p.begin(), p.end());
    return out;
}

// The four magic bytes in the order they stand in a program file. In the tests, two little-endian
// words follow them, which makes a header of 12 bytes, so record byte n is at file offset 12 + n.
const Bytes agif { 'A', 'G', 'I', 'F' };
const Bytes fps { 0x20, 0x46, 0x50, 0x53 };

/** Record bytes 0 .. count-1 of a recognisable program: every byte below 128. */
Bytes patternRecord (int count)
{
    Bytes b ((size_t) count);
    // 7 has no factor in common with 128, so the values repeat only after 128 bytes and neighbours
    // differ: bytes 0, 1 and 2 are 3, 10 and 17, and byte 18 wraps from 129 to 1. A conversion
    // that moves a byte to the wrong neighbouring place therefore shows up in the comparison.
    for (int i = 0; i < count; ++i)
        b[(size_t) i] = (juce::uint8) ((i * 7 + 3) % 128);
    return b;
}

// Copies the whole record, so that a comparison covers bytes without a named field and a failure
// prints them.
Bytes bytesOf (const PROGRAM_PARAMS& p)
{
    return Bytes (p.bytes(), p.bytes() + PROGRAM_PARAMS_SIZE);
}

Bytes bytesIn (const juce::File& f)
{
    // If the file cannot be read, the block stays empty and the result is an empty Bytes, so the
    // caller's comparison fails instead of the helper.
    juce::MemoryBlock block;
    f.loadFileAsData (block);
    auto* p = static_cast<const juce::uint8*> (block.getData());
    return Bytes (p, p + block.getSize());
}

/** A folder of its own for each test, removed afterwards. */
struct TempFolder
{
    // createTempFile only picks an unused name, so the folder has to be made here. The member is
    // initialised before this body runs.
    TempFolder() { folder.createDirectory(); }
    // deleteRecursively does not follow symbolic links unless asked to, so links planted by a test
    // are removed without touching what they point to.
    ~TempFolder() { folder.deleteRecursively(); }

    // Writes the bytes under that name, replacing an older file, and returns its path. Pass at
    // least one byte: JUCE's replaceWithData deletes the file when it is given none.
    juce::File file (const juce::String& name, const Bytes& bytes) const
    {
        auto f = folder.getChildFile (name);
        f.replaceWithData (bytes.data(), bytes.size());
        return f;
    }

    juce::File folder { juce::File::createTempFile ("corvane-files") };
};
} // namespace

//==============================================================================
TEST (ProgramFileImage, TheDefaultProgramIsTheHeaderAndTheRecordWithAnEmptyTopBitByte)
{
    const auto image = ProgramFiles::programImage (DEFAULT_PROGRAM);
    // 12 header bytes and 432 record bytes.
    ASSERT_EQ (image.size(), 444u);
    EXPECT_EQ (Bytes (image.begin(), image.begin() + 12), concat ({ agif, le32 (3), le32 (64) }));
    EXPECT_EQ (Bytes (image.begin() + 12, image.end()), bytesOf (DEFAULT_PROGRAM));
    // Offset 379 is 12 + 367, the record byte that collects the top bits. It is 0 here because no
    // field that uses it is above 127 in the default program.
    EXPECT_EQ (image[379], 0);
}

TEST (ProgramFileImage, TopBitFieldsTravelInByte367WhichIsSetNeverAdded)
{
    // A copy, since the test changes the record and DEFAULT_PROGRAM is shared by the other tests.
    auto program = DEFAULT_PROGRAM;
    program.common.masterTempo = 200;
    program.bytes()[223] = 128;
    program.bytes()[199] = 130;

    const auto image = ProgramFiles::programImage (program);
    // The tempo is record byte 28. 200 is 0xC8; without its top bit 0x48 stays in place, and the
    // top bit goes to bit 0 of byte 367. In the same way 128 leaves 0x00 and 130 leaves 0x02, and
    // their top bits become bits 3 and 6, so byte 367 is 0x01 + 0x08 + 0x40 = 0x49.
    EXPECT_EQ (image[12 + 28], 0x48);
    EXPECT_EQ (image[12 + 223], 0x00);
    EXPECT_EQ (image[12 + 199], 0x02);
    EXPECT_EQ (image[379], 0x49); // bits 0, 3 and 6
    EXPECT_EQ (program.common.masterTempo, 200); // the record itself is not packed

    // Read back whole; the name is the file's.
    const auto load = ProgramFiles::readProgram (image, "Tempo 200");
    ASSERT_EQ (load.problem, Problem::none);
    auto expected = program;
    // Unpacking puts the top bits back into their fields but leaves byte 367 as it was read, so
    // the loaded record differs from the one saved in this byte and in its name.
    expected.msb = 0x49;
    setProgramName (expected, "Tempo 200");
    EXPECT_EQ (bytesOf (load.program), bytesOf (expected));

    // Saved again at 127, bit 0 clears although the record still holds the old byte 367.
    auto slower = load.program;
    slower.common.masterTempo = 127;
    // Tempo 127 has no top bit, while the two other fields keep theirs, so 0x49 becomes 0x48. An
    // image that only added bits to the held byte would still give 0x49.
    EXPECT_EQ (ProgramFiles::programImage (slower)[379], 0x48);
}

TEST (ProgramFileImage, APresetIsItsHeaderAndTheEngineBytesAsHeld)
{
    auto program = DEFAULT_PROGRAM;
    // Record bytes 368 to 431 are the 64 engine bytes. They get 40 to 103, all different and all
    // below 128, so a shifted copy is noticed and the reader accepts them.
    for (int i = 0; i < 64; ++i)
        program.bytes()[368 + i] = (juce::uint8) (i + 40);

    const auto image = ProgramFiles::presetImage (program);
    // The preset header is 8 bytes: the four magic bytes and the version 1, lowest byte first.
    // With the engine bytes the image has 72 bytes.
    Bytes expected { 0x20, 0x46, 0x50, 0x53, 0x01, 0x00, 0x00, 0x00 };
    for (int i = 0; i < 64; ++i)
        expected.push_back ((juce::uint8) (i + 40));
    EXPECT_EQ (image, expected);

    const auto load = ProgramFiles::readPreset (image);
    ASSERT_EQ (load.problem, Problem::none);
    EXPECT_EQ (Bytes (load.engine.begin(), load.engine.end()), Bytes (expected.begin() + 8, expected.end()));
}

TEST (ProgramFileImage, ASequenceIsItsRecordByteForByte)
{
    SEQUENCE_PARAMS sequence {};
    // Gives 127 down to 60, so the values stay within seven bits and no two are the same. A
    // sequence has no header: its image is just these 68 bytes.
    for (int i = 0; i < 68; ++i)
        sequence.bytes()[i] = (juce::uint8) (127 - i);

    const auto image = ProgramFiles::sequenceImage (sequence);
    ASSERT_EQ (image, Bytes (sequence.bytes(), sequence.bytes() + 68));

    const auto load = ProgramFiles::readSequence (image);
    ASSERT_EQ (load.problem, Problem::none);
    EXPECT_EQ (Bytes (load.sequence.bytes(), load.sequence.bytes() + 68), image);
}

//==============================================================================
TEST (ProgramFileConversion, VersionTwoGetsAZoneForTheSynthAndMovesTheLastTwoUp)
{
    // A version 2 record is already 432 bytes long, so the file has the same 444 bytes as version
    // 3. Only the version word tells the reader to convert it.
    auto record = patternRecord (432);
    const auto file = concat ({ agif, le32 (2), le32 (64), record });

    const auto load = ProgramFiles::readProgram (file, "Old Two");
    ASSERT_EQ (load.problem, Problem::none);

    // The expected bytes are always taken from the untouched record, so the order of these
    // assignments does not matter. With the pattern, bytes 46 to 49 are 69, 76, 83 and 90;
    // afterwards 48 to 51 hold those four, and 46 and 47 hold the new zone 0 to 127. The old
    // contents of 50 and 51 are dropped, and so is the old byte 61.
    auto expected = record;
    expected[50] = record[48]; expected[51] = record[49];   // stored place 6 -> 7
    expected[48] = record[46]; expected[49] = record[47];   // stored place 5 -> 6
    expected[46] = 0;          expected[47] = 127;          // synth: the whole keyboard
    expected[61] = record[60]; expected[60] = record[59];
    expected[59] = 1;                                        // on Lower
    PROGRAM_PARAMS p {};
    std::memcpy (p.bytes(), expected.data(), 432);
    // Pattern byte 367 is 12, since 367 * 7 + 3 = 2572 and 2572 mod 128 is 12. Two top bits are
    // therefore set, and the expected record has to be unpacked just as the loaded one was.
    unpackProgram (p);
    setProgramName (p, "Old Two");
    EXPECT_EQ (bytesOf (load.program), bytesOf (p));
}

TEST (ProgramFileConversion, VersionOneAlsoGetsTheDefaultSynthPartAndASilentEngine)
{
    // A version 1 record ends with byte 367, before the engine bytes, so its file has 12 + 368 =
    // 380 bytes.
    auto record = patternRecord (368);
    const auto file = concat ({ agif, le32 (1), le32 (64), record });
    ASSERT_EQ (file.size(), 380u);

    const auto load = ProgramFiles::readProgram (file, "Old One");
    ASSERT_EQ (load.problem, Problem::none);

    auto expected = record;
    // The 64 added bytes are zero, which is the silent engine. The resize comes before any pointer
    // from data() is taken, because it may move the buffer.
    expected.resize (432, 0);
    // The synth part occupies record bytes 240 to 263. The file's own pattern bytes there are
    // replaced, although the file had values at those places.
    std::memcpy (expected.data() + 240, &DEFAULT_SYNTH, 24);
    expected[50] = record[48]; expected[51] = record[49];
    expected[48] = record[46]; expected[49] = record[47];
    expected[46] = 0;          expected[47] = 127;
    expected[61] = record[60]; expected[60] = record[59];
    expected[59] = 1;
    PROGRAM_PARAMS p {};
    std::memcpy (p.bytes(), expected.data(), 432);
    unpackProgram (p);
    setProgramName (p, "Old One");
    EXPECT_EQ (bytesOf (load.program), bytesOf (p));
    // Checked again apart from the expected record, so that a failure in the engine bytes is seen
    // at once.
    EXPECT_EQ (Bytes (load.program.bytes() + 368, load.program.bytes() + 432), Bytes (64, 0));
}

//==============================================================================
struct NameCase
{
    const char* label;
    const char* fileName;
    const char* programName;
};

class ProgramNameFromFile : public ::testing::TestWithParam<NameCase> {};

// The name is the file name without its last extension, with characters that are not allowed left
// out rather than replaced, and cut to 18. So "Mk.II.CVP" keeps its inner dot, and the 25 letters
// A to Y end at R.
TEST_P (ProgramNameFromFile, KeepsTheAllowedCharactersUpTo18)
{
    const auto& c = GetParam();
    // The names go through CharPointer_UTF8 because a juce::String made from a plain char pointer
    // expects ASCII, and one case starts with a two-byte UTF-8 character.
    EXPECT_EQ (ProgramFiles::programNameFromFile (juce::File ("/tmp").getChildFile (juce::CharPointer_UTF8 (c.fileName))),
               juce::String (c.programName));
}

// The label becomes part of the test's name, and GoogleTest accepts only letters, digits and
// underscores there. Labels within one table must also differ.
INSTANTIATE_TEST_SUITE_P (
    Names, ProgramNameFromFile,
    ::testing::Values (NameCase { "allowedPunctuation", "My Piano #2 (live).CVP", "My Piano #2 (live)" },
                       NameCase { "lettersBeyondAsciiAndStarsDropped", "\xc3\x8b" "lectric Grand*.CVP", "lectric Grand" },
                       NameCase { "cutTo18", "ABCDEFGHIJKLMNOPQRSTUVWXY.cvp", "ABCDEFGHIJKLMNOPQR" },
                       NameCase { "innerDotKept", "Mk.II.CVP", "Mk.II" }),
    [] (const auto& info) { return std::string (info.param.label); });

TEST (ProposedProgramFileName, IsALegalNameInTheFolderWithItsDotsKept)
{
    // Path separators and colons are removed, not replaced, so "../../etc/x" joins up to
    // "....etcx". A leading tilde becomes "_", because JUCE reads a path that begins with one as
    // the home folder; leading spaces go first, as " ~root" shows. A tilde further in is harmless
    // to the path and stays. A name with nothing usable left gives an empty string, without an
    // extension.
    EXPECT_EQ (ProgramFiles::proposedProgramFileName ("Warm Pad 2"), "Warm Pad 2.CVP");
    EXPECT_EQ (ProgramFiles::proposedProgramFileName ("Mk.II"), "Mk.II.CVP");
    EXPECT_EQ (ProgramFiles::proposedProgramFileName ("../../etc/x"), "....etcx.CVP");
    EXPECT_EQ (ProgramFiles::proposedProgramFileName ("a/b\\c:d"), "abcd.CVP");
    EXPECT_EQ (ProgramFiles::proposedProgramFileName (""), "");
    EXPECT_EQ (ProgramFiles::proposedProgramFileName (".."), "");
    EXPECT_EQ (ProgramFiles::proposedProgramFileName ("~/x"), "_x.CVP");
    EXPECT_EQ (ProgramFiles::proposedProgramFileName (" ~root"), "_root.CVP");
    EXPECT_EQ (ProgramFiles::proposedProgramFileName ("~"), "_.CVP");
    EXPECT_EQ (ProgramFiles::proposedProgramFileName ("a~b"), "a~b.CVP");

    const juce::File folder ("/tmp/corvane-folder");
    for (auto name : { "../../etc/x", "..", "/abs", "a/../../b", "~/x", "~root", "~" })
    {
        const auto proposed = ProgramFiles::proposedProgramFileName (name);
        // An empty proposal is skipped because getChildFile ("") returns the folder itself, whose
        // parent is not the folder.
        if (proposed.isNotEmpty())
        {
            EXPECT_EQ (folder.getChildFile (proposed).getParentDirectory(), folder) << name;
        }
    }
}

// Here the name already carries its extension, if it has one, and nothing is appended. Where no
// usable name remains, as for "" and "..", the result is the folder itself, so a caller must be
// ready to get a directory back.
TEST (ProposedFile, IsAlwaysAChildOfTheFolderOrTheFolderItself)
{
    const juce::File folder ("/tmp/corvane-folder");
    EXPECT_EQ (ProgramFiles::proposedFile (folder, ""), folder);
    EXPECT_EQ (ProgramFiles::proposedFile (folder, "sequence"), folder.getChildFile ("sequence"));
    EXPECT_EQ (ProgramFiles::proposedFile (folder, "Mk.II.CVP"), folder.getChildFile ("Mk.II.CVP"));
    EXPECT_EQ (ProgramFiles::proposedFile (folder, "~x.CVP"), folder.getChildFile ("_x.CVP"));
    EXPECT_EQ (ProgramFiles::proposedFile (folder, "~"), folder.getChildFile ("_"));
    EXPECT_EQ (ProgramFiles::proposedFile (folder, "../x"), folder.getChildFile ("..x"));
    EXPECT_EQ (ProgramFiles::proposedFile (folder, "/etc/passwd"), folder.getChildFile ("etcpasswd"));
    EXPECT_EQ (ProgramFiles::proposedFile (folder, ".."), folder);
}

//==============================================================================
// Bad input: one table over the three formats, through the loaders on real files.
enum class Kind { program, preset, sequence };

// One row of the bad-input table. The bytes are made by a function, so a row is built only when
// its test runs. Pipe rows have no bytes either, and are told from folder rows by the fifo flag.
struct BadFile
{
    const char* label;
    Kind kind;
    const char* fileName;
    std::function<Bytes()> bytes; // empty: the file is a folder; null name: missing
    Problem problem;
    bool fifo = false;            // a named pipe in place of the file
};

Bytes validProgramFile()  { return ProgramFiles::programImage (DEFAULT_PROGRAM); }
Bytes validPresetFile()   { return ProgramFiles::presetImage (DEFAULT_PROGRAM); }
Bytes validSequenceFile() { return ProgramFiles::sequenceImage (DEFAULT_SEQUENCE); }

// Takes its bytes by value, so the caller's image is not changed. The offset must lie within them;
// 4 is the low byte of the version in both program and preset files.
Bytes withByte (Bytes b, size_t at, juce::uint8 value)
{
    b[at] = value;
    return b;
}

// Cuts the end off or pads it with zeros. Zero is a valid seven-bit value, so a file padded this
// way is wrong in its length only.
Bytes resized (Bytes b, size_t size)
{
    b.resize (size, 0);
    return b;
}

class BadFiles : public ::testing::TestWithParam<BadFile> {};

TEST_P (BadFiles, AreRefusedWithTheirProblem)
{
    const auto& c = GetParam();
    TempFolder temp;
    juce::File file = temp.folder.getChildFile (c.fileName);

    // Declared after temp and so destroyed before it: the watchdog is gone before the folder that
    // holds the pipe is deleted.
    std::unique_ptr<TestUtil::FifoWatchdog> fifo;

    // The pipe is tested for first because its rows also have null bytes and would otherwise
    // become folders. A label ending in "MissingFile" is what leaves nothing at the path, so a new
    // row for a missing file needs that ending.
    if (c.fifo)
    {
        fifo = std::make_unique<TestUtil::FifoWatchdog> (file);
        ASSERT_TRUE (fifo->wasCreated());
    }
    else if (c.bytes == nullptr)
        file.createDirectory();
    else if (! juce::String (c.label).endsWith ("MissingFile"))
        file = temp.file (c.fileName, c.bytes());

    // The three loaders return different types, so each branch takes its problem member to give
    // the expression a single type.
    const auto problem = c.kind == Kind::program ? ProgramFiles::loadProgramFile (file).problem
                       : c.kind == Kind::preset  ? ProgramFiles::loadPresetFile (file).problem
                                                 : ProgramFiles::loadSequenceFile (file).problem;
    EXPECT_EQ (problem, c.problem);

    if (fifo != nullptr)
    {
        // Opening a pipe to read normally blocks until someone opens it to write. The right
        // problem is not enough here: the load must also return without such a writer.
        EXPECT_FALSE (fifo->finish()) << "the load waited for a writer on the pipe";
    }
}

// Most rows spoil one thing in a valid file, often by a single step past a limit: 10241 bytes
// against 10240, 443 against 444 for version 3, 379 against 380 for version 1, 73 against 72 for a
// preset and 67 against 68 for a sequence. The tempo row stores 200 as the plain byte 0xC8, which
// is refused because a top bit may only travel in byte 367. A folder or a missing file is
// corrupted for a program but not valid for the other kinds.
const BadFile badFiles[] {
    { "programBackupExtension", Kind::program, "a.CVP.bak", validProgramFile, Problem::notValid },
    { "program10241Bytes", Kind::program, "a.CVP", [] { return resized (validProgramFile(), 10241); }, Problem::notValid },
    { "programReversedMagic", Kind::program, "a.CVP", [] { auto b = validProgramFile(); std::reverse (b.begin(), b.begin() + 4); return b; }, Problem::corrupted },
    { "programVersion0", Kind::program, "a.CVP", [] { return withByte (validProgramFile(), 4, 0); }, Problem::unsupported },
    { "programVersion4", Kind::program, "a.CVP", [] { return withByte (validProgramFile(), 4, 4); }, Problem::unsupported },
    { "program443BytesVersion3", Kind::program, "a.CVP", [] { return resized (validProgramFile(), 443); }, Problem::corrupted },
    { "program379BytesVersion1", Kind::program, "a.CVP", [] { return resized (withByte (validProgramFile(), 4, 1), 379); }, Problem::corrupted },
    { "program7BytesMagic", Kind::program, "a.CVP", [] { return Bytes { 'A', 'G', 'I', 'F', 3, 0, 0 }; }, Problem::corrupted },
    { "programByte0x80", Kind::program, "a.CVP", [] { return withByte (validProgramFile(), 12 + 100, 0x80); }, Problem::corrupted },
    { "programTopBitByte0x80", Kind::program, "a.CVP", [] { return withByte (validProgramFile(), 12 + 367, 0x80); }, Problem::corrupted },
    { "programTempoByte0x80", Kind::program, "a.CVP", [] { return withByte (validProgramFile(), 12 + 28, 0xC8); }, Problem::corrupted },
    { "programFolder", Kind::program, "dir.CVP", nullptr, Problem::corrupted },
    { "programMissingFile", Kind::program, "gone.CVP", validProgramFile, Problem::corrupted },
    { "programNamedPipe", Kind::program, "x.CVP", nullptr, Problem::notValid, true },
    { "preset73Bytes", Kind::preset, "a.CVSP", [] { return resized (validPresetFile(), 73); }, Problem::notValid },
    { "presetTextExtension", Kind::preset, "bass.txt", validPresetFile, Problem::notValid },
    { "presetReversedMagic", Kind::preset, "a.CVSP", [] { auto b = validPresetFile(); std::reverse (b.begin(), b.begin() + 4); return b; }, Problem::corrupted },
    { "presetVersion2", Kind::preset, "a.CVSP", [] { return withByte (validPresetFile(), 4, 2); }, Problem::unsupported },
    { "presetByte0x80", Kind::preset, "a.CVSP", [] { return withByte (validPresetFile(), 8 + 63, 0x80); }, Problem::corrupted },
    { "presetFolder", Kind::preset, "dir.CVSP", nullptr, Problem::notValid },
    { "presetNamedPipe", Kind::preset, "x.CVSP", nullptr, Problem::notValid, true },
    { "sequence67Bytes", Kind::sequence, "a.seq", [] { return resized (validSequenceFile(), 67); }, Problem::notValid },
    { "sequenceByte0x80", Kind::sequence, "a.SEQ", [] { return withByte (validSequenceFile(), 30, 0x80); }, Problem::corrupted },
    { "sequenceOtherExtension", Kind::sequence, "a.sq", validSequenceFile, Problem::notValid },
    { "sequenceMissingFile", Kind::sequence, "gone.seq", validSequenceFile, Problem::notValid },
    { "sequenceNamedPipe", Kind::sequence, "x.seq", nullptr, Problem::notValid, true },
};

INSTANTIATE_TEST_SUITE_P (Table, BadFiles, ::testing::ValuesIn (badFiles),
                          [] (const auto& info) { return std::string (info.param.label); });

TEST (GoodFiles, LoadInAnyCaseOfTheirExtensionAndUpTo10240Bytes)
{
    TempFolder temp;
    EXPECT_EQ (ProgramFiles::loadProgramFile (temp.file ("a.cvp", validProgramFile())).problem, Problem::none);
    // A program file may be longer than its record: the 9796 zeros after the first 444 bytes do
    // not stop it from loading. 10240 is the last accepted length.
    EXPECT_EQ (ProgramFiles::loadProgramFile (temp.file ("b.CVP", resized (validProgramFile(), 10240))).problem,
               Problem::none);
    EXPECT_EQ (ProgramFiles::loadPresetFile (temp.file ("bass.cvsp", validPresetFile())).problem, Problem::none);
    EXPECT_EQ (ProgramFiles::loadSequenceFile (temp.file ("s.SEQ", validSequenceFile())).problem, Problem::none);

    // The loader takes the program's name from the path, not from the record. This one has exactly
    // 18 characters, so it is kept whole.
    const auto load = ProgramFiles::loadProgramFile (temp.file ("My Piano #2 (live).CVP", validProgramFile()));
    EXPECT_EQ (getProgramName (load.program), "My Piano #2 (live)");
}

// The two spaces at each end belong to the text. The save-failed tests below build their expected
// message on writeFailedText, so a change here changes those too.
TEST (ProblemTexts, AreTheBoxTexts)
{
    EXPECT_EQ (ProgramFiles::problemText (Problem::notValid), "  The selected file is not valid.  ");
    EXPECT_EQ (ProgramFiles::problemText (Problem::corrupted), "  The selected file is corrupted.  ");
    EXPECT_EQ (ProgramFiles::problemText (Problem::unsupported), "  This file version is not supported.  ");
    EXPECT_EQ (juce::String (ProgramFiles::writeFailedText), "  The file could not be written.  ");
}

//==============================================================================
TEST (SafeWriter, ReplacesAnOlderFileWholeAndLeavesNothingBeside)
{
    TempFolder temp;
    // The older file is longer than the new one, so bytes left over from it would show: writing
    // 444 over 500 without cutting would leave 56.
    const auto target = temp.file ("a.CVP", Bytes (500, 7));
    const Bytes fresh (444, 9);

    ASSERT_TRUE (ProgramFiles::writeFileSafely (target, fresh));
    juce::MemoryBlock back;
    target.loadFileAsData (back);
    EXPECT_EQ (Bytes ((const juce::uint8*) back.getData(), (const juce::uint8*) back.getData() + back.getSize()), fresh);
    EXPECT_EQ (temp.folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles,
                                                  "*"),
               1);
    // Counted again with hidden files, since the writer's temporaries have names that start with a
    // dot and the first count passes over them.
    EXPECT_EQ (temp.folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 1);
}

TEST (SafeWriter, WritesTheLongestLegalNameThroughAShortTemporaryThatTakesNoFilesPlace)
{
    TempFolder temp;
    // 251 letters and the extension make 255 bytes, the usual limit for one file name. A temporary
    // named after the target with anything added would be too long to create.
    const auto target = temp.folder.getChildFile (juce::String::repeatedString ("a", 251) + ".CVP");
    ASSERT_EQ (target.getFileName().getNumBytesAsUTF8(), 255u);

    // The temporary's name does not follow the target's length, and it never is a file already there.
    const auto taken = temp.file (PlantedFiles::temporaryName (temp.folder, 0).getFileName(), Bytes (3, 1));

    const Bytes image (444, 9);
    // These names are drawn in the same order as PlantedFiles::temporaryName gives them, so the
    // writer's first choice is the file already there and it has to go on to the next.
    auto names = PlantedFiles::seededNames();
    ASSERT_TRUE (ProgramFiles::writeFileSafely (target, image, names));
    EXPECT_EQ (bytesIn (target), image);
    EXPECT_EQ (bytesIn (taken), Bytes (3, 1));
    EXPECT_EQ (temp.folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 2);
}

// The three targets fail in different ways: the parent is missing, the parent is a plain file, and
// the target is itself a folder. Afterwards the missing folder must not have been made, and the
// neighbours must keep their sizes.
TEST (SafeWriter, FailsWithoutTouchingAnythingWhereItCannotWrite)
{
    // Root may write anywhere: the failures come from the shape of the paths.
    TempFolder temp;
    const auto neighbour = temp.file ("keep.CVP", Bytes (444, 5));
    const auto plainFile = temp.file ("plain", Bytes (3, 1));
    const auto folderTarget = temp.folder.getChildFile ("dir.CVP");
    ASSERT_TRUE (folderTarget.createDirectory());
    // With something inside it, the folder shows whether the failed save emptied or replaced it.
    folderTarget.getChildFile ("inside").replaceWithText ("x");

    EXPECT_FALSE (ProgramFiles::writeFileSafely (temp.folder.getChildFile ("missing/a.CVP"), Bytes (444, 1)));
    EXPECT_FALSE (ProgramFiles::writeFileSafely (plainFile.getChildFile ("a.CVP"), Bytes (444, 1)));
    EXPECT_FALSE (ProgramFiles::writeFileSafely (folderTarget, Bytes (444, 1)));

    EXPECT_FALSE (temp.folder.getChildFile ("missing").exists());
    EXPECT_TRUE (folderTarget.isDirectory());
    EXPECT_TRUE (folderTarget.getChildFile ("inside").existsAsFile());
    EXPECT_EQ (plainFile.getSize(), 3);
    EXPECT_EQ (neighbour.getSize(), 444);
    // The three are keep.CVP, plain and dir.CVP. The search does not go into subfolders, so
    // "inside" is not counted.
    EXPECT_EQ (temp.folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 3);
}

//==============================================================================
// What may already be at the names the temporary takes: each row lists what is
// at the first names, in order.
struct TakenNames
{
    const char* label;
    std::vector<PlantedFiles::Kind> kinds;
};

// GoogleTest finds this by the argument's type and prints the label in place of the struct's raw
// bytes. It has to stay in the same namespace as the struct.
void PrintTo (const TakenNames& c, std::ostream* os) { *os << c.label; }

class SafeWriterBesideTakenNames : public ::testing::TestWithParam<TakenNames> {};

// A plain create would follow a dangling link and make the file it points to, and would overwrite
// a file already there. The writer has to pass over each taken name, whatever it is, until one is
// free.
TEST_P (SafeWriterBesideTakenNames, WritesARegularFileOfItsOwnAndLeavesWhatIsThereAlone)
{
    using namespace PlantedFiles;
    const auto& c = GetParam();
    TempFolder temp;
    const auto target = temp.folder.getChildFile ("a.CVP");

    // A link is something there, even one to nowhere.
    std::vector<Planted> planted;
    for (int i = 0; i < (int) c.kinds.size(); ++i)
        planted.push_back (plant (c.kinds[(size_t) i], temporaryName (temp.folder, i), i));

    const auto image = ProgramFiles::programImage (DEFAULT_PROGRAM);
    // Drawn anew for the save, so that the writer begins at the first planted name rather than
    // past it.
    auto names = seededNames();
    EXPECT_TRUE (ProgramFiles::writeFileSafely (target, image, names));

    EXPECT_TRUE (isRegularFileHolding (target, image));
    for (const auto& p : planted)
        EXPECT_TRUE (isAsPlanted (p));
    // Compares all the names in the folder, so a temporary left behind is caught as well as a
    // missing file.
    EXPECT_EQ (namesIn (temp.folder), namesAfterSave (target, planted));
}

INSTANTIATE_TEST_SUITE_P (
    Table, SafeWriterBesideTakenNames,
    ::testing::Values (
        TakenNames { "ADanglingLinkAtTheFirstName", { PlantedFiles::Kind::danglingLink } },
        TakenNames { "AFileThenADanglingLink", { PlantedFiles::Kind::file, PlantedFiles::Kind::danglingLink } },
        TakenNames { "ALinkToAFileThenADanglingLink",
                     { PlantedFiles::Kind::linkToFile, PlantedFiles::Kind::danglingLink } },
        TakenNames { "ADanglingLinkThenAFileThenALinkToAFile",
                     { PlantedFiles::Kind::danglingLink, PlantedFiles::Kind::file, PlantedFiles::Kind::linkToFile } }),
    [] (const auto& info) { return std::string (info.param.label); });

TEST (SafeWriter, FailsAndChangesNothingWhenEveryNameForItsTemporaryIsTaken)
{
    using namespace PlantedFiles;
    TempFolder temp;
    const auto older = temp.file ("a.CVP", Bytes (444, 3));
    const PlantedFiles::Kind kinds[] { PlantedFiles::Kind::file, PlantedFiles::Kind::linkToFile,
                                       PlantedFiles::Kind::danglingLink };

    std::vector<Planted> planted;
    // TEMPORARY_NAMES is how many names the writer tries before it gives up. All of them are taken
    // here, with files, links to files and dangling links in turn, so there is no free name to
    // fall back on.
    for (int i = 0; i < ProgramFiles::TEMPORARY_NAMES; ++i)
        planted.push_back (plant (kinds[i % 3], temporaryName (temp.folder, i), i));

    auto names = seededNames();
    EXPECT_FALSE (ProgramFiles::writeFileSafely (older, ProgramFiles::programImage (DEFAULT_PROGRAM), names));

    // The older file still holds its 444 bytes of 3, so the target is not touched before a
    // temporary has been made.
    EXPECT_TRUE (isRegularFileHolding (older, Bytes (444, 3)));
    for (const auto& p : planted)
        EXPECT_TRUE (isAsPlanted (p));
    EXPECT_EQ (namesIn (temp.folder), namesAfterSave (older, planted));
}

TEST (SafeWriter, DrawsShortHiddenNamesForItsTemporariesThatDoNotRepeat)
{
    TempFolder temp;
    juce::Random names (7);
    std::set<juce::String> drawn;

    for (int i = 0; i < 1000; ++i)
    {
        // Each call moves the generator on, so the same object gives a new name every time.
        // Callers must go on using one generator rather than seed a new one alike for each try.
        const auto name = ProgramFiles::temporaryName (temp.folder, names);
        EXPECT_EQ (name.getParentDirectory(), temp.folder);
        EXPECT_TRUE (name.getFileName().startsWithChar ('.')) << name.getFileName();
        EXPECT_LE (name.getFileName().getNumBytesAsUTF8(), 32u) << name.getFileName();
        drawn.insert (name.getFileName());
    }

    EXPECT_EQ (drawn.size(), 1000u);

    // Two saves seeded apart, as two editors are, start on different names.
    juce::Random one, other;
    EXPECT_NE (ProgramFiles::temporaryName (temp.folder, one), ProgramFiles::temporaryName (temp.folder, other));
}

TEST (SafeWriter, SavesBesideMoreThanAHundredLeftoverTemporariesAndTouchesNoneOfThem)
{
    using namespace PlantedFiles;
    TempFolder temp;
    const auto older = temp.file ("a.CVP", Bytes (444, 3));
    // 120 leftovers with no generator passed in: the writer draws its own names. It must not count
    // up from a fixed first name, or old temporaries could use up its tries.
    const auto planted = plantLeftovers (temp.folder, 120);

    // A save after save: each finds the folder as the one before left it.
    for (const auto& image : { ProgramFiles::programImage (DEFAULT_PROGRAM), Bytes (444, 5) })
    {
        EXPECT_TRUE (ProgramFiles::writeFileSafely (older, image));
        EXPECT_TRUE (isRegularFileHolding (older, image));
    }

    for (const auto& p : planted)
        EXPECT_TRUE (isAsPlanted (p));
    EXPECT_EQ (namesIn (temp.folder), namesAfterSave (older, planted));
}

//==============================================================================
// The permission bits a save leaves on its target: those of the file it
// replaces, or for a new file those the folder's files get under the umask.
struct PermissionCase
{
    const char* label;
    int umask;
    std::optional<int> before; // the bits of the file saved over; none: a new file
    int after;
    bool throughLink = false;  // the target is a link to the file with those bits
};

void PrintTo (const PermissionCase& c, std::ostream* os) { *os << c.label; }

class SafeWriterPermissions : public ::testing::TestWithParam<PermissionCase> {};

// The bits must be set outright on the new file, because creating it with them would lose those
// the umask masks: 0664 under 077 would come out as 0600.
TEST_P (SafeWriterPermissions, GiveTheTargetTheBitsOfTheFileItReplaces)
{
    using namespace PlantedFiles;
    const auto& c = GetParam();
    TempFolder temp;
    const auto target = temp.folder.getChildFile ("a.CVP");

    if (c.before.has_value())
    {
        const auto file = temp.file (c.throughLink ? "linked.CVP" : "a.CVP", Bytes (444, 3));
        // Set explicitly, because the bits the file was created with depend on the umask the tests
        // run under.
        setPermissions (file, *c.before);

        if (c.throughLink)
        {
            // The link is made at target and points to file; false means that nothing already at
            // target may be overwritten. The save must then take its bits from the file behind the
            // link.
            ASSERT_TRUE (file.createSymbolicLink (target, false));
        }
    }

    const auto image = ProgramFiles::programImage (DEFAULT_PROGRAM);
    {
        // The umask belongs to the whole process, so it is changed for the save alone and not for
        // the set-up or the checks.
        ScopedUmask mask (c.umask);
        ASSERT_TRUE (ProgramFiles::writeFileSafely (target, image));
    }

    EXPECT_TRUE (isRegularFileHolding (target, image));
    EXPECT_EQ (permissionsOf (target), c.after) << std::oct << "0" << permissionsOf (target);
}

// A new file starts from 0644, not 0666: without a umask it is still 0644, and under 027 it loses
// the read bit for others and becomes 0640. Where a file is replaced, the umask has no effect on
// the result.
INSTANTIATE_TEST_SUITE_P (
    Table, SafeWriterPermissions,
    ::testing::Values (PermissionCase { "APrivateFile", 022, 0600, 0600 },
                       PermissionCase { "AFileTheGroupMayRead", 022, 0640, 0640 },
                       PermissionCase { "AFileTheGroupMayWrite", 022, 0664, 0664 },
                       PermissionCase { "AFileTheGroupMayWriteUnderAStricterUmask", 077, 0664, 0664 },
                       PermissionCase { "ALinkToAPrivateFile", 022, 0600, 0600, true },
                       PermissionCase { "ANewFileUnderTheUsualUmask", 022, std::nullopt, 0644 },
                       PermissionCase { "ANewFileUnderAStricterUmask", 027, std::nullopt, 0640 },
                       PermissionCase { "ANewFileUnderNoUmask", 0, std::nullopt, 0644 }),
    [] (const auto& info) { return std::string (info.param.label); });

TEST (SafeWriter, TwoSavesIntoOneFolderAtOnceEachWriteTheirOwnBytes)
{
    // Each saver is used by one thread only until the join, so its counters need not be atomic.
    struct Saver
    {
        juce::File target;
        Bytes bytes;
        int failed = 0, wrong = 0;
    };

    TempFolder temp;
    Saver savers[] { { temp.folder.getChildFile ("a.CVP"), Bytes (444, 0x11) },
                     { temp.folder.getChildFile ("b.CVSP"), Bytes (72, 0x22) } };
    std::atomic<int> ready { 0 };

    const auto run = [&ready] (Saver& saver)
    {
        // Both start together so that their saves overlap.
        ++ready;
        // The count reaches 2 only when both threads are here, so neither can finish its saves
        // before the other begins.
        while (ready.load() < 2)
            std::this_thread::yield();

        for (int i = 0; i < 100; ++i)
        {
            if (! ProgramFiles::writeFileSafely (saver.target, saver.bytes))
                ++saver.failed;
            else if (bytesIn (saver.target) != saver.bytes)
                ++saver.wrong;
        }
    };

    // std::thread copies its arguments, so std::ref is needed for the counts to reach savers[1].
    std::thread other (run, std::ref (savers[1]));
    run (savers[0]);
    // The join must come before the counts are read; it makes the other thread's writes visible
    // here.
    other.join();

    for (const auto& saver : savers)
    {
        EXPECT_EQ (saver.failed, 0) << saver.target.getFileName();
        EXPECT_EQ (saver.wrong, 0) << saver.target.getFileName();
        EXPECT_TRUE (PlantedFiles::isRegularFileHolding (saver.target, saver.bytes));
    }

    EXPECT_EQ (PlantedFiles::namesIn (temp.folder), (std::vector<std::string> { "a.CVP", "b.CVSP" }));
}

TEST (SafeReader, ReadsOneByteMoreThanAskedSoThatLongerFilesShow)
{
    TempFolder temp;
    // With a limit of 72 the reader stops at 73 bytes: the caller sees that the file is too long
    // without reading all of it. A shorter file comes back at its own size, and a folder, a
    // missing file or a pipe gives no value.
    EXPECT_EQ (ProgramFiles::readFile (temp.file ("a", Bytes (100, 1)), 72)->size(), 73u);
    EXPECT_EQ (ProgramFiles::readFile (temp.file ("b", Bytes (10, 1)), 72)->size(), 10u);
    EXPECT_FALSE (ProgramFiles::readFile (temp.folder, 72).has_value());
    EXPECT_FALSE (ProgramFiles::readFile (temp.folder.getChildFile ("none"), 72).has_value());

    TestUtil::FifoWatchdog pipe (temp.folder.getChildFile ("pipe"));
    ASSERT_TRUE (pipe.wasCreated());
    EXPECT_FALSE (ProgramFiles::readFile (temp.folder.getChildFile ("pipe"), 72).has_value());
    EXPECT_FALSE (pipe.finish()) << "the reader waited for a writer on the pipe";
}

//==============================================================================
// A failed save's box says what stood in its way, in the system's words.

TEST (ASaveFailedBox, SaysWhatStoodInTheWayForEachStepAndError)
{
    using Step = ProgramFiles::SaveResult::Step;
    const juce::File target ("/music/sets/Live.CVP");
    struct Case
    {
        Step step;
        int error;
        const char* cause;
    };
    // Some errors decide the sentence whatever the step: EDQUOT and ENOSPC mean no room, whether
    // in writing, syncing or access. Others depend on both, as noTemporary blames the folder for
    // EACCES but gives its own words for EMFILE. With error 0 there is no system message and so no
    // parentheses. The words in parentheses are the C library's, so they must match its wording.
    const Case cases[] {
        { Step::writing, EDQUOT, "There is no room for the file (Disk_quota_exceeded)." },
        { Step::syncing, ENOSPC, "There is no room for the file (No_space_left_on_device)." },
        { Step::access, EDQUOT, "There is no room for the file (Disk_quota_exceeded)." },
        { Step::writing, EFBIG, "The file is larger than the file-size limit allows (File_too_large)." },
        { Step::fileNotWritable, EACCES, "You may not write \"Live.CVP\" (Permission_denied)." },
        { Step::folderNotWritable, EROFS, "You may not write in the folder \"/music/sets\" (Read-only_file_system)." },
        { Step::noTemporary, EACCES, "You may not write in the folder \"/music/sets\" (Permission_denied)." },
        { Step::fileAppendOnly, EPERM, "\"Live.CVP\" is append-only (Operation_not_permitted)." },
        { Step::fileImmutable, EPERM, "\"Live.CVP\" is immutable (Operation_not_permitted)." },
        { Step::folderAppendOnly, EPERM, "The folder \"/music/sets\" is append-only (Operation_not_permitted)." },
        { Step::folderImmutable, EPERM, "The folder \"/music/sets\" is immutable (Operation_not_permitted)." },
        { Step::fileNotReplaceable, EPERM,
          "You may not replace \"Live.CVP\" in the folder \"/music/sets\" (Operation_not_permitted)." },
        { Step::folderAtName, 0, "\"Live.CVP\" is a folder." },
        { Step::folderMissing, 0, "The folder \"/music/sets\" does not exist." },
        { Step::readingBack, 0, "What was written did not read back the same." },
        // Any other failure: the step's own words, then the system's as the others give them.
        { Step::replacing, EIO, "The file could not be replaced (Input/output_error)." },
        { Step::replacing, EPERM, "The file could not be replaced (Operation_not_permitted)." },
        { Step::creating, ENAMETOOLONG, "The file could not be created (File_name_too_long)." },
        { Step::writing, EIO, "Writing failed (Input/output_error)." },
        { Step::access, EPERM, "The access of the file it replaces could not be given (Operation_not_permitted)." },
        { Step::closing, EIO, "Closing failed (Input/output_error)." },
        { Step::noTemporary, EMFILE, "No temporary file could be made beside it (Too_many_open_files)." },
        { Step::namesTaken, 0, "Every name for a temporary file beside it is taken." },
    };

    // "_" stands for a no-break space: the system's words stay on one line.
    for (const auto& c : cases)
        EXPECT_EQ (ProgramFiles::saveFailedText (target, ProgramFiles::SaveResult::failedAt (c.step, c.error)),
                   juce::String (ProgramFiles::writeFailedText) + "\n  "
                       + juce::String (c.cause).replaceCharacter ('_', (juce::juce_wchar) 0x00A0) + "  ")
            << (int) c.step << " " << c.error;
}

// Only the spaces in the system's message become no-break spaces; those in file and folder names
// stay as they are. The folder's name opens a parenthesis and never closes it, so code that looked
// for the message by its parentheses would go wrong here.
TEST (ASaveFailedBox, GivesTheNamesWithTheirParenthesesAndSpacesAsTheFileSystemHasThem)
{
    using Step = ProgramFiles::SaveResult::Step;
    // Test paths must not contain "_", because the expected text turns every one of them into a
    // no-break space.
    const juce::File target ("/music/a (copy of the old sets/Live (the old one).CVP");
    struct Case
    {
        Step step;
        int error;
        const char* cause; // "_" stands for a no-break space
    };
    const Case cases[] {
        { Step::fileNotWritable, EACCES, "You may not write \"Live (the old one).CVP\" (Permission_denied)." },
        { Step::fileNotReplaceable, EPERM,
          "You may not replace \"Live (the old one).CVP\" in the folder \"/music/a (copy of the old sets\" "
          "(Operation_not_permitted)." },
        { Step::folderMissing, 0, "The folder \"/music/a (copy of the old sets\" does not exist." },
    };

    for (const auto& c : cases)
        EXPECT_EQ (ProgramFiles::saveFailedText (target, ProgramFiles::SaveResult::failedAt (c.step, c.error)),
                   juce::String (ProgramFiles::writeFailedText) + "\n  "
                       + juce::String (c.cause).replaceCharacter ('_', (juce::juce_wchar) 0x00A0) + "  ")
            << (int) c.step;
}
