// A window that never flickers: CExtWFF<T, 1, 1, 1> wraps a window class T
// so that its background is never erased on the screen and the control
// paints, background and all, into an off-screen copy that reaches the
// screen in one piece. Child windows (a tree's label edit) are left out of
// the copy, so they are never painted over.
#pragma once
#include <afxwin.h>

#include "ExtChildClip.h"
#include "ExtMemoryDC.h"

// The three integer parameters are 1 in every instance; the behaviour is the
// one for that setting.
template <class T, int t_nEraseHandling = 1, int t_nPaintHandling = 1, int t_nChildClipping = 1>
class CExtWFF : public T {
public:
    CExtWFF() {}

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message) {
        case WM_ERASEBKGND:
            return 0;
        case WM_PAINT: {
            CPaintDC dcPaint(this);
            ExcludeChildWindowsFromClip(dcPaint.GetSafeHdc(), this->m_hWnd);
            CRect rcClient;
            this->GetClientRect(&rcClient);
            CExtMemoryDC dc(&dcPaint, &rcClient, CExtMemoryDC::MDCOPT_MEMORY | CExtMemoryDC::MDCOPT_FILL_SURFACE);
            // The control's own procedure erases and paints into the copy.
            T::DefWindowProc(WM_ERASEBKGND, (WPARAM)dc.GetSafeHdc(), 0);
            T::DefWindowProc(WM_PAINT, (WPARAM)dc.GetSafeHdc(), 0);
            dc.Flush(true);
            return 1;
        }
        default:
            return T::WindowProc(message, wParam, lParam);
        }
    }
};
