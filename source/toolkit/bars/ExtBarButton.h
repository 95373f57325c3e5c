// One button of a toolkit toolbar, menu bar or panel bar. A button is not a
// window: its bar keeps an array of them, lays them out, hands them mouse,
// keyboard and command-update events and has each paint itself into the
// bar's device context. A button is bound to a command by id and takes its
// text, tip and icon from the command manager's record in the bar's
// profile, or from a customize command node. It may carry a popup menu, an
// attached child control, a parent and child buttons, a key-tip window and
// an animation that fades between its looks.
//
// The virtual operations stand in a fixed order: subclasses in other
// subsystems and in the program override them.
#pragma once
#include <afxwin.h>
#include <commctrl.h>

#include "AfxCollections.h"
#include "ExtAnimation.h"

class CExtToolControlBar;
class CExtCmdIcon;
class CExtCmdItem;
class CExtRibbonNode;
class CExtCustomizeSite;
class CExtCustomizeCmdTreeNode;
class CExtCustomizeCmdKeyTip;
class CExtPopupMenuWnd;
// The request a ribbon page passes down while it lays out its groups;
// defined by the ribbon.
struct CExtRibbonLayoutRequest;

class CExtBarButton : public CObject, public CExtAnimationClient {
    DECLARE_DYNCREATE(CExtBarButton)
public:
    // Style bits, the framework's toolbar button styles.
    enum : UINT {
        styleSeparator = 0x00000001,
        styleChecked = 0x00010000,
        stylePressed = 0x00020000,
        styleDisabled = 0x00040000,
        styleHidden = 0x00080000,
        styleIndeterminate = 0x00100000,
    };
    // Layout flag bits (m_nStateFlags).
    enum : BYTE {
        stateWrapHorz = 0x01,
        stateWrapVert = 0x02,
        stateWrapFloat = 0x04,
        stateVisible = 0x08,
        stateHover = 0x10,
        // True: the attached control deletes itself, the button never
        // deletes it. False: the button destroys its window and deletes it.
        stateCtrlDeletesItself = 0x20,
        stateVertDocked = 0x40,
        stateMenuPopupStyle = 0x80,
    };
    // Option flag bits (m_nOptionFlags).
    enum : BYTE {
        optionMenuOwned = 0x01,
        optionAppendMdiWindows = 0x02,
        optionSeparatedDropDown = 0x04,
        optionAutoChangeID = 0x08,
        optionDropDownHot = 0x10,
        optionNoRotateVertical = 0x20,
        optionCtrlVisibleVertically = 0x40,
        optionPressedTracking = 0x80,
    };
    // Layout kinds of the wrap flags.
    enum : int { wrapHorz = 0, wrapVert = 1, wrapFloat = 2 };
    // Animation events a style or hover change captures.
    enum : INT { animHoverOn = 0, animHoverOff = 1, animPressed = 2, animReleased = 3 };
    // Width of the drop-down part: the 5-pixel arrow glyph plus 6.
    enum : int { dropDownPartExtent = 11 };

    // Process-wide tracking state kept by the buttons (user-interface
    // thread only). The button whose drop-down menu is open, null when none;
    // the popup-menu site clears it when that menu ends.
    static CExtBarButton* g_pTrackedMenuButton;
    // Set when an open popup menu reported that it was expanded; a button
    // opening its menu then asks for an expanded menu.
    static bool g_bMenuExpanded;

    CExtBarButton(CExtToolControlBar* pBar = NULL, UINT nCmdID = 0, UINT nStyle = 0);

