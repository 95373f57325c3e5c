// The test skin of the window and control tests: the XP skin with what it
// leaves off turned on, so that skinned frames, inherited backgrounds, zoom
// bar metrics and animations can be seen working. Its frame metrics and
// caption-button colours are fixed, so tests compute what to expect from the
// constants below instead of guessing a skin's pixels.
#pragma once
#include <afxwin.h>

#include "ExtAnimation.h"
#include "ExtCmdIcon.h"
#include "ExtPaintManager.h"
#include "ExtPaintManagerHolder.h"
#include "ExtScrollBar.h"
#include "paint/ButtonPaintTestSupport.h"

namespace controlstest {

class CControlsTestSkin : public buttontest::CReadyXP {
public:
    // Frame metrics in pixels: a border on every side, a caption band under
    // the top border, caption buttons along the caption's right end.
    static constexpr int kBorder = 4;
    static constexpr int kCaption = 24;
    static constexpr int kButtonWidth = 20;
    static constexpr int kButtonHeight = 18;
    static constexpr int kButtonGap = 2;
    // The window region leaves out a square of this size at both top corners.
    static constexpr int kRegionCorner = 3;

    // Frame fills: active and inactive caption and borders.
    static COLORREF FrameColor(bool bActive) { return bActive ? RGB(40, 80, 160) : RGB(120, 130, 150); }
    // Caption-button fills by state: 0 unavailable, 1 normal, 2 hovered,
    // 3 pressed.
    static COLORREF ButtonColor(int nState)
    {
        static const COLORREF kColors[4] = {RGB(128, 128, 128), RGB(0, 160, 0), RGB(255, 200, 0),
                                            RGB(200, 0, 0)};
        return kColors[(nState < 0 || nState > 3) ? 0 : nState];
    }
    // Zoom bar metrics (only zoom bars get them, as the skins that answer do).
    static constexpr int kZoomHorzBarHeight = 18;
    static constexpr int kZoomVertBarWidth = 18;
    static constexpr int kZoomHorzArrowWidth = 16;
    static constexpr int kZoomVertArrowHeight = 16;
    static constexpr int kZoomMinHorzThumb = 10;
    static constexpr int kZoomMinVertThumb = 10;

    // Switches for tests that need the XP answer back.
    bool m_bFrameSupported = true;
    bool m_bInheritedBackgroundOn = true;

    // What the last frame paint was given, for checks of the frame's layout
    // and button states.
    struct LastFramePaint {
        int nCalls = 0;
        CRect rcWnd, rcClient, rcIcon, rcText, rcHelp, rcMinimize, rcMaximize, rcClose;
        bool bActive = false, bEnabled = false, bZoomed = false;
        int nHelpState = 0, nMinimizeState = 0, nMaximizeState = 0, nCloseState = 0;
        CString strText;
    } m_lastFramePaint;

