/*
 * Checks that a message box host keeps at most one box open, and that each way a box can end gives
 * the right result to the caller or the callback. The same host is driven first with a recording
 * presenter, whose boxes are pressed by code, then with real alert windows, and last through the
 * editor that owns a host. A box opened with a callback returns at once and reports later from the
 * message loop; a box opened without one blocks and returns its result. Pressed buttons give their
 * own number, dismissed boxes give 0, so many tests must pump messages before they look at a
 * result. A separate group lays out long failure texts and checks where their lines break.
 */
#include <gtest/gtest.h>

#include "NumKnob/MessageBoxHost.h"
#include "WidgetTest.h"

namespace
{
// Travels as the `void*` context of a box, so it must stay alive until the callback has run or can
// no longer come. The two vectors grow together: entry n of both belongs to the nth callback.
struct CallbackLog
{
    std::vector<int> results;
    std::vector<bool> openDuringCallback;
    // While this is null the callback records false and asks no host, which lets a log outlive the
    // host it was used with.
    MessageBoxHost* host = nullptr;

    static void callback (int result, void* context)
    {
        auto* log = static_cast<CallbackLog*> (context);
        log->results.push_back (result);
        log->openDuringCallback.push_back (log->host != nullptr && log->host->isOpen());
    }
};

/** A host with the recording stand-in; the presenter stays readable through `boxes`. */
struct RecordingHost
{
    RecordingHost()
    {
        // The raw pointer has to be taken before the move, since `p` is empty afterwards. From
        // then on the presenter belongs to the host, so `boxes` may be used only as long as `host`
        // exists.
        auto p = std::make_unique<RecordingMessageBoxPresenter>();
        boxes = p.get();
        host = std::make_unique<MessageBoxHost> (std::move (p));
    }

    ~RecordingHost()
    {
        // Boxes dismissed asynchronously are deleted by messages of their own, with their
        // windows: those run before the test ends, not after the framework has shut down.
        host = nullptr;
        EXPECT_TRUE (TestUtil::runPosted());
    }

    RecordingMessageBoxPresenter* boxes = nullptr;
    std::unique_ptr<MessageBoxHost> host;
};

// Opens a box with one button, "Cancel" with result 2, and a callback, so the call does not wait.
// The log's host is set before opening, so a callback can ask it from the start. Title and message
// differ from those of the other boxes, which lets tests tell by the text which box is open.
int openAsync (MessageBoxHost& host, CallbackLog& log, const juce::String& title = "Corvane")
{
    log.host = &host;
    return host.open (title, "  Searching for the connected device...  ", "Cancel", 2, {}, 0, {}, 0,
                      &CallbackLog::callback, &log);
}
} // namespace

// The result numbers given beside empty texts (0, 2, 3 and 5 here) must vanish with their buttons.
// Each `open` replaces the box before it, so `getOpenBox` has to be asked again after each call;
// the log is passed only to make the boxes asynchronous.
TEST (MessageBox, EmptyButtonTextsAddNoButton)
{
    RecordingHost h;
    CallbackLog log;
    h.host->open ("Corvane", "  one  ", "OK", 1, "", 0, "", 0, &CallbackLog::callback, &log);
    ASSERT_NE (h.boxes->getOpenBox(), nullptr);
    EXPECT_EQ (h.boxes->getOpenBox()->buttonTexts, juce::StringArray ({ "OK" }));
    EXPECT_EQ (h.boxes->getOpenBox()->message, "  one  ");
    EXPECT_EQ (h.boxes->getOpenBox()->title, "Corvane");

    h.host->open ("Corvane", "  none  ", {}, 1, {}, 2, {}, 3, &CallbackLog::callback, &log);
    EXPECT_EQ (h.boxes->getOpenBox()->buttonTexts.size(), 0);

    // The gap is in the middle here: the slots are Yes/1, empty/5, No/2, and the lists must close
    // up to {Yes, No} and {1, 2}. If 5 were kept, pressing "No" would report the wrong number.
    h.host->open ("Confirm File Load", "  three  ", "Yes", 1, "", 5, "No", 2, &CallbackLog::callback, &log);
    EXPECT_EQ (h.boxes->getOpenBox()->buttonTexts, juce::StringArray ({ "Yes", "No" }));
    EXPECT_EQ (h.boxes->getOpenBox()->buttonResults, juce::Array<int> ({ 1, 2 }));
}

TEST (MessageBox, AsynchronousBoxReturnsAtOnceAndCallsBackWithThePressedResult)
{
    RecordingHost h;
    CallbackLog log;
    // An asynchronous box has no result yet when the call returns, so 0 here says nothing about a
    // button. The result is to be read from the log.
    EXPECT_EQ (openAsync (*h.host, log), 0);
    EXPECT_TRUE (h.host->isOpen());
    EXPECT_TRUE (log.results.empty());

    // `press` returning true only tells that the button was found. The callback comes through the
    // message queue, so the test pumps until the log has an entry before it compares anything.
    ASSERT_TRUE (h.boxes->press ("Cancel"));
    ASSERT_TRUE (TestUtil::pumpUntil ([&] { return ! log.results.empty(); }));

    // The callback still sees the box recorded; right after it the host forgets it.
    EXPECT_EQ (log.results, std::vector<int> ({ 2 }));
    EXPECT_EQ (log.openDuringCallback, std::vector<bool> ({ true }));
    EXPECT_FALSE (h.host->isOpen());
}

