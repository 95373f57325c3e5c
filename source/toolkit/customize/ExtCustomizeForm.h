// The customize dialog: a modeless property sheet beside the customized
// window that holds the Toolbars, Commands, Keyboard and Options pages the
// site asks for, owns them, passes the site's refresh on to them and ends
// customize mode when the user closes it. Its one button is "Close", moved
// into the bottom right corner of a sheet grown to hold it. The object
// deletes itself once its window is gone unless m_bAutoDelete is cleared
// (a form kept on the stack).
#pragma once
#include <afxwin.h>

#include "AfxCollections.h"
#include "ExtResPS.h"

class CExtCustomizeForm : public CExtResPS {
    DECLARE_DYNCREATE(CExtCustomizeForm)
public:
    enum : UINT { kStringCaption = 30191, kStringClose = 30200 };
    // Modeless, no Apply button, pages given as records.
    enum : DWORD { kHeaderFlags = PSH_MODELESS | PSH_NOAPPLYNOW | PSH_PROPSHEETPAGE };
    // The Close button's distance from the sheet's right and bottom edges.
    enum : int { kCloseButtonMargin = 10 };

    CExtCustomizeForm();
    // Deletes every page added with AddCustomizePage.
    ~CExtCustomizeForm() override;

    // Adds the page to the sheet; the form owns it from now on.
    virtual POSITION AddCustomizePage(CPropertyPage* pPage);
    // The site reports shown, hidden, added or removed toolbars: the
    // Toolbars page's list re-reads the bars' visibility (posted).
    virtual void OnToolbarListChanged(CControlBar* pBar);
    // Whether the dialog may close now; false drops the close request.
    virtual bool QueryClose() { return true; }

    BOOL OnInitDialog() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;

    bool m_bAutoDelete = true;

    const CPtrList& GetCustomizePages() const { return m_listPages; }

protected:
    // Close button, system menu Close and close box: ask, end customize
    // mode, post WM_CLOSE.
    LRESULT OnCloseRequest();
    LRESULT OnSyncContent(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    CPtrList m_listPages;
};
