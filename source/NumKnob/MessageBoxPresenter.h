#pragma once

#include "CustomAlertWindow.h"

#include <functional>
#include <memory>
#include <vector>

/** One message box while it is open: what MessageBoxHost needs of it. */
class MessageBoxView
{
public:
    virtual ~MessageBoxView() = default;

    virtual juce::String getTitle() const = 0;
    virtual juce::String getMessage() const = 0;
    virtual void setMessage (const juce::String& message) = 0;
    virtual void addButton (const juce::String& text, int result) = 0;
    virtual int getNumButtons() const = 0;
    virtual juce::String getButtonText (int index) const = 0;

    /** Ends the box with this result: its modal loop returns it, or its callback gets it later. */
    virtual void dismiss (int result) = 0;

    /** Runs a nested message loop until the box is dismissed; returns the result. */
    virtual int runModal() = 0;

    /** Shows the box without waiting. When it is dismissed, onDismissed runs once with the
        result and then the box deletes itself. */
    virtual void showAsync (std::function<void (int)> onDismissed) = 0;

    /** The real window behind the box, if there is one. */
    virtual CustomAlertWindow* getWindow() noexcept { return nullptr; }
};

/** Makes message boxes; the editor uses alert windows, tests a recording stand-in. */
class MessageBoxPresenter
{
public:
    virtual ~MessageBoxPresenter() = default;

    /** A new box with this title, styled as every box of the editor. */
    virtual std::unique_ptr<MessageBoxView> createBox (const juce::String& title) = 0;
};

/** The real boxes: CustomAlertWindows with the editor's font and colours. */
class AlertWindowPresenter : public MessageBoxPresenter
{
public:
    std::unique_ptr<MessageBoxView> createBox (const juce::String& title) override;

    static constexpr juce::uint32 backgroundColour = 0xF8FFFFFF;
    static constexpr juce::uint32 textColour = 0xFF000000;
    static constexpr juce::uint32 outlineColour = 0xFF000000;
    static constexpr juce::uint32 buttonTextColour = 0xFF000000;
    static constexpr juce::uint32 buttonColour = 0xFFE2E2E2;
    static juce::Font alertFont();

    /** Gives a new window the font, colours and escape behaviour of every box. */
    static void styleWindow (CustomAlertWindow& window);
};

/** A stand-in for tests: records every box and lets a test read and press them. Each box
    also holds a styled CustomAlertWindow that is never shown or made modal, so that code
    reading the open window finds one; nothing waits for the user. */
class RecordingMessageBoxPresenter : public MessageBoxPresenter
{
public:
    struct Record
    {
        juce::String title;
        juce::String message;
        juce::StringArray buttonTexts;
        juce::Array<int> buttonResults;
        bool modal = false;
        bool open = false;      // shown and not yet dismissed
        int result = -1;        // the result it was dismissed with
        MessageBoxView* view = nullptr; // valid while open
    };

    RecordingMessageBoxPresenter();
    ~RecordingMessageBoxPresenter() override;

    std::unique_ptr<MessageBoxView> createBox (const juce::String& title) override;

    int getNumBoxes() const noexcept { return (int) records.size(); }
    const Record& getBox (int index) const { return *records[(size_t) index]; }
    /** The box still open, or null. */
    const Record* getOpenBox() const;
    /** Presses the button with that text on the open box; false when there is none. */
    bool press (const juce::String& buttonText);

    /** Called (once) when a box starts waiting, modal or not. */
    std::function<void (const Record&)> onShown;

private:
    class Box;
    std::vector<std::shared_ptr<Record>> records;
};
