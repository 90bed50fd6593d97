#include "Link/RecordWrites.h"

#include "Const/ParamMaps.h"
#include "Link/Commands.h"

#include <cstring>

namespace RecordWrites
{
namespace
{
bool isProgramByte (int byte) noexcept { return byte >= 0 && byte < PROGRAM_PARAMS_SIZE; }
} // namespace

void applySongDump (SONG_PARAMS_0& record, const juce::uint8* d) noexcept
{
    std::memcpy (record.name, d + 6, SONG_NAME_LENGTH);
    for (int i = 0; i < NUM_SONG_PARTS; ++i)
        record.setProgram (i, Sysex::number14 (d[26 + 2 * i], d[27 + 2 * i]));
}

bool applyToProgram (PROGRAM_PARAMS& record, const juce::uint8* d, int size) noexcept
{
    if (d == nullptr || ! Sysex::hasHeader (d, size))
        return false;

    const auto command = Commands::of (d[3]);
    if (! command.carriesProgram || size < command.minimumLength)
        return false;

    auto* program = record.bytes();
    const auto value = Sysex::pair8 (d[6], d[7]);

    // A two-byte parameter value goes only into a program byte that can carry it.
    auto writeValue = [program, value] (int byte)
    {
        if (! isProgramByte (byte) || ! programByteCanHold (byte, value))
            return false;
        program[byte] = value;
        return true;
    };

    switch (command.code)
    {
        case CMD_PART_PARAM:   return writeValue (partParamByte (d[4], d[5]));
        case CMD_COMMON_PARAM: return writeValue (commonParamByte (d[5]));
        case CMD_EFX1_PARAM:
        case CMD_EFX2_PARAM:   return writeValue (efxParamByte (command.code - CMD_EFX1_PARAM, d[5]));
        case CMD_REVERB_PARAM: return writeValue (reverbParamByte (d[5]));

        case CMD_KEY_ZONE:
        {
            if (d[5] >= NUM_PARTS)
                return false;
            // Another kind writes nothing but passes: the zone is still shown.
            if (const int byte = keyZoneByte (d[5], d[6]); isProgramByte (byte))
                program[byte] = d[7];
            return true;
        }

        case CMD_PANEL_SELECT:
        {
            const int byte = panelSelectorByte (d[5]);
            if (! isProgramByte (byte))
                return false;
            program[byte] = d[7]; // kept as received; readers take any value but 0 as 1
            return true;
        }

        case CMD_EFX_DUMP:
        {
            const int byte = efxSlotByte (d[5]);
            if (! isProgramByte (byte))
                return false;
            std::memcpy (program + byte, d + 6, PROG_EFX_SIZE);
            return true;
        }

        case CMD_PROGRAM_DUMP:
            std::memcpy (program, d + 6, PROGRAM_PARAMS_SIZE);
            unpackProgram (record);
            return true;

        default:
            return false;
    }
}
} // namespace RecordWrites
