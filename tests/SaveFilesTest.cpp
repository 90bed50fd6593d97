/*
 * Drives the editor's three kinds of save through their real buttons and checks what reaches the
 * disk and which boxes the user sees. The fixture builds an editor on a simulated instrument, with
 * dialogs that return queued answers and boxes that are recorded and answered by posted messages.
 * A test plants files, links, permissions or limits, queues the dialog's answer, sets the answer
 * to boxes if "OK" will not do, and then clicks. Afterwards it compares the target, the boxes and
 * the folder's names with what it expects. The last test instead drives the framework's own save
 * dialog.
 */
#include "BoxLines.h"
#include "Const/ProgramFiles.h"
#include "EditorTestSupport.h"
#include "MainComponent/FileDialogSeam.h"
#include "NumKnob/MessageBoxHost.h"
#include "OtherUsers.h"
#include "PlantedFiles.h"
#include "SmallFileSystem.h"
#include "WithoutCapability.h"

#include <csignal>
#include <cstdlib>
#include <cstring>

#include <sys/resource.h>

using ProgramFiles::Bytes;
using namespace PlantedFiles;

// Declared but never defined: it serves as a template argument that gives these tests an
// EditorProbe specialisation of their own.
struct SaveFilesTag;

// Opens members of the editor to the tests. The accessors return references into the editor, so a
// write through them changes the editor's own state, and the probe must not be used after the
// editor is gone.
template <>
struct EditorProbe<SaveFilesTag>
{
    explicit EditorProbe (MainComponent& e) : ed (e) {}
    MainComponent& ed;

// The argument names both the accessor and the member behind it: CORVANE_PROBE (programButton)
// becomes auto& programButton() { return ed.programButton; }. A member renamed in the editor
// therefore has to be renamed here and at its uses.
#define CORVANE_PROBE(name) auto& name() { return ed.name; }
    CORVANE_PROBE (programButton) CORVANE_PROBE (progTabButtons) CORVANE_PROBE (progSaveButton)
    CORVANE_PROBE (synthPresetSaveButton) CORVANE_PROBE (seqSaveButton) CORVANE_PROBE (programParams)
    CORVANE_PROBE (sequenceParams) CORVANE_PROBE (currentDirectory)
#undef CORVANE_PROBE
};

namespace
{
using SaveProbe = EditorProbe<SaveFilesTag>;

// Chooses the kind of save. The fixture turns it into the button to click, the extension and the
// expected bytes.
enum class Save { program, preset, sequence };

/** The editor on the simulated instrument, on the Program page's SYNTH-8 panel,
    with scripted dialogs and recorded boxes, saving into a folder of its own. */
struct SaveFiles : ::testing::Test, EditorTest::RecordedBoxes
{
    SaveFiles()
    {
        // The member initialiser of folder merely picks an unused name, so the directory has to be
        // made here before a save can go into it.
        folder.createDirectory();
        editor = std::make_unique<MainComponent> (instrument, dialogs);
        probe = std::make_unique<SaveProbe> (*editor);
        // Delivers what the editor posted while it was being built, before the clicks that lead to
        // the panel with the save buttons.
        EXPECT_TRUE (TestUtil::runPosted());
        EditorTest::click (probe->programButton());
        EditorTest::click (probe->progTabButtons()[PROG_PANEL_SYNTH]);
        probe->currentDirectory() = folder;

        // Something of each to recognise in the files.
        setProgramName (probe->programParams(), "Planted");
        // Preset bytes climb from 20 while sequence bytes fall from 127, so the two kinds of file
        // carry patterns that cannot be mistaken for each other. The casts wrap modulo 256, so a
        // long block still gets defined values.
        for (int i = 0; i < PROG_S8_PRESET_SIZE; ++i)
            probe->programParams().bytes()[PROG_S8_PRESET_BYTE + i] = (juce::uint8) (i + 20);
        for (int i = 0; i < SEQUENCE_PARAMS_SIZE; ++i)
            probe->sequenceParams().bytes()[i] = (juce::uint8) (127 - i);

        // A failed save's box is answered so that the test goes on to its checks.
        answerBoxesWith ("OK");
    }

    /** Every box is answered with the button of that text; a box without one
        fails the test and is closed, so that the save goes on and the test ends. */
    void answerBoxesWith (const juce::String& answer)
    {
        // Replaces the handler set before. The constructor installs "OK", and a test that expects
        // a question calls this again with "Replace" or "Cancel" before it clicks.
        boxes->onShown = [this, answer] (const RecordingMessageBoxPresenter::Record& shown)
        {
            // The message is copied because the lambda below runs later, when the record passed by
            // reference may be gone.
            const auto message = shown.message;

            // The button is pressed from a posted message and not from inside the handler, so the
            // code that is showing the box can finish before the box is answered.
            juce::MessageManager::callAsync ([this, answer, message]
            {
                if (boxes->press (answer))
                    return;

                ADD_FAILURE() << "a box without a \"" << answer << "\" button:" << message;

                // The box may have closed in the meantime or have no view, so both are checked
                // before it is dismissed.
                if (const auto* open = boxes->getOpenBox(); open != nullptr && open->view != nullptr)
                    open->view->dismiss (0);
            });
        };
    }

    std::vector<RecordingMessageBoxPresenter::Record> shownBoxes() const
    {
        // Copies the records in the order the boxes appeared, so a test can check the number first
        // and then index into the result.
        std::vector<RecordingMessageBoxPresenter::Record> shown;
        for (int i = 0; i < boxes->getNumBoxes(); ++i)
            shown.push_back (boxes->getBox (i));
        return shown;
    }

    ~SaveFiles() override
    {
        // The probe refers to the editor, and the editor was given references to the instrument
        // and the dialogs, so they go in this order while those members still live. The folder is
        // removed once no editor is left that could save into it.
        probe = nullptr;
        editor = nullptr;
        folder.deleteRecursively();
    }

    juce::Button& button (Save save)
    {
        // Sequence leaves the switch and is answered after it, which gives every path a return
        // value. The two functions below are built the same way, so a new kind of save needs a
        // case in all three or it is taken for a sequence.
        switch (save)
        {
            case Save::program: return probe->progSaveButton();
            case Save::preset:  return probe->synthPresetSaveButton();
            case Save::sequence: break;
        }

        return probe->seqSaveButton();
    }

    static const char* extension (Save save)
    {
        switch (save)
        {
            case Save::program: return ProgramFiles::programExtension;
            case Save::preset:  return ProgramFiles::presetExtension;
            case Save::sequence: break;
        }

        return ProgramFiles::sequenceExtension;
    }

    Bytes image (Save save)
    {
        // Builds the expected bytes from the editor's parameters at the moment of the call, not
        // from a copy taken before the click. The comparison therefore holds as long as nothing
        // changes the parameters between the save and the check.
        switch (save)
        {
            case Save::program: return ProgramFiles::programImage (probe->programParams());
            case Save::preset:  return ProgramFiles::presetImage (probe->programParams());
            case Save::sequence: break;
        }

        return ProgramFiles::sequenceImage (probe->sequenceParams());
    }

