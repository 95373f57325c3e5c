// A scroll window that scrolls one child window larger than itself: it owns
// two skinned scroll bars and a label that fills the corner square, takes
// its total size from the content window, and scrolls by moving that
// window to negative offsets.
#pragma once
#include <afxwin.h>

#include "ExtLabel.h"
#include "ExtScrollBar.h"
#include "ExtScrollWnd.h"

class CExtScrollContainerWnd : public CExtScrollWnd {
    DECLARE_DYNCREATE(CExtScrollContainerWnd)
public:
    // Control ids of the children the container makes.
    enum : UINT { kIdScrollBarV = 1, kIdScrollBarH = 2, kIdCorner = 3 };

    CExtScrollContainerWnd();
    ~CExtScrollContainerWnd() override;

    // The total size; taken from the content window's size while it is 0 x 0.
    CSize m_sizeContent;
    // The horizontal bar (at the bottom) and the vertical bar (at the right).
    CExtScrollBar m_wndScrollBarH;
    CExtScrollBar m_wndScrollBarV;
    // Fills the square between the two bars.
    CExtLabel m_wndCorner;
    // Background of the container and the corner label; -1: the paint
    // manager's.
    COLORREF m_clrBackground = (COLORREF)-1;
    // Delete the object after its window is gone.
    bool m_bAutoDelete = false;
    // PreTranslateMessage goes to the content window first.
    bool m_bContentPreTranslate = false;
    // Command routing goes to the content window first.
    bool m_bRouteCommands = false;
    // The focus passes on to the content.
    bool m_bFocusToContent = true;
    // The content's enabled state follows the container's.
    bool m_bSyncContentEnable = false;
    // RedrawWindow flags used after each scroll; 0: no redraw.
    UINT m_nScrollRedrawFlags = RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_ERASENOW;

    // A visible child window of the parent; false when the window exists.
    virtual bool Create(CWnd* pWndParent, const RECT& rc, UINT nID);
    // The first child that is neither a bar nor the corner label.
    virtual CWnd* GetContentWindow();

    CSize& GetTotalExtent(CSize& size) override;
    CSize& GetPageExtent(CSize& size, int nDirection) override;
    CSize& GetLineExtent(CSize& size, int nDirection) override;
    CRect& CalcViewRect(CRect& rcView, bool bMove, const RECT* pRectIn = NULL) override;
    bool ScrollBy(CSize sizeDelta, bool bDoScroll = true) override;
    void PaintContent(CDC& dc) override;
    void PaintCorner(CDC& dc, const CRect& rcCorner) override;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    CScrollBar* GetScrollBarCtrl(int nBar) const override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

protected:
    void PostNcDestroy() override;

    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnSetFocus(CWnd* pOldWnd);
    void OnEnable(BOOL bEnable);
    DECLARE_MESSAGE_MAP()

private:
    // Moves the content to minus the scroll position with the given size,
    // at the bottom of the z-order, shown.
    void PlaceContent(CWnd* pContent, int cx, int cy);
    void SyncContentEnable(CWnd* pContent);
};
