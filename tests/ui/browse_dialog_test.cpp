// The remote browse dialog with a connector that keeps its store in memory:
// lazy listing (root at once for the cloud kinds, each folder once on its
// first expansion), placeholders, entry names that would change the path,
// login-only mode, messages, and the loader thread ending by itself on
// Cancel while a sign-in blocks.
#include <gtest/gtest.h>
#include <afxwin.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "../engine/TestCloud.h"
#include "BrowseTestSupport.h"
#include "MessageBoxAnswerer.h"
#include "TextConvert.h"

using namespace browsetest;

namespace {

const std::wstring kDropboxRoot = L"dropbox://api.dropboxapi.com";

// The fake connector whose sign-in waits until it is cancelled.
class CBlockingCloud : public CTestCloud {
public:
    int32_t Authorize(std::vector<std::string>& credentials, bool nonInteractive) override
    {
        Entered = true;
        while (!Aborted) ::Sleep(5);
        return CLOUD_FAILED;
    }
    std::atomic<bool> Entered{false};
};

// The fake connector that tells of a new host key on every sign-in.
class CNoticeCloud : public CTestCloud {
public:
    int32_t Authorize(std::vector<std::string>& credentials, bool nonInteractive) override
    {
        if (NoticeCallback)
            NoticeCallback(L"The host 127.0.0.1:22 is new: its key SHA256:abc was stored.", CallbackData);
        return CTestCloud::Authorize(credentials, nonInteractive);
    }
};

// The fake connector that fails every sign-in with an error naming the
// password it was given.
class CRefusingCloud : public CTestCloud {
public:
    int32_t Authorize(std::vector<std::string>& credentials, bool nonInteractive) override
    {
        if (ErrorCallback)
            ErrorCallback(0, L"Login refused for user with password " + Utf8ToWide(credentials[1]), CallbackData);
        return CLOUD_FAILED;
    }
};

class BrowseDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_cloud.AddFolder(L"", L"A");
        m_cloud.AddFolder(L"/A", L"B");
        m_cloud.AddFolder(L"", L"Empty");
        m_cloud.AddFile(L"", L"file.txt", "x", FILETIME{0, 0});
    }
    void TearDown() override
    {
        if (m_dialog && m_dialog->m_hWnd != nullptr)
            m_dialog->DestroyWindow();
        m_dialog.reset();
        m_otherCloud.reset();
        Pump();
    }
    // A connector of a case's own kind, living until the dialog is gone.
    template <class TCloud>
    TCloud& OtherCloud()
    {
        TCloud* cloud = new TCloud;
        m_otherCloud.reset(cloud);
        return *cloud;
    }
    CDlgBrowse& Open(CCloud* cloud, unsigned char kind, const std::wstring& address = L"")
    {
        m_dialog.reset(new CDlgBrowse);
        m_dialog->m_title = L"DropBox";
        m_dialog->m_kind = kind;
        m_dialog->m_address = address.c_str();
        m_dialog->m_pCloud = cloud;
        m_dialog->m_first = "token1";
        m_dialog->m_second = "token2";
        // Not shown: hiding a shown window is slow without a window manager.
        EXPECT_TRUE(m_dialog->Create(IDD_BROWSE, nullptr));
        return *m_dialog;
    }
    bool WaitForIdle(CDlgBrowse& dialog)
    {
        return PumpUntil([&] { return Enabled(dialog, IDC_BROWSE_GO); });
    }
    void Expand(CDlgBrowse& dialog, HTREEITEM item)
    {
        ::SendMessageW(Tree(dialog), TVM_EXPAND, TVE_EXPAND, (LPARAM)item);
    }

    CTestCloud m_cloud;
    std::unique_ptr<CCloud> m_otherCloud;
    std::unique_ptr<CDlgBrowse> m_dialog;
};

