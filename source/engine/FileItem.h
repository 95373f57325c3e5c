// One node of a scanned item tree. A folder item owns its child vector and
// the items in it; an item tree is a vector of pointers to top-level items.
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "CompactText.h"
#include "ItemListAllocator.h"
#include "ItemName.h"

// Why the scan kept an entry out of every action: its content (or, for a
// file, the entry itself) could not be taken in whole; or why the compare
// did: its name is not one of its own. The compare keeps such an item, its
// match and everything below both out of every action, so that nothing is
// copied into, over, or deleted beside, what cannot be told apart or was
// not seen.
enum EHoldReason : uint8_t {
    HOLD_NONE = 0,
    HOLD_UNREADABLE = 1,     // a folder that could not be listed (reported as an error)
    HOLD_LINK = 2,           // a junction or symbolic link to a folder: never descended into
    HOLD_PATH_TOO_LONG = 3,  // its full path is longer than the program handles (reported as an error)
    // Set by the compare: another entry of the folder has a name the two
    // sides of the task cannot tell apart from this one's (reported as an
    // error naming both): names that differ only in case where a side
    // ignores case, or equal names (Google Drive allows them).
    HOLD_CASE_PAIR = 4,
    HOLD_SAME_NAME = 5,
    // A file whose time agrees with its counterpart's within a listed minute
    // or day that could not be made exact, while the sizes differ and the
    // task's rules act by which is newer: which is cannot be told (reported
    // as a conflict). Set by the compare on both files.
    HOLD_TIMES_UNSURE = 6,
    // A server's entry whose name is not UTF-8: the name the program shows
    // is not the server's, so nothing there can be named by it (reported
    // by the scan).
    HOLD_NAME_NOT_UTF8 = 7,
    // Set by the compare: a file whose name the other side's scan takes for
    // one of the program's own files (a set-aside copy on a server), which
    // it would put back under another name or delete there (reported as an
    // error naming it).
    HOLD_RESERVED_NAME = 8,
    // Set before a deletion on a server that gives no folder identities: a
    // folder through which something would be deleted lists the same
    // entries, sizes and times as a folder that stays, so it may be a link to
    // it (reported, naming both).
    HOLD_LIKE_KEPT_FOLDER = 9,
};

// How precise an item's LastWrite is, as its side lists it: a remote
// listing may give whole seconds, minutes or days only (the time is the
// start of that span, UTC).
enum ETimePrecision : uint8_t {
    TIME_AS_KEPT = 0,  // as precise as the side keeps times (local folders, most connectors)
    TIME_SECONDS = 1,
    TIME_MINUTES = 2,
    TIME_DAYS = 3,
};

struct SFileItem;
using SFileItemVector = std::vector<SFileItem*, CItemListAllocator<SFileItem*>>;

struct SFileItem {
    CItemName Name;         // for a root item: the last part of the scanned path
    CCompactText RemoteId;  // when the connector reported one; local items never have one
    int64_t Size = 0;       // a folder's is the sum of the sizes of all files below it
    uint32_t Attributes = 0;  // as the listing gave them; 16 marks a folder
    FILETIME LastWrite = {0, 0};  // 100 ns units since 1601, UTC
    uint32_t Crc = 0;       // CRC-32 of the content, or 0 when none was computed
    // Folders only.
    int64_t FileCount = 0;  // files below the folder at any depth
    SFileItemVector* Children = nullptr;  // none until the first child arrives
    uint8_t Hold = HOLD_NONE;
    uint8_t TimePrecision = TIME_AS_KEPT;

    SFileItem() = default;
    virtual ~SFileItem() = default;
    SFileItem(const SFileItem&) = delete;
    SFileItem& operator=(const SFileItem&) = delete;

    bool IsFolder() const { return (Attributes & FILE_ATTRIBUTE_DIRECTORY) != 0; }
    bool HasChildren() const { return Children && !Children->empty(); }
    // A CRC of 0 is "not computed"; it never makes two files equal.
    bool HasCrc() const { return Crc != 0; }
    uint64_t LastWrite64() const
    {
        return (static_cast<uint64_t>(LastWrite.dwHighDateTime) << 32) | LastWrite.dwLowDateTime;
    }
};

