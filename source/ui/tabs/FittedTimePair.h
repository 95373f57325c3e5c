// The two times of a results row's Modified cell ("date time" each, "-"
// for a side without the item) made to fit a narrow column: cut at their
// end, both sides showed the same start of a date ("12/18/202…").
#pragma once
#include <functional>
#include <string>

// Whole when both fit their rooms; else each time keeps the part that
// tells the two apart: the dates where they differ, else the times of day
// where those do; a time alone (the other side has none) keeps its date.
// measure: the drawn width of a text.
void FitTimePair(std::wstring& left, std::wstring& right, int leftRoom, int rightRoom,
                 const std::function<int(const std::wstring&)>& measure);
