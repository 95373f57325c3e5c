// Cancel of the browse dialog while the Dropbox connector waits for the
// browser sign-in: the dialog closes at once, its loader thread ends by
// itself and the sign-in listener's port can be bound again.
#include <winsock2.h>
#include <gtest/gtest.h>
#include <afxwin.h>

#include <atomic>

#include "BrowseTestSupport.h"
#include "DropBox.h"

// A namespace of its own: the test programs are built from unified sources,
// where the browse helpers' names would meet other files' own.
namespace browsesignin {

using namespace browsetest;

const unsigned short kRedirectPort = 5491;

// True when a socket can take the loopback port for itself.
bool PortBindable(unsigned short port)
{
    WSADATA data;
    if (WSAStartup(MAKEWORD(2, 2), &data) != 0)
        return false;
    SOCKET probe = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    BOOL exclusive = TRUE;
    setsockopt(probe, SOL_SOCKET, SO_EXCLUSIVEADDRUSE, reinterpret_cast<const char*>(&exclusive), sizeof exclusive);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool bound = bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    closesocket(probe);
    WSACleanup();
    return bound;
}

std::atomic<int> g_browserOpened{0};

void CountBrowser(const std::string&, void*) { ++g_browserOpened; }

TEST(BrowseSignIn, CancelWhileTheBrowserSignInWaitsEndsEverythingByItself)
{
    if (!PortBindable(kRedirectPort))
        GTEST_SKIP() << "another program holds the sign-in port";
    CDropBox dropbox;
    dropbox.Initialize("key", "secret", kRedirectPort);
    dropbox.OpenBrowser = CountBrowser;
    CDlgBrowse dialog;
    dialog.m_kind = kBrowseDropbox;
    dialog.m_pCloud = &dropbox;
    ASSERT_TRUE(dialog.Create(IDD_BROWSE, nullptr));
    ASSERT_TRUE(PumpUntil([] { return g_browserOpened.load() > 0; }));
    EXPECT_FALSE(PortBindable(kRedirectPort)) << "the sign-in listens elsewhere";

    HANDLE thread = ::OpenThread(SYNCHRONIZE | THREAD_QUERY_INFORMATION, FALSE, dialog.LoaderThreadId());
    ASSERT_NE(nullptr, thread);
    const DWORD start = ::GetTickCount();
    Click(dialog, IDCANCEL);
    dialog.DestroyWindow();
    EXPECT_LT(::GetTickCount() - start, 2000u) << "the dialog took too long to close";
    EXPECT_TRUE(dialog.LoaderEnded());
    EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(thread, 0));
    DWORD code = STILL_ACTIVE;
    ::GetExitCodeThread(thread, &code);
    EXPECT_EQ(0u, code) << "the loader was ended by force";
    ::CloseHandle(thread);
    EXPECT_TRUE(PortBindable(kRedirectPort)) << "the sign-in port stays taken";
}

}  // namespace browsesignin
