// Command profiles: the command table and its icons, filling from menus and
// toolbar resources, basic commands, and the usage statistics stream with
// its trip through the registry.
#include <gtest/gtest.h>

#include "ExtCmdIcon.h"
#include "ExtCmdProfile.h"
#include "ExtRegistry.h"
#include "AfxMemFile.h"
#include "ToolkitTestIds.h"

#include <vector>

namespace {

// Exercises a command profile through its public calls and members: commands are allocated or
// filled from menus and toolbars, then their texts, icons, flags and usage counts are read back.
// MakeIcon supplies one-colour icons and IconColor reads the colour back, so a test can tell whose
// icon a command holds after indices have moved. StreamOf and LoadStream pass usage statistics
// through a memory file as plain DWORDs, which lets tests spell out whole streams, broken ones
// included. The registry test must save before it resets and loads, and it removes its own key at
// the end.
CExtCmdIcon* MakeIcon(COLORREF color)
{
    // The bitmap is made against the screen's DC because one made against a new memory DC would be
    // monochrome.
    HDC hDC = ::GetDC(NULL);
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hDC, 4, 4);
    ::ReleaseDC(NULL, hDC);
    CExtCmdIcon* pIcon = new CExtCmdIcon();
    EXPECT_TRUE(pIcon->AssignFromBitmapHandle(hBitmap, COLORREF(-1), NULL, false));
    pIcon->m_bmpNormal.ConvertTo32Bit();
    // All 16 pixels are written, since a new compatible bitmap has no defined content; alpha 255
    // makes each one opaque.
    for (int y = 0; y < 4; y++)
        for (int x = 0; x < 4; x++)
            pIcon->m_bmpNormal.SetPixelColorAndAlpha(x, y, color, 255);
    // The caller owns the icon: it either deletes it or hands it to a profile by passing true to
    // SetCommandIcon.
    return pIcon;
}

// One pixel speaks for the whole icon only because MakeIcon fills it evenly. The pointer is used
// unchecked, so a missing icon crashes here instead of failing an expectation.
COLORREF IconColor(CExtCmdIcon* pIcon) { return pIcon->m_bmpNormal.GetPixelColor(0, 0); }

TEST(CmdProfileTable, AllocateCountsDownFromFFFE)
{
    CExtCmdProfile profile(L"alloc");
    // An id of 0 asks the profile to pick a free one.
    CExtCmdItem* pFirst = profile.AllocateCommand(0);
    ASSERT_NE(nullptr, pFirst);
    EXPECT_EQ(0xFFFEu, pFirst->m_nCmdID);
    EXPECT_EQ(&profile, pFirst->m_pProfile);
    profile.AllocateCommand(0xFFFD);
    // 0xFFFE and 0xFFFD are both in use by now, the second by explicit request, so the search has
    // to step over it and arrive at 0xFFFC.
    EXPECT_EQ(0xFFFCu, profile.AllocateCommand(0)->m_nCmdID);
    EXPECT_EQ(nullptr, profile.AllocateCommand(0xFFFD)); // taken
    EXPECT_EQ(nullptr, profile.GetCommand(0));
    EXPECT_EQ(nullptr, profile.GetCommand(0x80000000));
    // Starts as true so that the false below can only come from the call. Removing an absent
    // command counts as success with nothing removed, while id 0 is an error.
    bool bRemoved = true;
    EXPECT_TRUE(profile.RemoveCommand(1234, &bRemoved));
    EXPECT_FALSE(bRemoved);
    EXPECT_FALSE(profile.RemoveCommand(0, &bRemoved));
}

