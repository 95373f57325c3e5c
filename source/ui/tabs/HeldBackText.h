// Why the compare held an item back from every action, as the results views
// show it: an unreadable folder, a folder link, a path too long, a name
// another entry of its folder shares, a server's name that is not UTF-8, a
// name the other side keeps for the program's own files, a server folder
// that cannot be told from a link to one that stays.
#pragma once
#include <cstdint>

#include "FileItem.h"

// Text numbers of the reasons.
const int32_t kTextHeldUnreadable = 180;  // "Unreadable folder"
const int32_t kTextHeldLink = 181;        // "Folder link"
const int32_t kTextHeldPathTooLong = 182;  // "Path too long"
const int32_t kTextHeldCasePair = 183;     // "Names differ only in case"
const int32_t kTextHeldSameName = 184;     // "Equal names"
const int32_t kTextHeldTimesUnsure = 185;  // "Conflict: same time, other size"
const int32_t kTextHeldNameNotUtf8 = 186;  // "Name not UTF-8"
const int32_t kTextHeldReservedName = 187;  // "Name kept for the program"
const int32_t kTextHeldLikeKeptFolder = 188;  // "Same as a folder that stays"

// The text number naming the reason, or -1 for an item not held back.
inline int32_t HeldBackTextNumber(uint8_t hold)
{
    switch (hold) {
    case HOLD_UNREADABLE:
        return kTextHeldUnreadable;
    case HOLD_LINK:
        return kTextHeldLink;
    case HOLD_PATH_TOO_LONG:
        return kTextHeldPathTooLong;
    case HOLD_CASE_PAIR:
        return kTextHeldCasePair;
    case HOLD_SAME_NAME:
        return kTextHeldSameName;
    case HOLD_TIMES_UNSURE:
        return kTextHeldTimesUnsure;
    case HOLD_NAME_NOT_UTF8:
        return kTextHeldNameNotUtf8;
    case HOLD_RESERVED_NAME:
        return kTextHeldReservedName;
    case HOLD_LIKE_KEPT_FOLDER:
        return kTextHeldLikeKeptFolder;
    default:
        return -1;
    }
}