    // Members are built in this order and destroyed in reverse. The temporary home comes first, so
    // it is in place before the instrument and the editor are made and outlasts both.
    EditorTest::ScopedTempHome home;
    SimulatedInstrument instrument;
    EditorTest::ScriptedDialogs dialogs;
    std::unique_ptr<MainComponent> editor;
    std::unique_ptr<SaveProbe> probe;
    juce::File folder { juce::File::createTempFile ("corvane-save-files") };
};

// One row of a test table. The label becomes part of the test's name, where GoogleTest accepts
// letters, digits and underscores and wants no duplicates.
struct SaveCase
{
    const char* label;
    Save save;
    const char* fileName;
};

// GoogleTest finds this by argument-dependent lookup and prints the label. Without it a failing
// case would be shown as the raw bytes of the struct.
void PrintTo (const SaveCase& c, std::ostream* os) { *os << c.label; }

class SavesBesideTakenNames : public SaveFiles, public ::testing::WithParamInterface<SaveCase> {};
} // namespace

TEST_P (SavesBesideTakenNames, WriteTheirImageIntoARegularFileAndTouchNeitherPlantedThing)
{
    const auto& c = GetParam();
    const auto target = folder.getChildFile (c.fileName);
    // Two names that a save may want for its temporary file are taken beforehand, one by a link
    // that leads nowhere and one by a regular file. Writing through the link or over the file
    // would show in the isAsPlanted checks.
    const std::vector<Planted> planted { plant (Kind::danglingLink, earlierTemporaryName (folder, 0), 0),
                                         plant (Kind::file, temporaryName (folder, 0), 1) };
    dialogs.answers.push_back (target);

    EditorTest::click (button (c.save));

    // The target does not exist yet, so the dialog is asked once and no question about replacing
    // follows.
    ASSERT_EQ (dialogs.requests.size(), 1u);
    EXPECT_EQ (boxes->getNumBoxes(), 0);
    EXPECT_TRUE (isRegularFileHolding (target, image (c.save)));
    for (const auto& p : planted)
        EXPECT_TRUE (isAsPlanted (p));
    // Compares the whole list of names, so a temporary file left behind by the save fails here
    // even though the target itself is right.
    EXPECT_EQ (namesIn (folder), namesAfterSave (target, planted));
    EXPECT_FALSE (button (c.save).getToggleState());
}

INSTANTIATE_TEST_SUITE_P (Table, SavesBesideTakenNames,
                          ::testing::Values (SaveCase { "TheProgramFile", Save::program, "Planted.CVP" },
                                             SaveCase { "TheSynthPresetFile", Save::preset, "bass.CVSP" },
                                             SaveCase { "TheSequenceFile", Save::sequence, "sequence.seq" }),
                          [] (const auto& info) { return std::string (info.param.label); });

class SavesBesideLeftovers : public SaveFiles, public ::testing::WithParamInterface<SaveCase> {};

TEST_P (SavesBesideLeftovers, OfEditorsStoppedWhileSavingSucceedAndTouchNoneOfThem)
{
    const auto& c = GetParam();
    const auto target = folder.getChildFile (c.fileName);
    // With 120 leftovers in the folder, a save that gave up after a few taken names would fail.
    // Each leftover must also survive, since the save cannot know whether its editor is still
    // running.
    const auto planted = plantLeftovers (folder, 120);
    dialogs.answers.push_back (target);

    EditorTest::click (button (c.save));

    EXPECT_EQ (boxes->getNumBoxes(), 0);
    EXPECT_TRUE (isRegularFileHolding (target, image (c.save)));
    for (const auto& p : planted)
        EXPECT_TRUE (isAsPlanted (p));
    EXPECT_EQ (namesIn (folder), namesAfterSave (target, planted));
}

INSTANTIATE_TEST_SUITE_P (Table, SavesBesideLeftovers,
                          ::testing::Values (SaveCase { "TheProgramFile", Save::program, "Planted.CVP" },
                                             SaveCase { "TheSynthPresetFile", Save::preset, "bass.CVSP" },
                                             SaveCase { "TheSequenceFile", Save::sequence, "sequence.seq" }),
                          [] (const auto& info) { return std::string (info.param.label); });

namespace
{
struct OverCase
{
    const char* label;
    Save save;
    const char* fileName;
    int bits; // of the file saved over
};

void PrintTo (const OverCase& c, std::ostream* os) { *os << c.label; }

class SavesOverAFile : public SaveFiles, public ::testing::WithParamInterface<OverCase> {};
} // namespace

TEST_P (SavesOverAFile, KeepItsPermissionBits)
{
    const auto& c = GetParam();
    const auto target = folder.getChildFile (c.fileName);
    ASSERT_TRUE (target.replaceWithText ("older"));
    // Set after the text is written, so the bits compared at the end are those the file had just
    // before the save.
    setPermissions (target, c.bits);
    dialogs.answers.push_back (target);

    answerBoxesWith ("Replace");

    {
        // A new file asked for with 0666 under this mask gets 0644, which matches none of the
        // table's bits, so a save that ignores the old file fails in every row. Asking for 0664 at
        // creation is not enough either, because the mask turns that into 0644 too. The block
        // restores the mask before the checks.
        ScopedUmask mask (022);
        EditorTest::click (button (c.save));
    }

    EXPECT_EQ (boxes->getNumBoxes(), 1); // the question
    EXPECT_TRUE (isRegularFileHolding (target, image (c.save)));
    EXPECT_EQ (permissionsOf (target), c.bits) << std::oct << "0" << permissionsOf (target);
}

INSTANTIATE_TEST_SUITE_P (Table, SavesOverAFile,
                          ::testing::Values (OverCase { "APrivateProgramFile", Save::program, "Planted.CVP", 0600 },
                                             OverCase { "AGroupSharedProgramFile", Save::program, "Planted.CVP", 0664 },
                                             OverCase { "APrivateSynthPresetFile", Save::preset, "bass.CVSP", 0600 },
                                             OverCase { "AGroupReadableSynthPresetFile", Save::preset, "bass.CVSP", 0640 },
                                             OverCase { "APrivateSequenceFile", Save::sequence, "sequence.seq", 0600 },
                                             OverCase { "AGroupSharedSequenceFile", Save::sequence, "sequence.seq", 0664 }),
                          [] (const auto& info) { return std::string (info.param.label); });

