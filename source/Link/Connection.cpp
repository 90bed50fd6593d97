/*
 * Recognises the instrument's port by its name, words the firmware and refusal texts, and turns
 * the raw bytes of a received timbre into the editor's steps. The functions keep no state: the
 * record index picks a list of byte offsets, each paired with its lookup table, and the bytes are
 * replaced in the record itself. A second pass would take steps for raw values, so each received
 * timbre is converted once, after raw parameters are laid over it.
 */
#include "Link/Connection.h"

#include "Const/Tables.h"
#include "Link/LinkReceiver.h"

namespace Connection
{
bool isInstrumentPort (const juce::String& name)
{
    for (auto* word : PORT_WORDS)
        if (! name.contains (word))
            return false;

    return true;
}

int findInstrumentPort (const juce::StringArray& names)
{
    for (int i = 0; i < names.size(); ++i)
        if (isInstrumentPort (names[i]))
            return i;

    return -1;
}

juce::String firmwareText (int version)
{
    // A negative version would put a minus sign in the text; it shows as "rel. 0.00" instead.
    version = juce::jmax (0, version);
    return "rel. " + juce::String (version / 100) + "." + juce::String (version % 100).paddedLeft ('0', 2);
}

juce::String refusalText (int reason)
{
    // The receiver posts 1 when byte 4 of the identity reply is not 0, whatever the firmware, and
    // otherwise 0 for a version below LOWEST_FIRMWARE.
    if (reason == 0)
        return "  Corvane firmware is out of date!       \n  Please, update firmware to rel "
               + juce::String (LinkReceiver::LOWEST_FIRMWARE / 100) + "."
               + juce::String (LinkReceiver::LOWEST_FIRMWARE % 100).paddedLeft ('0', 2) + " or later.";

    if (reason == 1)
        return "  Corvane Editor is too old!      \n  Please, upgrade to the latest editor.";

    return {};
}

namespace
{
struct ConvertedByte
{
    // Offset from the start of the record, used unchecked, and listed once per timbre kind.
    int byte;
    const RawToStepTable* table;
};

// Which bytes of each kind of timbre arrive as 0-127 values, and their table.
const ConvertedByte ePianoBytes[] { { 17, &VAL_TO_GENERIC }, { 18, &VAL_TO_GENERIC }, { 19, &VAL_TO_GENERIC },
                                    { 20, &VAL_TO_GENERIC }, { 21, &VAL_TO_GENERIC }, { 22, &VAL_TO_GENERIC },
                                    { 23, &VAL_TO_AGE },     { 24, &VAL_TO_PEDAL_NOISE } };
const ConvertedByte eGrandBytes[] { { 19, &VAL_TO_DAMPER_RES }, { 21, &VAL_TO_GENERIC },
                                    { 22, &VAL_TO_RELEASE_TIME }, { 24, &VAL_TO_PEDAL_NOISE } };
const ConvertedByte aPianoBytes[] { { 19, &VAL_TO_DAMPER_RES }, { 21, &VAL_TO_GENERIC },
                                    { 22, &VAL_TO_RELEASE_TIME }, { 23, &VAL_TO_LAYER_LEV },
                                    { 24, &VAL_TO_PEDAL_NOISE } };
const ConvertedByte claviBytes[] { { 17, &VAL_TO_GENERIC }, { 18, &VAL_TO_GENERIC }, { 19, &VAL_TO_GENERIC },
                                   { 20, &VAL_TO_AGE },     { 21, &VAL_TO_AGE } };

template <size_t N>
void convert (TIMBRE_PARAMS& timbre, const ConvertedByte (&bytes)[N])
{
    auto* r = timbre.bytes();
    for (auto& b : bytes)
        r[b.byte] = (*b.table)[r[b.byte]]; // a byte above 127 gets the table's outside value
}
} // namespace

void convertReceivedTimbre (TIMBRE_PARAMS& timbre, int index)
{
    // Record 7 sits among the E.Piano timbres but converts almost like an A.Piano: only its byte
    // 23 stays raw.
    if (index >= 0 && index < 7)        convert (timbre, ePianoBytes);
    else if (index == 7)                convert (timbre, eGrandBytes);
    else if (index >= 8 && index < 16)  convert (timbre, aPianoBytes);
    else if (index >= 16 && index < 18) convert (timbre, claviBytes);
}
} // namespace Connection
