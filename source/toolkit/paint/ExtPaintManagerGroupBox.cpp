// The frame and caption of group boxes: the "BUTTON" theme's group box when
// controls are themed, else a classic etched frame.
#include "ExtPaintManager.h"

#include <uxtheme.h>
#include <vssym32.h>

#include "ExtPaintManagerButtonParts.h"
#include "ExtPaintManagerHolder.h"

namespace {

// Yields NULL for a helper that is missing or not a window; the theme is then opened without a
// window and the frame counts as enabled.
HWND HelperWindow(CObject* pHelperSrc)
{
    if (pHelperSrc != NULL && pHelperSrc->IsKindOf(RUNTIME_CLASS(CWnd)))
        return static_cast<CWnd*>(pHelperSrc)->GetSafeHwnd();
    return NULL;
}

bool IsThemed() { return g_PaintManagerHolder.m_UxTheme.IsControlsThemed(true); }

// Opens the helper's "BUTTON" theme; the caller closes it with
// CloseCachedTheme.
bool OpenButtonTheme(CObject* pHelperSrc)
{
    // CloseCachedTheme is due only after a true result, as both callers do.
    return g_PaintManagerHolder.m_UxTheme.OpenThemeData(HelperWindow(pHelperSrc), VSCLASS_BUTTON) != NULL;
}

}  // namespace

// Picks one of three frames: the theme's own when no colour is given, a rounded outline in the
// given colour when themed, or the etched one. An area outside the clip region counts as done.
bool CExtPaintManager::PaintGroupBoxFrame(CDC& dc, const RECT& rc, COLORREF clrFrame, CObject* pHelperSrc,
                                          LPARAM lParam)
{
    if (!dc.RectVisible(&rc))
        return true;
    if (IsThemed()) {
        // COLORREF(-1) stands for no colour given.
        if (clrFrame == COLORREF(-1)) {
            if (OpenButtonTheme(pHelperSrc)) {
                HWND hWnd = HelperWindow(pHelperSrc);
                int nState = (hWnd == NULL || ::IsWindowEnabled(hWnd)) ? GBS_NORMAL : GBS_DISABLED;
                CExtUxTheme& theme = g_PaintManagerHolder.m_UxTheme;
                HRESULT hr = theme.DrawThemeBackground(dc, BP_GROUPBOX, nState, &rc, &rc);
                theme.CloseCachedTheme();
                // Any other result falls through to the etched frame, so a failing theme still
                // leaves a visible box.
                if (hr == S_OK)
                    return true;
            }
        } else {
            HPEN hPen = ::CreatePen(PS_SOLID, 1, clrFrame);
            HGDIOBJ hOldPen = ::SelectObject(dc, hPen);
            // RoundRect also fills its inside with the current brush; the null brush keeps what
            // the box surrounds.
            HGDIOBJ hOldBrush = ::SelectObject(dc, ::GetStockObject(NULL_BRUSH));
            ::RoundRect(dc, rc.left, rc.top, rc.right, rc.bottom, 10, 10);
            ::SelectObject(dc, hOldBrush);
            ::SelectObject(dc, hOldPen);
            ::DeleteObject(hPen);
            return true;
        }
    }
    // Unthemed, or the theme could not draw: the etched frame.
    if (clrFrame == COLORREF(-1))
        clrFrame = GetColor(1032, pHelperSrc, lParam);
    COLORREF clrLight = GetColor(COLOR_WINDOW, pHelperSrc, lParam);
    CRect r = rc;
    ExtFrame3d(dc, r, clrFrame, clrLight);
    r.DeflateRect(1, 1);
    // Swapping the two colours one pixel further in makes the pair of frames look like a groove.
    ExtFrame3d(dc, r, clrLight, clrFrame);
    return true;
}

// The text colour is settled in steps: the caller's, then the one from GetControlTextColor, then
// the theme's, then a system or disabled colour.
bool CExtPaintManager::PaintGroupBoxCaption(CDC& dc, LPCTSTR lpszText, COLORREF clrText, HFONT hFont,
                                            DWORD dwDrawTextFlags, bool bEnabled, const RECT& rc,
                                            CObject* pHelperSrc)
{
    if (!dc.RectVisible(&rc))
        return false;
    if (lpszText == NULL)
        lpszText = _T("");
    ExtDcTextStateKeeper keep(dc);
    HGDIOBJ hOldFont = hFont != NULL ? ::SelectObject(dc, hFont) : NULL;
    ::SetBkMode(dc, TRANSPARENT);
    if (clrText == COLORREF(-1))
        clrText = GetControlTextColor(pHelperSrc, 0);
    bool bDone = false;
    // The theme draws the text only while no colour has been found, since an explicit colour has
    // to win over it.
    if (clrText == COLORREF(-1) && IsThemed() && OpenButtonTheme(pHelperSrc)) {
        CExtUxTheme& theme = g_PaintManagerHolder.m_UxTheme;
        bDone = theme.DrawThemeText(dc, BP_GROUPBOX, bEnabled ? GBS_NORMAL : GBS_DISABLED, lpszText, -1,
                                    dwDrawTextFlags, 0, &rc) == S_OK;
        theme.CloseCachedTheme();
    }
    if (!bDone) {
        if (clrText == COLORREF(-1))
            clrText = GetColor(bEnabled ? COLOR_BTNTEXT : 1017, pHelperSrc, 0);
        ::SetTextColor(dc, clrText);
        // DrawText takes a writable rectangle and rc is const, hence the copy.
        CRect rcText = rc;
        ::DrawText(dc, lpszText, -1, &rcText, dwDrawTextFlags);
    }
    // Without a caller's font nothing was selected, so there is nothing to put back.
    if (hOldFont != NULL)
        ::SelectObject(dc, hOldFont);
    return false;
}
