# The web build: the game's own src/ compiled by Debian's emscripten (`emcmake cmake`),
# included by the top-level CMakeLists.txt in place of everything native after the
# shipped program. `make web-test` and `make web` configure it.
#
# The shipped program's target, `spellduel`, becomes spellduel.js and spellduel.wasm for
# node: the shell tests run it through `spellduel-node`, a launcher beside it. The
# emscripten 3.1.6 loader fetches its .wasm by a path under node 20, which has fetch, so
# the module is compiled synchronously from the file instead; and it reads a pipe
# without waiting, a slow one counting as the end of input, so standard input is the
# process's own descriptor through node's file system (NODERAWFS), which waits.
set(SPELLDUEL_NODE_LINK_OPTIONS -sENVIRONMENT=node -sWASM_ASYNC_COMPILATION=0 -sNODERAWFS=1
    -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1)
target_link_options(spellduel PRIVATE ${SPELLDUEL_NODE_LINK_OPTIONS})

# The node that runs the wasm programs: the build's tests through CMake's emulator, the
# launchers by its path. emcmake names node with a flag for threads that node 20
# refuses, so it is looked up here instead.
find_program(SPELLDUEL_NODE NAMES node nodejs NO_CMAKE_FIND_ROOT_PATH)
if(NOT SPELLDUEL_NODE)
  message(FATAL_ERROR "The web build runs its programs under node: install nodejs")
endif()
set(CMAKE_CROSSCOMPILING_EMULATOR ${SPELLDUEL_NODE})

# spellduel_node_launcher(TARGET NAME): a shell script NAME beside TARGET's .js that runs
# it under node with its arguments, the program's exit status and standard streams its
# own, for whatever runs a program by its path.
function(spellduel_node_launcher target name)
  file(GENERATE OUTPUT $<TARGET_FILE_DIR:${target}>/${name}
       CONTENT "#!/bin/sh\nexec ${SPELLDUEL_NODE} \"$<TARGET_FILE:${target}>\" \"$@\"\n"
       FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                        WORLD_READ WORLD_EXECUTE)
endfunction()
spellduel_node_launcher(spellduel spellduel-node)

# The page's own files, and the game built for a browser beside them: `make web` builds
# this target into build-web/site/, a folder any static host serves. (For now the page
# plays the plain game on no input: the front end comes with the page's own core.)
set(SPELLDUEL_SITE ${CMAKE_BINARY_DIR}/site)
add_executable(spellduel_page src/program.cpp)
target_link_libraries(spellduel_page PRIVATE spellduel_entry spellduel_core
                      spellduel_line_buffer spellduel_warnings)
# No eval or new Function in the loader, which the page's Content-Security-Policy
# forbids; the page's script sets the module's options before the loader runs.
target_link_options(spellduel_page PRIVATE -sENVIRONMENT=web -sDYNAMIC_EXECUTION=0
                    -sEXIT_RUNTIME=1)
set_target_properties(spellduel_page PROPERTIES OUTPUT_NAME spellduel
                      RUNTIME_OUTPUT_DIRECTORY ${SPELLDUEL_SITE})
set(SPELLDUEL_PAGE_FILES index.html page.js page.css)
list(TRANSFORM SPELLDUEL_PAGE_FILES PREPEND ${PROJECT_SOURCE_DIR}/web/page/)
# The game's icon is the page's too.
list(APPEND SPELLDUEL_PAGE_FILES ${PROJECT_SOURCE_DIR}/docs/spellduel.svg)
add_custom_command(TARGET spellduel_page POST_BUILD
                   COMMAND ${CMAKE_COMMAND} -E copy_if_different ${SPELLDUEL_PAGE_FILES}
                           ${SPELLDUEL_SITE}/)

# GoogleTest, compiled by em++ from Debian's sources (libgtest-dev), under the names that
# find_package gives natively. No threads: the wasm programs have none.
macro(spellduel_web_googletest)
  set(GOOGLETEST_SOURCES /usr/src/googletest CACHE PATH "GoogleTest's sources")
  if(NOT EXISTS ${GOOGLETEST_SOURCES}/CMakeLists.txt)
    message(FATAL_ERROR "The web build's tests need GoogleTest's sources: install libgtest-dev, or set SPELLDUEL_TESTS=OFF")
  endif()
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  add_subdirectory(${GOOGLETEST_SOURCES} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  foreach(library gtest gtest_main)
    if(NOT TARGET GTest::${library})
      add_library(GTest::${library} ALIAS ${library})
    endif()
  endforeach()
endmacro()

# The game's tests, run under node like the game.
if(SPELLDUEL_TESTS)
  add_link_options(${SPELLDUEL_NODE_LINK_OPTIONS})
  spellduel_web_googletest()
  enable_testing()
  add_subdirectory(tests)

  # 200 sessions of generated input, each played by the native and the wasm game with the
  # same fixed chance: the same output, byte for byte, and the same exit status. The
  # native program comes from the native build (`make web-test` names it).
  set(SPELLDUEL_NATIVE_FIXED_CHANCE "" CACHE FILEPATH
      "The native build's tests/spellduel_fixed_chance, for the comparison of sessions")
  spellduel_node_launcher(spellduel_fixed_chance spellduel_fixed_chance-node)
  add_test(NAME native_wasm_sessions
           COMMAND bash ${PROJECT_SOURCE_DIR}/tests/same_sessions_test.sh
                   "${SPELLDUEL_NATIVE_FIXED_CHANCE}"
                   $<TARGET_FILE_DIR:spellduel_fixed_chance>/spellduel_fixed_chance-node 200)
  set_tests_properties(native_wasm_sessions PROPERTIES LABELS check TIMEOUT 300)

  # Of the hostile input, the odd bytes and every cut of a session hold under node as
  # they do natively. What cannot: output that fails (tests/lost_output_test.sh, the
  # hostile lost-output case): node ignores SIGPIPE and SIGXFSZ and goes on after a
  # write to a closed descriptor fails, where the native game dies of the signal or
  # winds down; the write calls and the device's failure, traced with strace, are
  # node's own system calls, not the game's (node draws its entropy at start-up, not at
  # each roll); the line buffer's suite writes into a pipe from a second thread, and
  # these programs have none; spellduel-keys draws with ncursesw; the gibibyte lines and
  # the long run are left to the native build, for time.
  # The page in Debian's Chromium, headless (web/page_test.mjs; `npm ci` in web/ first,
  # as `make web-test` does): no console error, no failed request, both sizes, and
  # their screenshots in test-artifacts/.
  add_test(NAME page
           COMMAND ${SPELLDUEL_NODE} ${PROJECT_SOURCE_DIR}/web/page_test.mjs ${SPELLDUEL_SITE}
                   ${CMAKE_BINARY_DIR}/test-artifacts
                   ${PROJECT_SOURCE_DIR}/tests/transcripts/main_menu.txt)
  set_tests_properties(page PROPERTIES LABELS page TIMEOUT 120)

  foreach(hostile_case odd-bytes cuts)
    add_test(NAME hostile.${hostile_case}
             COMMAND bash ${PROJECT_SOURCE_DIR}/tests/hostile/hostile.sh
                     $<TARGET_FILE_DIR:spellduel>/spellduel-node ${hostile_case})
    set_tests_properties(hostile.${hostile_case} PROPERTIES LABELS hostile TIMEOUT 120)
  endforeach()
endif()
