// The edit control of a menu item that carries a text field: it keeps the
// item's bound string and callbacks, verifies each change, commits on Enter
// and hands the focus back to its menu on Esc.
#pragma once
#include "ExtPopupMenuWnd.h"

class CExtPopupMenuWnd::CInPlaceEditWnd : public CEdit {
public:
    CInPlaceEditWnd(CString* pStr, pCbVerifyTextInput pCbVerify, pCbPutTextInputResult pCbPut,
                    pCbInplaceEditWndProc pCbWndProc, LPVOID pCbCookie);
    ~CInPlaceEditWnd() override;

    // Creates the hidden edit as a child of the menu at the rectangle (menu
    // client coordinates), with the bound string's text all selected.
    virtual bool Create(CExtPopupMenuWnd* pPopup, const RECT& rc, UINT nDlgCtrlID);
    // The menu the edit lives in (its parent window), or null.
    CExtPopupMenuWnd* GetParentMenu() const;
    bool IsCommitted() const { return (m_nEditFlags & flagCommitted) != 0; }

    // The clipboard's text, read as foreign data: Unicode text (or ANSI
    // text, converted) bounded by the size of its memory block, so a text
    // without a terminator yields only its own characters. The clipboard is
    // opened with the given window and always closed. False when there is
    // no text or the clipboard cannot be opened.
    static bool ReadClipboardText(HWND hWndOwner, CString& sText);

    static UINT g_nMsgDeleteSelection;
    static UINT g_nMsgSelectAll;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;
    // Runs the message through the default procedure and undoes what it
    // changed when the verify callback refuses the new text.
    LRESULT DoVerifiedEditing(UINT message, WPARAM wParam, LPARAM lParam);
    // Enter: verify, store or hand over the text, close the menu tree.
    void Commit();
    // Esc: the menu takes the focus back with the same item current.
    void ReturnToMenu();
    // Deletes the selection, or the character after the caret when none.
    void DeleteSelection();
    // Pastes the clipboard's text through verified editing.
    void PasteClipboardText();
    bool StillExists() const { return m_hWnd != NULL && ::IsWindow(m_hWnd); }

    enum : BYTE { flagCommitted = 0x01 };
    CString* m_pStr;
    pCbVerifyTextInput m_pCbVerifyTextInput;
    pCbPutTextInputResult m_pCbPutTextInputResult;
    pCbInplaceEditWndProc m_pCbWndProc;
    LPVOID m_pCbCookie;
    CString m_sBuffer;
    BYTE m_nEditFlags = 0;
    // The menu that made the edit; the item's pointer to the edit is
    // cleared there when the window goes.
    CExtPopupMenuWnd* m_pPopup = NULL;
};
