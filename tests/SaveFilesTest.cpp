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
        boxes->onShown = [this] (const RecordingMessageBoxPresenter::Record&)
        {
            juce::MessageManager::callAsync ([this] { boxes->press ("OK"); });
        };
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
