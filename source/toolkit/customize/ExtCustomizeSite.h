// The customize site: the customization controller of one window. Once
// enabled for it, the site owns the window's command sets (each an initial
// and an active command tree), keeps a record for every toolbar and for the
// menu bar, answers the lookup of the bars and menus through its window
// hook and offers the operations they call. The program never enables a
// site, so every customize branch of the bars stays idle in it.
#pragma once
#include <afxwin.h>
#include "AfxArray.h"
#include "AfxList.h"
#include "AfxMap.h"
#include "ExtHookSink.h"
#include "ExtPmBridge.h"

class CExtBarButton;
class CExtBarColorButton;
class CExtBitmap;
class CExtBarTextFieldButton;
class CExtPopupMenuWnd;
class CExtCmdIcon;
class CExtCmdItem;
class CExtCustomizeCmdKeyTip;
class CExtCustomizeCmdScreenTip;
class CExtCustomizeCmdTreeNode;
class CExtToolControlBar;

class CExtMenuControlBar;
class CExtCmdProfile;
class COleDataSource;

class CExtCustomizeSite : public CExtHookSink, public CExtPmBridge {
public:
    static UINT g_nMsgQueryCustomizeSite;
    static UINT g_nMsgAssignAccelTable;
    static UINT g_nMsgSyncAccelTable;
    static UINT g_nMsgSyncContent;
    static UINT g_nMsgDelayCustomization;

    // What a command drag carries: the node the dragged item was made from
    // (none for a command from the customize dialog's list) and the dragged
    // node. Command drag and drop: ExtCustomizeCmdDragDrop.h.
    struct DragData_t {
        CExtCustomizeCmdTreeNode* m_pNodeInitial = NULL;
        CExtCustomizeCmdTreeNode* m_pNodeDragged = NULL;
        bool IsEmpty() const { return m_pNodeInitial == NULL && m_pNodeDragged == NULL; }
    };
    class CCmdDropTarget;
    class CCmdDropSource;
    // What a window that accepts dragged commands answers while a command
    // is dragged over it. Effects: 0 none, 1 copy, 2 move.
    class ICustomizeDropTarget {
    public:
        virtual ~ICustomizeDropTarget() {}
        virtual int OnCustomizeTargetOver(CExtCustomizeCmdTreeNode* pNodeDrag, CPoint point, DWORD dwKeyState) = 0;
        virtual void OnCustomizeTargetLeave() = 0;
        virtual bool OnCustomizeTargetDrop(CExtCustomizeCmdTreeNode* pNodeDrag, CPoint point, int nDropEffect) = 0;
        // The drop target's calls, with the drag's data; entering answers
        // as moving over, the rest go to the dragged node's calls above.
        virtual int OnCmdDragEnter(const DragData_t& dragData, CPoint point, DWORD dwKeyState)
        {
            return OnCmdDragOver(dragData, point, dwKeyState);
        }
        virtual int OnCmdDragOver(const DragData_t& dragData, CPoint point, DWORD dwKeyState)
        {
            return OnCustomizeTargetOver(dragData.m_pNodeDragged, point, dwKeyState);
        }
        virtual void OnCmdDragLeave() { OnCustomizeTargetLeave(); }
        virtual bool OnCmdDrop(const DragData_t& dragData, CPoint point, int nDropEffect)
        {
            return OnCustomizeTargetDrop(dragData.m_pNodeDragged, point, nDropEffect);
        }
    };
    // The window a command was dragged out of, told how the drag ended.
    // pbNoResetActiveItem (may be null) is set when the site should take
    // the drag as a click on the item.
    class ICustomizeDropSource {
    public:
        virtual ~ICustomizeDropSource() {}
        virtual void OnCustomizeSourceDragComplete(int nDropEffect, bool bCanceled, bool* pbNoResetActiveItem) = 0;
        // Whether a command dragged from here may be moved (else only copied).
        virtual bool CanMoveCmd() { return true; }
        // The drop source's call when the drag ends.
        virtual void OnCmdDragComplete(int nDropEffect, bool bCanceledByEscape, bool* pbKeepActiveButton)
        {
            OnCustomizeSourceDragComplete(nDropEffect, bCanceledByEscape, pbKeepActiveButton);
        }
    };
    // Command categories (ExtCustomizeCategory.h) and the receiver of their
    // enumeration: true goes on.
    class Category_t;
    class ICustomizeCategoryEnumSite {
    public:
        virtual ~ICustomizeCategoryEnumSite() {}
        virtual bool OnCustomizeCategoryEnum(int nIndex, CExtCustomizeCmdTreeNode* pRoot, bool bListed) = 0;
    };
    typedef CArray<Category_t*, Category_t*> CategoryArray_t;
    // Keyboard shortcuts (code in ExtCustomizeCmdKeyMaps.cpp).
    // One key combination: a key or character code and four flag bits
    // (0x1 virtual key, 0x2 Ctrl, 0x4 Alt, 0x8 Shift). The upper four bits
    // of the flag byte mean nothing; they are kept but never compared.
    class CCmdKeyInfo {
    public:
        // The packed form: key | 0x10000 virtual key | 0x40000 Shift |
        // 0x80000 Ctrl | 0x100000 Alt; no other bit is ever set.
        enum : DWORD {
            packedVirtKey = 0x10000,
            packedShift = 0x40000,
            packedCtrl = 0x80000,
            packedAlt = 0x100000,
            packedKeyMask = 0xFFFF,
            packedAllBits = 0x1DFFFF,
        };
        CCmdKeyInfo(bool bVirtKey = false, bool bCtrl = false, bool bAlt = false, bool bShift = false,
                    WORD nKey = 0);
        // From and to the flags byte (FVIRTKEY, FCONTROL, FALT, FSHIFT) and
        // key of an ACCEL; the command id is the caller's.
        void SetFromAccel(BYTE fVirt, WORD nKey);
        void ToAccel(ACCEL& accel) const;
        void SetFromDWORD(DWORD dwPacked);
        DWORD GetAsDWORD() const;
        // Whether a stored packed value names a combination: only the bits
        // above and a key other than 0.
        static bool IsValidPacked(DWORD dwPacked);
        bool IsVirtKey() const { return (m_nFlags & flagVirtKey) != 0; }
        bool IsCtrl() const { return (m_nFlags & flagCtrl) != 0; }
        bool IsAlt() const { return (m_nFlags & flagAlt) != 0; }
        bool IsShift() const { return (m_nFlags & flagShift) != 0; }
        WORD GetKey() const { return m_nKey; }
        // The whole flag byte, the four meaningless bits included.
        BYTE GetFlagByte() const { return m_nFlags; }
        void SetFlagByte(BYTE nFlags) { m_nFlags = nFlags; }
        bool IsEmpty() const { return m_nKey == 0; }
        // The four flag bits and the key become 0.
        void Empty();
        bool operator==(const CCmdKeyInfo& other) const { return GetAsDWORD() == other.GetAsDWORD(); }
        bool operator!=(const CCmdKeyInfo& other) const { return !(*this == other); }
        // The packed DWORD; loading refuses a value that names no
        // combination.
        void Serialize(CArchive& ar);