TEST(CmdProfileTable, SetCommandWithAndWithoutUpdate)
{
    CExtCmdProfile profile(L"set");
    CExtCmdItem source(7);
    source.m_sMenuText = L"first";
    source.m_sTipTool = L"tip";
    bool bAdded = false;
    EXPECT_TRUE(profile.SetCommand(source, true, &bAdded));
    EXPECT_TRUE(bAdded);
    CExtCmdItem other(7);
    other.m_sMenuText = L"second";
    other.m_sTipStatus = L"prompt";
    // Without update, only fields that are still empty are filled: the menu text "first" stays,
    // and the empty status tip takes "prompt".
    EXPECT_TRUE(profile.SetCommand(other, false, &bAdded));
    EXPECT_FALSE(bAdded);
    EXPECT_STREQ(L"first", profile.GetCommand(7)->m_sMenuText); // never overwritten
    EXPECT_STREQ(L"prompt", profile.GetCommand(7)->m_sTipStatus);
    // Only the toolbar text is set here, so an update that copied every field blindly would wipe
    // the menu text and the tip.
    CExtCmdItem emptier(7);
    emptier.m_sToolbarText = L"bar";
    EXPECT_TRUE(profile.SetCommand(emptier, true));
    EXPECT_STREQ(L"first", profile.GetCommand(7)->m_sMenuText); // empty never clears
    EXPECT_STREQ(L"tip", profile.GetCommand(7)->m_sTipTool);
    EXPECT_STREQ(L"bar", profile.GetCommand(7)->m_sToolbarText);
    EXPECT_FALSE(profile.SetCommand(CExtCmdItem(0)));
}

TEST(CmdProfileIcons, RemovingAnIconRenumbersTheOnesAbove)
{
    CExtCmdProfile profile(L"icons");
    const COLORREF colors[5] = {RGB(1, 0, 0), RGB(2, 0, 0), RGB(3, 0, 0), RGB(4, 0, 0), RGB(5, 0, 0)};
    // Commands 100 to 104 get icon indices 0 to 4, in the order their icons are added.
    for (UINT i = 0; i < 5; i++) {
        profile.AllocateCommand(100 + i);
        ASSERT_TRUE(profile.SetCommandIcon(100 + i, MakeIcon(colors[i]), true));
        EXPECT_EQ((int)i, profile.GetCommand(100 + i)->m_nIconIdx);
    }
    bool bRemoved = false;
    // Command 102 held index 2. Those above it move down by one, 103 from 3 to 2 and 104 from 4 to
    // 3, while 101 keeps 1.
    EXPECT_TRUE(profile.RemoveCommand(102, &bRemoved));
    EXPECT_TRUE(bRemoved);
    ASSERT_EQ(4, profile.m_icons.GetSize());
    EXPECT_EQ(2, profile.GetCommand(103)->m_nIconIdx);
    EXPECT_EQ(3, profile.GetCommand(104)->m_nIconIdx);
    EXPECT_EQ(1, profile.GetCommand(101)->m_nIconIdx);
    // Right indices alone would not show that the icon array was closed up in step, so the colours
    // confirm that each command still reaches its own icon.
    EXPECT_EQ(colors[3], IconColor(profile.GetCommandIcon(103)));
    EXPECT_EQ(colors[4], IconColor(profile.GetCommandIcon(104)));

    // Clearing an icon renumbers the same way; a copy is kept without ownership.
    EXPECT_TRUE(profile.SetCommandIcon(100, NULL, false));
    // Command 100 held index 0, so clearing it gives -1 and moves 101 from 1 to 0.
    EXPECT_EQ(-1, profile.GetCommand(100)->m_nIconIdx);
    EXPECT_EQ(0, profile.GetCommand(101)->m_nIconIdx);
    // The local icon is deleted before the colour is read, which proves that the profile holds its
    // own copy.
    CExtCmdIcon* pLocal = MakeIcon(RGB(9, 9, 9));
    EXPECT_TRUE(profile.AssignCommandIcon(100, *pLocal));
    delete pLocal;
    EXPECT_EQ(RGB(9, 9, 9), IconColor(profile.GetCommandIcon(100)));
    EXPECT_FALSE(profile.SetCommandIcon(555, MakeIcon(0), true)); // unknown: deleted, false
    EXPECT_TRUE(profile.GetCommandIconOrEmpty(555).IsEmpty());

    CExtCmdProfile copy(L"copy");
    // The assignment replaces the name "copy" as well, and the copied commands must point to their
    // new profile, not to the source.
    copy.AssignFrom(profile);
    EXPECT_STREQ(L"icons", copy.m_sName);
    EXPECT_EQ(&copy, copy.GetCommand(104)->m_pProfile);
    EXPECT_EQ(colors[4], IconColor(copy.GetCommandIcon(104)));
    // Different pointers with equal colours show a deep copy, so neither profile depends on the
    // other's icons.
    EXPECT_NE(profile.GetCommandIcon(104), copy.GetCommandIcon(104));
}