TEST (MessageBox, ANewBoxClosesTheSearchingBoxWhoseCallbackLaterGetsZero)
{
    RecordingHost h;
    CallbackLog searching, second;
    openAsync (*h.host, searching);
    openAsync (*h.host, second, "Connection Failed");

    // The recorder keeps dismissed boxes in its list, oldest first. Index 0 is therefore the
    // closed searching box and index 1 the one that replaced it, while the host knows just the
    // newer one.
    EXPECT_EQ (h.boxes->getNumBoxes(), 2);
    EXPECT_FALSE (h.boxes->getBox (0).open);
    EXPECT_TRUE (h.boxes->getBox (1).open);
    EXPECT_EQ (h.host->getOpenBox()->getTitle(), "Connection Failed");

    // The dismissed box's callback runs when the newer box is already recorded. A host that
    // cleared its open box on any callback would lose the newer one here, which the two checks
    // after the wait would show.
    ASSERT_TRUE (TestUtil::pumpUntil ([&] { return ! searching.results.empty(); }));
    EXPECT_EQ (searching.results, std::vector<int> ({ 0 }));
    // The old box's late callback does not end the newer box.
    EXPECT_TRUE (h.host->isOpen());
    EXPECT_TRUE (second.results.empty());
}

// A null callback makes the box modal: `open` runs a message loop and comes back with the result
// itself.
TEST (MessageBox, ModalBoxReturnsThePressedResult)
{
    RecordingHost h;
    // The press is posted rather than made inside `onShown`, so it is handled by the modal loop
    // once the box is waiting. The hook has to be set before `open`, because nothing after that
    // call runs until the box has ended.
    h.boxes->onShown = [&] (const RecordingMessageBoxPresenter::Record& r)
    {
        EXPECT_TRUE (r.modal);
        juce::MessageManager::callAsync ([&] { h.boxes->press ("OK"); });
    };

    const auto result = h.host->open ("Connection Failed", "  no device  ", "OK", 1, {}, 0, {}, 0, nullptr, nullptr);
    EXPECT_EQ (result, 1);
    EXPECT_FALSE (h.host->isOpen());
}

TEST (MessageBox, ModalBoxClosedByANewerBoxReturnsZeroAndTheNewerStaysOpen)
{
    RecordingHost h;
    CallbackLog newer;
    bool openedNewer = false;
    // The newer box goes through the same presenter and may call this hook again. It is not modal,
    // so the first condition keeps it from posting a third box; `openedNewer` also records that
    // the posted message really ran.
    h.boxes->onShown = [&] (const RecordingMessageBoxPresenter::Record& r)
    {
        // Code running inside the modal loop opens another box.
        if (r.modal && ! openedNewer)
            juce::MessageManager::callAsync ([&] { openedNewer = true; openAsync (*h.host, newer); });
    };

    // The button would have given 1, so 0 can only mean that the box was dismissed. The blocking
    // call must end although nobody pressed anything, and it must not take the newer box down as
    // it returns.
    const auto result = h.host->open ("Corvane", "  first  ", "OK", 1, {}, 0, {}, 0, nullptr, nullptr);
    EXPECT_TRUE (openedNewer);
    EXPECT_EQ (result, 0);
    ASSERT_TRUE (h.host->isOpen());
    EXPECT_EQ (h.host->getOpenBox()->getMessage(), "  Searching for the connected device...  ");
}

TEST (MessageBox, CloseEndsTheBoxWithZeroAndSetMessageChangesTheOpenOne)
{
    RecordingHost h;
    CallbackLog log;
    openAsync (*h.host, log);

    // The text is changed in the box already open: no new box is made and the waiting callback is
    // not called.
    h.host->setMessage ("  Corvane Editor is too old!      \n  Please, upgrade to the latest editor.");
    EXPECT_EQ (h.boxes->getOpenBox()->message,
               "  Corvane Editor is too old!      \n  Please, upgrade to the latest editor.");
    EXPECT_TRUE (h.host->isOpen());

    // Closing and pressing differ in what the callback sees. After `close` the host forgets the
    // box at once and the callback follows later with 0, so the log holds false; after a press the
    // box is still recorded during the callback and the log holds true.
    h.host->close();
    EXPECT_FALSE (h.host->isOpen());
    ASSERT_TRUE (TestUtil::pumpUntil ([&] { return ! log.results.empty(); }));
    EXPECT_EQ (log.results, std::vector<int> ({ 0 }));
    EXPECT_EQ (log.openDuringCallback, std::vector<bool> ({ false }));

    // With nothing open both do nothing.
    h.host->setMessage ("x");
    h.host->close();
}

// The log is declared outside both blocks so that a callback arriving too late would still write
// into a living object and be counted, where the final checks find it.
TEST (MessageBox, NoCallbackReachesADestroyedOwner)
{
    CallbackLog log;
    {
        RecordingHost h;
        openAsync (*h.host, log);
        h.host->shutdown();
        EXPECT_FALSE (h.host->isOpen());
        // After shutdown nothing new opens.
        EXPECT_EQ (openAsync (*h.host, log), 0);
        // The 0 from the call above proves little, as a successful asynchronous open returns 0
        // too. This check is what shows that the host refused the box.
        EXPECT_FALSE (h.host->isOpen());
    }
    // Leftover messages are run before the log is inspected. Without this an empty log could just
    // mean that a pending callback had not had its turn.
    EXPECT_TRUE (TestUtil::runPosted());
    EXPECT_TRUE (log.results.empty());

    // A box dismissed by a newer one, whose callback is still pending when the owner goes.
    {
        RecordingHost h;
        openAsync (*h.host, log);
        openAsync (*h.host, log);
        // The host is destroyed at the end of this block, and the log must not keep a pointer to
        // it: a stray callback would then ask a deleted object instead of simply adding a result.
        log.host = nullptr;
    }
    EXPECT_TRUE (TestUtil::runPosted());
    EXPECT_TRUE (log.results.empty());
}

