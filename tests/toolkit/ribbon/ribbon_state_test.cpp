// The ribbon bar's stored state: three built-in quick access buttons (the
// second hidden) and a user-added one after them, the toolbar below and the
// ribbon minimized come back the same in a fresh harness; a changed
// built-in tree keeps its own defaults; and tampered states (cut at every
// length, an odd pair list, huge counts, a foreign class, a structural node,
// more user entries than nodes) are refused without changing anything or
// allocating much.
#include <gtest/gtest.h>

#include "ExtRibbonButton.h"
#include "ExtRibbonNodes.h"
#include "RibbonQatbTestFrame.h"
#include "RibbonTestPaintManager.h"
#include "PointerPosition.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

using namespace ribbonharness;

namespace {

enum : UINT { cmdQatbAdd = 30511, cmdQatbRemove = 30512 };

// Bytes of a state written field by field after a real state's page part.
class StateWriter {
public:
    explicit StateWriter(const std::vector<BYTE>& prefix) : m_ar(&m_file, CArchive::store)
    {
        if (!prefix.empty())
            m_ar.Write(prefix.data(), (UINT)prefix.size());
    }
    CArchive& Archive() { return m_ar; }
    std::vector<BYTE> Bytes()
    {
        m_ar.Close();
        std::vector<BYTE> bytes((size_t)m_file.GetLength());
        m_file.SeekToBegin();
        m_file.Read(bytes.data(), (UINT)bytes.size());
        return bytes;
    }

private:
    CMemFile m_file;
    CArchive m_ar;
};

class RibbonState : public testing::Test {
protected:
    void SetUp() override { m_pFrame = NewFrame(); }
    void TearDown() override
    {
        for (CQatbTestFrame* pFrame : m_frames) {
            if (::IsWindow(pFrame->GetSafeHwnd()))
                pFrame->DestroyWindow();
        }
        controlstest::PumpPending();
    }
    CQatbTestFrame* NewFrame()
    {
        CQatbTestFrame* pFrame = new CQatbTestFrame;
        if (!pFrame->CreateHost())
            return NULL;
        m_frames.push_back(pFrame);
        return pFrame;
    }
    static CExtBarButton* Find(CQatbTestBar& bar, UINT nCmdID, bool bInQatb)
    {
        for (int i = 0; i < bar.GetButtonsCount(); i++) {
            CExtBarButton* pButton = bar.GetButton(i);
            if (pButton->GetCmdID(false) == nCmdID && (bar.FindQatbButton(pButton) >= 0) == bInQatb &&
                pButton != bar.m_pQatbExpandButton)
                return pButton;
        }
        return NULL;
    }
    // Undo hidden, Paste added, the toolbar below, the ribbon minimized.
    static void Customize(CQatbTestBar& bar)
    {
        bar.m_nContextButtonIndex = bar.GetButtonIndex(Find(bar, idQuickUndo, true));
        bar.SendMessage(WM_COMMAND, cmdQatbRemove);
        bar.m_nContextButtonIndex = bar.GetButtonIndex(Find(bar, idPaste, false));
        bar.SendMessage(WM_COMMAND, cmdQatbAdd);
        bar.SetQatbAboveRibbon(false, true);
        bar.SetRibbonExpanded(false, true);
    }
    // The state's bytes up to the quick access section: the page's part.
    std::vector<BYTE> PagePart(CQatbTestBar& bar)
    {
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            EXPECT_TRUE(bar.CExtRibbonPage::ArchiveState(ar));
            ar.Close();
        }
        std::vector<BYTE> bytes((size_t)file.GetLength());
        file.SeekToBegin();
        file.Read(bytes.data(), (UINT)bytes.size());
        return bytes;
    }

    RibbonTestPaintManagerScope m_pm;
    std::vector<CQatbTestFrame*> m_frames;
    CQatbTestFrame* m_pFrame = NULL;
};

TEST_F(RibbonState, TheQuickAccessToolbarItsPlaceAndTheMinimizedStateComeBackInAFreshRibbon)
{
    ASSERT_NE(nullptr, m_pFrame);
    Customize(m_pFrame->m_wndRibbon);
    const QatbSnapshot stored = SnapshotOf(m_pFrame->m_wndRibbon);
    const std::vector<QatbEntry> expected = {
        {idQuickSave, false, false}, {idQuickUndo, true, false}, {idQuickRedo, false, false}, {idPaste, false, true}};
    ASSERT_EQ(expected, stored.entries);
    EXPECT_FALSE(stored.bAbove);
    EXPECT_FALSE(stored.bExpanded);
    const std::vector<BYTE> bytes = StoreBarState(m_pFrame->m_wndRibbon);
    ASSERT_FALSE(bytes.empty());

    CQatbTestFrame* pFresh = NewFrame();
    ASSERT_NE(nullptr, pFresh);
    // A user-added button the fresh ribbon had goes.
    pFresh->m_wndRibbon.m_nContextButtonIndex = pFresh->m_wndRibbon.GetButtonIndex(Find(pFresh->m_wndRibbon, idCut, false));
    pFresh->m_wndRibbon.SendMessage(WM_COMMAND, cmdQatbAdd);
    ASSERT_TRUE(LoadBarState(pFresh->m_wndRibbon, bytes));
    EXPECT_EQ(stored, SnapshotOf(pFresh->m_wndRibbon));
    EXPECT_EQ(4, pFresh->m_tree.pQuickAccess->GetNodeCount());
    // The loaded node is the ribbon's own user-added copy.
    CExtBarButton* pPaste = Find(pFresh->m_wndRibbon, idPaste, true);
    ASSERT_NE(nullptr, pPaste);
    EXPECT_EQ(pFresh->m_tree.pQuickAccess->ElementAt(3), pPaste->GetCmdNode(false));
    // And it stores the same bytes again.
    EXPECT_EQ(bytes, StoreBarState(pFresh->m_wndRibbon));
}