TEST_F(BrowseDialog, ACloudKindListsItsRootAtOnceWithItsFoldersOnly)
{
    CDlgBrowse& dialog = Open(&m_cloud, kBrowseDropbox);
    ASSERT_TRUE(WaitForIdle(dialog));
    const HWND tree = Tree(dialog);
    ASSERT_NE(nullptr, Root(tree));
    EXPECT_EQ(kDropboxRoot, ItemText(tree, Root(tree)));
    EXPECT_EQ((std::vector<std::wstring>{L"A", L"Empty"}), ChildTexts(tree, Root(tree)));
    ASSERT_FALSE(m_cloud.ListedFolders().empty());
    EXPECT_EQ(L"", m_cloud.ListedFolders()[0]) << "the Dropbox root is listed with an empty path";
    // Each listed folder carries a placeholder until it is expanded.
    EXPECT_EQ((std::vector<std::wstring>{L"Loading..."}), ChildTexts(tree, ChildNamed(tree, Root(tree), L"A")));
    EXPECT_TRUE(Enabled(dialog, IDC_BROWSE_CREATE_FOLDER));
    EXPECT_TRUE(Enabled(dialog, IDC_BROWSE_LOG_OUT));
    EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(dialog.m_hWnd, IDC_BROWSE_PASSWORD)));
    EXPECT_EQ(kDropboxRoot, ControlText(dialog, IDC_BROWSE_URL));
}

TEST_F(BrowseDialog, ExpandingListsAFolderOnceByItsPath)
{
    CDlgBrowse& dialog = Open(&m_cloud, kBrowseDropbox);
    ASSERT_TRUE(WaitForIdle(dialog));
    const HWND tree = Tree(dialog);
    HTREEITEM a = ChildNamed(tree, Root(tree), L"A");
    Expand(dialog, a);
    ASSERT_TRUE(PumpUntil([&] { return ChildTexts(tree, a) == std::vector<std::wstring>{L"B"}; }));
    HTREEITEM b = ChildNamed(tree, a, L"B");
    // The placeholder row comes just after its folder.
    ASSERT_TRUE(PumpUntil([&] { return ChildTexts(tree, b) == std::vector<std::wstring>{L"Loading..."}; }));
    Expand(dialog, b);
    // A folder without subfolders loses its placeholder and its button.
    ASSERT_TRUE(PumpUntil([&] { return ChildTexts(tree, b).empty(); }));
    EXPECT_EQ((std::vector<std::wstring>{L"", L"/A", L"/A/B"}), m_cloud.ListedFolders());

    ::SendMessageW(tree, TVM_EXPAND, TVE_COLLAPSE, (LPARAM)a);
    Expand(dialog, a);
    PumpUntil([] { return false; }, 200);
    EXPECT_EQ(3u, m_cloud.ListedFolders().size()) << "a folder was listed twice";
    EXPECT_EQ((std::vector<std::wstring>{L"B"}), ChildTexts(tree, a));

    // Choosing a folder shows its address.
    ::SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, (LPARAM)b);
    EXPECT_EQ(kDropboxRoot + L"/A/B", ControlText(dialog, IDC_BROWSE_URL));
}

TEST_F(BrowseDialog, EntriesWhoseNamesWouldChangeThePathAreNotShown)
{
    for (const wchar_t* name : {L"", L".", L"..", L"x/y"}) {
        WIN32_FIND_DATAW record;
        FillListRecord(record, name, true, 0, FILETIME{0, 0});
        m_cloud.AddRawRecord(L"", name, record);
    }
    CDlgBrowse& dialog = Open(&m_cloud, kBrowseDropbox);
    ASSERT_TRUE(WaitForIdle(dialog));
    EXPECT_EQ((std::vector<std::wstring>{L"A", L"Empty"}), ChildTexts(Tree(dialog), Root(Tree(dialog))));
}

