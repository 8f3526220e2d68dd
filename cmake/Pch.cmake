# Precompiled headers. Nine tenths of what a unit of ours compiles is the standard library and Qt
# (a window unit preprocesses to some 170,000 lines, fewer than 7,000 of them our own), so each
# family of targets that compile alike shares one precompiled header of those: Qt Widgets with or
# without GoogleTest, the standard library with or without GoogleTest. Our own headers stay out,
# so that editing one rebuilds what includes it and no more.
#
# GCC takes a precompiled header only where it was made with the same position-independence
# (-fPIC against -fPIE) and with equal definitions of the macros it tests; -Winvalid-pch (which
# CMake adds) with -Werror turns a mismatch into a build error, never a silent slow build. Qt's
# own -fPIC comes last on every Qt target's command line, libraries and executables alike, so the
# Qt families serve both; the Qt Widgets header tests QT_GUI_LIB and QT_WIDGETS_LIB, so targets on
# Qt Core alone take the standard library's (as -fPIC as a library's). Executables without Qt
# (-fPIE) have standard-library families of their own. The shared libraries that export
# everything (default visibility) too, so that no inline function of a header gets another
# visibility than the unit would give it. QtTest stays out: its headers test
# QT_TESTCASE_BUILDDIR, which differs per target. A family of fewer than eight units gets none:
# the header would cost more to make than it saves.
#
# GCC before 13 drops a header's own "#pragma GCC diagnostic" from a precompiled header, and
# libstdc++ silences -Warray-bounds, -Wstringop-overflow and -Wstringop-overread that way around
# its character copies (false positives on string concatenation at -O2). Units that use a
# precompiled header build without those three warnings there.
#
# ERP_PCH=OFF builds without precompiled headers, with those warnings, and checks that each unit
# includes what it uses. The fuzz build (clang, two targets) makes none.

option(ERP_PCH "Precompiled headers for the standard library, Qt and GoogleTest" ON)

set(ERP_PCH_STD
  <algorithm> <array> <atomic> <chrono> <cmath> <cstdint> <cstdio> <cstdlib> <cstring> <filesystem>
  <fstream> <functional> <map> <memory> <mutex> <optional> <set> <sstream> <stdexcept> <string>
  <string_view> <unordered_map> <utility> <variant> <vector>)
set(ERP_PCH_QT
  <QtCore/QDate> <QtCore/QDateTime> <QtCore/QDir> <QtCore/QFile> <QtCore/QPointer>
  <QtCore/QRegularExpression> <QtCore/QString> <QtCore/QStringList> <QtCore/QTemporaryDir>
  <QtCore/QTimer> <QtCore/QVariant>
  <QtGui/QImage> <QtGui/QKeyEvent> <QtGui/QPainter>
  <QtWidgets/QApplication> <QtWidgets/QCheckBox> <QtWidgets/QComboBox> <QtWidgets/QDialog>
  <QtWidgets/QFormLayout> <QtWidgets/QGridLayout> <QtWidgets/QGroupBox> <QtWidgets/QHBoxLayout>
  <QtWidgets/QHeaderView> <QtWidgets/QLabel> <QtWidgets/QLineEdit> <QtWidgets/QPushButton>
  <QtWidgets/QRadioButton> <QtWidgets/QScrollBar> <QtWidgets/QSpacerItem> <QtWidgets/QTabWidget>
  <QtWidgets/QTableView> <QtWidgets/QToolBar> <QtWidgets/QVBoxLayout> <QtWidgets/QWidget>)
set(ERP_PCH_TEST <gtest/gtest.h>)

# What TARGET links, directly or through the libraries it links (imported ones included).
function(_erp_link_closure target out)
  set(seen "")
  set(todo ${target})
  while(todo)
    list(POP_FRONT todo t)
    if(t IN_LIST seen OR NOT TARGET ${t})
      continue()
    endif()
    list(APPEND seen ${t})
    get_target_property(type ${t} TYPE)
    set(deps "")
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(d ${t} LINK_LIBRARIES)
      if(d)
        list(APPEND deps ${d})
      endif()
    endif()
    get_target_property(d ${t} INTERFACE_LINK_LIBRARIES)
    if(d)
      list(APPEND deps ${d})
    endif()
    foreach(x ${deps})
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" x "${x}")
      if(TARGET ${x})
        get_target_property(alias ${x} ALIASED_TARGET)
        if(alias)
          set(x ${alias})
        endif()
        list(APPEND todo ${x})
      endif()
    endforeach()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# Every target defined in DIR and the folders below it.
