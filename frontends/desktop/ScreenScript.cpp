#include "frontends/desktop/ScreenScript.h"

#include <SDL.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "frontends/desktop/KeyMapping.h"
#include "game/ui/BaseLayer.h"
#include "game/ui/LayerManager.h"
#include "game/ui/NodeFinder.h"

namespace desktop {

namespace {

constexpr int _defaultWait = 900;
constexpr int _touchId = 7;

std::string shownText(engine::Node* node)
{
    if (auto* label = dynamic_cast<engine::Label*>(node)) return label->getString();
    if (auto* text = dynamic_cast<engine::Text*>(node)) return text->getString();
    if (auto* button = dynamic_cast<engine::Button*>(node)) return button->getTitleText();
    return "";
}

bool parseCount(const std::string& text, int& out)
{
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size() && out >= 0;
}

}  // namespace

engine::Node* ScreenScript::findShown(const std::string& path) { return vellmoor::NodeFinder::findShownByPath(path); }

std::string ScreenScript::printable(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7f && byte != '\\') {
            out += c;
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            out += escaped;
        }
    }
    return out;
}

bool ScreenScript::load(const std::string& path, std::string& error)
{
    std::error_code ignored;
    if (std::filesystem::is_directory(path, ignored)) {
        error = "the script " + path + " is a folder, not a file";
        return false;
    }
    std::ifstream in(path);
    if (!in) {
        error = "cannot read the script " + path;
        return false;
    }
    _path = path;
    _commands.clear();
    std::string text;
    int line = 0;
    while (std::getline(in, text)) {
        ++line;
        const auto hash = text.find('#');
        if (hash != std::string::npos) text.erase(hash);
        std::istringstream words(text);
        Command command;
        command.line = line;
        if (!(words >> command.verb)) continue;
        std::string word;
        while (words >> word) command.args.push_back(word);
        const std::string& v = command.verb;
        const std::size_t n = command.args.size();
        int count = 0;
        const bool fine = (v == "frames" && n == 1 && parseCount(command.args[0], count)) ||
                          (v == "wait" && (n == 1 || (n == 2 && parseCount(command.args[1], count)))) ||
                          (v == "wait-pressing" && n >= 3 && parseCount(command.args[1], count)) ||
                          (v == "tap" && n == 1) || ((v == "key" || v == "hold" || v == "release") && n == 1) ||
                          (v == "expect" && n >= 1) || (v == "expect-top" && n == 1) || (v == "shot" && n >= 1) ||
                          ((v == "note" || v == "expect-noted") && n == 1);
        if (!fine) {
            error = path + ":" + std::to_string(line) + ": cannot understand \"" + printable(text) + "\"";
            return false;
        }
        _commands.push_back(std::move(command));
    }
    return true;
}