    private:
        enum : BYTE { flagVirtKey = 0x1, flagCtrl = 0x2, flagAlt = 0x4, flagShift = 0x8, flagsKnown = 0xF };
        BYTE m_nFlags = 0;
        WORD m_nKey = 0;
    };
    // The combinations of one command, in order and without duplicates.
    class CCmdKeySet : public CArray<CCmdKeyInfo, const CCmdKeyInfo&> {
    public:
        CCmdKeySet() {}
        CCmdKeySet(const CCmdKeySet& other) : CArray<CCmdKeyInfo, const CCmdKeyInfo&>(other) {}
        CCmdKeySet& operator=(const CCmdKeySet& other)
        {
            Copy(other);
            return *this;
        }
        // Index of an equal combination, -1 when none.
        int FindKey(const CCmdKeyInfo& key) const;
        // False when the combination is there already; else inserted at
        // the index (below 0 or past the end: appended).
        bool AddKey(const CCmdKeyInfo& key, int nIndex = -1);
        bool RemoveKey(const CCmdKeyInfo& key);
        bool IsEmpty() const { return GetSize() == 0; }
        // DWORD count, then the packed keys; loading replaces the set with
        // the stored keys as they are (duplicates too).
        void Serialize(CArchive& ar) override;
    };
    class CMapCmd2KeySet;
    // Combination (packed) to command id; one command per combination.
    class CMapKey2Cmd : public CMap<DWORD, DWORD, UINT, UINT> {
    public:
        CMapKey2Cmd() : CMap<DWORD, DWORD, UINT, UINT>(10) {}
        void SetCommandForKey(const CCmdKeyInfo& key, UINT nCmdID);
        // 0 when the combination is not mapped.
        UINT GetCommandForKey(const CCmdKeyInfo& key) const;
        bool RemoveKey(const CCmdKeyInfo& key);
        void GetNextKey(POSITION& pos, CCmdKeyInfo& key, UINT& nCmdID) const;
        void AssignFrom(const CMapKey2Cmd& other);
        // Empties the other map and adds every association of this one.
        void FillCmd2KeySet(CMapCmd2KeySet& mapCmd2KeySet) const;
        // A new accelerator table with one entry per association; NULL for
        // an empty map or when Windows refuses.
        HACCEL CreateAccelTable() const;
        // DWORD count, then per association the packed key and the command
        // id. Loading refuses a combination or command id that cannot be,
        // and changes nothing unless the whole map was read.
        void Serialize(CArchive& ar) override;
    };
    // Command id to its combinations; a command without keys has no entry.
    class CMapCmd2KeySet : public CMap<UINT, UINT, CCmdKeySet, const CCmdKeySet&> {
    public:
        CMapCmd2KeySet() : CMap<UINT, UINT, CCmdKeySet, const CCmdKeySet&>(10) {}
        // False when the command has no entry; else its set is copied out.
        bool GetKeySet(UINT nCmdID, CCmdKeySet& keySet) const;
        // Adds the combination to the command's set (at the index, not at
        // all when it is there already), making the entry when needed.
        void AddKey(UINT nCmdID, const CCmdKeyInfo& key, int nIndex = -1);
        // An emptied set removes the command's entry.
        void RemoveKey(UINT nCmdID, const CCmdKeyInfo& key);
        void RemoveCommand(UINT nCmdID) { CMap<UINT, UINT, CCmdKeySet, const CCmdKeySet&>::RemoveKey(nCmdID); }
        // DWORD count, then per command its id and its key set. Loading
        // changes nothing unless the whole map was read.
        void Serialize(CArchive& ar) override;
    };
    // A command set: the menu tree of a frame (an initial tree as the
    // application made it and an active one the user edits), chosen by the
    // class of the active frame, view or document.
    class CommandSet_t {
    public:
        enum : DWORD { flagPrimary = 0x01 };
        typedef CList<CRuntimeClass*, CRuntimeClass*> ClassList_t;

        explicit CommandSet_t(CExtCustomizeSite* pSite = NULL, LPCTSTR strName = NULL);
        // Deletes both trees.
        virtual ~CommandSet_t();
        // Makes the initial tree through the site's node factory and the
        // active tree as its copy; false when the trees exist or a node
        // cannot be made.
        virtual bool CreateTrees(bool bPrimary);
        bool HasTrees() const { return m_pNodeInitial != NULL; }
        // The initial (true) or the active tree; null before CreateTrees.
        virtual CExtCustomizeCmdTreeNode* GetCommandTree(bool bInitial) const
        {
            return bInitial ? m_pNodeInitial : m_pNodeActive;
        }
        bool IsPrimary() const { return (m_dwFlags & flagPrimary) != 0; }
        const CString& GetName() const { return m_strName; }
        CExtCustomizeSite* GetSite() const { return m_pSite; }
        // Adding refuses null and refuses before the trees exist.
        bool AddFrameClass(CRuntimeClass* pClass) { return AddClass(m_listFrameClasses, pClass); }
        bool AddViewClass(CRuntimeClass* pClass) { return AddClass(m_listViewClasses, pClass); }
        bool AddDocumentClass(CRuntimeClass* pClass) { return AddClass(m_listDocumentClasses, pClass); }
        // Whether the object is of a listed class; false for null, before
        // the trees exist and for an empty list.
        bool MatchFrame(CObject* pObject) const { return MatchClass(m_listFrameClasses, pObject); }
        bool MatchView(CObject* pObject) const { return MatchClass(m_listViewClasses, pObject); }
        bool MatchDocument(CObject* pObject) const { return MatchClass(m_listDocumentClasses, pObject); }

        // Keyboard shortcuts (code in ExtCustomizeCommandSetKeys.cpp): the
        // active key-to-command map, the command-to-keys map derived from
        // it, the initial map a reset returns to, and the accelerator table
        // built from the active map, owned by the set.
        CMapCmd2KeySet& GetCmd2KeySetMap() { return m_mapCmd2KeySet; }
        // The initial (true) or the active (false) key-to-command map.
        CMapKey2Cmd& GetKey2CmdMap(bool bInitial) { return bInitial ? m_mapKey2CmdInitial : m_mapKey2Cmd; }
        bool GetKeysForCommand(UINT nCmdID, CCmdKeySet& keySet) const;
        // The command a combination belongs to, 0 when it is free.
        UINT GetCommandForKey(const CCmdKeyInfo& key) const;
        // Gives the combination to the command (taking it from any other);
        // nothing when the command has it already.
        void AssignKey(UINT nCmdID, const CCmdKeyInfo& key, int nIndex = -1);
        // Frees the combination; answers the command that had it, or 0.
        UINT RemoveKey(const CCmdKeyInfo& key);
        // Back to the initial assignments.
        void ResetKeys();
        // The active assignments become the given ones (a loaded state).
        void ReplaceKeys(const CMapKey2Cmd& mapKey2Cmd);
        // Builds the table when the keys changed since it was built.
        void BuildAccelTable();
        // The set's table, or with bCopy a new copy the caller owns; NULL
        // without keys.
        HACCEL GetAccelTable(bool bCopy);
        // The frame took the set's table as its own (it answered the
        // assign message non-zero): the set forgets it undestroyed and
        // builds a new one when next asked.
        HACCEL DetachAccelTable();
        // The active key-to-command map; loading replaces the keys as
        // ReplaceKeys does, and changes nothing when it fails.
        void SerializeKeys(CArchive& ar);

    protected:
        bool AddClass(ClassList_t& list, CRuntimeClass* pClass);
        bool MatchClass(const ClassList_t& list, CObject* pObject) const;

        CExtCustomizeSite* m_pSite;
        CString m_strName;
        CExtCustomizeCmdTreeNode* m_pNodeInitial = NULL;
        CExtCustomizeCmdTreeNode* m_pNodeActive = NULL;
        DWORD m_dwFlags = 0;
        ClassList_t m_listFrameClasses;
        ClassList_t m_listViewClasses;
        ClassList_t m_listDocumentClasses;
        // Destroys the cached table; the destructor calls it.
        void DestroyAccelTable();
        enum : DWORD { accelTableBuilt = 0x01 };
        CMapCmd2KeySet m_mapCmd2KeySet;
        CMapKey2Cmd m_mapKey2Cmd;
        CMapKey2Cmd m_mapKey2CmdInitial;
        HACCEL m_hAccelTable = NULL;
        DWORD m_dwAccelFlags = 0;

