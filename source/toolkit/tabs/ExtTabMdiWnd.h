// The MDI tab strip: a tab strip in an MDI frame with one item per MDI
// child. It watches the MDI client through a hook sink, keeps its items in
// step with the children on timer 3, activates a child when its item is
// selected, closes the selected child with its Close button, and draws a
// thin frame around the client that joins the strip.
#pragma once
#include "ExtHookSink.h"
#include "ExtTabWnd.h"

template <class T>
class CExtTMWI : public T, public CExtHookSink {
public:
    enum : BYTE { flagSyncing = 0x01 };
    // The popup-menu event kind of the strip's context menu.
    enum : SHORT { kMdiTabsMenuEvent = 7 };

    CExtTMWI() : CExtHookSink(true) { this->m_bExcludeFromFrameLayout = true; }
    ~CExtTMWI() override {}

    bool IsMdiTabStrip() const override { return true; }
    bool Create(CWnd* pParentWnd, const RECT& rc = CRect(0, 0, 0, 0), UINT nDlgCtrlID = UINT(-1),
                DWORD dwWindowStyle = WS_CHILD | WS_VISIBLE, DWORD dwTabStyle = 0,
                CCreateContext* pContext = NULL) override;

    HWND GetOwnerHwnd() const { return this->m_hWnd != NULL ? ::GetParent(this->m_hWnd) : NULL; }
    HWND GetMdiClientHwnd() const;
    int FindItemByHwnd(HWND hWnd, int nStart = -1, bool bIncludeVisible = true, bool bIncludeHidden = true) const
    {
        return this->FindItemByData((LPARAM)hWnd, nStart, bIncludeVisible, bIncludeHidden);
    }
    // Brings the items in step with the MDI children; false when it should
    // run again later.
    virtual bool SyncWithMdiChildren();
    virtual bool SyncVisibility();
    virtual void OnMdiClientNcCalcSize() {}
    virtual void OnMdiClientNcPaint(CDC& dc, const CRect& rcFilled, const CRect& rcClient, const CRect& rcWindow)
    {
        (void)dc; (void)rcFilled; (void)rcClient; (void)rcWindow;
    }

    void OnQueryItemStyle(const CExtTabWnd::TAB_ITEM_INFO* pItem, DWORD& dwStyle) const override;
    void OnSyncBeforeLayout() override;
    bool OnButtonClick(int nHitCode, bool bPress, int nMouseButton, UINT nFlags) override;
    void OnItemCloseButtonClick(int nIndex) override { OnButtonClick(CExtTabWnd::hitClose, false, 1, 0); }
    bool OnItemClick(int nIndex, bool bPress, int nMouseButton, UINT nFlags) override
    {
        if (nMouseButton != CExtTabWnd::mouseLeft || this->IsInCustomizeMode())
            return false;
        return T::OnItemClick(nIndex, bPress, nMouseButton, nFlags);
    }
    // While the frame is being customized the strip takes no presses and
    // tracks no hovering.
    bool OnPushTrackStart(int nMouseButton, int nHitCode) override
    {
        return !this->IsInCustomizeMode() && T::OnPushTrackStart(nMouseButton, nHitCode);
    }
    bool OnHoverTrackStart(int nHitCode) override
    {
        return !this->IsInCustomizeMode() && T::OnHoverTrackStart(nHitCode);
    }
    bool OnSelectionChanging(int nOldIndex, int nNewIndex, bool bPreliminary) override;
    CExtCmdIcon* OnGetItemIcon(CExtTabWnd::TAB_ITEM_INFO* pItem) override;
    CString OnGetItemText(const CExtTabWnd::TAB_ITEM_INFO* pItem) const override;
    void OnItemInserted(int nIndex, CExtTabWnd::TAB_ITEM_INFO* pItem) override
    {
        if ((m_nMdiFlags & flagSyncing) == 0 && !this->IsItemDragging() && this->GetItemCount() == 1)
            SyncVisibility();
    }
    void OnItemsRemoving(int nIndex, int nCount, bool bBefore) override
    {
        if (!bBefore && (m_nMdiFlags & flagSyncing) == 0 && !this->IsItemDragging() && this->GetItemCount() == 0)
            SyncVisibility();
    }
    void OnRemoveAllItems(bool bBefore) override
    {
        if (!bBefore && (m_nMdiFlags & flagSyncing) == 0 && !this->IsItemDragging())
            SyncVisibility();
    }

    bool DispatchHookedMessage(LRESULT& lResult, HWND hWndHooked, UINT nMessage, WPARAM& wParam,
                               LPARAM& lParam) override;
    // The client dies first: the sink leaves its chain at once, so that no
    // record of the dead client stays.
    void OnHookedNcDestroy() override;

    CRect m_rcMdiClientOuterMargin = CRect(0, 0, 0, 0);
    CRect m_rcMdiClientInnerMargin = CRect(0, 0, 0, 0);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override { m_nSyncCounter = 0; }
    // The side (0 top, 1 bottom, 2 left, 3 right) where a visible strip
    // lies, or -1.
    int VisibleStripSide() const
    {
        return this->m_hWnd != NULL && (this->GetStyle() & WS_VISIBLE) != 0 ? this->GetOrientation() : -1;
    }
    void ReframeClient(UINT nFlags) const
    {
        if (HWND hClient = GetMdiClientHwnd())
            ::SetWindowPos(hClient, NULL, 0, 0, 0, 0, nFlags);
    }

    CExtCmdIcon m_iconItem;
    BYTE m_nMdiFlags = 0;
    int m_nSyncCounter = 0;
    int m_nSyncDelay = 2;
};

class CExtTabMdiWnd : public CExtTMWI<CExtTabWnd> {
    DECLARE_DYNCREATE(CExtTabMdiWnd)
public:
    CExtTabMdiWnd() {}
    ~CExtTabMdiWnd() override {}
    // Whether this window passes system changes on for its frame; asked
    // only when the frame has no status bar or outer dock bar of the
    // toolkit.
    virtual bool IsSystemChangeResponderOfFrame() const { return false; }
};

#include "ExtTabMdiWndImpl.h"
