#include "MainComponent/MainComponent.h"

#include "Const/TypedValues.h"

// Typed values: every committed edit of a value display, a step cell or the
// song name arrives here. The text is copied once; the control is found by
// identity among those of the page (and sub-panel) shown, its byte stored,
// its text rewritten from the stored byte, and the message built from that
// byte sent while the output is open. Controls of other pages are ignored.

void MainComponent::labelTextChanged (juce::Label* label)
{
    if (label == nullptr)
        return;

    const auto text = label->getText();

    switch (currentPage)
    {
        case PAGE_PROGRAM: typeProgramValue (*label, text); break;
        case PAGE_TIMBRE:  typeTimbreValue (*label, text); break;
        case PAGE_SONG:
            // The store dialogs' name labels are read when their store is confirmed.
            if (label == &songNameLabel)
                typeSongName (text);
            break;
        default:
            break; // the Live and System pages have no typed values
    }
}

void MainComponent::typeProgramValue (juce::Label& label, const juce::String& text)
{
    switch (currentProgPanel)
    {
        case PROG_PANEL_COMMON:
            if (&label == &splitPointLabels[0])
            {
                typeSplitPoint (text);
            }
            else if (&label == &masterTempoLabel)
            {
                constexpr int tempoByte = PROG_COMMON_BYTE + 8;
                const auto v = TypedValues::parse ({ TypedValues::Kind::integer, 25, 250 }, text);
                setRecordByte (programParams, tempoByte, *v);
                setProgMasterTempo();
                Sysex::send (midiOutput.get(), Sysex::commonParameter (8, getRecordByte (programParams, tempoByte)));
            }
            break;

        case PROG_PANEL_KEY_RANGE:
            if (&label == &splitPointLabels[1])
                typeSplitPoint (text);
            else
                typeKeyZoneValue (label, text);
            break;

        case PROG_PANEL_EPIANO:
        case PROG_PANEL_APIANO:
        case PROG_PANEL_CLAVI:
        case PROG_PANEL_SOUND_COL:
        case PROG_PANEL_EXTERNAL:
            typePartPanelValue (label, text);
            break;

        case PROG_PANEL_SYNTH:   typeSynthValue (label); break;
        case PROG_PANEL_EFFECTS: typeEffectsValue (label, text); break;
        case PROG_PANEL_REVERB:  typeReverbValue (label, text); break;
        default: break;
    }
}

void MainComponent::typeSongName (const juce::String& text)
{
    if (! juce::isPositiveAndBelow (currentList, NUM_SONG_LISTS)
        || ! juce::isPositiveAndBelow (currentSong, SONGS_PER_LIST))
        return;

    // Written as the song store writes the field, so the label as typed matches the record.
    auto& songs = songLists[currentList].songs;
    TypedValues::writeNameField (songs[currentSong].name, SONG_NAME_LENGTH, text);

    songListCombo.setSelectedItemIndex (currentList, juce::dontSendNotification);
    initSongListItems (&songListBox, songs);
    // Nothing is sent: the name reaches the instrument when the song is stored.
}
