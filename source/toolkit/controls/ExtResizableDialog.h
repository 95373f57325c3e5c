// The toolkit's resizable dialog: the dialog base, the window level with
// gripper, background and placement, the anchoring level, and on top the
// dialog's keyboard handling: Tab across nested dialogs, mnemonic keys of
// toolkit buttons, the focus restored to the last focused child, a focused
// control kept visible inside a scroll container, and command-UI updating
// of control bars placed in the dialog. A hook spy lets it watch the focus
// and size-loop messages of every window of its thread.
#pragma once
#include <afxwin.h>

#include "ExtADLG.h"
#include "ExtHookSpy.h"
#include "ExtResDlg.h"
#include "ExtWA.h"
#include "ExtWS.h"

class CExtResizableDialog : public CExtWA<CExtWS<CExtADLG<CExtResDlg>, 301>>, public CExtHookSpy {
    DECLARE_DYNCREATE(CExtResizableDialog)
public:
    typedef CExtWA<CExtWS<CExtADLG<CExtResDlg>, 301>> CBaseChain;

    // m_nRdFlags bits.
    enum : UINT { rdUpdateChildBars = 1, rdUpdatingChildBars = 2 };
    // The hook kinds the spy listens to: mouse, window procedure and the
    // generic message filter.
    enum : DWORD { kHookSpyMask = 0x4000010F };

    CExtResizableDialog();
    explicit CExtResizableDialog(UINT nIDTemplate, CWnd* pParentWnd = NULL);
    ~CExtResizableDialog() override;

    UINT m_nRdFlags : 2;
    // The dialog's child that last had the focus.
    HWND m_hWndLastFocus = NULL;
    // A window of the thread is in its move or size loop.
    bool m_bInSizeMove : 1;
    // Tab moves the focus through nested dialogs.
    bool m_bTabAcrossDialogs : 1;

    // The default of m_bTabAcrossDialogs for every dialog.
    static bool g_bTabAcrossDialogsDefault;
    // Set while one Tab key moves the focus, and whether Shift was held.
    static bool g_bTabMoving;
    static bool g_bTabBackward;

    // The tab stop after hFrom (before it, backwards) inside hTop, entering
    // control containers (nested dialogs); without hFrom the first (last)
    // one inside hParent. Null when there is none.
    static HWND FindNextTabStop(HWND hTop, HWND hParent, HWND hFrom, bool bBackward);
    // Stores the focus in m_hWndLastFocus when it is a child of the dialog.
    bool RememberFocus();

    BOOL PreTranslateMessage(MSG* pMsg) override;

    // The spy: the focus and size-loop messages of every window of the
    // thread (never consumed), and keys offered to the dialog.
    bool FilterHookMessage(MSG* pMsg) override;
    bool OnKeyMessage(MSG* pMsg) override;

protected:
    void PreSubclassWindow() override;
    void PostNcDestroy() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // A dialog used as a child window has no OK and Cancel of its own.
    void OnOK() override;
    void OnCancel() override;

    DECLARE_MESSAGE_MAP()

private:
    void InitResizableDialog();
    // Tab through nested dialogs; true when the key counts as handled.
    bool TranslateTabKey(MSG* pMsg);
    // A mnemonic key of a toolkit button among the children.
    bool TranslateMnemonicKey(MSG* pMsg);
    // Scrolls a scroll container that holds the focus window's dialog so
    // that the focus window comes into view.
    void ScrollFocusIntoView(HWND hWndFocus);
};
