# How the project's own targets are built, in each toolchain's own words.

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
