// The message box's life: construction, the remembered answer, the in-memory
// template and modal run, initialisation, keys, the countdown, commands,
// copying and help. Controls and layout are in ExtMsgBoxLayout.cpp.
#include "ExtMsgBox.h"

#include <afxres.h>
#include <stdio.h>

#include "Crc32.h"
#include "ExtResourceManager.h"
#include "ExtSubclassChildControls.h"

namespace {

// EndMsgBox writes remembered answers to this profile section and DoModal reads them back, so
// renaming it makes every stored answer unreachable.
const wchar_t kProfileSection[] = L"ExtMsgBox";

// The longest int, -2147483648, takes 11 characters and a terminator, so the 16-character buffer
// cannot run short.
CString DecimalText(int nValue)
{
    wchar_t szBuffer[16];
    swprintf(szBuffer, 16, L"%d", nValue);
    return CString(szBuffer);
}

} // namespace

CObject* PASCAL CExtMsgBox::CreateObject() { return new CExtMsgBox; }
IMPLEMENT_RUNTIMECLASS_EX(CExtMsgBox, classCExtMsgBox, "CExtMsgBox", RUNTIME_CLASS(CExtResizableDialog),
                          AFX_NO_SCHEMA, CExtMsgBox::CreateObject)

BEGIN_MESSAGE_MAP(CExtMsgBox, CExtMsgBox::CBaseDialog)
ON_WM_TIMER()
END_MESSAGE_MAP()

CExtMsgBox::CExtMsgBox(HWND hWndParent, LPCTSTR lpszUniqueID)
{
    // Must run before the other assignments, because it resets style, extended style, help id and
    // timeout. ApplyDefaultIcon comes last because it reads both styles; here the style is still
    // 0, which is MB_OK, so the box gets the exclamation icon.
    CommonConstruct(hWndParent);
    m_strUniqueID = lpszUniqueID != NULL ? lpszUniqueID : L"";
    ApplyDefaultIcon();
}

CExtMsgBox::CExtMsgBox(HWND hWndParent, LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nMsgBoxStyle, UINT nHelpID,
                       LPCTSTR lpszUniqueID, UINT nMsgBoxStyleEx)
{
    CommonConstruct(hWndParent);
    m_strMessageText = lpszText != NULL ? lpszText : L"";
    // A null or empty caption becomes the application's name, whereas a null text simply becomes
    // empty.
    m_strCaption = (lpszCaption != NULL && lpszCaption[0] != L'\0') ? lpszCaption : AfxGetAppName();
    m_strUniqueID = lpszUniqueID != NULL ? lpszUniqueID : L"";
    m_nMsgBoxStyle = nMsgBoxStyle;
    m_nMsgBoxStyleEx = nMsgBoxStyleEx;
    m_nHelpID = nHelpID;
    ApplyDefaultIcon();
}

void CExtMsgBox::CommonConstruct(HWND hWndParent)
{
    m_nMsgBoxStyle = 0;
    m_nMsgBoxStyleEx = 0;
    m_nHelpID = 0;
    m_nTimeoutSeconds = 0;
    m_nTimerID = 0;
    // -1 stands for "no such button" in both ids; the focus, close, Escape and countdown caption
    // code all test for it.
    m_nDefaultButtonID = -1;
    m_nEscapeButtonID = -1;
    m_bTimeoutDisablesButtons = false;
    m_wndMessageEdit.m_bNcLazyCreate = true;
    m_wndMessageEdit.m_bNcOuterContainer = false;
    m_sizeButton = CSize(0, 0);
    m_sizeCheckBox = CSize(0, 0);
    m_sizeMessage = CSize(0, 0);
    m_nMarginDluX = 8;
    m_nMarginDluY = 8;
    m_nMinButtonDluX = 50;
    m_nMinButtonDluY = 12;
    m_nButtonPadDluX = 5;
    m_nButtonPadDluY = 1;
    m_nCheckBoxExtraDluX = 14;
    m_nButtonGapDluX = 6;
    m_nMinEditHeight = 32;
    m_nMaxEditHeight = 80;
    // Only stored here; DoModal checks that it is still a window before using it as the parent.
    m_hWndMsgBoxParent = hWndParent;
    m_clrEditText = RGB(0, 0, 0);
    m_clrEditBack = RGB(255, 255, 255);
    // The plain controls become toolkit controls at initialisation.
    m_nWsFlags |= wsSubclassControls;
}

