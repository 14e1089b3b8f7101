/*
 * Reads the keys shared by the elements of a scene description into plain fields, turning top-left
 * file coordinates into bottom-left ones. load takes each value from the property map and hands
 * pairs, colours and edges to small parsers. Those parsers write their result only after the whole
 * value has been read, so a missing or malformed entry leaves the field as it was. load chooses
 * its defaults by type, so type must be set before it is called.
 */
#include "game/ui/UIElement.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "game/services/Utils.h"

namespace vellmoor {

namespace {

// Reads two hex digits of either case, so "7f" gives 7 * 16 + 15 = 127. The caller must have
// checked that text reaches at + 2.
bool parseHexByte(const std::string& text, std::size_t at, std::uint8_t& value)
{
    int result = 0;
    for (std::size_t i = at; i < at + 2; ++i) {
        const char c = text[i];
        int digit;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else if (c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        } else {
            return false;
        }
        result = result * 16 + digit;
    }
    value = static_cast<std::uint8_t>(result);
    return true;
}

bool readNumber(const char*& cursor, float& value)
{
    char* end = nullptr;
    // strtof does not clear errno on success, so an old ERANGE would make a good number look out
    // of range.
    errno = 0;
    const float read = std::strtof(cursor, &end);
    // The finite check is needed because strtof also accepts "inf" and "nan".
    if (end == cursor || errno == ERANGE || !std::isfinite(read)) return false;
    value = read;
    cursor = end;
    return true;
}

}  // namespace

bool UIElement::parsePair(const std::string& text, float& first, float& second)
{
    const char* cursor = text.c_str();
    float a = 0.0f;
    float b = 0.0f;
    if (!readNumber(cursor, a)) return false;
    // Stops at the end of the text; stepping over the terminator would read past the string.
    if (*cursor == '\0') return false;
    // Skips the separator whatever it is: "640,360" and "640x360" both give 640 and 360. Text
    // after the second number is ignored.
    ++cursor;
    if (!readNumber(cursor, b)) return false;
    first = a;
    second = b;
    return true;
}

bool UIElement::parseColor(const std::string& text, engine::ColorRGB& color)
{
    if (text.size() != 6) return false;
    engine::ColorRGB read;
    if (!parseHexByte(text, 0, read.r) || !parseHexByte(text, 2, read.g) || !parseHexByte(text, 4, read.b)) {
        return false;
    }
    color = read;
    return true;
}

bool UIElement::parseColor(const std::string& text, engine::ColorRGBA& color)
{
    if (text.size() != 6 && text.size() != 8) return false;
    engine::ColorRGBA read;
    if (!parseHexByte(text, 0, read.r) || !parseHexByte(text, 2, read.g) || !parseHexByte(text, 4, read.b)) {
        return false;
    }
    read.a = 255;
    if (text.size() == 8 && !parseHexByte(text, 6, read.a)) return false;
    color = read;
    return true;
}

bool UIElement::parseEdge(const std::string& text, Edge& edge)
{
    // Matching is exact and case-sensitive. The empty text is an entry of its own, so a missing
    // key counts as a valid None.
    static const struct {
        const char* text;
        Edge edge;
    } edges[] = {{"", Edge::None}, {"left", Edge::Left}, {"right", Edge::Right}, {"wide", Edge::Wide}};
    for (const auto& known : edges) {
        if (text == known.text) {
            edge = known.edge;
            return true;
        }
    }
    return false;
}

void UIElement::load(const engine::PropertyMap& map)
{
    name = Utils::getString(map, "name", "");
    parentName = Utils::getString(map, "parentName", "");

    // Full-screen images are centred on the window when the scene is built.
    anchor = engine::Vector2(0.5f, 0.5f);
    if (type != FullScreenImage) {
        anchor = engine::Vector2(0.0f, 1.0f);
        position = engine::Vector2(0.0f, _designHeight);
        float x = 0.0f;
        float y = 0.0f;
        // A "pos" of "100,50" becomes (100, 670); without a readable pair the element stays at the
        // top-left corner, (0, 720).
        if (parsePair(Utils::getString(map, "pos", ""), x, y)) position = engine::Vector2(x, _designHeight - y);
    }

    addPosition = Utils::getBool(map, "addPos", false);
    halfAddPosition = Utils::getBool(map, "halfAddPos", false);
    scaleSize = Utils::getBool(map, "scaleSize", false);
    scalePosition = Utils::getBool(map, "scalePos", false);
    addSize = Utils::getBool(map, "addSize", false);
    bleed = Utils::getBool(map, "bleed", false);
    parseEdge(Utils::getString(map, "edge", ""), edge);
    flip = Utils::getBool(map, "flip", false);
    zOrder = Utils::getInt(map, "zorder", 0);
    const float scale = Utils::getFloat(map, "scale", 1.0f);
    // "scale" is only the default for each axis: scale 2 with scaleX 3 gives 3 across and 2 down.
    scaleX = Utils::getFloat(map, "scaleX", scale);
    scaleY = Utils::getFloat(map, "scaleY", scale);

    float width = 0.0f;
    float height = 0.0f;
    if (parsePair(Utils::getString(map, "size", ""), width, height)) size = engine::Size(width, height);
    parseColor(Utils::getString(map, "color", ""), color);

    // Comes after the defaults by type so that it can override them; any other name keeps the
    // centre for full-screen images and the top-left corner for the rest.
    const std::string anchorName = Utils::getString(map, "anchor", "");
    if (anchorName == "middle") {
        anchor = engine::Vector2(0.5f, 0.5f);
    } else if (anchorName == "left") {
        anchor = engine::Vector2(0.0f, 0.5f);
    } else if (anchorName == "right") {
        anchor = engine::Vector2(1.0f, 0.5f);
    }
}

}  // namespace vellmoor