namespace
{
/** A name typed into the save dialog, with or without the extension, and
    the file the save writes that is already there. */
struct TypedCase
{
    const char* label;
    Save save;
    const char* typed;    // what the dialog returns
    const char* existing; // the file the save writes
};

void PrintTo (const TypedCase& c, std::ostream* os) { *os << c.label; }

juce::String replaceQuestion (const juce::String& fileName)
{
    // The blanks around the text belong to the message, since the tests compare the whole string
    // exactly.
    return "  \"" + fileName + "\" already exists. Do you want to replace it?  ";
}

/** The box of a save that failed for this cause. */
juce::String failureBox (const juce::String& cause)
{
    // The cause has to bring its own full stop. A cause with the system's words gets it from
    // inTheSystemsWords, and the others end with one themselves.
    return "  The file could not be written.  \n  " + cause + "  ";
}

/** The system's words for the error as a failed save's box gives them, at
    the end of the cause: in parentheses, with no-break spaces. */
juce::String inTheSystemsWords (int error)
{
    // The text is fetched at run time because its wording depends on the platform and locale. For
    // "Permission denied" the result is a blank, then the two words in parentheses joined by a
    // no-break space, then a full stop, ready to be appended to a cause.
    return " (" + juce::String (std::strerror (error)).replaceCharacter (' ', (juce::juce_wchar) 0x00A0) + ").";
}

class SavesOverATakenName : public SaveFiles, public ::testing::WithParamInterface<TypedCase>
{
protected:
    /** Saves under the typed name over the older file, answering a box with
        the button of that text; the boxes shown. */
    std::vector<RecordingMessageBoxPresenter::Record> saveAnswering (const juce::String& answer)
    {
        const auto& c = GetParam();
        EXPECT_TRUE (folder.getChildFile (c.existing).replaceWithText ("older"));
        // The dialog returns the name as typed, for example "Planted", while "Planted.CVP" is the
        // file at stake. The dialog could not have asked about that one, so the question has to
        // come from the editor.
        dialogs.answers.push_back (folder.getChildFile (c.typed));

        answerBoxesWith (answer);
        EditorTest::click (button (c.save));
        return shownBoxes();
    }
};
} // namespace

TEST_P (SavesOverATakenName, AskOneQuestionNamingTheFileAndCancelLeavesIt)
{
    const auto& c = GetParam();
    const auto shown = saveAnswering ("Cancel");

    ASSERT_EQ (shown.size(), 1u);
    EXPECT_EQ (shown[0].title, "Corvane");
    EXPECT_EQ (shown[0].message, replaceQuestion (c.existing));
    EXPECT_EQ (shown[0].buttonTexts, juce::StringArray ({ "Replace", "Cancel" }));
    EXPECT_EQ (folder.getChildFile (c.existing).loadFileAsString(), "older");
    // One name in the list means that neither a file under the bare typed name nor a temporary one
    // was left behind by the cancelled save.
    EXPECT_EQ (namesIn (folder), (std::vector<std::string> { c.existing }));
    EXPECT_FALSE (button (c.save).getToggleState());
}

TEST_P (SavesOverATakenName, ReplaceTheFileOnceTheUserSaysReplace)
{
    const auto& c = GetParam();
    const auto shown = saveAnswering ("Replace");

    ASSERT_EQ (shown.size(), 1u);
    EXPECT_EQ (shown[0].message, replaceQuestion (c.existing));
    // The old content was the word "older", so holding the full image shows that the file was
    // replaced and not appended to.
    EXPECT_TRUE (isRegularFileHolding (folder.getChildFile (c.existing), image (c.save)));
    EXPECT_EQ (namesIn (folder), (std::vector<std::string> { c.existing }));
}

INSTANTIATE_TEST_SUITE_P (Table, SavesOverATakenName,
                          ::testing::Values (TypedCase { "TheProgramFileTypedWithoutItsExtension", Save::program, "Planted", "Planted.CVP" },
                                             TypedCase { "TheProgramFileTypedWithIt", Save::program, "Planted.CVP", "Planted.CVP" },
                                             TypedCase { "TheSynthPresetFileTypedWithoutItsExtension", Save::preset, "bass", "bass.CVSP" },
                                             TypedCase { "TheSynthPresetFileTypedWithIt", Save::preset, "bass.CVSP", "bass.CVSP" },
                                             TypedCase { "TheSequenceFileTypedWithoutItsExtension", Save::sequence, "sequence", "sequence.seq" },
                                             TypedCase { "TheSequenceFileTypedWithIt", Save::sequence, "sequence.seq", "sequence.seq" }),
                          [] (const auto& info) { return std::string (info.param.label); });

class SavesUnderAnExtensionInAnotherCase : public SaveFiles, public ::testing::WithParamInterface<SaveCase> {};

TEST_P (SavesUnderAnExtensionInAnotherCase, WriteTheFileChosenAndNoOther)
{
    const auto& c = GetParam();
    const auto chosen = folder.getChildFile (c.fileName);
    ASSERT_TRUE (chosen.replaceWithText ("older"));
    dialogs.answers.push_back (chosen);
    answerBoxesWith ("Replace");

    EditorTest::click (button (c.save));

    const auto shown = shownBoxes();
    ASSERT_EQ (shown.size(), 1u);
    EXPECT_EQ (shown[0].message, replaceQuestion (c.fileName));
    EXPECT_TRUE (isRegularFileHolding (chosen, image (c.save)));
    // A save that compared extensions by exact case would turn "Planted.cvp" into
    // "Planted.cvp.CVP" or write a second "Planted.CVP". Either would add a name to this list and
    // leave the chosen file old.
    EXPECT_EQ (namesIn (folder), (std::vector<std::string> { c.fileName }));
}

INSTANTIATE_TEST_SUITE_P (Table, SavesUnderAnExtensionInAnotherCase,
                          ::testing::Values (SaveCase { "TheProgramFile", Save::program, "Planted.cvp" },
                                             SaveCase { "TheSynthPresetFile", Save::preset, "bass.cvsp" },
                                             SaveCase { "TheSequenceFile", Save::sequence, "sequence.SEQ" }),
                          [] (const auto& info) { return std::string (info.param.label); });

namespace
{
/** A typed name whose name with the extension is taken by something the
    dialog was not asked about. */
class SavesUnderATypedNameTaken : public SaveFiles, public ::testing::WithParamInterface<TypedCase> {};
} // namespace

TEST_P (SavesUnderATypedNameTaken, ByAFolderShowOnlyTheFailureBoxAndLeaveTheFolder)
{
    const auto& c = GetParam();
    const auto taken = folder.getChildFile (c.existing);
    ASSERT_TRUE (taken.createDirectory());
    // The file inside shows afterwards that the folder was neither removed nor swapped for the
    // saved file.
    ASSERT_TRUE (taken.getChildFile ("inside").replaceWithText ("kept"));
    dialogs.answers.push_back (folder.getChildFile (c.typed));

    EditorTest::click (button (c.save));

    const auto shown = shownBoxes();
    // The fixture's "OK" answers the failure. A count of one also means that no question about
    // replacing came first, since a folder cannot be replaced by a file.
    ASSERT_EQ (shown.size(), 1u);
    EXPECT_EQ (shown[0].title, "Corvane");
    EXPECT_EQ (shown[0].message, failureBox ("\"" + juce::String (c.existing) + "\" is a folder."));
    EXPECT_EQ (shown[0].buttonTexts, juce::StringArray ({ "OK" }));
    EXPECT_EQ (taken.getChildFile ("inside").loadFileAsString(), "kept");
    EXPECT_EQ (namesIn (folder), (std::vector<std::string> { c.existing }));
    EXPECT_FALSE (button (c.save).getToggleState());
}

