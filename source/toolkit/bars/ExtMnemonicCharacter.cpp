#include "ExtMnemonicCharacter.h"

wchar_t ExtMnemonicCharacterOfKey(UINT nVirtualKey, HKL hkl, ExtKeyTranslator_t pTranslate)
{
    BYTE state[256] = {};
    if (pTranslate == NULL || !::GetKeyboardState(state))
        return 0;
    state[VK_MENU] = state[VK_LMENU] = state[VK_RMENU] = 0;
    state[VK_CONTROL] = state[VK_LCONTROL] = state[VK_RCONTROL] = 0;
    const UINT nScan = ::MapVirtualKeyExW(nVirtualKey, MAPVK_VK_TO_VSC, hkl);
    // Room for a ligature, and the buffer's real size: the translation
    // never writes past it. Only a single character is a mnemonic: a dead
    // key (negative) leaves its accent in the buffer, a ligature several
    // characters.
    wchar_t buffer[8] = {};
    const int nResult = pTranslate(nVirtualKey, nScan, state, buffer, int(sizeof(buffer) / sizeof(buffer[0])), 0, hkl);
    if (nResult != 1)
        return 0;
    wchar_t chr[2] = {buffer[0], 0};
    ::CharUpperW(chr);
    return chr[0];
}
