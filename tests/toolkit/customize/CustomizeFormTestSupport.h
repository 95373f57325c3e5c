// The customize dialog under test: a frame whose bar commands show and hide
// its bars (as an application's do), a site that runs the test's script
// inside customize mode and may build the dialog from test-derived parts,
// scripts run on the next tick of whatever modal loop is running, and the
// pictures the dialogs leave for a person to look at.
#pragma once
#include <gtest/gtest.h>

#include "CustomizeSiteTestSupport.h"
#include "DialogControls.h"
#include "ExtCustomizeForm.h"
#include "ExtCustomizePageToolbars.h"
#include "PngWriter.h"
#include "controls/WindowTestSupport.h"

#include <functional>
#include <map>
#include <string>

namespace customizeformtest {

using customizetest::PumpPending;

// Runs the script once on the next tick of the thread's message loop (a
// modal dialog's loop included).
inline std::map<UINT_PTR, std::function<void()>>& PendingScripts()
{
    static std::map<UINT_PTR, std::function<void()>> s_scripts;
    return s_scripts;
}
inline void CALLBACK RunPendingScript(HWND, UINT, UINT_PTR nTimer, DWORD)
{
    ::KillTimer(NULL, nTimer);
    auto it = PendingScripts().find(nTimer);
    if (it == PendingScripts().end())
        return;
    std::function<void()> script = std::move(it->second);
    PendingScripts().erase(it);
    script();
}
inline void AtNextTick(std::function<void()> script, UINT nDelay = 20)
{
    const UINT_PTR nTimer = ::SetTimer(NULL, 0, nDelay, &RunPendingScript);
    PendingScripts()[nTimer] = std::move(script);
}

// Pumps until the condition holds or the time is up; the condition's last
// answer.
inline bool PumpMessagesUntil(const std::function<bool()>& condition, DWORD dwTimeout = 3000)
{
    const DWORD dwStart = ::GetTickCount();
    while (!condition()) {
        if (::GetTickCount() - dwStart > dwTimeout)
            return false;
        PumpPending();
        ::Sleep(5);
    }
    return true;
}

// A frame whose commands with a bar's id show and hide that bar.
class CFormTestFrame : public customizetest::CSiteTestFrame {
protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_COMMAND && lParam == 0 && HIWORD(wParam) == 0) {
            if (CControlBar* pBar = GetControlBar(LOWORD(wParam))) {
                ShowControlBar(pBar, !pBar->IsVisible(), FALSE);
                return 0;
            }
        }
        return customizetest::CSiteTestFrame::WindowProc(message, wParam, lParam);
    }
};

// A form that counts its deletions and may refuse to close.
class CCountingForm : public CExtCustomizeForm {
public:
    static int& Deleted()
    {
        static int s_nDeleted = 0;
        return s_nDeleted;
    }
    bool m_bMayClose = true;
    int m_nCloseAsked = 0;
    ~CCountingForm() override { Deleted()++; }
    bool QueryClose() override
    {
        m_nCloseAsked++;
        return m_bMayClose;
    }
};

// The site: runs the script inside customize mode (the mode ends after it
// unless the script ended it), may build the dialog itself, and may refuse
// to delete user toolbars.
class CFormTestSite : public customizetest::CTestSite {
public:
    std::function<CExtCustomizeForm*()> makeForm;
    CExtCustomizeForm* m_pLastForm = NULL;
    bool m_bRefuseDelete = false;
    bool m_bEmptyToolbarsPage = false;
    int m_nResets = 0;