    // Non-virtual helpers.
    // The bar of a button that may be null.
    static CExtToolControlBar* GetSafeBar(CExtBarButton* pButton) { return pButton != NULL ? pButton->GetBar() : NULL; }
    CExtBarButton* GetParentButton() { return GetParentButtonImpl(); }
    CExtCustomizeCmdTreeNode* GetCmdNode(bool bInitial = false) { return GetCmdNodeImpl(bInitial); }
    CExtRibbonNode* GetRibbonNode() { return GetRibbonNodeImpl(); }
    CExtCmdIcon* GetIcon() { return GetIconImpl(); }
    // The icon, or one shared empty icon; never null.
    CExtCmdIcon& GetIconOrEmpty();
    void AppendChildButton(CExtBarButton* pChild) { InsertChildButton(-1, pChild); }
    // Bit 15 of the ribbon node's size rule at a level; 0 without a node.
    UINT GetRibbonRuleFlag(int nLevel);
    // The ribbon layout's names for the level operations below (size 2,
    // level 10 and collapse level 10 without a ribbon node).
    int GetRibbonRuleValue(int nLevel) { return RibbonILV_Get(nLevel); }
    int GetRibbonSize() { return RibbonILV_Effective(); }
    void SetRibbonSize(int nSize) { RibbonILV_SetEffective(nSize); }
    int GetRibbonLevel() { return RibbonILV_GetWrap(); }
    // True when the size or flag the node's rules give changed.
    bool SetRibbonLevel(int nLevel);
    int GetCollapseLevel() { return RibbonILV_GetCollapse(); }
    bool SetCollapseLevel(int nLevel) { return RibbonILV_SetCollapse(nLevel); }
    void CollectLevelRange(int& nLowest, int& nHighest) { RibbonCalcLevelRange(nLowest, nHighest); }
    // Whether the button's bar is a ribbon page.
    bool IsOnRibbonPage();
    // The flags a ribbon button's popup menus are tracked with: the side
    // they open to (the docking side), key-tip mode and the ribbon node's
    // popup flags.
    UINT GetRibbonPopupTrackFlags();
    // Destroys the menu when the button owns it, and forgets it.
    void DestroyOwnedMenu();
    // The command record of the effective (or basic) id in the profile of
    // the bar's window; null without a bar window, profile or record.
    CExtCmdItem* GetCmdItem(bool bEffective = true);
    // A command's name: its toolbar text, else its menu text; empty for a
    // null record.
    static CString GetCommandName(const CExtCmdItem* pCmdItem);
    // The name of the command profile bound to the bar's window, or null.
    LPCTSTR GetProfileName();
    // Whether the bar's window exists.
    bool IsBarWindowAlive();
    // The owner bar. Kept overridable for stand-ins of the painting tests;
    // everything else reaches the bar through here.
    virtual CExtToolControlBar* GetBar() { return GetBarImpl(); }
    // Whether the button's command is enabled: not disabled.
    virtual bool IsEnabled() const { return !IsDisabled(); }

    // --- the virtual interface, in its fixed order ---
    ~CExtBarButton() override;
    void Serialize(CArchive& ar) override;

