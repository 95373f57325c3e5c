// The texts of one row of the sync tab's results tree: the name, the
// differences, "left | right" pairs of sizes, counts, times and checksums,
// the compare state and the action the apply will take.
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>

struct SSyncItem;

// The row's column numbers.
enum ESyncResultColumn : int {
    kColumnName = 0,
    kColumnDiffs = 1,
    kColumnSize = 2,
    kColumnCount = 3,
    kColumnModified = 4,
    kColumnState = 5,
    kColumnAction = 6,
    kColumnCrc = 7,
};

// The reason text number when the compare held the item (or its match)
// back from every action, else -1.
int32_t OwnHeldBackText(const SSyncItem* item);

// The Action column: the arrows and crosses of actions 0 to 5, "Exception"
// for 6, empty for anything else. heldBack: nothing will be done ("-").
std::wstring ActionText(const SSyncItem* item, bool heldBack = false);

// The State column's text number (-1: none) for the compare result; a held
// item shows its reason instead (heldText not -1).
int32_t StateTextNumber(const SSyncItem* item, int32_t heldText = -1);

// The Modified column: the left side's time first; "-" for a time that
// cannot be shown or a missing match.
std::wstring FormatModified(const FILETIME& time, const FILETIME* matchTime, bool left);

// The whole row, columns joined by tabs (the CRC column only for a file
// with a checksum).
std::wstring ResultRowText(const SSyncItem* item, int32_t heldText);
