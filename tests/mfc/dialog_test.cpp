// Dialogs: modal from resource templates on the UI thread and on a worker
// whose owner is a UI-thread window, the modal loop's idle messages, data
// exchange with the framework's prompt, and dialog-init data.
#include <gtest/gtest.h>
#include "WindowTestSupport.h"
#include "FrameworkTestIds.h"
#include <atomic>
#include <functional>
#include <thread>
#include <vector>

namespace {

// Posted to a dialog so that its script runs from the message loop, after OnInitDialog has
// returned.
const UINT WM_TEST_SCRIPT = WM_APP + 1;

// Closes the message boxes this thread opens and keeps their texts.
class CMessageBoxCloser {
public:
    CMessageBoxCloser()
    {
        // A hook procedure gets no user pointer, so it finds the object through this static. One
        // closer at a time may therefore exist.
        s_pThis = this;
        m_hHook = ::SetWindowsHookExW(WH_CBT, &CbtProc, NULL, ::GetCurrentThreadId());
    }
    ~CMessageBoxCloser()
    {
        ::UnhookWindowsHookEx(m_hHook);
        s_pThis = NULL;
    }
    std::vector<CString> texts;
    std::vector<CString> captions;

private:
    static LRESULT CALLBACK CbtProc(int nCode, WPARAM wParam, LPARAM lParam)
    {
        if (nCode == HCBT_ACTIVATE && s_pThis != NULL) {
            HWND hWnd = (HWND)wParam;
            // The text of a message box is the child with id 0xFFFF. The class check alone would
            // also let other dialogs through, so both conditions are needed.
            HWND hText = ::GetDlgItem(hWnd, 0xFFFF);
            WCHAR szClass[16] = {};
            ::GetClassNameW(hWnd, szClass, 16);
            if (hText != NULL && wcscmp(szClass, L"#32770") == 0) {
                // The buffer is used for the text first and then for the caption. OK is posted,
                // not sent, so that the activation can finish before the box closes.
                WCHAR szText[256] = {};
                ::GetWindowTextW(hText, szText, 256);
                s_pThis->texts.push_back(szText);
                ::GetWindowTextW(hWnd, szText, 256);
                s_pThis->captions.push_back(szText);
                ::PostMessageW(hWnd, WM_COMMAND, IDOK, 0);
            }
        }
        return ::CallNextHookEx(NULL, nCode, wParam, lParam);
    }
    static CMessageBoxCloser* s_pThis;
    HHOOK m_hHook;
};
CMessageBoxCloser* CMessageBoxCloser::s_pThis = NULL;

// The data dialog: its members are exchanged with every kind of control.
// A script runs once the dialog is up (posted from OnInitDialog).
class CDataDialog : public CDialog {
public:
    CDataDialog(CWnd* pParent = NULL) : CDialog(IDD_TEST_DATA, pParent) {}
    CString m_strText = L"hello";
    int m_nNumber = -42;
    int m_nCheck = 1;
    int m_nRadio = 2;
    int m_nCombo = 1;
    CEdit m_edit;
    std::function<void(CDataDialog&)> script;
    std::function<void(CDataDialog&)> onFailedOK;
    int nOKCalls = 0;

