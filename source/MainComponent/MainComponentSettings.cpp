#include "MainComponent/MainComponent.h"

namespace
{
juce::PropertiesFile::Options settingsOptions()
{
    juce::PropertiesFile::Options options;
    options.applicationName = "Corvane";
    options.filenameSuffix = "settings";
   #if JUCE_LINUX || JUCE_BSD
    // ~/.config/Corvane/Corvane.settings
    options.folderName = ".config/Corvane";
   #else
    options.folderName = "Settings";
   #endif
    options.osxLibrarySubFolder = "Application Support";
    options.commonToAllUsers = true;
    options.ignoreCaseOfKeyNames = true;
    options.doNotSave = false;
    options.millisecondsBeforeSaving = 3000;
    options.storageFormat = juce::PropertiesFile::storeAsXML;
    options.processLock = nullptr;
    return options;
}

/** The folder that holds the application (for a bundle, the folder holding the bundle). */
juce::File applicationFolder()
{
    return juce::File::getSpecialLocation (juce::File::currentApplicationFile).getParentDirectory();
}
} // namespace

juce::String MainComponent::liveSetKey (int index)
{
    return "LiveSet" + juce::String (index);
}

void MainComponent::readSettings()
{
    appProperties.setStorageParameters (settingsOptions());
    auto* settings = appProperties.getUserSettings();

    midiInputIndex = -1;
    midiOutputIndex = -1;

    if (settings != nullptr)
    {
        // Values are taken as read; whatever later indexes with them checks the range.
        midiInputIndex = settings->getIntValue ("MidiInputIndex", -1);
        midiOutputIndex = settings->getIntValue ("MidiOutputIndex", midiOutputIndex);

        for (int i = 0; i < 2 * LIVE_SET_PADS; ++i)
            liveSets[i / LIVE_SET_PADS].program[i % LIVE_SET_PADS] = settings->getIntValue (liveSetKey (i), 0);

        // Only an absolute path names a folder; anything else (a relative path,
        // a "~" form) falls back to the default.
        const auto path = settings->getValue ("CurrentDirectory");
        const bool absolute = juce::File::isAbsolutePath (path) && ! path.startsWithChar ('~');
        currentDirectory = absolute ? juce::File (path) : applicationFolder();

        currentLiveMode = settings->getIntValue ("CurrentLiveMode", LIVE_MODE_SONG);
    }

    connected = false;
    midiInput = nullptr;
    midiOutput = nullptr;
}
