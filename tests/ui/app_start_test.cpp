// Test runs alone: starts the program itself, whose single-instance event is
// machine-wide, and takes pictures of its window from the screen.
//
// The program started from outside, each time from a fresh folder holding a
// copy of the executable: the first start's window and settings, hidden
// starts, the single instance, and settings files that cannot be opened or
// are damaged, which are reported and never written.
#include <afxwin.h>
#include <commctrl.h>
#include <gtest/gtest.h>
#include <tlhelp32.h>

#include "LinuxShell.h"
#include "MessageBoxAnswerer.h"
#include "PngWriter.h"
#include "PointerPosition.h"
#include "ProgramMessages.h"
#include "ProgramResourceIds.h"
#include "SettingsDialogTestSupport.h"
#include "StartedProgramTestSupport.h"
#include "TestSupport.h"
#include "TrayIconProbe.h"
#include "controls/WindowTestSupport.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using controlstest::PumpFor;

using startedtest::kTitle;
using startedtest::ProgramFolder;
using startedtest::Started;

// Declared ahead because WaitForSteadyScreen compares its results, while the definition stands
// next to the icon code further down.
std::vector<DWORD> Pixels(const RECT& rc, HICON hIcon);

// Waits until the screen shows the same pixels in rc over a few reads in a
// row: another process's window has then finished painting (or the time,
// a few seconds, is up).
void WaitForSteadyScreen(const RECT& rc)
{
    // Each read is compared with the one before it, not with the first, so a window that changes
    // and then rests still counts as steady. Three matches in a row need four equal reads at least
    // 50 ms apart; a single differing read sets the count back to 0.
    std::vector<DWORD> last = Pixels(rc, nullptr);
    int nSame = 0;
    // The difference of two unsigned tick counts stays right when the counter wraps. When the 5
    // seconds run out the function simply returns, so a caller can't tell a steady screen from one
    // that kept changing.
    const DWORD dwStart = ::GetTickCount();
    while (nSame < 3 && ::GetTickCount() - dwStart < 5000) {
        PumpFor(50);
        std::vector<DWORD> now = Pixels(rc, nullptr);
        nSame = now == last ? nSame + 1 : 0;
        last.swap(now);
    }
}

// The window as the screen shows it, into build/pictures/main/<name>.
bool ScreenPicture(HWND hWnd, const wchar_t* pszName, bool bBringForward = true)
{
    // Pass false for a popup menu: bringing another window to the front would dismiss the menu
    // before its picture is taken.
    if (bBringForward) {
        ::SetForegroundWindow(hWnd);
        // Windows may refuse the foreground change, so the wait is bounded and its result is
        // ignored; the picture is taken after 2 seconds at the latest.
        controlstest::PumpUntil([&] { return ::GetForegroundWindow() == hWnd; }, 2000);
    }
    RECT rc;
    ::GetWindowRect(hWnd, &rc);
    WaitForSteadyScreen(rc);
    const int cx = rc.right - rc.left, cy = rc.bottom - rc.top;
    // The copy comes from the screen's own DC, so whatever lies over the window's rectangle at
    // that moment is in the picture too. That is why the window is brought forward first.
    HDC hScreen = ::GetDC(NULL);
    HDC hDC = ::CreateCompatibleDC(hScreen);
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, cx, cy);
    HGDIOBJ hOld = ::SelectObject(hDC, hBitmap);
    ::BitBlt(hDC, 0, 0, cx, cy, hScreen, rc.left, rc.top, SRCCOPY);
    // Written while the bitmap is still selected into hDC. The result is kept until the GDI
    // objects are released, in an order that matters: a bitmap can't be deleted while a DC holds
    // it.
    const bool bWritten = qlmtest::WritePngFromDC(qlmtest::PicturePath(L"main", pszName), hDC, cx, cy);
    ::SelectObject(hDC, hOld);
    ::DeleteObject(hBitmap);
    ::DeleteDC(hDC);
    ::ReleaseDC(NULL, hScreen);
    return bWritten;
}

using startedtest::kStartTimeout;

