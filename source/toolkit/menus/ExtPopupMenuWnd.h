// The popup menus' classes as far as the toolkit's start-up and its windows
// need them: their registered messages, the colour menu's table entry, and a
// popup menu that keeps its items but shows no window yet. The popup-menu
// issue gives them their windows, tracking and behaviour.
#pragma once
#include <afxwin.h>
#include "AfxArray.h"
#include "AfxString.h"
#include "AfxCmdUI.h"
#include "ExtCmdIcon.h"
#include "ExtPopupBaseWnd.h"
#include "ExtRibbonFileMenuButtonQuery.h"

class CExtCmdItem;
class CExtPopupKeyTipWnd;

class CExtPopupMenuSite;
class CExtCustomizeCmdTreeNode;
class CExtCustomizeSite;

class CExtPopupMenuWnd : public CExtPopupBaseWnd {
    DECLARE_DYNCREATE(CExtPopupMenuWnd)
public:
    CExtPopupMenuWnd();
    // Leaves the live-menu list, deletes the sub-menus of its items; a menu
    // that is still the site's top menu leaves the site first.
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

    enum : UINT { idSeparator = 0, idSubMenu = UINT(-1) };
    // Navigation codes of GetNextItem.
    enum : int {
        navReset = -100,    // the first selectable item
        navCurrent = -101,  // the current item
        navNext = -102,
        navPrev = -103,
        navDownRow = -104,  // one row down in the button layout
        navUpRow = -105,
        navFirst = -106,    // page up: the first selectable item
        navLast = -107,     // page down: the last selectable item
    };
    // Special areas, wherever an item index is taken.
    enum : int {
        areaNothing = -1,
        areaScrollUp = -2,
        areaScrollDown = -3,
        areaExpand = -4,
        areaTearOff = -5,
        areaRibbonFirst = -6,
        areaRibbonSecond = -7,
    };

    class CExtPopupMenuCmdUI;

    // Offered the click on an item before the menu acts; true: handled.
    typedef bool (*pCbItemClick)(CExtPopupMenuWnd* pMenu, LPVOID pItemData);
    // Makes an item a check-box item, called when it is clicked.
    typedef void (*pCbItemCheck)(CExtPopupMenuWnd* pMenu, LPVOID pItemData);

    // The edit control of an in-place edit item.
    class CInPlaceEditWnd;
    // The in-place edit item's callbacks: verify asks whether a change of
    // the text may stay; put receives the committed text; the window
    // procedure hook sees each message of the edit first (true: handled,
    // with the stored result).
    typedef bool (*pCbVerifyTextInput)(CInPlaceEditWnd& edit, LPVOID pCookie, const CString& sTextOld,
                                       const CString& sTextNew);
    typedef void (*pCbPutTextInputResult)(CInPlaceEditWnd& edit, LPVOID pCookie, const CString& sTextNew);
    typedef bool (*pCbInplaceEditWndProc)(LRESULT& lResult, UINT message, WPARAM wParam, LPARAM lParam, CEdit& edit,
                                          LPVOID pCookie);

    // One item: a separator (command id 0), a sub-menu item (-1) or a
    // command. Items are values; the sub-menu is owned by the menu, which
    // deletes it when the item is removed.
    struct MENUITEMDATA {
        // Marks of the first flag byte.
        enum : BYTE { f1Hot = 0x01, f1Displayed = 0x02, f1ForceDisplayed = 0x04, f1ButtonStyle = 0x10,
                      f1RowBreak = 0x20, f1Bold = 0x40 };
        // Marks of the second flag byte.
        enum : BYTE { f2AlwaysEnabled = 0x01, f2NoGrayed = 0x04, f2LargeItem = 0x08, f2Checked = 0x10,
                      f2Radio = 0x20, f2Enabled = 0x40, f2Indeterminate = 0x80 };
        // Marks of the third flag byte.
        enum : BYTE { f3CheckBoxState = 0x01, f3KeptState = 0x02, f3IconOnly = 0x04, f3Default = 0x08 };

        CObject* m_pCmdNode = NULL;            // tree node the item came from, not owned
        CExtPopupMenuWnd* m_pWndChild = NULL;  // sub-menu, owned by the menu
        int m_nItemIndex = -100;
        UINT m_nCmdID = idSeparator;
        CString m_sItemText;
        CString m_sAccelText;
        CString m_sTipText;
        CString m_sSecondText;
        CExtCmdIcon m_iconPopup;               // own icon; empty: the command's
        int m_nWidth = 0;
        int m_nHeight = 0;
        RECT m_rcCacheBasic = {0, 0, 0, 0};    // inside the item margins
        RECT m_rcCacheRow = {0, 0, 0, 0};      // the whole row
        int m_nIconAreaWidth = 0;
        BYTE m_nFlags1 = 0;
        BYTE m_nFlags2 = f2Enabled;
        BYTE m_nFlags3 = 0;
        pCbItemClick m_pCbItemClick = NULL;
        pCbItemCheck m_pCbItemCheck = NULL;
        WCHAR m_cAccessKey = 0;
        HWND m_hWndSpecCmdReceiver = NULL;
        LPARAM m_lParam = 0;
        CExtPopupMenuWnd* m_pOwner = NULL;
        // ---- edit field: the item is an in-place edit item exactly when
        // it has a bound string ----
        enum : BYTE { editShowOnActivate = 0x01, editDisplayTextSet = 0x02 };
        CWnd* m_pWndInplaceEdit = NULL;         // child of the menu window, null until made
        CString* m_pInplaceEditStr = NULL;      // the bound string, not owned
        pCbVerifyTextInput m_pCbVerifyTextInput = NULL;
        pCbPutTextInputResult m_pCbPutTextInputResult = NULL;
        pCbInplaceEditWndProc m_pCbInplaceEditWndProc = NULL;
        LPVOID m_pInplaceEditCbCookie = NULL;
        int m_nInplaceEditWidth = 0;
        BYTE m_nInplaceEditFlags = editShowOnActivate;
        CString m_sInplaceEditDisplayText;
        bool IsInplaceEdit() const { return m_pInplaceEditStr != NULL; }
        // The edit's rectangle inside the item rectangle; a combo (sub-menu
        // item) leaves the drop-down button's strip beside it.
        CRect CalcInplaceEditRect(const RECT& rcItem, bool bRightToLeft) const;
        // Makes the item's edit window (the command receiver may make it).
        bool CreateInplaceEdit(CExtPopupMenuWnd* pMenu, const RECT& rc);
        // The text painted in the edit part.
        CString GetInplaceEditText() const;
        // A text shown instead of the bound string (null: none).
        void SetInplaceEditDisplayText(LPCTSTR sText);

