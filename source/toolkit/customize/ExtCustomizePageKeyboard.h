// The customize dialog's "Keyboard" page: the user picks a command by
// category, sees its description and its shortcut keys in the chosen
// command set, types a combination into a hot-key field, sees which command
// already uses it, and assigns it, removes a key or resets every key of the
// set. The keys live in the command set's key maps; the page only edits
// them through the set's key operations.
#pragma once
#include <afxwin.h>

#include "ExtCustomizeCommandListBox.h"
#include "ExtCustomizeSite.h"
#include "ExtEditHotKey.h"
#include "ExtResPP.h"

class CExtCustomizePageKeyboard : public CExtResPP, public CExtCustomizeSite::ICustomizeCategoryEnumSite {
    DECLARE_DYNCREATE(CExtCustomizePageKeyboard)
public:
    enum : UINT {
        IDD = 30194,
        kStringCaption = 30198,
        kStringConfirmReset = 30237,
        idCommandList = 30208,
        idKeyList = 30210,
        idDescription = 30238,
        idCommandSets = 30239,
        idCategories = 30240,
        idCommandSetsLabel = 30241,
        idHotKey = 30242,
        idAssign = 30243,
        idRemove = 30244,
        idResetAll = 30245,
        idKeyOwner = 30246,
    };

    // The field the combination is typed into; every change of its
    // combination refreshes the page.
    class CInternalHotKeyWnd : public CExtEditHotKeyBase {
    public:
        explicit CInternalHotKeyWnd(CExtCustomizePageKeyboard* pPage = NULL) : m_pPage(pPage) {}
        void OnAccelChanged() override;
        // The combination typed; empty while the field has no key.
        CExtCustomizeSite::CCmdKeyInfo GetTypedKey() const;

    private:
        CExtCustomizePageKeyboard* m_pPage;
    };

    CExtCustomizePageKeyboard();

    BOOL OnSetActive() override;
    bool OnCustomizeCategoryEnum(int nIndex, CExtCustomizeCmdTreeNode* pRoot, bool bListed) override;

    // Reads the hot-key field again: the owner of the typed combination and
    // which buttons may act.
    void OnTypedKeyChanged();

    // What the page has chosen (for its owner and tests).
    CExtCustomizeSite::CommandSet_t* GetChosenCommandSet() const { return m_pCommandSet; }
    UINT GetChosenCommand() const { return m_nCmdID; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    // Asks whether every key of the set may go back to the initial ones;
    // a test answers without a box.
    virtual bool ConfirmResetKeys();

    LRESULT OnSyncContent(WPARAM wParam, LPARAM lParam);
    void OnCategoryChosen();
    void OnCommandSetChosen();
    void OnCommandChosen();
    void OnAssign();
    void OnRemove();
    void OnResetAll();
    DECLARE_MESSAGE_MAP()

    CExtCustomizeSite* GetPageSite() const;
    // The site closes its customize menus before the page changes keys.
    void CloseCustomizeMenus();
    // The text of the typed combination's owner: its display text and, on
    // the next line, its description in parentheses.
    CString BuildKeyOwnerText(const CExtCustomizeSite::CCmdKeyInfo& key) const;
    void AddKeyRow(const CExtCustomizeSite::CCmdKeyInfo& key);

    CStatic m_wndKeyOwner;
    CStatic m_wndDescription;
    CStatic m_wndCommandSetsLabel;
    CExtCustomizeCommandListBox m_wndCommands;
    CListBox m_wndKeys;
    CInternalHotKeyWnd m_wndHotKey;
    CComboBox m_wndCommandSets;
    CComboBox m_wndCategories;
    CButton m_wndResetAll;
    CButton m_wndRemove;
    CButton m_wndAssign;
    CExtCustomizeCmdTreeNode* m_pCategoryNode = NULL;
    CString m_strProfileName;
    CExtCustomizeSite::CommandSet_t* m_pCommandSet = NULL;
    UINT m_nCmdID = 0;
    CExtCustomizeSite::CCmdKeySet m_keySet;
    CExtCustomizeSite::CCmdKeyInfo m_keyLastTyped;
};
