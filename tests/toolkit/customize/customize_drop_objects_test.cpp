// The command drag's drop objects, called directly: the format's name, a
// target that follows a payload only when it names exactly the drag its own
// site runs (forged values, a payload of another size or format, or no
// running drag are refused and never followed), the effects a target's
// answers give, throwing targets, and the drop source's cursors and Escape.
#include <gtest/gtest.h>
#include "CustomizeDragTestSupport.h"
#include "WindowTestSupport.h"

using namespace customizetest;

namespace {

// The window is kept as a plain number so that a case can name any handle value without creating a
// window.
struct FormatCase_t {
    DWORD dwVersion, dwProcessId, dwThreadId;
    ULONG_PTR nWindow;
    const wchar_t* pszExpected;
};

} // namespace

// The numbers are upper-case hexadecimal. Version, process and thread are written without padding,
// while the window fills 16 digits: 0x3047A becomes 000000000003047A, and a value using all 64
// bits keeps its upper half.
TEST(CommandDragFormat, TheNameCarriesVersionProcessThreadAndWindow)
{
    const FormatCase_t cases[] = {
        {0x208, 0x1A2C, 0x2F0, 0x3047A, L"Dara-VUD-Command-208-1A2C-2F0-000000000003047A"},
        {0x208, 0x1, 0xABCDEF, 0xFFFFFFFF12345678ull, L"Dara-VUD-Command-208-1-ABCDEF-FFFFFFFF12345678"},
        {0x208, 0, 0, 0, L"Dara-VUD-Command-208-0-0-0000000000000000"},
    };
    for (const FormatCase_t& c : cases)
        EXPECT_STREQ(c.pszExpected,
                     (LPCTSTR)ExtCustomizeCommandFormatName(c.dwVersion, c.dwProcessId, c.dwThreadId,
                                                            (HWND)c.nWindow));
}

// Both windows belong to this process and thread, so only the window part of the name tells their
// formats apart. Asking again for the same window gives the same name, and Windows returns the
// same format for it.
TEST(CommandDragFormat, EachWindowRegistersItsOwnFormat)
{
    CWnd first, second;
    ASSERT_TRUE(mfctest::CreateHost(first));
    ASSERT_TRUE(mfctest::CreateHost(second));
    const CLIPFORMAT cfFirst = ExtCustomizeRegisterCommandFormat(first.m_hWnd);
    EXPECT_NE(0, cfFirst);
    EXPECT_EQ(cfFirst, ExtCustomizeRegisterCommandFormat(first.m_hWnd));
    EXPECT_NE(cfFirst, ExtCustomizeRegisterCommandFormat(second.m_hWnd));
    first.DestroyWindow();
    second.DestroyWindow();
}

namespace {

// A site with its format, a target window with its drop object, a source
// and two nodes: the drag's initial and dragged nodes.
class DropObjects : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(AfxOleInit());
        ASSERT_TRUE(mfctest::CreateHost(m_target));
        m_site.UseFormatOf(m_target.m_hWnd);
        ASSERT_NE(0, m_site.GetFormat());
        // The drop object is given the addresses of the window and the site, so TearDown deletes
        // it before it destroys the window.
        m_pDropTarget.reset(new CExtCustomizeSite::CCmdDropTarget(&m_target, &m_site));
    }
    void TearDown() override
    {
        m_pDropTarget.reset();
        m_target.DestroyWindow();
    }
    // The drop object's three answers for data offered under the format.
    struct Answers_t {
        DROPEFFECT enter, over;
        BOOL drop;
    };
    // Calls enter, over and drop in a row, even after an effect of none, where OLE itself would
    // not go on to a drop. That way each of the three has to refuse a bad payload by itself.
    Answers_t Offer(CLIPFORMAT cfFormat, HGLOBAL hPayload, DWORD dwKeyState = 0)
    {
        COleDataSource dataSource;
        // The data source takes over the memory and frees it, so every call of Offer needs a newly
        // made payload.
        dataSource.CacheGlobalData(cfFormat, hPayload);
        COleDataObject dataObject;
        // FALSE leaves the interface's reference with the data source, which outlives the data
        // object as it is declared first.
        dataObject.Attach(dataSource.GetInterface(), FALSE);
        Answers_t answers;
        answers.enter = m_pDropTarget->OnDragEnter(&m_target, &dataObject, dwKeyState, CPoint(5, 6));
        answers.over = m_pDropTarget->OnDragOver(&m_target, &dataObject, dwKeyState, CPoint(7, 8));
        answers.drop = m_pDropTarget->OnDrop(&m_target, &dataObject, DROPEFFECT_MOVE, CPoint(7, 8));
        return answers;
    }
    // The payload is the addresses of the initial and the dragged node, in that order. Another
    // size keeps these values but makes the length wrong.
    HGLOBAL PayloadOfTheDrag(SIZE_T nSize = kExtCustomizeDragPayloadSize)
    {
        return MakeRawPayload((ULONG_PTR)&m_nodeInitial, (ULONG_PTR)&m_nodeDragged, nSize);
    }

    CDragSite m_site;
    CRecordingTarget m_target;
    CRecordingSource m_source;
    std::unique_ptr<CExtCustomizeSite::CCmdDropTarget> m_pDropTarget;
    // The payload carries the addresses of these nodes, so they stay in place for the whole test.
    CExtCustomizeCmdTreeNode m_nodeInitial{101, 101}, m_nodeDragged{102, 102};
};

} // namespace

