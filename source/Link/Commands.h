#pragma once

#include "Link/Sysex.h"

/** The commands the receiver reads, in one table: the shortest message of each that
    holds every byte the receiver reads, whether it carries bytes of the program
    record, and, for those that edit the program, what it posts once applied. The
    receiver and the request queue both ask it. */
namespace Commands
{
constexpr int NO_POST = -1;

struct Command
{
    int code = -1;                // SysexCommand
    int minimumLength = 0;        // 0: a command the receiver ignores
    bool carriesProgram = false;  // writes bytes of the program record
    int posts = NO_POST;          // program edits: the MessageCode posted
    int (*postedValue) (const juce::uint8* message) = nullptr; // parameter edits: the value posted with it
};

namespace Detail
{
constexpr int partAndParameter (const juce::uint8* d) { return d[4] * 256 + d[5]; }
constexpr int parameter (const juce::uint8* d) { return d[5]; }
constexpr int effectParameter (const juce::uint8* d) { return (11 + d[3] - CMD_EFX1_PARAM) * 256 + d[5]; }
constexpr int effectSlot (const juce::uint8* d) { return d[5] * 256 + d[6]; }
} // namespace Detail

inline constexpr Command TABLE[] {
    { CMD_ACK,            Sysex::PARAM_MESSAGE_SIZE },
    { CMD_IDENTITY_REPLY, Sysex::IDENTITY_REPLY_SIZE },
    { CMD_PART_PARAM,     Sysex::PARAM_MESSAGE_SIZE,    true, MSG_PART_PARAM,   Detail::partAndParameter },
    { CMD_COMMON_PARAM,   Sysex::PARAM_MESSAGE_SIZE,    true, MSG_COMMON_PARAM, Detail::partAndParameter },
    { CMD_KEY_ZONE,       Sysex::PARAM_MESSAGE_SIZE,    true, MSG_KEY_ZONE,     Detail::parameter },
    { CMD_EFX1_PARAM,     Sysex::PARAM_MESSAGE_SIZE,    true, MSG_EFX_PARAM,    Detail::effectParameter },
    { CMD_EFX2_PARAM,     Sysex::PARAM_MESSAGE_SIZE,    true, MSG_EFX_PARAM,    Detail::effectParameter },
    { CMD_REVERB_PARAM,   Sysex::PARAM_MESSAGE_SIZE,    true, MSG_REVERB_PARAM, Detail::parameter },
    { CMD_SYSTEM_PARAM,   Sysex::PARAM_MESSAGE_SIZE },
    { CMD_PANEL_SELECT,   Sysex::PARAM_MESSAGE_SIZE,    true, MSG_PANEL_SELECT, Detail::parameter },
    { CMD_EFX_DUMP,       Sysex::EFX_DUMP_SIZE,         true, MSG_EFX_DUMP,     Detail::effectSlot },
    { CMD_PROGRAM_DUMP,   Sysex::PROGRAM_DUMP_SIZE,     true, MSG_PROGRAM_DUMP }, // posted with the request it answers
    { CMD_PROGRAM_NAME,   Sysex::PROGRAM_NAME_MIN_SIZE },
    { CMD_TIMBRE_DUMP,    Sysex::TIMBRE_DUMP_SIZE },
    { CMD_SONG_PAD,       Sysex::PARAM_MESSAGE_SIZE },
    { CMD_SONG_DUMP,      Sysex::SONG_DUMP_SIZE },
    { CMD_MODE,           Sysex::PARAM_MESSAGE_SIZE },
    { CMD_SLOTS,          Sysex::SLOTS_SIZE },
    { CMD_SYSTEM_DUMP,    Sysex::SYSTEM_DUMP_SIZE },
    { CMD_VERSIONS,       Sysex::PARAM_MESSAGE_SIZE },
    { CMD_SEQ_POSITION,   Sysex::PARAM_MESSAGE_SIZE },
};

/** Every entry that edits the program posts a value read from its message; the program
    dump alone is posted with the request it answers. An entry with no value stops the
    build here: calling it is no constant expression. (Comparing it with null is none
    either under the undefined-behaviour sanitizer.) */
constexpr bool programEditsPostTheirValue() noexcept
{
    constexpr juce::uint8 message[Sysex::PROGRAM_DUMP_SIZE] {}; // as long as any message of the table

    for (const auto& command : TABLE)
    {
        if (! command.carriesProgram || command.code == CMD_PROGRAM_DUMP)
            continue;
        if (command.posts == NO_POST)
            return false;
        (void) command.postedValue (message);
    }
    return true;
}

static_assert (programEditsPostTheirValue(), "a program edit in the table posts no value");

/** The entry of a command; one the receiver ignores has minimum length 0. */
constexpr Command of (int code) noexcept
{
    for (const auto& command : TABLE)
        if (command.code == code)
            return command;
    return {};
}

/** The shortest message of this command that holds every byte the receiver reads,
    or 0 for a command the receiver ignores. */
constexpr int minimumLength (int code) noexcept { return of (code).minimumLength; }

/** Whether messages of this command carry bytes of the program record. */
constexpr bool carriesProgram (int code) noexcept { return of (code).carriesProgram; }

/** Whether only the initial transfer holds messages of this command. */
constexpr bool onlyInTransfers (int code) noexcept
{
    return code == CMD_PROGRAM_NAME || code == CMD_TIMBRE_DUMP || code == CMD_SYSTEM_DUMP || code == CMD_SLOTS
           || code == CMD_VERSIONS;
}

//==============================================================================
/** What of the transfer's answer a message the editor sends while the transfer is on
    its way goes over: the instrument applies it after it made the transfer. The request
    queue keeps every message that goes over something as it goes out, and the receiver
    lays each over its part of the answer, both by this. (Program bytes go over the
    transfer's program apart, as carriesProgram says.) */
enum class OverTransfer
{
    nothing,
    timbre,     // a timbre parameter: over the timbre it addresses
    system,     // a system parameter: over the system
    songChosen, // a song select: the song played instead of the transfer's current song
    listChosen, // a list select: its list and song played instead, as a song select's
    songPart,   // a song part's program: over that part of the song played then
    nameStored  // a program store: the edit buffer's name over the name of the place stored into
};

/** The part of the transfer's answer that a sent message of this command goes over. */
constexpr OverTransfer overTransfer (int code) noexcept
{
    switch (code)
    {
        case CMD_TIMBRE_PARAM:  return OverTransfer::timbre;
        case CMD_SYSTEM_PARAM:  return OverTransfer::system;
        case CMD_SONG_SELECT:   return OverTransfer::songChosen;
        case CMD_LIST_SELECT:   return OverTransfer::listChosen;
        case CMD_SONG_PAD:      return OverTransfer::songPart;
        case CMD_PROGRAM_STORE: return OverTransfer::nameStored;
        default:                return OverTransfer::nothing;
    }
}
} // namespace Commands