TEST(CmdProfileFill, MenuTextsAcceleratorsAndSubMenus)
{
    CExtCmdProfile profile(L"menu");
    ASSERT_TRUE(profile.UpdateFromMenuResource(IDR_TEST_CMD_MENU, false, true));
    CExtCmdItem* pOpen = profile.GetCommand(ID_TEST_OPEN);
    ASSERT_NE(nullptr, pOpen);
    EXPECT_STREQ(L"&Open", pOpen->m_sMenuText);
    EXPECT_STREQ(L"Ctrl+O", pOpen->m_sAccelText);
    // The tip has no ampersand, whereas the menu text keeps its mnemonic mark.
    EXPECT_STREQ(L"Open", pOpen->m_sTipTool);
    ASSERT_NE(nullptr, profile.GetCommand(ID_TEST_NESTED));
    EXPECT_STREQ(L"Nes&ted", profile.GetCommand(ID_TEST_NESTED)->m_sMenuText);
    EXPECT_STREQ(L"Tip", profile.GetCommand(ID_TEST_TWO_LINES)->m_sTipTool);
    // The count is exact, so anything registered besides the three ids checked above would fail
    // here.
    EXPECT_EQ(3, profile.m_cmds.GetCount());
    EXPECT_FALSE(profile.UpdateFromMenuResource(39998));
    EXPECT_FALSE(profile.UpdateFromMenuHandle(NULL));
}

TEST(CmdProfileFill, ToolBarResourceCutsTilesAndReportsIds)
{
    CExtCmdProfile profile(L"toolbar");
    // The call allocates the id array and the caller releases it with delete[].
    UINT* pIds = NULL;
    INT nCount = 0;
    ASSERT_TRUE(profile.UpdateFromToolBarResource(IDR_TEST_TOOLBAR, &pIds, &nCount, true, false));
    ASSERT_EQ(3, nCount);
    EXPECT_EQ(100u, pIds[0]);
    EXPECT_EQ(0u, pIds[1]);
    EXPECT_EQ(101u, pIds[2]);
    delete[] pIds;
    CExtCmdIcon* p100 = profile.GetCommandIcon(100);
    CExtCmdIcon* p101 = profile.GetCommandIcon(101);
    ASSERT_NE(nullptr, p100);
    ASSERT_NE(nullptr, p101);
    EXPECT_EQ(16, p100->GetSize().cx);
    EXPECT_EQ(15, p100->GetSize().cy);
    // The fixture's pixel (x, 0) has blue 37x, green 13x and red 5x + 90.
    EXPECT_EQ(RGB(90, 0, 0), IconColor(p100));
    // Id 101 is third in the list but has the second tile, starting at x = 16, because the 0 entry
    // uses up no tile. Its first pixel is red 16*5+90 = 170, green 208 and blue 592 & 0xFF = 80.
    EXPECT_EQ(RGB((16 * 5 + 90) & 0xFF, (16 * 13) & 0xFF, (16 * 37) & 0xFF), IconColor(p101));

    // A transparent colour clears exactly that colour's alpha.
    CExtCmdProfile keyed(L"keyed");
    // RGB(90, 0, 0) is the colour of pixel (0, 0) alone in that row's start; pixel (1, 0) is
    // RGB(95, 13, 37) and must stay opaque.
    ASSERT_TRUE(keyed.UpdateFromToolBarResource(IDR_TEST_TOOLBAR, NULL, NULL, true, false, RGB(90, 0, 0)));
    BYTE nAlpha = 255;
    keyed.GetCommandIcon(100)->m_bmpNormal.GetPixelColor(0, 0, &nAlpha);
    EXPECT_EQ(0, nAlpha);
    keyed.GetCommandIcon(100)->m_bmpNormal.GetPixelColor(1, 0, &nAlpha);
    EXPECT_EQ(255, nAlpha);

    EXPECT_FALSE(profile.UpdateFromToolBarResource(IDR_TEST_TOOLBAR_BAD_COUNT, &pIds, &nCount));
    EXPECT_FALSE(profile.UpdateFromToolBarResource(0));
    EXPECT_FALSE(profile.UpdateFromToolBarResource(39997));
}

