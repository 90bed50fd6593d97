#include "Const/ProgramFiles.h"
#include "EditorTestSupport.h"
#include "NumKnob/MessageBoxHost.h"
#include "PlantedFiles.h"

using ProgramFiles::Bytes;
using namespace PlantedFiles;

struct SaveFilesTag;

template <>
struct EditorProbe<SaveFilesTag>
{
    explicit EditorProbe (MainComponent& e) : ed (e) {}
    MainComponent& ed;

#define CORVANE_PROBE(name) auto& name() { return ed.name; }
    CORVANE_PROBE (programButton) CORVANE_PROBE (progTabButtons) CORVANE_PROBE (progSaveButton)
    CORVANE_PROBE (synthPresetSaveButton) CORVANE_PROBE (seqSaveButton) CORVANE_PROBE (programParams)
    CORVANE_PROBE (sequenceParams) CORVANE_PROBE (currentDirectory)
#undef CORVANE_PROBE
};

namespace
{
using SaveProbe = EditorProbe<SaveFilesTag>;

enum class Save { program, preset, sequence };

/** The editor on the simulated instrument, on the Program page's SYNTH-8 panel,
    with scripted dialogs and recorded boxes, saving into a folder of its own. */
struct SaveFiles : ::testing::Test, EditorTest::RecordedBoxes
{
    SaveFiles()
    {
        folder.createDirectory();
        editor = std::make_unique<MainComponent> (instrument, dialogs);
        probe = std::make_unique<SaveProbe> (*editor);
        EXPECT_TRUE (TestUtil::runPosted());
        EditorTest::click (probe->programButton());
        EditorTest::click (probe->progTabButtons()[PROG_PANEL_SYNTH]);
        probe->currentDirectory() = folder;

        // Something of each to recognise in the files.
        setProgramName (probe->programParams(), "Planted");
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
        boxes->onShown = [this, answer] (const RecordingMessageBoxPresenter::Record& shown)
        {
            const auto message = shown.message;

            juce::MessageManager::callAsync ([this, answer, message]
            {
                if (boxes->press (answer))
                    return;

                ADD_FAILURE() << "a box without a \"" << answer << "\" button:" << message;

                if (const auto* open = boxes->getOpenBox(); open != nullptr && open->view != nullptr)
                    open->view->dismiss (0);
            });
        };
    }

    std::vector<RecordingMessageBoxPresenter::Record> shownBoxes() const
    {
        std::vector<RecordingMessageBoxPresenter::Record> shown;
        for (int i = 0; i < boxes->getNumBoxes(); ++i)
            shown.push_back (boxes->getBox (i));
        return shown;
    }

    ~SaveFiles() override
    {
        probe = nullptr;
        editor = nullptr;
        folder.deleteRecursively();
    }

    juce::Button& button (Save save)
    {
        switch (save)
        {
            case Save::program: return probe->progSaveButton();
            case Save::preset:  return probe->synthPresetSaveButton();
            case Save::sequence: break;
        }

        return probe->seqSaveButton();
    }

    Bytes image (Save save)
    {
        switch (save)
        {
            case Save::program: return ProgramFiles::programImage (probe->programParams());
            case Save::preset:  return ProgramFiles::presetImage (probe->programParams());
            case Save::sequence: break;
        }

        return ProgramFiles::sequenceImage (probe->sequenceParams());
    }

    EditorTest::ScopedTempHome home;
    SimulatedInstrument instrument;
    EditorTest::ScriptedDialogs dialogs;
    std::unique_ptr<MainComponent> editor;
    std::unique_ptr<SaveProbe> probe;
    juce::File folder { juce::File::createTempFile ("corvane-save-files") };
};

struct SaveCase
{
    const char* label;
    Save save;
    const char* fileName;
};

void PrintTo (const SaveCase& c, std::ostream* os) { *os << c.label; }

class SavesBesideTakenNames : public SaveFiles, public ::testing::WithParamInterface<SaveCase> {};
} // namespace

TEST_P (SavesBesideTakenNames, WriteTheirImageIntoARegularFileAndTouchNeitherPlantedThing)
{
    const auto& c = GetParam();
    const auto target = folder.getChildFile (c.fileName);
    const std::vector<Planted> planted { plant (Kind::danglingLink, earlierTemporaryName (folder, 0), 0),
                                         plant (Kind::file, temporaryName (folder, 0), 1) };
    dialogs.answers.push_back (target);

    EditorTest::click (button (c.save));

    ASSERT_EQ (dialogs.requests.size(), 1u);
    EXPECT_EQ (boxes->getNumBoxes(), 0);
    EXPECT_TRUE (isRegularFileHolding (target, image (c.save)));
    for (const auto& p : planted)
        EXPECT_TRUE (isAsPlanted (p));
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
    setPermissions (target, c.bits);
    dialogs.answers.push_back (target);

    {
        ScopedUmask mask (022);
        EditorTest::click (button (c.save));
    }

    EXPECT_EQ (boxes->getNumBoxes(), 0);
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
/** A name typed into the save dialog, and the file of that name with the
    extension added that is already there. */
struct TypedCase
{
    const char* label;
    Save save;
    const char* typed;    // what the dialog returns
    const char* existing; // the file the save writes
};

void PrintTo (const TypedCase& c, std::ostream* os) { *os << c.label; }

class SavesUnderATypedName : public SaveFiles, public ::testing::WithParamInterface<TypedCase>
{
protected:
    /** Saves under the typed name over the older file, answering a box with
        the button of that text; the boxes shown. */
    std::vector<RecordingMessageBoxPresenter::Record> saveAnswering (const juce::String& answer)
    {
        const auto& c = GetParam();
        EXPECT_TRUE (folder.getChildFile (c.existing).replaceWithText ("older"));
        dialogs.answers.push_back (folder.getChildFile (c.typed));

        answerBoxesWith (answer);
        EditorTest::click (button (c.save));
        return shownBoxes();
    }
};
} // namespace

