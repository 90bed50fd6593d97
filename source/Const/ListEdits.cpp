/*
 * Edits a song list in place, one operation per call, and answers with the row that holds the
 * selection afterwards. The row is checked before the switch, so the cases can index the songs
 * directly.
 */
#include "Const/ListEdits.h"

#include <algorithm>

namespace ListEdits
{
int apply (LIST_PARAMS& list, Operation operation, int row, const LIST_PARAMS* source) noexcept
{
    // Every operation names a row of the edit box; without one there is nothing to act on.
    if (row < 0 || row >= SONGS_PER_LIST)
        return -1;

    auto* songs = list.songs;
    constexpr int last = SONGS_PER_LIST - 1;

    switch (operation)
    {
        case clearList:
            std::fill (songs, songs + SONGS_PER_LIST, DEFAULT_SONG);
            return row;

        case copyList:
            if (source == nullptr)
                return -1;
            list = *source;
            return row;

        case removeSong:
            // At the last row the range is empty, so only the reset below acts.
            std::copy (songs + row + 1, songs + SONGS_PER_LIST, songs + row);
            songs[last] = DEFAULT_SONG;
            return row;

        case insertSong:
            // Copies from the end because the ranges overlap: a forward copy would repeat the
            // row's song all the way down.
            std::copy_backward (songs + row, songs + last, songs + SONGS_PER_LIST);
            songs[row] = DEFAULT_SONG;
            return row;

        case moveUp:
            if (row == 0)
                return -1;
            std::swap (songs[row - 1], songs[row]);
            return row - 1;

        case moveDown:
            if (row == last)
                return -1;
            std::swap (songs[row], songs[row + 1]);
            return row + 1;
    }

    return -1;
}
} // namespace ListEdits
