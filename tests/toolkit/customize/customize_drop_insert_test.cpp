// What the customize site does with commands without the mouse: a dropped
// node goes into the bar's active tree and buttons (group starts move with
// a separator, never at the start), buttons are made by the command's
// field kind and the node's flags, drags are refused without the commands
// option or for commands that are not customizable, every registered bar
// has one drop target until the frame ends, and button refreshes count.
#include <gtest/gtest.h>

#include "CustomizeSiteTestFrame.h"
#include "ExtBarCheckBoxButton.h"
#include "ExtBarColorButton.h"
#include "ExtBarDateFieldButton.h"
#include "ExtBarRadioBoxButton.h"
#include "ExtBarTextFieldButton.h"

#include <memory>

using namespace customizeframetest;

namespace {

// Offsets count from kFrameCmdFirst, and 99 stands for a separator, which reads as ID 0. So {3,
// 99, 4} becomes kFrameCmdFirst + 3, 0, kFrameCmdFirst + 4.
std::vector<UINT> IdList(std::initializer_list<UINT> offsets)
{
    std::vector<UINT> ids;
    for (UINT n : offsets)
        ids.push_back(n == 99 ? 0 : kFrameCmdFirst + n);
    return ids;
}

// A drag source that records how drags end.
class CNullSource : public CExtCustomizeSite::ICustomizeDropSource {
public:
    int nCompletions = 0;
    void OnCustomizeSourceDragComplete(int, bool, bool*) override { nCompletions++; }
};

// Holds one frame and one site per test. The site is made with the fixture and not by SetUp, so a
// test that starts over in its body has to call TearDown, put a new site in m_pSite and then call
// SetUp, in that order.
class DropInsert : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The bars' drop targets are registered with OLE, which has to be initialized on this
        // thread first.
        ASSERT_TRUE(AfxOleInit());
        m_pFrame = new CModeSiteFrame;
        ASSERT_TRUE(m_pFrame->CreateHost(CRect(40, 60, 760, 360)));
    }
    void TearDown() override
    {
        // The pointer is null when SetUp stopped early or when a test has already ended the frame
        // itself. The frame is ended before the site is deleted, because its end still takes the
        // bars' drop targets off the site.
        if (m_pFrame != NULL)
            m_pFrame->TearDownHost();
        m_pFrame = NULL;
        m_pSite.reset();
    }
    // Needs the frame from SetUp. An ASSERT in here only leaves this helper, so callers wrap the
    // call in ASSERT_NO_FATAL_FAILURE to stop the test as well.
    void Enable(DWORD dwOptions = kFrameOptions)
    {
        ASSERT_TRUE(m_pSite->EnableCustomization(m_pFrame, dwOptions));
        m_pSite->SetModeForTest(true);
        m_pFrame->Relayout();
    }
    CExtToolControlBar& BarB() { return m_pFrame->m_wndBarB; }
    // The false asks for the active tree, the one a drop changes, and not for the initial one.
    CExtCustomizeCmdTreeNode* TreeB() { return m_pSite->GetBarTrees(&BarB(), false); }

    std::unique_ptr<CModeSite> m_pSite{new CModeSite};
    CModeSiteFrame* m_pFrame = NULL;
};

} // namespace

