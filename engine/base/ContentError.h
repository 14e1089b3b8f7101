#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// A packaging error in shipped content: a missing file, a missing required
// key, a wrong type or an unknown name. what() reads "<file>: <key>: <reason>".
class ContentError : public std::runtime_error {
public:
    ContentError(std::string file, std::string key, const std::string& reason)
        : std::runtime_error(file + ": " + key + ": " + reason), _file(std::move(file)), _key(std::move(key))
    {
    }

    const std::string& file() const { return _file; }
    const std::string& key() const { return _key; }

private:
    std::string _file;
    std::string _key;
};

}  // namespace engine