        bool IsSeparator() const { return m_nCmdID == idSeparator; }
        bool IsPopup() const { return m_nCmdID == idSubMenu; }
        bool IsDisplayed() const { return (m_nFlags1 & (f1Displayed | f1ForceDisplayed)) != 0; }
        bool IsEnabled() const;
        bool IsSelectable() const { return IsEnabled() && IsDisplayed(); }
        bool IsExecutable() const { return !IsSeparator() && !IsPopup() && !IsInplaceEdit(); }
        bool IsKeptState() const { return (m_nFlags3 & f3KeptState) != 0; }
        bool IsIconOnly() const { return (m_nFlags3 & f3IconOnly) != 0; }
        bool IsButtonStyle() const { return (m_nFlags1 & f1ButtonStyle) != 0; }
        void SetFlag1(BYTE nMark, bool bOn) { m_nFlags1 = bOn ? (m_nFlags1 | nMark) : (m_nFlags1 & ~nMark); }
        void SetFlag2(BYTE nMark, bool bOn) { m_nFlags2 = bOn ? (m_nFlags2 | nMark) : (m_nFlags2 & ~nMark); }
        void SetFlag3(BYTE nMark, bool bOn) { m_nFlags3 = bOn ? (m_nFlags3 | nMark) : (m_nFlags3 & ~nMark); }

        UINT GetCommandId() const { return IsPopup() ? idSeparator : m_nCmdID; }
        // The item's receiver, else its menu's.
        HWND GetCmdReceiver() const;
        // The command record in the receiver's profile; null for a
        // separator, a sub-menu item, an item keeping its own state or a
        // receiver without a profile.
        CExtCmdItem* GetCmd() const;
        CString GetText() const { return IsSeparator() ? CString() : m_sItemText; }
        CString GetAccelText() const { return IsSeparator() ? CString() : m_sAccelText; }
        void SetAccelText(LPCTSTR sText)
        {
            if (!IsSeparator())
                m_sAccelText = sText != NULL ? sText : L"";
        }
        // The text before the first TAB; what follows becomes the
        // accelerator text.
        void SetTextWithAccel(LPCTSTR sText);
        // The upper-cased character after the first '&'; 0 for none.
        void UpdateAccessKey();
        // The own icon, else the command's icon; null for none.
        const CExtCmdIcon* GetIconPtr() const;
        // The own icon from a handle, which is destroyed when taken.
        void SetOwnIcon(HICON hIcon, bool bTakeHandle);
        void SetSeparator(int nIndex);
        // Deletes the sub-menu (and its window) and forgets the own icon.
        void DestroyPopup();
        bool ConstructPopup();
        bool SetPopup(int nIndex, LPCTSTR sText, HICON hIcon, CExtPopupMenuWnd* pPopup = NULL);
        bool SetFromCommand(CExtCmdItem* pCmd, int nIndex);
        // Fills the record from the Win32 menu's item at the position.
        bool UpdateFromMenu(HWND hWndCmdRecv, HMENU hMenu, int nPos, bool bNoRefToCmdMngr);
        // Sets the measured size and the icon-area width.
        void MeasureItem();
        // The tip shown over the item: its own tip text, a system command's
        // framework prompt, else the command's tooltip; empty for sub-menu
        // items and separators.
        CString GetTipText() const;
        // Fills the record from a command tree node: a separator, a command
        // or a sub-menu item, or for a field node an in-place edit item with
        // the node's drop-down (false for a negative id or a sub-menu that
        // cannot be made). Sub-menus made here take the node's caption and,
        // when given, the parent menu. A colour node gives a colour sub-menu.
        bool InitFromCmdTreeNode(HWND hWndCmdRecv, CExtCustomizeCmdTreeNode* pNode, int nIndex,
                                 CExtPopupMenuWnd* pWndParentMenu = NULL);
        // ---- key tips (taken from the item's command tree node) ----
        // The node's first or second key tip as shown for the context value
        // (the count of characters typed so far); empty without one.
        CString GetKeyTipText(int nContext, bool bFirst) const;
        // Where the key tip sits, in screen coordinates: the first at the
        // end of the icon area, the second at the row's right, both on the
        // row's bottom edge.
        CPoint GetKeyTipPoint(bool bFirst) const;
        CExtPopupKeyTipWnd* GetKeyTipWnd(bool bFirst) const { return m_pKeyTipWnd[bFirst ? 0 : 1]; }
        // Shows the item's key tips (creating their windows, joining the
        // deferred positioning when given) or hides and deletes them.
        void ShowKeyTips(bool bShow, int nContext, HDWP* pHDWP);
        // The typed key towards the menu's typed characters: true when one
        // of the shown key tips took it (a completed one activates the item).
        bool MatchKeyTip(WCHAR cKey, CString& sTyped);
        // Key-tip windows while shown; deleted by ShowKeyTips(false).
        CExtPopupKeyTipWnd* m_pKeyTipWnd[2] = {NULL, NULL};
        // Acts on the item as its matched key tip asks: makes it current and
        // ends the tree with its command, or opens its sub-menu. False when
        // the menu has no window, or for a command or split item when the
        // call is not from the keyboard.
        bool Activate(bool bFromKeyboard);
    };

