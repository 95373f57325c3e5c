// The popup menus' process-wide objects that the toolkit's start-up builds:
// the menu site, the sound player holder with its start event and lock, the
// registries of live tip windows and menus and the item focus map. The
// popup-menu issue gives them their behaviour.
#pragma once
#include <afxwin.h>
#include "AfxCollections.h"
#include "AfxMap.h"
#include "AfxSync.h"
#include "AfxTypedPtr.h"
#include "ExtPopupMenuWnd.h"
#include "ExtSoundPlayer.h"

class CExtBarButton;
class CExtPopupMenuTipWnd;
class CExtToolControlBar;

// The one process-wide site of the tracked menu tree: the top menu (owned),
// the menu that receives the hooked input, the thread's mouse and keyboard
// hooks, the result address of a waiting caller and the shared tip window.
class CExtPopupMenuSite {
public:
    CExtPopupMenuSite() : m_mapMenus(10) {}
    // Resets the site (unhooking whatever is still installed), finishes
    // the menus still fading out and deletes the tip window.
    virtual ~CExtPopupMenuSite();
    bool IsEmpty() const { return m_pTopMenu == NULL; }
    CExtPopupMenuWnd* GetTopMenu() const { return m_pTopMenu; }
    // True for the top menu, or, while the site is empty, for a menu that
    // is tracked without the site.
    bool IsTopMenu(const CExtPopupMenuWnd* pMenu) const;
    // Makes the menu the top menu (closing another one first) and installs
    // the hooks; refused while the site closes its tree.
    bool Attach(CExtPopupMenuWnd* pTopMenu);
    // Removes the hooks and closes the tracked tree, deleting the top menu
    // unless it fades out.
    void Reset();
    // Leaves a menu that is being deleted, without deleting it.
    void ForgetMenu(const CExtPopupMenuWnd* pMenu);
    bool IsClosing() const { return m_bClosing; }
    CExtPopupMenuWnd* GetInputMenu() const { return m_pTopMenu != NULL ? m_pInputMenu : NULL; }
    // Refused (answering true) while the site is empty.
    bool SetInputMenu(CExtPopupMenuWnd* pMenu);
    CExtPopupMenuWnd* GetAnimatingMenu() const { return m_pTopMenu != NULL ? m_pAnimatingMenu : NULL; }
    bool SetAnimatingMenu(CExtPopupMenuWnd* pMenu);
    // A menu's open animation has ended: no menu animates any more.
    void OnMenuAnimationEnded() { m_pAnimatingMenu = NULL; }
    bool IsAnimating() const { return GetAnimatingMenu() != NULL; }
    // Ends the openings that still run (the animating menu, the input
    // menu), so that a key or a click that comes meanwhile is handled.
    void FinishOpeningMenus();
    void SetResultAddress(UINT* pResult) { m_pResultCmdID = pResult; }
    UINT* GetResultAddress() const { return m_pResultCmdID; }
    // Installs both hooks of the current thread, or removes both.
    void SetHooks(bool bInstall);
    void AddFadingMenu(CExtPopupMenuWnd* pMenu);
    void RemoveFadingMenu(CExtPopupMenuWnd* pMenu);
    // The shared tip window, made on first use.
    CExtPopupMenuTipWnd* GetTipWnd();

    // The toolbar button under a screen point (and its toolbar when asked);
    // null when no toolbar lies there or no button is hit.
    static CExtBarButton* BarButtonAt(POINT ptScreen, CExtToolControlBar** ppBar = NULL);

    static LRESULT CALLBACK MouseHookProc(int nCode, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK KeyboardHookProc(int nCode, WPARAM wParam, LPARAM lParam);

    bool m_bClosing = false;
    CExtPopupMenuWnd* m_pTopMenu = NULL; // no menu tracked
    CExtPopupMenuWnd* m_pInputMenu = NULL;
    CExtPopupMenuWnd* m_pAnimatingMenu = NULL;
    UINT* m_pResultCmdID = NULL;
    CExtPopupMenuTipWnd* m_pWndToolTip = NULL;
    HHOOK m_hMouseHook = NULL;
    HHOOK m_hKeyboardHook = NULL;
    DWORD m_dwLastKeyTime = 0;
    CMapPtrToPtr m_mapMenus;
    CTypedPtrList<CPtrList, CExtPopupMenuWnd*> m_listFadingMenus;

private:
    // Hook bodies; they may throw, the procedures catch.
    LRESULT OnMouseHook(int nCode, WPARAM wParam, LPARAM lParam);
    LRESULT OnKeyboardHook(int nCode, WPARAM wParam, LPARAM lParam);
    // The input menu's window is gone while hooks are held: the site is
    // reset so that input reaches the program again.
    bool ResetIfInputMenuGone();
    CExtPopupMenuWnd* InputOrDeepestOpenMenu();
    // Whether a left press lands on the toolbar button that opened the top
    // menu, which must then close the menu and not reopen it.
    bool IsPressOnOpenerButton(UINT nMsg, POINT ptScreen, const CExtBarButton* pOpener) const;
    // The opener's button is forgotten unless the cursor still rests on it
    // beside an unattached top menu.
    void ForgetOpenerButtonUnlessUnderCursor();
};

extern CExtPopupMenuSite g_ExtPopupMenuSite;
extern CTypedPtrList<CPtrList, CExtPopupMenuTipWnd*> g_listExtPopupMenuTipWnds;
extern CTypedPtrList<CPtrList, CExtPopupMenuWnd*> g_listExtPopupMenus;
extern CMap<CExtPopupMenuWnd*, CExtPopupMenuWnd*, int, int> g_mapExtPopupMenuFocus;
