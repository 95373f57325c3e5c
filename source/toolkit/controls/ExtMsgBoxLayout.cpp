// The message box's controls and geometry: the buttons a style gives, the
// standard icon, the message control, the check box, the common button size
// and the placement of everything, fitted into the monitor's work area.
#include "ExtMsgBox.h"

#include <algorithm>

#include "ExtResourceManager.h"

namespace {

// These flags must match how the message is shown: without prefix handling an ampersand counts as
// a character, just as the label's SS_NOPREFIX draws it, and tabs take their expanded width.
const UINT kMeasureFlags = DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX;

// A DC on the display with a font selected; empty when none can be made.
class CMeasureDC {
public:
    // The font stays the caller's; this class owns the DC alone.
    explicit CMeasureDC(HFONT hFont) : m_hDC(::CreateDCW(L"DISPLAY", NULL, NULL, NULL))
    {
        if (m_hDC != NULL && hFont != NULL)
            m_hOldFont = ::SelectObject(m_hDC, hFont);
    }
    ~CMeasureDC()
    {
        if (m_hDC == NULL)
            return;
        // The old font goes back in before the DC is deleted, so the caller's font is not left
        // selected in a DC.
        if (m_hOldFont != NULL)
            ::SelectObject(m_hDC, m_hOldFont);
        ::DeleteDC(m_hDC);
    }
    // Test this for NULL before measuring. CreateMessageControl gives up without a DC, while the
    // check box and button code fall back on sizes that need no text.
    HDC Handle() const { return m_hDC; }
    // Measures a single line and takes an ampersand as an ordinary character, so a caption with a
    // mnemonic comes out slightly wider than it is drawn.
    CSize TextExtent(const CString& strText) const
    {
        SIZE size = {0, 0};
        ::GetTextExtentPoint32W(m_hDC, strText, strText.GetLength(), &size);
        return size;
    }
    // The size of a word-wrapped text at most nWidth wide (a longer word
    // makes it wider).
    CSize WrappedText(const CString& strText, int nWidth) const
    {
        // The height given here does not matter: DT_CALCRECT replaces the bottom with the height
        // of the wrapped lines and adjusts the right edge to the widest line.
        CRect rc(0, 0, nWidth, nWidth);
        ::DrawTextW(m_hDC, strText, strText.GetLength(), &rc, kMeasureFlags);
        return rc.Size();
    }

private:
    HDC m_hDC;
    HGDIOBJ m_hOldFont = NULL;
};

// The text the edit shows: lone line feeds become line breaks it displays.
CString EditDisplayText(const CString& strText)
{
    CString strResult;
    const int nLength = strText.GetLength();
    LPCWSTR p = strText;
    for (int i = 0; i < nLength; i++) {
        // The test for i == 0 comes first so that p[-1] is never read. "a\nb" becomes "a\r\nb",
        // while "a\r\nb" passes unchanged because its line feed already follows a carriage return.
        if (p[i] == L'\n' && (i == 0 || p[i - 1] != L'\r'))
            strResult += L'\r';
        strResult += p[i];
    }
    return strResult;
}

// Gives "OK = 10" for "OK" and 10. The caption is joined on and never used as a format, so a
// percent sign in it shows as it is.
CString CountdownCaption(const CString& strCaption, UINT nSeconds)
{
    CString strNumber;
    strNumber.Format(L"%u", nSeconds);
    return strCaption + L" = " + strNumber;
}

} // namespace

HFONT CExtMsgBox::GetBoxFont() const
{
    // WM_GETFONT answers NULL when the dialog draws in the system font, and before the window
    // exists there is nothing to ask; both cases end at the stock font. The result is borrowed, so
    // callers must not delete it.
    HFONT hFont = m_hWnd != NULL ? (HFONT)::SendMessageW(m_hWnd, WM_GETFONT, 0, 0) : NULL;
    return hFont != NULL ? hFont : (HFONT)::GetStockObject(DEFAULT_GUI_FONT);
}

// ---- buttons of the style ----

