# The About box's three links: what each shows and what a click opens. The web
# page is where the Zarvok web site serves by default on this machine; the
# music link opens the site's page about the opening tune.
set(ZARVOK_ABOUT_EMAIL_TEXT "players@zarvok.example" CACHE STRING "The maker's e-mail address in the About box")
set(ZARVOK_ABOUT_EMAIL_TARGET "mailto:${ZARVOK_ABOUT_EMAIL_TEXT}" CACHE STRING "What the About box's e-mail link opens")
set(ZARVOK_ABOUT_WEB_TEXT "http://127.0.0.1:8080/" CACHE STRING "The game's web page in the About box")
set(ZARVOK_ABOUT_WEB_TARGET "${ZARVOK_ABOUT_WEB_TEXT}" CACHE STRING "What the About box's web link opens")
set(ZARVOK_ABOUT_MUSIC_TEXT "\"Night Market\", the house band" CACHE STRING "The opening music's credit in the About box")
string(REGEX REPLACE "/+$" "" site_base "${ZARVOK_ABOUT_WEB_TARGET}")
set(ZARVOK_ABOUT_MUSIC_TARGET "${site_base}/music" CACHE STRING "What the About box's music link opens")
