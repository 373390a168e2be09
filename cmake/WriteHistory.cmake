# Writes the commits of SOURCE, newest first, into FOLDER/GITHIS; without git there are none. The files are touched only
# when the history has changed, so that a build with nothing to do links nothing.

set(history "")
find_package(Git QUIET)
if(GIT_FOUND AND EXISTS ${SOURCE}/.git)
    execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE} log --no-show-signature --format=%h%x1f%an%x1f%aI%x1f%B%x1e
                    OUTPUT_VARIABLE history ERROR_QUIET ENCODING UTF-8)
endif()

if(EXISTS ${FOLDER}/GITHIS AND EXISTS ${FOLDER}/BUILT)
    file(READ ${FOLDER}/GITHIS former)
    if("${former}" STREQUAL "${history}")
        return()
    endif()
endif()
file(WRITE ${FOLDER}/GITHIS "${history}")
string(TIMESTAMP now "%Y-%m-%d at %H:%M:%S")
file(WRITE ${FOLDER}/BUILT "${now}")
