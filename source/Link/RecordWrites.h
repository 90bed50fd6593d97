#pragma once

#include "Const/Records.h"

/** How a message's bytes go into a record, as the instrument writes them into its own:
    the receiver writes what comes this way, and the request queue what was sent after a
    request over its answer. */
namespace RecordWrites
{
/** Applies one whole message of a command that carries program bytes to the program
    record, as the instrument applies it to its edit buffer: the bytes a parameter
    addresses, an effect slot, or the whole record of a program dump. False, and
    nothing written, for a message that fails a check or carries no program byte; a
    key-zone message of a kind that addresses no byte passes and writes nothing. */
bool applyToProgram (PROGRAM_PARAMS& program, const juce::uint8* data, int size) noexcept;

/** Writes the name and programs of a whole song dump already checked (programs below 256). */
void applySongDump (SONG_PARAMS_0& record, const juce::uint8* data) noexcept;
} // namespace RecordWrites
