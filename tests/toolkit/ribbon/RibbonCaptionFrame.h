// A skinned frame for the ribbon's caption mode: the ribbon test skin
// answering that it skins frames, with a fixed caption and border, and a
// CExtNCW frame carrying the harness ribbon that logs the non-client mouse
// messages it is sent (the right button's are swallowed, so no system menu
// opens).
#pragma once
#include "ExtNCW.h"
#include "RibbonTestFrame.h"
#include "RibbonTestPaintManager.h"
#include "controls/WindowTestSupport.h"

#include <utility>
#include <vector>

namespace ribbonharness {

const int kCaptionMetric = 30, kBorderTop = 4;

// The ribbon test skin that skins frames with a fixed caption and border.
class CCaptionSkin : public CRibbonTestPaintManager {
public:
    int m_nCaption = kCaptionMetric;
    bool NcFrameIsSupported(const CWnd*, LPARAM = 0) override { return true; }
    bool IsNcFrameSkinned(const CWnd* = NULL, LPARAM = 0) override { return true; }
    int NcFrameGetCaptionMetric(bool, const CWnd*, LPARAM = 0) override { return m_nCaption; }
    void GetNcFrameBorderRects(RECT& rcBorders, RECT& rcBordersMaximized, const CWnd*, LPARAM = 0) override
    {
        ::SetRect(&rcBorders, 4, kBorderTop, 4, 4);
        ::SetRect(&rcBordersMaximized, 4, kBorderTop + kCaptionMetric, 4, 4);
    }
    // The caption band in a dark blue, its text in white (and counted).
    int m_nCaptionTextCalls = 0;
    CString m_strLastCaptionText;
    void PaintNcFrameCaption(CDC& dc, const RECT& rcCaption, bool, const CWnd*, LPARAM = 0) override
    {
        dc.FillSolidRect(&rcCaption, RGB(0x2B, 0x57, 0x9A));
    }
    // The ribbon's caption band: the same blue over all of it.
    void PaintNcFrameCaption(CDC& dc, bool, int, bool, const RECT*, LPCTSTR, CWnd*, LPARAM = 0) override
    {
        RECT rcBand;
        if (dc.GetClipBox(&rcBand) != NULLREGION)
            dc.FillSolidRect(&rcBand, RGB(0x2B, 0x57, 0x9A));
    }
    void PaintNcFrameCaptionText(CDC& dc, const RECT& rcText, LPCTSTR lpszText, bool, const CWnd*,
                                 LPARAM = 0) override
    {
        m_nCaptionTextCalls++;
        m_strLastCaptionText = lpszText;
        CRect rc(rcText);
        const int nOldMode = dc.SetBkMode(TRANSPARENT);
        const COLORREF clrOld = dc.SetTextColor(RGB(255, 255, 255));
        dc.DrawText(lpszText, -1, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        dc.SetTextColor(clrOld);
        dc.SetBkMode(nOldMode);
    }
    // The frame's shape: the region the frame cuts out of the window (its
    // bounding box is added, the region then removed), here the four corner
    // pixels of a rounded frame; the rest of the window stays.
    HRGN CreateNcFrameRegion(const RECT& rcWnd, const CWnd*, LPARAM = 0) override
    {
        HRGN hRgn = ::CreateRectRgn(0, 0, 0, 0);
        for (const POINT& pt : {POINT{rcWnd.left, rcWnd.top}, POINT{rcWnd.right - 1, rcWnd.top},
                                POINT{rcWnd.left, rcWnd.bottom - 1}, POINT{rcWnd.right - 1, rcWnd.bottom - 1}}) {
            HRGN hCorner = ::CreateRectRgn(pt.x, pt.y, pt.x + 1, pt.y + 1);
            ::CombineRgn(hRgn, hRgn, hCorner, RGN_OR);
            ::DeleteObject(hCorner);
        }
        return hRgn;
    }
    // What the skin says of the ribbon in the caption; the defaults are the
    // plain look's.
    int m_nQatbEndWidth = 0;
    int m_nQatbButtonShift = 0;
    bool m_bIconShown = false;
    UINT m_nTextFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    bool m_bGlassOverTabs = false;
    int m_nSecondRegions = 0;
    int GetRibbonCaptionQatbEndWidth(bool) override { return m_nQatbEndWidth; }
    void AdjustRibbonCaptionQatbButtonRect(CExtBarButton*, RECT& rc, CExtRibbonBar*) override
    {
        ::OffsetRect(&rc, 0, m_nQatbButtonShift);
    }
    bool IsNcFrameIconShownWithRibbon(CExtRibbonBar*) override { return m_bIconShown; }
    UINT GetNcFrameCaptionTextFormat(CExtRibbonBar*, LPARAM = 0) override { return m_nTextFormat; }
    bool IsRibbonGlassOverTabBand(CExtRibbonBar*) override { return m_bGlassOverTabs; }
    // The second frame region (points in it size the frame from its top
    // left corner): none unless asked for, then the window's top-left pixel.
    bool m_bSecondRegion = false;
    HRGN CreateNcFrameRegionEx(const RECT&, const CWnd*, LPARAM = 0) override
    {
        m_nSecondRegions++;
        return m_bSecondRegion ? ::CreateRectRgn(0, 0, 1, 1) : NULL;
    }
    // Close, maximize and minimize from the right of the caption, the text
    // between the icon and them.
    void GetNcFrameButtonRects(const CExtCmdIcon*, LPCTSTR, UINT, RECT& rcIcon, RECT& rcText, RECT& rcHelp,
                               RECT& rcMinimize, RECT& rcMaximize, RECT& rcClose, const CWnd* pWnd, const MINMAXINFO*,
                               LPARAM = 0) override
    {
        CRect rcWnd(0, 0, 0, 0);
        if (pWnd != NULL && pWnd->GetSafeHwnd() != NULL)
            pWnd->GetWindowRect(&rcWnd);
        const int cx = rcWnd.Width();
        ::SetRect(&rcIcon, 6, 10, 22, 26);
        ::SetRect(&rcClose, cx - 30, 6, cx - 6, 28);
        ::SetRect(&rcMaximize, cx - 56, 6, cx - 32, 28);
        ::SetRect(&rcMinimize, cx - 82, 6, cx - 58, 28);
        ::SetRectEmpty(&rcHelp);
        ::SetRect(&rcText, 26, kBorderTop, cx - 86, kBorderTop + kCaptionMetric);
    }
};

// A skinned frame that logs the non-client mouse moves it is sent.
class CSkinnedRibbonFrame : public CExtNCW<CFrameWnd> {
public:
    RibbonTestTree m_tree = BuildRibbonTestTree();
    CRibbonTestBar m_wndRibbon;
    std::vector<WPARAM> m_ncMoves;
    // WM_NCRBUTTONDOWN and WM_NCRBUTTONUP with their hit-test codes.
    std::vector<std::pair<UINT, WPARAM>> m_ncRightButton;

    bool CreateHost(const CRect& rcScreen = CRect(20, 20, 1020, 420))
    {
        if (!Create(NULL, L"Caption", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, rcScreen))
            return false;
        if (!m_wndRibbon.Create(L"Ribbon", this, kRibbonBarId, WS_CHILD | WS_VISIBLE | CBRS_TOP) ||
            !m_wndRibbon.SetButtonsFromNode(m_tree.pRoot.get()))
            return false;
        ShowWindow(SW_SHOWNA);
        RecalcLayout();
        UpdateWindow();
        controlstest::PumpPending();
        return true;
    }

protected:
    LRESULT WindowProc(UINT nMessage, WPARAM wParam, LPARAM lParam) override
    {
        if (nMessage == WM_NCMOUSEMOVE)
            m_ncMoves.push_back(wParam);
        if (nMessage == WM_NCRBUTTONDOWN || nMessage == WM_NCRBUTTONUP) {
            m_ncRightButton.emplace_back(nMessage, wParam);
            return 0;
        }
        return CExtNCW<CFrameWnd>::WindowProc(nMessage, wParam, lParam);
    }
};

} // namespace ribbonharness