    virtual bool IsCtrlSyncAllowed();
    virtual void SyncCtrl();
    virtual CExtToolControlBar* GetBarImpl() { return m_pBar; }
    virtual void SetBar(CExtToolControlBar* pBar);
    virtual bool IsLargeIcon();
    virtual bool IsDisplayScreenTip();
    virtual bool IsDisplayShortcutKeysOnScreenTip();
    virtual UINT GetCmdID(bool bEffective = true) const { return bEffective ? m_nEffectiveCmdID : m_nCmdID; }
    virtual void SetCmdID(UINT nCmdID, bool bEffectiveOnly = false, bool bRedraw = false);
    virtual bool IsSeparatedDropDown();
    virtual void SetSeparatedDropDown(bool bOn = true);
    virtual bool IsAutoChangeID();
    virtual void SetAutoChangeID(bool bOn = true);
    virtual bool IsNoRotateVerticalLayout();
    virtual void SetNoRotateVerticalLayout(bool bOn = true);
    virtual bool IsCtrlVisibleVertically();
    virtual void SetCtrlVisibleVertically(bool bOn = true);
    virtual CWnd* GetCtrl() { return m_pCtrl; }
    virtual void SetCtrl(CWnd* pCtrl, bool bCtrlDeletesItself = false);
    virtual CWnd* DetachCtrl();
    virtual UINT GetStyle() const { return m_nStyle; }
    virtual void SetStyle(UINT nStyle);
    virtual void ModifyStyle(UINT nAdd, UINT nRemove = 0);
    virtual void OnStateChanged() {}
    virtual bool OnInvalidateButton() { return false; }
    virtual void OnPressedTracking() { m_nOptionFlags |= optionPressedTracking; }
    virtual void OnPressedTrackingStop() { m_nOptionFlags &= (BYTE)~optionPressedTracking; }
    virtual bool IsPressedTracking() const { return (m_nOptionFlags & optionPressedTracking) != 0; }
    virtual void SetVertDocked(bool bVertDocked);
    virtual bool IsWrap(int nLayoutKind) const;
    virtual void SetWrap(int nLayoutKind, bool bWrap = true);
    virtual bool IsSeparator() const { return (m_nStyle & styleSeparator) != 0; }
    virtual bool IsDisabled() const { return (m_nStyle & styleDisabled) != 0; }
    virtual bool AllowHoverWhenDisabled();
    virtual bool IsIndeterminate() const { return (m_nStyle & styleIndeterminate) != 0; }
    virtual bool IsPressed() const { return (m_nStyle & (styleChecked | stylePressed)) != 0; }
    virtual void SetVisible(bool bVisible = true);
    virtual bool IsVisible() const { return (m_nStateFlags & stateVisible) != 0; }
    virtual void SetHover(bool bHover = true);
    virtual bool IsHover() const { return (m_nStateFlags & stateHover) != 0; }
    virtual CString GetText() const;
    virtual void SetRect(const RECT& rc) { SetRectImpl(rc); }
    virtual void SetRectImpl(const RECT& rc);
    virtual CRect GetRect() const { return CRect(m_rcButton); }
    virtual CRect GetDropDownRect();
    virtual CRect GetMainPartRect();
    virtual void SetSize(CSize size) { m_size = size; }
    virtual CSize GetSize() const { return m_size; }
    virtual void SetMenu(HMENU hMenu, bool bPopupStyle = true, bool bOwned = true);
    virtual HMENU GetMenu() { return m_hMenu; }
    virtual void SetAppendMdiWindowsMenu(bool bOn = true);
    virtual bool IsAppendMdiWindowsMenu() const { return (m_nOptionFlags & optionAppendMdiWindows) != 0; }
    virtual bool IsAbleToTrackMenuWhenDisabled() { return IsAbleToTrackMenu(false); }
    virtual bool CanTrackMenuNow();
    virtual bool IsAbleToTrackMenu(bool bForCustomize = false) const;
    virtual bool IsMenuPopupStyle() const { return (m_nStateFlags & stateMenuPopupStyle) != 0; }
    virtual CSize CalculateLayout(CDC& dc, CSize sizePreCalc, bool bHorz);
    virtual bool PutToPopupMenu(CExtPopupMenuWnd* pPopup);
    virtual CExtCmdIcon* GetIconImpl();
    virtual CWnd* GetCmdTargetWnd();
    virtual bool IsHorizontalLayout();
    virtual bool IsPaintAble(CDC& dc);
    virtual void PaintParentChain(CDC& dc);
    virtual void PaintChildren(CDC& dc, bool bOneLevel = false);
    virtual void Paint(CDC& dc);
    virtual void PaintDefault(CDC& dc) { Paint(dc); }
    virtual void PaintCompound(CDC& dc, bool bPaintParents, bool bPaintChildren, bool bChildrenOneLevel);
    virtual COLORREF GetDisabledIconColor(CDC& dc);
    virtual bool CanTrackHover();
    virtual CExtPopupMenuWnd* OnCreatePopupMenu();
    virtual UINT OnTrackPopup(CPoint point, bool bSelectAny, bool bForKeyTip);
    virtual void OnHover(CPoint point, bool bOn, bool& bHandled);
    virtual void OnHovering(CPoint point) { (void)point; }
    virtual void OnClick(CPoint point, bool bDown);
    virtual bool OnRClick(CPoint point, bool bDown)
    {
        (void)point, (void)bDown;
        return false;
    }
    virtual bool OnDblClick(CPoint point);
    virtual void OnDeliverCmd();
    virtual int OnToolHitTest(CPoint point, TOOLINFO* pTI);
    virtual int OnHelpHitTest(CPoint point);
    virtual void OnUpdateCmdUI(CWnd* pTarget, bool bDisableIfNoHandler, int nIndex);
    virtual bool IsCustomizeDragAble();
    virtual void SyncNodeVisibility();
    virtual bool IsCustomizeActiveItem();
    virtual void SetCustomizeActiveItem();
    virtual int CalculateDropOverEffect(CPoint point, bool bAllowTrackNodePopup = false);
    virtual CExtCustomizeCmdTreeNode* GetCmdNodeImpl(bool bInitial = false)
    {
        return bInitial ? m_pCmdNodeInitial : m_pCmdNodeActive;
    }
    virtual void OnCustomizeUpdateProps(CExtCustomizeCmdTreeNode* pNode = NULL);
    virtual void SetCmdNodeInitial(CExtCustomizeCmdTreeNode* pNode) { m_pCmdNodeInitial = pNode; }
    virtual void SetCmdNodeActive(CExtCustomizeCmdTreeNode* pNode);
    virtual CExtCustomizeCmdTreeNode* OnCustomizeNodeInit(CExtCustomizeSite* pSite,
                                                          CExtCustomizeCmdTreeNode* pParentNode);
    virtual int OnCustomizeResizeHitTest(CPoint point)
    {
        (void)point;
        return 0;
    }
    virtual void RedrawButton(bool bUpdateNow = false);
    virtual UINT GetTrackPopupFlags();
    virtual bool OnSetCursor(CPoint point);
    virtual bool IsParentButtonOf(const CExtBarButton* pOther, bool bDirectOnly = false) const;
    virtual CExtBarButton* GetParentButtonImpl() { return m_pParentButton; }
    virtual void SetParentButton(CExtBarButton* pParent) { m_pParentButton = pParent; }
    virtual int GetChildButtonCount() const { return (int)m_arrChildren.GetSize(); }
    virtual CExtBarButton* GetChildButton(int nIndex);
    virtual bool SetChildButton(int nIndex, CExtBarButton* pChild);
    virtual void InsertChildButton(int nIndex, CExtBarButton* pChild);
    virtual int RemoveChildButtons(int nStart, int nCount = -1, bool bDelete = true);
    virtual int GetChildButtonIndex(const CExtBarButton* pChild) const;
    // Whether the button is painted as a ribbon button: when its bar is a
    // ribbon page.
    virtual bool IsRibbonPaintingMode();
    virtual bool IsNoRibbonLayout() { return false; }
    virtual CExtRibbonNode* GetRibbonNodeImpl();
    virtual CSize MeasureRibbonButton(CDC& dc, int nLevel);
    virtual int RibbonILV_Get(int nLevel);
    virtual int RibbonILV_Effective();
    virtual void RibbonILV_SetEffective(int nLevel, bool bForce = false);
    virtual int RibbonILV_GetWrap();
    virtual void RibbonILV_SetWrap(int nLevel);
    virtual int RibbonILV_GetCollapse();
    virtual bool RibbonILV_SetCollapse(int nLevel);
    virtual CSize RibbonCalcLayout(CDC& dc);
    virtual void RibbonOnCalcLayoutChildren(CExtRibbonLayoutRequest& request);
    virtual int RibbonGetOuterGroupDistance() { return 2; }
    virtual void RibbonCalcLevelRange(int& nMin, int& nMax);
    // The second layout pass, after the bar has set the button's rectangle:
    // every visible, not hidden child gets it; groups align their buttons
    // here.
    virtual void OnAfterLayout(CDC& dc);
    virtual CExtCustomizeCmdKeyTip* GetKeyTipInfo();
    virtual CString GetKeyTipText(int nTypedCount);
    virtual CWnd* GetKeyTipParentWnd();
    virtual CPoint CalcKeyTipPosition();
    virtual CWnd* GetKeyTipWnd() { return m_pWndKeyTip; }
    virtual bool OnShowKeyTip(bool bShow, CExtCustomizeCmdKeyTip* pKeyTipChain = NULL, HDWP* pHDWP = NULL);
    virtual void OnShowKeyTipTree(bool bShow, CExtCustomizeCmdKeyTip* pKeyTipChain, bool bIncludeSelf,
                                  HDWP* pHDWP = NULL);
    virtual bool OnKeyTipTranslateChar(WCHAR chKey, CExtCustomizeCmdKeyTip* pKeyTipChain, bool bInvoke,
                                       bool& bInvoked, bool& bMenuOpened);
    virtual void OnKeyTipFilter(CExtCustomizeCmdKeyTip* pKeyTipChain);
    virtual bool OnKeyTipInvoke(bool& bMenuOpened);
    virtual void ShowKeyTip(HDWP* pHDWP = NULL);
    virtual void HideKeyTip();
    virtual bool IsVisibleLeaf() const;
    virtual CRect CalcRibbonGroupRowRect();
    virtual CRect GetContentMargins() { return CRect(1, 1, 1, 1); }
    // Unset: centred without a text; with one, at the start and centred
    // across, so the paint manager leaves the rest of the button to the text
    // (an icon centred both ways leaves it none).
    virtual int GetIconAlignment();
    virtual int GetTextAlignment();
    virtual CRect GetTextMargins();
    virtual CRect GetIconMargins();
    virtual int GetTextWrapWidth() { return m_nTextWrapWidth; }

