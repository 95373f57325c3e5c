// The companion window of the non-client scroll-bar template. For a list
// box, edit or tree whose own scroll bars are replaced, one container either
// wraps the host window (kind 0), carries one skinned scroll bar laid over
// the host's own horizontal (kind 2) or vertical (kind 3) scroll-bar area,
// or only covers the corner square (kind 1). It turns its bar's
// notifications into the host's own scroll messages, and it deletes itself
// (and its bar) after its window is destroyed.
#pragma once
#include <afxwin.h>

class CExtScrollBar;

class CExtNCSB_ScrollContainer : public CWnd {
    DECLARE_DYNAMIC(CExtNCSB_ScrollContainer)
public:
    enum e_kind_t { kindOuter = 0, kindCorner = 1, kindHorzBar = 2, kindVertBar = 3 };
    // The control id of a container that is a child window, and of its bar.
    enum : UINT { kChildId = 0x7FFE };

    CExtNCSB_ScrollContainer(HWND hWndHost, int nKind);
    ~CExtNCSB_ScrollContainer() override;

    // Creates the bar of a kind 2 or 3 container over its client area; a
    // bar in a popup container never activates and follows the mouse
    // through the thread hook. Null on any failure.
    virtual CExtScrollBar* CreateScrollBar(bool bChild);
    // Creates the window under the parent: a child window when the host is
    // a child of a window other than the desktop, else a popup. Fails
    // without a live host. On failure no window is left and the object is
    // not deleted: the caller deletes it.
    virtual bool Create(CWnd* pWndParent);

    // The host while it is a window, else null.
    HWND GetHostWindow() const;
    CExtScrollBar* GetScrollBar() { return m_pScrollBar; }
    int GetBarKind() const { return m_nKind; }

    // The registered window class, registered once on first use.
    static const WCHAR* ClassName() { return L"DaraVUD-NCSB_ScrollContainer"; }
    static bool RegisterContainerClass();

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;

    HWND m_hWndHost;
    int m_nKind;
    CExtScrollBar* m_pScrollBar = NULL;

private:
    // Cleared while a failed Create takes its window down again.
    bool m_bDeleteAfterDestroy = true;
    void PaintBackground();
};