// The callback deletes the host that is in the middle of calling it, so the host may not touch its
// own members once the callback has returned.
TEST (MessageBox, ACallbackThatDestroysItsOwnerIsSafe)
{
    // Held by pointer so that the callback can destroy it. The reset also runs the destructor's
    // pumping of messages, all from inside the callback.
    auto h = std::make_unique<RecordingHost>();
    struct Context
    {
        std::unique_ptr<RecordingHost>* owner;
        int calls = 0;
    } context { &h };

    h->host->open ("Corvane", "  bye  ", "OK", 1, {}, 0, {}, 0,
                   [] (int, void* c)
                   {
                       auto* ctx = static_cast<Context*> (c);
                       // Counted before the reset. The context lives on the test's stack, not in
                       // the host, so both the counter and the pointer to the owner remain valid
                       // while the owner goes.
                       ++ctx->calls;
                       ctx->owner->reset();
                   },
                   &context);
    h->boxes->press ("OK");
    ASSERT_TRUE (TestUtil::pumpUntil ([&] { return context.calls == 1; }));
    EXPECT_EQ (h, nullptr);
}

//==============================================================================
// The real boxes, on the X server the tests run under.

namespace
{
// Looks only at direct children and compares the whole text, case included. The first match wins;
// null means that no such button exists, so callers that go on to use the result depend on the
// button being there.
juce::TextButton* buttonOf (juce::Component& window, const juce::String& text)
{
    for (auto* child : window.getChildren())
        if (auto* b = dynamic_cast<juce::TextButton*> (child))
            if (b->getButtonText() == text)
                return b;
    return nullptr;
}
} // namespace

// These expectations fix the look of a real window: colours, fonts, button size, and finally
// pixels of the painted image.
TEST (MessageBoxWindow, LooksAsEveryBoxOfTheEditor)
{
    MessageBoxHost host (std::make_unique<AlertWindowPresenter>());
    CallbackLog log;
    openAsync (host, log);

    auto* window = host.getOpenWindow();
    ASSERT_NE (window, nullptr);
    EXPECT_TRUE (window->isCurrentlyModal());
    // The background colour below has alpha 0xF8, which is 248 of 255. A window that lets
    // something through must not claim to be opaque, or what lies behind it would not be painted.
    EXPECT_FALSE (window->isOpaque());
    EXPECT_EQ (window->findColour (juce::AlertWindow::backgroundColourId), juce::Colour (0xF8FFFFFF));
    EXPECT_EQ (window->findColour (juce::AlertWindow::textColourId), juce::Colour (0xFF000000));
    EXPECT_EQ (window->findColour (juce::AlertWindow::outlineColourId), juce::Colour (0xFF000000));

    auto& lf = window->getAWLookAndFeel();
    // Compares addresses, not settings: the window must draw with the very object the fonts below
    // are read from, otherwise those checks would say nothing about the window.
    EXPECT_EQ (&window->getLookAndFeel(), &lf);
    EXPECT_EQ (lf.getAlertFont().getHeight(), 20.0f);
    EXPECT_EQ (lf.getAlertFont().getTypefaceName(), "Arial");
    EXPECT_EQ (lf.getAlertWindowButtonHeight(), 28);
    EXPECT_EQ (lf.getAlertWindowMessageFont().getHeight(), 20.0f);
    EXPECT_EQ (lf.getAlertWindowTitleFont().getHeight(), 22.0f);

    auto* cancel = buttonOf (*window, "Cancel");
    ASSERT_NE (cancel, nullptr);
    EXPECT_EQ (cancel->findColour (juce::TextButton::textColourOffId), juce::Colour (0xFF000000));
    EXPECT_EQ (cancel->findColour (juce::TextButton::buttonColourId), juce::Colour (0xFFE2E2E2));
    // With an alert font of 20 the button text is 20 * 0.8 = 16 high and the button 20 * 1.4 = 28.
    // The 40 passed in is a button height and does not enter the result.
    EXPECT_EQ (lf.getTextButtonFont (*cancel, 40).getHeight(), 16.0f);
    EXPECT_EQ (cancel->getHeight(), 28);

    // Outline at the window's own edge, over the plain background; no icon.
    const auto image = WidgetTest::render (*window);
    // Samples the first column halfway down, then the last column near the top. Black in both
    // shows that the outline lies on the outermost pixels with no margin or shadow around it.
    EXPECT_EQ (image.getPixelAt (0, image.getHeight() / 2), juce::Colours::black);
    EXPECT_EQ (image.getPixelAt (image.getWidth() - 1, 3), juce::Colours::black);
    // Three pixels in from the left and bottom edges is past the outline and clear of text and
    // buttons, so only the background is measured. Its alpha may be off by one from rounding.
    const auto inside = image.getPixelAt (3, image.getHeight() - 3);
    EXPECT_NEAR (inside.getAlpha(), 0xF8, 1);
    EXPECT_NEAR (inside.getRed(), 255, 3); // stored premultiplied

    // The log is declared after the host and is destroyed before it. The pending callback is
    // therefore let through here, while the log it writes into still exists.
    host.close();
    TestUtil::pumpUntil ([&] { return ! log.results.empty(); });
}

