// Text fit: every label and button title of the scene descriptions that carries
// the room its text has ("textFit": width, lines, digits of its numbers, font
// size, written by the UI generator) is laid out in each of the fourteen
// languages with the game's own fonts (DejaVu, and the fallback fonts that
// draw Thai and CJK) and must stay inside that room. So must the words the
// battle writes over its banners (BannerCaption), in the room of their plate,
// and the loading screen's tips (LoadingTips), in theirs. A label that shows
// one of several texts names the others in "textAlternates" (an array of
// keys); each is measured in the label's room.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/ContentError.h"
#include "engine/base/PropertyValue.h"
#include "engine/io/FileUtils.h"
#include "engine/io/JsonDocument.h"
#include "engine/text/Label.h"
#include "engine/textures/TextureCache.h"
#include "game/battle/BannerCaption.h"
#include "game/battle/BossBar.h"
#include "game/battle/BossEntrance.h"
#include "game/screens/LoadingTips.h"
#include "game/ui/GameLanguage.h"
#include "tools/content/checker/Check.h"

namespace {

namespace fs = std::filesystem;
using engine::PropertyMap;
using engine::PropertyValue;
using Type = engine::PropertyValue::Type;

// A little slack for rounding of glyph advances.
constexpr float _slack = 0.5f;

// The room of one text. parseRoom() overwrites all four values. The rooms built by hand further
// down set width, size and digits, and those for banners and boss names leave lines at its default
// of 1, so a text there must stay on one line.
struct Room {
    float width = 0.0f;
    int lines = 1;
    int digits = 4;
    float size = 30.0f;
};

// Reads "width,lines,digits,size": "220,2,4,30" gives a width of 220, 2 lines, 4 digits and font
// size 30. Stream extraction skips blanks, so "220, 2, 4, 30" reads the same. A missing or
// unreadable number gives nullopt, which the caller reports against the element.
std::optional<Room> parseRoom(const std::string& text)
{
    Room room;
    char comma = 0;
    std::istringstream in(text);
    if (!(in >> room.width >> comma >> room.lines >> comma >> room.digits >> comma >> room.size)) return std::nullopt;
    // Zero digits is allowed and makes filled() drop the numbers. A width, line count or size of
    // zero leaves nothing to measure against, so the whole room is refused.
    if (room.width <= 0.0f || room.lines < 1 || room.digits < 0 || room.size <= 0.0f) return std::nullopt;
    return room;
}

// The text as shown: numbers with their widest count of digits, names of eight letters.
std::string filled(const std::string& text, int digits)
{
    // Both patterns take flags and a field width but no precision, so "%d", "%02d" and "%8s" are
    // replaced while "%.1f" stays in the text as it is. Being static, they are built once although
    // this runs for each text in each language.
    static const std::regex number("%[-+ #0]*[0-9]*d");
    static const std::regex name("%[-+ #0]*[0-9]*s");
    // The width written in the conversion does not count, only digits does: with digits at 3, "Lv
    // %02d" is measured as "Lv 000".
    std::string out = std::regex_replace(text, number, std::string(static_cast<std::size_t>(digits), '0'));
    out = std::regex_replace(out, name, "XXXXXXXX");
    // A doubled percent sign is shown as one. Stepping past the sign just written keeps it from
    // pairing with the next one: "%%%%" becomes "%%", not "%".
    std::string::size_type at = 0;
    while ((at = out.find("%%", at)) != std::string::npos) out.replace(at, 2, "%"), ++at;
    return out;
}

// Gives key and text of one language file, or nullopt when the file is missing, does not parse or
// has no object at its root. Values that are not strings are left out silently, since the ui check
// reports them. A key left out here is later measured with its English text.
std::optional<std::map<std::string, std::string>> readTexts(const fs::path& file)
{
    std::error_code error;
    if (!fs::is_regular_file(file, error)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    engine::JsonValue doc;
    engine::JsonParseError parseError;
    if (!engine::parseJson(text, doc, parseError) || !doc.IsObject()) return std::nullopt;
    std::map<std::string, std::string> out;
    const engine::JsonValue& texts = doc;
    for (auto it = texts.MemberBegin(); it != texts.MemberEnd(); ++it) {
        if (it->value.IsString()) {
            out[std::string(it->name.GetString(), it->name.GetStringLength())] =
                std::string(it->value.GetString(), it->value.GetStringLength());
        }
    }
    return out;
}

// The fallback stands in for a missing key and for a value of another type, but not for an empty
// string, which is returned as it is.
std::string stringOf(const PropertyMap& map, const char* key, const std::string& fallback)
{
    auto it = map.find(key);
    return it != map.end() && it->second.getType() == Type::String ? it->second.asString() : fallback;
}

// The lines the text takes at that font and size: wrapped at width when more
// than one line is allowed, else the width of its widest line.
bool fits(const std::string& text, const std::string& font, const Room& room, std::string& why)
{
    // Breaks written in the text start a new line, so each piece is laid out alone and the lines
    // are added up. An empty text yields no piece, uses no line and fits.
    std::istringstream lines(text);
    std::string line;
    int used = 0;
    while (std::getline(lines, line)) {
        engine::RefPtr<engine::Label> label = engine::Label::createWithSystemFont(line, font, room.size);
        if (!label) {
            why = "the font \"" + font + "\" cannot lay it out";
            return false;
        }
        // Measured before any wrapping is set, so this is the width of the whole line. In a room
        // of 200, a width of 200.5 still passes, and 201 fails with "needs 201 of 200 units".
        const float width = label->getContentSize().width;
        if (room.lines == 1) {
            if (width > room.width + _slack) {
                why = "needs " + std::to_string(static_cast<int>(width + 0.5f)) + " of " +
                      std::to_string(static_cast<int>(room.width)) + " units";
                return false;
            }
            // Lines are counted here too, so a one-line room refuses a text with a break in it
            // even when both halves are narrow: "A", a break and "B" take 2 lines of 1.
            ++used;
            continue;
        }
        // The room has no height, so 0 is passed and the count of wrapped lines decides. At least
        // one line is counted per piece, as an empty line still takes its place: "A", an empty
        // line and "B" make 3 and fail in a room of 2.
        label->setDimensions(room.width, 0.0f);
        used += std::max(1, label->getStringNumLines());
    }
    if (used > room.lines) {
        why = "takes " + std::to_string(used) + " lines of " + std::to_string(room.lines);
        return false;
    }
    return true;
}

// Points the shared file access at the content, reads the scenes and languages, then measures four
// groups: scene elements, banner words, loading tips and boss names. Each text is looked up in its
// own language first and in English second, as a translation may lack keys. Without scenes or
// English texts it leaves a note and measures nothing.
void checkTextFit(const content::CheckContext& context, content::Report& report)
{
    engine::FileUtils& files = engine::FileUtils::shared();
    files.reset();
    files.setResourceRoot(fs::absolute(context.root).string());
    files.setSearchPaths({"configs", "fonts", "language"});
    // Undoes the setup at every way out, the early returns below and exceptions included. The
    // texture cache and the file settings are shared and outlive this function, so whatever runs
    // next in the process would otherwise inherit them.
    struct Reset {
        ~Reset()
        {
            engine::TextureCache::shared().removeAllTextures();
            engine::FileUtils::shared().reset();
        }
    } reset;

    PropertyValue root;
    try {
        root = files.readPropertyList("scenes.plist");
    } catch (const engine::ContentError&) {
        report.note("text-fit: scenes unreadable");
        return;  // the ui check reports an unreadable scene file
    }
    if (root.getType() != Type::Vector) {
        report.note("text-fit: no scene list");
        return;
    }

    // Keyed by file name, which the reports need. A language that could not be read is absent, so
    // it is not measured at all, not even with English texts in its place.
    std::map<std::string, std::map<std::string, std::string>> languages;
    for (const vellmoor::GameLanguageEntry& entry : vellmoor::_languageTable) {
        if (auto texts = readTexts(context.root / "language" / entry.file)) languages[entry.file] = std::move(*texts);
    }
    const auto english = languages.find("language_en.json");
    if (english == languages.end()) {
        report.note("text-fit: no English texts");
        return;
    }

    int measured = 0;
    for (const PropertyValue& sceneValue : root.asVector()) {
        if (sceneValue.getType() != Type::Map) continue;
        const PropertyMap& scene = sceneValue.asMap();
        const std::string sceneName = stringOf(scene, "name", "?");
        auto elements = scene.find("elements");
        if (elements == scene.end() || elements->second.getType() != Type::Vector) continue;
        const auto& list = elements->second.asVector();
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (list[i].getType() != Type::Map) continue;
            const PropertyMap& element = list[i].asMap();
            // Only an element with both a room and a text key is measured; a label without textFit
            // passes unseen.
            const std::string fit = stringOf(element, "textFit", "");
            const std::string key = stringOf(element, "text", "");
            if (fit.empty() || key.empty()) continue;
            const std::string where = sceneName + ".elements[" + std::to_string(i) + "]" +
                                      (element.count("name") ? " (" + stringOf(element, "name", "") + ")" : "");
            const std::optional<Room> room = parseRoom(fit);
            if (!room) {
                report.problem("configs/scenes.plist", where + ".textFit",
                               "\"" + fit + "\" is not width,lines,digits,size");
                continue;
            }
            // Type 2 is a button. The font of its title stands under textFont, that of a label
            // under fontName, and Arial is used where the element names none.
            auto type = element.find("type");
            const bool button =
                type != element.end() && type->second.getType() == Type::Integer && type->second.asInt() == 2;
            const std::string font = stringOf(element, button ? "textFont" : "fontName", "Arial");
            // The element's own key comes first and the alternates follow, all with the same room
            // and font. With two alternates and fourteen languages read, one label adds 3 x 14 =
            // 42 to measured.
            std::vector<std::string> keys = {key};
            if (auto alternates = element.find("textAlternates");
                alternates != element.end() && alternates->second.getType() == Type::Vector) {
                for (const PropertyValue& other : alternates->second.asVector()) {
                    if (other.getType() == Type::String && !other.asString().empty()) keys.push_back(other.asString());
                }
            }
            for (const std::string& shown : keys) {
                for (const auto& [file, texts] : languages) {
                    auto text = texts.find(shown);
                    if (text == texts.end()) text = english->second.find(shown);
                    if (text == english->second.end()) {
                        // The ui check reports a missing text of the element itself, so only an
                        // alternate is reported here. The break skips the remaining languages,
                        // which keeps it to one problem per key.
                        if (shown != key)
                            report.problem("language/" + english->first, shown, "missing (" + where + ")");
                        break;
                    }
                    std::string why;
                    ++measured;
                    if (!fits(filled(text->second, room->digits), font, *room, why)) {
                        report.problem("language/" + file, shown, "does not fit " + where + ": " + why);
                    }
                }
            }
        }
    }
    // The words the battle writes over its banners' plates.
    for (const vellmoor::BannerCaption::Word& word : vellmoor::BannerCaption::words()) {
        // lines keeps its default of 1. The words go to fits() as written and not through
        // filled(), so digits has no effect here.
        Room room;
        room.width = word.room;
        room.size = word.size;
        room.digits = 0;
        const std::string where = std::string("the banner ") + word.skeleton + " (" + word.animation + ")";
        for (const auto& [file, texts] : languages) {
            auto text = texts.find(word.key);
            if (text == texts.end()) text = english->second.find(word.key);
            if (text == english->second.end()) continue;  // the ui check reports a missing text
            std::string why;
            ++measured;
            if (!fits(text->second, vellmoor::BannerCaption::_font, room, why)) {
                report.problem("language/" + file, word.key, "does not fit " + where + ": " + why);
            }
        }
    }
    // The loading screen's tips, in the room between its plate and its spinner.
    {
        Room room;
        room.width = vellmoor::LoadingTips::_roomWidth;
        room.lines = vellmoor::LoadingTips::_lines;
        room.size = vellmoor::LoadingTips::_fontSize;
        room.digits = 0;
        for (int tip = 0; tip < vellmoor::LoadingTips::_count; ++tip) {
            const std::string key = vellmoor::LoadingTips::key(tip);
            // English is tested before the languages are walked, so the fallback below has a text
            // to find, and a missing tip is reported once instead of once per language.
            if (english->second.find(key) == english->second.end()) {
                report.problem("language/language_en.json", key, "missing (a loading screen's tip)");
                continue;
            }
            for (const auto& [file, texts] : languages) {
                auto text = texts.find(key);
                if (text == texts.end()) text = english->second.find(key);
                std::string why;
                ++measured;
                if (!fits(text->second, "Arial", room, why)) {
                    report.problem("language/" + file, key, "does not fit the loading screen's tip: " + why);
                }
            }
        }
    }
    // The bosses' names: under the entrance banner and over the boss's health bar.
    struct NameRoom {
        const char* where;
        float size;
        float width;
    };
    // A boss name is shown in two places, each with its own size and width, so it is laid out
    // twice per language. It may fit one and fail the other; the report names the place.
    const NameRoom nameRooms[] = {
        {"the boss's entrance", vellmoor::BossEntrance::_nameSize, vellmoor::BossEntrance::_nameRoom},
        {"the boss's health bar", vellmoor::BossBar::_nameSize, vellmoor::BossBar::_nameRoom}};
    for (const vellmoor::BossBar::Title& title : vellmoor::BossBar::titles()) {
        for (const NameRoom& name : nameRooms) {
            Room room;
            room.width = name.width;
            room.size = name.size;
            room.digits = 0;
            for (const auto& [file, texts] : languages) {
                auto text = texts.find(title.key);
                if (text == texts.end()) text = english->second.find(title.key);
                if (text == english->second.end()) {
                    report.problem("language/" + file, title.key,
                                   "missing: the name of the boss " + std::string(title.enemy));
                    continue;
                }
                std::string why;
                ++measured;
                if (!fits(text->second, vellmoor::BossBar::_font, room, why)) {
                    report.problem("language/" + file, title.key,
                                   std::string("does not fit ") + name.where + ": " + why);
                }
            }
        }
    }
    // This counts layouts, not keys: a boss name counts twice per language, and a text that falls
    // back to English counts again for each language that lacks it.
    report.note("text-fit: " + std::to_string(measured) + " texts measured with the game's fonts");
}

}  // namespace

VELLMOOR_CONTENT_CHECK("text-fit", checkTextFit);
