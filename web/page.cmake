# The browser build's page: index.html with its script, the WebAssembly
# module and one preloaded data package (scenes, pictures and sounds as
# data, configuration, scenario scripts and the two font faces), then the
# app manifest, its icons and the service worker that caches all of it.
set(web_dir "${CMAKE_SOURCE_DIR}/web")
set_target_properties(strikeforce PROPERTIES OUTPUT_NAME index SUFFIX ".html")

# Sound resumes on the first touch ($autoResumeAudioContext); SDL's audio
# calls back into the game through $dynCall. CMake would escape the '$'
# these names start with; a response file keeps them.
set(web_rsp "${CMAKE_BINARY_DIR}/web-link.rsp")
file(WRITE "${web_rsp}"
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=[\"$autoResumeAudioContext\",\"$dynCall\"]\n"
  "-sEXPORTED_RUNTIME_METHODS=[\"ccall\",\"UTF8ToString\"]\n")

set(fonts /usr/share/fonts/truetype/dejavu)
target_link_options(strikeforce PRIVATE
  "@${web_rsp}"
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=67108864
  -sMINIFY_HTML=0
  -lidbfs.js
  "SHELL:--shell-file ${web_dir}/shell.html"
  "SHELL:--pre-js ${web_dir}/pre.js"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/scenes@/data/scenes"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/data/assets"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/config@/data/config"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/scenarios@/data/scenarios"
  "SHELL:--preload-file ${fonts}/DejaVuSans.ttf@${fonts}/DejaVuSans.ttf"
  "SHELL:--preload-file ${fonts}/DejaVuSans-Bold.ttf@${fonts}/DejaVuSans-Bold.ttf")
# The data package is made at link time: a changed data file relinks.
file(GLOB_RECURSE web_data CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/scenes/* ${CMAKE_SOURCE_DIR}/assets/* ${CMAKE_SOURCE_DIR}/config/*
  ${CMAKE_SOURCE_DIR}/scenarios/*)
set_property(TARGET strikeforce APPEND PROPERTY LINK_DEPENDS
  "${web_dir}/shell.html" "${web_dir}/pre.js" "${web_rsp}" ${web_data})

# The page's other files, beside the module in site/.
set(site "${CMAKE_BINARY_DIR}/site")
set_target_properties(strikeforce PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${site}")
if(NOT SF_WEB_ICON_TOOL OR NOT EXISTS "${SF_WEB_ICON_TOOL}")
  message(FATAL_ERROR "SF_WEB_ICON_TOOL must name the native sf_asset_preview, which draws the icons "
                      "(scripts/web.sh builds it)")
endif()
set(icons "")
foreach(size 192 512)
  add_custom_command(OUTPUT "${site}/icon-${size}.png"
    COMMAND "${SF_WEB_ICON_TOOL}" --picture app_icon --size ${size} --out "${site}/icon-${size}.png"
            "${web_dir}/app_icon.json"
    DEPENDS "${web_dir}/app_icon.json" "${SF_WEB_ICON_TOOL}" VERBATIM)
  list(APPEND icons "${site}/icon-${size}.png")
endforeach()
add_custom_command(OUTPUT "${site}/manifest.webmanifest"
  COMMAND ${CMAKE_COMMAND} -E copy "${web_dir}/manifest.webmanifest" "${site}/manifest.webmanifest"
  DEPENDS "${web_dir}/manifest.webmanifest" VERBATIM)
add_custom_target(web_site_files ALL DEPENDS ${icons} "${site}/manifest.webmanifest")
add_custom_target(web_service_worker ALL
  COMMAND ${CMAKE_COMMAND} -DSITE=${site} -DTEMPLATE=${web_dir}/sw.js -P ${web_dir}/service_worker.cmake
  DEPENDS strikeforce web_site_files VERBATIM)
