#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace desktop {

// A list of things to do in screenshot mode before the last picture, one
// command a line ('#' starts a comment):
//   frames N             run N frames
//   wait NAME [N]        run frames until a shown node named NAME is on screen (at most N, default 900)
//   tap NAME             touch the middle of that shown node and lift the finger
//   key NAME             press and release a key (SDL key names: Escape, Space, Return, R, ...)
//   hold NAME            press a key and keep it down (walking: hold Right, frames 60, release Right)
//   release NAME         release a key held down
//   wait-pressing NAME N KEY...  like wait NAME N, tapping the keys in turn meanwhile, one every
//                        two frames (a fight: wait-pressing arrow 3600 S S S Left S S S Right)
//   expect NAME TEXT     the text shown by the label named NAME is TEXT
//   expect-top NAME      the top screen of the screen stack is NAME
//   note NAME            remember the text the label NAME shows now
//   expect-noted NAME    the label NAME shows the text noted under its name
//   shot FILE [NAME...]  write the picture to FILE (a PNG) and its probe to FILE.probe,
//                        with the named nodes added to the probe
// A node is looked for from the top screen down, so that a pop-up's button
// wins over the same name under it, then in what lies over the screens (the
// simulated advert's close box is "advertClose"). "OUTER/NAME" names the node
// NAME below the node OUTER, at any depth (NodeFinder::findShownByPath). When
// the game ends the run (Director::end, the player quit), the script stops
// there as if it had reached its end; when the window closes or the program is
// told to stop (SIGTERM), it stops there and fails. A script path that is a
// folder is refused.
class ScreenScript {
public:
    struct Command {
        int line = 0;
        std::string verb;
        std::vector<std::string> args;
    };

    struct Host {
        // One frame; false when none can run (the window closed, the program told to stop).
        std::function<bool()> step;
        // Writes the current picture and its probe; false (with a reason) on failure.
        std::function<bool(const std::string& file, const std::vector<std::string>& nodes, std::string& error)> shot;
    };

    // false with the reason (file and line) when the script cannot be read.
    bool load(const std::string& path, std::string& error);
    // Runs every command; false with the reason at the first that fails.
    bool run(const Host& host, std::string& error) const;

    // The text with every byte that is not printable ASCII (and the
    // backslash) written as \xHH, for an error line on a terminal.
    static std::string printable(const std::string& text);

    // A shown node of that name, looked for from the top screen down.
    static engine::Node* findShown(const std::string& name);

private:
    std::string _path;
    std::vector<Command> _commands;
};

}  // namespace desktop
