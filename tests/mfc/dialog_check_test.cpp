// Dialogs from in-memory templates (both CreateIndirect forms and both
// InitModalIndirect forms) and dialog-init data given in memory: unknown
// records are skipped, an answer of -1 stops the walk.
// Test runs alone: it checks the foreground window, the focus or the capture.
#include <gtest/gtest.h>
#include "WindowTestSupport.h"
#include "FrameworkTestIds.h"
#include <vector>

namespace {

// Answers NULL when the resource is missing. The pointer refers to the module's own resource data,
// so callers neither unlock nor free it.
LPCDLGTEMPLATE LockTemplate(UINT nID)
{
    HRSRC hResource = ::FindResourceW(NULL, MAKEINTRESOURCEW(nID), RT_DIALOG);
    return hResource != NULL ? (LPCDLGTEMPLATE)::LockResource(::LoadResource(NULL, hResource)) : NULL;
}

// A movable copy of a template, as a program builds one in memory.
HGLOBAL CopyTemplate(UINT nID)
{
    HRSRC hResource = ::FindResourceW(NULL, MAKEINTRESOURCEW(nID), RT_DIALOG);
    // A dialog template has no fixed size, so the byte count is taken from the resource. The
    // caller owns the copy and must free it with GlobalFree.
    const DWORD nSize = ::SizeofResource(NULL, hResource);
    HGLOBAL hCopy = ::GlobalAlloc(GMEM_MOVEABLE, nSize);
    memcpy(::GlobalLock(hCopy), LockTemplate(nID), nSize);
    ::GlobalUnlock(hCopy);
    return hCopy;
}

// Dialog-init records built in memory: id, message, length, narrow text.
class CDialogInitData {
public:
    void Add(WORD nID, WORD nMsg, const char* pszText)
    {
        // The length counts the terminating zero. The text One gives 4, and its record takes 2 + 2
        // + 4 + 4 = 12 bytes with no padding in between.
        const DWORD nBytes = (DWORD)strlen(pszText) + 1;
        Append(&nID, sizeof(nID));
        Append(&nMsg, sizeof(nMsg));
        Append(&nBytes, sizeof(nBytes));
        Append(pszText, nBytes);
    }
    void* End()
    {
        // A zero id ends the records. The answer points into the vector, so the object must
        // outlive its use and must not be added to afterwards.
        const WORD nEnd = 0;
        Append(&nEnd, sizeof(nEnd));
        return m_bytes.data();
    }

private:
    void Append(const void* p, size_t n) { m_bytes.insert(m_bytes.end(), (const BYTE*)p, (const BYTE*)p + n); }
    std::vector<BYTE> m_bytes;
};

class CClosingDialog : public CDialog {
public:
    int closeWith = IDOK;
    BOOL OnInitDialog() override
    {
        BOOL bResult = CDialog::OnInitDialog();
        // The command is posted, not sent, so that it arrives after initialisation, once the modal
        // loop runs.
        PostMessage(WM_COMMAND, closeWith);
        return bResult;
    }
};

TEST(DialogCheck, ModalDialogsFromTemplatesInMemory)
{
    CClosingDialog fromPointer;
    ASSERT_TRUE(fromPointer.InitModalIndirect(LockTemplate(IDD_TEST_SMALL)));
    EXPECT_EQ(IDOK, fromPointer.DoModal());

    HGLOBAL hTemplate = CopyTemplate(IDD_TEST_SMALL);
    CClosingDialog fromHandle;
    fromHandle.closeWith = IDCANCEL;
    ASSERT_TRUE(fromHandle.InitModalIndirect(hTemplate));
    EXPECT_EQ(IDCANCEL, fromHandle.DoModal());
    // The window is already gone when DoModal returns, so the template copy can be freed after
    // this.
    EXPECT_EQ(nullptr, fromHandle.m_hWnd);
    ::GlobalFree(hTemplate);

    CDialog none;
    EXPECT_FALSE(none.InitModalIndirect((LPCDLGTEMPLATE)NULL));
    EXPECT_EQ(-1, none.DoModal());
}

TEST(DialogCheck, ModelessDialogsFromTemplatesInMemoryRunTheGivenDialogInit)
{
    CWnd host;
    ASSERT_TRUE(mfctest::CreateHost(host));

    CDialogInitData init;
    init.Add(IDC_TEST_COMBO, CB_ADDSTRING, "One");
    // This message is not one that the walk knows. The combo must end with two items, which shows
    // that the walk used the record's length to find the next one.
    init.Add(IDC_TEST_COMBO, WM_USER + 77, "ignored");
    // The number 0x0403 is also taken as a request to add a string: Two becomes the second item.
    init.Add(IDC_TEST_COMBO, 0x0403, "Two");
    CDialog withInit;
    ASSERT_TRUE(withInit.CreateIndirect(LockTemplate(IDD_TEST_DATA), &host, init.End()));
    CComboBox* pCombo = (CComboBox*)withInit.GetDlgItem(IDC_TEST_COMBO);
    ASSERT_NE(nullptr, pCombo);
    ASSERT_EQ(2, pCombo->GetCount()) << "the unknown record is skipped";
    CString strItem;
    pCombo->GetLBText(0, strItem);
    EXPECT_STREQ(L"One", (LPCWSTR)strItem);
    pCombo->GetLBText(1, strItem);
    EXPECT_STREQ(L"Two", (LPCWSTR)strItem);
    EXPECT_EQ(&host, withInit.GetParent());
    withInit.DestroyWindow();

    HGLOBAL hTemplate = CopyTemplate(IDD_TEST_SMALL);
    CDialog fromHandle;
    ASSERT_TRUE(fromHandle.CreateIndirect(hTemplate, &host));
    EXPECT_EQ(&fromHandle, CWnd::FromHandlePermanent(fromHandle.m_hWnd));
    EXPECT_NE(nullptr, fromHandle.GetDlgItem(IDOK));
    fromHandle.DestroyWindow();
    ::GlobalFree(hTemplate);

    CDialog none;
    EXPECT_FALSE(none.CreateIndirect((LPCDLGTEMPLATE)NULL, &host));
    EXPECT_FALSE(none.CreateIndirect((HGLOBAL)NULL, &host));
    host.DestroyWindow();
}

// Exchanges only the radio group of the data dialog.
class CRadioDialog : public CDialog {
public:
    int m_nRadio = -1;
    void DoDataExchange(CDataExchange* pDX) override { DDX_Radio(pDX, IDC_TEST_RADIO_ONE, m_nRadio); }
};

TEST(DialogCheck, RadioIndexIsMinusOneWhenNoButtonOfTheGroupIsChecked)
{
    CWnd host;
    ASSERT_TRUE(mfctest::CreateHost(host));
    CRadioDialog dlg;
    ASSERT_TRUE(dlg.CreateIndirect(LockTemplate(IDD_TEST_DATA), &host));
    const int buttons[] = {IDC_TEST_RADIO_ONE, IDC_TEST_RADIO_TWO, IDC_TEST_RADIO_THREE};
    // With -1 no button index matches, so the whole group is cleared. The other rounds check
    // exactly one button.
    for (int nChecked : {-1, 0, 1, 2}) {
        for (int i = 0; i < 3; i++)
            dlg.SendDlgItemMessage(buttons[i], BM_SETCHECK, i == nChecked ? BST_CHECKED : BST_UNCHECKED);
        // No button has index 99, so a correct answer proves that UpdateData wrote the member, in
        // the -1 round too.
        dlg.m_nRadio = 99;
        ASSERT_TRUE(dlg.UpdateData(TRUE));
        EXPECT_EQ(nChecked, dlg.m_nRadio);
    }
    // Loading -1 leaves the whole group unchecked.
    dlg.SendDlgItemMessage(IDC_TEST_RADIO_TWO, BM_SETCHECK, BST_CHECKED);
    dlg.m_nRadio = -1;
    ASSERT_TRUE(dlg.UpdateData(FALSE));
    for (int nID : buttons)
        EXPECT_EQ(BST_UNCHECKED, (int)dlg.SendDlgItemMessage(nID, BM_GETCHECK)) << nID;
    dlg.DestroyWindow();
    host.DestroyWindow();
}

TEST(DialogCheck, TabGroupDefaultButtonAndDialogUnitHelpers)
{
    CDialog dlg;
    ASSERT_TRUE(dlg.Create(IDD_TEST_DATA));
    dlg.ShowWindow(SW_SHOW);
    dlg.SetForegroundWindow();
    // Showing and activating the dialog leaves messages behind; they are handled before the focus
    // is tested.
    mfctest::PumpPending();
    CWnd* pText = dlg.GetDlgItem(IDC_TEST_TEXT);
    CWnd* pNumber = dlg.GetDlgItem(IDC_TEST_NUMBER);
    CWnd* pOne = dlg.GetDlgItem(IDC_TEST_RADIO_ONE);
    CWnd* pTwo = dlg.GetDlgItem(IDC_TEST_RADIO_TWO);
    ASSERT_TRUE(pText != nullptr && pNumber != nullptr && pOne != nullptr && pTwo != nullptr);

    // The second argument, when TRUE, turns the search around, so each pair of calls goes one step
    // forward and back between neighbours.
    EXPECT_EQ(pNumber, dlg.GetNextDlgTabItem(pText));
    EXPECT_EQ(pText, dlg.GetNextDlgTabItem(pNumber, TRUE));
    EXPECT_EQ(pTwo, dlg.GetNextDlgGroupItem(pOne));
    EXPECT_EQ(pOne, dlg.GetNextDlgGroupItem(pTwo, TRUE));

    dlg.GotoDlgCtrl(pNumber);
    ASSERT_EQ(pNumber->m_hWnd, ::GetFocus()) << "the test needs the keyboard focus";
    EXPECT_EQ(pNumber, CWnd::GetFocus());
    dlg.PrevDlgCtrl();
    EXPECT_EQ(pText->m_hWnd, ::GetFocus());
    dlg.NextDlgCtrl();
    EXPECT_EQ(pNumber->m_hWnd, ::GetFocus());

    dlg.SetDefID(IDCANCEL);
    // The id is in the low word and DC_HASDEFID in the high word.
    EXPECT_EQ((DWORD)MAKELONG(IDCANCEL, DC_HASDEFID), dlg.GetDefID());

    // Dialog units become pixels as the system converts them.
    CRect units(0, 0, 100, 50), expected(0, 0, 100, 50);
    ::MapDialogRect(dlg.m_hWnd, &expected);
    dlg.MapDialogRect(&units);
    EXPECT_EQ(expected, units);
    // Without this check the test would also pass if neither call converted anything.
    EXPECT_GT(units.Width(), 100);
    dlg.DestroyWindow();
}

// A list that refuses the item "full" with -1, as a full list box does.
class CRefusingList : public CWnd {
public:
    std::vector<CString> items;
    LRESULT OnAddString(WPARAM, LPARAM lParam)
    {
        if (lstrcmpW((LPCWSTR)lParam, L"full") == 0)
            return -1;
        items.push_back((LPCWSTR)lParam);
        // The answer is the index of the new item, as from a list box: 0 after the first one.
        return (LRESULT)items.size() - 1;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CRefusingList, CWnd)
    ON_MESSAGE(LB_ADDSTRING, OnAddString)
END_MESSAGE_MAP()

TEST(DialogCheck, DialogInitStopsAtARefusedRecord)
{
    CWnd host;
    ASSERT_TRUE(mfctest::CreateHost(host));
    CRefusingList list;
    // The records address the control by its child id, 450.
    ASSERT_TRUE(list.Create(NULL, L"", WS_CHILD, CRect(0, 0, 10, 10), &host, 450));

    CDialogInitData init;
    // The class handles LB_ADDSTRING alone, so a stored "a" shows that ExecuteDlgInit translated
    // 0x0401 into it.
    init.Add(450, 0x0401, "a");
    init.Add(450, LB_ADDSTRING, "b");
    init.Add(450, LB_ADDSTRING, "full");
    init.Add(450, LB_ADDSTRING, "never");
    // The list answers -1 for "full". The walk ends there with FALSE, so the last record is not
    // sent and the items stay at a and b.
    EXPECT_FALSE(host.ExecuteDlgInit(init.End()));
    EXPECT_EQ((std::vector<CString>{L"a", L"b"}), list.items);

    EXPECT_TRUE(host.ExecuteDlgInit((LPVOID)NULL)) << "no data is nothing to do";
    host.DestroyWindow();
}

} // namespace
