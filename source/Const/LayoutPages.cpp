/*
 * Builds the table of rows that give controls and captions their bounds on numbered pictures.
 * pageItems() asks pageRows() for one static object, whose constructor runs the seven add
 * functions in turn; they append to its item list, mostly from small local tables and index loops.
 * Names made of a family and an index are stored in the same object and the rows point at them, so
 * the object is built in place and kept for the life of the program. Coordinates are relative to
 * the picture named in the row, so numbers from different pictures cannot be compared directly.
 */
#include "Const/Layout.h"

#include <deque>
#include <string>

// Rows of the Live page with its mixer strips, the Song page and LIST panel,
// the System page, the Timbre page and the five store dialogs. Control names
// of array members carry their index ("programPads.5").
namespace Layout
{
namespace
{
// Picture indexes used here.
enum Image
{
    // The enum is unscoped so that its values pass straight to the int image parameter of
    // Rows::add().
    imgListPanel = 58,
    imgLivePanel = 73,
    imgLiveSongListFrame = 74,
    imgMixerBackground = 75,
    imgStripAPiano = 79,
    imgStripClavi = 80,
    imgStripEPiano = 81,
    imgStripExternal = 82,
    imgStripSynth = 83,
    imgStripSoundCol = 84,
    imgSongPanel = 199,
    imgSongPartTab = 202,
    imgSongPartTabOn = 203,
    imgStoreList = 204,
    imgStoreProgram = 205,
    imgStoreSong = 206,
    imgStoreSystem = 207,
    imgStoreTimbre = 208,
    imgSystemPanel = 209,
    imgSystemContent = 210,
    imgTimbreAPiano = 211,
    imgTimbreClavi = 213,
    imgTimbreEg = 214,
    imgTimbreRd = 216,
    imgTimbreToolbar = 218,
    imgTimbreWr = 219
};

/** Collects the rows; names made from a family and an index are kept alive
    here because the rows only point at them. */
struct Rows
{
    std::vector<Item> items;
    // A deque's push_back leaves earlier strings in place, so pointers from name() hold while more
    // are added. A copy of a Rows object would have items pointing at the original's names.
    std::deque<std::string> names;

    // The family text is copied, so a temporary string may be passed. A repeated name gets a
    // second entry.
    const char* name (const char* family, int index)
    {
        names.push_back (std::string (family) + "." + std::to_string (index));
        return names.back().c_str();
    }

    // control and caption must outlive the table: literals or results of name(). The defaults give
    // a row that just places a control.
    void add (int image, const char* control, juce::Rectangle<int> r,
              const char* caption = nullptr, Caption place = Caption::none, bool box = false)
    {
        items.push_back ({ image, control, r, caption, place, box });
    }

