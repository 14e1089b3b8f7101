/*
 * Vets an address, starts an external program on it without a shell, and looks up whether a scheme
 * has a registered application. openWithDesktopOpener asks isAllowedUrl first, which takes the
 * lower-case scheme from urlScheme, so a refused address never reaches the fork. hasSchemeHandler
 * searches the folders its caller passes, and desktopApplicationFolders builds such a list from
 * the environment. No state is kept between calls.
 */
#include "platform/device/UrlOpener.h"

#include <fcntl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <fstream>

namespace platform {

namespace {

constexpr std::size_t _maxUrlLength = 2048;

std::string lower(std::string text)
{
    // The lambda takes unsigned char because std::tolower is undefined for negative values other
    // than EOF.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

std::string urlScheme(const std::string& url)
{
    const std::size_t colon = url.find("://");
    if (colon == std::string::npos || colon == 0) return "";
    return lower(url.substr(0, colon));
}

bool isAllowedUrl(const std::string& url)
{
    // A leading '-' could be taken by the opener as an option.
    if (url.empty() || url.size() > _maxUrlLength || url.front() == '-') return false;
    // As unsigned char, bytes from 0x80 up pass; as signed ones they would be negative and count
    // as control characters.
    for (unsigned char c : url) {
        if (c <= 0x20 || c == 0x7f) return false;
    }
    const std::string scheme = urlScheme(url);
    if (scheme != "http" && scheme != "https" && scheme != "market") return false;
    // Something must follow the scheme.
    return url.size() > scheme.size() + 3;
}

// True means the opener was started, not that it managed to open the address.
bool openWithDesktopOpener(const std::string& url, const std::string& opener)
{
    if (!isAllowedUrl(url) || opener.empty()) return false;

    // The grandchild reports a failed exec through this pipe; a successful
    // exec closes it (close-on-exec) and the parent reads end-of-file.
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) return false;

    // Everything the children need is made before the fork: with other
    // threads running (texture loading), a child may not allocate.
    std::string program = opener;
    std::string argument = url;
    char* const argv[] = {program.data(), argument.data(), nullptr};

    const pid_t child = fork();
    if (child < 0) {
        close(report[0]);
        close(report[1]);
        return false;
    }
    if (child == 0) {
        // The middle process: start the opener and leave at once, so that
        // the opener is adopted and never becomes our zombie.
        close(report[0]);
        const pid_t grandchild = fork();
        if (grandchild < 0) {
            const int error = errno;
            [[maybe_unused]] ssize_t ignored = write(report[1], &error, sizeof error);
            // _exit skips exit handlers and the flushing of stdio buffers copied from the parent.
            _exit(1);
        }
        if (grandchild == 0) {
            setsid();
            const int devNull = open("/dev/null", O_RDWR);
            if (devNull >= 0) {
                dup2(devNull, STDIN_FILENO);
                dup2(devNull, STDOUT_FILENO);
                dup2(devNull, STDERR_FILENO);
                // A descriptor of 0 to 2 is itself one of the standard streams and must stay open.
                if (devNull > STDERR_FILENO) close(devNull);
            }
            execvp(argv[0], argv);
            const int error = errno;
            [[maybe_unused]] ssize_t ignored = write(report[1], &error, sizeof error);
            _exit(127);
        }
        _exit(0);
    }

    // While the parent held its own write end, the read below would never see end-of-file.
    close(report[1]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {}
    int error = 0;
    ssize_t got;
    do {
        got = read(report[0], &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    close(report[0]);
    const bool middleOk = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    // Zero bytes mean the exec closed the pipe; an errno value arriving means a failure.
    return middleOk && got == 0;
}

bool hasSchemeHandler(const std::string& scheme, const std::vector<std::string>& applicationFolders)
{
    const std::string wanted = lower(scheme);
    if (wanted == "http" || wanted == "https") return true;
    if (wanted.empty()) return false;
    const std::string mime = "x-scheme-handler/" + wanted;
    for (const std::string& folder : applicationFolders) {
        for (const char* file : {"/mimeapps.list", "/mimeinfo.cache"}) {
            // A missing file just yields no lines.
            std::ifstream in(folder + file);
            std::string line;
            while (std::getline(in, line)) {
                // rfind from position 0 tests the prefix only.
                if (line.rfind(mime + "=", 0) != 0) continue;
                // "x-scheme-handler/market=" with nothing after it is no handler.
                if (line.size() > mime.size() + 1) return true;
            }
        }
    }
    return false;
}

std::vector<std::string> desktopApplicationFolders()
{
    std::vector<std::string> folders;
    const char* home = std::getenv("HOME");
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config) {
        folders.emplace_back(config);
    } else if (home && *home) {
        folders.push_back(std::string(home) + "/.config");
    }
    if (home && *home) folders.push_back(std::string(home) + "/.local/share/applications");
    folders.emplace_back("/usr/local/share/applications");
    folders.emplace_back("/usr/share/applications");
    return folders;
}

}  // namespace platform
