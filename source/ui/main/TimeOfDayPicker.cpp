/*
 * Converts between a picker's time and separate hours, minutes and seconds, or a single count of
 * seconds built on top of those.
 */
#include "TimeOfDayPicker.h"

#include <commctrl.h>

void SetPickerTimeOfDay(HWND hPicker, int nHour, int nMinute, int nSecond)
{
    SYSTEMTIME st = {};
    // The message takes a whole date, so a real one is given: this day was a Friday, weekday 5.
    st.wYear = 1999;
    st.wMonth = 3;
    st.wDay = 19;
    st.wDayOfWeek = 5;
    st.wHour = (WORD)nHour;
    st.wMinute = (WORD)nMinute;
    st.wSecond = (WORD)nSecond;
    ::SendMessageW(hPicker, DTM_SETSYSTEMTIME, GDT_VALID, (LPARAM)&st);
}

bool GetPickerTimeOfDay(HWND hPicker, int& nHour, int& nMinute, int& nSecond)
{
    SYSTEMTIME st = {};
    // On failure the three outputs keep their former values.
    if (::SendMessageW(hPicker, DTM_GETSYSTEMTIME, 0, (LPARAM)&st) != GDT_VALID)
        return false;
    nHour = st.wHour;
    nMinute = st.wMinute;
    nSecond = st.wSecond;
    return true;
}

int GetPickerSeconds(HWND hPicker)
{
    int nHour = 0, nMinute = 0, nSecond = 0;
    if (!GetPickerTimeOfDay(hPicker, nHour, nMinute, nSecond))
        return -1;
    return nHour * 3600 + nMinute * 60 + nSecond;
}

void SetPickerSeconds(HWND hPicker, int nSeconds)
{
    if (nSeconds < 0)
        nSeconds = 0;
    // Hours wrap at midnight: 90061 seconds give 25 % 24 = 1, 1501 % 60 = 1 and 1, so 01:01:01.
    SetPickerTimeOfDay(hPicker, (nSeconds / 3600) % 24, (nSeconds / 60) % 60, nSeconds % 60);
}
