# What an installation adds to the programs and content: the fonts that the text is set in, and the icon drawn with
# the game's own brush at the sizes that desktops look for.

set(FONT_FILES)
foreach(name IN ITEMS ComicNeue-Regular.otf ComicNeue-Bold.otf Andika-Regular.ttf Andika-Bold.ttf)
  find_file(font_${name} ${name} PATHS /usr/share/fonts /usr/local/share/fonts
            PATH_SUFFIXES opentype/comic-neue truetype/andika NO_DEFAULT_PATH)
  if(font_${name})
    list(APPEND FONT_FILES ${font_${name}})
  else()
    message(STATUS "The font ${name} is not here: an installation will use the system's fonts")
  endif()
endforeach()
install(FILES ${FONT_FILES} DESTINATION share/inkstride/fonts)

set(ICON_SIZES 16 24 32 48 64 128 256)
set(icon_files)
foreach(size ${ICON_SIZES})
  set(output ${CMAKE_BINARY_DIR}/icons/${size}x${size}/inkstride.png)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}x${size}
    COMMAND inkpack icon ${CMAKE_SOURCE_DIR}/packaging/inkstride.svg ${size} ${output}
    DEPENDS inkpack ${CMAKE_SOURCE_DIR}/packaging/inkstride.svg
    COMMENT "Drawing the icon at ${size} pixels"
    VERBATIM)
  list(APPEND icon_files ${output})
  install(FILES ${output} DESTINATION share/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(icons ALL DEPENDS ${icon_files})
