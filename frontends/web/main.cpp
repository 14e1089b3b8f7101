// The browser build: the page (index.html, vellmoor-page.js) has mounted the
// save folder and loaded the data package before this runs.
#include <emscripten.h>

#include <cstdlib>
#include <string>

#include "frontends/web/WebApp.h"
#include "frontends/web/WebOptions.h"

namespace {

// clang-format off
EM_JS(char*, pageQuery, (), {
    var query = window.location.search || "";
    var size = lengthBytesUTF8(query) + 1;
    var text = _malloc(size);
    stringToUTF8(query, text, size);
    return text;
});
EM_JS(void, pageOptionError, (const char* message), {
    if (Module.vellmoorFatal) Module.vellmoorFatal(UTF8ToString(message));
});

EM_JS(void, pageStarted, (), {
    if (Module.vellmoorStarted) Module.vellmoorStarted();
});
// clang-format on

web::WebApp* _app = nullptr;

void frame(void*) { _app->frame(); }

}  // namespace

int main()
{
    char* query = pageQuery();
    web::WebOptions options;
    std::string error;
    const bool parsed = web::WebOptions::parse(query, options, error);
    std::free(query);
    if (!parsed) {
        pageOptionError(error.c_str());
        return 1;
    }
    // Lives as long as the page.
    _app = new web::WebApp(std::move(options));
    if (!_app->start()) return 1;
    pageStarted();
    emscripten_set_main_loop_arg(&frame, nullptr, 0, false);
    return 0;
}
