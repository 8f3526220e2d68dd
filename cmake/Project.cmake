# Shared helpers for the project's targets.

# Warnings as errors for the project's own code only.
function(erp_warnings target)
  if(ERP_FUZZ)
    # The fuzz build uses another compiler; its warnings are not the gate.
    target_compile_options(${target} PRIVATE -fsanitize=address,fuzzer-no-link)
    return()
  endif()
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror -Wno-unused-parameter
    $<$<COMPILE_LANGUAGE:CXX>:-Wno-missing-field-initializers>)
endfunction()

# A static library made of every .cpp of the current folder (not its tests/).
function(erp_library name)
  cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  if(NOT srcs)
    return()
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LINKS})
  erp_warnings(${name})
endfunction()

# One GoogleTest executable per folder, from tests/*.cpp, registered with CTest.
function(erp_tests name)
  cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  if(NOT srcs)
    return()
  endif()
  foreach(l ${ARG_LINKS})
    if(l MATCHES "^erp_" AND NOT TARGET ${l})
      return()
    endif()
  endforeach()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} GTest::gtest GTest::gtest_main Threads::Threads)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/tests)
  erp_warnings(${name})
  erp_test_environment(${name})
  include(GoogleTest)
  gtest_discover_tests(${name} WORKING_DIRECTORY ${CMAKE_BINARY_DIR} DISCOVERY_TIMEOUT 60)
endfunction()

# Tests run (and are listed) through `cmake -E env`, so every test sees the same environment:
# offscreen windows and where the sources and the built binaries are.
function(erp_test_environment target)
  set_property(TARGET ${target} PROPERTY CROSSCOMPILING_EMULATOR
    ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ERP_SOURCE_DIR=${PROJECT_SOURCE_DIR}
    ERP_BIN_DIR=${CMAKE_BINARY_DIR}/bin ERP_DB_TEMPLATE_DIR=${CMAKE_BINARY_DIR}/dbtemplates)
endfunction()
