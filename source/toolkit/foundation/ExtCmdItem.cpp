// Command items: texts, state bits, usage counting and delivery.
#include "ExtCmdItem.h"
#include "ExtCmdIcon.h"
#include "ExtCmdProfile.h"
#include "ExtResourceManager.h"

bool g_bExtCmdUpdateDisableIfNoHandler = true;

// An icon index of -1 means that none is set; UpdateFrom and FillEmptyFrom test for a negative
// index.
CExtCmdItem::CExtCmdItem(UINT nCmdID)
    : m_pProfile(NULL), m_nCmdID(nCmdID), m_nIconIdx(-1), m_dwStateFlags(0), m_dwStyleFlags(0),
      m_nLParamUserData(0), m_nIntegers{100, -2, 250}, m_nUsageTickCount(0)
{
}

CExtCmdItem::CExtCmdItem(const CExtCmdItem& other) : CExtCmdItem(0u)
{
    AssignFrom(other);
}

// Copies the profile pointer and the usage count too, but does not enter the copy in the profile's
// command table. Such a copy still adds to the profile's total when it is counted.
void CExtCmdItem::AssignFrom(const CExtCmdItem& other)
{
    if (this == &other)
        return;
    m_pProfile = other.m_pProfile;
    m_nCmdID = other.m_nCmdID;
    m_dwStateFlags = other.m_dwStateFlags;
    m_dwStyleFlags = other.m_dwStyleFlags;
    m_nIconIdx = other.m_nIconIdx;
    m_sMenuText = other.m_sMenuText;
    m_sToolbarText = other.m_sToolbarText;
    m_sTipTool = other.m_sTipTool;
    m_sTipStatus = other.m_sTipStatus;
    m_sAccelText = other.m_sAccelText;
    m_nUsageTickCount = other.m_nUsageTickCount;
    m_nLParamUserData = other.m_nLParamUserData;
    for (int i = 0; i < 3; i++)
        m_nIntegers[i] = other.m_nIntegers[i];
}

// Values set in other win, while its empty texts and negative icon index leave this item's own
// values alone. Id, profile, flags and usage are not touched.
void CExtCmdItem::UpdateFrom(const CExtCmdItem& other)
{
    if (other.m_nIconIdx >= 0)
        m_nIconIdx = other.m_nIconIdx;
    if (!other.m_sMenuText.IsEmpty())
        m_sMenuText = other.m_sMenuText;
    if (!other.m_sToolbarText.IsEmpty())
        m_sToolbarText = other.m_sToolbarText;
    if (!other.m_sTipTool.IsEmpty())
        m_sTipTool = other.m_sTipTool;
    if (!other.m_sTipStatus.IsEmpty())
        m_sTipStatus = other.m_sTipStatus;
    if (!other.m_sAccelText.IsEmpty())
        m_sAccelText = other.m_sAccelText;
}

// The reverse of UpdateFrom: values already present here win, and other only fills gaps.
void CExtCmdItem::FillEmptyFrom(const CExtCmdItem& other)
{
    if (m_nIconIdx < 0)
        m_nIconIdx = other.m_nIconIdx;
    if (m_sMenuText.IsEmpty())
        m_sMenuText = other.m_sMenuText;
    if (m_sTipTool.IsEmpty())
        m_sTipTool = other.m_sTipTool;
    if (m_sTipStatus.IsEmpty())
        m_sTipStatus = other.m_sTipStatus;
    if (m_sAccelText.IsEmpty())
        m_sAccelText = other.m_sAccelText;
}

