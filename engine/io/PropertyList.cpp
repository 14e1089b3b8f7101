/*
 * Turns property list XML into a PropertyValue tree and writes such a tree back as XML. Reading
 * has two stages: expat callbacks first collect the whole document into a flat vector of elements
 * linked by index, then a recursive reader converts them from the root down, carrying a
 * slash-separated path for its errors. Problems in either stage leave as a ContentError naming the
 * file. Writing is a single recursion that appends to one string.
 */
#include "engine/io/PropertyList.h"

#include <expat.h>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/base/ContentError.h"
#include "engine/base/NumberText.h"

namespace engine {

namespace {

// Strips blanks, tabs and line ends from both ends, so that a number may stand on a line of its
// own inside its element. For " 42\n" begin is 1 and end is 2, which gives the two characters
// "42".
std::string trim(std::string_view text)
{
    const auto begin = text.find_first_not_of(" \t\r\n");
    // Blank or empty text must leave here, since substr throws when it starts at npos.
    if (begin == std::string_view::npos) {
        return {};
    }
    const auto end = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(begin, end - begin + 1));
}

// A whole document read by expat into a flat list of elements (a list, not a
// tree of owners: however deep a hostile document nests, nothing recurses
// over it but the reader below, which stops at _maxDepth).
struct Element {
    std::string name;
    std::string text;           // all character data directly inside (text and CDATA pieces)
    // Indices rather than pointers, because the vector that holds the elements moves them as it
    // grows.
    std::vector<int> children;  // indices of the child elements, in order
};

class Document {
public:
    std::vector<Element> elements;  // elements[0] is the root once parsed
    std::string error;              // set when the document is refused

    bool parse(std::string_view xml)
    {
        // Naming the encoding here makes expat read the bytes as UTF-8 whatever the XML
        // declaration says.
        XML_Parser parser = XML_ParserCreate("UTF-8");
        if (!parser) {
            error = "out of memory";
            return false;
        }
        _parser = parser;
        XML_SetUserData(parser, this);
        XML_SetElementHandler(parser, &Document::onStart, &Document::onEnd);
        XML_SetCharacterDataHandler(parser, &Document::onText);
        // Entities declared in the document itself are refused: a few lines of
        // them can expand to gigabytes. External ones are never fetched.
        XML_SetEntityDeclHandler(parser, &Document::onEntity);
        bool ok = true;
        std::string_view rest = xml;
        // Fed in pieces: expat takes int lengths.
        constexpr std::size_t piece = 1 << 20;
        // The body runs at least once, so empty input still reaches expat as a final piece and is
        // reported as malformed. For 2.5 MiB the pieces are 1, 1 and 0.5 MiB, and just the third
        // is marked last; a text of exactly 1 MiB is a single piece that is already last.
        do {
            const std::size_t n = std::min(rest.size(), piece);
            const bool last = n == rest.size();
            if (XML_Parse(parser, rest.data(), static_cast<int>(n), last ? 1 : 0) != XML_STATUS_OK) {
                ok = false;
                break;
            }
            rest.remove_prefix(n);
        } while (!rest.empty());
        // When onEntity stopped the parse, error already holds its reason, and expat's own would
        // merely say that parsing was aborted. Offset and code have to be read before the parser
        // is freed.
        if (!ok && error.empty()) {
            error = std::string("malformed XML at offset ") + std::to_string(XML_GetCurrentByteIndex(parser)) + ": " +
                    XML_ErrorString(XML_GetErrorCode(parser));
        }
        XML_ParserFree(parser);
        return ok;
    }

private:
    // Pushed by onStart and popped by onEnd, so its back is the parent of a new element and the
    // owner of incoming text. expat reports mismatched tags as an error, which keeps the two in
    // step.
    std::vector<int> _open;  // the elements being read, innermost last
    XML_Parser _parser = nullptr;

    // The index is taken before the element is appended, so it is the place the element is about
    // to get. The parent's child list is updated first, in document order. Attributes are ignored.
    static void XMLCALL onStart(void* self, const XML_Char* name, const XML_Char**)
    {
        Document& d = *static_cast<Document*>(self);
        const int index = static_cast<int>(d.elements.size());
        if (!d._open.empty()) d.elements[static_cast<std::size_t>(d._open.back())].children.push_back(index);
        d.elements.push_back(Element{name, {}, {}});
        d._open.push_back(index);
    }

    static void XMLCALL onEnd(void* self, const XML_Char*) { static_cast<Document*>(self)->_open.pop_back(); }