CExtMsgBox::~CExtMsgBox()
{
    m_bitmapIcon.Empty();
    RemoveAllButtons();
}

int CExtMsgBox::ShowMessageBox(HWND hWndParent, LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nMsgBoxStyle,
                               UINT nHelpID, LPCTSTR lpszUniqueID, UINT nMsgBoxStyleEx, UINT nTimeoutSeconds,
                               bool bTimeoutDisablesButtons, const CExtBitmap* pBitmap)
{
    AFX_MANAGE_STATE(AfxGetAppModuleState());
    // A window that still held the mouse capture, for instance in the middle of a drag, would go
    // on receiving the mouse input meant for the box.
    if (::GetCapture() != NULL)
        ::ReleaseCapture();
    CExtMsgBox box(hWndParent, lpszText, lpszCaption, nMsgBoxStyle, nHelpID, lpszUniqueID, nMsgBoxStyleEx);
    if (nTimeoutSeconds != 0)
        box.SetTimeout(nTimeoutSeconds, bTimeoutDisablesButtons);
    // The constructor has already applied the default icon by now, so the style can carry
    // exclamation bits next to this image, and OnInitDialog picks the sound from those bits.
    if (pBitmap != NULL && !pBitmap->IsEmpty())
        box.m_bitmapIcon.AssignFromBitmap(*pBitmap);
    return (int)box.DoModal();
}

// ---- settings ----

UINT CExtMsgBox::GetTimeout(bool* pbTimeoutDisablesButtons) const
{
    if (pbTimeoutDisablesButtons != NULL)
        *pbTimeoutDisablesButtons = m_bTimeoutDisablesButtons;
    // The countdown decrements this same field, so while the box runs the result is the seconds
    // left, not the value first set.
    return m_nTimeoutSeconds;
}

// Call it before the box is shown: only OnInitDialog starts the timer, and only when the seconds
// are not 0.
void CExtMsgBox::SetTimeout(UINT nTimeoutSeconds, bool bTimeoutDisablesButtons)
{
    m_nTimeoutSeconds = nTimeoutSeconds;
    m_bTimeoutDisablesButtons = bTimeoutDisablesButtons;
}

// Takes one second off and answers whether the time is up. Starting from 3, the calls answer
// false, false, true. Zero answers true without decrementing, because the unsigned counter would
// otherwise wrap to a huge value.
bool CExtMsgBox::CountDownTimeout()
{
    if (m_nTimeoutSeconds == 0)
        return true;
    m_nTimeoutSeconds--;
    return m_nTimeoutSeconds == 0;
}

// The array owns the new entry until RemoveAllButtons deletes it. When several buttons are flagged
// as default or escape, the last one added wins.
void CExtMsgBox::AddButton(int nID, LPCTSTR lpszCaption, bool bIsDefault, bool bIsEscape)
{
    m_arrButtons.Add(new msgbox_button_info_t(nID, lpszCaption != NULL ? lpszCaption : L""));
    if (bIsDefault)
        m_nDefaultButtonID = nID;
    if (bIsEscape)
        m_nEscapeButtonID = nID;
}

void CExtMsgBox::AddResourceButton(int nID, UINT nStringID, bool bIsDefault, bool bIsEscape)
{
    CString strCaption;
    g_ResourceManager->LoadString(strCaption, nStringID);
    AddButton(nID, strCaption, bIsDefault, bIsEscape);
}

void CExtMsgBox::RemoveAllButtons()
{
    for (INT_PTR i = 0; i < m_arrButtons.GetSize(); i++)
        delete m_arrButtons[i];
    m_arrButtons.RemoveAll();
}

// Adds the exclamation icon to the four plain button sets when neither an image nor an icon style
// was given: MB_YESNO (0x04) becomes 0x34. Other sets, such as MB_RETRYCANCEL, stay without an
// icon.
void CExtMsgBox::ApplyDefaultIcon()
{
    if (!m_bitmapIcon.IsEmpty() || (m_nMsgBoxStyleEx & EXT_MB_EX_NO_DEFAULT_ICON) != 0 ||
        (m_nMsgBoxStyle & MB_ICONMASK) != 0)
        return;
    switch (m_nMsgBoxStyle & MB_TYPEMASK) {
    case MB_OK:
    case MB_OKCANCEL:
    case MB_YESNOCANCEL:
    case MB_YESNO:
        m_nMsgBoxStyle |= MB_ICONEXCLAMATION;
        break;
    default:
        break;
    }
}

