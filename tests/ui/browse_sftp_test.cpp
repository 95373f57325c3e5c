// The remote browse dialog against the loopback SFTP and FTP servers through
// the real connector: nothing listed before Go, lazy listing, a folder made
// on the server, the first-use host-key notice, a refused password that no
// box shows, and the root button of an FTP address.
// Test peers: sftp ftp
#include <winsock2.h>
#include <gtest/gtest.h>
#include <afxwin.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "BrowseTestSupport.h"
#include "CanvasTestSupport.h"
#include "MessageBoxAnswerer.h"
#include "MyCurl.h"
#include "PngWriter.h"
#include "RemotePeers.h"

using namespace browsetest;
using namespace qlmtest::peers;

namespace {

// An unknown name gives a default-constructed SServer, not a failure.
SServer ServerNamed(const std::string& name)
{
    for (const SServer& server : Servers(false))
        if (server.Name == name)
            return server;
    return SServer();
}

// A set drops the order, so a listing can be compared without relying on the order the server
// sends.
std::set<std::wstring> AsSet(const std::vector<std::wstring>& texts) { return std::set<std::wstring>(texts.begin(), texts.end()); }

// Each test gets its own temporary folder, connector and dialog: Open creates the dialog and
// GoAndWait starts a listing and waits it out. The dialog holds only a raw pointer to the
// connector, so the connector has to outlive it.
class BrowseServer : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed assertion here skips the test body but not TearDown, which therefore has to
        // cope with members still null.
        ASSERT_TRUE(PeersRunning());
        // The known-hosts file lies in the test's new folder, so no host key is known at the start
        // of any test.
        m_connector.reset(new CMyCURL(m_temp / L"known_hosts"));
        m_connector->Initialize(nullptr, nullptr, 0);
    }
    void TearDown() override
    {
        // The window goes before its object, and the dialog before the connector it points to. The
        // final Pump handles messages still queued.
        if (m_dialog && m_dialog->m_hWnd != nullptr)
            m_dialog->DestroyWindow();
        m_dialog.reset();
        m_connector.reset();
        Pump();
    }
    CDlgBrowse& Open(const SServer& server, const std::wstring& address, const std::string& password)
    {
        // The fields are filled in before Create, so the dialog has its kind, address and
        // connector when its window comes up.
        m_dialog.reset(new CDlgBrowse);
        m_dialog->m_title = server.Sftp ? L"SFTP" : L"FTP";
        m_dialog->m_kind = server.Sftp ? kBrowseSftp : kBrowseFtp;
        m_dialog->m_address = address.c_str();
        m_dialog->m_first = server.User;
        m_dialog->m_second = password;
        m_dialog->m_pCloud = m_connector.get();
        // EXPECT rather than ASSERT, because ASSERT returns without a value and this method must
        // return a reference.
        EXPECT_TRUE(m_dialog->Create(IDD_BROWSE, nullptr));
        m_dialog->SetWindowPos(nullptr, 20, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
        return *m_dialog;
    }
    bool GoAndWait(CDlgBrowse& dialog)
    {
        // An enabled Go button is taken as the end of the listing, so the wait means something
        // only if the click disables it before returning.
        Click(dialog, IDC_BROWSE_GO);
        return PumpUntil([&] { return Enabled(dialog, IDC_BROWSE_GO); }, 20000);
    }

    qlmtest::TempDir m_temp;
    std::unique_ptr<CMyCURL> m_connector;
    std::unique_ptr<CDlgBrowse> m_dialog;
};

