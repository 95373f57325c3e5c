// A test skin: the XP skin, ready to paint, with the style options that the
// XP skin leaves off switchable per test (button-like page captions, group-box
// page borders, relief or flat disabled text).
#pragma once
#include "ButtonPaintTestSupport.h"

namespace painttest {

class CSwitchableTestSkin : public buttontest::CReadyXP {
public:
    explicit CSwitchableTestSkin(BYTE nStyleOptions = styleFlatDisabledText) { SetStyleOptions(nStyleOptions); }
    void SetStyleOptions(BYTE nStyleOptions)
    {
        m_nStyleOptions = BYTE((m_nStyleOptions & 0xF0) | (nStyleOptions & 0x0F));
    }
    BYTE GetStyleOptions() const { return m_nStyleOptions; }

    // Dock markers, which the XP skin never shows: the marker style it
    // answers and its marker look.
    int GetDockMarkerStyle() override { return m_nTestDockMarkerStyle; }
    void SetDockingStyle(int nLook) { m_nDockingStyle = nLook; }
    int m_nTestDockMarkerStyle = 0;
};

} // namespace painttest
