/*
 * Checks which addresses may be opened, how they reach the desktop's opener program, and how the
 * device service builds on that. The opener is replaced by /bin/true, a missing path or a small
 * script, so no browser starts. Scheme handlers are looked up in association files written to the
 * engine's temporary folder. The last test follows the screen-on request from the service to a
 * callback.
 */
#include <gtest/gtest.h>

#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "platform/device/DesktopDeviceServices.h"
#include "platform/device/UrlOpener.h"
#include "tests/support/TestEngine.h"

namespace {

TEST(UrlOpenerTest, OnlyWebAndStoreAddressesWithoutBlanksOrControlCharacters)
{
    struct Case {
        std::string url;
        bool allowed;
    };
    const Case cases[] = {
        {"https://play.google.com/store/apps/details?id=a", true},
        {"http://example.com", true},
        {"HTTPS://EXAMPLE.COM", true},
        {"market://details?id=com.vellmoor.game", true},
        {"file:///etc/passwd", false},
        {"javascript://alert(1)", false},
        {"https://", false},
        {"", false},
        {"example.com", false},
        {"-https://example.com", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n", false},
        {"https://example.com/$(reboot)", true},  // never seen by a shell
        {"https://" + std::string(3000, 'a'), false},
    };
    // The longest case has 8 + 3000 characters, so the failure message shows just its start.
    for (const Case& c : cases) EXPECT_EQ(platform::isAllowedUrl(c.url), c.allowed) << c.url.substr(0, 60);
    EXPECT_EQ(platform::urlScheme("MARKET://x"), "market");
    EXPECT_EQ(platform::urlScheme("nothing"), "");
}

TEST(UrlOpenerTest, RefusedAddressesAndMissingOpenersReportFailure)
{
    // /bin/true would succeed, so the failure here can come only from the address being refused.
    EXPECT_FALSE(platform::openWithDesktopOpener("file:///etc/passwd", "/bin/true"));
    EXPECT_FALSE(platform::openWithDesktopOpener("https://example.com", "/no/such/opener"));
    EXPECT_TRUE(platform::openWithDesktopOpener("https://example.com", "/bin/true"));
}

TEST(UrlOpenerTest, TheOpenerGetsTheAddressAsItsOnlyArgumentWithoutAShell)
{
    vtest::HeadlessEngine engine;
    const std::string out = engine.tempDir() + "/argv.txt";
    const std::string opener = engine.tempDir() + "/opener.sh";
    {
        // The inner block closes the stream before the script is run; an unflushed file, or one
        // still open for writing, could not be executed properly.
        std::ofstream script(opener);
        // The script writes its argument count and first argument to a ".part" file and then
        // renames it, so the wait below never sees half-written text.
        script << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" << out << ".part'\nmv '" << out << ".part' '" << out
               << "'\n";
    }
    chmod(opener.c_str(), 0755);
    // Full of characters a shell would act on. ${IFS} stands where a blank would be, because an
    // address with a blank is refused before the opener runs.
    const std::string url = "https://example.com/?a=1&b=$(touch${IFS}" + engine.tempDir() + "/pwned);'x'";
    ASSERT_TRUE(platform::openWithDesktopOpener(url, opener));
    // The opener runs detached; wait for its file (not a timing check).
    for (int i = 0; i < 1000 && access(out.c_str(), F_OK) != 0; ++i) {
        // At most 1000 waits of 10 ms, about ten seconds, before the comparison below fails on a
        // missing file.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::ifstream in(out);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "1|" + url);
    // The file would exist if a shell had expanded the $(touch ...) part of the address.
    EXPECT_NE(access((engine.tempDir() + "/pwned").c_str(), F_OK), 0);
}

TEST(UrlOpenerTest, SchemeHandlersComeFromTheAssociationFiles)
{
    vtest::HeadlessEngine engine;
    const std::string folder = engine.tempDir();
    EXPECT_TRUE(platform::hasSchemeHandler("https", {}));
    EXPECT_FALSE(platform::hasSchemeHandler("market", {folder}));
    {
        std::ofstream list(folder + "/mimeapps.list");
        // Neither entry counts: the first names no application, and the second is for a longer
        // scheme that merely starts with "market".
        list << "[Default Applications]\nx-scheme-handler/market=\nx-scheme-handler/marketplace=a.desktop\n";
    }
    EXPECT_FALSE(platform::hasSchemeHandler("market", {folder}));
    {
        std::ofstream cache(folder + "/mimeinfo.cache");
        cache << "[MIME Cache]\nx-scheme-handler/market=store.desktop;\n";
    }
    // Now the cache file names an application; the upper-case scheme must match it as well.
    EXPECT_TRUE(platform::hasSchemeHandler("MARKET", {folder}));
    EXPECT_FALSE(platform::DesktopDeviceServices().canOpenUrl("file:///etc/passwd"));
    EXPECT_TRUE(platform::DesktopDeviceServices().canOpenUrl("https://example.com"));
}

TEST(DesktopDeviceServicesTest, KeepingTheScreenOnReachesTheFrontendsKeeper)
{
    // Declared before the device because the callback holds a reference to it.
    std::vector<bool> asked;
    platform::DesktopDeviceServices device([&asked](bool on) { asked.push_back(on); });
    device.keepScreenOn(true);
    EXPECT_TRUE(device.isScreenKeptOn());
    device.keepScreenOn(false);
    EXPECT_EQ(asked, (std::vector<bool>{true, false}));
    platform::DesktopDeviceServices().keepScreenOn(true);  // no keeper: remembered only
}

}  // namespace
