/*
 * Shortens the two times of a cell in place when at least one is wider than its room. Each is
 * stripped of outer blanks and split at its first blank into date and time of day; comparing the
 * halves then picks the part that stays. A text that does not split, such as "-", is only
 * stripped.
 */
#include "FittedTimePair.h"

namespace {

void TrimBlanks(std::wstring& text)
{
    const size_t first = text.find_first_not_of(L' ');
    text = first == std::wstring::npos ? std::wstring() : text.substr(first, text.find_last_not_of(L' ') - first + 1);
}

// A time's date and time of day: the parts before and after its first blank.
bool SplitTime(const std::wstring& time, std::wstring& date, std::wstring& ofDay)
{
    const size_t blank = time.find(L' ');
    if (blank == std::wstring::npos || blank == 0 || blank + 1 == time.size())
        return false;
    date = time.substr(0, blank);
    ofDay = time.substr(blank + 1);
    return true;
}

}  // namespace

void FitTimePair(std::wstring& left, std::wstring& right, int leftRoom, int rightRoom,
                 const std::function<int(const std::wstring&)>& measure)
{
    if (measure(left) <= leftRoom && measure(right) <= rightRoom)
        return;
    // The cell's values come with the blanks around its bar.
    TrimBlanks(left);
    TrimBlanks(right);
    std::wstring leftDate, leftOfDay, rightDate, rightOfDay;
    const bool leftIsTime = SplitTime(left, leftDate, leftOfDay);
    const bool rightIsTime = SplitTime(right, rightDate, rightOfDay);
    const bool sameDay = leftIsTime && rightIsTime && leftDate == rightDate;
    const bool sameTime = sameDay && leftOfDay == rightOfDay;
    // "5/1 09:15" and "5/1 17:40" become "09:15" and "17:40"; two identical times both keep "5/1".
    if (leftIsTime)
        left = sameDay && !sameTime ? leftOfDay : leftDate;
    if (rightIsTime)
        right = sameDay && !sameTime ? rightOfDay : rightDate;
}
