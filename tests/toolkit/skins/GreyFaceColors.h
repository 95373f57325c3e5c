// The test colours of the skin tests: a grey face at 32 bits per pixel, and
// the system's colours and theme name given back at the end of a case.
#pragma once

#include "ExtPaintManagerHolder.h"
#include "ExtSystemColors.h"

#include <gtest/gtest.h>

namespace skintest {

inline void UseGreyFaceAt32Bits()
{
    CExtSystemColors::ResetTestValues();
    CExtSystemColors::SetTestColor(COLOR_BTNFACE, RGB(212, 208, 200));
    CExtSystemColors::SetTestScreenColorDepth(32);
}

inline void GiveBackSystemColors()
{
    CExtSystemColors::ResetTestValues();
    g_PaintManagerHolder.DetectThemeName();
}

// A case drawn on the grey face.
class GreyFaceTest : public testing::Test {
protected:
    void SetUp() override { UseGreyFaceAt32Bits(); }
    void TearDown() override { GiveBackSystemColors(); }
};

} // namespace skintest
