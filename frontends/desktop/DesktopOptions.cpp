/*
 * Turns the command-line arguments into a DesktopOptions value or one line of error text, and
 * builds the help text. parseDesktopOptions walks the arguments with a single ArgumentCursor and
 * offers each option to four readers in turn, until one knows the name and stores its value.
 * Parsing stops at the first failure and leaves what was read so far in the result, so a caller
 * has to look at the error before using the options. Rules that span several options are checked
 * after the last argument, which is why options may come in any order.
 */
#include "frontends/desktop/DesktopOptions.h"

#include <charconv>
#include <limits>

#include "game/play/SelectionNames.h"

namespace desktop {

namespace SelectionNames = vellmoor::SelectionNames;

namespace {

// Reads a whole decimal number within low and high, both included. Leading spaces and a plus sign
// are refused, because from_chars accepts neither, and out keeps its old value on failure.
bool parseInt(const std::string& text, long long low, long long high, long long& out)
{
    long long value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // A number too large for long long comes back through ec. The ptr test catches trailing text:
    // "12px" stops at the p, short of end.
    if (ec != std::errc() || ptr != end || text.empty()) return false;
    if (value < low || value > high) return false;
    out = value;
    return true;
}

// The command line one option at a time: its name, and its value given
// after '=' (--name=value) or as the next argument.
class ArgumentCursor {
public:
    // Keeps a reference, not a copy, so the argument list has to outlive the cursor.
    explicit ArgumentCursor(const std::vector<std::string>& args) : _args(args) {}

    // Moves to the next option; false past the last.
    bool next()
    {
        // The first call stays on index 0. Later calls step on from the last argument used, which
        // is the option itself or the value that takeValue consumed after it.
        if (_started) ++_at;
        _started = true;
        if (_at >= _args.size()) return false;
        _name = _args[_at];
        _value.clear();
        _inlineValue = false;
        // Only names with two dashes are split, and at the first '=' alone: "--data=a=b" becomes
        // the name "--data" and the value "a=b", while "-h=1" stays whole and matches no option.
        if (_name.rfind("--", 0) == 0) {
            const auto eq = _name.find('=');
            if (eq != std::string::npos) {
                _value = _name.substr(eq + 1);
                _name = _name.substr(0, eq);
                _inlineValue = true;
            }
        }
        return true;
    }

    const std::string& name() const { return _name; }
    // The argument under the cursor as typed, with any "=value" still attached. Once takeValue has
    // moved on to a separate value, this is that value and no longer the option.
    const std::string& argument() const { return _args[_at]; }
    // A flag takes no value: "--bot=1" is no flag.
    bool isFlag(const char* name) const { return _name == name && !_inlineValue; }

