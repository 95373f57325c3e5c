// The popup menu that hosts a list box whose choice goes back to its owner:
// the list takes its items, their painting and the reaction to a choice from
// callbacks, each falling back to a registered message to the menu's
// command receiver, and reports exactly one acceptance or cancellation.
#pragma once
#include "ExtPopupControlMenuWnd.h"

class CExtPopupInplaceListBox : public CListBox {
    DECLARE_DYNCREATE(CExtPopupInplaceListBox)
public:
    // Selection codes of the selection callback.
    enum : int { selChanged = 0, selAccepted = 1, selCancelled = 2, selCancelledByClosing = 3 };
    typedef bool (*pCbListBoxSelection)(CExtPopupInplaceListBox& wndListBox, LPVOID pCookie, int eSAT);
    typedef bool (*pCbListBoxItemClick)(CExtPopupInplaceListBox& wndListBox, LPVOID pCookie);
    typedef bool (*pCbInitListBoxContent)(CExtPopupInplaceListBox& wndListBox, LPVOID pCookie);
    typedef bool (*pCbListBoxItemDraw)(CExtPopupInplaceListBox& wndListBox, LPVOID pCookie,
                                       LPDRAWITEMSTRUCT pDIS);
    typedef bool (*pCbListBoxItemMeasure)(CExtPopupInplaceListBox& wndListBox, LPVOID pCookie,
                                          LPMEASUREITEMSTRUCT pMIS);

    static UINT g_nMsgPopupListBoxInitContent;
    static UINT g_nMsgPopupListBoxItemMeasure;
    static UINT g_nMsgPopupListBoxItemDraw;
    static UINT g_nMsgPopupListBoxSelEndOK;
    static UINT g_nMsgPopupListBoxSelEndCancel;
    static UINT g_nMsgPopupListBoxSelChange;
    static UINT g_nMsgPopupListBoxItemClick;

    // Sent by address as the WPARAM of the registered messages.
    struct NotifyData {
        CExtPopupInplaceListBox* m_pListBox;
        LONGLONG m_nValue; // the selection, or the draw or measure record's address
    };
    // One list item's look; every item has one, in item order.
    struct ItemRecord {
        bool m_bEnabled = true;
        COLORREF m_clrText = COLORREF(-1);
        COLORREF m_clrBack = COLORREF(-1);
    };

    CExtPopupInplaceListBox();
    ~CExtPopupInplaceListBox() override;

    pCbListBoxSelection m_pCbListBoxSelection = NULL;
    LPVOID m_pSelectionCookie = NULL;
    pCbListBoxItemClick m_pCbListBoxItemClick = NULL;
    LPVOID m_pItemClickCookie = NULL;
    pCbInitListBoxContent m_pCbInitListBoxContent = NULL;
    LPVOID m_pInitListBoxCookie = NULL;
    pCbListBoxItemDraw m_pCbListBoxItemDraw = NULL;
    pCbListBoxItemMeasure m_pCbListBoxItemMeasure = NULL;
    LPVOID m_pListBoxItemCookie = NULL;
    LPARAM m_lParamCookie = 0;

    // True for an item without a record; false outside the list.
    bool IsItemEnabled(int nIndex) const;
    // The item's record (null outside the list); an opener may change it.
    const ItemRecord* GetItemRecord(int nIndex) const;
    ItemRecord* GetItemRecord(int nIndex)
    {
        return const_cast<ItemRecord*>(static_cast<const CExtPopupInplaceListBox*>(this)->GetItemRecord(nIndex));
    }
    bool IsEnded() const { return m_bEnded; }
    // The menu the list box lives in.
    CExtPopupMenuWnd* GetMenu() const;

    void DrawItem(LPDRAWITEMSTRUCT pDIS) override;
    void MeasureItem(LPMEASUREITEMSTRUCT pMIS) override;
    // Exactly one of these two is reported per window life.
    virtual void NotifySelEndOK();
    virtual void NotifySelEndCancel(bool bClosing);
    virtual LRESULT NotifySelChange();
    virtual bool NotifyItemClick();

    // The default look and size of an item, with the text inset by the
    // spacing; false for a list without strings.
    static bool DefaultDrawItem(CListBox& wndListBox, LPDRAWITEMSTRUCT pDIS, CSize sizeSpacing);
    static bool DefaultMeasureItem(CListBox& wndListBox, LPMEASUREITEMSTRUCT pMIS, CSize sizeSpacing);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    // Sends the registered message to the menu's command receiver.
    LRESULT SendToReceiver(UINT nMsg, LONGLONG nValue);
    // The answer to a key record handed on by the menu.
    LRESULT OnRetranslatedInput(const CExtPopupControlMenuWnd::ControlInputRetranslateData& data);
    void OnPaintOwnerDrawn();
    void OnKeyDown(UINT nChar, UINT nFlags);
    void OnMouseMove(CPoint point);
    bool SelectIfEnabled(int nIndex);
    int FindEnabled(int nFrom, int nStep) const;
    bool StillExists() const { return m_hWnd != NULL && ::IsWindow(m_hWnd); }

    CArray<ItemRecord*, ItemRecord*> m_arrItemRecords;
    bool m_bEnded = false;
};

class CExtPopupListBoxMenuWnd : public CExtPopupControlMenuWnd {
    DECLARE_DYNCREATE(CExtPopupListBoxMenuWnd)
public:
    typedef CSize (*pCbListBoxContentSize)(CSize& size, CExtPopupInplaceListBox& wndListBox, LPVOID pCookie);

    CExtPopupListBoxMenuWnd(LPARAM lParamListCookie = 0,
                            DWORD dwListBoxStyles = WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOINTEGRALHEIGHT |
                                                    LBS_HASSTRINGS | LBS_OWNERDRAWVARIABLE);
    virtual void SetListBoxParameters(LPARAM lParamListCookie, DWORD dwListBoxStyles);

    LPARAM m_lParamListCookie = 0;
    DWORD m_dwListBoxStyles = 0;
    CExtPopupInplaceListBox::pCbListBoxSelection m_pCbListBoxSelection = NULL;
    LPVOID m_pSelectionCookie = NULL;
    CExtPopupInplaceListBox::pCbListBoxItemClick m_pCbListBoxItemClick = NULL;
    LPVOID m_pItemClickCookie = NULL;
    CExtPopupInplaceListBox::pCbInitListBoxContent m_pCbInitListBoxContent = NULL;
    LPVOID m_pInitListBoxCookie = NULL;
    CExtPopupInplaceListBox::pCbListBoxItemDraw m_pCbListBoxItemDraw = NULL;
    CExtPopupInplaceListBox::pCbListBoxItemMeasure m_pCbListBoxItemMeasure = NULL;
    LPVOID m_pListBoxItemCookie = NULL;
    pCbListBoxContentSize m_pCbListBoxContentSize = NULL;
    LPVOID m_pListBoxContentSizeCookie = NULL;

    // The hosted list box while it lives.
    CExtPopupInplaceListBox* GetListBox() const;

    BOOL DestroyWindow() override;
    bool TranslateKeyboardEvent(UINT nChar, UINT nRepCnt, UINT nFlags, bool& bNoEat) override;
    HWND CreateHostedControl(const RECT& rc) override;
    CSize GetHostedControlSize() const override;
    // A cancelled list box of a sub-menu calls it; nothing in this class.
    virtual void OnCancelListBox() {}
};
