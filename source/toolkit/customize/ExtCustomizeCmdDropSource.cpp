/*
 * Gives a command drag its cursors and records how it went. OLE calls GiveFeedback with the
 * target's effect, which is remembered, and QueryContinueDrag uses that effect while the drag goes
 * on.
 */
#include "ExtCustomizeCmdDragDrop.h"
#include "ExtResourceManager.h"

namespace {

// A cursor of the toolkit's resources, owned by the caller; null when none.
HCURSOR LoadToolkitCursor(UINT nId)
{
    HINSTANCE hInstance = g_ResourceManager->FindResourceHandle(RT_GROUP_CURSOR, nId);
    if (hInstance == NULL)
        return NULL;
    return (HCURSOR)::LoadImageW(hInstance, MAKEINTRESOURCEW(nId), IMAGE_CURSOR, 0, 0, LR_DEFAULTSIZE);
}

} // namespace

CExtCustomizeSite::CCmdDropSource::CCmdDropSource(ICustomizeDropSource* pCustomizeSource, CExtCustomizeSite* pSite)
    : m_pCustomizeSource(pCustomizeSource), m_pSite(pSite), m_hCursorCopy(LoadToolkitCursor(idCursorCopy)),
      m_hCursorMove(LoadToolkitCursor(idCursorMove)), m_hCursorNone(LoadToolkitCursor(idCursorNone))
{
}

CExtCustomizeSite::CCmdDropSource::~CCmdDropSource()
{
    // LoadImageW was called without LR_SHARED, so these cursors are this object's to destroy.
    for (HCURSOR hCursor : {m_hCursorCopy, m_hCursorMove, m_hCursorNone})
        if (hCursor != NULL)
            ::DestroyCursor(hCursor);
}

HCURSOR CExtCustomizeSite::CCmdDropSource::GetFeedbackCursor(DROPEFFECT dropEffect) const
{
    // The scroll bit only says the target scrolls under the cursor.
    switch (dropEffect & ~(DROPEFFECT)DROPEFFECT_SCROLL) {
    case DROPEFFECT_COPY: return m_hCursorCopy;
    case DROPEFFECT_MOVE: return m_hCursorMove;
    default: return m_hCursorNone;
    }
}

SCODE CExtCustomizeSite::CCmdDropSource::GiveFeedback(DROPEFFECT dropEffect)
{
    m_dropEffectLast = dropEffect;
    const HCURSOR hCursor = GetFeedbackCursor(dropEffect);
    // The base class asks OLE for its default cursors, so a missing resource still leaves the user
    // with feedback.
    if (hCursor == NULL)
        return COleDropSource::GiveFeedback(dropEffect);
    ::SetCursor(hCursor);
    // Tells OLE that the cursor is already set.
    return S_OK;
}

SCODE CExtCustomizeSite::CCmdDropSource::QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState)
{
    const SCODE sc = COleDropSource::QueryContinueDrag(bEscapePressed, dwKeyState);
    if (sc == S_OK) {
        // m_dropEffectLast starts as none, so this also applies before the first feedback.
        if ((m_dropEffectLast & ~(DROPEFFECT)DROPEFFECT_SCROLL) == DROPEFFECT_NONE && m_hCursorNone != NULL)
            ::SetCursor(m_hCursorNone);
    } else if (bEscapePressed) {
        // Separates Escape from the other ends of a drag, a drop or a cancel by mouse button,
        // which also answer something other than S_OK.
        m_bCanceledByEscape = true;
    }
    return sc;
}
