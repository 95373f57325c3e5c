// The name of a scanned item: read like a std::wstring, held in 16 bytes.
// A scan that keeps its records in a run's arena puts the characters there
// too (SetInArena), so that a name costs no heap block of its own and goes
// with the run; any other name (set from text) owns a heap copy.
#pragma once
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

class CItemArena;

class CItemName {
public:
    CItemName() = default;
    CItemName(const std::wstring& text) { Own(text.data(), text.size()); }
    CItemName(const wchar_t* text) { Own(text, text ? std::char_traits<wchar_t>::length(text) : 0); }
    CItemName(const CItemName& other) { Own(other.data(), other.size()); }
    CItemName& operator=(const CItemName& other);
    CItemName& operator=(const std::wstring& text);
    CItemName& operator=(const wchar_t* text);
    ~CItemName() { Free(); }

    // The characters copied into the arena, which must outlive the name.
    // False (the name unchanged) when the arena has no memory left.
    bool SetInArena(CItemArena& arena, const wchar_t* text, size_t length);

    size_t size() const { return m_length; }
    size_t length() const { return m_length; }
    bool empty() const { return m_length == 0; }
    const wchar_t* data() const { return m_text ? m_text : L""; }
    const wchar_t* c_str() const { return data(); }
    const wchar_t* begin() const { return data(); }
    const wchar_t* end() const { return data() + m_length; }
    wchar_t operator[](size_t i) const { return m_text[i]; }
    std::wstring str() const { return std::wstring(data(), m_length); }
    operator std::wstring() const { return str(); }
    int compare(const wchar_t* text, size_t length) const;
    size_t find(wchar_t c, size_t from = 0) const { return View().find(c, from); }
    size_t rfind(wchar_t c, size_t from = std::wstring::npos) const { return View().rfind(c, from); }
    std::wstring substr(size_t from, size_t count = std::wstring::npos) const
    {
        return std::wstring(View().substr(from, count));
    }

private:
    std::wstring_view View() const { return std::wstring_view(data(), m_length); }
    void Own(const wchar_t* text, size_t length);
    void Free();

    const wchar_t* m_text = nullptr;  // 0-terminated; none while empty
    uint32_t m_length = 0;
    bool m_owned = false;  // a heap copy of its own, not the arena's
};

inline bool operator==(const CItemName& a, const CItemName& b) { return a.compare(b.data(), b.size()) == 0; }
inline bool operator==(const CItemName& a, const std::wstring& b) { return a.compare(b.data(), b.size()) == 0; }
inline bool operator==(const std::wstring& a, const CItemName& b) { return b == a; }
inline bool operator==(const CItemName& a, const wchar_t* b)
{
    return a.compare(b, b ? std::char_traits<wchar_t>::length(b) : 0) == 0;
}
inline bool operator==(const wchar_t* a, const CItemName& b) { return b == a; }
inline bool operator!=(const CItemName& a, const CItemName& b) { return !(a == b); }
inline bool operator!=(const CItemName& a, const std::wstring& b) { return !(a == b); }
inline bool operator!=(const std::wstring& a, const CItemName& b) { return !(a == b); }
inline bool operator!=(const CItemName& a, const wchar_t* b) { return !(a == b); }
inline bool operator!=(const wchar_t* a, const CItemName& b) { return !(b == a); }
inline std::wstring operator+(const std::wstring& a, const CItemName& b) { return a + b.str(); }
inline std::wstring operator+(const wchar_t* a, const CItemName& b) { return a + b.str(); }
inline std::wstring operator+(const CItemName& a, const std::wstring& b) { return a.str() + b; }
inline std::wstring operator+(const CItemName& a, const wchar_t* b) { return a.str() + b; }
// For test messages.
inline std::ostream& operator<<(std::ostream& out, const CItemName& name)
{
    for (wchar_t c : name)
        out << (c < 0x80 ? static_cast<char>(c) : '?');
    return out;
}