void CExtMsgBox::CollectStdButtons(CArray<std_button_t, const std_button_t&>& arr) const
{
    // The two flags mark the button that Enter or Escape stands for. The order of the calls is the
    // order of m_arrButtons, from which LayoutControls later places the buttons left to right.
    auto add = [&arr](int nID, UINT nStringID, bool bIsDefault = false, bool bIsEscape = false) {
        arr.Add(std_button_t{nID, nStringID, bIsDefault, bIsEscape});
    };
    const UINT nStyle = m_nMsgBoxStyle;
    // Both copy bits together put Copy first, and EXT_MB_EX_COPY_BUTTON by itself puts it last,
    // after Help. EXT_MB_EX_COPY_BUTTON_FIRST by itself matches neither test and adds no button.
    const UINT nCopy = m_nMsgBoxStyleEx & (EXT_MB_EX_COPY_BUTTON | EXT_MB_EX_COPY_BUTTON_FIRST);
    if (nCopy == (EXT_MB_EX_COPY_BUTTON | EXT_MB_EX_COPY_BUTTON_FIRST))
        add(ID_EXT_MBB_COPY, IDS_EXT_MBB_COPY);
    // The two "to all" bits count in the Yes/No sets and are ignored in the others.
    const bool bYesToAll = (nStyle & EXT_MB_YES_TO_ALL) != 0;
    const bool bNoToAll = (nStyle & EXT_MB_NO_TO_ALL) != 0;
    switch (nStyle & MB_TYPEMASK) {
    case MB_OKCANCEL:
        add(IDOK, IDS_EXT_MBB_OK, true);
        add(IDCANCEL, IDS_EXT_MBB_CANCEL, false, true);
        break;
    case MB_ABORTRETRYIGNORE:
        add(IDABORT, IDS_EXT_MBB_ABORT, true);
        add(IDRETRY, IDS_EXT_MBB_RETRY);
        add(IDIGNORE, IDS_EXT_MBB_IGNORE);
        break;
    // Both sets share this code and differ in Cancel. Without Cancel, no button here is marked for
    // Escape, because neither Yes nor No is a neutral answer.
    case MB_YESNOCANCEL:
    case MB_YESNO:
        add(IDYES, IDS_EXT_MBB_YES, true);
        if (bYesToAll)
            add(ID_EXT_MBB_YES_TO_ALL, IDS_EXT_MBB_YES_TO_ALL);
        add(IDNO, IDS_EXT_MBB_NO);
        if (bNoToAll)
            add(ID_EXT_MBB_NO_TO_ALL, IDS_EXT_MBB_NO_TO_ALL);
        if ((nStyle & MB_TYPEMASK) == MB_YESNOCANCEL)
            add(IDCANCEL, IDS_EXT_MBB_CANCEL, false, true);
        break;
    case MB_RETRYCANCEL:
        add(IDRETRY, IDS_EXT_MBB_RETRY, true);
        add(IDCANCEL, IDS_EXT_MBB_CANCEL, false, true);
        break;
    case MB_CANCELTRYCONTINUE:
        // Cancel leads this set and is both the default and the escape button.
        add(IDCANCEL, IDS_EXT_MBB_CANCEL, true, true);
        // Try Again returns its own id, IDTRYAGAIN, but borrows the Retry caption.
        add(IDTRYAGAIN, IDS_EXT_MBB_RETRY);
        add(IDCONTINUE, IDS_EXT_MBB_CONTINUE);
        break;
    case EXT_MB_CONTINUEABORT:
        add(IDCONTINUE, IDS_EXT_MBB_CONTINUE, true);
        add(IDABORT, IDS_EXT_MBB_ABORT);
        break;
    case EXT_MB_SKIPSKIPALLCANCEL:
        add(ID_EXT_MBB_SKIP, IDS_EXT_MBB_SKIP, true);
        add(ID_EXT_MBB_SKIP_ALL, IDS_EXT_MBB_SKIP_ALL);
        add(IDCANCEL, IDS_EXT_MBB_CANCEL, false, true);
        break;
    case EXT_MB_IGNOREIGNOREALLCANCEL:
        add(IDIGNORE, IDS_EXT_MBB_IGNORE, true);
        add(ID_EXT_MBB_IGNORE_ALL, IDS_EXT_MBB_IGNORE_ALL);
        add(IDCANCEL, IDS_EXT_MBB_CANCEL, false, true);
        break;
    // With a single answer, OK has to serve as both the default and the escape button.
    default: // MB_OK and the unused sets 10 to 15
        add(IDOK, IDS_EXT_MBB_OK, true, true);
        break;
    }
    if (nStyle & MB_HELP)
        add(IDHELP, IDS_EXT_MBB_HELP);
    if (nCopy == EXT_MB_EX_COPY_BUTTON)
        add(ID_EXT_MBB_COPY, IDS_EXT_MBB_COPY);
}