// ---- remembered answers ----

CString CExtMsgBox::GetRegistryEntryName() const
{
    // CRC-32 of the text's UTF-16 code units: a plain weighted sum collides
    // easily, and one question's answer would then answer another.
    const uint32_t nCrc = Crc32((LPCWSTR)m_strMessageText, (size_t)m_strMessageText.GetLength() * sizeof(WCHAR));
    // Built by concatenation: the unique id is shown as given, never read
    // as a format.
    return L"msgbox-" + (m_strUniqueID.IsEmpty() ? CString(L"not-unique") : m_strUniqueID) + L"-helpid-" +
           DecimalText((int)m_nHelpID) + L"-chksum-" + DecimalText((int)nCrc);
}

// Looks in the added buttons and in the set derived from the style. The second search matters
// because DoModal asks before the window exists, when OnInitDialog has not yet called
// AddStdButtons.
bool CExtMsgBox::IsAnswerButtonID(int nID) const
{
    if (nID == IDHELP || nID == ID_EXT_MBB_COPY)
        return false;
    for (INT_PTR i = 0; i < m_arrButtons.GetSize(); i++) {
        if (m_arrButtons[i]->m_nID == nID)
            return true;
    }
    CArray<std_button_t, const std_button_t&> arrStd;
    CollectStdButtons(arrStd);
    for (INT_PTR i = 0; i < arrStd.GetSize(); i++) {
        if (arrStd[i].nID == nID)
            return true;
    }
    return false;
}

// Closes the box and stores the answer only if the user chose it, the check box is ticked and the
// id belongs to an answer button. The countdown passes false, so an answer nobody gave is never
// remembered.
void CExtMsgBox::EndMsgBox(int nResult, bool bChosenByUser)
{
    if (bChosenByUser && RemembersAnswer() && m_hWnd != NULL &&
        ::SendDlgItemMessageW(m_hWnd, ID_EXT_MBB_CHECK_BOX, BM_GETCHECK, 0, 0) == BST_CHECKED &&
        IsAnswerButtonID(nResult)) {
        CWinApp* pApp = AfxGetApp();
        if (pApp != NULL)
            pApp->WriteProfileInt(kProfileSection, GetRegistryEntryName(), nResult);
    }
    EndDialog(nResult);
}

// ---- modal run ----

INT_PTR CExtMsgBox::DoModal()
{
    // Switches to the application's module state, so that AfxGetApp finds the application's
    // profile even when the call comes from a DLL.
    AFX_MANAGE_STATE(AfxGetAppModuleState());
    // A valid stored answer is returned at once, without creating a window. The entry name depends
    // on the unique id, help id and text, so a change to any of them brings the question back.
    if (RemembersAnswer()) {
        CWinApp* pApp = AfxGetApp();
        if (pApp != NULL) {
            const int nStored = (int)pApp->GetProfileInt(kProfileSection, GetRegistryEntryName(), -1);
            // The profile can be edited: only one of this box's answers counts.
            if (nStored != -1 && IsAnswerButtonID(nStored))
                return nStored;
        }
    }

    // The template: header, no menu, default class, empty title, font.
    static const wchar_t kFontFace[] = L"MS Sans Serif";
    // 18 bytes of header, 6 for the three empty words, 2 for the point size and 28 for the font
    // name with its terminator: 54 bytes in all.
    const SIZE_T nTemplateSize = sizeof(DLGTEMPLATE) + 3 * sizeof(WORD) + sizeof(WORD) + sizeof(kFontFace);
    HLOCAL hTemplate = NULL;
    BYTE* pTemplate = NULL;
    // Also the answer when memory runs out: the escape button's id, or -1 without one.
    INT_PTR nResult = m_nEscapeButtonID;
    try {
        hTemplate = ::LocalAlloc(LMEM_MOVEABLE | LMEM_ZEROINIT, nTemplateSize);
        if (hTemplate == NULL)
            AfxThrowMemoryException();
        pTemplate = (BYTE*)::LocalLock(hTemplate);
        if (pTemplate == NULL)
            AfxThrowMemoryException();
        DLGTEMPLATE* pHeader = (DLGTEMPLATE*)pTemplate;
        // DS_SETFONT announces the point size and font name after the title; without it Windows
        // would not read them.
        pHeader->style = WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU |
                         DS_MODALFRAME | DS_SETFONT | DS_3DLOOK;
        pHeader->dwExtendedStyle = (g_ResourceManager->GetLangLayout() & LAYOUT_RTL) ? WS_EX_LAYOUTRTL : 0;
        // The template holds no controls; OnInitDialog creates them all.
        pHeader->cdit = 0;
        pHeader->x = 0;
        pHeader->y = 0;
        pHeader->cx = 225;
        pHeader->cy = 152;
        WORD* pWords = (WORD*)(pTemplate + sizeof(DLGTEMPLATE));
        pWords[0] = 0; // menu
        pWords[1] = 0; // class
        pWords[2] = 0; // title
        pWords[3] = 8; // point size
        memcpy(pWords + 4, kFontFace, sizeof(kFontFace));

        CWnd* pParentWnd = NULL;
        if (m_hWndMsgBoxParent != NULL && ::IsWindow(m_hWndMsgBoxParent))
            pParentWnd = CWnd::FromHandle(m_hWndMsgBoxParent);
        else if (CWnd* pMainWnd = AfxGetMainWnd(); pMainWnd != NULL && ::IsWindow(pMainWnd->GetSafeHwnd()))
            pParentWnd = pMainWnd;
        // MFC keeps only the pointer, so the memory must stay locked until DoModal returns.
        InitModalIndirect((LPCDLGTEMPLATE)pTemplate, pParentWnd);
        nResult = CDialog::DoModal();
    } catch (CMemoryException* e) {
        e->Delete();
        nResult = m_nEscapeButtonID;
    }
    // Cleared before the memory is freed, so that the dialog object keeps no dangling pointer.
    m_lpDialogTemplate = NULL;
    if (pTemplate != NULL)
        ::LocalUnlock(hTemplate);
    if (hTemplate != NULL)
        ::LocalFree(hTemplate);
    return nResult;
}

