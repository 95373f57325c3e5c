/*
 * Parses JSON text into a tree of Object, Array and Value, and escapes text for JSON output.
 * Object::parse runs a CReader over the caller's buffer; ReadObject and ReadArray call ReadValue
 * for each element, which calls them back for nested containers, one depth level further down.
 * Each finished Value is moved into its container, so the tree owns everything and needs the
 * buffer no longer. The reader is lenient: it takes comments, single quotes, trailing commas and
 * empty slots.
 */
#include "jsonxx.h"

#include <charconv>
#include <cstdio>
#include <cstring>

#include "TextConvert.h"

namespace jsonxx {

namespace {

// Deeper nesting than this fails the parse instead of exhausting the stack.
const int kMaxDepth = 256;

// Reads from an in-memory text with the position restored on every failure.
class CReader {
public:
    CReader(const char* text, size_t length) : m_pos(text), m_end(text + length) {}

    bool ParseObject(Object& object) { return ReadObject(object, 0); }

private:
    bool AtEnd() const { return m_pos >= m_end; }
    // The cast keeps byte 0xFF apart from the -1 that means the end.
    int Peek() const { return AtEnd() ? -1 : static_cast<unsigned char>(*m_pos); }

    static bool IsSpace(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

    void SkipSpace()
    {
        while (!AtEnd() && IsSpace(Peek())) ++m_pos;
    }
    // Skips white space and "//" comments (each up to the line end).
    void SkipSpaceAndComments()
    {
        // Loops because a comment may be followed by more blanks and another comment.
        for (;;) {
            SkipSpace();
            if (m_end - m_pos >= 2 && m_pos[0] == '/' && m_pos[1] == '/') {
                while (!AtEnd() && Peek() != '\r' && Peek() != '\n') ++m_pos;
                continue;
            }
            return;
        }
    }
    // Skips white space and comments, then consumes pattern when it comes next.
    bool Match(const char* pattern)
    {
        // On a mismatch even the skipped blanks are given back, so callers can try one pattern
        // after another.
        const char* start = m_pos;
        SkipSpaceAndComments();
        const size_t length = std::strlen(pattern);
        // Compares a prefix only: "trueish" matches "true", and the leftover "ish" then fails the
        // enclosing container, which expects a comma or its closing bracket.
        if (static_cast<size_t>(m_end - m_pos) >= length && std::memcmp(m_pos, pattern, length) == 0) {
            m_pos += length;
            return true;
        }
        m_pos = start;
        return false;
    }
    // The next non-blank character, not consumed; -1 at the end.
    int NextChar()
    {
        SkipSpaceAndComments();
        return Peek();
    }

    static int HexDigit(int c)
    {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    }
    // The number of up to four hex digits after "\u".
    unsigned ReadHex()
    {
        unsigned value = 0;
        for (int i = 0; i < 4 && !AtEnd() && HexDigit(Peek()) >= 0; ++i, ++m_pos)
            value = value * 16 + static_cast<unsigned>(HexDigit(Peek()));
        return value;
    }

    // Reads a quoted text. Plain bytes go to bytes; each "\u" unit is handed
    // to unit after the bytes before it were flushed.
    template <typename FlushBytes, typename AddUnit>
    bool ReadQuoted(std::string& bytes, FlushBytes flush, AddUnit unit)
    {
        // On failure the position returns here, but flush and unit may already have added to the
        // caller's output, so callers must drop that output.
        const char* start = m_pos;
        SkipSpaceAndComments();
        const int quote = Peek();
        // Either quote may open a text, and only the same one closes it: 'say "hi"' is a single
        // text.
        if (quote != '"' && quote != '\'') {
            m_pos = start;
            return false;
        }
        ++m_pos;
        while (!AtEnd()) {
            const char c = *m_pos++;
            if (c == quote) {
                flush();
                return true;
            }
            if (c != '\\') {
                bytes.push_back(c);
                continue;
            }
            if (AtEnd())
                break;
            const char e = *m_pos++;
            switch (e) {
            case 'b': bytes.push_back('\b'); break;
            case 'f': bytes.push_back('\f'); break;
            case 'n': bytes.push_back('\n'); break;
            case 'r': bytes.push_back('\r'); break;
            case 't': bytes.push_back('\t'); break;
            case '/': bytes.push_back('/'); break;
            case '\\': bytes.push_back('\\'); break;
            case 'u':
                // The bytes collected so far must go out before the unit, or the text would change
                // order.
                flush();
                unit(ReadHex());
                break;
            default:
                if (e == quote) {
                    bytes.push_back(e);
                } else {
                    // An unknown escape is kept whole: "\q" stays a backslash and a q.
                    bytes.push_back('\\');
                    bytes.push_back(e);
                }
            }
        }
        m_pos = start;
        return false;
    }

    // A value's string: bytes decoded as UTF-8 (4-byte sequences become
    // surrogate pairs), "\u" units kept as they are.
    bool ReadWide(std::wstring& out)
    {
        std::string bytes;
        return ReadQuoted(
            bytes,
            [&] {
                // out is filled piece by piece, so the conversion must add to what is there
                // already.
                Utf8ToWide(bytes.data(), static_cast<int32_t>(bytes.size()), out);
                bytes.clear();
            },
            [&](unsigned u) { out.push_back(static_cast<wchar_t>(u)); });
    }

    // A key: bytes unchanged; "\u" escapes become UTF-8, pairs combined, a
    // lone surrogate U+FFFD.
    bool ReadNarrow(std::string& out)
    {
        std::string bytes;
        // A high surrogate waiting for its low half; 0 when there is none.
        unsigned pendingHigh = 0;
        auto flushHigh = [&] {
            if (pendingHigh) {
                out += "\xEF\xBF\xBD";
                pendingHigh = 0;
            }
        };
        // A key that ends on a high surrogate has no later unit to settle it, so flushHigh runs
        // once more after a successful read.
        return ReadQuoted(
            bytes,
            [&] {
                // ReadQuoted flushes before every unit, also between the halves of a pair. Only
                // real bytes in between make the waiting half a lone one.
                if (!bytes.empty())
                    flushHigh();
                out += bytes;
                bytes.clear();
            },
            [&](unsigned u) {
                if (u >= 0xDC00 && u <= 0xDFFF && pendingHigh) {
                    const unsigned cp = 0x10000 + ((pendingHigh - 0xD800) << 10) + (u - 0xDC00);
                    pendingHigh = 0;
                    AppendUtf8(out, cp);
                    return;
                }
                // Any other unit leaves the waiting half alone, so its replacement is written
                // first; a second high surrogate then starts waiting itself.
                flushHigh();
                if (u >= 0xD800 && u <= 0xDBFF)
                    pendingHigh = u;
                else if (u >= 0xDC00 && u <= 0xDFFF)
                    out += "\xEF\xBF\xBD";
                else
                    AppendUtf8(out, u);
            }) && (flushHigh(), true);
    }

    // Writes the shortest UTF-8 form: 0xE9 becomes C3 A9, 0x20AC becomes E2 82 AC. Surrogates must
    // be sorted out before the call, as they are not checked here.
    static void AppendUtf8(std::string& out, unsigned cp)
    {
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }

    // A number as a stream reads a double (optional sign, digits, fraction,
    // exponent), independent of the locale.
    bool ReadNumber(double& out)
    {
        const char* start = m_pos;
        SkipSpace();
        const char* p = m_pos;
        bool negative = false;
        // The sign is taken by hand because from_chars accepts no plus sign.
        if (p < m_end && (*p == '+' || *p == '-')) {
            negative = *p == '-';
            ++p;
        }
        // Demanding a digit or point here keeps out a second sign and the words "inf" and "nan",
        // which from_chars would accept.
        if (p >= m_end || !((*p >= '0' && *p <= '9') || *p == '.')) {
            m_pos = start;
            return false;
        }
        double value = 0;
        const std::from_chars_result r = std::from_chars(p, m_end, value, std::chars_format::general);
        if (r.ec != std::errc()) {  // not a number, or out of range as the stream finds it
            m_pos = start;
            return false;
        }
        m_pos = r.ptr;
        out = negative ? -value : value;
        return true;
    }

    // Tries each kind in turn, which works because a failed attempt puts the position back.
    // Whatever is no text, number, word, empty slot or array must be an object, so ReadObject's
    // failure is also the answer for unknown input.
    bool ReadValue(Value& value, int depth)
    {
        std::wstring text;
        if (ReadWide(text)) {
            value.set(std::move(text));
            return true;
        }
        double number = 0;
        if (ReadNumber(number)) {
            value.set(number);
            return true;
        }
        if (Match("true")) {
            value.set(true);
            return true;
        }
        if (Match("false")) {
            value.set(false);
            return true;
        }
        if (Match("null")) {
            value.set(Null());
            return true;
        }
        const int next = NextChar();
        // "[1,,2]" gives 1, null, 2: the comma is left for the caller, which takes it as the
        // separator.
        if (next == ',') {  // an empty slot: null, the comma stays
            value.set(Null());
            return true;
        }
        if (next == '[') {
            auto array = std::make_unique<Array>();
            if (!ReadArray(*array, depth + 1))
                return false;
            value.set(std::move(array));
            return true;
        }
        auto object = std::make_unique<Object>();
        if (!ReadObject(*object, depth + 1))
            return false;
        value.set(std::move(object));
        return true;
    }

    bool ReadObject(Object& object, int depth)
    {
        // The outermost object has depth 0, so containers at depths 0 to 256 are read and one at
        // 257 fails. That failure passes up through every enclosing container.
        if (depth > kMaxDepth)
            return false;
        const char* start = m_pos;
        if (!Match("{")) {
            m_pos = start;
            return false;
        }
        // Settled before the loop, which expects a key first.
        if (Match("}"))
            return true;
        for (;;) {
            std::string key;
            if (!ReadNarrow(key)) {
                if (NextChar() == '}')
                    break;  // a trailing comma
                m_pos = start;
                return false;
            }
            if (!Match(":")) {
                m_pos = start;
                return false;
            }
            auto value = std::make_unique<Value>();
            // No failure yet: the closing brace decides. In {"a":} it follows, so the object is
            // accepted without "a"; after a broken nested value the position is back at that
            // value's start, and the match below fails.
            if (!ReadValue(*value, depth))
                break;
            object.import(key, std::move(value));
            if (!Match(","))
                break;
        }
        if (!Match("}")) {
            m_pos = start;
            return false;
        }
        return true;
    }

    bool ReadArray(Array& array, int depth)
    {
        if (depth > kMaxDepth)
            return false;
        const char* start = m_pos;
        if (!Match("[")) {
            m_pos = start;
            return false;
        }
        if (Match("]"))
            return true;
        for (;;) {
            auto value = std::make_unique<Value>();
            // Ends the list at a trailing comma: "[1,]" holds one element. Any other unreadable
            // element fails at the bracket check below.
            if (!ReadValue(*value, depth))
                break;
            array.import(std::move(value));
            if (!Match(","))
                break;
        }
        if (!Match("]")) {
            m_pos = start;
            return false;
        }
        return true;
    }

    const char* m_pos;
    const char* m_end;
};

}  // namespace

void ReportFailedPrecondition(const char* expression, const char* file, int line)
{
    std::fprintf(stderr, "[JSONXX] expression '%s' failed at %s:%d -> \n", expression, file, line);
}

// The general template assigns a new T, which Array does not allow, so this one clears its
// instance instead. Each thread has a single instance: the next call on that thread empties what
// an earlier reference still points to.
template <> Array& EmptyOf<Array>()
{
    static thread_local Array empty;
    empty.reset();
    return empty;
}

template <> Object& EmptyOf<Object>()
{
    static thread_local Object empty;
    empty.reset();
    return empty;
}

// Defined here, where Value is complete, because destroying the owned pointers needs its full
// type.
Object::Object() = default;
Object::~Object() = default;
Array::Array() = default;
Array::~Array() = default;

// Of duplicate keys in a text the last one wins. The value must not be null, as has() dereferences
// it unchecked.
void Object::import(const std::string& key, std::unique_ptr<Value> value) { m_values[key] = std::move(value); }

bool Object::parse(const std::string& text) { return parse(text.data(), text.size()); }

bool Object::parse(const char* text, size_t length)
{
    // Earlier content goes even when the new text turns out unreadable.
    reset();
    CReader reader(text, length);
    return reader.ParseObject(*this);
}

// Every set() starts here, so no payload of an earlier kind lives on. INVALID_ belongs to no
// KindOf, hence is<T>() is false for every type until the next set().
void Value::reset()
{
    m_kind = INVALID_;
    m_number = 0;
    m_boolean = false;
    m_string.clear();
    m_wstring.clear();
    m_array.reset();
    m_object.reset();
}

std::string escape_string(const std::string& text)
{
    static const std::vector<std::string> table = [] {
        std::vector<std::string> t(256);
        for (int c = 0; c < 256; ++c) {
            if (c < 32) {
                char hex[8];
                std::snprintf(hex, sizeof hex, "\\u%04x", c);
                t[c] = hex;
            } else {
                t[c] = std::string(1, static_cast<char>(c));
            }
        }
        t['"'] = "\\\"";
        t['\\'] = "\\\\";
        t['/'] = "\\/";
        t['\b'] = "\\b";
        t['\f'] = "\\f";
        t['\n'] = "\\n";
        t['\r'] = "\\r";
        t['\t'] = "\\t";
        return t;
    }();
    std::string out;
    out.reserve(text.size() + 8);
    // The unsigned type keeps the index within 0 to 255; as a signed char, bytes from 128 up would
    // index before the table.
    for (unsigned char c : text) out += table[c];
    return out;
}

}  // namespace jsonxx
