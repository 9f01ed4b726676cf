# Helpers shared by the library and the programs.
#
# Sources are collected by folder so that adding a class means adding its .h/.cpp
# pair and nothing else; CONFIGURE_DEPENDS re-globs on every build.

# orvane_collect_sources(<out-var> <dir>... [EXCLUDE <regex>...])
function(orvane_collect_sources out)
    cmake_parse_arguments(ARG "" "" "EXCLUDE" ${ARGN})
    set(files)
    foreach(dir IN LISTS ARG_UNPARSED_ARGUMENTS)
        if(EXISTS "${dir}")
            file(GLOB_RECURSE found CONFIGURE_DEPENDS
                "${dir}/*.cpp" "${dir}/*.h" "${dir}/*.qrc" "${dir}/*.ui")
            list(APPEND files ${found})
        endif()
    endforeach()
    foreach(pattern IN LISTS ARG_EXCLUDE)
        list(FILTER files EXCLUDE REGEX "${pattern}")
    endforeach()
    list(SORT files)
    set(${out} ${files} PARENT_SCOPE)
endfunction()

# orvane_library(<name> SOURCES <files...> PUBLIC_LIBS <libs...> INCLUDE_DIRS <dirs...>)
# Creates the target only when it has a .cpp to compile; later layers link only
# what exists, so the tree builds at every step of its growth.
function(orvane_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC_LIBS;INCLUDE_DIRS" ${ARGN})
    set(cpp ${ARG_SOURCES})
    list(FILTER cpp INCLUDE REGEX "\\.cpp$")
    if(NOT cpp)
        return()
    endif()
    add_library(${name} SHARED ${ARG_SOURCES})
    # Moc's dependency file lists only the headers it saw last time, so a new
    # Q_OBJECT header globbed into a built tree would never be moc'ed: when the
    # source list changes, drop moc's stamp so that it runs again.
    set(source_list "${CMAKE_CURRENT_BINARY_DIR}/${name}_sources.txt")
    string(REPLACE ";" "\n" source_lines "${ARG_SOURCES}")
    set(previous_lines "")
    if(EXISTS "${source_list}")
        file(READ "${source_list}" previous_lines)
    endif()
    if(NOT previous_lines STREQUAL source_lines)
        file(WRITE "${source_list}" "${source_lines}")
        file(REMOVE "${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/timestamp")
    endif()
    target_include_directories(${name} PUBLIC ${ARG_INCLUDE_DIRS})
    set(libs)
    foreach(lib IN LISTS ARG_PUBLIC_LIBS)
        if(TARGET ${lib} OR lib MATCHES "::")
            list(APPEND libs ${lib})
        endif()
    endforeach()
    target_link_libraries(${name} PUBLIC ${libs})
    target_compile_definitions(${name} PRIVATE QT_NO_CAST_FROM_BYTEARRAY QT_NO_URL_CAST_FROM_STRING)
endfunction()

# orvane_existing_targets(<out-var> <targets...>)
function(orvane_existing_targets out)
    set(result)
    foreach(t IN LISTS ARGN)
        if(TARGET ${t} OR t MATCHES "::")
            list(APPEND result ${t})
        endif()
    endforeach()
    set(${out} ${result} PARENT_SCOPE)
endfunction()

# orvane_add_tests(<tests-root> <prefix> LIBS <libs...>)
# Every tests/<area>/tst_<name>.cpp becomes one QtTest executable and one CTest
# test named <prefix>/<area>/<name>.
function(orvane_add_tests root prefix)
    if(NOT ORVANE_TESTS)
        return()
    endif()
    cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
    orvane_existing_targets(libs ${ARG_LIBS})
    file(GLOB_RECURSE tests CONFIGURE_DEPENDS "${root}/tst_*.cpp")
    list(SORT tests)
    foreach(src IN LISTS tests)
        file(RELATIVE_PATH rel "${root}" "${src}")
        get_filename_component(area "${rel}" DIRECTORY)
        get_filename_component(base "${rel}" NAME_WE)
        string(REGEX REPLACE "^tst_" "" name "${base}")
        string(REPLACE "/" "_" area_id "${area}")
        set(target "${prefix}_${area_id}_${base}")
        add_executable(${target} "${src}")
        target_link_libraries(${target} PRIVATE ${libs} Qt5::Test)
        target_include_directories(${target} PRIVATE "${root}")
        add_test(NAME "${prefix}/${area}/${name}" COMMAND ${target})
        set_tests_properties("${prefix}/${area}/${name}" PROPERTIES
            ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ORVANE_TEST_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
            TIMEOUT 120)
    endforeach()
endfunction()

# orvane_m4_image(<target>)
# The stand-in companion-core image ":/M4Core/release/M4.bin", made at build
# time and compiled into <target> as a resource.
function(orvane_m4_image target)
    find_package(Python3 REQUIRED COMPONENTS Interpreter)
    set(image "${CMAKE_CURRENT_BINARY_DIR}/M4Core/release/M4.bin")
    add_custom_command(OUTPUT "${image}"
        COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_CURRENT_BINARY_DIR}/M4Core/release"
        COMMAND Python3::Interpreter "${CMAKE_SOURCE_DIR}/cmake/m4_idle_image.py" "${image}"
        DEPENDS "${CMAKE_SOURCE_DIR}/cmake/m4_idle_image.py")
    set(qrc "${CMAKE_CURRENT_BINARY_DIR}/${target}M4Core.qrc")
    file(WRITE "${qrc}" "<RCC><qresource prefix=\"/\"><file>M4Core/release/M4.bin</file></qresource></RCC>\n")
    set_source_files_properties("${qrc}" PROPERTIES OBJECT_DEPENDS "${image}")
    target_sources(${target} PRIVATE "${qrc}" "${image}")
endfunction()
