#pragma once

#include "NumKnob/CustomComboBox.h"

/** Refills the A.Piano timbre model menu for the firmware's third version
    number: 13 models below 200, 15 from 200 to 299, 17 from 300 on (ids 1..N,
    empty names skipped), with nothing selected. Used when the Timbre page is
    built and again when the instrument has reported its versions. */
void fillAPianoModelMenu (CustomComboBox& box, int versionNumber);