    // Skinned frames.
    bool NcFrameIsSupported(const CWnd*, LPARAM = 0) override { return m_bFrameSupported; }
    HRGN NcFrameGetRegion(const RECT& rcWnd, const CWnd*, LPARAM = 0) override
    {
        const int cx = rcWnd.right - rcWnd.left, cy = rcWnd.bottom - rcWnd.top;
        HRGN hRgn = ::CreateRectRgn(0, 0, cx, cy);
        HRGN hCorner = ::CreateRectRgn(0, 0, kRegionCorner, kRegionCorner);
        ::CombineRgn(hRgn, hRgn, hCorner, RGN_DIFF);
        ::SetRectRgn(hCorner, cx - kRegionCorner, 0, cx, kRegionCorner);
        ::CombineRgn(hRgn, hRgn, hCorner, RGN_DIFF);
        ::DeleteObject(hCorner);
        return hRgn;
    }
    int NcFrameGetCaptionMetric(bool, const CWnd*, LPARAM = 0) override { return kCaption; }
    // The first rectangle holds the borders alone (the caption metric comes
    // on top of it), the second the whole non-client inset, caption included.
    void GetNcFrameBorderRects(RECT& rcBorders, RECT& rcNcInsets, const CWnd*, LPARAM = 0) override
    {
        ::SetRect(&rcBorders, kBorder, kBorder, kBorder, kBorder);
        ::SetRect(&rcNcInsets, kBorder, kBorder + kCaption, kBorder, kBorder);
    }
    void NcFramePaint(CDC& dc, const CExtCmdIcon* pIcon, LPCTSTR lpszText, UINT nDrawTextFlags, const RECT& rcWnd,
                      const RECT& rcClient, const RECT& rcIcon, const RECT& rcText, const RECT& rcHelp,
                      const RECT& rcMinimize, const RECT& rcMaximize, const RECT& rcClose, bool bActive,
                      bool bEnabled, bool bZoomed, int nHelpState, int nMinimizeState, int nMaximizeState,
                      int nCloseState, const CWnd*, LPARAM = 0) override
    {
        LastFramePaint& last = m_lastFramePaint;
        last.nCalls++;
        last.rcWnd = rcWnd;
        last.rcClient = rcClient;
        last.rcIcon = rcIcon;
        last.rcText = rcText;
        last.rcHelp = rcHelp;
        last.rcMinimize = rcMinimize;
        last.rcMaximize = rcMaximize;
        last.rcClose = rcClose;
        last.bActive = bActive;
        last.bEnabled = bEnabled;
        last.bZoomed = bZoomed;
        last.nHelpState = nHelpState;
        last.nMinimizeState = nMinimizeState;
        last.nMaximizeState = nMaximizeState;
        last.nCloseState = nCloseState;
        last.strText = lpszText != NULL ? lpszText : L"";

        dc.FillSolidRect(&rcWnd, FrameColor(bActive));
        if (pIcon != NULL && !pIcon->IsEmpty())
            const_cast<CExtCmdIcon*>(pIcon)->Paint(this, dc.GetSafeHdc(), rcIcon.left, rcIcon.top, rcIcon.right - rcIcon.left,
                         rcIcon.bottom - rcIcon.top);
        if (lpszText != NULL && *lpszText != 0) {
            CRect rc(rcText);
            const int nOldMode = dc.SetBkMode(TRANSPARENT);
            const COLORREF clrOld = dc.SetTextColor(RGB(255, 255, 255));
            dc.DrawText(lpszText, -1, &rc, nDrawTextFlags);
            dc.SetTextColor(clrOld);
            dc.SetBkMode(nOldMode);
        }
        const RECT* buttons[4] = {&rcHelp, &rcMinimize, &rcMaximize, &rcClose};
        const int states[4] = {nHelpState, nMinimizeState, nMaximizeState, nCloseState};
        for (int i = 0; i < 4; i++)
            if (!::IsRectEmpty(buttons[i]))
                dc.FillSolidRect(buttons[i], ButtonColor(states[i]));
    }
    // Hit areas in window coordinates (the frame converts to the screen):
    // corners of a border's size, the four edges, the icon as the system
    // menu and the caption band.
    RECT GetNcFrameHitAreaRect(UINT nHitTest, bool, bool, bool, const CExtCmdIcon*, const CWnd* pWnd,
                               const MINMAXINFO*, LPARAM = 0) override
    {
        CRect rc(0, 0, 0, 0);
        const CSize size = WindowSize(pWnd);
        const int cx = size.cx, cy = size.cy, b = kBorder;
        switch (nHitTest) {
        case HTTOPLEFT: rc.SetRect(0, 0, b, b); break;
        case HTTOPRIGHT: rc.SetRect(cx - b, 0, cx, b); break;
        case HTBOTTOMLEFT: rc.SetRect(0, cy - b, b, cy); break;
        case HTBOTTOMRIGHT: rc.SetRect(cx - b, cy - b, cx, cy); break;
        case HTTOP: rc.SetRect(b, 0, cx - b, b); break;
        case HTBOTTOM: rc.SetRect(b, cy - b, cx - b, cy); break;
        case HTLEFT: rc.SetRect(0, b, b, cy - b); break;
        case HTRIGHT: rc.SetRect(cx - b, b, cx, cy - b); break;
        case HTSYSMENU: rc = IconRect(); break;
        case HTCAPTION: rc.SetRect(b, b, cx - b, b + kCaption); break;
        default: break;
        }
        return rc;
    }
    // Caption layout in window coordinates: the icon at the left, close,
    // maximize and minimize from the right, help (for WS_EX_CONTEXTHELP
    // windows only) left of them, the text in between.
    void GetNcFrameButtonRects(const CExtCmdIcon*, LPCTSTR, UINT, RECT& rcIcon, RECT& rcText, RECT& rcHelp,
                               RECT& rcMinimize, RECT& rcMaximize, RECT& rcClose, const CWnd* pWnd, const MINMAXINFO*,
                               LPARAM = 0) override
    {
        const CSize size = WindowSize(pWnd);
        rcIcon = IconRect();
        rcClose = ButtonRect(size.cx, 0);
        rcMaximize = ButtonRect(size.cx, 1);
        rcMinimize = ButtonRect(size.cx, 2);
        const bool bHelp = pWnd != NULL && pWnd->GetSafeHwnd() != NULL &&
                           (::GetWindowLongW(pWnd->GetSafeHwnd(), GWL_EXSTYLE) & WS_EX_CONTEXTHELP) != 0;
        if (bHelp)
            rcHelp = ButtonRect(size.cx, 3);
        else
            ::SetRectEmpty(&rcHelp);
        const RECT& rcLeftmost = bHelp ? rcHelp : rcMinimize;
        ::SetRect(&rcText, rcIcon.right + 4, kBorder, rcLeftmost.left - 4, kBorder + kCaption);
    }
    // The rectangle of the n-th caption button from the right (0 close).
    static CRect ButtonRect(int cxWindow, int n)
    {
        const int right = cxWindow - kBorder - 2 - n * (kButtonWidth + kButtonGap);
        const int top = kBorder + (kCaption - kButtonHeight) / 2;
        return CRect(right - kButtonWidth, top, right, top + kButtonHeight);
    }
    static CRect IconRect()
    {
        const int top = kBorder + (kCaption - 16) / 2;
        return CRect(kBorder + 2, top, kBorder + 18, top + 16);
    }