    // Fetches the current option's value and may move the cursor, so a reader calls it only after
    // it has recognised the name, and once per option.
    bool takeValue(std::string& out)
    {
        // An inline value counts as given even when it is empty: "--data=" succeeds here with an
        // empty text, and takeText is what turns it down.
        if (_inlineValue) {
            out = _value;
            return true;
        }
        // The next argument is taken as it stands, even if it begins with a dash. That lets
        // "--width -5" reach the range check instead of failing as a missing value.
        if (_at + 1 >= _args.size()) return false;
        // Advancing _at here keeps next() from reading the value as an option of its own.
        out = _args[++_at];
        return true;
    }
    // A value that must not be empty.
    bool takeText(std::string& out) { return takeValue(out) && !out.empty(); }
    bool takeInt(long long low, long long high, long long& out)
    {
        std::string text;
        return takeValue(text) && parseInt(text, low, high, out);
    }
    // The range is checked in long long before the cast, so nothing is cut off as long as the
    // caller's low and high both fit in Number.
    template <typename Number>
    bool takeNumber(long long low, long long high, Number& out)
    {
        long long number = 0;
        if (!takeInt(low, high, number)) return false;
        out = static_cast<Number>(number);
        return true;
    }
    // Overload resolution prefers this more specialised version for optional fields. The optional
    // is filled only on success, so an option that was not given stays distinguishable from one
    // given as 0.
    template <typename Number>
    bool takeNumber(long long low, long long high, std::optional<Number>& out)
    {
        Number number{};
        if (!takeNumber(low, high, number)) return false;
        out = number;
        return true;
    }

private:
    const std::vector<std::string>& _args;
    std::size_t _at = 0;
    bool _started = false;
    std::string _name;
    std::string _value;
    bool _inlineValue = false;
};

// What an option reader made of the option under the cursor.
enum class Read { NotMine, Taken, Failed };

// Stores the message and returns Failed together, so that a reader can leave with one return
// statement.
Read failed(std::string& error, const std::string& message)
{
    error = message;
    return Read::Failed;
}

// --content, --data, the window and the debugging aids.
Read readWindowOption(ArgumentCursor& in, DesktopOptions& o, std::string& error)
{
    const std::string& name = in.name();
    if (name == "--help" || name == "-h") {
        o.help = true;
    } else if (name == "--content") {
        if (!in.takeText(o.contentDir)) return failed(error, "--content needs a folder");
    } else if (name == "--data") {
        if (!in.takeText(o.dataDir)) return failed(error, "--data needs a folder");
    } else if (name == "--width") {
        // The limits are inclusive, and a refused number leaves the default width in place.
        if (!in.takeNumber(160, 16384, o.width))
            return failed(error, "--width needs a number of pixels (160 to 16384)");
    } else if (name == "--height") {
        if (!in.takeNumber(90, 16384, o.height))
            return failed(error, "--height needs a number of pixels (90 to 16384)");
    } else if (in.isFlag("--fullscreen")) {
        o.fullscreen = true;
    } else if (name == "--renderer") {
        std::string text;
        // A missing value and an unknown renderer name both end as an empty choice, so one message
        // serves for the two cases.
        const std::optional<RendererChoice> choice =
            in.takeValue(text) ? rendererChoiceNamed(text) : std::optional<RendererChoice>();
        if (!choice) return failed(error, "--renderer needs gl or software");
        o.renderer = *choice;
    } else if (in.isFlag("--debug-boxes")) {
        o.debugBoxes = true;
    } else if (in.isFlag("--debug-keys")) {
        o.debugKeys = true;
    } else if (in.isFlag("--showcase")) {
        o.showcase = true;
    } else {
        // A flag written with a value, such as "--fullscreen=1", also ends up here. No other
        // reader knows it either, so it is reported as an unknown option.
        return Read::NotMine;
    }
    return Read::Taken;
}

// The battle to open straight into: where, at which difficulty, with whom.
Read readBattleOption(ArgumentCursor& in, vellmoor::BattleSelection& battle, std::string& error)
{
    const std::string& name = in.name();
    std::string text;
    if (name == "--zone") {
        if (!in.takeNumber(1, 1000, battle.zone)) return failed(error, "--zone needs a zone number (from 1)");
    } else if (name == "--stage") {
        if (!in.takeNumber(1, 1000, battle.stage)) return failed(error, "--stage needs a stage number (from 1)");
    } else if (name == "--difficulty") {
        // The lookup's result is assigned first and then tested, so an unknown name overwrites the
        // field before the parse fails. With no value at all, the short circuit leaves the field
        // untouched. The hero and ally options work the same way.
        if (!in.takeValue(text) || !(battle.difficulty = SelectionNames::findDifficulty(text))) {
            return failed(error, "--difficulty needs " + SelectionNames::listDifficulties(", ") + " (or 0, 1, 2)");
        }
    } else if (name == "--hero") {
        if (!in.takeValue(text) || !(battle.hero = SelectionNames::findHero(text))) {
            return failed(error, "--hero needs a hero class: " + SelectionNames::listHeroes(", ") + " (or 0 to 4)");
        }
    } else if (name == "--ally") {
        if (!in.takeValue(text) || !(battle.ally = SelectionNames::findAlly(text))) {
            return failed(error, "--ally needs an ally: " + SelectionNames::listAllies(", ") + " or none");
        }
    } else if (name == "--level") {
        if (!in.takeNumber(1, vellmoor::BattleSelection::_maxLevel, battle.level)) {
            return failed(
                error, "--level needs a hero level from 1 to " + std::to_string(vellmoor::BattleSelection::_maxLevel));
        }
    } else if (name == "--seed") {
        // The upper limit, 4294967295, does not fit in a 32-bit int but does in long long, which
        // is why the limits are passed in that type.
        if (!in.takeNumber(0, std::numeric_limits<std::uint32_t>::max(), battle.seed)) {
            return failed(error, "--seed needs a whole number from 0 to 4294967295");
        }
    } else {
        return Read::NotMine;
    }
    return Read::Taken;
}

// A battle played at a fixed frame time: by the bot, recorded or replayed.
Read readRunOption(ArgumentCursor& in, DesktopOptions& o, std::string& error)
{
    const std::string& name = in.name();
    if (in.isFlag("--bot")) {
        o.bot = true;
    } else if (name == "--record") {
        if (!in.takeText(o.record)) return failed(error, "--record needs a file name");
    } else if (name == "--replay") {
        if (!in.takeText(o.replay)) return failed(error, "--replay needs a file name");
    } else if (name == "--dt") {
        std::string text;
        float dt = 0.0f;
        // Success is judged by ptr alone, so the text must not be empty: with an empty text, ptr
        // would equal the end without a digit read. "0.02s" fails because reading stops at the s.
        // An overflowing "1e999" is consumed whole but leaves dt at 0, which the range test then
        // refuses.
        const bool read = in.takeText(text) &&
                          std::from_chars(text.data(), text.data() + text.size(), dt).ptr == text.data() + text.size();
        // The range is written as a negated "inside" test because from_chars also accepts "nan".
        // Every comparison with NaN is false, so it is refused here, whereas a test for "below or
        // above" would let it through.
        if (!read || !(dt >= 1e-4f && dt <= 0.1f)) {
            return failed(error, "--dt needs a frame time from 0.0001 to 0.1 seconds");
        }
        o.dt = dt;
    } else {
        return Read::NotMine;
    }
    return Read::Taken;
}

// Screenshot mode: the picture, its frames, probes and script.
Read readScreenshotOption(ArgumentCursor& in, DesktopOptions& o, std::string& error)
{
    const std::string& name = in.name();
    std::string text;
    if (name == "--script") {
        if (!in.takeText(o.script)) return failed(error, "--script needs a file name");
    } else if (name == "--screenshot") {
        if (!in.takeText(o.screenshot)) return failed(error, "--screenshot needs a file name");
    } else if (name == "--frames") {
        if (!in.takeNumber(1, 1000000, o.frames))
            return failed(error, "--frames needs a number of frames (1 to 1000000)");
    } else if (name == "--probe") {
        if (!in.takeText(o.probe)) return failed(error, "--probe needs a file name");
    } else if (name == "--probe-every") {
        if (!in.takeNumber(1, 1000000, o.probeEvery)) {
            return failed(error, "--probe-every needs a number of frames (1 to 1000000)");
        }
    } else if (name == "--probe-node") {
        if (!in.takeText(text)) return failed(error, "--probe-node needs a node name");
        // Each use adds one more name to the list, unlike the single-valued options, where a later
        // use replaces the earlier one. The image option collects its names likewise.
        o.probeNodes.push_back(text);
    } else if (name == "--probe-image") {
        if (!in.takeText(text)) return failed(error, "--probe-image needs an image file name");
        o.probeImages.push_back(text);
    } else if (in.isFlag("--until-outcome")) {
        o.untilOutcome = true;
    } else if (in.isFlag("--probe-layout")) {
        o.probeLayout = true;
    } else {
        return Read::NotMine;
    }
    return Read::Taken;
}

// The options that only work together, or not at all: empty when fine.
std::string checkCombination(const DesktopOptions& o)
{
    if (!o.script.empty() && o.screenshot.empty()) return "--script needs --screenshot";
    // The parser accepts nothing below 1 for this option, so the default of 0 reliably means it
    // was not given.
    if (o.probeEvery > 0 && o.probe.empty()) return "--probe-every needs --probe";
    if (o.probeLayout && o.screenshot.empty()) return "--probe-layout needs --screenshot";
    if (!o.record.empty() && !o.replay.empty()) return "--record and --replay cannot be used together";
    if (!o.replay.empty() && (o.bot || o.wantsBattle())) {
        return "--replay takes its battle from the file (no --bot or battle options)";
    }
    // A replay counts as a battle run although it chooses no battle options, so it may be combined
    // with this flag. Merely picking a zone or a hero does not count.
    if (o.untilOutcome && (o.screenshot.empty() || !o.wantsBattleRun())) {
        return "--until-outcome needs --screenshot and --bot, --record or --replay";
    }
    return {};
}

}  // namespace

// An empty error in the result means success. An empty argument list is fine too and yields the
// defaults.
ParsedOptions parseDesktopOptions(const std::vector<std::string>& args)
{
    ParsedOptions result;
    DesktopOptions& o = result.options;
    ArgumentCursor in(args);
    while (in.next()) {
        // A reader that answers NotMine has taken no value, so the cursor still stands on the
        // option when the next reader is asked. A new reader has to keep to that.
        Read read = readWindowOption(in, o, result.error);
        if (read == Read::NotMine) read = readBattleOption(in, o.battle, result.error);
        if (read == Read::NotMine) read = readRunOption(in, o, result.error);
        if (read == Read::NotMine) read = readScreenshotOption(in, o, result.error);
        // The reader has already put its message into result.error.
        if (read == Read::Failed) return result;
        if (read == Read::NotMine) {
            // Shows the argument as typed, including any "=value", instead of the name the cursor
            // split off.
            result.error = "unknown option " + in.argument() + " (see --help)";
            return result;
        }
    }
    result.error = checkCombination(o);
    return result;
}

// The difficulty, hero and ally names come from the same lists as the parser's error messages, so
// those follow by themselves. Defaults and ranges are plain text here: a changed default in
// DesktopOptions or a changed _maxLevel has to be carried over by hand.
std::string desktopUsage()
{
    return std::string(
               "usage: vellmoor [options]\n"
               "\n"
               "Opens the game in a window. Without battle options it starts on the start screen.\n"
               "\n"
               "  --content DIR        the game's content folder (default: content/ next to the program)\n"
               "  --data DIR           where the save data lives (default: the user's data folder)\n"
               "  --width N            window width in pixels (default 1280)\n"
               "  --height N           window height in pixels (default 720)\n"
               "  --fullscreen         full screen on the desktop's resolution (F11 toggles)\n"
               "  --renderer R         gl: draw through OpenGL ES 2 (or GL 2.1), as the web build does;\n"
               "                       software: SDL's software renderer (default: gl where a graphics\n"
               "                       processor's GL driver is present, software otherwise and for\n"
               "                       --screenshot)\n"
               "  --zone N             open straight into a battle of zone N (from 1)\n"
               "  --stage N            ... stage N of the zone (from 1)\n"
               "  --difficulty D       ... at ") +
           SelectionNames::listDifficulties(", ") +
           "\n"
           "  --hero NAME          ... with this hero (" +
           SelectionNames::listHeroes(", ") +
           ", or 0-4)\n"
           "  --ally NAME          ... with this ally (" +
           SelectionNames::listAllies(", ") + ", or none)\n" +
           "  --level N            ... with the hero at level N (1-100; stored as the hero's level)\n"
           "  --seed N             seed of the game's random numbers\n"
           "  --debug-boxes        outline body and attack boxes (F1 toggles)\n"
           "  --debug-keys         in battle, Space wins and Enter loses the stage at once (for testing)\n"
           "  --showcase           a renderer test scene instead of the game\n"
           "  --screenshot FILE    run --frames frames at a fixed 1/60 s, write FILE (PNG), exit\n"
           "  --frames N           frames to run before the screenshot (default 120)\n"
           "  --bot                open the battle and let the game's bot play the hero\n"
           "  --record FILE        open the battle and write its inputs (the bot's or yours) to FILE\n"
           "  --replay FILE        play the battle of a replay file with its inputs\n"
           "  --dt SECONDS         fixed frame time of --bot, --record and --replay battles (default 1/60)\n"
           "                       (these print the battle's summary at its outcome, as vellmoor-sim does,\n"
           "                       and keep the save in a temporary folder unless --data is given)\n"
           "  --until-outcome      with --screenshot: stop at the battle's outcome, --frames is the limit\n"
           "  --probe FILE         with --screenshot: write where each skeleton (and each node named by\n"
           "                       --probe-node NAME, each sprite of --probe-image FILE) lands on the\n"
           "                       picture, one line each, for tests\n"
           "  --probe-every N      with --probe: probe every N-th frame too (each block after a line\n"
           "                       \"frame K\"; the frames between are run without being drawn)\n"
           "  --probe-layout       with --screenshot: next to each picture FILE write FILE.layout, every\n"
           "                       shown label, button and picture in drawing order with its box, its\n"
           "                       text and the list area it shows in (for the layout checks)\n"
           "  --script FILE        with --screenshot: first play the touches, keys, waits and extra\n"
           "                       screenshots listed in FILE (one command a line, see the README)\n"
           "  --help               this text\n";
}

}  // namespace desktop