// Checks one visible start from end to end: the window, the default labels and tasks read back
// from the settings file while the program runs, a picture, the tray menu and a clean exit.
TEST(AppStart, AFreshFolderShowsTheWindowAndStoresTheDefaults)
{
    // Declared before the program object and so destroyed after it; the tests below that pair the
    // two keep the same order.
    ProgramFolder folder;
    ASSERT_TRUE(folder.copied);
    Started program(folder.Exe(), nullptr);
    ASSERT_TRUE(program.bStarted);
    HWND hWnd = program.Window(kStartTimeout);
    ASSERT_NE((HWND)NULL, hWnd);
    // The handle can be found before the window is shown, so visibility gets a wait of its own.
    EXPECT_TRUE(controlstest::PumpUntil([&] { return ::IsWindowVisible(hWnd) != FALSE; }, 5000));
    // Query's answer is compared as text, in the form of a Python list of tuples. The order by
    // clause fixes the row order, without which the comparison could fail on equal data.
    EXPECT_EQ("[('Back up', 0), ('Synchronize', 1)]", folder.Query("select k, aq from labels order by j"));
    EXPECT_EQ("[('Back up - Untitled', 3), ('Synchronize - Untitled2', 0)]",
              folder.Query("select k, n from a order by j"));
    EXPECT_TRUE(ScreenPicture(hWnd, L"main-window.png"));

    // The tray menu, opened as a right click on the icon opens it.
    qlmtest::MovePointerTo(600, 400);
    ::PostMessageW(hWnd, WM_TRAY_NOTIFY, 0, WM_RBUTTONUP);
    // "#32768" is the system's class for menu windows, and the search covers the whole desktop, so
    // a menu open in some other program would match as well. The click above is posted, not sent,
    // because a sent message could hold this test until the menu closes.
    HWND hMenu = NULL;
    controlstest::PumpUntil([&] {
        hMenu = ::FindWindowW(L"#32768", nullptr);
        return hMenu != NULL && ::IsWindowVisible(hMenu);
    }, 5000);
    ASSERT_NE((HWND)NULL, hMenu) << "the tray menu opens";
    EXPECT_TRUE(ScreenPicture(hMenu, L"tray-menu.png", false));
    ::PostMessageW(hMenu, WM_KEYDOWN, VK_ESCAPE, 0);
    // The menu has to be gone before the program is told to end, as its own message loop runs
    // while it is open.
    controlstest::PumpUntil([&] { return !::IsWindowVisible(hMenu); }, 5000);
    EXPECT_EQ(0u, program.Exit());
}

// One start of the program: the arguments it gets, with null for none, and whether its window must
// stay hidden.
struct SHiddenCase {
    const wchar_t* pszArguments;
    bool bHidden;
};

// Each case runs the program once and compares the window's visibility with the table. The letter
// counts in either case, but a trailing space or a leading dash already makes it an ordinary,
// visible start.
TEST(AppStart, OnlyTheWholeCommandLineHStartsHidden)
{
    const SHiddenCase cases[] = {{L"h", true}, {L"H", true}, {L"h ", false}, {L"-h", false}, {nullptr, false}};
    // One folder serves all the cases, so the later starts find the settings that the earlier ones
    // left.
    ProgramFolder folder;
    ASSERT_TRUE(folder.copied);
    for (const SHiddenCase& c : cases) {
        SCOPED_TRACE(c.pszArguments != nullptr ? testing::PrintToString(std::wstring(c.pszArguments)) : "none");
        Started program(folder.Exe(), c.pszArguments);
        ASSERT_TRUE(program.bStarted);
        HWND hWnd = program.Window(kStartTimeout);
        ASSERT_NE((HWND)NULL, hWnd);
        // This wait has to come before the visibility check. A window is hidden when it is
        // created, so a hidden case would otherwise pass before the program had the chance to show
        // it.
        EXPECT_TRUE(program.StartedUp(kStartTimeout));
        // The ! binds before the ==, turning the BOOL into a bool. A hidden window gives true,
        // which matches bHidden true; a visible one gives false, whatever nonzero value the call
        // returned.
        EXPECT_TRUE(controlstest::PumpUntil([&] { return !::IsWindowVisible(hWnd) == c.bHidden; }, 5000));
        // The window has its title before its creation ends with the icon.
        EXPECT_TRUE(controlstest::PumpUntil([&] { return TrayIconExists(hWnd); }, 10000))
            << "the tray icon is on by default";
        // The program must have ended before the next round, or the next start would be taken for
        // a second instance.
        EXPECT_EQ(0u, program.Exit());
    }
}

