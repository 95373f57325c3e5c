/*
 * Keeps the texts, images and flags of a rich tooltip and passes measuring and painting on to a
 * paint manager. Saving and loading go through the fields in one fixed order, and a load fills a
 * temporary tip that Assign then copies over. CloneObject uses the same archive form. A new field
 * therefore needs a place in Serialize, Assign and Empty, and in IsEqual if it should count there.
 */
#include "ExtCustomizeCmdScreenTip.h"
#include "ExtCustomizeArchiveObjects.h"
#include "ExtCustomizeFlagWord.h"
#include "ExtPaintManager.h"
#include "ExtPaintManagerHolder.h"

void CExtCustomizeCmdScreenTip::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_dwFlags << m_dwFlagsEx;
        ar << m_strMainCaption << m_strMainText << m_strSecondaryCaption << m_strSecondaryText;
        // The images write themselves straight into the same archive, so their order must match
        // the reading below.
        m_bmpMain.Serialize(ar);
        m_bmpSecondary.Serialize(ar);
        return;
    }
    // Tells a node reading this tip as its own that this is the object made.
    ExtCustomizeNoteObjectLoading(this);
    // A failed load leaves the tip as it was.
    CExtCustomizeCmdScreenTip loaded;
    ar >> loaded.m_dwFlags >> loaded.m_dwFlagsEx;
    ar >> loaded.m_strMainCaption >> loaded.m_strMainText >> loaded.m_strSecondaryCaption >>
        loaded.m_strSecondaryText;
    loaded.m_bmpMain.Serialize(ar);
    loaded.m_bmpSecondary.Serialize(ar);
    Assign(loaded);
}

void CExtCustomizeCmdScreenTip::Empty()
{
    // The same state a newly constructed tip starts in.
    m_dwFlags = flagSeparator;
    m_dwFlagsEx = 0;
    m_strMainCaption.Empty();
    m_strMainText.Empty();
    m_strSecondaryCaption.Empty();
    m_strSecondaryText.Empty();
    m_bmpMain.Empty();
    m_bmpSecondary.Empty();
}

bool CExtCustomizeCmdScreenTip::IsEmpty() const
{
    return m_strMainCaption.IsEmpty() && m_strMainText.IsEmpty() && m_strSecondaryCaption.IsEmpty() &&
           m_strSecondaryText.IsEmpty() && m_bmpMain.IsEmpty() && m_bmpSecondary.IsEmpty();
}

CExtCustomizeCmdScreenTip* CExtCustomizeCmdScreenTip::CloneObject() const
{
    return static_cast<CExtCustomizeCmdScreenTip*>(ExtCustomizeCloneObject(this));
}

void CExtCustomizeCmdScreenTip::Assign(const CExtCustomizeCmdScreenTip& other)
{
    if (&other == this)
        return;
    // Each field is overwritten, so the tip needs no Empty first.
    m_dwFlags = other.m_dwFlags;
    m_dwFlagsEx = other.m_dwFlagsEx;
    m_strMainCaption = other.m_strMainCaption;
    m_strMainText = other.m_strMainText;
    m_strSecondaryCaption = other.m_strSecondaryCaption;
    m_strSecondaryText = other.m_strSecondaryText;
    m_bmpMain = other.m_bmpMain;
    m_bmpSecondary = other.m_bmpSecondary;
}

bool CExtCustomizeCmdScreenTip::IsEqual(const CExtCustomizeCmdScreenTip& other) const
{
    // The flag words count here, so two tips with the same texts differ if just one has the
    // separator bit.
    return m_dwFlags == other.m_dwFlags && m_dwFlagsEx == other.m_dwFlagsEx &&
           m_strMainCaption == other.m_strMainCaption && m_strMainText == other.m_strMainText &&
           m_strSecondaryCaption == other.m_strSecondaryCaption && m_strSecondaryText == other.m_strSecondaryText;
}

DWORD CExtCustomizeCmdScreenTip::ModifyFlags(DWORD dwAdd, DWORD dwRemove)
{
    return ModifyFlagWord(m_dwFlags, dwAdd, dwRemove);
}

DWORD CExtCustomizeCmdScreenTip::ModifyFlagsEx(DWORD dwAdd, DWORD dwRemove)
{
    return ModifyFlagWord(m_dwFlagsEx, dwAdd, dwRemove);
}

CSize CExtCustomizeCmdScreenTip::Measure(CSize& size, CDC& dc, CExtPaintManager* pPM)
{
    if (pPM == NULL)
        pPM = g_PaintManagerHolder.GetPaintManager();
    // The holder may have no paint manager either. Both size and the return value are then zero,
    // so a caller that reads either one gets a defined result.
    if (pPM == NULL) {
        size = CSize(0, 0);
        return size;
    }
    return pPM->MeasureScreenTip(size, dc, *this);
}

void CExtCustomizeCmdScreenTip::Paint(CDC& dc, const RECT& rcItem, CExtPaintManager* pPM)
{
    if (pPM == NULL)
        pPM = g_PaintManagerHolder.GetPaintManager();
    // With no paint manager at all nothing is drawn, in keeping with the zero size Measure gives.
    if (pPM != NULL)
        pPM->PaintScreenTip(dc, rcItem, *this);
}