TEST(CmdProfileBasic, SystemCommandInTheListFailsButOthersAreMarked)
{
    CExtCmdProfile profile(L"basic");
    profile.AllocateCommand(1);
    profile.AllocateCommand(2);
    profile.AllocateCommand(SC_CLOSE);
    // The list ends at 0. SC_CLOSE stands between the two ordinary ids so that the mark on 2
    // proves the walk goes on after the refusal.
    const UINT list[] = {1, SC_CLOSE, 2, 0};
    EXPECT_FALSE(profile.SetBasicCommands(list));
    EXPECT_TRUE(profile.GetCommand(1)->IsStateBit(CExtCmdItem::STATE_BASICCMDPROP));
    EXPECT_TRUE(profile.GetCommand(2)->IsStateBit(CExtCmdItem::STATE_BASICCMDPROP));
    EXPECT_FALSE(profile.GetCommand(SC_CLOSE)->IsStateBit(CExtCmdItem::STATE_BASICCMDPROP));
    const UINT good[] = {1, 2, 0};
    EXPECT_TRUE(profile.SetBasicCommands(good, false));
    EXPECT_FALSE(profile.GetCommand(1)->IsAlwaysBasic());
    EXPECT_FALSE(profile.SetBasicCommands(NULL));
}

TEST(CmdProfileBasic, RemoveByFlags)
{
    CExtCmdProfile profile(L"flags");
    for (UINT i = 1; i <= 4; i++)
        profile.AllocateCommand(i);
    profile.GetCommand(1)->m_dwStateFlags = 0x3;
    profile.GetCommand(2)->m_dwStateFlags = 0x1;
    profile.GetCommand(3)->m_dwStyleFlags = 0x1;
    // Every bit of the mask has to be set: command 1 with 0x3 goes, command 2 with only 0x1 stays.
    profile.RemoveCommandsByFlags(0x3, 0, true, false);
    EXPECT_EQ(nullptr, profile.GetCommand(1));
    EXPECT_NE(nullptr, profile.GetCommand(2));
    // With the default arguments a match in either set of flags is enough: command 2 goes by its
    // state, command 3 by its style, and only 4 is left.
    profile.RemoveCommandsByFlags(0x1, 0x1);
    EXPECT_EQ(1, profile.m_cmds.GetCount());
    EXPECT_NE(nullptr, profile.GetCommand(4));
}

std::vector<DWORD> StreamOf(CExtCmdProfile& profile)
{
    CMemFile file;
    {
        // The archive buffers its output, so it is closed, and its scope ended, before the file's
        // length and content are read.
        CArchive ar(&file, CArchive::store);
        EXPECT_TRUE(profile.SerializeUsage(ar));
        ar.Close();
    }
    std::vector<DWORD> values((size_t)file.GetLength() / 4);
    // Writing left the file position at the end; without the rewind the read would return nothing.
    file.SeekToBegin();
    file.Read(values.data(), (UINT)values.size() * 4);
    return values;
}

bool LoadStream(CExtCmdProfile& profile, const std::vector<DWORD>& values)
{
    CMemFile file;
    file.Write(values.data(), (UINT)values.size() * 4);
    file.SeekToBegin();
    // Declared after the file, the archive is destroyed first, while the file it refers to still
    // exists.
    CArchive ar(&file, CArchive::load);
    return profile.SerializeUsage(ar);
}

