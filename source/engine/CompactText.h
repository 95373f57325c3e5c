// Wide text held behind one pointer: empty text costs eight bytes and no
// heap block. For item fields that most items leave empty (a remote id,
// which local entries never have), where a std::wstring would cost 32
// bytes in every item of a million-entry tree.
#pragma once
#include <ostream>
#include <string>

// Owns at most one heap std::wstring, and a null pointer stands for empty text. Constructors and
// assignments all go through assign, which turns empty input into null; that is why empty() can
// test the pointer alone. Copies are deep, so no two objects share a block and the destructor can
// delete its own without counting.
class CCompactText {
public:
    CCompactText() = default;
    CCompactText(const std::wstring& text) { assign(text); }
    CCompactText(const wchar_t* text) { assign(text ? std::wstring(text) : std::wstring()); }
    CCompactText(const CCompactText& other) { assign(other.str()); }
    CCompactText& operator=(const CCompactText& other)
    {
        if (this != &other)
            assign(other.str());
        return *this;
    }
    CCompactText& operator=(const std::wstring& text)
    {
        assign(text);
        return *this;
    }
    CCompactText& operator=(const wchar_t* text)
    {
        // The temporary string is a full copy made before assign runs, so a pointer into this
        // object's own text may be passed. Null counts as empty text.
        assign(text ? std::wstring(text) : std::wstring());
        return *this;
    }
    ~CCompactText() { delete m_text; }

    bool empty() const { return !m_text; }
    size_t size() const { return m_text ? m_text->size() : 0; }
    const wchar_t* c_str() const { return m_text ? m_text->c_str() : L""; }
    // The reference follows the object: assigning other non-empty text changes the string it
    // refers to, while clear, empty text or destruction ends its life.
    const std::wstring& str() const { return m_text ? *m_text : Empty(); }
    operator const std::wstring&() const { return str(); }
    void clear()
    {
        delete m_text;
        m_text = nullptr;
    }

private:
    // Gives str() something to refer to when there is no block; one string serves all empty
    // objects.
    static const std::wstring& Empty()
    {
        static const std::wstring empty;
        return empty;
    }
    // Keeps the invariant that m_text is never an empty string. An existing block is reused for
    // new text, and empty text frees it.
    void assign(const std::wstring& text)
    {
        if (text.empty()) {
            clear();
        } else if (m_text) {
            *m_text = text;
        } else {
            m_text = new std::wstring(text);
        }
    }

    std::wstring* m_text = nullptr;  // none while empty
};

inline bool operator==(const CCompactText& a, const CCompactText& b) { return a.str() == b.str(); }
inline bool operator==(const CCompactText& a, const std::wstring& b) { return a.str() == b; }
inline bool operator==(const std::wstring& a, const CCompactText& b) { return a == b.str(); }
// A null pointer compares equal to empty text, matching what the constructor and assignment make
// of null.
inline bool operator==(const CCompactText& a, const wchar_t* b) { return a.str() == (b ? b : L""); }
inline bool operator==(const wchar_t* a, const CCompactText& b) { return b == a; }
inline bool operator!=(const CCompactText& a, const CCompactText& b) { return !(a == b); }
inline bool operator!=(const CCompactText& a, const std::wstring& b) { return !(a == b); }
inline bool operator!=(const std::wstring& a, const CCompactText& b) { return !(a == b); }
inline bool operator!=(const CCompactText& a, const wchar_t* b) { return !(a == b); }
inline bool operator!=(const wchar_t* a, const CCompactText& b) { return !(b == a); }
inline std::wstring operator+(const std::wstring& a, const CCompactText& b) { return a + b.str(); }
inline std::wstring operator+(const wchar_t* a, const CCompactText& b) { return a + b.str(); }
// For test messages.
inline std::ostream& operator<<(std::ostream& out, const CCompactText& text)
{
    for (wchar_t c : text.str())
        out << (c < 0x80 ? static_cast<char>(c) : '?');
    return out;
}
