// Adding a time window to a schedule being edited: the new window swallows
// the windows it touches, so that no day holds overlapping windows.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "ScheduleWindows.h"

// One window of the edited schedule and its day (-1 every day, 0 Sunday ..
// 6 Saturday).
struct SScheduleEntry {
    int8_t Day = kEveryDay;
    SDurInter Window;
};

// Whether the spans of a and b overlap or touch (a starts at or before b's
// end and ends at or after b's start).
bool WindowsTouch(const SDuration& a, const SDuration& b);
// Whether inner lies wholly inside outer.
bool WindowInside(const SDuration& inner, const SDuration& outer);

// Widens window by every entry it takes in and removes those entries,
// repeating until nothing more is taken in: a window of one day takes in
// the touching windows of that day; an every-day window takes in touching
// every-day windows and the single days' windows it covers. onRemove is
// told each removed position at the moment of its removal. The window is
// not appended.
void MergeScheduleWindow(std::vector<SScheduleEntry>& entries, int8_t day, SDurInter& window,
                         const std::function<void(size_t)>& onRemove);