TEST_F(BrowseDialog, ANewFolderNamedWithEscapeIsCreatedUnderItsShownName)
{
    CDlgBrowse& dialog = Open(&m_cloud, kBrowseDropbox);
    ASSERT_TRUE(WaitForIdle(dialog));
    const HWND tree = Tree(dialog);
    Click(dialog, IDC_BROWSE_CREATE_FOLDER);
    ASSERT_NE(nullptr, dialog.m_hLabelEdit);
    EXPECT_FALSE(Enabled(dialog, IDC_BROWSE_GO));
    EXPECT_FALSE(Enabled(dialog, IDC_BROWSE_CREATE_FOLDER));
    ::PostMessageW(dialog.m_hLabelEdit, WM_KEYDOWN, VK_ESCAPE, 1);
    ASSERT_TRUE(PumpUntil([&] { return m_cloud.Find(L"/New Folder") != nullptr && Enabled(dialog, IDC_BROWSE_GO); }));
    EXPECT_TRUE(m_cloud.Find(L"/New Folder")->IsFolder);
    EXPECT_NE(nullptr, ChildNamed(tree, Root(tree), L"New Folder"));
    EXPECT_EQ(kDropboxRoot + L"/New Folder", ControlText(dialog, IDC_BROWSE_URL));
    EXPECT_TRUE(::IsWindow(dialog.m_hWnd)) << "Escape closed the dialog";
}

TEST_F(BrowseDialog, OkReturnsTheChosenAddressAndTheTokensTheConnectorGave)
{
    m_cloud.TokenFirst = "fresh1";
    m_cloud.TokenSecond = "fresh2";
    CDlgBrowse& dialog = Open(&m_cloud, kBrowseDropbox);
    ASSERT_TRUE(WaitForIdle(dialog));
    const HWND tree = Tree(dialog);
    ::SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, (LPARAM)ChildNamed(tree, Root(tree), L"A"));
    Click(dialog, IDOK);
    EXPECT_EQ(kDropboxRoot + L"/A", std::wstring(dialog.m_address.GetString()));
    EXPECT_EQ("fresh1", dialog.m_first);
    EXPECT_EQ("fresh2", dialog.m_second);
    EXPECT_TRUE(dialog.LoaderEnded());
    EXPECT_EQ(0u, dialog.LoaderExitCode());
    // The connector no longer calls into the dialog.
    EXPECT_EQ(nullptr, m_cloud.ListCallback);
}

TEST_F(BrowseDialog, CancelDuringABlockingSignInEndsTheLoaderByItselfWithinTwoSeconds)
{
    CBlockingCloud& cloud = OtherCloud<CBlockingCloud>();
    CDlgBrowse& dialog = Open(&cloud, kBrowseDropbox);
    ASSERT_TRUE(PumpUntil([&] { return cloud.Entered.load(); }));
    const DWORD loader = dialog.LoaderThreadId();
    HANDLE thread = ::OpenThread(SYNCHRONIZE | THREAD_QUERY_INFORMATION, FALSE, loader);
    ASSERT_NE(nullptr, thread);
    const DWORD start = ::GetTickCount();
    Click(dialog, IDCANCEL);
    dialog.DestroyWindow();
    EXPECT_LT(::GetTickCount() - start, 2000u);
    EXPECT_TRUE(dialog.LoaderEnded());
    EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(thread, 0)) << "the loader thread is still there";
    DWORD code = STILL_ACTIVE;
    ::GetExitCodeThread(thread, &code);
    EXPECT_EQ(0u, code) << "the loader did not end by itself";
    ::CloseHandle(thread);
}