    private:
        CommandSet_t(const CommandSet_t&) = delete;
        CommandSet_t& operator=(const CommandSet_t&) = delete;
    };
    // The site's record of a registered bar. The trees belong to the
    // site's toolbar roots; the menu bar's record has none (its trees come
    // from a command set).
    struct BarRecord_t {
        enum : DWORD { flagUserToolbar = 0x01 };
        DWORD m_dwFlags = 0;
        CExtCustomizeCmdTreeNode* m_pNodeInitial = NULL;
        CExtCustomizeCmdTreeNode* m_pNodeActive = NULL;
        CString m_strName;
    };
    // Hook options (m_nHookOptions).
    enum : BYTE {
        hookCustomizedWindow = 0x01,
        // A child customized window's top-level window is bound to the
        // window's command profile.
        hookBindTopLevelProfile = 0x02,
    };
    // State bits (m_nSiteState).
    enum : BYTE {
        stateEnabled = 0x01,
        stateCustomizeMode = 0x02,
    };
    // Option flags given to EnableCustomization.
    enum : DWORD {
        optionToolbarsPage = 0x01,
        optionCommandsPage = 0x02,
        optionUserToolbars = 0x04,
        optionKeyboardPage = 0x08,
        optionPlainKeys = 0x10,
        optionOptionsPage = 0x20,
        optionNoPersonalizedMenuOptions = 0x40,
        optionNoOtherOptions = 0x80,
    };
    // The toolkit's own commands: two menus registered in the customized
    // window's profile, their commands never offered for customization.
    enum : UINT {
        idMenuToolbarCommands = 30188,
        idMenuButtonContext = 30221,
        idCmdCustomize = 30189,
        idCmdAddRemoveButtons = 30190,
        idCmdResetToolbar = 30213,
        idCmdButtonReset = 30222,
        idCmdButtonBeginGroup = 30233,
        idCmdNewMenu = 30236,
        idCmdChangeButtonImage = 30401,
    };
    typedef CArray<CommandSet_t*, CommandSet_t*> CommandSetArray_t;
    typedef CMap<CControlBar*, CControlBar*, BarRecord_t*, BarRecord_t*> BarRecordMap_t;
    typedef CList<CControlBar*, CControlBar*> BarList_t;
    typedef CMap<UINT, UINT, CControlBar*, CControlBar*> UserToolbarMap_t;

    CExtCustomizeSite();
    // Cleans up a site deleted while still enabled: its map entry, drop
    // targets and hooks go with it.
    ~CExtCustomizeSite() override;

    // The site of the window or of the nearest of its parents (owners for
    // pop-ups); null when none. Only windows of the calling thread are
    // asked.
    static CExtCustomizeSite* FindSiteForWindow(HWND hWnd);

    // ---- command sets ----
    // Adds a set named strName (a primary one goes first, and only one may
    // be primary) with the classes that choose it; the window is not used.
    bool AddCommandSet(CWnd* pWnd, LPCTSTR strName, bool bPrimary = false, CRuntimeClass* pFrameClass = NULL,
                       CRuntimeClass* pViewClass = NULL, CRuntimeClass* pDocumentClass = NULL);
    // Removes nCount sets (negative: to the end) from nStart; answers how
    // many went.
    int RemoveCommandSets(int nStart = 0, int nCount = -1);
    CommandSet_t* CommandSetAt(int nIndex) const;
    int GetCommandSetCount() const { return (int)m_arrCommandSets.GetSize(); }
    virtual CommandSet_t* GetPrimaryCommandSet();
    // The first set named exactly strName (case matters); null for none.
    virtual CommandSet_t* FindCommandSet(LPCTSTR strName);
    virtual CommandSet_t* FindCommandSetForActiveView();
    // The chosen set; in customize mode without one, the primary set.
    virtual CommandSet_t* GetCurrentCommandSet();
    // Chooses the set (null clears), rebuilds the menu bar from it and
    // answers the set chosen before.
    virtual CommandSet_t* SetCurrentCommandSet(CommandSet_t* pSet);

