/*
 * Checks that the font resource embedded in the program exceeds 10000 bytes.
 */
#include <gtest/gtest.h>
#include "BinaryData.h"

TEST (Resources, FontIsEmbedded)
{
    EXPECT_GT (BinaryData::temp_binary_data_0Size, 10000);
}