TEST_F(BrowseDialog, LoginOnlyWithoutAConnectorCannotListButReturnsTheCredentials)
{
    m_dialog.reset(new CDlgBrowse);
    CDlgBrowse& dialog = *m_dialog;
    dialog.m_kind = kBrowseSftp;
    dialog.m_address = L"sftp://127.0.0.1/home";
    dialog.m_addressReadOnly = 1;
    dialog.m_first = "alice";
    dialog.m_second = "secret";
    ASSERT_TRUE(dialog.Create(IDD_BROWSE, nullptr));
    EXPECT_FALSE(Enabled(dialog, IDC_BROWSE_GO));
    EXPECT_FALSE(Enabled(dialog, IDC_BROWSE_ROOT));
    EXPECT_EQ(L"alice", ControlText(dialog, IDC_BROWSE_USER));
    EXPECT_TRUE(::GetWindowLongW(::GetDlgItem(dialog.m_hWnd, IDC_BROWSE_PASSWORD), GWL_STYLE) & ES_PASSWORD);
    EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(dialog.m_hWnd, IDC_BROWSE_LOG_OUT)));
    // Enter in the address and the buttons do nothing.
    ::PostMessageW(::GetDlgItem(dialog.m_hWnd, IDC_BROWSE_URL), WM_KEYDOWN, VK_RETURN, 1);
    Pump();
    Click(dialog, IDC_BROWSE_GO);
    Click(dialog, IDC_BROWSE_ROOT);
    EXPECT_EQ(nullptr, Root(Tree(dialog)));
    EXPECT_TRUE(::IsWindow(dialog.m_hWnd));
    ::SetDlgItemTextW(dialog.m_hWnd, IDC_BROWSE_USER, L"bob");
    ::SetDlgItemTextW(dialog.m_hWnd, IDC_BROWSE_PASSWORD, L"p\u00e4ss");
    Click(dialog, IDOK);
    EXPECT_EQ("bob", dialog.m_first);
    EXPECT_EQ("p\xc3\xa4ss", dialog.m_second);
    EXPECT_EQ(L"sftp://127.0.0.1/home", std::wstring(dialog.m_address.GetString()));
}

TEST_F(BrowseDialog, AServerWaitsForGoAndAHostKeyNoticeIsShownOnce)
{
    CNoticeCloud& cloud = OtherCloud<CNoticeCloud>();
    CDlgBrowse& dialog = Open(&cloud, kBrowseSftp, L"sftp://127.0.0.1/x//");
    PumpUntil([] { return false; }, 200);
    EXPECT_EQ(nullptr, Root(Tree(dialog))) << "listed before Go";
    EXPECT_TRUE(cloud.Calls().empty());
    qlmtest::MessageBoxAnswerer answerer({IDOK, IDOK}, nullptr, dialog.LoaderThreadId());
    for (int round = 0; round < 2; ++round) {
        Click(dialog, IDC_BROWSE_GO);
        ASSERT_TRUE(WaitForIdle(dialog));
    }
    PumpUntil([] { return false; }, 200);
    ASSERT_EQ(1u, answerer.Count());
    EXPECT_EQ(static_cast<UINT>(MB_ICONINFORMATION), answerer.Box(0).icon);
    EXPECT_NE(std::wstring::npos, answerer.Box(0).text.find(L"SHA256:abc"));
    // The root item shows the address without its slashes; the listing had one.
    EXPECT_EQ(L"sftp://127.0.0.1/x", ItemText(Tree(dialog), Root(Tree(dialog))));
    ASSERT_FALSE(cloud.ListedFolders().empty());
    EXPECT_EQ(L"sftp://127.0.0.1/x/", cloud.ListedFolders().back());
}

