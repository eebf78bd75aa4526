# Makes the browser edition's folder: every file under a name that carries its
# content's hash (so that a browser may keep it for a year), a script mapping
# the plain names to them, index.html pointing at them, and a gzip sibling for
# every file that gzip makes smaller.
#   cmake -DOUT=folder -DINDEX=index.html -DFILES=a;b;... -DASSETS=folder -P AssemblePlay.cmake
# ASSETS is zarvok-assets' folder, whose sounds, bitmaps and icons the page uses.

file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
find_program(GZIP gzip REQUIRED)

# NAME.HASH.EXT for `source`, copied into the folder; the name goes to `out`.
function(place source out)
    get_filename_component(name ${source} NAME)
    string(REGEX MATCH "^(.*)\\.([^.]+)$" matched ${name})
    file(SHA256 ${source} hash)
    string(SUBSTRING ${hash} 0 12 hash)
    set(placed "${CMAKE_MATCH_1}.${hash}.${CMAKE_MATCH_2}")
    configure_file(${source} ${OUT}/${placed} COPYONLY)
    set(${out} ${placed} PARENT_SCOPE)
endfunction()

file(GLOB assets ${ASSETS}/*.wav ${ASSETS}/*.bmp ${ASSETS}/*.ico)
# Inline in the mapping script (below).
list(FILTER assets EXCLUDE REGEX "/bitmap101\\.bmp$")
set(mapping "")
foreach(source IN LISTS FILES assets)
    get_filename_component(name ${source} NAME)
    place(${source} placed)
    set(placed_${name} ${placed})
    string(APPEND mapping "\"${name}\": \"${placed}\",\n")
endforeach()
string(REGEX REPLACE ",\n$" "\n" mapping "${mapping}")

# The trend marks are read pixel by pixel (magenta is their mask), which a page opened from a folder may do only
# with bytes its scripts carry: their bitmap comes inline too.
file(READ ${ASSETS}/bitmap101.bmp marks HEX)
set(assets_source ${OUT}/../assets.js)
file(WRITE ${assets_source} "// The page's files by their plain names, and the bytes of those it reads itself.
var zarvokAssets = (function () {
    var files = {
${mapping}};
    var inline = {
\"bitmap101.bmp\": \"${marks}\"
};
    return {
        url: function (name) { return files[name] || name; },
        bytes: function (name) {
            var hex = inline[name];
            var bytes = new Uint8Array(hex.length / 2);
            for (var i = 0; i < bytes.length; ++i)
                bytes[i] = parseInt(hex.substr(2 * i, 2), 16);
            return bytes;
        }
    };
})();
")
place(${assets_source} placed)
set(placed_assets.js ${placed})

file(READ ${INDEX} index)
string(REGEX MATCHALL "{{[^}]+}}" wanted "${index}")
foreach(placeholder IN LISTS wanted)
    string(REGEX REPLACE "^{{(.+)}}$" "\\1" name "${placeholder}")
    if(NOT DEFINED placed_${name})
        message(FATAL_ERROR "index.html names ${name}, which the folder does not hold")
    endif()
    string(REPLACE "${placeholder}" "${placed_${name}}" index "${index}")
endforeach()
file(WRITE ${OUT}/index.html "${index}")

# index.html has no hashed name, so no sibling that a browser might keep for a year.
file(GLOB placed_files ${OUT}/*.*.*)
foreach(path IN LISTS placed_files)
    execute_process(COMMAND ${GZIP} -9 -n -k -f ${path} RESULT_VARIABLE gzipped)
    if(NOT gzipped EQUAL 0)
        message(FATAL_ERROR "gzip failed on ${path}")
    endif()
    file(SIZE ${path} plain)
    file(SIZE ${path}.gz packed)
    if(NOT packed LESS plain)
        file(REMOVE ${path}.gz)
    endif()
endforeach()
