#include "fuzz/FuzzSupport.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

namespace fuzz {

namespace fs = std::filesystem;

namespace {

std::string makeTemporaryFolder(const char* tag) {
    std::string pattern = (fs::temp_directory_path() / (std::string("vellmoor-fuzz-") + tag + "-XXXXXX")).string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data()) == nullptr) {
        std::abort();
    }
    return buffer.data();
}

struct Scratch {
    std::string path = makeTemporaryFolder("scratch");
    ~Scratch() {
        std::error_code error;
        fs::remove_all(path, error);
    }
};

}  // namespace

const std::string& scratchFolder() {
    static Scratch scratch;
    return scratch.path;
}

ContentOverlay& ContentOverlay::shared() {
    static ContentOverlay overlay;
    return overlay;
}

ContentOverlay::ContentOverlay() : _root(makeTemporaryFolder("content")) {
    const fs::path source = fs::path(VELLMOOR_SOURCE_DIR) / "content";
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(source)) {
        const fs::path target = fs::path(_root) / fs::relative(entry.path(), source);
        if (entry.is_directory()) {
            fs::create_directories(target);
        } else {
            fs::create_symlink(entry.path(), target);
        }
    }
}

ContentOverlay::~ContentOverlay() {
    std::error_code error;
    fs::remove_all(_root, error);
}

void ContentOverlay::put(const std::string& relative, const std::uint8_t* data, std::size_t size) {
    const fs::path target = fs::path(_root) / relative;
    std::error_code error;
    fs::remove(target, error);
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void ContentOverlay::restore(const std::string& relative) {
    const fs::path target = fs::path(_root) / relative;
    std::error_code error;
    fs::remove(target, error);
    fs::create_symlink(fs::path(VELLMOOR_SOURCE_DIR) / "content" / relative, target, error);
}

}  // namespace fuzz
