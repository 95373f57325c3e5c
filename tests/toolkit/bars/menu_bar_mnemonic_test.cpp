// The mnemonic character of a key: the translation gets a buffer with room
// for a ligature and its real size, and only a translation into exactly one
// character names a mnemonic (a dead key's accent or a ligature names none).
#include <gtest/gtest.h>

#include "ExtMnemonicCharacter.h"

#include <string>

namespace {

// What the fake translation answers, and what it was given.
struct Translation {
    int nResult;
    std::wstring written;
};
const Translation* g_pAnswer = nullptr;
int g_cchGiven = -1;
BYTE g_altGiven = 0xFF, g_ctrlGiven = 0xFF;

int WINAPI FakeTranslate(UINT, UINT, const BYTE* pKeyState, LPWSTR pszBuffer, int cchBuffer, UINT, HKL)
{
    g_cchGiven = cchBuffer;
    g_altGiven = pKeyState[VK_MENU] | pKeyState[VK_LMENU] | pKeyState[VK_RMENU];
    g_ctrlGiven = pKeyState[VK_CONTROL] | pKeyState[VK_LCONTROL] | pKeyState[VK_RCONTROL];
    // Writes as much as the translation would, cut at the size it was told:
    // the whole buffer is the translation's to fill.
    for (int i = 0; i < cchBuffer; i++)
        pszBuffer[i] = i < int(g_pAnswer->written.size()) ? g_pAnswer->written[i] : L'#';
    return g_pAnswer->nResult;
}

struct Case {
    const char* name;
    Translation answer;
    wchar_t expected;
};

const Case kCases[] = {
    {"dead key leaves its accent", {-1, L"^"}, 0},
    {"dead key of a composed letter", {-1, L"\u00b4"}, 0},
    {"no character", {0, L""}, 0},
    {"one letter", {1, L"h"}, L'H'},
    {"one upper-case letter", {1, L"Z"}, L'Z'},
    {"one accented letter", {1, L"\u00e9"}, L'\u00c9'},
    {"one digit", {1, L"7"}, L'7'},
    {"ligature of two", {2, L"\u0644\u0627"}, 0},
    {"dead key then a letter it does not combine with", {2, L"^a"}, 0},
    {"three characters", {3, L"abc"}, 0},
};

// Alt and Ctrl held, as when a mnemonic is typed.
class MnemonicCharacter : public ::testing::Test {
protected:
    BYTE m_saved[256] = {};
    void SetUp() override
    {
        ASSERT_TRUE(::GetKeyboardState(m_saved));
        BYTE keys[256];
        ::memcpy(keys, m_saved, sizeof(keys));
        keys[VK_MENU] = keys[VK_LMENU] = 0x80;
        keys[VK_CONTROL] = keys[VK_LCONTROL] = 0x80;
        ASSERT_TRUE(::SetKeyboardState(keys));
    }
    void TearDown() override { ::SetKeyboardState(m_saved); }
};

TEST_F(MnemonicCharacter, OnlyATranslationIntoOneCharacterNamesAMnemonic)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        g_pAnswer = &c.answer;
        g_cchGiven = -1;
        EXPECT_EQ(int(c.expected), int(ExtMnemonicCharacterOfKey('H', ::GetKeyboardLayout(0), &FakeTranslate)));
        // Room for a ligature; the fake filled all of it without harm.
        EXPECT_GE(g_cchGiven, 2);
        // The shifts that select the mnemonic are not part of the character.
        EXPECT_EQ(0, g_altGiven);
        EXPECT_EQ(0, g_ctrlGiven);
    }
    g_pAnswer = nullptr;
}

TEST_F(MnemonicCharacter, TheSystemTranslationGivesTheKeysLetter)
{
    const HKL hkl = ::GetKeyboardLayout(0);
    EXPECT_EQ(int(L'H'), int(ExtMnemonicCharacterOfKey('H', hkl)));
    EXPECT_EQ(int(L'7'), int(ExtMnemonicCharacterOfKey('7', hkl)));
    // Keys without a character.
    EXPECT_EQ(0, int(ExtMnemonicCharacterOfKey(VK_F10, hkl)));
    EXPECT_EQ(0, int(ExtMnemonicCharacterOfKey(VK_LEFT, hkl)));
    EXPECT_EQ(0, int(ExtMnemonicCharacterOfKey('H', hkl, nullptr)));
}

} // namespace
