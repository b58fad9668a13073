# Embeds files into a library at build time, so the program finds them without depending
# on the working directory.
#
#   zek_embed_files(TARGET zek_core FUNCTION embeddedFontFile FILES a.glyphs b.glyphs)
#
# generates a source defining `std::string_view zek::<FUNCTION>(std::string_view name)`, which
# answers the contents of the embedded file with that base name, or an empty view.
function(zek_embed_files)
  cmake_parse_arguments(A "" "TARGET;FUNCTION" "FILES" ${ARGN})
  set(out "${CMAKE_CURRENT_BINARY_DIR}/${A_TARGET}_${A_FUNCTION}.cpp")
  string(REPLACE ";" "|" files "${A_FILES}")
  add_custom_command(
    OUTPUT "${out}"
    COMMAND "${CMAKE_COMMAND}" "-DOUT=${out}" "-DFUNCTION=${A_FUNCTION}" "-DFILES=${files}"
            -P "${PROJECT_SOURCE_DIR}/cmake/EmbedFiles.cmake"
    DEPENDS ${A_FILES} "${PROJECT_SOURCE_DIR}/cmake/EmbedFiles.cmake"
    COMMENT "Embedding ${A_FUNCTION} files"
    VERBATIM)
  target_sources(${A_TARGET} PRIVATE "${out}")
  # Each generated file has its own private tables, under the same names.
  set_source_files_properties("${out}" PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()
