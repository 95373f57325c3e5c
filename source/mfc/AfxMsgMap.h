// Message maps: static tables that tie messages, commands and notifications
// to member functions. Each class's table chains to its base's table.
#pragma once
#include "AfxDefs.h"

class CCmdTarget;
class CCmdUI;
class CWnd;
class CDC;
class CMenu;
class CScrollBar;
class CPoint;

typedef void (CCmdTarget::*AFX_PMSG)(void);
typedef void (CWnd::*AFX_PMSGW)(void);

// The handler shapes. The ON_ macros pick one; the dispatcher cracks wParam
// and lParam for it and converts the handler's result.
enum AfxSig : UINT_PTR {
    AfxSig_end = 0,      // ends a table
    // commands and notifications (OnCmdMsg)
    AfxSigCmd_v,         // void ()
    AfxSigCmd_b,         // BOOL ()               reflected *_EX
    AfxSigCmd_RANGE,     // void (UINT id)
    AfxSigCmd_EX,        // BOOL (UINT id)
    AfxSigCmdUI,         // void (CCmdUI*)
    AfxSigNotify_v,      // void (NMHDR*, LRESULT*)
    AfxSigNotify_b,      // BOOL (NMHDR*, LRESULT*)
    AfxSigNotify_RANGE,  // void (UINT id, NMHDR*, LRESULT*)
    AfxSigNotify_EX,     // BOOL (UINT id, NMHDR*, LRESULT*)
    // window messages (OnWndMsg)
    AfxSig_lwl,          // LRESULT (WPARAM, LPARAM)          ON_MESSAGE
    AfxSig_vwl,          // void (WPARAM, LPARAM)             ON_THREAD_MESSAGE
    AfxSig_vv,           // void ()
    AfxSig_bv,           // BOOL ()
    AfxSig_uv,           // UINT ()
    AfxSig_is,           // int (void* lParam)                WM_CREATE, reflected WM_COMPAREITEM
    AfxSig_vs,           // void (void* lParam)               WINDOWPOS*, MINMAXINFO*, reflected owner draw
    AfxSig_vwii,         // void (UINT w, int LOWORD, int HIWORD)
    AfxSig_vii,          // void (int x, int y)               signed words of lParam
    AfxSig_vbu,          // void (BOOL w, UINT l)
    AfxSig_vb,           // void (BOOL w)
    AfxSig_bb,           // BOOL (BOOL w)
    AfxSig_vbh,          // void (BOOL w, DWORD l)
    AfxSig_vwWb,         // void (UINT LOWORD(w), CWnd* l, BOOL HIWORD(w))   WM_ACTIVATE
    AfxSig_iWww,         // int (CWnd* w, UINT LOWORD(l), UINT HIWORD(l))    WM_MOUSEACTIVATE
    AfxSig_bWww,         // BOOL (CWnd* w, UINT LOWORD(l), UINT HIWORD(l))   WM_SETCURSOR
    AfxSig_vbs,          // void (BOOL w, void* l)            WM_NCCALCSIZE
    AfxSig_lp,           // LRESULT (CPoint l)                WM_NCHITTEST
    AfxSig_vwp,          // void (UINT w, CPoint l)           mouse and non-client mouse
    AfxSig_bwsp,         // BOOL (UINT LOWORD(w), short HIWORD(w), CPoint l)  WM_MOUSEWHEEL
    AfxSig_vwww,         // void (UINT w, UINT LOWORD(l), UINT HIWORD(l))    keys
    AfxSig_vW,           // void (CWnd* w)                    focus, WM_PALETTECHANGED
    AfxSig_vWl,          // void (CWnd* l)                    WM_CAPTURECHANGED
    AfxSig_vWp,          // void (CWnd* w, CPoint l)          WM_CONTEXTMENU
    AfxSig_vt,           // void (UINT_PTR w)                 WM_TIMER
    AfxSig_vws,          // void (UINT w, LPCTSTR l)          WM_SETTINGCHANGE
    AfxSig_vwl_u,        // void (UINT w, LPARAM l)           WM_SYSCOMMAND, WM_PARENTNOTIFY
    AfxSig_bwl,          // BOOL (UINT w, DWORD_PTR l)        WM_DEVICECHANGE
    AfxSig_vwwX,         // void (UINT LOWORD(w), UINT HIWORD(w), CScrollBar* l)  WM_H/VSCROLL
    AfxSig_vww,          // void (UINT LOWORD(w), UINT HIWORD(w))             reflected scrolls
    AfxSig_vwwh,         // void (UINT LOWORD(w), UINT HIWORD(w), HMENU l)    WM_MENUSELECT
    AfxSig_vwW,          // void (UINT w, CWnd* l)            WM_ENTERIDLE
    AfxSig_vis,          // void (int w, void* l)             WM_DRAWITEM, MEASUREITEM, DELETEITEM
    AfxSig_iis,          // int (int w, void* l)              WM_COMPAREITEM
    AfxSig_bD,           // BOOL (CDC* w)                     WM_ERASEBKGND
    AfxSig_hDWw,         // HBRUSH (CDC*, CWnd*, UINT)        WM_CTLCOLOR
    AfxSig_hDw,          // HBRUSH (CDC*, UINT)               reflected WM_CTLCOLOR
    AfxSig_vMwb,         // void (CMenu*, UINT LOWORD(l), BOOL HIWORD(l))    WM_INITMENUPOPUP
};

