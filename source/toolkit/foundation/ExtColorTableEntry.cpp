// The colour menu's named colours: the name in the current language, or the
// built-in English one.
#include "ExtPopupMenuWnd.h"
#include "ExtResourceManager.h"

CString CExtPopupColorMenuWnd::COLORREF_TABLE_ENTRY::GetName() const
{
    CString strName;
    if (g_ResourceManager->LoadString(strName, m_nNameResID) && !strName.IsEmpty())
        return strName;
    return m_sDefaultName;
}
