// The customize site's command sets: each an initial and an active menu tree
// chosen by the class of the active frame, view or document, with at most
// one primary set, always first.
#include "ExtCustomize.h"
#include "ExtMenuControlBar.h"
#include "ExtMiniDockFrameWnd.h"

// Makes a set without trees; CreateTrees has to follow before classes can be added. A NULL name
// becomes an empty one, which FindCommandSet never finds.
CExtCustomizeSite::CommandSet_t::CommandSet_t(CExtCustomizeSite* pSite, LPCTSTR strName)
    : m_pSite(pSite), m_strName(strName != NULL ? strName : L"")
{
}

// The set owns both trees and its accelerator table. The class lists only hold pointers to runtime
// class records, which are not the set's to delete.
CExtCustomizeSite::CommandSet_t::~CommandSet_t()
{
    m_listFrameClasses.RemoveAll();
    m_listViewClasses.RemoveAll();
    m_listDocumentClasses.RemoveAll();
    delete m_pNodeInitial;
    m_pNodeInitial = NULL;
    delete m_pNodeActive;
    m_pNodeActive = NULL;
    DestroyAccelTable();
}

// Works once per set: a second call returns false and leaves the trees and the primary flag as
// they are. The active tree starts as a clone of the initial one, so the two can then differ
// through customizing.
bool CExtCustomizeSite::CommandSet_t::CreateTrees(bool bPrimary)
{
    if (m_pNodeInitial != NULL)
        return false;
    // The site's factory is used when there is a site, with the same arguments as the plain node
    // otherwise.
    m_pNodeInitial = m_pSite != NULL
                         ? m_pSite->CreateCmdNode(0, 0, NULL, 0, NULL, NULL, NULL, 0, 100, -2, 250)
                         : new CExtCustomizeCmdTreeNode(0, 0, NULL, 0, NULL, NULL, NULL, 0, 100, -2, 250);
    if (m_pNodeInitial == NULL)
        return false;
    m_pNodeActive = m_pNodeInitial->CloneNode(NULL, true);
    if (m_pNodeActive == NULL) {
        // Without its active tree the set goes back to having none, so a half-built pair is never
        // left and CreateTrees can be tried again.
        delete m_pNodeInitial;
        m_pNodeInitial = NULL;
        return false;
    }
    if (bPrimary)
        m_dwFlags |= flagPrimary;
    else
        m_dwFlags &= ~flagPrimary;
    return true;
}

bool CExtCustomizeSite::CommandSet_t::AddClass(ClassList_t& list, CRuntimeClass* pClass)
{
    if (pClass == NULL || !HasTrees())
        return false;
    list.AddTail(pClass);
    return true;
}

// IsKindOf also accepts derived classes: a set registered for CView matches an object of any view
// class derived from it. NULL matches nothing.
bool CExtCustomizeSite::CommandSet_t::MatchClass(const ClassList_t& list, CObject* pObject) const
{
    if (pObject == NULL || !HasTrees())
        return false;
    for (POSITION pos = list.GetHeadPosition(); pos != NULL;) {
        if (pObject->IsKindOf(list.GetNext(pos)))
            return true;
    }
    return false;
}

// Builds a set, gives it trees and files it. The classes are optional; a set added with none of
// them is never chosen by class, only by name, as the primary set or as the current one.
bool CExtCustomizeSite::AddCommandSet(CWnd* pWnd, LPCTSTR strName, bool bPrimary, CRuntimeClass* pFrameClass,
                                      CRuntimeClass* pViewClass, CRuntimeClass* pDocumentClass)
{
    (void)pWnd;
    // An empty name is refused because FindCommandSet could not find it, and a second primary set
    // because only one may exist.
    if (strName == NULL || strName[0] == 0 || (bPrimary && GetPrimaryCommandSet() != NULL))
        return false;
    CommandSet_t* pSet = new CommandSet_t(this, strName);
    // The trees must exist before the Add...Class calls below, since AddClass refuses a set
    // without them.
    if (!pSet->CreateTrees(bPrimary)) {
        delete pSet;
        return false;
    }
    // The primary set goes to index 0 and pushes the others up. GetPrimaryCommandSet looks nowhere
    // else, so this order must be kept by any other code that adds sets.
    if (bPrimary)
        m_arrCommandSets.InsertAt(0, pSet);
    else
        m_arrCommandSets.Add(pSet);
    if (pFrameClass != NULL)
        pSet->AddFrameClass(pFrameClass);
    if (pViewClass != NULL)
        pSet->AddViewClass(pViewClass);
    if (pDocumentClass != NULL)
        pSet->AddDocumentClass(pDocumentClass);
    return true;
}

// Returns how many sets went. A negative count means up to the end, and a count that is too large
// is cut: with 5 sets, start 3 and count 10, the last 2 are removed.
int CExtCustomizeSite::RemoveCommandSets(int nStart, int nCount)
{
    const int nSize = GetCommandSetCount();
    if (nCount == 0 || nSize == 0 || nStart < 0 || nStart >= nSize)
        return 0;
    // Compares with the sets that remain instead of adding nStart and nCount, a sum that could
    // overflow for a very large count.
    if (nCount < 0 || nCount > nSize - nStart)
        nCount = nSize - nStart;
    for (int i = nStart; i < nStart + nCount; i++) {
        // The current set is only pointed to, not owned, so the pointer is dropped before its set
        // is deleted.
        if (m_arrCommandSets[i] == m_pCurrentCommandSet)
            m_pCurrentCommandSet = NULL;
        delete m_arrCommandSets[i];
    }
    m_arrCommandSets.RemoveAt(nStart, nCount);
    return nCount;
}