TEST_P (SavesUnderATypedNameTaken, ByALinkToNowhereAskFirstAndCancelLeavesTheLink)
{
    const auto& c = GetParam();
    // A check that follows links finds nothing at this name, although the name is taken. The
    // editor must notice the link itself and ask, and cancelling must leave it pointing where it
    // did.
    const auto planted = plant (Kind::danglingLink, folder.getChildFile (c.existing), 3);
    dialogs.answers.push_back (folder.getChildFile (c.typed));
    answerBoxesWith ("Cancel");

    EditorTest::click (button (c.save));

    const auto shown = shownBoxes();
    ASSERT_EQ (shown.size(), 1u);
    EXPECT_EQ (shown[0].message, replaceQuestion (c.existing));
    EXPECT_TRUE (isAsPlanted (planted));
    EXPECT_EQ (namesIn (folder), (std::vector<std::string> { c.existing }));
}

INSTANTIATE_TEST_SUITE_P (Table, SavesUnderATypedNameTaken,
                          ::testing::Values (TypedCase { "TheProgramFile", Save::program, "Planted", "Planted.CVP" },
                                             TypedCase { "TheSynthPresetFile", Save::preset, "bass", "bass.CVSP" },
                                             TypedCase { "TheSequenceFile", Save::sequence, "sequence", "sequence.seq" }),
                          [] (const auto& info) { return std::string (info.param.label); });

//==============================================================================
namespace
{
/** While it lives, this process acts as an ordinary user where the tests run
    as root, whom the kernel lets write any file: its check then refuses the
    saver what it refuses a user. */
class ActingAsTheSaver
{
public:
    /** The ids of the saver: an ordinary account of the machine (or ids of
        no account) under root, else this process's. */
    static OtherUsers::User saver()
    {
        // Gives the same answer while the process is already acting as the saver, because the
        // effective ids are then the saver's. Tests can therefore call it before, during or after
        // the switch.
        if (::geteuid() != 0)
            return { ::geteuid(), ::getegid() };

        return OtherUsers::ordinaryUser().value_or (OtherUsers::User { 60001, 60001 });
    }

    ActingAsTheSaver()
    {
        // Without root nothing is switched, since the process is then the saver itself.
        if (::geteuid() != 0)
            return;

        // The group first: once the user's, the process may no longer change it.
        const auto user = saver();
        // Just the effective ids change. The real user id stays root's, which is what lets the
        // destructor go back.
        EXPECT_TRUE (::setegid (user.gid) == 0 && ::seteuid (user.uid) == 0);
    }

    ~ActingAsTheSaver()
    {
        // The reverse of the constructor's order: the user first, so that root's rights are back
        // when the group is set. Where nothing was switched, this sets the ids the process already
        // has.
        EXPECT_TRUE (::seteuid (uid) == 0 && ::setegid (gid) == 0);
    }

private:
    // These initialisers run before the constructor's body and so record the ids from before the
    // switch.
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();

    JUCE_DECLARE_NON_COPYABLE (ActingAsTheSaver)
};

/** Gives what is at the name to the saver, with these bits. */
::testing::AssertionResult giveToTheSaver (const juce::File& file, int bits)
{
    // Has to be called before the process starts acting as the saver, because an ordinary user may
    // not give files away. Without root the ids are the process's own, and the call comes down to
    // setting the bits on its own file.
    const auto user = ActingAsTheSaver::saver();
    const auto path = pathOf (file);

    if (::chown (path.c_str(), user.uid, user.gid) != 0 || ::chmod (path.c_str(), (mode_t) bits) != 0)
        return ::testing::AssertionFailure() << "cannot give " << path << " to the saver";

    return ::testing::AssertionSuccess();
}

/** What stands in a save's way. */
enum class Obstacle
{
    fileTheSaverMayNotWrite,   // 0444, the saver's own, in a folder it may write
    folderTheSaverMayNotWrite, // 0555, the saver's own, holding a file it may write
    missingFolder,
    fileForAFolder,
    fullDisk,
    fileSizeLimit,
    othersFileInAStickyFolder, // 0666 and root's, in a folder open to all as /tmp is, not the saver's
    othersFileInAnothersStickyFolderWithoutTheFileOwnerCapability, // by root without it, the folder the saver's, the file a third's
    appendOnlyFile,            // root's, saved over by root
    immutableFile,
    appendOnlyFolder,          // holding a file root may write
    nameTooLong                // no file there: the name is longer than the file system allows
};

/** A typed name that the extension makes longer than a file name may be (255 bytes). */
const std::string nameOf253Characters (253, 'n');

// One failing save. The obstacle tells the test what to set up, and typed is what the dialog
// returns below the folder, which may include a subfolder, as in "missing/bass".
struct FailCase
{
    const char* label;
    Save save;
    Obstacle obstacle;
    // The longest name points into nameOf253Characters, which therefore has to be a static string.
    // With ".CVP" added it reaches 257 bytes, two more than a name may have.
    const char* typed; // in the folder the case saves into
};

void PrintTo (const FailCase& c, std::ostream* os) { *os << c.label; }

class ASaveThatCannotBeWritten : public SaveFiles, public ::testing::WithParamInterface<FailCase> {};
} // namespace