// Keeps the usage counters from overflowing. When the profile's total reaches 0xFFFFFFFE it is
// halved to 0x7FFFFFFF together with the count of each command in the table, so the percentages
// stay about the same. Halving rounds down, so a count of 5 becomes 2 and a count of 1 becomes 0.
void CExtCmdItem::NormalizeUsage()
{
    if (m_pProfile == NULL || m_pProfile->m_nTotalTickCount < 0xFFFFFFFEu)
        return;
    m_pProfile->m_nTotalTickCount >>= 1;
    POSITION pos = m_pProfile->m_cmds.GetStartPosition();
    bool bSelfHalved = false;
    while (pos != NULL) {
        UINT nID = 0;
        CExtCmdItem* pItem = NULL;
        m_pProfile->m_cmds.GetNextAssoc(pos, nID, pItem);
        pItem->m_nUsageTickCount >>= 1;
        // Remembers whether this item was met in the table, so that its count is not halved twice.
        bSelfHalved = bSelfHalved || pItem == this;
    }
    if (!bSelfHalved) // a copy outside the table still halves its own count
        m_nUsageTickCount >>= 1;
}

void CExtCmdItem::ClearTips()
{
    m_sTipTool.Empty();
    m_sTipStatus.Empty();
}

// Splits the resource string into status text and tooltip. The old tips are cleared first, so they
// are gone even when it returns false for an invalid id, a missing string or a blank one.
bool CExtCmdItem::LoadTextsFromStringResource()
{
    ClearTips();
    if (!IsCommand(m_nCmdID))
        return false;
    CString strText;
    if (!g_ResourceManager->LoadString(strText, m_nCmdID))
        return false;
    strText.Replace(L'\t', L' ');
    strText.Remove(L'\r');
    // Trimming before the split also removes a line feed at either end, so "Save\n" counts as a
    // string without a tooltip part.
    strText.Trim();
    if (strText.IsEmpty())
        return false;
    // The last line feed divides the text: "Open a file\nOpen" gives the status text "Open a file"
    // and the tooltip "Open". Earlier line feeds remain in the status text.
    const int nLineFeed = strText.ReverseFind(L'\n');
    if (nLineFeed >= 0) {
        m_sTipTool = strText.Mid(nLineFeed + 1);
        m_sTipTool.Trim();
        m_sTipStatus = strText.Left(nLineFeed);
        m_sTipStatus.Trim();
    } else {
        m_sTipStatus = strText;
    }
    return true;
}

bool CExtCmdItem::IsSpecialCommand(UINT nCmdID)
{
    return (nCmdID >= 0xFF00 && nCmdID <= 0xFF09) || (nCmdID >= 0xE110 && nCmdID <= 0xE11F)
           || (nCmdID >= 0xE210 && nCmdID <= 0xE21F) || IsSystemCommand(nCmdID);
}

bool CExtCmdItem::IsAlwaysBasic() const
{
    return IsSpecialCommand(m_nCmdID) || (m_dwStateFlags & STATE_BASICCMDPROP) != 0;
}

// Special ids ignore the exclusion bit; they are kept out of counting by IsAlwaysBasic instead.
bool CExtCmdItem::IsUsageExcluded() const
{
    return !IsSpecialCommand(m_nCmdID) && (m_dwStateFlags & STATE_USAGE_EXCLUDED) != 0;
}

// The comparison is strict, so a command exactly at the threshold is not rare. Without a profile
// both sides are 0 and nothing is rare; in a profile with no usage yet, 0 percent is below any
// threshold above 0.
bool CExtCmdItem::IsRarelyUsed() const
{
    return !IsAlwaysBasic() && GetUsagePercent() < GetProfileThreshold();
}

// Runs the update handlers of pCmdTarget, which write into this item through the temporary cmdUI.
bool CExtCmdItem::UpdateState(CCmdTarget* pCmdTarget, int nIndex)
{
    CExtCmdItemUI cmdUI(this, 0);
    // These ids are enabled without asking a handler, so they succeed even when pCmdTarget is
    // NULL.
    if (IsSystemCommand(m_nCmdID) || (m_nCmdID >= 0xFF00 && m_nCmdID <= 0xFF09)) {
        cmdUI.Enable(TRUE);
        return true;
    }
    if (pCmdTarget == NULL)
        return false;
    cmdUI.m_nIndex = (UINT)nIndex;
    return cmdUI.DoUpdate(pCmdTarget, g_bExtCmdUpdateDisableIfNoHandler ? TRUE : FALSE) != FALSE;
}