    // ---- enabling and the customized window ----
    // The frame whose accelerators the site manages.
    virtual CWnd* GetFrameWindow() { return GetCustomizedWindow(); }
    virtual CWnd* GetCustomizedWindow();
    virtual bool IsCustomizeEnabled();
    // Binds the site to the window: registers the toolkit's customize
    // commands in its profile, registers its bars and hooks it. False,
    // and nothing bound, when the site is enabled already, the options
    // are 0 or the window is no window.
    virtual bool EnableCustomization(CWnd* pWnd, DWORD dwOptions);
    DWORD GetCustomizeOptions() const { return m_dwOptions; }
    // The open customize dialog, null when none.
    virtual HWND GetCustomizeFormHwnd();
    // The initial node of a sub-menu or toolbar with the command id.
    virtual CExtCustomizeCmdTreeNode* FindInitialNodeByCmdID(UINT nCmdID);
    // The site's menu bar or a bar with a record.
    virtual bool IsRegisteredBar(CControlBar* pBar);
    virtual LPVOID GetCustomizeContextObject() { return m_pContextObject; }
    // False while another object is held (null always clears).
    virtual bool SetCustomizeContextObject(LPVOID pObject);
    virtual CExtCustomizeCmdTreeNode* GetDraggedNode();
    virtual CExtCustomizeCmdTreeNode* SetDraggedNode(CExtCustomizeCmdTreeNode* pNode);
    // Forgets a drop target of a bar; the base keeps none.
    virtual void UnregisterDropTarget(ICustomizeDropTarget* pDropTarget);
    virtual void UnregisterAllDropTargets();
    // A registered bar's trees, name and whether the user made it; the
    // menu bar's trees come from its command set. False for an unknown bar.
    virtual bool GetBarInfo(CControlBar* pBar, CExtCustomizeCmdTreeNode** ppNodeActive = NULL,
                            CExtCustomizeCmdTreeNode** ppNodeInitial = NULL, CString* pStrName = NULL,
                            bool* pbUserToolbar = NULL);
    CExtCustomizeCmdTreeNode* GetBarTrees(CControlBar* pBar, bool bInitial);
    // Registers a toolbar (or the menu bar) with the site: a record, a tree
    // made from its buttons and the buttons rebuilt from a copy of it.
    virtual bool RegisterBar(CExtToolControlBar* pBar);
    // Called once the window's bars are registered.
    virtual void OnBarsRegistered() {}
    // The modeless customize dialog (CExtCustomizeForm) with the pages the
    // options ask for; its window, or null when it could not be made.
    virtual HWND CreateCustomizeForm();
    // Whether the user may customize the command: not a pop-up, a
    // temporary or hidden record, not a system range, not the toolkit's
    // own customize commands.
    virtual bool IsCommandCustomizable(const CExtCmdItem* pCmdItem);
    virtual bool IsCommandListable(const CExtCmdItem* pCmdItem) { return IsCommandCustomizable(pCmdItem); }
    // ---- accelerators (ExtCustomizeSiteAccelerators.cpp) ----
    // Gives the frame the accelerator table of the active view's command
    // set (a copy unless the frame takes the set's own) and writes the
    // set's keys as the commands' shortcut texts; posted, only asks the
    // customized window to do so later. Nothing without option 0x08.
    virtual void UpdateAccelerators(bool bPost);
    // A key combination as text: Ctrl, Shift and Alt by the keyboard
    // layout's names, each followed by "+", then the key's name.
    virtual CString GetKeyDisplayText(const CCmdKeyInfo& key);
    // Which of the command's keys becomes its shortcut text; negative for
    // none.
    virtual int SelectDisplayKey(CExtCmdItem* pCmdItem, const CCmdKeySet& keySet)
    {
        (void)pCmdItem, (void)keySet;
        return 0;
    }
    // The set's table (null: the active view's set), or a copy the caller
    // owns.
    HACCEL GetCommandSetAccelTable(CommandSet_t* pSet, bool bCopy);
    // ---- the state archive (ExtCustomizeSiteStateArchive.cpp) ----
    // Stores or loads the active trees and keys of the command sets, the
    // toolbars' active trees, the user toolbars and (option 0x20) the menu
    // and toolbar options. Loading checks the whole archive before it
    // changes anything: a failed load changes nothing. Without
    // bThrowOnError a failure answers false and no exception leaves.
    virtual bool ArchiveState(CArchive& ar, bool bThrowOnError = false);
    // ---- user toolbars (ExtCustomizeSiteUserToolbars.cpp) ----
    // A new toolbar docked in the frame for a new command of the id (0:
    // the first free one counting down from 0xFFFE) or an existing one;
    // its texts become the name. Null when the customized window is no
    // frame with the toolkit's docking and a command profile.
    virtual CExtToolControlBar* CreateUserToolbar(LPCTSTR strName, UINT nCmdID = 0, bool bHidden = false,
                                                 CExtToolControlBar* pBar = NULL);
    virtual void RenameUserToolbar(CExtToolControlBar* pBar, LPCTSTR strName);
    // Takes the toolbar and its command away; its window stays only when
    // asked.
    virtual void DeleteUserToolbar(CExtToolControlBar* pBar, bool bKeepWindow = false);
    // The customizable toolbars of the application and the user's; each
    // list given is emptied first.
    void GetToolbars(BarList_t* pBuiltIn, BarList_t* pUser);
    void RemoveAllUserToolbars();
    bool IsUserToolbarCommand(UINT nCmdID);
    // The open customize dialog's Toolbars page re-reads the toolbars'
    // visibility; nothing without an open dialog.
    virtual void OnToolbarListChanged(CControlBar* pBar);
    // The bars the customize dialog's Toolbars page lists, in order.
    const BarList_t& GetToolbarsPageList() const { return m_listToolbarsPage; }
    // Index of the set among the site's sets, -1 when it is not one of them.
    int GetCommandSetIndex(const CommandSet_t* pSet) const
    {
        for (int i = 0; pSet != NULL && i < GetCommandSetCount(); i++) {
            if (m_arrCommandSets[i] == pSet)
                return i;
        }
        return -1;
    }
    // ---- command categories (ExtCustomizeCategory.cpp) ----
    enum : UINT { kStringAllCommands = 30235 };
    // The site's own categories: every listable command sorted by its
    // text, and the unlisted "New Menu" category.
    virtual void BuildAllCommandsCategory();
    virtual void BuildNewMenuCategory();
    virtual int GetCategoryCount();
    // A category's root (its children are the commands), null when none.
    virtual CExtCustomizeCmdTreeNode* GetCategoryTree(int nIndex);
    virtual CExtCustomizeCmdTreeNode* GetCategoryTreeByName(LPCTSTR strName);
    // How many categories the receiver took before it stopped the walk.
    virtual int EnumCategories(ICustomizeCategoryEnumSite* pReceiver);
    // Keep the first node of each command id; answer how many stay.
    virtual int RemoveDuplicateCategoryCommands(LPCTSTR strName);
    virtual int RemoveAllDuplicateCategoryCommands();
    // The category (named after the node's third text when no name is
    // given) becomes copies of the node's children; answers how many.
    virtual int CategoryFromNode(CExtCustomizeCmdTreeNode* pNode, LPCTSTR strName = NULL);
    // One category per top-level pop-up (its text without '&'), with every
    // command below it; answers how many commands were appended.
    virtual int CategoriesFromMenu(CMenu* pMenu, bool bFirstSubMenu = false);
    // Appends the listed commands the profile has and the user may
    // customize; answers how many were appended.
    virtual int CategoryAppendCommands(LPCTSTR strName, const UINT* pCmdIDs, int nCount);
    virtual bool RemoveCategory(LPCTSTR strName);
    virtual void RemoveAllCategories();
    Category_t* FindCategory(LPCTSTR strName, bool bCreate);
    // CategoryAppendCommands, also for commands not customizable when forced.
    int AddCategoryCommands(LPCTSTR strName, const UINT* pCmdIDs, int nCount, bool bForce);
    int CategoriesFromSubMenu(LPCTSTR strName, CMenu* pMenu);
    void UpdateCategoryNames();
    // Where the text stands, or is to be inserted, in a sorted array.
    static int FindSortedStringIndex(const CStringArray& arrSorted, LPCTSTR strText);
    virtual void RecalcFrameLayout();
    // The site's private clipboard format for command drags, named after
    // the process, the thread and the window; 0 on failure.
    CLIPFORMAT RegisterClipboardFormat(HWND hWnd);
    // Drops every set, record and tree of the site (the destructor, a
    // failed enabling and the end of the customized window use it).
    void Cleanup();

    // ---- the window hook and the paint-manager bridge ----
    bool DispatchHookedMessage(LRESULT& lResult, HWND hWndHooked, UINT nMessage, WPARAM& wParam,
                               LPARAM& lParam) override;
    void OnHookedNcDestroy() override;
    HWND GetBridgeWindow() const override;

    // States.
    virtual bool IsCustomizeMode() const
    {
        return (m_nSiteState & (stateEnabled | stateCustomizeMode)) == (stateEnabled | stateCustomizeMode);
    }
    virtual bool IsCustomizeBusy() const { return false; }
    // True when the site handled a WM_CONTEXTMENU of the window.
    virtual bool OnContextMenuHook(CWnd* pWnd, CPoint ptScreen)
    {
        (void)pWnd;
        (void)ptScreen;
        return false;
    }
    // The command set the site keeps for a bar (a menu bar's menu record):
    // for its menu bar the set of the active view, else null.
    virtual CommandSet_t* GetCommandSet(CWnd* pBar);