TEST(CmdProfileUsage, StreamShapeAndGuardedLoad)
{
    CExtCmdProfile profile(L"stream");
    profile.AllocateCommand(10);
    profile.AllocateCommand(SC_CLOSE);
    // With no usage the stream is five zeros, the total and the closing 0; unused commands get no
    // record.
    EXPECT_EQ(std::vector<DWORD>({0, 0, 0, 0, 0, 0, 0}), StreamOf(profile));

    profile.GetCommand(10)->CountUsage();
    profile.GetCommand(10)->CountUsage();
    // The total 2 is followed by one record, id 10 with count 2, then the closing 0.
    EXPECT_EQ(std::vector<DWORD>({0, 0, 0, 0, 0, 2, 10, 2, 0}), StreamOf(profile));

    struct Case {
        std::vector<DWORD> values;
        bool bResult;
        UINT nTotalAfter, nCountAfter;
    };
    // In the first case the total 9 comes from the header and is not summed from the records. The
    // SC_CLOSE record leaves that command at 0, and the unknown id 999 does not fail the load.
    const Case cases[] = {
        {{0, 0, 0, 0, 0, 9, 10, 7, SC_CLOSE, 5, 999, 3, 0}, true, 9, 7},
        {{0, 0, 0, 0, 0, 9, 10, 7}, false, 2, 2},     // unterminated
        {{0, 0, 0, 0, 0, 9, 10}, false, 2, 2},        // cut inside a record
        {{0, 0, 0}, false, 2, 2},                     // short header
        {{}, false, 2, 2},                            // nothing
    };
    // Each target starts with total 2 and count 2, so a failed load must leave exactly these, even
    // where a complete record (10, 7) came before the cut. The stream sizes 13, 8, 7, 3 and 0 all
    // differ and so name the failing case.
    for (const Case& c : cases) {
        CExtCmdProfile target(L"target");
        target.AllocateCommand(10);
        target.AllocateCommand(SC_CLOSE);
        target.GetCommand(10)->CountUsage();
        target.GetCommand(10)->CountUsage();
        EXPECT_EQ(c.bResult, LoadStream(target, c.values)) << c.values.size();
        EXPECT_EQ(c.nTotalAfter, target.m_nTotalTickCount) << c.values.size();
        EXPECT_EQ(c.nCountAfter, target.GetCommand(10)->GetUsageCount()) << c.values.size();
        EXPECT_EQ(0u, target.GetCommand(SC_CLOSE)->GetUsageCount());
    }
}

TEST(CmdProfileUsage, RegistryRoundTripAndTamperedChunk)
{
    CString strCompany;
    // The process id keeps test processes running at the same time out of each other's keys.
    strCompany.Format(L"QlmTestCompany%lu", ::GetCurrentProcessId());
    const CString strProduct = L"CmdProfileUsage";
    CExtCmdProfile profile(L"usage?profile");
    profile.AllocateCommand(20);
    profile.AllocateCommand(21);
    for (int i = 0; i < 5; i++)
        profile.GetCommand(20)->CountUsage();
    profile.GetCommand(21)->CountUsage();
    ASSERT_TRUE(profile.SaveLoadUsage(strCompany, strProduct, true));

    // Zeroing first means that the 5, 1 and total 6 checked after the load can only come from the
    // registry.
    profile.ResetUsageStatistics();
    EXPECT_EQ(0u, profile.m_nTotalTickCount);
    EXPECT_EQ(0u, profile.GetCommand(20)->GetUsageCount());
    ASSERT_TRUE(profile.SaveLoadUsage(strCompany, strProduct, false));
    EXPECT_EQ(6u, profile.m_nTotalTickCount);
    EXPECT_EQ(5u, profile.GetCommand(20)->GetUsageCount());
    EXPECT_EQ(1u, profile.GetCommand(21)->GetUsageCount());

    // Change one stored byte: the load fails and the statistics stay.
    const CString strBlock =
        CExtRegistry::BuildArchiveKeyPath(L"CommandManager", L"usage?profile", strCompany, strProduct)
        + L"\\block_0x00000000";
    HKEY hKey = NULL;
    ASSERT_EQ(ERROR_SUCCESS, ::RegOpenKeyExW(HKEY_CURRENT_USER, strBlock, 0, KEY_ALL_ACCESS, &hKey));
    BYTE line[16];
    // Goes in as the buffer's size and comes back as the stored length, which the write below
    // reuses so that the value keeps its size.
    DWORD cb = sizeof(line);
    ASSERT_EQ(ERROR_SUCCESS, ::RegQueryValueExW(hKey, L"data_0x00000001", NULL, NULL, line, &cb));
    // XOR with a nonzero mask is certain to change the byte, whatever it held.
    line[0] ^= 0x04;
    ::RegSetValueExW(hKey, L"data_0x00000001", 0, REG_BINARY, line, cb);
    ::RegCloseKey(hKey);
    // One more use makes the live numbers 6 and 7 differ from the stored 5 and 6, so a load that
    // went through would show.
    profile.GetCommand(20)->CountUsage();
    EXPECT_FALSE(profile.SaveLoadUsage(strCompany, strProduct, false, HKEY_CURRENT_USER, true));
    EXPECT_EQ(7u, profile.m_nTotalTickCount);
    EXPECT_EQ(6u, profile.GetCommand(20)->GetUsageCount());
    ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\" + strCompany);
}

} // namespace

