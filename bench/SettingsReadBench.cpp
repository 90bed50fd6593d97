// How long the first look at a settings file takes, for files bloated with
// unknown keys: it should grow in step with the file, not with its square.
#include <benchmark/benchmark.h>

#include "Const/SettingsFile.h"

#include <string>

namespace
{
/** The 52 keys the editor keeps. */
juce::StringArray editorKeys()
{
    juce::StringArray keys { "MidiInputIndex", "MidiOutputIndex", "CurrentDirectory", "CurrentLiveMode" };
    for (int i = 0; i < 48; ++i)
        keys.add ("LiveSet" + juce::String (i));
    return keys;
}

/** A settings file of the editor's own keys and 'unknown' keys of no one's. */
juce::File writeBloatedFile (const juce::File& folder, int unknown)
{
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n\n<PROPERTIES>\n";
    text.reserve ((size_t) unknown * 48 + 4096);

    for (int i = 0; i < unknown; ++i)
        text += "  <VALUE name=\"Unknown" + std::to_string (i) + "\" val=\"" + std::to_string (i % 256) + "\"/>\n";

    for (auto& key : editorKeys())
        text += "  <VALUE name=\"" + key.toStdString() + "\" val=\"1\"/>\n";

    text += "</PROPERTIES>\n";

    auto file = folder.getChildFile ("Corvane" + std::to_string (unknown) + ".settings");
    file.replaceWithData (text.data(), text.size());
    return file;
}

void BM_ReadSettingsFileWithUnknownKeys (benchmark::State& state)
{
    const auto unknown = (int) state.range (0);
    const juce::TemporaryFile folder;
    folder.getFile().createDirectory();
    const auto file = writeBloatedFile (folder.getFile(), unknown);
    const auto keys = editorKeys();

    for (auto _ : state)
    {
        auto result = SettingsFile::examineFile (file, keys);
        benchmark::DoNotOptimize (result);

        if (result.ownValues.size() != keys.size() && unknown > SettingsFile::maxEntries)
            state.SkipWithError ("the editor's own keys were not all read");
    }

    state.SetBytesProcessed ((int64_t) state.iterations() * file.getSize());
    state.SetComplexityN (unknown);
    state.counters["file_bytes"] = (double) file.getSize();

    folder.getFile().deleteRecursively();
}
} // namespace

BENCHMARK (BM_ReadSettingsFileWithUnknownKeys)
    ->RangeMultiplier (10)
    ->Range (1000, 100000)
    ->Arg (200000)
    ->Unit (benchmark::kMillisecond)
    ->Complexity (benchmark::oN);