    // Inherited backgrounds: parents paint the background of controls.
    bool IsInheritedBackgroundOn() override { return m_bInheritedBackgroundOn; }

    // Zoom scroll bars get fixed metrics; other bars keep the system's.
    bool GetZoomScrollBarMetrics(int* pnHorzBarHeight, int* pnVertBarWidth, int* pnHorzArrowWidth,
                                 int* pnVertArrowHeight, int* pnMinHorzThumb, int* pnMinVertThumb,
                                 CObject* pHelperSrc = NULL, LPARAM = 0) override
    {
        if (pHelperSrc == NULL || !pHelperSrc->IsKindOf(RUNTIME_CLASS(CExtZoomScrollBar)))
            return false;
        if (pnHorzBarHeight != NULL)
            *pnHorzBarHeight = kZoomHorzBarHeight;
        if (pnVertBarWidth != NULL)
            *pnVertBarWidth = kZoomVertBarWidth;
        if (pnHorzArrowWidth != NULL)
            *pnHorzArrowWidth = kZoomHorzArrowWidth;
        if (pnVertArrowHeight != NULL)
            *pnVertArrowHeight = kZoomVertArrowHeight;
        if (pnMinHorzThumb != NULL)
            *pnMinHorzThumb = kZoomMinHorzThumb;
        if (pnMinVertThumb != NULL)
            *pnMinVertThumb = kZoomMinVertThumb;
        return true;
    }

    // Every event animates in 5 steps of 40 ms.
    const CExtAnimationParameters* GetAnimationParameters(int, CObject*, const CExtAnimationClient*,
                                                          LPARAM = 0) override
    {
        return &m_animation;
    }

private:
    static CSize WindowSize(const CWnd* pWnd)
    {
        CRect rc(0, 0, 0, 0);
        if (pWnd != NULL && pWnd->GetSafeHwnd() != NULL)
            ::GetWindowRect(pWnd->GetSafeHwnd(), &rc);
        return rc.Size();
    }
    CExtAnimationParameters m_animation{5, 40};
};

// Installs the test skin for a scope (the holder owns and deletes it) and
// puts the default skin back afterwards.
class ScopedTestSkin {
public:
    ScopedTestSkin() : m_pSkin(new CControlsTestSkin) { g_PaintManagerHolder.InstallPaintManager(m_pSkin); }
    ~ScopedTestSkin() { g_PaintManagerHolder.InstallPaintManager(NULL); }
    ScopedTestSkin(const ScopedTestSkin&) = delete;
    ScopedTestSkin& operator=(const ScopedTestSkin&) = delete;
    CControlsTestSkin& operator*() const { return *m_pSkin; }
    CControlsTestSkin* operator->() const { return m_pSkin; }

private:
    CControlsTestSkin* m_pSkin;
};

} // namespace controlstest