    // ---- building ----
    // Clears the items and makes an empty root menu whose commands go to
    // the window; false for a sub-menu or a menu that has a window.
    virtual bool CreateRootMenu(HWND hWndCmdRecv);
    bool CreatePopupMenu(HWND hWndCmdRecv = NULL) { return CreateRootMenu(hWndCmdRecv); }
    // Registers the menu's commands with the receiver's profile (when it
    // has one and unless told not to) and loads the items (of the first
    // sub-menu when asked).
    virtual bool BuildFromMenu(HWND hWndCmdRecv, CMenu* pBuildMenu, bool bPopupMenu = true, bool bTopLevel = true,
                               bool bNoRefToCmdMngr = false);
    bool UpdateFromMenu(HWND hWndCmdRecv, CMenu* pBuildMenu, bool bPopupMenu = true, bool bTopLevel = true,
                        bool bNoRefToCmdMngr = false)
    {
        return BuildFromMenu(hWndCmdRecv, pBuildMenu, bPopupMenu, bTopLevel, bNoRefToCmdMngr);
    }
    virtual bool LoadMenuResource(HWND hWndCmdRecv, UINT nIDResource, bool bPopupMenu = true,
                                  bool bNoRefToCmdMngr = false);
    // Replaces the items by those of the Win32 menu (null clears).
    virtual bool LoadFromMenu(CMenu* pBuildMenu, bool bTopLevel = true, bool bNoRefToCmdMngr = false);
    // Replaces the items by the children of the command tree node (null
    // clears); a given receiver replaces the menu's.
    virtual bool LoadFromCmdTreeNode(HWND hWndCmdRecv, CExtCustomizeCmdTreeNode* pNode, bool bTopLevel = true);
    CExtCustomizeCmdTreeNode* GetCmdTreeNode() const { return m_pCmdTreeNode; }
    // Appends the MDI child windows of the frame of the window (null: the receiver).
    virtual bool AppendMdiWindowsList(HWND hWndClientOrFrame = NULL);
    virtual void SetCommandReceiver(HWND hWndCmdRecv, bool bNoSubMenus = false);
    // Command id 0 is a separator, -1 a sub-menu item; another command
    // comes from the receiver's profile, or from the text when the receiver
    // has none. A negative position appends; one past the end fails.
    virtual bool InsertItem(UINT nCmdId, int nPos = -1, LPCTSTR sText = NULL, HICON hIcon = NULL,
                            HWND hWndCmdRecv = NULL, bool bTakeIcon = true);
    // An item whose texts, icon and check kind (1 checked, 2 indeterminate,
    // 3 radio) are given; it keeps its own state.
    virtual bool InsertItemEx(UINT nCmdId, int nPos, LPCTSTR sItemText, LPCTSTR sAccelText = NULL,
                              HICON hIcon = NULL, bool bTakeIcon = true, int nCheck = 0, HWND hWndCmdRecv = NULL);
    // The icon handle passes to the menu, which destroys it.
    bool InsertItemWithIconHandle(UINT nCmdId, int nPos = -1, LPCTSTR sText = NULL, HICON hIcon = NULL,
                                  HWND hWndCmdRecv = NULL)
    {
        return InsertItem(nCmdId, nPos, sText, hIcon, hWndCmdRecv, true);
    }
    // As InsertItemEx; the icon is destroyed unless kept.
    bool InsertItemExWithIconHandle(UINT nCmdId, int nPos, LPCTSTR sItemText, LPCTSTR sAccelText = NULL,
                                    HICON hIcon = NULL, bool bKeepIconHandle = false, int nCheck = 0,
                                    HWND hWndCmdRecv = NULL);
    // An item that opens the given menu, which becomes this menu's sub-menu
    // and is deleted with it. False (the caller keeps the menu) when the
    // position is past the end.
    virtual bool InsertSubMenu(CExtPopupMenuWnd* pSubMenu, int nPos = -1, LPCTSTR sText = NULL, HICON hIcon = NULL);
    bool InsertPopup(CExtPopupMenuWnd* pSubMenu, int nPos = -1, LPCTSTR sText = NULL, HICON hIcon = NULL)
    {
        return InsertSubMenu(pSubMenu, nPos, sText, hIcon);
    }
    // Inserts a copy of the record (negative position appends).
    virtual MENUITEMDATA* InsertItemData(int nPos, const MENUITEMDATA& item);
    // Removes one item (and deletes its sub-menu), or all with a negative index.
    virtual bool RemoveItem(int nIndex);
    virtual int RemoveAllSeparators();
    void SetLeftAreaWidth(int nWidth) { m_nLeftAreaWidth = nWidth; }
    int GetLeftAreaWidth() const { return m_nLeftAreaWidth; }
    virtual CString GetMenuCaption() const { return m_sMenuCaption; }
    virtual void SetMenuCaption(LPCTSTR sText)
    {
        m_sMenuCaption = sText != NULL ? sText : L"";
        m_sizeMenuCaption = CSize(0, 0);
    }

