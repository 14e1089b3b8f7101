#pragma once

#include <map>
#include <string>

namespace engine {

// Font names the game asks for mapped to font files we ship or find on the
// machine. "Arial" and "VNI-Lithos.TTF" are built in (DejaVu Sans Bold and
// DejaVu Sans).
class FontAliases {
public:
    static constexpr const char* _defaultFont = "DejaVuSans.ttf";
    static constexpr const char* _systemFontDir = "/usr/share/fonts/truetype/dejavu/";

    static FontAliases& shared();

    void set(const std::string& name, const std::string& file);
    void remove(const std::string& name);
    // Back to the built-in table.
    void reset();
    // The file an alias names, or the name itself.
    std::string fileFor(const std::string& name) const;

    // Full path of the font file for a name: through the alias table, then the
    // resource root's "fonts" folder, the search paths, the system font folder.
    // "" when none exists.
    std::string resolve(const std::string& name) const;
    // resolve(name), falling back to the default font.
    std::string resolveOrDefault(const std::string& name) const;

private:
    FontAliases();
    std::map<std::string, std::string> _aliases;
};

}  // namespace engine