TEST (MessageBoxWindow, EscapeDoesNotCloseAndAPressedButtonCallsBack)
{
    MessageBoxHost host (std::make_unique<AlertWindowPresenter>());
    CallbackLog log;
    openAsync (host, log);
    // Becomes null by itself when the component is deleted, which is how the last check can watch
    // the deletion without touching a dead window.
    juce::Component::SafePointer<CustomAlertWindow> window (host.getOpenWindow());
    ASSERT_NE (window, nullptr);

    // Goes through the base class; the call is virtual, so the window's own key handling still
    // runs. Posted messages are then run, because a dismissal might show only after the loop has
    // turned.
    static_cast<juce::Component*> (window.getComponent())->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    EXPECT_TRUE (TestUtil::runPosted());
    EXPECT_TRUE (window->isCurrentlyModal());
    EXPECT_TRUE (log.results.empty());

    // `triggerClick` posts the click instead of carrying it out, so the result can be read only
    // after pumping.
    buttonOf (*window, "Cancel")->triggerClick();
    ASSERT_TRUE (TestUtil::pumpUntil ([&] { return ! log.results.empty(); }));
    EXPECT_EQ (log.results, std::vector<int> ({ 2 }));
    EXPECT_EQ (log.openDuringCallback, std::vector<bool> ({ true }));
    EXPECT_FALSE (host.isOpen());
    // The framework deletes the box after the callback.
    EXPECT_TRUE (TestUtil::pumpUntil ([&] { return window == nullptr; }));
}

TEST (MessageBoxWindow, ModalBoxRunsItsOwnLoopAndANewerBoxEndsItWithZero)
{
    MessageBoxHost host (std::make_unique<AlertWindowPresenter>());

    // Must be queued before `open`, which blocks. The modal loop then picks the message up when
    // the box is on screen, and the click ends the loop with 1.
    juce::MessageManager::callAsync ([&]
                                     {
                                         if (auto* w = host.getOpenWindow())
                                             if (auto* ok = buttonOf (*w, "OK"))
                                                 ok->triggerClick();
                                     });
    EXPECT_EQ (host.open ("Connection Failed", "  x  ", "OK", 1, {}, 0, {}, 0, nullptr, nullptr), 1);
    EXPECT_FALSE (host.isOpen());

    CallbackLog log;
    // This time the queued message opens a second box from inside the first one's loop. The
    // blocking call has to end with 0, and the second box, itself asynchronous, stays open and
    // modal.
    juce::MessageManager::callAsync ([&] { openAsync (host, log); });
    EXPECT_EQ (host.open ("Corvane", "  y  ", "OK", 1, {}, 0, {}, 0, nullptr, nullptr), 0);
    ASSERT_TRUE (host.isOpen());
    EXPECT_EQ (host.getOpenBox()->getTitle(), "Corvane");
    EXPECT_TRUE (host.getOpenWindow()->isCurrentlyModal());

    host.close();
    ASSERT_TRUE (TestUtil::pumpUntil ([&] { return ! log.results.empty(); }));
    EXPECT_EQ (log.results, std::vector<int> ({ 0 }));
}

// Repeats the size rules with a second font so that fixed numbers would be noticed: 10 * 0.8 = 8
// for the button text and 10 * 1.4 = 14 for the button height, against 16 and 28 with a font of
// 20. The 100 passed as button height again has no effect.
TEST (MessageBoxWindow, FontOfHeightTenGivesEightPointButtonsFourteenHigh)
{
    AWLookAndFeel lf;
    lf.setAlertFont (juce::Font (10.0f));
    juce::TextButton button ("OK");
    EXPECT_EQ (lf.getTextButtonFont (button, 100).getHeight(), 8.0f);
    EXPECT_EQ (lf.getAlertWindowButtonHeight(), 14);
    EXPECT_EQ (lf.getAlertWindowFont().getHeight(), 10.0f);
}

//==============================================================================
// The lines of a box as it lays them out.

#include "BoxLines.h"
#include "Const/ProgramFiles.h"

#include <cerrno>

namespace
{
using BoxLines::LaidOutBox;

/** The error the system has the longest words for. */
int errorWithTheLongestWords()
{
    // Starts from a valid error number so that there is something to compare with in the first
    // round.
    int longest = 1;

    // The words come from the system the tests run on, so the answer can differ between machines.
    // Numbers without a meaning give "Unknown error" and are passed over. Only strictly longer
    // words replace the best so far, so of equally long ones the lowest number stays.
    for (int error = 1; error < 256; ++error)
        if (const juce::String words (std::strerror (error));
            ! words.startsWith ("Unknown error") && words.length() > juce::String (std::strerror (longest)).length())
            longest = error;

    return longest;
}

/** The system's words as a failure box gives them: kept on one line. */
juce::String keptWhole (const juce::String& words)
{
    // A no-break space offers no place to wrap, so "Permission denied" can move to the next line
    // only as a whole. One character replaces one, so lengths and positions in the text do not
    // change.
    return words.replaceCharacter (' ', (juce::juce_wchar) 0x00A0);
}

using Step = ProgramFiles::SaveResult::Step;

// Builds the text with the program's own function, so the layout tests measure the wording a user
// would really get.
juce::String saveFailed (const juce::File& target, Step step, int error)
{
    return ProgramFiles::saveFailedText (target, ProgramFiles::SaveResult::failedAt (step, error));
}

/** A name of 115 characters without a space. */
const juce::String longWord = juce::String::repeatedString ("LiveSetsOfTheSummerTour", 5);
} // namespace

