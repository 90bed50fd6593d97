#include <benchmark/benchmark.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include "Const/Resources.h"

// The benchmarks build editors and pump the message loop, so the framework's
// GUI side is set up once for the whole run, as the editor sets it up.
int main (int argc, char** argv)
{
    benchmark::Initialize (&argc, argv);
    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;

    // JUCE installs its X error handlers only for a standalone application; without
    // them a window property that names a missing window-manager atom (a bare X
    // server has none) ends the process. The run acts as one.
    juce::JUCEApplicationBase::createInstance = []() -> juce::JUCEApplicationBase* { return nullptr; };

    juce::ScopedJuceInitialiser_GUI juce;
    // The editor's look-and-feel, so that texts are laid out in its embedded fonts.
    Resources::installDefaultLookAndFeel();

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
