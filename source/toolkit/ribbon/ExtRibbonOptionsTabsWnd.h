// The page list of the ribbon's options dialog: a gallery-style tool box
// with one group whose items are the dialog's pages (an item's text is the
// page's title, its value the page). Selecting an item shows its page.
#pragma once
#include "ExtRibbonGalleryWnd.h"

class CExtRibbonOptionsPage;

class CExtRibbonOptionsTabsWnd : public CExtRibbonGalleryWnd {
    DECLARE_DYNCREATE(CExtRibbonOptionsTabsWnd)
public:
    // The tool box style of the page list: tips and content expansion on
    // captions and list items, group mode, one selection, no captions.
    enum : DWORD { kPageListToolBoxStyle = 0x1C287 };

    // Appends an item for the page (selected when asked); false for a null
    // page, a page listed already or a failed insertion.
    virtual bool AddPage(CExtRibbonOptionsPage* pPage, const CExtCmdIcon* pIcon = NULL, bool bSelect = false);
    // The page's item index in the group, -1 when not listed.
    virtual int FindPage(const CExtRibbonOptionsPage* pPage) const;
    // Selects the page's item and shows the page; false for a null or
    // unlisted page.
    virtual bool SelectPage(CExtRibbonOptionsPage* pPage);
    virtual void RemoveAllPages();

    // The group holding the page items, null before the first page.
    TOOLBOX_ITEM_DATA* GetPageGroup() const;

    void PreSubclassWindow() override;
    // The dialog shows the selected item's page.
    void OnItemSelected(TOOLBOX_ITEM_DATA* pOld, TOOLBOX_ITEM_DATA* pNew) override;

protected:
    LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override;

private:
    TOOLBOX_ITEM_DATA* FindPageItem(const CExtRibbonOptionsPage* pPage) const;
};
