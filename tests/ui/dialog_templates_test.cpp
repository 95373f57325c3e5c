// Test runs alone: moves the keyboard focus among a dialog's radio buttons.
// Every dialog template the program carries: each set of radio buttons is
// one group of the dialog manager, so that choosing one clears the others,
// the arrow keys move among them and only among them, and Tab reaches the
// set. A text or a frame between two buttons of a set starts a group of its
// own (LTEXT does unless told otherwise) and cuts the set in two.
#include <afxwin.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TextConvert.h"
#include "controls/WindowTestSupport.h"

namespace {

// ---- reading a template ----

struct SControl {
    DWORD Style = 0;
    int Id = 0;
    std::wstring Class;  // "Button", "Static", ... or the class's own name
    std::wstring Text;

    bool IsRadio() const
    {
        const DWORD kind = Style & BS_TYPEMASK;
        return Class == L"Button" && (kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON);
    }
    bool StartsGroup() const { return (Style & WS_GROUP) != 0; }
};

struct STemplate {
    std::wstring Name;
    DWORD Style = 0;
    std::vector<SControl> Controls;
};

// Reads the words of a template in order.
class CWords {
public:
    CWords(const BYTE* start, const BYTE* end) : m_start(start), m_p(start), m_end(end) {}
    bool Ok() const { return m_ok; }
    WORD Word() { return Take<WORD>(); }
    DWORD Dword() { return Take<DWORD>(); }
    void Skip(size_t bytes)
    {
        if (size_t(m_end - m_p) < bytes)
            m_ok = false;
        else
            m_p += bytes;
    }
    void AlignToDword() { Skip(((m_p - m_start + 3) & ~3) - (m_p - m_start)); }
    std::wstring String()
    {
        std::wstring text;
        for (WORD ch = Word(); m_ok && ch != 0; ch = Word())
            text += wchar_t(ch);
        return text;
    }
    // A name or a number.
    std::wstring StringOrOrdinal()
    {
        const WORD first = Word();
        if (first == 0)
            return std::wstring();
        if (first == 0xFFFF)
            return L"#" + std::to_wstring(Word());
        m_p -= sizeof(WORD);
        return String();
    }
    // A control's class: the predefined classes by their name, however the
    // template gives them (by number, or by name in any case).
    std::wstring ClassName()
    {
        static const wchar_t* const kClasses[] = {L"Button", L"Edit", L"Static", L"ListBox", L"ScrollBar", L"ComboBox"};
        const std::wstring name = StringOrOrdinal();
        for (int i = 0; i < 6; i++)
            if (name == L"#" + std::to_wstring(0x80 + i) || ::lstrcmpiW(name.c_str(), kClasses[i]) == 0)
                return kClasses[i];
        return name;
    }

private:
    template <class T>
    T Take()
    {
        T value = 0;
        if (size_t(m_end - m_p) < sizeof(T)) {
            m_ok = false;
            return value;
        }
        memcpy(&value, m_p, sizeof(T));
        m_p += sizeof(T);
        return value;
    }
    const BYTE* m_start;
    const BYTE* m_p;
    const BYTE* m_end;
    bool m_ok = true;
};

bool ReadTemplate(const BYTE* data, size_t size, STemplate& out)
{
    CWords words(data, data + size);
    const bool extended = size >= 4 && reinterpret_cast<const WORD*>(data)[1] == 0xFFFF;
    WORD count = 0;
    if (extended) {
        words.Skip(4 + 4 + 4);  // version and signature, help id, extended style
        out.Style = words.Dword();
    } else {
        out.Style = words.Dword();
        words.Skip(4);  // extended style
    }
    count = words.Word();
    words.Skip(4 * sizeof(short));
    words.StringOrOrdinal();  // menu
    words.StringOrOrdinal();  // class
    words.String();           // caption
    if ((out.Style & (DS_SETFONT | DS_SHELLFONT)) != 0) {
        words.Skip(extended ? 2 + 2 + 1 + 1 : 2);  // size (weight, italic, character set)
        words.String();
    }
    for (WORD i = 0; i < count && words.Ok(); i++) {
        words.AlignToDword();
        SControl control;
        if (extended) {
            words.Skip(4 + 4);  // help id, extended style
            control.Style = words.Dword();
            words.Skip(4 * sizeof(short));
            control.Id = int(words.Dword());
        } else {
            control.Style = words.Dword();
            words.Skip(4 + 4 * sizeof(short));
            control.Id = short(words.Word());
        }
        control.Class = words.ClassName();
        control.Text = words.StringOrOrdinal();
        words.Skip(words.Word());  // creation data
        out.Controls.push_back(control);
    }
    return words.Ok();
}

std::wstring ResourceName(LPCWSTR name)
{
    return IS_INTRESOURCE(name) ? std::to_wstring(reinterpret_cast<ULONG_PTR>(name)) : std::wstring(name);
}

// Every dialog template of this program (the program's own resources are
// linked into it).
std::vector<STemplate> AllTemplates()
{
    std::vector<STemplate> found;
    ::EnumResourceNamesW(
        nullptr, RT_DIALOG,
        [](HMODULE module, LPCWSTR, LPWSTR name, LONG_PTR param) -> BOOL {
            auto& list = *reinterpret_cast<std::vector<STemplate>*>(param);
            HRSRC resource = ::FindResourceW(module, name, RT_DIALOG);
            HGLOBAL loaded = resource != nullptr ? ::LoadResource(module, resource) : nullptr;
            const BYTE* data = loaded != nullptr ? static_cast<const BYTE*>(::LockResource(loaded)) : nullptr;
            STemplate dialog;
            dialog.Name = ResourceName(name);
            if (data == nullptr || !ReadTemplate(data, ::SizeofResource(module, resource), dialog))
                ADD_FAILURE() << "dialog " << WideToUtf8(dialog.Name) << " cannot be read";
            list.push_back(dialog);
            return TRUE;
        },
        reinterpret_cast<LONG_PTR>(&found));
    return found;
}

// The groups of a dialog's controls as the dialog manager sees them: a group
// begins with the first control and with every control marked WS_GROUP.
std::vector<std::vector<SControl>> Groups(const STemplate& dialog)
{
    std::vector<std::vector<SControl>> groups;
    for (const SControl& control : dialog.Controls) {
        if (groups.empty() || control.StartsGroup())
            groups.emplace_back();
        groups.back().push_back(control);
    }
    return groups;
}

std::string Describe(const std::vector<SControl>& group)
{
    std::string text;
    for (const SControl& control : group)
        text += (text.empty() ? "" : ", ") + WideToUtf8(control.Class) + " " + std::to_string(control.Id) + " \"" +
                WideToUtf8(control.Text) + "\"";
    return text;
}

// The sets of choices of a dialog: its groups that hold radio buttons.
std::vector<std::vector<SControl>> RadioSets(const STemplate& dialog)
{
    std::vector<std::vector<SControl>> sets;
    for (const std::vector<SControl>& group : Groups(dialog))
        for (const SControl& control : group)
            if (control.IsRadio()) {
                sets.push_back(group);
                break;
            }
    return sets;
}

TEST(DialogTemplates, EachSetOfRadioButtonsIsOneGroupOfButtonsOnlyThatTabReaches)
{
    const std::vector<STemplate> templates = AllTemplates();
    ASSERT_GT(templates.size(), 20u) << "the program's dialogs are linked in";
    int sets = 0;
    for (const STemplate& dialog : templates)
        for (const std::vector<SControl>& group : RadioSets(dialog)) {
            sets++;
            const std::string where = "dialog " + WideToUtf8(dialog.Name) + ": " + Describe(group);
            for (const SControl& control : group)
                EXPECT_TRUE(control.IsRadio()) << "a group with radio buttons holds nothing else (the arrow keys "
                                                  "would step onto it, and it cuts the set): "
                                               << where;
            EXPECT_GE(group.size(), 2u) << "a choice of one: the set is cut by a control that starts a group: "
                                        << where;
            EXPECT_NE(0u, group.front().Style & WS_TABSTOP) << "Tab reaches the set: " << where;
        }
    EXPECT_GE(sets, 5) << "the sets of the New Task dialogs and the task settings pages were found";
}

// ---- the dialogs themselves ----

// A dialog made from a template, shown; a page (a child template) in a
// window of its own.
class CShownTemplate {
public:
    explicit CShownTemplate(const std::wstring& name)
    {
        const LPCWSTR resource = MAKEINTRESOURCEW(std::stoi(name));
        HRSRC found = ::FindResourceW(nullptr, resource, RT_DIALOG);
        const DLGTEMPLATE* data = static_cast<const DLGTEMPLATE*>(::LockResource(::LoadResource(nullptr, found)));
        const bool child = (reinterpret_cast<const WORD*>(data)[1] == 0xFFFF
                                ? reinterpret_cast<const DWORD*>(data)[3]
                                : reinterpret_cast<const DWORD*>(data)[0]) &
                           WS_CHILD;
        if (child)
            m_hParent = ::CreateWindowExW(0, L"#32770", L"page host", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, nullptr,
                                          nullptr, nullptr, nullptr);
        m_hDialog = ::CreateDialogIndirectParamW(nullptr, data, m_hParent, Proc, 0);
        if (m_hDialog != nullptr)
            ::ShowWindow(m_hDialog, SW_SHOW);
    }
    ~CShownTemplate()
    {
        if (m_hDialog != nullptr)
            ::DestroyWindow(m_hDialog);
        if (m_hParent != nullptr)
            ::DestroyWindow(m_hParent);
    }
    HWND Dialog() const { return m_hDialog; }
    bool Checked(int id) const { return ::IsDlgButtonChecked(m_hDialog, id) == BST_CHECKED; }
    // A key pressed on the control with the focus, through the dialog
    // manager as the message loop hands it over.
    void Key(WPARAM key)
    {
        MSG msg = {::GetFocus(), WM_KEYDOWN, key, 1, 0, {}};
        ::IsDialogMessageW(m_hDialog, &msg);
        msg.message = WM_KEYUP;
        msg.lParam = LPARAM(0xC0000001);
        ::IsDialogMessageW(m_hDialog, &msg);
        controlstest::PumpPending();
    }

private:
    static INT_PTR CALLBACK Proc(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }
    HWND m_hParent = nullptr;
    HWND m_hDialog = nullptr;
};

// The set's buttons checked: their ids.
std::vector<int> CheckedOf(const CShownTemplate& shown, const std::vector<SControl>& set)
{
    std::vector<int> ids;
    for (const SControl& control : set)
        if (shown.Checked(control.Id))
            ids.push_back(control.Id);
    return ids;
}

TEST(DialogTemplates, AClickChoosesOneOfASetAndTheArrowKeysMoveWithinIt)
{
    ::SetForegroundWindow(::GetDesktopWindow());
    for (const STemplate& dialog : AllTemplates()) {
        const std::vector<std::vector<SControl>> sets = RadioSets(dialog);
        if (sets.empty())
            continue;
        CShownTemplate shown(dialog.Name);
        ASSERT_NE(nullptr, shown.Dialog()) << "dialog " << WideToUtf8(dialog.Name);
        ::SetForegroundWindow(::GetAncestor(shown.Dialog(), GA_ROOT));
        for (const std::vector<SControl>& set : sets) {
            const std::string where = "dialog " + WideToUtf8(dialog.Name) + ": " + Describe(set);
            std::vector<int> ids;
            for (const SControl& control : set)
                if (control.IsRadio())
                    ids.push_back(control.Id);
            // A click (as the mouse gives it) on each in turn: that one alone.
            for (int id : ids) {
                ::SendDlgItemMessageW(shown.Dialog(), id, BM_CLICK, 0, 0);
                controlstest::PumpPending();
                EXPECT_EQ(std::vector<int>{id}, CheckedOf(shown, set)) << "clicked " << id << ": " << where;
            }
            // Down from the first goes through the others, one at a time,
            // and comes round to the first; Up goes back.
            ::SendDlgItemMessageW(shown.Dialog(), ids.front(), BM_CLICK, 0, 0);
            ::SetFocus(::GetDlgItem(shown.Dialog(), ids.front()));
            for (size_t step = 1; step <= ids.size(); step++) {
                shown.Key(VK_DOWN);
                const int expected = ids[step % ids.size()];
                EXPECT_EQ(::GetDlgItem(shown.Dialog(), expected), ::GetFocus()) << "Down " << step << ": " << where;
                EXPECT_EQ(std::vector<int>{expected}, CheckedOf(shown, set)) << "Down " << step << ": " << where;
            }
            shown.Key(VK_UP);
            EXPECT_EQ(std::vector<int>{ids.back()}, CheckedOf(shown, set)) << "Up: " << where;
        }
    }
}

}  // namespace
