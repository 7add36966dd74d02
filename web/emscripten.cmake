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
set(SPELLDUEL_NODE_LINK_OPTIONS -fexceptions -sENVIRONMENT=node -sWASM_ASYNC_COMPILATION=0
    -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1)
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

# The page: the front-end core played through the page's events (web/page_main.cpp),
# beside the page's own files. `make web` builds this target into build-site/site/, a
# folder any static host serves. The game's reads wait for the page's next key through
# ASYNCIFY; no eval or new Function in the loader, which the page's
# Content-Security-Policy forbids; the page's script sets the module's options before the
# loader runs, and the game never exits: a new run starts over from its entry. No file
# system: the page's game reads and writes only the core's streams.
set(SPELLDUEL_PAGE_LINK_OPTIONS -sENVIRONMENT=web -sDYNAMIC_EXECUTION=0 -sASYNCIFY
    -sALLOW_MEMORY_GROWTH=1 -sFILESYSTEM=0)
set(SPELLDUEL_PAGE_FILES index.html page.js page.css)
list(TRANSFORM SPELLDUEL_PAGE_FILES PREPEND ${PROJECT_SOURCE_DIR}/web/page/)
# The game's icon is the page's too.
list(APPEND SPELLDUEL_PAGE_FILES ${PROJECT_SOURCE_DIR}/docs/spellduel.svg)

# The page's own build of the game, its entry and the core, the same sources as the
# libraries above, made for what the page loads: optimised for size, and without
# exceptions but where the chance device is read, whose failure is caught where it is
# thrown (in a browser the device is crypto.getRandomValues, which does not fail).
# Compiled with them, every call that may throw is a call through JavaScript that
# ASYNCIFY instruments, a quarter more of the module. A library, so that a test build
# links its own chance ahead of it, as natively.
set(SPELLDUEL_PAGE_SOURCES)
foreach(library spellduel_core spellduel_entry spellduel_play)
  get_target_property(sources ${library} SOURCES)
  list(APPEND SPELLDUEL_PAGE_SOURCES ${sources})
endforeach()
add_library(spellduel_page_game STATIC ${SPELLDUEL_PAGE_SOURCES})
target_include_directories(spellduel_page_game PUBLIC src play)
target_compile_options(spellduel_page_game PRIVATE -Oz -fno-exceptions)
target_link_libraries(spellduel_page_game PRIVATE spellduel_warnings)
set_source_files_properties(src/utilities.cpp TARGET_DIRECTORY spellduel_page_game
                            PROPERTIES COMPILE_OPTIONS -fexceptions)

# spellduel_site(TARGET FOLDER SOURCES...): the page built from SOURCES into FOLDER, its
# own files copied beside the loader and the module.
function(spellduel_site target folder)
  add_executable(${target} ${ARGN} ${PROJECT_SOURCE_DIR}/web/page_main.cpp)
  target_compile_options(${target} PRIVATE -Oz -fno-exceptions)
  target_compile_definitions(${target} PRIVATE SPELLDUEL_VERSION="${PROJECT_VERSION}")
  target_link_libraries(${target} PRIVATE spellduel_page_game spellduel_warnings)
  target_link_options(${target} PRIVATE -Oz ${SPELLDUEL_PAGE_LINK_OPTIONS})
  # Linked again when a page file changes, so that the copy after the link takes it.
  set_target_properties(${target} PROPERTIES OUTPUT_NAME spellduel
                        RUNTIME_OUTPUT_DIRECTORY ${folder}
                        LINK_DEPENDS "${SPELLDUEL_PAGE_FILES}")
  add_custom_command(TARGET ${target} POST_BUILD
                     COMMAND ${CMAKE_COMMAND} -E copy_if_different ${SPELLDUEL_PAGE_FILES}
                             ${folder}/)
endfunction()

set(SPELLDUEL_SITE ${CMAKE_BINARY_DIR}/site)
spellduel_site(spellduel_page ${SPELLDUEL_SITE})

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
  # The page's test build, before the options of the programs for node: the page with
  # chance scripted by its test (tests/page_chance.cpp, ahead of the game's modules).
  set(SPELLDUEL_SCRIPTED_SITE ${CMAKE_BINARY_DIR}/site-scripted)
  spellduel_site(spellduel_page_scripted ${SPELLDUEL_SCRIPTED_SITE}
                 ${PROJECT_SOURCE_DIR}/tests/page_chance.cpp)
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
  # as `make web-test` does), in its test build: whole sessions by keys and clicks, no console error, no failed request, both sizes, and their screenshots in
  # test-artifacts/.
  add_test(NAME page
           COMMAND ${SPELLDUEL_NODE} ${PROJECT_SOURCE_DIR}/web/page_test.mjs
                   ${SPELLDUEL_SCRIPTED_SITE} ${CMAKE_BINARY_DIR}/test-artifacts)
  set_tests_properties(page PROPERTIES LABELS page TIMEOUT 180)
  # The page's own files hold none of the game's texts, none of the front end's words
  # and no spell's arrows: every word the page shows comes from the frame.
  add_test(NAME page_words
           COMMAND bash ${PROJECT_SOURCE_DIR}/web/page_words_test.sh
                   ${PROJECT_SOURCE_DIR}/web/page ${PROJECT_SOURCE_DIR})
  set_tests_properties(page_words PROPERTIES LABELS check)

  foreach(hostile_case odd-bytes cuts)
    add_test(NAME hostile.${hostile_case}
             COMMAND bash ${PROJECT_SOURCE_DIR}/tests/hostile/hostile.sh
                     $<TARGET_FILE_DIR:spellduel>/spellduel-node ${hostile_case})
    set_tests_properties(hostile.${hostile_case} PROPERTIES LABELS hostile TIMEOUT 120)
  endforeach()
endif()
