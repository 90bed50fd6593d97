#include "MainComponent/MainComponent.h"

#include "Const/ProgramFiles.h"

// SAVE and LOAD of the program file (Program toolbar), of the synth preset and
// of the step sequence (SYNTH-8 panel). The formats are in Const/ProgramFiles;
// here are the dialogs, the boxes and what a load changes. Each button is a
// toggle that is released on every path.

namespace
{
/** Switches the clicked command button off, without notification, however the command ends. */
struct Release
{
    explicit Release (juce::Button& b) : button (b) {}
    ~Release() { button.setToggleState (false, juce::dontSendNotification); }

    juce::Button& button;

    JUCE_DECLARE_NON_COPYABLE (Release)
};

// "Yes" must not share its result with a box that the editor ends (0).
constexpr int confirmYes = 1;
constexpr int confirmNo  = 2;
constexpr int replaceResult = 1;
constexpr int cancelResult  = 2;
} // namespace

std::optional<juce::File> MainComponent::chooseFile (const juce::String& title, const juce::String& pattern,
                                                     const juce::String& initialName, FileDialogSeam::Mode mode)
{
    auto folder = FileDialogSeam::nearestExistingFolder (currentDirectory);

    if (folder == juce::File())
        folder = juce::File::getSpecialLocation (juce::File::userHomeDirectory);

    const FileDialogSeam::Request request { title, pattern, ProgramFiles::proposedFile (folder, initialName), mode };
    auto chosen = fileDialogs.choose (request);

    // The folder follows the choice, also when the file is then refused.
    if (chosen.has_value())
        currentDirectory = chosen->getParentDirectory();

    return chosen;
}

void MainComponent::showFileMessage (const juce::String& message)
{
    openMessageBox ("Corvane", message, "OK", 1, {}, 0, {}, 0);
}

void MainComponent::saveToChosenFile (const juce::File& chosen, const juce::String& extension,
                                      const ProgramFiles::Bytes& image)
{
    const auto target = ProgramFiles::fileToSave (chosen, extension);

    // What the writer would refuse is refused before any question (a folder at
    // the name, a file or folder the saver may not write, a file it may not
    // replace there: append-only, immutable, another's in a sticky folder): only
    // the failure.
    if (const auto check = ProgramFiles::checkTarget (target); check.failed())
    {
        showFileMessage (ProgramFiles::saveFailedText (target, check));
        return;
    }

    // The dialog asks nothing: one question, about the file written, however the
    // name was typed (a link to nowhere is something there too).
    if (target.exists() || target.isSymbolicLink())
    {
        const auto answer = openMessageBox ("Corvane",
                                            "  " + target.getFileName().quoted()
                                                + " already exists. Do you want to replace it?  ",
                                            "Replace", replaceResult, "Cancel", cancelResult, {}, 0);
        if (answer != replaceResult)
            return;
    }

    if (const auto result = ProgramFiles::writeFileSafely (target, image); result.failed())
        showFileMessage (ProgramFiles::saveFailedText (target, result));
}

//==============================================================================
void MainComponent::saveProgramFile()
{
    Release release (progSaveButton);

    // The file holds the program the dialog was opened for, under the name it proposes,
    // whatever the instrument sends while the dialog is open.
    const auto image = ProgramFiles::programImage (programParams);
    const auto chosen = chooseFile ("Save Program File", ProgramFiles::programPattern,
                                    ProgramFiles::proposedProgramFileName (getProgramName (programParams)),
                                    FileDialogSeam::Mode::save);
    if (! chosen.has_value())
        return;

    saveToChosenFile (*chosen, ProgramFiles::programExtension, image);
}

void MainComponent::loadProgramFile()
{
    Release release (progLoadButton);

    const auto chosen = chooseFile ("Open Program File", ProgramFiles::programPattern, {}, FileDialogSeam::Mode::open);
    if (! chosen.has_value())
        return;

    const auto load = ProgramFiles::loadProgramFile (*chosen);

    if (load.problem != ProgramFiles::Problem::none)
    {
        showFileMessage (ProgramFiles::problemText (load.problem));
        return;
    }

    // The program the load replaces, fixed before the question names it: the program
    // in the editor, even if the selector already shows another that the instrument
    // has not sent yet, or the instrument moves to another while the user reads.
    const int target = currentProgram;

    // The load stores into the instrument whenever the output is open: ask then too.
    const bool asked = isConnected() || midiOutput != nullptr;
    if (asked)
    {
        const auto answer = openMessageBox ("Confirm File Load",
                                            "  Program: \"" + programEntryText (target)
                                                + "\" will be lost.  Are you sure?  ",
                                            "Yes", confirmYes, "No", confirmNo, {}, 0);
        if (answer != confirmYes)
            return;
    }

    currentProgram = target;
    programParams = load.program;

    // With no instrument the editor's copy is all there is: its name list takes the name,
    // before the refresh draws the pads from that list.
    const bool inMemory = juce::isPositiveAndBelow (target, NUM_PROGRAMS);
    if (inMemory && ! asked)
        takeProgramName (target);

    setProgram();

    // Once asked, the list follows only a store that went out (not one the link lost behind the question).
    if (inMemory && asked && sendProgramAndStore (programParams, target))
        programStored (target);
}

//==============================================================================
void MainComponent::saveSynthPresetFile()
{
    Release release (synthPresetSaveButton);

    // The synth block as it is when the dialog opens.
    const auto image = ProgramFiles::presetImage (programParams);
    const auto chosen = chooseFile ("Save Synth Preset File", ProgramFiles::presetPattern, {},
                                    FileDialogSeam::Mode::save);
    if (! chosen.has_value())
        return;

    saveToChosenFile (*chosen, ProgramFiles::presetExtension, image);
}

void MainComponent::loadSynthPresetFile()
{
    Release release (synthPresetLoadButton);

    const auto chosen = chooseFile ("Open Synth Preset File", ProgramFiles::presetPattern, {},
                                    FileDialogSeam::Mode::open);
    if (! chosen.has_value())
        return;

    const auto load = ProgramFiles::loadPresetFile (*chosen);

    if (load.problem != ProgramFiles::Problem::none)
    {
        showFileMessage (ProgramFiles::problemText (load.problem));
        return;
    }

    // Only the engine block: the synth part, the name and every other part stay.
    std::copy (load.engine.begin(), load.engine.end(), programParams.bytes() + PROG_S8_PRESET_BYTE);
    setProgram();
    sendProgram();
}

void MainComponent::saveSequenceFile()
{
    Release release (seqSaveButton);

    const auto image = ProgramFiles::sequenceImage (sequenceParams);
    const auto chosen = chooseFile ("Save Sequence File", ProgramFiles::sequencePattern, "sequence",
                                    FileDialogSeam::Mode::save);
    if (! chosen.has_value())
        return;

    saveToChosenFile (*chosen, ProgramFiles::sequenceExtension, image);
}

void MainComponent::loadSequenceFile()
{
    Release release (seqLoadButton);

    const auto chosen = chooseFile ("Open Sequence File", ProgramFiles::sequencePattern, {},
                                    FileDialogSeam::Mode::open);
    if (! chosen.has_value())
        return;

    const auto load = ProgramFiles::loadSequenceFile (*chosen);

    if (load.problem != ProgramFiles::Problem::none)
    {
        showFileMessage (ProgramFiles::problemText (load.problem));
        return;
    }

    sequenceParams = load.sequence;
    setProgSynthSequence();

    if (isConnected())
        Sysex::send (midiOutput.get(), Sysex::seqDump (sequenceParams));
}
