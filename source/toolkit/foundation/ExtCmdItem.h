// A command item: the toolkit's record of one command id inside one command
// profile — texts, state bits, icon index and usage count — and the CCmdUI
// through which update handlers write into it.
#pragma once
#include <afxwin.h>
#include "AfxCmdUI.h"
#include "AfxString.h"

class CExtCmdProfile;
class CExtCmdIcon;
class CExtPaintManager;

// Whether update handlers disable a command nobody handles (on).
extern bool g_bExtCmdUpdateDisableIfNoHandler;

class CExtCmdItem {
public:
    // State bits with a meaning here; the others are kept for their users.
    enum : DWORD {
        STATE_DISABLED = 0x00000001,
        STATE_CHECK = 0x00000002,
        STATE_RADIO = 0x00000004,
        STATE_INDETERMINATE = 0x00000008,
        STATE_CHECK_GROUP = 0x0000000E,
        STATE_BASICCMDPROP = 0x00000010,
        STATE_USAGE_EXCLUDED = 0x00000020,
        STATE_NO_USAGE_SAVE = 0x00000040,
        STATE_KIND_MASK = 0x10001400,
        STATE_KIND_400 = 0x00000400,
        STATE_KIND_1400 = 0x00001400,
        STATE_KIND_10000400 = 0x10000400,
    };
    enum : DWORD { STYLE_1 = 0x00000001 };

    explicit CExtCmdItem(UINT nCmdID = 0);
    CExtCmdItem(const CExtCmdItem& other);
    CExtCmdItem& operator=(const CExtCmdItem& other)
    {
        AssignFrom(other);
        return *this;
    }
    virtual ~CExtCmdItem() = default;

    virtual void AssignFrom(const CExtCmdItem& other);
    virtual void UpdateFrom(const CExtCmdItem& other);
    virtual void NormalizeUsage();
    virtual void ClearTips();
    virtual bool LoadTextsFromStringResource();
    virtual void FillEmptyFrom(const CExtCmdItem& other);

    virtual void SetAlwaysBasic(bool bOn = true) { SetBit(STATE_BASICCMDPROP, bOn); }
    virtual bool IsAlwaysBasic() const;
    virtual bool IsRarelyUsed() const;
    virtual void SetUsageExcluded(bool bOn = true) { SetBit(STATE_USAGE_EXCLUDED, bOn); }
    virtual bool IsUsageExcluded() const;
    virtual void Enable(bool bOn = true) { SetBit(STATE_DISABLED, !bOn); }
    virtual bool IsEnabled() const { return (m_dwStateFlags & STATE_DISABLED) == 0; }
    virtual void SetCheck(bool bOn = true) { SetCheckGroup(STATE_CHECK, bOn); }
    virtual bool IsChecked() const { return HasBits(STATE_CHECK); }
    virtual void SetRadio(bool bOn = true) { SetCheckGroup(STATE_RADIO, bOn); }
    virtual bool IsRadio() const { return HasBits(STATE_RADIO); }
    virtual void SetIndeterminate(bool bOn = true) { SetCheckGroup(STATE_INDETERMINATE, bOn); }
    virtual bool IsIndeterminate() const { return HasBits(STATE_INDETERMINATE); }

    // The three kinds share bits: each setter clears the group first, each
    // getter needs its whole pattern (so the 0x400 getter is true for all).
    virtual void SetKind400(bool bOn = true) { SetKind(STATE_KIND_400, bOn); }
    virtual bool IsKind400() const { return HasBits(STATE_KIND_400); }
    virtual void SetKind1400(bool bOn = true) { SetKind(STATE_KIND_1400, bOn); }
    virtual bool IsKind1400() const { return HasBits(STATE_KIND_1400); }
    virtual void SetKind10000400(bool bOn = true) { SetKind(STATE_KIND_10000400, bOn); }
    virtual bool IsKind10000400() const { return HasBits(STATE_KIND_10000400); }

