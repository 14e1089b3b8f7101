# The set-up installs what the README's and CI's commands run: for each tool a
# script of the repository calls, the Debian package that brings it must be in
# scripts/setup.sh's list.
#   cmake -DROOT=<source dir> -P setup-packages.cmake
cmake_policy(SET CMP0007 NEW)
execute_process(COMMAND bash "${ROOT}/scripts/setup.sh" --list OUTPUT_VARIABLE listed RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "setup.sh --list failed with status ${status}")
endif()
string(REPLACE "\n" ";" packages "${listed}")
file(READ "${ROOT}/.ci/run" scripts)
file(GLOB shells "${ROOT}/scripts/*.sh" "${ROOT}/tests/desktop/*.sh" "${ROOT}/tests/web/*.sh")
foreach(shell ${shells})
  file(READ "${shell}" text)
  string(APPEND scripts "${text}")
endforeach()
# tool called (as a regular expression) | package that installs it
set(needs
  "CMAKE_CXX_COMPILER=clang\\+\\+|clang"
  "-DVELLMOOR_FUZZ=ON|libclang-rt-14-dev"
  "clang-format|clang-format"
  "Xvfb|xvfb"
  "xwininfo|x11-utils"
  "-G Ninja|ninja-build"
  "ccache|ccache"
  "lame|lame"
  "python3|python3"
  "emcmake|emscripten"
  "/usr/share/nodejs|node-acorn"
  "/usr/bin/chromium|chromium"
  "gzip|gzip")
set(problems "")
foreach(need ${needs})
  string(REGEX MATCH "^(.*)\\|([^|]*)$" _ "${need}")
  set(tool "${CMAKE_MATCH_1}")
  set(package "${CMAKE_MATCH_2}")
  if(scripts MATCHES "${tool}")
    list(FIND packages "${package}" at)
    if(at EQUAL -1)
      string(APPEND problems "the scripts call ${tool}, setup.sh does not install ${package}\n")
    endif()
  endif()
endforeach()
if(problems)
  message(FATAL_ERROR "${problems}")
endif()
message("setup installs what the scripts call")
