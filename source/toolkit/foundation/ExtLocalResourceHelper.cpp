#include "ExtLocalResourceHelper.h"

CExtLocalResourceHelper::CExtLocalResourceHelper()
    // The module state's own value, which may be unset (then the resource
    // handle follows the instance handle): restoring it keeps that so.
    : m_hSavedResourceHandle(AfxGetModuleState()->m_hCurrentResourceHandle), m_nFlags(0)
{
    AfxSetResourceHandle(AfxGetInstanceHandle());
}

CExtLocalResourceHelper::~CExtLocalResourceHelper() { Restore(); }

void CExtLocalResourceHelper::Restore()
{
    if ((m_nFlags & flagRestored) != 0)
        return;
    m_nFlags |= flagRestored;
    AfxSetResourceHandle(m_hSavedResourceHandle);
}
