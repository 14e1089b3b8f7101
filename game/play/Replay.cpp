/*
 * Turns a Replay into line-based text and back: a magic and version line, nine header fields in a
 * fixed order, one line per input, an optional summary and a closing checksum. writeReplay builds
 * the lines, sealReplay appends the checksum, and saveReplay puts the result in a file. On the way
 * in, loadReplay collects the bytes and readReplay hands them to a Reader, which verifies version
 * and checksum before it parses a field. Both directions share the name tables and the field
 * order, so a change to one side needs the same change on the other.
 */
#include "game/play/Replay.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

#include "game/common/Commons.h"
#include "game/play/SelectionNames.h"

namespace vellmoor {

namespace {

using Input = engine::EventDispatcher::Input;

// In the order of engine::KeyCode, from Back.
constexpr std::array<std::string_view, 61> _keyNames = {
    "Back",   "Space",  "Enter",  "Tab",    "Backspace", "Shift", "Ctrl",   "Alt",    "Left",   "Right",  "Up",
    "Down",   "Menu",   "A",      "B",      "C",         "D",     "E",      "F",      "G",      "H",      "I",
    "J",      "K",      "L",      "M",      "N",         "O",     "P",      "Q",      "R",      "S",      "T",
    "U",      "V",      "W",      "X",      "Y",         "Z",     "Digit0", "Digit1", "Digit2", "Digit3", "Digit4",
    "Digit5", "Digit6", "Digit7", "Digit8", "Digit9",    "F1",    "F2",     "F3",     "F4",     "F5",     "F6",
    "F7",     "F8",     "F9",     "F10",    "F11",       "F12"};
// Key codes count from 1 at Back, so the last code equals the table's size. This catches a key
// added or removed before F12, but not two names swapped.
static_assert(static_cast<int>(engine::KeyCode::F12) == static_cast<int>(_keyNames.size()));

// A name's position is the numeric value of its Input::Kind, both when writing and when reading,
// so this order has to follow the enum's.
constexpr std::array<std::string_view, 6> _kindNames = {"key-down",    "key-up",      "touch-began",
                                                        "touch-moved", "touch-ended", "touch-cancelled"};

// Decides the shape of an event line: key kinds carry one key name, touch kinds an id and two
// coordinates.
bool isKeyKind(Input::Kind kind) { return kind == Input::Kind::KeyPressed || kind == Input::Kind::KeyReleased; }

// FNV-1a, 64 bits: catches a changed, cut or joined file.
std::uint64_t checksum(std::string_view text)
{
    std::uint64_t hash = 1469598103934665603ull;
    for (const char c : text) {
        // The cast keeps bytes above 127 from being sign-extended, so the sum is the same whether
        // char is signed or not.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

std::string number(float value)
{
    char text[32];
    // Nine significant digits are enough for a float to read back as exactly the same value; 0.05f
    // becomes 0.0500000007.
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

// Splits at runs of spaces, so no word is ever empty. The words are views into the line and stay
// valid only as long as its text does.
std::vector<std::string_view> words(std::string_view line)
{
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && line[i] == ' ') ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ') ++i;
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

// The whole text has to be consumed, so "12x", "+5" and out-of-range values fail. out may already
// have changed on failure: "12x" leaves 12 in it.
template <typename T>
bool toNumber(std::string_view text, T& out)
{
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc() && ptr == end;
}

bool toFloat(std::string_view text, float& out)
{
    if (text.empty() || text.size() > 40) return false;
    // strtof needs a terminated string, which a view into the file is not.
    const std::string copy(text);
    char* end = nullptr;
    out = std::strtof(copy.c_str(), &end);
    // strtof also accepts "inf" and "nan" and overflows to infinity; the finite test refuses all
    // of these.
    return end == copy.c_str() + copy.size() && std::isfinite(out);
}

// Reads the header's lines in their order, then the events.
class Reader {
public:
    Reader(std::string_view text, std::string& error) : _text(text), _error(error) {}

    std::optional<Replay> read();

private:
    bool nextLine(std::string_view& line);
    // Always returns false, so a caller can report and leave in one statement.
    bool fail(const std::string& why)
    {
        _error = "line " + std::to_string(_line) + ": " + why;
        return false;
    }
    // The next line as "key value"; value set.
    bool field(std::string_view key, std::string_view& value);
    bool readHeader(Replay& replay);
    bool readEvent(const std::vector<std::string_view>& w, Replay& replay);

    std::string_view _text;
    std::string& _error;
    std::size_t _at = 0;
    int _line = 0;
    // Inputs read so far on the frame of the last one.
    std::size_t _inputsOnFrame = 0;
};

bool Reader::nextLine(std::string_view& line)
{
    if (_at >= _text.size()) return false;
    const std::size_t end = _text.find('\n', _at);
    if (end == std::string_view::npos) return false;  // every line ends with a newline
    line = _text.substr(_at, end - _at);
    _at = end + 1;
    // Counts the lines handed out, so fail() names the line just read, starting from 1.
    ++_line;
    return true;
}

bool Reader::field(std::string_view key, std::string_view& value)
{
    std::string_view line;
    if (!nextLine(line)) return fail("the file ends before its \"" + std::string(key) + "\" line");
    const std::vector<std::string_view> w = words(line);
    // Exactly two words are allowed, so a header value cannot contain a space.
    if (w.size() != 2 || w[0] != key) return fail("expected \"" + std::string(key) + " VALUE\"");
    value = w[1];
    return true;
}

// Stops at the first bad field. The fields are read strictly in the order writeReplay emits them;
// a missing or moved line fails under the name of the field expected there.
bool Reader::readHeader(Replay& replay)
{
    BattleSelection& s = replay.selection;
    std::string_view value;
    int number = 0;
    if (!field("zone", value)) return false;
    if (!toNumber(value, number) || number < 1 || number > 99) return fail("zone is not a number from 1 to 99");
    s.zone = number;
    if (!field("stage", value)) return false;
    if (!toNumber(value, number) || number < 1 || number > 99) return fail("stage is not a number from 1 to 99");
    s.stage = number;
    if (!field("difficulty", value)) return false;
    s.difficulty = SelectionNames::findDifficulty(std::string(value));
    if (!s.difficulty) return fail("no difficulty " + std::string(value));
    if (!field("hero", value)) return false;
    s.hero = SelectionNames::findHero(std::string(value));
    if (!s.hero) return fail("no hero " + std::string(value));
    if (!field("ally", value)) return false;
    // "none" becomes the _noAlly value, which leaves the empty optional free to mean an unknown
    // name.
    s.ally =
        value == "none" ? std::optional<int>(BattleSelection::_noAlly) : SelectionNames::findAlly(std::string(value));
    if (!s.ally) return fail("no ally " + std::string(value));
    if (!field("level", value)) return false;
    // "saved" leaves the level unset, and writeReplay turns an unset level back into "saved".
    if (value != "saved") {
        if (!toNumber(value, number) || number < 1 || number > BattleSelection::_maxLevel) {
            return fail("level is neither \"saved\" nor 1 to " + std::to_string(BattleSelection::_maxLevel));
        }
        s.level = number;
    }
    std::uint32_t seed = 0;
    if (!field("seed", value)) return false;
    if (!toNumber(value, seed)) return fail("seed is not a number from 0 to 4294967295");
    s.seed = seed;
    if (!field("dt", value)) return false;
    // The parse comes first, so the range tests see a finite value; both bounds are themselves
    // accepted.
    if (!toFloat(value, replay.dt) || replay.dt < 1e-4f || replay.dt > 0.1f) {
        return fail("dt is not a number from 0.0001 to 0.1");
    }
    if (!field("debug-keys", value)) return false;
    if (value != "0" && value != "1") return fail("debug-keys is not 0 or 1");
    replay.debugKeys = value == "1";
    return true;
}

bool Reader::readEvent(const std::vector<std::string_view>& w, Replay& replay)
{
    ReplayEvent event;
    if (w.size() < 3 || !toNumber(w[1], event.frame) || event.frame < 1 || event.frame > Replay::_maxFrame) {
        return fail("expected \"frame N KIND ...\" with N from 1");
    }
    // Several inputs may share a frame, but the events stay in ascending frame order.
    if (!replay.events.empty() && event.frame < replay.events.back().frame) return fail("frames go back");
    // Continues the count while the frame repeats and restarts it otherwise: frames 3, 3, 5 give
    // 1, 2, 1.
    _inputsOnFrame = !replay.events.empty() && event.frame == replay.events.back().frame ? _inputsOnFrame + 1 : 1;
    if (_inputsOnFrame > Replay::_maxInputsPerFrame) {
        return fail("more than " + std::to_string(Replay::_maxInputsPerFrame) + " inputs on frame " +
                    std::to_string(event.frame));
    }
    std::size_t kind = 0;
    while (kind < _kindNames.size() && _kindNames[kind] != w[2]) ++kind;
    if (kind == _kindNames.size()) return fail("no input kind " + std::string(w[2]));
    event.input.kind = static_cast<Input::Kind>(kind);
    if (isKeyKind(event.input.kind)) {
        // The word count is tested before w[3] is touched; a wrong count and an unknown key end in
        // the same error.
        const std::optional<engine::KeyCode> key = w.size() == 4 ? findKey(w[3]) : std::nullopt;
        if (!key) return fail("expected \"" + std::string(w[2]) + " KEY\" with a key name");
        event.input.key = *key;
    } else {
        if (w.size() != 6 || !toNumber(w[3], event.input.id) || !toFloat(w[4], event.input.position.x) ||
            !toFloat(w[5], event.input.position.y)) {
            return fail("expected \"" + std::string(w[2]) + " ID X Y\"");
        }
    }
    // Reached only once the whole line has parsed, so no half-read event enters the list.
    replay.events.push_back(event);
    return true;
}

std::optional<Replay> Reader::read()
{
    if (_text.size() > Replay::_maxBytes) {
        _error = "larger than " + std::to_string(Replay::_maxBytes >> 20) + " MB";
        return std::nullopt;
    }
    std::string_view line;
    const std::string magic(Replay::_magic);
    // The space after the magic is part of the comparison. On a shorter line substr just returns
    // less, and the comparison fails.
    if (!nextLine(line) || line.substr(0, magic.size() + 1) != magic + " ") {
        _error = "not a Vellmoor replay";
        return std::nullopt;
    }
    int version = 0;
    if (!toNumber(line.substr(magic.size() + 1), version) || version < 1) {
        fail("no format version after \"" + magic + "\"");
        return std::nullopt;
    }
    // Tested before the checksum, so a file of another format version is reported as that and not
    // as damaged.
    if (version != Replay::_version) {
        _error = "replay format version " + std::to_string(version) + " (this build reads version " +
                 std::to_string(Replay::_version) + ")";
        return std::nullopt;
    }
    // The checksum line ends the file: what it covers is checked first, so a
    // damaged file is named as such whatever its lines say.
    const std::size_t tail = _text.rfind("\nchecksum ");
    if (tail == std::string_view::npos || _text.back() != '\n') {
        _error = "damaged: no checksum line at the end";
        return std::nullopt;
    }
    const std::string_view covered = _text.substr(0, tail + 1);
    // The searched text is 10 characters long, so the digits start at tail + 10, and the 11 also
    // takes off the final newline. In a 100-byte text with 16 digits, tail is 73 and the length
    // 100 - 73 - 11 = 16. The newline test above keeps this subtraction from wrapping.
    const std::string_view stated = _text.substr(tail + 10, _text.size() - tail - 11);
    char expected[20];
    // Compared as text, so the stated sum must be 16 lower-case hex digits with leading zeros.
    std::snprintf(expected, sizeof expected, "%016llx", static_cast<unsigned long long>(checksum(covered)));
    if (stated != expected) {
        _error = "damaged: the checksum does not match its contents";
        return std::nullopt;
    }
    // Drops the checksum line from what is parsed next. _at stays valid, because the first line
    // always lies within the covered part.
    _text = covered;

    Replay replay;
    if (!readHeader(replay)) return std::nullopt;
    while (nextLine(line)) {
        const std::vector<std::string_view> w = words(line);
        // Both branches need an empty summary, so nothing may follow the summary line, neither an
        // event nor a second summary. Blank lines are refused too.
        if (!w.empty() && w[0] == "frame" && replay.summary.empty()) {
            if (!readEvent(w, replay)) return std::nullopt;
        } else if (line.rfind("summary ", 0) == 0 && replay.summary.empty() && line.size() > 8) {
            replay.summary = std::string(line.substr(8));
        } else {
            fail("unexpected line");
            return std::nullopt;
        }
    }
    return replay;
}

}  // namespace

std::string_view keyName(engine::KeyCode key)
{
    // The table starts at code 1, hence the shift; a code outside it gives an empty name.
    const int i = static_cast<int>(key) - 1;
    if (i < 0 || i >= static_cast<int>(_keyNames.size())) return {};
    return _keyNames[static_cast<std::size_t>(i)];
}

std::optional<engine::KeyCode> findKey(std::string_view name)
{
    for (std::size_t i = 0; i < _keyNames.size(); ++i) {
        if (_keyNames[i] == name) return static_cast<engine::KeyCode>(i + 1);
    }
    return std::nullopt;
}

// Unset parts of the selection are written as concrete defaults, such as zone 1 or seed 1, and
// therefore come back set; only the level keeps its unset state.
std::string writeReplay(const Replay& replay)
{
    const BattleSelection& s = replay.selection;
    std::string text;
    text += std::string(Replay::_magic) + " " + std::to_string(Replay::_version) + "\n";
    text += "zone " + std::to_string(s.zone.value_or(1)) + "\n";
    text += "stage " + std::to_string(s.stage.value_or(1)) + "\n";
    text += "difficulty " + SelectionNames::getDifficultyName(s.difficulty.value_or(0)) + "\n";
    text += "hero " + Commons::getPlayerName(s.hero.value_or(PlayerType::Swordman)) + "\n";
    const int ally = s.ally.value_or(BattleSelection::_noAlly);
    text +=
        "ally " +
        (ally == BattleSelection::_noAlly ? std::string("none") : Commons::getAllyName(static_cast<AllyType>(ally))) +
        "\n";
    text += "level " + (s.level ? std::to_string(*s.level) : std::string("saved")) + "\n";
    text += "seed " + std::to_string(s.seed.value_or(1)) + "\n";
    text += "dt " + number(replay.dt) + "\n";
    text += std::string("debug-keys ") + (replay.debugKeys ? "1" : "0") + "\n";
    for (const ReplayEvent& e : replay.events) {
        const std::string_view kind = _kindNames[static_cast<std::size_t>(e.input.kind)];
        text += "frame " + std::to_string(e.frame) + " " + std::string(kind) + " ";
        if (isKeyKind(e.input.kind)) {
            text += std::string(keyName(e.input.key)) + "\n";
        } else {
            text +=
                std::to_string(e.input.id) + " " + number(e.input.position.x) + " " + number(e.input.position.y) + "\n";
        }
    }
    // The reader accepts a single summary line, so the summary must not contain a newline.
    if (!replay.summary.empty()) text += "summary " + replay.summary + "\n";
    return sealReplay(std::move(text));
}

// The lines must end with a newline, because the reader looks for the checksum at the start of a
// line and sums everything up to and including that newline.
std::string sealReplay(std::string lines)
{
    char sum[40];
    std::snprintf(sum, sizeof sum, "checksum %016llx\n", static_cast<unsigned long long>(checksum(lines)));
    return lines + sum;
}

std::optional<Replay> readReplay(std::string_view text, std::string& error) { return Reader(text, error).read(); }

bool saveReplay(const std::string& path, const Replay& replay, std::string& error)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    const std::string text = writeReplay(replay);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Closing before the test flushes the buffer, so a late write error is noticed as well as a
    // failed open.
    out.close();
    if (!out) {
        error = path + ": cannot be written";
        return false;
    }
    return true;
}

std::optional<Replay> loadReplay(const std::string& path, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be read";
        return std::nullopt;
    }
    std::string text;
    char buffer[65536];
    // The last, partly filled block makes read() fail, and gcount() still picks it up: 70000 bytes
    // arrive as 65536 and then 4464.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
        // Stops reading a huge file early, yet leaves the text over the limit, so the Reader still
        // rejects it for its size.
        if (text.size() > Replay::_maxBytes) break;
    }
    std::string why;
    std::optional<Replay> replay = readReplay(text, why);
    // error is left untouched when the replay loads.
    if (!replay) error = path + ": " + why;
    return replay;
}

}  // namespace vellmoor