    // The same list of calls loads the controls and stores them back; the direction is in pDX.
    // Binding m_edit comes before the text exchange with the same control.
    void DoDataExchange(CDataExchange* pDX) override
    {
        CDialog::DoDataExchange(pDX);
        DDX_Control(pDX, IDC_TEST_TEXT, m_edit);
        DDX_Text(pDX, IDC_TEST_TEXT, m_strText);
        DDX_Text(pDX, IDC_TEST_NUMBER, m_nNumber);
        DDX_Check(pDX, IDC_TEST_CHECK, m_nCheck);
        DDX_Radio(pDX, IDC_TEST_RADIO_ONE, m_nRadio);
        DDX_CBIndex(pDX, IDC_TEST_COMBO, m_nCombo);
    }
    BOOL OnInitDialog() override
    {
        BOOL bResult = CDialog::OnInitDialog();
        PostMessage(WM_TEST_SCRIPT);
        return bResult;
    }
    void OnOK() override
    {
        nOKCalls++;
        CDialog::OnOK();
        // A successful OnOK ends the modal state. If WF_CONTINUEMODAL is still set, the exchange
        // was refused and the dialog stays open, which is when the test may correct the input.
        if ((m_nFlags & WF_CONTINUEMODAL) && onFailedOK)
            onFailedOK(*this);
    }
    LRESULT OnScript(WPARAM, LPARAM)
    {
        if (script)
            script(*this);
        return 0;
    }
    CString ItemText(int nID)
    {
        CString text;
        GetDlgItemText(nID, text);
        return text;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDataDialog, CDialog)
    ON_MESSAGE(WM_TEST_SCRIPT, OnScript)
END_MESSAGE_MAP()

TEST(ModalDialog, LoadsControlsRunsDialogInitAndSavesOnOK)
{
    CDataDialog dlg;
    CString loadedText, loadedNumber;
    int loadedCheck = -1, loadedRadio = -1, comboCount = 0, comboExCount = 0;
    CString comboItems[2], comboExItems[2];
    // The script copies the control contents into locals while the dialog is open, because its
    // window no longer exists when DoModal returns. The checks therefore come afterwards.
    dlg.script = [&](CDataDialog& d) {
        loadedText = d.ItemText(IDC_TEST_TEXT);
        loadedNumber = d.ItemText(IDC_TEST_NUMBER);
        loadedCheck = (int)d.SendDlgItemMessage(IDC_TEST_CHECK, BM_GETCHECK);
        // The radio member is an index counted from the first button of the group, so the initial
        // value 2 must check the third button.
        loadedRadio = (int)d.SendDlgItemMessage(IDC_TEST_RADIO_THREE, BM_GETCHECK);
        CComboBox* pCombo = (CComboBox*)d.GetDlgItem(IDC_TEST_COMBO);
        comboCount = pCombo->GetCount();
        for (int i = 0; i < 2 && i < comboCount; i++)
            pCombo->GetLBText(i, comboItems[i]);
        HWND hComboEx = ::GetDlgItem(d.m_hWnd, IDC_TEST_COMBOEX);
        comboExCount = (int)::SendMessageW(hComboEx, CB_GETCOUNT, 0, 0);
        for (int i = 0; i < 2 && i < comboExCount; i++) {
            WCHAR szText[32] = {};
            // The extended combo copies an item's text into a buffer that the caller supplies, so
            // both the pointer and its capacity are set before the message.
            COMBOBOXEXITEMW item = {};
            item.mask = CBEIF_TEXT;
            item.iItem = i;
            item.pszText = szText;
            item.cchTextMax = 32;
            ::SendMessageW(hComboEx, CBEM_GETITEMW, 0, (LPARAM)&item);
            comboExItems[i] = szText;
        }
        // The user's changes.
        d.SetDlgItemText(IDC_TEST_TEXT, L"changed");
        // Blanks around the number and a plus sign are accepted, and the member becomes 17.
        d.SetDlgItemText(IDC_TEST_NUMBER, L"  +17 ");
        d.SendDlgItemMessage(IDC_TEST_CHECK, BM_SETCHECK, BST_UNCHECKED);
        d.CheckRadioButton(IDC_TEST_RADIO_ONE, IDC_TEST_RADIO_THREE, IDC_TEST_RADIO_ONE);
        d.SendDlgItemMessage(IDC_TEST_COMBO, CB_SETCURSEL, 0);
        d.PostMessage(WM_COMMAND, IDOK);
    };
    EXPECT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ(nullptr, dlg.m_hWnd);
    EXPECT_STREQ(L"hello", (LPCWSTR)loadedText);
    EXPECT_STREQ(L"-42", (LPCWSTR)loadedNumber);
    EXPECT_EQ(BST_CHECKED, loadedCheck);
    EXPECT_EQ(BST_CHECKED, loadedRadio);
    ASSERT_EQ(2, comboCount);
    EXPECT_STREQ(L"Alpha", (LPCWSTR)comboItems[0]);
    EXPECT_STREQ(L"Beta", (LPCWSTR)comboItems[1]);
    ASSERT_EQ(2, comboExCount);
    EXPECT_STREQ(L"Gamma", (LPCWSTR)comboExItems[0]);
    EXPECT_STREQ(L"Delta", (LPCWSTR)comboExItems[1]);

    EXPECT_STREQ(L"changed", (LPCWSTR)dlg.m_strText);
    EXPECT_EQ(17, dlg.m_nNumber);
    EXPECT_EQ(0, dlg.m_nCheck);
    EXPECT_EQ(0, dlg.m_nRadio);
    EXPECT_EQ(0, dlg.m_nCombo);
}

TEST(ModalDialog, ANonNumberIsRefusedWithTheFrameworkPrompt)
{
    struct Case {
        const wchar_t* text;
        BOOL accepted;
        int value;
    };
    // The refused inputs are trailing letters, nothing at all, a sign without digits and a value
    // beyond 32 bits. The accepted ones include both ends of the int range and surrounding tabs.
    const Case cases[] = {
        {L"12x", FALSE, 0},
        {L"", FALSE, 0},
        {L"-", FALSE, 0},
        {L"99999999999", FALSE, 0},
        {L"-2147483648", TRUE, INT_MIN},
        {L" 2147483647", TRUE, INT_MAX},
        {L"\t-7\t", TRUE, -7},
    };
    // The application name appears as the caption of the framework's prompt, which is checked
    // below.
    CWinApp app(L"Dialog Test");
    for (const Case& c : cases) {
        // A new closer for each case starts with empty lists, so the message count belongs to this
        // input alone.
        CMessageBoxCloser closer;
        CDataDialog dlg;
        HWND hFocusAfterFailure = NULL;
        HWND hNumber = NULL;
        dlg.script = [&](CDataDialog& d) {
            hNumber = ::GetDlgItem(d.m_hWnd, IDC_TEST_NUMBER);
            d.SetDlgItemText(IDC_TEST_NUMBER, c.text);
            d.PostMessage(WM_COMMAND, IDOK);
        };
        // After a refusal the script records the focus first, then enters a valid 5 and tries OK
        // again. Without this second try the modal dialog would stay open.
        dlg.onFailedOK = [&](CDataDialog& d) {
            hFocusAfterFailure = ::GetFocus();
            d.SetDlgItemText(IDC_TEST_NUMBER, L"5");
            d.PostMessage(WM_COMMAND, IDOK);
        };
        EXPECT_EQ(IDOK, dlg.DoModal()) << c.text;
        if (c.accepted) {
            EXPECT_EQ(1, dlg.nOKCalls) << c.text;
            EXPECT_EQ(c.value, dlg.m_nNumber) << c.text;
            EXPECT_TRUE(closer.texts.empty()) << c.text;
        } else {
            // One call was refused and one succeeded with the corrected value, hence two calls,
            // the value 5 and a single prompt.
            EXPECT_EQ(2, dlg.nOKCalls) << c.text;
            EXPECT_EQ(5, dlg.m_nNumber) << c.text;
            ASSERT_EQ(1u, closer.texts.size()) << c.text;
            EXPECT_STREQ(L"Please enter an integer.", (LPCWSTR)closer.texts[0]);
            EXPECT_STREQ(L"Dialog Test", (LPCWSTR)closer.captions[0]);
            // The failing control gets the focus back.
            EXPECT_EQ(hNumber, hFocusAfterFailure) << c.text;
        }
    }
}

class CSmallDialog : public CDialog {
public:
    explicit CSmallDialog(UINT nID = IDD_TEST_SMALL, CWnd* pParent = NULL) : CDialog(nID, pParent) {}
    std::function<BOOL(CSmallDialog&)> onInit;
    std::function<void(CSmallDialog&)> onScript;
    LRESULT OnScript(WPARAM, LPARAM)
    {
        if (onScript)
            onScript(*this);
        return 0;
    }
    std::vector<LPARAM> kickIdleCounts;
    BOOL bVisibleAtIdle = FALSE;
    BOOL bStopAtKickIdle = FALSE;
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        // The test decides what OnInitDialog answers; without a callback it is TRUE.
        return onInit ? onInit(*this) : TRUE;
    }
    LRESULT OnKickIdle(WPARAM wParam, LPARAM lParam)
    {
        EXPECT_EQ((WPARAM)MSGF_DIALOGBOX, wParam);
        kickIdleCounts.push_back(lParam);
        bVisibleAtIdle = IsWindowVisible();
        // The cancel is posted at count 2, so the dialog has gone through counts 0, 1 and 2 before
        // it closes itself.
        if (bStopAtKickIdle && lParam == 2)
            PostMessage(WM_COMMAND, IDCANCEL);
        // A nonzero answer asks for another idle message. Counts 0 and 1 ask for more, and 2 ends
        // the phase.
        return lParam < 2;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSmallDialog, CDialog)
    ON_MESSAGE(WM_KICKIDLE, OnKickIdle)
    ON_MESSAGE(WM_TEST_SCRIPT, OnScript)
END_MESSAGE_MAP()

// An owner that counts WM_ENTERIDLE from dialogs.
class COwner : public CWnd {
public:
    int nEnterIdle = 0;
    void OnEnterIdle(UINT nWhy, CWnd*)
    {
        // WM_ENTERIDLE is also sent for menus, so only the dialog reason is counted.
        if (nWhy == MSGF_DIALOGBOX)
            nEnterIdle++;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(COwner, CWnd)
    ON_WM_ENTERIDLE()
END_MESSAGE_MAP()

// Each idle phase counts 0, 1, 2, ... until the dialog answers 0 (at 2).
void ExpectRisingIdleCounts(const std::vector<LPARAM>& counts)
{
    // A fatal check leaves just this helper, but it keeps front and back from being called on an
    // empty vector.
    ASSERT_GE(counts.size(), 3u);
    EXPECT_EQ(0, counts.front());
    EXPECT_EQ(2, counts.back());
    // A new phase may start at 0 after other messages have arrived. The series 0, 1, 0, 1, 2 would
    // pass, while a skipped count such as 0, 2 would not.
    for (size_t i = 1; i < counts.size(); i++)
        EXPECT_TRUE(counts[i] == 0 || counts[i] == counts[i - 1] + 1) << i;
}

TEST(ModalLoop, IdleKicksTheDialogShowsItAndTellsTheOwner)
{
    COwner owner;
    ASSERT_TRUE(mfctest::CreateHost(owner));
    owner.ShowWindow(SW_SHOWNA);
    CSmallDialog dlg(IDD_TEST_SMALL, &owner);
    dlg.bStopAtKickIdle = TRUE;
    BOOL bOwnerEnabledInside = TRUE;
    dlg.onInit = [&](CSmallDialog&) {
        // The owner is read from inside the dialog, because it must be disabled while the dialog
        // runs and enabled again once DoModal has returned.
        bOwnerEnabledInside = owner.IsWindowEnabled();
        return TRUE;
    };
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    ExpectRisingIdleCounts(dlg.kickIdleCounts);
    EXPECT_TRUE(dlg.bVisibleAtIdle);
    EXPECT_GE(owner.nEnterIdle, 3);
    EXPECT_FALSE(bOwnerEnabledInside);
    EXPECT_TRUE(owner.IsWindowEnabled());
    owner.DestroyWindow();
}

TEST(ModalLoop, NoIdleMessageStyleKeepsTheOwnerUninformed)
{
    COwner owner;
    ASSERT_TRUE(mfctest::CreateHost(owner));
    owner.ShowWindow(SW_SHOWNA);
    CSmallDialog dlg(IDD_TEST_NOIDLE, &owner);
    dlg.bStopAtKickIdle = TRUE;
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    // The style silences the messages to the owner only: the dialog still gets its own idle
    // counts.
    ExpectRisingIdleCounts(dlg.kickIdleCounts);
    EXPECT_EQ(0, owner.nEnterIdle);
    owner.DestroyWindow();
}

TEST(ModalLoop, AQuitEndsTheDialogAndIsPostedAgainForTheOuterLoop)
{
    CSmallDialog dlg;
    dlg.onInit = [](CSmallDialog&) {
        ::PostQuitMessage(9);
        return TRUE;
    };
    // The modal loop takes the WM_QUIT out of the queue, so DoModal answers -1 and has to post the
    // quit again for the loop outside.
    EXPECT_EQ(-1, dlg.DoModal());
    EXPECT_EQ(nullptr, dlg.m_hWnd);
    MSG msg;
    // Besides checking the exit code 9, this removes the quit from the queue, where it would end
    // the next test's dialog.
    ASSERT_TRUE(::PeekMessageW(&msg, NULL, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(9, (int)msg.wParam);
}

TEST(ModalDialog, EndDialogInOnInitDialogEndsBeforeAnyLoop)
{
    CSmallDialog dlg;
    dlg.onInit = [](CSmallDialog& d) {
        d.EndDialog(1234);
        return TRUE;
    };
    EXPECT_EQ(1234, dlg.DoModal());
    // EndDialog was called before the loop started, so there was no idle phase, yet the result
    // 1234 is still delivered.
    EXPECT_TRUE(dlg.kickIdleCounts.empty());
}

TEST(ModalDialog, OnInitDialogAnsweringFalseDoesNotEndTheDialog)
{
    CSmallDialog dlg;
    dlg.onInit = [](CSmallDialog& d) {
        d.PostMessage(WM_COMMAND, IDOK);
        // FALSE tells the system that the focus has been set; it does not mean failure. The posted
        // OK is therefore still handled and ends the dialog.
        return FALSE;
    };
    EXPECT_EQ(IDOK, dlg.DoModal());
}

TEST(ModalDialog, AnExceptionInOnInitDialogStaysInsideTheDialogProcedure)
{
    CSmallDialog dlg;
    dlg.onInit = [](CSmallDialog& d) -> BOOL {
        // The OK is posted before the throw. DoModal can answer IDOK only if the exception was
        // caught and the dialog went on to its loop.
        d.PostMessage(WM_COMMAND, IDOK);
        AfxThrowResourceException();
    };
    EXPECT_EQ(IDOK, dlg.DoModal());
}

TEST(ModalDialog, MissingTemplateAnswersMinusOneAndLeavesTheOwnerEnabled)
{
    CWnd owner;
    ASSERT_TRUE(mfctest::CreateHost(owner));
    CDialog dlg(4711, &owner);
    EXPECT_EQ(-1, dlg.DoModal());
    // A failed start must not leave the owner disabled, since no dialog would be there to enable
    // it again.
    EXPECT_TRUE(owner.IsWindowEnabled());
    owner.DestroyWindow();
}

TEST(ModalDialog, RunsOnAWorkerWhoseOwnerIsAUIThreadWindow)
{
    CWnd owner;
    ASSERT_TRUE(mfctest::CreateHost(owner));
    owner.ShowWindow(SW_SHOWNA);
    INT_PTR nResult = 0;
    BOOL bOwnerDisabled = FALSE;
    // The pointer starts with a value that is not null, so the null expected below proves that the
    // worker really stored an answer. This plain std::thread has no framework thread object.
    CWinThread* pWorkerThread = (CWinThread*)1;
    // The flag is read while the worker runs, so it is atomic. The other shared variables are read
    // after join.
    std::atomic<bool> bDone{false};
    std::thread worker([&] {
        CSmallDialog dlg(IDD_TEST_SMALL, &owner);
        dlg.onInit = [&](CSmallDialog& d) {
            bOwnerDisabled = !::IsWindowEnabled(owner.m_hWnd);
            pWorkerThread = AfxGetThread();
            d.PostMessage(WM_COMMAND, IDOK);
            return TRUE;
        };
        nResult = dlg.DoModal();
        // The flag is set before the wake-up message is posted, so the pump finds it set when it
        // wakes.
        bDone = true;
        // Wake the UI thread's pump.
        ::PostMessageW(owner.m_hWnd, WM_NULL, 0, 0);
    });
    // The UI thread keeps pumping: the worker's dialog sends to its owner.
    DWORD dwStart = ::GetTickCount();
    // Waiting without pumping would block the worker as soon as its dialog sends a message to the
    // owner. Each wait lasts at most 50 ms and the loop about 10 seconds; the unsigned subtraction
    // also works when the tick count wraps.
    while (!bDone && ::GetTickCount() - dwStart < 10000) {
        ::MsgWaitForMultipleObjects(0, NULL, FALSE, 50, QS_ALLINPUT);
        mfctest::PumpPending();
    }
    worker.join();
    EXPECT_EQ(IDOK, nResult);
    EXPECT_TRUE(bOwnerDisabled);
    EXPECT_EQ(nullptr, pWorkerThread);
    EXPECT_TRUE(owner.IsWindowEnabled());
    owner.DestroyWindow();
}

// An edit that notes how it was bound and what it was told.
class CNotedEdit : public CEdit {
public:
    int nPreSubclass = 0;
    int nInitialUpdate = 0;
    void PreSubclassWindow() override { nPreSubclass++; }
    LRESULT OnInitialUpdate(WPARAM, LPARAM)
    {
        nInitialUpdate++;
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CNotedEdit, CEdit)
    ON_MESSAGE(WM_INITIALUPDATE, OnInitialUpdate)
END_MESSAGE_MAP()

TEST(ModelessDialog, DialogInitTellsEveryDescendantItIsInitialised)
{
    CWnd host;
    ASSERT_TRUE(mfctest::CreateHost(host));
    CDataDialog dlg;
    ASSERT_TRUE(dlg.Create(IDD_TEST_DATA, &host));
    CNotedEdit edit;
    // The edit is bound after Create, so the messages from the dialog's own initialisation are not
    // counted and nInitialUpdate starts at 0.
    ASSERT_TRUE(edit.SubclassDlgItem(IDC_TEST_NUMBER, &dlg));
    EXPECT_EQ(1, edit.nPreSubclass);
    // Running the records by resource name a second time adds the two combo items again, giving
    // four, and sends WM_INITIALUPDATE to the bound edit.
    EXPECT_TRUE(dlg.ExecuteDlgInit(MAKEINTRESOURCEW(IDD_TEST_DATA)));
    EXPECT_EQ(1, edit.nInitialUpdate);
    // The records ran again: the combo now holds its items twice.
    EXPECT_EQ(4, (int)dlg.SendDlgItemMessage(IDC_TEST_COMBO, CB_GETCOUNT));
    // Without data there are no records to run, but the descendants are still told, so the count
    // goes up to 2.
    EXPECT_TRUE(dlg.ExecuteDlgInit((LPVOID)NULL));
    EXPECT_EQ(2, edit.nInitialUpdate);
    // The control gets its own procedure back before the dialog destroys it, while edit is still a
    // valid object.
    edit.UnsubclassWindow();
    dlg.DestroyWindow();
    host.DestroyWindow();
}

TEST(ModalLoop, AWindowDestroyedUnderTheLoopEndsIt)
{
    CSmallDialog dlg;
    dlg.onInit = [](CSmallDialog& d) {
        ::PostMessageW(d.m_hWnd, WM_TEST_SCRIPT, 0, 0);
        return TRUE;
    };
    // The window is destroyed directly, without EndDialog, so there is no result to hand over.
    // DoModal must notice that the window is gone and answers -1.
    dlg.onScript = [](CSmallDialog& d) { d.DestroyWindow(); };
    EXPECT_EQ(-1, dlg.DoModal());
    EXPECT_EQ(nullptr, dlg.m_hWnd);
}

TEST(ModelessDialog, BindsControlsToTheirObjectsAndFindsIt)
{
    CWnd host;
    ASSERT_TRUE(mfctest::CreateHost(host));
    CDataDialog dlg;
    ASSERT_TRUE(dlg.Create(IDD_TEST_DATA, &host));
    // DDX_Control bound m_edit while the dialog was initialised, so the member itself is the
    // permanent wrapper of the control.
    ASSERT_NE(nullptr, dlg.m_edit.m_hWnd);
    EXPECT_EQ(::GetDlgItem(dlg.m_hWnd, IDC_TEST_TEXT), dlg.m_edit.m_hWnd);
    EXPECT_EQ(&dlg.m_edit, CWnd::FromHandlePermanent(dlg.m_edit.m_hWnd));
    EXPECT_EQ(&dlg, CWnd::FromHandlePermanent(dlg.m_hWnd));
    EXPECT_STREQ(L"hello", (LPCWSTR)dlg.ItemText(IDC_TEST_TEXT));
    EXPECT_EQ((DWORD)MAKELONG(IDOK, DC_HASDEFID), dlg.GetDefID());
    dlg.DestroyWindow();
    host.DestroyWindow();
}

// The application answers the About command, as the program's does.
class CAboutApp : public CWinApp {
public:
    CAboutApp() : CWinApp(L"About App") {}
    std::vector<UINT> commands;
    void OnAppAbout() { commands.push_back(ID_APP_ABOUT); }
    void OnClose() { commands.push_back(SC_CLOSE); }
    DECLARE_MESSAGE_MAP()
};

// Both commands have handlers here. If 0xF001 is not recorded, the dialog did not pass it on; a
// missing handler is not the cause.
BEGIN_MESSAGE_MAP(CAboutApp, CWinApp)
    ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
    ON_COMMAND(0xF001, OnClose)
END_MESSAGE_MAP()

TEST(DialogCommands, CommandsTheDialogLeavesGoToTheThreadBelowSystemIds)
{
    CAboutApp app;
    CWnd host;
    ASSERT_TRUE(mfctest::CreateHost(host));
    CSmallDialog dlg;
    ASSERT_TRUE(dlg.Create(IDD_TEST_SMALL, &host));
    dlg.SendMessage(WM_COMMAND, ID_APP_ABOUT);
    // Ids from 0xF000 upwards are the system commands, such as SC_CLOSE, and are not routed to the
    // application.
    dlg.SendMessage(WM_COMMAND, 0xF001);
    EXPECT_EQ((std::vector<UINT>{ID_APP_ABOUT}), app.commands);
    dlg.DestroyWindow();
    host.DestroyWindow();
}

TEST(DialogTemplate, BothFormatsAreRead)
{
    HRSRC hResource = ::FindResourceW(NULL, MAKEINTRESOURCEW(IDD_TEST_DATA), RT_DIALOG);
    ASSERT_NE(nullptr, hResource);
    LPCDLGTEMPLATE lpEx = (LPCDLGTEMPLATE)::LockResource(::LoadResource(NULL, hResource));
    EXPECT_TRUE(AfxIsDialogTemplateEx(lpEx));
    EXPECT_TRUE(AfxGetDialogTemplateStyle(lpEx) & WS_CAPTION);
    CString strFace;
    WORD nSize = 0;
    // The extended template names its font, so face and size are filled in.
    EXPECT_TRUE(AfxGetDialogTemplateFont(lpEx, strFace, nSize));
    EXPECT_STREQ(L"MS Shell Dlg", (LPCWSTR)strFace);
    EXPECT_EQ(8, nSize);

    hResource = ::FindResourceW(NULL, MAKEINTRESOURCEW(IDD_TEST_NOIDLE), RT_DIALOG);
    LPCDLGTEMPLATE lpClassic = (LPCDLGTEMPLATE)::LockResource(::LoadResource(NULL, hResource));
    EXPECT_FALSE(AfxIsDialogTemplateEx(lpClassic));
    EXPECT_TRUE(AfxGetDialogTemplateStyle(lpClassic) & DS_NOIDLEMSG);
    // The classic template names no font, so the call answers FALSE.
    EXPECT_FALSE(AfxGetDialogTemplateFont(lpClassic, strFace, nSize));
}

int CountChildren(HWND hWnd)
{
    int nCount = 0;
    // Walks the direct children in sibling order and does not descend into them.
    for (HWND hChild = ::GetWindow(hWnd, GW_CHILD); hChild != NULL; hChild = ::GetWindow(hChild, GW_HWNDNEXT))
        nCount++;
    return nCount;
}

// Answering FALSE leaves each message to the system's default dialog handling, so the template
// alone determines what is created.
INT_PTR CALLBACK PlainDialogProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

TEST(DialogTemplate, ACopyWithAnotherFontKeepsEveryControl)
{
    // One template is extended and the other classic, so both layouts go through the copy.
    for (UINT nID : {IDD_TEST_DATA, IDD_TEST_NOIDLE}) {
        HRSRC hResource = ::FindResourceW(NULL, MAKEINTRESOURCEW(nID), RT_DIALOG);
        LPCDLGTEMPLATE lpTemplate = (LPCDLGTEMPLATE)::LockResource(::LoadResource(NULL, hResource));
        HGLOBAL hCopy = AfxCopyDialogTemplateWithFont(lpTemplate, L"Tahoma", 9);
        ASSERT_NE(nullptr, hCopy);
        LPCDLGTEMPLATE lpCopy = (LPCDLGTEMPLATE)::GlobalLock(hCopy);
        EXPECT_EQ(AfxIsDialogTemplateEx(lpTemplate), AfxIsDialogTemplateEx(lpCopy)) << nID;
        // The copy must announce a font even if the original had none, so DS_SETFONT is added; the
        // other style bits stay the same.
        EXPECT_EQ(AfxGetDialogTemplateStyle(lpTemplate) | DS_SETFONT, AfxGetDialogTemplateStyle(lpCopy)) << nID;
        CString strFace;
        WORD nSize = 0;
        ASSERT_TRUE(AfxGetDialogTemplateFont(lpCopy, strFace, nSize)) << nID;
        EXPECT_STREQ(L"Tahoma", (LPCWSTR)strFace);
        EXPECT_EQ(9, nSize);

        // Creating real windows lets the system parse the copy. Control entries that were moved
        // wrongly when the font data changed length would show up as a failed creation or another
        // number of children.
        HWND hOriginal = ::CreateDialogIndirectParamW(NULL, lpTemplate, NULL, PlainDialogProc, 0);
        HWND hCopied = ::CreateDialogIndirectParamW(NULL, lpCopy, NULL, PlainDialogProc, 0);
        ASSERT_NE(nullptr, hCopied) << nID;
        EXPECT_EQ(CountChildren(hOriginal), CountChildren(hCopied)) << nID;
        EXPECT_NE(nullptr, ::GetDlgItem(hCopied, IDOK)) << nID;
        // The face is read from the font that the dialog really uses, which goes further than
        // reading it back from the template.
        LOGFONTW font = {};
        ::GetObjectW((HFONT)::SendMessageW(hCopied, WM_GETFONT, 0, 0), sizeof(font), &font);
        EXPECT_STREQ(L"Tahoma", font.lfFaceName) << nID;
        ::DestroyWindow(hOriginal);
        ::DestroyWindow(hCopied);
        ::GlobalUnlock(hCopy);
        ::GlobalFree(hCopy);
    }
    CString strSystemFace;
    WORD nSystemSize = 0;
    EXPECT_TRUE(AfxGetSystemDialogFont(strSystemFace, nSystemSize));
    EXPECT_FALSE(strSystemFace.IsEmpty());
    EXPECT_GT(nSystemSize, 0);
}

}  // namespace
