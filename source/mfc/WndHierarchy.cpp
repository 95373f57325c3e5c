// CWnd: parents, owners, children and their ids.
#include "AfxWnd.h"

namespace {

// The window above hWnd: the parent of a child, else the owner (the
// framework's explicit owner first).
HWND ParentOrOwner(HWND hWnd)
{
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    // An explicit owner wins even for a child window. Looking up permanent objects only avoids
    // creating a wrapper at each step of a climb.
    if (pWnd != NULL && pWnd->m_hWndOwner != NULL)
        return pWnd->m_hWndOwner;
    // The style decides because ::GetParent also returns the owner of a popup, while a child has
    // no GW_OWNER window.
    if (::GetWindowLongW(hWnd, GWL_STYLE) & WS_CHILD)
        return ::GetParent(hWnd);
    return ::GetWindow(hWnd, GW_OWNER);
}

} // namespace

// For an owned popup ::GetParent returns the owner, so the climbs built on this method cross from
// a popup to its owner.
CWnd* CWnd::GetParent() const { return FromHandle(::GetParent(m_hWnd)); }

// The result is the previous parent, not the new one.
CWnd* CWnd::SetParent(CWnd* pWndNewParent) { return FromHandle(::SetParent(m_hWnd, pWndNewParent->GetSafeHwnd())); }

CWnd* CWnd::GetOwner() const { return m_hWndOwner != NULL ? FromHandle(m_hWndOwner) : GetParent(); }

CFrameWnd* CWnd::GetParentFrame() const
{
    if (GetSafeHwnd() == NULL)
        return NULL;
    // The search starts one step above, so a frame window never finds itself here.
    for (CWnd* pParent = GetParent(); pParent != NULL; pParent = pParent->GetParent()) {
        // This cast adjusts no pointer; it relies on the CWnd part lying at the start of
        // CFrameWnd.
        if (pParent->IsFrameWnd())
            return reinterpret_cast<CFrameWnd*>(pParent);
    }
    return NULL;
}

CFrameWnd* CWnd::GetTopLevelFrame() const
{
    if (GetSafeHwnd() == NULL)
        return NULL;
    // Unlike GetParentFrame, this counts the window itself if it is a frame.
    CWnd* pFrame = IsFrameWnd() ? const_cast<CWnd*>(this) : reinterpret_cast<CWnd*>(GetParentFrame());
    while (pFrame != NULL) {
        // Climbs frame by frame until none is above: from a view in a child frame inside a main
        // frame, the result is the main frame.
        CWnd* pUpper = reinterpret_cast<CWnd*>(pFrame->GetParentFrame());
        if (pUpper == NULL)
            break;
        pFrame = pUpper;
    }
    return reinterpret_cast<CFrameWnd*>(pFrame);
}

CWnd* CWnd::GetTopLevelParent() const
{
    if (GetSafeHwnd() == NULL)
        return NULL;
    HWND hWnd = m_hWnd;
    // Parents and owners are both followed, explicit owners included, until nothing is above. The
    // owner links must therefore not form a ring, or the loop would not end.
    for (HWND hUpper; (hUpper = ParentOrOwner(hWnd)) != NULL;)
        hWnd = hUpper;
    return FromHandle(hWnd);
}

CWnd* CWnd::GetTopLevelOwner() const
{
    if (GetSafeHwnd() == NULL)
        return NULL;
    HWND hWnd = m_hWnd;
    // Only GW_OWNER links are followed. A child window has none, so it gets itself back rather
    // than its top-level parent's owner.
    for (HWND hOwner; (hOwner = ::GetWindow(hWnd, GW_OWNER)) != NULL;)
        hWnd = hOwner;
    return FromHandle(hWnd);
}

CWnd* CWnd::GetWindow(UINT nCmd) const { return FromHandle(::GetWindow(m_hWnd, nCmd)); }
CWnd* CWnd::GetTopWindow() const { return FromHandle(::GetTopWindow(m_hWnd)); }
CWnd* CWnd::GetNextWindow(UINT nFlag) const { return FromHandle(::GetWindow(m_hWnd, nFlag)); }
CWnd* CWnd::GetDlgItem(int nID) const { return FromHandle(::GetDlgItem(m_hWnd, nID)); }
// Gives the raw handle without making a wrapper object.
void CWnd::GetDlgItem(int nID, HWND* phWnd) const { *phWnd = ::GetDlgItem(m_hWnd, nID); }

namespace {

CWnd* DescendantWithId(HWND hWnd, int nID, BOOL bOnlyPerm)
{
    // A direct child with the id first (its own children with the same id
    // win), then each child's descendants.
    if (HWND hChild = ::GetDlgItem(hWnd, nID)) {
        if (::GetTopWindow(hChild) != NULL) {
            if (CWnd* pInner = DescendantWithId(hChild, nID, bOnlyPerm))
                return pInner;
        }
        // With bOnlyPerm, a matching child that has no permanent object does not end the search;
        // the loop below goes on.
        CWnd* pWnd = bOnlyPerm ? CWnd::FromHandlePermanent(hChild) : CWnd::FromHandle(hChild);
        if (pWnd != NULL)
            return pWnd;
    }
    // The children's own ids were covered by GetDlgItem above, so this pass looks one level deeper
    // in each, in z-order, and the first hit wins.
    for (HWND hChild = ::GetTopWindow(hWnd); hChild != NULL; hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        if (CWnd* pWnd = DescendantWithId(hChild, nID, bOnlyPerm))
            return pWnd;
    }
    return NULL;
}

} // namespace

CWnd* CWnd::GetDescendantWindow(int nID, BOOL bOnlyPerm) const { return DescendantWithId(m_hWnd, nID, bOnlyPerm); }

BOOL CWnd::IsChild(const CWnd* pWnd) const { return ::IsChild(m_hWnd, pWnd->GetSafeHwnd()); }
int CWnd::GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
// Returns the previous id, or 0 on failure.
int CWnd::SetDlgCtrlID(int nID) { return (int)::SetWindowLongPtrW(m_hWnd, GWLP_ID, nID); }
BOOL CWnd::IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
// As in Win32, nonzero means that the window was disabled before the call, not that the call
// succeeded.
BOOL CWnd::EnableWindow(BOOL bEnable) { return ::EnableWindow(m_hWnd, bEnable); }
CWnd* PASCAL CWnd::GetDesktopWindow() { return FromHandle(::GetDesktopWindow()); }

CWnd* PASCAL CWnd::FindWindow(LPCTSTR lpszClassName, LPCTSTR lpszWindowName)
{
    // Only top-level windows are searched; a NULL class or title matches any.
    return FromHandle(::FindWindowW(lpszClassName, lpszWindowName));
}

