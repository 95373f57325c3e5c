// The ribbon popup: a popup menu that hosts a whole ribbon page, the
// content of a collapsed group or the groups of a minimized ribbon's tab.
// It watches the thread's mouse and keyboard while it is open and closes
// itself for clicks and wheel turns elsewhere.
#pragma once
#include "ExtHookSpy.h"
#include "ExtPopupControlMenuWnd.h"
#include "ExtRibbonPage.h"

class CExtRibbonPopupMenuWnd : public CExtPopupControlMenuWnd, public CExtHookSpy {
    DECLARE_DYNCREATE(CExtRibbonPopupMenuWnd)
public:
    CExtRibbonPopupMenuWnd(HWND hWndOwnerPage = NULL, CExtBarButton* pSourceButton = NULL, void* pTab = NULL);
    ~CExtRibbonPopupMenuWnd() override;

    // The collapsed group button that opened the popup; null for a tab.
    CExtBarButton* m_pSourceButton = NULL;
    // The tab of a minimized ribbon whose page the popup shows, or null.
    void* m_pTab = NULL;
    int m_nSourceButtonIndex = -1;
    // The popup-hosted page inside.
    CExtRibbonPage m_wndPage;

    bool IsWholeTab() const { return (m_wndPage.m_dwHostFlags & CExtRibbonPage::hostWholeTab) != 0; }

    // The page's margins from the paint manager.
    CRect GetBorderMargins() const override;
    // Makes the page (a bar outside any frame) in the rectangle and lays it
    // out.
    HWND CreateHostedControl(const RECT& rc) override;
    BOOL DestroyWindow() override;
    // Wheel turns and clicks elsewhere close the popup; keys go to the page.
    bool OnHookMouseWheel(WPARAM wParamMessage, MOUSEHOOKSTRUCTEX* pMHS) override;
    bool OnHookMouseClick(HWND hWnd, UINT nMessage, UINT nFlags, POINT point) override;
    bool OnHookKeyboard(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    // The page takes the keys from now on (the popup was opened from the
    // keyboard), showing its key tips for the typed letters when asked;
    // false when the popup has no window.
    bool EnterKeyboardMode(bool bShowKeyTips);
    // Opened from the keyboard without key tips: the page's first
    // navigable button takes the keyboard selection. Without one the page
    // stays out of its keyboard mode (the first key brings it in); false
    // then.
    bool SelectFirstButtonByKeyboard();

protected:
    // The pressed style bit the source button loses when the popup goes.
    enum : UINT { kSourcePressedStyle = 0x20000 };
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool IsInsidePopup(HWND hWnd) const;
    // The source button is still the root page's button at the stored index.
    bool IsSourceButtonLive() const;
    // An owner page up the chain shows a whole tab (that popup takes keys).
    bool IsOwnerChainShowingWholeTab() const;
    void CloseAndEndTracking();
    bool m_bKeyboardMode = false;
};