void CExtMsgBox::AddStdButtons()
{
    // The set is collected first and then added, so the defaults that the set marks are in place
    // before the style's position bits may override them below.
    CArray<std_button_t, const std_button_t&> arr;
    CollectStdButtons(arr);
    for (INT_PTR i = 0; i < arr.GetSize(); i++)
        AddResourceButton(arr[i].nID, arr[i].nStringID, arr[i].bIsDefault, arr[i].bIsEscape);

    // Default by position, a leading Copy button counted.
    const UINT nDefBits = m_nMsgBoxStyle & MB_DEFMASK;
    // Zero is MB_DEFBUTTON1 and leaves the set's own default alone. With a leading Copy button the
    // default therefore stays on the answer the set marked and does not move to Copy.
    if (nDefBits != 0) {
        // The bits count in steps of 0x100, so 0x100 gives index 1: in Copy, Yes, No that is Yes.
        // Values above 0x500 fall back to index 0.
        const INT_PTR nPosition = nDefBits <= 0x500 ? (INT_PTR)(nDefBits >> 8) : 0;
        // A position past the last button is ignored and the earlier default stays. The index runs
        // over m_arrButtons, so buttons added before this call count as well.
        if (m_arrButtons.GetSize() > nPosition)
            m_nDefaultButtonID = m_arrButtons[nPosition]->m_nID;
    }

    // An image that is already set takes precedence over the icon bits of the style.
    if (!m_bitmapIcon.IsEmpty())
        return;
    LPCWSTR lpszIcon = NULL;
    switch (m_nMsgBoxStyle & MB_ICONMASK) {
    case MB_ICONHAND:
        lpszIcon = IDI_HAND;
        break;
    case MB_ICONQUESTION:
        lpszIcon = IDI_QUESTION;
        break;
    case MB_ICONEXCLAMATION:
        lpszIcon = IDI_EXCLAMATION;
        break;
    case MB_ICONASTERISK:
        lpszIcon = IDI_ASTERISK;
        break;
    default:
        // Without a known icon bit the bitmap stays empty, which CreateIconControl and
        // LayoutControls read as a box without an image.
        return;
    }
    HICON hIcon = ::LoadIconW(NULL, lpszIcon);
    if (hIcon == NULL)
        return;
    m_bitmapIcon.AssignFromIcon(hIcon);
    ::DestroyIcon(hIcon);
}

// ---- controls ----

bool CExtMsgBox::CreateIconControl()
{
    // Having no image is not an error; the box goes on without the control.
    if (m_bitmapIcon.IsEmpty())
        return true;
    // Disabled, so the picture takes neither clicks nor the focus. The empty rectangle is filled
    // in by LayoutControls.
    if (!m_wndIcon.Create(L"", WS_CHILD | WS_VISIBLE | WS_DISABLED | WS_CLIPSIBLINGS | WS_CLIPCHILDREN |
                                   SS_CENTERIMAGE | SS_CENTER,
                          CRect(0, 0, 0, 0), this, (UINT)-1))
        return false;
    m_wndIcon.SetBitmap(&m_bitmapIcon);
    m_wndIcon.SetImageMode(CExtLabel::imageNaturalSize);
    return true;
}

bool CExtMsgBox::CreateMessageEdit(DWORD dwExtraStyle)
{
    // ES_MULTILINE cannot be changed once an edit exists, so the styles are settled before
    // creation. The tab stop lets the keyboard reach the text to scroll and select it, and
    // ES_NOHIDESEL keeps a selection visible when the focus moves to a button.
    DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_TABSTOP | ES_MULTILINE |
                    ES_AUTOVSCROLL | ES_NOHIDESEL | ES_READONLY | dwExtraStyle;
    if (m_nMsgBoxStyle & MB_RIGHT)
        dwStyle |= ES_RIGHT;
    if (!m_wndMessageEdit.Create(dwStyle, CRect(0, 0, 0, 0), this, (UINT)-1))
        return false;
    // COLORREF(-1) stands for "no colour set" and leaves the control its own colour.
    if (m_clrEditText != COLORREF(-1))
        m_wndMessageEdit.SetTextColor(m_clrEditText);
    if (m_clrEditBack != COLORREF(-1))
        m_wndMessageEdit.SetBkColor(m_clrEditBack);
    if (m_nMsgBoxStyle & MB_RTLREADING)
        m_wndMessageEdit.ModifyStyleEx(0, WS_EX_RTLREADING);
    ::SendMessageW(m_wndMessageEdit.m_hWnd, WM_SETFONT, (WPARAM)GetBoxFont(), FALSE);
    // Read-only: the limit only keeps a long message whole.
    ::SendMessageW(m_wndMessageEdit.m_hWnd, EM_SETLIMITTEXT, 0, 0);
    ::SetWindowTextW(m_wndMessageEdit.m_hWnd, EditDisplayText(m_strMessageText));
    return true;
}

