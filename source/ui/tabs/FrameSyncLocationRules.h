// The rules the sync tab applies to its two locations: the kind a path names
// by its prefix, whether two locations are the same or nested, and the used
// share of a drive.
#pragma once
#include <cstdint>
#include <string>

// The location kind of a path's prefix, compared without regard to case:
// "sftp://" 1, "ftp://" 2, "gdrive://" 3, "dropbox://" 4, "onedrive:/" 5,
// anything else 0 (local).
uint8_t LocationKindOfPath(const std::wstring& path);

enum class ELocationClash { kNone, kSame, kNested };
// Same: equal without regard to case. Nested: one is a prefix of the other
// and the longer continues with '\' right after it.
ELocationClash CompareLocations(const std::wstring& left, const std::wstring& right);

// The used share in whole percent; 0 when the total is unknown (0) or the
// numbers make no sense.
int UsedPercent(uint64_t freeBytes, uint64_t totalBytes);

// The used share of the drive a local path lies on ("X:..." or "\..."); 0
// for remote paths and when the drive cannot be asked.
int DriveUsedPercent(const std::wstring& path);

// The path without its trailing backslashes.
std::wstring WithoutTrailingBackslashes(std::wstring path);