    // expat may deliver one run of text in several calls, for instance around a line end or a
    // character reference, so each piece is appended. The text is not zero-terminated; length
    // bounds it.
    static void XMLCALL onText(void* self, const XML_Char* text, int length)
    {
        Document& d = *static_cast<Document*>(self);
        if (!d._open.empty()) d.elements[static_cast<std::size_t>(d._open.back())].text.append(text, length);
    }

    static void XMLCALL onEntity(void* self, const XML_Char*, int, const XML_Char*, int, const XML_Char*,
                                 const XML_Char*, const XML_Char*, const XML_Char*)
    {
        Document& d = *static_cast<Document*>(self);
        d.error = "entity declarations are not allowed";
        // XML_FALSE makes the stop final: XML_Parse returns an error status, and parse leaves its
        // loop.
        XML_StopParser(d._parser, XML_FALSE);
    }
};

// Builds the path shown in errors: "" and "frames" give "frames", and adding "2" gives "frames/2".
// The root has the empty path, so no path begins with a slash.
std::string joinPath(const std::string& path, const std::string& part)
{
    return path.empty() ? part : path + "/" + part;
}

// Converts elements to values by calling itself for each child. It keeps references to the
// document and the file name, so both must outlive it.
class Reader {
public:
    // Deeper nesting than any real list is refused rather than followed down the stack.
    static constexpr int _maxDepth = 256;

    Reader(const Document& document, const std::string& file) : _document(document), _file(file) {}

    PropertyValue read(int index, const std::string& path, int depth = 0) const
    {
        const Element& node = element(index);
        const std::string_view name = node.name;
        // Just containers count, as they alone recurse. The root is at depth 0, so 256 containers
        // inside one another pass and the 257th is refused, while a plain value inside the 256th
        // is still read.
        if ((name == "dict" || name == "array") && depth >= _maxDepth) {
            fail(path, "nested deeper than " + std::to_string(_maxDepth) + " levels");
        }
        if (name == "dict") {
            return readDict(node, path, depth);
        }
        if (name == "array") {
            PropertyVector items;
            int position = 0;
            for (int child : node.children) {
                items.push_back(read(child, joinPath(path, std::to_string(position)), depth + 1));
                ++position;
            }
            return PropertyValue(std::move(items));
        }
        // These three all become strings with their text untouched: blanks are kept, and the
        // content of a <data> stays in its encoded form.
        if (name == "string" || name == "date" || name == "data") {
            return PropertyValue(node.text);
        }
        if (name == "integer") {
            return readInteger(node, path);
        }
        if (name == "real") {
            return readReal(node, path);
        }
        if (name == "true") {
            return PropertyValue(true);
        }
        if (name == "false") {
            return PropertyValue(false);
        }
        // fail throws and is marked noreturn, so read needs no return value after it.
        fail(path, "unknown element <" + std::string(name) + ">");
    }

private:
    const Element& element(int index) const { return _document.elements[static_cast<std::size_t>(index)]; }

    [[noreturn]] void fail(const std::string& path, const std::string& reason) const
    {
        throw ContentError(_file, path, reason);
    }

    // Children come in pairs, a <key> and then its value, and each turn of the loop consumes both.
    // When a key is repeated, the later value replaces the earlier one.
    PropertyValue readDict(const Element& node, const std::string& path, int depth) const
    {
        PropertyMap entries;
        const std::vector<int>& children = node.children;
        for (std::size_t i = 0; i < children.size(); ++i) {
            const Element& keyElement = element(children[i]);
            if (keyElement.name != "key") {
                fail(path, "expected <key> in <dict>, found <" + keyElement.name + ">");
            }
            const std::string& key = keyElement.text;
            // The bounds test comes first, so that a key at the very end does not read past the
            // list. Two keys in a row fail under the path of the first, since that is the one
            // lacking a value.
            if (i + 1 >= children.size() || element(children[i + 1]).name == "key") {
                fail(joinPath(path, key), "key without a value");
            }
            ++i;
            entries[key] = read(children[i], joinPath(path, key), depth + 1);
        }
        return PropertyValue(std::move(entries));
    }

    PropertyValue readInteger(const Element& node, const std::string& path) const
    {
        std::string text = trim(node.text);
        std::string_view digits = text;
        // std::from_chars does not accept a leading plus sign, so it is dropped here.
        if (!digits.empty() && digits.front() == '+') {
            digits.remove_prefix(1);
        }
        std::int64_t value = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        // The whole text has to be used up: "12px" stops at the p and is refused, and so is a
        // number that does not fit 64 bits, through the error code.
        if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
            fail(path, "malformed integer \"" + text + "\"");
        }
        return PropertyValue(value);
    }

