/*
 * Maps a browser key event to an engine key by trying rules in turn: the typed letter, then
 * digits, function keys and a table of names by the key's place. The first match wins.
 */
#include "frontends/web/WebKeys.h"

namespace web {

engine::KeyCode toEngineKey(std::string_view key, std::string_view code)
{
    using engine::KeyCode;
    // On a French layout the key at KeyQ types "a" and so gives A. Other single characters fall
    // through to the place: "!" typed on Digit1 still gives Digit0 + 1.
    if (key.size() == 1) {
        const char c = key[0];
        if (c >= 'a' && c <= 'z') return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (c - 'a'));
        if (c >= 'A' && c <= 'Z') return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (c - 'A'));
    }
    auto digit = [](std::string_view prefix, std::string_view name) -> int {
        // The exact length keeps longer names out: "Numpad7" gives 7, while "NumpadEnter" gives -1
        // and goes on to the table.
        if (name.size() != prefix.size() + 1 || name.substr(0, prefix.size()) != prefix) return -1;
        const char c = name.back();
        return c >= '0' && c <= '9' ? c - '0' : -1;
    };
    for (std::string_view prefix : {"Digit", "Numpad"}) {
        const int d = digit(prefix, code);
        if (d >= 0) return static_cast<KeyCode>(static_cast<int>(KeyCode::Digit0) + d);
    }
    if (code.size() >= 2 && code.size() <= 3 && code[0] == 'F') {
        int n = 0;
        // A character that is not a digit sets 99, which stays out of range whatever follows.
        // "F12" gives 1, then 12; "F13" gives 13 and is turned down.
        for (char c : code.substr(1)) n = c >= '0' && c <= '9' ? n * 10 + (c - '0') : 99;
        if (n >= 1 && n <= 12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + n - 1);
    }
    struct Named {
        std::string_view code;
        KeyCode key;
    };
    static constexpr Named named[] = {
        {"Escape", KeyCode::Back},         {"BrowserBack", KeyCode::Back},  {"Space", KeyCode::Space},
        {"Enter", KeyCode::Enter},         {"NumpadEnter", KeyCode::Enter}, {"Tab", KeyCode::Tab},
        {"Backspace", KeyCode::Backspace}, {"ShiftLeft", KeyCode::Shift},   {"ShiftRight", KeyCode::Shift},
        {"ControlLeft", KeyCode::Ctrl},    {"ControlRight", KeyCode::Ctrl}, {"AltLeft", KeyCode::Alt},
        {"AltRight", KeyCode::Alt},        {"ArrowLeft", KeyCode::Left},    {"ArrowRight", KeyCode::Right},
        {"ArrowUp", KeyCode::Up},          {"ArrowDown", KeyCode::Down},    {"ContextMenu", KeyCode::Menu},
    };
    for (const Named& n : named) {
        if (n.code == code) return n.key;
    }
    return KeyCode::None;
}

}  // namespace web
