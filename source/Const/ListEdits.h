#pragma once

#include "Const/Records.h"

/** The List panel's editing operations on the copy of a song list. Each works
    on whole songs of that copy only and returns the row to select afterwards,
    or -1 when it changed nothing at all (then nothing is refilled either). */
namespace ListEdits
{
enum Operation
{
    clearList,   // every song the default song
    copyList,    // every song from the source list
    removeSong,  // the songs after the row move up; the last becomes the default song
    insertSong,  // a default song at the row; the songs after it move down, the last is dropped
    moveUp,      // the row changes places with the one above
    moveDown     // the row changes places with the one below
};

/** Applies the operation at the selected row (0-39). A row outside the list,
    or a copy without a source, changes nothing and gives -1. */
int apply (LIST_PARAMS& list, Operation operation, int row, const LIST_PARAMS* source = nullptr) noexcept;
} // namespace ListEdits
