# Writes OUTPUT, a C++ file that holds the program's picture files byte for byte, so that the
# Linux edition shows exactly the Windows program's resources without files beside it.
#   cmake -DOUTPUT=<file.cpp> -DRESOURCES=<dir> -P embed_resources.cmake
set(entries "ORVELER=orveler.ico" "STEP1=step1.bmp" "STEP2=step2.bmp")
set(body "")
set(table "")
foreach(entry ${entries})
  string(REPLACE "=" ";" parts "${entry}")
  list(GET parts 0 name)
  list(GET parts 1 file)
  file(READ "${RESOURCES}/${file}" hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n" bytes "${bytes}")
  string(APPEND body "const std::uint8_t ${name}_bytes[] = {\n${bytes}};\n")
  string(APPEND table "    {\"${name}\", ${name}_bytes},\n")
endforeach()
file(WRITE "${OUTPUT}.new" "// Written by platform/fltk/embed_resources.cmake from app/resources: do not edit.
#include \"platform/fltk/resource_files.h\"

namespace orv::fltk {
namespace {
${body}
struct Entry {
  std::string_view name;
  std::span<const std::uint8_t> bytes;
};
const Entry Entries[] = {
${table}};
}  // namespace

std::span<const std::uint8_t> ResourceFile(std::string_view name) {
  for (const Entry& entry : Entries)
    if (entry.name == name) return entry.bytes;
  return {};
}

}  // namespace orv::fltk
")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