// Go (and the root button) with an address that names no server says the
// form it needs, lists nothing and leaves the tree and the buttons as they
// were: empty before a listing, the listed server's folders after one.
TEST_F(BrowseDialog, GoWithoutAServerAddressSaysTheFormAndLeavesTheTreeAsItWas)
{
    CDlgBrowse& dialog = Open(&m_cloud, kBrowseSftp, L"");
    const wchar_t* addresses[] = {L"", L"sftp://", L"ftp:///folder", L"sftp://user@/folder", L"host/folder",
                                  L"https://host/folder", L"ftp://127.0.0.1/"};
    auto tryEach = [&](const char* when, bool listed) {
        for (const wchar_t* address : addresses) {
            SCOPED_TRACE(std::string(when) + " " + WideToUtf8(address));
            ::SetDlgItemTextW(dialog.m_hWnd, IDC_BROWSE_URL, address);
            const size_t calls = m_cloud.Calls().size();
            for (int button : {IDC_BROWSE_GO, IDC_BROWSE_ROOT}) {
                if (!Enabled(dialog, button))
                    continue;
                qlmtest::MessageBoxAnswerer answerer({IDOK});
                Click(dialog, button);
                ASSERT_TRUE(PumpUntil([&] { return answerer.Count() == 1; }, 5000)) << button;
                EXPECT_EQ(static_cast<UINT>(MB_ICONINFORMATION), answerer.Box(0).icon);
                EXPECT_EQ(L"Not an SFTP location. Type the address as sftp://host/folder.", answerer.Box(0).text);
            }
            PumpUntil([] { return false; }, 50);
            EXPECT_EQ(calls, m_cloud.Calls().size()) << "nothing asked of the connector";
            EXPECT_TRUE(Enabled(dialog, IDC_BROWSE_GO));
            EXPECT_EQ(listed, Enabled(dialog, IDC_BROWSE_CREATE_FOLDER));
            if (listed) {
                EXPECT_EQ(L"sftp://127.0.0.1", ItemText(Tree(dialog), Root(Tree(dialog))));
                EXPECT_EQ(nullptr, Next(Tree(dialog), Root(Tree(dialog)), TVGN_NEXT));
            } else {
                EXPECT_EQ(nullptr, Root(Tree(dialog))) << "no item without a name";
            }
        }
    };
    EXPECT_FALSE(Enabled(dialog, IDC_BROWSE_CREATE_FOLDER));
    tryEach("before a listing", false);
    ::SetDlgItemTextW(dialog.m_hWnd, IDC_BROWSE_URL, L"sftp://127.0.0.1/");
    Click(dialog, IDC_BROWSE_GO);
    ASSERT_TRUE(WaitForIdle(dialog));
    ASSERT_TRUE(Enabled(dialog, IDC_BROWSE_CREATE_FOLDER));
    tryEach("after a listing", true);
}

// OK checks the address as Go does: one Go refuses keeps the dialog open
// with the form said (the task would fail at every run); the FTP dialog,
// which has a User field, names only its own form, without a user.
TEST_F(BrowseDialog, OkRefusesAnAddressGoRefusesAndSaysTheKindsForm)
{
    const struct {
        unsigned char Kind;
        const wchar_t* Message;
        const wchar_t* Good;
        std::vector<const wchar_t*> Bad;
    } cases[] = {
        {kBrowseFtp, L"Not an FTP location. Type the address as ftp://host/folder.", L"ftp://user@127.0.0.1:2121/",
         {L"", L"127.0.0.1/folder", L"ftp:///folder", L"sftp://127.0.0.1/"}},
        {kBrowseSftp, L"Not an SFTP location. Type the address as sftp://host/folder.", L"SFTP://127.0.0.1/",
         {L"sftp://", L"ftp://127.0.0.1/"}},
    };
    for (const auto& c : cases) {
        CDlgBrowse& dialog = Open(&m_cloud, c.Kind, L"");
        for (const wchar_t* address : c.Bad) {
            SCOPED_TRACE(WideToUtf8(address));
            ::SetDlgItemTextW(dialog.m_hWnd, IDC_BROWSE_URL, address);
            qlmtest::MessageBoxAnswerer answerer({IDOK});
            Click(dialog, IDOK);
            ASSERT_TRUE(PumpUntil([&] { return answerer.Count() == 1; }, 5000));
            EXPECT_EQ(static_cast<UINT>(MB_ICONINFORMATION), answerer.Box(0).icon);
            EXPECT_EQ(c.Message, answerer.Box(0).text);
            EXPECT_EQ(L"", std::wstring(dialog.m_address.GetString())) << "the dialog has not ended";
            EXPECT_EQ(::GetDlgItem(dialog.m_hWnd, IDC_BROWSE_URL), ::GetFocus()) << "the address to mend";
        }
        // The loader still serves the dialog, and a good address ends it.
        ::SetDlgItemTextW(dialog.m_hWnd, IDC_BROWSE_URL, c.Good);
        Click(dialog, IDC_BROWSE_GO);
        ASSERT_TRUE(WaitForIdle(dialog));
        ASSERT_NE(nullptr, Root(Tree(dialog)));
        Click(dialog, IDOK);
        EXPECT_NE(L"", std::wstring(dialog.m_address.GetString()));
        dialog.DestroyWindow();
    }
}