    // ---- item access ----
    virtual int GetItemCount() const { return (int)m_arrItems.GetSize(); }
    virtual int ItemGetCount() const { return GetItemCount(); }
    // The record at the index; throws the framework's not-supported
    // exception for an index outside the items.
    MENUITEMDATA& GetItemData(int nIndex);
    const MENUITEMDATA& GetItemData(int nIndex) const;
    virtual UINT GetItemCommandId(int nIndex) const;
    virtual CString GetItemText(int nIndex) const;
    virtual CString GetItemAccelText(int nIndex) const;
    virtual bool SetItemText(int nIndex, LPCTSTR sText);
    virtual bool SetItemAccelText(int nIndex, LPCTSTR sText);
    virtual CExtPopupMenuWnd* GetItemSubMenu(int nIndex) const;
    // 1 checked, 2 indeterminate, 3 radio, else 0.
    int GetItemCheck(int nIndex) const;
    virtual bool IsItemDisplayed(int nIndex) const;
    virtual bool SetItemForcedDisplay(int nIndex, bool bForce = true);
    virtual bool IsItemEnabled(int nIndex) const;
    virtual bool SetItemEnabled(int nIndex, bool bEnabled = true);
    virtual bool IsItemBold(int nIndex) const;
    virtual bool SetItemBold(int nIndex, bool bBold = true);
    virtual bool IsItemDefault(int nIndex) const;
    virtual bool SetItemDefault(int nIndex, bool bDefault = true);
    virtual bool IsItemNoGrayed(int nIndex) const;
    virtual bool SetItemNoGrayed(int nIndex, bool bNoGrayed = true);
    virtual bool IsItemButtonStyle(int nIndex) const;
    virtual bool SetItemButtonStyle(int nIndex, bool bButtonStyle = true);
    virtual bool IsItemRowBreak(int nIndex) const;
    virtual bool SetItemRowBreak(int nIndex, bool bRowBreak = true);
    virtual bool IsNothingDisplayed() const;
    // What the menu shows, as its window text (WM_GETTEXT): the texts of
    // its displayed items, one per line, separators left out; for whoever
    // reads windows rather than pixels (screen readers, outside checks).
    CString GetShownText() const;
    virtual int FindItemByCommandId(UINT nCmdId, int nStartIndex = -1) const;
    virtual int FindItemByText(LPCTSTR sText, int nStartIndex = -1) const;
    virtual int FindItemByAccessKey(WCHAR cKey, int nStartIndex = -1, bool bWrap = true,
                                    bool bDisplayedOnly = true) const;
    int FindDefaultItem() const;
    virtual int GetCurrentItemIndex() const { return m_nCurIndex; }
    void SetCurrentItemIndex(int nIndex) { m_nCurIndex = nIndex; }
    // The item to move to for a navigation code (navNext and the others).
    virtual int GetNextItem(int nNavCode) const;

    // ---- whole menu ----
    // Refreshes texts and states of the items through the command UI.
    virtual void UpdateItemStates();
    // A new Win32 popup menu of the items that the caller owns; null when
    // it cannot be made. Deep: sub-menus are exported too.
    virtual HMENU ExportToMenu(bool bDeep = true) const;
    // Carries the chosen item out: the tree ends with its command. With a
    // customize site, a command chosen under a split button that remembers
    // its last choice becomes that button's command, and a colour or split
    // node without a command of its own is offered to the site.
    virtual void ExecuteItem(const MENUITEMDATA& item);
    // The customize site serving the command receiver, found when the
    // menu is tracked (a sub-menu asks its parent); null without one.
    virtual CExtCustomizeSite* GetCustomizeSite() const;
    // Ends the tracked tree with the command (0: none) for the receiver.
    virtual void EndTrackingWithCommand(UINT nCmdId, HWND hWndCmdRecv);
    virtual void MarkTreeClosing();
    virtual bool IsClosing() const { return m_bClosing; }
    virtual bool IsUsable() const { return !m_bClosing && IsMenuAlive(this); }
    // Whether the menu is in the process-wide list of live menus.
    static bool IsMenuAlive(const CExtPopupMenuWnd* pMenu);
    // Keeps a menu counted in the site's map while code that may destroy
    // menus runs.
    class ItemFocusTracker_t {
    public:
        explicit ItemFocusTracker_t(CExtPopupMenuWnd* pMenu);
        ~ItemFocusTracker_t();
        ItemFocusTracker_t(const ItemFocusTracker_t&) = delete;
        ItemFocusTracker_t& operator=(const ItemFocusTracker_t&) = delete;
        bool IsAlive() const;

    private:
        CExtPopupMenuWnd* m_pMenu;
    };
    // Clears the per-opening state before each showing.
    virtual void ResetTrackingState();

    // Shows and tracks the menu: the site holds it and the thread's hooks
    // until a command is chosen or the menu is dismissed. False (the caller
    // deletes the menu) when the menu could not be shown.
    virtual bool TrackPopupMenu(UINT nTrackFlags, int x, int y, LPCRECT pRectExclude = NULL,
                                LPVOID pCbPaintCombinedCookie = NULL,
                                pCbPaintCombinedContent pCbPaintCombinedContent = NULL,
                                UINT* pResultCmdID = NULL, bool bCookieIsObject = false);
    virtual HWND GetCommandTargetHwnd() const { return m_hWndCmdReceiver; }
    static CExtPopupMenuSite& GetSite();

    // The record sent with g_nMsgPrepareMenu and g_nMsgPrepareOneMenuLevel
    // (its address as WPARAM, the menu as LPARAM).
    struct MsgPrepareMenuData {
        enum : BYTE { prepSynchronize = 0x01, prepCancel = 0x02, prepOneLevel = 0x04 };
        BYTE m_nFlags = 0;
        CExtPopupMenuWnd* m_pPopup = NULL;
    };
    // Prepares, places, creates and shows the window (root or sub-menu).
    virtual bool ShowMenuWindow(UINT nTrackFlags, int x, int y, LPCRECT pRectExclude = NULL,
                                LPVOID pCbPaintCombinedCookie = NULL,
                                pCbPaintCombinedContent pCbPaintCombinedContent = NULL,
                                bool bCookieIsObject = false);
    // The window rectangle on the monitor (screen); sets the client
    // rectangle, the attached side, the window region and the scrollable mark.
    virtual CRect CalcWindowRect();
    // Creates the popup window at CalcWindowRect and lays the menu out.
    virtual bool CreateMenuWindow(HWND hWndParent);
    // The placement point from the alignment and the combined area; with
    // the flag the window moves to its rectangle.
    virtual void CalcWindowPosition(bool bMove);
    // Closes this menu and the sub-menus opened from it.
    virtual void CloseMenuTree(bool bKeepWindow = false);
    // Whether the window under the client point is this menu's window.
    virtual bool IsPointInMenu(const POINT& ptClient) const;
    BOOL DestroyWindow() override;
    bool IsFadeOutEnabled() const override;
    void BeginOpenAnimation() override;
    void AdjustAnimationKind(int& nKind) override;
    void OnAnimationFinished() override;
    bool UsePaintedShadow() const override;
    bool UseLayeredShadow() const override;
    // Frees the window region, the painted shadows and the animation images.
    virtual void ReleaseAnimationResources();
    // The menu becomes the site's input menu and shows its key tips;
    // ReleaseInput makes the site forget it (true when it was the input).
    virtual void TakeInput();
    virtual bool ReleaseInput();
    // The site's input menu (null when none).
    static CExtPopupMenuWnd* GetInputMenu();
    // Hides the screen tip and the item tip; with the flag, a menu whose
    // tip was shown ends its opening at once.
    virtual void HideTips(bool bEndAnimation = false);
    // Paints the parent menu's item into a sub-menu drawn together with it
    // (the cookie is the item's index in the parent).
    static void PaintCombinedParentItem(LPVOID pCookie, CDC& dc, const CWnd& wndMenu, const RECT& rcExclude,
                                        int eCombineAlign);
    // The site's top menu when its window exists.
    static CExtPopupMenuWnd* GetTrackedMenu();
    // Lets the thread pump what is queued; a WM_QUIT is posted again.
    static void PumpPendingMessages(bool bRunIdle = false);
    // ShowWindow on this menu and the sub-menus opened down the chain.
    void ShowMenuChain(int nCmdShow);
    // Raises and repaints the open sub-menu chain and the parents.
    virtual void RepaintMenuChain();
    // Hides the menu, lets what lies beneath repaint, repaints in place.
    virtual void HideAndRepaintBehind();
    // The tracking root among this menu and its parents, or null.
    CExtPopupMenuWnd* GetTrackingRoot();
    // The site lets go of its top menu: the window goes and the object is
    // deleted (once its window procedure has returned, when inside it).
    void DeleteFromSite();

