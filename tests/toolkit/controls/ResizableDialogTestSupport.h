// Resizable dialogs for the dialog tests: made modeless from templates in
// memory, with the application profile under a key of the test's own.
#pragma once
#include <afxwin.h>

#include "ProfileTestApp.h"

#include <memory>
#include <string>

#include "DialogTemplateTestSupport.h"
#include "ExtResizableDialog.h"
#include "ExtWSGripper.h"
#include "InputTestSupport.h"

namespace resdlgtest {

constexpr DWORD kPopupStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr DWORD kSizingStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;

// A modeless resizable dialog from a template (null when it cannot be made).
template <class TDialog = CExtResizableDialog>
std::unique_ptr<TDialog> MakeDialog(dlgtest::DialogTemplate& tpl, CWnd* pParent = NULL)
{
    std::unique_ptr<TDialog> pDlg(new TDialog);
    if (!pDlg->CreateIndirect(tpl.Get(), pParent))
        return nullptr;
    return pDlg;
}

template <class TDialog = CExtResizableDialog>
std::unique_ptr<TDialog> MakeDialog(DWORD dwStyle, int cx = 200, int cy = 120, DWORD dwExStyle = 0,
                                    CWnd* pParent = NULL)
{
    dlgtest::DialogTemplate tpl(dwStyle, cx, cy);
    tpl.ExStyle(dwExStyle);
    return MakeDialog<TDialog>(tpl, pParent);
}

inline HWND GripperOf(HWND hWndDialog) { return ::GetDlgItem(hWndDialog, CExtWSGripper::kControlId); }

// A window's rectangle in its parent's client coordinates.
inline CRect RectInParent(HWND hWnd)
{
    CRect rc;
    ::GetWindowRect(hWnd, &rc);
    ::MapWindowPoints(NULL, ::GetParent(hWnd), (POINT*)&rc, 2);
    return rc;
}

// The application object, with a profile of the test program's own.
class CProfileApp : public controlstest::CProfileTestApp {
public:
    CProfileApp() : CProfileTestApp(L"Resizable Dialog Tests") {}
};

// The message loop of a framework application: PreTranslateMessage of the
// target window and its parents first.
inline void PumpTranslated(DWORD dwMilliseconds = 30)
{
    const DWORD dwStart = ::GetTickCount();
    do {
        MSG msg;
        while (::PeekMessageW(&msg, NULL, 0, 0, PM_REMOVE)) {
            if (msg.hwnd == NULL || !CWnd::WalkPreTranslateTree(NULL, &msg)) {
                ::TranslateMessage(&msg);
                ::DispatchMessageW(&msg);
            }
        }
        ::MsgWaitForMultipleObjects(0, NULL, FALSE, 5, QS_ALLINPUT);
    } while (::GetTickCount() - dwStart < dwMilliseconds);
}

// A key pressed or released for real, then the loop above.
inline void Key(WORD wVk, bool bUp)
{
    mfctest::SendKey(wVk, bUp);
    PumpTranslated();
}

} // namespace resdlgtest
