# Helpers shared by the library and the programs.
#
# Sources are collected by folder so that adding a class means adding its .h/.cpp
# pair and nothing else; CONFIGURE_DEPENDS re-globs on every build.
#
# Build time: every library precompiles the Qt and standard headers of the Qt
# modules it links, and all test executables share one precompiled header
# (ORVANE_PCH). Only system headers go in: they never change, so nothing is
# rebuilt because of them. The tests of a folder share one executable, and
# its sources are compiled a few at a time as one (ORVANE_UNITY): most of a
# test's compile time is the Qt headers, read once for the batch.

# Precompiled headers by Qt module; a target gets those of the modules it links.
set(ORVANE_PCH_Core
    <QByteArray> <QDateTime> <QDebug> <QDir> <QFile> <QFileInfo> <QJsonArray> <QJsonDocument>
    <QJsonObject> <QJsonValue> <QMap> <QMetaType> <QMutex> <QObject> <QPointer> <QRegularExpression>
    <QSet> <QString> <QStringList> <QThread> <QTimer> <QVariant> <QVector>
    <algorithm> <functional> <memory> <optional> <type_traits>)
set(ORVANE_PCH_Network <QHostAddress> <QTcpServer> <QTcpSocket>)
set(ORVANE_PCH_SerialPort <QSerialPort>)
set(ORVANE_PCH_Widgets
    <QApplication> <QComboBox> <QDialog> <QKeyEvent> <QLabel> <QLineEdit> <QPushButton> <QWidget>)
set(ORVANE_PCH_Test <QSignalSpy> <QTemporaryDir> <QTest>)

# The Qt modules every test executable links: one set for all, so that all of
# them can share one precompiled header (its compile definitions must match).
set(ORVANE_TEST_QT Qt5::Core Qt5::Gui Qt5::Network Qt5::SerialPort Qt5::Widgets Qt5::PrintSupport Qt5::Test)
# Tests are built without optimisation: it halves their compile time, and the
# code under test is the libraries', built as configured.
set(ORVANE_TEST_COMPILE_OPTIONS -O0)

# orvane_qt_modules(<out-var> <libs...>): the Qt modules (Core, Network, ...)
# that the given libraries bring, directly or through orvane libraries.
function(orvane_qt_modules out)
    set(modules)
    foreach(lib IN LISTS ARGN)
        if(lib MATCHES "^Qt5::(.+)$")
            list(APPEND modules ${CMAKE_MATCH_1})
        elseif(TARGET ${lib})
            get_target_property(inherited ${lib} ORVANE_QT_MODULES)
            if(inherited)
                list(APPEND modules ${inherited})
            endif()
        endif()
    endforeach()
    list(REMOVE_DUPLICATES modules)
    set(${out} ${modules} PARENT_SCOPE)
endfunction()

# orvane_pch_headers(<out-var> <modules...>)
function(orvane_pch_headers out)
    set(headers)
    foreach(module IN LISTS ARGN)
        list(APPEND headers ${ORVANE_PCH_${module}})
    endforeach()
    set(${out} ${headers} PARENT_SCOPE)
endfunction()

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

# orvane_source_list(<out-var> <name> <sources...>)
# Automoc runs again when a header of its target changes, but knows nothing of
# headers added to the target since its last run: a new Q_OBJECT header globbed
# into a built tree would never be moc'ed. The generated header named in
# <out-var> lists the sources and is rewritten only when that list changes;
# added to the target, it makes automoc look at the target again.
function(orvane_source_list out name)
    set(source_list "${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen_sources/${name}_sources.h")
    string(REPLACE ";" "\n// " source_lines "${ARGN}")
    file(CONFIGURE OUTPUT "${source_list}" CONTENT "#pragma once\n// Sources of ${name}:\n// ${source_lines}\n")
    set(${out} "${source_list}" PARENT_SCOPE)
endfunction()

# orvane_target_setup(<name> <PUBLIC|PRIVATE> <libs...>)
# What a library and a program executable share: the libraries that exist,
# the stricter Qt casts and the precompiled headers of the Qt modules linked.
function(orvane_target_setup name scope)
    orvane_existing_targets(libs ${ARGN})
    target_link_libraries(${name} ${scope} ${libs})
    target_compile_definitions(${name} PRIVATE QT_NO_CAST_FROM_BYTEARRAY QT_NO_URL_CAST_FROM_STRING)
    orvane_qt_modules(modules ${libs})
    set_target_properties(${name} PROPERTIES ORVANE_QT_MODULES "${modules}")
    if(ORVANE_PCH)
        orvane_pch_headers(headers ${modules})
        target_precompile_headers(${name} PRIVATE ${headers})
    endif()
endfunction()

