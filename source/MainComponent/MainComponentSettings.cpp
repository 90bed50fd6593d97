#include "MainComponent/MainComponent.h"

#include "Const/SettingsFile.h"

#include <iostream>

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
    options.millisecondsBeforeSaving = 3000;
    options.storageFormat = juce::PropertiesFile::storeAsXML;
    options.processLock = nullptr;
    return options;
}

void report (const juce::String& line)
{
    std::cerr << "Corvane: " << line << std::endl;
}

/** How every line about a damaged user's settings file begins. */
juce::String damaged (const juce::File& file, const juce::String& reason)
{
    return "the settings file " + file.getFullPathName().quoted() + " is damaged (" + reason + ")";
}

/** The line for an all-users settings file that is read as empty. */
void reportAllUsersUnread (const juce::File& file, const juce::String& reason)
{
    report ("the all-users settings file " + file.getFullPathName().quoted() + " cannot be read safely (" + reason
            + "); it is left as it is and read as empty.");
}

/*  Whether the settings store may read the all-users file behind the user's.
    It is only a fallback: one the store must not read counts as empty, and is
    left where it is. */
bool allUsersFileReadable (const juce::File& file, const juce::StringArray& keys)
{
    using SettingsFile::Verdict;

    const auto look = SettingsFile::examineFile (file, keys);

    if (look.verdict == Verdict::valid)
        return true;

    if (look.verdict != Verdict::absent)
        reportAllUsersUnread (file, look.reason);

    return false;
}

/** The line for a damaged settings file that another editor, started at the
    same moment, has moved aside first. */
void reportGone (const juce::File& file, const juce::String& reason)
{
    report (damaged (file, reason) + "; another editor has moved it aside, and this one starts with the default settings.");
}

/*  What the settings store may be given to read of the user's file. It is moved
    aside first if it is damaged or far too large (the store then finds none); a
    bloated file's own keys come back in 'user' to be put into the store.
    Returns false when the store must not be opened at all; 'aside' tells what
    became of a file moved aside. */
bool prepareSettingsFile (const juce::File& file, const juce::StringArray& keys, SettingsFile::Examination& user,
                          SettingsFile::KeptAside& aside)
{
    using SettingsFile::Verdict;

    user = SettingsFile::examineFile (file, keys);

    if (user.verdict != Verdict::damaged && user.verdict != Verdict::bloated)
        return true;

    using Outcome = SettingsFile::KeptAside::Outcome;
    aside = SettingsFile::keepAside (file);
    const auto kept = aside.copy.getFullPathName().quoted();

    if (aside.outcome == Outcome::gone)
    {
        reportGone (file, user.reason);
        user = {};
        return true;
    }

    if (aside.outcome == Outcome::left)
    {
        report (damaged (file, user.reason) + " and cannot be moved to " + kept
                + "; it is left as it is, and this run starts with the default settings and saves none.");
        return false;
    }

    if (user.verdict == Verdict::bloated)
        report (damaged (file, user.reason) + "; it is kept as " + kept
                + " and only the editor's own settings are taken from it.");
    else
        report (damaged (file, user.reason) + "; it is kept as " + kept
                + " and the editor starts with the default settings.");

    return true;
}

/** The folder that holds the application (for a bundle, the folder holding the bundle). */
juce::File applicationFolder()
{
    return juce::File::getSpecialLocation (juce::File::currentApplicationFile).getParentDirectory();
}
} // namespace

SettingsFile::Places MainComponent::standardSettingsPlaces()
{
    auto options = settingsOptions();
    options.commonToAllUsers = false;
    const auto user = options.getDefaultFile();
    options.commonToAllUsers = true;
    return { user, options.getDefaultFile() };
}

juce::String MainComponent::liveSetKey (int index)
{
    return "LiveSet" + juce::String (index);
}

juce::StringArray MainComponent::settingsKeys()
{
    juce::StringArray keys { "MidiInputIndex", "MidiOutputIndex" };

    for (int i = 0; i < 2 * LIVE_SET_PADS; ++i)
        keys.add (liveSetKey (i));

    keys.add ("CurrentDirectory");
    keys.add ("CurrentLiveMode");
    return keys;
}

void MainComponent::readSettings()
{
    // No file reaches the settings store unless it can read it safely and quickly.
    const auto keys = settingsKeys();
    SettingsFile::Examination user;
    SettingsFile::KeptAside aside;
    settingsUsable = prepareSettingsFile (settingsPlaces.user, keys, user, aside);

    if (settingsUsable)
    {
        settingsStore.open (settingsOptions(), settingsPlaces.user,
                            allUsersFileReadable (settingsPlaces.allUsers, keys) ? settingsPlaces.allUsers : juce::File());

        // The file written at exit is shared as the one moved aside was.
        settingsStore.writtenInPlaceOf (aside);

        // Well-formed, but of another kind: the store reads it as empty without a word.
        if (const auto* allUsers = settingsStore.getAllUsersSettings(); allUsers != nullptr && ! allUsers->isValidFile())
            reportAllUsersUnread (settingsPlaces.allUsers, "it is not a settings file");
    }

    auto* settings = settingsUsable ? settingsStore.getUserSettings() : nullptr;

    if (settings != nullptr && user.verdict == SettingsFile::Verdict::bloated)
    {
        // As the store's own reader would have put them; saved at exit in any
        // case, since the file they came from has been moved aside.
        settings->getAllProperties().addArray (user.ownValues);
        settings->setNeedsToBeSaved (true);
    }
    else if (settings != nullptr && user.verdict == SettingsFile::Verdict::valid && ! settings->isValidFile())
    {
        // The store could make nothing of it and reads it as empty: keep it from
        // being overwritten at exit.
        using Outcome = SettingsFile::KeptAside::Outcome;
        const auto& file = settingsPlaces.user;
        aside = SettingsFile::keepAside (file);
        const auto kept = aside.copy.getFullPathName().quoted();
        settingsStore.writtenInPlaceOf (aside);

        if (aside.outcome == Outcome::gone)
        {
            reportGone (file, "it is not a settings file");
        }
        else if (aside.outcome == Outcome::kept)
        {
            report (damaged (file, "it is not a settings file") + "; it is kept as " + kept
                    + " and the editor starts with the default settings.");
        }
        else
        {
            report (damaged (file, "it is not a settings file") + " and cannot be moved to " + kept
                    + "; it is left as it is, and this run saves no settings.");
            settingsUsable = false;
        }
    }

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

    midiInput = nullptr;
    midiOutput = nullptr;
}
