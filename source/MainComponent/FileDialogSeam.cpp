#include "MainComponent/FileDialogSeam.h"

namespace
{
class FileChooserSeam final : public FileDialogSeam
{
public:
    std::optional<juce::File> choose (const Request& request) override
    {
        juce::FileChooser chooser (request.title, request.initialFile, request.pattern);

        // The editor asks before replacing a file, about the file it writes (the
        // name typed may lack the extension): the dialog asks nothing of its own.
        const int flags = request.mode == Mode::save
                              ? juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
                              : juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles;

        if (! chooser.showDialog (flags, nullptr))
            return std::nullopt;

        return chooser.getResult();
    }
};
} // namespace

FileDialogSeam& FileDialogSeam::getDefault()
{
    static FileChooserSeam seam;
    return seam;
}

juce::File FileDialogSeam::nearestExistingFolder (const juce::File& folder)
{
    // A folder that has gone since it was saved: its parents, up to the root.
    for (auto f = folder; f != juce::File(); f = f.getParentDirectory())
    {
        if (f.isDirectory())
            return f;

        if (f.getParentDirectory() == f)
            break;
    }

    return {};
}
