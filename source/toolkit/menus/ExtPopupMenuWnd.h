// The popup menus' classes as far as the toolkit's start-up needs them: their
// registered messages and the colour menu's table entry. The popup-menu
// issue gives them their windows and behaviour.
#pragma once
#include <afxwin.h>
#include "AfxString.h"

class CExtPopupBaseWnd : public CWnd {
    DECLARE_DYNAMIC(CExtPopupBaseWnd)
public:
    static UINT g_nMsgTranslateKeyboardEvent;
    static UINT g_nMsgTranslateMouseClickEvent;
    static UINT g_nMsgTranslateMouseMoveEvent;
    static UINT g_nMsgTranslateMouseWheelEvent;
};

class CExtPopupMenuWnd : public CExtPopupBaseWnd {
    DECLARE_DYNAMIC(CExtPopupMenuWnd)
public:
    // Whether the menu is laid out right to left; a sub-menu asks its parent.
    virtual bool IsRightToLeft() const
    {
        return m_pWndParentMenu != NULL ? m_pWndParentMenu->IsRightToLeft() : false;
    }

    // The menu this one is a sub-menu of, or null for a top-level menu.
    CExtPopupMenuWnd* m_pWndParentMenu = NULL;

    // Track flags that painting reads.
    enum : DWORD {
        trackTearOff = 0x40000,
        trackRibbonFileMenu = 0x100000,
        trackRibbonFileMenuLayout = 0x200000,
        trackResizable = 0x4000000,
        trackResizableOneWay = 0x8000000,
    };
    virtual DWORD GetTrackFlags() const { return 0; }
    // A ribbon file menu, or a sub-menu of one.
    virtual bool IsRibbonFileMenu() const
    {
        return (GetTrackFlags() & trackRibbonFileMenu) != 0 ||
               (m_pWndParentMenu != NULL && m_pWndParentMenu->IsRibbonFileMenu());
    }
    virtual bool IsTearOff() const { return (GetTrackFlags() & trackTearOff) != 0; }
    virtual int ItemGetCount() const { return 0; }
    virtual void GetMenuClientRect(RECT& rc) const
    {
        if (m_hWnd == NULL || !::GetClientRect(m_hWnd, &rc))
            ::SetRectEmpty(&rc);
    }
    // An item as painting reads it: its icon-area width, and whether the
    // icon column stops at it.
    struct ItemPaintInfo {
        int m_nIconAreaWidth = 0;
        bool m_bNoIconColumn = false;
    };
    virtual ItemPaintInfo GetItem(int nIndex) const
    {
        (void)nIndex;
        return ItemPaintInfo();
    }

    static UINT g_nMsgPrepareMenu;
    static UINT g_nMsgPrepareOneMenuLevel;
    static UINT g_nMsgPrepareDesktopBk;
    static UINT g_nMsgPopupNext;
    static UINT g_nMsgPopupPrev;
    static UINT g_nMsgNotifyMenuExpanded;
    static UINT g_nMsgNotifyMenuClosed;
    static UINT g_nMsgPopupDrawItem;
    static UINT g_nMsgPopupDrawLeftArea;
    static UINT g_nMsgPopupDrawBackground;
    static UINT g_nMsgCreateInplaceEdit;
    static UINT g_nMsgRibbonFileMenuButtonInvocation;
    static UINT g_nMsgRibbonFileMenuButtonQuery;
    static UINT g_nMsgItemCoveringNotification;
    static UINT g_nMsgTearOff;
    static UINT g_nMsgCustomFloatPos;
    static UINT g_nMsgInstantiatePopupMenu;

    class CInPlaceEditWnd {
    public:
        static UINT g_nMsgDeleteSelection;
        static UINT g_nMsgSelectAll;
    };
};

class CExtPopupColorMenuWnd : public CExtPopupMenuWnd {
public:
    static UINT g_nMsgNotifyColorChanged;
    static UINT g_nMsgNotifyColorChangedFinally;
    static UINT g_nMsgNotifyCustColor;

    // One named colour of the colour menu's tables.
    class COLORREF_TABLE_ENTRY {
    public:
        COLORREF_TABLE_ENTRY(UINT nNameResID, COLORREF clrValue, LPCTSTR lpszDefaultName)
            : m_nNameResID(nNameResID), m_clrValue(clrValue), m_sDefaultName(lpszDefaultName)
        {
        }
        virtual ~COLORREF_TABLE_ENTRY() {}
        // The string resource of the text id in the current language, else
        // the built-in English name.
        virtual CString GetName() const;

        UINT m_nNameResID;
        COLORREF m_clrValue;
        CString m_sDefaultName;
    };
    static const COLORREF_TABLE_ENTRY g_colors[40];
    static const COLORREF_TABLE_ENTRY g_colors16[16];
};

class CExtPopupControlMenuWnd : public CExtPopupMenuWnd {
public:
    static UINT g_nMsgControlInputRetranslate;
};

class CExtPopupInplaceListBox {
public:
    static UINT g_nMsgPopupListBoxInitContent;
    static UINT g_nMsgPopupListBoxItemMeasure;
    static UINT g_nMsgPopupListBoxItemDraw;
    static UINT g_nMsgPopupListBoxSelEndOK;
    static UINT g_nMsgPopupListBoxSelEndCancel;
    static UINT g_nMsgPopupListBoxSelChange;
    static UINT g_nMsgPopupListBoxItemClick;
};

class CExtPopupInplaceDatePicker {
public:
    static UINT g_nMsgPopupDatePickerInitContent;
};

// The characters the popup list box's keyboard search stops at.
extern const CString g_strExtKeyboardSearchDelimiters;
