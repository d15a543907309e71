# The browser build's libraries: built from Debian's source packages by
# scripts/web/deps.sh into SF_WEB_DEPS, and presented here under the same
# target names the desktop build gets from its find_package calls, so the
# libraries under src/ need not know which build they are in.
if(NOT SF_WEB_DEPS OR NOT EXISTS "${SF_WEB_DEPS}/.complete")
  message(FATAL_ERROR "SF_WEB_DEPS must name a folder built by scripts/web/deps.sh (got '${SF_WEB_DEPS}')")
endif()

function(sf_web_interface name)
  cmake_parse_arguments(ARG "" "" "INCLUDES;LIBS;OPTIONS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  foreach(lib ${ARG_LIBS})
    if(NOT EXISTS "${SF_WEB_DEPS}/lib/${lib}")
      message(FATAL_ERROR "${SF_WEB_DEPS}/lib/${lib} is missing: rerun scripts/web/deps.sh")
    endif()
    target_link_libraries(${name} INTERFACE "${SF_WEB_DEPS}/lib/${lib}")
  endforeach()
  if(ARG_INCLUDES)
    target_include_directories(${name} INTERFACE ${ARG_INCLUDES})
  endif()
  if(ARG_OPTIONS)
    target_link_options(${name} INTERFACE ${ARG_OPTIONS})
  endif()
endfunction()

# Header-only libraries come from the Debian packages the desktop build uses;
# only their own folders are made visible, never the host's whole include
# folder, whose C library headers would shadow the browser's.
set(host_headers "${CMAKE_BINARY_DIR}/host-headers")
file(MAKE_DIRECTORY "${host_headers}")
foreach(dir nlohmann glm)
  if(NOT EXISTS "/usr/include/${dir}")
    message(FATAL_ERROR "/usr/include/${dir} is missing: run scripts/setup.sh")
  endif()
  file(CREATE_LINK "/usr/include/${dir}" "${host_headers}/${dir}" SYMBOLIC)
endforeach()
sf_web_interface(nlohmann_json::nlohmann_json INCLUDES "${host_headers}")
sf_web_interface(glm::glm INCLUDES "${host_headers}")

sf_web_interface(SQLite::SQLite3 INCLUDES "${SF_WEB_DEPS}/include" LIBS libsqlite3.a)
# The compiler's own folders carry an old SDL's headers: ours go first.
sf_web_interface(PkgConfig::SDL2
  INCLUDES "${SF_WEB_DEPS}/include/SDL2" "${SF_WEB_DEPS}/include"
  LIBS libSDL2_ttf.a libfreetype.a libSDL2_mixer.a libSDL2.a)
sf_web_interface(PkgConfig::GLES OPTIONS -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)

set(BULLET_INCLUDE_DIRS "${SF_WEB_DEPS}/include/bullet")
set(BULLET_LIBRARIES
  "${SF_WEB_DEPS}/lib/libBulletDynamics.a" "${SF_WEB_DEPS}/lib/libBulletCollision.a"
  "${SF_WEB_DEPS}/lib/libLinearMath.a")

# The browser has no tests or benchmarks of its own here: the pages are
# tested from outside (tests/web).
set(SF_BUILD_TESTS OFF CACHE BOOL "" FORCE)
set(SF_BUILD_BENCH OFF CACHE BOOL "" FORCE)

# The game reports faults by exception; the browser's own exception handling
# keeps that as cheap as natively.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
include_directories(BEFORE SYSTEM "${CMAKE_SOURCE_DIR}/web/compat")

# Tools that run beside the game on a desktop (reports with PNG pictures)
# have no place in the page.
list(APPEND SF_SKIP_DIRS playtest)