    // --- animation client overrides ---
    const CExtAnimationParameters* GetAnimationParameters(INT eAPT) const override;
    void OnAnimationTargetCaptured(CExtBitmap* pTarget) override;
    void PaintAnimationTarget(CDC& dc, const RECT* pRect, bool bRun, INT eAPT) override;
    bool PaintAnimationFrame(CDC& dc) override;
    BOOL InvalidateAnimationArea() override;

    // --- what painting of earlier subsystems reads ---
    // The rectangle in the bar's client coordinates (the paint manager's
    // name for GetRect).
    virtual CRect Rect() const { return GetRect(); }
    // The layout level the bar currently lays its ribbon out at.
    virtual int GetRibbonLayoutLevel() const { return 0; }
    // 0 icon only, 1 small icon and one text line, 2 large: 2 without a
    // ribbon node, 0 inside the quick-access or right-side collections, else
    // the node's rule for the current layout level.
    virtual int GetRibbonSizeLevel();
    // The outer margins the bar's paint manager gives this button.
    virtual CRect GetRibbonMargins();
    // The thickness of a separator laid out in a ribbon group's column
    // (vertical) or row: 2.
    virtual int GetRibbonSeparatorSize(bool bVert);
    // True for a button that keeps its own look on a ribbon page: the push-
    // button painters then do not hand it to the ribbon button painting.
    virtual bool OptsOutOfRibbonLook() { return false; }