    // ---- input handed over by the site's hooks ----
    // Each answers whether the message was handled; bNoEat set means the
    // message must still reach its window.
    virtual bool TranslateMouseMoveEvent(UINT nFlags, CPoint point, bool& bNoEat);
    virtual bool TranslateMouseClickEvent(UINT nMessage, CPoint point, bool& bNoEat);
    virtual bool TranslateKeyboardEvent(UINT nChar, UINT nRepCnt, UINT nFlags, bool& bNoEat);
    virtual bool TranslateMouseWheelEvent(WPARAM wParam, LPARAM lParam, bool& bNoEat);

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
    bool IsRightToLeft() const override
    {
        return m_pWndParentMenu != NULL ? m_pWndParentMenu->IsRightToLeft() : CExtPopupBaseWnd::IsRightToLeft();
    }
    // Customize and help mode count on this menu or any parent.
    bool IsCustomizeMode() const override { return IsTreeFlagSet(trackCustomizeMode); }
    bool IsHelpMode(HWND, UINT, UINT) const override { return IsTreeFlagSet(trackHelpMode); }
    // In customize mode a click raises the menu and its parents to the
    // topmost band without activating them, and repaints them.
    virtual void RaiseTreeInCustomizeMode();

    // The option "Display menus with shadows".
    static bool g_bMenuShadows;
    // Rarely used commands stay hidden until the menu expands.
    static bool g_bMenuHideRarelyUsed;
    // Rarely used items are painted with their own look.
    static bool g_bMenuHighlightRarelyUsed;
    // Item icons are measured and painted at twice their size.
    static bool g_bMenuLargeIcons;
    static bool g_bMenuExpandAfterDelay;
    static bool g_bMenuScreenTips;
    static bool g_bMenuExpandAnimation;
    // A click outside the menus that closes them is swallowed.
    static bool g_bEatClickOnClose;
    // Menus stay inside the monitor's work area (else the whole monitor).
    static bool g_bMenuInWorkArea;
    static int g_nFadeOutSteps;
    static int g_nFadeOutStepTime;
    static int g_nAutoExpandDelay;
    // Minimum milliseconds between two handled key-down messages.
    static int g_nMinKeyInterval;
    // The monitor and work area a menu is placed in (tests replace it).
    typedef void (*GetMonitorBoundsFunction)(const RECT& rcNear, RECT& rcMonitor, RECT& rcWorkArea);
    static GetMonitorBoundsFunction g_pfnGetMonitorBounds;
    // The command receiver's window that a menu-bar or toolbar button
    // opened the menu from; told when the menu closes.
    HWND m_hWndNotifyMenuClosed = NULL;

    // The menu this one is a sub-menu of, or null for a top-level menu.
    CExtPopupMenuWnd* m_pWndParentMenu = NULL;

    // Track flags.
    enum : DWORD {
        trackAlignMask = 0x0F,
        trackAttachFrame = 0x10,
        trackAttachFrameFlat = 0x20,
        trackFromKeyboard = 0x40,
        trackWaitResult = 0x80,
        trackShowAll = 0x100,
        trackReturnCommand = 0x200,
        trackNoStateRefresh = 0x400,
        trackOwnerDraw = 0x800,
        trackNoPaintedShadow = 0x1000,
        trackHelpMode = 0x2000,
        trackCustomizeMode = 0x4000,
        trackReplacing = 0x8000,
        trackButtonLayout = 0x10000,
        trackButtonLayoutWindowBackground = 0x20000,
        trackTearOff = 0x40000,
        trackOwnInput = 0x80000,
        trackBarMenu = 0x100000,
        trackRibbonFileMenu = 0x200000,
        trackRibbonFileMenuLayout = 0x200000,
        trackRibbonFirstButton = 0x400000,
        trackRibbonSecondButton = 0x800000,
        trackClosed = 0x1000000,
        trackNoLayeredShadow = 0x2000000,
        trackResizable = 0x4000000,
        trackResizableOneWay = 0x8000000,
        trackKeyTips = 0x10000000,
        trackNoAccelTexts = 0x20000000,
        trackSystemMenu = 0x40000000,
    };
    virtual DWORD GetTrackFlags() const { return m_dwTrackFlags; }
    virtual void SetTrackFlags(DWORD dwFlags) { m_dwTrackFlags = dwFlags; }
    bool IsTreeFlagSet(DWORD dwFlag) const
    {
        for (const CExtPopupMenuWnd* p = this; p != NULL; p = p->m_pWndParentMenu)
            if ((p->GetTrackFlags() & dwFlag) != 0)
                return true;
        return false;
    }
    // A ribbon file menu, or a sub-menu of one.
    virtual bool IsRibbonFileMenu() const
    {
        return (GetTrackFlags() & trackRibbonFileMenu) != 0 ||
               (m_pWndParentMenu != NULL && m_pWndParentMenu->IsRibbonFileMenu());
    }
    virtual bool IsBarMenu() const { return (GetTrackFlags() & trackBarMenu) != 0; }
    // A menu of a ribbon or of a bar styled like one, or a sub-menu of one:
    // the skins draw it with their ribbon menu look.
    bool IsRibbonMode() const { return IsTreeFlagSet(trackBarMenu); }
    virtual bool IsTearOff() const { return (GetTrackFlags() & trackTearOff) != 0; }
    virtual bool IsButtonLayout() const { return (GetTrackFlags() & trackButtonLayout) != 0; }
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
    virtual ItemPaintInfo GetItem(int nIndex) const;