// The first instance is started hidden, so that its window turning visible later can be put down
// to the second start.
TEST(AppStart, ASecondStartShowsTheFirstWindowAndEnds)
{
    ProgramFolder folder;
    ASSERT_TRUE(folder.copied);
    Started first(folder.Exe(), L"h");
    ASSERT_TRUE(first.bStarted);
    HWND hWnd = first.Window(kStartTimeout);
    ASSERT_NE((HWND)NULL, hWnd);
    // The first instance must be fully up before the second one starts; the check after it then
    // fixes the starting point, a window that is still hidden.
    ASSERT_TRUE(first.StartedUp(kStartTimeout));
    ASSERT_FALSE(::IsWindowVisible(hWnd));
    {
        // The block ends the life of the second Started object before the first window is
        // examined.
        Started second(folder.Exe(), nullptr);
        ASSERT_TRUE(second.bStarted);
        EXPECT_TRUE(second.Ended(10000)) << "the second instance ends at once";
        EXPECT_EQ((HWND)NULL, second.Window()) << "and made no window";
    }
    EXPECT_TRUE(controlstest::PumpUntil([&] { return ::IsWindowVisible(hWnd) != FALSE; }, 5000))
        << "the first window is shown";
    EXPECT_EQ(0u, first.Exit());
}

// Pixels of a DIB the size of rc: from the screen, or an icon drawn on the
// dialog background.
std::vector<DWORD> Pixels(const RECT& rc, HICON hIcon)
{
    const int cx = rc.right - rc.left, cy = rc.bottom - rc.top;
    // The cast makes the multiplication run in size_t instead of int.
    std::vector<DWORD> pixels((size_t)cx * cy);
    HDC hScreen = ::GetDC(NULL);
    HDC hDC = ::CreateCompatibleDC(hScreen);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = cx;
    // A negative height makes the rows run from top to bottom, so the first DWORD is the top left
    // pixel.
    info.bmiHeader.biHeight = -cy;
    info.bmiHeader.biPlanes = 1;
    // With 32 bits a pixel the rows need no padding, so the bitmap is exactly cx * cy DWORDs and
    // can be copied in one piece.
    info.bmiHeader.biBitCount = 32;
    void* pBits = nullptr;
    // The memory behind pBits belongs to the bitmap and goes with it, which is why the pixels are
    // copied out before the cleanup.
    HBITMAP hBitmap = ::CreateDIBSection(hDC, &info, DIB_RGB_COLORS, &pBits, NULL, 0);
    HGDIOBJ hOld = ::SelectObject(hDC, hBitmap);
    if (hIcon == nullptr) {
        ::BitBlt(hDC, 0, 0, cx, cy, hScreen, rc.left, rc.top, SRCCOPY);
    } else {
        // The icon's transparent parts must show the same colour as in a real message box, so the
        // button face colour is laid down first. The icon is then drawn at the system's default
        // size, not stretched to rc.
        RECT rcAll = {0, 0, cx, cy};
        ::FillRect(hDC, &rcAll, ::GetSysColorBrush(COLOR_BTNFACE));
        ::DrawIconEx(hDC, 0, 0, hIcon, 0, 0, 0, NULL, DI_NORMAL | DI_DEFAULTSIZE);
    }
    ::GdiFlush();
    // GDI may batch its drawing calls. Without the flush before it, this direct read of the
    // bitmap's memory could miss the last of them.
    std::memcpy(pixels.data(), pBits, pixels.size() * sizeof(DWORD));
    // The fourth byte carries no colour and may differ between a screen copy and a drawn icon.
    // With it cleared, 0xFFF0F0F0 and 0x00F0F0F0 compare as equal.
    for (DWORD& pixel : pixels)
        pixel &= 0xFFFFFF;
    ::SelectObject(hDC, hOld);
    ::DeleteObject(hBitmap);
    ::DeleteDC(hDC);
    ::ReleaseDC(NULL, hScreen);
    return pixels;
}

// The message box icon another process shows, told by how the screen shows
// it: another process's icon handles cannot be drawn here.
UINT IconStyleOfBox(HWND hBox)
{
    // The icon sits in a static child control, found by the type bits of its style. Should several
    // children match, the last one is kept.
    HWND hIconStatic = nullptr;
    for (HWND hChild = ::GetWindow(hBox, GW_CHILD); hChild != nullptr; hChild = ::GetWindow(hChild, GW_HWNDNEXT))
        if ((::GetWindowLongW(hChild, GWL_STYLE) & SS_TYPEMASK) == SS_ICON)
            hIconStatic = hChild;
    // A result of 0 means the box has no icon at all, unlike MB_USERICON below, which means an
    // icon that matched none of the four.
    if (hIconStatic == nullptr)
        return 0;
    ::SetForegroundWindow(hBox);
    // The comparison reads the screen, so the box must not be covered by another window.
    controlstest::PumpUntil([&] { return ::GetForegroundWindow() == hBox; }, 2000);
    RECT rc;
    ::GetWindowRect(hIconStatic, &rc);
    WaitForSteadyScreen(rc);
    const std::vector<DWORD> shown = Pixels(rc, nullptr);
    // Each standard icon is paired with the message box flag that shows it, so the result can be
    // compared with an MB_ICON constant.
    const std::pair<int, UINT> icons[] = {{32513, MB_ICONERROR}, {32514, MB_ICONQUESTION}, {32515, MB_ICONWARNING},
                                          {32516, MB_ICONINFORMATION}};
    // Every pixel must agree. This works because Pixels draws the candidate into a bitmap of the
    // same size as the control, on the same background as the box.
    for (const auto& icon : icons)
        if (Pixels(rc, ::LoadIconW(nullptr, MAKEINTRESOURCEW(icon.first))) == shown)
            return icon.second;
    return MB_USERICON;
}

