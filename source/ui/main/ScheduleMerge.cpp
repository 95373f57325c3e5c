/*
 * Compares windows as minutes of the day and folds the entries a new window takes in into that
 * window. Each round of MergeScheduleWindow first widens and collects, then erases, and the rounds
 * end when one collects nothing.
 */
#include "ScheduleMerge.h"

namespace {
int StartOf(const SDuration& window)
{
    return window.FromHour * 60 + window.FromMinute;
}

int EndOf(const SDuration& window)
{
    return window.ToHour * 60 + window.ToMinute;
}

bool TakesIn(const SScheduleEntry& entry, int8_t day, const SDurInter& window)
{
    if (day != kEveryDay)
        return entry.Day == day && WindowsTouch(entry.Window, window);
    if (entry.Day == kEveryDay)
        return WindowsTouch(entry.Window, window);
    // A single day's window that only partly overlaps stays: widening the every-day window by it
    // would spread that day's extra time to the other days.
    return WindowInside(entry.Window, window);
}
}  // namespace

bool WindowsTouch(const SDuration& a, const SDuration& b)
{
    return StartOf(a) <= EndOf(b) && EndOf(a) >= StartOf(b);
}

bool WindowInside(const SDuration& inner, const SDuration& outer)
{
    return StartOf(inner) >= StartOf(outer) && EndOf(inner) <= EndOf(outer);
}

void MergeScheduleWindow(std::vector<SScheduleEntry>& entries, int8_t day, SDurInter& window,
                         const std::function<void(size_t)>& onRemove)
{
    // One pass is not enough: with 08:00-09:00 and 09:00-10:00 listed and 10:00-11:00 new, the
    // first entry is reached only after the second has widened the window to 09:00-11:00.
    for (;;) {
        std::vector<size_t> taken;
        for (size_t i = 0; i < entries.size(); i++) {
            if (TakesIn(entries[i], day, window)) {
                // Later entries are tested against the widened window.
                entries[i].Window.Widen(window);
                taken.push_back(i);
            }
        }
        if (taken.empty())
            return;
        // Lowest first: each removal moves the later positions up by one.
        for (size_t n = 0; n < taken.size(); n++) {
            // With 1 and 3 taken, 1 goes first and 3 is then found at 3 - 1 = 2.
            size_t nPosition = taken[n] - n;
            entries.erase(entries.begin() + nPosition);
            if (onRemove)
                onRemove(nPosition);
        }
    }
}
