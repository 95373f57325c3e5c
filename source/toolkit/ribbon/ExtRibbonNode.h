// A ribbon node: a command tree node that also says how large its ribbon
// button is at each layout level. Level rules, three stored sizes, a level
// and a collapse level, the tracking flags of the popups its button opens,
// and a large and a small icon.
#pragma once
#include "ExtCmdIcon.h"
#include "ExtCustomize.h"

class CExtBarButton;
class CExtToolControlBar;
class CExtRibbonPage;

class CExtRibbonNode : public CExtCustomizeCmdTreeNode {
    DECLARE_SERIAL(CExtRibbonNode)
public:
    // Button sizes: 0 icon only, 1 small with one line of text, 2 large.
    enum : int { sizeIconOnly = 0, sizeSmall = 1, sizeLarge = 2 };
    // A level rule: bits 0-4 the level, bits 5-30 the size, bit 15 (inside
    // the size) the flag that ends a tool-group row after the button.
    enum : DWORD { ruleLevelMask = 31, ruleSizeShift = 5, ruleSizeMask = 0x3FFFFFF, ruleFlagBit = 0x8000 };
    static DWORD MakeLevelRule(int nLevel, int nSize, bool bFlag = false)
    {
        return ((DWORD)nLevel & ruleLevelMask) | ((DWORD)nSize << ruleSizeShift) | (bFlag ? (DWORD)ruleFlagBit : 0u);
    }
    enum : DWORD { defaultPopupTrackFlags = 0x100000, ribbonNodeFlags = 0xC00000 };

    // The command node's arguments; either id defaults to the other.
    CExtRibbonNode(UINT nCmdId = 0, UINT nCmdIdBasic = 0, CExtCustomizeCmdTreeNode* pParentNode = NULL,
                   DWORD dwFlags = 0, LPCTSTR strTextInToolbar = NULL, LPCTSTR strTextInMenu = NULL,
                   LPCTSTR strThirdText = NULL, LPARAM lParam = 0, int nTextFieldWidth = 100,
                   int nDropDownWidth = -2, int nDropDownHeightMax = 250);
    ~CExtRibbonNode() override;

    // The command node's data, then the ribbon fields: sizes at -1, 0, +1,
    // level, collapse level, popup flags, rule count and rules, then the
    // large and the small icon.
    void Serialize(CArchive& ar) override;
    void AssignFrom(const CExtCustomizeCmdTreeNode* pOther) override;
    CExtCmdIcon* GetToolbarIcon(const CExtCmdItem* pCmdItem, bool bPreferCommand = false) override;
    // The large icon, else the small one, else the command node's choice.
    CExtCmdIcon* GetMenuIcon(const CExtCmdItem* pCmdItem, bool bPreferCommand = false) override;
    bool PutIconToProfile(CExtCmdProfile* pProfile, bool bOnlyIfNotEmpty = true) override;
    // The command node's text; the icon prefers the small one, then the
    // large one, and is scaled to the asked size.
    bool BuildTooltipText(CExtCustomizeCommandListBox* pListBox, CExtCustomizeSite* pSite,
                          const CExtCmdItem* pCmdItem, CString* pText, CExtCmdIcon* pIcon, int cxIcon = 16,
                          int cyIcon = 16) override;
    void OnSysColorChange(CExtPaintManager* pPM) override;
    void OnSettingChange(CExtPaintManager* pPM, UINT uFlags, LPCTSTR lpszSection) override;
    void OnDisplayChange(CExtPaintManager* pPM, INT nDepthBPP, CPoint ptSizes) override;
    void OnThemeChanged(CExtPaintManager* pPM, WPARAM wParam, LPARAM lParam) override;

    // Popup flags 0x100000, command-node flags |= 0xC00000, sizes (0, 2, 2),
    // level and collapse level 10, the default rules 73, 40, 7.
    virtual void ResetRibbonProperties();
    // The size the rules give a level (the whole size field: a flagged rule
    // yields size + 1024); *pFlag (may be null) gets the rule's flag.
    virtual int LookupLevelRule(int nLevel, BYTE* pFlag = NULL) const;
    // which < 0: the size at -1, 0: the current size, > 0: the size at +1.
    virtual int GetRibbonSize(int nWhich = 0) const;
    virtual void SetRibbonSize(int nValue, int nWhich = 0);
    virtual int GetLevel() const { return m_nLevel; }
    // Stores the level; the current size follows its rule. False when the
    // rules of the old and new level agree and the size is already theirs.
    virtual bool SetLevel(int nLevel);
    virtual int GetCollapseLevel() const { return m_nCollapseLevel; }
    virtual void SetCollapseLevel(int nLevel) { m_nCollapseLevel = nLevel; }
    virtual const CArray<DWORD, DWORD>& GetLevelRulesConst() const { return m_arrLevelRules; }
    virtual CArray<DWORD, DWORD>& GetLevelRules() { return m_arrLevelRules; }
    // Copies another array's rules (its own array: nothing happens).
    virtual void SetLevelRules(const CArray<DWORD, DWORD>& arrRules);
    // The bar button class that shows the node; null: the site chooses.
    virtual CRuntimeClass* GetButtonClass() { return NULL; }
    // A button for the node on the bar, appended to the parent button's
    // children when one is given; null on any failure, never throws.
    virtual CExtBarButton* CreateButton(CExtToolControlBar* pBar, CExtBarButton* pParentButton = NULL);
    // The buttons of the subtree, inserted at the page's end; false when a
    // button could not be made or placed.
    virtual bool CreateButtons(CExtRibbonPage* pPage, CExtBarButton* pParentButton = NULL, bool bCreateOwn = true);

    BYTE GetLevelRuleFlag(int nLevel) const
    {
        BYTE nFlag = 0;
        LookupLevelRule(nLevel, &nFlag);
        return nFlag;
    }
    // Whether the parent node is the quick-access or the right-side buttons
    // collection: buttons there are always icon-only.
    bool IsInQuickAccessOrRightButtons();
    // The size the node's button is measured at: the current size.
    virtual int GetSizeLevelForLayout(int nLayoutLevel)
    {
        (void)nLayoutLevel;
        return m_nSizeLevel;
    }

    // Icons of the large and the small layouts; a missing one is made from
    // the other when a button first needs it, and kept here.
    CExtCmdIcon m_iconBig;
    CExtCmdIcon m_iconSmall;
    // The current size (the size at 0).
    int m_nSizeLevel = 2;
    // OR-ed into the track flags of every popup the node's button opens.
    DWORD m_dwPopupTrackFlags = defaultPopupTrackFlags;

protected:
    // The children's buttons under a parent button (may be null), hidden
    // children left out when asked.
    bool CreateChildButtons(CExtRibbonPage* pPage, CExtBarButton* pParentButton, bool bSkipHidden);
    // Puts a button at the page's end; deletes it and answers false when
    // the page refuses.
    static bool InsertIntoPage(CExtRibbonPage* pPage, CExtBarButton* pButton);
    // Replaces the rules by a single one (the subclasses' resets).
    void SetSingleRule(DWORD dwRule);

    int m_nSizeBelow = 0;
    int m_nSizeAbove = 2;
    int m_nLevel = 10;
    int m_nCollapseLevel = 10;
    CArray<DWORD, DWORD> m_arrLevelRules;
};