bool CExtMsgBox::CreateMessageControl()
{
    CMeasureDC dc(GetBoxFont());
    if (dc.Handle() == NULL)
        return false;
    // Half the primary screen plus 100 pixels keeps lines readable: 1060 on a screen 1920 wide.
    // LayoutControls checks the result later against the monitor the box really appears on.
    int nLimit = ::GetSystemMetrics(SM_CXSCREEN) / 2 + 100;
    const CSize sizeImage = m_bitmapIcon.IsEmpty() ? CSize(0, 0) : m_bitmapIcon.GetSize();
    // The image and the margins on both sides of it come out of the same limit. With a 32 pixel
    // image and 10 pixel margins, 1060 becomes 1008.
    if (sizeImage.cx > 0)
        nLimit -= sizeImage.cx + 2 * DialogUnitsToPixelsX(m_nMarginDluX);
    m_sizeMessage = dc.WrappedText(m_strMessageText, nLimit);

    if (m_nMsgBoxStyleEx & EXT_MB_EX_SCROLLABLE_MESSAGE) {
        // The bar's width is added so that it does not take room from the text, which was wrapped
        // without it.
        if (m_nMsgBoxStyleEx & EXT_MB_EX_SCROLL_BAR)
            m_sizeMessage.cx += ::GetSystemMetrics(SM_CXVSCROLL);
        // A bound of zero or less is switched off. The maximum is applied after the minimum and so
        // wins if the two contradict each other.
        if (m_nMinEditHeight > 0 && m_sizeMessage.cy < m_nMinEditHeight)
            m_sizeMessage.cy = m_nMinEditHeight;
        if (m_nMaxEditHeight > 0 && m_sizeMessage.cy > m_nMaxEditHeight)
            m_sizeMessage.cy = m_nMaxEditHeight;
        return CreateMessageEdit((m_nMsgBoxStyleEx & EXT_MB_EX_SCROLL_BAR) ? WS_VSCROLL : 0);
    }

    DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | SS_NOPREFIX;
    if (m_nMsgBoxStyle & MB_RIGHT)
        dwStyle |= SS_RIGHT;
    // Either this label or the edit shows the message, not both; LayoutControls may still swap the
    // label for an edit if the text does not fit.
    if (!m_wndMessageLabel.Create(m_strMessageText, dwStyle, CRect(0, 0, 0, 0), this, (UINT)-1))
        return false;
    if (m_nMsgBoxStyle & MB_RTLREADING)
        m_wndMessageLabel.ModifyStyleEx(0, WS_EX_RTLREADING);
    ::SendMessageW(m_wndMessageLabel.m_hWnd, WM_SETFONT, (WPARAM)GetBoxFont(), FALSE);
    return true;
}

bool CExtMsgBox::CreateCheckBoxControl()
{
    if (!RemembersAnswer())
        return true;
    CString strCaption;
    // If both style bits are set, the "display" wording wins.
    g_ResourceManager->LoadString(strCaption, (m_nMsgBoxStyle & EXT_MB_DONT_DISPLAY_AGAIN)
                                                  ? IDS_EXT_MBB_DONT_DISPLAY_AGAIN
                                                  : IDS_EXT_MBB_DONT_ASK_AGAIN);
    {
        // If there is no DC the text counts as zero and the width comes from the extra below
        // alone.
        CMeasureDC dc(GetBoxFont());
        m_sizeCheckBox = dc.Handle() != NULL ? dc.TextExtent(strCaption) : CSize(0, 0);
    }
    // The measured text does not include the check mark's square, so room for it is added here.
    m_sizeCheckBox.cx += DialogUnitsToPixelsX(m_nCheckBoxExtraDluX);
    // The window is left to the dialog; subclassing makes it a toolkit box.
    HWND hCheckBox = ::CreateWindowExW(0, L"BUTTON", strCaption,
                                       WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_TABSTOP |
                                           BS_AUTOCHECKBOX,
                                       0, 0, 0, 0, m_hWnd, (HMENU)(INT_PTR)ID_EXT_MBB_CHECK_BOX,
                                       AfxGetInstanceHandle(), NULL);
    if (hCheckBox == NULL)
        return false;
    // The box starts ticked unless the extended style clears it, so a user who leaves it untouched
    // agrees to have the answer remembered.
    if ((m_nMsgBoxStyleEx & EXT_MB_EX_CHECK_BOX_CLEARED) == 0)
        ::SendMessageW(hCheckBox, BM_SETCHECK, BST_CHECKED, 0);
    ::SendMessageW(hCheckBox, WM_SETFONT, (WPARAM)GetBoxFont(), FALSE);
    return true;
}

