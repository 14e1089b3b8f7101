#pragma once

#include <set>
#include <string>
#include <vector>

namespace content {

// The facts of tools/content/facts.json, built into the checker.
struct ContentFacts {
    std::vector<std::string> heroes;
    std::vector<std::string> allies;
    std::vector<std::string> languages;
    std::set<std::string> notPrintf;

    static const ContentFacts& shared();
};

}  // namespace content
