/*
 * Gives LinkReceiver a full set of records to write into, so a test can feed it raw bytes and
 * inspect the effect. The constructor fills the guards and loads the defaults; receive then passes
 * the receiver a view of these members, built anew for the call, and the changes land here. Two
 * checks complement each other: guardsIntact finds writes outside a record, and comparing
 * snapshots taken before and after finds changes inside one.
 */
#pragma once

#include "Link/LinkReceiver.h"

#include <cstring>

/** Every record and link field the receiver touches, laid out between guard
    bytes, with the read-only state it looks at. */
struct LinkTestState
{
    static constexpr juce::uint8 GUARD = 0xA5;

    /* Members lie in memory in the order of declaration, so a record added here needs a guard of
       its own behind it. That guard must also be listed in guards(), or it is neither filled nor
       checked. */
    juce::uint8 guard0[64];
    juce::uint8 sysexBuffer[Sysex::RECEIVE_BUFFER_SIZE];
    juce::uint8 guard1[64];
    PROGRAM_PARAMS programParams;
    juce::uint8 guard2[64];
    TIMBRE_PARAMS timbreParams[NUM_TIMBRES];
    juce::uint8 guard3[64];
    SYSTEM_PARAMS systemParams;
    juce::uint8 guard4[64];
    LIST_PARAMS songLists[NUM_SONG_LISTS];
    juce::uint8 guard5[64];
    SLOT_PARAMS slotParams;
    juce::uint8 guard6[64];
    juce::int16 versionNumbers[3];
    juce::uint8 guard7[64];
    juce::uint8 seqStepPlaying[SEQ_ROWS];
    juce::uint8 guard8[64];

    juce::StringArray programNames;
    bool keepAliveReceived = false;
    juce::uint16 firmwareVersion = 0;
    juce::uint8 modelIndex = 0;
    int ackListIndex = 0, receivedSong = 0, receivedSongPart = 0, currentProgram = 0;

    bool connected = false;
    PendingRequests requests;
    int currentList = 0, currentSong = 0, currentSongPart = 0;

    LinkTestState()
    {
        for (auto* g : guards())
            std::memset (g, GUARD, 64);
        std::memset (sysexBuffer, 0, sizeof (sysexBuffer));
        programParams = DEFAULT_PROGRAM;
        for (int i = 0; i < NUM_TIMBRES; ++i)
            timbreParams[i] = DEFAULT_TIMBRE[i];
        systemParams = DEFAULT_SYSTEM;
        for (auto& l : songLists)
            l = DEFAULT_LIST;
        slotParams = DEFAULT_SLOTS;
        std::memset (versionNumbers, 0, sizeof (versionNumbers));
        std::memset (seqStepPlaying, 0, sizeof (seqStepPlaying));
        /* The 256 entries exist from the start, so a program number from 0 to 255 replaces a name
           and does not lengthen the array. */
        for (int i = 0; i < 256; ++i)
            programNames.add ("EMPTY");
    }

    std::array<juce::uint8*, 9> guards()
    {
        return { guard0, guard1, guard2, guard3, guard4, guard5, guard6, guard7, guard8 };
    }

    bool guardsIntact()
    {
        /* The length 64 is written out in the declarations, in the constructor and here; the three
           have to change together. */
        for (auto* g : guards())
            for (int i = 0; i < 64; ++i)
                if (g[i] != GUARD)
                    return false;
        return true;
    }

    LinkRecords records()
    {
        /* The values are matched by position, so their order must follow the members of
           LinkRecords. Two neighbouring ints such as receivedSong and receivedSongPart could be
           swapped without a compile error. */
        return { sysexBuffer, programParams, timbreParams, systemParams, songLists, slotParams, programNames,
                 keepAliveReceived, firmwareVersion, modelIndex, versionNumbers, ackListIndex, receivedSong,
                 receivedSongPart, seqStepPlaying, currentProgram,
                 requests, connected, currentList, currentSong, currentSongPart };
    }

    LinkOutcome receive (const std::vector<int>& bytes)
    {
        std::vector<juce::uint8> data;
        /* Only the low eight bits survive: 0x1F0 would arrive as 0xF0. */
        for (auto b : bytes)
            data.push_back ((juce::uint8) b);
        auto r = records();
        return LinkReceiver::receive (r, data.data(), (int) data.size());
    }

    /** Everything the receiver may write except its scratch buffer. */
    struct Snapshot
    {
        std::vector<juce::uint8> bytes;
        juce::StringArray names;
        bool operator== (const Snapshot& o) const { return bytes == o.bytes && names == o.names; }
    };

    Snapshot snapshot() const
    {
        Snapshot s;
        auto add = [&s] (const void* p, size_t n)
        {
            auto* b = static_cast<const juce::uint8*> (p);
            s.bytes.insert (s.bytes.end(), b, b + n);
        };
        add (&programParams, sizeof (programParams));
        add (timbreParams, sizeof (timbreParams));
        add (&systemParams, sizeof (systemParams));
        add (songLists, sizeof (songLists));
        add (&slotParams, sizeof (slotParams));
        add (versionNumbers, sizeof (versionNumbers));
        add (seqStepPlaying, sizeof (seqStepPlaying));
        /* The single fields are gathered as ints, so the bytes between the members never enter the
           comparison. */
        const int fields[] = { keepAliveReceived ? 1 : 0, firmwareVersion, modelIndex, ackListIndex,
                               receivedSong, receivedSongPart, currentProgram };
        add (fields, sizeof (fields));
        s.names = programNames;
        return s;
    }
};