    // Whether the animation capture of the current look is running; the
    // capture paints the bar's background under the button first.
    bool IsCapturingLook() const { return m_bCapturingLook; }

    // Fields, in declared order.
    CExtToolControlBar* m_pBar;
    CExtBarButton* m_pParentButton;
    CArray<CExtBarButton*, CExtBarButton*> m_arrChildren;
    UINT m_nCmdID;
    UINT m_nEffectiveCmdID;
    UINT m_nStyle;
    CSize m_size;
    RECT m_rcButton;
    BYTE m_nStateFlags;
    BYTE m_nOptionFlags;
    BYTE m_nPaintOptionFlags;
    int m_nTextAlignment;
    int m_nIconAlignment;
    CRect m_rcIconMargins;
    CRect m_rcTextMargins;
    int m_nTextWrapWidth;
    CExtCustomizeCmdTreeNode* m_pCmdNodeInitial;
    CExtCustomizeCmdTreeNode* m_pCmdNodeActive;
    CWnd* m_pCtrl;
    HMENU m_hMenu;
    CWnd* m_pWndKeyTip;

protected:
    // Captures the current look for an animation event; true when a
    // capture was taken.
    bool CaptureLook(INT eAPT, bool bTarget);
    // Sets or clears one bit of a flag byte.
    static void SetFlagBit(BYTE& nFlags, BYTE nBit, bool bOn)
    {
        if (bOn)
            nFlags |= nBit;
        else
            nFlags &= (BYTE)~nBit;
    }
    // A copy of a tip text on the C heap, as tooltip handling frees tip
    // texts with free(); LPSTR_TEXTCALLBACK when the allocation fails.
    static LPTSTR AllocTipText(const CString& strText);
    // Whether the button's bar is being customized.
    bool IsBarCustomizeMode();
    // An option kept both by the button and by its active command node:
    // the node's bit while there is a node, else the button's own bit.
    bool ReadNodeOrOwnFlag(DWORD dwNodeBit, BYTE nOwnBit);
    // Writes such an option to the node (when there is one) and to the
    // button; true when the button's own bit changed.
    bool WriteNodeAndOwnFlag(DWORD dwNodeBit, BYTE nOwnBit, bool bOn);
    bool m_bCapturingLook = false;

private:
    CExtBarButton(const CExtBarButton&) = delete;
    CExtBarButton& operator=(const CExtBarButton&) = delete;
};