    // A new command node (the base makes a plain one).
    virtual CExtCustomizeCmdTreeNode* CreateCmdNode(UINT nCmdIdBasic, UINT nCmdIdEffective,
                                                    CExtCustomizeCmdTreeNode* pParentNode = NULL,
                                                    DWORD dwFlags = 0, LPCTSTR strTextInToolbar = NULL,
                                                    LPCTSTR strTextInMenu = NULL, LPCTSTR strTextUser = NULL,
                                                    LPARAM lParam = 0, int nTextFieldWidth = 100,
                                                    int nDropDownWidth = -2, int nDropDownHeightMax = 250);
    // Told after a node inserted a child.
    virtual void OnNodeInserted(CExtCustomizeCmdTreeNode* pNode) { (void)pNode; }
    // False for commands that are never offered for customization (the
    // system, MDI window and recent-file ranges).
    virtual bool IsCommandIdCustomizable(const CExtCmdItem* pCmdItem);
    // The node whose customize context menu is open, or null.
    virtual CExtCustomizeCmdTreeNode* GetActiveNode() { return m_pActiveNode; }
    // Makes the node the active one; false while another node is active
    // (null always clears).
    virtual bool SetActiveNode(CExtCustomizeCmdTreeNode* pNode)
    {
        if (pNode != NULL && m_pActiveNode != NULL && m_pActiveNode != pNode)
            return false;
        m_pActiveNode = pNode;
        return true;
    }
    // The customize context menu of a menu item's node: true when the node
    // was changed, with bRemove set when it is to go. The base shows none.
    virtual bool TrackNodeContextMenu(CExtCustomizeCmdTreeNode* pNode, CExtCmdItem* pCmdItem, bool& bRemove,
                                      bool bNotFirst, CExtPopupMenuWnd* pMenu);
    // The widths a resizable field node may take.
    virtual void GetFieldResizeLimits(CExtCustomizeCmdTreeNode* pNode, int& nMin, int& nMax)
    {
        (void)pNode;
        nMin = 2 * ::GetSystemMetrics(SM_CXHTHUMB);
        nMax = 32767;
    }
    // Resizes a field node by one edge (-1 left, 1 right) in a loop of its
    // own; true when a new width was stored in the node.
    virtual bool TrackFieldResize(int nEdge, CWnd* pWnd, CExtCustomizeCmdTreeNode* pNode, int nMin, int nMax,
                                  const RECT& rcField)
    {
        return ResizeButton(nEdge, pWnd, NULL, pNode, nMin, nMax, rcField);
    }
    // The node whose field is being resized, or null.
    virtual CExtCustomizeCmdTreeNode* GetResizingNode() { return m_pResizingNode; }
    // True when the site updates the command itself (buttons then skip
    // their command-UI update).
    virtual bool IsCommandHandled(UINT nCmdID)
    {
        (void)nCmdID;
        return false;
    }
    // A menu item of the node was chosen that has no command of its own:
    // whether the site carries the node out, and carrying it out (the base
    // refuses both).
    virtual bool IsCmdNodeExecutable(CExtCustomizeCmdTreeNode* pNode, HWND hWndCmdRecv)
    {
        (void)pNode, (void)hWndCmdRecv;
        return false;
    }
    virtual bool ExecuteCmdNode(CExtCustomizeCmdTreeNode* pNode, HWND hWndCmdRecv)
    {
        (void)pNode, (void)hWndCmdRecv;
        return false;
    }
    // A text-field button's resize edge was hit.
    virtual bool OnTextFieldResizeHit(CExtBarButton* pButton, CExtCustomizeCmdTreeNode* pNode, CPoint point)
    {
        (void)pButton;
        (void)pNode;
        (void)point;
        return false;
    }

    // The menu shown while a command is dragged over a menu button.
    virtual bool OpenDropMenu(CExtCustomizeCmdTreeNode* pNode, const RECT& rcScreen, CPoint ptScreen,
                              DWORD dwTrackFlags)
    {
        return TrackCustomizeMenu(pNode, &rcScreen, ptScreen, dwTrackFlags);
    }
    virtual void CloseDropMenu() { HideCustomizeMenus(); }

    // Colour-button hooks: a true answer means the site supplied or took
    // the value.
    virtual bool RenderColorButtonIcon(CExtBarColorButton* pButton, CExtCustomizeCmdTreeNode* pNode,
                                       COLORREF clr, CExtCmdIcon& icon)
    {
        (void)pButton;
        (void)pNode;
        (void)clr;
        (void)icon;
        return false;
    }
    virtual bool OnColorButtonGetColor(CExtBarColorButton* pButton, CExtCustomizeCmdTreeNode* pNode,
                                       bool bSelected, COLORREF& clr)
    {
        (void)pButton;
        (void)pNode;
        (void)bSelected;
        (void)clr;
        return false;
    }
    virtual bool OnColorButtonSetColor(CExtBarColorButton* pButton, CExtCustomizeCmdTreeNode* pNode,
                                       bool bSelected, COLORREF& clr)
    {
        (void)pButton;
        (void)pNode;
        (void)bSelected;
        (void)clr;
        return false;
    }
    virtual bool OnColorButtonGetDefaultText(CExtBarColorButton* pButton, CExtCustomizeCmdTreeNode* pNode,
                                             CString& strText)
    {
        (void)pButton;
        (void)pNode;
        (void)strText;
        return false;
    }
    virtual bool OnColorButtonGetCustomText(CExtBarColorButton* pButton, CExtCustomizeCmdTreeNode* pNode,
                                            CString& strText)
    {
        (void)pButton;
        (void)pNode;
        (void)strText;
        return false;
    }
    // A colour notification of a colour button or a colour node's menu;
    // true when the site took it. A passing (not final) colour counts as
    // taken; a final one goes to OnCustomizeQuery.
    virtual bool ForwardVariadicQuery(CExtBarColorButton* pButton, CExtCustomizeCmdTreeNode* pNode, bool bFinal,
                                      COLORREF clr, LPARAM lParam)
    {
        return !bFinal || OnCustomizeQuery(pButton, pNode, clr, lParam, true);
    }
    // The final colour of a colour button or colour node's menu, with the
    // notification's value; true when the site took it (nothing is sent
    // then). The base takes none.
    virtual bool OnCustomizeQuery(CExtBarColorButton* pButton, CExtCustomizeCmdTreeNode* pNode, COLORREF clr,
                                  LPARAM lParam, bool bForwarded)
    {
        (void)pButton, (void)pNode, (void)clr, (void)lParam, (void)bForwarded;
        return false;
    }
    // The two button texts of a colour menu ("Default Color" and, with
    // bCustomButton, "Custom Color ..."): true when the site put its own
    // into the text. The base answers the two older colour-text hooks.
    virtual bool QueryMenuItemText(CExtBarColorButton* pButton, CExtCustomizeCmdTreeNode* pNode, CString& strText,
                                   bool bCustomButton)
    {
        return bCustomButton ? OnColorButtonGetCustomText(pButton, pNode, strText)
                             : OnColorButtonGetDefaultText(pButton, pNode, strText);
    }

    // The active customize item (a button and its bar window); a null
    // button clears it. The bars' names for Set/GetActiveCustomizeButton.
    virtual void SetActiveButton(CExtBarButton* pButton, CWnd* pBar = NULL)
    {
        SetActiveCustomizeButton(pButton, pButton != NULL && pBar != NULL ? pBar->GetSafeHwnd() : NULL);
    }
    virtual CExtBarButton* GetActiveButton(CWnd** ppBar = NULL)
    {
        HWND hWndBar = NULL;
        CExtBarButton* pButton = GetActiveCustomizeButton(&hWndBar);
        if (ppBar != NULL)
            *ppBar = hWndBar != NULL ? CWnd::FromHandlePermanent(hWndBar) : NULL;
        return pButton;
    }
    virtual bool IsActiveCustomizeButton(CExtBarButton* pButton)
    {
        return pButton != NULL && pButton == m_pActiveButton;
    }
    // The bar whose menu is open.
    virtual void SetMenuTrackingBar(CExtToolControlBar* pBar) { (void)pBar; }

