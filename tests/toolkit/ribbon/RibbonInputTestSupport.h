// What the ribbon's real-input tests share: finding a bar's button by
// command id, clicking it with the real pointer, and finding the ribbon
// popups and gallery popups that are open on this thread.
#pragma once
#include <afxwin.h>

#include "ExtRibbonGalleryPopupMenuWnd.h"
#include "ExtRibbonPopupMenuWnd.h"
#include "ExtToolControlBar.h"
#include "RibbonTestFrame.h"
#include "RibbonTestTree.h"
#include "controls/WindowTestSupport.h"

#include <vector>

namespace ribbonharness {

// The harness frame as an application's: it handles every command of the
// harness tree (so their buttons, fields and galleries are enabled) and
// keeps the ones it gets.
class CCommandHandlingFrame : public CRibbonTestFrame {
public:
    std::vector<UINT> m_commands;

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        if (nID < idTabHome || nID > idQuickRedo)
            return CRibbonTestFrame::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
        if (nCode == (int)CN_UPDATE_COMMAND_UI) {
            if (pExtra != NULL)
                static_cast<CCmdUI*>(pExtra)->Enable(TRUE);
            return TRUE;
        }
        if (nCode == CN_COMMAND) {
            if (pHandlerInfo == NULL)
                m_commands.push_back(nID);
            return TRUE;
        }
        return CRibbonTestFrame::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }
};

// The bar's button with the command id (the first one), or null.
inline CExtBarButton* FindBarButton(CExtToolControlBar& bar, UINT nCmdId)
{
    for (int i = 0; i < bar.GetButtonsCount(); i++) {
        if (bar.GetButton(i)->GetCmdID(false) == nCmdId)
            return bar.GetButton(i);
    }
    return NULL;
}

// The screen point at the centre of a button.
inline CPoint ButtonCentre(CExtToolControlBar& bar, CExtBarButton& button)
{
    const CPoint pt = button.GetRect().CenterPoint();
    return controlstest::ScreenPoint(bar.GetSafeHwnd(), pt.x, pt.y);
}

// Lets the double-click time pass, so that the next click is a click of
// its own.
inline void WaitOutDoubleClick() { controlstest::PumpFor(::GetDoubleClickTime() + 50); }

// The visible popup window of the class on this thread (ribbon popups and
// gallery popups track their own input, so the menu site does not list
// them all), or null.
inline CWnd* FindOpenPopup(CRuntimeClass* pClass)
{
    struct Search {
        CRuntimeClass* pClass;
        CWnd* pFound;
        static BOOL CALLBACK Visit(HWND hWnd, LPARAM lParam)
        {
            Search& search = *reinterpret_cast<Search*>(lParam);
            CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
            if (pWnd == NULL || !pWnd->IsKindOf(search.pClass) || !::IsWindowVisible(hWnd))
                return TRUE;
            search.pFound = pWnd;
            return FALSE;
        }
    } search = {pClass, NULL};
    ::EnumThreadWindows(::GetCurrentThreadId(), &Search::Visit, (LPARAM)&search);
    return search.pFound;
}

inline CExtRibbonPopupMenuWnd* OpenRibbonPopup()
{
    return static_cast<CExtRibbonPopupMenuWnd*>(FindOpenPopup(RUNTIME_CLASS(CExtRibbonPopupMenuWnd)));
}
inline CExtRibbonGalleryPopupMenuWnd* OpenGalleryPopup()
{
    return static_cast<CExtRibbonGalleryPopupMenuWnd*>(FindOpenPopup(RUNTIME_CLASS(CExtRibbonGalleryPopupMenuWnd)));
}

// Closes whatever menus and popups are open and ends all bar tracking.
inline void CloseEveryMenu()
{
    CExtPopupMenuWnd::CloseTrackedMenus();
    CExtToolControlBar::CancelAllTracking();
    for (int i = 0; i < 3 && OpenRibbonPopup() != NULL; i++)
        OpenRibbonPopup()->DestroyWindow();
    controlstest::PumpFor(30);
}

} // namespace ribbonharness
