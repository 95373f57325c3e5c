// A small JSON reader for the cloud providers' answers, and the escaping of
// texts placed into JSON the connectors write. Keys are narrow (UTF-8) texts,
// every string value the reader produces is a wide (UTF-16) text.
#pragma once
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace jsonxx {

class Value;
class Object;
class Array;

typedef double Number;
typedef bool Boolean;
typedef std::string String;    // narrow text; the reader never produces it
typedef std::wstring WString;  // every string value the reader produces
struct Null {};

// Writes the failed precondition to the standard error stream.
void ReportFailedPrecondition(const char* expression, const char* file, int line);

// Kinds of a value, in the order their numbers are known by.
enum EKind { NUMBER_ = 0, STRING_, WSTRING_, BOOL_, NULL_, ARRAY_, OBJECT_, INVALID_ };

template <typename T> struct KindOf;
template <> struct KindOf<Number> { static const EKind value = NUMBER_; };
template <> struct KindOf<String> { static const EKind value = STRING_; };
template <> struct KindOf<WString> { static const EKind value = WSTRING_; };
template <> struct KindOf<Boolean> { static const EKind value = BOOL_; };
template <> struct KindOf<Null> { static const EKind value = NULL_; };
template <> struct KindOf<Array> { static const EKind value = ARRAY_; };
template <> struct KindOf<Object> { static const EKind value = OBJECT_; };

// An ordered map from a narrow key to an owned value (byte-wise key order).
class Object {
public:
    Object();
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Clears the object and reads one JSON object from the start of text;
    // what follows its closing brace is ignored. On failure what was read
    // so far stays.
    bool parse(const std::string& text);
    bool parse(const char* text, size_t length);

    template <typename T> bool has(const std::string& key) const;
    // The payload of kind T; a failed precondition is written to the error
    // stream and an empty value of that kind is given instead.
    template <typename T> T& get(const std::string& key);

    size_t size() const { return m_values.size(); }
    bool empty() const { return m_values.empty(); }
    const std::map<std::string, std::unique_ptr<Value>>& kv_map() const { return m_values; }
    void reset() { m_values.clear(); }
    // Stores value under key, replacing an earlier one.
    void import(const std::string& key, std::unique_ptr<Value> value);

private:
    std::map<std::string, std::unique_ptr<Value>> m_values;
};

// A sequence of owned values.
class Array {
public:
    Array();
    ~Array();
    Array(const Array&) = delete;
    Array& operator=(const Array&) = delete;

    template <typename T> bool has(size_t i) const;
    template <typename T> T& get(size_t i);
    size_t size() const { return m_values.size(); }
    bool empty() const { return m_values.empty(); }
    const std::vector<std::unique_ptr<Value>>& values() const { return m_values; }
    void reset() { m_values.clear(); }
    void import(std::unique_ptr<Value> value) { m_values.push_back(std::move(value)); }

private:
    std::vector<std::unique_ptr<Value>> m_values;
};

// One value: a kind and the payload it owns.
class Value {
public:
    Value() = default;
    Value(const Value&) = delete;
    Value& operator=(const Value&) = delete;

    EKind kind() const { return m_kind; }
    template <typename T> bool is() const { return m_kind == KindOf<T>::value; }
    template <typename T> T& get();

    void reset();
    void set(Number number) { reset(); m_kind = NUMBER_; m_number = number; }
    void set(Boolean boolean) { reset(); m_kind = BOOL_; m_boolean = boolean; }
    void set(Null) { reset(); m_kind = NULL_; }
    void set(String text) { reset(); m_kind = STRING_; m_string = std::move(text); }
    void set(WString text) { reset(); m_kind = WSTRING_; m_wstring = std::move(text); }
    void set(std::unique_ptr<Array> array) { reset(); m_kind = ARRAY_; m_array = std::move(array); }
    void set(std::unique_ptr<Object> object) { reset(); m_kind = OBJECT_; m_object = std::move(object); }

private:
    template <typename T> T& payload();

    EKind m_kind = INVALID_;
    Number m_number = 0;
    Boolean m_boolean = false;
    String m_string;
    WString m_wstring;
    std::unique_ptr<Array> m_array;
    std::unique_ptr<Object> m_object;
};

// The text escaped for the inside of a JSON string (no surrounding quotes):
// the quote, the backslash, '/', and the control characters; bytes of 128
// and more are copied unchanged.
std::string escape_string(const std::string& text);

// An empty value of kind T, handed out when a precondition fails.
template <typename T> T& EmptyOf()
{
    static thread_local T empty;
    empty = T();
    return empty;
}
template <> Array& EmptyOf<Array>();
template <> Object& EmptyOf<Object>();

template <> inline Number& Value::payload<Number>() { return m_number; }
template <> inline Boolean& Value::payload<Boolean>() { return m_boolean; }
template <> inline String& Value::payload<String>() { return m_string; }
template <> inline WString& Value::payload<WString>() { return m_wstring; }
template <> inline Array& Value::payload<Array>() { return *m_array; }
template <> inline Object& Value::payload<Object>() { return *m_object; }
template <> inline Null& Value::payload<Null>() { return EmptyOf<Null>(); }

template <typename T> T& Value::get()
{
    if (!is<T>()) {
        ReportFailedPrecondition(KindOf<T>::value == WSTRING_   ? "is<WString>()"
                                 : KindOf<T>::value == NUMBER_  ? "is<Number>()"
                                 : KindOf<T>::value == ARRAY_   ? "is<Array>()"
                                 : KindOf<T>::value == OBJECT_  ? "is<Object>()"
                                 : KindOf<T>::value == BOOL_    ? "is<Boolean>()"
                                 : KindOf<T>::value == STRING_  ? "is<String>()"
                                                                : "is<Null>()",
                                 __FILE__, __LINE__);
        return EmptyOf<T>();
    }
    return payload<T>();
}

template <typename T> bool Object::has(const std::string& key) const
{
    auto it = m_values.find(key);
    return it != m_values.end() && it->second->is<T>();
}

template <typename T> T& Object::get(const std::string& key)
{
    if (!has<T>(key)) {
        ReportFailedPrecondition("has<T>(key)", __FILE__, __LINE__);
        return EmptyOf<T>();
    }
    return m_values.find(key)->second->get<T>();
}

template <typename T> bool Array::has(size_t i) const { return i < m_values.size() && m_values[i]->is<T>(); }

template <typename T> T& Array::get(size_t i)
{
    if (i >= m_values.size()) {
        ReportFailedPrecondition("i < size()", __FILE__, __LINE__);
        return EmptyOf<T>();
    }
    return m_values[i]->get<T>();
}

}  // namespace jsonxx
