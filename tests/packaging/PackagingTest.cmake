# Installs the build tree into a scratch prefix, builds the examples against that prefix with
# warnings as errors (through find_package, and one of them through pkg-config), checks that
# nothing reaches back into the source or build tree, and runs the examples without a display.

foreach(var NUV_SOURCE_DIR NUV_BINARY_DIR WORK_DIR LIBDIR INCLUDEDIR BINDIR MANDIR CXX GENERATOR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "${var} is not given")
  endif()
endforeach()

function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${what} failed (${rc}):\n${ARGN}\n${out}\n${err}")
  endif()
  set(run_output "${out}" PARENT_SCOPE)
endfunction()

function(expect_absent file text)
  file(READ ${file} content)
  string(FIND "${content}" "${text}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "${file} refers to ${text}")
  endif()
endfunction()

set(prefix ${WORK_DIR}/prefix)
set(pictures ${WORK_DIR}/pictures)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${pictures})

run("the staged install" ${CMAKE_COMMAND} --install ${NUV_BINARY_DIR} --prefix ${prefix})

foreach(path
    ${INCLUDEDIR}/nuv/controls/buttons/NuvSpeedButton.h
    ${INCLUDEDIR}/nuv/platform/core/Types.h
    ${INCLUDEDIR}/nuv/platform/forms/HeadlessDesktop.h
    ${LIBDIR}/cmake/Nuv/NuvConfig.cmake
    ${LIBDIR}/cmake/Nuv/NuvConfigVersion.cmake
    ${LIBDIR}/cmake/Nuv/NuvTargets.cmake
    ${LIBDIR}/pkgconfig/nuv.pc
    ${BINDIR}/nuv-theme
    ${BINDIR}/nuv-demo
    ${MANDIR}/man1/nuv-theme.1)
  if(NOT EXISTS ${prefix}/${path})
    message(FATAL_ERROR "the install has no ${path}")
  endif()
endforeach()
file(GLOB sources RELATIVE ${prefix} ${prefix}/${INCLUDEDIR}/nuv/*/*.cpp)
if(sources)
  message(FATAL_ERROR "sources were installed as headers: ${sources}")
endif()
file(READ ${prefix}/${MANDIR}/man1/nuv-theme.1 man)
foreach(text ".TH NUV\\-THEME 1" "\\-\\-brightness\\-ext" "usage: nuv\\-theme render")
  string(FIND "${man}" "${text}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the manual page lacks ${text}")
  endif()
endforeach()
file(GLOB package_files ${prefix}/${LIBDIR}/cmake/Nuv/*.cmake ${prefix}/${LIBDIR}/pkgconfig/nuv.pc)
foreach(file ${package_files})
  expect_absent(${file} ${NUV_SOURCE_DIR})
  expect_absent(${file} ${NUV_BINARY_DIR})
endforeach()

# find_package(Nuv): the three examples, as an application project builds them.
set(examples ${WORK_DIR}/examples)
set(launcher)
if(CXX_LAUNCHER)
  set(launcher -DCMAKE_CXX_COMPILER_LAUNCHER=${CXX_LAUNCHER})
endif()
run("configuring the examples" ${CMAKE_COMMAND} -S ${NUV_SOURCE_DIR}/examples -B ${examples} -G ${GENERATOR}
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=${CXX} ${launcher}
    "-DCMAKE_CXX_FLAGS=-Wall -Wextra -Werror" -DCMAKE_EXPORT_COMPILE_COMMANDS=ON
    -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF -DNuv_DIR=${prefix}/${LIBDIR}/cmake/Nuv)
run("building the examples" ${CMAKE_COMMAND} --build ${examples} -j 2)
expect_absent(${examples}/compile_commands.json ${NUV_SOURCE_DIR}/src)
expect_absent(${examples}/compile_commands.json ${NUV_BINARY_DIR}/include)

# Without a display each example paints on the headless backend and saves its pictures.
set(no_display ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY)
run("the form example" ${no_display} ${examples}/form/nuv-example-form ${pictures})
run("the theme file example" ${no_display} ${examples}/theme_file/nuv-example-theme-file
    ${NUV_SOURCE_DIR}/examples/theme_file/Olive.xml ${pictures})
run("the custom renderer example" ${no_display} ${examples}/custom_renderer/nuv-example-custom-renderer ${pictures})
foreach(picture form-Blue form-Metallic form-Homestead form-VistaBasic theme-file theme-file-darker custom-renderer)
  if(NOT EXISTS ${pictures}/${picture}.png)
    message(FATAL_ERROR "no ${picture}.png was written")
  endif()
endforeach()
file(SHA256 ${pictures}/form-Blue.png blue)
file(SHA256 ${pictures}/form-Metallic.png metallic)
file(SHA256 ${pictures}/theme-file.png loaded)
file(SHA256 ${pictures}/theme-file-darker.png darker)
if(blue STREQUAL metallic OR loaded STREQUAL darker)
  message(FATAL_ERROR "a scheme or brightness change did not change the form's picture")
endif()

# pkg-config: one example compiled with nothing but what nuv.pc gives.
find_program(PKG_CONFIG pkg-config REQUIRED)
set(ENV{PKG_CONFIG_PATH} ${prefix}/${LIBDIR}/pkgconfig)
run("pkg-config" ${PKG_CONFIG} --cflags --libs nuv)
string(STRIP "${run_output}" flags)
separate_arguments(flags UNIX_COMMAND "${flags}")
foreach(tree ${NUV_SOURCE_DIR}/src ${NUV_BINARY_DIR}/include)
  string(FIND "${flags}" "${tree}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "pkg-config points into ${tree}: ${flags}")
  endif()
endforeach()
run("compiling an example with pkg-config" ${CXX_LAUNCHER} ${CXX} -std=c++20 -O1 -Wall -Wextra -Werror
    -I${NUV_SOURCE_DIR}/examples/common ${NUV_SOURCE_DIR}/examples/custom_renderer/custom_renderer.cpp
    -o ${WORK_DIR}/custom-renderer-pc ${flags} -Wl,-rpath,${prefix}/${LIBDIR})
file(MAKE_DIRECTORY ${pictures}/pc)
run("the example built with pkg-config" ${no_display} ${WORK_DIR}/custom-renderer-pc ${pictures}/pc)
if(NOT EXISTS ${pictures}/pc/custom-renderer.png)
  message(FATAL_ERROR "the example built with pkg-config wrote no picture")
endif()
message(STATUS "the staged install builds and runs the examples")
