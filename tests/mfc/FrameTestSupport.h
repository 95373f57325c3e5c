// Helpers for the frame and docking tests: a control bar of fixed size, a
// frame made for layout checks, and idle passes as the message loop runs them.
#pragma once
#include <afxwin.h>
#include <afxpriv.h>
#include "WindowTestSupport.h"
#include "RectPrinting.h"

namespace mfctest {

// A bar of fixed thickness and length (stretched along its edge on request).
class CTestBar : public CControlBar {
public:
    int cxLength = 100;
    int cyThickness = 20;
    int nUpdates = 0;

    BOOL Create(CWnd* pParent, DWORD dwStyle, UINT nID, LPCTSTR lpszTitle = L"Bar")
    {
        m_dwStyle = dwStyle & CBRS_ALL;
        return CWnd::CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS), lpszTitle, (dwStyle & ~CBRS_ALL) | WS_CHILD,
                              CRect(0, 0, 0, 0), pParent, nID);
    }
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override
    {
        if (bHorz)
            return CSize(bStretch ? 32767 : cxLength, cyThickness);
        return CSize(cyThickness, bStretch ? 32767 : cxLength);
    }
    void OnUpdateCmdUI(CFrameWnd*, BOOL) override { nUpdates++; }
};

// A popup frame (no caption) of the given size, not shown.
inline CFrameWnd* NewTestFrame(int cx = 400, int cy = 300, DWORD dwStyle = WS_POPUP | WS_CLIPCHILDREN)
{
    CFrameWnd* pFrame = new CFrameWnd;
    if (!pFrame->Create(NULL, L"Test Frame", dwStyle, CRect(0, 0, cx, cy)))
        return NULL;
    return pFrame;
}

inline CRect WindowRectIn(CWnd* pWnd, CWnd* pParent)
{
    CRect rect;
    pWnd->GetWindowRect(&rect);
    pParent->ScreenToClient(&rect);
    return rect;
}

// One idle pass of a message loop whose main window is pMainWnd.
inline void RunIdle(CWnd* pMainWnd)
{
    PumpPending();
    CWinThread thread;
    thread.m_pMainWnd = pMainWnd;
    thread.OnIdle(0);
    PumpPending();
}

} // namespace mfctest
