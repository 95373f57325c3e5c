#include "ExtCustomize.h"

void CExtCustomizeCmdScreenTip::Empty()
{
    m_dwFlags = flagSeparator;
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

DWORD CExtCustomizeCmdScreenTip::ModifyFlags(DWORD dwAdd, DWORD dwRemove)
{
    DWORD dwOld = m_dwFlags;
    m_dwFlags = (dwOld | dwAdd) & ~dwRemove;
    return dwOld;
}