    PropertyValue readReal(const Element& node, const std::string& path) const
    {
        const std::string text = trim(node.text);
        char* end = nullptr;
        const double value = std::strtod(text.c_str(), &end);
        // strtod reports no failure other than where it stopped, so the end must be that of the
        // text; "1.5x" is refused. It also takes "inf" and "nan", the forms formatReal writes.
        if (text.empty() || end != text.c_str() + text.size()) {
            fail(path, "malformed real \"" + text + "\"");
        }
        return PropertyValue(value);
    }

    const Document& _document;
    const std::string& _file;
};

// Looks at each source character once, so the ampersands it writes are not escaped again: "a<b&c"
// becomes "a&lt;b&amp;c".
void escapeInto(std::string& out, const std::string& text)
{
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            default: out += c; break;
        }
    }
}

std::string formatReal(double value)
{
    if (std::isnan(value)) {
        return "nan";
    }
    if (std::isinf(value)) {
        return value > 0 ? "inf" : "-inf";
    }
    char buffer[64];
    const auto result = numberToChars(buffer, buffer + sizeof buffer, value);
    // The characters are not zero-terminated, so the string is built from the range up to
    // result.ptr.
    return std::string(buffer, result.ptr);
}

// Stays in float for finite values: 0.1f widened to double is 0.10000000149011612, and its digits
// would be written out in that length. Infinities and NaN lose nothing by widening.
std::string formatFloat(float value)
{
    if (std::isnan(value) || std::isinf(value)) {
        return formatReal(value);
    }
    char buffer[64];
    const auto result = numberToChars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// Appends one value as whole lines, indented by depth tabs. Items of a container go one level
// deeper, and a key stands on its own line just before its value, the order readDict expects.
void writeValue(std::string& out, const PropertyValue& value, int depth)
{
    const std::string indent(static_cast<std::size_t>(depth), '\t');
    switch (value.getType()) {
        // An empty value has no element of its own here; it is written as an empty string and
        // reads back as one.
        case PropertyValue::Type::None: out += indent + "<string></string>\n"; break;
        case PropertyValue::Type::Integer:
            out += indent + "<integer>" + std::to_string(value.asInt64()) + "</integer>\n";
            break;
        case PropertyValue::Type::Float: out += indent + "<real>" + formatFloat(value.asFloat()) + "</real>\n"; break;
        case PropertyValue::Type::Double: out += indent + "<real>" + formatReal(value.asDouble()) + "</real>\n"; break;
        case PropertyValue::Type::Boolean: out += indent + (value.asBool() ? "<true/>\n" : "<false/>\n"); break;
        case PropertyValue::Type::String:
            out += indent + "<string>";
            escapeInto(out, value.asString());
            out += "</string>\n";
            break;
        case PropertyValue::Type::Map:
            if (value.asMap().empty()) {
                out += indent + "<dict/>\n";
                break;
            }
            out += indent + "<dict>\n";
            for (const auto& [key, item] : value.asMap()) {
                out += indent + "\t<key>";
                escapeInto(out, key);
                out += "</key>\n";
                writeValue(out, item, depth + 1);
            }
            out += indent + "</dict>\n";
            break;
        case PropertyValue::Type::Vector:
            if (value.asVector().empty()) {
                out += indent + "<array/>\n";
                break;
            }
            out += indent + "<array>\n";
            for (const PropertyValue& item : value.asVector()) {
                writeValue(out, item, depth + 1);
            }
            out += indent + "</array>\n";
            break;
    }
}

}  // namespace

// The <plist> wrapper is optional: with it the value is its first child, without it the root
// element itself. Errors found before the reader starts carry an empty path.
PropertyValue parsePropertyList(std::string_view xml, const std::string& fileForErrors)
{
    Document document;
    if (!document.parse(xml)) {
        throw ContentError(fileForErrors, "", document.error);
    }
    if (document.elements.empty()) {
        throw ContentError(fileForErrors, "", "no root element");
    }
    int root = 0;
    if (document.elements[0].name == "plist") {
        if (document.elements[0].children.empty()) {
            throw ContentError(fileForErrors, "", "empty <plist>");
        }
        root = document.elements[0].children.front();
    }
    return Reader(document, fileForErrors).read(root, "");
}

std::string writePropertyList(const PropertyValue& value)
{
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n";
    // The outermost value starts at depth 0, so it is not indented under <plist>.
    writeValue(out, value, 0);
    out += "</plist>\n";
    return out;
}

}  // namespace engine
