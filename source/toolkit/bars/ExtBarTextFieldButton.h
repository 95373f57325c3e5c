// A toolbar button that shows a text field: a plain field, or a combo field
// whose drop-down part opens a list. The paint manager shows the text; the
// user types into a temporary edit window the button lays over its text
// area while editing runs (a loop of its own), and every typed change is
// offered to the verification first. Each decision on the way (verifying,
// the list's content and size, the choice in the list, the text itself) is
// offered first to the customize site that serves the toolbar.
#pragma once
#include "ExtBarButton.h"

class CExtCustomizeSite;
class CExtPopupMenuWnd;

class CExtBarTextFieldButton : public CExtBarButton {
    DECLARE_DYNCREATE(CExtBarTextFieldButton)
public:
    class CInPlaceEditWnd;
    // Verification of a typed change: true accepts the new text.
    typedef bool (*pCbVerifyTextInput)(CInPlaceEditWnd& edit, LPVOID pCookie, LPCTSTR sTextOld, LPCTSTR sTextNew);
    // A hook of the edit's window procedure: true when it handled the
    // message, lResult then being the answer.
    typedef bool (*pCbInplaceEditWndProc)(LRESULT& lResult, UINT message, WPARAM wParam, LPARAM lParam,
                                          CEdit& edit, LPVOID pCookie);

    // The default style of the drop-down list box: a visible child with a
    // vertical scroll bar, no integral height, strings, owner-drawn items
    // of their own height.
    enum : DWORD { kListBoxStyleDefault = 0x50200160 };
    // Default widths and heights of the drop-down list.
    enum : int {
        kDropDownWidthButton = -2, // as wide as the button
        kDropDownWidthWidest = -1, // fits the widest item
        kDropDownHeightDefault = 250,
        kDropDownWidthEmpty = 150, // the initial list without items
        kDropDownHeightEmpty = 100,
    };
    // The in-place edit closes itself with this message posted to itself.
    enum : UINT { kMsgCloseInplaceEdit = 0x0A66 };

    // The button whose field is being edited, null otherwise.
    static CExtBarTextFieldButton* g_pEditingButton;

    CExtBarTextFieldButton(bool bComboField = false, int nTextFieldWidth = 100, CExtToolControlBar* pBar = NULL,
                           UINT nCmdID = 0, UINT nStyle = 0);
    ~CExtBarTextFieldButton() override;

    // The text every field is measured by, whatever its own text.
    static const CString& GetMeasureSample();
    // The customize site serving the toolbar, or null.
    CExtCustomizeSite* GetFieldSite();
    bool IsComboField() const { return m_bComboField; }
    bool IsDropped() const { return m_bDropped; }
    bool IsReadOnly() const { return m_bReadOnly; }
    void SetReadOnly(bool bReadOnly = true) { m_bReadOnly = bReadOnly; }
    // The text being edited, and shown while the drop-down is open.
    CString& GetEditBuffer() { return m_sTextEditBuffer; }
    // Whether the field shows as an ordinary button: laid out vertically
    // and not asked to stay a field in vertical bars.
    bool IsFieldHiddenInVerticalLayout();
    // Puts text on the clipboard (owner: the toolbar window); true when the
    // clipboard took it.
    bool PutTextToClipboard(const CString& sText);
    // The clipboard's text (Unicode, else ANSI converted), bounded by the
    // size of its memory block; false when there is none.
    static bool ReadClipboardText(CString& sText);

