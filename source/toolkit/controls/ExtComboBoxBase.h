// The toolkit's combo box: a subclassed COMBOBOX whose items carry records
// (cells with colours, an enabled flag: disabled items cannot be chosen),
// whose edit part is hooked for autocompletion, and which can show a filter
// popup listing, while the user types, the items whose text (without a URL
// prefix) begins with the typed text. CExtComboBox adds the skinned frame.
#pragma once
#include <afxwin.h>

#include "AfxMap.h"
#include "AfxTypedPtr.h"
#include "ExtAnimation.h"
#include "ExtComboEditCtrlHook.h"
#include "ExtHookSpy.h"

class CExtComboBoxPopupListBox;
class CExtComboBoxFilterPopupListBox;

class CExtComboBoxBase : public CComboBox, public CExtHookSpy, public CExtAnimationSingleton {
    DECLARE_DYNCREATE(CExtComboBoxBase)
public:
    // m_nOptions bits.
    enum : BYTE {
        optAutoComplete = 0x01,
        optAutoCompleteCaseSensitive = 0x02,
        optFilterPopup = 0x04,
        optEditContextMenu = 0x08,
        // Selection changes made by messages notify the parent.
        optNotifyMessageSelChange = 0x10,
        optEditHooked = 0x20,
        // Complete the typed text; cleared by Delete, Backspace and the
        // clipboard commands.
        optCompleteTyped = 0x40,
    };
    // Messages the combo box posts to itself.
    enum : UINT {
        kMsgRecheckChosenItem = WM_USER + 123,
        // wParam 1: replace the typed text by the found item's text.
        kMsgCompleteTypedText = WM_USER + 124,
    };

    // The record of one item: its enabled flag and its cells.
    struct LB_ITEM {
        struct CELL {
            DWORD m_nValue = 0;
            COLORREF m_clrText = COLORREF(-1); // -1: the default
            COLORREF m_clrBack = COLORREF(-1); // -1: none
            CString m_strText;
        };
        enum : BYTE { flagEnabled = 0x01 };

        BYTE m_nFlags = flagEnabled;
        CTypedPtrArray<CPtrArray, CELL*> m_arrCells;

        LB_ITEM() {}
        ~LB_ITEM();
        bool IsEnabled() const { return (m_nFlags & flagEnabled) != 0; }
        void Enable(bool bEnable) { m_nFlags = bEnable ? (m_nFlags | flagEnabled) : (m_nFlags & ~flagEnabled); }
        CELL* AddCell(LPCTSTR lpszText);

    private:
        LB_ITEM(const LB_ITEM&) = delete;
        LB_ITEM& operator=(const LB_ITEM&) = delete;
    };

    CExtComboBoxBase();
    ~CExtComboBoxBase() override;

    BYTE m_nOptions = optAutoComplete | optEditContextMenu | optCompleteTyped;
    CExtComboEditCtrlHook m_wndInnerEditHook;
    HWND m_hWndPopupListBox = NULL;
    CExtComboBoxPopupListBox* m_pWndPopupListBox = NULL;
    CString m_strLastChosenText;
    // -1: the paint manager chooses.
    COLORREF m_clrBackground = COLORREF(-1);
    COLORREF m_clrBrushCached = COLORREF(-1);
    CBrush m_brushBackground;
    COLORREF m_clrText = COLORREF(-1);
    CToolTipCtrl m_wndToolTip;
    // Cell index to width in pixels; no entry gives the default width.
    CMap<int, int, int, int> m_mapColumnWidths;
    CTypedPtrArray<CPtrArray, LB_ITEM*> m_arrItems;
    // Created when first needed; deleted with the combo box.
    CExtComboBoxFilterPopupListBox* m_pWndFilterPopup = NULL;
    // The filter popup's size; -1 until first shown, then kept on hiding.
    CSize m_sizeFilterPopup{-1, -1};

    // ---- options ----
    bool IsOption(BYTE nBit) const { return (m_nOptions & nBit) != 0; }
    void SetOption(BYTE nBit, bool bOn) { m_nOptions = bOn ? (m_nOptions | nBit) : (m_nOptions & ~nBit); }
    void SetAutoComplete(bool bOn) { SetOption(optAutoComplete, bOn); }
    void SetAutoCompleteCaseSensitive(bool bOn) { SetOption(optAutoCompleteCaseSensitive, bOn); }
    void SetFilterPopup(bool bOn) { SetOption(optFilterPopup, bOn); }

    // ---- items ----
    // The record of an item; null outside the items or without one.
    LB_ITEM* GetItemRecord(int nItem) const;
    // An index outside the items is not enabled; an item without a record is.
    bool IsItemEnabled(int nItem) const;
    bool EnableItem(int nItem, bool bEnable = true);
    // The first enabled item in [nFrom, nTo] searching up (nStep 1) or
    // down (nStep -1); -1 when none.
    int FindEnabledItem(int nFrom, int nTo, int nStep) const;