// The box the program shows, answered with OK.
qlmtest::MessageBoxSeen AnswerBoxOf(const Started& program)
{
    // If no box turns up, this is returned as it was constructed, and the caller's check of the
    // text fails.
    qlmtest::MessageBoxSeen seen;
    const DWORD dwStart = ::GetTickCount();
    while (::GetTickCount() - dwStart < kStartTimeout) {
        // Looked up by the program's main thread, so a box belonging to another program isn't
        // answered by mistake.
        HWND hBox = qlmtest::FindMessageBox(nullptr, program.pi.dwThreadId);
        if (hBox != nullptr) {
            seen = qlmtest::ReadMessageBox(hBox);
            // Replaces the icon value from ReadMessageBox with the one judged from the screen. It
            // has to happen before OK is pressed, as the box is gone afterwards.
            seen.icon = IconStyleOfBox(hBox);
            qlmtest::PressMessageBoxButton(hBox, IDOK);
            break;
        }
        // A program that ended without showing a box stops the wait at once, instead of using up
        // the whole timeout.
        if (program.Ended(0))
            break;
        PumpFor(50);
    }
    return seen;
}

// The fixed beginning of the message. The tests look for it at position 0, and a longer text shows
// that details follow.
const wchar_t kErrorStart[] =
    L"Error opening settings file, make sure it is not write protected or try \"Run As Administrator\"\nDetails:";

// A file's bytes and last-write time, as Linux sees them.
std::string Fingerprint(const std::string& strUnixPath)
{
    // The hash covers the contents and stat the last write time, so a file rewritten with the very
    // same bytes still gives a different fingerprint.
    std::string out;
    qlmtest::RunLinuxShell("sha256sum " + qlmtest::ShellQuote(strUnixPath) + " && stat -c %Y.%y " +
                               qlmtest::ShellQuote(strUnixPath),
                           &out);
    return out;
}

// Starts the program where no settings file can be created, then expects the error box, an end
// without a main window and no file left behind.
TEST(AppStart, ASettingsFileThatCannotBeMadeIsReportedAndTheProgramEnds)
{
    ProgramFolder folder;
    ASSERT_TRUE(folder.copied);
    // The tests run as root, whom file modes do not stop: the folder is
    // mounted read-only instead.
    const std::string strFolder = qlmtest::ShellQuote(folder.folder.unixPath);
    // Binding the folder onto itself turns it into a mount point, so the read-only remount affects
    // this folder alone and not the file system around it.
    if (!qlmtest::RunLinuxShell("mount --bind " + strFolder + " " + strFolder + " && mount -o remount,ro,bind " +
                                strFolder + " " + strFolder)) {
        // The bind may have worked and only the remount failed, so the mount is undone before the
        // test is skipped.
        qlmtest::RunLinuxShell("umount " + strFolder + " 2>/dev/null");
        GTEST_SKIP() << "this machine lets no folder be mounted read-only";
    }
    {
        // The block makes sure the program object is gone before the unmount, which fails while a
        // process still runs from the folder.
        Started program(folder.Exe(), nullptr);
        ASSERT_TRUE(program.bStarted);
        const qlmtest::MessageBoxSeen seen = AnswerBoxOf(program);
        EXPECT_EQ(0u, seen.text.find(kErrorStart)) << testing::PrintToString(seen.text);
        EXPECT_GT(seen.text.size(), wcslen(kErrorStart)) << "the system's text follows";
        EXPECT_EQ((UINT)MB_ICONERROR, seen.icon);
        EXPECT_TRUE(program.Ended(20000));
        EXPECT_EQ((HWND)NULL, program.Window());
        EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesW(folder.Settings().c_str())) << "no file appears";
    }
    qlmtest::RunLinuxShell("umount " + strFolder);
}