bool CExtMsgBox::CreateButtonControls()
{
    // All buttons share one size, which starts at the minimum and grows to the widest and highest
    // caption. The padding comes on top: a minimum of 60, a caption of 75 and a padding of 5 on
    // each side give 85.
    m_sizeButton = CSize(DialogUnitsToPixelsX(m_nMinButtonDluX), DialogUnitsToPixelsY(m_nMinButtonDluY));
    CMeasureDC dc(GetBoxFont());
    for (INT_PTR i = 0; i < m_arrButtons.GetSize(); i++) {
        const msgbox_button_info_t* pButton = m_arrButtons[i];
        // Wide enough for the countdown form of the caption as well.
        const CString strMeasured = m_nTimeoutSeconds != 0
                                        ? CountdownCaption(pButton->m_strCaption, m_nTimeoutSeconds)
                                        : pButton->m_strCaption;
        if (dc.Handle() != NULL) {
            const CSize sizeText = dc.TextExtent(strMeasured);
            m_sizeButton.cx = std::max(m_sizeButton.cx, (LONG)sizeText.cx);
            m_sizeButton.cy = std::max(m_sizeButton.cy, (LONG)sizeText.cy);
        }
        DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_TABSTOP;
        if (pButton->m_nID == m_nDefaultButtonID)
            dwStyle |= BS_DEFPUSHBUTTON;
        // The window starts with the plain caption even when the size allows for the countdown.
        // The button's id is how LayoutControls finds it again.
        HWND hButton = ::CreateWindowExW(0, L"BUTTON", pButton->m_strCaption, dwStyle, 0, 0, 0, 0, m_hWnd,
                                         (HMENU)(INT_PTR)pButton->m_nID, AfxGetInstanceHandle(), NULL);
        if (hButton == NULL)
            return false;
        ::SendMessageW(hButton, WM_SETFONT, (WPARAM)GetBoxFont(), FALSE);
    }
    // Added after the loop, so that it counts once and not once for each button.
    m_sizeButton.cx += 2 * DialogUnitsToPixelsX(m_nButtonPadDluX);
    m_sizeButton.cy += 2 * DialogUnitsToPixelsY(m_nButtonPadDluY);
    return true;
}

// ---- layout ----

