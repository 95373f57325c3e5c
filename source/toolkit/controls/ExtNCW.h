// The window template that gives a framework window class the skinned
// non-client frame: every message passes the frame's registered-message
// filter, then, while skinning is active, its pre-processing, the window's
// own procedure and its post-processing. The frame attaches when the window
// is subclassed and detaches after the window's last message.
#pragma once
#include <afxwin.h>
#include <utility>

#include "ExtNcFrameImpl.h"

template <class T>
class CExtNCW : public T, public CExtNcFrameImpl {
public:
    CExtNCW() {}
    // Passes constructor arguments on to the window class.
    template <class... Args>
    explicit CExtNCW(Args&&... args) : T(std::forward<Args>(args)...)
    {
    }

    HWND GetHostHwnd() const override { return this->m_hWnd; }
    // Runs the window's subclassing step, which attaches the frame.
    void AttachToWindow() override { PreSubclassWindow(); }
    // Runs the window's last-message step, which detaches the frame (and,
    // for a frame window, deletes the object).
    void DetachFromWindow() override { PostNcDestroy(); }
    // A window class with its own tracking sizes (the anchoring level of a
    // dialog) answers for the frame too; others keep the frame's rule.
    bool GetMinMaxInfo(MINMAXINFO* pMMI) override { return NcwGetMinMaxInfo<T>(pMMI, 0); }

protected:
    template <class U>
    auto NcwGetMinMaxInfo(MINMAXINFO* pMMI, int) -> decltype(std::declval<U&>().U::GetMinMaxInfo(pMMI))
    {
        return U::GetMinMaxInfo(pMMI);
    }
    template <class U>
    bool NcwGetMinMaxInfo(MINMAXINFO* pMMI, long)
    {
        return CExtNcFrameImpl::GetMinMaxInfo(pMMI);
    }

    void PreSubclassWindow() override
    {
        T::PreSubclassWindow();
        CExtNcFrameImpl::AttachToWindow();
    }
    void CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType = CWnd::adjustBorder) override
    {
        CalcFrameWindowRect(lpClientRect, nAdjustType);
    }
    LRESULT WindowProc(UINT nMessage, WPARAM wParam, LPARAM lParam) override
    {
        LRESULT lResult = 0;
        if (FilterRegisteredMessage(&lResult, nMessage, wParam, lParam))
            return lResult;
        // Taken before the call: a window destroyed by its own procedure
        // gets no post-processing.
        const HWND hWnd = this->m_hWnd;
        if (hWnd == NULL || !::IsWindow(hWnd))
            return lResult;
        if (!IsSkinningActive())
            return T::WindowProc(nMessage, wParam, lParam);
        if (PreWindowProc(&lResult, nMessage, wParam, lParam))
            return lResult;
        lResult = T::WindowProc(nMessage, wParam, lParam);
        if (::IsWindow(hWnd) && CWnd::FromHandlePermanent(hWnd) != NULL)
            PostWindowProc(&lResult, nMessage, wParam, lParam);
        return lResult;
    }
    void PostNcDestroy() override
    {
        CExtNcFrameImpl::DetachFromWindow();
        T::PostNcDestroy();
    }
};