TEST_P (ASaveThatCannotBeWritten, AsksNothingAndSaysWhyInOneBoxAndLeavesEverythingAsItWas)
{
    const auto& c = GetParam();
    // The guards start empty, and a case fills those it needs. If an assertion ends the test
    // early, their destructors still undo everything, in reverse order, so a flag is taken off
    // before the small disk that may hold it goes away.
    std::optional<SmallFileSystem> disk;
    // The folder the save goes into. It stays the fixture's own unless a case needs the small file
    // system.
    auto place = folder;
    juce::String cause;
    std::optional<ActingAsTheSaver> saver;
    std::optional<ScopedFileSizeLimit> limit;
    std::optional<ScopedFlag> flag;
   #if defined(__linux__)
    std::optional<WithoutCapability::Scoped> withoutFileOwner;
   #endif

    // The flags on a file system that keeps them: the test's own folder's, or a small one of its own.
    const auto flagged = [&] (const char* name, ScopedFlag::Flag which, bool onTheFolder) -> ::testing::AssertionResult
    {
        if (::geteuid() != 0)
            return ::testing::AssertionFailure() << "only root may set the flags";

        // Not every file system supports these flags. If the test's folder lies on one that does
        // not, place moves to a new folder on a small file system, and the caller must use place
        // from then on.
        if (! keepsFlags (place))
        {
            disk.emplace();

            if (! disk->isMounted() || ! keepsFlags (disk->top()))
                return ::testing::AssertionFailure() << "no file system here keeps the flags";

            place = disk->top().getChildFile ("flagged");

            if (! place.createDirectory())
                return ::testing::AssertionFailure() << "no folder on the small file system";
        }

        const auto file = place.getChildFile (name);

        // The file is planted before the flag is set, because an immutable or append-only file
        // could no longer be given its content this way.
        if (! file.replaceWithText ("older"))
            return ::testing::AssertionFailure() << "cannot plant " << name;

        flag.emplace (onTheFolder ? place : file, which);
        return flag->isSet() ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << "the flag was not set";
    };
    // Permission bits are refused with EACCES, but sticky folders and file flags with EPERM, so
    // the two groups of cases expect different words.
    const auto operationNotPermitted = inTheSystemsWords (EPERM);

    switch (c.obstacle)
    {
        case Obstacle::fileTheSaverMayNotWrite:
        {
            // Uses the editor's own rule to find the name that will be written, so that the row
            // that types "ro" plants "ro.CVP" just like the row that types the extension.
            const auto file = ProgramFiles::fileToSave (folder.getChildFile (c.typed), extension (c.save));
            ASSERT_TRUE (file.replaceWithText ("older"));
            // Replacing a file by renaming another over it needs write permission on the folder
            // and not on the file, and the folder allows it here. The kernel alone would let the
            // save through, so the editor has to look at the file's own bits.
            ASSERT_TRUE (giveToTheSaver (file, 0444));
            ASSERT_TRUE (giveToTheSaver (folder, 0755));
            cause = "You may not write \"" + file.getFileName() + "\"" + inTheSystemsWords (EACCES);
            saver.emplace();
            break;
        }

        case Obstacle::folderTheSaverMayNotWrite:
            // The file is created before the folder loses its write bits, since a saver without
            // root could not add it afterwards. The file itself remains writable, which leaves the
            // folder as the reason for the refusal.
            ASSERT_TRUE (folder.getChildFile ("Planted.CVP").replaceWithText ("older"));
            ASSERT_TRUE (giveToTheSaver (folder.getChildFile ("Planted.CVP"), 0644));
            ASSERT_TRUE (giveToTheSaver (folder, 0555));
            cause = "You may not write in the folder \"" + folder.getFullPathName() + "\"" + inTheSystemsWords (EACCES);
            saver.emplace();
            break;

        case Obstacle::missingFolder:
            // Nothing is planted. The row types "missing/bass", so the folder part of the path
            // does not exist, and the box must name that folder and not the file.
            cause = "The folder \"" + folder.getChildFile ("missing").getFullPathName() + "\" does not exist.";
            break;

        case Obstacle::fileForAFolder:
            // A regular file stands where the row's path "plain/sequence" expects a folder.
            ASSERT_TRUE (folder.getChildFile ("plain").replaceWithText ("older"));
            cause = "\"" + folder.getChildFile ("plain").getFullPathName() + "\" is not a folder.";
            break;

        case Obstacle::fullDisk:
            disk.emplace();

            if (! disk->isMounted())
                GTEST_SKIP() << "no small file system can be mounted here";

            // The save has to go to the small disk itself. It is filled before the names are
            // listed, so whatever fills it counts as part of the state to be kept.
            place = disk->top();
            ASSERT_TRUE (disk->fillLeaving (0));
            cause = "There is no room for the file" + inTheSystemsWords (ENOSPC);
            break;

        case Obstacle::fileSizeLimit:
            cause = "The file is larger than the file-size limit allows" + inTheSystemsWords (EFBIG);
            // With a limit of 100 bytes the write fails part of the way. The limit applies to the
            // whole process, so it is set last and lifted straight after the click.
            limit.emplace (100);
            break;

        case Obstacle::othersFileInAStickyFolder:
        {
            if (::geteuid() != 0)
                GTEST_SKIP() << "only root may plant another user's file";

            // The saver may write the file and the folder, but not take the file's name away.
            const auto file = folder.getChildFile (c.typed);
            ASSERT_TRUE (file.replaceWithText ("older"));
            setPermissions (file, 0666);
            // 01777 is the sticky bit 01000 plus full access for everyone. In such a folder a name
            // may be taken away by the file's owner, the folder's owner or a privileged process,
            // and the saver is none of these.
            ASSERT_EQ (::chmod (pathOf (folder).c_str(), 01777), 0);
            cause = "You may not replace \"" + file.getFileName() + "\" in the folder \"" + folder.getFullPathName()
                    + "\"" + operationNotPermitted;
            saver.emplace();
            break;
        }

        case Obstacle::othersFileInAnothersStickyFolderWithoutTheFileOwnerCapability:
        {
           #if defined(__linux__)
            // The case depends on losing CAP_FOWNER, so it needs a root process that holds it to
            // begin with.
            if (::geteuid() != 0 || ! WithoutCapability::holds (CAP_FOWNER))
                GTEST_SKIP() << "only root holds the capability to give up";

            // Neither the file nor the folder is root's, and root may not override their owners.
            const auto file = folder.getChildFile (c.typed);
            ASSERT_TRUE (file.replaceWithText ("older"));
            // The file goes to a third user and the folder to the saver, so that root owns neither
            // and has to rely on the capability.
            ASSERT_EQ (::chown (pathOf (file).c_str(), 4343, 4343), 0);
            setPermissions (file, 0666);
            ASSERT_TRUE (giveToTheSaver (folder, 01777));
            cause = "You may not replace \"" + file.getFileName() + "\" in the folder \"" + folder.getFullPathName()
                    + "\"" + operationNotPermitted;
            // Dropped after the files are prepared, because changing the mode of a file that
            // belongs to someone else needs this very capability.
            withoutFileOwner.emplace (CAP_FOWNER);

            if (! withoutFileOwner->isDropped())
                GTEST_SKIP() << "this root may not give the capability up";

            break;
           #else
            GTEST_SKIP() << "only Linux takes a capability from root";
           #endif
        }

        case Obstacle::appendOnlyFile:
        case Obstacle::immutableFile:
        {
            const bool immutable = c.obstacle == Obstacle::immutableFile;

            // A machine that cannot set the flag says nothing about the editor, so the test is
            // skipped with the reason found and not failed.
            if (const auto set = flagged (c.typed, immutable ? ScopedFlag::immutable : ScopedFlag::appendOnly, false); ! set)
                GTEST_SKIP() << set.message();

            cause = "\"" + juce::String (c.typed) + "\"" + (immutable ? " is immutable" : " is append-only")
                    + operationNotPermitted;
            break;
        }

        case Obstacle::appendOnlyFolder:
            // An append-only folder accepts new names but lets none be renamed or removed. A
            // temporary file created there could be neither moved into place nor cleaned up, so
            // the comparison of names below would catch a save that tried.
            if (const auto set = flagged (c.typed, ScopedFlag::appendOnly, true); ! set)
                GTEST_SKIP() << set.message();

            cause = "The folder \"" + place.getFullPathName() + "\" is append-only" + operationNotPermitted;
            break;

        case Obstacle::nameTooLong:
            // Nothing was there to replace: what failed is the file's making.
            cause = "The file could not be created" + inTheSystemsWords (ENAMETOOLONG);
            break;
    }

    // Listed after the obstacle is in place and just before the click, so the later comparison
    // covers what the save itself did.
    const auto namesBefore = namesIn (place);
    dialogs.answers.push_back (place.getChildFile (c.typed));
    EditorTest::click (button (c.save));
    // The restrictions end here so that the checks run with the process's own rights and limits.
    // The flag and the small disk stay, because the names and contents are still to be read there.
    limit.reset();
    saver.reset();
   #if defined(__linux__)
    withoutFileOwner.reset();
   #endif

    const auto shown = shownBoxes();
    ASSERT_EQ (shown.size(), 1u);
    EXPECT_EQ (shown[0].title, "Corvane");
    EXPECT_EQ (shown[0].message, failureBox (cause));
    EXPECT_EQ (shown[0].buttonTexts, juce::StringArray ({ "OK" }));
    EXPECT_EQ (namesIn (place), namesBefore);
    for (const auto& name : namesBefore)
    {
        // Folders are passed over. The files among the names must still hold the word they were
        // planted with, which shows that a failed save did not cut them short.
        if (place.getChildFile (name).existsAsFile())
        {
            EXPECT_EQ (place.getChildFile (name).loadFileAsString(), "older") << name;
        }
    }
    EXPECT_FALSE (button (c.save).getToggleState());
}