    // The shadow beside the menu; menus draw none yet.
    virtual int GetMenuShadowSize() const { return 0; }

    // ---- layout ----
    // Decides the displayed items, aligns the icon columns and sets the
    // content size and the hidden-items mark.
    virtual void UpdateDisplayedItems();
    virtual int UpdateDisplayedItemsButtonLayout();
    // Clears the row breaks of the range and, when asked, sets new ones
    // (button layout only).
    virtual void CalcRowBreaks(bool bCompute = true, int nFirst = 0, int nLast = -1);
    virtual bool IsRowEndAfter(int nIndex) const;
    bool HasHiddenItems() const { return m_bHasHiddenItems; }
    bool IsExpanded() const { return m_bExpanded; }
    void SetExpanded(bool bExpanded) { m_bExpanded = bExpanded; }
    bool IsScrollable() const { return m_bScrollable; }
    void SetScrollable(bool bScrollable) { m_bScrollable = bScrollable; }
    int GetScrollPos() const { return m_nScrollPos; }
    void SetScrollPos(int nPos) { m_nScrollPos = nPos; }
    // The paint manager's menu margins, the caption above and the resize
    // gripper below.
    virtual CRect GetBorderMargins() const;
    virtual CSize GetMenuCaptionSize() const;
    virtual int GetTearOffCaptionHeight() const;
    virtual bool HasTearOffCaption() const { return (GetTrackFlags() & trackTearOff) != 0; }
    virtual bool IsResizableMenu() const
    {
        return (GetTrackFlags() & trackResizable) != 0 ||
               (m_pWndParentMenu == NULL && (GetTrackFlags() & trackRibbonFileMenu) != 0);
    }
    // The window size from the content size, before placement.
    virtual CSize CalcMenuSize() const;
    // Places the special areas inside the content rectangle.
    virtual void RecalcLayout();
    // The inner (item) or outer (row) rectangle of an item, or a special
    // area's rectangle; empty for what is not present.
    virtual CRect GetItemRect(int nIndex, bool bInner = true) const;
    virtual CRect CalcItemRect(int nIndex, bool bInner = true) const;
    virtual int GetMinScrollPos() const;
    // The item or special area under a client point; -1 for none.
    virtual int HitTest(const POINT& ptClient) const;
    // The client area without the shadow.
    CRect GetAnimationRect() const override;
    // Paints background, frame, items and the special areas.
    void PaintPopup(CDC& dc, bool bFinal) override;
    virtual void PaintItems(CDC& dc);
    virtual void PaintItemsButtonLayout(CDC& dc);
    // Paints the caption band above the items.
    virtual void DrawMenuCaption(CDC& dc, const RECT& rc);

    // The context of one item's painting, offered to the command receiver
    // with g_nMsgPopupDrawItem (its address as LPARAM) under track flag
    // 0x800, else painted by PaintDefault.
    struct DrawItemData {
        enum : BYTE { drawOwner = 0x01, drawSubMenu = 0x02, drawRarelyUsed = 0x04, drawPrevRarelyUsed = 0x08,
                      drawNextRarelyUsed = 0x10 };
        CDC* m_pDC = NULL;
        const RECT* m_pRectItem = NULL;
        const RECT* m_pRectRow = NULL;
        MENUITEMDATA* m_pItem = NULL;
        CExtPopupMenuWnd* m_pPopup = NULL;
        BYTE m_nFlags = 0;
        // The default painting of the item.
        void PaintDefault(bool bNoIcon = false, bool bNoText = false);
    };
    // Sent with g_nMsgPopupDrawBackground; the receiver sets bit 0 when it
    // painted the background and bit 1 when it painted the border.
    struct DrawBackgroundData {
        enum : BYTE { bkPainted = 0x01, borderPainted = 0x02 };
        CDC* m_pDC = NULL;
        RECT m_rc = {0, 0, 0, 0};
        CExtPopupMenuWnd* m_pPopup = NULL;
        BYTE m_nFlags = 0;
    };
    // Sent with g_nMsgPopupDrawLeftArea; a non-zero answer: painted.
    struct DrawLeftAreaData {
        CDC* m_pDC = NULL;
        RECT m_rc = {0, 0, 0, 0};
        CExtPopupMenuWnd* m_pPopup = NULL;
    };