    // --- new virtual operations, in their fixed order ---
    virtual int GetFieldWidth();
    virtual int SetFieldWidth(int nWidth);
    virtual CString GetFieldText();
    virtual bool SetFieldText(LPCTSTR sText, bool bVerify = true);
    virtual CRect CalcDropDownButtonRect(const CRect& rcButton);
    virtual CRect CalcTextRect(const CRect& rcButton);
    // The field's text margins (left, top, right, bottom): 2 each.
    virtual CRect GetFieldTextMargins() { return CRect(2, 2, 2, 2); }
    virtual CInPlaceEditWnd* CreateInplaceEdit();
    virtual void StartEditing();
    virtual void CommitEditing();
    virtual void CancelEditing();
    virtual bool VerifyText(CInPlaceEditWnd* pEdit, LPCTSTR sTextOld, LPCTSTR sTextNew);
    virtual bool SetFieldTextNoVerify(LPVOID pUnused, LPCTSTR sText);
    virtual bool OnInplaceEditWndProc(LRESULT& lResult, UINT message, WPARAM wParam, LPARAM lParam, CEdit& edit);
    virtual CExtPopupMenuWnd* CreateDropDownMenu(bool bForMenu);
    virtual CSize CalcDropDownSize();
    virtual bool OnListBoxInitContent(CListBox& wndListBox);
    virtual CSize OnListBoxQuerySize(CListBox& wndListBox);
    virtual bool OnListBoxSelChange(CListBox& wndListBox);
    virtual bool OnListBoxSelEndOK(CListBox& wndListBox);
    virtual bool OnListBoxSelEndCancel(CListBox& wndListBox);
    virtual bool OnListBoxClose(CListBox& wndListBox);
    virtual bool OnListBoxDrawItem(CListBox& wndListBox, LPDRAWITEMSTRUCT pDIS);
    virtual bool OnListBoxMeasureItem(CListBox& wndListBox, LPMEASUREITEMSTRUCT pMIS);
    virtual CSize GetListBoxItemSpacing();

    // --- replaced operations of the bar button ---
    void SyncCtrl() override;
    bool IsSeparatedDropDown() override { return m_bComboField; }
    void SetSeparatedDropDown(bool bOn = true) override { (void)bOn; }
    bool IsAutoChangeID() override { return false; }
    void SetAutoChangeID(bool bOn = true) override { (void)bOn; }
    bool IsAnimationRunning(INT eAPT) const override;
    void SetRectImpl(const RECT& rc) override;
    CRect GetDropDownRect() override;
    void SetMenu(HMENU hMenu, bool bPopupStyle = true, bool bOwned = true) override
    {
        (void)hMenu, (void)bPopupStyle, (void)bOwned;
    }
    HMENU GetMenu() override { return NULL; }
    bool IsAbleToTrackMenuWhenDisabled() override { return false; }
    bool IsAbleToTrackMenu(bool bForCustomize = false) const override;
    bool IsMenuPopupStyle() const override { return false; }
    CSize CalculateLayout(CDC& dc, CSize sizePreCalc, bool bHorz) override;
    bool PutToPopupMenu(CExtPopupMenuWnd* pPopup) override;
    void PaintCompound(CDC& dc, bool bPaintParents, bool bPaintChildren, bool bChildrenOneLevel) override;
    UINT OnTrackPopup(CPoint point, bool bSelectAny, bool bForKeyTip) override;
    void OnHover(CPoint point, bool bOn, bool& bHandled) override;
    void OnClick(CPoint point, bool bDown) override;
    bool OnRClick(CPoint point, bool bDown) override;
    int OnCustomizeResizeHitTest(CPoint point) override;
    bool OnSetCursor(CPoint point) override;
    CSize MeasureRibbonButton(CDC& dc, int nLevel) override;
    bool OnKeyTipInvoke(bool& bMenuOpened) override;

    // The strings the drop-down list shows, in order.
    CStringArray m_arrLbItems;
    int m_nDropDownWidth = kDropDownWidthButton;
    int m_nDropDownHeightMax = kDropDownHeightDefault;
    DWORD m_dwListBoxStyle = kListBoxStyleDefault;
    LPARAM m_lParamCookie = 0;

protected:
    // Whether the button is still in its toolbar as a field of its kind.
    bool IsStillInBar();
    // The window the toolbar's commands go to: its owner, else its parent.
    CWnd* GetFieldReceiver();
    // Runs the context menu's chosen clipboard command.
    void DoClipboardCommand(UINT nCmdID, const CString& sText, int nSelStart, int nSelEnd, bool bReadOnly);

    CString m_sTextField;
    CString m_sTextEditBuffer;
    int m_nTextFieldWidth;
    bool m_bComboField;
    bool m_bDropped = false;
    bool m_bSelectTextInList = false;
    bool m_bReadOnly = false;

    friend class CInPlaceEditWnd;
};
