/*
 * Turns property-list XML into a tree of PlistValue, and strings such as "{1,2}" into points,
 * sizes and rectangles. parsePlist() has pugixml build the document, checks for a <plist> root
 * holding exactly one value, and passes that value to Reader, which recurses through dicts and
 * arrays. One bad element fails the whole parse: Reader keeps the first reason with its line, and
 * the empty result travels back up through each level. The typed getters do not fail; a value of
 * another type gives null, the fallback or something empty.
 */
#include "engine/assets/Plist.h"

#include <pugixml.hpp>

#include <charconv>
#include <cmath>
#include <cstring>

namespace vf {

// type_ is not set here: this relies on String being the type of a new value.
PlistValue PlistValue::makeString(std::string text) {
    PlistValue value;
    value.text_ = std::move(text);
    return value;
}

PlistValue PlistValue::makeInteger(long long number) {
    PlistValue value;
    value.type_ = Type::Integer;
    value.integer_ = number;
    return value;
}

PlistValue PlistValue::makeReal(double number) {
    PlistValue value;
    value.type_ = Type::Real;
    value.real_ = number;
    return value;
}

PlistValue PlistValue::makeBool(bool flag) {
    PlistValue value;
    value.type_ = Type::Bool;
    value.bool_ = flag;
    return value;
}

// The text is kept as it came, with no check that it is a date; asString() returns it.
PlistValue PlistValue::makeDate(std::string text) {
    PlistValue value = makeString(std::move(text));
    value.type_ = Type::Date;
    return value;
}

// Stays encoded and unchecked; a caller that wants the bytes has to decode asString() itself.
PlistValue PlistValue::makeData(std::string base64) {
    PlistValue value = makeString(std::move(base64));
    value.type_ = Type::Data;
    return value;
}

PlistValue PlistValue::makeArray() {
    PlistValue value;
    value.type_ = Type::Array;
    return value;
}

PlistValue PlistValue::makeDict() {
    PlistValue value;
    value.type_ = Type::Dict;
    return value;
}

// Searches the members one by one. The pointer leads into this dict, so it must not be used after
// the dict is gone.
const PlistValue* PlistValue::get(std::string_view key) const {
    if (type_ != Type::Dict) return nullptr;
    for (const auto& [name, value] : members_) {
        if (name == key) return &value;
    }
    return nullptr;
}

const PlistValue* PlistValue::at(size_t index) const {
    if (type_ != Type::Array || index >= items_.size()) return nullptr;
    return &items_[index];
}

// Counts items or members only; a string gives 0, whatever its length.
size_t PlistValue::size() const {
    return type_ == Type::Array ? items_.size() : type_ == Type::Dict ? members_.size() : 0;
}

const std::string& PlistValue::asString() const {
    // Static because the function returns a reference, which needs something that outlives the
    // call. asArray() and asDict() do the same.
    static const std::string empty;
    return type_ == Type::String || type_ == Type::Date || type_ == Type::Data ? text_ : empty;
}

double PlistValue::asNumber(double fallback) const {
    if (type_ == Type::Integer) return static_cast<double>(integer_);
    if (type_ == Type::Real) return real_;
    return fallback;
}

// A real counts only when it is whole: 2.0 gives 2, 2.5 gives the fallback. The upper bound is
// exclusive because -2^63 fits a long long and 2^63 does not.
long long PlistValue::asInteger(long long fallback) const {
    if (type_ == Type::Integer) return integer_;
    // 2^63 as a double; the range check keeps the conversion defined.
    if (type_ == Type::Real && std::isfinite(real_) && real_ == std::trunc(real_) &&
        real_ >= -9223372036854775808.0 && real_ < 9223372036854775808.0)
        return static_cast<long long>(real_);
    return fallback;
}

// Numbers are not converted, so an integer 1 gives the fallback.
bool PlistValue::asBool(bool fallback) const {
    return type_ == Type::Bool ? bool_ : fallback;
}

const PlistValue::Array& PlistValue::asArray() const {
    static const Array empty;
    return type_ == Type::Array ? items_ : empty;
}

const PlistValue::Dict& PlistValue::asDict() const {
    static const Dict empty;
    return type_ == Type::Dict ? members_ : empty;
}

// A repeated key replaces the value in place: the last value wins but keeps the first one's
// position. The type is not checked, and members set on anything but a dict stay invisible to
// get(), size() and asDict().
void PlistValue::set(std::string key, PlistValue value) {
    for (auto& member : members_) {
        if (member.first == key) {
            member.second = std::move(value);
            return;
        }
    }
    members_.emplace_back(std::move(key), std::move(value));
}

// Meant for arrays only; on another type the item is stored, but at() and size() ignore it.
void PlistValue::push(PlistValue value) {
    items_.push_back(std::move(value));
}

namespace {

// Returns a view into the argument, so the text behind it must outlive the result. Text that is
// all space gives an empty view.
std::string_view trim(std::string_view text) {
    const char* space = " \t\r\n";
    size_t first = text.find_first_not_of(space);
    if (first == std::string_view::npos) return {};
    size_t last = text.find_last_not_of(space);
    return text.substr(first, last - first + 1);
}

// Converts pugixml nodes to values and remembers why it failed. The XML text is kept only to turn
// byte offsets into line numbers, so it must be the same text pugixml parsed and must outlive the
// reader.
class Reader {
  public:
    explicit Reader(std::string_view xml) : xml_(xml) {}