TEST_F(BrowseServer, SftpListsOnGoExpandsLazilyAndMakesANewFolderOnTheServer)
{
    const SServer server = ServerNamed("sftp");
    const std::string folder = MakeFolder(server, "browse");
    const std::string unix = server.UnixRoot + "/" + folder;
    // Makes two folders and a file to tell apart, then hands them to qlmtest, since they would
    // otherwise belong to the account that ran the shell.
    ASSERT_TRUE(qlmtest::RunLinuxShell("cd " + qlmtest::ShellQuote(unix) +
                                       " && mkdir -p one two/inner && echo x > file.txt && chown -R qlmtest: ."));
    // Two slashes too many, to check below that the root item shows none and the address box
    // exactly one.
    CDlgBrowse& dialog = Open(server, Url(server, folder) + L"//", server.Password);
    // The condition is never true, so this pumps for the whole time and gives an unwanted listing
    // the chance to appear.
    PumpUntil([] { return false; }, 200);
    EXPECT_EQ(nullptr, Root(Tree(dialog))) << "listed before Go";

    // The known-hosts file is new: the host key is told once.
    qlmtest::MessageBoxAnswerer answerer({IDOK, IDOK, IDOK}, nullptr, dialog.LoaderThreadId());
    // The answerer has to be in place by now, as the first connection brings up the host-key box.
    ASSERT_TRUE(GoAndWait(dialog));
    const HWND tree = Tree(dialog);
    HTREEITEM root = Root(tree);
    ASSERT_NE(nullptr, root);
    EXPECT_EQ(Url(server, folder), ItemText(tree, root));
    EXPECT_EQ(Url(server, folder) + L"/", ControlText(dialog, IDC_BROWSE_URL));
    // file.txt must be missing: only folders are listed.
    EXPECT_EQ((std::set<std::wstring>{L"one", L"two"}), AsSet(ChildTexts(tree, root)));

    HTREEITEM two = ChildNamed(tree, root, L"two");
    ::SendMessageW(tree, TVM_EXPAND, TVE_EXPAND, (LPARAM)two);
    ASSERT_TRUE(PumpUntil([&] { return ChildTexts(tree, two) == std::vector<std::wstring>{L"inner"}; }, 20000));
    HTREEITEM one = ChildNamed(tree, root, L"one");
    ::SendMessageW(tree, TVM_EXPAND, TVE_EXPAND, (LPARAM)one);
    // The folder one is empty on the server, so no child may remain once it has been read.
    ASSERT_TRUE(PumpUntil([&] { return ChildTexts(tree, one).empty(); }, 20000));
    // Go and two expansions together may bring up just one box. The spare answers let a surplus
    // box be counted here.
    ASSERT_EQ(1u, answerer.Count());
    EXPECT_EQ(static_cast<UINT>(MB_ICONINFORMATION), answerer.Box(0).icon);
    EXPECT_NE(std::wstring::npos, answerer.Box(0).text.find(L"SHA256:")) << "no fingerprint in the notice";

    // Create Folder, then Escape: the folder is made under the name shown.
    ::SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, (LPARAM)root);
    Click(dialog, IDC_BROWSE_CREATE_FOLDER);
    ASSERT_NE(nullptr, dialog.m_hLabelEdit);
    ::PostMessageW(dialog.m_hLabelEdit, WM_KEYDOWN, VK_ESCAPE, 1);
    // Both conditions are needed: the new item is settled and the dialog is ready again.
    ASSERT_TRUE(PumpUntil([&] { return dialog.m_newFolder == nullptr && Enabled(dialog, IDC_BROWSE_GO); }, 20000));
    // Looks at the server itself, since the tree alone could show a folder that was not made.
    EXPECT_EQ(1u, UnixNames(unix).count("New Folder")) << "no folder on the server";
    EXPECT_NE(nullptr, ChildNamed(tree, root, L"New Folder"));

    ::SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, (LPARAM)two);
    // The picture below is copied from the screen, so the selection must be painted first.
    dialog.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Pump();
    RECT window;
    dialog.GetWindowRect(&window);
    HDC screen = ::GetDC(nullptr);
    mfctest::Canvas canvas(window.right - window.left, window.bottom - window.top);
    ::BitBlt(canvas.Handle(), 0, 0, window.right - window.left, window.bottom - window.top, screen, window.left,
             window.top, SRCCOPY);
    ::ReleaseDC(nullptr, screen);
    EXPECT_TRUE(qlmtest::WritePngFromDC(qlmtest::PicturePath(L"ui", L"browse-sftp.png"), canvas.Handle(),
                                        window.right - window.left, window.bottom - window.top));

    Click(dialog, IDOK);
    // OK returns the folder selected in the tree, not the one Go listed, with the closing slash of
    // a server address.
    EXPECT_EQ(Url(server, folder) + L"/two/", std::wstring(dialog.m_address.GetString()));
    EXPECT_EQ(server.User, dialog.m_first);
    EXPECT_EQ(server.Password, dialog.m_second);
    EXPECT_TRUE(dialog.LoaderEnded());
    EXPECT_EQ(0u, dialog.LoaderExitCode());
    EXPECT_FALSE(answerer.AnsweredWrongly());
}