CExtCustomizeSite::CommandSet_t* CExtCustomizeSite::CommandSetAt(int nIndex) const
{
    return (nIndex >= 0 && nIndex < GetCommandSetCount()) ? m_arrCommandSets[nIndex] : NULL;
}

CExtCustomizeSite::CommandSet_t* CExtCustomizeSite::GetPrimaryCommandSet()
{
    CommandSet_t* pSet = CommandSetAt(0);
    return (pSet != NULL && pSet->IsPrimary()) ? pSet : NULL;
}

// The search runs in index order, so of two sets with the same name the first one is returned.
CExtCustomizeSite::CommandSet_t* CExtCustomizeSite::FindCommandSet(LPCTSTR strName)
{
    if (strName == NULL || strName[0] == 0)
        return NULL;
    for (int i = 0; i < GetCommandSetCount(); i++) {
        if (m_arrCommandSets[i]->GetName() == strName)
            return m_arrCommandSets[i];
    }
    return NULL;
}

// Picks the set whose menu belongs to what the user works in. The order is: a current set if there
// is one, then a match on the document, the view, the active child frame and the main frame, and
// the primary set when nothing matches.
CExtCustomizeSite::CommandSet_t* CExtCustomizeSite::FindCommandSetForActiveView()
{
    if (CommandSet_t* pSet = GetCurrentCommandSet())
        return pSet;
    if (GetCommandSetCount() == 0)
        return NULL;
    CWnd* pWnd = GetCustomizedWindow();
    // Only an MDI main frame has child frames to choose by; any other window gets the primary set.
    if (pWnd == NULL || pWnd->GetSafeHwnd() == NULL || !pWnd->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd)))
        return GetPrimaryCommandSet();
    CFrameWnd* pFrame = static_cast<CFrameWnd*>(pWnd);
    CFrameWnd* pActive = pFrame->GetActiveFrame();
    // GetActiveFrame returns the frame itself when no MDI child is active.
    if (pActive == NULL || pActive == pFrame)
        return GetPrimaryCommandSet();
    // Tries one kind of match on all sets in index order, so the primary set's classes are tested
    // first. The member pointer selects which class list is searched.
    const auto firstMatch = [this](CObject* pObject, bool (CommandSet_t::*match)(CObject*) const) -> CommandSet_t* {
        for (int i = 0; i < GetCommandSetCount(); i++) {
            if ((m_arrCommandSets[i]->*match)(pObject))
                return m_arrCommandSets[i];
        }
        return NULL;
    };
    if (CDocument* pDoc = pActive->GetActiveDocument()) {
        if (CommandSet_t* pSet = firstMatch(pDoc, &CommandSet_t::MatchDocument))
            return pSet;
    }
    CWnd* pView = pActive->GetActiveView();
    // A child frame without an active view is judged by its first child window instead, so view
    // classes can also match a plain window.
    if (pView == NULL && pActive->GetSafeHwnd() != NULL)
        pView = pActive->GetWindow(GW_CHILD);
    if (pView == NULL)
        return GetPrimaryCommandSet();
    if (CommandSet_t* pSet = firstMatch(pView, &CommandSet_t::MatchView))
        return pSet;
    if (CommandSet_t* pSet = firstMatch(pActive, &CommandSet_t::MatchFrame))
        return pSet;
    if (CommandSet_t* pSet = firstMatch(pFrame, &CommandSet_t::MatchFrame))
        return pSet;
    return GetPrimaryCommandSet();
}

// In customize mode the primary set stands in when none is set, so there is something to edit.
// Outside it NULL is returned as is, which lets FindCommandSetForActiveView go on to search by
// class.
CExtCustomizeSite::CommandSet_t* CExtCustomizeSite::GetCurrentCommandSet()
{
    if (m_pCurrentCommandSet != NULL || !IsCustomizeMode())
        return m_pCurrentCommandSet;
    return GetPrimaryCommandSet();
}

// Stores the pointer without taking ownership, rebuilds the menu bar and the accelerators for it
// and returns the previous set. NULL ends the override.
CExtCustomizeSite::CommandSet_t* CExtCustomizeSite::SetCurrentCommandSet(CommandSet_t* pSet)
{
    CommandSet_t* pOld = m_pCurrentCommandSet;
    m_pCurrentCommandSet = pSet;
    if (m_pMenuBar != NULL && m_pMenuBar->GetSafeHwnd() != NULL) {
        m_pMenuBar->UpdateMenuBar(false);
        CFrameWnd* pParentFrame = m_pMenuBar->GetParentFrame();
        // A menu bar floating in its own mini frame is laid out and painted at once. In any other
        // frame only the bar's buttons are recalculated now, and the frame's layout is left to
        // idle time through its idle flags.
        if (pParentFrame != NULL && pParentFrame->IsKindOf(RUNTIME_CLASS(CExtMiniDockFrameWnd))) {
            pParentFrame->RecalcLayout();
            m_pMenuBar->RecalcButtonsLayout();
            m_pMenuBar->Invalidate();
            m_pMenuBar->UpdateWindow();
        } else {
            m_pMenuBar->RecalcButtonsLayout();
            if (pParentFrame != NULL)
                pParentFrame->m_nIdleFlags |= CFrameWnd::idleLayout | CFrameWnd::idleNotify;
        }
    }
    // The customize menus' state machine (-2) joins here once it exists.
    UpdateAccelerators(false);
    return pOld;
}

// Only the menu bar shows a command set; any other bar gets NULL.
CExtCustomizeSite::CommandSet_t* CExtCustomizeSite::GetCommandSet(CWnd* pBar)
{
    if (pBar == NULL || pBar != (CWnd*)m_pMenuBar)
        return NULL;
    return FindCommandSetForActiveView();
}
