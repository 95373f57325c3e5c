// Helpers of the scroll-bar tests: a parent window that records the bars'
// scroll notifications, and bars in a visible top-most host.
#pragma once
#include <afxwin.h>

#include "ExtScrollBar.h"

#include <atomic>
#include <functional>
#include <vector>

namespace scrollbartest {

// One WM_HSCROLL or WM_VSCROLL as the parent saw it, with the bar's track
// position at that moment (what SBM_GETSCROLLINFO answered).
struct Note {
    UINT nMessage = 0;
    WORD nCode = 0;
    WORD nPos = 0;
    DWORD dwTime = 0;
    int nTrackPos = 0;
    HWND hWndBar = NULL;
};

class CRecordingParent : public CWnd {
public:
    std::vector<Note> notes;
    // Readable from a helper thread.
    std::atomic<int> nNotes{0};
    std::atomic<int> nLastPos{-1};
    std::function<void(const Note&)> onNote;
    UINT nPaints = 0;

    void Clear()
    {
        notes.clear();
        nNotes = 0;
        nLastPos = -1;
    }
    int Count(WORD nCode) const
    {
        int n = 0;
        for (const Note& note : notes)
            n += note.nCode == nCode;
        return n;
    }

protected:
    LRESULT WindowProc(UINT nMessage, WPARAM wParam, LPARAM lParam) override
    {
        if ((nMessage == WM_HSCROLL || nMessage == WM_VSCROLL) && lParam != 0) {
            Note note;
            note.nMessage = nMessage;
            note.nCode = LOWORD(wParam);
            note.nPos = HIWORD(wParam);
            note.dwTime = ::GetTickCount();
            note.hWndBar = (HWND)lParam;
            SCROLLINFO si = {};
            si.cbSize = sizeof(si);
            si.fMask = SIF_TRACKPOS;
            ::GetScrollInfo((HWND)lParam, SB_CTL, &si);
            note.nTrackPos = si.nTrackPos;
            notes.push_back(note);
            nLastPos = note.nTrackPos;
            ++nNotes;
            if (onNote)
                onNote(note);
            return 0;
        }
        return CWnd::WindowProc(nMessage, wParam, lParam);
    }
};

// A visible, top-most host popup at a screen position.
inline bool CreateVisibleHost(CWnd& host, const RECT& rcScreen, DWORD dwExStyle = 0)
{
    return host.CreateEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | dwExStyle, NULL, L"ScrollBarHost",
                         WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, rcScreen.left, rcScreen.top,
                         rcScreen.right - rcScreen.left, rcScreen.bottom - rcScreen.top, NULL, NULL)
           != FALSE;
}

inline void SetInfo(CScrollBar& bar, int nMin, int nMax, int nPage, int nPos, BOOL bRedraw = TRUE)
{
    SCROLLINFO si = {};
    si.cbSize = sizeof(si);
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    si.nMin = nMin;
    si.nMax = nMax;
    si.nPage = (UINT)nPage;
    si.nPos = nPos;
    ::SetScrollInfo(bar.m_hWnd, SB_CTL, &si, bRedraw);
}

inline int Pos(const CScrollBar& bar) { return ::GetScrollPos(bar.m_hWnd, SB_CTL); }

// Client rectangle of the bar in its parent's client coordinates.
inline CRect BarRectInParent(HWND hWnd)
{
    CRect rc;
    ::GetWindowRect(hWnd, &rc);
    ::MapWindowPoints(NULL, ::GetParent(hWnd), reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

} // namespace scrollbartest
