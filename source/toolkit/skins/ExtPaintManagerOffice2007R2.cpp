// The second release of the Office 2007 editions: the frame, bar and
// background colours of Luna Blue, Obsidian and Silver. Their images come
// with their drawing; until then the skins draw as Office 2003 in these
// colours.
#include "ExtPaintManagerOffice2007Editions.h"

namespace {

struct SecondReleaseColors {
    COLORREF clrCaptionTextActive, clrCaptionTextInactive;
    COLORREF clrDisabledIconTint;
    COLORREF clrPushButtonText;
    COLORREF clrThemeBase[2];
    COLORREF clrFloatingBarFrame;
    COLORREF clrGripper[4];
    COLORREF clrBarNcGlyph6;
    COLORREF clrClientGradient[3];
};

const SecondReleaseColors kLunaBlue = {0xAA6A3E, 0x797069, 0xFFDBBF, 0, {0xFFDBBF, 0x5BC8FF}, 0xA56531,
                                       {0xA56531, 0x934A15, 0x934A15, 0xFFFFFF}, 0xFFFFFF,
                                       {0xD6AA88, 0xB07D56, 0xCD9165}};
const SecondReleaseColors kSilver = {0x6A625C, 0x797069, COLORREF(-1), 0x5C534C, {0xFBF7F4, 0x8CE3FF}, 0x99797A,
                                     {0x99797A, 0x5C534C, 0x5C534C, 0xFFFFFF}, 0,
                                     {0xD3CBC8, 0xD3CBC8, 0xD3CBC8}};
const SecondReleaseColors kObsidian = {0xFFFFFF, 0xB7B7B7, COLORREF(-1), 0, {0xBDAEAD, 0x8CE3FF}, 0x423C31,
                                       {0x5A514A, 0, 0, 0xFFFFFF}, 0xFFFFFF,
                                       {0x484848, 0x2D2D2D, 0x0A0A0A}};

void ApplySecondRelease(CExtPaintManagerOffice2007_Impl& skin, const SecondReleaseColors& c)
{
    skin.m_rcNcFramePaddingActive = skin.m_rcNcFramePaddingInactive = {3, 4, 3, 2};
    skin.m_nNcCaptionHeightActive = skin.m_nNcCaptionHeightInactive = 26;
    skin.m_clrNcCaptionTextActive = c.clrCaptionTextActive;
    skin.m_clrNcCaptionTextInactive = c.clrCaptionTextInactive;
    skin.m_clrDisabledIconTint = c.clrDisabledIconTint;
    skin.m_clrPushButtonText = c.clrPushButtonText;
    skin.m_clrPushButtonTextDisabled = 0x8D8D8D;
    for (int i = 0; i < 2; ++i)
        skin.m_clrThemeBase[i] = c.clrThemeBase[i];
    skin.m_clrFloatingBarFrame = c.clrFloatingBarFrame;
    for (int i = 0; i < 4; ++i)
        skin.m_clrGripper[i] = c.clrGripper[i];
    skin.m_clrBarNcGlyph[6] = c.clrBarNcGlyph6;
    for (int i = 0; i < 3; ++i)
        skin.m_clrClientGradient[i] = c.clrClientGradient[i];
    skin.m_bClientPictureOnTop = true;
}

}  // namespace

CExtPaintManagerOffice2007_R2_LunaBlue::CExtPaintManagerOffice2007_R2_LunaBlue()
{
    ApplySecondRelease(*this, kLunaBlue);
}

CExtPaintManagerOffice2007_R2_Obsidian::CExtPaintManagerOffice2007_R2_Obsidian()
{
    ApplySecondRelease(*this, kObsidian);
}

CExtPaintManagerOffice2007_R2_Silver::CExtPaintManagerOffice2007_R2_Silver() { ApplySecondRelease(*this, kSilver); }
