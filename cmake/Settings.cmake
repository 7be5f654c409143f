# Settings of the build, supplied by whoever publishes the game: cmake -DINKSTRIDE_GAME_ID=1234 ...
# All are empty by default. The code reads them through buildSettings().

function(build_setting name description)
  set(INKSTRIDE_${name} "" CACHE STRING ${description})
  set_property(SOURCE src/runtime/services/build_settings.cpp APPEND
               PROPERTY COMPILE_DEFINITIONS INKSTRIDE_${name}="${INKSTRIDE_${name}}")
endfunction()

build_setting(GAME_ID "The publisher's numeric id of the game")
build_setting(API_KEY "The game's key for the publisher's services")
build_setting(APP_TOKEN "App token of the attribution service")
build_setting(INSTALL_TOKEN "Attribution token of the install event")
build_setting(SALE_TOKEN "Attribution token of the sale event")
build_setting(SESSION_TOKEN "Attribution token of the session event")
build_setting(STUDIO_SITE "The studio's web site, as https://host")
build_setting(PUBLISHER_SITE "The publisher's web site, as https://host")
build_setting(PORTAL_SITE "The home page of the web portal that shows the game, as https://host")
build_setting(PEER_SERVICE "The introduction service of local network play, as host:port")
build_setting(PEER_KEY "The developer key that the introduction service asks for")