TEST_F(DropObjects, APayloadNamingTheRunningDragReachesTheWindow)
{
    // Without a running drag on the site, the very same payload would be refused.
    m_site.BeginDrag(&m_source, &m_nodeInitial, &m_nodeDragged);
    const Answers_t answers = Offer(m_site.GetFormat(), PayloadOfTheDrag(), MK_LBUTTON);
    EXPECT_EQ((DROPEFFECT)DROPEFFECT_MOVE, answers.enter);
    EXPECT_EQ((DROPEFFECT)DROPEFFECT_MOVE, answers.over);
    EXPECT_TRUE(answers.drop);
    EXPECT_EQ((std::vector<std::string>{"enter", "over", "drop"}), m_target.events);
    EXPECT_EQ(&m_nodeInitial, m_target.dataLast.m_pNodeInitial);
    EXPECT_EQ(&m_nodeDragged, m_target.dataLast.m_pNodeDragged);
    // OnDrop is given no key state, so the last one seen comes from the enter and over calls.
    EXPECT_EQ((DWORD)MK_LBUTTON, m_target.dwKeyStateLast);
    EXPECT_EQ(DROPEFFECT_MOVE, m_target.nDropEffectLast);
    // A move is told to the drag's source, on enter and on over.
    EXPECT_EQ(2, m_source.nCanMoveCalls);
}

// The zero in the payload matches the null initial node of this drag. The same payload is refused
// in the next test, where the running drag does have an initial node, so zero is no wildcard.
TEST_F(DropObjects, ACommandFromTheListHasNoInitialNodeAndStillCounts)
{
    m_site.BeginDrag(&m_source, NULL, &m_nodeDragged);
    // Sixteen bytes are the full payload: two values of 8 bytes each.
    const Answers_t answers = Offer(m_site.GetFormat(), MakeRawPayload(0, (ULONG_PTR)&m_nodeDragged, 16));
    EXPECT_EQ((DROPEFFECT)DROPEFFECT_MOVE, answers.enter);
    EXPECT_TRUE(answers.drop);
    EXPECT_EQ(NULL, m_target.dataLast.m_pNodeInitial);
    EXPECT_EQ(&m_nodeDragged, m_target.dataLast.m_pNodeDragged);
}

// The cases go wrong in one respect at a time: the values, their order, the size, the format or
// the missing drag. The forged values are no addresses of nodes, so the target has to compare them
// with the site's drag before it reads anything through them.
TEST_F(DropObjects, EveryOtherPayloadIsRefusedAndNeverFollowed)
{
    struct Case_t {
        const char* pszName;
        bool bDragRunning;
        bool bOwnFormat;
        ULONGLONG nFirst, nSecond;
        SIZE_T nSize;
    };
    const ULONGLONG nInitial = (ULONG_PTR)&m_nodeInitial, nDragged = (ULONG_PTR)&m_nodeDragged;
    const Case_t cases[] = {
        {"forged values", true, true, 0x1, 0xDEADBEEF0ull, 16},
        {"the dragged node alone", true, true, 0, nDragged, 16},
        {"values swapped", true, true, nDragged, nInitial, 16},
        {"both zero", true, true, 0, 0, 16},
        {"15 bytes", true, true, nInitial, nDragged, 15},
        {"17 bytes", true, true, nInitial, nDragged, 17},
        {"8 bytes", true, true, nInitial, nDragged, 8},
        {"another format", true, false, nInitial, nDragged, 16},
        {"no drag running", false, true, nInitial, nDragged, 16},
    };
    // A registered format with a correct payload, so that only the format can be the reason for
    // the refusal.
    const CLIPFORMAT cfOther = (CLIPFORMAT)::RegisterClipboardFormatW(L"Quillmere Test Other Format");
    for (const Case_t& c : cases) {
        SCOPED_TRACE(c.pszName);
        // The window and the source serve all cases, so whatever they recorded in the one before
        // has to go first.
        m_target.events.clear();
        m_source.nCanMoveCalls = 0;
        if (c.bDragRunning)
            m_site.BeginDrag(&m_source, &m_nodeInitial, &m_nodeDragged);
        else
            m_site.EndDrag();
        // Made anew for each case, as the data source in Offer frees it.
        const Answers_t answers =
            Offer(c.bOwnFormat ? m_site.GetFormat() : cfOther, MakeRawPayload(c.nFirst, c.nSecond, c.nSize));
        EXPECT_EQ((DROPEFFECT)DROPEFFECT_NONE, answers.enter);
        EXPECT_EQ((DROPEFFECT)DROPEFFECT_NONE, answers.over);
        EXPECT_FALSE(answers.drop);
        // Effects of none would not be enough: the window must not have been called at all.
        EXPECT_TRUE(m_target.events.empty());
        EXPECT_EQ(0, m_source.nCanMoveCalls);
    }
}

