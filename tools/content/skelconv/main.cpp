// skelconv <skeleton.json> <skeleton.skel>: writes the binary encoding of a
// JSON skeleton (the generator writes both itself; this is the same
// conversion for hand-made skeletons, and its output is byte-identical).
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/base/ContentError.h"
#include "engine/skeleton/SkeletonBinary.h"
#include "engine/skeleton/SkeletonJson.h"

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: skelconv <skeleton.json> <skeleton.skel>\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "skelconv: cannot read %s\n", argv[1]);
        return 1;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    try {
        auto bytes = engine::writeSkeletonBinary(engine::readSkeletonJson(text, argv[1]));
        std::ofstream out(argv[2], std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            std::fprintf(stderr, "skelconv: cannot write %s\n", argv[2]);
            return 1;
        }
    } catch (const engine::ContentError& e) {
        std::fprintf(stderr, "skelconv: %s\n", e.what());
        return 1;
    }
    return 0;
}
