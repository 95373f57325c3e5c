// The Office 2010 editions' bar colours. Their images come with their
// drawing; until then the skins draw as Office 2003 in these colours.
#include "ExtPaintManagerOffice2010.h"

namespace {

void ApplyBarColors(CExtPaintManagerOffice2010_Impl& skin, COLORREF clrThemeBase)
{
    skin.m_clrThemeBase[0] = clrThemeBase;
    skin.m_clrThemeBase[1] = 0x8CE3FF;
    skin.m_clrFloatingBarFrame = 0x7D6053;
    const COLORREF kGripper[4] = {0x7D6053, 0x333333, 0x333333, 0xFFFFFF};
    for (int i = 0; i < 4; ++i)
        skin.m_clrGripper[i] = kGripper[i];
}

}  // namespace

CExtPaintManagerOffice2010_R1::CExtPaintManagerOffice2010_R1() { ApplyBarColors(*this, 0xCDCDCD); }

CExtPaintManagerOffice2010_R2_Blue::CExtPaintManagerOffice2010_R2_Blue() { ApplyBarColors(*this, 0xEBD3C0); }

CExtPaintManagerOffice2010_R2_Silver::CExtPaintManagerOffice2010_R2_Silver() { ApplyBarColors(*this, 0xEEEBE9); }

CExtPaintManagerOffice2010_R2_Black::CExtPaintManagerOffice2010_R2_Black() { ApplyBarColors(*this, 0xBCBCBC); }
