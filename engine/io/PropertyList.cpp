#include "engine/io/PropertyList.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <pugixml.hpp>

#include "engine/base/ContentError.h"

namespace engine {

namespace {

std::string trim(std::string_view text)
{
    const auto begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string_view::npos) {
        return {};
    }
    const auto end = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(begin, end - begin + 1));
}

// All character data of an element (text and CDATA pieces).
std::string textOf(const pugi::xml_node& node)
{
    std::string text;
    for (const pugi::xml_node& child : node.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            text += child.value();
        }
    }
    return text;
}

std::string joinPath(const std::string& path, const std::string& part)
{
    return path.empty() ? part : path + "/" + part;
}

class Reader {
public:
    // Deeper nesting than any real list is refused rather than followed down the stack.
    static constexpr int _maxDepth = 256;

    explicit Reader(const std::string& file) : _file(file) {}

    PropertyValue read(const pugi::xml_node& node, const std::string& path, int depth = 0) const
    {
        const std::string_view name = node.name();
        if ((name == "dict" || name == "array") && depth >= _maxDepth) {
            fail(path, "nested deeper than " + std::to_string(_maxDepth) + " levels");
        }
        if (name == "dict") {
            return readDict(node, path, depth);
        }
        if (name == "array") {
            PropertyVector items;
            int index = 0;
            for (const pugi::xml_node& child : node.children()) {
                if (child.type() != pugi::node_element) {
                    continue;
                }
                items.push_back(read(child, joinPath(path, std::to_string(index)), depth + 1));
                ++index;
            }
            return PropertyValue(std::move(items));
        }
        if (name == "string" || name == "date" || name == "data") {
            return PropertyValue(textOf(node));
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
        fail(path, "unknown element <" + std::string(name) + ">");
    }

private:
    [[noreturn]] void fail(const std::string& path, const std::string& reason) const
    {
        throw ContentError(_file, path, reason);
    }

    PropertyValue readDict(const pugi::xml_node& node, const std::string& path, int depth) const
    {
        PropertyMap entries;
        pugi::xml_node child = node.first_child();
        auto nextElement = [](pugi::xml_node n) {
            while (n && n.type() != pugi::node_element) {
                n = n.next_sibling();
            }
            return n;
        };
        for (child = nextElement(child); child; child = nextElement(child.next_sibling())) {
            if (std::string_view(child.name()) != "key") {
                fail(path, "expected <key> in <dict>, found <" + std::string(child.name()) + ">");
            }
            const std::string key = textOf(child);
            const pugi::xml_node value = nextElement(child.next_sibling());
            if (!value) {
                fail(joinPath(path, key), "key without a value");
            }
            if (std::string_view(value.name()) == "key") {
                fail(joinPath(path, key), "key without a value");
            }
            entries[key] = read(value, joinPath(path, key), depth + 1);
            child = value;
        }
        return PropertyValue(std::move(entries));
    }

    PropertyValue readInteger(const pugi::xml_node& node, const std::string& path) const
    {
        std::string text = trim(textOf(node));
        std::string_view digits = text;
        if (!digits.empty() && digits.front() == '+') {
            digits.remove_prefix(1);
        }
        std::int64_t value = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
            fail(path, "malformed integer \"" + text + "\"");
        }
        return PropertyValue(value);
    }

    PropertyValue readReal(const pugi::xml_node& node, const std::string& path) const
    {
        const std::string text = trim(textOf(node));
        char* end = nullptr;
        const double value = std::strtod(text.c_str(), &end);
        if (text.empty() || end != text.c_str() + text.size()) {
            fail(path, "malformed real \"" + text + "\"");
        }
        return PropertyValue(value);
    }

    const std::string& _file;
};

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
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string formatFloat(float value)
{
    if (std::isnan(value) || std::isinf(value)) {
        return formatReal(value);
    }
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

void writeValue(std::string& out, const PropertyValue& value, int depth)
{
    const std::string indent(static_cast<std::size_t>(depth), '\t');
    switch (value.getType()) {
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

PropertyValue parsePropertyList(std::string_view xml, const std::string& fileForErrors)
{
    pugi::xml_document document;
    const unsigned options = pugi::parse_default | pugi::parse_ws_pcdata_single;
    const pugi::xml_parse_result result = document.load_buffer(xml.data(), xml.size(), options);
    if (!result) {
        throw ContentError(
            fileForErrors, "",
            std::string("malformed XML at offset ") + std::to_string(result.offset) + ": " + result.description());
    }
    pugi::xml_node root = document.document_element();
    if (!root) {
        throw ContentError(fileForErrors, "", "no root element");
    }
    if (std::string_view(root.name()) == "plist") {
        pugi::xml_node value = root.find_child([](const pugi::xml_node& n) { return n.type() == pugi::node_element; });
        if (!value) {
            throw ContentError(fileForErrors, "", "empty <plist>");
        }
        root = value;
    }
    return Reader(fileForErrors).read(root, "");
}

std::string writePropertyList(const PropertyValue& value)
{
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n";
    writeValue(out, value, 0);
    out += "</plist>\n";
    return out;
}

}  // namespace engine
