#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Shared by the fuzz targets (libFuzzer with clang) and their replay driver
// (any compiler): each target defines LLVMFuzzerTestOneInput and may define
// LLVMFuzzerInitialize.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace fuzz {

// A private copy of the shipped content made of links to its files, in a
// temporary folder (in memory where possible) removed at exit; one file at a time can be replaced by
// fuzzed bytes. Made on first use.
class ContentOverlay {
public:
    static ContentOverlay& shared();
    const std::string& root() const { return _root; }
    // Replaces the file (relative to the content root) by these bytes, with a
    // modification time no earlier input had: the engine's file cache reads
    // it again while every other file stays cached.
    void put(const std::string& relative, const std::uint8_t* data, std::size_t size);
    // Puts the shipped file back.
    void restore(const std::string& relative);
    ~ContentOverlay();

private:
    ContentOverlay();
    std::string _root;
};

// A fresh temporary folder for the process (in memory where possible,
// removed at exit).
const std::string& scratchFolder();

// With VELLMOOR_FUZZ_SEEDS=DIR set, writes one seed per file into DIR for
// the targets whose first input byte picks a content file: named
// "INDEX-FILENAME", the index byte, then the shipped file (`paths` relative
// to the shipped content root, at most 256).
void writeIndexedSeeds(const std::vector<std::string>& paths);

// Runs `read` with the content file at `path` replaced by these bytes, then
// puts the shipped file back. A ContentError out of `read` is the loader
// refusing the file, as it should; anything else is a fault.
void withReplacedFile(const std::string& path, const std::uint8_t* data, std::size_t size,
                      const std::function<void()>& read);

}  // namespace fuzz