bool ScreenScript::run(const Host& host, std::string& error) const
{
    std::map<std::string, std::string> noted;
    engine::EventDispatcher& events = engine::Director::getInstance().getEventDispatcher();
    const engine::Director& director = engine::Director::getInstance();
    for (const Command& c : _commands) {
        // The player quit (Director::end): the run, and so the script, is over.
        if (director.isEndRequested()) return true;
        const std::string where = _path + ":" + std::to_string(c.line) + ": ";
        // The window closed or the program was told to stop (SIGTERM, SIGINT):
        // no frame runs any more, and the script stops at once.
        const auto closed = [&] {
            error = where + "the window was closed (or the program told to stop) before the script ended";
            return false;
        };
        if (c.verb == "frames") {
            int count = 0;
            parseCount(c.args[0], count);
            for (int i = 0; i < count && !director.isEndRequested(); ++i) {
                if (!host.step()) return director.isEndRequested() || closed();
            }
        } else if (c.verb == "wait" || c.verb == "wait-pressing") {
            const bool pressing = c.verb == "wait-pressing";
            int limit = _defaultWait;
            if (pressing || c.args.size() == 2) parseCount(c.args[1], limit);
            std::vector<engine::KeyCode> keys;
            for (std::size_t k = 2; pressing && k < c.args.size(); ++k) {
                keys.push_back(toEngineKey(SDL_GetKeyFromName(c.args[k].c_str())));
                if (keys.back() == engine::KeyCode::None) {
                    error = where + "no key named " + c.args[k];
                    return false;
                }
            }
            int waited = 0;
            while (findShown(c.args[0]) == nullptr && waited < limit && !director.isEndRequested()) {
                // Each key goes down on one frame and up on the next, then the next key.
                if (!keys.empty()) {
                    const engine::KeyCode key = keys[static_cast<std::size_t>(waited / 2) % keys.size()];
                    if (waited % 2 == 0) {
                        events.handleKeyPressed(key);
                    } else {
                        events.handleKeyReleased(key);
                    }
                }
                if (!host.step()) return director.isEndRequested() || closed();
                ++waited;
            }
            if (!keys.empty() && waited % 2 == 1) {
                events.handleKeyReleased(keys[static_cast<std::size_t>(waited / 2) % keys.size()]);
            }
            if (director.isEndRequested()) return true;
            if (findShown(c.args[0]) == nullptr) {
                error = where + c.args[0] + " did not show within " + std::to_string(limit) + " frames";
                return false;
            }
        } else if (c.verb == "tap") {
            engine::Node* node = findShown(c.args[0]);
            if (node == nullptr) {
                error = where + "nothing named " + c.args[0] + " is shown";
                return false;
            }
            if (!vellmoor::NodeFinder::tapMiddle(node, _touchId, host.step)) {
                return director.isEndRequested() || closed();
            }
        } else if (c.verb == "key" || c.verb == "hold" || c.verb == "release") {
            const engine::KeyCode key = toEngineKey(SDL_GetKeyFromName(c.args[0].c_str()));
            if (key == engine::KeyCode::None) {
                error = where + "no key named " + c.args[0];
                return false;
            }
            if (c.verb != "release") events.handleKeyPressed(key);
            if (!host.step()) return director.isEndRequested() || closed();
            if (c.verb == "hold") continue;
            events.handleKeyReleased(key);
            if (!host.step()) return director.isEndRequested() || closed();
        } else if (c.verb == "expect") {
            std::string want;
            for (std::size_t i = 1; i < c.args.size(); ++i) want += (i > 1 ? " " : "") + c.args[i];
            engine::Node* node = findShown(c.args[0]);
            const std::string shown = node ? shownText(node) : std::string();
            if (node == nullptr || shown != want) {
                error = where + c.args[0] + (node ? " shows \"" + shown + "\"" : std::string(" is not shown")) +
                        ", expected \"" + want + "\"";
                return false;
            }
        } else if (c.verb == "note" || c.verb == "expect-noted") {
            engine::Node* node = findShown(c.args[0]);
            if (node == nullptr) {
                error = where + c.args[0] + " is not shown";
                return false;
            }
            const std::string shown = shownText(node);
            if (c.verb == "note") {
                noted[c.args[0]] = shown;
            } else if (noted.count(c.args[0]) == 0 || noted[c.args[0]] != shown) {
                error = where + c.args[0] + " shows \"" + shown + "\", noted \"" +
                        (noted.count(c.args[0]) ? noted[c.args[0]] : std::string("nothing")) + "\"";
                return false;
            }
        } else if (c.verb == "expect-top") {
            vellmoor::BaseLayer* top = vellmoor::LayerManager::getInstance().getTopLayer();
            const std::string name = top ? top->getSceneName() : std::string("nothing");
            if (name != c.args[0]) {
                error = where + "the top screen is " + name + ", expected " + c.args[0];
                return false;
            }
        } else if (c.verb == "shot") {
            std::vector<std::string> nodes(c.args.begin() + 1, c.args.end());
            std::string why;
            if (!host.shot(c.args[0], nodes, why)) {
                error = where + why;
                return false;
            }
        }
    }
    return true;
}

}  // namespace desktop