// Lays out each text in a box of its own and checks all its lines against the box. The paths are
// chosen for their shape: short, deep, with many spaces, with none, or long enough to push the box
// to its greatest width.
TEST (MessageBoxLayout, EveryLineOfAFailedSaveFitsTheBoxAndTheSystemsWordsStayOnOneLine)
{
    const auto failedAt = [] (Step step, int error) { return ProgramFiles::SaveResult::failedAt (step, error); };
    const auto longestError = errorWithTheLongestWords();
    const auto longest = keptWhole (std::strerror (longestError));
    const juce::File ro ("/home/someone/Music/ro.CVP"), shared ("/tmp/shared.CVP");
    const juce::File deep ("/home/someone/Music/Corvane sets/Live shows of the summer tour/Encore.CVP");
    // The name has 6 * 12 + 8 = 80 characters with many spaces, so it can wrap between words.
    const juce::File longName ("/home/someone/Music/" + juce::String::repeatedString ("A long name ", 6) + "end.CVSP");
    const juce::File inALongFolder ("/home/someone/Music/" + longWord + "/Encore.CVP");
    // Two long words and the extension make 234 characters without a space or separator. No
    // natural break exists inside the name, so the box has to cut it somewhere.
    const juce::File aLongWordForAName ("/home/someone/Music/" + longWord + longWord + ".CVP");
    // Twelve folders of 30 characters each, 360 in all, followed by a name of 95.
    const juce::File deeper ("/home/someone/Music/" + juce::String::repeatedString ("Live shows of the summer tour/", 12)
                             + juce::String::repeatedString ("The encore of the last night ", 3) + "kept.CVP");
    // Its lines as the framework breaks them at spaces come out a little wider than the box.
    const juce::File deepest ("/home/someone/Music/sets shows band shows/copies/tour shows/backup new summer the copies/"
                              "sets sets/band/Live before copies/night piano night after new/night new after kept the/"
                              "tour shows copies summer kept/band encore kept/tour new before sets/summer Live before "
                              "encore/shows backup stage new of/of piano the before/tour before summer/tour night/copies "
                              "songs/backup band/night Live of/new night kept stage/new night/band songs/piano/piano/new "
                              "backup/stage old shows/Encore.CVP");
    // The parenthesis is opened and never closed. A layout that keeps text in parentheses together
    // must not take everything after it as one piece that cannot be broken.
    const juce::File withAParenthesis ("/home/someone/Music/a (copy of the old settings/Encore.CVP");

    // The steps `readingBack`, `namesTaken`, `folderMissing` and `folderAtName` are given error 0,
    // as no system words belong to them. Three of the entries are written out by hand to put the
    // longest words or the replace question into the box without a failed save.
    const juce::String texts[] {
        ProgramFiles::saveFailedText (ro, failedAt (Step::fileNotWritable, EACCES)),
        ProgramFiles::saveFailedText (ro, failedAt (Step::writing, ENOSPC)),
        ProgramFiles::saveFailedText (ro, failedAt (Step::syncing, EDQUOT)),
        ProgramFiles::saveFailedText (ro, failedAt (Step::writing, EFBIG)),
        ProgramFiles::saveFailedText (ro, failedAt (Step::folderNotWritable, EROFS)),
        ProgramFiles::saveFailedText (deep, failedAt (Step::folderNotWritable, EACCES)),
        ProgramFiles::saveFailedText (deep, failedAt (Step::noTemporary, EPERM)),
        ProgramFiles::saveFailedText (shared, failedAt (Step::fileNotReplaceable, EPERM)),
        ProgramFiles::saveFailedText (deep, failedAt (Step::fileNotReplaceable, EPERM)),
        ProgramFiles::saveFailedText (ro, failedAt (Step::fileAppendOnly, EPERM)),
        ProgramFiles::saveFailedText (ro, failedAt (Step::fileImmutable, EPERM)),
        ProgramFiles::saveFailedText (deep, failedAt (Step::folderAppendOnly, EPERM)),
        ProgramFiles::saveFailedText (deep, failedAt (Step::folderImmutable, EPERM)),
        ProgramFiles::saveFailedText (longName, failedAt (Step::fileNotWritable, EACCES)),
        // Any other failure, as the writer's step puts it.
        ProgramFiles::saveFailedText (ro, failedAt (Step::replacing, EIO)),
        ProgramFiles::saveFailedText (shared, failedAt (Step::replacing, EPERM)),
        ProgramFiles::saveFailedText (ro, failedAt (Step::creating, ENAMETOOLONG)),
        ProgramFiles::saveFailedText (ro, failedAt (Step::readingBack, 0)),
        ProgramFiles::saveFailedText (ro, failedAt (Step::writing, EIO)),
        ProgramFiles::saveFailedText (ro, failedAt (Step::access, EPERM)),
        ProgramFiles::saveFailedText (ro, failedAt (Step::closing, EIO)),
        ProgramFiles::saveFailedText (deep, failedAt (Step::noTemporary, EMFILE)),
        ProgramFiles::saveFailedText (deep, failedAt (Step::namesTaken, 0)),
        ProgramFiles::saveFailedText (deep, failedAt (Step::access, longestError)),
        // The longest words the writer can be given, where a refusal names them and where it does not.
        "  The file could not be written.  \n  You may not write \"ro.CVP\" (" + longest + ").  ",
        "  The file could not be written.  \n  You may not write in the folder \"/home/someone/Music/Corvane sets\" ("
            + longest + ").  ",
        ProgramFiles::saveFailedText (ro, failedAt (Step::replacing, longestError)),
        "  \"" + longName.getFileName() + "\" already exists. Do you want to replace it?  ",
        // A name wider than the box: broken at a separator of its path, or where it must be.
        ProgramFiles::saveFailedText (inALongFolder, failedAt (Step::folderNotWritable, EACCES)),
        ProgramFiles::saveFailedText (inALongFolder, failedAt (Step::noTemporary, EPERM)),
        ProgramFiles::saveFailedText (inALongFolder, failedAt (Step::fileNotReplaceable, EPERM)),
        ProgramFiles::saveFailedText (inALongFolder, failedAt (Step::folderImmutable, EPERM)),
        ProgramFiles::saveFailedText (inALongFolder, failedAt (Step::folderMissing, 0)),
        ProgramFiles::saveFailedText (inALongFolder.getParentDirectory(), failedAt (Step::folderAtName, 0)),
        ProgramFiles::saveFailedText (aLongWordForAName, failedAt (Step::fileNotWritable, EACCES)),
        ProgramFiles::saveFailedText (aLongWordForAName, failedAt (Step::fileAppendOnly, EPERM)),
        ProgramFiles::saveFailedText (aLongWordForAName, failedAt (Step::folderAtName, 0)),
        "  \"" + aLongWordForAName.getFileName() + "\" already exists. Do you want to replace it?  ",
        // So much text that the box is as wide as it may be.
        ProgramFiles::saveFailedText (deeper, failedAt (Step::fileNotReplaceable, EPERM)),
        ProgramFiles::saveFailedText (deeper, failedAt (Step::folderNotWritable, longestError)),
        ProgramFiles::saveFailedText (deeper, failedAt (Step::folderMissing, 0)),
        ProgramFiles::saveFailedText (deepest, failedAt (Step::folderNotWritable, EACCES)),
        // A parenthesis the file system named.
        ProgramFiles::saveFailedText (withAParenthesis, failedAt (Step::folderNotWritable, EACCES)),
        ProgramFiles::saveFailedText (withAParenthesis, failedAt (Step::fileNotReplaceable, EPERM)),
    };

    for (const auto& text : texts)
    {
        const LaidOutBox box (text);
        BoxLines::expectEveryLineInside (*box.drawn);
    }
}