// Runs the program on two kinds of broken file, one that still begins like a database and one that
// is no database at all. Both must give the same error box and stay untouched.
TEST(AppStart, ADamagedSettingsFileIsReportedAndLeftByteForByte)
{
    struct SDamage {
        const char* what;
        const char* pszScript;  // makes $1 (the settings file)
    };
    // In the first case 400 rows with about 300 characters of paths each, 140 for the left and 160
    // for the right, spread the table over many pages. Cutting the file in half then loses pages
    // from the end while the header at the start survives. The quoted 'PY' keeps the shell from
    // expanding anything in the Python text.
    const SDamage damages[] = {
        {"a valid header with a truncated task table",
         "python3 - \"$1\" <<'PY'\n"
         "import sqlite3, sys\n"
         "db = sqlite3.connect(sys.argv[1])\n"
         "db.execute('CREATE TABLE a (j INTEGER PRIMARY KEY AUTOINCREMENT, k STRING, l STRING, m STRING, n INTEGER, "
         "o INTEGER, ptl INTEGER, ptr INTEGER, t1l STRING, t2l STRING, t1r STRING, t2r STRING, fidl STRING, "
         "fidr STRING, lbl STRING)')\n"
         "for i in range(400):\n"
         "    db.execute('INSERT INTO a (k, l, m, n) VALUES (?, ?, ?, 0)', ('task %d' % i, 'C:\\\\left' * 20, "
         "'C:\\\\right' * 20))\n"
         "db.commit()\n"
         "PY\n"
         "size=$(stat -c %s \"$1\"); truncate -s $((size / 2)) \"$1\""},
        {"random bytes", "head -c 8192 /dev/urandom > \"$1\""},
    };
    for (const SDamage& d : damages) {
        SCOPED_TRACE(d.what);
        ProgramFolder folder;
        ASSERT_TRUE(folder.copied);
        // With set -e a failing step fails the whole script, so the test can't go on with a file
        // that was never damaged. The fixed old date makes a later write stand out in the
        // fingerprint.
        ASSERT_TRUE(qlmtest::RunLinuxShell(std::string("set -e\nset -- ") + qlmtest::ShellQuote(folder.UnixSettings()) +
                                           "\n" + d.pszScript + "\ntouch -d '2024-01-02 03:04:05' \"$1\""));
        const std::string strBefore = Fingerprint(folder.UnixSettings());
        Started program(folder.Exe(), nullptr);
        ASSERT_TRUE(program.bStarted);
        const qlmtest::MessageBoxSeen seen = AnswerBoxOf(program);
        EXPECT_EQ(0u, seen.text.find(kErrorStart)) << testing::PrintToString(seen.text);
        EXPECT_EQ((UINT)MB_ICONERROR, seen.icon);
        EXPECT_TRUE(program.Ended(20000));
        EXPECT_EQ(strBefore, Fingerprint(folder.UnixSettings())) << "bytes and time unchanged";
    }
}

// Whether a file of the pattern is in the folder.
bool FileMatches(const std::wstring& strPattern)
{
    // One hit is enough. The wildcard may stand in the last part of the path, and folders match as
    // well as files.
    WIN32_FIND_DATAW data;
    HANDLE hFind = ::FindFirstFileW(strPattern.c_str(), &data);
    if (hFind == INVALID_HANDLE_VALUE)
        return false;
    ::FindClose(hFind);
    return true;
}

// One way of ending the program, as the message posted to its main window.
struct SEndCase {
    const char* what;
    UINT nMessage;
    WPARAM wParam;
};

