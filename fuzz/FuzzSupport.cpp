/*
 * Gives the fuzz targets temporary folders and a content tree in which one file at a time is
 * swapped for input bytes. The tree is a real folder structure whose files are links to the
 * shipped ones, so building it copies no file contents. A swap is a put, a read by the code under
 * test, then a restore, all on one overlay shared by the process. Both the overlay and the scratch
 * folder are made on first use and deleted by static destructors.
 */
#include "fuzz/FuzzSupport.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/base/ContentError.h"

namespace fuzz {

namespace fs = std::filesystem;

namespace {

// In memory where the system offers it (/dev/shm): the targets that go
// through files write one per input, and a disk would make them wait on it.
fs::path temporaryBase()
{
    std::error_code error;
    // A TMPDIR set by the user wins, as temp_directory_path() reads it. The error-code overload
    // makes a missing /dev/shm a plain false, not an exception.
    if (std::getenv("TMPDIR") == nullptr && fs::is_directory("/dev/shm", error) && access("/dev/shm", W_OK) == 0) {
        return "/dev/shm";
    }
    return fs::temp_directory_path();
}

std::string makeTemporaryFolder(const char* tag)
{
    std::string pattern = (temporaryBase() / (std::string("vellmoor-fuzz-") + tag + "-XXXXXX")).string();
    // mkdtemp writes the final name over the X's, so it needs a writable, zero-terminated copy.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data()) == nullptr) {
        std::abort();
    }
    return buffer.data();
}

struct Scratch {
    std::string path = makeTemporaryFolder("scratch");
    ~Scratch()
    {
        std::error_code error;
        fs::remove_all(path, error);
    }
};

}  // namespace

const std::string& scratchFolder()
{
    static Scratch scratch;
    return scratch.path;
}

ContentOverlay& ContentOverlay::shared()
{
    static ContentOverlay overlay;
    return overlay;
}

ContentOverlay::ContentOverlay() : _root(makeTemporaryFolder("content"))
{
    const fs::path source = fs::path(VELLMOOR_SOURCE_DIR) / "content";
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(source)) {
        // A folder is visited before its entries, so the parent of each link already exists.
        const fs::path target = fs::path(_root) / fs::relative(entry.path(), source);
        if (entry.is_directory()) {
            fs::create_directories(target);
        } else {
            fs::create_symlink(entry.path(), target);
        }
    }
}

ContentOverlay::~ContentOverlay()
{
    std::error_code error;
    fs::remove_all(_root, error);
}

void ContentOverlay::put(const std::string& relative, const std::uint8_t* data, std::size_t size)
{
    const fs::path target = fs::path(_root) / relative;
    std::error_code error;
    // The target starts as a link to the shipped file. Opening it for writing without removing it
    // first would follow the link and overwrite the source tree.
    fs::remove(target, error);
    {
        // The inner scope closes the stream before the time is set below; a later flush would
        // stamp the file with the current time again.
        std::ofstream out(target, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    // A time of its own for every input (long before any shipped file's), so
    // the file cache reads each input again without being purged as a whole.
    static long long serial = 0;
    ++serial;
    fs::last_write_time(target, fs::file_time_type(std::chrono::seconds(serial)), error);
    // Without it an input could be served the previous one from the cache.
    if (error) std::abort();
}

void ContentOverlay::restore(const std::string& relative)
{
    const fs::path target = fs::path(_root) / relative;
    std::error_code error;
    // A link cannot be created over an existing name, so the replaced file goes first.
    fs::remove(target, error);
    fs::create_symlink(fs::path(VELLMOOR_SOURCE_DIR) / "content" / relative, target, error);
}

void writeIndexedSeeds(const std::vector<std::string>& paths)
{
    const char* seeds = std::getenv("VELLMOOR_FUZZ_SEEDS");
    if (seeds == nullptr) return;
    const std::filesystem::path content = std::filesystem::path(VELLMOOR_SOURCE_DIR) / "content";
    std::filesystem::create_directories(seeds);
    // The index has to fit the one leading byte: 255 is the last, and 256 would wrap to 0 and pick
    // the first file.
    for (std::size_t i = 0; i < paths.size() && i < 256; ++i) {
        std::ifstream in(content / paths[i], std::ios::binary);
        std::ofstream out(std::filesystem::path(seeds) /
                              (std::to_string(i) + "-" + std::filesystem::path(paths[i]).filename().string()),
                          std::ios::binary);
        out.put(static_cast<char>(i));
        out << in.rdbuf();
    }
}

void withReplacedFile(const std::string& path, const std::uint8_t* data, std::size_t size,
                      const std::function<void()>& read)
{
    ContentOverlay& overlay = ContentOverlay::shared();
    overlay.put(path, data, size);
    try {
        read();
    } catch (const engine::ContentError&) {
    }
    // Reached after a finished read and after a refused one, so the next input again starts with
    // only shipped files.
    overlay.restore(path);
}

}  // namespace fuzz
