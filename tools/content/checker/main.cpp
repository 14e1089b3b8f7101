// vellmoor-content check [content folder]
// Runs every registered content check and prints one line per problem.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>

#include "tools/content/checker/Check.h"

namespace content {

// Returns the one list by reference, so entries added through any call are the same ones main
// sorts and runs.
std::vector<CheckEntry>& checkRegistry()
{
    // Constructed on the first call, so code that adds a check before main starts still finds a
    // live vector, whatever the order of static initialisation.
    static std::vector<CheckEntry> registry;
    return registry;
}

}  // namespace content

namespace {

int usage()
{
    std::fprintf(stderr, "usage: vellmoor-content check [content folder]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    // The count is tested before argv[1] is read; a fourth argument, as in "check a b", gets the
    // usage text.
    if (argc < 2 || std::string(argv[1]) != "check" || argc > 3) return usage();
    content::CheckContext context;
    context.root = argc == 3 ? std::filesystem::path(argv[2]) : std::filesystem::path("content");
    if (!std::filesystem::is_directory(context.root)) {
        std::fprintf(stderr, "vellmoor-content: %s is not a folder\n", context.root.string().c_str());
        return 2;
    }

    auto& checks = content::checkRegistry();
    // Sorts the registry itself by name, so the output order does not depend on registration
    // order.
    std::sort(checks.begin(), checks.end(), [](const auto& a, const auto& b) { return a.name < b.name; });

    content::Report report;
    for (const auto& check : checks) {
        // A check that throws becomes a problem under its own name and the loop goes on, so later
        // checks still run and the exit code is 1.
        try {
            check.run(context, report);
        } catch (const std::exception& e) {
            report.problem("-", check.name, std::string("check stopped: ") + e.what());
        }
    }
    for (const auto& line : report.notes()) std::printf("note: %s\n", line.c_str());
    for (const auto& p : report.problems())
        std::printf("problem: %s: %s: %s\n", p.file.c_str(), p.key.c_str(), p.what.c_str());
    // Only problems decide the result; notes alone still exit with 0, while 2 is kept for bad
    // arguments or a bad folder.
    if (!report.problems().empty()) {
        std::printf("content check failed: %zu problem(s) in %s\n", report.problems().size(),
                    context.root.string().c_str());
        return 1;
    }
    std::printf("content check passed: %zu check(s) on %s\n", checks.size(), context.root.string().c_str());
    return 0;
}
