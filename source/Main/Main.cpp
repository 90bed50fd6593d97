/*
 * Generates the program's entry point, which creates and runs the application object.
 */
#include "Main/CorvaneApplication.h"

START_JUCE_APPLICATION (CorvaneApplication)