TEST_F(RibbonState, QuickAccessButtonsWithoutARibbonNodeAreNotStored)
{
    ASSERT_NE(nullptr, m_pFrame);
    CQatbTestBar& bar = m_pFrame->m_wndRibbon;
    const std::vector<BYTE> plain = StoreBarState(bar);
    // A quick access button of a plain command node.
    CExtCustomizeCmdTreeNode* pPlain = new CExtCustomizeCmdTreeNode(41399, 41399);
    m_pFrame->m_tree.pQuickAccess->InsertNode(NULL, pPlain);
    CExtRibbonButton* pButton = new CExtRibbonButton(&bar, 41399);
    pButton->SetCmdNodeInitial(pPlain);
    pButton->SetCmdNodeActive(pPlain);
    ASSERT_TRUE(bar.InsertButtonObject(bar.GetButtonsCount(), pButton, false));
    ASSERT_GE(bar.FindQatbButton(pButton), 0);
    EXPECT_EQ(plain, StoreBarState(bar));
}

TEST_F(RibbonState, ThePagesOwnStateLoadKeepsItsButtons)
{
    ASSERT_NE(nullptr, m_pFrame);
    CQatbTestBar& bar = m_pFrame->m_wndRibbon;
    const std::vector<BYTE> page = PagePart(bar);
    const int nButtons = bar.GetButtonsCount();
    const int nGroups = bar.GetGroupButtonCount();
    CMemFile file(const_cast<BYTE*>(page.data()), (UINT)page.size());
    CArchive ar(&file, CArchive::load);
    ASSERT_TRUE(bar.CExtRibbonPage::ArchiveState(ar));
    EXPECT_EQ(nButtons, bar.GetButtonsCount());
    EXPECT_EQ(nGroups, bar.GetGroupButtonCount());
    EXPECT_NE(nullptr, bar.GetFileButton());
}

TEST_F(RibbonState, AChangedBuiltInTreeKeepsItsOwnDefaults)
{
    ASSERT_NE(nullptr, m_pFrame);
    Customize(m_pFrame->m_wndRibbon);
    const std::vector<BYTE> bytes = StoreBarState(m_pFrame->m_wndRibbon);

    // A ribbon whose toolbar starts with Redo: the stored "Undo hidden" at
    // position 1 names another command there and changes nothing.
    CQatbTestFrame* pOther = new CQatbTestFrame;
    m_frames.push_back(pOther);
    pOther->m_tree.pQuickAccess->SwapNodes(0, 2);
    ASSERT_TRUE(pOther->CreateHost());
    ASSERT_TRUE(LoadBarState(pOther->m_wndRibbon, bytes));
    const std::vector<QatbEntry> expected = {
        {idQuickRedo, false, false}, {idQuickUndo, true, false}, {idQuickSave, false, false}, {idPaste, false, true}};
    EXPECT_EQ(expected, SnapshotOf(pOther->m_wndRibbon).entries);
}

struct TamperCase {
    std::string strName;
    std::vector<BYTE> bytes;
};

