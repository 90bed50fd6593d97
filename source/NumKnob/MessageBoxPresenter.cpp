/*
 * Supplies two kinds of message box behind MessageBoxView: real alert windows, and recorded boxes
 * that code can press by button text. A box comes from createBox styled but without message or
 * buttons; the caller fills it, starts it with runModal or showAsync, and dismiss ends it. The way
 * it is started decides who deletes it: a modal box stays with its caller, while an asynchronous
 * one deletes itself, so its caller must release the unique_ptr. A recorded box shares its Record
 * with the presenter, which is how its result stays readable after the box is gone.
 */
#include "MessageBoxPresenter.h"

namespace
{
/** A real box: the alert window itself, which the framework deletes when an asynchronous
    box is dismissed. */
class AlertBox final : public CustomAlertWindow,
                       public MessageBoxView
{
public:
    explicit AlertBox (const juce::String& title) : CustomAlertWindow (title), boxTitle (title) {}

    juce::String getTitle() const override { return boxTitle; }
    juce::String getMessage() const override { return message; }

    void setMessage (const juce::String& newMessage) override
    {
        message = newMessage;
        CustomAlertWindow::setMessage (newMessage);
    }

    void addButton (const juce::String& text, int result) override
    {
        buttonTexts.add (text);
        CustomAlertWindow::addButton (text, result);
    }

    int getNumButtons() const override { return buttonTexts.size(); }
    juce::String getButtonText (int index) const override { return buttonTexts[index]; }

    // The result goes in before the window is hidden, because hiding a modal component ends its
    // modal state with 0 and the button's result would be lost.
    void dismiss (int result) override
    {
        exitModalState (result);
        setVisible (false);
    }

    int runModal() override
    {
        return runModalLoop();
    }

    void showAsync (std::function<void (int)> onDismissed) override
    {
        // The last argument hands deletion to the framework once the callback has run, so no
        // unique_ptr may still own the window by then.
        enterModalState (true, juce::ModalCallbackFunction::create ([onDismissed] (int result) { onDismissed (result); }),
                         true);
    }

    CustomAlertWindow* getWindow() noexcept override { return this; }

private:
    // The getters answer from these copies, so each setter has to update both the copy and the
    // window.
    juce::String boxTitle;
    juce::String message;
    juce::StringArray buttonTexts;
};
} // namespace

juce::Font AlertWindowPresenter::alertFont()
{
    return juce::Font ("Arial", 20.0f, juce::Font::plain);
}

// Runs before any button is added. Button colours go on the look-and-feel because a TextButton
// looks there after itself, not in its parent window; the other colours belong to the window.
void AlertWindowPresenter::styleWindow (CustomAlertWindow& window)
{
    auto& lf = window.getAWLookAndFeel();

    lf.setAlertFont (alertFont());
    window.setEscapeKeyCancels (false);

    window.setColour (juce::AlertWindow::backgroundColourId, juce::Colour (backgroundColour));
    window.setColour (juce::AlertWindow::textColourId, juce::Colour (textColour));
    window.setColour (juce::AlertWindow::outlineColourId, juce::Colour (outlineColour));
    lf.setColour (juce::TextButton::textColourOffId, juce::Colour (buttonTextColour));
    lf.setColour (juce::TextButton::buttonColourId, juce::Colour (buttonColour));
}

std::unique_ptr<MessageBoxView> AlertWindowPresenter::createBox (const juce::String& title)
{
    auto box = std::make_unique<AlertBox> (title);
    styleWindow (*box);
    return box;
}

//==============================================================================
class RecordingMessageBoxPresenter::Box final : public MessageBoxView
{
public:
    Box (std::shared_ptr<Record> r, std::function<void (const Record&)> shown)
        : record (std::move (r)),
          onShown (std::move (shown)),
          window (std::make_unique<CustomAlertWindow> (record->title))
    {
        AlertWindowPresenter::styleWindow (*window);
        record->view = this;
    }

    ~Box() override
    {
        record->view = nullptr;
        record->open = false;
    }

