# Writes OUTPUT: a C++ source whose function NAME returns the bytes of INPUT,
# so that the server carries its stylesheet and pictures inside itself.
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" hex_length)
math(EXPR byte_count "${hex_length} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x[0-9a-f][0-9a-f],){16})" "\\1\n    " bytes "${bytes}")
get_filename_component(input_name "${INPUT}" NAME)
file(WRITE "${OUTPUT}.tmp"
"// Generated from ${input_name} at build time.
#include \"site/EmbeddedFiles.h\"

namespace zarvok::site {

namespace {

constexpr unsigned char bytes[${byte_count}] = {
    ${bytes}
};

} // namespace

std::string_view ${NAME}()
{
    return {reinterpret_cast<const char*>(bytes), sizeof bytes};
}

} // namespace zarvok::site
")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
