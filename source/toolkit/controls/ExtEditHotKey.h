// The hot-key field: an edit that captures the key combination the user
// presses and shows it as text in the current keyboard layout (for example
// Ctrl+Shift+F5); a derived class may approve each change.
#pragma once
#include "ExtEdit.h"

class CExtEditHotKeyBase : public CExtEditBase {
    DECLARE_DYNCREATE(CExtEditHotKeyBase)
public:
    // m_nHotKeyOptions bits.
    enum : BYTE { optionAllowTabKey = 0x01 };
    // The accelerator modifier flags a default may hold.
    enum : BYTE { kModifierMask = FSHIFT | FCONTROL | FALT };

    CExtEditHotKeyBase();

    BYTE m_nHotKeyOptions = 0;
    // Added to a key typed without modifiers when the key needs them.
    BYTE m_nDefaultModifiers = 0;
    ACCEL m_dataAccel;

    // Text shown for the empty record.
    virtual CString OnGetEmptyText() const { return CString(); }
    // The empty-record text, else the composed text of the record.
    virtual CString GetKeyText() const;
    virtual bool OnAccelChanging(const ACCEL& dataOld, const ACCEL& dataNew);
    virtual void OnAccelChanged() {}
    virtual void OnAccelDefined() {}
    // Backspace, Esc and Delete without modifiers.
    virtual bool OnTestEraseAccel(const ACCEL& dataAccel) const;
    // Digits, letters, Space and the navigation keys, Insert, Delete and
    // the punctuation keys.
    virtual bool OnTestDefaultModifiersApplicable(WORD nVirtualKey) const;
    // Pause, Print and Num Lock.
    virtual bool OnTestIgnoreVirtualKey(WORD nVirtualKey) const;

    const ACCEL* GetAccel() const { return &m_dataAccel; }
    WORD KeyGet() const { return m_dataAccel.key; }
    BYTE ModifiersGet() const { return m_dataAccel.fVirt; }
    BYTE DefaultModifiersGet() const { return m_nDefaultModifiers; }
    void SetDefaultModifiers(BYTE nModifiers) { m_nDefaultModifiers = BYTE(nModifiers & kModifierMask); }
    bool AllowTabKeyGet() const { return (m_nHotKeyOptions & optionAllowTabKey) != 0; }
    void AllowTabKeySet(bool bAllow);
    bool HasKey() const { return m_dataAccel.key != 0; }
    bool IsEmpty() const { return m_dataAccel.key == 0 && m_dataAccel.fVirt == 0; }
    void Empty() { ::memset(&m_dataAccel, 0, sizeof m_dataAccel); }
    void ClearKey()
    {
        Empty();
        ShowKeyText();
    }
    // Replaces the content by the record's text.
    void ShowKeyText();

    // The display name of a virtual key in the layout, in title case when
    // asked, with the suffix appended; empty when the system has no name.
    static CString GetKeyName(HKL hKeyboardLayout, WORD nVirtualKey, LPCTSTR lpszSuffix = NULL,
                              bool bMakeTitleCase = true);

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