TEST (MessageBoxLayout, BreaksAWordWiderThanTheBoxAfterTheLastSeparatorOfItsPathThatFits)
{
    const juce::File inALongFolder ("/home/someone/Music/" + longWord + "/Encore.CVP");
    const LaidOutBox box (saveFailed (inALongFolder, Step::folderNotWritable, EACCES));
    const auto& lines = box.drawn->lines;

    // The folder's own name starts a line, after the path that holds it.
    int broken = -1;

    // Searches for the line that ends with the path up to its last separator, opening quote
    // included. Trailing spaces are trimmed first, since a wrapped line may keep them. The index
    // stays -1 if no line ends there.
    for (int i = 0; i < lines.size(); ++i)
        if (lines[i].trimEnd().endsWith ("\"/home/someone/Music/"))
            broken = i;

    ASSERT_GE (broken, 0) << box.drawn->report();
    // Makes sure that a following line exists before it is read below.
    ASSERT_LT (broken + 1, lines.size()) << box.drawn->report();
    // Only the first 20 of the 115 characters are compared, because the word may itself be cut
    // further on when the box is narrower than it.
    EXPECT_TRUE (lines[broken + 1].startsWith (longWord.substring (0, 20))) << box.drawn->report();
    BoxLines::expectEveryLineInside (*box.drawn);
}

TEST (MessageBoxLayout, BreaksANameWithAParenthesisAsAnyOtherName)
{
    // The same names with the parenthesis turned round, which keeps nothing together.
    struct Case
    {
        const char* path;
        Step step;
        int error;
    };
    // The first five paths open a parenthesis without closing it; the last holds a complete pair,
    // the form most likely to be kept together by mistake.
    const Case cases[] {
        { "/home/someone/Music/a (copy of the old settings/Encore.CVP", Step::folderNotWritable, EACCES },
        { "/home/someone/Music/a (copy of the old settings/Encore.CVP", Step::fileNotReplaceable, EPERM },
        { "/home/someone/Music/a (copy of the old settings/Encore.CVP", Step::folderMissing, 0 },
        { "/home/someone/Music/Sets/a (copy of the old settings.CVP", Step::fileNotWritable, EACCES },
        { "/home/someone/Music/Sets/a (copy of the old settings.CVP", Step::folderAtName, 0 },
        { "/home/someone/Music/Live (the summer tour of the year before) kept/Encore.CVP", Step::folderImmutable, EPERM },
    };

    for (const auto& c : cases)
    {
        const juce::String path (c.path);
        const LaidOutBox named (saveFailed (juce::File (path), c.step, c.error));
        // Each "(" becomes ")" and the other way round, in the path only: parentheses belonging to
        // the message stay as they are. The text keeps its length, so a difference in line breaks
        // can only come from how the parentheses are treated.
        const LaidOutBox turned (saveFailed (juce::File (path.replaceCharacters ("()", ")(")), c.step, c.error));

        EXPECT_TRUE (BoxLines::sameLineBreaks (*named.drawn, *turned.drawn));
        BoxLines::expectEveryLineInside (*named.drawn);
    }
}