BOOL CExtMsgBox::OnInitDialog()
{
    if (!CBaseDialog::OnInitDialog())
        return FALSE;
    ModifyStyle(0, WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
    SetWindowText(GetMsgBoxCaption());
    // MFC's dialog help handling takes its context from m_nIDHelp, which a template built in
    // memory does not supply.
    m_nIDHelp = m_nHelpID;
    // From here the order matters: the button list is completed before the button controls are
    // made, and subclassing and layout need the finished controls.
    AddStdButtons();
    CreateIconControl();
    CreateMessageControl();
    CreateCheckBoxControl();
    CreateButtonControls();
    SubclassChildControls(m_hWnd);
    LayoutControls();
    // The icon bits share their values with MessageBeep's sound types, so they are passed on as
    // they are; 0 plays the default sound.
    if ((m_nMsgBoxStyle & EXT_MB_NO_SOUND) == 0)
        ::MessageBeep(m_nMsgBoxStyle & MB_ICONMASK);
    if (m_nMsgBoxStyle & MB_SYSTEMMODAL)
        ModifyStyle(0, DS_SYSMODAL);
    if (m_nMsgBoxStyle & MB_SETFOREGROUND)
        ::SetForegroundWindow(m_hWnd);
    if (m_nMsgBoxStyle & MB_TOPMOST)
        ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // Without an escape button there is no answer for closing, so the Close command is greyed, in
    // line with WM_CLOSE and Escape, which then do nothing.
    if (m_nEscapeButtonID == -1) {
        HMENU hSysMenu = ::GetSystemMenu(m_hWnd, FALSE);
        if (hSysMenu != NULL)
            ::EnableMenuItem(hSysMenu, SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
    }
    // Comes after the controls exist, because EnableButtons finds them by id. One tick is one
    // second.
    if (m_nTimeoutSeconds != 0) {
        if (m_bTimeoutDisablesButtons)
            EnableButtons(false);
        m_nTimerID = SetTimer(nCountdownTimerID, 1000, NULL);
    }
    if (m_nDefaultButtonID != -1) {
        HWND hDefault = ::GetDlgItem(m_hWnd, m_nDefaultButtonID);
        if (hDefault != NULL)
            ::SetFocus(hDefault);
        // FALSE tells Windows that the focus is already placed; TRUE would move it to the first
        // control.
        return FALSE;
    }
    return TRUE;
}

// ---- keys, close, commands, countdown ----

BOOL CExtMsgBox::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message != WM_KEYDOWN)
        return CBaseDialog::PreTranslateMessage(pMsg);
    // During a countdown that locks the buttons every key press is swallowed, so the keyboard
    // cannot answer early either.
    if (IsTimeoutDisablingButtons())
        return TRUE;
    switch (pMsg->wParam) {
    case VK_RETURN: {
        HWND hFocus = ::GetFocus();
        if (hFocus == NULL)
            break;
        const int nFocusID = ::GetDlgCtrlID(hFocus);
        // If the focus is on one of the box's buttons, Enter answers with that button: with IDYES
        // as default and the focus on IDNO, the result is IDNO. With the focus elsewhere, such as
        // on the check box, the default button answers.
        for (INT_PTR i = 0; i < m_arrButtons.GetSize(); i++) {
            if (m_arrButtons[i]->m_nID != nFocusID)
                continue;
            // Help and Copy are no answers: Enter on them acts as their click.
            if (nFocusID == IDHELP) {
                ShowHelp();
                return TRUE;
            }
            if (nFocusID == ID_EXT_MBB_COPY) {
                if ((m_nMsgBoxStyleEx & EXT_MB_EX_DISABLE_COPY_KEYS) == 0)
                    CopyMessageToClipboard();
                return TRUE;
            }
            m_nDefaultButtonID = nFocusID;
            // Leaves only the loop; the box is ended right below it.
            break;
        }
        EndMsgBox(m_nDefaultButtonID);
        return TRUE;
    }
    case VK_ESCAPE:
    case VK_CANCEL:
        if (m_nEscapeButtonID != -1)
            EndMsgBox(m_nEscapeButtonID);
        // Swallowed even without an escape button, because the dialog manager would turn Escape
        // into an IDCANCEL command and OnCmdMsg would end the box with it.
        return TRUE;
    case 0x43:
    case VK_INSERT:
        // Ctrl+C or Ctrl+Insert, with Shift up and bit 29, the Alt state, clear. The key is
        // consumed even when copying is disabled, so a focused message control never runs its own
        // copy.
        if (::GetKeyState(VK_CONTROL) < 0 && ::GetKeyState(VK_SHIFT) >= 0 && (pMsg->lParam & (1 << 29)) == 0) {
            if ((m_nMsgBoxStyleEx & EXT_MB_EX_DISABLE_COPY_KEYS) == 0)
                CopyMessageToClipboard();
            return TRUE;
        }
        break;
    // F1 is consumed in any case, but asks for help only with the extended style flag.
    case VK_F1:
        if (m_nMsgBoxStyleEx & EXT_MB_EX_F1_HELP)
            ShowHelp();
        return TRUE;
    default:
        break;
    }
    return CBaseDialog::PreTranslateMessage(pMsg);
}