    // A caption of its own, not tied to a control.
    void text (int image, juce::Rectangle<int> r, const char* caption, Caption place = Caption::inside)
    {
        items.push_back ({ image, nullptr, r, caption, place, false });
    }
};

// Rows on this picture overlap: mixerBackground spans x 86 to 1018 and y 15 to 619, which takes in
// the pad grids.
void addLivePage (Rows& rows)
{
    for (int k = 0; k < 4; ++k)
        rows.add (imgLivePanel, rows.name ("liveModeTabs", k), { 10, 19 + 63 * k, 76, 62 });

    rows.add (imgLivePanel, "mixerButton", { 10, 335, 76, 62 });

    rows.add (imgLivePanel, "liveSongListFrame", { 108, 24, 308, 468 });
    rows.add (imgLivePanel, "mixerBackground", { 86, 15, 932, 604 });
    rows.add (imgLivePanel, "mixerPanel", { 450, 23, 560, 470 });

    // Columns repeat every 228 pixels, 216 of pad and 12 of gap, here and in the grids below.
    for (int k = 0; k < 4; ++k)
        rows.add (imgLivePanel, rows.name ("songPartPads", k), { 108 + 228 * k, 524, 216, 85 });
    // k % 4 is the column and k / 4 the row: pad 5 is at 336, 324. The last row lands at y 524,
    // exactly on the songPartPads, so the two loops must change together to stay aligned.
    for (int k = 0; k < 16; ++k)
        rows.add (imgLivePanel, rows.name ("programPads", k), { 108 + 228 * (k % 4), 224 + 100 * (k / 4), 216, 85 });
    for (int k = 0; k < 16; ++k)
        rows.add (imgLivePanel, rows.name ("bankPads", k), { 108 + 228 * (k % 4), 24 + 48 * (k / 4), 216, 40 });
    // Six rows. From index 8 on the places equal those of programPads: 8 is at 108, 224, like
    // program pad 0.
    for (int k = 0; k < 24; ++k)
        rows.add (imgLivePanel, rows.name ("liveSetPads", k), { 108 + 228 * (k % 4), 24 + 100 * (k / 4), 216, 85 });

    // In SONG MODE the song list selector and box lie on the backdrop: a dark
    // well under the selector's light text at the backdrop's top.
    rows.add (imgLiveSongListFrame, nullptr, { 0, 0, 308, 44 }, nullptr, Caption::none, true);
}

void addMixerStrips (Rows& rows)
{
    struct Strip
    {
        int image;
        // Index of the strip's first channel in the mixer families. The table covers 0 to 7
        // without gap or overlap; an overlap would give two rows the same name.
        int firstChannel;
        int channels;
    };

    static const Strip strips[] = {
        { imgStripEPiano, 0, 1 },
        { imgStripAPiano, 1, 1 },
        { imgStripClavi, 2, 1 },
        { imgStripSoundCol, 3, 2 },
        { imgStripExternal, 5, 2 },
        { imgStripSynth, 7, 1 },
    };

    for (auto& s : strips)
    {
        for (int i = 0; i < s.channels; ++i)
        {
            // A two-channel picture holds its second channel 80 pixels to the right. For
            // imgStripExternal and i = 1, c is 80 and ch is 6, so mixerVolumeSliders.6 is at x
            // 102.
            const int c = 80 * i;
            const int ch = s.firstChannel + i;
            rows.add (s.image, rows.name ("mixerOutputLabels", ch), { 2 + c, 5, 76, 20 });
            // The slider ends at 61 + 250 = 311, where the value label begins.
            rows.add (s.image, rows.name ("mixerVolumeSliders", ch), { 22 + c, 61, 36, 250 });
            rows.add (s.image, rows.name ("mixerValueLabels", ch), { 12 + c, 311, 56, 23 }, nullptr, Caption::none, true);
            rows.add (s.image, rows.name ("mixerOnOffButtons", ch), { 10 + c, 363, 62, 44 });
            rows.add (s.image, rows.name ("mixerTimbreLabels", ch), { 2 + c, 446, 76, 20 }, nullptr, Caption::none, true);
        }
    }
}

void addSongPage (Rows& rows)
{
    rows.add (imgSongPanel, "songNumberLabel", { 590, 29, 110, 40 });
    rows.add (imgSongPanel, "songNameLabel", { 710, 29, 270, 40 });
    rows.add (imgSongPanel, "editListButton", { 65, 540, 96, 38 }, nullptr, Caption::none, true);
    rows.add (imgSongPanel, "storeSongButton", { 928, 540, 76, 38 }, nullptr, Caption::none, true);
    rows.add (imgSongPanel, "songListCombo", { 195, 24, 308, 44 }, "SONG LIST", Caption::left, true);
    rows.add (imgSongPanel, "songListBox", { 195, 78, 323, 506 });

    // Tabs are 70 high at a pitch of 80. Tab and selector are placed on the page, but the number
    // label on the tab's own picture, so its y does not depend on k.
    for (int k = 0; k < 4; ++k)
    {
        rows.add (imgSongPanel, rows.name ("songPartTabButtons", k), { 574, 84 + 80 * k, 410, 70 });
        rows.add (imgSongPanel, rows.name ("songPartCombos", k), { 683, 97 + 80 * k, 290, 44 });
        rows.add (imgSongPartTab, rows.name ("songPartNumberLabels", k), { 27, 19, 30, 30 });
    }

    // Each part's program selector lies over its tab (at 109, 13 in the tab's
    // picture) and writes light text: its well and arrow belong to the tab.
    rows.add (imgSongPartTab, "songPartComboOnTab", { 683 - 574, 97 - 84, 290, 44 }, nullptr, Caption::none, true);
    // The lit face needs the same well, under a name of its own. These two rows repeat the first
    // tab's and selector's places as numbers, so moving them in the loop above means changing them
    // here too.
    rows.add (imgSongPartTabOn, "songPartComboOnLitTab", { 683 - 574, 97 - 84, 290, 44 }, nullptr, Caption::none, true);
}

void addListPanel (Rows& rows)
{
    struct Button
    {
        const char* name;
        int y;
    };

    // Three pairs, with 50 pixels from button to button inside a pair and 80 from one pair to the
    // next.
    static const Button buttons[] = {
        { "listClearButton", 94 },
        { "listCopyButton", 144 },
        { "listRemoveButton", 224 },
        { "listInsertButton", 274 },
        { "listMoveUpButton", 354 },
        { "listMoveDownButton", 404 },
    };

    for (auto& b : buttons)
    {
        rows.add (imgListPanel, b.name, { 42, b.y, 121, 38 });
    }

    // The two buttons differ in width but share a right edge: 85 + 76 and 65 + 96 are both 161.
    rows.add (imgListPanel, "listStoreButton", { 85, 490, 76, 38 });
    rows.add (imgListPanel, "listCancelButton", { 65, 540, 96, 38 });

    // Same bounds as songListCombo and songListBox on the song page. The source pair repeats them
    // 460 pixels further right.
    rows.add (imgListPanel, "editListCombo", { 195, 24, 308, 44 }, "EDIT LIST", Caption::left, true);
    rows.add (imgListPanel, "editListBox", { 195, 78, 323, 506 });
    rows.add (imgListPanel, "sourceListCombo", { 655, 24, 308, 44 }, "SOURCE", Caption::left, true);
    rows.add (imgListPanel, "sourceListBox", { 655, 78, 323, 506 });
}

void addSystemPage (Rows& rows)
{
    rows.add (imgSystemPanel, "sysStoreButton", { 928, 581, 76, 38 }, nullptr, Caption::none, true);
    rows.add (imgSystemPanel, "sysViewport", { 18, 24, 987, 533 });

    // From here on the rows use the content picture's own coordinates, which run past the
    // viewport's height of 533: the lowest selector is at y 792.
    const int c = imgSystemContent;
    rows.text (c, { 20, 10, 420, 34 }, "KEYBOARD", Caption::title);
    rows.text (c, { 466, 10, 480, 34 }, "EQUALIZER", Caption::title);
    rows.text (c, { 20, 320, 420, 34 }, "MIDI SETTINGS", Caption::title);
    rows.text (c, { 466, 320, 480, 34 }, "PEDAL SETUP", Caption::title);

    struct Display
    {
        int index;
        int x, y, width;
        const char* caption;
    };

    // Each display has its minus button 160 pixels right of its x (102 for
    // the narrow EQ displays) and its plus button 61 further, both 5 higher.
    static const Display displays[] = {
        { 0, 180, 70, 140, "Transpose" },
        { 1, 180, 130, 140, "Fine Tuning" },
        { 2, 180, 250, 140, "Fixed Velocity" },
        { 3, 630, 130, 80, "Low Freq" },
        { 4, 630, 190, 80, "Mid Freq" },
        { 5, 630, 250, 80, "High Freq" },
        { 6, 180, 440, 140, "Global Channel" },
        { 7, 180, 560, 140, "Alt. Keyb Ch" },
    };

    for (auto& d : displays)
    {
        // These are absolute places, chosen by a width of exactly 140: 180 + 160 = 340, otherwise
        // 630 + 102 = 732. A display with another width or x needs this line changed, or its
        // buttons land in the wrong place.
        const int minusX = d.width == 140 ? 340 : 732;
        rows.add (c, rows.name ("sysDisplays", d.index), { d.x, d.y, d.width, 23 }, d.caption, Caption::left, true);
        rows.add (c, rows.name ("sysMinusButtons", d.index), { minusX, d.y - 5, 48, 38 });
        // For the EQ rows this button ends at 793 + 48 = 841, just before the Q text at 843.
        rows.add (c, rows.name ("sysPlusButtons", d.index), { minusX + 61, d.y - 5, 48, 38 });
    }

    struct Combo
    {
        int index;
        int x, y, width;
        const char* caption;
    };

    // A selector beside an EQ display stands 8 pixels higher than it: index 2 at y 122 goes with
    // display 3 at 130. Entries with a null caption get their text from the two loops further
    // down.
    static const Combo combos[] = {
        { 0, 176, 182, 274, "Velocity Curve" },
        { 1, 626, 62, 214, "Filter Type" },
        { 2, 890, 122, 80, nullptr },
        { 3, 890, 182, 80, nullptr },
        { 4, 890, 242, 80, nullptr },
        { 5, 176, 372, 274, "Control Port" },
        { 6, 176, 492, 274, "Multi Channels" },
        { 7, 176, 612, 274, "Local Control" },
        { 8, 176, 672, 274, "Tx/Rx Program" },
        { 9, 176, 732, 274, "Tx/Rx CC" },
        { 10, 176, 792, 274, "Soft Thru" },
        { 11, 626, 372, 142, "Sustain Type" },
        { 12, 860, 372, 110, nullptr },
        { 13, 626, 432, 142, "Prog +/- Type" },
        { 14, 860, 432, 110, nullptr },
        { 15, 626, 492, 142, "FS1 Polarity" },
        { 16, 626, 552, 142, "FS2 Polarity" },
        { 17, 626, 612, 142, "FC1 Type" },
        { 18, 626, 672, 142, "FC2 Type" },
    };

    for (auto& b : combos)
        rows.add (c, rows.name ("sysCombos", b.index), { b.x, b.y, b.width, 40 },
                  b.caption, b.caption != nullptr ? Caption::left : Caption::none, true);

    // The Q selectors and the right-hand polarity selectors stand in narrow
    // gaps beside their row's first control.
    for (int y : { 122, 182, 242 })
        rows.text (c, { 843, y, 45, 40 }, "Q");
    // The text fills the gap between the selector ending at 626 + 142 = 768 and the one starting
    // at 860. The y values repeat those of selectors 12 and 14.
    for (int y : { 372, 432 })
        rows.text (c, { 770, y, 88, 40 }, "Polarity");
}

void addTimbrePage (Rows& rows)
{
    rows.add (imgTimbreToolbar, "timbreStoreButton", { 465, 18, 76, 38 }, nullptr, Caption::none, true);
    // The four selectors share one place, with the same bounds as programListCombo on the Program
    // toolbar.
    for (int k = 0; k < 4; ++k)
        rows.add (imgTimbreToolbar, rows.name ("timbreListCombos", k), { 134, 14, 290, 44 }, nullptr, Caption::none, true);

    struct Display
    {
        int x, y;
        const char* caption;
    };

    struct Panel
    {
        int image;
        const char* family;   // member prefix of the panel's displays and buttons
        int modelCombo;       // index in timbreModelCombos
        // A vector because the panels differ in length, from 5 to 8 displays.
        std::vector<Display> rows;
    };

    // Display order in each family follows the panel's construction order.
    static const Panel panels[] = {
        { imgTimbreRd, "timbreRd", 0,
          { { 187, 115, "Stretch Tuning" }, { 187, 193, "Hammer" }, { 187, 271, "Tine Position" },
            { 187, 349, "Tone Bar Decay" }, { 187, 427, "Tone Bar Res." }, { 617, 271, "Release Noise" },
            { 617, 349, "Pedal Noise" }, { 617, 427, "Natural Ribattuto" } } },
        { imgTimbreWr, "timbreWr", 1,
          { { 187, 115, "Stretch Tuning" }, { 187, 193, "Hammer" }, { 187, 271, "Reed Position" },
            { 187, 349, "Reed Decay" }, { 617, 271, "Release Noise" }, { 617, 349, "Pedal Noise" },
            { 617, 427, "Natural Ribattuto" } } },
        { imgTimbreEg, "timbreEg", 2,
          { { 187, 115, "Stretch Tuning" }, { 187, 193, "Release Time" }, { 187, 271, "Release Noise" },
            { 187, 349, "Pedal Noise" }, { 187, 427, "Damper Res." } } },
        { imgTimbreAPiano, "timbreAPiano", 3,
          { { 187, 115, "Stretch Tuning" }, { 187, 193, "Release Time" }, { 187, 271, "Release Noise" },
            { 187, 349, "Pedal Noise" }, { 187, 427, "Damper Res." }, { 617, 349, "Layer Level" } } },
        { imgTimbreClavi, "timbreClavi", 4,
          { { 187, 115, "Stretch Tuning" }, { 187, 193, "Hammer" }, { 187, 271, "Release Noise" },
            { 187, 349, "Pickup Position" }, { 187, 427, "Dynamic" } } },
    };

    for (auto& p : panels)
    {
        rows.add (p.image, rows.name ("timbreModelCombos", p.modelCombo), { 178, 28, 225, 40 }, "Model", Caption::left, true);

        const std::string family (p.family);
        // The position in the table becomes the element index, so reordering entries would tie
        // captions and places to other controls.
        for (int i = 0; i < (int) p.rows.size(); ++i)
        {
            auto& d = p.rows[(size_t) i];
            // The joined string lives until the end of the statement, and name() copies it before
            // that. For a display at 187, 115 the buttons below come out at 283, 108 and 344, 108.
            rows.add (p.image, rows.name ((family + "Displays").c_str(), i), { d.x, d.y, 76, 21 }, d.caption, Caption::left, true);
            rows.add (p.image, rows.name ((family + "MinusButtons").c_str(), i), { d.x + 96, d.y - 7, 48, 38 });
            rows.add (p.image, rows.name ((family + "PlusButtons").c_str(), i), { d.x + 157, d.y - 7, 48, 38 });
        }
    }

    // Spans x 458 to 858 and y 330 to 390, which takes in the Layer Level display at 617, 349 and
    // both its step buttons.
    rows.add (imgTimbreAPiano, "timbreLayerCover", { 458, 330, 400, 60 });
}

void addStoreDialogs (Rows& rows)
{
    // Shared by the dialogs so that their buttons stand in the same place, with 30 pixels between
    // 226 + 96 and 352.
    const juce::Rectangle<int> confirm { 226, 258, 96, 38 };
    const juce::Rectangle<int> cancel { 352, 258, 96, 38 };
    const juce::Rectangle<int> message { 20, 60, 440, 100 };

    rows.add (imgStoreProgram, "storeProgramNameLabel", { 151, 81, 230, 36 }, "NAME", Caption::left);
    rows.add (imgStoreProgram, "storeProgramLocationCombo", { 149, 154, 290, 44 }, "LOCATION", Caption::left, true);
    rows.add (imgStoreProgram, "storeProgramConfirmButton", confirm);
    rows.add (imgStoreProgram, "storeProgramCancelButton", cancel);

    rows.add (imgStoreSong, "storeSongNameLabel", { 151, 81, 230, 36 }, "NAME", Caption::left);
    // The extra selector moves LOCATION down from 154 to 194, leaving 11 pixels after 139 + 44.
    rows.add (imgStoreSong, "storeSongListCombo", { 149, 139, 290, 44 }, "LIST", Caption::left, true);
    rows.add (imgStoreSong, "storeSongLocationCombo", { 149, 194, 290, 44 }, "LOCATION", Caption::left, true);
    rows.add (imgStoreSong, "storeSongConfirmButton", confirm);
    rows.add (imgStoreSong, "storeSongCancelButton", cancel);

    rows.add (imgStoreList, "storeListMessageLabel", message);
    rows.add (imgStoreList, "storeListConfirmButton", confirm);
    rows.add (imgStoreList, "storeListCancelButton", cancel);

    rows.add (imgStoreSystem, "storeSystemMessageLabel", message);
    // The single button takes the place that cancel has in the other dialogs.
    rows.add (imgStoreSystem, "storeSystemOkButton", cancel);

    rows.add (imgStoreTimbre, "storeTimbreMessageLabel", message);
    rows.add (imgStoreTimbre, "storeTimbreConfirmButton", confirm);
    rows.add (imgStoreTimbre, "storeTimbreCancelButton", cancel);
}

const Rows& pageRows()
{
    // Filled in place: the rows point into this object's own name store.
    struct PageRows : Rows
    {
        // The order of these calls is the order of the rows. None of the functions reads rows
        // added by another.
        PageRows()
        {
            addLivePage (*this);
            addMixerStrips (*this);
            addSongPage (*this);
            addListPanel (*this);
            addSystemPage (*this);
            addTimbrePage (*this);
            addStoreDialogs (*this);
        }
    };

    // Constructed on the first call and const afterwards. It is handed out by reference, so the
    // name pointers stay good.
    static const PageRows rows;
    return rows;
}
} // namespace

const std::vector<Item>& pageItems()
{
    return pageRows().items;
}
} // namespace Layout
