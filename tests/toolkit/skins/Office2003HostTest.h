// The shown toolbar host of the Office 2003 skin's windowed drawing tests:
// every case starts from a grey face at 32 bits per pixel and gives the
// system colours and the theme name back at its end.
#pragma once

#include "GreyFaceColors.h"
#include "bars/ToolbarTestFrame.h"

namespace skintest {

class Office2003HostTest : public bartest::SharedHostTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(SharedHostTest::SetUp());
        UseGreyFaceAt32Bits();
    }
    void TearDown() override { GiveBackSystemColors(); }
};

} // namespace skintest