// Ends the program in three ways while it copies a large file, and checks that it stops in time,
// returns 0 and leaves its settings readable.
TEST(AppStart, EndingDuringALongCopyStopsTheWorkersAndEndsCleanly)
{
    const SEndCase cases[] = {
        {"closing the window with minimise-to-tray off", WM_SYSCOMMAND, SC_CLOSE},
        {"File > Exit", WM_COMMAND, ID_FILE_EXIT},
        {"Exit in the tray menu", WM_COMMAND, ID_TRAY_EXIT},
    };
    for (const SEndCase& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramFolder folder;
        ASSERT_TRUE(folder.copied);
        const std::string strUnix = folder.folder.unixPath;
        const std::wstring strLeft = folder.folder.WindowsPath("left"), strRight = folder.folder.WindowsPath("right");
        // The script makes a 150,000,000 byte file, so that the copy lasts long enough to be
        // interrupted, and a settings file with one task for it. The MinToTray row set to 0 is
        // what lets SC_CLOSE end the program. The paths are narrowed character by character, which
        // holds for plain ASCII names.
        ASSERT_TRUE(qlmtest::RunLinuxShell(
            "set -e; cd " + qlmtest::ShellQuote(strUnix) +
            "; mkdir left right; head -c 150000000 /dev/zero > left/big.bin; python3 - settings.dat " +
            qlmtest::ShellQuote(std::string(strLeft.begin(), strLeft.end())) + " " +
            qlmtest::ShellQuote(std::string(strRight.begin(), strRight.end())) +
            " <<'PY'\n"
            "import sqlite3, sys\n"
            "db = sqlite3.connect(sys.argv[1])\n"
            "db.executescript('''CREATE TABLE a (j INTEGER PRIMARY KEY AUTOINCREMENT, k STRING, l STRING, m STRING,"
            " n INTEGER, o INTEGER, ptl INTEGER, ptr INTEGER, t1l STRING, t2l STRING, t1r STRING, t2r STRING,"
            " fidl STRING, fidr STRING, lbl STRING);"
            " CREATE TABLE e (z STRING PRIMARY KEY, aq INTEGER);''')\n"
            "db.execute(\"INSERT INTO a (k, l, m, n, o, ptl, ptr, lbl) VALUES ('Big', ?, ?, 1, 0, 0, 0, '')\","
            " (sys.argv[2], sys.argv[3]))\n"
            "db.execute(\"INSERT INTO e (z, aq) VALUES ('MinToTray', 0)\")\n"
            "db.commit()\n"
            "PY"));
        Started program(folder.Exe(), nullptr);
        ASSERT_TRUE(program.bStarted);
        HWND hWnd = program.Window(kStartTimeout);
        ASSERT_NE((HWND)NULL, hWnd);
        ::PostMessageW(hWnd, WM_COMMAND, MAKEWPARAM(ID_TRAY_RUN_ALL, 0), 0);
        // The copy has begun once its temporary file is in the target folder
        // (the file gets its own name only when complete).
        EXPECT_TRUE(controlstest::PumpUntil([&] {
            // The other two conditions keep the wait from lasting its full 30 seconds when the
            // file is already complete or the target folder is gone.
            return FileMatches(strRight + L"\\~qlm*.tmp") ||
                   ::GetFileAttributesW((strRight + L"\\big.bin").c_str()) != INVALID_FILE_ATTRIBUTES ||
                   ::GetFileAttributesW(strRight.c_str()) == INVALID_FILE_ATTRIBUTES;
        }, 30000));
        ::PostMessageW(hWnd, c.nMessage, c.wParam, 0);
        // The settings are queried after this wait, so the checks below see what the program left
        // behind when it ended.
        EXPECT_TRUE(program.Ended(60000)) << "every worker stops and the program ends";
        EXPECT_EQ(0u, program.ExitCode());
        EXPECT_EQ("[('Big',)]", folder.Query("select k from a"));
        EXPECT_NE(std::string::npos, folder.Query("select name from sqlite_master").find("'f'"))
            << "the recent lists are saved";
    }
}

// The first process of the folder's program other than pid; 0 when none.
DWORD OtherProgramProcess(DWORD dwPid)
{
    // Processes are matched by executable name, not by path, so a copy running from any other
    // folder would be found too.
    DWORD dwFound = 0;
    HANDLE hSnapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    PROCESSENTRY32W entry = {};
    // Process32FirstW fails unless the size is set beforehand.
    entry.dwSize = sizeof entry;
    for (BOOL bMore = ::Process32FirstW(hSnapshot, &entry); bMore && dwFound == 0;
         bMore = ::Process32NextW(hSnapshot, &entry))
        if (_wcsicmp(entry.szExeFile, L"Quillmere.exe") == 0 && entry.th32ProcessID != dwPid)
            dwFound = entry.th32ProcessID;
    ::CloseHandle(hSnapshot);
    return dwFound;
}

