#pragma once

#include "Link/Sysex.h"

/** The instrument's commands, in one table: for those received, the shortest message
    that holds every byte the receiver reads, whether it carries bytes of the program
    record, what a program edit posts once applied, and whether only a transfer sends
    it; for those sent, what the request queue notes them as. The receiver and the
    request queue both ask it. */
namespace Commands
{
constexpr int NO_POST = -1;

/** What a message the editor sends is noted as, for the answers it follows: the
    instrument applies it after it made them, so it goes over each of them. */
enum class Noted
{
    nothing,
    identityRequest, // queued as a request itself: the instrument answers it in its turn
    programStored,   // the edit buffer stored: its name over the transfer's name of that place
    timbreParameter, // over the timbre a transfer brings
    systemParameter, // over the system a transfer brings
    songSelected,    // the song played from now on, from its first part
    listSelected,    // the list and song played from now on
    songPart,        // a part's program, in the song played then
    songStored       // a whole song: over that song of an answer
};

struct Command
{
    int code = -1;                // SysexCommand
    int minimumLength = 0;        // received: 0 for a command the receiver ignores
    bool carriesProgram = false;  // writes bytes of the program record
    int posts = NO_POST;          // received program edits and transfer parts: the MessageCode posted as a report
    int (*postedValue) (const juce::uint8* message) = nullptr; // parameter edits: the value posted with it
    Noted noted = Noted::nothing; // sent: what it is noted as; what carries program bytes is
                                  // noted as the bytes it writes, over a program answer
    bool onlyInTransfers = false; // received: only the initial transfer holds it
};

namespace Detail
{
constexpr int partAndParameter (const juce::uint8* d) { return d[4] * 256 + d[5]; }
constexpr int parameter (const juce::uint8* d) { return d[5]; }
constexpr int effectParameter (const juce::uint8* d) { return (11 + d[3] - CMD_EFX1_PARAM) * 256 + d[5]; }
constexpr int effectSlot (const juce::uint8* d) { return d[5] * 256 + d[6]; }
} // namespace Detail

inline constexpr Command TABLE[] {
    { CMD_ACK,              Sysex::PARAM_MESSAGE_SIZE },
    { CMD_IDENTITY_REQUEST, 0, false, NO_POST, nullptr, Noted::identityRequest },
    { CMD_IDENTITY_REPLY,   Sysex::IDENTITY_REPLY_SIZE },
    { CMD_PART_PARAM,       Sysex::PARAM_MESSAGE_SIZE,    true, MSG_PART_PARAM,   Detail::partAndParameter },
    { CMD_COMMON_PARAM,     Sysex::PARAM_MESSAGE_SIZE,    true, MSG_COMMON_PARAM, Detail::partAndParameter },
    { CMD_KEY_ZONE,         Sysex::PARAM_MESSAGE_SIZE,    true, MSG_KEY_ZONE,     Detail::parameter },
    { CMD_EFX1_PARAM,       Sysex::PARAM_MESSAGE_SIZE,    true, MSG_EFX_PARAM,    Detail::effectParameter },
    { CMD_EFX2_PARAM,       Sysex::PARAM_MESSAGE_SIZE,    true, MSG_EFX_PARAM,    Detail::effectParameter },
    { CMD_REVERB_PARAM,     Sysex::PARAM_MESSAGE_SIZE,    true, MSG_REVERB_PARAM, Detail::parameter },
    { CMD_SYSTEM_PARAM,     Sysex::PARAM_MESSAGE_SIZE,    false, NO_POST, nullptr, Noted::systemParameter },
    { CMD_PANEL_SELECT,     Sysex::PARAM_MESSAGE_SIZE,    true, MSG_PANEL_SELECT, Detail::parameter },
    { CMD_EFX_DUMP,         Sysex::EFX_DUMP_SIZE,         true, MSG_EFX_DUMP,     Detail::effectSlot },
    { CMD_PROGRAM_DUMP,     Sysex::PROGRAM_DUMP_SIZE,     true, MSG_PROGRAM_DUMP }, // posted with the request it answers
    { CMD_PROGRAM_NAME,     Sysex::PROGRAM_NAME_MIN_SIZE, false, MSG_PROGRAM_NAME, nullptr, Noted::nothing, true },
    { CMD_PROGRAM_STORE,    0, false, NO_POST, nullptr, Noted::programStored },
    { CMD_TIMBRE_PARAM,     0, false, NO_POST, nullptr, Noted::timbreParameter },
    { CMD_TIMBRE_DUMP,      Sysex::TIMBRE_DUMP_SIZE,      false, MSG_TIMBRE_DUMP, nullptr, Noted::nothing, true },
    { CMD_SONG_PAD,         Sysex::PARAM_MESSAGE_SIZE,    false, NO_POST, nullptr, Noted::songPart },
    { CMD_SONG_DUMP,        Sysex::SONG_DUMP_SIZE,        false, NO_POST, nullptr, Noted::songStored },
    { CMD_SONG_SELECT,      0, false, NO_POST, nullptr, Noted::songSelected },
    { CMD_LIST_SELECT,      0, false, NO_POST, nullptr, Noted::listSelected },
    { CMD_MODE,             Sysex::PARAM_MESSAGE_SIZE },
    { CMD_SLOTS,            Sysex::SLOTS_SIZE,            false, MSG_SLOTS, nullptr, Noted::nothing, true },
    { CMD_SYSTEM_DUMP,      Sysex::SYSTEM_DUMP_SIZE,      false, MSG_SYSTEM_DUMP, nullptr, Noted::nothing, true },
    { CMD_VERSIONS,         Sysex::PARAM_MESSAGE_SIZE,    false, MSG_VERSIONS, nullptr, Noted::nothing, true },
    { CMD_SEQ_POSITION,     Sysex::PARAM_MESSAGE_SIZE },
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

} // namespace Commands
