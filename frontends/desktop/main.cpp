// vellmoor: the game on a desktop, in an SDL2 window.
#include <SDL.h>

#include <cstdio>
#include <string>
#include <vector>

#include "frontends/desktop/DesktopApp.h"
#include "frontends/desktop/DesktopOptions.h"

// Parses the arguments after the program name and hands the options to the application, whose
// run() result becomes the exit code. A parse error returns 2, even when help was also asked for;
// help returns 0 without creating the application.
int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    const desktop::ParsedOptions parsed = desktop::parseDesktopOptions(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "vellmoor: %s\n", parsed.error.c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(desktop::desktopUsage().c_str(), stdout);
        return 0;
    }
    desktop::DesktopApp app(parsed.options);
    return app.run();
}
