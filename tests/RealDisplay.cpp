/*
 * Runs a program under a private X server and observes it from outside, as a second X client. A
 * Server starts Xvfb, reads the display number it chose from a pipe and opens the connection that
 * its query, input and capture methods share. An Editor starts the program with DISPLAY naming
 * that server and HOME naming a given directory. Both use one spawn helper and end their child
 * process in the destructor. A caller makes the Server, checks isRunning(), makes an Editor from
 * it, then finds windows by title, drives them with synthetic input and judges captured pixels.
 */
#include "RealDisplay.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// After every framework header: Xlib's macros (None, Bool, Status...) would clash with its names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

extern char** environ;

namespace RealDisplay
{
namespace
{
/** The environment of this process with these variables set. */
std::vector<std::string> environmentWith (const std::vector<std::pair<std::string, std::string>>& changes)
{
    std::vector<std::string> result;

    for (auto** entry = environ; *entry != nullptr; ++entry)
    {
        const std::string line (*entry);
        bool replaced = false;

        // The "=" belongs to the comparison: changing HOME drops "HOME=/root" but keeps
        // "HOMEPAGE=x".
        for (const auto& [name, value] : changes)
            replaced = replaced || line.rfind (name + "=", 0) == 0;

        if (! replaced)
            result.push_back (line);
    }

    // Appended only after the inherited entries of the same names were dropped, so the child does
    // not meet two values for one name.
    for (const auto& [name, value] : changes)
        result.push_back (name + "=" + value);

    return result;
}

/** Starts a program with these arguments and environment, its output to this file
    (or nowhere), and the one descriptor given kept open; in a process group of its
    own if asked, and ignoring these signals. -1 when it cannot start. */
pid_t spawn (const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
             const std::string& outputPath, int keptDescriptor = -1, bool ownGroup = false,
             const std::vector<int>& ignoredSignals = {})
{
    // Both arrays only point into the caller's strings, which must stay unchanged until
    // posix_spawnp() returns. The argument list must not be empty, since argv[0] names the
    // program.
    std::vector<char*> argv, envp;

    for (const auto& a : arguments)
        argv.push_back (const_cast<char*> (a.c_str()));
    argv.push_back (nullptr);

    for (const auto& e : environment)
        envp.push_back (const_cast<char*> (e.c_str()));
    envp.push_back (nullptr);

    // The child carries these actions out in the order they are added: standard output has to be
    // opened before standard error is made a copy of it.
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init (&actions);
    ::posix_spawn_file_actions_addopen (&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    const auto& out = outputPath.empty() ? std::string ("/dev/null") : outputPath;
    ::posix_spawn_file_actions_addopen (&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::posix_spawn_file_actions_adddup2 (&actions, STDOUT_FILENO, STDERR_FILENO);

    // The child's own copy of the descriptor, without close-on-exec.
    if (keptDescriptor >= 0)
        ::posix_spawn_file_actions_adddup2 (&actions, keptDescriptor, keptDescriptor);

    posix_spawnattr_t attributes;
    ::posix_spawnattr_init (&attributes);

    // Group 0 means a new group numbered like the child's own pid, which is what lets ~Editor()
    // reach the whole group with kill (-pid).
    if (ownGroup)
    {
        ::posix_spawnattr_setflags (&attributes, POSIX_SPAWN_SETPGROUP);
        ::posix_spawnattr_setpgroup (&attributes, 0);
    }

    // A program inherits the signals its parent ignores, as from a shell: this process
    // ignores them only while it starts it.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset (&ignore.sa_mask);
    // The earlier dispositions, index for index with ignoredSignals, put back right after the
    // start. They belong to the whole process, so its other threads ignore these signals too in
    // between.
    std::vector<struct sigaction> before (ignoredSignals.size());

    for (size_t i = 0; i < ignoredSignals.size(); ++i)
        ::sigaction (ignoredSignals[i], &ignore, &before[i]);

    pid_t pid = -1;
    const int error = ::posix_spawnp (&pid, argv[0], &actions, &attributes, argv.data(), envp.data());

    for (size_t i = 0; i < ignoredSignals.size(); ++i)
        ::sigaction (ignoredSignals[i], &before[i], nullptr);

    ::posix_spawnattr_destroy (&attributes);
    ::posix_spawn_file_actions_destroy (&actions);
    // posix_spawnp() returns the error number itself instead of setting errno.
    return error == 0 ? pid : -1;
}

/** Reads one line from a descriptor, waiting for it at most this long. */
std::string readLine (int fd, int timeoutMs)
{
    // Returned as far as it got: with its newline if complete, partial or empty after a timeout,
    // end of file or error.
    std::string line;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds (timeoutMs);

    while (line.find ('\n') == std::string::npos)
    {
        // Worked out anew each round, so the limit covers the whole line: after 12000 of 30000 ms,
        // poll() may wait 18000 more. It is tested before the call because a negative timeout
        // would make poll() wait without end.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds> (end - std::chrono::steady_clock::now());
        pollfd p { fd, POLLIN, 0 };

        if (left.count() <= 0 || ::poll (&p, 1, (int) left.count()) <= 0)
            break;

        char buffer[64];
        const auto n = ::read (fd, buffer, sizeof (buffer));

        if (n <= 0)
            break;

        line.append (buffer, (size_t) n);
    }

    return line;
}
} // namespace

// The condition is tested before the clock, so one that already holds succeeds even with a timeout
// of 0. With 250 ms and a quick condition, the tests fall at about 0, 100, 200 and 300 ms, the
// last one past the limit.
bool waitUntil (const std::function<bool()>& condition, int timeoutMs)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds (timeoutMs);

    while (! condition())
    {
        if (std::chrono::steady_clock::now() > end)
            return false;

        std::this_thread::sleep_for (std::chrono::milliseconds (100));
    }

    return true;
}

//==============================================================================
struct Server::Impl
{
    pid_t pid = -1;
    int number = -1;
    // Null unless the constructor went all the way through; isRunning() tests just this.
    Display* display = nullptr;
    juce::String failure;
};

// Does not report failure by throwing: isRunning() is then false and why() gives the reason. The
// pid is kept even if the display cannot be opened, so the destructor still ends the server.
Server::Server (bool sharedMemory)
    : impl (std::make_unique<Impl>())
{
    int fds[2];

    if (::pipe (fds) != 0)
    {
        impl->failure = "no pipe for the server's display number";
        return;
    }

    // The server picks a free display number itself and writes it to the pipe once it listens.
    std::vector<std::string> arguments { "Xvfb", "-displayfd", std::to_string (fds[1]), "-screen", "0", "1280x1024x24",
                                         "-nolisten", "tcp" };

    if (! sharedMemory)
        arguments.insert (arguments.end(), { "-extension", "MIT-SHM" });

    // The child must keep the write end under the very number given after -displayfd.
    impl->pid = spawn (arguments, environmentWith ({}), {}, fds[1]);
    ::close (fds[1]);

    // This process's write end is closed by now. Were it still open, a server that died early
    // would cause no end of file, and the read would last the full 30 seconds.
    const auto line = impl->pid > 0 ? readLine (fds[0], 30000) : std::string();
    ::close (fds[0]);

    if (impl->pid <= 0)
    {
        impl->failure = "Xvfb could not be started";
        return;
    }

    impl->number = std::atoi (line.c_str());

    // "99" and a newline become 99 and the name ":99". An empty line would become 0, so it is
    // ruled out first; otherwise this could connect to an unrelated display ":0".
    if (line.empty() || (impl->display = ::XOpenDisplay (getName().toRawUTF8())) == nullptr)
    {
        impl->failure = "Xvfb gave no display that could be opened";
        return;
    }

    // The protocol atoms a window manager makes: an editor started before they exist
    // takes none of them, and its window would not hear the close button's message.
    for (const char* name : { "WM_PROTOCOLS", "WM_DELETE_WINDOW", "WM_TAKE_FOCUS", "_NET_WM_PING" })
        ::XInternAtom (impl->display, name, False);

    ::XSync (impl->display, False);
}

// The connection is closed while the server still lives, because Xlib by default ends the process
// when it finds a connection broken. The wait then reaps the child, so no zombie is left.
Server::~Server()
{
    if (impl->display != nullptr)
        ::XCloseDisplay (impl->display);

    if (impl->pid > 0)
    {
        ::kill (impl->pid, SIGTERM);
        ::waitpid (impl->pid, nullptr, 0);
    }
}

// Tells whether the connection was opened, not whether Xvfb is still alive. The methods that talk
// to the display need this to be true first.
bool Server::isRunning() const noexcept { return impl->display != nullptr; }
juce::String Server::why() const { return impl->failure; }
juce::String Server::getName() const { return ":" + juce::String (impl->number); }

// Looks at direct children of the root window only, listed from the bottom of the stack to the
// top.
std::vector<WindowId> Server::getShownWindows() const
{
    std::vector<WindowId> shown;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;

    if (::XQueryTree (impl->display, DefaultRootWindow (impl->display), &root, &parent, &children, &count) == 0)
        return shown;

    for (unsigned int i = 0; i < count; ++i)
    {
        XWindowAttributes attributes;

        if (::XGetWindowAttributes (impl->display, children[i], &attributes) != 0 && attributes.map_state == IsViewable)
            shown.push_back (children[i]);
    }

    if (children != nullptr)
        ::XFree (children);

    return shown;
}

// Empty when the window has no name. The bytes are copied into the string before Xlib's buffer is
// freed.
juce::String Server::getTitle (WindowId window) const
{
    XTextProperty property {};

    if (::XGetWMName (impl->display, window, &property) == 0 || property.value == nullptr)
        return {};

    const auto title = juce::String::fromUTF8 (reinterpret_cast<const char*> (property.value), (int) property.nitems);
    ::XFree (property.value);
    return title;
}

std::optional<WindowId> Server::waitForWindow (const juce::String& title, int timeoutMs) const
{
    std::optional<WindowId> found;

    waitUntil ([&]
               {
                   // No early exit: if several windows bear the title, the last one wins, which is
                   // the topmost.
                   for (auto w : getShownWindows())
                       if (getTitle (w) == title)
                           found = w;

                   return found.has_value();
               },
               timeoutMs);

    return found;
}

juce::Rectangle<int> Server::getScreenBounds (WindowId window) const
{
    XWindowAttributes attributes;

    if (::XGetWindowAttributes (impl->display, window, &attributes) == 0)
        return {};

    // The attributes give a position relative to the parent, which need not be the root.
    // Translating the window's own origin gives screen coordinates: at (4, 24) inside a frame at
    // (100, 50), without borders, it yields (104, 74).
    int x = 0, y = 0;
    Window child = 0;
    ::XTranslateCoordinates (impl->display, window, DefaultRootWindow (impl->display), 0, 0, &x, &y, &child);
    return { x, y, attributes.width, attributes.height };
}

WindowId Server::getFocus() const
{
    Window focus = 0;
    int revertTo = 0;
    ::XGetInputFocus (impl->display, &focus, &revertTo);
    // PointerRoot means the keyboard follows the pointer and no particular window has the focus;
    // it is reported as 0, like None.
    return focus == PointerRoot ? 0 : focus;
}

// Screen -1 is the one the pointer is on. XSync() returns once the server has processed the event,
// which does not mean that the editor has reacted to it.
void Server::movePointer (juce::Point<int> position) const
{
    ::XTestFakeMotionEvent (impl->display, -1, position.x, position.y, CurrentTime);
    ::XSync (impl->display, False);
}

// Presses and releases the left button wherever the pointer is, so movePointer() comes first.
void Server::click() const
{
    ::XTestFakeButtonEvent (impl->display, 1, True, CurrentTime);
    ::XTestFakeButtonEvent (impl->display, 1, False, CurrentTime);
    ::XSync (impl->display, False);
}

// Takes a keysym name without the XK_ prefix, such as "Return". The key goes to the window with
// the focus and no modifier is held, so "A" types the same as "a".
void Server::pressKey (const char* keySymbolName) const
{
    const auto code = ::XKeysymToKeycode (impl->display, ::XStringToKeysym (keySymbolName));
    ::XTestFakeKeyEvent (impl->display, code, True, CurrentTime);
    ::XTestFakeKeyEvent (impl->display, code, False, CurrentTime);
    ::XSync (impl->display, False);
}

// Reads the root window, so the picture holds what is visible there, overlapping windows included.
// The area must not be empty and must lie wholly on the 1280 by 1024 screen.
juce::Image Server::capture (juce::Rectangle<int> area) const
{
    auto* image = ::XGetImage (impl->display, DefaultRootWindow (impl->display), area.getX(), area.getY(),
                               (unsigned int) area.getWidth(), (unsigned int) area.getHeight(), AllPlanes, ZPixmap);

    if (image == nullptr)
        return {};

    juce::Image picture (juce::Image::RGB, area.getWidth(), area.getHeight(), false);

    for (int y = 0; y < area.getHeight(); ++y)
    {
        for (int x = 0; x < area.getWidth(); ++x)
        {
            // A true-colour screen: eight bits each for red, green and blue.
            const auto pixel = XGetPixel (image, x, y);
            // The shifts go with masks of 0xFF0000, 0xFF00 and 0xFF: pixel 0xFF8020 gives red
            // 0xFF, green 0x80 and blue 0x20.
            picture.setPixelAt (x, y, juce::Colour ((juce::uint8) ((pixel & image->red_mask) >> 16),
                                                    (juce::uint8) ((pixel & image->green_mask) >> 8),
                                                    (juce::uint8) (pixel & image->blue_mask)));
        }
    }

    XDestroyImage (image);
    return picture;
}

void Server::askToClose (WindowId window) const
{
    // A request, not a kill: the program decides what to do with the message, and this returns
    // without waiting for it. waitForEnd() can tell whether it quit.
    XEvent event {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = ::XInternAtom (impl->display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = (long) ::XInternAtom (impl->display, "WM_DELETE_WINDOW", False);
    event.xclient.data.l[1] = CurrentTime;
    ::XSendEvent (impl->display, window, False, NoEventMask, &event);
    ::XSync (impl->display, False);
}

juce::Colour Server::coverForAMoment (juce::Rectangle<int> area) const
{
    const juce::Colour colour (0xFFFF00FF);
    auto* d = impl->display;
    XSetWindowAttributes attributes {};
    attributes.override_redirect = True; // placed as asked, with or without a window manager
    // The server fills the window with this by itself, so nothing has to be drawn. The mask strips
    // the alpha: 0xFFFF00FF becomes 0xFF00FF.
    attributes.background_pixel = colour.getARGB() & 0xFFFFFF;
    const auto cover = ::XCreateWindow (d, DefaultRootWindow (d), area.getX(), area.getY(), (unsigned int) area.getWidth(),
                                        (unsigned int) area.getHeight(), 0, CopyFromParent, InputOutput, CopyFromParent,
                                        CWOverrideRedirect | CWBackPixel, &attributes);
    ::XMapRaised (d, cover);
    ::XSync (d, False);
    // The cover must really have been on screen before it goes, so that what lies beneath has to
    // be painted again. The returned colour can then be sought with shows() to find places left
    // unpainted.
    waitUntil ([&] { return capture (area).getPixelAt (0, 0) == colour; }, 5000);
    ::XDestroyWindow (d, cover);
    ::XSync (d, False);
    return colour;
}

// Needs an exact match, alpha included; captured pixels are opaque, so a translucent colour is not
// found in them.
bool shows (const juce::Image& picture, juce::Colour colour)
{
    for (int y = 0; y < picture.getHeight(); ++y)
        for (int x = 0; x < picture.getWidth(); ++x)
            if (picture.getPixelAt (x, y) == colour)
                return true;

    return false;
}

// A picture of one single colour counts as not drawn, whatever the colour, and so does an empty
// one.
bool isDrawn (const juce::Image& picture)
{
    for (int y = 0; y < picture.getHeight(); ++y)
        for (int x = 0; x < picture.getWidth(); ++x)
            if (picture.getPixelAt (x, y) != picture.getPixelAt (0, 0))
                return true;

    return false;
}

int differingPixels (const juce::Image& a, const juce::Image& b, int shades)
{
    // Pictures of unlike size count as wholly different: 10 by 10 against 20 by 10 gives 200.
    if (a.getBounds() != b.getBounds())
        return juce::jmax (a.getWidth() * a.getHeight(), b.getWidth() * b.getHeight());

    const auto apart = [shades] (juce::Colour p, juce::Colour q)
    {
        // The tolerance is inclusive: with 2 shades, 100 and 102 match while 100 and 103 do not.
        // One channel apart is enough, and the pixel still counts once.
        const auto channel = [shades] (juce::uint8 u, juce::uint8 v) { return std::abs ((int) u - (int) v) > shades; };
        return channel (p.getAlpha(), q.getAlpha()) || channel (p.getRed(), q.getRed())
               || channel (p.getGreen(), q.getGreen()) || channel (p.getBlue(), q.getBlue());
    };

    int count = 0;

    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (apart (a.getPixelAt (x, y), b.getPixelAt (x, y)))
                ++count;

    return count;
}

//==============================================================================
Editor::Editor (const Server& server, const juce::File& home, const juce::File& outputFile,
                const std::vector<int>& ignoredSignals)
{
    pid = spawn ({ getProgram().getFullPathName().toStdString() },
                 environmentWith ({ { "HOME", home.getFullPathName().toStdString() },
                                    { "DISPLAY", server.getName().toStdString() } }),
                 outputFile.getFullPathName().toStdString(), -1, true, ignoredSignals);
}

Editor::~Editor()
{
    // Guards more than a useless call: with pid at -1, the kill would go to process 1 and the wait
    // could reap some other child, such as a Server's Xvfb.
    if (pid <= 0)
        return;

    // With whatever it started that is still there: the framework's start-up asks a
    // helper program about the desktop's theme, and a sanitizer build's fork of it
    // can hang before it runs.
    ::kill (-pid, SIGKILL);

    // A child can be reaped only once, so this is skipped if waitForEnd() already did it.
    if (! endStatus.has_value())
        ::waitpid (pid, nullptr, 0);
}

void Editor::signal (int signalNumber) const
{
    // Reaches the program alone, not its group as the destructor does.
    if (pid > 0)
        ::kill (pid, signalNumber);
}

bool Editor::ignores (int signalNumber) const
{
    // "SigIgn:" and a mask in hexadecimal, the bit of signal n being 1 << (n - 1).
    const auto status = juce::File ("/proc/" + juce::String (pid) + "/status").loadFileAsString();
    // The leading newline ties the match to the start of a line. An unreadable status file leaves
    // the mask empty, and the answer is then false.
    const auto mask = status.fromFirstOccurrenceOf ("\nSigIgn:", false, false).upToFirstOccurrenceOf ("\n", false, false).trim();
    // A mask of 1000 in hexadecimal has bit 12 set, so it answers true for signal 13, SIGPIPE.
    return pid > 0 && mask.isNotEmpty() && ((mask.getHexValue64() >> (signalNumber - 1)) & 1) != 0;
}

// Gives the raw wait status, to be read with WIFEXITED and its kin, or nothing if the program
// still runs or never started. The status is kept, so later calls answer at once.
std::optional<int> Editor::waitForEnd (int timeoutMs)
{
    int status = 0;

    if (pid <= 0 || endStatus.has_value())
        return endStatus;

    if (waitUntil ([&] { return ::waitpid (pid, &status, WNOHANG) == pid; }, timeoutMs))
        endStatus = status;

    return endStatus;
}

juce::File Editor::getProgram()
{
    return juce::File (CORVANE_EDITOR_PATH);
}
} // namespace RealDisplay
