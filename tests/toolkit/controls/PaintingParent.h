// A parent window for control tests that paints the background its children
// ask for: it fills the asked rectangle with kParentFill, marks the request
// painted and counts the requests.
#pragma once
#include <afxwin.h>

#include "ExtPaintInheritedBackground.h"
#include "ExtPaintManager.h"

namespace controlstest {

const COLORREF kParentFill = RGB(10, 200, 120);

class CPaintingParent : public CWnd {
public:
    int m_nRequests = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == CExtPaintManager::g_nMsgPaintInheritedBackground) {
            ++m_nRequests;
            InheritedBackgroundRequest* pRequest = (InheritedBackgroundRequest*)wParam;
            pRequest->m_nFlags |= InheritedBackgroundRequest::flagPainted;
            CRect rcTarget = pRequest->GetTargetRect();
            pRequest->m_pDC->FillSolidRect(&rcTarget, kParentFill);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

} // namespace controlstest
