// Test runs alone: moves the keyboard focus among the dialog's buttons and
// reads the dialog from the screen.
// The New Task dialogs as a user meets them: the second kind chosen with the
// mouse or with the arrow keys is the kind OK hands back, and the header's
// title sits on the header's picture.
#include <afxwin.h>
#include <gtest/gtest.h>

#include <string>

#include "DlgNewTask.h"
#include "ProgramResourceIds.h"
#include "controls/WindowTestSupport.h"

namespace {

using controlstest::PumpPending;

// A dialog created modeless and shown, so that the test reaches its
// handlers; destroyed at the end.
template <class TDialog>
struct Shown : TDialog {
    explicit Shown(UINT nTemplate)
    {
        this->Create(nTemplate, nullptr);
        this->ShowWindow(SW_SHOW);
        this->SetForegroundWindow();
        PumpPending();
    }
    ~Shown() override
    {
        if (this->GetSafeHwnd() != NULL)
            this->DestroyWindow();
    }
};

bool Checked(CWnd& dlg, int nId) { return ::IsDlgButtonChecked(dlg.GetSafeHwnd(), nId) == BST_CHECKED; }

// A key on the focused control, handed to the dialog as its message loop
// does (the dialog manager moves among the buttons).
void Key(CDialog& dlg, WPARAM key)
{
    MSG msg = {::GetFocus(), WM_KEYDOWN, key, 1, 0, {}};
    if (!dlg.PreTranslateMessage(&msg)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    PumpPending();
}

struct SKinds {
    UINT Template;
    int First, Second;
    int SecondChoice;  // m_nChoice with the second kind chosen
};

const SKinds kSync = {IDD_NEW_TASK_SYNC, IDC_NEW_TASK_TWO_WAY, IDC_NEW_TASK_ONE_WAY, 0};
const SKinds kBackup = {IDD_NEW_TASK_BACKUP, IDC_NEW_TASK_NORMAL, IDC_NEW_TASK_ZIP, 1};

template <class TDialog>
void ExpectTheSecondKindByMouseAndKeys(const SKinds& kinds)
{
    {
        Shown<TDialog> dlg(kinds.Template);
        ASSERT_NE((HWND)NULL, dlg.GetSafeHwnd());
        // A click on the second kind, as the mouse gives it.
        dlg.SendDlgItemMessage(kinds.Second, BM_CLICK);
        PumpPending();
        EXPECT_TRUE(Checked(dlg, kinds.Second));
        EXPECT_FALSE(Checked(dlg, kinds.First)) << "the first kind stays chosen beside the second";
        dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        EXPECT_EQ(kinds.SecondChoice, dlg.m_nChoice) << "OK hands back the kind clicked";
    }
    {
        Shown<TDialog> dlg(kinds.Template);
        dlg.GetDlgItem(kinds.First)->SetFocus();
        Key(dlg, VK_DOWN);
        EXPECT_EQ(dlg.GetDlgItem(kinds.Second)->GetSafeHwnd(), ::GetFocus()) << "Down goes to the second kind";
        EXPECT_TRUE(Checked(dlg, kinds.Second));
        EXPECT_FALSE(Checked(dlg, kinds.First));
        dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        EXPECT_EQ(kinds.SecondChoice, dlg.m_nChoice) << "OK hands back the kind chosen with the keys";
        Key(dlg, VK_UP);
    }
}

TEST(NewTaskDialog, TheSecondKindChosenWithTheMouseOrTheArrowKeysIsTheKindOkHandsBack)
{
    ExpectTheSecondKindByMouseAndKeys<CDlgNewTaskSync>(kSync);
    ExpectTheSecondKindByMouseAndKeys<CDlgNewTaskBackup>(kBackup);
}

// The screen's colour at a point.
COLORREF ScreenPixel(POINT pt)
{
    HDC hScreen = ::GetDC(NULL);
    const COLORREF colour = ::GetPixel(hScreen, pt.x, pt.y);
    ::ReleaseDC(NULL, hScreen);
    return colour;
}

// The header picture's own colour at a screen point over it.
COLORREF PictureColour(HWND hPicture, POINT pt)
{
    HBITMAP hBitmap = (HBITMAP)::SendMessageW(hPicture, STM_GETIMAGE, IMAGE_BITMAP, 0);
    ::ScreenToClient(hPicture, &pt);
    HDC hMemory = ::CreateCompatibleDC(NULL);
    HGDIOBJ hOld = ::SelectObject(hMemory, hBitmap);
    const COLORREF colour = ::GetPixel(hMemory, pt.x, pt.y);
    ::SelectObject(hMemory, hOld);
    ::DeleteDC(hMemory);
    return colour;
}

template <class TDialog>
void ExpectTheTitleOnThePicture(UINT nTemplate, int nTitle)
{
    Shown<TDialog> dlg(nTemplate);
    dlg.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    PumpPending();
    CRect rcTitle;
    dlg.GetDlgItem(nTitle)->GetWindowRect(&rcTitle);
    const HWND hPicture = dlg.GetDlgItem(IDC_NEW_TASK_HEADER)->GetSafeHwnd();
    // Beyond the title's short text, along its right end: the picture's
    // colours (it grows bluer to the right), not a box of white.
    for (int y = rcTitle.top + 1; y < rcTitle.bottom - 1; y += 3) {
        const POINT pt = {rcTitle.right - 3, y};
        EXPECT_EQ(PictureColour(hPicture, pt), ScreenPixel(pt)) << "template " << nTemplate << " at y " << y;
    }
    EXPECT_NE(RGB(255, 255, 255), PictureColour(hPicture, {rcTitle.right - 3, rcTitle.top + 2}))
        << "the picture is not white there (the check means something)";
}

TEST(NewTaskDialog, TheHeaderTitleSitsOnTheHeaderPicture)
{
    ExpectTheTitleOnThePicture<CDlgNewTaskSync>(IDD_NEW_TASK_SYNC, IDC_NEW_TASK_SYNC_TITLE);
    ExpectTheTitleOnThePicture<CDlgNewTaskBackup>(IDD_NEW_TASK_BACKUP, IDC_NEW_TASK_BACKUP_TITLE);
}

}  // namespace
