// The ribbon page bar, as far as painting asks it now: bar buttons on it are
// painted as ribbon buttons, its flag byte tells the caption-less state, and
// it gives its buttons the ribbon font. The ribbon issue gives it its layout.
#pragma once
#include "ExtToolBoxWnd.h"
#include "ExtToolControlBar.h"

class CExtRibbonButtonGallery;
class CExtRibbonGalleryPopupMenuWnd;
class CExtRibbonGalleryWnd;

class CExtRibbonPage : public CExtMenuControlBar {
    DECLARE_DYNAMIC(CExtRibbonPage)
public:
    enum : BYTE { pageFlagBit0 = 0x01, pageFlagBit1 = 0x02 };

    CExtRibbonPage() {}
    // Groups show no caption band: flag bit 0 set and bit 1 clear.
    bool IsCaptionLess() const { return (m_nPageFlags & (pageFlagBit0 | pageFlagBit1)) == pageFlagBit0; }
    // The ribbon font of the installed paint manager, for painting and
    // measuring alike.
    HFONT GetBarFont(bool bVert, bool bMeasure) override;
    // Heights of the bands above the groups (caption band, tab band) and
    // below them; key tips of small buttons are placed inside what is
    // left. 0 in the page itself.
    virtual int GetCaptionBandHeight() { return 0; }
    virtual int GetTabBandHeight() { return 0; }
    virtual int GetBottomBandHeight() { return 0; }
    // Whether group captions sit at the top of the groups (else at the
    // bottom).
    virtual bool IsGroupCaptionAtTop() { return false; }

    BYTE m_nPageFlags = 0;

    // Ribbon flags: bit 0 the ribbon is expanded (not minimized), bit 1 the
    // quick access toolbar sits above the ribbon; both set at first.
    enum : BYTE { ribbonFlagExpanded = 0x01, ribbonFlagQatbAbove = 0x02 };
    BYTE m_nRibbonFlags = ribbonFlagExpanded | ribbonFlagQatbAbove;
    virtual bool IsRibbonExpanded() const { return (m_nRibbonFlags & ribbonFlagExpanded) != 0; }
    virtual bool IsQatbAboveRibbon() const { return (m_nRibbonFlags & ribbonFlagQatbAbove) != 0; }
    // Sets the expanded bit; the layout of the page follows it when asked
    // to recalculate (nothing more to do until the page lays itself out).
    virtual void SetRibbonExpanded(bool bExpand, bool bRecalc = true)
    {
        (void)bRecalc;
        m_nRibbonFlags = bExpand ? (BYTE)(m_nRibbonFlags | ribbonFlagExpanded)
                                 : (BYTE)(m_nRibbonFlags & ~ribbonFlagExpanded);
    }
    virtual void ExpandRibbon(bool bExpand) { SetRibbonExpanded(bExpand, true); }

    // Host flags: bit 0 the page is shown inside a ribbon popup, bit 1 that
    // popup shows a whole tab of a minimized ribbon.
    enum : DWORD { hostPopup = 0x1, hostWholeTab = 0x2 };
    DWORD m_dwHostFlags = 0;
    // A popup-hosted page: the window of the page the popup was opened from.
    HWND m_hWndOwnerPage = NULL;
    bool IsPopupHosted() const { return (m_dwHostFlags & hostPopup) != 0; }
    // The page whose window is the owner page window, or null.
    CExtRibbonPage* GetOwnerPage() const;
    // The page at the end of the chain of popup-hosted pages: this page
    // when it is not popup-hosted; null when a window of the chain is gone.
    CExtRibbonPage* FindRootPage();

    // Gallery notifications, from the gallery windows, their buttons and
    // the gallery popups. A popup-hosted page passes them to its root page;
    // other pages do nothing but close the menus after an invocation.
    typedef CExtToolBoxWnd::TOOLBOX_ITEM_DATA GalleryItem;
    virtual void OnGalleryInitContent(CExtRibbonGalleryWnd& wndGallery, CExtRibbonGalleryPopupMenuWnd* pPopup,
                                      CExtRibbonButtonGallery* pButton);
    virtual void OnGalleryItemInvoke(CExtRibbonGalleryWnd& wndGallery, CExtRibbonGalleryPopupMenuWnd* pPopup,
                                     CExtRibbonButtonGallery* pButton, GalleryItem* pItem);
    virtual void OnGalleryItemInserted(CExtRibbonGalleryWnd& wndGallery, CExtRibbonGalleryPopupMenuWnd* pPopup,
                                       CExtRibbonButtonGallery* pButton, GalleryItem* pItem);
    virtual void OnGalleryItemRemoved(CExtRibbonGalleryWnd& wndGallery, CExtRibbonGalleryPopupMenuWnd* pPopup,
                                      CExtRibbonButtonGallery* pButton, GalleryItem* pItem);
    virtual void OnGalleryGroupActivated(CExtRibbonGalleryWnd& wndGallery, CExtRibbonGalleryPopupMenuWnd* pPopup,
                                         CExtRibbonButtonGallery* pButton, GalleryItem* pOld, GalleryItem* pNew);
    virtual void OnGalleryItemSelected(CExtRibbonGalleryWnd& wndGallery, CExtRibbonGalleryPopupMenuWnd* pPopup,
                                       CExtRibbonButtonGallery* pButton, GalleryItem* pOld, GalleryItem* pNew);
    virtual void OnGalleryItemHover(CExtRibbonGalleryWnd& wndGallery, CExtRibbonGalleryPopupMenuWnd* pPopup,
                                    CExtRibbonButtonGallery* pButton, GalleryItem* pOldHot, GalleryItem* pNewHot);

private:
    // The root page a popup-hosted page passes gallery notifications to,
    // while its parent is a ribbon popup; null otherwise.
    CExtRibbonPage* GetGalleryForwardTarget();
};

#include "ExtRibbonBar.h"