    HWND CreateCustomizeForm() override
    {
        m_pLastForm = NULL;
        HWND hWnd = NULL;
        if (!makeForm) {
            hWnd = CExtCustomizeSite::CreateCustomizeForm();
        } else {
            CExtCustomizeForm* pForm = makeForm();
            if (pForm->Create(GetCustomizedWindow()))
                hWnd = pForm->GetSafeHwnd();
            else
                delete pForm;
        }
        m_pLastForm = DYNAMIC_DOWNCAST(CExtCustomizeForm, CWnd::FromHandlePermanent(hWnd));
        if (hWnd != NULL)
            ::SetWindowPos(hWnd, NULL, 720, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return hWnd;
    }
    void OnCustomizeModeEnter() override
    {
        CTestSite::OnCustomizeModeEnter();
        if (m_bEmptyToolbarsPage)
            m_listToolbarsPage.RemoveAll();
    }
    void DeleteUserToolbar(CExtToolControlBar* pBar, bool bKeepWindow = false) override
    {
        if (!m_bRefuseDelete)
            CTestSite::DeleteUserToolbar(pBar, bKeepWindow);
    }
    bool ResetToolbar(CControlBar* pBar, bool bRedraw = true) override
    {
        m_nResets++;
        return CTestSite::ResetToolbar(pBar, bRedraw);
    }
    void SetOptionsForTest(DWORD dwOptions) { m_dwOptions = dwOptions; }
    // Runs the script inside customize mode; false when the mode did not
    // start.
    bool RunInCustomizeMode(std::function<void()> script)
    {
        AtNextTick([this, script]() {
            script();
            if (IsCustomizeMode())
                CancelCustomize();
        });
        return DoCustomize(false);
    }
};

// The frame (which deletes itself) and its enabled site with one primary
// command set.
struct FormHost {
    CFormTestFrame* pFrame = NULL;
    CFormTestSite site;

    bool Create(DWORD dwOptions = customizetest::kSiteOptions)
    {
        pFrame = new CFormTestFrame;
        if (!pFrame->CreateHost(CRect(40, 40, 680, 400)) || !site.AddCommandSet(pFrame, L"Default", true) ||
            !site.EnableCustomization(pFrame, dwOptions))
            return false;
        PumpPending();
        return true;
    }
    void Destroy()
    {
        if (pFrame != NULL && ::IsWindow(pFrame->GetSafeHwnd()))
            pFrame->DestroyWindow();
        pFrame = NULL;
        PumpPending();
    }
    ~FormHost() { Destroy(); }
};

// The open dialog's Toolbars page (the form's first page of that kind).
inline CExtCustomizePageToolbars* ToolbarsPage(CExtCustomizeForm* pForm)
{
    if (pForm == NULL)
        return NULL;
    for (POSITION pos = pForm->GetCustomizePages().GetHeadPosition(); pos != NULL;) {
        CObject* pPage = (CObject*)(CPropertyPage*)pForm->GetCustomizePages().GetNext(pos);
        if (pPage->IsKindOf(RUNTIME_CLASS(CExtCustomizePageToolbars)))
            return static_cast<CExtCustomizePageToolbars*>(pPage);
    }
    return NULL;
}

using dialogcontrols::Click;
using dialogcontrols::IsEnabled;
using dialogcontrols::IsShown;
using dialogcontrols::Notify;
using dialogcontrols::Text;
inline CString Text(HWND hWnd)
{
    CString strText;
    CWnd::FromHandle(hWnd)->GetWindowText(strText);
    return strText;
}
// A control's rectangle in its dialog's client coordinates.
inline CRect ControlRect(CWnd& dlg, UINT nID)
{
    CRect rc;
    ::GetWindowRect(::GetDlgItem(dlg.m_hWnd, (int)nID), &rc);
    dlg.ScreenToClient(&rc);
    return rc;
}

// The list's item texts in order.
inline std::vector<std::wstring> ListTexts(CListBox& list)
{
    std::vector<std::wstring> texts;
    for (int i = 0; i < list.GetCount(); i++) {
        CString strText;
        list.GetText(i, strText);
        texts.push_back((LPCTSTR)strText);
    }
    return texts;
}

// Writes a window, as on the screen, to build/pictures/customize/<name>.
inline bool WriteWindowPicture(HWND hWnd, const std::wstring& name)
{
    ::RedrawWindow(hWnd, NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
    PumpPending();
    RECT rc;
    ::GetWindowRect(hWnd, &rc);
    const int cx = rc.right - rc.left, cy = rc.bottom - rc.top;
    HDC hScreen = ::GetDC(NULL);
    HDC hMem = ::CreateCompatibleDC(hScreen);
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, cx, cy);
    HGDIOBJ hOld = ::SelectObject(hMem, hBitmap);
    ::BitBlt(hMem, 0, 0, cx, cy, hScreen, rc.left, rc.top, SRCCOPY);
    const bool bWritten = qlmtest::WritePngFromDC(qlmtest::PicturePath(L"customize", name), hMem, cx, cy, 1);
    ::SelectObject(hMem, hOld);
    ::DeleteObject(hBitmap);
    ::DeleteDC(hMem);
    ::ReleaseDC(NULL, hScreen);
    return bWritten;
}

} // namespace customizeformtest
