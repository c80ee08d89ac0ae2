#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vf {

// One value of an XML property list. Dictionaries keep their keys in file order.
class PlistValue {
  public:
    enum class Type { String, Integer, Real, Bool, Date, Data, Array, Dict };
    using Array = std::vector<PlistValue>;
    using Dict = std::vector<std::pair<std::string, PlistValue>>;

    PlistValue() = default; // an empty string
    static PlistValue makeString(std::string text);
    static PlistValue makeInteger(long long value);
    static PlistValue makeReal(double value);
    static PlistValue makeBool(bool value);
    static PlistValue makeDate(std::string text);
    static PlistValue makeData(std::string base64);
    static PlistValue makeArray();
    static PlistValue makeDict();

    Type type() const { return type_; }
    bool isString() const { return type_ == Type::String; }
    bool isReal() const { return type_ == Type::Real; }
    bool isDate() const { return type_ == Type::Date; }
    bool isArray() const { return type_ == Type::Array; }
    bool isDict() const { return type_ == Type::Dict; }

    // Dictionary member, nullptr when absent or not a dictionary.
    const PlistValue* get(std::string_view key) const;
    // Array element, nullptr when out of range or not an array.
    const PlistValue* at(size_t index) const;
    // Elements of an array or members of a dictionary.
    size_t size() const;

    // Text of a string, date or data; empty otherwise.
    const std::string& asString() const;
    // Integer or real; fallback otherwise.
    double asNumber(double fallback = 0) const;
    // Integer (or a real with no fraction in range); fallback otherwise.
    long long asInteger(long long fallback = 0) const;
    // Bool; fallback otherwise.
    bool asBool(bool fallback = false) const;
    // Empty for other types.
    const Array& asArray() const;
    const Dict& asDict() const;

    // Building. A key set twice keeps its first place and the last value.
    void set(std::string key, PlistValue value);
    void push(PlistValue value);

  private:
    Type type_ = Type::String;
    std::string text_;
    long long integer_ = 0;
    double real_ = 0;
    bool bool_ = false;
    Array items_;
    Dict members_;
};

// Nesting deeper than this (arrays and dictionaries inside each other) is an error.
constexpr int kPlistMaxDepth = 64;
// Ours are a few tens of kilobytes; a larger file is not one of them.
constexpr size_t kPlistMaxBytes = 4u << 20;

// Parses an XML property list (<plist> holding one value). On failure gives nullopt and, when
// error is given, a one-line reason with the line number. Never crashes on any input.
std::optional<PlistValue> parsePlist(std::string_view xml, std::string* error = nullptr);

// The geometry strings of sprite atlases.
struct PlistPoint {
    double x = 0, y = 0;
};
struct PlistSize {
    double w = 0, h = 0;
};
struct PlistRect {
    double x = 0, y = 0, w = 0, h = 0;
};

// "{x,y}" (spaces allowed).
std::optional<PlistPoint> parsePlistPoint(std::string_view text);
// "{w,h}".
std::optional<PlistSize> parsePlistSize(std::string_view text);
// "{{x,y},{w,h}}".
std::optional<PlistRect> parsePlistRect(std::string_view text);

} // namespace vf