# orvane_unity(<target>): compiles the target's sources a few at a time as one
# where ORVANE_UNITY is on. Names at file scope (anonymous namespaces, statics,
# aliases) must then differ between the sources of one target. GCC's warning
# on a type of an anonymous namespace used in a class is meant for headers:
# in a unity batch every source reads as a header, so it is off there.
function(orvane_unity target)
    if(NOT ORVANE_UNITY)
        return()
    endif()
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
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
    orvane_source_list(source_list ${name} ${ARG_SOURCES})
    add_library(${name} SHARED ${ARG_SOURCES} "${source_list}")
    # Nothing replaces the library's own functions at load time, so calls
    # inside it may be inlined as in a program.
    target_compile_options(${name} PRIVATE -fno-semantic-interposition)
    target_include_directories(${name} PUBLIC ${ARG_INCLUDE_DIRS})
    orvane_target_setup(${name} PUBLIC ${ARG_PUBLIC_LIBS})
    orvane_unity(${name})
endfunction()

# orvane_program(<name> SOURCES <files...> LIBS <libs...> [INCLUDE_DIRS <dirs...>])
# A program's executable, built the way the libraries are.
function(orvane_program name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;INCLUDE_DIRS" ${ARGN})
    orvane_source_list(source_list ${name} ${ARG_SOURCES})
    add_executable(${name} ${ARG_SOURCES} "${source_list}")
    target_include_directories(${name} PRIVATE ${ARG_INCLUDE_DIRS})
    orvane_target_setup(${name} PRIVATE ${ARG_LIBS})
    orvane_unity(${name})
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

# orvane_test_main(): main() and the registry of test classes, shared by all
# test executables; with precompiled headers on, it also builds the one header
# they all reuse (so its compile options and Qt modules are the tests').
function(orvane_test_main)
    if(TARGET orvane_test_main)
        return()
    endif()
    set(helpers "${CMAKE_SOURCE_DIR}/Library/tests/helpers")
    add_library(orvane_test_main OBJECT "${helpers}/TestRegistry.cpp" "${helpers}/TestMain.cpp")
    set_target_properties(orvane_test_main PROPERTIES AUTOMOC OFF AUTORCC OFF)
    target_link_libraries(orvane_test_main PUBLIC ${ORVANE_TEST_QT})
    target_compile_options(orvane_test_main PRIVATE ${ORVANE_TEST_COMPILE_OPTIONS})
    if(ORVANE_PCH)
        orvane_qt_modules(modules ${ORVANE_TEST_QT})
        orvane_pch_headers(headers ${modules})
        target_precompile_headers(orvane_test_main PRIVATE ${headers})
    endif()
endfunction()

# orvane_add_tests(<tests-root> <prefix> LIBS <libs...>)
# The tests/<area>/tst_<name>.cpp of one folder make one executable,
# <prefix>_<area>_tests, built as a unity build where ORVANE_UNITY is on; each
# file is one CTest test named <prefix>/<area>/<name>, run as
# "<executable> <name>" (see Library/tests/helpers/TestRegistry.h).
function(orvane_add_tests root prefix)
    if(NOT ORVANE_TESTS)
        return()
    endif()
    cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
    orvane_existing_targets(libs ${ARG_LIBS})
    orvane_test_main()
    file(GLOB_RECURSE tests CONFIGURE_DEPENDS "${root}/tst_*.cpp")
    list(SORT tests)
    set(areas)
    foreach(src IN LISTS tests)
        file(RELATIVE_PATH rel "${root}" "${src}")
        get_filename_component(area "${rel}" DIRECTORY)
        string(MAKE_C_IDENTIFIER "${area}" area_id)
        list(APPEND areas "${area}")
        list(APPEND sources_${area_id} "${src}")
    endforeach()
    list(REMOVE_DUPLICATES areas)
    foreach(area IN LISTS areas)
        string(MAKE_C_IDENTIFIER "${area}" area_id)
        set(target "${prefix}_${area_id}_tests")
        add_executable(${target} ${sources_${area_id}})
        target_link_libraries(${target} PRIVATE orvane_test_main ${libs} ${ORVANE_TEST_QT})
        target_include_directories(${target} PRIVATE "${root}" "${CMAKE_SOURCE_DIR}/Library/tests")
        target_compile_options(${target} PRIVATE ${ORVANE_TEST_COMPILE_OPTIONS})
        orvane_unity(${target})
        if(ORVANE_PCH)
            target_precompile_headers(${target} REUSE_FROM orvane_test_main)
            # Automoc's own source is next to empty when the tests include
            # their .moc: loading the precompiled header would cost more than it.
            set_source_files_properties("${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/mocs_compilation.cpp"
                TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON SKIP_UNITY_BUILD_INCLUSION ON)
        endif()
        foreach(src IN LISTS sources_${area_id})
            get_filename_component(base "${src}" NAME_WE)
            string(REGEX REPLACE "^tst_" "" name "${base}")
            set(test "${prefix}/${area}/${name}")
            add_test(NAME "${test}" COMMAND ${target} ${name})
            # The sanitizers run the same tests three to four times slower.
            set(timeout 120)
            if(ORVANE_SANITIZE)
                set(timeout 360)
            endif()
            set_tests_properties("${test}" PROPERTIES
                ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ORVANE_TEST_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
                TIMEOUT ${timeout})
        endforeach()
    endforeach()
endfunction()

# orvane_python_check(<name> <timeout-seconds> <script> [args...])
# An end-to-end check written in Python, run by the system's python3 where it
# is there (the one the Debian packages install modules for), and skipped when
# it exits 77 (a tool or module it needs is missing). It runs beside other
# tests: its port is its own network namespace's, its screen its own Xvfb, its
# files a temporary folder's, and it waits for events rather than for time.
function(orvane_python_check name timeout script)
    if(NOT ORVANE_TESTS)
        return()
    endif()
    add_test(NAME "${name}"
        COMMAND sh -c "p=/usr/bin/python3; [ -x \"$p\" ] || p=python3; exec \"$p\" \"$0\" \"$@\""
            "${script}" ${ARGN})
    # Each runs a program on its simulated instrument (and often an X server)
    # in real time: counted as two of ctest's slots, so that a parallel run
    # does not starve the simulated boards of the time they answer in. Its
    # time-out stands for its length until ctest has timed it once, so that a
    # fresh build starts the long ones first.
    set_tests_properties("${name}" PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT ${timeout} PROCESSORS 2 COST ${timeout})
endfunction()

# orvane_fpga_image(<target> <resource> <part>)
# A stand-in FPGA fuse file at the resource path <resource> (":/..."), made at
# build time for the MachXO2 <part> and compiled into <target>.
function(orvane_fpga_image target resource part)
    find_package(Python3 REQUIRED COMPONENTS Interpreter)
    string(REGEX REPLACE "^:/" "" relative "${resource}")
    set(image "${CMAKE_CURRENT_BINARY_DIR}/${relative}")
    get_filename_component(folder "${image}" DIRECTORY)
    add_custom_command(OUTPUT "${image}"
        COMMAND ${CMAKE_COMMAND} -E make_directory "${folder}"
        COMMAND Python3::Interpreter "${CMAKE_SOURCE_DIR}/cmake/fpga_placeholder_jed.py" "${image}" "${part}"
        DEPENDS "${CMAKE_SOURCE_DIR}/cmake/fpga_placeholder_jed.py")
    string(MAKE_C_IDENTIFIER "${relative}" name)
    set(qrc "${CMAKE_CURRENT_BINARY_DIR}/${target}_${name}.qrc")
    file(WRITE "${qrc}" "<RCC><qresource prefix=\"/\"><file>${relative}</file></qresource></RCC>\n")
    set_source_files_properties("${qrc}" PROPERTIES OBJECT_DEPENDS "${image}")
    target_sources(${target} PRIVATE "${qrc}" "${image}")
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

# orvane_board_firmware(<target> <name> <entry>...)
# Stand-in firmware images of a program's serial boards: each entry
# "folder|image|identity|first address|size" becomes Intel HEX written by
# srec_cat (package srecord), filled with the identity text (software name
# and version), and is compiled into <target> as ":/<folder>/Objects/<image>.hex".
function(orvane_board_firmware target name)
    find_program(SREC_CAT_PROGRAM srec_cat)
    if(NOT SREC_CAT_PROGRAM)
        message(FATAL_ERROR "srec_cat builds the boards' firmware images: install the Debian package srecord")
    endif()
    set(dir ${CMAKE_CURRENT_BINARY_DIR}/firmware)
    set(qrc_text "<RCC>\n")
    set(files)
    foreach(entry IN LISTS ARGN)
        string(REPLACE "|" ";" fields "${entry}")
        list(GET fields 0 folder)
        list(GET fields 1 image)
        list(GET fields 2 identity)
        list(GET fields 3 first)
        list(GET fields 4 size)
        math(EXPR last "${first} + ${size}" OUTPUT_FORMAT HEXADECIMAL)
        set(hex ${dir}/${image}.hex)
        add_custom_command(OUTPUT ${hex}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
            COMMAND ${SREC_CAT_PROGRAM} -generate ${first} ${last} -repeat-string "${identity} "
                    -o ${hex} -intel -output_block_size=16
            COMMENT "Generating the firmware image ${image}.hex"
            VERBATIM)
        list(APPEND files ${hex})
        string(APPEND qrc_text
            "<qresource prefix=\"/${folder}/Objects\"><file alias=\"${image}.hex\">${hex}</file></qresource>\n")
    endforeach()
    string(APPEND qrc_text "</RCC>\n")
    file(WRITE ${dir}/${name}.qrc.in "${qrc_text}")
    configure_file(${dir}/${name}.qrc.in ${dir}/${name}.qrc COPYONLY)
    qt5_add_resources(resource ${dir}/${name}.qrc)
    set_source_files_properties(${resource} PROPERTIES SKIP_AUTOGEN ON)
    target_sources(${target} PRIVATE ${resource} ${files})
endfunction()
