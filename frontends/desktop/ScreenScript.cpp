/*
 * Turns a text script into checked commands and plays them against the running game frame by
 * frame. load() validates the form of every line up front, so the handlers behind runCommand()
 * index their arguments without checking again. run() takes the commands in order and reads the
 * Step each handler returns to go on, stop quietly or fail. Handlers that need a node look it up
 * afresh and let the game advance through the host's step. RunContext carries the error text, the
 * line prefix and the noted texts from one command to the next.
 */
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

// Tries the three text-bearing types in turn. Another kind of node, or null, gives an empty
// string, so an empty result does not tell an empty label from a node without text.
std::string shownText(engine::Node* node)
{
    if (auto* label = dynamic_cast<engine::Label*>(node)) return label->getString();
    if (auto* text = dynamic_cast<engine::Text*>(node)) return text->getString();
    if (auto* button = dynamic_cast<engine::Button*>(node)) return button->getTitleText();
    return "";
}

// The whole word has to be a number that fits an int: "12" passes, while "12x", "-3", an empty
// word and an overflowing number give false. The value in out counts only when the answer is true.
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
        // The backslash is escaped too (as \x5c), so that an escape in the output cannot be
        // mistaken for the same characters typed in the script. A tab becomes \x09.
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
    // Some platforms open a folder as a stream and then read nothing from it, which would pass for
    // an empty script that succeeds. The error_code overload keeps a failed query from throwing;
    // the open below then reports the path.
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
        // The comment is cut before the line is split, so '#' cannot be part of an argument, not
        // even of the text for expect.
        if (hash != std::string::npos) text.erase(hash);
        std::istringstream words(text);
        Command command;
        command.line = line;
        // A blank or comment-only line makes no command but has been counted, so later errors
        // still name the right line.
        if (!(words >> command.verb)) continue;
        std::string word;
        while (words >> word) command.args.push_back(word);
        const std::string& v = command.verb;
        const std::size_t n = command.args.size();
        int count = 0;
        // The argument counts accepted here are what the handlers rely on: runFrames() reads
        // args[0] and runWait() reads args[1] with no test of their own. The parsed count is
        // thrown away and parsed again at run time. Key names are checked only when their command
        // runs.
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