    // ---- customize mode (ExtCustomizeSiteCustomizeMode.cpp) ----
    // Starts customize mode: the customize dialog, with a message loop of
    // its own until the mode ends; postponed, the start is posted to the
    // customized window. False when the site is not enabled, is in the
    // mode already or has no clipboard format.
    virtual bool DoCustomize(bool bPostpone);
    // Ends customize mode (the customize dialog's Cancel and close).
    virtual void CancelCustomize();
    // Tells the open customize dialog its content changed; false when none.
    virtual bool SyncCustomizeForm();
    // Prepares the bars for customize mode, and restores them after it.
    virtual void OnCustomizeModeEnter();
    virtual void OnCustomizeModeLeave();
    // The button selected in customize mode and its bar's window; answers
    // the button selected before, whose bar is repainted.
    virtual CExtBarButton* SetActiveCustomizeButton(CExtBarButton* pButton, HWND hWndBar);
    virtual CExtBarButton* GetActiveCustomizeButton(HWND* phWndBar = NULL);
    // The bar the last customize action aimed at ("Reset Toolbar" works on
    // it); only a registered bar becomes it. Answers the one before.
    virtual CControlBar* GetTargetBar() { return m_pTargetBar; }
    virtual CControlBar* SetTargetBar(CControlBar* pBar);
    // The context menu of a button or menu item in customize mode: true
    // when the node changed (bDelete set: the caller removes the item).
    // The menu node is the one Reset returns to (null: the command's own
    // data); the owner is the toolbar, the button or the popup menu.
    virtual bool TrackButtonContextMenu(CExtCustomizeCmdTreeNode* pNodeMenu, CExtCustomizeCmdTreeNode* pNode,
                                        CExtCmdItem* pCmdItem, bool& bDelete, bool bAllowBeginGroup,
                                        CObject* pOwner);
    // The images a button may take: a copy of the 6 x 7 palette of 16 x 16
    // cells (ids from 10000), magenta transparent.
    virtual void GetButtonImagePalette(UINT& nFirstImageID, CExtBitmap& bmp, CSize& sizeGrid, CSize& sizeCell,
                                       COLORREF& clrTransparent);
    // Lets the user drag an edge (direction <= 0: left, else right) of a
    // resizable field and stores the new width in the field's node,
    // clamped to nMin..nMax; true when the width changed.
    virtual bool ResizeButton(int nDirection, CWnd* pWndOwner, CExtBarButton* pButton,
                              CExtCustomizeCmdTreeNode* pNode, int nMin, int nMax, const RECT& rcItem);
    class CResizerWnd;
    // What customize mode calls of the customize menus and the toolbars'
    // state; the drag and state code of the site fill them.
    // State codes: -3 the parked menu goes and the open one shows; -2 both
    // go; 1 and above the open menu is parked; 0 the open menu goes, the
    // parked one stays hidden; other negatives: the parked menu opens again.
    virtual void SetCustomizeMenuState(int nState);
    // Parks the open customize menu (or closes it when one is parked).
    virtual void HideCustomizeMenus();
    virtual int UpdateCommandButtons(UINT nCmdID, bool bPaintNow);
    // Asks whether to reset the bar's changes (ExtCustomizeSiteToolbarReset.cpp).
    virtual bool ConfirmToolbarReset(CControlBar* pBar);
    // The bar's buttons again from its initial tree (a user toolbar's from
    // its active tree); false for a bar the site does not know.
    virtual bool ResetToolbar(CControlBar* pBar, bool bRedraw = true);
    // The user toolbar with the command id, or null.
    virtual CControlBar* GetUserToolbar(UINT nCmdID);
    // In customize mode: forgets the selected customize item (a bar drag
    // or a press on a floating frame's caption begins).
    virtual void DropCurrentSelection() {}
    // A bar moved, was resized, shown or hidden: an open customize dialog
    // hears of it (OnToolbarListChanged).
    virtual void OnBarStateChanged(CControlBar* pBar);
    // A press into a bar's non-client area while customizing.
    virtual void OnBarNcPress(CControlBar* pBar) { (void)pBar; }
    // The command node being dragged in customize drag and drop, or null.
    virtual CExtCustomizeCmdTreeNode* GetDraggedCommand() { return GetDraggedNode(); }

    // Whether the site knows the bar (its menu bar or one of its toolbars);
    // the base knows none.
    virtual bool IsToolBarRegistered(CControlBar* pBar) { return IsRegisteredBar(pBar); }
    // Makes a known bar the one "Reset Toolbar" acts on, or clears that for
    // an unknown one; answers the one before.
    // (The bars' names for SetTargetBar/GetTargetBar.)
    virtual CControlBar* SetActiveToolBar(CControlBar* pBar)
    {
        CControlBar* pOld = m_pTargetBar;
        m_pTargetBar = (pBar != NULL && IsToolBarRegistered(pBar)) ? pBar : NULL;
        return pOld;
    }
    virtual CControlBar* GetActiveToolBar() { return GetTargetBar(); }
    // The site's customization data of a known bar: its initial and active
    // command trees and whether the user made it; false for an unknown one.
    virtual bool GetToolBarCustomizeInfo(CControlBar* pBar, CExtCustomizeCmdTreeNode** ppNodeInitial = NULL,
                                         CExtCustomizeCmdTreeNode** ppNodeActive = NULL,
                                         bool* pbUserBar = NULL)
    {
        return GetBarInfo(pBar, ppNodeActive, ppNodeInitial, NULL, pbUserBar);
    }

    // Toolbar-side operations.
    virtual void RefreshCustomizeMarks(CControlBar* pBar) { (void)pBar; }
    virtual void SelectCmdNode(CExtCustomizeCmdTreeNode* pNode) { (void)pNode; }
    // The bars' names for the customize menus and the command drag.
    virtual CExtCustomizeCmdTreeNode* GetCustomizePopupNode() { return GetCustomizeMenuNode(); }
    virtual bool OpenCustomizePopup(CExtCustomizeCmdTreeNode* pNode, const RECT& rcScreen, CPoint ptScreen,
                                    DWORD dwTrackFlags)
    {
        return TrackCustomizeMenu(pNode, &rcScreen, ptScreen, dwTrackFlags);
    }
    virtual void CloseCustomizePopups() { HideCustomizeMenus(); }
    // A new button for a command node of a bar's active tree.
    virtual CExtBarButton* CreateBarButton(CExtToolControlBar* pBar, CExtCustomizeCmdTreeNode* pNode)
    {
        return CreateBarButtonForNode(pBar, NULL, pNode);
    }
    // Inserts the dragged command as a button at an index of the bar.
    virtual bool InsertCommandIntoBar(CExtToolControlBar* pBar, CExtCustomizeCmdTreeNode* pNode, int nIndex);
    // Drags a command out of a bar or menu; the last drop effect shown.
    virtual int DoDragCmdNode(ICustomizeDropSource* pSource, CExtCustomizeCmdTreeNode* pNodeInitial,
                              CExtCustomizeCmdTreeNode* pNodeActive)
    {
        return (int)RunCommandDrag(pSource, pNodeInitial, pNodeActive, NULL);
    }

    // ---- command drag (ExtCustomizeSiteCommandDrag.cpp) ----
    // Offers the drag data in the data source under the format; false
    // without either or out of memory.
    bool CacheDragData(const DragData_t& dragData, COleDataSource* pDataSource, CLIPFORMAT cfFormat);
    // Drags the node (made from pNodeInitial; null for a command from the
    // customize dialog's list) through OLE from the source. Refused (false,
    // no drag) unless enabled with option 0x02 and the node's command is in
    // the window's profile and may be customized; else true when the last
    // effect shown was not "none".
    virtual bool DoDragCommand(ICustomizeDropSource* pSource, CExtCustomizeCmdTreeNode* pNodeInitial,
                               CExtCustomizeCmdTreeNode* pNode, LPCRECT pRectStartDrag = NULL);
    // The OLE drop target of a bar or menu window, one per interface; a
    // null interface unregisters the window's target (a window that goes).
    virtual void RegisterDropTarget(ICustomizeDropTarget* pDropTarget, CWnd* pWnd);
    bool IsDropTargetRegistered(ICustomizeDropTarget* pDropTarget) const;
    // A copy of the dragged node goes into the bar's active tree at the
    // place of the button index, with a button made for it.
    virtual void InsertDroppedNode(const DragData_t& dragData, CExtToolControlBar* pBar, int nButtonIndex,
                                   bool bRecalc = true);
    // The button for a node of a bar's active tree (ExtCustomizeSiteBarButtons.cpp):
    // a field by the command's kind, a colour, check or radio button by the
    // node's flags, else the bar's command button; hidden by node flag 0x400.
    virtual CExtBarButton* CreateBarButtonForNode(CExtToolControlBar* pBar, CExtCustomizeCmdTreeNode* pNodeInitial,
                                                  CExtCustomizeCmdTreeNode* pNodeActive);
    // The command-UI update of every visible registered bar; answers how
    // many bars.
    virtual int UpdateAllBars();
    // The command of the customized window's profile, or null.
    CExtCmdItem* GetCustomizedCommand(UINT nCmdID);
    CExtCmdProfile* GetCustomizedProfile();