    // ---- selection, sub-menu delays, scrolling, expanding, resizing ----
    // Timers of a menu window.
    enum : UINT_PTR { timerSubMenuClose = 664, timerSubMenuOpen = 667, timerScroll = 668, timerExpandHover = 670,
                      timerAutoExpand = 675 };
    // Highlights an item (-1: none), opening its sub-menu when asked.
    virtual void SelectItem(int nIndex, bool bOpenSubMenu = true, bool bRepaint = true, bool bSelectFirst = false,
                            bool bKeepOtherSubMenus = false);
    virtual void DeselectCurrentItem(bool bRepaint = true, bool bHideTips = true, bool bDelayedClose = false);
    // Switches back to an item whose sub-menu is open (bDone set), or
    // starts the open delay of its sub-menu; -1 cancels a pending opening.
    virtual void ScheduleItemExpand(int nIndex, bool& bDone);
    // Shows the hidden (rarely used) items.
    virtual void ExpandMenu();
    // The modal resize loop started from the gripper.
    virtual void TrackResize(CPoint ptStartScreen, bool bVerticalOnly);
    // Starts scrolling on a scroll button (-2 or -3); false for other codes.
    virtual bool StartScrolling(int nHitCode);
    // The selection timers (sub-menu close and open, scroll, expand hover,
    // auto-expand); false for any other id.
    bool OnSelectionTimer(UINT_PTR nIDEvent);
    // The item whose sub-menu is given; -1 when none.
    int FindSubMenuItemIndex(const CExtPopupMenuWnd* pSubMenu) const;
    // The index of an item record of this menu; -1 when it belongs elsewhere.
    int FindItemIndex(const MENUITEMDATA* pItem) const;
    bool IsResizing() const { return m_bResizing; }
    // The client sizes the resize loop keeps to.
    virtual CSize GetMinResizeSize() const { return CSize(10, 10); }
    virtual CSize GetMaxResizeSize() const { return CSize(32767, 32767); }
    int GetPendingItemIndex() const { return m_nPendingItemIndex; }
    int GetLastItemUnderMouse() const { return m_nLastMouseItem; }
    bool IsDelayedClosePending() const { return m_bDelayedClose; }
    int GetScrollStep() const { return m_nScrollStep; }
    int GetScrollDirection() const { return m_nScrollDirection; }
    int GetExpandHoverCounter() const { return m_nExpandHoverCounter; }
    bool AreTipsSuppressed() const { return m_bTipsSuppressed; }
    // Forgets the item rectangles computed for the last scroll position.
    void ClearItemRectCache();
    // Back to no current, pending or hovered item, no scrolling and no
    // delayed close; called for each opening.
    void ResetSelectionState();

    // The record announcing a change of the highlighted item to the
    // command receiver (bit 2 of the flags answers: no item tips).
    struct ItemCoveringNotificationData {
        enum : int { kindLeft = 0, kindHighlighted = 1, kindOpenDelay = 2 };
        enum : BYTE { flagOpensSubMenu = 0x01, flagSelectsFirst = 0x02, flagSuppressTips = 0x04 };
        CObject* m_pSource = NULL; // the menu, or the bar button that sends it
        int m_nKind = kindLeft;
        int m_nItemIndex = -1;
        BYTE m_nFlags = 0;
        // Sends the record to the menu's command receiver; true when sent.
        bool Notify();
    };
    // Sends the record of the kind and takes its tips-suppressed answer.
    void NotifyItemCovering(int nKind, int nIndex, bool bOpens = false, bool bSelectsFirst = false);

    // ---- tearing a menu off (ExtPopupMenuTearOff.h) ----
    // The object that runs a tear-off drag. While one is registered in
    // g_pTearOffNotification the site's hooks offer it every mouse and
    // keyboard message first (true swallows the message), the tracked menus
    // stay open, and scroll and expand buttons are not drawn hot.
    class TEAROFFNOTIFICATON;
    // The tear-off drag in progress, or null.
    static TEAROFFNOTIFICATON* g_pTearOffNotification;
    // A press on the tear-off caption starts dragging the menu off.
    virtual void TearOffNow();
    // Whether the screen rectangle meets this menu's window (or one of its
    // parent menus' windows, when asked).
    bool IntersectsMenuTree(const RECT& rcScreen, bool bWithParents) const;

    // ---- mouse and keyboard (the four Translate operations above) ----
    // Track flag 0x10000000 on this menu or a parent.
    virtual bool AreKeyTipsEnabled() const;
    virtual void ShowItemKeyTips(bool bShow);
    // A typed key (A to Z, 0 to 9) towards the displayed items' key tips,
    // then towards the extra buttons' key tips of a ribbon file menu
    // (nIndex is then the button's hit code).
    virtual bool MatchKeyTip(WCHAR cKey, int& nIndex);

    // ---- the two extra buttons of a ribbon file menu ----
    // Which extra button was chosen; goes to the command receiver first and,
    // unless that sets m_bHandled, to the bar that opened the menu.
    struct RibbonFileMenuButtonData {
        DWORD m_dwButton = 0; // trackRibbonFirstButton or trackRibbonSecondButton
        HWND m_hWndCmdReceiver = NULL;
        HWND m_hWndBar = NULL;
        bool m_bHandled = false;
        // Sends the record; true when a window set m_bHandled.
        bool Notify();
    };
    // Measures (no DC) or paints one extra button; sent to the command
    // receiver with g_nMsgRibbonFileMenuButtonQuery.
    typedef CExtRibbonFileMenuButtonQuery RibbonFileMenuButtonQueryData;
    // Invokes the extra button of the hit code (-6 or -7) as a click on it
    // does: the menu closes, then the record is sent. False for other codes
    // or without a window.
    virtual bool InvokeRibbonFileMenuButton(int nHitCode);
    // The key tips of the extra buttons, set by the ribbon that opens the
    // menu; empty ones are not shown.
    void SetRibbonFileMenuButtonKeyTip(bool bFirst, LPCTSTR sKeyTip);
    CString GetRibbonFileMenuButtonKeyTip(bool bFirst) const;
    // The extra button's key-tip window while shown, else null.
    CExtPopupKeyTipWnd* GetRibbonFileMenuButtonKeyTipWnd(bool bFirst) const;

    static UINT g_nSubMenuOpenDelay;
    static UINT g_nSubMenuCloseDelay;
    static int g_nMaxScrollStep;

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