struct AFX_MSGMAP_ENTRY {
    UINT nMessage;   // window message, or WM_COMMAND/WM_NOTIFY (+ reflection base)
    UINT nCode;      // control notification code, or CN_* for commands
    UINT nID;        // first control or command id (0 for window messages)
    UINT nLastID;    // last id of a range; equal to nID otherwise
    UINT_PTR nSig;   // AfxSig value; for registered messages the variable's address
    AFX_PMSG pfn;
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (PASCAL* pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// Registered messages carry this marker; nSig then points at the variable
// holding the number, which is read at dispatch time (it is filled at
// static initialisation).
#define AFX_REGISTERED_MESSAGE_MARKER 0xC000

// Searches one table (bases excluded) for (message, code, id in nID..nLastID).
const AFX_MSGMAP_ENTRY* AFXAPI AfxFindMessageEntry(const AFX_MSGMAP_ENTRY* lpEntry, UINT nMsg, UINT nCode,
                                                   UINT nID);
// The same for a class's own map: the map's own entries only, never its bases'.
const AFX_MSGMAP_ENTRY* AFXAPI AfxFindOwnMessageEntry(const AFX_MSGMAP* pMap, UINT nMsg, UINT nCode, UINT nID);

// Calls a handler of class T with its real signature R (T::*)(A...).
// The map stores every handler as AFX_PMSG; this undoes that conversion.
template <class R, class T, class... A>
inline R AfxCallMsgHandler(T* pTarget, AFX_PMSG pfn, A... args)
{
    typedef void (T::*Plain)(void);
    typedef R (T::*Typed)(A...);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wcast-function-type"
    Typed typed = reinterpret_cast<Typed>(static_cast<Plain>(pfn));
#pragma GCC diagnostic pop
    return (pTarget->*typed)(args...);
}

// Calls a window-message entry the way the window's dispatcher does: cracks
// wParam/lParam for the entry's signature and converts the result.
// Usable with an entry found by AfxFindOwnMessageEntry.
LRESULT AFXAPI AfxInvokeWndMsgEntry(CWnd* pWnd, const AFX_MSGMAP_ENTRY* pEntry, UINT nMsg, WPARAM wParam,
                                    LPARAM lParam);
// Typed forms for the two handlers the toolkit calls from its own maps.
void AFXAPI AfxInvokeOnPaint(CWnd* pWnd, const AFX_MSGMAP_ENTRY* pEntry);
BOOL AFXAPI AfxInvokeOnEraseBkgnd(CWnd* pWnd, const AFX_MSGMAP_ENTRY* pEntry, CDC* pDC);

// ---- declaring and implementing maps ----

// The map functions are public so other code can inspect a class's own map;
// what follows the macro stays protected, as callers expect.
#define DECLARE_MESSAGE_MAP() \
public: \
    static const AFX_MSGMAP* PASCAL GetThisMessageMap(); \
    virtual const AFX_MSGMAP* GetMessageMap() const; \
protected:

// The handler tables name the class as ThisClass; the casts below convert
// its member functions to the base signature the macro promises, so a
// handler with the wrong signature does not compile.
#define AFX_BEGIN_MESSAGE_MAP_BODY(theClass, baseClass) \
    { \
        typedef theClass ThisClass; \
        typedef baseClass TheBaseClass; \
        (void)sizeof(ThisClass*); \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

#define AFX_MSGMAP_CASTS_ALLOWED \
    _Pragma("GCC diagnostic push") _Pragma("GCC diagnostic ignored \"-Wcast-function-type\"")

#define BEGIN_MESSAGE_MAP(theClass, baseClass) \
    AFX_MSGMAP_CASTS_ALLOWED \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const AFX_MSGMAP* PASCAL theClass::GetThisMessageMap() \
    AFX_BEGIN_MESSAGE_MAP_BODY(theClass, baseClass)

// Class templates: write inside the template's body a map with no entries of
// its own that chains to the template argument's map.
#define DECLARE_MESSAGE_MAP_T(baseClass) \
public: \
    static const AFX_MSGMAP* PASCAL GetThisMessageMap() \
    { \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {{0, 0, 0, 0, AfxSig_end, (AFX_PMSG)0}}; \
        static const AFX_MSGMAP messageMap = {&baseClass::GetThisMessageMap, &_messageEntries[0]}; \
        return &messageMap; \
    } \
    virtual const AFX_MSGMAP* GetMessageMap() const { return GetThisMessageMap(); } \
protected:

// Template classes that do have entries, written outside the class:
//   BEGIN_TEMPLATE_MESSAGE_MAP(CMine, T, T) ... END_MESSAGE_MAP()
#define BEGIN_TEMPLATE_MESSAGE_MAP(theClass, type_name, baseClass) \
    AFX_MSGMAP_CASTS_ALLOWED \
    template <typename type_name> \
    const AFX_MSGMAP* theClass<type_name>::GetMessageMap() const { return GetThisMessageMap(); } \
    template <typename type_name> \
    const AFX_MSGMAP* PASCAL theClass<type_name>::GetThisMessageMap() \
    AFX_BEGIN_MESSAGE_MAP_BODY(theClass<type_name>, baseClass)

#define END_MESSAGE_MAP() \
            {0, 0, 0, 0, AfxSig_end, (AFX_PMSG)0}}; \
        static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]}; \
        return &messageMap; \
    } \
    _Pragma("GCC diagnostic pop")

