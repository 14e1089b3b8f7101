#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace content {

// One problem found in the content: the file (relative to the content folder),
// the key or name inside it, and what is wrong.
struct Problem {
    std::string file;
    std::string key;
    std::string what;
};

class Report {
public:
    void problem(std::string file, std::string key, std::string what)
    {
        _problems.push_back({std::move(file), std::move(key), std::move(what)});
    }
    // Informational lines (counts, fallbacks) that do not fail the check.
    void note(std::string line) { _notes.push_back(std::move(line)); }

    const std::vector<Problem>& problems() const { return _problems; }
    const std::vector<std::string>& notes() const { return _notes; }

private:
    std::vector<Problem> _problems;
    std::vector<std::string> _notes;
};

struct CheckContext {
    std::filesystem::path root;  // the content folder
};

using CheckFunction = std::function<void(const CheckContext&, Report&)>;

struct CheckEntry {
    std::string name;
    CheckFunction run;
};

std::vector<CheckEntry>& checkRegistry();

struct CheckRegistrar {
    CheckRegistrar(std::string name, CheckFunction run)
    {
        checkRegistry().push_back({std::move(name), std::move(run)});
    }
};

}  // namespace content

#define VELLMOOR_CONTENT_CHECK_CAT2(a, b) a##b
#define VELLMOOR_CONTENT_CHECK_CAT(a, b) VELLMOOR_CONTENT_CHECK_CAT2(a, b)
// Registers a check: VELLMOOR_CONTENT_CHECK("skeletons", [](const CheckContext& c, Report& r) {...});
#define VELLMOOR_CONTENT_CHECK(name, fn) \
    static ::content::CheckRegistrar VELLMOOR_CONTENT_CHECK_CAT(contentCheck_, __LINE__)(name, fn)
