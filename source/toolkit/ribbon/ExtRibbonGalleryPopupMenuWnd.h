// The popup menu of a ribbon gallery: a gallery window above the menu items
// loaded from the gallery's node (beside them at the right in the ribbon's
// file menu). It watches the thread's mouse and keyboard while it is open,
// hands the keyboard between the gallery and the items, and tells the
// owner button while it is open.
#pragma once
#include "ExtHookSpy.h"
#include "ExtPopupControlMenuWnd.h"
#include "ExtRibbonGalleryWnd.h"

class CExtRibbonButtonGallery;

class CExtRibbonGalleryPopupMenuWnd : public CExtPopupControlMenuWnd, public CExtHookSpy {
    DECLARE_DYNCREATE(CExtRibbonGalleryPopupMenuWnd)
public:
    // Bits of m_nGalleryPopupFlags.
    enum : BYTE {
        // The gallery, not the menu items, has the keyboard.
        flagGalleryHasKeyboard = 0x01,
        // The file menu's layout: the gallery stands at the right.
        flagFileMenuLayout = 0x02,
        // A key press is being handled (cleared by mouse events and before
        // Enter chooses an item).
        flagHandlingKey = 0x04,
    };

    CExtRibbonGalleryPopupMenuWnd(HWND hWndOwner = NULL, CExtRibbonButtonGallery* pOwnerButton = NULL);
    ~CExtRibbonGalleryPopupMenuWnd() override;

    HWND m_hWndOwnerWnd = NULL;
    BYTE m_nGalleryPopupFlags = flagGalleryHasKeyboard;
    CExtRibbonButtonGallery* m_pOwnerButton = NULL;
    int m_nOwnerButtonIndex = -1;
    CExtRibbonGalleryWnd m_wndGallery;

    bool IsHandlingKey() const { return (m_nGalleryPopupFlags & flagHandlingKey) != 0; }
    bool IsFileMenuLayout() const { return (m_nGalleryPopupFlags & flagFileMenuLayout) != 0; }
    bool GalleryHasKeyboard() const { return (m_nGalleryPopupFlags & flagGalleryHasKeyboard) != 0; }
    // The owner button while it is still the root page's button at the
    // stored index; null otherwise.
    CExtRibbonButtonGallery* GetLiveOwnerButton() const;

    // Room for the gallery above the items (at their right in the file
    // menu's layout), the gallery moved into it, and the menu grown to it.
    CRect GetBorderMargins() const override;
    CRect CalcControlRect() const override;
    CSize CalcMenuSize() const override;
    void RecalcLayout() override;
    HWND CreateHostedControl(const RECT& rc) override;
    BOOL DestroyWindow() override;

    // Mouse input over the gallery is the gallery's; the wheel scrolls it.
    bool TranslateMouseMoveEvent(UINT nFlags, CPoint point, bool& bNoEat) override;
    bool TranslateMouseClickEvent(UINT nMessage, CPoint point, bool& bNoEat) override;
    bool TranslateMouseWheelEvent(WPARAM wParam, LPARAM lParam, bool& bNoEat) override;
    // Keys go to the gallery or to the items, whichever has the keyboard;
    // Up and Down past either end hand it over.
    bool TranslateKeyboardEvent(UINT nChar, UINT nRepCnt, UINT nFlags, bool& bNoEat) override;
    bool OnHookMouseWheel(WPARAM wParamMessage, MOUSEHOOKSTRUCTEX* pMHS) override;
    bool OnHookMouseMove(HWND hWnd, UINT nFlags, POINT point) override;
    bool OnHookMouseClick(HWND hWnd, UINT nMessage, UINT nFlags, POINT point) override;
    bool OnHookKeyboard(UINT nChar, UINT nRepCnt, UINT nFlags) override;

protected:
    bool IsOverGallery(CPoint ptClient) const;
    // A key press while this is the input menu; true: handled.
    bool HandleKeyDown(UINT nChar, bool bKeyUp);
    // The first group's first item, or the last group's last item.
    CExtToolBoxWnd::TOOLBOX_ITEM_DATA* GalleryEndItem(bool bLast) const;
    CExtToolBoxWnd::TOOLBOX_ITEM_DATA* GallerySelectedItem() const;
    void GiveKeyboardToGallery(bool bAtLastItem);
    void GiveKeyboardToItems(bool bUp);
    void ClearGallerySelection();
    void InvokeGalleryItem(CExtToolBoxWnd::TOOLBOX_ITEM_DATA* pItem);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
