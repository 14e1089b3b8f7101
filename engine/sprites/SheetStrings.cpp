/*
 * Turns the brace-and-comma text of sprite sheets into rectangles, points and sizes by reading a
 * flat list of numbers and then checking its count and, for lengths, its sign.
 */
#include "engine/sprites/SheetStrings.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace engine::detail {

namespace {

// Numbers separated by braces, commas and blanks; anything else fails.
bool readNumbers(const std::string& text, std::vector<float>& out)
{
    out.clear();
    const char* p = text.c_str();
    // True at the start and after a comma. It rejects a doubled or leading comma as well as two
    // numbers with only a blank between them.
    bool expectNumber = true;
    while (*p != '\0') {
        const char c = *p;
        // Braces are skipped like blanks, so "{{1,2},{3,4}}" yields the list 1, 2, 3, 4.
        if (c == '{' || c == '}' || c == ' ' || c == '\t') {
            ++p;
            continue;
        }
        if (c == ',') {
            if (expectNumber) return false;
            expectNumber = true;
            ++p;
            continue;
        }
        if (!expectNumber) return false;
        char* end = nullptr;
        errno = 0;
        const float value = std::strtof(p, &end);
        // end equals p when no number starts here; errno, cleared just before, reports values out
        // of float range.
        if (end == p || errno == ERANGE || !std::isfinite(value)) return false;
        out.push_back(value);
        expectNumber = false;
        p = end;
    }
    // A trailing comma leaves expectNumber set and fails.
    return !out.empty() && !expectNumber;
}

}  // namespace

std::optional<BoxRect> parseRectString(const std::string& text)
{
    std::vector<float> n;
    if (!readNumbers(text, n) || n.size() != 4 || n[2] < 0.0f || n[3] < 0.0f) return std::nullopt;
    return BoxRect(n[0], n[1], n[2], n[3]);
}

std::optional<Vector2> parsePointString(const std::string& text)
{
    std::vector<float> n;
    if (!readNumbers(text, n) || n.size() != 2) return std::nullopt;
    return Vector2(n[0], n[1]);
}

std::optional<Size> parseSizeString(const std::string& text)
{
    std::vector<float> n;
    if (!readNumbers(text, n) || n.size() != 2 || n[0] < 0.0f || n[1] < 0.0f) return std::nullopt;
    return Size(n[0], n[1]);
}

}  // namespace engine::detail