// Bar B starts as 3, separator, 4, 5. A group start dropped at index 3 brings its own separator
// and gives 3, separator, 4, separator, 6, 5. At index 2 a separator already stands before it, and
// at index 0 nothing does, so neither of those drops adds one.
TEST_F(DropInsert, DroppedNodesJoinTheTreeAndTheButtonsWithTheirGroups)
{
    struct Case {
        const char* pszName;
        // The index counts separators too: 0 is before command 3, 1 before the separator, 2 before
        // command 4, 3 before command 5, and 4 is past the last button.
        int nButtonIndex;
        DWORD dwDraggedFlags;
        std::vector<UINT> ids; // buttons and tree read alike
    } cases[] = {
        {"at the end", 4, 0, IdList({3, 99, 4, 5, 6})},
        {"before the last", 3, 0, IdList({3, 99, 4, 6, 5})},
        {"right after the separator", 2, 0, IdList({3, 99, 6, 4, 5})},
        {"a group start right after the separator", 2, kGroup, IdList({3, 99, 6, 4, 5})},
        {"at the start", 0, 0, IdList({6, 3, 99, 4, 5})},
        {"a group start at the start", 0, kGroup, IdList({6, 3, 99, 4, 5})},
        {"a group start before the last", 3, kGroup, IdList({3, 99, 4, 99, 6, 5})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        // Each drop changes the bar, so every case gets a fresh frame and site. The framework's
        // own TearDown after the test ends the last pair.
        TearDown();
        m_pSite.reset(new CModeSite);
        ASSERT_NO_FATAL_FAILURE(SetUp());
        ASSERT_NO_FATAL_FAILURE(Enable());
        // Command 6 is not on bar B beforehand, so finding it later proves the insert. This node
        // dies at the end of the pass while the frame and site live on until the next TearDown, so
        // the tree may not keep a pointer to it.
        CExtCustomizeCmdTreeNode dragged(kFrameCmdFirst + 6, kFrameCmdFirst + 6, NULL, c.dwDraggedFlags);
        CExtCustomizeSite::DragData_t dragData;
        dragData.m_pNodeDragged = &dragged;
        m_pSite->InsertDroppedNode(dragData, &BarB(), c.nButtonIndex, true);
        EXPECT_EQ(c.ids, ButtonIds(BarB()));
        EXPECT_EQ(c.ids, TreeIds(TreeB()));
        // The tree holds a copy; the button stands for it.
        CExtCustomizeCmdTreeNode* pInserted = TreeB()->FindNodeByCmdID(kFrameCmdFirst + 6, -1, false, false);
        ASSERT_NE(nullptr, pInserted);
        EXPECT_NE(&dragged, pInserted);
        // The buttons are compared by node address and not by command ID, so a button tied to some
        // other node for the same command would not count.
        bool bButtonFound = false;
        for (int i = 0; i < BarB().GetButtonsCount(); i++)
            bButtonFound = bButtonFound || BarB().GetButton(i)->GetCmdNode(false) == pInserted;
        EXPECT_TRUE(bButtonFound);
    }
}

// The initial node carries no flags, so the class of the button can only follow from the command's
// field kind and the active node.
TEST_F(DropInsert, ButtonsAreMadeByTheFieldKindOfTheCommandAndTheNodeFlags)
{
    ASSERT_NO_FATAL_FAILURE(Enable());
    struct Case {
        const char* pszName;
        UINT nCmdID;
        DWORD dwFlags;
        CRuntimeClass* pClass;
    } cases[] = {
        {"a date field", kCmdDate, 0, RUNTIME_CLASS(CExtBarDateFieldButton)},
        {"a combo field", kCmdCombo, 0, RUNTIME_CLASS(CExtBarTextFieldButton)},
        {"a read-only combo field", kCmdCombo, CExtCustomizeCmdTreeNode::nodeFlagTextFieldReadOnly,
         RUNTIME_CLASS(CExtBarTextFieldButton)},
        {"a colour button", kFrameCmdFirst + 6, CExtCustomizeCmdTreeNode::nodeFlagColorButton,
         RUNTIME_CLASS(CExtBarColorButton)},
        {"a check box", kFrameCmdFirst + 6, CExtCustomizeCmdTreeNode::nodeFlagCheckBox,
         RUNTIME_CLASS(CExtBarCheckBoxButton)},
        {"a radio box", kFrameCmdFirst + 6, CExtCustomizeCmdTreeNode::nodeFlagRadioBox,
         RUNTIME_CLASS(CExtBarRadioBoxButton)},
        {"a plain command", kFrameCmdFirst + 6, 0, RUNTIME_CLASS(CExtBarButton)},
        {"a hidden command", kFrameCmdFirst + 6, CExtCustomizeCmdTreeNode::nodeFlagHidden, RUNTIME_CLASS(CExtBarButton)},
        {"a command the profile lacks", kFrameCmdFirst + 40, 0, RUNTIME_CLASS(CExtBarButton)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        CExtCustomizeCmdTreeNode initial(c.nCmdID, c.nCmdID);
        // The last three numbers are the field width 140, the drop-down width 210 and the
        // drop-down height 90, read back from the button below.
        CExtCustomizeCmdTreeNode active(c.nCmdID, c.nCmdID, NULL, c.dwFlags, NULL, NULL, NULL, 0, 140, 210, 90);
        // The button is declared after both nodes and so is deleted before them; it keeps plain
        // pointers to the two.
        std::unique_ptr<CExtBarButton> pButton(m_pSite->CreateBarButtonForNode(&BarB(), &initial, &active));
        ASSERT_NE(nullptr, pButton);
        // The classes must be identical. A date field is also a text field, so a test for kinship
        // would let the wrong one pass.
        EXPECT_EQ(c.pClass, pButton->GetRuntimeClass());
        EXPECT_EQ(&initial, pButton->GetCmdNode(true));
        EXPECT_EQ(&active, pButton->GetCmdNode(false));
        EXPECT_EQ(c.nCmdID, pButton->GetCmdID(false));
        // Hiding does not prevent the button from being made; it only shows in the button's style.
        const bool bHidden = (c.dwFlags & CExtCustomizeCmdTreeNode::nodeFlagHidden) != 0;
        EXPECT_EQ(bHidden, (pButton->GetStyle() & CExtBarButton::styleHidden) != 0);
        // The cast gives null for plain, colour, check and radio buttons, which have no field to
        // measure. Date fields pass it along with combo fields.
        if (CExtBarTextFieldButton* pField = DYNAMIC_DOWNCAST(CExtBarTextFieldButton, pButton.get())) {
            EXPECT_EQ(140, pField->GetFieldWidth());
            EXPECT_EQ(210, pField->m_nDropDownWidth) << "the node's drop-down width";
            EXPECT_TRUE(pField->IsComboField()) << "a date field drops down too";
            if (c.nCmdID == kCmdCombo) {
                EXPECT_EQ(90, pField->m_nDropDownHeightMax);
            }
            EXPECT_EQ((c.dwFlags & CExtCustomizeCmdTreeNode::nodeFlagTextFieldReadOnly) != 0, pField->IsReadOnly());
        }
    }
    // Without an initial node the button keeps none.
    CExtCustomizeCmdTreeNode active(kFrameCmdFirst + 6, kFrameCmdFirst + 6);
    std::unique_ptr<CExtBarButton> pButton(m_pSite->CreateBarButtonForNode(&BarB(), NULL, &active));
    ASSERT_NE(nullptr, pButton);
    EXPECT_EQ(nullptr, pButton->GetCmdNode(true));
    EXPECT_EQ(&active, pButton->GetCmdNode(false));
}

TEST_F(DropInsert, ADateFieldCommandDroppedOnABarBecomesADateFieldButton)
{
    ASSERT_NO_FATAL_FAILURE(Enable());
    CExtCustomizeCmdTreeNode dragged(kCmdDate, kCmdDate, NULL, 0, NULL, NULL, NULL, 0, 120, 260, 250);
    CExtCustomizeSite::DragData_t dragData;
    dragData.m_pNodeDragged = &dragged;
    m_pSite->InsertDroppedNode(dragData, &BarB(), 1, true);
    // Index 1 lies between command 3 and the separator, and 8 is the offset of kCmdDate. The
    // ASSERT also makes sure that button 1 exists before it is cast.
    ASSERT_EQ(IdList({3, 8, 99, 4, 5}), ButtonIds(BarB()));
    CExtBarDateFieldButton* pDate = DYNAMIC_DOWNCAST(CExtBarDateFieldButton, BarB().GetButton(1));
    ASSERT_NE(nullptr, pDate);
    EXPECT_EQ(260, pDate->m_nDropDownWidth);
    EXPECT_EQ(120, pDate->GetFieldWidth());
}

// The refusals are checked in stages: before customization is enabled, with the option bit
// missing, and then with all options but an unsuitable command or a null argument.
TEST_F(DropInsert, DragsAreRefusedWithoutTheCommandsOptionOrForCommandsNotCustomizable)
{
    CNullSource source;
    CExtCustomizeCmdTreeNode node(kFrameCmdFirst + 1, kFrameCmdFirst + 1);
    EXPECT_FALSE(m_pSite->DoDragCommand(&source, NULL, &node)) << "not enabled";
    // Clears just the 0x02 bit and leaves the other options on, so the refusal can only come from
    // that bit.
    ASSERT_NO_FATAL_FAILURE(Enable(kFrameOptions & ~0x02u));
    EXPECT_FALSE(m_pSite->DoDragCommand(&source, NULL, &node)) << "without option 0x02";
    TearDown();
    m_pSite.reset(new CModeSite);
    ASSERT_NO_FATAL_FAILURE(SetUp());
    ASSERT_NO_FATAL_FAILURE(Enable());
    CExtCustomizeCmdTreeNode unknown(kFrameCmdFirst + 40, kFrameCmdFirst + 40), system(0xF020, 0xF020);
    // The command is put into the profile so that its refusal cannot come from being unknown,
    // which is what the other node tests.
    g_CmdManager->SetCommand(m_pFrame->m_strProfile, CExtCmdItem(0xF020));
    for (CExtCustomizeCmdTreeNode* pNode : {&unknown, &system})
        EXPECT_FALSE(m_pSite->DoDragCommand(&source, NULL, pNode)) << pNode->GetCmdID(false);
    // The node is acceptable here and the source is null; the next call turns this round, so each
    // null is refused by itself.
    EXPECT_FALSE(m_pSite->DoDragCommand(NULL, NULL, &node));
    EXPECT_FALSE(m_pSite->DoDragCommand(&source, NULL, NULL));
    // A refused drag must not report an end to its source either, since it never began.
    EXPECT_EQ(0, source.nCompletions) << "no drag started";
    EXPECT_EQ(nullptr, m_pSite->GetDraggedNode());
}

TEST_F(DropInsert, EveryRegisteredBarHasOneDropTargetUntilTheFrameEnds)
{
    ASSERT_NO_FATAL_FAILURE(Enable());
    CExtToolControlBar* bars[] = {&m_pFrame->m_wndBarA, &m_pFrame->m_wndBarB};
    for (CExtToolControlBar* pBar : bars) {
        CExtCustomizeSite::ICustomizeDropTarget* pTarget = pBar;
        EXPECT_TRUE(m_pSite->IsDropTargetRegistered(pTarget));
        EXPECT_NE(nullptr, pBar->m_pDropTarget);
        // Registering again, or without a window, changes nothing.
        COleDropTarget* pBefore = pBar->m_pDropTarget;
        m_pSite->RegisterDropTarget(pTarget, pBar);
        // The same object has to stay in place: a second registration must not replace the target
        // the window already uses.
        EXPECT_EQ(pBefore, pBar->m_pDropTarget);
    }
    // A window that goes unregisters with a null interface.
    m_pSite->RegisterDropTarget(NULL, bars[0]);
    EXPECT_FALSE(m_pSite->IsDropTargetRegistered(bars[0]));
    EXPECT_EQ(nullptr, bars[0]->m_pDropTarget);
    // Bar B takes the other way out, unregistering by its interface, with the same result as the
    // null registration of bar A.
    m_pSite->UnregisterDropTarget(bars[1]);
    EXPECT_FALSE(m_pSite->IsDropTargetRegistered(bars[1]));
    EXPECT_EQ(nullptr, bars[1]->m_pDropTarget);
    m_pSite->RegisterDropTarget(bars[0], bars[0]);
    // Bar B is unregistered at this point, so a call without a window must leave it that way,
    // while bar A comes back with its window.
    m_pSite->RegisterDropTarget(bars[1], NULL);
    EXPECT_TRUE(m_pSite->IsDropTargetRegistered(bars[0]));
    EXPECT_FALSE(m_pSite->IsDropTargetRegistered(bars[1]));
    // The frame's end takes every target with it.
    m_pFrame->TearDownHost();
    // Cleared so that TearDown does not end the frame a second time.
    m_pFrame = NULL;
    EXPECT_FALSE(m_pSite->IsDropTargetRegistered(bars[0]));
}

// Command 4 is on bar B from the start, and the drop puts a second button for it on bar A, hence
// the count of 2.
TEST_F(DropInsert, RefreshingButtonsCountsTheVisibleButtonsOfTheCommand)
{
    ASSERT_NO_FATAL_FAILURE(Enable());
    CExtCustomizeCmdTreeNode dragged(kFrameCmdFirst + 4, kFrameCmdFirst + 4);
    CExtCustomizeSite::DragData_t dragData;
    dragData.m_pNodeDragged = &dragged;
    m_pSite->InsertDroppedNode(dragData, &m_pFrame->m_wndBarA, 0, true);
    EXPECT_EQ(2, m_pSite->UpdateCommandButtons(kFrameCmdFirst + 4, true));
    EXPECT_EQ(1, m_pSite->UpdateCommandButtons(kFrameCmdFirst, false));
    EXPECT_EQ(0, m_pSite->UpdateCommandButtons(kFrameCmdFirst + 40, true));
    // This count is of bars and not of buttons: two while both are visible, one after bar B is
    // hidden.
    EXPECT_EQ(2, m_pSite->UpdateAllBars());
    // The last FALSE asks for no delay, so the bar is hidden at once and not at some later idle
    // time.
    m_pFrame->ShowControlBar(&m_pFrame->m_wndBarB, FALSE, FALSE);
    dockingtest::PumpPending();
    // Bar B still has its button for command 4 but is hidden, so only the one dropped on bar A
    // counts.
    EXPECT_EQ(1, m_pSite->UpdateCommandButtons(kFrameCmdFirst + 4, true));
    EXPECT_EQ(1, m_pSite->UpdateAllBars());
}