// ---- handler conversions ----
#define AFX_PMSG_OF(type, memberFxn) ((AFX_PMSG)(static_cast<type>(&ThisClass::memberFxn)))
#define AFX_PMSGW_OF(type, memberFxn) ((AFX_PMSG)(AFX_PMSGW)(static_cast<type>(&ThisClass::memberFxn)))

// ---- generic messages ----
#define ON_MESSAGE(message, memberFxn) \
    {message, 0, 0, 0, AfxSig_lwl, AFX_PMSGW_OF(LRESULT (CWnd::*)(WPARAM, LPARAM), memberFxn)},
#define ON_REGISTERED_MESSAGE(nMessageVariable, memberFxn) \
    {AFX_REGISTERED_MESSAGE_MARKER, 0, 0, 0, (UINT_PTR)(UINT*)(&nMessageVariable), \
     AFX_PMSGW_OF(LRESULT (CWnd::*)(WPARAM, LPARAM), memberFxn)},
#define ON_THREAD_MESSAGE(message, memberFxn) \
    {message, 0, 0, 0, AfxSig_vwl, AFX_PMSG_OF(void (CWinThread::*)(WPARAM, LPARAM), memberFxn)},
#define ON_REGISTERED_THREAD_MESSAGE(nMessageVariable, memberFxn) \
    {AFX_REGISTERED_MESSAGE_MARKER, 0, 0, 0, (UINT_PTR)(UINT*)(&nMessageVariable), \
     AFX_PMSG_OF(void (CWinThread::*)(WPARAM, LPARAM), memberFxn)},

// ---- commands ----
#define ON_COMMAND(id, memberFxn) \
    {WM_COMMAND, CN_COMMAND, (WORD)(id), (WORD)(id), AfxSigCmd_v, AFX_PMSG_OF(void (CCmdTarget::*)(void), memberFxn)},
#define ON_COMMAND_EX(id, memberFxn) \
    {WM_COMMAND, CN_COMMAND, (WORD)(id), (WORD)(id), AfxSigCmd_EX, AFX_PMSG_OF(BOOL (CCmdTarget::*)(UINT), memberFxn)},
#define ON_COMMAND_RANGE(id, idLast, memberFxn) \
    {WM_COMMAND, CN_COMMAND, (WORD)(id), (WORD)(idLast), AfxSigCmd_RANGE, \
     AFX_PMSG_OF(void (CCmdTarget::*)(UINT), memberFxn)},
