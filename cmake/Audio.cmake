# The game's sounds, made from text: effects from the recipes in content/sounds, music from the scores in content/music.
# Each file is made on its own, in parallel with the others, and again only when its own recipe or score changes.

find_program(SOX sox REQUIRED)
set(AUDIO ${CMAKE_BINARY_DIR}/audio)
set(SOUND_RECIPES ${CMAKE_BINARY_DIR}/sound-recipes)
file(MAKE_DIRECTORY ${AUDIO}/sounds ${AUDIO}/music)

# Reads the recipes of one file into the lists sound_names, sound_recipes and sound_files. A recipe is a line that begins with the
# sound's name, with the lines below it that begin with a space; lines that begin with # are comments.
function(read_sound_recipes file)
  file(STRINGS ${file} lines ENCODING UTF-8)
  set(names ${sound_names})
  set(recipes ${sound_recipes})
  set(files ${sound_files})
  set(current "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^[ \t]*(#|$)")
      continue()
    elseif(line MATCHES "^[ \t]")
      if(current STREQUAL "")
        message(FATAL_ERROR "${file}: a continued line stands before any sound's name: ${line}")
      endif()
      string(APPEND current "\n${line}")
      continue()
    endif()
    if(NOT current STREQUAL "")
      list(APPEND recipes "${current}")
    endif()
    string(REGEX MATCH "^[A-Za-z0-9_]+" name "${line}")
    if(NOT line MATCHES "^[A-Za-z0-9_]+[ \t]")
      message(FATAL_ERROR "${file}: a recipe begins with a sound's name and a space: ${line}")
    endif()
    if(name IN_LIST names)
      message(FATAL_ERROR "${file}: the sound ${name} has a second recipe")
    endif()
    list(APPEND names ${name})
    list(APPEND files ${file})
    set(current "${line}")
  endforeach()
  if(NOT current STREQUAL "")
    list(APPEND recipes "${current}")
  endif()
  set(sound_names ${names} PARENT_SCOPE)
  set(sound_files ${files} PARENT_SCOPE)
  set(sound_recipes "${recipes}" PARENT_SCOPE)
endfunction()

file(GLOB recipe_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/sounds/*.txt)
set(sound_names)
set(sound_recipes)
set(sound_files)
foreach(file ${recipe_files})
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
  read_sound_recipes(${file})
endforeach()

# Each recipe is copied to a file of its own, which is only rewritten when it changes, so editing one recipe remakes
# one sound.
set(audio_files)
foreach(name recipe file IN ZIP_LISTS sound_names sound_recipes sound_files)
  file(CONFIGURE OUTPUT ${SOUND_RECIPES}/${name}.txt CONTENT "# from ${file}\n${recipe}\n" @ONLY)
  set(output ${AUDIO}/sounds/${name}.wav)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_SOURCE_DIR}/scripts/make_sound.sh ${SOUND_RECIPES}/${name}.txt ${output}
    DEPENDS ${SOUND_RECIPES}/${name}.txt ${CMAKE_SOURCE_DIR}/scripts/make_sound.sh
    COMMENT "Making the sound ${name}"
    VERBATIM)
  list(APPEND audio_files ${output})
endforeach()

file(GLOB scores CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/music/*.abc)
foreach(score ${scores})
  cmake_path(GET score STEM track)
  set(output ${AUDIO}/music/${track}.ogg)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_SOURCE_DIR}/scripts/make_track.sh ${score} ${output}
    DEPENDS ${score} ${CMAKE_SOURCE_DIR}/scripts/make_track.sh
    COMMENT "Making the music track ${track}"
    VERBATIM)
  list(APPEND audio_files ${output})
endforeach()

# What a removed recipe or score made goes too, so that it is neither checked nor installed.
file(GLOB made ${AUDIO}/sounds/*.wav ${AUDIO}/music/*.ogg ${SOUND_RECIPES}/*.txt)
foreach(file ${made})
  cmake_path(GET file STEM name)
  if(NOT file IN_LIST audio_files AND NOT name IN_LIST sound_names)
    file(REMOVE ${file})
  endif()
endforeach()

add_custom_target(audio ALL DEPENDS ${audio_files})