    // `depth` is the number of containers around the node, 0 for the top value.
    std::optional<PlistValue> read(pugi::xml_node node, int depth) {
        std::string_view name = node.name();
        if (name == "dict" || name == "array") {
            // Tested before going down, which bounds the recursion however deep the file nests.
            // Plain values are still accepted at this depth.
            if (depth >= kPlistMaxDepth) return fail(node, "nesting deeper than 64 levels");
            return name == "dict" ? readDict(node, depth) : readArray(node, depth);
        }
        // Spaces at either end are part of a string and stay, unlike in dates and numbers.
        if (name == "string") return PlistValue::makeString(text(node));
        if (name == "date") return PlistValue::makeDate(std::string(trim(text(node))));
        if (name == "data") {
            std::string compact;
            for (char c : text(node)) {
                // Data is often wrapped over several indented lines, so all the white space inside
                // it goes, not just that at the ends.
                if (c != ' ' && c != '\t' && c != '\r' && c != '\n') compact += c;
            }
            return PlistValue::makeData(std::move(compact));
        }
        if (name == "true" || name == "false") {
            if (node.find_child([](pugi::xml_node c) { return c.type() == pugi::node_element; }) ||
                !trim(text(node)).empty())
                return fail(node, "<true/> and <false/> must be empty");
            return PlistValue::makeBool(name == "true");
        }
        if (name == "integer") {
            // Kept in a variable because `digits` is a view into it; trimming the temporary
            // directly would leave the view dangling.
            std::string body = text(node);
            std::string_view digits = trim(body);
            // from_chars() accepts a minus sign but no plus sign.
            if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
            long long number = 0;
            auto [end, error] =
                std::from_chars(digits.data(), digits.data() + digits.size(), number);
            // The number must use up all the text: "12px" stops after 12 and is refused. A value
            // too large for a long long comes back as an error.
            if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
                return fail(node, "bad integer");
            return PlistValue::makeInteger(number);
        }
        if (name == "real") {
            std::string body = text(node);
            std::string_view digits = trim(body);
            if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
            double number = 0;
            // Exponents work, so "1e3" is 1000. Infinity and NaN are accepted as well, which is
            // why asInteger() tests for finite values.
            auto [end, error] =
                std::from_chars(digits.data(), digits.data() + digits.size(), number);
            if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
                return fail(node, "bad real");
            return PlistValue::makeReal(number);
        }
        return fail(node, "unknown element <" + std::string(name) + ">");
    }

    const std::string& error() const { return error_; }

    // The result is empty in each case, so callers can return it directly. Only the first reason
    // is kept.
    std::optional<PlistValue> fail(pugi::xml_node node, const std::string& what) {
        if (!error_.empty()) return std::nullopt;
        error_ = "line " + std::to_string(lineOf(node)) + ": ";
        // Names and keys quoted from the file may hold line breaks; the reason stays one line.
        for (char c : what) {
            // Compared as unsigned because the bytes of non-ASCII text can be negative as char and
            // would be replaced as control characters.
            if (static_cast<unsigned char>(c) >= 0x20) error_ += c;
            else error_ += c == '\n' ? "\\n" : "?";
        }
        return std::nullopt;
    }

  private:
    // Takes the children in pairs, a <key> and then the next element, passing over white space
    // between them.
    std::optional<PlistValue> readDict(pugi::xml_node node, int depth) {
        PlistValue dict = PlistValue::makeDict();
        pugi::xml_node child = node.first_child();
        for (; child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element) continue;
            if (std::strcmp(child.name(), "key") != 0)
                return fail(child,
                            "expected <key> in <dict>, found <" + std::string(child.name()) + ">");
            std::string key = text(child);
            pugi::xml_node valueNode = child.next_sibling();
            while (valueNode && valueNode.type() != pugi::node_element)
                valueNode = valueNode.next_sibling();
            if (!valueNode) return fail(child, "key \"" + key + "\" has no value");
            std::optional<PlistValue> value = read(valueNode, depth + 1);
            if (!value) return std::nullopt;
            dict.set(std::move(key), std::move(*value));
            // Moves on to the value just read, so the loop's own step lands behind it. Without
            // this the value would be taken for the next key and refused.
            child = valueNode;
        }
        return dict;
    }

    // Items keep the order of the file, and one that fails discards the whole array.
    std::optional<PlistValue> readArray(pugi::xml_node node, int depth) {
        PlistValue array = PlistValue::makeArray();
        for (pugi::xml_node child : node.children()) {
            if (child.type() != pugi::node_element) continue;
            std::optional<PlistValue> value = read(child, depth + 1);
            if (!value) return std::nullopt;
            array.push(std::move(*value));
        }
        return array;
    }