#define ON_COMMAND_EX_RANGE(id, idLast, memberFxn) \
    {WM_COMMAND, CN_COMMAND, (WORD)(id), (WORD)(idLast), AfxSigCmd_EX, \
     AFX_PMSG_OF(BOOL (CCmdTarget::*)(UINT), memberFxn)},
#define ON_UPDATE_COMMAND_UI(id, memberFxn) \
    {WM_COMMAND, CN_UPDATE_COMMAND_UI, (WORD)(id), (WORD)(id), AfxSigCmdUI, \
     AFX_PMSG_OF(void (CCmdTarget::*)(CCmdUI*), memberFxn)},
#define ON_UPDATE_COMMAND_UI_RANGE(id, idLast, memberFxn) \
    {WM_COMMAND, CN_UPDATE_COMMAND_UI, (WORD)(id), (WORD)(idLast), AfxSigCmdUI, \
     AFX_PMSG_OF(void (CCmdTarget::*)(CCmdUI*), memberFxn)},

// ---- control notifications (WM_COMMAND with a code) ----
#define ON_CONTROL(wNotifyCode, id, memberFxn) \
    {WM_COMMAND, (WORD)(wNotifyCode), (WORD)(id), (WORD)(id), AfxSigCmd_v, \
     AFX_PMSG_OF(void (CCmdTarget::*)(void), memberFxn)},
