#include "MainComponent/MainComponent.h"

#include "Const/ListEdits.h"

// The List panel: a copy of the current list edited offline, then stored over
// a list of the instrument through the STORE LIST confirmation.

namespace
{
/** The list store paces the instrument: a pause after each song, and one
    after the selection before the panel closes. */
constexpr int pauseAfterSongMs = 2;
constexpr int pauseAfterSelectMs = 200;

const char* const replaceQuestion = " will be replaced with the edited list. \nDo you want to proceed?  ";

/** The lowest selected row of a box, or -1. */
int selectedRow (CustomListBox& box)
{
    return box.getNumSelectedRows() > 0 ? box.getSelectedRows()[0] : -1;
}
} // namespace

bool MainComponent::listPanelButtonClicked (juce::Button* button)
{
    if (button == &listClearButton)
        editListOperation (ListEdits::clearList);
    else if (button == &listCopyButton)
        editListOperation (ListEdits::copyList);
    else if (button == &listRemoveButton)
        editListOperation (ListEdits::removeSong);
    else if (button == &listInsertButton)
        editListOperation (ListEdits::insertSong);
    else if (button == &listMoveUpButton)
        editListOperation (ListEdits::moveUp);
    else if (button == &listMoveDownButton)
        editListOperation (ListEdits::moveDown);
    else if (button == &listCancelButton)
        closeListEditor();
    else if (button == &listStoreButton)
        openStoreList();
    else if (button == &storeListConfirmButton)
        confirmStoreList();
    else if (button == &storeListCancelButton)
        closeStoreList();
    else
        return false;

    return true;
}

void MainComponent::openListEditor()
{
    if (! juce::isPositiveAndBelow (currentList, NUM_SONG_LISTS))
        return;

    // Every EDIT LIST starts again from the current list.
    editList = songLists[currentList];

    // The edit selector only names the list being replaced.
    editListCombo.setSelectedItemIndex (currentList, juce::dontSendNotification);
    editListCombo.setEnabled (false);
    initSongListItems (&editListBox, songLists[currentList].songs);
    selectSong (&editListBox, currentSong);

    // The source starts on the list the page shows, as the edited copy does.
    sourceListCombo.setSelectedItemIndex (currentList, juce::dontSendNotification);
    initSongListItems (&sourceListBox, songLists[currentList].songs);
    selectSong (&sourceListBox, currentSong);

    listPanel.setVisible (true);

    // Lit while the panel is open, whatever state the click left it in.
    editListButton.setToggleState (true, juce::dontSendNotification);
}

void MainComponent::sourceListChosen()
{
    // The chosen list at once, from the editor's copy, so that a drop copies the song its
    // row shows; the instrument's answer refreshes the names.
    showSourceList();
    requestList (sourceListCombo.getSelectedItemIndex());
}

void MainComponent::showSourceList()
{
    const int list = sourceListCombo.getSelectedItemIndex();

    if (juce::isPositiveAndBelow (list, NUM_SONG_LISTS))
        initSongListItems (&sourceListBox, songLists[list].songs);
}

void MainComponent::editListOperation (int operation)
{
    const int source = sourceListCombo.getSelectedItemIndex();
    const auto* sourceList = juce::isPositiveAndBelow (source, NUM_SONG_LISTS) ? &songLists[source] : nullptr;

    const int row = ListEdits::apply (editList, (ListEdits::Operation) operation, selectedRow (editListBox),
                                      sourceList);

    if (row < 0)
        return;

    initSongListItems (&editListBox, editList.songs);
    selectSong (&editListBox, row);
}

void MainComponent::closeListEditor()
{
    // The copy stays as it is until the next EDIT LIST replaces it.
    editListButton.setToggleState (false, juce::dontSendNotification);
    listPanel.setVisible (false);
}

void MainComponent::openStoreList()
{
    if (! isConnected())
    {
        listStoreButton.setToggleState (false, juce::dontSendNotification);
        return;
    }

    // The list the question names is the one CONFIRM replaces.
    storeListTarget = editListCombo.getSelectedItemIndex();
    storeListMessageLabel.setText (editListCombo.getText() + replaceQuestion, juce::dontSendNotification);

    // STORE stays lit while the dialog is open.
    storeListDialog.setVisible (true);
    storeListDialog.enterModalState (true, nullptr, false);
}

void MainComponent::confirmStoreList()
{
    const int list = storeListTarget;

    if (! juce::isPositiveAndBelow (list, NUM_SONG_LISTS))
    {
        closeStoreList();
        return;
    }

    songLists[list] = editList;

    // The rows of that list read what it now holds, whatever becomes of the selection.
    showListRows (list);

    for (int song = 0; song < SONGS_PER_LIST; ++song)
    {
        sendSong (list, song);
        juce::Thread::sleep (pauseAfterSongMs);
    }

    // The list becomes current, its first song and part chosen, when the instrument
    // acknowledges the selection.
    selectList (list, 0, 0);
    juce::Thread::sleep (pauseAfterSelectMs);

    closeListEditor();
    closeStoreList();
}

void MainComponent::closeStoreList()
{
    storeListDialog.setVisible (false);
    storeListDialog.exitModalState (0);
    listStoreButton.setToggleState (false, juce::dontSendNotification);
}