    juce::String getTitle() const override { return record->title; }
    juce::String getMessage() const override { return record->message; }
    void setMessage (const juce::String& message) override
    {
        record->message = message;
        window->setMessage (message);
    }

    void addButton (const juce::String& text, int result) override
    {
        record->buttonTexts.add (text);
        record->buttonResults.add (result);
        window->addButton (text, result);
    }

    CustomAlertWindow* getWindow() noexcept override { return window.get(); }

    int getNumButtons() const override { return record->buttonTexts.size(); }
    juce::String getButtonText (int index) const override { return record->buttonTexts[index]; }

    // Only the first call counts. A repeat must not get through: it would overwrite the recorded
    // result and, for an asynchronous box, create a second owner of the same object.
    void dismiss (int result) override
    {
        if (dismissed)
            return;

        dismissed = true;
        record->open = false;
        record->result = result;

        if (! async)
            return;

        // As the framework does: the callback runs later, then the box is deleted.
        std::shared_ptr<Box> owner (this);
        // The lambda now owns the box, which is deleted when the posted message is destroyed. It
        // is a shared_ptr because callAsync takes a std::function, whose contents must be
        // copyable.
        juce::MessageManager::callAsync ([owner, result]
                                         {
                                             if (owner->callback != nullptr)
                                                 owner->callback (result);
                                         });
    }

    // The record is marked open before onShown runs, so the handler can already press a button. In
    // that case dismissed is set and the loop below is never entered.
    int runModal() override
    {
        record->modal = true;
        record->open = true;
        if (onShown != nullptr)
            onShown (*record);

        // Messages are dispatched in slices of 5 ms, and dismissed is checked again after each.
        while (! dismissed)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (5);

        return record->result;
    }

    void showAsync (std::function<void (int)> onDismissed) override
    {
        // Both members are set before onShown, since a press inside it calls dismiss, which needs
        // them to post the callback.
        async = true;
        callback = std::move (onDismissed);
        record->modal = false;
        record->open = true;
        if (onShown != nullptr)
            onShown (*record);
    }

private:
    // Must stay declared before window, whose initialiser reads record->title; members are built
    // in declaration order.
    std::shared_ptr<Record> record;
    std::function<void (const Record&)> onShown;
    std::function<void (int)> callback;
    std::unique_ptr<CustomAlertWindow> window;
    bool async = false;
    bool dismissed = false;
};

RecordingMessageBoxPresenter::RecordingMessageBoxPresenter() = default;

RecordingMessageBoxPresenter::~RecordingMessageBoxPresenter()
{
    // Boxes still open end with 0, as they would when their owner goes.
    for (auto& r : records)
        if (r->open && r->view != nullptr)
            r->view->dismiss (0);
}

std::unique_ptr<MessageBoxView> RecordingMessageBoxPresenter::createBox (const juce::String& title)
{
    auto record = std::make_shared<Record>();
    record->title = title;
    // Records are never removed, so indices stay stable and finished boxes can still be read.
    records.push_back (record);
    // The box gets its own copy of onShown; a handler set later affects only boxes created after
    // that.
    return std::make_unique<Box> (record, onShown);
}

const RecordingMessageBoxPresenter::Record* RecordingMessageBoxPresenter::getOpenBox() const
{
    for (auto& r : records)
        if (r->open)
            return r.get();

    return nullptr;
}

// Tries only the first open box; if that one lacks the text, the press fails. The match is
// case-sensitive, and the index leads to the result: with buttons "Yes" (1) and "No" (2), pressing
// "No" finds index 1 and dismisses with 2.
bool RecordingMessageBoxPresenter::press (const juce::String& buttonText)
{
    for (auto& r : records)
    {
        if (! r->open || r->view == nullptr)
            continue;

        const auto index = r->buttonTexts.indexOf (buttonText);
        if (index < 0)
            return false;

        r->view->dismiss (r->buttonResults[index]);
        return true;
    }

    return false;
}
