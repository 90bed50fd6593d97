#pragma once

#include "Const/Records.h"

#include <juce_core/juce_core.h>

/** Where the link to the instrument stands. */
enum class ConnectionState
{
    idle,      // no attempt running (before the first CONNECT, after CONNECT off)
    searching, // CONNECT on: identity request sent, searching box open
    transfer,  // the attempt's dump request sent, its acknowledgement awaited
    connected, // the transfer ended; the keep-alive runs
    refused,   // the identity reply refused the link; the searching box still shows why
    cancelled, // Cancel in the searching box: ports open, the acknowledgement of a request sent still connects
    failed     // timed out or lost: ports closed; what they delivered and is still queued is dropped
};

/** One press of CONNECT, from the moment it opens the ports until the next one.
    Messages received on its ports carry its number; anything received under
    an earlier number belongs to no attempt. */
struct ConnectAttempt
{
    int number = 0;                  // 0 before the first CONNECT
    ConnectionState state = ConnectionState::idle;
    bool dumpRequested = false;      // this attempt's dump request went out
    bool acknowledged = false;       // and its acknowledgement arrived
    int searchingBox = 0;            // id of the searching box it opened, 0 once that box ended

    bool isLive() const noexcept
    {
        return state == ConnectionState::searching || state == ConnectionState::transfer
               || state == ConnectionState::connected || state == ConnectionState::cancelled;
    }
    bool owns (int messageAttempt) const noexcept { return messageAttempt == number && number != 0 && isLive(); }

    /** An acceptable identity reply on this attempt's ports asks for everything once. */
    bool mayRequestDump() const noexcept
    {
        return ! dumpRequested && (state == ConnectionState::searching || state == ConnectionState::cancelled);
    }

    /** Whether a message received under this number is to be dropped unread. */
    bool dropsMessagesOf (int messageAttempt) const noexcept
    {
        return state == ConnectionState::failed && messageAttempt == number;
    }

    /** An acknowledgement of the dump request ends this attempt's transfer when
        its own request is out and still unanswered. */
    bool awaitsAcknowledgement() const noexcept
    {
        return dumpRequested && ! acknowledged
               && (state == ConnectionState::transfer || state == ConnectionState::cancelled);
    }

    /** A refusal counts before the attempt has asked for anything. */
    bool mayBeRefused() const noexcept { return mayRequestDump(); }
};

/** The texts and pure forms of the connection: what the header and the
    connection boxes show, and the one-time conversion of received timbres. */
namespace Connection
{
// Port names of the instrument contain all three words (case-sensitive).
inline constexpr const char* PORT_WORDS[3] { "Orlamo", "Corvane", "2" };

inline constexpr const char* FAILED_TITLE     = "Connection Failed";
inline constexpr const char* SEARCHING_TITLE  = "Corvane";
inline constexpr const char* SEARCHING_TEXT   = "  Searching for the connected device...  ";
inline constexpr const char* NOT_FOUND_TEXT   = "  Device not found!  Please, check USB connection and retry...  ";
inline constexpr const char* PORT_IN_USE_TEXT = "  The midi port may be in use by another  \n"
                                                "  application. Please, close it and retry.  ";
inline constexpr const char* TIMEOUT_TEXT     = "  Failed to receive data.  Please, reconnect to the device.  ";
inline constexpr const char* LOST_TEXT        = "  The connection to the device has been lost.\n"
                                                "        Please, reconnect to the device.       ";

constexpr int OK_RESULT     = 1;
constexpr int CANCEL_RESULT = 2;

/** True when the port name contains every one of the instrument's words. */
bool isInstrumentPort (const juce::String& name);

/** The first name in the list that is the instrument's port, or -1. */
int findInstrumentPort (const juce::StringArray& names);

/** "rel. " and the version as a.bb: 105 gives "rel. 1.05", 200 "rel. 2.00". */
juce::String firmwareText (int version);

/** The text that replaces the searching box's after a refused identity reply:
    0 firmware too old, 1 editor too old; any other reason gives the empty text. */
juce::String refusalText (int reason);

/** Converts timbre record 0 .. 17 in place from the instrument's 0-127 values
    to the editor's steps, byte by byte as the timbre's kind needs; the model,
    tune-stretch and unused bytes stay as received. Other indexes do nothing. */
void convertReceivedTimbre (TIMBRE_PARAMS& timbre, int index);
} // namespace Connection
