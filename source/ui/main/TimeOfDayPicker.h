// Date-time pickers used for a time of day only: the value is set on a fixed
// date (19 March 1999) and only hours, minutes and seconds are read back.
#pragma once
#include <windows.h>

void SetPickerTimeOfDay(HWND hPicker, int nHour, int nMinute, int nSecond);
// False when the picker holds no valid time.
bool GetPickerTimeOfDay(HWND hPicker, int& nHour, int& nMinute, int& nSecond);
// Seconds since midnight of the picker's time, or -1 when it holds none.
int GetPickerSeconds(HWND hPicker);
void SetPickerSeconds(HWND hPicker, int nSeconds);
