/*
 * Turns System Exclusive messages into record bytes. A program message takes two steps:
 * programWriteOf() checks it and describes the write, then applyToProgram() carries that out. The
 * description of a longer write points into the message, so it is valid only while those bytes
 * are. Song dumps are copied directly, with no checks here.
 */
#include "Link/RecordWrites.h"

#include "Const/ParamMaps.h"
#include "Link/Commands.h"

#include <cstring>

namespace RecordWrites
{
namespace
{
bool isProgramByte (int byte) noexcept { return byte >= 0 && byte < PROGRAM_PARAMS_SIZE; }

ProgramWrite oneByte (int byte, juce::uint8 value) noexcept { return { byte, 1, value, nullptr, false }; }
} // namespace

void applySongDump (SONG_PARAMS_0& record, const juce::uint8* d) noexcept
{
    std::memcpy (record.name, d + 6, SONG_NAME_LENGTH);
    // Each part takes two bytes from 26 on: part 0 reads 26 and 27, part 1 reads 28 and 29.
    for (int i = 0; i < NUM_SONG_PARTS; ++i)
        record.setProgram (i, Sysex::number14 (d[26 + 2 * i], d[27 + 2 * i]));
}

std::optional<ProgramWrite> programWriteOf (const juce::uint8* d, int size) noexcept
{
    if (d == nullptr || ! Sysex::hasHeader (d, size))
        return std::nullopt;

    const auto command = Commands::of (d[3]);
    // The fixed positions read below, up to d[7], rely on this length check, so a command's
    // minimum length must cover them.
    if (! command.carriesProgram || size < command.minimumLength)
        return std::nullopt;

    const auto value = Sysex::pair8 (d[6], d[7]);

    // A two-byte parameter value goes only into a program byte that can carry it.
    auto parameter = [value] (int byte) -> std::optional<ProgramWrite>
    {
        if (! isProgramByte (byte) || ! programByteCanHold (byte, value))
            return std::nullopt;
        return oneByte (byte, value);
    };

    switch (command.code)
    {
        case CMD_PART_PARAM:   return parameter (partParamByte (d[4], d[5]));
        case CMD_COMMON_PARAM: return parameter (commonParamByte (d[5]));
        case CMD_EFX1_PARAM:
        // The difference is the effect index: 0 for CMD_EFX1_PARAM, and 1 for the other as long as
        // the two codes are adjacent.
        case CMD_EFX2_PARAM:   return parameter (efxParamByte (command.code - CMD_EFX1_PARAM, d[5]));
        case CMD_REVERB_PARAM: return parameter (reverbParamByte (d[5]));

        case CMD_KEY_ZONE:
        {
            if (d[5] >= NUM_PARTS)
                return std::nullopt;
            // Another kind writes nothing but passes: the zone is still shown.
            if (const int byte = keyZoneByte (d[5], d[6]); isProgramByte (byte))
                return oneByte (byte, d[7]);
            // A count of 0 is still a result, so applyToProgram() returns true, where an empty
            // optional would make it return false.
            return ProgramWrite {};
        }

        case CMD_PANEL_SELECT:
        {
            const int byte = panelSelectorByte (d[5]);
            if (! isProgramByte (byte))
                return std::nullopt;
            return oneByte (byte, d[7]); // kept as received; readers take any value but 0 as 1
        }

        case CMD_EFX_DUMP:
        {
            const int byte = efxSlotByte (d[5]);
            if (! isProgramByte (byte))
                return std::nullopt;
            return ProgramWrite { byte, PROG_EFX_SIZE, 0, d + 6, false };
        }

        case CMD_PROGRAM_DUMP:
            return ProgramWrite { 0, PROGRAM_PARAMS_SIZE, 0, d + 6, true };

        default:
            return std::nullopt;
    }
}

bool applyToProgram (PROGRAM_PARAMS& record, const juce::uint8* d, int size) noexcept
{
    const auto write = programWriteOf (d, size);
    if (! write.has_value())
        return false;

    auto* program = record.bytes();
    // A source pointer marks a block copy; without one, only a count of 1 writes, so the empty
    // key-zone result falls through both branches.
    if (write->from != nullptr)
        std::memcpy (program + write->first, write->from, (size_t) write->count);
    else if (write->count == 1)
        program[write->first] = write->value;

    // Comes last because it needs the complete record; single bytes and effect slots go in without
    // it.
    if (write->wholeProgram)
        unpackProgram (record);
    return true;
}
} // namespace RecordWrites