TEST (MessageBoxLayout, StartsEveryLineAfterALineBreakAtItsLeftEdgeSoThatANameThatFitsOnALineIsNotBroken)
{
    // How wide a line of a box may be on this screen: a name far wider than any
    // screen is broken into lines that wide, give or take a character.
    const LaidOutBox broken (saveFailed (juce::File ("/home/someone/Music/" + juce::String::repeatedString (longWord, 8) + ".CVP"),
                                         Step::folderAtName, 0));
    // The widest line found is taken as the usable width, as that cannot be known beforehand: it
    // depends on the screen. The name has 8 * 115 = 920 characters before its extension, enough to
    // fill several lines.
    float room = 0;
    for (const auto& line : broken.drawn->noting.lines)
        room = juce::jmax (room, line.width);

    // The longest name that fits, with the spaces before it, on a line of its own, a few pixels to spare.
    const auto font = AlertWindowPresenter::alertFont();
    juce::String stem;
    // The test is made with one more "x" than the stem holds, so on leaving the loop the stem fits
    // and the next letter would not. Measuring includes the two leading spaces, the quotes and the
    // extension, and leaves 4 pixels spare.
    while (font.getStringWidthFloat ("  \"" + stem + "x.CVP\"") <= room - 4)
        stem << "x";

    const juce::File named ("/home/someone/Music/" + stem + ".CVP");
    const auto quoted = named.getFileName().quoted();
    ASSERT_GT (font.getStringWidthFloat ("written.  ") + font.getStringWidthFloat (quoted), room)
        << "the name would fit after the first line's last word too: the box cannot show where its second line starts";

    // The causes that begin with the file's name, on the line after the first.
    for (const auto& [step, error] : { std::pair { Step::folderAtName, 0 }, std::pair { Step::fileAppendOnly, EPERM },
                                       std::pair { Step::fileImmutable, EPERM } })
    {
        const auto text = saveFailed (named, step, error);
        const LaidOutBox box (text);
        BoxLines::expectEveryLineInside (*box.drawn);

        // Holds one place for each character of the text, in the same order; the size check below
        // guards this. A position found in the text can therefore be used directly as an index
        // here.
        const auto places = box.drawn->placesOfTheMessage();
        const auto first = text.indexOf (quoted);
        ASSERT_GT (first, 0) << text;
        ASSERT_EQ ((int) places.size(), text.length()) << box.drawn->report();
        // If the opening and closing quote lie on the same line, nothing between them was broken.
        // Were the second line to start further right than its left edge, the name would no longer
        // fit and the two would differ.
        EXPECT_EQ (box.drawn->lineOf (places[(size_t) first]), box.drawn->lineOf (places[(size_t) (first + quoted.length() - 1)]))
            << box.drawn->report();
    }
}

//==============================================================================
// The editor's operation.

#include "EditorTestSupport.h"

// Never defined, as it is only a template argument: it picks the specialization below and keeps it
// apart from probes with other tags.
struct MessageBoxTestTag;

template <>
struct EditorProbe<MessageBoxTestTag>
{
    // Keeps a reference, so the probe may not be used after its editor is gone.
    explicit EditorProbe (MainComponent& e) : ed (e) {}

    // Takes no context, unlike the host's own `open`: the editor supplies itself, which the tests
    // verify through the callback.
    int open (const juce::String& title, const juce::String& message, const juce::String& b1, int r1,
              const juce::String& b2, int r2, const juce::String& b3, int r3, void (*callback) (int, void*))
    {
        return ed.openMessageBox (title, message, b1, r1, b2, r2, b3, r3, callback);
    }

    CustomAlertWindow* messageBox() { return ed.messageBox; }
    MessageBoxHost& host() { return ed.messageBoxHost; }

    MainComponent& ed;
};

namespace
{
using MessageBoxProbe = EditorProbe<MessageBoxTestTag>;

// All state is static because the callback's context is the editor, leaving no way to hand in a
// log. Tests share it and must call `reset` before they start.
struct EditorCallbackLog
{
    static inline std::vector<int> results;
    static inline std::vector<bool> boxRecorded;
    static inline MainComponent* expectedContext = nullptr;
    static inline bool contextMatched = true;
    // A plain function pointer, so a lambda given to it cannot capture anything; whatever it needs
    // must be reachable statically.
    static inline CustomAlertWindow* (*readBox) () = nullptr;

    static void callback (int result, void* context)
    {
        results.push_back (result);
        // Once false this stays false until `reset`, so a later correct call cannot hide an
        // earlier wrong one.
        contextMatched = contextMatched && context == expectedContext;
        boxRecorded.push_back (readBox != nullptr && readBox() != nullptr);
    }

    // Leaves `expectedContext` alone; each test sets it after creating its editor.
    static void reset()
    {
        results.clear();
        boxRecorded.clear();
        contextMatched = true;
        readBox = nullptr;
    }
};

using RecordingPresenterForEditors = EditorTest::RecordedBoxes;
} // namespace

