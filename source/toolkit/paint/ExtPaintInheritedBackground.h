// A control's request that its own window or one of its parents paint the
// control's background into the control's DC (a tab page's colour or a
// gradient behind a label). Sent as the paint manager's registered message,
// WPARAM the request's address, LPARAM 0.
#pragma once
#include <afxwin.h>

class InheritedBackgroundRequest {
public:
    enum : UINT {
        // The client area is wanted, else the whole window.
        flagClientArea = 0x1,
        // Set by the window that painted.
        flagPainted = 0x2,
        // Set by a window that forbids the walk to go on to its parents.
        flagRefused = 0x4,
    };

    InheritedBackgroundRequest(bool bClientArea, CDC* pDC, CWnd* pWnd, void* pReserved = NULL, LPARAM lParam = 0)
        : m_pDC(pDC), m_pWnd(pWnd), m_nFlags(bClientArea ? int(flagClientArea) : 0), m_pReserved(pReserved),
          m_lParam(lParam)
    {
    }

    // Asks the requesting window, then each parent while the asked window
    // is a child window, until one paints or refuses. True when one painted;
    // m_hWndResponder then names it.
    bool Notify();
    // Where the responder paints, in the requesting window's DC: its client
    // rectangle, or its window rectangle moved to (0, 0).
    CRect GetTargetRect() const;

    bool IsClientArea() const { return (m_nFlags & flagClientArea) != 0; }

    HWND m_hWndResponder = NULL;
    CDC* m_pDC;
    CWnd* m_pWnd;
    UINT m_nFlags;
    void* m_pReserved;
    LPARAM m_lParam;
};