TEST_P (SavesUnderATypedName, WithoutTheExtensionAskBeforeReplacingTheFileAndCancelLeavesIt)
{
    const auto& c = GetParam();
    const auto shown = saveAnswering ("Cancel");

    ASSERT_EQ (shown.size(), 1u);
    EXPECT_EQ (shown[0].title, "Corvane");
    EXPECT_EQ (shown[0].message, "  \"" + juce::String (c.existing) + "\" already exists. Do you want to replace it?  ");
    EXPECT_EQ (shown[0].buttonTexts, juce::StringArray ({ "Replace", "Cancel" }));
    EXPECT_EQ (folder.getChildFile (c.existing).loadFileAsString(), "older");
    EXPECT_EQ (namesIn (folder), (std::vector<std::string> { c.existing }));
    EXPECT_FALSE (button (c.save).getToggleState());
}

TEST_P (SavesUnderATypedName, WithoutTheExtensionReplaceTheFileOnceTheUserSaysReplace)
{
    const auto& c = GetParam();
    const auto shown = saveAnswering ("Replace");

    ASSERT_EQ (shown.size(), 1u);
    EXPECT_EQ (shown[0].title, "Corvane");
    EXPECT_TRUE (isRegularFileHolding (folder.getChildFile (c.existing), image (c.save)));
    EXPECT_EQ (namesIn (folder), (std::vector<std::string> { c.existing }));
}

INSTANTIATE_TEST_SUITE_P (Table, SavesUnderATypedName,
                          ::testing::Values (TypedCase { "TheProgramFile", Save::program, "Planted", "Planted.CVP" },
                                             TypedCase { "TheSynthPresetFile", Save::preset, "bass", "bass.CVSP" },
                                             TypedCase { "TheSequenceFile", Save::sequence, "sequence", "sequence.seq" }),
                          [] (const auto& info) { return std::string (info.param.label); });

class SavesUnderAnExtensionInAnotherCase : public SaveFiles, public ::testing::WithParamInterface<SaveCase> {};

TEST_P (SavesUnderAnExtensionInAnotherCase, WriteTheFileChosenAndNoOther)
{
    const auto& c = GetParam();
    const auto chosen = folder.getChildFile (c.fileName);
    ASSERT_TRUE (chosen.replaceWithText ("older"));
    dialogs.answers.push_back (chosen);

    EditorTest::click (button (c.save));

    EXPECT_EQ (boxes->getNumBoxes(), 0);
    EXPECT_TRUE (isRegularFileHolding (chosen, image (c.save)));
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
    ASSERT_TRUE (taken.getChildFile ("inside").replaceWithText ("kept"));
    dialogs.answers.push_back (folder.getChildFile (c.typed));

    EditorTest::click (button (c.save));

    const auto shown = shownBoxes();
    ASSERT_EQ (shown.size(), 1u);
    EXPECT_EQ (shown[0].title, "Corvane");
    EXPECT_EQ (shown[0].message, ProgramFiles::writeFailedText);
    EXPECT_EQ (shown[0].buttonTexts, juce::StringArray ({ "OK" }));
    EXPECT_EQ (taken.getChildFile ("inside").loadFileAsString(), "kept");
    EXPECT_EQ (namesIn (folder), (std::vector<std::string> { c.existing }));
    EXPECT_FALSE (button (c.save).getToggleState());
}

TEST_P (SavesUnderATypedNameTaken, ByALinkToNowhereAskFirstAndCancelLeavesTheLink)
{
    const auto& c = GetParam();
    const auto planted = plant (Kind::danglingLink, folder.getChildFile (c.existing), 3);
    dialogs.answers.push_back (folder.getChildFile (c.typed));
    answerBoxesWith ("Cancel");

    EditorTest::click (button (c.save));

    const auto shown = shownBoxes();
    ASSERT_EQ (shown.size(), 1u);
    EXPECT_EQ (shown[0].message, "  \"" + juce::String (c.existing) + "\" already exists. Do you want to replace it?  ");
    EXPECT_TRUE (isAsPlanted (planted));
    EXPECT_EQ (namesIn (folder), (std::vector<std::string> { c.existing }));
}

INSTANTIATE_TEST_SUITE_P (Table, SavesUnderATypedNameTaken,
                          ::testing::Values (TypedCase { "TheProgramFile", Save::program, "Planted", "Planted.CVP" },
                                             TypedCase { "TheSynthPresetFile", Save::preset, "bass", "bass.CVSP" },
                                             TypedCase { "TheSequenceFile", Save::sequence, "sequence", "sequence.seq" }),
                          [] (const auto& info) { return std::string (info.param.label); });