    // Independent bits kept for the subsystems that give them a meaning.
    virtual void SetStateBit(DWORD dwBit, bool bOn = true) { SetBit(dwBit, bOn); }
    virtual bool IsStateBit(DWORD dwBit) const { return HasBits(dwBit); }
    virtual void SetStyle1(bool bOn = true)
    {
        m_dwStyleFlags = bOn ? (m_dwStyleFlags | STYLE_1) : (m_dwStyleFlags & ~STYLE_1);
    }
    virtual bool IsStyle1() const { return (m_dwStyleFlags & STYLE_1) != 0; }

    virtual bool UpdateState(CCmdTarget* pCmdTarget, int nIndex);
    virtual bool DeliverToOwner(CWnd* pWnd, bool bSend = false);
    virtual bool DeliverToWindow(CWnd* pWnd, bool bSend = false);
    virtual bool Deliver(HWND hWnd, bool bSend = false);

    virtual UINT GetUsageCount() const { return m_nUsageTickCount; }
    virtual UINT GetUsagePercent() const;
    virtual void CountUsage();
    virtual void ResetUsage();
    virtual UINT GetProfileUsageTotal() const;
    virtual UINT GetProfileThreshold() const;
    virtual void SetProfileThreshold(UINT nThreshold);

    virtual void OnPaintManagerChanged(CExtPaintManager* pPM);
    virtual void OnSysColorChange(CExtPaintManager* pPM);
    virtual void OnSettingChange(CExtPaintManager* pPM, UINT uFlags, LPCTSTR lpszSection);
    virtual void OnDisplayChange(CExtPaintManager* pPM, INT nDepthBPP, CPoint ptSizes);
    virtual void OnThemeChanged(CExtPaintManager* pPM, WPARAM wParam, LPARAM lParam);

    virtual void GetDisplayText(CString& strText) const { strText = GetDisplayText(); }
    virtual CString GetDisplayText() const;
    virtual CString GetStatusPrompt() const { return m_sTipStatus; }
    virtual bool HasUsageToSave() const;

    static bool IsSystemCommand(UINT nCmdID) { return nCmdID >= 0xF000 && nCmdID <= 0xF1EF; }
    // Ids that never count as rarely used and never leave the statistics.
    static bool IsSpecialCommand(UINT nCmdID);
    // Ids that can enter a profile: 1 to 0x7FFFFFFF.
    static bool IsCommand(UINT nCmdID) { return nCmdID != 0 && (nCmdID & 0x80000000) == 0; }

    CExtCmdProfile* m_pProfile;
    UINT m_nCmdID;
    int m_nIconIdx;
    DWORD m_dwStateFlags;
    DWORD m_dwStyleFlags;
    CString m_sMenuText;
    CString m_sToolbarText;
    CString m_sTipTool;
    CString m_sTipStatus;
    CString m_sAccelText;
    unsigned __int64 m_nLParamUserData;
    int m_nIntegers[3];
    UINT m_nUsageTickCount;

private:
    void SetBit(DWORD dwBit, bool bOn) { m_dwStateFlags = bOn ? (m_dwStateFlags | dwBit) : (m_dwStateFlags & ~dwBit); }
    bool HasBits(DWORD dwBits) const { return (m_dwStateFlags & dwBits) == dwBits; }
    void SetCheckGroup(DWORD dwBit, bool bOn)
    {
        m_dwStateFlags &= ~STATE_CHECK_GROUP;
        SetBit(dwBit, bOn);
    }
    void SetKind(DWORD dwPattern, bool bOn)
    {
        m_dwStateFlags &= ~STATE_KIND_MASK;
        if (bOn)
            m_dwStateFlags |= dwPattern;
    }
    CExtCmdIcon* GetIcon() const;
};

// The CCmdUI through which ON_UPDATE_COMMAND_UI handlers write into an item.
class CExtCmdItemUI : public CCmdUI {
public:
    CExtCmdItemUI(CExtCmdItem* pCmd, int nIndexMax = 0);
    void Enable(BOOL bOn = TRUE) override;
    void SetCheck(int nCheck = 1) override;
    void SetRadio(BOOL bOn = TRUE) override;
    void SetText(LPCTSTR lpszText) override;

    CExtCmdItem* m_pCmd;
};
