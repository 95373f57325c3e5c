// The toolkit's hyperlink: a push button that shows its text as a link in a
// state colour (normal, hovered, visited) and, when clicked, opens its URL or
// its own text through the shell, or in command mode commands its parent
// like a push button; a successful opening marks the link visited.
#pragma once
#include "ExtButton.h"

class CExtHyperLinkButton : public CExtButton {
    DECLARE_DYNCREATE(CExtHyperLinkButton)
public:
    // m_nLinkFlags bits.
    enum : BYTE { linkCommandMode = 0x01, linkShowVisited = 0x02, linkVisited = 0x04 };
    // The toolkit's hand cursor.
    enum : int { kHandCursorId = 30264 };

    CExtHyperLinkButton();

    CString m_strURL;
    BYTE m_nLinkFlags : 3;
    COLORREF m_clrTextVisited = RGB(128, 0, 128);
    bool m_bUnderlineHover : 1;

    bool IsUnderlineHover() const { return m_bUnderlineHover; }

    // Openers; verb index 0 "open", 1 "edit", 2 "print", others no verb.
    virtual bool OpenByShortcut(const CString& strTarget, int nVerb, bool bShowErrors);
    virtual bool OpenByShellExecute(const CString& strTarget, int nVerb, bool bShowErrors);
    virtual bool OpenByHtmlHandler(const CString& strTarget, int nVerb, bool bShowErrors);
    virtual void PaintLinkText(CDC& dc, const CRect& rc, bool bVisited, bool bEnabled, bool bShowFocus, bool bFocused,
                               bool bHover, bool bPressed);
    virtual COLORREF GetLinkTextColor(bool bVisited, bool bEnabled, bool bShowFocus, bool bFocused, bool bHover,
                                      bool bPressed);
    virtual void GetDisplayText(CString& strText) const;
    virtual bool OpenTarget(const CString& strTarget, int nVerb, bool bShowErrors);

    void OnClick(bool bSelectAny, bool bSeparatedDropDownClicked) override;
    void PaintButton(CDC& dc, bool bTransparent = false, bool bCheckRightToLeft = true) override;

    // The verb of a verb index, or null.
    static LPCWSTR VerbOf(int nVerb);
    // The ".htm" handler's command line for a target: the target, quoted,
    // replaces the first placeholder ("%1" quoted or not) or is appended.
    // False for a target holding a double quote or a control character.
    static bool BuildHandlerCommandLine(const CString& strCommand, const CString& strTarget, CString& strLine);
    // The text shown for a failed opening's result code.
    static CString OpenErrorText(int nCode);
    static bool HasWebPrefix(const CString& strTarget);
    static bool IsShellOnlyTarget(const CString& strTarget);

protected:
    void MarkVisited();
    void ShowOpenError(int nCode);
};
