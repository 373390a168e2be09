# Gives the target the change history and the time of the build as resources, and the source file the build's facts.
function(ductora_add_build_info target source)
    set(folder ${CMAKE_CURRENT_BINARY_DIR}/build-info)
    set(files ${folder}/GITHIS ${folder}/BUILT)
    set(command ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR} -DFOLDER=${folder}
                -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/WriteHistory.cmake)
    execute_process(COMMAND ${command})
    add_custom_target(ductora_history COMMAND ${command} BYPRODUCTS ${files} COMMENT "Reading the change history")
    qt_add_resources(${target} build_info BASE ${folder} PREFIX / FILES ${files})
    add_dependencies(${target} ductora_history)

    set_property(SOURCE ${source} APPEND PROPERTY COMPILE_DEFINITIONS
                 VERSION_MAJOR=${PROJECT_VERSION_MAJOR} VERSION_MINOR=${PROJECT_VERSION_MINOR}
                 COMPILER="${CMAKE_CXX_COMPILER_ID} C++ ${CMAKE_CXX_COMPILER_VERSION}")
endfunction()
