// The window of a ribbon gallery, as far as painting asks it now: whether it
// sits in place in a ribbon row, whether keyboard navigation highlights its
// owner button, and its in-place vertical scroll bar. The ribbon gives it
// its items, layout and behaviour.
#pragma once
#include "ExtRibbonGalleryInplaceScrollBar.h"
#include "ExtToolBoxWnd.h"

class CExtRibbonGalleryWnd : public CExtToolBoxWnd {
    DECLARE_DYNCREATE(CExtRibbonGalleryWnd)
public:
    // Bits of m_dwGalleryFlags.
    enum : DWORD {
        // In a ribbon row, scrolled by the in-place scroll bar.
        galleryInplace = 0x1,
    };

    CExtRibbonGalleryWnd() {}

    DWORD m_dwGalleryFlags = 0;
    CExtRibbonGalleryInplaceScrollBar m_wndScrollBarInplace;

    // In place, and the owner button is the one keyboard navigation
    // highlights in its bar. The ribbon answers it; no owner button here.
    virtual bool IsOwnerKeyboardHot() const { return false; }
    virtual bool IsInplaceMode() const { return (m_dwGalleryFlags & galleryInplace) != 0; }
    // In place: the in-place scroll bar for SB_VERT while both windows
    // exist, else none; otherwise the window's own answer.
    CScrollBar* GetScrollBarCtrl(int nBar) const override;
};