    // Joins the pieces because a CDATA section splits the text into several nodes:
    // "a<![CDATA[<b]]>" gives "a<b". Child elements are left out.
    static std::string text(pugi::xml_node node) {
        std::string result;
        for (pugi::xml_node child : node.children()) {
            if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
                result += child.value();
        }
        return result;
    }

    size_t lineOf(pugi::xml_node node) const {
        ptrdiff_t offset = node.offset_debug();
        return lineAt(offset < 0 ? 0 : static_cast<size_t>(offset));
    }

  public:
    // Counts from 1 by scanning from the start of the text, a cost paid only when an error is
    // reported. An offset beyond the end gives the last line.
    size_t lineAt(size_t offset) const {
        size_t line = 1;
        for (size_t i = 0; i < offset && i < xml_.size(); ++i) {
            if (xml_[i] == '\n') ++line;
        }
        return line;
    }

  private:
    std::string_view xml_;
    std::string error_;
};

} // namespace

std::optional<PlistValue> parsePlist(std::string_view xml, std::string* error) {
    // Owns the nodes the reader walks through, so it has to live until reading is done. The values
    // hold their own copies of the text and can outlast it.
    pugi::xml_document document;
    // No DOCTYPE expansion happens in pugixml; entities beyond the XML five are not expanded.
    pugi::xml_parse_result parsed = document.load_buffer(
        xml.data(), xml.size(), pugi::parse_default | pugi::parse_ws_pcdata_single,
        pugi::encoding_utf8);
    Reader reader(xml);
    auto failWith = [&](std::string what) -> std::optional<PlistValue> {
        if (error) *error = std::move(what);
        return std::nullopt;
    };
    if (!parsed) {
        size_t offset = parsed.offset < 0 ? 0 : static_cast<size_t>(parsed.offset);
        return failWith("line " + std::to_string(reader.lineAt(offset)) + ": " +
                        parsed.description());
    }
    pugi::xml_node root = document.document_element();
    if (std::strcmp(root.name(), "plist") != 0) {
        reader.fail(root, "the root element is <" + std::string(root.name()) + ">, not <plist>");
        return failWith(reader.error());
    }
    // An empty node tests as false, which here means that no value has been seen yet.
    pugi::xml_node valueNode;
    for (pugi::xml_node child : root.children()) {
        if (child.type() != pugi::node_element) continue;
        if (valueNode) {
            reader.fail(child, "more than one value in <plist>");
            return failWith(reader.error());
        }
        valueNode = child;
    }
    if (!valueNode) {
        reader.fail(root, "empty <plist>");
        return failWith(reader.error());
    }
    std::optional<PlistValue> value = reader.read(valueNode, 0);
    if (!value) return failWith(reader.error());
    return value;
}

namespace {

// Reads "{a,b}" from the front of text, leaving the rest.
bool readPair(std::string_view& text, double& a, double& b) {
    auto skipSpace = [&] {
        while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
            text.remove_prefix(1);
    };
    auto expect = [&](char c) {
        skipSpace();
        if (text.empty() || text.front() != c) return false;
        text.remove_prefix(1);
        return true;
    };
    // Reads one finite number and drops just the characters it used, leaving the comma or brace
    // after it for expect().
    auto number = [&](double& out) {
        skipSpace();
        if (!text.empty() && text.front() == '+') text.remove_prefix(1);
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
        if (error != std::errc() || !std::isfinite(out)) return false;
        text.remove_prefix(static_cast<size_t>(end - text.data()));
        return true;
    };
    // Stops at the first part that does not match, with `text` already partly used up, so callers
    // must give up on it. "{10, 20},{3,4}" leaves ",{3,4}".
    return expect('{') && number(a) && expect(',') && number(b) && expect('}');
}

bool onlySpaceLeft(std::string_view text) {
    return trim(text).empty();
}

} // namespace

// The whole text must be one pair: "{1, 2} " is accepted, "{1,2}x" is not.
std::optional<PlistPoint> parsePlistPoint(std::string_view text) {
    PlistPoint point;
    if (!readPair(text, point.x, point.y) || !onlySpaceLeft(text)) return std::nullopt;
    return point;
}

std::optional<PlistSize> parsePlistSize(std::string_view text) {
    PlistSize size;
    if (!readPair(text, size.w, size.h) || !onlySpaceLeft(text)) return std::nullopt;
    return size;
}

// Takes "{{1,2},{3,4}}" apart from the left: the outer brace, the position pair, the comma, the
// size pair. Spaces are allowed between these parts.
std::optional<PlistRect> parsePlistRect(std::string_view text) {
    PlistRect rect;
    text = trim(text);
    if (text.empty() || text.front() != '{') return std::nullopt;
    text.remove_prefix(1);
    if (!readPair(text, rect.x, rect.y)) return std::nullopt;
    text = trim(text);
    if (text.empty() || text.front() != ',') return std::nullopt;
    text.remove_prefix(1);
    if (!readPair(text, rect.w, rect.h)) return std::nullopt;
    text = trim(text);
    // Just the outer closing brace may be left; a missing one or anything behind it is refused.
    if (text != "}") return std::nullopt;
    return rect;
}

} // namespace vf
