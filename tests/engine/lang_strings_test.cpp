// Texts by number: loaded language first, built-in English second, "N/A".
#include <gtest/gtest.h>

#include "LangStrings.h"

namespace {

// These tests share one language table behind the free functions. Emptying it after each test
// keeps a text loaded in one test from changing the lookups of the next.
class LangStrings : public ::testing::Test {
protected:
    void TearDown() override { FreeLanguageTable(); }
};

TEST_F(LangStrings, BuiltInTextsByNumber)
{
    struct {
        int32_t id;
        const wchar_t* text;
    } cases[] = {
        {0, L"Synchronize"},
        {25, L"Process"},
        {43, L"Secs"},
        {50, L"Moving: "},
        {138, L"N/A"},
        {145, L"One of your folders is on a removable drive. Would you like to start this task automatically "
              L"when drive(s) become available?"},
        {149, L"Connecting to "},
        {158, L"Invalid Regex"},
        {165, L"Analyzing..."},
        {178, L"Change Label"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(c.text, GetLangString(c.id)) << c.id;
}

TEST_F(LangStrings, UnknownNumbersGiveNotAvailable)
{
    // 159, 160 and 164 are gaps between numbers that do have a text, such as 158 and 165, so the
    // lookup must not slide to a neighbour.
    for (int32_t id : {159, 160, 164, 179, 500, -1, 2025})
        EXPECT_STREQ(L"N/A", GetLangString(id)) << id;
    // Null marks a missing text here. "N/A" alone cannot, since number 138 gives it too.
    EXPECT_EQ(nullptr, FindBuiltInText(159));
}

TEST_F(LangStrings, LoadedTextWinsAndFirstOfAnIdCounts)
{
    EXPECT_FALSE(HasLoadedTexts());
    AddLoadedText(25, L"Verarbeiten");
    AddLoadedText(25, L"second");
    // Number 160 gives "N/A" when nothing is loaded, so an empty result below can only come from
    // this entry.
    AddLoadedText(160, L"");
    AddLoadedText(2001, L"&Datei");
    SetLoadedLanguageName(L"Deutsch");
    EXPECT_TRUE(HasLoadedTexts());
    EXPECT_STREQ(L"Verarbeiten", GetLangString(25));
    // A loaded empty text replaces the built-in one.
    EXPECT_STREQ(L"", GetLangString(160));
    EXPECT_STREQ(L"Sync", GetLangString(1));
    EXPECT_STREQ(L"&Datei", FindLoadedText(2001));
    // Number 1 has a built-in text, but this lookup stays within the loaded ones.
    EXPECT_EQ(nullptr, FindLoadedText(1));
    EXPECT_EQ(L"Deutsch", LoadedLanguageName());

    FreeLanguageTable();
    EXPECT_FALSE(HasLoadedTexts());
    EXPECT_STREQ(L"Process", GetLangString(25));
    EXPECT_EQ(L"", LoadedLanguageName());
}

// Child controls of a plain window stand in for a dialog's controls.
class TranslateChildTextTest : public LangStrings {
protected:
    void SetUp() override
    {
        parent = CreateWindowExW(0, L"STATIC", L"parent", WS_OVERLAPPED, 0, 0, 200, 200, nullptr, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(nullptr, parent);
    }
    void TearDown() override
    {
        // Destroying the parent destroys its child windows too, so handles from Child need no
        // cleanup of their own.
        DestroyWindow(parent);
        // This override replaces the base TearDown, so the table has to be emptied by an explicit
        // call.
        LangStrings::TearDown();
    }
    HWND Child(int id, const wchar_t* text)
    {
        // For a child window the menu parameter carries the control id, hence the cast through a
        // pointer-sized integer.
        return CreateWindowExW(0, L"STATIC", text, WS_CHILD, 0, 0, 50, 20, parent,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
    }
    static std::wstring Text(HWND w)
    {
        wchar_t buf[256] = {0};
        GetWindowTextW(w, buf, 256);
        return buf;
    }
    HWND parent = nullptr;
};

TEST_F(TranslateChildTextTest, TranslatesOnlyNonEmptyControlsWithLoadedText)
{
    HWND translated = Child(1001, L"Browse");
    HWND empty = Child(1002, L"");
    HWND noText = Child(1003, L"Keep me");
    AddLoadedText(3001, L"Durchsuchen");
    AddLoadedText(3002, L"should not appear");
    // A control's text number is its id plus 2000: 1001 takes text 3001. Control 1002 stays empty
    // although 3002 is loaded, and 1003 keeps its text because 3003 is not.
    EnumChildWindows(parent, TranslateChildText, 0);
    EXPECT_EQ(L"Durchsuchen", Text(translated));
    EXPECT_EQ(L"", Text(empty));
    EXPECT_EQ(L"Keep me", Text(noText));
}

}  // namespace