// Changes the language through the dialog, agrees to the restart and checks the handover: the old
// process has released the settings file by the time the new one appears, and the new one comes up
// with a window of its own.
TEST(AppStart, ANewLanguageRestartsAfterTheOldInstanceClosedItsSettings)
{
    ProgramFolder folder;
    ASSERT_TRUE(folder.copied);
    ASSERT_TRUE(qlmtest::RunLinuxShell("mkdir -p " + qlmtest::ShellQuote(folder.folder.unixPath + "/Languages") +
                                       " && printf '#LanguageName=Deutsch\\n#ID=1031\\n46=Bereit\\n' > " +
                                       qlmtest::ShellQuote(folder.folder.unixPath + "/Languages/qlm-de.lng")));
    Started first(folder.Exe(), nullptr);
    ASSERT_TRUE(first.bStarted);
    HWND hWnd = first.Window(kStartTimeout);
    ASSERT_NE((HWND)NULL, hWnd);
    // No other instance may be running yet, or the search further down would take it for the
    // restarted one.
    ASSERT_EQ(0u, OtherProgramProcess(first.pi.dwProcessId));

    ::PostMessageW(hWnd, WM_COMMAND, MAKEWPARAM(ID_EDIT_LANGUAGE, 0), 0);
    HWND hDialog = NULL;
    ASSERT_TRUE(controlstest::PumpUntil([&] {
        hDialog = ::FindWindowW(nullptr, L"Change Language");
        return hDialog != NULL && ::IsWindowVisible(hDialog);
    }, 10000));
    // "Deutsch" sorts first; OK reads the selection mark.
    HWND hList = ::GetDlgItem(hDialog, IDC_LANGUAGE_LIST);
    ::SendMessageW(hList, LVM_SETSELECTIONMARK, 0, 0);
    ::PostMessageW(hDialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    qlmtest::MessageBoxSeen seen;
    HWND hBox = NULL;
    ASSERT_TRUE(controlstest::PumpUntil([&] {
        hBox = qlmtest::FindMessageBox(nullptr, first.pi.dwThreadId);
        return hBox != NULL;
    }, 10000)) << "the program asks before it restarts";
    ASSERT_TRUE(qlmtest::PressMessageBoxButton(hBox, IDYES));

    // At the first sight of the new process the old one has let the file go.
    DWORD dwNew = 0;
    const DWORD dwStart = ::GetTickCount();
    // Polls every 2 ms, much more often than the other waits, because the check after it is about
    // the moment the new process appears. A late look could miss a file that the old process
    // released too late.
    while (dwNew == 0 && ::GetTickCount() - dwStart < 30000) {
        dwNew = OtherProgramProcess(first.pi.dwProcessId);
        if (dwNew == 0)
            ::Sleep(2);
    }
    ASSERT_NE(0u, dwNew) << "the program starts again";
    // A share mode of 0 asks for sole access, so the open fails as long as another handle to the
    // file is open.
    HANDLE hProbe = ::CreateFileW(folder.Settings().c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0,
                                  nullptr);
    EXPECT_NE(INVALID_HANDLE_VALUE, hProbe) << "settings.dat is still open in the old process";
    if (hProbe != INVALID_HANDLE_VALUE)
        ::CloseHandle(hProbe);
    EXPECT_TRUE(first.Ended(20000));
    EXPECT_EQ(0u, first.ExitCode());

    // The open handle keeps the process id from being reused and allows waiting for the end of a
    // process this test didn't start itself.
    HANDLE hNew = ::OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, dwNew);
    HWND hNewWnd = NULL;
    EXPECT_TRUE(controlstest::PumpUntil([&] {
        // The title is the same in both instances. The old process has been waited for above, so
        // the window found here should be the new one's.
        hNewWnd = ::FindWindowW(nullptr, kTitle);
        return hNewWnd != NULL && ::IsWindowVisible(hNewWnd);
    }, kStartTimeout)) << "the new instance is not taken for a second one";
    // 1031 is the ID given in the language file written at the start of the test.
    EXPECT_EQ("[(1031,)]", folder.Query("select aq from e where z = 'Lang'"));
    if (hNewWnd != NULL)
        ::PostMessageW(hNewWnd, WM_COMMAND, MAKEWPARAM(ID_FILE_EXIT, 0), 0);
    if (hNew != NULL) {
        // An instance left running would disturb the tests that follow through the single-instance
        // event, so it is terminated if it doesn't end by itself.
        if (::WaitForSingleObject(hNew, 20000) != WAIT_OBJECT_0)
            ::TerminateProcess(hNew, 9);
        ::CloseHandle(hNew);
    }
}

