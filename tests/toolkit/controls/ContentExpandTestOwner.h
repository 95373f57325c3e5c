// The owner of the content expand tests: it paints its own background and,
// when asked, its item into the popup, and records the requests.
#pragma once
#include <afxwin.h>

#include "ExtContentExpandWnd.h"

namespace contentexpandtest {

const COLORREF kOwnerFill = RGB(240, 240, 200);
const COLORREF kItemFill = RGB(0, 0, 160);
const DWORD kNoCapture = CExtContentExpandWnd::flagNoCapture;
const DWORD kContent = CExtContentExpandWnd::flagContent | kNoCapture;

class COwner : public CWnd {
public:
    bool m_bPaintsItem = true;
    int m_nRequests = 0;
    CRect m_rcRequested;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == CExtContentExpandWnd::g_nMsgPaintItemContent) {
            m_nRequests++;
            auto* pRequest = (CExtContentExpandWnd::PAINT_ITEM_CONTENT_DATA*)wParam;
            m_rcRequested = pRequest->m_rcExpandedItem;
            if (!m_bPaintsItem)
                return 0;
            pRequest->m_pDC->FillSolidRect(&pRequest->m_rcExpandedItem, kItemFill);
            return 1;
        }
        if (message == WM_ERASEBKGND) {
            CRect rc;
            GetClientRect(&rc);
            ::SetBkColor((HDC)wParam, kOwnerFill);
            ::ExtTextOutW((HDC)wParam, 0, 0, ETO_OPAQUE, &rc, NULL, 0, NULL);
            return 1;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

} // namespace contentexpandtest
