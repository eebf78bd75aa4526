# How the project's own targets are built, in each toolchain's own words.

# `value` as the inside of a C++ string literal, in the variable `out`.
function(zarvok_string_literal out value)
    string(REPLACE "\\" "\\\\" escaped "${value}")
    string(REPLACE "\"" "\\\"" escaped "${escaped}")
    set(${out} "${escaped}" PARENT_SCOPE)
endfunction()

# Warnings for code of ours.
function(zarvok_warnings target)
    if(MSVC)
        target_compile_options(${target} PRIVATE /W4 /permissive-)
    else()
        target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
    endif()
endfunction()

# A Windows program that runs without DLLs beside it: mingw-w64 otherwise
# needs its own runtime libraries at run time.
function(zarvok_standalone target)
    if(MINGW)
        target_link_options(${target} PRIVATE -static)
    endif()
endfunction()