bool CExtCmdItem::DeliverToOwner(CWnd* pWnd, bool bSend)
{
    if (pWnd == NULL || pWnd->GetSafeHwnd() == NULL)
        return false;
    // The owner is tried first; a window without one, such as a child window, falls back to its
    // parent.
    HWND hWndOwner = ::GetWindow(pWnd->GetSafeHwnd(), GW_OWNER);
    if (hWndOwner == NULL)
        hWndOwner = ::GetParent(pWnd->GetSafeHwnd());
    return Deliver(hWndOwner, bSend);
}

bool CExtCmdItem::DeliverToWindow(CWnd* pWnd, bool bSend)
{
    return Deliver(pWnd != NULL ? pWnd->GetSafeHwnd() : NULL, bSend);
}

// The result depends on bSend: a sent message returns true if the receiver answered with a nonzero
// value, a posted one if it was queued, which says nothing about its handling.
bool CExtCmdItem::Deliver(HWND hWnd, bool bSend)
{
    if (hWnd == NULL)
        return false;
    // Counted before the message goes out, so the use is recorded whatever the send or post
    // returns.
    CountUsage();
    UINT nMessage = WM_COMMAND;
    LPARAM lParam = 0;
    // System commands travel as WM_SYSCOMMAND, whose lParam carries the cursor position with x in
    // the low word and y in the high word. Other commands use WM_COMMAND with lParam 0, as a menu
    // does.
    if (IsSystemCommand(m_nCmdID)) {
        POINT pt = {0, 0};
        ::GetCursorPos(&pt);
        nMessage = WM_SYSCOMMAND;
        lParam = MAKELPARAM(pt.x, pt.y);
    }
    if (bSend)
        return ::SendMessageW(hWnd, nMessage, (WPARAM)m_nCmdID, lParam) != 0;
    return ::PostMessageW(hWnd, nMessage, (WPARAM)m_nCmdID, lParam) != FALSE;
}

UINT CExtCmdItem::GetUsagePercent() const
{
    const UINT nTotal = GetProfileUsageTotal();
    if (nTotal == 0)
        return 0;
    // Multiplied in 64 bits because a count above 42,949,672 times 100 no longer fits in 32. The
    // division rounds down: 1 use out of 3 gives 33.
    return (UINT)(((unsigned __int64)m_nUsageTickCount * 100u) / nTotal);
}

// The item's count and the profile's total must grow together, since GetUsagePercent divides one
// by the other. NormalizeUsage follows each step so that the total is halved before it can wrap to
// 0.
void CExtCmdItem::CountUsage()
{
    if (IsAlwaysBasic() || IsUsageExcluded())
        return;
    m_nUsageTickCount++;
    if (m_pProfile != NULL)
        m_pProfile->m_nTotalTickCount++;
    NormalizeUsage();
}

void CExtCmdItem::ResetUsage()
{
    if (IsAlwaysBasic())
        return;
    if (!IsUsageExcluded())
        m_nUsageTickCount = 0;
}

UINT CExtCmdItem::GetProfileUsageTotal() const
{
    return m_pProfile != NULL ? m_pProfile->m_nTotalTickCount : 0;
}

UINT CExtCmdItem::GetProfileThreshold() const
{
    return m_pProfile != NULL ? m_pProfile->m_nRarelyPercent : 0;
}

// Changes the limit for the whole profile, not just for this command. Values above 100 are cut to
// 100, and without a profile the call does nothing.
void CExtCmdItem::SetProfileThreshold(UINT nThreshold)
{
    if (m_pProfile != NULL)
        m_pProfile->m_nRarelyPercent = nThreshold > 100 ? 100 : nThreshold;
}