TEST_F(BrowseServer, AWrongPasswordShowsTheConnectorsErrorButNeverThePassword)
{
    const SServer server = ServerNamed("sftp");
    const std::string folder = MakeFolder(server, "browse-refused");
    // Unusual enough that finding it in a box cannot be chance.
    const std::string wrong = "Wr0ng-Pass-77";
    CDlgBrowse& dialog = Open(server, Url(server, folder), wrong);
    qlmtest::MessageBoxAnswerer answerer({IDOK, IDOK, IDOK, IDOK}, nullptr, dialog.LoaderThreadId());
    ASSERT_TRUE(GoAndWait(dialog));
    // The result is ignored on purpose: the host-key notice and the error may both come, but only
    // one box is required below.
    PumpUntil([&] { return answerer.Count() >= 2; }, 3000);
    ASSERT_GE(answerer.Count(), 1u);
    bool sawError = false;
    for (const qlmtest::MessageBoxSeen& box : answerer.Boxes()) {
        // The notice may be among the boxes, so one error icon anywhere is enough.
        sawError = sawError || box.icon == static_cast<UINT>(MB_ICONERROR);
        EXPECT_EQ(std::wstring::npos, box.text.find(Utf8ToWide(wrong))) << "a box shows the password";
        EXPECT_EQ(std::wstring::npos, box.caption.find(Utf8ToWide(wrong)));
    }
    EXPECT_TRUE(sawError);
    EXPECT_TRUE(ChildTexts(Tree(dialog), Root(Tree(dialog))).empty());
    EXPECT_TRUE(Enabled(dialog, IDC_BROWSE_ROOT));
}

TEST_F(BrowseServer, TheRootButtonOfAnFtpAddressListsTheServersRoot)
{
    const SServer server = ServerNamed("ftp");
    const std::string folder = MakeFolder(server, "browse-root");
    CDlgBrowse& dialog = Open(server, Url(server, folder), server.Password);
    // No answerer is set up, as plain FTP has no host key to confirm.
    ASSERT_TRUE(GoAndWait(dialog));
    Click(dialog, IDC_BROWSE_ROOT);
    // The tree already has a root from the first listing, so the button coming back is what marks
    // the second one as done.
    ASSERT_TRUE(PumpUntil([&] { return Enabled(dialog, IDC_BROWSE_ROOT) && Root(Tree(dialog)) != nullptr; }, 20000));
    const std::wstring rootAddress = Utf8ToWide(server.UrlRoot) + L"/";
    EXPECT_EQ(rootAddress, ControlText(dialog, IDC_BROWSE_URL));
    EXPECT_EQ(Utf8ToWide(server.UrlRoot), ItemText(Tree(dialog), Root(Tree(dialog))));
    // Looks for this test's folder only, as the server's root may hold others.
    EXPECT_EQ(1u, AsSet(ChildTexts(Tree(dialog), Root(Tree(dialog)))).count(Utf8ToWide(folder)));
}

}  // namespace
