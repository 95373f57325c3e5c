// The window of a ribbon gallery: a tool box whose groups are always
// expanded, whose items are measured and painted through the paint manager,
// and whose item events become gallery notifications of its owner button or
// of the ribbon page. In a ribbon row (in-place mode) it scrolls through a
// three-button in-place scroll bar; inside a gallery popup through its own
// scroll bar and the popup's wheel hook.
#pragma once
#include "ExtRibbonGalleryInplaceScrollBar.h"
#include "ExtToolBoxWnd.h"

class CExtRibbonButtonGallery;
class CExtRibbonGalleryPopupMenuWnd;
class CExtRibbonPage;

class CExtRibbonGalleryWnd : public CExtToolBoxWnd {
    DECLARE_DYNCREATE(CExtRibbonGalleryWnd)
public:
    // Bits of m_dwGalleryFlags.
    enum : DWORD {
        // In a ribbon row, scrolled by the in-place scroll bar.
        galleryInplace = 0x1,
        // Set for good: wheel requests of the tool box are refused, the
        // scroll bar, the popup's wheel hook or the in-place buttons scroll.
        galleryNoScrollRequests = 0x2,
    };
    // The tool box style galleries are created with, and the control id of
    // a gallery inside its popup.
    enum : DWORD { kGalleryToolBoxStyle = 0xC287 };
    enum : UINT { kPopupGalleryId = 0xE805 };

    CExtRibbonGalleryWnd();

    CExtRibbonButtonGallery* m_pOwnerButton = NULL;
    // The window that receives the commands of the gallery's owner.
    HWND m_hWndCmdReceiver = NULL;
    DWORD m_dwGalleryFlags = galleryNoScrollRequests;
    CExtRibbonGalleryInplaceScrollBar m_wndScrollBarInplace;

    // In place, and the owner button is the one keyboard navigation
    // highlights in its bar.
    virtual bool IsOwnerKeyboardHot() const;
    virtual bool IsInplaceMode() const { return (m_dwGalleryFlags & galleryInplace) != 0; }
    // A press (bPressed) or release of an in-place button; true: handled.
    // The release of the popup button over an owner button opens the
    // gallery popup over the in-ribbon gallery.
    virtual bool OnInplaceScrollButton(int nButton, bool bPressed);
    // The ribbon bar's context menu for the owner button; false while the
    // bar offers none.
    virtual bool TrackOwnerContextMenu() { return false; }

    // The gallery popup this window sits in, or null.
    CExtRibbonGalleryPopupMenuWnd* GetGalleryPopup() const;
    // The page whose gallery notifications this window uses: its parent
    // page, or for a gallery inside a gallery popup the page that owns the
    // popup (the root page when that is popup-hosted); null when none.
    CExtRibbonPage* FindNotifiedPage() const;

    // In place: the in-place scroll bar for SB_VERT while both windows
    // exist, else none; otherwise the window's own answer.
    CScrollBar* GetScrollBarCtrl(int nBar) const override;
    CRect& GetViewRect(CRect& rcView) override;
    bool IsBarHiddenWhenUnneeded(bool bHorz) override;
    bool CreateScrollBar() override;
    bool ScrollBy(CSize sizeDelta, bool bDoScroll = true) override;
    void UpdateScrollBars() override;
    bool OnScrollRequest(UINT nFlags, short zDelta, CPoint point) override;
    bool ExpandGroup(TOOLBOX_ITEM_DATA* pItem, int nAction, bool bRedraw = true, bool bEnsureVisible = false) override;
    bool ExpandAllGroups(int nAction, bool bRedraw = true, bool bEnsureVisible = false) override;
    bool IsGroupExpanded(const TOOLBOX_ITEM_DATA* pItem) const override;
    bool CanTrackHover() override { return true; }
    void FocusWindow() override;
    void CalcLayout(bool bEnsureSelectionVisible, int nPass = 0) override;
    CFont* GetItemFont(TOOLBOX_ITEM_DATA* pItem) override;
    CSize MeasureItem(TOOLBOX_ITEM_DATA* pItem, CDC& dc) override;
    void PaintItem(TOOLBOX_ITEM_DATA* pItem, const RECT& rcItem, CDC& dc) override;
    void PaintBackground(CDC& dc, const RECT& rc) override;

    // Item events become gallery notifications.
    void OnItemActivated(TOOLBOX_ITEM_DATA* pItem) override;
    void OnItemInserted(TOOLBOX_ITEM_DATA* pItem) override;
    void OnItemRemoved(TOOLBOX_ITEM_DATA* pItem) override;
    void OnGroupActivated(TOOLBOX_ITEM_DATA* pOld, TOOLBOX_ITEM_DATA* pNew) override;
    void OnItemSelected(TOOLBOX_ITEM_DATA* pOld, TOOLBOX_ITEM_DATA* pNew) override;
    void UpdateItemTip(TOOLBOX_ITEM_DATA* pOldHot, TOOLBOX_ITEM_DATA* pNewHot) override;

protected:
    LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override;

private:
    // The window procedure inside the guard that keeps exceptions in.
    LRESULT GuardedWindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam);
    // Whether notifications may go out now: a window whose parent lives.
    bool CanNotify() const;
    int m_nLayoutDepth = 0;
};