// The dialog opens centred over the window it was opened from (it opened
// at that window's top-left corner).
TEST_F(BrowseDialog, OpensCentredOverItsOwner)
{
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), L"Owner", WS_POPUP | WS_VISIBLE, 20, 30, 900, 700, nullptr,
                               nullptr));
    m_dialog.reset(new CDlgBrowse);
    m_dialog->m_kind = kBrowseFtp;
    m_dialog->m_pCloud = &m_cloud;
    ASSERT_TRUE(m_dialog->Create(IDD_BROWSE, &owner));
    CRect ownerRect, dialogRect;
    owner.GetWindowRect(&ownerRect);
    m_dialog->GetWindowRect(&dialogRect);
    EXPECT_NEAR(ownerRect.CenterPoint().x, dialogRect.CenterPoint().x, 1);
    EXPECT_NEAR(ownerRect.CenterPoint().y, dialogRect.CenterPoint().y, 1);
    m_dialog->DestroyWindow();
    owner.DestroyWindow();
}

// A folder is made only in a folder the location has shown: a listing that
// fails leaves Create Folder disabled.
TEST_F(BrowseDialog, AFailedListingLeavesCreateFolderDisabled)
{
    m_cloud.FailListing(L"");
    CDlgBrowse& dialog = Open(&m_cloud, kBrowseDropbox);
    ASSERT_TRUE(WaitForIdle(dialog));
    ASSERT_FALSE(m_cloud.ListedFolders().empty());
    EXPECT_FALSE(Enabled(dialog, IDC_BROWSE_CREATE_FOLDER));
    EXPECT_TRUE(Enabled(dialog, IDC_BROWSE_GO));
}

TEST_F(BrowseDialog, ARefusedSignInShowsTheErrorsWithoutThePassword)
{
    CRefusingCloud& cloud = OtherCloud<CRefusingCloud>();
    CDlgBrowse& dialog = Open(&cloud, kBrowseFtp, L"ftp://127.0.0.1/");
    ::SetDlgItemTextW(dialog.m_hWnd, IDC_BROWSE_USER, L"user");
    ::SetDlgItemTextW(dialog.m_hWnd, IDC_BROWSE_PASSWORD, L"Wr0ngPass");
    qlmtest::MessageBoxAnswerer answerer({IDOK, IDOK}, nullptr, dialog.LoaderThreadId());
    Click(dialog, IDC_BROWSE_GO);
    ASSERT_TRUE(WaitForIdle(dialog));
    ASSERT_TRUE(PumpUntil([&] { return answerer.Count() == 2; }, 3000));
    EXPECT_EQ(static_cast<UINT>(MB_ICONERROR), answerer.Box(0).icon);
    EXPECT_NE(std::wstring::npos, answerer.Box(0).text.find(L"Login refused"));
    EXPECT_EQ(L"authorization error", answerer.Box(1).text);
    for (const qlmtest::MessageBoxSeen& box : answerer.Boxes()) {
        EXPECT_EQ(std::wstring::npos, box.text.find(L"Wr0ngPass")) << "a box shows the password";
        EXPECT_EQ(std::wstring::npos, box.caption.find(L"Wr0ngPass"));
    }
    // The placeholder of the failed listing is gone.
    EXPECT_TRUE(ChildTexts(Tree(dialog), Root(Tree(dialog))).empty());
}

}  // namespace