#include <afxext.h>

namespace {

TEST(CmdProfileFill, LiveToolBarRegistersItsButtonsWithTextsAndIcons)
{
    // The frame is never deleted here: CFrameWnd deletes itself once its window is destroyed,
    // which DestroyWindow does at the end.
    CFrameWnd* pFrame = new CFrameWnd;
    ASSERT_TRUE(pFrame->Create(NULL, L"Bars", WS_POPUP, CRect(0, 0, 300, 200)));
    CToolBar bar;
    ASSERT_TRUE(bar.Create(pFrame));
    const UINT ids[] = {ID_TEST_OPEN, ID_SEPARATOR, 42000};
    ASSERT_TRUE(bar.SetButtons(ids, 3));
    HIMAGELIST hImages = ::ImageList_Create(16, 15, ILC_COLOR32, 2, 0);
    for (COLORREF color : {RGB(200, 10, 10), RGB(10, 200, 10)}) {
        CExtCmdIcon* pIcon = MakeIcon(color);
        HICON hIcon = pIcon->CreateIconHandle();
        ::ImageList_AddIcon(hImages, hIcon);
        ::DestroyIcon(hIcon);
        // The image list keeps its own copy of the picture, so both the icon handle and the icon
        // object can go.
        delete pIcon;
    }
    ::SendMessageW(bar.GetSafeHwnd(), TB_SETIMAGELIST, 0, (LPARAM)hImages);
    TBBUTTONINFOW tbbi = {};
    tbbi.cbSize = sizeof(tbbi);
    tbbi.dwMask = TBIF_TEXT;
    tbbi.pszText = const_cast<LPWSTR>(L"Bar open");
    ::SendMessageW(bar.GetSafeHwnd(), TB_SETBUTTONINFOW, ID_TEST_OPEN, (LPARAM)&tbbi);

    CExtCmdProfile profile(L"live");
    profile.AllocateCommand(42000);
    ASSERT_TRUE(profile.SetCommandIcon(42000, MakeIcon(RGB(1, 2, 3)), true)); // kept: it has one
    ASSERT_TRUE(profile.UpdateFromToolBarWindow(&bar, true, true));
    CExtCmdItem* pOpen = profile.GetCommand(ID_TEST_OPEN);
    ASSERT_NE(nullptr, pOpen);
    EXPECT_STREQ(L"Bar open", pOpen->m_sToolbarText);
    EXPECT_STREQ(L"Open", pOpen->m_sTipTool);
    ASSERT_NE(nullptr, profile.GetCommandIcon(ID_TEST_OPEN));
    EXPECT_EQ(16, profile.GetCommandIcon(ID_TEST_OPEN)->GetSize().cx);
    EXPECT_EQ(RGB(1, 2, 3), IconColor(profile.GetCommandIcon(42000)));
    // One icon was taken from the toolbar and one was kept from before; a replaced or doubled icon
    // for 42000 would show here or in the colour above.
    EXPECT_EQ(2, profile.m_icons.GetSize());
    EXPECT_EQ(2, profile.m_cmds.GetCount()); // the separator is no command

    CToolBar unmade;
    EXPECT_FALSE(profile.UpdateFromToolBarWindow(&unmade));
    EXPECT_FALSE(profile.UpdateFromToolBarWindow(NULL));
    ::SendMessageW(bar.GetSafeHwnd(), TB_SETIMAGELIST, 0, 0);
    // The same toolbar, accepted before, is refused once its image list is detached.
    EXPECT_FALSE(profile.UpdateFromToolBarWindow(&bar));
    ::ImageList_Destroy(hImages);
    pFrame->DestroyWindow();
}

} // namespace
