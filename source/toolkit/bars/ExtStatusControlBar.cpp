#include "ExtStatusControlBar.h"

#include "ExtPaintManager.h"

IMPLEMENT_DYNCREATE(CExtStatusControlBar, CStatusBar)

BEGIN_MESSAGE_MAP(CExtStatusControlBar, CStatusBar)
    ON_WM_SYSCOLORCHANGE()
    ON_WM_SETTINGCHANGE()
    ON_WM_DISPLAYCHANGE()
    ON_MESSAGE(WM_THEMECHANGED, OnThemeChanged)
END_MESSAGE_MAP()

void CExtStatusControlBar::OnSysColorChange()
{
    CStatusBar::OnSysColorChange();
    g_PaintManagerHolder.OnSysColorChange(this);
}

void CExtStatusControlBar::OnSettingChange(UINT uFlags, LPCTSTR lpszSection)
{
    CStatusBar::OnSettingChange(uFlags, lpszSection);
    g_PaintManagerHolder.OnSettingChange(this, uFlags, lpszSection);
}

void CExtStatusControlBar::OnDisplayChange(UINT nDepthBPP, int cxScreen, int cyScreen)
{
    CStatusBar::OnDisplayChange(nDepthBPP, cxScreen, cyScreen);
    g_PaintManagerHolder.OnDisplayChange(this, (INT)nDepthBPP, CPoint(cxScreen, cyScreen));
}

LRESULT CExtStatusControlBar::OnThemeChanged(WPARAM wParam, LPARAM lParam)
{
    const LRESULT lResult = Default();
    g_PaintManagerHolder.OnThemeChanged(this, wParam, lParam);
    return lResult;
}
