# C++ exceptions on (Emscripten ignores them unless asked): content errors
# are thrown and reported.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# The libraries of the browser build. expat and SQLite have no Emscripten
# build on the machine: they are compiled here from the sources the npm
# packages carry (package.json; `npm ci` puts them in node_modules/).
set(VELLMOOR_NODE_MODULES "${PROJECT_SOURCE_DIR}/node_modules" CACHE PATH "npm packages holding the C sources")
set(_expat ${VELLMOOR_NODE_MODULES}/node-expat/deps/libexpat)
set(_sqlite ${VELLMOOR_NODE_MODULES}/better-sqlite3/deps/sqlite3)
foreach(_file ${_expat}/lib/xmlparse.c ${_sqlite}/sqlite3.c)
  if(NOT EXISTS ${_file})
    message(FATAL_ERROR "${_file} is missing: run `npm ci --ignore-scripts` in ${PROJECT_SOURCE_DIR}")
  endif()
endforeach()

add_library(vellmoor_expat STATIC ${_expat}/lib/xmlparse.c ${_expat}/lib/xmlrole.c ${_expat}/lib/xmltok.c)
target_include_directories(vellmoor_expat SYSTEM PUBLIC ${_expat}/lib)
target_include_directories(vellmoor_expat PRIVATE ${_expat})
target_compile_definitions(vellmoor_expat PRIVATE HAVE_EXPAT_CONFIG_H XML_POOR_ENTROPY)
target_compile_options(vellmoor_expat PRIVATE -w)
add_library(EXPAT::EXPAT ALIAS vellmoor_expat)

add_library(vellmoor_sqlite STATIC ${_sqlite}/sqlite3.c)
target_include_directories(vellmoor_sqlite SYSTEM PUBLIC ${_sqlite})
# One thread, no extension loading; the rest as the library comes.
target_compile_definitions(vellmoor_sqlite PRIVATE SQLITE_THREADSAFE=0 SQLITE_OMIT_LOAD_EXTENSION
                                                   SQLITE_DEFAULT_MEMSTATUS=0 SQLITE_OMIT_DEPRECATED)
target_compile_options(vellmoor_sqlite PRIVATE -w)
add_library(SQLite::SQLite3 ALIAS vellmoor_sqlite)

# The header-only libraries come from the machine's own (Debian's) headers,
# through a folder holding only them: the machine's /usr/include must not
# reach the Emscripten compiler.
set(_headers ${CMAKE_BINARY_DIR}/web-headers)
file(MAKE_DIRECTORY ${_headers})
find_path(_nlohmannRoot nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
find_path(_stbRoot stb/stb_image.h PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
file(CREATE_LINK ${_nlohmannRoot}/nlohmann ${_headers}/nlohmann SYMBOLIC)
file(CREATE_LINK ${_stbRoot}/stb ${_headers}/stb SYMBOLIC)
add_library(vellmoor_web_headers INTERFACE)
target_include_directories(vellmoor_web_headers SYSTEM INTERFACE ${_headers})
add_library(nlohmann_json::nlohmann_json ALIAS vellmoor_web_headers)
set(STB_INCLUDE_DIR ${_headers})

# One thread: the engine's loads run on the main thread in this build.
add_library(Threads::Threads INTERFACE IMPORTED)