    // ---- customize menus (ExtCustomizeSiteCustomizeMenus.cpp) ----
    // Opens the pop-up menu of a menu node in customize mode (nothing for
    // the open menu's node or one below it, or the dragged node or one
    // below it; the parked menu of the node is shown again); true when
    // the node's menu is open.
    virtual bool TrackCustomizeMenu(CExtCustomizeCmdTreeNode* pNode, LPCRECT pRectExclude, CPoint ptTrack,
                                    DWORD dwTrackFlags);
    virtual CExtCustomizeCmdTreeNode* GetCustomizeMenuNode();
    virtual CExtPopupMenuWnd* GetCustomizeMenu();
    CExtPopupMenuWnd* GetParkedCustomizeMenu(CExtCustomizeCmdTreeNode** ppNode = NULL);

    // Resizes a toolbar field button by one edge within the node's width
    // limits; true when its size changed.
    virtual bool ResizeButton(int nEdge, CWnd* pBar, CExtBarButton* pButton, CExtCustomizeCmdTreeNode* pNode,
                              const RECT& rcButton);
    // The button context menu of a toolbar button (TrackButtonContextMenu
    // with the button's command); true when the user changed something,
    // with bDelete set when the button is to go.
    virtual bool RunButtonContextMenu(CExtCustomizeCmdTreeNode* pNodeInitial, CExtCustomizeCmdTreeNode* pNodeActive,
                                      CExtBarButton* pButton, bool& bDelete, bool bCanBeginGroup,
                                      CExtToolControlBar* pBar);

    // Text and date fields: toolbar field buttons ask these first (menu
    // edit items pass no button); a true answer means the site did it. The
    // base handles none, accepts every text and stores it.
    virtual CSize QueryTextFieldSpacing(CExtBarTextFieldButton* pButton, CExtCustomizeCmdTreeNode* pNode)
    {
        (void)pButton, (void)pNode;
        return CSize(2, 1);
    }
    virtual bool OnTextFieldVerify(CExtBarTextFieldButton* pButton, CExtCustomizeCmdTreeNode* pNode,
                                   LPCTSTR sTextOld, LPCTSTR sTextNew)
    {
        (void)pButton, (void)pNode, (void)sTextOld, (void)sTextNew;
        return true;
    }
    // May refresh the node's value string before a field shows it.
    virtual void OnTextFieldInplaceTextGet(CExtBarTextFieldButton* pButton, CExtCustomizeCmdTreeNode* pNode,
                                           CString& sValue)
    {
        (void)pButton, (void)pNode, (void)sValue;
    }
    // Stores a field's new text in the node's value string (the menu an
    // edit item was typed into closes on its own).
    virtual void SetTextFieldText(CExtBarTextFieldButton* pButton, CExtCustomizeCmdTreeNode* pNode,
                                  CString& sValue, LPCTSTR sTextNew);
    virtual bool OnTextFieldWndProcHook(LRESULT& lResult, UINT message, WPARAM wParam, LPARAM lParam, CEdit& edit,
                                        CExtBarTextFieldButton* pButton, CExtCustomizeCmdTreeNode* pNode)
    {
        (void)lResult, (void)message, (void)wParam, (void)lParam, (void)edit, (void)pButton, (void)pNode;
        return false;
    }
    // A drop-down menu of the site's own for a field, or null.
    virtual CExtPopupMenuWnd* OnTextFieldCreateDropPopup(CExtBarTextFieldButton* pButton,
                                                         CExtCustomizeCmdTreeNode* pNode, HWND hWndCmdRecv,
                                                         bool bForMenu)
    {
        (void)pButton, (void)pNode, (void)hWndCmdRecv, (void)bForMenu;
        return NULL;
    }
    // The initial size of a field's drop-down list; used when both values
    // are above 0.
    virtual CSize OnTextFieldCalcDropDownSize(CExtBarTextFieldButton* pButton, CExtCustomizeCmdTreeNode* pNode)
    {
        (void)pButton, (void)pNode;
        return CSize(0, 0);
    }
    // The final size of an open drop-down list (the node's drop-down width
    // and height, the items' measured sizes); true when the site gave it.
    virtual bool MeasureTextFieldListBox(CExtBarTextFieldButton* pButton, CExtCustomizeCmdTreeNode* pNode,
                                         CListBox& wndListBox, CSize& size);
    // The image of a field's list item for its value (-1: none).
    virtual void BuildTextFieldItemIcon(CExtBarTextFieldButton* pButton, CExtCustomizeCmdTreeNode* pNode,
                                        LONG nValue, CExtCmdIcon& icon);
    virtual bool OnTextFieldListBoxInit(CExtBarTextFieldButton* pButton, CExtCustomizeCmdTreeNode* pNode,
                                        CListBox& wndListBox)
    {
        (void)pButton, (void)pNode, (void)wndListBox;
        return false;
    }
    virtual bool OnTextFieldListBoxSelChange(CExtBarTextFieldButton* pButton, CExtCustomizeCmdTreeNode* pNode,
                                             CListBox& wndListBox)
    {
        (void)pButton, (void)pNode, (void)wndListBox;
        return false;
    }
    // A menu field item's list (no button): the chosen string becomes the
    // node's text. Answers false (the caller goes on).
    virtual bool OnTextFieldListBoxSelEndOK(CExtBarTextFieldButton* pButton, CExtCustomizeCmdTreeNode* pNode,
                                            CListBox& wndListBox);
    virtual bool OnTextFieldListBoxSelEndCancel(CExtBarTextFieldButton* pButton, CExtCustomizeCmdTreeNode* pNode,
                                                CListBox& wndListBox)
    {
        (void)pButton, (void)pNode, (void)wndListBox;
        return false;
    }
    virtual bool OnTextFieldListBoxClose(CExtBarTextFieldButton* pButton, CExtCustomizeCmdTreeNode* pNode,
                                         CListBox& wndListBox)
    {
        (void)pButton, (void)pNode, (void)wndListBox;
        return false;
    }
    virtual bool OnTextFieldListBoxQueryStyle(CExtBarTextFieldButton* pButton, CExtCustomizeCmdTreeNode* pNode,
                                              DWORD& dwListBoxStyle)
    {
        (void)pButton, (void)pNode, (void)dwListBoxStyle;
        return false;
    }
    virtual bool OnTextFieldListBoxItemDraw(CExtBarTextFieldButton* pButton, CExtCustomizeCmdTreeNode* pNode,
                                            CListBox& wndListBox, LPDRAWITEMSTRUCT pDIS)
    {
        (void)pButton, (void)pNode, (void)wndListBox, (void)pDIS;
        return false;
    }
    virtual bool OnTextFieldListBoxItemMeasure(CExtBarTextFieldButton* pButton, CExtCustomizeCmdTreeNode* pNode,
                                               CListBox& wndListBox, LPMEASUREITEMSTRUCT pMIS)
    {
        (void)pButton, (void)pNode, (void)wndListBox, (void)pMIS;
        return false;
    }
    // A date field's picker: months grid and picker style, its set-up and
    // its selection (the picker's selection record).
    virtual bool OnDateFieldQueryGridAndStyle(CExtBarTextFieldButton* pButton, CExtCustomizeCmdTreeNode* pNode,
                                              CSize& sizeGridMin, CSize& sizeGridMax, DWORD& dwPickerStyle)
    {
        (void)pButton, (void)pNode, (void)sizeGridMin, (void)sizeGridMax, (void)dwPickerStyle;
        return false;
    }
    virtual bool OnDateFieldInit(CExtBarTextFieldButton* pButton, CExtCustomizeCmdTreeNode* pNode, CWnd& wndPicker)
    {
        (void)pButton, (void)pNode, (void)wndPicker;
        return false;
    }
    virtual bool OnDateFieldNotify(CExtBarTextFieldButton* pButton, CExtCustomizeCmdTreeNode* pNode,
                                   LPVOID pSelectionData)
    {
        (void)pButton, (void)pNode, (void)pSelectionData;
        return false;
    }
    // The field services the field buttons and menu field items call by
    // these names; where an older name above serves the same call, the
    // default answers it, so a site may override either.
    // The drop-down list's first size (both values above 0 to count).
    virtual CSize MeasureFieldListBoxMenu(CExtBarTextFieldButton* pButton, CExtCustomizeCmdTreeNode* pNode)
    {
        return OnTextFieldCalcDropDownSize(pButton, pNode);
    }
    // A date field's picker was made in its drop-down menu.
    virtual bool OnDateFieldEvent(CExtBarTextFieldButton* pButton, CExtCustomizeCmdTreeNode* pNode, CWnd& wndPicker)
    {
        return OnDateFieldInit(pButton, pNode, wndPicker);
    }
    // The toolkit made a field's drop-down menu (list box or date picker),
    // before it is tracked or becomes the item's sub-menu.
    virtual void OnFieldPopupCreated(CExtBarTextFieldButton* pButton, CExtCustomizeCmdTreeNode* pNode,
                                     CExtPopupMenuWnd* pPopup)
    {
        (void)pButton, (void)pNode, (void)pPopup;
    }
    // Free slots a derived site may give a meaning; the toolkit's list-box
    // menus wire no item-click callback, so nothing asks them.
    virtual bool OnFieldListBoxEvent(CExtBarTextFieldButton* pButton, CExtCustomizeCmdTreeNode* pNode,
                                     CExtPopupMenuWnd* pListBoxMenu)
    {
        (void)pButton, (void)pNode, (void)pListBoxMenu;
        return false;
    }
    virtual bool OnSiteQuery122() { return false; }

protected:
    // ---- data, in declared order ----
    BYTE m_nHookOptions = hookCustomizedWindow | hookBindTopLevelProfile;
    DWORD m_dwOptions = 0;
    BYTE m_nSiteState = 0;
    CWnd* m_pWndCustomized = NULL;
    HWND m_hWndCustomizeForm = NULL;
    // Roots whose children are the registered toolbars' trees.
    CExtCustomizeCmdTreeNode* m_pNodeToolbarsInitial = NULL;
    CExtCustomizeCmdTreeNode* m_pNodeToolbarsActive = NULL;
    CommandSetArray_t m_arrCommandSets;
    CommandSet_t* m_pCurrentCommandSet = NULL;
    CExtMenuControlBar* m_pMenuBar = NULL;
    BarRecordMap_t m_mapBars;
    // The bars the customize dialog's Toolbars page lists.
    BarList_t m_listToolbarsPage;
    CLIPFORMAT m_cfCommand = 0;
    ICustomizeDropSource* m_pDragSource = NULL;
    CExtCustomizeCmdTreeNode* m_pDraggedNode = NULL;
    // The running drag's initial node: a drop target takes only a payload
    // naming exactly this and the dragged node.
    CExtCustomizeCmdTreeNode* m_pDragNodeInitial = NULL;
    CControlBar* m_pTargetBar = NULL;
    UserToolbarMap_t m_mapUserToolbars;
    BarList_t m_listUserToolbars;
    LPVOID m_pContextObject = NULL;
    HWND m_hWndMdiClient = NULL;
    // The first non-child ancestor of a child customized window, mapped to
    // the site in g_mapExtCustomizeSites.
    HWND m_hWndTopLevel = NULL;
    CategoryArray_t m_arrCategories;
    // Drop targets by the interface they serve (owned).
    CMap<ICustomizeDropTarget*, ICustomizeDropTarget*, CCmdDropTarget*, CCmdDropTarget*> m_mapDropTargets;
    // The open and the parked customize menu with their nodes.
    CExtPopupMenuWnd* m_pCustomizeMenu = NULL;
    CExtCustomizeCmdTreeNode* m_pCustomizeMenuNode = NULL;
    CExtPopupMenuWnd* m_pParkedMenu = NULL;
    CExtCustomizeCmdTreeNode* m_pParkedMenuNode = NULL;

