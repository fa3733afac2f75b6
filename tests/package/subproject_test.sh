#!/usr/bin/env bash
# Tastora as a part of an application's own build, through FetchContent
# (which adds it with add_subdirectory): the project configures from its
# own folder, builds no tests or benchmarks of its own, and gives the
# application Tastora::Run with its include folders. Compiles the
# application with the command its build would use (building the target
# would build the whole library again first).
set -euo pipefail
src="$1"
work="$(mktemp -d /tmp/tastora-subproject-XXXXXX)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/app"
cp "$src/examples/hello-keyboard/main.cpp" "$work/app/"
cat >"$work/app/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.22)
project(SubprojectApp LANGUAGES CXX)
set(CMAKE_CXX_STANDARD 20)
include(FetchContent)
FetchContent_Declare(tastora SOURCE_DIR "$src")
FetchContent_MakeAvailable(tastora)
add_executable(app main.cpp)
target_link_libraries(app PRIVATE Tastora::Run)
foreach(target platform_tests runtime_tests tool_tests render_bench)
  if(TARGET \${target})
    message(FATAL_ERROR "a subproject builds Tastora's \${target}")
  endif()
endforeach()
CMAKE
cmake -S "$work/app" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_EXPORT_COMPILE_COMMANDS=ON \
  >/dev/null
compile="$(python3 -c '
import json, sys
for entry in json.load(open(sys.argv[1])):
    if entry["file"].endswith("/app/main.cpp"):
        print(entry["command"])
' "$work/build/compile_commands.json")"
test -n "$compile"
(cd "$work/build" && eval "$compile")
test -s "$work/build/CMakeFiles/app.dir/main.cpp.o"
echo "configured as a subproject; the application compiles against Tastora::Run"
