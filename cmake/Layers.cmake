# A layer is one library made of every source file below its folder, so that
# adding a unit needs no edit here. Layers only ever depend downwards.
function(morvane_add_layer name folder)
  file(GLOB_RECURSE _sources CONFIGURE_DEPENDS
    "${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp")
  add_library(${name} STATIC ${_sources})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(${name} PUBLIC morvane_options ${ARGN})
endfunction()

# One test executable per layer, made of every *_test.cpp below its folder.
function(morvane_add_layer_tests name folder)
  file(GLOB_RECURSE _sources CONFIGURE_DEPENDS
    "${PROJECT_SOURCE_DIR}/tests/${folder}/*_test.cpp")
  if(NOT _sources)
    return()
  endif()
  add_executable(${name} ${_sources})
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/tests")
  target_compile_definitions(${name} PRIVATE
    MORVANE_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data")
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gmock GTest::gtest_main)
  # The program speaks the language of the messages locale: the tests run
  # under an English one whatever the machine's is (a test that needs
  # another sets LC_ALL for its runs).
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "MORVANE_ANSI_CODEPAGE=1252"
               ENVIRONMENT_MODIFICATION "LC_ALL=set:C.UTF-8")
endfunction()