    // The command drag; answers the last drop effect shown.
    DWORD RunCommandDrag(ICustomizeDropSource* pSource, CExtCustomizeCmdTreeNode* pNodeInitial,
                         CExtCustomizeCmdTreeNode* pNode, LPCRECT pRectStartDrag);
    void UnregisterDropTargetOfWindow(CWnd* pWnd);
    // Destroys the open and the parked customize menu (the site's end).
    void DestroyCustomizeMenus();
    // The registered bars and the menu bar that have a window and are visible.
    void GetVisibleBars(BarList_t& listBars);
    // The built-in categories' texts (ExtCustomizeBuiltInCategories.cpp).
    static CString LoadAllCommandsName();
    CExtCmdItem* RegisterNewMenuCommand();
    // Cache of GetButtonImagePalette's image (ExtCustomizeButtonImagePalette.cpp).
    CExtBitmap* m_pButtonImagePalette = NULL;
    CExtCustomizeCmdTreeNode* m_pResizingNode = NULL;

    // The window hook's parts (ExtCustomizeSiteHook.cpp): the messages of
    // the customized window and of the MDI client; true when handled.
    bool DispatchCustomizedWindowMessage(LRESULT& lResult, HWND hWndHooked, UINT nMessage, WPARAM wParam,
                                         LPARAM lParam);
    bool DispatchTearOffRequest(LRESULT& lResult, WPARAM wParam, LPARAM lParam);
    // A message of the customized window kept away from it in customize
    // mode: the customize menus close, and in the mode it is swallowed.
    bool BlockInCustomizeMode(LRESULT& lResult);

    // The state archive's parts and what a load read before it applies it.
    struct LoadedState_t;
    void StoreState(CArchive& ar);
    void ReadState(CArchive& ar, LoadedState_t& state);
    void ApplyState(LoadedState_t& state);
    // Whether a bar of the application (not a user toolbar) has the id.
    bool IsApplicationBarID(UINT nID);
    // The frame user toolbars dock in, with its command profile; null when
    // the customized window is no frame with the toolkit's docking.
    CFrameWnd* GetUserToolbarFrame(LPCTSTR* pStrProfile);
    // The record of a user toolbar whose command the profile has.
    BarRecord_t* FindUserToolbarRecord(CControlBar* pBar, LPCTSTR strProfile);
    // The commands' shortcut texts from the set's keys.
    void UpdateShortcutTexts(CommandSet_t* pSet);

private:
    CExtCustomizeCmdTreeNode* m_pActiveNode = NULL;
    CExtBarButton* m_pActiveButton = NULL;
    HWND m_hWndActiveButtonBar = NULL;
};

// Window to customize site, filled by the sites.
extern CMap<HWND, HWND, CExtCustomizeSite*, CExtCustomizeSite*> g_mapExtCustomizeSites;