namespace {

// What one command left the script to do.
enum class Step { Next, Ended, Failed };

// Lives for one call of run() and holds references to that caller's host and error, so it must not
// outlast the call. The noted texts start empty with each run.
struct RunContext {
    const ScreenScript::Host& host;
    std::string& error;
    std::string where;  // "file:line: " of the command
    std::map<std::string, std::string> noted;
};

engine::EventDispatcher& events() { return engine::Director::getInstance().getEventDispatcher(); }

bool endRequested() { return engine::Director::getInstance().isEndRequested(); }

Step failed(RunContext& run, const std::string& why)
{
    run.error = run.where + why;
    return Step::Failed;
}

// No frame could run: the player quit (the script is over), or the window
// closed or the program was told to stop (SIGTERM, SIGINT) and the script
// stops at once.
Step noFrame(RunContext& run)
{
    if (endRequested()) return Step::Ended;
    return failed(run, "the window was closed (or the program told to stop) before the script ended");
}

// An end request stops the loop early and still answers Next; run() sees the request before the
// following command, so the script ends well either way.
Step runFrames(const ScreenScript::Command& c, RunContext& run)
{
    int count = 0;
    parseCount(c.args[0], count);
    for (int i = 0; i < count && !endRequested(); ++i) {
        if (!run.host.step()) return noFrame(run);
    }
    return Step::Next;
}

// Checks for the node before the first frame and once more after the last, so a node that appears
// on frame N of N still counts, and a limit of 0 only looks without running a frame.
Step runWait(const ScreenScript::Command& c, RunContext& run)
{
    const bool pressing = c.verb == "wait-pressing";
    int limit = _defaultWait;
    if (pressing || c.args.size() == 2) parseCount(c.args[1], limit);
    std::vector<engine::KeyCode> keys;
    for (std::size_t k = 2; pressing && k < c.args.size(); ++k) {
        keys.push_back(toEngineKey(SDL_GetKeyFromName(c.args[k].c_str())));
        if (keys.back() == engine::KeyCode::None) return failed(run, "no key named " + c.args[k]);
    }
    int waited = 0;
    while (ScreenScript::findShown(c.args[0]) == nullptr && waited < limit && !endRequested()) {
        // Each key goes down on one frame and up on the next, then the next key.
        if (!keys.empty()) {
            // With keys S and Left, waited 0 presses S, 1 releases it, 2 presses Left, 3 releases
            // it, and 4 starts again with S.
            const engine::KeyCode key = keys[static_cast<std::size_t>(waited / 2) % keys.size()];
            if (waited % 2 == 0) {
                events().handleKeyPressed(key);
            } else {
                events().handleKeyReleased(key);
            }
        }
        if (!run.host.step()) return noFrame(run);
        ++waited;
    }
    // An odd count means the last frame run was a press with no release yet. If the node shows at
    // waited 3, 3 / 2 = 1 picks the second key, the one pressed at 2, and lifts it so it does not
    // stay down for later commands.
    if (!keys.empty() && waited % 2 == 1) {
        events().handleKeyReleased(keys[static_cast<std::size_t>(waited / 2) % keys.size()]);
    }
    if (endRequested()) return Step::Ended;
    if (ScreenScript::findShown(c.args[0]) == nullptr) {
        return failed(run, c.args[0] + " did not show within " + std::to_string(limit) + " frames");
    }
    return Step::Next;
}

Step runTap(const ScreenScript::Command& c, RunContext& run)
{
    engine::Node* node = ScreenScript::findShown(c.args[0]);
    if (node == nullptr) return failed(run, "nothing named " + c.args[0] + " is shown");
    if (!vellmoor::NodeFinder::tapMiddle(node, _touchId, run.host.step)) return noFrame(run);
    return Step::Next;
}

// The three verbs share one path: key presses, runs a frame, releases and runs another; hold
// returns after the first frame; release skips the press, so its first frame still has the key
// down. Thus hold, frames 60, release keeps the key down for 1 + 60 + 1 frames.
Step runKey(const ScreenScript::Command& c, RunContext& run)
{
    const engine::KeyCode key = toEngineKey(SDL_GetKeyFromName(c.args[0].c_str()));
    if (key == engine::KeyCode::None) return failed(run, "no key named " + c.args[0]);
    if (c.verb != "release") events().handleKeyPressed(key);
    if (!run.host.step()) return noFrame(run);
    if (c.verb == "hold") return Step::Next;
    events().handleKeyReleased(key);
    if (!run.host.step()) return noFrame(run);
    return Step::Next;
}

Step runExpect(const ScreenScript::Command& c, RunContext& run)
{
    std::string want;
    // The words are joined with single spaces, so runs of spaces in the script collapse to one.
    // With no words at all the expected text is empty.
    for (std::size_t i = 1; i < c.args.size(); ++i) want += (i > 1 ? " " : "") + c.args[i];
    engine::Node* node = ScreenScript::findShown(c.args[0]);
    const std::string shown = node ? shownText(node) : std::string();
    if (node == nullptr || shown != want) {
        return failed(run, c.args[0] + (node ? " shows \"" + shown + "\"" : std::string(" is not shown")) +
                               ", expected \"" + want + "\"");
    }
    return Step::Next;
}

// Notes are stored under the path exactly as written, so expect-noted has to use the same spelling
// as note. Noting again replaces the earlier text, and comparing before any note fails.
Step runNote(const ScreenScript::Command& c, RunContext& run)
{
    engine::Node* node = ScreenScript::findShown(c.args[0]);
    if (node == nullptr) return failed(run, c.args[0] + " is not shown");
    const std::string shown = shownText(node);
    if (c.verb == "note") {
        run.noted[c.args[0]] = shown;
        return Step::Next;
    }
    const auto found = run.noted.find(c.args[0]);
    if (found == run.noted.end() || found->second != shown) {
        return failed(run, c.args[0] + " shows \"" + shown + "\", noted \"" +
                               (found != run.noted.end() ? found->second : std::string("nothing")) + "\"");
    }
    return Step::Next;
}

Step runExpectTop(const ScreenScript::Command& c, RunContext& run)
{
    vellmoor::BaseLayer* top = vellmoor::LayerManager::getInstance().getTopLayer();
    // With no top layer the name is "nothing", so "expect-top nothing" passes then.
    const std::string name = top ? top->getSceneName() : std::string("nothing");
    if (name != c.args[0]) return failed(run, "the top screen is " + name + ", expected " + c.args[0]);
    return Step::Next;
}

Step runShot(const ScreenScript::Command& c, RunContext& run)
{
    const std::vector<std::string> nodes(c.args.begin() + 1, c.args.end());
    std::string why;
    if (!run.host.shot(c.args[0], nodes, why)) return failed(run, why);
    return Step::Next;
}

Step runCommand(const ScreenScript::Command& c, RunContext& run)
{
    const std::string& v = c.verb;
    if (v == "frames") return runFrames(c, run);
    if (v == "wait" || v == "wait-pressing") return runWait(c, run);
    if (v == "tap") return runTap(c, run);
    if (v == "key" || v == "hold" || v == "release") return runKey(c, run);
    if (v == "expect") return runExpect(c, run);
    if (v == "note" || v == "expect-noted") return runNote(c, run);
    if (v == "expect-top") return runExpectTop(c, run);
    if (v == "shot") return runShot(c, run);
    return Step::Next;
}

}  // namespace

// Stops at the first failure, leaving its reason in error; on success error is not written. A quit
// by the player counts as success even with commands left over.
bool ScreenScript::run(const Host& host, std::string& error) const
{
    RunContext context{host, error, {}, {}};
    for (const Command& c : _commands) {
        // The player quit (Director::end): the run, and so the script, is over.
        if (endRequested()) return true;
        context.where = _path + ":" + std::to_string(c.line) + ": ";
        const Step step = runCommand(c, context);
        if (step == Step::Ended) return true;
        if (step == Step::Failed) return false;
    }
    return true;
}

}  // namespace desktop
