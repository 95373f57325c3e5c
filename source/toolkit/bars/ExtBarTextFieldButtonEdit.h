// The temporary edit a text field button lays over its text area while the
// field is edited. Every typed change is offered to the verification
// callback; a refused one puts the old text and selection back, an accepted
// one goes into the button's edit buffer. Enter commits, Esc and anything
// happening elsewhere cancel; the edit closes itself by posting
// CExtBarTextFieldButton::kMsgCloseInplaceEdit to its own window and
// deletes itself once its window is gone.
#pragma once
#include "ExtBarTextFieldButton.h"
#include "ExtEdit.h"

class CExtBarTextFieldButton::CInPlaceEditWnd : public CExtEditBase {
public:
    CInPlaceEditWnd(CExtBarTextFieldButton* pButton, CString* pStrEditBuffer, pCbVerifyTextInput pCbVerify,
                    pCbInplaceEditWndProc pCbWndProc, LPVOID pCbCookie);

    // Creates the window over the button's text rectangle (a child of the
    // toolbar), shows the edit buffer all selected and takes the focus.
    virtual bool Create();
    BOOL PreTranslateMessage(MSG* pMsg) override;
    CExtBarTextFieldButton* GetButton() const { return m_pButton; }
    bool IsClosing() const { return m_bClosing; }
    // A popup menu tracked or a bar dragged anywhere ends editing: the edit
    // starts closing (once).
    void CloseIfMenuOrDragActive();

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;
    // Whether the button is still in its toolbar as a button of its class.
    bool IsButtonAlive();
    // Sets closing and posts the close message to the edit itself.
    void PostClose();
    // Runs the edit's own handling of a key or character with redrawing
    // off, then verifies the change: refused, the old text and selection
    // come back; accepted, the text becomes the edit buffer.
    LRESULT ProcessVerifiedInput(UINT message, WPARAM wParam, LPARAM lParam);

    CExtToolControlBar* m_pBar;
    CRuntimeClass* m_pButtonClass;
    CExtBarTextFieldButton* m_pButton;
    pCbVerifyTextInput m_pCbVerify;
    pCbInplaceEditWndProc m_pCbWndProc;
    LPVOID m_pCbCookie;
    CString* m_pStrEditBuffer;
    bool m_bClosing = false;
};