TEST (EditorMessageBox, MessageBoxPointerFollowsTheOpenBoxAndTheCallbackGetsTheEditor)
{
    // Declared before the harness, so it is in place when the editor is created and is destroyed
    // after it.
    RecordingPresenterForEditors presenter;
    EditorTest::EditorHarness h;
    h.create();
    ASSERT_NE (presenter.boxes, nullptr);
    MessageBoxProbe probe (*h.editor);
    EXPECT_EQ (probe.messageBox(), nullptr);

    EditorCallbackLog::reset();
    EditorCallbackLog::expectedContext = h.editor.get();
    // Lets the lambda without captures reach the probe. The probe lives on this test's stack, so
    // the pointer is cleared again at the end.
    static MessageBoxProbe* current = nullptr;
    current = &probe;
    EditorCallbackLog::readBox = [] { return current->messageBox(); };

    EXPECT_EQ (probe.open ("Corvane", "  Searching for the connected device...  ", "Cancel", 2, {}, 0, {}, 0,
                           &EditorCallbackLog::callback),
               0);
    ASSERT_NE (probe.messageBox(), nullptr);
    // The editor's pointer and the host must name the same window, not merely both be set.
    EXPECT_EQ (probe.messageBox(), probe.host().getOpenWindow());

    presenter.boxes->press ("Cancel");
    ASSERT_TRUE (TestUtil::pumpUntil ([] { return ! EditorCallbackLog::results.empty(); }));
    EXPECT_EQ (EditorCallbackLog::results, std::vector<int> ({ 2 }));
    EXPECT_EQ (EditorCallbackLog::boxRecorded, std::vector<bool> ({ true })); // still recorded in the callback
    EXPECT_TRUE (EditorCallbackLog::contextMatched);
    EXPECT_EQ (probe.messageBox(), nullptr);

    // A modal box: messageBox holds it while it waits, and is empty afterwards.
    CustomAlertWindow* seen = nullptr;
    presenter.boxes->onShown = [&] (const RecordingMessageBoxPresenter::Record&)
    {
        juce::MessageManager::callAsync ([&]
                                         {
                                             // Read before the press, since the pointer is empty
                                             // once the box has ended. Afterwards `seen` is only
                                             // compared with null, as the window may be deleted by
                                             // then.
                                             seen = probe.messageBox();
                                             presenter.boxes->press ("OK");
                                         });
    };
    EXPECT_EQ (probe.open ("Connection Failed", "  x  ", "OK", 1, {}, 0, {}, 0, nullptr), 1);
    EXPECT_NE (seen, nullptr);
    EXPECT_EQ (probe.messageBox(), nullptr);
    current = nullptr;
}

// Two callbacks are outstanding when the editor goes: the 0 of the dismissed first box and that of
// the second, still open. Neither may arrive, because their context would be the destroyed editor.
TEST (EditorMessageBox, ClosingTheEditorWithABoxOpenCallsNothingBack)
{
    RecordingPresenterForEditors presenter;
    EditorCallbackLog::reset();
    {
        EditorTest::EditorHarness h;
        h.create();
        MessageBoxProbe probe (*h.editor);
        EditorCallbackLog::expectedContext = h.editor.get();
        probe.open ("Corvane", "  first  ", "Cancel", 2, {}, 0, {}, 0, &EditorCallbackLog::callback);
        probe.open ("Corvane", "  second  ", "Cancel", 2, {}, 0, {}, 0, &EditorCallbackLog::callback);
        h.destroy();
    }
    EXPECT_TRUE (TestUtil::runPosted());
    EXPECT_TRUE (EditorCallbackLog::results.empty());
}

TEST (EditorMessageBox, RealBoxUnderTheEditor)
{
    // No recording presenter is set up here, so the editor shows real windows.
    EditorTest::EditorHarness h;
    h.create();
    MessageBoxProbe probe (*h.editor);
    EditorCallbackLog::reset();
    EditorCallbackLog::expectedContext = h.editor.get();

    probe.open ("Corvane", "  Searching for the connected device...  ", "Cancel", 2, {}, 0, {}, 0,
                &EditorCallbackLog::callback);
    juce::Component::SafePointer<CustomAlertWindow> window (probe.messageBox());
    ASSERT_NE (window, nullptr);
    EXPECT_TRUE (window->isCurrentlyModal());

    // The next box dismisses it with 0, and the framework deletes it.
    juce::MessageManager::callAsync ([&]
                                     {
                                         // Runs inside the second box's modal loop, when the
                                         // pointer already names that box. Clicking every text
                                         // button is enough, as its only button is "OK".
                                         if (auto* w = probe.messageBox())
                                             for (auto* child : w->getChildren())
                                                 if (auto* b = dynamic_cast<juce::TextButton*> (child))
                                                     b->triggerClick();
                                     });
    EXPECT_EQ (probe.open ("Connection Failed", "  x  ", "OK", 1, {}, 0, {}, 0, nullptr), 1);
    // The first box's callback runs before the framework deletes its window, so waiting for the
    // deletion also covers the callback. The second box had none, which leaves exactly one 0 in
    // the log.
    EXPECT_TRUE (TestUtil::pumpUntil ([&] { return window == nullptr; }));
    EXPECT_EQ (EditorCallbackLog::results, std::vector<int> ({ 0 }));
    EXPECT_EQ (probe.messageBox(), nullptr);
}
