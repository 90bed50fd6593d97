#pragma once

#include "EditorTestSupport.h"

#include "Const/SettingsFile.h"

namespace EditorTest
{
/** The folder the editor starts its file dialogs in when no folder is saved. */
inline juce::String applicationFolder()
{
    return juce::File::getSpecialLocation (juce::File::currentApplicationFile).getParentDirectory().getFullPathName();
}

/** A temporary folder for the all-users settings file, out of the system's,
    for the lifetime of the object. */
class ScopedAllUsersFolder
{
public:
    ScopedAllUsersFolder() : folder (juce::File::createTempFile ("corvane-all-users")) {}

    ~ScopedAllUsersFolder() { folder.deleteRecursively(); }

    /** Where the editor is told to look for the all-users settings file. */
    juce::File settingsFile() const { return folder.getChildFile ("Corvane.settings"); }

    /** Makes the harness's editor read the user's settings under its home, and
        the all-users ones from this folder. */
    void giveTo (EditorHarness& h) const { h.settingsPlaces = SettingsFile::Places { h.home.settingsFile(), settingsFile() }; }

private:
    juce::File folder;

    JUCE_DECLARE_NON_COPYABLE (ScopedAllUsersFolder)
};

/** The settings store's options as the editor gives them, without its timed
    save: the store saves when asked and as it goes. */
inline juce::PropertiesFile::Options storeOptions()
{
    juce::PropertiesFile::Options options;
    options.applicationName = "Corvane";
    options.filenameSuffix = "settings";
    options.ignoreCaseOfKeyNames = true;
    options.millisecondsBeforeSaving = -1;
    options.storageFormat = juce::PropertiesFile::storeAsXML;
    return options;
}

/** The editor holds the settings of a first run: no ports, song mode, empty live sets. */
inline void expectDefaultSettings (Probe& p)
{
    EXPECT_EQ (p.midiInputIndex(), -1);
    EXPECT_EQ (p.midiOutputIndex(), -1);
    EXPECT_EQ (p.currentLiveMode(), LIVE_MODE_SONG);
    EXPECT_EQ (p.currentDirectory().getFullPathName(), applicationFolder());
    for (auto& set : p.liveSets())
        for (auto program : set.program)
            EXPECT_EQ (program, 0);
    EXPECT_TRUE (p.liveModeTabs()[LIVE_MODE_SONG].getToggleState());
}
} // namespace EditorTest