// The icon is looked up in the profile by command id, so an item without a profile has none. The
// notification methods below test for NULL and then do nothing.
CExtCmdIcon* CExtCmdItem::GetIcon() const
{
    return m_pProfile != NULL ? m_pProfile->GetCommandIcon(m_nCmdID) : NULL;
}

void CExtCmdItem::OnPaintManagerChanged(CExtPaintManager* pPM)
{
    if (CExtCmdIcon* pIcon = GetIcon())
        pIcon->OnPaintManagerChanged(pPM);
}

void CExtCmdItem::OnSysColorChange(CExtPaintManager* pPM)
{
    if (CExtCmdIcon* pIcon = GetIcon())
        pIcon->OnSystemNotify(pPM);
}

void CExtCmdItem::OnSettingChange(CExtPaintManager* pPM, UINT uFlags, LPCTSTR lpszSection)
{
    if (CExtCmdIcon* pIcon = GetIcon())
        pIcon->OnSystemNotify(pPM, (WPARAM)uFlags, (LPARAM)lpszSection);
}

void CExtCmdItem::OnDisplayChange(CExtPaintManager* pPM, INT nDepthBPP, CPoint ptSizes)
{
    // The screen size is packed into one value, 16 bits a side: 1920 x 1080 puts 1920 in the low
    // word and 1080 in the high word.
    if (CExtCmdIcon* pIcon = GetIcon())
        pIcon->OnDisplayChange(pPM, (WPARAM)nDepthBPP, MAKELPARAM(ptSizes.x, ptSizes.y));
}

void CExtCmdItem::OnThemeChanged(CExtPaintManager* pPM, WPARAM wParam, LPARAM lParam)
{
    if (CExtCmdIcon* pIcon = GetIcon())
        pIcon->OnSystemNotifyEx(pPM, wParam, lParam);
}

// Takes the first text that is not empty, in the order menu, tooltip, toolbar; the result is empty
// when all three are.
CString CExtCmdItem::GetDisplayText() const
{
    if (!m_sMenuText.IsEmpty())
        return m_sMenuText;
    if (!m_sTipTool.IsEmpty())
        return m_sTipTool;
    return m_sToolbarText;
}

bool CExtCmdItem::HasUsageToSave() const
{
    return !IsAlwaysBasic() && !IsUsageExcluded() && (m_dwStateFlags & STATE_NO_USAGE_SAVE) == 0
           && !IsSystemCommand(m_nCmdID) && m_nUsageTickCount != 0;
}

CExtCmdItemUI::CExtCmdItemUI(CExtCmdItem* pCmd, int nIndexMax) : m_pCmd(pCmd)
{
    m_nID = pCmd != NULL ? pCmd->m_nCmdID : 0;
    m_nIndexMax = (UINT)nIndexMax;
    m_pOther = NULL;
}

void CExtCmdItemUI::Enable(BOOL bOn)
{
    // The base Enable is not called, so the flag must be set here. CCmdUI::DoUpdate reads it to
    // see that a handler has decided, and otherwise may set the state itself.
    m_bEnableChanged = TRUE;
    if (m_pCmd != NULL)
        m_pCmd->Enable(bOn != FALSE);
}

// 0 clears, 1 checks, and any other value, such as 2, means indeterminate. The item's setters
// clear the whole check group first, so 0 also removes a radio or indeterminate mark.
void CExtCmdItemUI::SetCheck(int nCheck)
{
    if (m_pCmd == NULL)
        return;
    if (nCheck != 0 && nCheck != 1)
        m_pCmd->SetIndeterminate(true);
    else
        m_pCmd->SetCheck(nCheck != 0);
}

void CExtCmdItemUI::SetRadio(BOOL bOn)
{
    if (m_pCmd != NULL)
        m_pCmd->SetRadio(bOn != FALSE);
}

// Only the menu text is replaced, and NULL empties it; toolbar text and tips keep their values.
void CExtCmdItemUI::SetText(LPCTSTR lpszText)
{
    if (m_pCmd != NULL)
        m_pCmd->m_sMenuText = lpszText != NULL ? lpszText : L"";
}
