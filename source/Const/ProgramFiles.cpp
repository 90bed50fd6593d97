#include "Const/ProgramFiles.h"

#include "Const/PosixFiles.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>
#include <filesystem>
#include <system_error>

namespace ProgramFiles
{
const char* const writeFailedText = "  The file could not be written.  ";

const char* const programExtension  = ".CVP";
const char* const presetExtension   = ".CVSP";
const char* const sequenceExtension = ".seq";
const char* const programPattern    = "*.CVP;*.cvp";
const char* const presetPattern     = "*.CVSP;*.cvsp";
const char* const sequencePattern   = "*.seq;*.SEQ";

const char* const programNameCharacters =
    " abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-+!#$%&(.)_";

namespace
{
constexpr juce::uint8 programMagic[4] { 'A', 'G', 'I', 'F' };
constexpr juce::uint8 presetMagic[4] { ' ', 'F', 'P', 'S' };
constexpr juce::uint32 programFileNumber = 64; // always written, never read

void appendLE32 (Bytes& out, juce::uint32 value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back ((juce::uint8) ((value >> (8 * i)) & 0xFF));
}

juce::uint32 readLE32 (const Bytes& bytes, size_t offset)
{
    juce::uint32 value = 0;
    for (size_t i = 0; i < 4; ++i)
        value |= (juce::uint32) bytes[offset + i] << (8 * i);
    return value;
}

bool startsWith (const Bytes& bytes, const juce::uint8 (&magic)[4])
{
    return bytes.size() >= 4 && std::memcmp (bytes.data(), magic, 4) == 0;
}

bool isRegularFile (const juce::File& file)
{
    std::error_code error;
    return std::filesystem::is_regular_file (file.getFullPathName().toStdString(), error);
}

// A pipe, a device or a socket: opening or reading it could wait for ever.
bool isSpecialFile (const juce::File& file)
{
    return file.exists() && ! file.isDirectory() && ! isRegularFile (file);
}

/** A name that can only be a file inside the folder it is put in: control
    characters and separators go, a leading '~' (a home folder to the framework)
    becomes '_', and a name of dots alone is none. A dot inside stays. */
juce::String legalFileName (const juce::String& name)
{
    juce::String printable;
    for (auto p = name.getCharPointer(); ! p.isEmpty(); ++p)
        if (*p >= 0x20 && *p != 0x7F)
            printable += juce::String::charToString (*p);

    auto legal = juce::File::createLegalFileName (printable).trim();

    if (legal.startsWithChar ('~'))
        legal = "_" + legal.substring (1);

    return legal.containsOnly (".") ? juce::String() : legal;
}

bool anyAbove127 (const juce::uint8* data, int size)
{
    for (int i = 0; i < size; ++i)
        if (data[i] > 127)
            return true;

    return false;
}

/** Versions 1 and 2 have no key zone for the synth: stored places 5 and 6 move
    to 6 and 7 (the highest place first, as they overlap) and place 5 opens fully. */
void insertSynthZone (PROGRAM_PARAMS& program)
{
    auto* b = program.bytes();
    const int keys = PROG_ZONE_BYTE;         // low/high pairs from byte 36
    const int sections = PROG_ZONE_BYTE + 18; // section flags from byte 54

    b[keys + 14] = b[keys + 12]; // place 7 low, high := place 6
    b[keys + 15] = b[keys + 13];
    b[keys + 12] = b[keys + 10]; // place 6 := place 5
    b[keys + 13] = b[keys + 11];
    b[keys + 10] = 0;            // place 5: the whole keyboard
    b[keys + 11] = 127;

    b[sections + 7] = b[sections + 6];
    b[sections + 6] = b[sections + 5];
    b[sections + 5] = 1;         // Lower
}
} // namespace

juce::String problemText (Problem problem)
{
    switch (problem)
    {
        case Problem::notValid:    return "  The selected file is not valid.  ";
        case Problem::corrupted:   return "  The selected file is corrupted.  ";
        case Problem::unsupported: return "  This file version is not supported.  ";
        case Problem::none:        break;
    }

    return {};
}

//==============================================================================
juce::String legalProgramName (const juce::String& text, int maxLength)
{
    return text.retainCharacters (programNameCharacters).substring (0, juce::jmax (0, maxLength));
}

juce::String programNameFromFile (const juce::File& file)
{
    return legalProgramName (file.getFileNameWithoutExtension(), FILE_NAME_PROGRAM_LENGTH);
}

juce::String proposedProgramFileName (const juce::String& programName)
{
    const auto legal = legalFileName (programName);
    return legal.isEmpty() ? juce::String() : legal + programExtension;
}

juce::File proposedFile (const juce::File& folder, const juce::String& name)
{
    const auto legal = legalFileName (name);
    return legal.isEmpty() ? folder : folder.getChildFile (legal);
}

bool hasExtension (const juce::File& file, const juce::String& extension)
{
    return file.getFileExtension().equalsIgnoreCase (extension);
}

juce::File fileToSave (const juce::File& chosen, const juce::String& extension)
{
    // The file chosen or typed is the file written, whatever the case of its
    // extension: the dialog asks nothing, so the editor's one question, when
    // the file exists, names this file, and "bass.cvsp" beside "bass.CVSP" is a
    // file of its own that LOAD lists too (its patterns hold both cases).
    // Writing the other case would replace a file nobody chose or was asked about.
    return hasExtension (chosen, extension) ? chosen : chosen.withFileExtension (extension);
}

//==============================================================================
Bytes programImage (const PROGRAM_PARAMS& program)
{
    const auto packed = packProgram (program);

    Bytes out (programMagic, programMagic + 4);
    appendLE32 (out, PROGRAM_FILE_VERSION);
    appendLE32 (out, programFileNumber);
    out.insert (out.end(), packed.bytes(), packed.bytes() + PROGRAM_PARAMS_SIZE);
    return out;
}

Bytes presetImage (const PROGRAM_PARAMS& program)
{
    Bytes out (presetMagic, presetMagic + 4);
    appendLE32 (out, PRESET_FILE_VERSION);
    out.insert (out.end(), program.bytes() + PROG_S8_PRESET_BYTE,
                program.bytes() + PROG_S8_PRESET_BYTE + PROG_S8_PRESET_SIZE);
    return out;
}

Bytes sequenceImage (const SEQUENCE_PARAMS& sequence)
{
    return Bytes (sequence.bytes(), sequence.bytes() + SEQUENCE_PARAMS_SIZE);
}

ProgramLoad readProgram (const Bytes& bytes, const juce::String& name)
{
    ProgramLoad result;
    const auto fail = [&result] (Problem p) { result.problem = p; return result; };

    if (! startsWith (bytes, programMagic))
        return fail (Problem::corrupted);

    if (bytes.size() < 8)
        return fail (Problem::corrupted);

    const auto version = readLE32 (bytes, 4);

    if (version < 1 || version > PROGRAM_FILE_VERSION)
        return fail (Problem::unsupported);

    // The record is never filled from bytes the file does not have.
    const size_t needed = version == 1 ? (size_t) PROGRAM_FILE_V1_SIZE : (size_t) PROGRAM_FILE_SIZE;

    if (bytes.size() < needed)
        return fail (Problem::corrupted);

    auto& program = result.program;
    auto* b = program.bytes();
    std::memcpy (b, bytes.data() + PROGRAM_FILE_HEADER, needed - PROGRAM_FILE_HEADER);

    if (version == 1)
    {
        // No synth: its part block is the default one and its engine silent.
        std::memcpy (b + PROG_S8_BYTE, &DEFAULT_SYNTH, sizeof (PROG_S8_PARAMS));
        std::memset (b + PROG_S8_PRESET_BYTE, 0, PROG_S8_PRESET_SIZE);
    }

    if (version < 3)
        insertSynthZone (program);

    // No dump carries a byte above 127 and no editor writes one; the name is the file's.
    if (anyAbove127 (b + PROG_NAME_LENGTH, PROGRAM_PARAMS_SIZE - PROG_NAME_LENGTH))
        return fail (Problem::corrupted);

    setProgramName (program, legalProgramName (name, FILE_NAME_PROGRAM_LENGTH));
    unpackProgram (program);
    return result;
}

PresetLoad readPreset (const Bytes& bytes)
{
    PresetLoad result;

    if (bytes.size() != (size_t) PRESET_FILE_SIZE)
        result.problem = Problem::notValid;
    else if (! startsWith (bytes, presetMagic))
        result.problem = Problem::corrupted;
    else if (readLE32 (bytes, 4) != PRESET_FILE_VERSION)
        result.problem = Problem::unsupported;
    else if (anyAbove127 (bytes.data() + PRESET_FILE_HEADER, PROG_S8_PRESET_SIZE))
        result.problem = Problem::corrupted;
    else
        std::memcpy (result.engine.data(), bytes.data() + PRESET_FILE_HEADER, PROG_S8_PRESET_SIZE);

    return result;
}

SequenceLoad readSequence (const Bytes& bytes)
{
    SequenceLoad result;

    if (bytes.size() != (size_t) SEQUENCE_FILE_SIZE)
        result.problem = Problem::notValid;
    else if (anyAbove127 (bytes.data(), SEQUENCE_FILE_SIZE))
        result.problem = Problem::corrupted;
    else
        std::memcpy (result.sequence.bytes(), bytes.data(), SEQUENCE_PARAMS_SIZE);

    return result;
}

//==============================================================================
std::optional<Bytes> readFile (const juce::File& file, int maxBytes)
{
    if (! isRegularFile (file))
        return std::nullopt;

    juce::FileInputStream in (file);

    if (in.failedToOpen())
        return std::nullopt;

    Bytes bytes ((size_t) juce::jmax (0, maxBytes) + 1);
    size_t total = 0;

    while (total < bytes.size())
    {
        const int n = in.read (bytes.data() + total, (int) (bytes.size() - total));

        if (n < 0)
            return std::nullopt;
        if (n == 0)
            break;

        total += (size_t) n;
    }

    bytes.resize (total);
    return bytes;
}

juce::File temporaryName (const juce::File& folder, juce::Random& random)
{
    const auto part = juce::String::toHexString (random.nextInt64() & 0xFFFFFFFFFFFFLL).paddedLeft ('0', 12);
    return folder.getChildFile (".corvane-save-" + part + ".tmp");
}

namespace
{
using Step = SaveResult::Step;

// A failure's message is its step's text, then ": " and the system's words where it has them.
constexpr std::pair<Step, const char*> stepTexts[] {
    { Step::folderMissing, "its folder is missing" },
    { Step::notAFolder, "what holds it is not a folder" },
    { Step::folderAtName, "a folder is at its name" },
    { Step::fileNotWritable, "the file may not be written" },
    { Step::fileAppendOnly, "the file is append-only" },
    { Step::fileImmutable, "the file is immutable" },
    { Step::folderAppendOnly, "its folder is append-only" },
    { Step::folderImmutable, "its folder is immutable" },
    { Step::folderNotWritable, "its folder may not be written" },
    { Step::fileNotReplaceable, "the file may not be replaced in its folder" },
    { Step::noTemporary, "no temporary file could be made beside it" },
    { Step::namesTaken, "every name for a temporary file beside it is taken" },
    { Step::writing, "writing failed" },
    { Step::syncing, "syncing to the disk failed" },
    { Step::readingBack, "what was written did not read back the same" },
    { Step::access, "the access of the file it replaces could not be given" },
    { Step::closing, "closing failed" },
    { Step::replacing, "the file could not be replaced" },
    { Step::creating, "the file could not be created" }
};

juce::String textOf (Step step)
{
    for (const auto& [s, text] : stepTexts)
        if (s == step)
            return text;

    return {};
}

juce::String systemWords (int error)
{
    return std::generic_category().message (error);
}

SaveResult failed (Step step, int error = 0) noexcept
{
    return SaveResult::failedAt (step, error);
}
} // namespace

juce::String SaveResult::getErrorMessage() const
{
    if (wasOk())
        return {};
    return systemError == 0 ? textOf (failedStep) : textOf (failedStep) + ": " + systemWords (systemError);
}

namespace
{
/** Fills the temporary, checks it and puts it in the target's place; it is
    removed again when any step fails. */
SaveResult writeThrough (PosixFiles::NewFile& temporary, const juce::File& file, const juce::File& target,
                         const Bytes& bytes, const std::optional<PosixFiles::Access>& access)
{
    auto result = SaveResult::ok();

    // The rename below must not reach the disk before the bytes, or a power cut
    // could leave the target empty.
    if (! temporary.write (bytes.data(), bytes.size()))
        result = failed (Step::writing, errno);
    else if (! temporary.syncToDisk())
        result = failed (Step::syncing, errno);

    // The bytes must come back whole before they replace anything.
    if (result.wasOk())
    {
        const auto back = readFile (file, (int) bytes.size());

        if (! back.has_value() || *back != bytes)
            result = failed (Step::readingBack);
    }

    // Only after the reading back: the bits may take reading away from the owner.
    if (result.wasOk() && access.has_value() && ! temporary.takeAccess (*access))
        result = failed (Step::access, errno);

    if (! temporary.close() && result.wasOk())
        result = failed (Step::closing, errno);

    // The rename replaces the target in one step; a failure leaves it as it was.
    // Where nothing was there to replace, it was the file's making that failed
    // (a name longer than the file system allows).
    if (result.wasOk() && ! PosixFiles::replace (file, target))
    {
        const auto error = errno;
        result = failed (target.exists() || target.isSymbolicLink() ? Step::replacing : Step::creating, error);
    }

    if (result.failed())
        file.deleteFile();

    return result;
}

/** Whether a file with the access found lets no one do more than one with
    the limit would: no more bits for the owner and others, none for another
    group, and no list (lists are not compared: one found counts as more). */
bool letsInNoOneMore (const PosixFiles::Access& found, const PosixFiles::Access& limit)
{
    const auto beyond = [&] (int bits) { return (found.permissions & bits & ~limit.permissions) != 0; };

    if (found.list != nullptr || ! found.listKnown || found.owner != limit.owner || beyond (0707))
        return false;

    // The limit's group bits are its list's mask where it has one: no more than
    // the group's own entry is known.
    return (found.permissions & 0070) == 0
           || (found.group == limit.group && limit.list == nullptr && limit.listKnown && ! beyond (0070));
}

/** The system's words with no-break spaces: the box keeps them on one line,
    and breaks the names around them as any text. */
juce::String keptOnOneLine (const juce::String& words)
{
    return words.replaceCharacter (' ', (juce::juce_wchar) 0x00A0);
}

/** What the save's box says stood in its way, in the system's words where it has them. */
juce::String causeOf (const juce::File& target, const SaveResult& failure)
{
    const auto name = target.getFileName().quoted();
    const auto folder = target.getParentDirectory().getFullPathName().quoted();
    const auto error = failure.error();
    const auto words = keptOnOneLine (systemWords (error));
    const auto isOneOf = [error] (std::initializer_list<int> errors)
    { return error != 0 && std::find (errors.begin(), errors.end(), error) != errors.end(); };

    switch (failure.step())
    {
        case Step::folderMissing:      return "The folder " + folder + " does not exist.";
        case Step::notAFolder:         return folder + " is not a folder.";
        case Step::folderAtName:       return name + " is a folder.";
        case Step::fileAppendOnly:     return name + " is append-only (" + words + ").";
        case Step::fileImmutable:      return name + " is immutable (" + words + ").";
        case Step::folderAppendOnly:   return "The folder " + folder + " is append-only (" + words + ").";
        case Step::folderImmutable:    return "The folder " + folder + " is immutable (" + words + ").";
        case Step::fileNotReplaceable: return "You may not replace " + name + " in the folder " + folder + " (" + words + ").";
        default:                       break;
    }

    if (isOneOf ({ ENOSPC, EDQUOT }))
        return "There is no room for the file (" + words + ").";
    if (isOneOf ({ EFBIG }))
        return "The file is larger than the file-size limit allows (" + words + ").";
    if (failure.step() == Step::fileNotWritable)
        return "You may not write " + name + " (" + words + ").";
    if (failure.step() == Step::folderNotWritable
        || (failure.step() == Step::noTemporary && isOneOf ({ EACCES, EPERM, EROFS })))
        return "You may not write in the folder " + folder + " (" + words + ").";

    // Any other failure: the step's text, and the system's words as the others give them.
    const auto step = textOf (failure.step());
    return step.substring (0, 1).toUpperCase() + step.substring (1) + (error != 0 ? " (" + words + ")." : ".");
}
} // namespace

SaveResult checkTarget (const juce::File& target)
{
    const auto folder = target.getParentDirectory();

    // Nothing is created on the way: a missing folder is a failed save.
    if (! folder.isDirectory())
        return failed (folder.exists() ? Step::notAFolder : Step::folderMissing);

    if (target.isDirectory())
        return failed (Step::folderAtName);

    // What the rename will need beyond the permissions, in the kernel's answer
    // when it refuses: a file there (a link too) it may remove, in a folder
    // where names may be taken away.
    const bool taken = target.exists() || target.isSymbolicLink();
    using PosixFiles::Lock;

    if (const auto lock = taken ? PosixFiles::lockOf (target) : Lock::none; lock != Lock::none)
        return failed (lock == Lock::immutable ? Step::fileImmutable : Step::fileAppendOnly, EPERM);

    // The rename needs only the folder's permission: the file's own must allow
    // the save too.
    if (target.exists() && ! PosixFiles::mayWrite (target))
        return failed (Step::fileNotWritable, errno);

    // The temporary's name goes away in the rename, which an append-only folder refuses.
    if (const auto lock = PosixFiles::lockOf (folder); lock != Lock::none)
        return failed (lock == Lock::immutable ? Step::folderImmutable : Step::folderAppendOnly, EPERM);

    if (! PosixFiles::mayWrite (folder))
        return failed (Step::folderNotWritable, errno);

    if (taken && ! PosixFiles::mayReplace (target))
        return failed (Step::fileNotReplaceable, errno);

    return SaveResult::ok();
}

juce::String saveFailedText (const juce::File& target, const SaveResult& failure)
{
    return juce::String (writeFailedText) + "\n  " + causeOf (target, failure) + "  ";
}

SaveResult writeFileSafely (const juce::File& target, const Bytes& bytes, juce::Random& names,
                            const std::optional<PosixFiles::Access>& atMost)
{
    if (const auto check = checkTarget (target); check.failed())
        return check;

    const auto folder = target.getParentDirectory();

    // A file the user made private or shares with a group or a list stays so:
    // the temporary is the saver's alone until it gets the file's access.
    // A new file gets 0644 less the umask, or what the folder's default list
    // gives; one held to an access, that access where no file is there or the
    // one there lets in anyone it shuts out (another editor wrote it as new).
    auto access = PosixFiles::accessOfRegularFile (target);

    if (atMost.has_value() && (! access.has_value() || ! letsInNoOneMore (*access, *atMost)))
        access = atMost;

    for (int attempt = 0; attempt < TEMPORARY_NAMES; ++attempt)
    {
        const auto file = temporaryName (folder, names);
        PosixFiles::NewFile temporary (file, access.has_value() ? 0600 : 0644);

        if (temporary.outcome() == PosixFiles::NewFile::Outcome::created)
            return writeThrough (temporary, file, target, bytes, access);

        if (temporary.outcome() == PosixFiles::NewFile::Outcome::failed)
            return failed (Step::noTemporary, errno);
    }

    return failed (Step::namesTaken);
}

SaveResult writeFileSafely (const juce::File& target, const Bytes& bytes,
                            const std::optional<PosixFiles::Access>& atMost)
{
    // Seeded apart for every save, in this editor and in any other.
    juce::Random names;
    return writeFileSafely (target, bytes, names, atMost);
}

//==============================================================================
ProgramLoad loadProgramFile (const juce::File& file)
{
    ProgramLoad result;

    // A file that cannot be examined counts as empty: it then fails on its magic.
    // A pipe or a device is refused before anything waits on it.
    if (! hasExtension (file, programExtension) || file.getSize() > PROGRAM_FILE_MAX_SIZE || isSpecialFile (file))
    {
        result.problem = Problem::notValid;
        return result;
    }

    const auto bytes = readFile (file, PROGRAM_FILE_MAX_SIZE).value_or (Bytes());

    if (bytes.size() > (size_t) PROGRAM_FILE_MAX_SIZE)
    {
        result.problem = Problem::notValid;
        return result;
    }

    return readProgram (bytes, programNameFromFile (file));
}

PresetLoad loadPresetFile (const juce::File& file)
{
    PresetLoad result;

    if (! hasExtension (file, presetExtension) || file.getSize() != PRESET_FILE_SIZE)
    {
        result.problem = Problem::notValid;
        return result;
    }

    // The bytes read count, not just the size on disk.
    return readPreset (readFile (file, PRESET_FILE_SIZE).value_or (Bytes()));
}

SequenceLoad loadSequenceFile (const juce::File& file)
{
    SequenceLoad result;

    if (! hasExtension (file, sequenceExtension) || file.getSize() != SEQUENCE_FILE_SIZE)
    {
        result.problem = Problem::notValid;
        return result;
    }

    return readSequence (readFile (file, SEQUENCE_FILE_SIZE).value_or (Bytes()));
}
} // namespace ProgramFiles