INSTANTIATE_TEST_SUITE_P (
    Table, ASaveThatCannotBeWritten,
    ::testing::Values (FailCase { "OverAFileTheSaverMayNotWriteTypedWithItsExtension", Save::program, Obstacle::fileTheSaverMayNotWrite, "ro.CVP" },
                       FailCase { "OverAFileTheSaverMayNotWriteTypedWithoutIt", Save::program, Obstacle::fileTheSaverMayNotWrite, "ro" },
                       FailCase { "OverASynthPresetFileTheSaverMayNotWrite", Save::preset, Obstacle::fileTheSaverMayNotWrite, "ro.CVSP" },
                       FailCase { "OverASequenceFileTheSaverMayNotWrite", Save::sequence, Obstacle::fileTheSaverMayNotWrite, "ro.seq" },
                       FailCase { "OverAFileInAFolderTheSaverMayNotWrite", Save::program, Obstacle::folderTheSaverMayNotWrite, "Planted" },
                       FailCase { "IntoAFolderThatIsNotThere", Save::preset, Obstacle::missingFolder, "missing/bass" },
                       FailCase { "IntoAFileTakenForAFolder", Save::sequence, Obstacle::fileForAFolder, "plain/sequence" },
                       FailCase { "OntoAFullDisk", Save::program, Obstacle::fullDisk, "full.CVP" },
                       FailCase { "PastTheFileSizeLimit", Save::program, Obstacle::fileSizeLimit, "large.CVP" },
                       FailCase { "OverAnotherUsersFileInAStickyFolder", Save::program, Obstacle::othersFileInAStickyFolder, "shared.CVP" },
                       FailCase { "OverAnotherUsersSynthPresetFileInAStickyFolder", Save::preset, Obstacle::othersFileInAStickyFolder, "shared.CVSP" },
                       FailCase { "ByRootWithoutTheFileOwnerCapabilityOverAnotherUsersFileInAThirdUsersStickyFolder", Save::program,
                                  Obstacle::othersFileInAnothersStickyFolderWithoutTheFileOwnerCapability, "theirs.CVP" },
                       FailCase { "OverAnAppendOnlyFile", Save::program, Obstacle::appendOnlyFile, "log.CVP" },
                       FailCase { "OverAnImmutableFile", Save::sequence, Obstacle::immutableFile, "kept.seq" },
                       FailCase { "OverAFileInAnAppendOnlyFolder", Save::preset, Obstacle::appendOnlyFolder, "bass.CVSP" },
                       FailCase { "UnderATypedNameLongerThanTheFileSystemAllows", Save::program, Obstacle::nameTooLong,
                                  nameOf253Characters.c_str() }),
    [] (const auto& info) { return std::string (info.param.label); });

namespace
{
/** Another file mounted over the name, for the lifetime of the object (root
    only): the kernel renames nothing over a mount point. */
class ScopedFileMountedOver
{
public:
    // Does nothing without root or when the command fails, so a test has to ask isMounted before
    // it relies on the mount.
    ScopedFileMountedOver (const juce::File& mountedFile, const juce::File& name)
        : at (name.getFullPathName().toStdString())
    {
        if (::geteuid() == 0)
            mounted = run ("mount --bind '" + mountedFile.getFullPathName().toStdString() + "' '" + at + "'");
    }

    ~ScopedFileMountedOver()
    {
        // The mount must be gone before the fixture deletes the folder. As a local of the test
        // body this object is destroyed before the fixture is.
        if (mounted)
            run ("umount '" + at + "'");
    }

    bool isMounted() const noexcept { return mounted; }

private:
    std::string at;
    bool mounted = false;

    // Runs the command through the shell with its output thrown away. Success is an exit status of
    // zero, so a missing mount program counts as a failure too.
    static bool run (const std::string& command) { return std::system ((command + " >/dev/null 2>&1").c_str()) == 0; }

    JUCE_DECLARE_NON_COPYABLE (ScopedFileMountedOver)
};
} // namespace

TEST_F (SaveFiles, OverAFileTheRenameCannotReplaceAsksFirstAndThenSaysTheFileCouldNotBeReplaced)
{
    const auto target = folder.getChildFile ("Planted.CVP");
    const auto other = folder.getChildFile ("other");
    // The two texts differ so that the test can tell which file is seen: once mounted, reading the
    // target gives "mounted".
    ASSERT_TRUE (target.replaceWithText ("older") && other.replaceWithText ("mounted"));
    const ScopedFileMountedOver mount (other, target);

    if (! mount.isMounted())
        GTEST_SKIP() << "only root may mount a file over another";

    // Replace for the question, OK for the failure.
    boxes->onShown = [this] (const RecordingMessageBoxPresenter::Record&)
    {
        // One handler serves both boxes. The failure box has no "Replace" button, so the first
        // press returns false there and "OK" is pressed instead.
        juce::MessageManager::callAsync ([this]
        {
            if (! boxes->press ("Replace"))
                boxes->press ("OK");
        });
    };

    dialogs.answers.push_back (target);
    EditorTest::click (button (Save::program));

    const auto shown = shownBoxes();
    ASSERT_EQ (shown.size(), 2u);
    EXPECT_EQ (shown[0].message, replaceQuestion ("Planted.CVP"));
    // EBUSY is the kernel's answer to a rename over a mount point. The checks made before the
    // question find nothing wrong, so the failure can be reported only after the user has agreed
    // to replace.
    EXPECT_EQ (shown[1].message, failureBox ("The file could not be replaced" + inTheSystemsWords (EBUSY)));
    EXPECT_EQ (shown[1].buttonTexts, juce::StringArray ({ "OK" }));
    // The list is in byte order, where the capital P comes before the small o. A temporary file
    // left by the failed rename would be a third name.
    EXPECT_EQ (namesIn (folder), (std::vector<std::string> { "Planted.CVP", "other" }));
    EXPECT_EQ (target.loadFileAsString(), "mounted");
}