void CExtMsgBox::LayoutControls()
{
    // Needs the sizes measured by the Create methods, so it must run after them. It first works
    // out the client size R by B for the plain layout, then compares it with the work area, and
    // either places the controls as planned or refits them before sizing and centring the window.
    const int mx = DialogUnitsToPixelsX(m_nMarginDluX);
    const int my = DialogUnitsToPixelsY(m_nMarginDluY);
    const int nGap = DialogUnitsToPixelsX(m_nButtonGapDluX);
    const int nTextGapY = DialogUnitsToPixelsY(4);
    const CSize sizeImage = m_bitmapIcon.IsEmpty() ? CSize(0, 0) : m_bitmapIcon.GetSize();
    const bool bImage = sizeImage.cx > 0;
    const bool bCheckBox = RemembersAnswer() && ::GetDlgItem(m_hWnd, ID_EXT_MBB_CHECK_BOX) != NULL;
    const bool bRightButtons = (m_nMsgBoxStyle & EXT_MB_RIGHT_ALIGNED_BUTTONS) != 0;
    const int nButtons = (int)m_arrButtons.GetSize();

    // The layout as designed: one row of buttons under the message.
    const int tx = bImage ? sizeImage.cx + 2 * mx : mx;
    // R and B are the right and bottom edges needed so far. With margins of 10, a 32 pixel image
    // and a message 300 wide, the text starts at 52 and R becomes 372, which leaves 20 pixels to
    // its right.
    int R = bImage ? sizeImage.cx + 3 * mx : 2 * mx;
    int B = bImage ? sizeImage.cy + 3 * my : 2 * my;
    const int nImageBottom = B;
    R += mx + m_sizeMessage.cx;
    B = std::max(B, nTextGapY + (int)m_sizeMessage.cy + 2 * my);
    if (bCheckBox) {
        // This is the check box's top edge; it must stay in step with the position passed to
        // MoveWindow in both branches and with topHeight.
        const int cy = nTextGapY + 2 * my + m_sizeMessage.cy;
        R = std::max(R, tx + mx + (int)m_sizeCheckBox.cx);
        B = std::max(B, cy + (int)m_sizeCheckBox.cy + my);
    }
    // Without buttons the width is zero, as the formula alone would give a negative gap.
    const int W = nButtons > 0 ? nButtons * m_sizeButton.cx + (nButtons - 1) * nGap : 0;
    R = std::max(R, 2 * mx + W);
    const int nRowTop = B;
    B += m_sizeButton.cy + my;

    // The room the work area leaves for the client area.
    HWND hWndPlace = ::GetWindow(m_hWnd, GW_OWNER);
    MONITORINFO mi = {};
    // GetMonitorInfo fails unless the size is filled in first.
    mi.cbSize = sizeof mi;
    ::GetMonitorInfoW(::MonitorFromWindow(hWndPlace != NULL ? hWndPlace : m_hWnd, MONITOR_DEFAULTTONEAREST), &mi);
    const CRect rcWork(mi.rcWork);
    // Growing an empty client rectangle by the frame leaves exactly the size of the frame, which
    // is then taken off the work area.
    CRect rcFrame(0, 0, 0, 0);
    CalcWindowRect(&rcFrame);
    const int nMaxClientX = std::max(1, rcWork.Width() - rcFrame.Width());
    const int nMaxClientY = std::max(1, rcWork.Height() - rcFrame.Height());

    // Copies are fitted below; the members keep the sizes that were measured.
    CSize sizeMessage = m_sizeMessage;
    int nCheckBoxWidth = (int)m_sizeCheckBox.cx;
    if (R <= nMaxClientX && B <= nMaxClientY) {
        if (bImage && m_wndIcon.GetSafeHwnd() != NULL)
            m_wndIcon.MoveWindow(mx, my, sizeImage.cx, sizeImage.cy);
        // Whichever of the two message controls exists gets the place.
        for (CWnd* pMessage : {(CWnd*)&m_wndMessageLabel, (CWnd*)&m_wndMessageEdit}) {
            if (pMessage->GetSafeHwnd() != NULL)
                pMessage->MoveWindow(tx, my, sizeMessage.cx, sizeMessage.cy);
        }
        if (bCheckBox)
            ::MoveWindow(::GetDlgItem(m_hWnd, ID_EXT_MBB_CHECK_BOX), tx, nTextGapY + 2 * my + sizeMessage.cy,
                         m_sizeCheckBox.cx, m_sizeCheckBox.cy, TRUE);
        // Right-aligned buttons end one margin before the edge. For R = 372, W = 252 and a margin
        // of 10, the row starts at 110, or at 60 when centred.
        int x = bRightButtons ? R - W - mx : (R - W) / 2;
        for (int i = 0; i < nButtons; i++) {
            HWND hButton = ::GetDlgItem(m_hWnd, m_arrButtons[i]->m_nID);
            if (hButton == NULL)
                continue;
            ::MoveWindow(hButton, x, nRowTop, m_sizeButton.cx, m_sizeButton.cy, TRUE);
            x += m_sizeButton.cx + nGap;
        }
    } else {
        // Too large for the work area: the width is cut to the room, buttons
        // go on to further rows (narrower when even those do not fit), and a
        // message that does not fit in what is left is shown in the
        // scrolling edit.
        R = std::min(R, nMaxClientX);
        CArray<HWND, HWND> arrButtonWnds;
        for (int i = 0; i < nButtons; i++) {
            HWND hButton = ::GetDlgItem(m_hWnd, m_arrButtons[i]->m_nID);
            if (hButton != NULL)
                arrButtonWnds.Add(hButton);
        }
        const int n = (int)arrButtonWnds.GetSize();
        const int nRowWidth = std::max(1, R - 2 * mx);
        int nButtonX = std::min((int)m_sizeButton.cx, nRowWidth);
        int nButtonY = m_sizeButton.cy;
        int nGapX = nGap;
        int nGapY = nTextGapY;
        // A row of k buttons has k - 1 gaps, so one gap is added to the width before dividing. A
        // row width of 400 with buttons of 120 and gaps of 6 gives 406 / 126 = 3 columns.
        int nColumns = n > 0 ? std::min(n, std::max(1, (nRowWidth + nGapX) / (nButtonX + nGapX))) : 1;
        // Rounded up: 7 buttons in 3 columns need 3 rows.
        int nRows = n > 0 ? (n + nColumns - 1) / nColumns : 0;

        // Height above the buttons for a message of the given height.
        auto topHeight = [&](int nMessageY) {
            int nTop = bCheckBox ? nTextGapY + 2 * my + nMessageY + m_sizeCheckBox.cy + my
                                 : nTextGapY + nMessageY + 2 * my;
            // The buttons may not start beside the image, so a short message still leaves its full
            // height.
            return std::max(nTop, bImage ? nImageBottom : 2 * my);
        };
        // Captures by reference, so later calls see the rows, heights and gaps as they are changed
        // below. The bottom margin is included.
        auto buttonsHeight = [&]() { return nRows > 0 ? nRows * nButtonY + (nRows - 1) * nGapY + my : 0; };
        // The buttons may squeeze the message down to this height but no further: its own height
        // if that is less, otherwise the minimum edit height or 32 pixels.
        const int nMinMessageY = std::min((int)sizeMessage.cy, m_nMinEditHeight > 0 ? m_nMinEditHeight : 32);
        if (n > 0 && topHeight(nMinMessageY) + buttonsHeight() > nMaxClientY) {
            // More buttons than full-size rows fit: more columns, narrower.
            const int nRoomY = std::max(1, nMaxClientY - topHeight(nMinMessageY) - my);
            const int nMaxRows = std::max(1, (nRoomY + nGapY) / (nButtonY + nGapY));
            // Enough columns to keep within the rows that fit: 10 buttons in at most 2 rows need
            // 5.
            nColumns = std::max(nColumns, (n + nMaxRows - 1) / nMaxRows);
            // Gaps give way before the buttons become narrower than 4 pixels.
            if ((nRowWidth - (nColumns - 1) * nGapX) / nColumns < 4)
                nGapX = 1;
            nButtonX = std::max(1, (nRowWidth - (nColumns - 1) * nGapX) / nColumns);
            // The width cannot drop below 1 pixel, so the columns may still overrun the row and
            // are cut back. For 20 columns in 10 pixels, width and gap both become 1 and 11 / 2 =
            // 5 columns remain.
            nColumns = std::min(nColumns, std::max(1, (nRowWidth + nGapX) / (nButtonX + nGapX)));
            nRows = (n + nColumns - 1) / nColumns;
            if (nRows * (nButtonY + nGapY) - nGapY > nRoomY) {
                // The gaps shrink first, then the height. Four rows of 23 in a room of 100 halve a
                // gap of 6 to 3, which still takes 101, so the buttons become (100 - 9) / 4 = 22
                // high.
                nGapY = nRows * nButtonY <= nRoomY ? nGapY / 2 : 0;
                if (nRows * (nButtonY + nGapY) - nGapY > nRoomY)
                    nButtonY = std::max(1, (nRoomY - (nRows - 1) * nGapY) / nRows);
            }
        }

        // The message gets what is left.
        const int nMessageRoomX = std::max(1, R - tx - mx);
        // topHeight(0) is what the top part needs without any message. It grows by no more than
        // the message's height, so a message within this room keeps the buttons inside the work
        // area.
        const int nMessageRoomY = std::max(1, nMaxClientY - buttonsHeight() - topHeight(0));
        if (sizeMessage.cx > nMessageRoomX || sizeMessage.cy > nMessageRoomY) {
            // The edit takes the label's place in the Tab order, before the
            // check box and the buttons, as in the edit form.
            HWND hWndAbove = HWND_TOP;
            if (m_wndMessageLabel.GetSafeHwnd() != NULL) {
                // The neighbour has to be read before the label is destroyed. If there is none,
                // the label was first and HWND_TOP puts the edit there.
                if (HWND hWndPrev = ::GetWindow(m_wndMessageLabel.m_hWnd, GW_HWNDPREV))
                    hWndAbove = hWndPrev;
                m_wndMessageLabel.DestroyWindow();
            }
            // An edit made by CreateMessageControl is kept and just gains a scroll bar if it has
            // none; SWP_FRAMECHANGED makes the system work out the frame again so that the bar
            // gets its space.
            if (m_wndMessageEdit.GetSafeHwnd() == NULL && CreateMessageEdit(WS_VSCROLL))
                ::SetWindowPos(m_wndMessageEdit.m_hWnd, hWndAbove, 0, 0, 0, 0,
                               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            else if ((m_wndMessageEdit.GetStyle() & WS_VSCROLL) == 0)
                m_wndMessageEdit.ModifyStyle(0, WS_VSCROLL, SWP_FRAMECHANGED);
            // The height the text needs at the edit's width, up to the room.
            CMeasureDC dc(GetBoxFont());
            const int nScrollX = ::GetSystemMetrics(SM_CXVSCROLL);
            const int nEditX = std::min(nMessageRoomX, (int)sizeMessage.cx + nScrollX);
            // The measured height stands in when there is no DC. Otherwise the text is wrapped
            // again, as the scroll bar and 8 pixels of inner margin leave narrower lines: an edit
            // 500 wide with a 17 pixel bar wraps at 475.
            int nTextY = sizeMessage.cy;
            if (dc.Handle() != NULL)
                nTextY = dc.WrappedText(m_strMessageText, std::max(1, nEditX - nScrollX - 8)).cy + 8;
            sizeMessage = CSize(nEditX, std::min(nTextY, nMessageRoomY));
        }
        // A long check box caption is cut at the margin instead of running out of the box.
        nCheckBoxWidth = std::min(nCheckBoxWidth, std::max(1, R - tx - mx));

        if (bImage && m_wndIcon.GetSafeHwnd() != NULL)
            m_wndIcon.MoveWindow(mx, my, sizeImage.cx, sizeImage.cy);
        for (CWnd* pMessage : {(CWnd*)&m_wndMessageLabel, (CWnd*)&m_wndMessageEdit}) {
            if (pMessage->GetSafeHwnd() != NULL)
                pMessage->MoveWindow(tx, my, sizeMessage.cx, sizeMessage.cy);
        }
        if (bCheckBox)
            ::MoveWindow(::GetDlgItem(m_hWnd, ID_EXT_MBB_CHECK_BOX), tx, nTextGapY + 2 * my + sizeMessage.cy,
                         nCheckBoxWidth, m_sizeCheckBox.cy, TRUE);
        // Each row aligned as the single row would be.
        const int nTop = topHeight(sizeMessage.cy);
        for (int nRow = 0; nRow < nRows; nRow++) {
            const int nFirst = nRow * nColumns;
            // The last row takes what remains: with 7 buttons in 3 columns it starts at index 6
            // and holds one. Its width is worked out separately, so a short row is centred or
            // right-aligned too.
            const int nInRow = std::min(nColumns, n - nFirst);
            const int nWidth = nInRow * nButtonX + (nInRow - 1) * nGapX;
            int x = bRightButtons ? R - nWidth - mx : (R - nWidth) / 2;
            const int y = nTop + nRow * (nButtonY + nGapY);
            for (int i = 0; i < nInRow; i++) {
                ::MoveWindow(arrButtonWnds[nFirst + i], x, y, nButtonX, nButtonY, TRUE);
                x += nButtonX + nGapX;
            }
        }
        B = nTop + buttonsHeight();
        if (nRows == 0)
            B = std::max(B, nTop);
        B = std::min(B, nMaxClientY);
    }

    CRect rcWindow(0, 0, R, B);
    CalcWindowRect(&rcWindow);
    // Only the size matters here, and CenterWindow needs it to find the position.
    MoveWindow(0, 0, rcWindow.Width(), rcWindow.Height(), FALSE);
    CenterWindow();
    // Centring on an owner near the edge must not push the box off the work
    // area.
    CRect rcBox;
    GetWindowRect(&rcBox);
    CPoint pt = rcBox.TopLeft();
    // The outer max wins, so a box wider than the work area would keep its left edge visible. In a
    // work area from 0 to 1920, a box 400 wide at 1700 moves to 1520.
    pt.x = std::max(rcWork.left, std::min(pt.x, rcWork.right - rcBox.Width()));
    pt.y = std::max(rcWork.top, std::min(pt.y, rcWork.bottom - rcBox.Height()));
    if (pt != rcBox.TopLeft())
        SetWindowPos(NULL, pt.x, pt.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
