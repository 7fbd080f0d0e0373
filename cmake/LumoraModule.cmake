# lumora_module(<name> [DEPS targets...] [TEST_DEPS targets...])
#
# Called from a folder of engine/ or src/: builds the folder's sources into the static library
# lumora_<layer>_<name>, adds it to lumora_engine or lumora_game, and builds the folder's tests
# (tests/engine/<name>/ or tests/<name>/) into test_<layer>_<name>, one CTest case per test.
function(lumora_module name)
  cmake_parse_arguments(M "" "" "DEPS;TEST_DEPS" ${ARGN})
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  if(rel MATCHES "^engine/")
    set(layer engine)
    set(test_dir ${PROJECT_SOURCE_DIR}/tests/${rel})
  else()
    set(layer game)
    string(REGEX REPLACE "^src/" "" sub ${rel})
    set(test_dir ${PROJECT_SOURCE_DIR}/tests/${sub})
  endif()
  set(target lumora_${layer}_${name})

  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(srcs)
    add_library(${target} STATIC ${srcs})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} PUBLIC lumora_warnings ${M_DEPS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} INTERFACE lumora_warnings ${M_DEPS})
  endif()
  target_link_libraries(lumora_${layer} INTERFACE ${target})

  if(LUMORA_TESTS)
    file(GLOB_RECURSE test_srcs CONFIGURE_DEPENDS ${test_dir}/*.cpp)
    if(test_srcs)
      set(test_target test_${layer}_${name})
      add_executable(${test_target} ${test_srcs})
      target_link_libraries(${test_target} PRIVATE ${target} ${M_TEST_DEPS} lumora_test_support
                            GTest::gtest GTest::gmock)
      gtest_discover_tests(${test_target} DISCOVERY_MODE PRE_TEST
        PROPERTIES ENVIRONMENT "${LUMORA_TEST_ENV}" TIMEOUT 120)
    endif()
  endif()
endfunction()
