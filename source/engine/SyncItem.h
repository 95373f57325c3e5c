// The sync engine's item: a scanned item with its compare record, and the
// numbers of compare results and item actions.
#pragma once
#include <cstdint>

#include "FileItem.h"

// Compare results of an item pair; the sync tab shows the log text named
// beside each.
enum ECompareResult : int8_t {
    COMPARE_NOT_COMPARED = -1,
    COMPARE_ONE_SIDE_ONLY = 0,      // 68 "Right only" / 69 "Left only"
    COMPARE_LEFT_NEWER = 1,         // 70 "Newer on left"
    COMPARE_RIGHT_NEWER = 2,        // 71 "Older on left"
    COMPARE_EQUAL = 3,              // 72 "No change"
    COMPARE_FILE_LEFT_FOLDER_RIGHT = 4,  // 73 "Conflict: folder on right"
    COMPARE_FOLDER_LEFT_FILE_RIGHT = 5,  // 74 "Conflict: file on right"
    COMPARE_RIGHT_LARGER = 6,       // same time; 75 "Bigger on right"
    COMPARE_LEFT_LARGER = 7,        // same time; 76 "Smaller on right"
    COMPARE_BOTH_FOLDERS = 8,       // 77 "No change"
    COMPARE_CRC_DIFFERENT = 9,      // same time and size; 80 "CRC Different"
};

// Item actions; the rule values of a sync task are actions 0 to 4.
enum EItemAction : uint8_t {
    ACTION_NONE = 0,
    ACTION_COPY_TO_RIGHT = 1,
    ACTION_COPY_TO_LEFT = 2,
    ACTION_DELETE_LEFT = 3,
    ACTION_DELETE_RIGHT = 4,
    ACTION_DELETE_BOTH = 5,  // set only by the user in the results view
    ACTION_EXCLUDED = 6,     // shown as 78 "Exception"
};

// Values of SSyncItem::Side.
const uint8_t kSideRight = 0;
const uint8_t kSideLeft = 1;
const uint8_t kSideUnknown = 255;

// Log text numbers of the compare results, passed as the direction of the
// sync engine's step callbacks.
enum ECompareText : int32_t {
    TEXT_NONE = -1,
    TEXT_RIGHT_ONLY = 68,
    TEXT_LEFT_ONLY = 69,
    TEXT_NEWER_ON_LEFT = 70,
    TEXT_OLDER_ON_LEFT = 71,
    TEXT_NO_CHANGE = 72,
    TEXT_CONFLICT_FOLDER_ON_RIGHT = 73,
    TEXT_CONFLICT_FILE_ON_RIGHT = 74,
    TEXT_BIGGER_ON_RIGHT = 75,
    TEXT_SMALLER_ON_RIGHT = 76,
    TEXT_FOLDERS_NO_CHANGE = 77,
    TEXT_EXCEPTION = 78,
    TEXT_CRC_DIFFERENT = 80,
};

struct SSyncItem : SFileItem {
    int8_t Result = COMPARE_NOT_COMPARED;
    uint8_t Side = kSideUnknown;
    uint8_t Done = 0;  // set by the apply once the item has been handled
    uint8_t Action = ACTION_NONE;
    int8_t SavedAction = -1;  // the rules' action, kept by the tab when the user changes it
    // Folders only.
    int64_t DiffCount = 0;      // files below with a difference
    int64_t TransferBytes = 0;  // net bytes the copies below add on their destination side
    int64_t ExcludedBytes = 0;
    int64_t ExcludedCount = 0;
    SSyncItem* Match = nullptr;  // the item of the same name on the other side

    bool IsLeft() const { return Side == kSideLeft; }
    bool IsExcluded() const { return Action == ACTION_EXCLUDED; }
    // A file on one side where the other has a folder of its name, or the reverse.
    bool IsConflict() const
    {
        return Result == COMPARE_FILE_LEFT_FOLDER_RIGHT || Result == COMPARE_FOLDER_LEFT_FILE_RIGHT;
    }
    SSyncItem* Child(size_t index) const { return static_cast<SSyncItem*>((*Children)[index]); }
};

// An item of a sync tree as the sync item it is.
inline SSyncItem* AsSync(SFileItem* item) { return static_cast<SSyncItem*>(item); }

// The run counters the compare adds up (the sync engine zeroes them with its
// items).
struct SSyncCounters {
    int64_t DiffCount = 0;         // differences at the top level
    int64_t BytesToLeft = 0;       // net bytes of the copies to the left
    int64_t BytesToRight = 0;      // net bytes of the copies to the right
    int64_t LeftTotal = 0;         // size of the left top-level items
    int64_t RightTotal = 0;        // size of the right top-level items
};
