// The character a key stands for as a mnemonic of the menu bar and the
// toolbars, translated with the keyboard layout.
#pragma once
#include <windows.h>

// Translates a key into characters, as ToUnicodeEx does.
typedef int(WINAPI* ExtKeyTranslator_t)(UINT nVirtualKey, UINT nScanCode, const BYTE* pKeyState, LPWSTR pszBuffer,
                                        int cchBuffer, UINT nFlags, HKL hkl);

// The upper-case character the key gives with this thread's keyboard state
// without the Alt and Ctrl shifts (they only select the mnemonic); 0 when
// it gives none, a dead key's accent or more than one character (a
// ligature).
wchar_t ExtMnemonicCharacterOfKey(UINT nVirtualKey, HKL hkl, ExtKeyTranslator_t pTranslate = &::ToUnicodeEx);
