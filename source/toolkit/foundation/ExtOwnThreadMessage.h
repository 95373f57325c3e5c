// Some registered messages carry an address in their parameters (a record
// on the sender's stack, a place to write an answer). Their names are
// public, so anyone may post or send them: a window acts on such a message
// only when the calling thread itself sent it, and never follows an
// address from another thread or process.
#pragma once
#include <windows.h>

// True when the message being handled was not sent from another thread or
// process (InSendMessageEx gives ISMEX_NOSEND). A posted message passes this
// check too: where a post must be refused as well, the sender uses
// ExtSendOwnThreadMessage and the receiver ExtIsOwnThreadSend.
inline bool ExtIsSentFromOwnThread()
{
    return ::InSendMessageEx(NULL) == ISMEX_NOSEND;
}

// Sends the message to a window of the calling thread and marks the send, so
// the receiver can tell it from a post of the same message; answers 0 without
// sending to a window of another thread.
LRESULT ExtSendOwnThreadMessage(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam);

// True only inside an ExtSendOwnThreadMessage of the calling thread with
// exactly these values: a post, or a send from elsewhere, answers false.
bool ExtIsOwnThreadSend(UINT nMessage, WPARAM wParam, LPARAM lParam);
