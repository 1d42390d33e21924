# Lays out the web site in SITE (where the linker put brickstorm.js and brickstorm.wasm): the page
# from SOURCE, the built assets from ASSETS, the two manifest icons, the text font (face 0 of the
# font the window draws with), the list of assets the page fetches and the service worker with
# every file of the site. The worker's build name is a digest of all those files, so any change
# to the build makes a new worker.
set(FONT /usr/share/fonts/truetype/wqy/wqy-microhei.ttc)
if(NOT EXISTS ${FONT})
  message(FATAL_ERROR "the text font ${FONT} is missing (Debian package fonts-wqy-microhei)")
endif()

file(COPY ${SOURCE}/index.html ${SOURCE}/page.js ${SOURCE}/manifest.webmanifest DESTINATION ${SITE})
file(REMOVE_RECURSE ${SITE}/assets)
file(GLOB ASSET_FILES RELATIVE ${ASSETS} ${ASSETS}/manifest.json ${ASSETS}/AllTables.bytes ${ASSETS}/AllSheet.*
     ${ASSETS}/sounds/*.wav)
list(SORT ASSET_FILES)
foreach(asset ${ASSET_FILES})
  get_filename_component(folder ${asset} DIRECTORY)
  file(COPY ${ASSETS}/${asset} DESTINATION ${SITE}/assets/${folder})
endforeach()
file(COPY ${ASSETS}/icons/brickstorm-192.png ${ASSETS}/icons/brickstorm-512.png DESTINATION ${SITE}/icons)
# Face 0 is the one that draws Latin, kana and both Chinese scripts.
if(NOT EXISTS ${SITE}/fonts/text.ttf OR ${FONT} IS_NEWER_THAN ${SITE}/fonts/text.ttf)
  file(MAKE_DIRECTORY ${SITE}/fonts)
  execute_process(COMMAND /usr/bin/python3 ${SOURCE}/font-face.py ${FONT} 0 ${SITE}/fonts/text.ttf
                  RESULT_VARIABLE FONT_RESULT)
  if(NOT FONT_RESULT EQUAL 0)
    message(FATAL_ERROR "the text font could not be prepared (Debian package python3-fonttools)")
  endif()
endif()

set(ASSET_LIST "")
foreach(asset ${ASSET_FILES})
  string(APPEND ASSET_LIST "\"${asset}\", ")
endforeach()
string(REGEX REPLACE ", $" "" ASSET_LIST "${ASSET_LIST}")
file(WRITE ${SITE}/files.json "{\"assets\": [${ASSET_LIST}], \"font\": \"fonts/text.ttf\"}\n")

file(GLOB_RECURSE SITE_FILES RELATIVE ${SITE} ${SITE}/*)
list(REMOVE_ITEM SITE_FILES sw.js)
list(FILTER SITE_FILES EXCLUDE REGEX "^tests/")
list(SORT SITE_FILES)
set(DIGESTS "${VERSION}")
set(FILE_LIST "\"./\"")
foreach(name ${SITE_FILES})
  file(SHA256 ${SITE}/${name} digest)
  string(APPEND DIGESTS "${name}:${digest}\n")
  string(APPEND FILE_LIST ", \"${name}\"")
endforeach()
string(SHA256 BUILD "${DIGESTS}")
string(SUBSTRING ${BUILD} 0 16 BUILD)
file(READ ${SOURCE}/sw.js.in WORKER)
string(REPLACE "@BUILD@" "${BUILD}" WORKER "${WORKER}")
string(REPLACE "@FILES@" "[${FILE_LIST}]" WORKER "${WORKER}")
file(WRITE ${SITE}/sw.js "${WORKER}")
message(STATUS "web site ${SITE}, build ${BUILD}")
