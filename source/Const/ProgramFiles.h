#pragma once

#include "Const/PosixFiles.h"
#include "Const/Records.h"

#include <juce_core/juce_core.h>

#include <array>
#include <optional>
#include <vector>

/** The three kinds of file the editor saves and loads: programs (.CVP), synth
    presets (.CVSP) and step sequences (.seq). The image builders and readers are
    pure; readFile and writeFileSafely are the one way the editor reads and
    writes any of them, and writeFileSafely the one way it writes any file at
    all (its settings too). */
namespace ProgramFiles
{
using Bytes = std::vector<juce::uint8>;

/** What is wrong with a file that is loaded; each has its own box text. */
enum class Problem
{
    none,
    notValid,    // wrong extension, size or short read
    corrupted,   // wrong magic, too short for its version, a byte above 127
    unsupported  // a version this editor does not read
};

/** The message shown for a problem (empty for none). */
juce::String problemText (Problem);

/** The first sentence of the box shown when a save fails. */
extern const char* const writeFailedText;

// Program file: "AGIF", version, the number 64 (32-bit little-endian each), the packed record.
constexpr int PROGRAM_FILE_SIZE     = 444;
constexpr int PROGRAM_FILE_V1_SIZE  = 380; // version 1 ends after record byte 367
constexpr int PROGRAM_FILE_MAX_SIZE = 10240;
constexpr int PROGRAM_FILE_HEADER   = 12;
constexpr juce::uint32 PROGRAM_FILE_VERSION = 3;

// Synth-preset file: " FPS", version 1, program bytes 368-431 as held.
constexpr int PRESET_FILE_SIZE   = 72;
constexpr int PRESET_FILE_HEADER = 8;
constexpr juce::uint32 PRESET_FILE_VERSION = 1;

// Sequence file: the sequence record, no header.
constexpr int SEQUENCE_FILE_SIZE = 68;

/** A program name loaded from a file keeps at most this many characters. */
constexpr int FILE_NAME_PROGRAM_LENGTH = 18;

extern const char* const programExtension;   // ".CVP"
extern const char* const presetExtension;    // ".CVSP"
extern const char* const sequenceExtension;  // ".seq"
// Both cases: the dialogs of some systems filter by case; the checks do not.
extern const char* const programPattern;     // "*.CVP;*.cvp"
extern const char* const presetPattern;      // "*.CVSP;*.cvsp"
extern const char* const sequencePattern;    // "*.seq;*.SEQ"

/** The characters a program name may hold (those the STORE PROGRAM name field accepts). */
extern const char* const programNameCharacters;

//==============================================================================
// Names

/** The text with only the characters of programNameCharacters, cut to maxLength. */
juce::String legalProgramName (const juce::String& text, int maxLength);

/** The program name a file gives: its name without the extension, made legal, 18 characters at most. */
juce::String programNameFromFile (const juce::File& file);

/** The file name proposed when a program is saved: the name made a legal file
    name as for proposedFile(), plus ".CVP"; empty when nothing of the name is
    left. A dot inside the name stays. */
juce::String proposedProgramFileName (const juce::String& programName);

/** The file a save dialog opens on: always a child of the folder, named from
    the name made legal (no control characters or separators, a leading '~'
    turned into '_'), or the folder itself when nothing of the name is left. */
juce::File proposedFile (const juce::File& folder, const juce::String& name);

/** Whether the file's extension is this one, in any case. */
bool hasExtension (const juce::File& file, const juce::String& extension);

//==============================================================================
// Images

/** The 444 bytes of a version-3 program file: the record packed as in a dump
    (the seven top-bit fields with bit 7 cleared, byte 367 set from them). */
Bytes programImage (const PROGRAM_PARAMS& program);

/** The 72 bytes of a synth-preset file. */
Bytes presetImage (const PROGRAM_PARAMS& program);

/** The 68 bytes of a sequence file. */
Bytes sequenceImage (const SEQUENCE_PARAMS& sequence);

/** A program file read: the whole record to put in the edit buffer, named and
    with its top-bit fields restored, when problem is none. */
struct ProgramLoad
{
    Problem problem = Problem::none;
    PROGRAM_PARAMS program {};
};

/** Reads the bytes of a program file (versions 1 to 3; 1 and 2 converted) and
    gives the record the name. Checks the magic, the version, the length the
    version needs and that no record byte taken from the file is above 127. */
ProgramLoad readProgram (const Bytes& bytes, const juce::String& name);

struct PresetLoad
{
    Problem problem = Problem::none;
    std::array<juce::uint8, PROG_S8_PRESET_SIZE> engine {};
};

/** Reads the bytes of a synth-preset file: exactly 72, magic, version 1, engine bytes below 128. */
PresetLoad readPreset (const Bytes& bytes);

struct SequenceLoad
{
    Problem problem = Problem::none;
    SEQUENCE_PARAMS sequence {};
};

/** Reads the bytes of a sequence file: exactly 68, each below 128. */
SequenceLoad readSequence (const Bytes& bytes);

//==============================================================================
// Files

/** Reads at most maxBytes + 1 bytes of the file (so that a longer file shows as
    longer); nothing when it is not a readable regular file. */
std::optional<Bytes> readFile (const juce::File& file, int maxBytes);

/** How many names writeFileSafely tries for its temporary before the save fails. */
constexpr int TEMPORARY_NAMES = 100;

/** The name of a save's temporary in the folder: short, as the target's may be
    as long as a file name can be, and with a random part, so that a temporary
    left behind by an editor stopped while saving never stands in the way of a
    later save. */
juce::File temporaryName (const juce::File& folder, juce::Random& random);

/** How a save ended: saved, or failed at one of the writer's steps with the
    system's error number (0: none). Its message is the step's text, then ": "
    and the system's words where it has them; it reads as a juce::Result. */
class SaveResult
{
public:
    enum class Step
    {
        none,
        folderMissing,
        notAFolder,
        folderAtName,
        fileNotWritable,
        fileAppendOnly,
        fileImmutable,
        folderAppendOnly,
        folderImmutable,
        folderNotWritable,
        fileNotReplaceable,
        noTemporary,
        namesTaken,
        writing,
        syncing,
        readingBack,
        access,
        closing,
        replacing, // a file was at the name
        creating   // nothing was: the file written takes the name
    };

