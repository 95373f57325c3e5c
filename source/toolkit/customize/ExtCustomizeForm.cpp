/*
 * Runs the customize sheet from its first layout to its end. Added pages go into the sheet and
 * into m_listPages, from which the destructor deletes them. A close request first asks QueryClose,
 * then ends customize mode at the site and posts WM_CLOSE, which destroys the window;
 * PostNcDestroy then deletes the object if m_bAutoDelete is still set. A content refresh goes down
 * to the child windows.
 */
#include "ExtCustomizeForm.h"

#include "ExtCustomize.h"
#include "ExtCustomizePageToolbars.h"
#include "ExtResourceManager.h"

IMPLEMENT_DYNCREATE(CExtCustomizeForm, CExtResPS)

BEGIN_MESSAGE_MAP(CExtCustomizeForm, CExtResPS)
    ON_REGISTERED_MESSAGE(CExtCustomizeSite::g_nMsgSyncContent, OnSyncContent)
END_MESSAGE_MAP()

CExtCustomizeForm::CExtCustomizeForm() : CExtResPS(kStringCaption)
{
    m_psh.dwFlags = kHeaderFlags;
}

CExtCustomizeForm::~CExtCustomizeForm()
{
    // The window goes first (without deleting the object a second time):
    // its pages' windows must not outlive them.
    m_bAutoDelete = false;
    if (m_hWnd != NULL)
        DestroyWindow();
    while (!m_listPages.IsEmpty())
        delete (CPropertyPage*)m_listPages.RemoveHead();
}

POSITION CExtCustomizeForm::AddCustomizePage(CPropertyPage* pPage)
{
    if (pPage == NULL)
        return NULL;
    AddPage(pPage);
    return m_listPages.AddTail(pPage);
}

void CExtCustomizeForm::OnToolbarListChanged(CControlBar* pBar)
{
    (void)pBar;
    for (POSITION pos = m_listPages.GetHeadPosition(); pos != NULL;) {
        // The list keeps untyped pointers made from CPropertyPage*, so each is cast back to
        // exactly that type before it is treated as a CObject.
        CObject* pPage = (CObject*)(CPropertyPage*)m_listPages.GetNext(pos);
        if (!pPage->IsKindOf(RUNTIME_CLASS(CExtCustomizePageToolbars)))
            continue;
        const HWND hWndList = static_cast<CExtCustomizePageToolbars*>(pPage)->GetToolbarList().GetSafeHwnd();
        if (hWndList != NULL)
            ::PostMessageW(hWndList, CExtCustomizeToolbarsListBox::kMsgSyncChecks, 0, 0);
        return;
    }
}

BOOL CExtCustomizeForm::OnInitDialog()
{
    CExtResPS::OnInitDialog();
    CWnd* pButton = GetDlgItem(IDCANCEL);
    if (pButton == NULL)
        return TRUE;
    // The framework's modeless sheet hid its buttons; Cancel comes back as
    // the one default button.
    pButton->ModifyStyle(BS_DEFPUSHBUTTON, 0);
    pButton->ShowWindow(SW_HIDE);
    pButton->ModifyStyle(0, BS_DEFPUSHBUTTON);
    pButton->ShowWindow(SW_SHOW);
    pButton->EnableWindow(TRUE);

    CRect rcSheet, rcButton;
    GetWindowRect(&rcSheet);
    pButton->GetWindowRect(&rcButton);
    // The sheet grows by one and a half button heights, and the button is placed from the grown
    // rectangle, in screen coordinates. With a 75 x 24 button and a sheet ending at (500, 400),
    // the bottom moves to 436 and the button's corner to (415, 402).
    rcSheet.bottom += ::MulDiv(rcButton.Height(), 3, 2);
    SetWindowPos(NULL, 0, 0, rcSheet.Width(), rcSheet.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CRect rcPlace(CPoint(rcSheet.right - kCloseButtonMargin - rcButton.Width(),
                         rcSheet.bottom - kCloseButtonMargin - rcButton.Height()),
                  rcButton.Size());
    ScreenToClient(&rcPlace);
    pButton->SetWindowPos(NULL, rcPlace.left, rcPlace.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);

    CString strClose;
    if (!g_ResourceManager->LoadString(strClose, kStringClose) || strClose.IsEmpty())
        strClose = L"Close";
    pButton->SetWindowText(strClose);
    return TRUE;
}

LRESULT CExtCustomizeForm::OnCloseRequest()
{
    if (!QueryClose())
        return 0;
    if (CExtCustomizeSite* pSite = CExtCustomizeSite::FindSiteForWindow(m_hWnd))
        pSite->CancelCustomize();
    // Posted, so that the message being handled is finished before the window, and perhaps this
    // object, goes.
    PostMessage(WM_CLOSE);
    return 0;
}

LRESULT CExtCustomizeForm::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Comparing the whole wParam lets only a notification code of 0 (a click) through. The low
    // four bits of a system command belong to Windows and are masked off.
    if ((message == WM_COMMAND && wParam == IDCANCEL) ||
        (message == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_CLOSE))
        return OnCloseRequest();
    // The common controls only mark a closed modeless sheet as ended; the
    // window goes here, and with it the form.
    if (message == WM_CLOSE && m_bModeless) {
        // The object may have deleted itself when this returns, so no member may be touched
        // afterwards.
        DestroyWindow();
        return 0;
    }
    return CExtResPS::WindowProc(message, wParam, lParam);
}

void CExtCustomizeForm::PostNcDestroy()
{
    CExtResPS::PostNcDestroy();
    if (m_bAutoDelete)
        delete this;
}

LRESULT CExtCustomizeForm::OnSyncContent(WPARAM wParam, LPARAM lParam)
{
    // The children first: a page's refresh may change the set of windows.
    CArray<HWND, HWND> arrChildren;
    for (HWND hChild = ::GetWindow(m_hWnd, GW_CHILD); hChild != NULL; hChild = ::GetWindow(hChild, GW_HWNDNEXT))
        arrChildren.Add(hChild);
    for (INT_PTR i = 0; i < arrChildren.GetSize(); i++) {
        // A child destroyed by an earlier child's refresh is passed over.
        if (::IsWindow(arrChildren[i]))
            ::SendMessageW(arrChildren[i], CExtCustomizeSite::g_nMsgSyncContent, wParam, lParam);
    }
    return 1;
}
