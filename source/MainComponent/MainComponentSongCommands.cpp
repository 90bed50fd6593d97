#include "MainComponent/MainComponent.h"

#include "MainComponent/ControlIndex.h"

// Song page commands: the song part tabs, EDIT LIST and STORE SONG with its
// dialog; the List panel and STORE LIST follow in MainComponentListCommands.cpp.
// Both stores end with the instrument's acknowledgement of the list selection,
// which shows the stored list; there is no time-out.

bool MainComponent::songPageButtonClicked (juce::Button* button)
{
    if (const int k = indexOfControl (songPartTabButtons, button); k >= 0)
    {
        // Only the tab coming on acts; the one going off is told first.
        if (button->getToggleState())
            selectSongPart (k);

        return true;
    }

    if (button == &editListButton)
        openListEditor();
    else if (button == &storeSongButton)
        openStoreSong();
    else if (button == &storeSongConfirmButton)
        confirmStoreSong();
    else if (button == &storeSongCancelButton)
        closeStoreSong();
    else
        return listPanelButtonClicked (button);

    return true;
}

//==============================================================================
// STORE SONG

void MainComponent::openStoreSong()
{
    if (! isConnected()
        || ! juce::isPositiveAndBelow (currentList, NUM_SONG_LISTS)
        || ! juce::isPositiveAndBelow (currentSong, SONGS_PER_LIST))
    {
        storeSongButton.setToggleState (false, juce::dontSendNotification);
        return;
    }

    storeSongNameLabel.setText (getSongName (songLists[currentList].songs[currentSong]), juce::dontSendNotification);
    setSongStoreLocation (currentList);
    storeSongListCombo.setSelectedItemIndex (currentList, juce::dontSendNotification);
    storeSongLocationCombo.setSelectedItemIndex (currentSong, juce::dontSendNotification);

    // The part programs as the Song page shows them now: a song received while the
    // dialog is open rewrites the page, not what CONFIRM stores.
    for (int k = 0; k < NUM_SONG_PARTS; ++k)
        storeSongPrograms[k] = songPartCombos[k].getSelectedItemIndex();

    // STORE stays lit while the dialog is open.
    storeSongDialog.setVisible (true);
    storeSongDialog.enterModalState (true, nullptr, false);
}

void MainComponent::confirmStoreSong()
{
    const int list = storeSongListCombo.getSelectedItemIndex();
    const int song = storeSongLocationCombo.getSelectedItemIndex();

    // Without a list or a place there is nowhere to store: as CANCEL.
    if (! juce::isPositiveAndBelow (list, NUM_SONG_LISTS) || ! juce::isPositiveAndBelow (song, SONGS_PER_LIST))
    {
        closeStoreSong();
        return;
    }

    auto& record = songLists[list].songs[song];

    // CONFIRM takes no focus, so a name still being typed is read from its editor.
    setFixedName (record.name, SONG_NAME_LENGTH, storeSongNameLabel.getText (true));

    // A part selector that showed no program (a song naming one the menus don't hold)
    // keeps the stored number rather than writing -1.
    for (int k = 0; k < NUM_SONG_PARTS; ++k)
        if (juce::isPositiveAndBelow (storeSongPrograms[k], NUM_PROGRAMS))
            record.setProgram (k, storeSongPrograms[k]);

    sendSong (list, song);

    // The place stored into reads what it now holds, whatever becomes of the selection.
    setSongListRow (list, song);
    if (list == currentList && song == currentSong && ! songNameLabel.isBeingEdited())
        songNameLabel.setText (getSongName (record), juce::dontSendNotification);

    // The list and song become current when the instrument acknowledges the selection.
    selectList (list, song, 0);

    closeStoreSong();
}

void MainComponent::storeSongListChosen()
{
    const int list = storeSongListCombo.getSelectedItemIndex();
    if (! juce::isPositiveAndBelow (list, NUM_SONG_LISTS))
        return;

    // The places of the chosen list at once, from the editor's copy: CONFIRM never
    // stores over a place whose name the menu did not show. The instrument's answer
    // refreshes the names.
    setSongStoreLocation (list);
    storeSongLocationCombo.setSelectedItemIndex (0, juce::sendNotificationAsync);
    requestList (storeSongListCombo.getSelectedItemIndex());
}

void MainComponent::closeStoreSong()
{
    storeSongDialog.setVisible (false);
    storeSongDialog.exitModalState (0);
    storeSongButton.setToggleState (false, juce::dontSendNotification);
}
