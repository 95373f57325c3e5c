// The popup menu of ribbon galleries, as far as painting asks it now: its
// separator items span the client width.
#pragma once
#include "ExtPopupMenuWnd.h"

class CExtRibbonGalleryPopupMenuWnd : public CExtPopupMenuWnd {
    DECLARE_DYNAMIC(CExtRibbonGalleryPopupMenuWnd)
public:
    CExtRibbonGalleryPopupMenuWnd() {}
};
