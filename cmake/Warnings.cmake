# Warnings applied to every target of the project through quintrel_set_warnings().
function(quintrel_set_warnings target)
  if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
                                             -Wno-sign-conversion)
    # GCC 12 at -O3 reports an overlapping memcpy inside std::string for any "text" + string
    # (GCC bug 105329); the warning says nothing about our code there.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
      target_compile_options(${target} PRIVATE -Wno-restrict)
      # GCC 12, optimising, takes the std::string member of an aggregate in an array of test cases
      # for uninitialised ({Kind, code, {}} in a table); the sanitizers and valgrind watch for the
      # real thing.
      target_compile_options(${target} PRIVATE -Wno-maybe-uninitialized)
    endif()
    if(QUINTREL_WARNINGS_AS_ERRORS)
      target_compile_options(${target} PRIVATE -Werror)
    endif()
  endif()
endfunction()
