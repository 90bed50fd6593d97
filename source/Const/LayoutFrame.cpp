#include "Const/Layout.h"

namespace Layout
{
// The header (picture 95), the Program toolbar (198) and side bar (197), the
// lamps on the side-bar tabs and the part tabs. (The shared destination labels
// are placed by the rows of the E.PIANO content.) The page buttons and tabs carry
// their captions in their own faces, so these rows only place controls; the
// toolbar row of the program selector also draws its frame.
const std::vector<Item>& frameItems()
{
    static const std::vector<Item> items {
        // Header
        { 95, "headerImage", { 0, 0, 1024, 78 }, nullptr, Caption::none, false },
        { 95, "liveButton", { 242, 0, 104, 78 }, nullptr, Caption::none, false },
        { 95, "songButton", { 346, 0, 104, 78 }, nullptr, Caption::none, false },
        { 95, "programButton", { 450, 0, 104, 78 }, nullptr, Caption::none, false },
        { 95, "timbreButton", { 554, 0, 104, 78 }, nullptr, Caption::none, false },
        { 95, "systemButton", { 658, 0, 104, 78 }, nullptr, Caption::none, false },
        { 95, "connectButton", { 762, 0, 104, 78 }, nullptr, Caption::none, false },
        { 95, "connectionImage", { 975, 11, 35, 18 }, nullptr, Caption::none, false },
        { 95, "modelLabel", { 872, 36, 140, 16 }, nullptr, Caption::none, false },
        { 95, "firmwareLabel", { 872, 53, 140, 16 }, nullptr, Caption::none, false },

        // Program toolbar, placed in the editor at (0, 78)
        { 198, "progToolbar", { 0, 78, 1024, 71 }, nullptr, Caption::none, false },
        { 198, "programListCombo", { 134, 14, 290, 44 }, nullptr, Caption::none, true },
        { 198, "progStoreButton", { 465, 18, 76, 38 }, nullptr, Caption::none, false },
        { 198, "progSaveButton", { 555, 18, 76, 38 }, nullptr, Caption::none, false },
        { 198, "progLoadButton", { 645, 18, 76, 38 }, nullptr, Caption::none, false },
        // The part tabs are children of the editor over the toolbar's right end;
        // their rows are in toolbar coordinates.
        { 198, "progPartTabButtons.0", { 841, 39, 86, 34 }, nullptr, Caption::none, false },
        { 198, "progPartTabButtons.1", { 934, 39, 86, 34 }, nullptr, Caption::none, false },

        // Program side bar, placed in the editor at (0, 149); ProgPanel order
        { 197, "progSideBar", { 0, 149, 134, 566 }, nullptr, Caption::none, false },
        { 197, "progTabButtons.0", { 4, 20, 132, 46 }, nullptr, Caption::none, false },
        { 197, "progTabButtons.1", { 4, 72, 132, 46 }, nullptr, Caption::none, false },
        { 197, "progTabButtons.2", { 4, 228, 132, 46 }, nullptr, Caption::none, false },
        { 197, "progTabButtons.3", { 4, 280, 132, 46 }, nullptr, Caption::none, false },
        { 197, "progTabButtons.4", { 4, 332, 132, 46 }, nullptr, Caption::none, false },
        { 197, "progTabButtons.5", { 4, 384, 132, 46 }, nullptr, Caption::none, false },
        { 197, "progTabButtons.6", { 4, 436, 132, 46 }, nullptr, Caption::none, false },
        { 197, "progTabButtons.7", { 4, 488, 132, 46 }, nullptr, Caption::none, false },
        { 197, "progTabButtons.8", { 4, 124, 132, 46 }, nullptr, Caption::none, false },
        { 197, "progTabButtons.9", { 4, 176, 132, 46 }, nullptr, Caption::none, false },

        // Lamps, on the tab faces: E.Piano, A.Piano, Clavi, SC 1, SC 2, EXT 1,
        // EXT 2, Synth, FX1, FX2, Reverb
        { 181, "progTabLeds.0", { 6, 18, 14, 11 }, nullptr, Caption::none, false },
        { 175, "progTabLeds.1", { 6, 18, 14, 11 }, nullptr, Caption::none, false },
        { 177, "progTabLeds.2", { 6, 18, 14, 11 }, nullptr, Caption::none, false },
        { 195, "progTabLeds.3", { 6, 8, 14, 11 }, nullptr, Caption::none, false },
        { 195, "progTabLeds.4", { 6, 27, 14, 11 }, nullptr, Caption::none, false },
        { 183, "progTabLeds.5", { 6, 8, 14, 11 }, nullptr, Caption::none, false },
        { 183, "progTabLeds.6", { 6, 27, 14, 11 }, nullptr, Caption::none, false },
        { 193, "progTabLeds.7", { 6, 18, 14, 11 }, nullptr, Caption::none, false },
        { 185, "progTabLeds.8", { 6, 8, 14, 11 }, nullptr, Caption::none, false },
        { 185, "progTabLeds.9", { 6, 27, 14, 11 }, nullptr, Caption::none, false },
        { 191, "progTabLeds.10", { 6, 18, 14, 11 }, nullptr, Caption::none, false },
    };
    return items;
}
} // namespace Layout
