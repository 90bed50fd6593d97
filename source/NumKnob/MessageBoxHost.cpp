/*
 * Shows one message box at a time, made by a presenter, and delivers its result to a callback or
 * as the return value of open(). The current pointer only observes the box: open() owns a modal
 * one, and the framework owns one shown with a callback. Either way the host may be destroyed
 * while the box is up, so a weak reference is checked before its members are used again.
 */
#include "MessageBoxHost.h"

namespace
{
std::function<std::unique_ptr<MessageBoxPresenter>()>& defaultPresenterFactory()
{
    // Being local, the factory is built on first use, and the reference lets the setter replace it
    // in place.
    static std::function<std::unique_ptr<MessageBoxPresenter>()> factory;
    return factory;
}

std::unique_ptr<MessageBoxPresenter> makeDefaultPresenter()
{
    // Both an unset factory and one that returns null fall through to the AlertWindowPresenter.
    if (auto& factory = defaultPresenterFactory())
        if (auto presenter = factory())
            return presenter;

    return std::make_unique<AlertWindowPresenter>();
}
} // namespace

MessageBoxHost::MessageBoxHost (std::unique_ptr<MessageBoxPresenter> p)
    : presenter (p != nullptr ? std::move (p) : makeDefaultPresenter())
{
}

MessageBoxHost::~MessageBoxHost()
{
    // The owner is being destroyed: it hears of nothing more.
    onOpenBoxChanged = nullptr;
    shutdown();
}

void MessageBoxHost::setDefaultPresenterFactory (std::function<std::unique_ptr<MessageBoxPresenter>()> factory)
{
    defaultPresenterFactory() = std::move (factory);
}

void MessageBoxHost::setPresenter (std::unique_ptr<MessageBoxPresenter> newPresenter)
{
    // Null selects the AlertWindowPresenter directly, without asking the default factory as the
    // constructor does.
    presenter = newPresenter != nullptr ? std::move (newPresenter) : std::make_unique<AlertWindowPresenter>();
}

CustomAlertWindow* MessageBoxHost::getOpenWindow() const noexcept
{
    return current != nullptr ? current->getWindow() : nullptr;
}

void MessageBoxHost::setCurrent (MessageBoxView* box)
{
    if (current == box)
        return;

    // Stored before the notification, so the handler already sees the new state.
    current = box;

    if (onOpenBoxChanged != nullptr)
        onOpenBoxChanged();
}

void MessageBoxHost::close()
{
    if (auto* box = current)
    {
        // Forgotten before it is dismissed, so that its ending finds another current box, or none,
        // and leaves that alone.
        setCurrent (nullptr);
        box->dismiss (0);
    }
}

void MessageBoxHost::close (int boxId)
{
    // Each opened box gets a new id, so a late call for a box that has ended cannot close its
    // successor.
    if (boxId != 0 && boxId == getOpenBoxId())
        close();
}

void MessageBoxHost::setMessage (int boxId, const juce::String& message)
{
    if (boxId != 0 && boxId == getOpenBoxId())
        setMessage (message);
}

void MessageBoxHost::shutdown()
{
    // Pending callbacks check shutDown, so none reaches the owner from now on.
    shutDown = true;
    close();
}

void MessageBoxHost::setMessage (const juce::String& message)
{
    if (current != nullptr)
        current->setMessage (message);
}

int MessageBoxHost::open (const juce::String& title, const juce::String& message,
                          const juce::String& button1Text, int button1Result,
                          const juce::String& button2Text, int button2Result,
                          const juce::String& button3Text, int button3Result,
                          Callback callback, void* context)
{
    if (shutDown)
        return 0;

    // One box at a time: the previous one ends with 0.
    close();

    auto box = presenter->createBox (title);
    auto* view = box.get();
    // Set before setCurrent(), whose handler may ask for the id.
    currentId = ++lastId;
    setCurrent (view);

    view->setMessage (message);

    const juce::String* texts[] = { &button1Text, &button2Text, &button3Text };
    const int results[] = { button1Result, button2Result, button3Result };

    // A button without text is left out, and the others keep their own results.
    for (int i = 0; i < 3; ++i)
        if (texts[i]->isNotEmpty())
            view->addButton (*texts[i], results[i]);

    juce::WeakReference<MessageBoxHost> weakThis (this);

    if (callback != nullptr)
    {
        // The box now belongs to the framework, which deletes it after the callback.
        box.release();
        // The captured view is only compared, never dereferenced. If the callback opens another
        // box, current differs from it and stays set. The context must outlive the box.
        view->showAsync ([weakThis, view, callback, context] (int result)
                         {
                             if (weakThis == nullptr || weakThis->shutDown)
                                 return;

                             callback (result, context);

                             // The callback may have destroyed the owner.
                             if (weakThis != nullptr && weakThis->current == view)
                                 weakThis->setCurrent (nullptr);
                         });
        // Returned while the box is still showing; the real result goes to the callback.
        return 0;
    }

    const auto result = view->runModal();

    // The loop may have run code that destroyed the owner; touch only what still exists.
    if (weakThis != nullptr && current == view)
        setCurrent (nullptr);

    // Deleted only after current has let go of it, so the host is not left pointing to a dead box.
    box.reset();
    return result;
}