BOOL CExtMsgBox::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // Caught ahead of the message map, so the base dialog's own close handling, which would
    // cancel, never runs. The message counts as handled even when the box stays open.
    if (message == WM_CLOSE) {
        if (!IsTimeoutDisablingButtons() && m_nEscapeButtonID != -1)
            EndMsgBox(m_nEscapeButtonID);
        if (pResult != NULL)
            *pResult = 0;
        return TRUE;
    }
    return CBaseDialog::OnWndMsg(message, wParam, lParam, pResult);
}

BOOL CExtMsgBox::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // Only executed commands are acted on: handler probes, update requests
    // and notifications go to the base.
    const int nCommandID = (int)(short)LOWORD(nID);
    // The id was sign-extended from 16 bits, so 0xFFFF, the usual id of static controls, compares
    // equal to -1. A click on the check box must not end the box, so it goes to the base too.
    if (nCode != CN_COMMAND || pHandlerInfo != NULL || nCommandID == ID_EXT_MBB_CHECK_BOX || nCommandID == -1)
        return CBaseDialog::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    // The framework's help commands (sent when no window took the help
    // request) are no answers either.
    if (nID == ID_HELP || nID == ID_DEFAULT_HELP)
        return CBaseDialog::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    if (nCommandID == IDHELP) {
        ShowHelp();
        return TRUE;
    }
    // A click copies even with EXT_MB_EX_DISABLE_COPY_KEYS, which governs the keyboard only.
    if (nCommandID == ID_EXT_MBB_COPY) {
        CopyMessageToClipboard();
        return TRUE;
    }
    // Any other command ends the box, whether or not a button carries its id; EndMsgBox decides
    // whether it may be remembered.
    EndMsgBox((int)nID);
    return TRUE;
}

