// A toolbar button that holds a colour, shows it in its icon and opens the
// toolkit's colour popup instead of a menu. Its command reports the current
// colour to the command target window; a colour chosen in the popup is
// reported by the popup to the same window, which then sets the button's
// colour.
#pragma once
#include "ExtBarButton.h"

class CExtCmdIcon;

class CExtBarColorButton : public CExtBarButton {
    DECLARE_DYNCREATE(CExtBarColorButton)
public:
    // How the icon shows the colour.
    enum : int {
        iconKindSquare = 0,
        iconKindFramed = 1,
        iconKindLetter = 2,
        iconKindBucket = 3,
        iconKindLetterBitmap = 4,
    };
    // Option bits: the popup shows its default-colour and custom-colour
    // items.
    enum : BYTE { optionShowDefault = 0x01, optionShowCustom = 0x02 };
    // Command-node flags that stand for the two option bits.
    enum : DWORD { nodeFlagShowDefault = 0x10000, nodeFlagShowCustom = 0x20000 };
    // The bitmaps of the bucket and letter kinds.
    enum : UINT { idBitmapBucket = 30770, idBitmapLetter = 30771 };

    CExtBarColorButton(CExtToolControlBar* pBar = NULL, UINT nCmdID = 0, UINT nStyle = 0,
                       COLORREF clrDefault = 0, COLORREF clrSelected = 0, LPARAM lParamCookie = 0,
                       bool bShowDefaultColorItem = true, bool bShowCustomColorItem = true,
                       LPCTSTR sDefaultColorItemText = NULL, LPCTSTR sCustomColorItemText = NULL,
                       int nIconKind = iconKindSquare);
    ~CExtBarColorButton() override;

    bool IsAbleToTrackMenuWhenDisabled() override { return false; }
    // True for normal use; false when customization asks.
    bool IsAbleToTrackMenu(bool bForCustomize = false) const override { return !bForCustomize; }
    CSize CalculateLayout(CDC& dc, CSize sizePreCalc, bool bHorz) override;
    bool PutToPopupMenu(CExtPopupMenuWnd* pPopup) override;
    UINT OnTrackPopup(CPoint point, bool bSelectAny, bool bForKeyTip) override;
    void OnDeliverCmd() override;
    int OnHelpHitTest(CPoint point) override;
    bool IsCustomizeDragAble() override { return GetCmdNode(false) != NULL; }
    int CalculateDropOverEffect(CPoint point, bool bAllowTrackNodePopup = false) override;

    // Renders the icon and stores it for the effective id in the bar's
    // profile (nothing without a bar window or profile).
    virtual void UpdateCmdIcon();
    virtual COLORREF GetButtonColor(bool bSelected = true);
    virtual void SetButtonColor(COLORREF clr, bool bSelected = true);
    virtual LPARAM GetNotifyValue();
    virtual void SetNotifyValue(LPARAM lParam);
    virtual bool IsDefaultColorItemShown();
    virtual void ShowDefaultColorItem(bool bShow = true);
    virtual bool IsCustomColorItemShown();
    virtual void ShowCustomColorItem(bool bShow = true);
    virtual CString GetDefaultColorItemText();
    virtual void SetDefaultColorItemText(LPCTSTR sText);
    virtual CString GetCustomColorItemText();
    virtual void SetCustomColorItemText(LPCTSTR sText);
    // A 16 x 16 icon for the selected colour by the icon kind; empty and
    // fully transparent for colour -1.
    virtual void RenderColorIcon(CExtCmdIcon& icon);

    int GetIconKind() const { return m_nIconKind; }
    void SetIconKind(int nIconKind) { m_nIconKind = nIconKind; }

protected:
    // The bar's customize site when the button has an active node and the
    // bar a window; null otherwise.
    class CExtCustomizeSite* GetSiteForNode();
    // A colour popup set up for this button, or null.
    class CExtPopupColorMenuWnd* CreateColorPopup();

    COLORREF m_clrDefault;
    COLORREF m_clrSelected;
    LPARAM m_lParamCookie;
    BYTE m_nColorOptions;
    CString m_sDefaultColorItemText;
    CString m_sCustomColorItemText;
    int m_nIconKind;
};