    // The record sent with g_nMsgCreateInplaceEdit (its address as WPARAM)
    // that lets the command receiver make an item's edit itself: it stores
    // its edit window through m_ppWndEdit.
    struct CreateInplaceEditData {
        CWnd** m_ppWndEdit = NULL;
        CExtPopupMenuWnd* m_pPopup = NULL;
        MENUITEMDATA* m_pItem = NULL;
        CString* m_pStr = NULL;
        pCbVerifyTextInput m_pCbVerifyTextInput = NULL;
        pCbPutTextInputResult m_pCbPutTextInputResult = NULL;
        pCbInplaceEditWndProc m_pCbWndProc = NULL;
        LPVOID m_pCbCookie = NULL;
        RECT m_rc = {0, 0, 0, 0};
    };
    // Whether any item carries an edit field.
    bool HasInplaceEditItems() const;
    // Creates the edit windows of the in-place edit items over their edit
    // rectangles (hidden); called once the new window is laid out.
    void CreateInplaceEdits();
    // Destroys the items' edit windows and forgets them.
    void DestroyInplaceEdits();
    // Places the item's edit over its edit rectangle when hidden, shows it
    // without activation and gives it the focus; false without an enabled edit.
    bool ShowInplaceEdit(int nIndex);
    // Hides the item's edit when shown (the item stops being current).
    void HideInplaceEdit(int nIndex);

protected:
    friend class CExtPopupMenuSite;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;
    void OnTimer(UINT_PTR nIDEvent);
    void OnCancelMode();
    void OnActivateApp(BOOL bActive, DWORD dwThreadID);
    void OnShowWindow(BOOL bShow, UINT nStatus);
    LRESULT OnNcHitTest(CPoint point);
    DECLARE_MESSAGE_MAP()
    // One step of the fade-out (timer 674).
    void OnFadeOutStep();
    // Enabled states and texts of system-command items from the window
    // that receives them.
    void PrepareSystemCommandItems();
    // Sends a prepare record; false when the receiver cancelled the menu.
    bool SendPrepareMenu(bool bOneLevel);
    // The rectangle of the resize gripper, client coordinates.
    CRect GetResizingGripperRect() const;
    // The status bar of the window's frame shows the idle prompt.
    static void SetStatusPromptIdle(HWND hWnd);

    const MENUITEMDATA* ItemAt(int nIndex) const;
    MENUITEMDATA* ItemAt(int nIndex);
    // Re-lays out this menu when it is a root, else its parent.
    void UpdateDisplayedItemsOfRoot();
    bool ExpandRecentFiles(int nInsertPos, bool bAddSeparator);
    void ClearItemsForReload();

    CArray<MENUITEMDATA, const MENUITEMDATA&> m_arrItems;
    CExtCustomizeCmdTreeNode* m_pCmdTreeNode = NULL; // the node the items came from
    CExtCustomizeSite* m_pCustomizeSite = NULL;      // found when tracked
    HWND m_hWndCmdReceiver = NULL;
    int m_nLeftAreaWidth = 0;
    bool m_bTopLevel = false;
    DWORD m_dwTrackFlags = 0;
    int m_nCurIndex = -1;
    CString m_sMenuCaption;
    CSize m_sizeMenuCaption;
    bool m_bClosing = false;
    bool m_bHasHiddenItems = false;
    bool m_bExpanded = false;
    bool m_bScrollable = false;
    int m_nScrollPos = 0;
    // Scroll up, scroll down, expand, tear-off caption, two ribbon buttons.
    CRect m_rcSpecial[6];
    mutable CSize m_sizeCaptionKept;
    int m_nFadeOutSteps = 8;
    int m_nFadeOutStepDelay = 20;
    // Selection and delay state.
    int m_nPendingItemIndex = -1;   // sub-menu item whose open delay runs
    bool m_bDelayedClose = false;   // this sub-menu's close delay runs
    int m_nExpandHoverCounter = 0;
    int m_nScrollStep = 5;
    int m_nScrollDirection = 0;
    bool m_bResizing = false;
    bool m_bTipsSuppressed = false;
    CString m_sKeyTipText;          // typed towards a multi-character key tip
    // The ribbon file menu's extra buttons: key-tip texts and windows.
    CString m_sRibbonButtonKeyTip[2];
    CExtPopupKeyTipWnd* m_pRibbonButtonKeyTipWnd[2] = {NULL, NULL};
    // Shows or hides the extra buttons' key tips (with the items').
    void ShowRibbonButtonKeyTips(bool bShow, int nContext, HDWP* pHDWP);
    bool MatchRibbonButtonKeyTip(WCHAR cKey, int& nIndex);
    int m_nFadeOutStep = 0;
    bool m_bFading = false;
public:
    enum : UINT_PTR { timerFadeOut = 674 };
    CRect m_rcExclude;                 // screen; the opener's rectangle
    bool m_bHasExclude = false;
    bool m_bAttachedFrame = false;
    int m_nAttachedSide = 0;           // 0 none, 1 below, 2 above, 3 left, 4 right
    CRect m_rcWindowClient;            // the menu's client rectangle in window coordinates
    CPoint m_ptCursorAtOpen, m_ptLastCursor;
    bool m_bOpenedWithButtonDown = false;
    CPoint m_ptButtonDown;
    HRGN m_hRgnWindow = NULL;
    int m_nLastMouseItem = -1;
    int m_nWndProcDepth = 0;           // nesting of the window procedure
    bool m_bDeletePending = false;     // delete once the procedure unwinds
};

// The command UI that refreshes one item of a menu.
class CExtPopupMenuWnd::CExtPopupMenuCmdUI : public CCmdUI {
public:
    CExtPopupMenuCmdUI(HWND hWndCmdRecv, CExtPopupMenuWnd* pPopup) : m_hWndCmdRecv(hWndCmdRecv), m_pPopup(pPopup) {}
    void Enable(BOOL bOn = TRUE) override;
    void SetCheck(int nCheck = 1) override;
    void SetRadio(BOOL bOn = TRUE) override;
    void SetText(LPCTSTR lpszText) override;

    HWND m_hWndCmdRecv;
    CExtPopupMenuWnd* m_pPopup;
    MENUITEMDATA* m_pItem = NULL;
};

// The special menus, declared in their own headers.
#include "ExtPopupMenuInplaceEdit.h"
#include "ExtPopupColorMenuWnd.h"
#include "ExtPopupControlMenuWnd.h"

// The characters the popup list box's keyboard search stops at.
extern const CString g_strExtKeyboardSearchDelimiters;

#include "ExtPopupMenuTearOff.h"