function(_erp_targets_under dir out)
  get_property(ts DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(s ${subs})
    _erp_targets_under(${s} more)
    list(APPEND ts ${more})
  endforeach()
  set(${out} ${ts} PARENT_SCOPE)
endfunction()

# The target that makes one family's header: a single empty unit compiled as the family's members
# are (same warnings, same position-independence, same Qt or GoogleTest usage requirements).
function(_erp_pch_donor name kind visibility headers links)
  set(src ${CMAKE_BINARY_DIR}/pch/${name}.cpp)
  file(CONFIGURE OUTPUT ${src} CONTENT "// The unit that carries this family's precompiled header.\n")
  add_library(${name} OBJECT ${src})
  target_link_libraries(${name} PRIVATE ${links})
  if(kind STREQUAL "exe")
    set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
    target_compile_options(${name} PRIVATE -fPIE)
  endif()
  if(visibility STREQUAL "default")
    set_target_properties(${name} PROPERTIES CXX_VISIBILITY_PRESET default VISIBILITY_INLINES_HIDDEN OFF)
  endif()
  target_compile_options(${name} PRIVATE -Wall -Wextra -Werror -Wno-unused-parameter -Wno-missing-field-initializers)
  target_precompile_headers(${name} PRIVATE ${headers})
endfunction()

function(erp_precompile_headers)
  if(NOT ERP_PCH OR ERP_FUZZ OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    return()
  endif()
  _erp_targets_under(${PROJECT_SOURCE_DIR} all)
  set(used "")
  foreach(t ${all})
    get_target_property(type ${t} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    get_target_property(srcs ${t} SOURCES)
    set(cxx 0)
    set(other FALSE)
    foreach(s ${srcs})
      if(s MATCHES "\\.cpp$")
        math(EXPR cxx "${cxx} + 1")
      elseif(s MATCHES "\\.(c|cc|cxx)$")
        set(other TRUE)
      endif()
    endforeach()
    if(NOT cxx OR other)
      continue()
    endif()
    _erp_link_closure(${t} closure)
    set(widgets FALSE)
    set(qt FALSE)
    set(gtest FALSE)
    foreach(x ${closure})
      if(x STREQUAL "Qt6::Widgets")
        set(widgets TRUE)
      elseif(x STREQUAL "Qt6::Core")
        set(qt TRUE)
      elseif(x MATCHES "^GTest::(gtest|GTest)$")
        set(gtest TRUE)
      endif()
    endforeach()
    # The Qt Widgets header tests QT_GUI_LIB and QT_WIDGETS_LIB, so it serves only targets that
    # link Qt Widgets; those on Qt Core alone take the standard library's (compiled -fPIC, as
    # Qt's usage requirement makes even their executables).
    if(widgets)
      set(family erp_pch_qt)
    elseif(type STREQUAL "EXECUTABLE" AND NOT qt)
      set(family erp_pch_std_exe)
    else()
      set(family erp_pch_std)
    endif()
    get_target_property(visibility ${t} CXX_VISIBILITY_PRESET)
    if(visibility STREQUAL "default")
      string(APPEND family _vis)
    endif()
    if(gtest)
      string(APPEND family _tests)
    endif()
    list(APPEND used ${family})
    set_property(GLOBAL APPEND PROPERTY _ERP_PCH_${family} ${t})
    get_property(units GLOBAL PROPERTY _ERP_PCH_${family}_UNITS)
    if(units STREQUAL "")
      set(units 0)
    endif()
    math(EXPR units "${units} + ${cxx}")
    set_property(GLOBAL PROPERTY _ERP_PCH_${family}_UNITS ${units})
  endforeach()
  list(REMOVE_DUPLICATES used)
  foreach(family ${used})
    # A header for a handful of units costs more to make than it saves.
    get_property(units GLOBAL PROPERTY _ERP_PCH_${family}_UNITS)
    message(STATUS "Precompiled header ${family}: ${units} units")
    if(units LESS 8)
      continue()
    endif()
    set(headers ${ERP_PCH_STD})
    set(links "")
    set(kind lib)
    set(visibility hidden)
    if(family MATCHES "_vis")
      set(visibility default)
    endif()
    if(family MATCHES "^erp_pch_qt")
      list(APPEND headers ${ERP_PCH_QT})
      list(APPEND links Qt6::Widgets)
    endif()
    if(family MATCHES "_exe")
      set(kind exe)
    endif()
    if(family MATCHES "_tests$")
      list(APPEND headers ${ERP_PCH_TEST})
      list(APPEND links GTest::gtest)
    endif()
    _erp_pch_donor(${family} ${kind} ${visibility} "${headers}" "${links}")
    get_property(members GLOBAL PROPERTY _ERP_PCH_${family})
    foreach(t ${members} ${family})
      if(NOT t STREQUAL family)
        target_precompile_headers(${t} REUSE_FROM ${family})
      endif()
      if(CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
        target_compile_options(${t} PRIVATE -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread)
      endif()
    endforeach()
  endforeach()
endfunction()
