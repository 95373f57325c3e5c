// The toolkit's tab strip and its MDI variant. An MDI tab window may take
// the role of passing system changes on for its frame when the frame has
// neither a toolkit status bar nor an outer dock bar. Painting reads the
// strip's style words, its item records and the items' close buttons; the
// tabs issue completes them with layout, input and the strip's own drawing.
#pragma once
#include <afxwin.h>

class CExtCmdIcon;

class CExtTabWnd : public CWnd {
    DECLARE_DYNCREATE(CExtTabWnd)
public:
    // Tab style bits read by painting.
    enum : DWORD {
        tabOrientationMask = 0x3,
        tabInvertedVerticalText = 0x20,
        tabGroupMode = 0x80,
        tabCenteredText = 0x1000,
        tabNoIcons = 0x2000000,
    };
    // Extended tab style: item texts are drawn without mnemonic processing.
    enum : DWORD { tabExNoMnemonics = 0x4 };

    // One item of the strip; the strip owns its records.
    class TAB_ITEM_INFO : public CObject {
    public:
        enum : DWORD { styleSelected = 0x04, styleGroupActive = 0x08, styleDisabled = 0x20, styleCentered = 0x40 };
        TAB_ITEM_INFO(CExtTabWnd* pOwner, DWORD dwStyle) : m_pOwner(pOwner), m_dwStyle(dwStyle) {}
        DWORD GetStyle() const { return m_dwStyle; }
        DWORD ModifyStyle(DWORD dwRemove, DWORD dwAdd)
        {
            DWORD dwOld = m_dwStyle;
            m_dwStyle = dwAdd | (m_dwStyle & ~dwRemove);
            return dwOld;
        }
        bool IsEnabled() const { return (m_dwStyle & styleDisabled) == 0; }
        bool IsSelected() const { return (m_dwStyle & styleSelected) != 0; }
        CObject* GetAttachedObject() const { return m_pAttachedObject; }
        void SetAttachedObject(CObject* pObject) { m_pAttachedObject = pObject; }
        const RECT& GetCloseButtonRect() const { return m_rcCloseButton; }
        void SetCloseButtonRect(const RECT& rc) { m_rcCloseButton = rc; }
        CExtTabWnd* GetOwner() const { return m_pOwner; }

    private:
        CExtTabWnd* m_pOwner;
        DWORD m_dwStyle;
        CObject* m_pAttachedObject = NULL;
        RECT m_rcCloseButton = {0, 0, 0, 0};
    };

    CExtTabWnd() {}
    ~CExtTabWnd() override;

    int GetItemCount() const { return (int)m_arrItems.GetSize(); }
    // Null outside 0..count-1.
    TAB_ITEM_INFO* GetItem(int nIndex) const
    {
        return nIndex >= 0 && nIndex < GetItemCount() ? m_arrItems[nIndex] : NULL;
    }
    // Appends an item record with the style; the tabs issue adds the text,
    // icon, data and placement of a real insert.
    TAB_ITEM_INFO* InsertItem(DWORD dwStyle = 0);

    virtual DWORD GetTabStyle() const { return m_dwTabStyle; }
    virtual DWORD ModifyTabStyle(DWORD dwRemove, DWORD dwAdd, bool bUpdate = false);
    virtual DWORD GetTabStyleEx() const { return m_dwTabStyleEx; }
    virtual DWORD ModifyTabStyleEx(DWORD dwRemove, DWORD dwAdd, bool bUpdate = false);
    // The icon of an item's close button, or null when the item has none.
    virtual CExtCmdIcon* GetItemCloseButtonIcon(const TAB_ITEM_INFO* pItem);
    // The icon state (0..4) to draw an item's close button in.
    virtual int GetItemCloseButtonState(const TAB_ITEM_INFO* pItem);

private:
    DWORD m_dwTabStyle = 0;
    DWORD m_dwTabStyleEx = 0;
    CArray<TAB_ITEM_INFO*, TAB_ITEM_INFO*> m_arrItems;
};

class CExtTabMdiWnd : public CExtTabWnd {
    DECLARE_DYNCREATE(CExtTabMdiWnd)
public:
    CExtTabMdiWnd() {}
    // Whether this window passes system changes on for its frame; asked
    // only when the frame has no status bar or outer dock bar of the
    // toolkit.
    virtual bool IsSystemChangeResponderOfFrame() const { return false; }
};