namespace
{
/** Who may take a file's name away in a sticky folder all may write in. */
enum class StickyOwner
{
    saversFile,          // the saver's own file, in root's folder
    saversFolder,        // root's file, in the saver's folder
    rootOverAnothersFile, // root saving over the saver's file, in root's folder
    rootWithoutTheFileOwnerCapability // the same, by root without the capability to change others' files
};

struct StickyCase
{
    const char* label;
    StickyOwner owner;
};

void PrintTo (const StickyCase& c, std::ostream* os) { *os << c.label; }

class SavesInAStickyFolder : public SaveFiles, public ::testing::WithParamInterface<StickyCase> {};
} // namespace

TEST_P (SavesInAStickyFolder, ByWhoeverMayTakeTheNameAwayAskAndReplaceTheFile)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root may plant another user's file";

    const auto& c = GetParam();
    const auto target = folder.getChildFile ("shared.CVP");
    // All cases start from root's file in root's folder, open to everyone and sticky. The branch
    // below then hands either the file or the folder to the saver.
    ASSERT_TRUE (target.replaceWithText ("older"));
    setPermissions (target, 0666);
    ASSERT_EQ (::chmod (pathOf (folder).c_str(), 01777), 0);

    if (c.owner != StickyOwner::saversFolder)
        ASSERT_TRUE (giveToTheSaver (target, 0666));
    else
        ASSERT_TRUE (giveToTheSaver (folder, 01777));

    dialogs.answers.push_back (target);
    answerBoxesWith ("Replace");
    // In both root cases the process keeps its ids. Root owns the folder there, which is enough to
    // take the name away even without the capability.
    const bool byRoot = c.owner == StickyOwner::rootOverAnothersFile || c.owner == StickyOwner::rootWithoutTheFileOwnerCapability;

    {
        // The block confines the changed rights to the click, so the checks afterwards run as the
        // original user.
        std::optional<ActingAsTheSaver> saver;

        if (! byRoot)
            saver.emplace();

       #if defined(__linux__)
        std::optional<WithoutCapability::Scoped> withoutFileOwner;

        if (c.owner == StickyOwner::rootWithoutTheFileOwnerCapability)
        {
            // The file already belongs to the saver at this point, and its bits are set. That work
            // is done first because it may need the capability given up below.
            if (! WithoutCapability::holds (CAP_FOWNER))
                GTEST_SKIP() << "this root holds no capability to give up";

            withoutFileOwner.emplace (CAP_FOWNER);

            if (! withoutFileOwner->isDropped())
                GTEST_SKIP() << "this root may not give the capability up";
        }
       #else
        if (c.owner == StickyOwner::rootWithoutTheFileOwnerCapability)
            GTEST_SKIP() << "only Linux takes a capability from root";
       #endif

        EditorTest::click (button (Save::program));
    }

    const auto shown = shownBoxes();
    // Prints the last box's message when the number is wrong, which usually names the cause. The
    // test for an empty list keeps back() from being called on nothing.
    ASSERT_EQ (shown.size(), 1u) << (shown.empty() ? juce::String() : shown.back().message);
    EXPECT_EQ (shown[0].message, replaceQuestion ("shared.CVP"));
    EXPECT_TRUE (isRegularFileHolding (target, image (Save::program)));
    EXPECT_EQ (namesIn (folder), (std::vector<std::string> { "shared.CVP" }));

    // Root gives the file back to its owner, with its bits.
    if (byRoot)
    {
        // A file newly made by root would belong to root, so the owner, group and bits are checked
        // apart from the content. Without CAP_FOWNER the mode of a file can no longer be changed
        // once it has been given away, so that row also depends on the bits being set first.
        const auto after = OtherUsers::ownershipOf (target);
        EXPECT_EQ (after.uid, ActingAsTheSaver::saver().uid);
        EXPECT_EQ (after.gid, ActingAsTheSaver::saver().gid);
        EXPECT_EQ (OtherUsers::octal (after.bits), "0666");
    }
}

INSTANTIATE_TEST_SUITE_P (Table, SavesInAStickyFolder,
                          ::testing::Values (StickyCase { "TheSaversOwnFile", StickyOwner::saversFile },
                                             StickyCase { "AnotherUsersFileInTheSaversFolder", StickyOwner::saversFolder },
                                             StickyCase { "AnotherUsersFileSavedOverByRoot", StickyOwner::rootOverAnothersFile },
                                             StickyCase { "AnotherUsersFileSavedOverByRootWithoutTheFileOwnerCapability",
                                                          StickyOwner::rootWithoutTheFileOwnerCapability }),
                          [] (const auto& info) { return std::string (info.param.label); });

namespace
{
/** A folder saved into whose name the box must break as any text: wider
    than a line of the box, or with a parenthesis of its own. */
struct NamedFolderCase
{
    const char* label;
    // Even the widest name, at 115 characters, is within the 255 bytes a file name may have, so
    // the folder itself can be made and only its display is put to the test.
    const char* name; // in the test's folder
    bool there;       // the saver's and not writable; else missing
};

void PrintTo (const NamedFolderCase& c, std::ostream* os) { *os << c.label; }

class ASaveIntoANamedFolder : public SaveFiles, public ::testing::WithParamInterface<NamedFolderCase> {};

/** 115 characters without a space. */
const char* const wideName = "LiveSetsOfTheSummerTourLiveSetsOfTheSummerTourLiveSetsOfTheSummerTourLiveSetsOfTheSummerTour"
                             "LiveSetsOfTheSummerTour";
} // namespace