TEST_F(RibbonState, ATamperedStateIsRefusedAndChangesNothing)
{
    ASSERT_NE(nullptr, m_pFrame);
    CQatbTestBar& source = m_pFrame->m_wndRibbon;
    Customize(source);
    const std::vector<BYTE> real = StoreBarState(source);
    const std::vector<BYTE> prefix = PagePart(source);
    ASSERT_LT(prefix.size(), real.size());

    std::vector<TamperCase> cases;
    // Cut at every length inside the ribbon's own part (a cut inside the
    // site's part is the site's to refuse).
    for (size_t n = prefix.size() - 4; n < real.size(); n++)
        cases.push_back({"cut at " + std::to_string(n), std::vector<BYTE>(real.begin(), real.begin() + n)});
    const auto written = [&prefix](const std::function<void(CArchive&)>& write) {
        StateWriter writer(std::vector<BYTE>(prefix.begin(), prefix.end()));
        write(writer.Archive());
        return writer.Bytes();
    };
    cases.push_back({"odd pair list", written([](CArchive& ar) {
                         ar << DWORD(3);
                         ar.WriteCount(3);
                         ar << DWORD(idQuickSave) << DWORD(1) << DWORD(idQuickUndo);
                         ar << DWORD(0);
                     })});
    cases.push_back({"huge pair count", written([](CArchive& ar) {
                         ar << DWORD(0);
                         ar.WriteCount(0x7FFFFFFE);
                         ar << DWORD(idQuickSave) << DWORD(1);
                         ar << DWORD(0);
                     })});
    cases.push_back({"huge node count", written([](CArchive& ar) {
                         ar << DWORD(0);
                         ar.WriteCount(2);
                         ar << DWORD(idPaste) << DWORD(0);
                         ar << DWORD(0xFFFFFFFF);
                     })});
    cases.push_back({"a command node that is no ribbon node", written([](CArchive& ar) {
                         ar << DWORD(0);
                         ar.WriteCount(2);
                         ar << DWORD(idPaste) << DWORD(0);
                         ar << DWORD(1);
                         CExtCustomizeCmdTreeNode node(idPaste, idPaste);
                         ar.WriteObject(&node);
                     })});
    cases.push_back({"an unknown class", written([](CArchive& ar) {
                         ar << DWORD(0);
                         ar.WriteCount(2);
                         ar << DWORD(idPaste) << DWORD(0);
                         ar << DWORD(1);
                         const char strName[] = "CNoSuchRibbonNode";
                         ar << WORD(0xFFFF) << WORD(1) << WORD(sizeof(strName) - 1);
                         ar.Write(strName, sizeof(strName) - 1);
                         for (int i = 0; i < 64; i++)
                             ar << DWORD(0);
                     })});
    cases.push_back({"a tab page as a user-added button", written([](CArchive& ar) {
                         ar << DWORD(0);
                         ar.WriteCount(2);
                         ar << DWORD(idTabView) << DWORD(0);
                         ar << DWORD(1);
                         CExtRibbonNodeTabPage node(idTabView, NULL, L"View");
                         ar.WriteObject(&node);
                     })});
    cases.push_back({"more user entries than nodes", written([](CArchive& ar) {
                         ar << DWORD(0);
                         ar.WriteCount(4);
                         ar << DWORD(idPaste) << DWORD(0) << DWORD(idCut) << DWORD(0);
                         ar << DWORD(1);
                         CExtRibbonNode node(idPaste, idPaste, NULL, 0, L"Paste");
                         ar.WriteObject(&node);
                     })});

    CQatbTestBar& target = NewFrame()->m_wndRibbon;
    // The target has a state of its own that a refused load must keep.
    target.m_nContextButtonIndex = target.GetButtonIndex(Find(target, idCut, false));
    target.SendMessage(WM_COMMAND, cmdQatbAdd);
    target.m_nContextButtonIndex = target.GetButtonIndex(Find(target, idQuickRedo, true));
    target.SendMessage(WM_COMMAND, cmdQatbRemove);
    const QatbSnapshot before = SnapshotOf(target);
    const int nNodesBefore = (int)m_frames.back()->m_tree.pQuickAccess->GetNodeCount();
    for (const TamperCase& c : cases) {
        SCOPED_TRACE(c.strName);
        bool bLoaded = true;
        EXPECT_NO_THROW(bLoaded = LoadBarState(target, c.bytes));
        EXPECT_FALSE(bLoaded);
        EXPECT_EQ(before, SnapshotOf(target));
        EXPECT_EQ(nNodesBefore, m_frames.back()->m_tree.pQuickAccess->GetNodeCount());
    }
    // With exceptions asked for, the archive's exception reaches the caller.
    std::vector<BYTE> cut(real.begin(), real.end() - 1);
    CMemFile file(cut.data(), (UINT)cut.size());
    CArchive ar(&file, CArchive::load);
    bool bThrown = false;
    try {
        target.ArchiveState(ar, true);
    } catch (CException* pException) {
        bThrown = true;
        pException->Delete();
    }
    EXPECT_TRUE(bThrown);
    EXPECT_EQ(before, SnapshotOf(target));
}

TEST_F(RibbonState, StoreAndLoadRoundsLeaveNoHandlesBehind)
{
    ASSERT_NE(nullptr, m_pFrame);
    CQatbTestBar& bar = m_pFrame->m_wndRibbon;
    Customize(bar);
    // The pointer off the frame: a button under it would show its hover tip
    // (a window of its own) in the middle of the count.
    CRect rcFrame;
    m_pFrame->GetWindowRect(&rcFrame);
    ASSERT_TRUE(qlmtest::MovePointerTo(rcFrame.right + 20, rcFrame.bottom + 20));
    controlstest::PumpPending();
    controlstest::ExpectRoundsLeaveNothingBehind(
        [&bar] {
            const std::vector<BYTE> bytes = StoreBarState(bar);
            EXPECT_TRUE(LoadBarState(bar, bytes));
            controlstest::PumpPending();
        },
        2, 100);
}

} // namespace
