#pragma once

#include "Const/Records.h"

#include <optional>

/** How a message's bytes go into a record, as the instrument writes them into its own:
    the receiver writes what comes this way, and the request queue what was sent after a
    request over its answer. */
namespace RecordWrites
{
/** What one message of a command that carries program bytes writes into the program
    record, as the instrument writes it into its edit buffer: `count` bytes from `first`. */
struct ProgramWrite
{
    int first = 0;
    int count = 0;                     // none: a key-zone kind that addresses no byte
    juce::uint8 value = 0;             // one byte: the value it takes
    const juce::uint8* from = nullptr; // more: the message's bytes they take, as they are
    bool wholeProgram = false;         // a program dump: the record is unpacked after
};

/** What a message writes into the program record, read without writing it; none for a
    message that fails a check or carries no program byte. A key-zone message of a kind
    that addresses no byte passes and writes nothing. */
std::optional<ProgramWrite> programWriteOf (const juce::uint8* data, int size) noexcept;

/** Applies one whole message of a command that carries program bytes to the program
    record, as programWriteOf() reads it: the bytes a parameter addresses, an effect slot,
    or the whole record of a program dump. False, and nothing written, for a message that
    fails a check or carries no program byte. */
bool applyToProgram (PROGRAM_PARAMS& program, const juce::uint8* data, int size) noexcept;

/** Writes the name and programs of a whole song dump already checked (programs below 256). */
void applySongDump (SONG_PARAMS_0& record, const juce::uint8* data) noexcept;
} // namespace RecordWrites
