// The button a ribbon page makes for a gallery node. With a level whose
// size value is above 2 it shows the gallery itself in the ribbon row (an
// in-ribbon gallery, that size value wide), otherwise it is an ordinary
// ribbon button that opens the gallery as a popup. Its gallery window's
// events reach the page as gallery notifications with this button.
#pragma once
#include "ExtPopupMenuWnd.h"
#include "ExtRibbonGalleryWnd.h"

class CExtRibbonGalleryPopupMenuWnd;
class CExtRibbonPage;

class CExtRibbonButtonGallery : public CExtRibbonButton {
    DECLARE_DYNCREATE(CExtRibbonButtonGallery)
public:
    enum : BYTE { galleryFlagPopupOpen = 0x01 };
    // The point that asks the popup to cover the in-ribbon gallery.
    enum : int { kCoverGalleryPoint = -32767 };

    CExtRibbonButtonGallery();
    ~CExtRibbonButtonGallery() override;

    CExtRibbonGalleryWnd m_wndGallery;
    BYTE m_nGalleryButtonFlags = 0;

    typedef CExtToolBoxWnd::TOOLBOX_ITEM_DATA GalleryItem;
    virtual void OnGalleryInitContent(CExtRibbonGalleryWnd& wndGallery, CExtRibbonGalleryPopupMenuWnd* pPopup);
    virtual void SetPopupOpen(bool bOpen);
    virtual bool IsGalleryInRibbon();
    virtual CExtRibbonGalleryWnd* GetGalleryWnd() { return &m_wndGallery; }
    virtual void CreateGalleryWnd();
    virtual void OnGalleryItemInvoke(CExtRibbonGalleryWnd& wndGallery, CExtRibbonGalleryPopupMenuWnd* pPopup,
                                     GalleryItem* pItem);
    virtual void OnGalleryItemInserted(CExtRibbonGalleryWnd& wndGallery, CExtRibbonGalleryPopupMenuWnd* pPopup,
                                       GalleryItem* pItem);
    virtual void OnGalleryItemRemoved(CExtRibbonGalleryWnd& wndGallery, CExtRibbonGalleryPopupMenuWnd* pPopup,
                                      GalleryItem* pItem);
    virtual void OnGalleryGroupActivated(CExtRibbonGalleryWnd& wndGallery, CExtRibbonGalleryPopupMenuWnd* pPopup,
                                         GalleryItem* pOld, GalleryItem* pNew);
    virtual void OnGalleryItemSelected(CExtRibbonGalleryWnd& wndGallery, CExtRibbonGalleryPopupMenuWnd* pPopup,
                                       GalleryItem* pOld, GalleryItem* pNew);
    virtual void OnGalleryItemHover(CExtRibbonGalleryWnd& wndGallery, CExtRibbonGalleryPopupMenuWnd* pPopup,
                                    GalleryItem* pOldHot, GalleryItem* pNewHot);
    // Asked first for the icon and text of a button at the foot of the
    // file menu; true: answered here.
    virtual bool OnFileMenuButtonQuery(CExtPopupMenuWnd::RibbonFileMenuButtonQueryData& query, CExtCmdIcon& icon,
                                       CString& strText);
    // After each layout of the page: the gallery window follows the button,
    // shown exactly while it is in the ribbon.
    void OnAfterLayout(CDC& dc) override;

    bool IsPopupOpen() const { return (m_nGalleryButtonFlags & galleryFlagPopupOpen) != 0; }
    // The gallery window as an in-ribbon gallery that is showing.
    bool IsInplaceGalleryVisible() const;

    void SetBar(CExtToolControlBar* pBar) override;
    // The gallery window is never a control of the toolbar's kind.
    CWnd* GetCtrl() override { return NULL; }
    void RedrawButton(bool bUpdateNow = false) override;
    bool IsPressed() const override;
    bool IsAbleToTrackMenu(bool bForCustomize = false) const override;
    CSize CalculateLayout(CDC& dc, CSize sizePreCalc, bool bHorz) override;
    CSize MeasureRibbonButton(CDC& dc, int nLevel) override;
    void Paint(CDC& dc) override;
    UINT OnTrackPopup(CPoint point, bool bSelectAny, bool bForKeyTip) override;
    CPoint CalcKeyTipPosition() override;
    bool OnKeyTipInvoke(bool& bMenuOpened) override;

protected:
    CExtRibbonPage* GetNotifiedPage();
    // Some level of the node's rules shows the gallery in the ribbon, so
    // the button has (or makes) a gallery window.
    bool HasInRibbonLevel();
};
