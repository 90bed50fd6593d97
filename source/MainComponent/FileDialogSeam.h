#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

/** The editor's one door to file dialogs: a title, a pattern, the file or folder
    it opens on, and whether it opens or saves (a save dialog asks nothing about
    a file that is there: the editor does).
    The program shows the framework's dialog and waits (getDefault()); tests script
    the file chosen or a cancel. Calls come from the message thread only. */
class FileDialogSeam
{
public:
    enum class Mode
    {
        open,
        save
    };

    struct Request
    {
        juce::String title;
        juce::String pattern;
        juce::File initialFile; // a folder, or a file inside the folder to open on
        Mode mode = Mode::open;
    };

    virtual ~FileDialogSeam() = default;

    /** Shows the dialog until the user is done: the file chosen, or nothing when cancelled. */
    virtual std::optional<juce::File> choose (const Request& request) = 0;

    /** The framework's dialogs. */
    static FileDialogSeam& getDefault();

    /** The folder itself when it exists, or its nearest existing parent; empty when there is none. */
    static juce::File nearestExistingFolder (const juce::File& folder);
};
