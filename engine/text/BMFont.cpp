/*
 * Turns the text of a bitmap font description into glyph boxes, kerning amounts and page image
 * paths, and shares loaded fonts through a cache keyed by resolved path. Text goes line by line
 * through a splitter into a tag and a field map; a small reader then converts the fields and
 * raises errors that carry the file, line and key. Checks that span lines, such as a char naming a
 * page, wait until all the text is read, so the lines may come in any order. A font enters the
 * cache only after parsing and the page image check have both succeeded.
 */
#include "engine/text/BMFont.h"

#include <charconv>
#include <filesystem>
#include <map>
#include <sstream>

#include "engine/base/ContentError.h"
#include "engine/io/FileUtils.h"

namespace engine {

namespace {

using Fields = std::map<std::string, std::string, std::less<>>;

// "tag key=value key="quoted value" ..." -> tag, fields. false on an unclosed quote.
bool splitLine(std::string_view line, std::string& tag, Fields& fields)
{
    // The caller passes the same tag and map for every line, so both are emptied first; a key left
    // from the line before would otherwise look present on this one.
    fields.clear();
    tag.clear();
    std::size_t i = 0;
    const std::size_t n = line.size();
    // '\r' counts as a blank, so lines from a file with CRLF endings leave no stray character in
    // the last value.
    auto skipBlanks = [&] {
        while (i < n && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    };
    skipBlanks();
    while (i < n && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') tag.push_back(line[i++]);
    for (;;) {
        skipBlanks();
        if (i >= n) return true;
        std::string key;
        while (i < n && line[i] != '=' && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
            key.push_back(line[i++]);
        // A key without '=' is stored with an empty value and so counts as present: integer() then
        // rejects it instead of using the fallback.
        std::string value;
        if (i < n && line[i] == '=') {
            ++i;
            // Quotes let a value hold blanks: face="My Font" gives My Font. There are no escapes,
            // so the next quote ends the value.
            if (i < n && line[i] == '"') {
                ++i;
                while (i < n && line[i] != '"') value.push_back(line[i++]);
                if (i >= n) return false;
                ++i;
            } else {
                while (i < n && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') value.push_back(line[i++]);
            }
        }
        // When a key is repeated on a line, the last value wins.
        fields[key] = value;
    }
}

// Typed access to one split line. It keeps references to the tag and fields, which the next
// splitLine() overwrites, so a reader must not outlive its line.
class LineReader {
public:
    LineReader(const std::string& file, int lineNumber, const std::string& tag, const Fields& fields)
        : _file(file), _line(lineNumber), _tag(tag), _fields(fields)
    {
    }

    // An absent optional field gives the fallback, but one that is present and malformed still
    // throws.
    int integer(const std::string& key, bool required, int fallback = 0) const
    {
        auto found = _fields.find(key);
        if (found == _fields.end()) {
            if (required) fail(key, "missing");
            return fallback;
        }
        const std::string& text = found->second;
        int value = 0;
        const char* begin = text.data();
        const char* end = text.data() + text.size();
        auto [ptr, ec] = std::from_chars(begin, end, value);
        // from_chars stops at the first character it can't use, so "12px" parses as 12 with ptr
        // short of the end and is refused here. A number too big for int sets ec.
        if (ec != std::errc() || ptr != end || text.empty()) fail(key, "not an integer: \"" + text + "\"");
        return value;
    }
    std::string text(const std::string& key) const
    {
        auto found = _fields.find(key);
        if (found == _fields.end()) fail(key, "missing");
        return found->second;
    }
    [[noreturn]] void fail(const std::string& key, const std::string& reason) const
    {
        throw ContentError(_file, "line " + std::to_string(_line) + " " + _tag + " " + key, reason);
    }

private:
    const std::string& _file;
    int _line;
    const std::string& _tag;
    const Fields& _fields;
};

// The order of the pair matters: 'A' (65) then 'B' (66) packs to 65 * 2^32 + 66, while 'B' then
// 'A' gives a different key.
std::uint64_t kerningKey(char32_t a, char32_t b)
{
    return (static_cast<std::uint64_t>(a) << 32) | static_cast<std::uint64_t>(b);
}

}  // namespace

// The pointer leads into the font's own map, so it is good only while the font lives and its chars
// are left alone.
const BMFont::Char* BMFont::findChar(char32_t id) const
{
    auto found = chars.find(id);
    return found != chars.end() ? &found->second : nullptr;
}

int BMFont::kerning(char32_t first, char32_t second) const
{
    if (kernings.empty()) return 0;
    auto found = kernings.find(kerningKey(first, second));
    return found != kernings.end() ? found->second : 0;
}

BMFont BMFont::parse(std::string_view text, const std::string& file)
{
    BMFont font;
    font.file = file;
    const std::filesystem::path folder = std::filesystem::path(file).parent_path();
    bool sawCommon = false;
    int pageCount = -1;
    std::map<int, std::string> pages;

    std::string tag;
    Fields fields;
    int lineNumber = 0;
    std::size_t start = 0;
    // "<=" lets a last line without '\n' through, and start = end + 1 then passes the size and
    // ends the loop. Empty text gives one blank line and fails later on the missing common line.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        if (!splitLine(line, tag, fields)) {
            throw ContentError(file, "line " + std::to_string(lineNumber), "unclosed quote");
        }
        if (tag.empty()) continue;
        const LineReader reader(file, lineNumber, tag, fields);
        if (tag == "info") {
            if (auto it = fields.find("face"); it != fields.end()) font.face = it->second;
            font.size = reader.integer("size", false);
        } else if (tag == "common") {
            font.lineHeight = reader.integer("lineHeight", true);
            font.base = reader.integer("base", true);
            // -1 stands for no declared count and turns off the comparison with the page lines
            // below.
            pageCount = reader.integer("pages", false, -1);
            if (font.lineHeight <= 0) reader.fail("lineHeight", "must be above 0");
            sawCommon = true;
        } else if (tag == "page") {
            const int id = reader.integer("id", true);
            const std::string name = reader.text("file");
            if (id < 0 || id > 255) reader.fail("id", "out of range");
            if (name.empty()) reader.fail("file", "empty");
            pages[id] = (folder / name).string();
        } else if (tag == "char") {
            Char c;
            const int id = reader.integer("id", true);
            c.x = reader.integer("x", true);
            c.y = reader.integer("y", true);
            c.width = reader.integer("width", true);
            c.height = reader.integer("height", true);
            c.xOffset = reader.integer("xoffset", true);
            c.yOffset = reader.integer("yoffset", true);
            c.xAdvance = reader.integer("xadvance", true);
            c.page = reader.integer("page", false, 0);
            if (id < 0 || id > 0x10FFFF) reader.fail("id", "not a code point");
            if (c.x < 0 || c.y < 0 || c.width < 0 || c.height < 0) reader.fail("width", "negative position or size");
            font.chars[static_cast<char32_t>(id)] = c;
        } else if (tag == "kerning") {
            const int first = reader.integer("first", true);
            const int second = reader.integer("second", true);
            const int amount = reader.integer("amount", true);
            if (first < 0 || second < 0) reader.fail("first", "not a code point");
            font.kernings[kerningKey(static_cast<char32_t>(first), static_cast<char32_t>(second))] = amount;
        }
        // "chars", "kernings" and unknown lines carry nothing we need.
    }

    if (!sawCommon) throw ContentError(file, "common", "missing");
    if (pages.empty()) throw ContentError(file, "page", "missing");
    // Ids must run from 0 without gaps, because a char's page number is used as an index into the
    // vector. Ids 0 and 2 give a size of 2, so the loop looks for 1 and throws.
    for (int id = 0; id < static_cast<int>(pages.size()); ++id) {
        if (pages.count(id) == 0) throw ContentError(file, "page " + std::to_string(id), "missing");
        font.pages.push_back(pages[id]);
    }
    if (pageCount >= 0 && pageCount != static_cast<int>(font.pages.size())) {
        throw ContentError(
            file, "common pages",
            "says " + std::to_string(pageCount) + " but " + std::to_string(font.pages.size()) + " page lines follow");
    }
    for (const auto& [id, c] : font.chars) {
        if (c.page < 0 || c.page >= static_cast<int>(font.pages.size())) {
            throw ContentError(file, "char " + std::to_string(id) + " page", "no such page");
        }
    }
    return font;
}

namespace {

// Built on first use, so it does not depend on the order in which static objects are initialised.
std::map<std::string, std::shared_ptr<const BMFont>>& fontCache()
{
    static std::map<std::string, std::shared_ptr<const BMFont>> cache;
    return cache;
}

}  // namespace

std::shared_ptr<const BMFont> BMFont::load(const std::string& name)
{
    const std::string& resolved = FileUtils::shared().resolvedPath(name);
    if (resolved.empty()) return nullptr;
    auto& cache = fontCache();
    if (auto found = cache.find(resolved); found != cache.end()) return found->second;
    // Own copy of the path, so the later steps do not rest on a reference held by FileUtils.
    const std::string path = resolved;
    const std::string text = FileUtils::shared().getStringFromFile(path);
    auto font = std::make_shared<BMFont>(parse(text, path));
    font->file = path;
    for (std::size_t i = 0; i < font->pages.size(); ++i) {
        std::error_code ec;
        // The error_code overload reports a failed lookup as false instead of throwing its own
        // exception, so the caller gets a ContentError naming the page.
        if (!std::filesystem::is_regular_file(font->pages[i], ec)) {
            throw ContentError(name, "page " + std::to_string(i) + " file", "image not found: " + font->pages[i]);
        }
    }
    cache[path] = font;
    return font;
}

// Fonts still held through a shared_ptr stay valid; the next load() parses anew.
void BMFont::purgeCache() { fontCache().clear(); }

}  // namespace engine