    // ---- virtual operations ----
    // Frame and drop-down button; nothing here.
    virtual void PaintComboFrame(bool bDropped, bool bHover, CDC& dc) { (void)bDropped, (void)bHover, (void)dc; }
    virtual CExtComboBoxPopupListBox* OnPopupListBoxInstantiate();
    virtual bool OnPopupListBoxHook(HWND hWndList);
    virtual void OnEditHook();
    virtual int OnQueryMaxTipWidth() const { return 250; }
    virtual bool OnEditSubclass();
    virtual CExtComboEditCtrlHook* GetEditHook();
    virtual CExtComboBoxFilterPopupListBox* OnFilterPopupCreate();
    virtual void OnFilterPopupHide();
    virtual void OnFilterPopupFill(LPCTSTR lpszText);
    virtual void OnFilterPopupChoose();
    virtual void OnFilterPopupSelChanged();
    // Selects in the combo box the item a popup entry stands for; its whole
    // edit text is selected unless bKeepEditSel.
    virtual void OnFilterPopupSelectItem(int nPopupItem, bool bKeepEditSel);
    virtual CSize OnFilterPopupMinSize() const { return CSize(40, 20); }
    virtual CSize OnFilterPopupPreferredSize() const { return CSize(-1, -1); }
    // Null: the paint manager's default font.
    virtual HFONT OnQueryItemFont() const { return NULL; }
    virtual COLORREF GetBkColor() const { return m_clrBackground; }
    virtual COLORREF GetTextColor() const { return m_clrText; }
    virtual CSize OnQueryCellMargins() const { return CSize(2, 0); }
    virtual CSize OnQueryCellGap() const { return CSize(4, 0); }
    virtual int OnQueryColumnWidth(int nColumn) const;
    virtual void OnDrawCells(CDC& dc, const CRect& rcItem, const CSize& sizeMargins, UINT nItemState,
                             const LB_ITEM* pItem);
    // Measures an item from its record (null: from its text).
    virtual void OnMeasureCells(LPMEASUREITEMSTRUCT lpMIS, const LB_ITEM* pItem);
    virtual bool OnPopupListBoxPreFilter(CExtComboBoxPopupListBox* pList, UINT message, WPARAM wParam,
                                         LPARAM lParam, LRESULT& lResult)
    {
        (void)pList, (void)message, (void)wParam, (void)lParam, (void)lResult;
        return false;
    }
    virtual void OnPopupListBoxPostFilter(CExtComboBoxPopupListBox* pList, UINT message, WPARAM wParam,
                                          LPARAM lParam, LRESULT lResult)
    {
        (void)pList, (void)message, (void)wParam, (void)lParam, (void)lResult;
    }

    // The filter popup window while it exists, else null.
    CExtComboBoxFilterPopupListBox* GetFilterPopup() const;
    bool IsFilterPopupVisible() const;
    // Hides the filter popup and empties it (its entries point at records).
    void ResetFilterPopup();
    // Shows the filter popup for the text (hidden when nothing matches).
    void ShowFilterPopup(LPCTSTR lpszText);
    // The item font: OnQueryItemFont, else the paint manager's.
    HFONT GetItemFont();
    // The tooltip as the edit's: shown for a text, activated or not.
    void ShowTooltipText(LPCTSTR lpszText, bool bActivate = true);
    // Whether the focus is in the combo box or one of its children.
    bool IsFocusInside() const;
    // The text of an item with the URL prefixes cut off.
    static CString StripUrlPrefixes(const CString& strText);

    HWND GetBridgeWindow() const override { return m_hWnd; }
    HWND GetAnimationSiteWindow() override { return m_hWnd; }

    BOOL PreTranslateMessage(MSG* pMsg) override;
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;
    int CompareItem(LPCOMPAREITEMSTRUCT lpCompareItemStruct) override;

    // Hook spy: hides the filter popup on what moves the user elsewhere.
    bool OnCallWndProcMessage(MSG* pMsg) override;
    bool OnKeyMessage(MSG* pMsg) override;

protected:
    void PreSubclassWindow() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    // Hooks the edit (and the list of a simple combo box) once.
    void HookChildren();
    // Listens to the thread's hooks exactly while the filter popup shows.
    void ListenWhileFilterPopupShows(bool bShows);
    void ResetAnimationToClient();
    bool OnClosedListKey(UINT nChar);
    bool PreTranslateFilterPopupKey(MSG* pMsg);
    void OnEditUpdate();
    void OnCompleteTypedText(bool bReplaceText);
    void OnRecheckChosenItem();
    HBRUSH OnControlColor(HDC hDC);
    void NotifyParent(UINT nCode);
    void DeleteAllRecords();
    bool WatchedMessageHidesFilterPopup(const MSG* pMsg) const;
    // The owner-drawn items' styles: has-strings or 0x40.
    bool IsOwnerDrawnWithStrings() const;

    // Set while the combo box changes its own text: the edit updates this
    // causes are not typing.
    bool m_bSettingText = false;
};
