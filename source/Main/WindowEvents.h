#pragma once

namespace WindowEvents
{
/** Handles the window events that the window system's library has already taken
    from the display connection but the message loop has not been given.

    On X11 the framework waits for the connection to become readable, but some of
    its own calls (closing one of the editor's windows waits for the server) take
    the events that follow into the library's queue: the exposure of the area a
    closed menu or dialog covered would then wait there, drawn as it was, until
    some other event arrives. Called once a frame; does nothing elsewhere. */
void handleReadAhead();
} // namespace WindowEvents
