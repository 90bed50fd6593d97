#pragma once

#include "MessageBoxPresenter.h"

/** The editor's one message-box operation: up to three buttons, modal (returns the result)
    or asynchronous (calls back), one box at a time: a new box first dismisses the previous
    one with result 0. The editor owns one host and forwards openMessageBox to open. */
class MessageBoxHost
{
public:
    using Callback = void (*) (int result, void* context);

    explicit MessageBoxHost (std::unique_ptr<MessageBoxPresenter> presenter = nullptr);
    /** Dismisses any open box; no callback reaches the destroyed owner. */
    ~MessageBoxHost();

    /** With a callback: returns 0 at once, the callback gets (result, context) when the box
        ends. Without: waits in a nested message loop and returns the button's result
        (0 when a newer box or close ended it). Empty button texts add no button. */
    int open (const juce::String& title, const juce::String& message,
              const juce::String& button1Text, int button1Result,
              const juce::String& button2Text, int button2Result,
              const juce::String& button3Text, int button3Result,
              Callback callback, void* context);

    /** Dismisses the open box with result 0 (its callback, if any, runs later). */
    void close();

    /** Every box gets its own id when it opens, never reused; 0 when none is open.
        Whoever opened a box can end it or change its text by this id, and
        cannot touch a box opened after it. */
    int getOpenBoxId() const noexcept { return current != nullptr ? currentId : 0; }
    void close (int boxId);
    void setMessage (int boxId, const juce::String& message);

    /** Ends every box and stops every pending callback; the owner's destructor calls it. */
    void shutdown();

    bool isOpen() const noexcept { return current != nullptr; }
    MessageBoxView* getOpenBox() const noexcept { return current; }
    /** The open box's window (null when none is open). */
    CustomAlertWindow* getOpenWindow() const noexcept;

    /** Replaces the message of the open box; does nothing when none is open. */
    void setMessage (const juce::String& message);

    void setPresenter (std::unique_ptr<MessageBoxPresenter> newPresenter);

    /** Called whenever the open box changes (a box opens, or the open one ends), so that an
        owner can mirror getOpenWindow(). */
    std::function<void()> onOpenBoxChanged;

    /** Hosts created from now on use presenters from this factory (empty: real boxes). */
    static void setDefaultPresenterFactory (std::function<std::unique_ptr<MessageBoxPresenter>()> factory);

private:
    void setCurrent (MessageBoxView* box);

    std::unique_ptr<MessageBoxPresenter> presenter;
    MessageBoxView* current = nullptr;
    int currentId = 0, lastId = 0;
    bool shutDown = false;

    JUCE_DECLARE_WEAK_REFERENCEABLE (MessageBoxHost)
    JUCE_DECLARE_NON_COPYABLE (MessageBoxHost)
};
