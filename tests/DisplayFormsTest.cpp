/*
 * Compares the text returned by the DisplayForms functions with literal strings for ordinary
 * values, table ends and indexes outside a table or list. The rows are evaluated while the array
 * is built, and one loop then compares them.
 */
#include <gtest/gtest.h>

#include "Const/DisplayForms.h"

TEST (DisplayForms, ShowTheByteInEachShape)
{
    struct Case
    {
        const char* what;
        juce::String shown, expected;
    };

    // The centred form is the byte minus 64: 67 gives "+3" and 52 gives "-12". 0.25 is exact in
    // binary, so it is a true tie and must go up to "0.3".
    const Case cases[] {
        { "decimal keeps bytes above 127", DisplayForms::decimal (200), "200" },
        { "centred above the middle has a plus", DisplayForms::centred (67), "+3" },
        { "centred middle is zero", DisplayForms::centred (64), "0" },
        { "centred below the middle", DisplayForms::centred (52), "-12" },
        { "scale-10 top", DisplayForms::scale10 (127), "10.0" },
        { "scale-10 bottom", DisplayForms::scale10 (0), "0.0" },
        { "scale-5 bottom", DisplayForms::scale5 (0), "-5.0" },
        { "scale-5 entry 4", DisplayForms::scale5 (4), "-4.8" },
        { "scale-5 past the table", DisplayForms::scale5 (128), "" },
        { "scale-10 below the table", DisplayForms::scale10 (-1), "" },
        { "one decimal rounds half up", DisplayForms::oneDecimal (0.25), "0.3" },
        { "one decimal of a whole number", DisplayForms::oneDecimal (8.0), "8.0" },
        { "one decimal of a float entry", DisplayForms::oneDecimal ((double) 37.2f), "37.2" },
        { "one decimal negative", DisplayForms::oneDecimal (-12.0), "-12.0" },
        { "one decimal below one", DisplayForms::oneDecimal (0.04), "0.0" },
        { "list text past the list", DisplayForms::listText (TAB_LFO_WAVE, 6), "" },
        { "list text", DisplayForms::listText (TAB_LFO_WAVE, 1), "Sine" },
    };

    // EXPECT lets later rows run after a failure.
    for (const auto& c : cases)
        EXPECT_EQ (c.shown, c.expected) << c.what;
}
