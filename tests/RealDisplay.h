#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <sys/types.h>

/** The editor as its user meets it: the built program in a process of its own, on an
    X server of the test's own (Xvfb), driven by the pointer and seen on the screen.
    The server is private, so that no window of another test running at the same time
    covers the editor or carries its title. The X calls live in RealDisplay.cpp, away
    from the framework's headers. */
namespace RealDisplay
{
/** An X window, by its id. */
using WindowId = unsigned long;

/** Pumps nothing: looks at the condition until it holds or the time runs out;
    returns the condition. A tenth of a second goes between two looks: a test that
    keeps the server busy changes the editor's timing, and a fault that depends on
    it can hide. */
bool waitUntil (const std::function<bool()>& condition, int timeoutMs);

/** A private Xvfb, 1280x1024 in true colour, with a connection to it. Without shared
    memory, windows draw by plain requests, which the server answers with no event. */
class Server
{
public:
    explicit Server (bool sharedMemory = true);
    ~Server();

    /** False when the server could not be started or reached; why() says why. */
    bool isRunning() const noexcept;
    juce::String why() const;

    /** The DISPLAY value that names it. */
    juce::String getName() const;

    /** The mapped top-level windows, bottom first. */
    std::vector<WindowId> getShownWindows() const;

    /** The title a window was given; empty when none. */
    juce::String getTitle (WindowId) const;

    /** The shown top-level window with this title, once one is there; nothing when
        none comes within the time. */
    std::optional<WindowId> waitForWindow (const juce::String& title, int timeoutMs) const;

    /** Where a window is on the screen. */
    juce::Rectangle<int> getScreenBounds (WindowId) const;

    /** The window that has the keyboard; 0 when none has. */
    WindowId getFocus() const;

    /** Moves the pointer, as a hand on the mouse does, and waits until the server has done it. */
    void movePointer (juce::Point<int> screenPosition) const;

    /** Presses and releases the left button where the pointer is. */
    void click() const;

    /** Presses and releases a key, named as X names its key symbols ("Return"). */
    void pressKey (const char* keySymbolName) const;

    /** What the screen shows in this area. */
    juce::Image capture (juce::Rectangle<int> screenArea) const;

    /** Asks a window to close as a window manager's close button does. */
    void askToClose (WindowId) const;

    /** Shows a window of another program over this area for a moment, in a colour
        no window of the editor has, as a user's other windows come and go: what is
        under it gets exposed. Returns that colour. */
    juce::Colour coverForAMoment (juce::Rectangle<int> screenArea) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;

    JUCE_DECLARE_NON_COPYABLE (Server)
};

/** Whether a picture shows more than one colour: its window has been drawn. */
bool isDrawn (const juce::Image& picture);

/** Whether a picture shows this colour anywhere. */
bool shows (const juce::Image& picture, juce::Colour colour);

/** The number of pixels in which two pictures of the same size differ by more than
    `shades` in some colour channel (a different size counts as every pixel). */
int differingPixels (const juce::Image& a, const juce::Image& b, int shades = 0);

/** The built editor, started on a server with its own home folder, in a process
    group of its own; its standard output and error go to a file. When this goes, the
    group is ended with SIGKILL: the editor if it still runs, and what it left. */
class Editor
{
public:
    /** Started ignoring these signals, as nohup or a script's background job starts a program. */
    Editor (const Server& server, const juce::File& home, const juce::File& outputFile,
            const std::vector<int>& ignoredSignals = {});
    ~Editor();

    bool wasStarted() const noexcept { return pid > 0; }
    pid_t getPid() const noexcept { return pid; }

    /** Sends it a signal. */
    void signal (int signalNumber) const;

    /** Whether the system discards this signal when it is sent to the editor now, as it
        does a signal the process ignores: what its status in /proc says. */
    bool ignores (int signalNumber) const;

    /** Its wait status once it has ended (at once when it had); nothing while it still
        runs after the time. */
    std::optional<int> waitForEnd (int timeoutMs);

    /** The editor binary this test run was built with. */
    static juce::File getProgram();

private:
    pid_t pid = -1;
    std::optional<int> endStatus;

    JUCE_DECLARE_NON_COPYABLE (Editor)
};
} // namespace RealDisplay
