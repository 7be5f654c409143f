# Unit tests, scripted play and benchmarks.

find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
include(GoogleTest)

set(FIXTURES ${CMAKE_SOURCE_DIR}/tests/fixtures)

# Tests and benchmarks run in the build folder and find their fixtures there, through FIXTURES_DIR.
file(CREATE_LINK ${FIXTURES} ${CMAKE_BINARY_DIR}/fixtures SYMBOLIC)
function(use_fixtures target)
  target_include_directories(${target} PRIVATE tests tools)
  target_compile_definitions(${target} PRIVATE FIXTURES_DIR="fixtures")
endfunction()

# Every test runs in a process of its own, so the game's class-level state starts fresh.
function(add_unit_tests name library)
  if(NOT ARGN)
    return()
  endif()
  add_executable(${name} ${ARGN})
  use_fixtures(${name})
  target_link_libraries(${name} PRIVATE ${library} GTest::gmock GTest::gtest_main)
  target_precompile_headers(${name} PRIVATE ${COMMON_HEADERS} <gmock/gmock.h> <gtest/gtest.h>)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 900)
endfunction()

glob_sources(runtime_test_sources tests/runtime/*.cpp)
add_unit_tests(runtime_tests "runtime;PkgConfig::PLATFORM" ${runtime_test_sources})

glob_sources(game_test_sources tests/*.cpp)
list(FILTER game_test_sources EXCLUDE REGEX "^tests/(runtime|fuzz)/")
add_unit_tests(game_tests game ${game_test_sources})
glob_sources(inkpack_sources tools/inkpack/*.cpp)
list(FILTER inkpack_sources EXCLUDE REGEX "/main\\.cpp$")
target_sources(game_tests PRIVATE ${inkpack_sources})
glob_sources(textcheck_sources tools/textcheck/*.cpp)
list(FILTER textcheck_sources EXCLUDE REGEX "/main\\.cpp$")
target_sources(game_tests PRIVATE ${textcheck_sources})

# Every script is a test. A line "# playtest: OPTIONS" in it gives its options.
glob_sources(scripts tests/*.play)
foreach(script ${scripts})
  file(STRINGS ${script} options REGEX "^# playtest:" LIMIT_COUNT 1)
  string(REGEX REPLACE "^# playtest:" "" options "${options}")
  separate_arguments(options UNIX_COMMAND "${options}")
  if(NOT script MATCHES "^tests/playthroughs/")
    list(APPEND options --levels ${FIXTURES}/Levels)
  endif()
  string(REGEX REPLACE "^tests/" "" name ${script})
  add_test(NAME ${name} COMMAND playtest ${options} ${CMAKE_SOURCE_DIR}/${script})
  set_tests_properties(${name} PROPERTIES TIMEOUT 600)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${script})
endforeach()

# Every challenge room from the first world on lasts 30 seconds at least: its playthrough spends 1800 display frames
# or more in the room.
glob_sources(room_scripts tests/playthroughs/bonus/Bonus[1-9]-?.play)
foreach(script ${room_scripts})
  get_filename_component(room ${script} NAME_WE)
  file(STRINGS ${script} options REGEX "^# playtest:" LIMIT_COUNT 1)
  string(REGEX REPLACE "^# playtest:" "" options "${options}")
  add_test(NAME playthroughs/bonus/${room}-lasts-30-s
           COMMAND bash -c "frames=$(./playtest ${options} --no-draw --trace /dev/fd/3 ${CMAKE_SOURCE_DIR}/${script} 3>&1 >${room}-time.log | grep -c '\"level\":\"${room}\",.*\"playing\":true'); echo \"${room}: $frames frames in the room\"; test $frames -ge 1800")
  set_tests_properties(playthroughs/bonus/${room}-lasts-30-s PROPERTIES TIMEOUT 600)
endforeach()
# On a 4:3 tablet too, as she comes into a challenge room by its door, its prize is in view with her in a view that
# she stands tall enough in.
set(BONUS_DIR ${CMAKE_SOURCE_DIR}/tests/playthroughs/bonus)
foreach(ROOM 0-b 0-g 0-i
             1-a 1-b 1-c 1-d 1-e 1-f 1-g 1-i 1-j
             2-a 2-b 2-c 2-d 2-e 2-f 2-g 2-h 2-i
             3-b 3-c 3-d 3-e 3-f 3-g 3-h
             4-a 4-b 4-c 4-d 4-e 4-f 4-g
             5-a)
  string(REPLACE "-" ";" PARTS ${ROOM})
  list(GET PARTS 0 WORLD)
  list(GET PARTS 1 LETTER)
  configure_file(tests/playthroughs/bonus/door-view.in door-view-Bonus${ROOM}.play @ONLY)
  add_test(NAME playthroughs/bonus/Bonus${ROOM}-door-view-tablet
           COMMAND playtest --no-draw --size 1024x768 ${CMAKE_BINARY_DIR}/door-view-Bonus${ROOM}.play)
endforeach()
# A race won by touch keeps its best time when the game is started again.
add_test(NAME playthroughs/arcade/best_time_after_restart
         COMMAND sh -c "rm -rf best_time && mkdir best_time && for script in cabinet_touch.play best_time_after_restart.inc; do ./playtest --no-draw --device Android --save-dir best_time ${CMAKE_SOURCE_DIR}/tests/playthroughs/arcade/$script || exit 1; done")
add_test(NAME content COMMAND inkpack check)
# Every bubble, banner and card that the story opens reads whole, clear of the HUD, on a desktop window, a 4:3 tablet
# and a 19.5:9 phone.
foreach(shape desktop:800x500 tablet:1024x768 phone:2532x1170)
  string(REPLACE ":" ";" shape ${shape})
  list(GET shape 0 device)
  list(GET shape 1 size)
  add_test(NAME texts/${device}
           COMMAND bash -c "set -o pipefail; ./playtest --no-draw --size ${size} --trace /dev/fd/3 ${CMAKE_SOURCE_DIR}/tests/playthroughs/story.play 3>&1 >texts-${device}.log | ./textcheck")
  set_tests_properties(texts/${device} PROPERTIES TIMEOUT 600)
endforeach()
# And through the first world by touch, where the touch buttons and the pause button are part of the HUD.
add_test(NAME texts/touch
         COMMAND bash -c "set -o pipefail; ./playtest --no-draw --device Android --trace /dev/fd/3 ${CMAKE_SOURCE_DIR}/tests/playthroughs/first-world-touch.play 3>&1 >texts-touch.log | ./textcheck")
# And Pip and Tilly's chat in the orchard on a 19.5:9 phone by touch, whose pause button stands at the top right.
add_test(NAME texts/orchard-chat
         COMMAND bash -c "set -o pipefail; ./playtest --no-draw --device iPhone --size 2340x1080 --trace /dev/fd/3 ${CMAKE_SOURCE_DIR}/tests/playthroughs/levels/Level1-a-chat-phone.play 3>&1 >texts-orchard-chat.log | ./textcheck")
# The scene plays off screen as it would in a window, and its picture is the art, not an empty stage.
add_test(NAME show COMMAND sh -c "./inkpack show fixtures/meadow.svg --shot show.png --frames 20 && test $(stat -c %s show.png) -gt 100000")
# With no usable OpenGL ES the game says so on one line and ends; with no audio device it says so on one line, with
# none of the sound libraries' own messages, and plays on in silence. ALSA without its configuration finds no device
# on any machine.
add_test(NAME without_gl COMMAND sh -c "SDL_VIDEODRIVER=offscreen MESA_GLES_VERSION_OVERRIDE=2.0 ./inkstride --save-dir without-gl 2>without-gl.txt; test $? -eq 1 && test $(wc -l <without-gl.txt) -eq 1 && grep -q '^error: OpenGL ES 3.0 is not available' without-gl.txt")
add_test(NAME without_audio COMMAND sh -c "rm -rf without-audio; SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=alsa ALSA_CONFIG_PATH=/nonexistent timeout 6 ./inkstride --save-dir without-audio 2>without-audio.txt; test $? -eq 124 && test $(wc -l <without-audio.txt) -eq 1 && grep -q 'no audio device' without-audio.txt && test -s without-audio/TOVK.json")
# Building the game alone makes every sound and track that it plays, so that a first ./play is not silent.
if(CMAKE_GENERATOR MATCHES Ninja)
  add_test(NAME game_makes_its_sounds
           COMMAND sh -c "${CMAKE_MAKE_PROGRAM} -t commands inkstride | grep -oE 'audio/(sounds|music)/[^ ]+' | sort -u >game-makes.txt && ls audio/sounds/*.wav audio/music/*.ogg | sort >game-plays.txt && comm -23 game-plays.txt game-makes.txt >game-lacks.txt && test -s game-plays.txt && ! grep -q . game-lacks.txt || { echo 'building the game alone leaves these unmade:'; cat game-lacks.txt; exit 1; }")
endif()
# An installation plays from its prefix whatever the working directory, and brings its icon along.
add_test(NAME installed COMMAND sh -c "rm -rf installed && cmake --install . --prefix installed/prefix >/dev/null && mkdir installed/elsewhere && cd installed/elsewhere && SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=none timeout 6 ../prefix/bin/inkstride --save-dir ../save 2>../log.txt; test $? -eq 124 && ! grep -v 'no audio device' ../log.txt | grep -q . && test -s ../save/TOVK.json && test -s ../prefix/share/icons/hicolor/48x48/apps/inkstride.png")
# A few levels of each kind; scripts/soak alone plays them all.
add_test(NAME soak COMMAND ${CMAKE_SOURCE_DIR}/scripts/soak --build ${CMAKE_BINARY_DIR} --frames 3000 --jobs 6
                           "Arena6|Races1|Golf|Level1-a|Villa0-b|Menus0-a")

glob_sources(benchmark_sources bench/*.cpp)
if(benchmark_sources)
  glob_sources(support_sources tests/support/*.cpp)
  add_executable(benchmarks ${benchmark_sources} ${support_sources})
  use_fixtures(benchmarks)
  target_link_libraries(benchmarks PRIVATE game benchmark::benchmark_main GTest::gtest)
endif()

# The fuzz targets run under libFuzzer in the fuzz build. In the others each is a program that reads the files that it
# is given, and a test runs it over the seeds and over the cases that fuzzing found.
glob_sources(fuzzers tests/fuzz/*_fuzzer.cpp)
foreach(source ${fuzzers})
  cmake_path(GET source STEM name)
  if(CMAKE_BUILD_TYPE STREQUAL "Fuzz")
    add_executable(${name} ${source})
    target_link_libraries(${name} PRIVATE game -fsanitize=fuzzer)
  else()
    add_executable(${name} ${source} tests/fuzz/replay.cpp)
    target_link_libraries(${name} PRIVATE game)
    string(REGEX REPLACE "_fuzzer$" "" reader ${name})
    add_test(NAME fuzz_${reader} COMMAND ${name} ${CMAKE_SOURCE_DIR}/tests/fuzz/seeds/${reader})
  endif()
endforeach()
