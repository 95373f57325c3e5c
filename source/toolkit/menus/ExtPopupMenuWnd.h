// The popup menus' classes as far as the toolkit's start-up and its windows
// need them: their registered messages, the colour menu's table entry, and a
// popup menu that keeps its items but shows no window yet. The popup-menu
// issue gives them their windows, tracking and behaviour.
#pragma once
#include <afxwin.h>
#include "AfxArray.h"
#include "AfxString.h"

class CExtPopupMenuSite;

class CExtPopupBaseWnd : public CWnd {
    DECLARE_DYNAMIC(CExtPopupBaseWnd)
public:
    static UINT g_nMsgTranslateKeyboardEvent;
    static UINT g_nMsgTranslateMouseClickEvent;
    static UINT g_nMsgTranslateMouseMoveEvent;
    static UINT g_nMsgTranslateMouseWheelEvent;
};

class CExtPopupMenuWnd : public CExtPopupBaseWnd {
    DECLARE_DYNCREATE(CExtPopupMenuWnd)
public:
    CExtPopupMenuWnd() {}
    // Deletes the sub-menus of its items; a menu that is still the site's
    // top menu leaves the site first.
    ~CExtPopupMenuWnd() override;

    // The record that a window answering g_nMsgInstantiatePopupMenu fills
    // with a menu of its own choice (sent with its address as WPARAM).
    struct InstantiatePopupMenuData {
        CRuntimeClass* m_pRuntimeClass; // the class asked for
        CObject* m_pQuerySrc;           // the object that wants the menu
        LPARAM m_lParam;                // extra value, 0 in the toolkit's calls
        CExtPopupMenuWnd* m_pResult;    // set by the window that answers
    };
    // A new menu for the window: the window and its parents (a child's
    // parent, a frame's parent frame) are asked in turn; the first filled
    // answer wins, else an object of the given class is created. Null when
    // the class cannot be created or is no popup menu.
    static CExtPopupMenuWnd* InstantiatePopupMenu(HWND hWndTrack, CRuntimeClass* pRuntimeClass,
                                                  CObject* pQuerySrc = NULL, LPARAM lParam = 0);

    // Clears the items and makes an empty top-level menu whose commands go
    // to the window; false for a sub-menu or a menu that has a window.
    virtual bool CreatePopupMenu(HWND hWndCmdRecv);
    // Replaces the items by those of the menu (or of its first sub-menu);
    // a TAB in an item's text starts its accelerator text. False when the
    // handle is no menu.
    virtual bool UpdateFromMenu(HWND hWndCmdRecv, CMenu* pBuildMenu, bool bPopupMenu = true,
                                bool bTopLevel = true, bool bNoRefToCmdMngr = false);
    // Command id 0 is a separator; a negative position appends, one past
    // the end fails. The icon handle passes to the menu, which keeps no
    // image yet and destroys it.
    bool InsertItemWithIconHandle(UINT nCmdId, int nPos = -1, LPCTSTR sText = NULL, HICON hIcon = NULL,
                                  HWND hWndCmdRecv = NULL);
    // An item with explicit texts and check kind (1 checked, 2
    // indeterminate, 3 radio); the icon is destroyed unless kept.
    bool InsertItemExWithIconHandle(UINT nCmdId, int nPos, LPCTSTR sItemText, LPCTSTR sAccelText = NULL,
                                    HICON hIcon = NULL, bool bKeepIconHandle = false, int nCheck = 0,
                                    HWND hWndCmdRecv = NULL);
    // An item that opens the given menu, which becomes this menu's sub-menu
    // and is deleted with it. False (the caller keeps the menu) when the
    // position is past the end.
    virtual bool InsertPopup(CExtPopupMenuWnd* pSubMenu, int nPos = -1, LPCTSTR sText = NULL, HICON hIcon = NULL);
    // Removes one item (and deletes its sub-menu), or all with a negative index.
    bool RemoveItem(int nIndex);
    void SetLeftAreaWidth(int nWidth) { m_nLeftAreaWidth = nWidth; }
    int GetLeftAreaWidth() const { return m_nLeftAreaWidth; }

    // The item list. Outside the list: 0, empty texts, no sub-menu.
    enum : UINT { idSeparator = 0, idSubMenu = UINT(-1) };
    UINT GetItemCommandId(int nIndex) const;
    CString GetItemText(int nIndex) const;
    CString GetItemAccelText(int nIndex) const;
    CExtPopupMenuWnd* GetItemSubMenu(int nIndex) const;
    int GetItemCheck(int nIndex) const;

    // The owner window's part of the menu frame is painted by this callback.
    typedef void (*pCbPaintCombinedContent)(LPVOID pCookie, CDC& dc, const CWnd& wndMenu,
                                            const RECT& rcExclude, int eCombineAlign);
    // Shows and tracks the menu. Menus show no window yet: the answer is
    // false, so the caller deletes the menu.
    virtual bool TrackPopupMenu(UINT nTrackFlags, int x, int y, LPCRECT pRectExclude = NULL,
                                LPVOID pCbPaintCombinedCookie = NULL,
                                pCbPaintCombinedContent pCbPaintCombinedContent = NULL,
                                UINT* pResultCmdID = NULL, bool bCookieIsObject = false);
    virtual HWND GetCommandTargetHwnd() const { return m_hWndCmdReceiver; }
    static CExtPopupMenuSite& GetSite();

    // True while the site holds a top menu.
    static bool IsTrackingActive();
    // Closes the tracked menu tree, if there is one.
    static void CloseTrackedMenus();
    // Whether a window may show hover effects: both windows exist, pass the
    // tests asked for, and an ancestor of the window with WS_VISIBLE or
    // WS_POPUP is the top window or one of its such ancestors.
    static bool CanTrackHover(HWND hWnd, HWND hWndTop, bool bCheckEnabled = true, bool bCheckVisible = true,
                              bool bNoMenuTracking = true);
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
    virtual int ItemGetCount() const { return (int)m_arrItems.GetSize(); }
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

    // The shadow beside the menu; menus draw none yet.
    virtual int GetMenuShadowSize() const { return 0; }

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

protected:
    // One item: its command (idSeparator, idSubMenu or a command id), texts,
    // check kind and, for idSubMenu, the menu it opens (owned).
    struct MENUITEMDATA {
        UINT m_nCmdId = idSeparator;
        CString m_sText;
        CString m_sAccelText;
        int m_nCheck = 0;
        CExtPopupMenuWnd* m_pSubMenu = NULL;
    };
    bool InsertItemRecord(int nPos, const MENUITEMDATA& item);
    const MENUITEMDATA* ItemAt(int nIndex) const;
    bool LoadItemsFromMenu(HMENU hMenu);

    CArray<MENUITEMDATA, const MENUITEMDATA&> m_arrItems;
    HWND m_hWndCmdReceiver = NULL;
    int m_nLeftAreaWidth = 0;
    bool m_bTopLevel = false;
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