#define ON_CONTROL_RANGE(wNotifyCode, id, idLast, memberFxn) \
    {WM_COMMAND, (WORD)(wNotifyCode), (WORD)(id), (WORD)(idLast), AfxSigCmd_RANGE, \
     AFX_PMSG_OF(void (CCmdTarget::*)(UINT), memberFxn)},
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_EN_UPDATE(id, memberFxn) ON_CONTROL(EN_UPDATE, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_SELENDOK(id, memberFxn) ON_CONTROL(CBN_SELENDOK, id, memberFxn)
#define ON_CBN_EDITCHANGE(id, memberFxn) ON_CONTROL(CBN_EDITCHANGE, id, memberFxn)
#define ON_CBN_DROPDOWN(id, memberFxn) ON_CONTROL(CBN_DROPDOWN, id, memberFxn)
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(LBN_DBLCLK, id, memberFxn)

// ---- WM_NOTIFY ----
#define ON_NOTIFY(wNotifyCode, id, memberFxn) \
    {WM_NOTIFY, (WORD)(int)(wNotifyCode), (WORD)(id), (WORD)(id), AfxSigNotify_v, \
     AFX_PMSG_OF(void (CCmdTarget::*)(NMHDR*, LRESULT*), memberFxn)},
#define ON_NOTIFY_RANGE(wNotifyCode, id, idLast, memberFxn) \
    {WM_NOTIFY, (WORD)(int)(wNotifyCode), (WORD)(id), (WORD)(idLast), AfxSigNotify_RANGE, \
     AFX_PMSG_OF(void (CCmdTarget::*)(UINT, NMHDR*, LRESULT*), memberFxn)},
#define ON_NOTIFY_EX(wNotifyCode, id, memberFxn) \
    {WM_NOTIFY, (WORD)(int)(wNotifyCode), (WORD)(id), (WORD)(id), AfxSigNotify_EX, \
     AFX_PMSG_OF(BOOL (CCmdTarget::*)(UINT, NMHDR*, LRESULT*), memberFxn)},
#define ON_NOTIFY_EX_RANGE(wNotifyCode, id, idLast, memberFxn) \
    {WM_NOTIFY, (WORD)(int)(wNotifyCode), (WORD)(id), (WORD)(idLast), AfxSigNotify_EX, \
     AFX_PMSG_OF(BOOL (CCmdTarget::*)(UINT, NMHDR*, LRESULT*), memberFxn)},

// ---- reflection: the parent offers these to the child's own map ----
#define WM_REFLECT_BASE 0xBC00
#define ON_CONTROL_REFLECT(wNotifyCode, memberFxn) \
    {WM_COMMAND + WM_REFLECT_BASE, (WORD)(wNotifyCode), 0, 0, AfxSigCmd_v, \
     AFX_PMSG_OF(void (CCmdTarget::*)(void), memberFxn)},
#define ON_CONTROL_REFLECT_EX(wNotifyCode, memberFxn) \
    {WM_COMMAND + WM_REFLECT_BASE, (WORD)(wNotifyCode), 0, 0, AfxSigCmd_b, \
     AFX_PMSG_OF(BOOL (CCmdTarget::*)(void), memberFxn)},
#define ON_NOTIFY_REFLECT(wNotifyCode, memberFxn) \
    {WM_NOTIFY + WM_REFLECT_BASE, (WORD)(int)(wNotifyCode), 0, 0, AfxSigNotify_v, \
     AFX_PMSG_OF(void (CCmdTarget::*)(NMHDR*, LRESULT*), memberFxn)},
#define ON_NOTIFY_REFLECT_EX(wNotifyCode, memberFxn) \
    {WM_NOTIFY + WM_REFLECT_BASE, (WORD)(int)(wNotifyCode), 0, 0, AfxSigNotify_b, \
     AFX_PMSG_OF(BOOL (CCmdTarget::*)(NMHDR*, LRESULT*), memberFxn)},
#define ON_BN_CLICKED_REFLECT(memberFxn) ON_CONTROL_REFLECT(BN_CLICKED, memberFxn)
#define ON_CBN_EDITUPDATE_REFLECT(memberFxn) ON_CONTROL_REFLECT(CBN_EDITUPDATE, memberFxn)
#define ON_CBN_EDITCHANGE_REFLECT(memberFxn) ON_CONTROL_REFLECT(CBN_EDITCHANGE, memberFxn)
#define ON_CBN_DROPDOWN_REFLECT(memberFxn) ON_CONTROL_REFLECT(CBN_DROPDOWN, memberFxn)
#define ON_CBN_CLOSEUP_REFLECT(memberFxn) ON_CONTROL_REFLECT(CBN_CLOSEUP, memberFxn)
#define ON_CBN_SELENDOK_REFLECT(memberFxn) ON_CONTROL_REFLECT(CBN_SELENDOK, memberFxn)
#define ON_CBN_SELCHANGE_REFLECT(memberFxn) ON_CONTROL_REFLECT(CBN_SELCHANGE, memberFxn)
#define ON_EN_CHANGE_REFLECT(memberFxn) ON_CONTROL_REFLECT(EN_CHANGE, memberFxn)
#define ON_LBN_SELCHANGE_REFLECT(memberFxn) ON_CONTROL_REFLECT(LBN_SELCHANGE, memberFxn)

#define AFX_WM(message, sig, type, memberFxn) {message, 0, 0, 0, sig, AFX_PMSGW_OF(type, memberFxn)},

#define ON_WM_CTLCOLOR_REFLECT() \
    AFX_WM(WM_CTLCOLOR + WM_REFLECT_BASE, AfxSig_hDw, HBRUSH (CWnd::*)(CDC*, UINT), CtlColor)
#define ON_WM_DRAWITEM_REFLECT() \
    AFX_WM(WM_DRAWITEM + WM_REFLECT_BASE, AfxSig_vs, void (CWnd::*)(LPDRAWITEMSTRUCT), DrawItem)
#define ON_WM_MEASUREITEM_REFLECT() \
    AFX_WM(WM_MEASUREITEM + WM_REFLECT_BASE, AfxSig_vs, void (CWnd::*)(LPMEASUREITEMSTRUCT), MeasureItem)
#define ON_WM_DELETEITEM_REFLECT() \
    AFX_WM(WM_DELETEITEM + WM_REFLECT_BASE, AfxSig_vs, void (CWnd::*)(LPDELETEITEMSTRUCT), DeleteItem)
#define ON_WM_COMPAREITEM_REFLECT() \
    AFX_WM(WM_COMPAREITEM + WM_REFLECT_BASE, AfxSig_is, int (CWnd::*)(LPCOMPAREITEMSTRUCT), CompareItem)
#define ON_WM_HSCROLL_REFLECT() AFX_WM(WM_HSCROLL + WM_REFLECT_BASE, AfxSig_vww, void (CWnd::*)(UINT, UINT), HScroll)
#define ON_WM_VSCROLL_REFLECT() AFX_WM(WM_VSCROLL + WM_REFLECT_BASE, AfxSig_vww, void (CWnd::*)(UINT, UINT), VScroll)
#define ON_WM_PARENTNOTIFY_REFLECT() \
    AFX_WM(WM_PARENTNOTIFY + WM_REFLECT_BASE, AfxSig_vwl_u, void (CWnd::*)(UINT, LPARAM), ParentNotify)

// ---- window messages ----
#define ON_WM_CREATE() AFX_WM(WM_CREATE, AfxSig_is, int (CWnd::*)(LPCREATESTRUCT), OnCreate)
#define ON_WM_DESTROY() AFX_WM(WM_DESTROY, AfxSig_vv, void (CWnd::*)(void), OnDestroy)
#define ON_WM_NCDESTROY() AFX_WM(WM_NCDESTROY, AfxSig_vv, void (CWnd::*)(void), OnNcDestroy)
#define ON_WM_CLOSE() AFX_WM(WM_CLOSE, AfxSig_vv, void (CWnd::*)(void), OnClose)
#define ON_WM_SIZE() AFX_WM(WM_SIZE, AfxSig_vwii, void (CWnd::*)(UINT, int, int), OnSize)
#define ON_WM_MOVE() AFX_WM(WM_MOVE, AfxSig_vii, void (CWnd::*)(int, int), OnMove)
#define ON_WM_SHOWWINDOW() AFX_WM(WM_SHOWWINDOW, AfxSig_vbu, void (CWnd::*)(BOOL, UINT), OnShowWindow)
#define ON_WM_ENABLE() AFX_WM(WM_ENABLE, AfxSig_vb, void (CWnd::*)(BOOL), OnEnable)
#define ON_WM_ACTIVATE() AFX_WM(WM_ACTIVATE, AfxSig_vwWb, void (CWnd::*)(UINT, CWnd*, BOOL), OnActivate)
#define ON_WM_ACTIVATEAPP() AFX_WM(WM_ACTIVATEAPP, AfxSig_vbh, void (CWnd::*)(BOOL, DWORD), OnActivateApp)
#define ON_WM_MOUSEACTIVATE() \
    AFX_WM(WM_MOUSEACTIVATE, AfxSig_iWww, int (CWnd::*)(CWnd*, UINT, UINT), OnMouseActivate)
#define ON_WM_WINDOWPOSCHANGING() \
    AFX_WM(WM_WINDOWPOSCHANGING, AfxSig_vs, void (CWnd::*)(WINDOWPOS*), OnWindowPosChanging)
#define ON_WM_WINDOWPOSCHANGED() \
    AFX_WM(WM_WINDOWPOSCHANGED, AfxSig_vs, void (CWnd::*)(WINDOWPOS*), OnWindowPosChanged)
#define ON_WM_GETMINMAXINFO() AFX_WM(WM_GETMINMAXINFO, AfxSig_vs, void (CWnd::*)(MINMAXINFO*), OnGetMinMaxInfo)

#define ON_WM_ERASEBKGND() AFX_WM(WM_ERASEBKGND, AfxSig_bD, BOOL (CWnd::*)(CDC*), OnEraseBkgnd)
#define ON_WM_PAINT() AFX_WM(WM_PAINT, AfxSig_vv, void (CWnd::*)(void), OnPaint)
#define ON_WM_NCPAINT() AFX_WM(WM_NCPAINT, AfxSig_vv, void (CWnd::*)(void), OnNcPaint)
#define ON_WM_NCCALCSIZE() \
    AFX_WM(WM_NCCALCSIZE, AfxSig_vbs, void (CWnd::*)(BOOL, NCCALCSIZE_PARAMS*), OnNcCalcSize)
#define ON_WM_NCHITTEST() AFX_WM(WM_NCHITTEST, AfxSig_lp, LRESULT (CWnd::*)(CPoint), OnNcHitTest)
#define ON_WM_NCACTIVATE() AFX_WM(WM_NCACTIVATE, AfxSig_bb, BOOL (CWnd::*)(BOOL), OnNcActivate)
#define ON_WM_NCMOUSEMOVE() AFX_WM(WM_NCMOUSEMOVE, AfxSig_vwp, void (CWnd::*)(UINT, CPoint), OnNcMouseMove)
#define ON_WM_NCLBUTTONDOWN() \
    AFX_WM(WM_NCLBUTTONDOWN, AfxSig_vwp, void (CWnd::*)(UINT, CPoint), OnNcLButtonDown)
#define ON_WM_NCLBUTTONUP() AFX_WM(WM_NCLBUTTONUP, AfxSig_vwp, void (CWnd::*)(UINT, CPoint), OnNcLButtonUp)
#define ON_WM_NCLBUTTONDBLCLK() \
    AFX_WM(WM_NCLBUTTONDBLCLK, AfxSig_vwp, void (CWnd::*)(UINT, CPoint), OnNcLButtonDblClk)
#define ON_WM_NCRBUTTONDOWN() \
    AFX_WM(WM_NCRBUTTONDOWN, AfxSig_vwp, void (CWnd::*)(UINT, CPoint), OnNcRButtonDown)
#define ON_WM_NCRBUTTONUP() AFX_WM(WM_NCRBUTTONUP, AfxSig_vwp, void (CWnd::*)(UINT, CPoint), OnNcRButtonUp)

#define ON_WM_MOUSEMOVE() AFX_WM(WM_MOUSEMOVE, AfxSig_vwp, void (CWnd::*)(UINT, CPoint), OnMouseMove)
#define ON_WM_MOUSEWHEEL() AFX_WM(WM_MOUSEWHEEL, AfxSig_bwsp, BOOL (CWnd::*)(UINT, short, CPoint), OnMouseWheel)
#define ON_WM_LBUTTONDOWN() AFX_WM(WM_LBUTTONDOWN, AfxSig_vwp, void (CWnd::*)(UINT, CPoint), OnLButtonDown)
#define ON_WM_LBUTTONUP() AFX_WM(WM_LBUTTONUP, AfxSig_vwp, void (CWnd::*)(UINT, CPoint), OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() AFX_WM(WM_LBUTTONDBLCLK, AfxSig_vwp, void (CWnd::*)(UINT, CPoint), OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() AFX_WM(WM_RBUTTONDOWN, AfxSig_vwp, void (CWnd::*)(UINT, CPoint), OnRButtonDown)
#define ON_WM_RBUTTONUP() AFX_WM(WM_RBUTTONUP, AfxSig_vwp, void (CWnd::*)(UINT, CPoint), OnRButtonUp)
#define ON_WM_RBUTTONDBLCLK() AFX_WM(WM_RBUTTONDBLCLK, AfxSig_vwp, void (CWnd::*)(UINT, CPoint), OnRButtonDblClk)
#define ON_WM_MBUTTONDOWN() AFX_WM(WM_MBUTTONDOWN, AfxSig_vwp, void (CWnd::*)(UINT, CPoint), OnMButtonDown)
#define ON_WM_MBUTTONUP() AFX_WM(WM_MBUTTONUP, AfxSig_vwp, void (CWnd::*)(UINT, CPoint), OnMButtonUp)
#define ON_WM_MBUTTONDBLCLK() AFX_WM(WM_MBUTTONDBLCLK, AfxSig_vwp, void (CWnd::*)(UINT, CPoint), OnMButtonDblClk)

#define ON_WM_KEYDOWN() AFX_WM(WM_KEYDOWN, AfxSig_vwww, void (CWnd::*)(UINT, UINT, UINT), OnKeyDown)
#define ON_WM_KEYUP() AFX_WM(WM_KEYUP, AfxSig_vwww, void (CWnd::*)(UINT, UINT, UINT), OnKeyUp)
#define ON_WM_CHAR() AFX_WM(WM_CHAR, AfxSig_vwww, void (CWnd::*)(UINT, UINT, UINT), OnChar)
#define ON_WM_SYSKEYDOWN() AFX_WM(WM_SYSKEYDOWN, AfxSig_vwww, void (CWnd::*)(UINT, UINT, UINT), OnSysKeyDown)
#define ON_WM_SETFOCUS() AFX_WM(WM_SETFOCUS, AfxSig_vW, void (CWnd::*)(CWnd*), OnSetFocus)
#define ON_WM_KILLFOCUS() AFX_WM(WM_KILLFOCUS, AfxSig_vW, void (CWnd::*)(CWnd*), OnKillFocus)
#define ON_WM_TIMER() AFX_WM(WM_TIMER, AfxSig_vt, void (CWnd::*)(UINT_PTR), OnTimer)
#define ON_WM_SETCURSOR() AFX_WM(WM_SETCURSOR, AfxSig_bWww, BOOL (CWnd::*)(CWnd*, UINT, UINT), OnSetCursor)
#define ON_WM_CANCELMODE() AFX_WM(WM_CANCELMODE, AfxSig_vv, void (CWnd::*)(void), OnCancelMode)
#define ON_WM_CAPTURECHANGED() AFX_WM(WM_CAPTURECHANGED, AfxSig_vWl, void (CWnd::*)(CWnd*), OnCaptureChanged)
#define ON_WM_CONTEXTMENU() AFX_WM(WM_CONTEXTMENU, AfxSig_vWp, void (CWnd::*)(CWnd*, CPoint), OnContextMenu)
#define ON_WM_GETDLGCODE() AFX_WM(WM_GETDLGCODE, AfxSig_uv, UINT (CWnd::*)(void), OnGetDlgCode)

#define ON_WM_SETTINGCHANGE() AFX_WM(WM_SETTINGCHANGE, AfxSig_vws, void (CWnd::*)(UINT, LPCTSTR), OnSettingChange)
#define ON_WM_SYSCOLORCHANGE() AFX_WM(WM_SYSCOLORCHANGE, AfxSig_vv, void (CWnd::*)(void), OnSysColorChange)
#define ON_WM_DISPLAYCHANGE() \
    AFX_WM(WM_DISPLAYCHANGE, AfxSig_vwii, void (CWnd::*)(UINT, int, int), OnDisplayChange)
#define ON_WM_QUERYNEWPALETTE() AFX_WM(WM_QUERYNEWPALETTE, AfxSig_bv, BOOL (CWnd::*)(void), OnQueryNewPalette)
#define ON_WM_PALETTECHANGED() AFX_WM(WM_PALETTECHANGED, AfxSig_vW, void (CWnd::*)(CWnd*), OnPaletteChanged)
#define ON_WM_HSCROLL() AFX_WM(WM_HSCROLL, AfxSig_vwwX, void (CWnd::*)(UINT, UINT, CScrollBar*), OnHScroll)
#define ON_WM_VSCROLL() AFX_WM(WM_VSCROLL, AfxSig_vwwX, void (CWnd::*)(UINT, UINT, CScrollBar*), OnVScroll)
#define ON_WM_SYSCOMMAND() AFX_WM(WM_SYSCOMMAND, AfxSig_vwl_u, void (CWnd::*)(UINT, LPARAM), OnSysCommand)
#define ON_WM_DEVICECHANGE() AFX_WM(WM_DEVICECHANGE, AfxSig_bwl, BOOL (CWnd::*)(UINT, DWORD_PTR), OnDeviceChange)
#define ON_WM_PARENTNOTIFY() AFX_WM(WM_PARENTNOTIFY, AfxSig_vwl_u, void (CWnd::*)(UINT, LPARAM), OnParentNotify)

#define ON_WM_INITMENUPOPUP() \
    AFX_WM(WM_INITMENUPOPUP, AfxSig_vMwb, void (CWnd::*)(CMenu*, UINT, BOOL), OnInitMenuPopup)
#define ON_WM_MENUSELECT() AFX_WM(WM_MENUSELECT, AfxSig_vwwh, void (CWnd::*)(UINT, UINT, HMENU), OnMenuSelect)
#define ON_WM_ENTERIDLE() AFX_WM(WM_ENTERIDLE, AfxSig_vwW, void (CWnd::*)(UINT, CWnd*), OnEnterIdle)

#define ON_WM_DRAWITEM() AFX_WM(WM_DRAWITEM, AfxSig_vis, void (CWnd::*)(int, LPDRAWITEMSTRUCT), OnDrawItem)
#define ON_WM_MEASUREITEM() \
    AFX_WM(WM_MEASUREITEM, AfxSig_vis, void (CWnd::*)(int, LPMEASUREITEMSTRUCT), OnMeasureItem)
#define ON_WM_COMPAREITEM() \
    AFX_WM(WM_COMPAREITEM, AfxSig_iis, int (CWnd::*)(int, LPCOMPAREITEMSTRUCT), OnCompareItem)
#define ON_WM_DELETEITEM() \
    AFX_WM(WM_DELETEITEM, AfxSig_vis, void (CWnd::*)(int, LPDELETEITEMSTRUCT), OnDeleteItem)
// WM_CTLCOLORBTN…STATIC all reach this one entry (the kind is the last argument).
#define ON_WM_CTLCOLOR() AFX_WM(WM_CTLCOLOR, AfxSig_hDWw, HBRUSH (CWnd::*)(CDC*, CWnd*, UINT), OnCtlColor)

#ifndef WM_CTLCOLOR
#define WM_CTLCOLOR 0x0019
#endif
