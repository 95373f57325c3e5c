// The ribbon's options dialog, opened by the ribbon bar from its file
// menu's Options button and its quick access menu: a resizable dialog
// (template 30524) with the page list at the left and the chosen page at
// the right. The bar names the page classes; the dialog makes one page of
// each, applies every page at OK and cancels every page at Cancel. Its
// size and position are kept in the toolkit's state.
#pragma once
#include "AfxArray.h"
#include "ExtButton.h"
#include "ExtLabel.h"
#include "ExtNCW.h"
#include "ExtResizableDialog.h"
#include "ExtRibbonOptionsTabsWnd.h"

class CExtRibbonBar;
class CExtRibbonOptionsPage;

class CExtRibbonOptionsDialog : public CExtNCW<CExtResizableDialog> {
    DECLARE_DYNCREATE(CExtRibbonOptionsDialog)
public:
    typedef CExtNCW<CExtResizableDialog> CBaseDialog;
    enum : UINT {
        kTemplateId = 30524,
        kPageListId = 30526,
        kPlaceholderId = 30527,
        // The page shown first when none is asked for: the quick access
        // toolbar's.
        kDefaultPageId = 30525,
    };

    // nInitialPageID: the dialog template id of the page to show first (0:
    // the quick access toolbar's page).
    explicit CExtRibbonOptionsDialog(UINT nInitialPageID = 0, CExtRibbonBar* pRibbonBar = NULL,
                                     CWnd* pParentWnd = NULL);

    // The command profile of the bar's window; the dialog's window is bound
    // to it while it exists, so the pages find the ribbon's commands.
    CString m_strProfileName;
    CString m_strStateSection = L"ResizableDialogs";
    CString m_strStateEntry = L"RibbonOptionsDialog";
    UINT m_nInitialPageID;
    // The bar the dialog edits; not owned.
    CExtRibbonBar* m_pRibbonBar;
    // The classes of the pages to show, in order, filled by the bar.
    CArray<CRuntimeClass*, CRuntimeClass*> m_arrPageClasses;
    CExtButton m_wndOK;
    CExtButton m_wndCancel;
    // "Empty": marks the page area; hidden once a page shows.
    CExtLabel m_wndPlaceholder;
    CExtRibbonOptionsTabsWnd m_wndPageList;

    // Shows the page window and hides every other page; nothing without
    // the dialog's or the page's window.
    virtual void ShowPage(CWnd* pPageWnd);

    // The dialog's pages (its child windows that are options pages), in
    // z-order.
    void GetPages(CArray<CExtRibbonOptionsPage*, CExtRibbonOptionsPage*>& arrPages) const;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    // The steps of OnInitDialog after the base's; false: the dialog ends.
    bool InitDialogContent();
    void CenterButtonsBelowPageArea();
    void TakeIconFromTopLevelWindow();
    void AnchorControls();
    bool CreatePages(const CRect& rcPageArea, CWnd*& pFirstPage);
};