// The answers 1 and 2 mean copy and move; 0 and values outside that range, such as 3 and -1, give
// no effect. The source is asked whether it can move only when the answer is a move.
TEST_F(DropObjects, TheWindowsAnswersBecomeEffects)
{
    struct Case_t {
        int nAnswer;
        DROPEFFECT effect;
        int nCanMoveCalls;
    };
    const Case_t cases[] = {
        {0, DROPEFFECT_NONE, 0}, {1, DROPEFFECT_COPY, 0}, {2, DROPEFFECT_MOVE, 1}, {3, DROPEFFECT_NONE, 0},
        {-1, DROPEFFECT_NONE, 0},
    };
    m_site.BeginDrag(&m_source, &m_nodeInitial, &m_nodeDragged);
    for (const Case_t& c : cases) {
        SCOPED_TRACE(c.nAnswer);
        m_target.nAnswer = c.nAnswer;
        m_source.nCanMoveCalls = 0;
        COleDataSource dataSource;
        dataSource.CacheGlobalData(m_site.GetFormat(), PayloadOfTheDrag());
        COleDataObject dataObject;
        dataObject.Attach(dataSource.GetInterface(), FALSE);
        // Only the over call is made here, so a move asks the source once and not twice as a full
        // Offer does.
        EXPECT_EQ(c.effect, m_pDropTarget->OnDragOver(&m_target, &dataObject, 0, CPoint(1, 1)));
        EXPECT_EQ(c.nCanMoveCalls, m_source.nCanMoveCalls);
    }
    // A source that cannot move offers only a copy, which OLE would never
    // turn into a move: a window answering a move gets a copy.
    m_source.bCanMove = false;
    m_target.nAnswer = 2;
    const Answers_t answers = Offer(m_site.GetFormat(), PayloadOfTheDrag());
    EXPECT_EQ((DROPEFFECT)DROPEFFECT_COPY, answers.over);
    // A plain copy answer is not affected by a source that cannot move.
    m_target.nAnswer = 1;
    EXPECT_EQ((DROPEFFECT)DROPEFFECT_COPY, Offer(m_site.GetFormat(), PayloadOfTheDrag()).over);
}

// In a real drag OLE calls the drop object, and an exception must not travel out into it. Both
// kinds of throw have to end as no effect and a failed drop.
TEST_F(DropObjects, AThrowingWindowGivesNoEffectAndTheProgramGoesOn)
{
    m_site.BeginDrag(&m_source, &m_nodeInitial, &m_nodeDragged);
    for (CRecordingTarget::Throw how : {CRecordingTarget::Throw::framework, CRecordingTarget::Throw::standard}) {
        m_target.throwIn = how;
        const Answers_t answers = Offer(m_site.GetFormat(), PayloadOfTheDrag());
        EXPECT_EQ((DROPEFFECT)DROPEFFECT_NONE, answers.enter);
        EXPECT_EQ((DROPEFFECT)DROPEFFECT_NONE, answers.over);
        EXPECT_FALSE(answers.drop);
        // Called while the window is still set to throw; an exception let through here would fail
        // the test.
        m_pDropTarget->OnDragLeave(&m_target);
    }
    m_target.throwIn = CRecordingTarget::Throw::nothing;
    // The drag is still running and the same drop object works again, so the earlier throws left
    // nothing broken behind.
    EXPECT_EQ((DROPEFFECT)DROPEFFECT_MOVE, Offer(m_site.GetFormat(), PayloadOfTheDrag()).over);
}