// The window of a program whose executable lies in the folder, once visible.
HWND VisibleWindowOfProgramIn(const std::wstring& strFolder, DWORD dwTimeout)
{
    // Stays null when the time runs out, which the caller has to check.
    HWND hFound = NULL;
    controlstest::PumpUntil([&] {
        // Each search starts after the window found last, so all top-level windows with this title
        // are looked at, not just the first.
        for (HWND hWnd = ::FindWindowExW(NULL, NULL, NULL, kTitle); hWnd != NULL;
             hWnd = ::FindWindowExW(NULL, hWnd, NULL, kTitle)) {
            DWORD dwProcess = 0;
            ::GetWindowThreadProcessId(hWnd, &dwProcess);
            HANDLE hProcess = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, dwProcess);
            // A process that can't be opened, perhaps because it has just ended, is passed over
            // and the search goes on.
            if (hProcess == NULL)
                continue;
            wchar_t szImage[MAX_PATH] = {};
            DWORD cch = MAX_PATH;
            // The image path is compared with the folder as a prefix and without regard to case,
            // which tells this copy from one started elsewhere.
            const bool bOurs = ::QueryFullProcessImageNameW(hProcess, 0, szImage, &cch) &&
                               _wcsnicmp(szImage, strFolder.c_str(), strFolder.size()) == 0;
            ::CloseHandle(hProcess);
            if (bOurs && ::IsWindowVisible(hWnd)) {
                hFound = hWnd;
                return true;
            }
        }
        return false;
    }, dwTimeout);
    return hFound;
}

// Starts the program through the run script, in a folder chosen by the test, and checks that the
// settings land there and that the script returns 0 once the program is closed.
TEST(AppStart, TheRunScriptStartsTheProgramInAnotherFolderAndEndsWithIt)
{
    const char* pszSource = getenv("QLM_SOURCE_DIR");
    const char* pszBuild = getenv("QLM_BINARY_DIR");
    ASSERT_TRUE(pszSource != nullptr && pszBuild != nullptr);
    settingstest::LinuxFolder folder;
    ASSERT_FALSE(folder.unixPath.empty());
    const std::string strRunDir = folder.unixPath + "/run";
    const std::string strResult = folder.unixPath + "/exit-code";
    // The script installs (nothing left to do), configures, builds (nothing
    // left to do) and starts the program in this test's display and Wine.
    const std::string strScript = "cd " + qlmtest::ShellQuote(pszSource) + " && QLM_BUILD=" +
                                  qlmtest::ShellQuote(pszBuild) + " QLM_RUN_DIR=" + qlmtest::ShellQuote(strRunDir) +
                                  " bash scripts/run.sh > " + qlmtest::ShellQuote(folder.unixPath + "/run.log") +
                                  " 2>&1; echo $? > " + qlmtest::ShellQuote(strResult);
    // Stored as a file, so the command's own quoting needn't be quoted again for another shell.
    ASSERT_TRUE(qlmtest::WriteFileBytes(folder.WindowsPath("start.sh"), strScript + "\n"));
    // The script lasts as long as the program it runs, so it is started without waiting for it,
    // and its exit code comes back through a file.
    ASSERT_TRUE(qlmtest::StartLinuxProgram("/bin/sh " + folder.unixPath + "/start.sh"));

    // Four minutes, because the install, configure and build steps run before the window can
    // appear.
    HWND hWnd = VisibleWindowOfProgramIn(folder.WindowsPath("run"), 240000);
    std::string strLog;
    if (hWnd == NULL)
        qlmtest::RunLinuxShell("tail -n 20 " + qlmtest::ShellQuote(folder.unixPath + "/run.log"), &strLog);
    ASSERT_NE((HWND)NULL, hWnd) << "the script shows the program's window; its output ends:\n" << strLog;
    EXPECT_TRUE(ScreenPicture(hWnd, L"run-sh.png"));
    std::string strStored;
    // The -s test asks for a file that is not empty, so a file merely created doesn't count.
    EXPECT_TRUE(qlmtest::RunLinuxShell("test -s " + qlmtest::ShellQuote(strRunDir + "/settings.dat") + " && echo yes",
                                       &strStored));
    EXPECT_EQ("yes\n", strStored) << "the settings stay in the run folder";

    ::PostMessageW(hWnd, WM_COMMAND, MAKEWPARAM(ID_FILE_EXIT, 0), 0);
    std::string strCode;
    // The shell creates the result file just before echo writes to it, so the wait asks for
    // contents as well as for a successful cat.
    controlstest::PumpUntil([&] {
        return qlmtest::RunLinuxShell("cat " + qlmtest::ShellQuote(strResult) + " 2>/dev/null", &strCode) &&
               !strCode.empty();
    }, 60000);
    EXPECT_EQ("0\n", strCode) << "the script's exit code";
    EXPECT_FALSE(::IsWindow(hWnd));
}

}  // namespace
