// The default colour pair a skin hands to windows that take one.
#include "ExtColorPairTarget.h"
#include "ExtPaintManager.h"

bool CExtPaintManager::ApplyDefaultColorPair(CObject*, CObject* pTarget, LPARAM)
{
    // A target that takes no colour pair (or none at all) gets nothing, and
    // the caller learns that it was not applied.
    IExtColorPairTarget* pPairTarget = dynamic_cast<IExtColorPairTarget*>(pTarget);
    if (pPairTarget == NULL)
        return false;
    pPairTarget->ApplyColorPair(13, 22);
    return true;
}
