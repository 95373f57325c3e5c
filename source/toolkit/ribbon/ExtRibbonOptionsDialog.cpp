// The ribbon options dialog: its pages made from the bar's page classes,
// the page list, the layout and the placement kept in the toolkit's state.
#include "ExtRibbonOptionsDialog.h"

#include "ExtCmdManager.h"
#include "ExtControlBar.h"
#include "ExtRibbonBar.h"
#include "ExtRibbonGuardedCall.h"
#include "ExtRibbonOptionsPage.h"

#include <memory>

// Builds the dialog's content once its window exists and passes its end on to the pages.
// OnInitDialog leads to InitDialogContent, where the bar supplies the page classes, CreatePages
// makes a hidden child window of each, the pages fill themselves and one is shown. The dialog
// keeps no array of its pages: GetPages reads them from the child windows at each call, so
// ShowPage, OnOK and OnCancel work on the pages that exist at that moment. If a step of the
// initialisation fails, the dialog ends with IDCANCEL.
CObject* PASCAL CExtRibbonOptionsDialog::CreateObject() { return new CExtRibbonOptionsDialog; }
IMPLEMENT_RUNTIMECLASS_EX(CExtRibbonOptionsDialog, classCExtRibbonOptionsDialog, "CExtRibbonOptionsDialog",
                          RUNTIME_CLASS(CExtResizableDialog), AFX_NO_SCHEMA, CExtRibbonOptionsDialog::CreateObject)

CExtRibbonOptionsDialog::CExtRibbonOptionsDialog(UINT nInitialPageID, CExtRibbonBar* pRibbonBar, CWnd* pParentWnd)
    : CBaseDialog(kTemplateId, pParentWnd), m_nInitialPageID(nInitialPageID), m_pRibbonBar(pRibbonBar)
{
}

void CExtRibbonOptionsDialog::DoDataExchange(CDataExchange* pDX)
{
    CBaseDialog::DoDataExchange(pDX);
    // Attaches the members to the template's controls. MFC runs this from the base's OnInitDialog,
    // so code that needs the window of a button, the placeholder or the page list has to come
    // after that call.
    DDX_Control(pDX, IDOK, m_wndOK);
    DDX_Control(pDX, IDCANCEL, m_wndCancel);
    DDX_Control(pDX, kPlaceholderId, m_wndPlaceholder);
    DDX_Control(pDX, kPageListId, m_wndPageList);
}

// FromHandlePermanent answers null for a child without a lasting MFC object, and the downcast
// drops the buttons, label and list. CreatePages stacks the pages in class order, so the z-order
// walk returns them in that order. Without a window the array comes back empty.
void CExtRibbonOptionsDialog::GetPages(CArray<CExtRibbonOptionsPage*, CExtRibbonOptionsPage*>& arrPages) const
{
    arrPages.RemoveAll();
    if (m_hWnd == NULL || !::IsWindow(m_hWnd))
        return;
    for (HWND hChild = ::GetWindow(m_hWnd, GW_CHILD); hChild != NULL; hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        if (CExtRibbonOptionsPage* pPage = DYNAMIC_DOWNCAST(CExtRibbonOptionsPage, CWnd::FromHandlePermanent(hChild)))
            arrPages.Add(pPage);
    }
}

void CExtRibbonOptionsDialog::ShowPage(CWnd* pPageWnd)
{
    if (m_hWnd == NULL || !::IsWindow(m_hWnd) || pPageWnd == NULL || pPageWnd->GetSafeHwnd() == NULL)
        return;
    CArray<CExtRibbonOptionsPage*, CExtRibbonOptionsPage*> arrPages;
    GetPages(arrPages);
    for (INT_PTR i = 0; i < arrPages.GetSize(); ++i) {
        if (arrPages[i] != pPageWnd)
            arrPages[i]->ShowWindow(SW_HIDE);
    }
    pPageWnd->ShowWindow(SW_SHOW);
}