// No drag is running here: the leave carries no payload to check and is passed on regardless.
TEST_F(DropObjects, TheDragLeaveReachesTheWindow)
{
    m_pDropTarget->OnDragLeave(&m_target);
    EXPECT_EQ((std::vector<std::string>{"leave"}), m_target.events);
}

TEST(CommandDropSource, FeedbackShowsTheToolkitsCursorsAndEscapeIsRemembered)
{
    CDragSite site;
    CRecordingSource source;
    CExtCustomizeSite::CCmdDropSource dropSource(&source, &site);
    const HCURSOR hCopy = dropSource.GetFeedbackCursor(DROPEFFECT_COPY);
    const HCURSOR hMove = dropSource.GetFeedbackCursor(DROPEFFECT_MOVE);
    const HCURSOR hNone = dropSource.GetFeedbackCursor(DROPEFFECT_NONE);
    ASSERT_NE(HCURSOR(NULL), hCopy);
    ASSERT_NE(HCURSOR(NULL), hMove);
    ASSERT_NE(HCURSOR(NULL), hNone);
    EXPECT_NE(hCopy, hMove);
    EXPECT_NE(hMove, hNone);
    // Before the first feedback the remembered effect is none.
    EXPECT_EQ((DROPEFFECT)DROPEFFECT_NONE, dropSource.GetLastFeedbackEffect());

    struct Case_t {
        DROPEFFECT effect;
        HCURSOR hCursor;
    };
    // The scroll bit is ignored when the cursor is chosen, so move with scroll still shows the
    // move cursor. A link, or copy and move together, is no single effect the toolkit offers and
    // shows the no-drop cursor.
    const Case_t cases[] = {
        {DROPEFFECT_COPY, hCopy},
        {DROPEFFECT_MOVE, hMove},
        {DROPEFFECT_MOVE | DROPEFFECT_SCROLL, hMove},
        {DROPEFFECT_NONE, hNone},
        {DROPEFFECT_LINK, hNone},
        {DROPEFFECT_COPY | DROPEFFECT_MOVE, hNone},
    };
    for (const Case_t& c : cases) {
        SCOPED_TRACE(c.effect);
        // S_OK tells OLE that the cursor has been set; asking for the default cursors instead
        // would let OLE put its own in place.
        EXPECT_EQ(S_OK, dropSource.GiveFeedback(c.effect));
        EXPECT_EQ(c.hCursor, ::GetCursor());
        // The effect is remembered as it came, with the scroll bit still in it.
        EXPECT_EQ(c.effect, dropSource.GetLastFeedbackEffect());
    }
    // Going on after a feedback without effect shows the no-drop cursor
    // again; after a move the cursor stays.
    const HCURSOR hArrow = ::LoadCursorW(NULL, IDC_ARROW);
    // The arrow is set after the feedback so that a cursor changed by QueryContinueDrag can be
    // seen.
    dropSource.GiveFeedback(DROPEFFECT_MOVE);
    ::SetCursor(hArrow);
    EXPECT_EQ(S_OK, dropSource.QueryContinueDrag(FALSE, MK_LBUTTON));
    EXPECT_EQ(hArrow, ::GetCursor());
    dropSource.GiveFeedback(DROPEFFECT_NONE);
    ::SetCursor(hArrow);
    EXPECT_EQ(S_OK, dropSource.QueryContinueDrag(FALSE, MK_LBUTTON));
    EXPECT_EQ(hNone, ::GetCursor());
    EXPECT_FALSE(dropSource.IsCanceledByEscape());
    // Letting the button go drops, it does not cancel.
    EXPECT_EQ(DRAGDROP_S_DROP, dropSource.QueryContinueDrag(FALSE, 0));
    EXPECT_FALSE(dropSource.IsCanceledByEscape());
    // The button is still down, so the cancel comes from the Escape argument alone, and only now
    // is it remembered.
    EXPECT_EQ(DRAGDROP_S_CANCEL, dropSource.QueryContinueDrag(TRUE, MK_LBUTTON));
    EXPECT_TRUE(dropSource.IsCanceledByEscape());
}

TEST(CommandDropSource, TheDefaultSourceAllowsMoving)
{
    // Overrides nothing but the completion call, so the answer to CanMoveCmd comes from the base
    // class.
    struct CPlainSource : CExtCustomizeSite::ICustomizeDropSource {
        void OnCustomizeSourceDragComplete(int, bool, bool*) override {}
    } source;
    EXPECT_TRUE(source.CanMoveCmd());
}
