// What tells one server folder from another where the server gives no
// folder identities: its listing, the names, kinds, file sizes and times of
// its entries. A folder whose listing is the same as another's may be that
// folder again, reached through a link the server shows as a plain folder
// (a Windows server's junction, or a Unix link that a server follows).
#pragma once
#include <cstddef>
#include <cstdint>

#include "FileItem.h"

// Order-free sums of a folder's entries, to find listings that may be the
// same before comparing them entry by entry.
struct SListingSums {
    uint64_t Whole = 0;  // names, kinds, file sizes and times
    uint64_t Names = 0;  // names and kinds
    size_t Count = 0;
    bool HasFile = false;
};

// The sums of a folder's entries (none: an empty folder).
SListingSums SumListing(const SFileItemVector* entries);

// Whether two folders list the same entries: each name in both, of the same
// kind, of the same time, and files of the same size. (A folder entry's size
// is the scan's sum of what lies below it, no part of the listing.)
bool SameListing(const SFileItemVector* a, const SFileItemVector* b);
// Whether two folders list the same names, each of the same kind, whatever
// their sizes and times.
bool SameNames(const SFileItemVector* a, const SFileItemVector* b);
