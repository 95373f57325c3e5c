// The auto-hide area: a thin tab strip along one side of a docking frame
// with one tab per auto-hidden bar of that side. Pointing at a tab (or
// clicking it) slides the bar's content out over the frame in the frame's
// one auto-hide slider; the area never takes part in a drop, it only opens
// the bar under dragged data.
#pragma once
#include <afxwin.h>
#include <afxpriv.h>

#include "AfxOle.h"
#include "ExtTabWnd.h"

class CExtControlBar;
class CExtDynAutoHideSlider;

class CExtDynAutoHideArea : public CExtTabWnd {
    DECLARE_DYNCREATE(CExtDynAutoHideArea)
public:
    // Opens the bar under dragged data; never accepts the drop.
    class CDynDropTarget : public COleDropTarget {
    public:
        CExtDynAutoHideArea* m_pArea = NULL;
        DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
        DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    };

    // State bits: a selection made by code that must not slide anything.
    enum : BYTE { selectionByCode = 0x01, selectionByCodeOuter = 0x02 };
    // Item style bit of items that keyboard switching skips.
    enum : DWORD { styleSkipKeyboard = 0x10, styleTextAlways = 0x40 };

    CExtDynAutoHideArea();
    ~CExtDynAutoHideArea() override;

    // Creates the strip for the side of the dock-bar id and binds the
    // side's dock bars (all rings) to it.
    virtual bool Create(CFrameWnd* pFrame, CExtDynAutoHideSlider* pSlider, UINT nDockBarID);
    // Hooks relayed from the dock bars to the slider; nothing uses them.
    virtual void RelayDockBarHookFirst() {}
    virtual void RelayDockBarHookSecond() {}

    // Adds the bar as a tab (its auto-hide flag set; a tabbed container as
    // one group of its pages) and, unless noShow, lays the frame out and
    // slides the bar (the container's selected page) out at once.
    void AppendBar(CExtControlBar* pBar, bool bNoShow);
    // Takes the bar's tab (a container's group) out, flags cleared; unless
    // leaveHidden the bar gets its row space back and is shown again, a
    // container with the page selected whose item stood for the group.
    void RemoveBar(CExtControlBar* pBar, bool bLeaveHidden);
    // The bar whose item stands for the bar in an area: the selected page
    // of a tabbed container (null when none is selected), else the bar.
    static CExtControlBar* GetItemBarOf(CExtControlBar* pBar);

    CExtDynAutoHideSlider* GetSlider() const { return m_pWndSlider; }
    UINT GetSideID() const { return m_nSideID; }
    CFrameWnd* GetFrame() const;

    // Puts the area right after the previous side's area in z-order (the
    // top area after the frame's right dock bar), so that the frame's
    // layout gives the areas their band after the outermost dock bars.
    void PlaceInZOrder();
    // Visible exactly when it holds an item and the frame is not in print
    // preview.
    void UpdateStripVisibility();

    static void FindFrameAreas(CFrameWnd* pFrame, CExtDynAutoHideArea** ppTop, CExtDynAutoHideArea** ppBottom,
                               CExtDynAutoHideArea** ppLeft, CExtDynAutoHideArea** ppRight);
    static void FindAreasForWindow(HWND hWnd, CExtDynAutoHideArea** ppTop, CExtDynAutoHideArea** ppBottom,
                                   CExtDynAutoHideArea** ppLeft, CExtDynAutoHideArea** ppRight);
    // The area holding an item of the bar, searching top, bottom, left and
    // right; null (index -1) when none.
    static CExtDynAutoHideArea* FindAreaOfBar(CControlBar* pBar, int* pnIndex = NULL);

    BOOL PreTranslateMessage(MSG* pMsg) override;

    // The auto-hide tab style every area uses instead of the paint
    // manager's when it is not -1.
    static int g_nAutoHideTabStyleOverride;

    BYTE m_nStateBits = 0;
    BYTE m_nNoAnimationOnce = 0;

protected:
    void PostNcDestroy() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnSyncBeforeLayout() override { UpdateStripVisibility(); }
    bool OnSelectionChanging(int nOldIndex, int nNewIndex, bool bPreliminary) override;
    CExtCmdIcon* OnGetItemIcon(TAB_ITEM_INFO* pItem) override;
    CString OnGetItemText(const TAB_ITEM_INFO* pItem) const override;
    void OnItemInserted(int nIndex, TAB_ITEM_INFO* pItem) override;
    void QueryItemSpacing(int& nStart, int& nEnd, int& nEdge) override;
    void DrawItem(CDC& dc, const CRect& rcItemArea, int nIndex, TAB_ITEM_INFO* pItem, bool bTopLeft,
                  bool bHorizontal, bool bSelected, bool bCenteredText, bool bGroupMode, bool bInGroupActive,
                  bool bInvertedVerticalText, const CRect& rcItem, CSize sizeTextMeasured, CFont* pFont,
                  const CString& sText, CExtCmdIcon* pIcon) override;

    void OnAreaMovedOrSized();
    void OnAreaContextMenu(CPoint ptScreen);
    void PushDockBarInnerEdge();
    // Keyboard switching to the previous or next tab; true when consumed.
    bool SwitchByKeyboard(bool bForward);
    // Selects the item by code (nothing slides); the bits are cleared after.
    void SelectByCode(int nIndex);

    CDynDropTarget m_dropTarget;
    CExtDynAutoHideSlider* m_pWndSlider = NULL;
    CRect m_rcLastWnd = CRect(0, 0, 0, 0);
    UINT m_nSideID = 0;
    CExtCmdIcon m_iconScratch;
};
