// The recent-path lists the path bars offer (the bars show the last entry
// first): a path used again is not added twice, and a full list forgets its
// oldest entry so that the one just used is always kept.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

const size_t kMaxRecentPaths = 20;

// Appends the path (without a password written into it) unless an entry
// equals it without regard to case; then
// drops entries from the front (the oldest) until at most kMaxRecentPaths
// remain.
void AddRecentPath(std::vector<std::wstring>& list, const std::wstring& path);
