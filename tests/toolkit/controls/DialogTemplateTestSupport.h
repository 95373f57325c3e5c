// Dialog templates built in memory for the dialog tests: a caption, a style,
// a font and child controls given by window class, text, style, id and
// rectangle in dialog units.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

namespace dlgtest {

class DialogTemplate {
public:
    DialogTemplate(DWORD dwStyle, int cx, int cy, const wchar_t* pszCaption = L"Dialog")
        : m_dwStyle(dwStyle | DS_SETFONT), m_cx(cx), m_cy(cy), m_caption(pszCaption)
    {
    }
    DialogTemplate& Add(const wchar_t* pszClass, const wchar_t* pszText, DWORD dwStyle, WORD wId, int x, int y,
                        int cx, int cy, DWORD dwExStyle = 0)
    {
        m_items.push_back({pszClass, pszText, dwStyle, dwExStyle, wId, x, y, cx, cy});
        return *this;
    }
    DialogTemplate& ExStyle(DWORD dwExStyle)
    {
        m_dwExStyle = dwExStyle;
        return *this;
    }
    // The template; valid while this object lives and is not changed.
    LPCDLGTEMPLATE Get()
    {
        m_words.clear();
        Align(2);
        PutDword(m_dwStyle);
        PutDword(m_dwExStyle);
        Put((WORD)m_items.size());
        Put(0), Put(0), Put((WORD)m_cx), Put((WORD)m_cy);
        Put(0); // no menu
        Put(0); // the dialog class
        PutString(m_caption);
        Put(8);
        PutString(L"MS Shell Dlg");
        for (const Item& item : m_items) {
            AlignDword();
            PutDword(item.dwStyle | WS_CHILD | WS_VISIBLE);
            PutDword(item.dwExStyle);
            Put((WORD)item.x), Put((WORD)item.y), Put((WORD)item.cx), Put((WORD)item.cy);
            Put(item.wId);
            PutString(item.cls);
            PutString(item.text);
            Put(0); // no creation data
        }
        return reinterpret_cast<LPCDLGTEMPLATE>(m_words.data());
    }

private:
    struct Item {
        std::wstring cls, text;
        DWORD dwStyle, dwExStyle;
        WORD wId;
        int x, y, cx, cy;
    };
    void Put(WORD w) { m_words.push_back(w); }
    void PutDword(DWORD dw) { Put(LOWORD(dw)), Put(HIWORD(dw)); }
    void PutString(const std::wstring& s)
    {
        for (wchar_t c : s)
            Put((WORD)c);
        Put(0);
    }
    void Align(size_t) {}
    void AlignDword()
    {
        if (m_words.size() % 2 != 0)
            Put(0);
    }

    DWORD m_dwStyle;
    DWORD m_dwExStyle = 0;
    int m_cx, m_cy;
    std::wstring m_caption;
    std::vector<Item> m_items;
    std::vector<WORD> m_words;
};

} // namespace dlgtest
