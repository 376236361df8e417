# Turns the files of the vqm edit page into one C++ header, so that the tool serves the page from
# its own binary and reads no file at run time.
# Usage: cmake -DOUTPUT=header -DASSET_DIR=dir -DASSETS=index.html,app.js -P EmbedAssets.cmake
string(REPLACE "," ";" ASSETS "${ASSETS}")
set(types_html "text/html; charset=utf-8")
set(types_js "text/javascript; charset=utf-8")
set(types_css "text/css; charset=utf-8")

set(arrays "")
set(entries "")
set(index 0)
foreach(asset IN LISTS ASSETS)
  file(READ "${ASSET_DIR}/${asset}" hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n"
         bytes "${bytes}")
  get_filename_component(extension "${asset}" LAST_EXT)
  string(SUBSTRING "${extension}" 1 -1 extension)
  if(NOT DEFINED types_${extension})
    message(FATAL_ERROR "no content type for ${asset}")
  endif()
  string(APPEND arrays "static const unsigned char kVqmEditAsset${index}[] = {\n${bytes}};\n")
  string(APPEND entries "    {\"/${asset}\", \"${types_${extension}}\", kVqmEditAsset${index},\n"
         "     sizeof kVqmEditAsset${index}},\n")
  math(EXPR index "${index} + 1")
endforeach()

file(WRITE "${OUTPUT}.tmp"
  "// The files of the vqm edit page, generated from cli/web at build time.\n"
  "#ifndef VQM_EDIT_ASSETS_H\n#define VQM_EDIT_ASSETS_H\n\n#include <cstddef>\n\n"
  "struct VqmEditAsset {\n  const char* path;\n  const char* contentType;\n"
  "  const unsigned char* data;\n  std::size_t size;\n};\n\n"
  "${arrays}\nstatic const VqmEditAsset kVqmEditAssets[] = {\n${entries}};\n\n#endif\n")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
