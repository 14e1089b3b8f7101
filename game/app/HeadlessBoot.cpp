/*
 * Prepares the engine's shared objects from the options, clears the game's state, then runs the
 * normal start-up and returns either the running application or an error text. The order matters,
 * because start-up reads the frame size, clock and store that are set here.
 */
#include "game/app/HeadlessBoot.h"

#include <exception>
#include <filesystem>
#include <system_error>

#include "engine/base/ContentError.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/director/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/store/KeyValueStore.h"
#include "game/app/ResetList.h"
#include "platform/device/NullDeviceServices.h"

namespace vellmoor {

HeadlessBootResult bootHeadless(const std::string& contentRoot, const HeadlessOptions& options)
{
    HeadlessBootResult result;
    std::error_code ignored;
    // With the error code overload, a path that can't be examined counts as no folder instead of
    // throwing.
    if (!std::filesystem::is_directory(contentRoot, ignored)) {
        result.error = contentRoot + ": resource root: no such folder";
        return result;
    }
    try {
        engine::Director& director = engine::Director::getInstance();
        director.reset();
        director.setFrameSize(options.frameWidth, options.frameHeight);

        engine::FileUtils& files = engine::FileUtils::shared();
        files.setResourceRoot(contentRoot);
        // Start-up adds the game's own folders to this list later.
        files.setSearchPaths({});
        files.purgeCache();
        if (!options.writablePath.empty()) files.setWritablePath(options.writablePath);
        if (!options.storePath.empty()) engine::KeyValueStore::shared().open(options.storePath);
        engine::Random::shared().seed(options.seed);
        if (options.fixedTime) engine::Clock::shared().setFixedTime(*options.fixedTime);

        // Tables of an earlier boot in this process are read afresh.
        resetGameState();

        std::shared_ptr<platform::DeviceServices> device = options.device;
        if (!device) device = std::make_shared<platform::NullDeviceServices>();
        auto app = std::make_unique<AppDelegate>(std::move(device));
        app->applicationDidFinishLaunching();
        // Handed over only once start-up has returned. If a step throws, the local app is
        // destroyed, which also ends the sound, and the result stays false.
        result.app = std::move(app);
    } catch (const engine::ContentError& error) {
        // Kept as it is, since the message already names the file and key; other exceptions get
        // the "start-up: " prefix.
        result.error = error.what();
    } catch (const std::exception& error) {
        result.error = std::string("start-up: ") + error.what();
    }
    return result;
}

std::string formatStartupError(const std::string& error) { return "vellmoor: " + error; }

}  // namespace vellmoor
