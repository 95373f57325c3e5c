// Helpers of the message-box tests: a box that runs a test script once it is
// shown (inside its own modal loop) and ends itself after a safety time, a
// box with many buttons, an application object with a profile key of its
// own, and readers of the box's windows.
#pragma once
#include <afxwin.h>

#include "ProfileTestApp.h"

#include "ExtMsgBox.h"
#include "ExtResourceManager.h"

#include <functional>
#include <string>
#include <vector>

namespace msgboxtest {

// Runs its script once the box is shown; a box the script leaves open ends
// with kSafetyResult after kSafetyMilliseconds.
class CScriptedMsgBox : public CExtMsgBox {
public:
    enum : UINT { kRunScript = WM_APP + 0x321 };
    enum : UINT_PTR { kSafetyTimer = 0x5AFE, kStepTimer = 0x57E9 };
    enum : int { kSafetyResult = -99 };
    enum : UINT { kSafetyMilliseconds = 15000 };

    using CExtMsgBox::CExtMsgBox;

    std::function<void(CScriptedMsgBox&)> script;
    bool bShown = false;

    BOOL OnInitDialog() override
    {
        const BOOL bResult = CExtMsgBox::OnInitDialog();
        bShown = true;
        ::SetTimer(m_hWnd, kSafetyTimer, kSafetyMilliseconds, NULL);
        ::PostMessageW(m_hWnd, kRunScript, 0, 0);
        return bResult;
    }

    // Runs the next step after a pause in which the box's loop handles what
    // is waiting (injected input comes after posted messages).
    void Then(std::function<void(CScriptedMsgBox&)> step, UINT nMilliseconds = 200)
    {
        m_nextStep = std::move(step);
        ::SetTimer(m_hWnd, kStepTimer, nMilliseconds, NULL);
    }

    // The window of a button (or any control) by id.
    HWND Control(int nID) const { return ::GetDlgItem(m_hWnd, nID); }
    std::wstring ControlText(int nID) const
    {
        HWND hWnd = Control(nID);
        if (hWnd == NULL)
            return L"<none>";
        std::wstring text(::GetWindowTextLengthW(hWnd) + 1, L'\0');
        text.resize(::GetWindowTextW(hWnd, &text[0], (int)text.size()));
        return text;
    }
    // A click on a button as the button reports it.
    void ClickButton(int nID)
    {
        ::SendMessageW(m_hWnd, WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), (LPARAM)Control(nID));
    }
    // A key-down as the modal loop hands it to the box; true when taken.
    bool KeyDown(WPARAM nVirtualKey, HWND hWndTarget = NULL, LPARAM lParam = 1)
    {
        MSG msg = {};
        msg.hwnd = hWndTarget != NULL ? hWndTarget : m_hWnd;
        msg.message = WM_KEYDOWN;
        msg.wParam = nVirtualKey;
        msg.lParam = lParam;
        return PreTranslateMessage(&msg) != FALSE;
    }
    std::vector<int> ButtonIDs() const
    {
        std::vector<int> ids;
        for (INT_PTR i = 0; i < m_arrButtons.GetSize(); i++)
            ids.push_back(m_arrButtons[i]->m_nID);
        return ids;
    }
    int Dx(int n) { return DialogUnitsToPixelsX(n); }
    int Dy(int n) { return DialogUnitsToPixelsY(n); }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == kRunScript) {
            if (script)
                script(*this);
            return 0;
        }
        if (message == WM_TIMER && wParam == kStepTimer) {
            ::KillTimer(m_hWnd, kStepTimer);
            std::function<void(CScriptedMsgBox&)> step;
            step.swap(m_nextStep);
            if (step)
                step(*this);
            return 0;
        }
        if (message == WM_TIMER && wParam == kSafetyTimer) {
            ::KillTimer(m_hWnd, kSafetyTimer);
            EndDialog(kSafetyResult);
            return 0;
        }
        return CExtMsgBox::WindowProc(message, wParam, lParam);
    }

private:
    std::function<void(CScriptedMsgBox&)> m_nextStep;
};

// A box whose buttons are nButtons numbered ones (ids from 100), the first
// default, the last escape.
class CManyButtonsMsgBox : public CScriptedMsgBox {
public:
    CManyButtonsMsgBox(int nButtons, LPCTSTR lpszText)
        : CScriptedMsgBox(NULL, lpszText, L"Many", MB_OK | MB_ICONINFORMATION), m_nButtons(nButtons)
    {
    }
    void AddStdButtons() override
    {
        for (int i = 0; i < m_nButtons; i++) {
            wchar_t szCaption[32];
            swprintf(szCaption, 32, L"B%d", i);
            AddButton(100 + i, szCaption, i == 0, i == m_nButtons - 1);
        }
    }

private:
    int m_nButtons;
};

// The application object, with a profile of the test program's own.
class CMsgBoxProfileApp : public controlstest::CProfileTestApp {
public:
    CMsgBoxProfileApp() : CProfileTestApp(L"MsgBox Tests") {}
};

// The work area of the monitor a window is on.
inline CRect WorkAreaOf(HWND hWnd)
{
    MONITORINFO mi = {};
    mi.cbSize = sizeof mi;
    ::GetMonitorInfoW(::MonitorFromWindow(hWnd, MONITOR_DEFAULTTONEAREST), &mi);
    return CRect(mi.rcWork);
}

inline bool Contains(const CRect& rcOuter, const CRect& rcInner)
{
    return rcInner.left >= rcOuter.left && rcInner.top >= rcOuter.top && rcInner.right <= rcOuter.right &&
           rcInner.bottom <= rcOuter.bottom;
}

// A window's rectangle in its parent's client coordinates.
inline CRect ChildRect(HWND hWnd)
{
    CRect rc;
    ::GetWindowRect(hWnd, &rc);
    ::MapWindowPoints(NULL, ::GetParent(hWnd), (POINT*)&rc, 2);
    return rc;
}

} // namespace msgboxtest
