# globturn_gzip_file(INPUT OUTPUT_VARIABLE): the file compressed as Debian installs documents
# (gzip -9n: the same bytes at every build), or the file itself where gzip is missing.
find_program(GLOBTURN_GZIP gzip)

function(globturn_gzip_file input output_variable)
    get_filename_component(name ${input} NAME)
    if(NOT GLOBTURN_GZIP)
        set(${output_variable} ${input} PARENT_SCOPE)
        return()
    endif()
    set(copy ${CMAKE_CURRENT_BINARY_DIR}/${name})
    add_custom_command(OUTPUT ${copy}.gz
                       COMMAND ${CMAKE_COMMAND} -E copy ${input} ${copy}
                       COMMAND ${GLOBTURN_GZIP} -9nf ${copy}
                       DEPENDS ${input}
                       COMMENT "Compressing ${name}" VERBATIM)
    string(MAKE_C_IDENTIFIER "gzip_${name}" target)
    add_custom_target(${target} ALL DEPENDS ${copy}.gz)
    set(${output_variable} ${copy}.gz PARENT_SCOPE)
endfunction()