    static SaveResult ok() noexcept { return {}; }
    static SaveResult failedAt (Step step, int error = 0) noexcept { return { step, error }; }

    bool wasOk() const noexcept { return failedStep == Step::none; }
    bool failed() const noexcept { return ! wasOk(); }
    explicit operator bool() const noexcept { return wasOk(); }
    bool operator!() const noexcept { return failed(); }

    Step step() const noexcept { return failedStep; }
    int error() const noexcept { return systemError; }
    juce::String getErrorMessage() const;
    operator juce::Result() const { return wasOk() ? juce::Result::ok() : juce::Result::fail (getErrorMessage()); }

private:
    SaveResult (Step s = Step::none, int e = 0) noexcept : failedStep (s), systemError (e) {}

    Step failedStep;
    int systemError;
};

/** What stands in the way of a save to the target before anything is
    written: its folder missing or not a folder, a folder at its name, a file
    there or a folder the saver may not write, by the kernel's own check (root
    may write any but on a read-only disk), or what the rename at the end
    would be refused: a file there or a folder that is append-only or
    immutable (even to root), or a file there another's in a sticky folder
    (see PosixFiles::mayReplace); ok when none does. writeFileSafely checks
    the same first. */
SaveResult checkTarget (const juce::File& target);

/** The box of a save to the target that failed (checkTarget's or
    writeFileSafely's result): writeFailedText, then on a line of its own what
    stood in the way (a folder at the name, a file or folder the saver may not
    write, no room, the file-size limit ...), in the system's words where it has
    them, as in "There is no room for the file (No space left on device).".
    The spaces of the system's words are no-break spaces (U+00A0), so that a
    box keeps them on one line; the names are as the file system has them. */
juce::String saveFailedText (const juce::File& target, const SaveResult& failure);

/** Writes the bytes to a temporary file beside the target that is created for
    this save alone (never a file or link already there), syncs it to the
    disk, reads it back, gives it the access of the regular file it replaces
    (see PosixFiles::NewFile::takeAccess: the owner where the saver may give
    it, the group, the bits and the access list, and never more than before),
    and only then renames it over the target, so that an older file stays whole
    when anything fails. Fails (and nothing changed) where checkTarget does,
    when no name for the temporary is free, or a step fails; the result's
    message says why. The temporary's names come from the random given
    (tests seed it), or from one of the save's own. A file held to an access
    (atMost: that of a file moved away, whose place it takes) lets in no one
    that access shuts out: it keeps the access of the file it replaces only
    where that lets in no one more (no more bits for the owner and others,
    none for another group or more for the access's own, and no list: one is
    never compared), and gets exactly the access given where no regular file
    is at the target or the one there lets in more. */
SaveResult writeFileSafely (const juce::File& target, const Bytes& bytes, juce::Random& names,
                            const std::optional<PosixFiles::Access>& atMost = std::nullopt);
SaveResult writeFileSafely (const juce::File& target, const Bytes& bytes,
                            const std::optional<PosixFiles::Access>& atMost = std::nullopt);

/** The file a save writes when the user chose this one: the chosen file when
    its name ends in the extension in any case, else the chosen file with its
    extension replaced by this one (added when it has none). */
juce::File fileToSave (const juce::File& chosen, const juce::String& extension);

/** The three loads from a chosen file: extension and size, then the bytes. */
ProgramLoad loadProgramFile (const juce::File& file);
PresetLoad loadPresetFile (const juce::File& file);
SequenceLoad loadSequenceFile (const juce::File& file);
} // namespace ProgramFiles