TEST_P (ASaveIntoANamedFolder, ThatFailsShowsEveryLineOfItsBoxInsideTheBox)
{
    const auto& c = GetParam();
    const auto place = folder.getChildFile (c.name);
    juce::String cause;
    std::optional<ActingAsTheSaver> saver;

    if (c.there)
    {
        ASSERT_TRUE (place.createDirectory());
        // The parent stays open to the saver, and just the named folder is closed to writing, so
        // the message must name the inner one.
        ASSERT_TRUE (giveToTheSaver (folder, 0755));
        ASSERT_TRUE (giveToTheSaver (place, 0555));
        cause = "You may not write in the folder \"" + place.getFullPathName() + "\"" + inTheSystemsWords (EACCES);
        saver.emplace();
    }
    else
    {
        cause = "The folder \"" + place.getFullPathName() + "\" does not exist.";
    }

    // The box is measured as the editor shows it, then answered.
    std::unique_ptr<BoxLines::Drawn> drawn;
    // The lines are measured while the box is open, since its window goes away once it is
    // answered. The answer is posted, so it comes after the measuring. The handler writes to a
    // local of this test, so the box has to open during the click below.
    boxes->onShown = [this, &drawn] (const RecordingMessageBoxPresenter::Record& shown)
    {
        if (shown.view != nullptr && shown.view->getWindow() != nullptr)
            drawn = std::make_unique<BoxLines::Drawn> (*shown.view->getWindow(), shown.message);

        juce::MessageManager::callAsync ([this] { EXPECT_TRUE (boxes->press ("OK")); });
    };

    dialogs.answers.push_back (place.getChildFile ("Encore.CVP"));
    EditorTest::click (button (Save::program));
    saver.reset();

    const auto shown = shownBoxes();
    ASSERT_EQ (shown.size(), 1u);
    EXPECT_EQ (shown[0].message, failureBox (cause));
    ASSERT_NE (drawn, nullptr);
    BoxLines::expectEveryLineInside (*drawn);

    // Broken as the same name with its parentheses turned round, which keeps nothing together.
    const auto turned = failureBox (cause.replace (c.name, juce::String (c.name).replaceCharacters ("()", ")(")));
    // Turning the parentheses affects the name and not those around the system's words. If "a
    // (copy of the old settings" breaks at the same places as "a )copy of the old settings", the
    // layout gave the name's own parenthesis no special treatment. For names without parentheses
    // both texts are the same.
    EXPECT_TRUE (BoxLines::sameLineBreaks (*drawn, *BoxLines::LaidOutBox (turned).drawn));

    // A name wider than the box starts a line of its own, after the path that holds it.
    if (juce::String (c.name).startsWith (wideName))
    {
        const auto holder = folder.getFullPathName() + juce::File::getSeparatorString();
        // Some line must end with the path up to and including the separator, which means the wide
        // name begins on the next line. Trailing blanks are trimmed because they do not show.
        EXPECT_TRUE (std::any_of (drawn->lines.begin(), drawn->lines.end(),
                                  [&] (const juce::String& line) { return line.trimEnd().endsWith (holder); }))
            << drawn->report();
    }

    // A failed save must not create the missing folder, nor leave anything in the one that exists.
    EXPECT_TRUE (place.exists() == c.there);
    EXPECT_EQ (namesIn (place), std::vector<std::string>());
}

INSTANTIATE_TEST_SUITE_P (
    Table, ASaveIntoANamedFolder,
    ::testing::Values (NamedFolderCase { "WiderThanTheBoxThatTheSaverMayNotWrite", wideName, true },
                       NamedFolderCase { "WiderThanTheBoxThatIsMissing", wideName, false },
                       NamedFolderCase { "WithAnOpeningParenthesisThatTheSaverMayNotWrite", "a (copy of the old settings", true },
                       NamedFolderCase { "WithAnOpeningParenthesisThatIsMissing", "a (copy of the old settings", false },
                       NamedFolderCase { "WithAnOpeningParenthesisBeforeManyWordsThatTheSaverMayNotWrite",
                                         "a (copy of the old settings, kept when the editor was moved to the new stage computer", true },
                       NamedFolderCase { "WithParenthesesAroundWordsThatTheSaverMayNotWrite",
                                         "Live (the summer tour of the year before the last one) kept", true }),
    [] (const auto& info) { return std::string (info.param.label); });

//==============================================================================
namespace
{
/** Plays the user at the framework's own save dialog: presses Save once it
    shows, and notes (then accepts) every box that opens over it. */
class SaveDialogUser final : private juce::Timer
{
public:
    // The timer keeps firing while the dialog runs its modal loop, which is how this object can
    // act although the test itself is waiting inside the call that opened the dialog.
    SaveDialogUser() { startTimer (20); }
    ~SaveDialogUser() override { stopTimer(); }

    juce::StringArray boxesSeen;
    bool pressedSave = false;

private:
    void timerCallback() override
    {
        // An alert box opened over the dialog becomes the current modal component, so it is looked
        // for first and closed before the dialog gets another turn.
        auto* modal = juce::Component::getCurrentlyModalComponent();

        if (auto* box = dynamic_cast<juce::AlertWindow*> (modal))
        {
            boxesSeen.add (box->getName());
            box->exitModalState (1);
            return;
        }

        if (auto* dialog = dynamic_cast<juce::FileChooserDialogBox*> (modal); dialog != nullptr && ! pressedSave)
        {
            if (auto* save = findButton (*dialog, "Save"))
            {
                // The click is posted and takes effect later, so pressedSave is set at once to
                // keep the following ticks from clicking again.
                save->triggerClick();
                pressedSave = true;
            }
        }

        // Something else went wrong: the dialog is closed so that the test ends.
        if (++ticks > 1000 && modal != nullptr)
            modal->exitModalState (0);
    }

    static juce::Button* findButton (juce::Component& in, const juce::String& text)
    {
        // Searches depth first, because the button may sit inside a nested component. The text
        // must match exactly, and null means that no such button exists yet, in which case the
        // next tick tries again.
        for (auto* child : in.getChildren())
        {
            if (auto* button = dynamic_cast<juce::TextButton*> (child); button != nullptr && button->getButtonText() == text)
                return button;

            if (auto* found = findButton (*child, text))
                return found;
        }

        return nullptr;
    }

    int ticks = 0;
};
} // namespace

TEST (TheSaveDialog, OverAFileThatIsThereLeavesTheQuestionToTheEditor)
{
    // The timer can find and press the framework's own components but not those of a native
    // dialog.
    if (juce::FileChooser::isPlatformDialogAvailable())
        GTEST_SKIP() << "the system's own dialog is shown here, which the test cannot drive";

    // Supplies an unused name and creates nothing, so a directory can be made under it. The
    // directory has content, hence the recursive deletion at the end.
    const juce::TemporaryFile temporary;
    const auto folder = temporary.getFile();
    ASSERT_TRUE (folder.createDirectory());
    const auto existing = folder.getChildFile ("Planted.CVP");
    ASSERT_TRUE (existing.replaceWithText ("older"));

    // Must exist before the dialog opens, since choose does not return until the dialog has been
    // closed.
    SaveDialogUser user;
    const auto chosen = FileDialogSeam::getDefault().choose (
        { "Save Program File", ProgramFiles::programPattern, existing, FileDialogSeam::Mode::save });

    EXPECT_TRUE (user.pressedSave);
    // If the dialog asked about replacing too, the user would be asked twice, because the editor
    // puts the same question after the dialog returns. The file's old content shows that choosing
    // a name alone writes nothing.
    EXPECT_TRUE (user.boxesSeen.isEmpty()) << user.boxesSeen.joinIntoString ("|");
    ASSERT_TRUE (chosen.has_value());
    EXPECT_EQ (*chosen, existing);
    EXPECT_EQ (existing.loadFileAsString(), "older");
    folder.deleteRecursively();
}
