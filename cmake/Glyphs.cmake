find_path(BOOTSTRAP_ICONS_FOLDER plus-circle.svg PATHS /usr/share/bootstrap-icons/svg REQUIRED
          DOC "The folder with the SVG files of bootstrap-icons")

# Compiles into the target, under :/glyphs, those files of bootstrap-icons that the source file names.
function(ductora_add_glyphs target source)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
    file(STRINGS ${source} files REGEX "\"[a-z0-9-]+\\.svg\"")
    list(TRANSFORM files REPLACE ".*\"(.+)\".*" "${BOOTSTRAP_ICONS_FOLDER}/\\1")
    qt_add_resources(${target} glyphs BASE ${BOOTSTRAP_ICONS_FOLDER} PREFIX /glyphs FILES ${files})
endfunction()
