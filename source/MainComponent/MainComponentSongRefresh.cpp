#include "MainComponent/MainComponent.h"

// The song lists and the program names in their controls: the song list
// boxes, the Song page, the STORE SONG location menu and the program menus.
// Every control is set without notification; nothing is sent and no record
// is written.

void MainComponent::initSongListItems (CustomListBox* box, SONG_PARAMS_0* songs)
{
    if (box == nullptr || songs == nullptr)
        return;

    box->clearItems();

    for (int s = 0; s < SONGS_PER_LIST; ++s)
        box->addItem (songNumberText (s), getSongName (songs[s]));

    // The 40 rows replace 40 rows, so the selection stays as it was.
    box->updateContent();
    box->repaint();
}

void MainComponent::setSongListRow (int list, int song)
{
    if (list < 0 || list >= NUM_SONG_LISTS || song < 0 || song >= SONGS_PER_LIST)
        return;

    // One row, not the whole box: a received song changes only its own row. The
    // box of the current list serves the Song page and the Live page's song mode;
    // the List panel's source list is the instrument's too, the copy under edit is not.
    const auto number = songNumberText (song);
    const auto name = getSongName (songLists[list].songs[song]);

    if (list == currentList)
        songListBox.setItem (song, number, name);

    if (list == sourceListCombo.getSelectedItemIndex())
        sourceListBox.setItem (song, number, name);
}

void MainComponent::setSong()
{
    if (currentList < 0 || currentList >= NUM_SONG_LISTS || currentSong < 0 || currentSong >= SONGS_PER_LIST)
        return;

    // Always the instrument's list, never the copy under edit.
    const auto& song = songLists[currentList].songs[currentSong];

    songNumberLabel.setText (songNumberText (currentSong), juce::dontSendNotification);
    songNameLabel.setText (getSongName (song), juce::dontSendNotification);

    for (int k = 0; k < NUM_SONG_PARTS; ++k)
        setSongPart (k);
}

void MainComponent::setSongPart (int part)
{
    if (currentList < 0 || currentList >= NUM_SONG_LISTS || currentSong < 0 || currentSong >= SONGS_PER_LIST
        || part < 0 || part >= NUM_SONG_PARTS)
        return;

    showSongPartProgram (part, songLists[currentList].songs[currentSong].getProgram (part));
}

void MainComponent::showSongPartProgram (int part, int program)
{
    if (part < 0 || part >= NUM_SONG_PARTS)
        return;

    // A received song may name a program the menus do not hold.
    songPartCombos[part].setSelectedId (program < NUM_PROGRAMS ? program + 1 : 0, juce::dontSendNotification);
    setLiveProgramPad (&songPartPads[part], program / PROGRAMS_PER_BANK, program % PROGRAMS_PER_BANK);
}

void MainComponent::setSongStoreLocation (int list)
{
    storeSongLocationCombo.clear (juce::dontSendNotification);

    if (list < 0 || list >= NUM_SONG_LISTS)
        return;

    const auto* songs = songLists[list].songs;

    for (int s = 0; s < SONGS_PER_LIST; ++s)
        storeSongLocationCombo.addItem (songNumberText (s) + "  " + getSongName (songs[s]), s + 1);
}

juce::String MainComponent::programEntryText (int number) const
{
    // A name missing from a short list reads as empty.
    return programNumberText (number) + "  " + programNames[number];
}

void MainComponent::initProgramNames()
{
    programListCombo.clear (juce::dontSendNotification);
    for (auto& combo : songPartCombos)
        combo.clear (juce::dontSendNotification);

    auto& menu = *programListCombo.getRootMenu();

    for (int bank = 0; bank < NUM_BANKS; ++bank)
    {
        juce::PopupMenu programs;

        for (int p = 0; p < PROGRAMS_PER_BANK; ++p)
        {
            const int number = programNumber (bank, p);
            programs.addItem (number + 1, programEntryText (number));
        }

        const auto letter = bankLetter (bank);
        menu.addSubMenu ("Program  " + letter + "01 - " + letter + "16", programs, true);
    }

    for (auto& combo : songPartCombos)
        *combo.getRootMenu() = menu;

    // An open STORE PROGRAM's locations too, on the location the user has chosen.
    if (storeProgramDialog.isVisible())
    {
        const int location = storeProgramLocationCombo.getSelectedItemIndex();
        *storeProgramLocationCombo.getRootMenu() = menu;
        storeProgramLocationCombo.setSelectedItemIndex (location, juce::dontSendNotification);
    }
}

void MainComponent::selectSong (CustomListBox* box, int row)
{
    if (box == nullptr)
        return;

    auto* view = box->getViewport();
    view->setViewPosition (view->getViewPositionX(), 0);

    // The box's own selectRow would tell its listeners.
    box->selectRowWithoutNotification (row);

    if (row >= 0 && row < box->getNumItems())
        box->scrollToEnsureRowIsOnscreen (row);
}
