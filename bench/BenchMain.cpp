#include <benchmark/benchmark.h>

#include <juce_gui_basics/juce_gui_basics.h>

// The benchmarks build editors and pump the message loop, so the framework's
// GUI side is set up once for the whole run.
int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;

    benchmark::Initialize (&argc, argv);
    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
