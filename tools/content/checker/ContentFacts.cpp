/*
 * Parses the JSON text built into the checker into one shared set of facts and compares three of
 * its lists with the tables the game itself uses. The parse waits for the first call of shared(),
 * and malformed text ends in an exception rather than a reported problem. The registered check
 * then reports each list that differs.
 */
#include "tools/content/checker/ContentFacts.h"

#include <stdexcept>

#include "engine/io/JsonDocument.h"
#include "game/common/Commons.h"
#include "game/common/GameTypes.h"
#include "game/ui/GameLanguage.h"
#include "tools/content/checker/Check.h"
#include "tools/content/checker/ClassNames.h"
#include "tools/content/checker/ContentFactsJson.h"

namespace content {

namespace {

// Throws when the key is absent or no array; elements that are not strings are left out of the
// result.
std::vector<std::string> strings(const engine::JsonValue& document, const char* key)
{
    std::vector<std::string> out;
    const auto member = document.FindMember(key);
    if (member == document.MemberEnd() || !member->value.IsArray()) {
        throw std::runtime_error(std::string("tools/content/facts.json: ") + key + ": a list of strings is missing");
    }
    for (const engine::JsonValue& value : member->value.items()) {
        if (value.IsString()) out.emplace_back(value.GetString(), value.GetStringLength());
    }
    return out;
}

ContentFacts read()
{
    engine::JsonValue document;
    engine::JsonParseError error;
    if (!engine::parseJson(_contentFactsJson, document, error) || !document.IsObject()) {
        throw std::runtime_error("tools/content/facts.json: not a JSON object");
    }
    ContentFacts facts;
    facts.heroes = strings(document, "heroes");
    facts.allies = strings(document, "allies");
    facts.languages = strings(document, "languages");
    for (std::string& key : strings(document, "notPrintf")) facts.notPrintf.insert(std::move(key));
    return facts;
}

std::vector<std::string> tableLanguages()
{
    std::vector<std::string> codes;
    for (const vellmoor::GameLanguageEntry& entry : vellmoor::_languageTable) {
        const std::string file = entry.file;  // "language_de.json"
        // Drops the 9 characters of "language_" and the 5 of ".json": "language_de.json" has 16,
        // so 16 - 9 - 5 = 2 remain, "de".
        codes.push_back(file.substr(9, file.size() - 9 - 5));
    }
    return codes;
}

std::string joined(const std::vector<std::string>& names)
{
    std::string out;
    for (const std::string& name : names) out += (out.empty() ? "" : ", ") + name;
    return out;
}

// The generator's facts agree with the game's own tables.
void checkFacts(const CheckContext&, Report& report)
{
    const ContentFacts& facts = ContentFacts::shared();
    const struct {
        const char* key;
        const std::vector<std::string>& given;
        std::vector<std::string> game;
    } lists[] = {
        {"heroes", facts.heroes, heroNames()},
        {"allies", facts.allies, allyNames()},
        {"languages", facts.languages, tableLanguages()},
    };
    for (const auto& list : lists) {
        // The comparison includes order, so the same names in another sequence are reported too.
        if (list.given != list.game) {
            report.problem("tools/content/facts.json", list.key,
                           "\"" + joined(list.given) + "\" differ from the game's \"" + joined(list.game) + "\"");
        }
    }
}

}  // namespace

const ContentFacts& ContentFacts::shared()
{
    // If read() throws, the static stays uninitialised and the next call parses again.
    static const ContentFacts facts = read();
    return facts;
}

}  // namespace content

VELLMOOR_CONTENT_CHECK("generator facts", content::checkFacts);