void CExtMsgBox::OnTimer(UINT_PTR nIDEvent)
{
    // A stray timer message after (or without) a countdown changes nothing.
    if (nIDEvent != nCountdownTimerID || m_nTimerID == 0) {
        CBaseDialog::OnTimer(nIDEvent);
        return;
    }
    if (CountDownTimeout()) {
        KillTimer(m_nTimerID);
        // Zeroed so that a tick already under way when the timer is killed fails the test above.
        m_nTimerID = 0;
        if (m_bTimeoutDisablesButtons)
            EnableButtons(true);
        else
            EndMsgBox(m_nDefaultButtonID, false);
    }
    // Runs after the last tick as well, to restore the plain caption. The window still exists
    // then, because EndDialog only marks the dialog for closing.
    UpdateCountdownCaption();
}

void CExtMsgBox::EnableButtons(bool bEnable)
{
    for (INT_PTR i = 0; i < m_arrButtons.GetSize(); i++) {
        HWND hButton = ::GetDlgItem(m_hWnd, m_arrButtons[i]->m_nID);
        if (hButton != NULL)
            ::EnableWindow(hButton, bEnable);
    }
    // The check box is not in the button list, so it is switched separately.
    HWND hCheckBox = ::GetDlgItem(m_hWnd, ID_EXT_MBB_CHECK_BOX);
    if (hCheckBox != NULL)
        ::EnableWindow(hCheckBox, bEnable);
}

void CExtMsgBox::UpdateCountdownCaption()
{
    if (m_hWnd == NULL || m_nDefaultButtonID == -1)
        return;
    HWND hButton = ::GetDlgItem(m_hWnd, m_nDefaultButtonID);
    if (hButton == NULL)
        return;
    for (INT_PTR i = 0; i < m_arrButtons.GetSize(); i++) {
        if (m_arrButtons[i]->m_nID != m_nDefaultButtonID)
            continue;
        // Starts from the stored caption each time, so the suffixes do not pile up: "OK" shows as
        // "OK = 5" with five seconds left and as "OK" again at 0.
        CString strCaption = m_arrButtons[i]->m_strCaption;
        if (m_nTimeoutSeconds != 0)
            strCaption += L" = " + DecimalText((int)m_nTimeoutSeconds);
        ::SetWindowTextW(hButton, strCaption);
        return;
    }
}

// ---- copy and help ----

bool CExtMsgBox::CopyMessageToClipboard()
{
    // Fails while another window has the clipboard open; its contents are then left alone.
    if (!::OpenClipboard(m_hWnd))
        return false;
    ::EmptyClipboard();
    // CF_UNICODETEXT needs the terminating zero, so a text of 10 characters takes 22 bytes.
    const SIZE_T nBytes = ((SIZE_T)m_strMessageText.GetLength() + 1) * sizeof(WCHAR);
    bool bDone = false;
    // SetClipboardData requires movable memory, unlocked before it is handed over.
    HGLOBAL hData = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, nBytes);
    if (hData != NULL) {
        void* pData = ::GlobalLock(hData);
        if (pData != NULL) {
            memcpy(pData, (LPCWSTR)m_strMessageText, nBytes);
            ::GlobalUnlock(hData);
            bDone = ::SetClipboardData(CF_UNICODETEXT, hData) != NULL;
        }
        // The clipboard owns the memory only when it took it.
        if (!bDone)
            ::GlobalFree(hData);
    }
    ::CloseClipboard();
    return bDone;
}

// If no window takes the request, the box sends itself ID_DEFAULT_HELP, which OnCmdMsg passes to
// the base instead of ending the box with it.
void CExtMsgBox::ShowHelp()
{
    // The help request goes up from the capture, then from the focus, then
    // from the last active popup of the box's top-level window; the first
    // window that answers takes it.
    HWND hTop = m_hWnd;
    // For a popup GetParent answers the owner, so the climb leaves the box and ends at the topmost
    // window of its owner chain.
    for (HWND h = ::GetParent(hTop); h != NULL; h = ::GetParent(h))
        hTop = h;
    HWND arrStarts[3] = {::GetCapture(), ::GetFocus(), hTop != NULL ? ::GetLastActivePopup(hTop) : NULL};
    for (HWND hStart : arrStarts) {
        // A null start skips its chain. The chains can overlap, so a window that declined may be
        // asked again.
        for (HWND h = hStart; h != NULL; h = ::GetParent(h)) {
            if (::SendMessageW(h, WM_COMMANDHELP, 0, 0) != 0)
                return;
        }
    }
    ::SendMessageW(m_hWnd, WM_COMMAND, ID_DEFAULT_HELP, 0);
}