void CExtRibbonOptionsDialog::CenterButtonsBelowPageArea()
{
    CRect rcClient, rcLabel, rcOK;
    GetClientRect(&rcClient);
    m_wndPlaceholder.GetWindowRect(&rcLabel);
    ScreenToClient(&rcLabel);
    m_wndOK.GetWindowRect(&rcOK);
    ScreenToClient(&rcOK);
    // Centres OK in the strip under the placeholder. With the label ending at 300, the client at
    // 350 and a button 20 high, the top is 300 + (50 - 20) / 2 = 315; a button now at 320 gets a
    // shift of -5. Cancel moves by the same shift, which keeps the two aligned with each other.
    const int nTop = rcLabel.bottom + (rcClient.bottom - rcLabel.bottom - rcOK.Height()) / 2;
    const int nShift = nTop - rcOK.top;
    if (nShift == 0)
        return;
    for (CWnd* pButton : {static_cast<CWnd*>(&m_wndOK), static_cast<CWnd*>(&m_wndCancel)}) {
        CRect rc;
        pButton->GetWindowRect(&rc);
        ScreenToClient(&rc);
        pButton->SetWindowPos(NULL, rc.left, rc.top + nShift, 0, 0,
                              SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
    }
}

void CExtRibbonOptionsDialog::TakeIconFromTopLevelWindow()
{
    HICON hIcon = NULL;
    // Tries the window's own big icon first, then its class icon, then a system icon. The handle
    // is borrowed in each case, so the dialog never destroys it.
    if (HWND hWndTop = CExtControlBar::FindTopLevelWindow(m_pRibbonBar->GetSafeHwnd())) {
        hIcon = (HICON)::SendMessageW(hWndTop, WM_GETICON, ICON_BIG, 0);
        if (hIcon == NULL)
            hIcon = (HICON)::GetClassLongPtrW(hWndTop, GCLP_HICON);
    }
    if (hIcon == NULL)
        hIcon = ::LoadIconW(NULL, MAKEINTRESOURCEW(0x7F05));
    SendMessage(WM_SETICON, ICON_BIG, (LPARAM)hIcon);
    SendMessage(WM_SETICON, ICON_SMALL, (LPARAM)hIcon);
}

void CExtRibbonOptionsDialog::AnchorControls()
{
    // The pairs are percentages of the dialog's growth that a control's top left and bottom right
    // corners follow. If the dialog grows by 60 by 40, the page list gets 40 taller and keeps its
    // width, the placeholder takes both, and the buttons move with the bottom right corner.
    AddAnchor(m_wndPageList.m_hWnd, CSize(0, 0), CSize(0, 100));
    AddAnchor(m_wndPlaceholder.m_hWnd, CSize(0, 0), CSize(100, 100));
    AddAnchor(m_wndOK.m_hWnd, CSize(100, 100), CSize(-1, -1));
    AddAnchor(m_wndCancel.m_hWnd, CSize(100, 100), CSize(-1, -1));
}

// Stops at the first class that fails and returns false, upon which OnInitDialog ends the dialog.
// Pages made before that stay child windows and go with the dialog's window.
bool CExtRibbonOptionsDialog::CreatePages(const CRect& rcPageArea, CWnd*& pShowFirst)
{
    pShowFirst = NULL;
    CWnd* pInsertAfter = &m_wndPageList;
    for (INT_PTR i = 0; i < m_arrPageClasses.GetSize(); ++i) {
        CRuntimeClass* pClass = m_arrPageClasses[i];
        if (pClass == NULL || !pClass->IsDerivedFrom(RUNTIME_CLASS(CExtRibbonOptionsPage)))
            return false;
        // Holds the object through the checks below, so an object of the wrong kind is deleted on
        // the early return.
        std::unique_ptr<CObject> pObject(pClass->CreateObject());
        CExtRibbonOptionsPage* pPage = DYNAMIC_DOWNCAST(CExtRibbonOptionsPage, pObject.get());
        if (pPage == NULL)
            return false;
        const UINT nTemplateId = pPage->GetPageTemplateId();
        if (!pPage->Create(nTemplateId, this))
            return false;
        // From here on the page's window owns the object.
        pObject.release();
        pPage->ShowWindow(SW_HIDE);
        // The page answers to its template id among the dialog's children.
        pPage->SetDlgCtrlID((int)nTemplateId);
        if (!m_wndPageList.AddPage(pPage, NULL, false))
            return false;
        // Each page goes directly behind the one before it, the first behind the page list. This
        // gives GetPages its order and lets the tab key pass from the list into the page.
        pPage->SetWindowPos(pInsertAfter, rcPageArea.left, rcPageArea.top, rcPageArea.Width(),
                            rcPageArea.Height(), SWP_NOACTIVATE);
        pInsertAfter = pPage;
        AddAnchor(pPage->m_hWnd, CSize(0, 0), CSize(100, 100));
        // The first page stands in until the requested one turns up: with template ids 10, 20 and
        // 30 and 20 requested, page 10 is taken first and then replaced by page 20.
        if (pShowFirst == NULL || nTemplateId == m_nInitialPageID)
            pShowFirst = pPage;
    }
    return true;
}

// The order matters: the window is bound to the profile before pages exist, the buttons are moved
// before they are anchored, and all page windows are created before the first InitFromRibbon runs.
// A false answer from any page ends the dialog.
bool CExtRibbonOptionsDialog::InitDialogContent()
{
    // The pages find the ribbon's commands through their own windows.
    if (LPCTSTR lpszProfile = g_CmdManager->GetProfileNameForWindow(m_pRibbonBar->m_hWnd)) {
        m_strProfileName = lpszProfile;
        g_CmdManager->AddProfileWindow(m_strProfileName, m_hWnd);
    }
    CenterButtonsBelowPageArea();
    TakeIconFromTopLevelWindow();
    AnchorControls();

    CRect rcWindow;
    GetWindowRect(&rcWindow);
    // The template's size sets the limit for shrinking: a window of 600 by 400 may go down to 500
    // by 350.
    m_sizeMinTrack = CSize(::MulDiv(rcWindow.Width(), 5, 6), ::MulDiv(rcWindow.Height(), 7, 8));
    m_nWaFlags |= waLayoutInitialised | waMinTrackSet;

    CRect rcPageArea;
    m_wndPlaceholder.GetWindowRect(&rcPageArea);
    ScreenToClient(&rcPageArea);

    // Fills m_arrPageClasses, which CreatePages reads next; with an empty array the dialog opens
    // without pages and the placeholder stays visible.
    m_pRibbonBar->RegisterOptionsPages(this);
    CWnd* pShowFirst = NULL;
    if (!CreatePages(rcPageArea, pShowFirst))
        return false;

    CArray<CExtRibbonOptionsPage*, CExtRibbonOptionsPage*> arrPages;
    GetPages(arrPages);
    for (INT_PTR i = 0; i < arrPages.GetSize(); ++i) {
        if (!arrPages[i]->InitFromRibbon())
            return false;
    }

    if (m_nInitialPageID == 0)
        m_nInitialPageID = kDefaultPageId;
    // Works as a lookup by template id because CreatePages gave each page that id as its control
    // id. If no page has it, the first one is selected in the list.
    CExtRibbonOptionsPage* pSelect = DYNAMIC_DOWNCAST(CExtRibbonOptionsPage, GetDlgItem((int)m_nInitialPageID));
    if (pSelect == NULL && arrPages.GetSize() > 0)
        pSelect = arrPages[0];
    if (pSelect != NULL)
        m_wndPageList.SelectPage(pSelect);
    m_wndPageList.UpdateScrollBars();

    if (pShowFirst != NULL) {
        m_wndPlaceholder.ShowWindow(SW_HIDE);
        ShowPage(pShowFirst);
    }
    if (!m_strStateSection.IsEmpty() && !m_strStateEntry.IsEmpty())
        EnableSaveRestore(m_strStateSection, m_strStateEntry);
    return true;
}

BOOL CExtRibbonOptionsDialog::OnInitDialog()
{
    m_wndPageList.RemoveAllPages();
    bool bReady = false;
    if (m_pRibbonBar != NULL && m_pRibbonBar->GetSafeHwnd() != NULL && CExtResDlg::OnInitDialog()) {
        bool bContent = false;
        // Two answers are needed: the guarded call has to complete, and the content has to report
        // success through bContent.
        bReady = RibbonGuardedCall([this, &bContent]() { bContent = InitDialogContent(); }) && bContent;
    }
    if (!bReady) {
        // A modal dialog does not end by a false answer alone.
        EndDialog(IDCANCEL);
        // EndDialog does not pass through OnCancel, so the pages get no CancelChanges on this
        // path.
        return FALSE;
    }
    return TRUE;
}

void CExtRibbonOptionsDialog::OnOK()
{
    // The pages apply before the base's OnOK ends the dialog, while their controls can still be
    // read.
    CArray<CExtRibbonOptionsPage*, CExtRibbonOptionsPage*> arrPages;
    GetPages(arrPages);
    for (INT_PTR i = 0; i < arrPages.GetSize(); ++i)
        arrPages[i]->ApplyToRibbon();
    CBaseDialog::OnOK();
}

void CExtRibbonOptionsDialog::OnCancel()
{
    CArray<CExtRibbonOptionsPage*, CExtRibbonOptionsPage*> arrPages;
    GetPages(arrPages);
    for (INT_PTR i = 0; i < arrPages.GetSize(); ++i)
        arrPages[i]->CancelChanges();
    CBaseDialog::OnCancel();
}

LRESULT CExtRibbonOptionsDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The binding is removed while m_hWnd is still valid, before the base handles the message. An
    // empty name means that InitDialogContent bound nothing.
    if (message == WM_DESTROY && !m_strProfileName.IsEmpty() && g_CmdManager->GetProfileNameForWindow(m_hWnd) != NULL)
        g_CmdManager->RemoveProfileWindow(m_hWnd);
    return CBaseDialog::WindowProc(message, wParam, lParam);
}
